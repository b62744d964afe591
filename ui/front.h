// front.h: the front-end screens: start-up pictures, the main menu, the career's mission flow,
// the scenario list and the mission-end screens, with their window routines.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

constexpr int32_t MAIN_MENU_ROWS = 5;    // the table's rows; the main menu offers the first four
constexpr int32_t MAIN_MENU_OFFERED = 4;
extern const generic_button main_menu_buttons[MAIN_MENU_ROWS];

// The custom scenario list (window 61): its buttons, 15 rows of map files.
constexpr int32_t SCENARIO_LIST_ROWS = 15;
constexpr int32_t SCENARIO_LIST_BUTTONS = 3; // scroll up, scroll down, start
extern image_button scenario_list_buttons[SCENARIO_LIST_BUTTONS];
extern const generic_button scenario_row_buttons[SCENARIO_LIST_ROWS];

extern int32_t briefing_mission_started; // 0 until the briefing's first drawing started the mission
extern int32_t picture_mode;         // the timed picture: 0 before a briefing, 1 mission lost, 2 won
extern uint8_t picture_next_window;  // the window after the timed picture
extern uint32_t picture_end_ms;      // when the timed picture goes on by itself

// ---- front.cpp ----
// Opens the timed picture window in the mode, going on to next_window after ms milliseconds
// (or at a right release).
void frontShowPicture(int32_t mode, int32_t next_window, int32_t ms);
// A 1024 x 768 picture of the group shown through the part of it the screen covers, centre on
// centre.
void frontDrawFullScreenPicture(int32_t group);
// Loading picture step 0..3 at the centred area; step 0 clears the screen first; other steps
// draw nothing.
void frontDrawLoadingPicture(int32_t step);
// The main menu's rows: button_param1 1 new career, 2 load a game, 3 custom scenario, 4 quit.
// Only the scenario list and the quit question are built: the first two rows do nothing yet.
void frontMainMenuClick();
// The start button of the mission and scenario screens; from the scenario list it starts the
// chosen map's scenario and goes to the city, or, when the map cannot be read, stays with the
// list (the loader says why in the log).
void frontStartButton();

// ---- front_scenario.cpp: the custom scenario list (window 61) ----
// Handler of a row (button_param1 0..14): the map file of that row becomes the chosen one and
// its scenario is read for the details (a file that cannot be read changes nothing).
void frontSelectScenario();
// Handler of the arrows: button_param1 0 one row up, 1 one row down (with 16 files or more).
void frontScenarioListScroll();
// The thumb dragged with the left button held over the scroll bar.
void frontHandleScenarioList();
void frontDrawScenarioList();  // the rows
// Copies the longest start of text that fits width pixels in the font into out (capacity
// bytes), never splitting a double-byte character.
void frontFitText(const char* text, char* out, int32_t capacity, int32_t width, int32_t font);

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
void frontDrawScenarioListBackground();  // 61: the picture, the chosen scenario's details, the rows
void frontDrawScenarioListForeground();  // 61: the buttons and the rows
void frontHandleScenarioListWindow();    // 61: the thumb, the buttons, the rows
void frontHandleMissionEnd();         // 66: the won picture, then the result
void frontDrawMissionWonBackground(); // 67 (least form)
void frontDrawMissionResultButtons(); // 67 (least form)
void frontHandleMissionWon();         // 67 (least form: a release continues in the city)
