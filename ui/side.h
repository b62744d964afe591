// side.h: the side panel and the top bar: positions per resolution, drawing, the panel's
// button tables, rotation, and the window routines of the build and overlay menus.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

extern uint8_t sidebar_collapsed;      // 1 while the side panel is collapsed
extern int32_t side_panel_x1;          // left edge of the expanded panel (its tables' origin x, y 24)
extern int32_t side_panel_collapsed_x; // left edge of the collapsed panel
extern int32_t hovered_topbar_field;   // 0 none, 1 funds, 2 population, 3 date
extern int32_t minimap_hovered;        // 1 while the mouse is over the minimap's rectangle

// The panel's button tables (laid out with the side panel; until then they hold no buttons,
// which the mouse never finds).
constexpr int32_t SIDEBAR_TOP_BUTTONS = 2;
constexpr int32_t SIDEBAR_BUILD_BUTTONS = 15;
constexpr int32_t SIDEBAR_LOWER_BUTTONS = 6;
constexpr int32_t SIDEBAR_COLLAPSED_BUILD_BUTTONS = 12;
extern image_button sidebar_top_buttons[SIDEBAR_TOP_BUTTONS];
extern image_button sidebar_build_buttons[SIDEBAR_BUILD_BUTTONS];
extern generic_button sidebar_problem_button[1];
extern image_button sidebar_lower_buttons[SIDEBAR_LOWER_BUTTONS];
extern image_button sidebar_collapsed_top_button[1];
extern image_button sidebar_collapsed_build_buttons[SIDEBAR_COLLAPSED_BUILD_BUTTONS];

// ---- side.cpp ----
void sideSetPositions();          // side panel x positions for the current screen_width
// The top bar, in the windows that show it: redrawn when topbar_redraw is set or with force 1
// (so far only the menu bar is drawn).
void sideDrawTopBar(int force);
void sideDrawMessageCount(int flag); // unread-message count and the undo/messages/problem buttons
void sideRotateView();            // button_param1: 0 orientation + 2, 1 orientation - 2
void sideUndoButton();            // takes the last construction back (when it can be), full redraw
// A right release over a top bar field: help topic 15 (funds), 16 (population) or 17 (date)
// by hovered_topbar_field; asks a full redraw.
void sideTopBarHelp();
void sideEmpireButton();          // opens the empire map

// The city window's pieces and the menus' windows. Least forms: they draw nothing and find
// nothing; the menus close as they would.
void sideDrawCityBackground();    // the menu bar strip, the side panel, the minimap, the top bar (so far the menu bar)
void sideDrawPanelButtons();
void sideDrawOverlayName(int32_t force, int32_t x);
// The minimap and its frame when due (a refresh request, the view scrolling or centred, a drag
// in the editor, or forced); nothing while the panel is collapsed.
void sideDrawMinimapFrame(int32_t force);
void sideDrawCityTexts();
void sideMinimapHover(); // minimap_hovered from the mouse and the minimap's last rectangle
// A left or right press on the minimap centres the view on the tile picked; 1 when it did
// (the frame's input ends), 0 otherwise.
int32_t sideMinimapClick(int32_t legion_target);
void sideTopBarHover();           // sets hovered_topbar_field
void sideSlideStep();             // 2: one step of the panel's slide
void sideDrawBuildMenuWindow();   // 6: background
void sideDrawBuildMenu();         // 6: the rows
void sideHandleBuildMenuWindow(); // 6: a right release returns to the city
void sideDrawOverlayMenuWindow(); // 8: background
void sideDrawOverlayMenu();       // 8: the rows
void sideHandleOverlayMenuWindow(); // 8: a right press returns to the city
