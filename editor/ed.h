// ed.h: the scenario editor's state, the services other modules call, and the editor's window
// routines and tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/ui_button.h"

extern int32_t editor_mode;       // 1 while the editor runs
extern int32_t editor_side_panel; // 0 the tools, 1 the attributes panel (over the city view)
extern int32_t editor_brush_size; // brush index 0..4: 1, 5, 13, 25 or 41 tiles
extern int32_t editor_tool_code;  // the current tool's code: its name is item editor_tool_code of text group 49
extern int32_t editor_new_map_size;     // the row picked in the new-map list, 0..6
extern int32_t editor_template_number;  // the number typed for a new map from a template
extern int32_t editor_invasion_point_index; // 1..8: the invasion point the tool places
extern int32_t editor_fishing_point_index;  // 1..8
extern int32_t editor_herd_point_index;     // 1..4
extern int32_t editor_click_guard;          // frames in which the empire editor ignores the mouse
extern uint8_t keypad_return_window;      // where the numeric keypad goes back to
extern uint8_t list_choice_return_window; // where the list-choice popup goes back to
// The empire editor: its mode (1 add objects, 2 edit the selected one, 4 the empire's layout),
// the kind of the next object added, and the 0-based object being edited.
extern int32_t editor_empire_mode;
extern int32_t editor_empire_new_kind;
extern int32_t editor_empire_selected;

// The editor's tools: values of construction_type (the native buildings 88, 89 and 93 are
// placed as buildings).
enum editor_tool : int32_t {
  EDITOR_TOOL_GRASS = 116,
  EDITOR_TOOL_TREES = 117,
  EDITOR_TOOL_WATER = 118,
  EDITOR_TOOL_EARTHQUAKE_POINT = 119,
  EDITOR_TOOL_SHRUB = 120,
  EDITOR_TOOL_ROCKS = 121,
  EDITOR_TOOL_MEADOW = 122,
  EDITOR_TOOL_RAISE_LAND = 123,
  EDITOR_TOOL_LOWER_LAND = 124,
  EDITOR_TOOL_ROAD = 125,
  EDITOR_TOOL_INVASION_POINT = 126,
  EDITOR_TOOL_ENTRY_POINT = 127,
  EDITOR_TOOL_EXIT_POINT = 128,
  EDITOR_TOOL_ACCESS_RAMP = 129,
  EDITOR_TOOL_RIVER_ENTRY = 130,
  EDITOR_TOOL_RIVER_EXIT = 131,
  EDITOR_TOOL_FISHING_POINT = 132,
  EDITOR_TOOL_HERD_POINT = 133,
};
constexpr int32_t EDITOR_TOOL_FIRST = EDITOR_TOOL_GRASS;
constexpr int32_t EDITOR_TOOL_LAST = EDITOR_TOOL_HERD_POINT;
inline int edIsTool(int32_t type) { return type >= EDITOR_TOOL_FIRST && type <= EDITOR_TOOL_LAST; }

// Tool codes (items of text group 49) the side panel's buttons and the editor's menus use.
enum editor_tool_code_value : int32_t {
  EDITOR_CODE_GRASS = 0,
  EDITOR_CODE_TREES = 1,
  EDITOR_CODE_WATER = 2,
  EDITOR_CODE_EARTHQUAKE_POINT = 3,
  EDITOR_CODE_SHRUB = 4,
  EDITOR_CODE_ROCKS = 5,
  EDITOR_CODE_MEADOW = 6,
  EDITOR_CODE_ELEVATION = 7,   // opens menu 16: raise, lower, ramp
  EDITOR_CODE_BRUSH = 8,       // opens menu 14: the brush sizes
  EDITOR_CODE_ACCESS_RAMP = 9,
  EDITOR_CODE_ROAD = 10,       // always one tile
  EDITOR_CODE_RAISE_LAND = 11,
  EDITOR_CODE_LOWER_LAND = 12,
  EDITOR_CODE_INVASION_POINT = 13, // opens menu 17: the eight points
  EDITOR_CODE_ENTRY_EXIT = 14,     // opens menu 15: entry and exit point
  EDITOR_CODE_ENTRY_POINT = 15,
  EDITOR_CODE_EXIT_POINT = 16,
  EDITOR_CODE_RIVER = 17,          // opens menu 18: river entry and exit
  EDITOR_CODE_RIVER_ENTRY = 18,
  EDITOR_CODE_RIVER_EXIT = 19,
  EDITOR_CODE_NATIVES = 20,        // opens menu 19: hut, meeting place, crops
  EDITOR_CODE_FISHING_POINT = 24,  // opens menu 26: fishing and herd points
  EDITOR_CODE_HERD_POINT = 25,
};

