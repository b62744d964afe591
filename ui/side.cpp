// side.cpp: the side panel and the top bar (least forms: of the top bar only the menu bar is
// drawn, the panel draws nothing and its tables hold no buttons yet); the view turns, undo and
// the top bar's help work.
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
#include "view/view.h"

uint8_t sidebar_collapsed;
int32_t side_panel_x1 = 598;
int32_t side_panel_collapsed_x = 718;
int32_t hovered_topbar_field;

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
void sideDrawMinimapFrame(int32_t) {}
void sideDrawCityTexts() {}
void sideMinimapHover() {}
int32_t sideMinimapClick(int32_t) { return 0; }
void sideTopBarHover() { hovered_topbar_field = 0; }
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
