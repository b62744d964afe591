// side.h: the side panel and the top bar: positions per resolution, the panel's button tables
// and drawing, the collapse and expand slide, the top bar with its hover fields, the build and
// overlay menus' windows, and the panel's buttons (undo, messages, problems, advisors, empire,
// briefing, rotation).
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

constexpr int32_t SIDE_PANEL_Y = 24;          // top of both panels and their tables' origin y
constexpr int32_t SIDE_PANEL_WIDTH = 162;     // the expanded panel
constexpr int32_t SIDE_PANEL_COLLAPSED_WIDTH = 42;
constexpr int32_t SIDE_SLIDE_STEPS = 48;      // entries of sidebar_slide_offsets
constexpr int32_t SIDE_SLIDE_END = 47;        // the slide ends at this step or later
constexpr int32_t SIDE_CATEGORIES = 12;       // build category buttons

// Tooltip bases of the panel's image tables.
constexpr int32_t SIDE_TIP_TOP = 10;
constexpr int32_t SIDE_TIP_BUILD = 30;
constexpr int32_t SIDE_TIP_LOWER = 50;

extern int32_t sidebar_collapsed;      // 1 while the side panel is collapsed
extern int32_t sidebar_slide_step;     // frame counter of the slide (window 2)
extern const int32_t sidebar_slide_offsets[SIDE_SLIDE_STEPS]; // x offset of the sliding panel by step
extern int32_t side_panel_x1;          // left edge of the expanded panel (its tables' origin x, y 24)
extern int32_t side_panel_collapsed_x; // left edge of the collapsed panel
extern int32_t minimap_hovered;        // 1 while the mouse is over the minimap's rectangle (minimap_rect)
extern int32_t topbar_last_funds;      // what the top bar showed last
extern int32_t topbar_last_population;
extern int32_t topbar_last_month;
extern int32_t topbar_funds_x;         // left edges of the three hover fields, set when drawn
extern int32_t topbar_population_x;
extern int32_t topbar_date_x;
extern int32_t hovered_topbar_field;   // 0 none, 1 funds, 2 population, 3 date
extern int32_t message_count_last;     // the message count last drawn on the messages button
extern int32_t overlay_submenu;        // the open overlay submenu 1..5, 0 none
extern int32_t overlay_submenu_row;    // 0-based main row beside which it opens
extern int32_t overlay_submenu_count;  // its rows
extern uint32_t overlay_menu_hover_ms; // now_ms when the mouse was last on a row of either column

// The panel's button tables, laid out with their origin at (panel x, SIDE_PANEL_Y).
constexpr int32_t SIDEBAR_TOP_BUTTONS = 2;
constexpr int32_t SIDEBAR_BUILD_BUTTONS = 15;  // the 12 categories, undo, messages, go to problem
constexpr int32_t SIDEBAR_LOWER_BUTTONS = 6;
constexpr int32_t SIDEBAR_COLLAPSED_BUILD_BUTTONS = 12;
constexpr int32_t SIDEBAR_UNDO = 12;           // indexes in the build table
constexpr int32_t SIDEBAR_MESSAGES = 13;
constexpr int32_t SIDEBAR_PROBLEM = 14;
extern image_button sidebar_top_buttons[SIDEBAR_TOP_BUTTONS];
extern image_button sidebar_build_buttons[SIDEBAR_BUILD_BUTTONS];
extern generic_button sidebar_problem_button[1]; // over the go-to-problem button: acts on the press
extern image_button sidebar_lower_buttons[SIDEBAR_LOWER_BUTTONS];
extern image_button sidebar_collapsed_top_button[1];
extern image_button sidebar_collapsed_build_buttons[SIDEBAR_COLLAPSED_BUILD_BUTTONS];

