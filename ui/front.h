// front.h: the front-end screens: start-up pictures, the main menu, the career's mission flow,
// the scenario list and the mission-end screens, with their window routines.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

constexpr int32_t MAIN_MENU_ROWS = 5;    // the table's rows; the main menu offers the first four
constexpr int32_t MAIN_MENU_OFFERED = 4;
extern const generic_button main_menu_buttons[MAIN_MENU_ROWS];

extern int32_t picture_mode;         // the timed picture: 0 before a briefing, 1 mission lost, 2 won
extern uint8_t picture_next_window;  // the window after the timed picture
extern uint32_t picture_end_ms;      // when the timed picture goes on by itself

// ---- front.cpp ----
// Opens the timed picture window in the mode, going on to next_window after ms milliseconds
// (or at a right release).
void frontShowPicture(int32_t mode, int32_t next_window, int32_t ms);
// Loading picture step 0..3 at the centred area; step 0 clears the screen first; other steps
// draw nothing.
void frontDrawLoadingPicture(int32_t step);
// The main menu's rows: button_param1 1 new career, 2 load a game, 3 custom scenario, 4 quit.
void frontMainMenuClick();

// Window routines (the window table names them). Least forms, which draw nothing and ignore
// the mouse, are marked so.
void frontDrawMainMenuBackground();   // 0: the main menu picture
void frontDrawMainMenu();             // 0: the four rows, the hovered one highlighted
void frontDrawPictureBackground();    // 4 (least form)
void frontTickPicture();              // 4: a right release or the time goes on to the next window
void frontDrawMissionResultBackground(); // 51 (least form)
void frontDrawMissionResultForeground(); // 51 (least form)
void frontHandleMissionResult();      // 51 (least form)
void frontDrawMissionChoiceBackground(); // 52 (least form)
void frontDrawMissionChoiceForeground(); // 52 (least form)
void frontHandleMissionChoiceWindow();   // 52 (least form)
void frontDrawBriefingBackground();   // 53, 59 (least form)
void frontDrawBriefingForeground();   // 53 (least form)
void frontHandleBriefing();           // 53 (least form)
void frontDrawBriefingReplayForeground(); // 59 (least form)
void frontHandleBriefingReplay();     // 59 (least form)
void frontDrawNameEntryBackground();  // 54 (least form)
void frontDrawNameEntryForeground();  // 54 (least form)
void frontHandleNameEntry();          // 54 (least form)
void frontDrawCreditsPicture();       // 60: the setup picture, its line of text and its music
void frontDrawScenarioListBackground();  // 61 (least form)
void frontDrawScenarioListForeground();  // 61 (least form)
void frontHandleScenarioListWindow();    // 61 (least form)
void frontHandleMissionEnd();         // 66: the won picture, then the result
void frontDrawMissionWonBackground(); // 67 (least form)
void frontDrawMissionResultButtons(); // 67 (least form)
void frontHandleMissionWon();         // 67 (least form: a release continues in the city)
