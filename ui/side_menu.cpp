// side_menu.cpp: the two menus that drop to the left of the side panel: the build menu's rows
// (window 6) and the overlay menu with its submenus (window 8).
#include "ui/side.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "map/bld.h"
#include "map/model.h"
#include "ui/side_build.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "view/ovl.h"
#include "view/view.h"

#include <iterator>

// Draws the rows of the build menu and runs the overlay menu with its submenus, both hanging from
// the side panel's left edge. The build menu is only drawn here, from the row count, top and flags
// kept by the build code. For the overlay menu, sideHandleOverlayMenuWindow finds the hovered row,
// lets sideOverlayMenuHover open or close the submenu, and passes clicks to two handlers that set
// map_style and return to the city. Drawing and handling share build_menu_y and the submenu
// globals, so their row positions must be changed together.
int32_t overlay_submenu;
int32_t overlay_submenu_row;
int32_t overlay_submenu_count;
uint32_t overlay_menu_hover_ms;

// For each row, the text item it shows; on rows 0, 1 and 7, which have no submenu, the click
// handler also takes the value as the overlay itself.
const int32_t overlay_menu_groups[OVERLAY_MENU_ROWS] = {0, 2, 1, 3, 5, 6, 7, 4};
const int32_t overlay_submenu_of_row[OVERLAY_MENU_ROWS] = {0, 0, 1, 2, 3, 4, 5, 0};
// A zero ends a submenu shorter than five rows. The first dimension has an extra empty entry so
// that submenu numbers can start at 1 and 0 can mean none.
const int32_t overlay_submenu_items[OVERLAY_SUBMENUS + 1][OVERLAY_SUBMENU_ROWS] = {
    {},                     // no submenu
    {8, 9, 10, 28, 29},     // 1: fire, damage, crime, natives, problems
    {11, 12, 13, 14, 15},   // 2: entertainment, theatre, amphitheatre, colosseum, hippodrome
    {16, 17, 18, 19},       // 3: education, school, library, academy
    {20, 21, 22, 23},       // 4: barber, baths, clinic, hospital
    {24, 25, 26},           // 5: tax income, food stocks, desirability
};

// param1 is the row from 0, unlike the build menu's rows, which count from 1. The rows are as high
// as their spacing, so there is no dead strip between them.
#define OVERLAY_ROW(k, handler) {0, 24 * (k), 160, 24 * (k) + 24, handler, uiNoAction, BUTTON_CLICK_PRESS, (k), 0}
const generic_button overlay_menu_buttons[OVERLAY_MENU_ROWS] = {
    OVERLAY_ROW(0, sideOverlayMenuClick), OVERLAY_ROW(1, sideOverlayMenuClick), OVERLAY_ROW(2, sideOverlayMenuClick),
    OVERLAY_ROW(3, sideOverlayMenuClick), OVERLAY_ROW(4, sideOverlayMenuClick), OVERLAY_ROW(5, sideOverlayMenuClick),
    OVERLAY_ROW(6, sideOverlayMenuClick), OVERLAY_ROW(7, sideOverlayMenuClick),
};
const generic_button overlay_submenu_buttons[OVERLAY_SUBMENU_ROWS] = {
    OVERLAY_ROW(0, sideOverlaySubmenuClick), OVERLAY_ROW(1, sideOverlaySubmenuClick),
    OVERLAY_ROW(2, sideOverlaySubmenuClick), OVERLAY_ROW(3, sideOverlaySubmenuClick),
    OVERLAY_ROW(4, sideOverlaySubmenuClick),
};
#undef OVERLAY_ROW

constexpr int32_t GROUP_SUBMENU_MARK = 158;
constexpr uint16_t COLOUR_DARK = 0x30E2;
constexpr uint16_t COLOUR_ROW_HOVERED = 0xFAC1;
constexpr uint16_t COLOUR_ROW = 0x3EFA;
// Time for the mouse to cross from a row to its submenu: the rows begin at x - 170 and the submenu
// ends at x - 188, leaving 18 pixels that belong to neither.
constexpr uint32_t OVERLAY_SUBMENU_LINGER_MS = 500;

