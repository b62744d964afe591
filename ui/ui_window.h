// ui_window.h: the window manager's public state: the current window, redraw requests, button
// parameters, and the three per-frame routines the engine's frame calls.
#pragma once

#include <cstdint>

// Every screen, dialog, menu and the city view is a window; window_id holds one of these.
enum window_type : uint8_t {
  WINDOW_MAIN_MENU = 0,
  WINDOW_CITY = 1,
  WINDOW_SIDEBAR_SLIDE = 2,
  WINDOW_TOP_MENU = 3,
  WINDOW_TIMED_PICTURE = 4,
  WINDOW_MESSAGE = 5,
  WINDOW_BUILD_MENU = 6,
  WINDOW_ADVISORS = 7,
  WINDOW_OVERLAY_MENU = 8,
  WINDOW_BUILDING_INFO = 9,
  WINDOW_DISPLAY_OPTIONS = 10,
  WINDOW_SOUND_OPTIONS = 11,
  WINDOW_SPEED_OPTIONS = 12,
  WINDOW_GAME_FILE_DIALOG = 13,
  WINDOW_ED_KEYPAD = 14,
  WINDOW_ED_LIST_CHOICE = 15,
  WINDOW_ED_MAP_FILE = 16,
  WINDOW_MESSAGE_LIST = 17,
  WINDOW_VIDEO = 19,
  WINDOW_EMPIRE = 20,
  WINDOW_ED_EMPIRE = 21,
  WINDOW_ED_START_DATE = 22,
  WINDOW_ED_REQUESTS = 23,
  WINDOW_ED_REQUEST = 24,
  WINDOW_ED_INVASIONS = 25,
  WINDOW_ED_INVASION = 26,
  WINDOW_ED_ALLOWED_BUILDINGS = 27,
  WINDOW_ED_WIN_CRITERIA = 28,
  WINDOW_ED_SPECIAL_EVENTS = 29,
  WINDOW_LEGION_TARGET = 30,
  WINDOW_ED_DEMAND_CHANGES = 31,
  WINDOW_ED_DEMAND_CHANGE = 32,
  WINDOW_ED_PRICE_CHANGES = 33,
  WINDOW_ED_PRICE_CHANGE = 34,
  WINDOW_ED_CITY_TRADE = 36,
  WINDOW_ED_START_CONDITIONS = 37,
  WINDOW_TRADE_ROUTE = 38,
  WINDOW_TRADE_RESOURCE = 40,
  WINDOW_TRADE_PRICES = 41,
  WINDOW_LABOR_PRIORITY = 42,
  WINDOW_FESTIVAL = 43,
  WINDOW_SALARY = 44,
  WINDOW_DONATION = 45,
  WINDOW_GIFT = 46,
  WINDOW_MISSION_RESULT = 51,
  WINDOW_MISSION_CHOICE = 52,
  WINDOW_BRIEFING = 53,
  WINDOW_NAME_ENTRY = 54,
  WINDOW_BRIEFING_REPLAY = 59,
  WINDOW_SETUP_PICTURE = 60,
  WINDOW_SCENARIO_SELECT = 61,
  WINDOW_KEEP_RESOLUTION = 62,
  WINDOW_CONFIRM_POPUP = 63,
  WINDOW_INTRO_VIDEO = 64,
  WINDOW_CREDITS_VIDEO = 65,
  WINDOW_MISSION_END = 66,
  WINDOW_MISSION_WON = 67,
  WINDOW_LOGO_VIDEO = 68,
  WINDOW_DIFFICULTY = 69,
};
constexpr int WINDOW_COUNT = 70; // window ids 0..69

extern uint8_t window_id;      // the current window
// 0 nothing; nonzero: draw the current window's background in the next frame (2 is a light
// redraw that some backgrounds tell apart). Only the background dispatcher clears it.
extern uint8_t full_redraw;
extern uint8_t redraw;         // image buttons draw while it (or full_redraw) is set; cleared every frame
extern int32_t button_param1;  // first parameter of the button whose handler runs
extern int32_t button_param2;  // second parameter

// One row of the window table: what the three dispatchers call for a window id. Every row
// names its routines; uiNoAction stands where a window has none.
struct window_row {
  uint8_t id;                  // the row's window id (the table is in id order)
  const char* name;            // the window_type name, "unused" for ids no window takes
  void (*background)();        // drawn when full_redraw is set
  void (*foreground)();        // every frame
  void (*mouse)();             // routes the frame's mouse
  uint8_t buttons_every_frame; // 1: redraw is set before the foreground, so its buttons always draw
};
extern const window_row window_table[WINDOW_COUNT];

// ---- ui_window.cpp ----

// Draws the current window's background when force is nonzero or full_redraw is set (the
// window a tooltip rose over while one shows); clears full_redraw. First, when the current
// window is another than at the last call, tells the platform (platNoteScreen).
void uiDrawWindowBackground(int force);
// Draws the current window's foreground; clears redraw at the end.
void uiDrawWindowForeground();
// Routes this frame's mouse input to the current window.
void uiHandleWindowMouse();
// Back to the city window with a full redraw; returns 1.
int32_t uiCloseToCity();
// The close of a dialog: when the right button came up (went down) this frame, the window
// becomes current with a full redraw and 1 is returned; else 0.
int32_t uiLeaveOnRightRelease(uint8_t window);
int32_t uiLeaveOnRightPress(uint8_t window);
