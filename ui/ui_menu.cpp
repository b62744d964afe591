// ui_menu.cpp: the top menu bars (game and editor), their layout and dropdown, and the mouse
// of the open menu.
#include "ui/ui_menu.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "info/adv.h"
#include "ui/menu.h"
#include "ui/side.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

#include <iterator>

// Draws the top menu bar, finds what the mouse is over and runs the chosen item's handler. Drawing
// the bar also lays it out: the horizontal extents it writes into the titles are what the hit
// tests and the dropdown use later, so a bar must be drawn before its titles can be hit. A press
// on a hovered title stores the current window and switches to the menu window; from then on
// hovering sets the focused item, and a press acts on it. Title and item numbers are 1-based, with
// 0 for none.
constexpr uint16_t MENU_TEXT = 0x30E2;
constexpr uint16_t MENU_FOCUS_TEXT = 0xFAC1;
constexpr int16_t MENU_BAR_X = 10; // the first title's x_start
constexpr int16_t MENU_BAR_Y = 6;
// Used only for the panel's height; the rows themselves stand at each item's y_offset, so the two
// must agree.
constexpr int32_t MENU_ITEM_SPACING = 20;

// ============================================================================
// The bars
// ============================================================================

menu_item menu_file_items[MENU_FILE_ITEMS] = {
    {0, 1, menuMainMenu, 0},
    {20, 2, menuReplayMission, 0},
    {40, 3, menuLoadGame, 0},
    {60, 4, menuSaveGame, 0},
    {80, 6, menuDeleteGame, 0},
    {100, 5, menuExitGame, 0},
};

// The editor's bar shows the first three entries of this table, so their order matters to both
// bars.
menu_item menu_options_items[MENU_OPTIONS_ITEMS] = {
    {0, 1, menuDisplayOptions, 0},
    {20, 2, menuSoundOptions, 0},
    {40, 3, menuSpeedOptions, 0},
    {60, 6, menuDifficulty, 0}, // text 5 when the settings' options_item_flag was 1 at start
};

menu_item menu_help_items[MENU_HELP_ITEMS] = {
    {0, 1, menuHelp, 0},
    {20, 2, menuMouseHelpToggle, 0}, // text 2, 3 or 4 by the tooltip level
    {40, 5, menuWarningsToggle, 0},  // text 5 or 6 by the warnings switch
    {60, 7, menuAbout, 0},
};

// One handler serves the whole table; the last number of each entry reaches it through
// button_param1.
menu_item menu_advisor_items[MENU_ADVISOR_ITEMS] = {
    {0, 1, advOpen, 1},     {20, 2, advOpen, 2},    {40, 3, advOpen, 3},    {60, 4, advOpen, 4},
    {80, 5, advOpen, 5},    {100, 6, advOpen, 6},   {120, 7, advOpen, 7},   {140, 8, advOpen, 8},
    {160, 9, advOpen, 9},   {180, 10, advOpen, 10}, {200, 11, advOpen, 11}, {220, 12, advOpen, 12},
};

static menu_item editor_file_items[] = {
    {0, 1, edNewMap, 0},
    {20, 2, edOpenLoadMap, 0},
    {40, 3, edOpenSaveMap, 0},
    {60, 4, menuExitGame, 0},
};

static menu_item editor_tool_items[] = {
    {0, 1, edClearHerdPoints, 0},
    {20, 2, edClearFishingPoints, 0},
    {40, 3, edClearInvasionPoints, 0},
    {60, 4, edNewMapFromTemplate, 0},
    {80, 5, edSaveMapAsTemplate, 0},
    {100, 6, sideEmpireButton, 0},
};

// Only the first title's x_start counts; the other starts and all the ends are overwritten when
// the bar is drawn.
menu_title game_menu_bar[MENU_BAR_TITLES] = {
    {MENU_BAR_X, 0, MENU_BAR_Y, 1, menu_file_items, MENU_FILE_ITEMS},
    {MENU_BAR_X, 0, MENU_BAR_Y, 2, menu_options_items, MENU_OPTIONS_ITEMS},
    {MENU_BAR_X, 0, MENU_BAR_Y, 3, menu_help_items, MENU_HELP_ITEMS},
    {MENU_BAR_X, 0, MENU_BAR_Y, 4, menu_advisor_items, MENU_ADVISOR_ITEMS},
};

// The editor's second and third titles offer the first items of the game's.
menu_title editor_menu_bar[MENU_BAR_TITLES] = {
    {MENU_BAR_X, 0, MENU_BAR_Y, 7, editor_file_items, (int32_t)std::size(editor_file_items)},
    {MENU_BAR_X, 0, MENU_BAR_Y, 2, menu_options_items, 3},
    {MENU_BAR_X, 0, MENU_BAR_Y, 3, menu_help_items, 2},
    {MENU_BAR_X, 0, MENU_BAR_Y, 10, editor_tool_items, (int32_t)std::size(editor_tool_items)},
};

int32_t menu_open_title;
menu_title* menu_open_record;
int32_t menu_focus_item;
// The window to go back to; it holds a meaningful value only while a menu is open.
uint8_t menu_return_window;
// A handler sets this to 1 to leave the menu open after its action.
int32_t menu_keep_open;
menu_item* menu_acted_item;
int32_t hovered_menu_title;
int32_t topbar_redraw;

// ============================================================================
// Layout, hits and drawing
// ============================================================================

menu_title* uiMenuBar() { return editor_mode == 1 ? editor_menu_bar : game_menu_bar; }

