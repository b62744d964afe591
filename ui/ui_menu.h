// ui_menu.h: the top menu bar of the city window and of the editor: titles, dropdowns, the
// open menu's state, and its routines.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

// One item of a dropdown.
struct menu_item {
  int16_t y_offset;    // 0, 20, 40, ...: the item's place below its title
  uint16_t text_index; // item text in the title's group; a command may rewrite it to show a state
  ui_handler handler;  // the command
  int32_t param;       // stored in button_param1 before the command runs
};

// One title of a bar.
struct menu_title {
  int16_t x_start;     // left edge; the first title's value (10) is where the layout starts
  int16_t x_end;       // right edge of the title's text; written by the layout
  int16_t y;           // top of the title
  uint16_t text_group; // text group of the title (item 0) and of its items
  menu_item* items;
  int32_t item_count;
};

constexpr int32_t MENU_BAR_TITLES = 4;
constexpr int32_t MENU_WIDTH = 160;        // pixels of a dropdown and of an item's hit box
constexpr int32_t MENU_TITLE_GAP = 32;     // pixels from a title's text to the next title
constexpr int32_t MENU_TITLE_HEIGHT = 12;  // a title's hit box below its y
extern menu_title game_menu_bar[MENU_BAR_TITLES];
extern menu_title editor_menu_bar[MENU_BAR_TITLES]; // while editor_mode is 1

// The dropdown items of the game bar, by title (the Help switches rewrite their texts).
constexpr int32_t MENU_FILE_ITEMS = 6;
constexpr int32_t MENU_OPTIONS_ITEMS = 4;
constexpr int32_t MENU_HELP_ITEMS = 4;
constexpr int32_t MENU_ADVISOR_ITEMS = 12;
extern menu_item menu_file_items[MENU_FILE_ITEMS];
extern menu_item menu_options_items[MENU_OPTIONS_ITEMS];
extern menu_item menu_help_items[MENU_HELP_ITEMS];
extern menu_item menu_advisor_items[MENU_ADVISOR_ITEMS];

extern int32_t menu_open_title;       // 1-based open title, 0 while the menu is closed
extern menu_title* menu_open_record;  // the open title
extern int32_t menu_focus_item;       // 1-based item under the mouse in the open dropdown, 0 none
extern uint8_t menu_return_window;    // restored when the menu closes
extern int32_t menu_keep_open;        // cleared before a command runs; 1 keeps the menu open after it
extern menu_item* menu_acted_item;    // the item whose command ran last
extern int32_t hovered_menu_title;    // 1-based title under the mouse in the city window, 0 none
extern int32_t topbar_redraw;         // 1 asks the top bar to draw the bar again

// ---- ui_menu.cpp ----

// The bar to use: the editor's while editor_mode is 1, else the game's.
menu_title* uiMenuBar();
// Lays out and draws the titles (the top bar calls it).
void uiDrawMenuBar(menu_title* bar, int32_t count);
// The open dropdown; only while window_id is WINDOW_TOP_MENU and a title is open.
void uiDrawMenuDropdown();
// 1-based title under the mouse, 0 none.
int32_t uiFindMenuTitle(const menu_title* bar, int32_t count);
// 1-based item under the mouse of a dropdown whose title is at (x, y), 0 none.
int32_t uiFindMenuItem(const menu_item* items, int32_t count, int32_t x, int32_t y);
// On a left press over a title (hovered_menu_title): opens its dropdown; 1 when it did.
int32_t uiOpenMenu(menu_title* bar, int32_t count);
// The mouse of WINDOW_TOP_MENU; 1 when a left press was consumed.
int32_t uiHandleMenuBar(menu_title* bar, int32_t count);
// Closes the menu and restores menu_return_window.
void uiCloseMenu();
// Clears the menu state without changing the window.
void uiResetMenu();