// The right edge the menus hang from: the panel's left edge.
static int32_t menuEdge() {
  return editor_mode != 1 && sidebar_collapsed ? side_panel_collapsed_x : side_panel_x1;
}

// ============================================================================
// The build menu (window 6)
// ============================================================================

void sideDrawBuildMenuWindow() {
  sideDrawCityBackground();
  viewDrawCityAtCamera();
  if (full_redraw >= 2)
    sideDrawBuildMenu();
}

// The cost a row shows: the model's cost of the type; the reservoir's row the reservoir's,
// the fort's none.
static int32_t rowCost(int32_t type) {
  if (type == BUILDING_FORT)
    return 0;
  const int32_t row = type == BUILDING_RESERVOIR_PAIR ? BUILDING_RESEVOIR : type;
  return row >= 0 && row < MODEL_BUILDING_ROWS ? building_model[row].cost : 0;
}

// Goes through the available items in the same order as sideHandleBuildMenu, so row k shows the
// item that a press on row k chooses.
void sideDrawBuildMenu() {
  // Text item offsets of the editor's menus 14..19 and 26 in text group 48.
  static const int32_t editor_text_offset[] = {-1, 4, 6, 9, 17, 19};
  const int32_t x = menuEdge(), menu = build_menu_current;
  const int32_t font = txtFont(FONT_NORMAL_BROWN);
  int32_t item = -1;
  for (int32_t k = 0; k < build_menu_item_count; k++) {
    item = sideNextAvailableItem(menu, item);
    if (item < 0)
      return;
    const int32_t value = build_menu_items[menu - 1][item];
    const int32_t hovered = hovered_button == k + 1;
    const int32_t y = build_menu_y + BUILD_MENU_ROWS_TOP + BUILD_MENU_ROW_HEIGHT * k;
    const int32_t style = hovered ? 1 : 2;
    const uint16_t colour = hovered ? COLOUR_ROW_HOVERED : COLOUR_ROW;
    if (sideIsEditorMenu(menu)) {
      const int32_t d = menu == 26 ? 22 : editor_text_offset[menu - 14];
      uiDrawLabelStrip(UI_ANIM_MENUS, x - 170, y, 10, 1, style);
      txtDrawGameCentered(48, value + d, x - 170, y + 3, 160, font, colour);
      continue;
    }
    uiDrawLabelStrip(UI_ANIM_MENUS, x - 266, y, 16, 1, style);
    txtDrawGameCentered(28, value, x - 266, y + 3, 176, font, colour);
    if (const int32_t cost = rowCost(value))
      txtDrawNumber(cost, '@', "Dn", x - 82, y + 4, font, COLOUR_DARK);
  }
}

// ============================================================================
// The overlay menu (window 8)
// ============================================================================

void sideOpenOverlayMenu() {
  window_id = WINDOW_OVERLAY_MENU;
  build_menu_y = 40;
  overlay_submenu = 0;
  overlay_submenu_count = 0;
  full_redraw = 1;
}

void sideDrawOverlayMenuWindow() {
  sideDrawCityBackground();
  viewDrawCityAtCamera();
  if (full_redraw >= 2)
    sideDrawOverlayMenu();
}

void sideDrawOverlayMenu() {
  const int32_t x = menuEdge();
  const int32_t font = txtFont(FONT_SMALL_TOOLTIP);
  for (int32_t i = 0; i < OVERLAY_MENU_ROWS; i++) {
    const int32_t y = build_menu_y + 34 + 24 * i;
    // A main row is highlighted only while no submenu is open; after that the mark beside the row
    // shows which one the submenu belongs to.
    uiDrawLabelStrip(UI_ANIM_MENUS, x - 170, y, 10, 1, hovered_button == i + 1 && !overlay_submenu ? 1 : 2);
    txtDrawGameCentered(14, overlay_menu_groups[i], x - 170, y + 3, 160, font, COLOUR_DARK);
  }
  if (overlay_submenu < 1 || overlay_submenu > OVERLAY_SUBMENUS)
    return;
  gfxDrawImage(image_groups[GROUP_SUBMENU_MARK], x - 185, build_menu_y + 40 + 24 * overlay_submenu_row);
  for (int32_t j = 0; j < overlay_submenu_count; j++) {
    // The submenu's first row is level with its parent row. With the parent at row 5 and a top of
    // 40, its third row is at 40 + 34 + 24 * 7 = 242.
    const int32_t y = build_menu_y + 34 + 24 * (j + overlay_submenu_row);
    uiDrawLabelStrip(UI_ANIM_MENUS, x - 348, y, 10, 1, hovered_button2 == j + 1 ? 1 : 2);
    txtDrawGameCentered(14, overlay_submenu_items[overlay_submenu][j], x - 348, y + 3, 160, font, COLOUR_DARK);
  }
}