void uiDrawMenuBar(menu_title* bar, int32_t count) {
  if (count <= 0)
    return;
  int32_t x = bar[0].x_start;
  for (int32_t i = 0; i < count; i++) {
    menu_title& t = bar[i];
    t.x_start = static_cast<int16_t>(x);
    // Cleared so that after the draw it holds this title's width alone: a title at x 10 that
    // advances 40 ends at 50.
    text_advance = 0;
    txtDrawGame(t.text_group, 0, x, t.y, txtFont(FONT_NORMAL_PLAIN), MENU_TEXT);
    t.x_end = static_cast<int16_t>(x + text_advance);
    x = t.x_end + MENU_TITLE_GAP;
  }
}

// The left and top edges count as inside, the right and bottom edges do not. Before the first
// layout x_end is 0, so no title matches.
int32_t uiFindMenuTitle(const menu_title* bar, int32_t count) {
  for (int32_t i = 0; i < count; i++) {
    const menu_title& t = bar[i];
    if (t.x_start <= mouse_x && mouse_x < t.x_end && t.y <= mouse_y && mouse_y < t.y + MENU_TITLE_HEIGHT)
      return i + 1;
  }
  return 0;
}

int32_t uiFindMenuItem(const menu_item* items, int32_t count, int32_t x, int32_t y) {
  for (int32_t i = 0; i < count; i++) {
    // With the bar at y 6 and an offset of 20 the row covers y 56 to 70. The 5 pixels left before
    // the next row belong to no item.
    const int32_t top = y + items[i].y_offset + 30;
    if (x <= mouse_x && mouse_x < x + MENU_WIDTH && top <= mouse_y && mouse_y < top + 15)
      return i + 1;
  }
  return 0;
}

void uiDrawMenuDropdown() {
  if (window_id != WINDOW_TOP_MENU || !menu_open_title || !menu_open_record)
    return;
  const menu_title& t = *menu_open_record;
  const int32_t n = static_cast<int16_t>(t.item_count & 0xFFFF);
  if (n <= 0)
    return;
  uiDrawPanelFill(t.x_start, t.y + 18, MENU_WIDTH / UI_TILE, (MENU_ITEM_SPACING * n + 20) / UI_TILE);
  const int32_t font = txtFont(FONT_NORMAL_PLAIN);
  for (int32_t i = 0; i < n; i++) {
    const menu_item& item = t.items[i];
    const int32_t iy = t.y + item.y_offset + 30;
    if (menu_focus_item == i + 1) {
      // The width is counted in tiles, while the height of 16 with the start 2 above the text
      // covers the whole row.
      draw_width = MENU_WIDTH / UI_TILE;
      draw_height = 16;
      gfxFillBlocks(t.x_start, iy - 2, MENU_TEXT);
      txtDrawGame(t.text_group, item.text_index, t.x_start + 8, iy, font, MENU_FOCUS_TEXT);
    } else {
      txtDrawGame(t.text_group, item.text_index, t.x_start + 8, iy, font, MENU_TEXT);
    }
  }
}

// ============================================================================
// Opening, the open menu, closing
// ============================================================================

static void openTitle(menu_title* bar, int32_t title) {
  menu_open_title = title;
  menu_open_record = &bar[title - 1];
  // The old focus number would otherwise point into the new title's items.
  menu_focus_item = 0;
  topbar_redraw = 1;
  full_redraw = 1;
}

int32_t uiOpenMenu(menu_title* bar, int32_t count) {
  if (!mouse_left_pressed || hovered_menu_title <= 0 || hovered_menu_title > count)
    return 0;
  // Must be stored before window_id changes, or closing would lead back to the menu window itself.
  menu_return_window = window_id;
  window_id = WINDOW_TOP_MENU;
  openTitle(bar, hovered_menu_title);
  return 1;
}

int32_t uiHandleMenuBar(menu_title* bar, int32_t count) {
  // Cleared on every call, so only a handler run by this very press can keep the menu open.
  menu_keep_open = 0;
  if (mouse_left_pressed) {
    // The focus tested here was set by an earlier call without a press, since a press returns
    // before the hover code below.
    if (menu_focus_item > 0 && menu_open_record && menu_focus_item <= menu_open_record->item_count) {
      menu_item* item = &menu_open_record->items[menu_focus_item - 1];
      // Restored before the handler runs, so a handler that opens another window has the last word
      // on window_id.
      window_id = menu_return_window;
      menu_acted_item = item;
      button_param1 = item->param;
      if (item->handler)
        item->handler();
      if (menu_keep_open == 1) {
        full_redraw = 1;
        topbar_redraw = 1;
        window_id = WINDOW_TOP_MENU;
      } else {
        // Closing with uiCloseMenu here would overwrite a window the handler has just opened.
        uiResetMenu();
      }
      return 1;
    }
    uiCloseMenu();
    return 1;
  }
  const int32_t title = uiFindMenuTitle(bar, count);
  // Moving off the titles gives 0 and leaves the current menu open; only a different title
  // switches it.
  if (title > 0 && title != menu_open_title)
    openTitle(bar, title);
  if (menu_open_record)
    menu_focus_item = uiFindMenuItem(menu_open_record->items, menu_open_record->item_count,
                                     menu_open_record->x_start, menu_open_record->y);
  return 0;
}

// Leaves window_id alone, so the caller decides which window follows.
void uiResetMenu() {
  menu_focus_item = 0;
  menu_open_title = 0;
  menu_open_record = nullptr;
  topbar_redraw = 1;
  full_redraw = 1;
}

void uiCloseMenu() {
  window_id = menu_return_window;
  uiResetMenu();
}