// The overlay menu (window 8): its main rows' group values (text group 14), the submenu each
// main row opens (0 none), and the overlay ids of the five submenus.
constexpr int32_t OVERLAY_MENU_ROWS = 8;
constexpr int32_t OVERLAY_SUBMENUS = 5;
constexpr int32_t OVERLAY_SUBMENU_ROWS = 5;
extern const int32_t overlay_menu_groups[OVERLAY_MENU_ROWS];
extern const int32_t overlay_submenu_of_row[OVERLAY_MENU_ROWS];
extern const int32_t overlay_submenu_items[OVERLAY_SUBMENUS + 1][OVERLAY_SUBMENU_ROWS]; // by submenu 1..5
extern const generic_button overlay_menu_buttons[OVERLAY_MENU_ROWS];
extern const generic_button overlay_submenu_buttons[OVERLAY_SUBMENU_ROWS];

// ---- side.cpp ----
void sideSetPositions();          // the panels' x positions for the current screen_width
// The city window's background: the right strip, the bottom strip, the panel with its buttons,
// overlay name, category picture and minimap, the panel's lower end, the top bar and the
// message count. Also the first step of the build and overlay menus' backgrounds.
void sideDrawCityBackground();
// Draws the tables of the panel as it stands (the undo button's state first); only while
// redraw or full_redraw is set.
void sideDrawPanelButtons();
// The current overlay's name centred in 117 pixels at (x, 32), while expanded.
void sideDrawOverlayName(int32_t force, int32_t x);
// The current build category's picture at (x, 239); nothing collapsed unless forced.
void sideDrawCategoryPicture(int32_t force, int32_t x);
// The minimap and its frame when due (a refresh request, the view scrolling or centred, a drag
// in the editor, or forced); nothing while the panel is collapsed.
void sideDrawMinimapFrame(int32_t force);
// The message count on the messages button and the enabled states of the undo, messages and
// go-to-problem buttons: in the city window with the panel expanded, when the count changed
// or forced.
void sideDrawMessageCount(int32_t force);
// The texts over the city: months left, the map creation notice, the debug lines, paused.
void sideDrawCityTexts();
void sideMinimapHover();          // minimap_hovered from the mouse and the minimap's last rectangle
// A left or right press on the minimap centres the view on the tile picked; 1 when it did
// (the frame's input ends), 0 otherwise.
int32_t sideMinimapClick(int32_t legion_target);
void sideSlideStep();             // 2: one frame of the slide; at its end back to the city
// Handlers of the panel's buttons (parameters in button_param1).
void sideToggleCollapse();        // starts the slide (window 2) either way
void sideUndoButton();            // takes the last construction back (when it can be), full redraw
void sideMessagesButton();        // the message list
void sideGoToProblem();           // param 1: the next problem's place (the press of the button)
void sideAdvisorsButton();        // the advisor opened last
void sideEmpireButton();          // the empire map (in the first career missions a warning)
void sideBriefingButton();        // the mission briefing again (career games)
void sideRotateView();            // param 0 counterclockwise, 1 clockwise
void sideRotateNorth();           // back to orientation 0

// ---- side_topbar.cpp ----
// The top bar, in the windows that show it: drawn again when the treasury, population or month
// changed, topbar_redraw is set or force is 1: its pieces, the menu bar and the three fields.
void sideDrawTopBar(int32_t force);
void sideDrawTopBarBackground();  // the bar's pieces for the screen width
void sideTopBarHover();           // sets hovered_topbar_field
// A right release over a top bar field: help topic 15 (funds), 16 (population) or 17 (date)
// by hovered_topbar_field; asks a full redraw.
void sideTopBarHelp();

// ---- side_menu.cpp ----
void sideDrawBuildMenuWindow();   // 6: background (the city, then the rows on a redraw of 2)
void sideDrawBuildMenu();         // 6: the rows of the open build menu
void sideOpenOverlayMenu();       // handler: window 8
void sideDrawOverlayMenuWindow(); // 8: background
void sideDrawOverlayMenu();       // 8: the rows and the open submenu
void sideHandleOverlayMenuWindow(); // 8: a right press closes; the rows and the submenu
void sideOverlayMenuHover();      // opens and closes the submenu by the rows hovered
void sideOverlayMenuClick();      // handler: main row button_param1
void sideOverlaySubmenuClick();   // handler: submenu row button_param1