constexpr int32_t EDITOR_BRUSHES = 5;
constexpr int32_t EDITOR_BRUSH_OFFSETS = 41;
extern const int32_t editor_brush_tiles[EDITOR_BRUSHES]; // 1, 5, 13, 25, 41
// The brushes' tiles: a brush of n tiles takes the first n (dx, dy) pairs.
extern const int32_t brush_offsets[EDITOR_BRUSH_OFFSETS][2];

// The side panel's tool page buttons (two page tabs, then fifteen tools) and the attributes
// panel's rows and arrows.
constexpr int32_t EDITOR_SIDEBAR_BUTTONS = 17;
constexpr int32_t EDITOR_SIDEBAR_BUTTONS_ON_ATTRIBUTES = 2; // offered while the attributes show
constexpr int32_t EDITOR_ATTRIBUTE_BUTTONS = 10;
constexpr int32_t EDITOR_ATTRIBUTE_ARROWS = 2;
extern image_button editor_sidebar_buttons[EDITOR_SIDEBAR_BUTTONS];
extern generic_button editor_attribute_buttons[EDITOR_ATTRIBUTE_BUTTONS];
extern arrow_button editor_attribute_arrows[EDITOR_ATTRIBUTE_ARROWS];

struct scenario_point;

// ---- ed.cpp ----

// qzedit's way in: editor mode, the city window on a blank map of 100 tiles, and the new-map
// list over it.
void edStart();
// The editor's new map of size class 0..5 (others: nothing): buildings cleared, a blank scenario
// and map (scnNewBlank), then edMapChanged.
void edMakeBlankMap(int32_t size_class);
// After the editor's map was replaced: the map flags (and the river's flotsam) of scenario_edit,
// the view grid and camera, the passability grids, no drag under way, a full redraw.
void edMapChanged();
// 1 when both coordinates of the point are set (not -1).
int edPointIsSet(const scenario_point& p);

// The side panel's buttons: param1 0 tools page, 1 attributes page; a tool button's param1 is
// its tool code: a direct tool becomes construction_type, a menu button opens its build menu.
void edSidePanelMode();
void edToolButton();
// The side panel's tool information box.
void edDrawToolInfo();

// In the empire editor's window with an object selected, moves it (direction 0, 2, 4, 6; step 1 or 8).
void edEmpireNudgeObject(int32_t direction, int32_t step);

// The editor menu's commands.
void edClearHerdPoints();
void edClearFishingPoints();
void edClearInvasionPoints();
void edNewMap();      // the new-map list (7 rows of text group 33) at (50, 50)
void edOpenLoadMap(); // the map file dialog (window 16) over "*.map", load mode
void edOpenSaveMap(); // the same, save mode
// The map file dialog's OK (button_param1 1) and cancel (0). A refused name, a missing or
// refused file, or a failed write shows the dialog's notice for 100 drawings and keeps it open.
void edMapFileOk();
// 1 when the full name may be read or written: a plain name of the game folder ending in
// ".map", with no folder, drive or control byte; else 0 after one log line.
int edMapNameAllowed(const char* name);
// Reads the map file as the editor's map: 1, or 0 with the map as it was.
int edLoadMap(const char* name);

// ---- ed_tool.cpp ----

// The current tool (construction_type) at a tile of the playable map: a map point, or the brush,
// raise, lower or ramp over its tiles with the images chosen again around them.
void edApplyTool(int32_t x, int32_t y);
// 1 for raise, lower and the access ramp, which end their stroke with edElevationDone.
int edIsElevationTool(int32_t type);
// The end of an elevation stroke: four smoothing passes, then the elevation, rock, grass and
// meadow images of the whole map; the drag ends.
void edElevationDone();

// ---- ed_popup.cpp ----

constexpr int32_t KEYPAD_BUTTONS = 12;
constexpr int32_t SELECT_LIST_BUTTONS = 40;
constexpr int32_t SELECT_LIST_SHORT_BUTTONS = 11;
enum keypad_mode_value : int32_t { KEYPAD_MODE_PLAIN = 0, KEYPAD_MODE_TEMPLATE = 1, KEYPAD_MODE_EMPIRE = 2 };
enum list_mode_value : int32_t { LIST_MODE_PLAIN = 0, LIST_MODE_RESOURCES = 1, LIST_MODE_NEW_MAP = 2 };
extern int32_t keypad_pos[2];
extern int32_t keypad_width; // 1, 2 or 4
extern uint8_t* keypad_target8;
extern int16_t* keypad_target16;
extern int32_t* keypad_target32;
extern int32_t keypad_mode;
extern int32_t keypad_value;
extern int32_t keypad_digits;
extern int32_t list_choice_pos[2];
extern int32_t list_choice_rows;
extern int32_t list_choice_text_group;
extern uint8_t* list_choice_target8;
extern int16_t* list_choice_target16;
extern int32_t* list_choice_target32;
extern int32_t list_choice_width;
extern int32_t list_choice_mode;
extern int32_t editor_empire_pick; // the empire the keypad's copy mode copies (1-based)
extern const generic_button keypad_buttons[KEYPAD_BUTTONS];
extern const generic_button select_list_buttons[SELECT_LIST_BUTTONS];
extern const generic_button select_list_short_buttons[SELECT_LIST_SHORT_BUTTONS];

