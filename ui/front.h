// front.h: the front-end screens: start-up pictures, the main menu, the career's mission flow
// (name entry, mission choice, timed picture, briefing), the scenario list and the mission-end
// screens, with their window routines.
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

// The start button of the name entry, the mission choice and the briefings, placed by each
// window; the briefing's back button.
extern image_button start_mission_button[1];
extern image_button briefing_back_button[1];
// The won dialog: continue, stay 2 more years, stay 5 more years (relative to the result origin).
constexpr int32_t MISSION_WON_BUTTONS = 3;
extern const generic_button mission_won_buttons[MISSION_WON_BUTTONS];
// The lost result's replay button (relative to the result origin + (0, -112)).
extern const generic_button mission_replay_button[1];

constexpr int32_t CAREER_MISSIONS = 22;   // mission ids 0..21
constexpr int32_t BRIEFING_TOPIC_BASE = 200; // the briefing of mission m is topic 200 + m
constexpr int32_t BRIEFING_GOAL_SLOTS = 6;
extern const int16_t mission_choice_points[12][4]; // by rank: x1, y1, x2, y2 of the two markers
extern const uint8_t mission_choice_map_image[12]; // by rank: image of the choice map in group 245
extern const int16_t briefing_goal_slots[BRIEFING_GOAL_SLOTS][2]; // goal label places, in use order

extern int32_t mission_variant;          // the variant marked on the choice map: 0 none, 1, 2
extern int32_t briefing_mission_started; // 0 until the briefing's first drawing started the mission
extern int32_t picture_mode;         // the timed picture: 0 before a briefing, 1 mission lost, 2 won
extern uint8_t picture_next_window;  // the window after the timed picture
extern uint32_t picture_end_ms;      // when the timed picture goes on by itself
extern int32_t front_origin_x, front_origin_y;   // briefing and mission choice
extern int32_t result_origin_x, result_origin_y; // won dialog and mission result

// ---- front.cpp ----
// Opens the timed picture window in the mode, going on to next_window after ms milliseconds
// (or at a right release).
void frontShowPicture(int32_t mode, int32_t next_window, int32_t ms);
// A 1024 x 768 picture of the group shown through the part of it the screen covers, centre on
// centre; frontDrawFullScreenImage the same for an image number.
void frontDrawFullScreenPicture(int32_t group);
void frontDrawFullScreenImage(int32_t image);
// Loading picture step 0..3 at the centred area; step 0 clears the screen first; other steps
// draw nothing.
void frontDrawLoadingPicture(int32_t step);
// The main menu's rows: button_param1 1 new career, 2 load a game (not built: nothing happens),
// 3 custom scenario, 4 quit.
void frontMainMenuClick();
// The career's way into a mission: a rank with two missions shows the choice map first (unless
// it is the current window); otherwise the mission's picture, then its briefing.
void frontStartMission();
// The start button of the mission and scenario screens: from the name entry and the choice map
// frontStartMission; from the scenario list the chosen map's scenario in the city, or, when the
// map cannot be read, the list stays (the loader says why in the log); from the briefings the
// city.
void frontStartButton();
// The name of a mission's narration: "wavs\NNb.wav" before (kind 'b') and "wavs\NNw.wav" after
// a won mission (kind 'w'), NN the mission id + 1. Empty for an id outside 0..21.
void frontNarrationName(int32_t mission_id, char kind, char* out, int32_t capacity);

// ---- front_career.cpp: name entry, mission choice and briefing ----
void frontDrawMissionChoice();   // the two markers, the hovered and the chosen one marked
void frontHandleMissionChoice(); // a left release on a marker chooses its variant
void frontBriefingBack();        // the back button: to the choice map

// ---- front_result.cpp: the won dialog, the end picture and the result ----
void frontDrawMissionResultButtons(); // the won dialog's label bars, or the lost result's one
void frontMissionReplay();            // the lost result's button: the mission again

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

// Window routines (the window table names them).
void frontDrawMainMenuBackground();   // 0: the main menu picture
void frontDrawMainMenu();             // 0: the four rows, the hovered one highlighted
void frontDrawPictureBackground();    // 4: the mission's picture, its narration
void frontTickPicture();              // 4: a right release or the time goes on to the next window
void frontDrawMissionResultBackground(); // 51: won: the promotion and the ratings; lost: the text
void frontDrawMissionResultForeground(); // 51: lost: the replay bar
void frontHandleMissionResult();      // 51: won: a right release accepts; lost: the replay button
void frontDrawMissionChoiceBackground(); // 52: the picture, the map of the rank, the texts
void frontDrawMissionChoiceForeground(); // 52: the start button once a variant is marked, the markers
void frontHandleMissionChoiceWindow();   // 52: a right release starts; the start button; the markers
void frontDrawBriefingBackground();   // 53, 59: starts the mission once; the topic, goals and text
void frontDrawBriefingForeground();   // 53: the start button, from rank 2 the back button
void frontHandleBriefing();           // 53
void frontDrawBriefingReplayForeground(); // 59: the start button
void frontHandleBriefingReplay();     // 59
void frontDrawNameEntryBackground();  // 54: the main menu picture
void frontDrawNameEntryForeground();  // 54: the panel, the name with its cursor, the start button
void frontHandleNameEntry();          // 54: the name field, the start button, Enter
void frontDrawCreditsPicture();       // 60: the setup picture, its line of text and its music
void frontDrawScenarioListBackground();  // 61: the picture, the chosen scenario's details, the rows
void frontDrawScenarioListForeground();  // 61: the buttons and the rows
void frontHandleScenarioListWindow();    // 61: the thumb, the buttons, the rows
void frontHandleMissionEnd();         // 66: the won picture, then the result
void frontDrawMissionWonBackground(); // 67: the promotion
void frontHandleMissionWon();         // 67: continue, or stay 2 or 5 more years (from rank 2)
