// ed.h: the scenario editor's state, the services other modules call, and the editor's window
// routines and tables.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

extern int32_t editor_mode;       // 1 while the editor runs
extern int32_t editor_side_panel; // 0 the tools, 1 the attributes panel (over the city view)
extern int32_t editor_brush_size;
extern int32_t editor_tool_code;
extern uint8_t keypad_return_window;      // where the numeric keypad goes back to
extern uint8_t list_choice_return_window; // where the list-choice popup goes back to
// The empire editor: its mode (1 add objects, 2 edit the selected one, 4 the empire's layout),
// the kind of the next object added, and the 0-based object being edited.
extern int32_t editor_empire_mode;
extern int32_t editor_empire_new_kind;
extern int32_t editor_empire_selected;

// The side panel's tool buttons and the attributes panel's rows and arrows (laid out with the
// editor; until then they hold no buttons, which the mouse never finds).
constexpr int32_t EDITOR_SIDEBAR_BUTTONS = 17;
constexpr int32_t EDITOR_SIDEBAR_BUTTONS_ON_ATTRIBUTES = 2; // offered while the attributes show
constexpr int32_t EDITOR_ATTRIBUTE_BUTTONS = 10;
constexpr int32_t EDITOR_ATTRIBUTE_ARROWS = 2;
extern image_button editor_sidebar_buttons[EDITOR_SIDEBAR_BUTTONS];
extern generic_button editor_attribute_buttons[EDITOR_ATTRIBUTE_BUTTONS];
extern arrow_button editor_attribute_arrows[EDITOR_ATTRIBUTE_ARROWS];

// ---- ed.cpp ----
// In the editor's empire window with an object selected, moves it (direction 0, 2, 4, 6; step 1 or 8).
void edEmpireNudgeObject(int32_t direction, int32_t step);

// The editor menu's commands and the window routines (least forms: the editor is not built;
// they do nothing but leave the dialogs on a right press, as the editor's dialogs do).
void edNewMap();
void edOpenLoadMap();
void edOpenSaveMap();
void edClearHerdPoints();
void edClearFishingPoints();
void edClearInvasionPoints();
void edNewMapFromTemplate();
void edSaveMapAsTemplate();
void edDrawAttributes();       // the city window: the attributes panel
void edDrawToolInfo();         // the city window: the tool information box
void edDrawKeypadWindow();     // 14
void edHandleKeypad();         // 14: a right press goes back to keypad_return_window
void edDrawListChoiceWindow(); // 15
void edHandleListChoice();     // 15: a right press goes back to list_choice_return_window
void edDrawEmpireWindow();     // 21
void edHandleEmpireMouse();    // 21
void edDrawStartDate();        // 22
void edHandleStartDate();      // 22: a right press goes to the start conditions
void edDrawRequests();         // 23
void edHandleRequests();       // 23: a right press returns to the city
void edDrawRequest();          // 24
void edHandleRequest();        // 24: a right press goes back to the requests
void edDrawInvasions();        // 25
void edHandleInvasions();      // 25: a right press returns to the city
void edDrawInvasion();         // 26
void edHandleInvasion();       // 26: a right press goes back to the invasions
void edDrawAllowedBuildings(); // 27
void edHandleAllowedBuildings(); // 27: a right press returns to the city
void edDrawWinCriteria();      // 28
void edHandleWinCriteria();    // 28: a right press returns to the city
void edDrawSpecialEvents();    // 29
void edHandleSpecialEvents();  // 29: a right press returns to the city
void edDrawDemandChanges();    // 31
void edHandleDemandChanges();  // 31: a right press returns to the city
void edDrawDemandChange();     // 32
void edHandleDemandChange();   // 32: a right press goes back to the demand changes
void edDrawPriceChanges();     // 33
void edHandlePriceChanges();   // 33: a right press returns to the city
void edDrawPriceChange();      // 34
void edHandlePriceChange();    // 34: a right press goes back to the price changes
void edDrawCityTrade();        // 36
void edHandleCityTrade();      // 36: a right press goes back to the empire editor
void edDrawStartConditions();  // 37
void edHandleStartConditions(); // 37: a right press returns to the city
