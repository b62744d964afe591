// ui_window_city.cpp: the city window's foreground and mouse routing (menu bar, scrolling, the
// side panel or the editor's panel, then the map), and the windows drawn over the city.
#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "info/info.h"
#include "sim/msg.h"
#include "ui/dbg.h"
#include "ui/side.h"
#include "ui/side_build.h"
#include "ui/ui_button.h"
#include "ui/ui_construction.h"
#include "ui/ui_input.h"
#include "ui/ui_legion.h"
#include "ui/ui_menu.h"
#include "ui/ui_window.h"
#include "ui/ui_window_local.h"
#include "view/ghost.h"
#include "view/view.h"

// ============================================================================
// Foreground
// ============================================================================

void uiCityForeground() {
  if (editor_mode == 1) {
    if (editor_side_panel == 1) {
      edDrawAttributes();
      uiDrawArrowButtons(screen_offset_x + 12, screen_offset_y + 40, editor_attribute_arrows, EDITOR_ATTRIBUTE_ARROWS);
    } else {
      viewDrawCityAtCamera();
    }
    sideDrawMinimapFrame(0);
    edDrawToolInfo();
    dbgDrawBuildingInfo();
    return;
  }
  viewDrawCityAtCamera();
  sideDrawPanelButtons();
  sideDrawOverlayName(0, side_panel_x1 + 4);
  sideDrawMinimapFrame(0);
  sideDrawCityTexts();
  ghostDrawCost();
  dbgDrawCityInfo();
  dbgDrawEvolveInfo();
  dbgDrawBuildingInfo();
  dbgDrawFigureInfo();
  msgShowNextPending();
}

// ============================================================================
// Mouse
// ============================================================================

// An image table of the side panel; a nonzero result (an action or a hover change) redraws
// the panel's buttons.
static int32_t panelImageButtons(int32_t x, image_button* table, int32_t count) {
  if (!uiHandleImageButtons(x, SIDE_PANEL_Y, table, count))
    return 0;
  redraw = 1;
  return 1;
}

// A right release over a top bar field opens its help.
static int32_t topBar() {
  sideTopBarHover();
  if (hovered_topbar_field && mouse_right_released) {
    sideTopBarHelp();
    return 1;
  }
  return 0;
}

// The editor's side panel; 1 ends the routing (always while the attributes panel is open).
static int32_t editorPanel() {
  const int32_t x = side_panel_x1;
  sideMinimapHover();
  if (sideMinimapClick(0))
    return 1;
  if (editor_side_panel != 1)
    return uiHandleImageButtons(x, SIDE_PANEL_Y, editor_sidebar_buttons, EDITOR_SIDEBAR_BUTTONS) ? 1 : 0;
  if (mouse_right_pressed) {
    editor_side_panel = 0;
    full_redraw = 1;
    return 1;
  }
  uiInputActivate(TEXT_FIELD_SCENARIO_SHORT); // counts the brief's length, so typing edits it in place
  const int32_t ax = screen_offset_x + 12, ay = screen_offset_y + 40;
  hovered_button = uiFindButton(ax, ay, editor_attribute_buttons, EDITOR_ATTRIBUTE_BUTTONS);
  if (!uiHandleButtons(ax, ay, editor_attribute_buttons, EDITOR_ATTRIBUTE_BUTTONS) &&
      !uiHandleArrowButtons(ax, ay, editor_attribute_arrows, EDITOR_ATTRIBUTE_ARROWS))
    uiHandleImageButtons(x, SIDE_PANEL_Y, editor_sidebar_buttons, EDITOR_SIDEBAR_BUTTONS_ON_ATTRIBUTES);
  return 1;
}

static int32_t expandedPanel() {
  const int32_t x = side_panel_x1;
  sideMinimapHover();
  if (sideMinimapClick(0))
    return 1;
  if (topBar())
    return 1;
  uiFindImageButton(x, SIDE_PANEL_Y, sidebar_top_buttons, SIDEBAR_TOP_BUTTONS, SIDE_TIP_TOP);
  if (panelImageButtons(x, sidebar_top_buttons, SIDEBAR_TOP_BUTTONS))
    return 1;
  uiFindImageButton(x, SIDE_PANEL_Y, sidebar_build_buttons, SIDEBAR_BUILD_BUTTONS, SIDE_TIP_BUILD);
  if (uiHandleButtons(x, SIDE_PANEL_Y, sidebar_problem_button, 1))
    return 1;
  if (panelImageButtons(x, sidebar_build_buttons, SIDEBAR_BUILD_BUTTONS))
    return 1;
  uiFindImageButton(x, SIDE_PANEL_Y, sidebar_lower_buttons, SIDEBAR_LOWER_BUTTONS, SIDE_TIP_LOWER);
  return panelImageButtons(x, sidebar_lower_buttons, SIDEBAR_LOWER_BUTTONS);
}