// Hovering a main row switches the submenu at once, also to none for a row without one. Away from
// both columns, the open submenu stays until the linger time since the last hover has passed.
void sideOverlayMenuHover() {
  if (hovered_button || hovered_button2)
    overlay_menu_hover_ms = now_ms;
  if (hovered_button >= 1 && hovered_button <= OVERLAY_MENU_ROWS) {
    const int32_t sub = overlay_submenu_of_row[hovered_button - 1];
    overlay_submenu = sub;
    overlay_submenu_row = hovered_button - 1;
    overlay_submenu_count = 0;
    // Counts entries up to the first zero, or to the row limit for a full list: submenu 3 gives 4,
    // submenu 2 gives 5.
    while (sub && overlay_submenu_count < OVERLAY_SUBMENU_ROWS && overlay_submenu_items[sub][overlay_submenu_count])
      overlay_submenu_count++;
  } else if (!hovered_button2 && now_ms - overlay_menu_hover_ms > OVERLAY_SUBMENU_LINGER_MS) {
    overlay_submenu = 0;
    overlay_submenu_count = 0;
  }
}

void sideHandleOverlayMenuWindow() {
  if (uiLeaveOnRightPress(WINDOW_CITY))
    return;
  const int32_t x = menuEdge();
  const int32_t oy = build_menu_y + 32;
  hovered_button = uiFindButton(x - 170, oy, overlay_menu_buttons, OVERLAY_MENU_ROWS);
  // A handled click has already closed the menu, so the submenu must not be processed in the same
  // call.
  if (uiHandleButtons(x - 170, oy, overlay_menu_buttons, OVERLAY_MENU_ROWS))
    return;
  // Has to run before hovered_button2 is reset, because it reads the value left by the previous
  // call. Cleared first, a mouse resting on the submenu would count as away and the submenu would
  // close after the linger time.
  sideOverlayMenuHover();
  hovered_button2 = 0;
  if (!overlay_submenu)
    return;
  const int32_t sy = oy + 24 * overlay_submenu_row;
  // Passing the counted rows, not the table's size, keeps the unused rows of a short submenu from
  // being hovered or clicked.
  hovered_button2 = uiFindButton(x - 348, sy, overlay_submenu_buttons, overlay_submenu_count);
  uiHandleButtons(x - 348, sy, overlay_submenu_buttons, overlay_submenu_count);
}

// Rows that have a submenu change no overlay when clicked, but the menu closes all the same.
void sideOverlayMenuClick() {
  const int32_t row = button_param1;
  if (row >= 0 && row < OVERLAY_MENU_ROWS) {
    const int32_t value = overlay_menu_groups[row];
    if (value == OVERLAY_NONE) {
      // The current overlay has to be saved before it is overwritten, or the one being switched
      // off would be lost.
      map_style_previous = map_style;
      map_style = OVERLAY_NONE;
    } else if (value == 2 || value == 4) {
      map_style = value;
      map_style_previous = 0;
    }
  }
  window_id = WINDOW_CITY;
  full_redraw = 1;
}

// The row is checked against the open submenu's count before the lookup. Row 2 of submenu 2 sets
// map_style to 13; a row that fails the check leaves the overlay as it was and still closes the
// menu.
void sideOverlaySubmenuClick() {
  const int32_t row = button_param1;
  if (overlay_submenu >= 1 && overlay_submenu <= OVERLAY_SUBMENUS && row >= 0 && row < overlay_submenu_count) {
    if (const int32_t id = overlay_submenu_items[overlay_submenu][row]) {
      map_style = id;
      map_style_previous = 0;
    }
  }
  window_id = WINDOW_CITY;
  full_redraw = 1;
}