// Opens the keypad with its value box at (x, y) in screen pixels over the target of the width
// (the other two targets null); it remembers the current window to go back to.
void edKeypadOpen(int32_t x, int32_t y, int32_t width, uint8_t* target8, int16_t* target16, int32_t* target32,
                  int32_t mode);
void edKeypadDigit();  // param1 0..9: one more digit, up to 3 (width 1) or 5
void edKeypadOk();     // the number into the target (a negative field keeps its sign), then the mode's work
void edKeypadCancel(); // back without storing
// Opens the list of rows labelled by the text group's items at (x, y) over the target.
void edListChoiceOpen(int32_t x, int32_t y, int32_t rows, int32_t text_group, uint8_t* target8, int16_t* target16,
                      int32_t* target32, int32_t mode, int32_t width);
void edListChoicePick(); // param1 the row's value into the target; the new-map mode makes the map
void edDrawPopupBackground(); // 14, 15: the editor's city window under a popup it opened

// The keypad's largest value for the field it was just opened on (its width's range by default),
// so that a number typed is one the map loader takes.
void edKeypadLimit(int32_t max);
extern int32_t keypad_max;

// ---- ed_settings.cpp ----

constexpr int32_t EDITOR_START_CONDITION_BUTTONS = 9;
constexpr int32_t EDITOR_START_DATE_BUTTONS = 2;
constexpr int32_t EDITOR_ALLOWED_BUILDING_BUTTONS = 48; // entries 1..48
constexpr int32_t EDITOR_WIN_CRITERIA_BUTTONS = 16;
constexpr int32_t EDITOR_SPECIAL_EVENT_BUTTONS = 13;
extern const generic_button editor_start_condition_buttons[EDITOR_START_CONDITION_BUTTONS];
extern const generic_button editor_start_date_buttons[EDITOR_START_DATE_BUTTONS];
extern const generic_button editor_allowed_building_buttons[EDITOR_ALLOWED_BUILDING_BUTTONS];
// Goals 0..3 (toggle, value), time limit, survival, population (toggle, value), open play.
extern const generic_button editor_win_criteria_buttons[EDITOR_WIN_CRITERIA_BUTTONS];
// Earthquake, revolt, dated event (toggle, year), then the seven random events.
extern const generic_button editor_special_event_buttons[EDITOR_SPECIAL_EVENT_BUTTONS];

// The attributes panel's rows and the dialogs' controls. A toggle makes 1 of what was not 1 (or
// 0, where said) and 0 of the rest; a cycle steps up and wraps to 0; year offsets count from the
// start year. Nothing is checked: the keypad holds each number to its field's range.
void edOpenStartConditions();
void edCycleClimate(); // 0..2, with that climate's graphics loaded
void edChooseEnemy();  // the list of the 20 enemy sets
void edOpenAllowedBuildings();
void edOpenWinCriteria();
void edOpenSpecialEvents();
void edOpenDemandChanges();
void edOpenPriceChanges();
void edOpenRequests();
void edOpenInvasions();
void edCyclePicture(); // param1 1 back, 0 on, wrapping in 0..15
void edOpenStartDate();
void edEditFunds();
void edEditRescueLoan();
void edToggleRomeSuppliesWheat();
void edToggleFlotsam();
void edEditMilestoneYear(); // param1 milestone 0..2
void edCycleRank();         // 0..9
void edNegateStartYear();
void edEditStartYear(); // the year's magnitude: its sign stays
void edToggleAllowedBuilding(); // param1 entry 1..48, from 0 to 1 and from anything else to 0
void edToggleOpenPlay();
void edEditOpenPlayText();
void edToggleGoal(); // param1 goal 0..3 (culture, prosperity, peace, favour)
void edEditGoal();
void edToggleTimeLimit(); // switched on, survival goes off
void edToggleSurvival();  // switched on, the time limit goes off
void edEditTimeLimitYears();
void edEditSurvivalYears();
void edEditPopulationGoal();
void edTogglePopulationGoal();
void edCycleEarthquakeSeverity(); // 0..3
void edToggleGladiatorRevolt();
void edToggleDatedEvent();
void edEditEarthquakeYear();
void edEditGladiatorRevoltYear();
void edEditDatedEventYear();
void edToggleSeaTradeEvent(); // the seven random events, in the order of scenario.random_events
void edToggleLandTradeEvent();
void edToggleWagesUpEvent();
void edToggleWagesDownEvent();
void edToggleBadWaterEvent();
void edToggleMineEvent();
void edToggleClayPitEvent();

