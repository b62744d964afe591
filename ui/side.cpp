// side.cpp: the side panel and the top bar (least forms: of the top bar only the menu bar is
// drawn, the panel draws only its minimap and its tables hold no buttons yet); the view turns,
// undo, the minimap's clicks and the top bar's help work.
#include "ui/side.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/undo.h"
#include "map/con_line.h"
#include "map/map_terrain.h"
#include "ui/help.h"
#include "ui/ui_menu.h"
#include "ui/ui_window.h"
#include "ui/warn.h"
#include "map/con.h"
#include "sim/sim.h"
#include "view/mini.h"
#include "view/view.h"

uint8_t sidebar_collapsed;
int32_t side_panel_x1 = 598;
int32_t side_panel_collapsed_x = 718;
int32_t hovered_topbar_field;
int32_t minimap_hovered;

image_button sidebar_top_buttons[SIDEBAR_TOP_BUTTONS];
image_button sidebar_build_buttons[SIDEBAR_BUILD_BUTTONS];
generic_button sidebar_problem_button[1];
image_button sidebar_lower_buttons[SIDEBAR_LOWER_BUTTONS];
image_button sidebar_collapsed_top_button[1];
image_button sidebar_collapsed_build_buttons[SIDEBAR_COLLAPSED_BUILD_BUTTONS];

void sideSetPositions() {
  switch (screen_width) {
  case 640: side_panel_x1 = 478; side_panel_collapsed_x = 598; break;
  case 1024: side_panel_x1 = 838; side_panel_collapsed_x = 958; break;
  default: side_panel_x1 = 598; side_panel_collapsed_x = 718; break;
  }
}

// The windows over the city that show the top bar.
static int showsTopBar(int32_t w) {
  return w == 1 || w == 2 || w == 3 || w == 6 || (w >= 8 && w <= 12) || (w >= 22 && w <= 39) || (w >= 47 && w <= 49);
}

void sideDrawTopBar(int force) {
  if (!showsTopBar(window_id))
    return;
  if (force)
    topbar_redraw = 1;
  if (!topbar_redraw)
    return;
  topbar_redraw = 0;
  uiDrawMenuBar(uiMenuBar(), MENU_BAR_TITLES);
}

void sideDrawMessageCount(int) {}

void sideUndoButton() {
  undoPerform();
  full_redraw = 1;
}

void sideRotateView() {
  if (button_param1 == 1)
    viewRotateClockwise();
  else
    viewRotateCounterclockwise();
  map_view.map_rotation = view_orientation;
  viewClampCamera();
  warnShow(1, 0, 0);
  rotation_last_step = button_param1 == 1 ? 1 : 0;
  mapRefreshAll();
  full_redraw = 1;
}

void sideTopBarHelp() {
  if (hovered_topbar_field >= 1 && hovered_topbar_field <= 3)
    helpOpenTopic(14 + hovered_topbar_field, 0);
  full_redraw = 1;
}

void sideEmpireButton() {}

// Of the city background only the top bar's menu stands so far.
void sideDrawCityBackground() { sideDrawTopBar(1); }
void sideDrawPanelButtons() {}
void sideDrawOverlayName(int32_t, int32_t) {}
void sideDrawCityTexts() {}
void sideTopBarHover() { hovered_topbar_field = 0; }

// ============================================================================
// The minimap
// ============================================================================

constexpr int32_t MINIMAP_X = 8;        // from the panel's left edge
constexpr int32_t MINIMAP_Y = 59;
constexpr int32_t MINIMAP_EDITOR_Y = 30; // in the editor's panel
constexpr int32_t MINIMAP_COLUMNS = 73;  // 146 pixels
constexpr int32_t MINIMAP_ROWS = 111;

static int32_t sideMinimapY() { return editor_mode == 1 ? MINIMAP_EDITOR_Y : MINIMAP_Y; }

void sideDrawMinimapFrame(int32_t force) {
  if (sidebar_collapsed)
    return;
  int due = force != 0 || mouse_at_edge == 1;
  if (minimap_refresh_due) {
    minimap_refresh_due = 0;
    due = 1;
  }
  // In the editor painted terrain shows at once.
  if (editor_mode == 1 && building_in_progress)
    due = 1;
  if (!due)
    return;
  const int32_t x1 = side_panel_x1, y = sideMinimapY();
  miniDraw(x1 + MINIMAP_X, y, MINIMAP_COLUMNS, MINIMAP_ROWS);
  gfxDrawLine(x1 + 7, y - 1, x1 + 153, y - 1, 0x4208);
  gfxDrawLine(x1 + 7, y, x1 + 7, y + MINIMAP_ROWS, 0x4208);
  gfxDrawLine(x1 + 153, y, x1 + 153, y + MINIMAP_ROWS, 0xC618);
}

void sideMinimapHover() {
  minimap_hovered = minimap_rect.x1 <= mouse_x && mouse_x < minimap_rect.x2 && minimap_rect.y1 <= mouse_y &&
                    mouse_y < minimap_rect.y2;
}

// The legion target window routes its minimap here too; a press there only moves the view.
int32_t sideMinimapClick(int32_t) {
  if (!minimap_hovered || !(mouse_left_pressed || mouse_right_pressed))
    return 0;
  const int32_t offset = miniPickTile(side_panel_x1 + MINIMAP_X, sideMinimapY(), MINIMAP_COLUMNS, MINIMAP_ROWS);
  if (offset <= 0)
    return 0;
  viewCentreOn(offset);
  return 1;
}
void sideSlideStep() {
  window_id = WINDOW_CITY; // the slide is not animated yet: it ends at once
  full_redraw = 1;
}
void sideDrawBuildMenuWindow() {}
void sideDrawBuildMenu() {}
void sideHandleBuildMenuWindow() { uiLeaveOnRightRelease(WINDOW_CITY); }
void sideDrawOverlayMenuWindow() {}
void sideDrawOverlayMenu() {}
void sideHandleOverlayMenuWindow() { uiLeaveOnRightPress(WINDOW_CITY); }