static int32_t collapsedPanel() {
  const int32_t x = side_panel_collapsed_x;
  if (topBar())
    return 1;
  uiFindImageButton(x, SIDE_PANEL_Y, sidebar_collapsed_top_button, 1, SIDE_TIP_TOP);
  if (panelImageButtons(x, sidebar_collapsed_top_button, 1))
    return 1;
  uiFindImageButton(x, SIDE_PANEL_Y, sidebar_collapsed_build_buttons, SIDEBAR_COLLAPSED_BUILD_BUTTONS, SIDE_TIP_BUILD);
  return panelImageButtons(x, sidebar_collapsed_build_buttons, SIDEBAR_COLLAPSED_BUILD_BUTTONS);
}

// A right release over the map acts only for a press the city window saw: the press that
// closed a dialog over the city must not open an information window at its release.
static uint8_t right_press_seen = 0;

// The map: the legion orders, the construction mouse, and the information window.
static void cityMap() {
  uiUpdateMouseTile();
  const int32_t x = map_view.over_ptr ? map_view.over_x : -1;
  const int32_t y = map_view.over_ptr ? map_view.over_y : -1;
  if (mouse_left_pressed) {
    if (!uiLegionPick())
      uiConstructionPress(x, y);
  } else if (mouse_left_down) {
    uiConstructionDrag(x, y);
  } else if (mouse_left_released) {
    uiConstructionRelease(x, y);
  } else if (mouse_right_released && right_press_seen) {
    if (!uiCancelConstruction() && !editor_mode) // the editor opens no information window
      infoOpenForTile();
  }
}

// The panel beside the map: the editor's, the expanded or the collapsed one; 1 when it took
// the frame's input.
static int32_t cityPanel() {
  if (editor_mode == 1)
    return editorPanel();
  return sidebar_collapsed ? collapsedPanel() : expandedPanel();
}

static void cityMouse() {
  menu_title* bar = uiMenuBar();
  hovered_menu_title = uiFindMenuTitle(bar, MENU_BAR_TITLES);
  if (uiOpenMenu(bar, MENU_BAR_TITLES))
    return;
  viewScroll(sysScrollDirection());
  if (cityPanel())
    return;
  cityMap();
}

void uiCityMouse() {
  if (mouse_right_pressed)
    right_press_seen = 1;
  cityMouse();
  if (mouse_right_released)
    right_press_seen = 0;
}

// ============================================================================
// Windows over the city
// ============================================================================

void uiSlideMouse() { viewScroll(sysScrollDirection()); }

void uiTopMenuForeground() {
  viewDrawCityAtCamera();
  uiDrawMenuDropdown();
}

void uiTopMenuMouse() {
  menu_title* bar = uiMenuBar();
  if (uiHandleMenuBar(bar, MENU_BAR_TITLES))
    return;
  if (mouse_right_released)
    uiCloseMenu();
}

void uiBuildMenuForeground() {
  viewDrawCityAtCamera();
  sideDrawBuildMenu();
}

// A right release closes the menu; otherwise its rows, and when no row was chosen the panel,
// so that another category opens while a menu is open.
void uiBuildMenuMouse() {
  if (uiLeaveOnRightRelease(WINDOW_CITY))
    return;
  if (sideHandleBuildMenu())
    return;
  cityPanel();
}

void uiOverlayMenuForeground() {
  viewDrawCityAtCamera();
  sideDrawOverlayMenu();
}

void uiInfoBackground() {
  sideDrawCityBackground();
  infoDrawBackground();
}

void uiMessageListBackground() {
  sideDrawCityBackground();
  msgListDrawBackground();
}

void uiLegionTargetForeground() {
  viewDrawCityAtCamera();
  sideDrawMinimapFrame(0);
  sideDrawCityTexts();
}