// ---- ed_events.cpp ----

constexpr int32_t EDITOR_EVENT_ROWS = 20;
constexpr int32_t EDITOR_REQUEST_BUTTONS = 7;
constexpr int32_t EDITOR_INVASION_BUTTONS = 7;
constexpr int32_t EDITOR_CHANGE_BUTTONS = 6;
extern int32_t editor_request_index; // the entry each editor window shows, 0..19
extern int32_t editor_invasion_index;
extern int32_t editor_demand_change_index;
extern int32_t editor_price_change_index;
extern const generic_button editor_request_list_buttons[EDITOR_EVENT_ROWS];
extern const generic_button editor_invasion_list_buttons[EDITOR_EVENT_ROWS];
extern const generic_button editor_demand_change_list_buttons[EDITOR_EVENT_ROWS];
extern const generic_button editor_price_change_list_buttons[EDITOR_EVENT_ROWS];
extern const generic_button editor_request_buttons[EDITOR_REQUEST_BUTTONS];
extern const generic_button editor_invasion_buttons[EDITOR_INVASION_BUTTONS];
extern const generic_button editor_demand_change_buttons[EDITOR_CHANGE_BUTTONS];
extern const generic_button editor_price_change_buttons[EDITOR_CHANGE_BUTTONS];

// The sorts of scenario_edit's lists: used entries first by ascending year offset, ties in
// their former order. A request or invasion is used while its resource or type is not 0; a
// demand or price change while its year is not 0, and one without a resource loses its year.
void edSortRequests();
void edSortInvasions();
void edSortDemandChanges();
void edSortPriceChanges();
// A list row (param1 the entry) opens that entry's editor.
void edOpenRequest();
void edOpenInvasion(); // an invasion without a type starts with year and amount 0
void edOpenDemandChange();
void edOpenPriceChange();
// The entry editors' fields: the keypad or the list choice over the field of the open entry.
void edEditRequestYear();
void edEditRequestAmount();
void edChooseRequestResource(); // goods 0..15 only
void edEditRequestDeadline();
void edEditRequestFavour();
void edDeleteRequest(); // clears the entry (deadline 5, the favour kept), sorts, back to the list
void edRequestDone();   // sorts, back to the list
void edEditInvasionYear();
void edEditInvasionAmount();
void edChooseInvasionType();
void edChooseInvasionEntry();  // not for a distant battle
void edChooseInvasionAttack(); // not for a distant battle
void edDeleteInvasion();
void edInvasionDone();
void edEditDemandChangeYear();
void edChooseDemandChangeResource();
void edEditDemandChangeRoute(); // routes 0..19
void edToggleDemandChangeRise();
void edDeleteDemandChange();
void edDemandChangeDone();
void edEditPriceChangeYear();
void edChoosePriceChangeResource();
void edTogglePriceChangeRise();
void edEditPriceChangeAmount();
void edDeletePriceChange();
void edPriceChangeDone();

// ---- ed_template.cpp ----

constexpr int32_t MAP_TEMPLATES = 34;
constexpr size_t TEMPLATE_FILE_MAX = 1500000; // "qzmaps.bmp" is read whole into this much
constexpr uint32_t TEMPLATE_ROW = 1000;       // pixels a row
constexpr uint32_t TEMPLATE_ROWS_MIN = 930;
extern const int32_t map_template_origins[MAP_TEMPLATES][2];
struct map_view_state;
// Template n's row of map_templates: its number, size, first tile and row skip, zeros elsewhere.
map_view_state edTemplateRow(int32_t n);
// Paints template n from the pixels (rows top-down, 1000 a row) into the cleared grids.
void edDecodeTemplate(int32_t n, const uint8_t* pixels);
// Makes template n (0..33) the map: 1, or 0 after one log line with the map unchanged when
// "qzmaps.bmp" is missing, not an uncompressed 8-bit bitmap 1000 pixels wide and at least 930
// rows high, or truncated.
int edLoadTemplate(int32_t n);
// Writes the map into template n and rewrites the file (through a temporary name): 1, or 0
// after one log line when the map is not of the template's size or the file cannot be used.
int edWriteTemplate(int32_t n);
void edNewMapFromTemplate(); // the keypad at (200, 100) for the template's number
void edSaveMapAsTemplate();  // the map into template map_view.map_template

// ---- window routines (the window table names them) ----
void edDrawAttributes();       // the city window: the attributes panel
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
