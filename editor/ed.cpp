// ed.cpp: the scenario editor's state (least forms: the editor itself is not built yet; its
// dialogs draw nothing and close on a right press).
#include "editor/ed.h"

#include "ui/ui_window.h"

int32_t editor_mode;
int32_t editor_side_panel;
int32_t editor_brush_size;
int32_t editor_tool_code;
uint8_t keypad_return_window = WINDOW_CITY;
uint8_t list_choice_return_window = WINDOW_CITY;
int32_t editor_empire_mode;
int32_t editor_empire_new_kind;
int32_t editor_empire_selected;

image_button editor_sidebar_buttons[EDITOR_SIDEBAR_BUTTONS];
generic_button editor_attribute_buttons[EDITOR_ATTRIBUTE_BUTTONS];
arrow_button editor_attribute_arrows[EDITOR_ATTRIBUTE_ARROWS];

void edEmpireNudgeObject(int32_t, int32_t) {}

void edNewMap() {}
void edOpenLoadMap() {}
void edOpenSaveMap() {}
void edClearHerdPoints() {}
void edClearFishingPoints() {}
void edClearInvasionPoints() {}
void edNewMapFromTemplate() {}
void edSaveMapAsTemplate() {}
void edDrawAttributes() {}
void edDrawToolInfo() {}
void edDrawKeypadWindow() {}
void edHandleKeypad() { uiLeaveOnRightPress(keypad_return_window); }
void edDrawListChoiceWindow() {}
void edHandleListChoice() { uiLeaveOnRightPress(list_choice_return_window); }
void edDrawEmpireWindow() {}
void edHandleEmpireMouse() {}
void edDrawStartDate() {}
void edHandleStartDate() { uiLeaveOnRightPress(WINDOW_ED_START_CONDITIONS); }
void edDrawRequests() {}
void edHandleRequests() { uiLeaveOnRightPress(WINDOW_CITY); }
void edDrawRequest() {}
void edHandleRequest() { uiLeaveOnRightPress(WINDOW_ED_REQUESTS); }
void edDrawInvasions() {}
void edHandleInvasions() { uiLeaveOnRightPress(WINDOW_CITY); }
void edDrawInvasion() {}
void edHandleInvasion() { uiLeaveOnRightPress(WINDOW_ED_INVASIONS); }
void edDrawAllowedBuildings() {}
void edHandleAllowedBuildings() { uiLeaveOnRightPress(WINDOW_CITY); }
void edDrawWinCriteria() {}
void edHandleWinCriteria() { uiLeaveOnRightPress(WINDOW_CITY); }
void edDrawSpecialEvents() {}
void edHandleSpecialEvents() { uiLeaveOnRightPress(WINDOW_CITY); }
void edDrawDemandChanges() {}
void edHandleDemandChanges() { uiLeaveOnRightPress(WINDOW_CITY); }
void edDrawDemandChange() {}
void edHandleDemandChange() { uiLeaveOnRightPress(WINDOW_ED_DEMAND_CHANGES); }
void edDrawPriceChanges() {}
void edHandlePriceChanges() { uiLeaveOnRightPress(WINDOW_CITY); }
void edDrawPriceChange() {}
void edHandlePriceChange() { uiLeaveOnRightPress(WINDOW_ED_PRICE_CHANGES); }
void edDrawCityTrade() {}
void edHandleCityTrade() { uiLeaveOnRightPress(WINDOW_ED_EMPIRE); }
void edDrawStartConditions() {}
void edHandleStartConditions() { uiLeaveOnRightPress(WINDOW_CITY); }
