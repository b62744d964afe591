// side.cpp: the side panel: positions per resolution, its button tables, the city window's
// background, the panel's pictures and texts, the collapse and expand slide, and the panel's
// buttons (undo, messages, go to problem, advisors, empire, briefing, rotation).
#include "ui/side.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "info/adv.h"
#include "map/con.h"
#include "map/con_line.h"
#include "map/map_terrain.h"
#include "map/undo.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "ui/dbg.h"
#include "ui/front.h"
#include "ui/help.h"
#include "ui/side_build.h"
#include "ui/tip.h"
#include "ui/ui_empire.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "ui/warn.h"
#include "view/mini.h"
#include "view/ovl.h"
#include "view/view.h"

#include <iterator>

// Draws the side panel in its expanded, collapsed and sliding states and handles its buttons and
// minimap. The button tables hold positions relative to the panel's corner, so the same table
// serves a resting panel and one in motion. sidebar_collapsed picks the tables and the layout, and
// most drawing helpers return at once while it is set. A toggle switches to the slide window;
// sideSlideStep then runs once a frame, flips sidebar_collapsed at the end and redraws the whole
// background. sideSetPositions must have run for the current screen width before drawing or
// minimap picking, since both start from its x positions.
int32_t sidebar_collapsed;
int32_t sidebar_slide_step;
// These start values are the ones sideSetPositions gives for a width of 800, its default case.
int32_t side_panel_x1 = 598;
int32_t side_panel_collapsed_x = 718;
int32_t minimap_hovered;
int32_t hovered_topbar_field;
// Remembered even when the count is 0, so an unchanged count costs no drawing on later frames.
int32_t message_count_last;

// Read forwards while collapsing and backwards while expanding. The step is raised before each
// lookup and the slide ends at 47, so frames use entries 1 to 46, with offsets from 2 to 165.
const int32_t sidebar_slide_offsets[SIDE_SLIDE_STEPS] = {
    1,  2,  3,  4,  5,  6,  7,  8,  10, 12,  14,  16,  18,  21,  24,  27,  30,  33,  37,  41,  45,  49,  54,  59,
    64, 70, 76, 83, 91, 99, 106, 113, 119, 125, 130, 135, 139, 143, 146, 149, 152, 154, 156, 158, 160, 162, 165, 0,
};

// Image groups of the panel.
constexpr int32_t GROUP_TOPBAR = 11;       // also the right strips (+12 at 800, +13 at 1024)
constexpr int32_t GROUP_PANEL = 12;        // +0 collapsed, +1 expanded, lower ends +2..+5
constexpr int32_t GROUP_ADVISOR_BUTTONS = 13;
constexpr int32_t GROUP_EDITOR_PANEL = 80;
constexpr int32_t GROUP_SMALL_BUTTONS = 89;
constexpr int32_t GROUP_PANEL_BUTTONS = 90;
constexpr int32_t GROUP_BUILD_BUTTONS = 92;
constexpr int32_t GROUP_OVERLAY_BUTTON = 93;
constexpr int32_t GROUP_CATEGORY_PICTURES = 95;
constexpr int32_t GROUP_DESERT_PICTURES = 253; // climate 2's farms, raw materials, workshops, security
constexpr int32_t SIDE_LOWER_Y = 474;          // the panel's lower end at 800 and 1024 pixels
constexpr int32_t CATEGORY_PICTURE_Y = 239;
constexpr int32_t MINIMAP_X = 8, MINIMAP_Y = 59; // from the panel's left edge; the minimap's corner
constexpr int32_t MINIMAP_EDITOR_Y = 30;
constexpr int32_t MINIMAP_WIDTH = 145, MINIMAP_HEIGHT = 111;
constexpr int32_t MINIMAP_COLUMNS = 73;  // lattice columns shown, 146 pixels
constexpr int32_t MINIMAP_ROWS = 111;
constexpr uint16_t COLOUR_DARK = 0x30E2;
constexpr uint16_t COLOUR_LIGHT = 0xFFBB;
constexpr uint16_t COLOUR_RED = 0xF800;
constexpr int32_t HELP_OVERLAY_MENU = 18, HELP_MESSAGES = 34, HELP_EMPIRE = 32;
constexpr int32_t WARNING_NO_EMPIRE_YET = 13;  // the first career mission has no empire
constexpr int32_t WARNING_NEEDS_250 = 14;      // the second opens it at 250 people
constexpr int32_t WARNING_ORIENTATION = 1;

// Image offsets of the twelve category buttons in group 92, by category 1..12.
constexpr int32_t category_image_offsets[SIDE_CATEGORIES] = {0, 8, 12, 4, 40, 28, 24, 20, 16, 44, 36, 32};

// ============================================================================
// Tables
// ============================================================================

namespace {

// param1 belongs to the left handler and param2 to the right one, where uiButtonHelp is given a
// help topic. Buttons start enabled; the drawing code changes that for undo, messages and go to
// problem.
constexpr image_button imageButton(int16_t x, int16_t y, int16_t w, int16_t h, int16_t type, uint16_t group,
                                   uint16_t offset, ui_handler left, int32_t param1 = 0,
                                   ui_handler right = uiNoAction, int32_t param2 = 0) {
  return {.x = x, .y = y, .width = w, .height = h, .type = type, .image_group = group, .image_offset = offset,
          .on_left = left, .on_right = right, .enabled = 1, .press_countdown = 0, .hover_countdown = 0,
          .param1 = param1, .param2 = param2};
}

// k is 1-based and is passed to sideOpenBuildMenu as param1, while the offsets array is 0-based:
// category 5 reads entry 4 and gets image offset 40.
constexpr image_button category(int32_t k, int16_t x, int16_t y) {
  return imageButton(x, y, 39, 26, IMAGE_BUTTON_TOGGLE, GROUP_BUILD_BUTTONS,
                     (uint16_t)category_image_offsets[k - 1], sideOpenBuildMenu, k);
}

} // namespace

image_button sidebar_top_buttons[SIDEBAR_TOP_BUTTONS] = {
    imageButton(127, 5, 31, 20, IMAGE_BUTTON_CLICK, GROUP_PANEL_BUTTONS, 0, sideToggleCollapse), // collapse
    imageButton(4, 3, 117, 25, IMAGE_BUTTON_CLICK, GROUP_OVERLAY_BUTTON, 0, sideOpenOverlayMenu, 0, uiButtonHelp,
                HELP_OVERLAY_MENU), // overlay menu
};
static_assert(std::size(sidebar_top_buttons) == SIDEBAR_TOP_BUTTONS);

// The order matters: SIDEBAR_UNDO, SIDEBAR_MESSAGES and SIDEBAR_PROBLEM index entries 12, 13 and
// 14 to set their enabled state. A button inserted before them shifts those indexes.
image_button sidebar_build_buttons[SIDEBAR_BUILD_BUTTONS] = {
    category(1, 13, 277),  category(2, 63, 277),  category(3, 113, 277), category(4, 13, 313),
    category(5, 63, 313),  category(6, 113, 313), category(7, 13, 349),  category(8, 63, 349),
    category(9, 113, 349), category(10, 13, 385), category(11, 63, 385), category(12, 113, 385),
    imageButton(13, 421, 39, 26, IMAGE_BUTTON_CLICK, GROUP_BUILD_BUTTONS, 48, sideUndoButton), // undo
    imageButton(63, 421, 39, 26, IMAGE_BUTTON_CLICK, GROUP_PANEL_BUTTONS, 18, sideMessagesButton, 0, uiButtonHelp,
                HELP_MESSAGES), // messages
    // Shows the press only: sidebar_problem_button over it acts.
    imageButton(113, 421, 39, 26, IMAGE_BUTTON_TOGGLE, GROUP_PANEL_BUTTONS, 22, sideGoToProblem, 0), // go to problem
};
static_assert(std::size(sidebar_build_buttons) == SIDEBAR_BUILD_BUTTONS);

// Given by its corners, not by width and height: 113 + 39 = 152 and 421 + 26 = 447, exactly the
// image button below it. Its parameter 1 is what lets sideGoToProblem act; the image button passes
// 0. Move both together.
generic_button sidebar_problem_button[1] = {
    {113, 421, 152, 447, sideGoToProblem, uiNoAction, BUTTON_CLICK_LEFT, 1, 0},
};

image_button sidebar_lower_buttons[SIDEBAR_LOWER_BUTTONS] = {
    imageButton(7, 155, 71, 23, IMAGE_BUTTON_CLICK, GROUP_ADVISOR_BUTTONS, 0, sideAdvisorsButton),  // advisors
    imageButton(84, 155, 71, 23, IMAGE_BUTTON_CLICK, GROUP_ADVISOR_BUTTONS, 3, sideEmpireButton, 0, uiButtonHelp,
                HELP_EMPIRE), // empire
    imageButton(7, 184, 33, 22, IMAGE_BUTTON_CLICK, GROUP_SMALL_BUTTONS, 0, sideBriefingButton),  // briefing
    imageButton(46, 184, 33, 22, IMAGE_BUTTON_CLICK, GROUP_SMALL_BUTTONS, 3, sideRotateNorth),    // north
    imageButton(84, 184, 33, 22, IMAGE_BUTTON_CLICK, GROUP_SMALL_BUTTONS, 6, sideRotateView, 0),  // counterclockwise
    imageButton(123, 184, 33, 22, IMAGE_BUTTON_CLICK, GROUP_SMALL_BUTTONS, 9, sideRotateView, 1), // clockwise
};
static_assert(std::size(sidebar_lower_buttons) == SIDEBAR_LOWER_BUTTONS);

image_button sidebar_collapsed_top_button[1] = {
    imageButton(6, 4, 31, 20, IMAGE_BUTTON_CLICK, GROUP_PANEL_BUTTONS, 4, sideToggleCollapse), // expand
};

// The same twelve categories in one column, 35 pixels apart: 32 + 11 * 35 = 417 for the last.
// Undo, messages and go to problem have no button here.
image_button sidebar_collapsed_build_buttons[SIDEBAR_COLLAPSED_BUILD_BUTTONS] = {
    category(1, 2, 32),   category(2, 2, 67),   category(3, 2, 102),  category(4, 2, 137),
    category(5, 2, 172),  category(6, 2, 207),  category(7, 2, 242),  category(8, 2, 277),
    category(9, 2, 312),  category(10, 2, 347), category(11, 2, 382), category(12, 2, 417),
};
static_assert(std::size(sidebar_collapsed_build_buttons) == SIDEBAR_COLLAPSED_BUILD_BUTTONS);

// ============================================================================
// Positions
// ============================================================================

void sideSetPositions() {
  // Each x is a right limit less the panel's width. At 800 the limit is 760, where the right strip
  // begins: 760 - 162 = 598 and 760 - 42 = 718. At 1024 it is 1000; at 640 it is the screen's
  // edge, with no strip.
  switch (screen_width) {
  case 640: side_panel_x1 = 478; side_panel_collapsed_x = 598; break;
  case 1024: side_panel_x1 = 838; side_panel_collapsed_x = 958; break;
  default: side_panel_x1 = 598; side_panel_collapsed_x = 718; break;
  }
}

// image_groups gives the number of a group's first image, to which the offset is added.
static int32_t image(int32_t group, int32_t offset) { return image_groups[group] + offset; }

// ============================================================================
// The city window's background
// ============================================================================

// The fixed strip right of the expanded panel at 800 and 1024 pixels.
static void sideDrawRightStrip() {
  // The pieces are stacked 24 pixels apart from below the top bar: 31 of them at 1024 (y 24 to
  // 744) and 24 at 800 (y 24 to 576).
  if (screen_width == 1024) {
    for (int32_t y = SIDE_PANEL_Y; y < 768; y += 24)
      gfxDrawImage(image(GROUP_TOPBAR, 13), 1000, y);
  } else if (screen_width == 800) {
    for (int32_t y = SIDE_PANEL_Y; y < 600; y += 24)
      gfxDrawImage(image(GROUP_TOPBAR, 12), 760, y);
  }
}

// The panel's lower end below the panel picture (none at 640 pixels).
static void sideDrawLowerEnd(int32_t expanded_x, int32_t collapsed_x, int32_t both) {
  // The -1 values do not reach a draw call: both widths that go on set both offsets, and any other
  // width returns.
  int32_t expanded = -1, collapsed = -1;
  if (screen_width == 1024) {
    expanded = 4;
    collapsed = 5;
  } else if (screen_width == 800) {
    expanded = 2;
    collapsed = 3;
  } else {
    return;
  }
  // The collapsed end goes first so that during the slide, when both are drawn, the expanded one
  // passes over it.
  if (both || sidebar_collapsed)
    gfxDrawImage(image(GROUP_PANEL, collapsed), collapsed_x, SIDE_LOWER_Y);
  if (both || !sidebar_collapsed)
    gfxDrawImage(image(GROUP_PANEL, expanded), expanded_x, SIDE_LOWER_Y);
}

static void sideDrawEditorPanel() {
  // The city comes first because the panel, its buttons and the minimap are laid over it.
  viewDrawCityAtCamera();
  gfxDrawImage(image(GROUP_EDITOR_PANEL, 0), side_panel_x1, SIDE_PANEL_Y);
  if (screen_width == 800)
    gfxDrawImage(image(GROUP_EDITOR_PANEL, 1), side_panel_x1, SIDE_LOWER_Y);
  else if (screen_width == 1024)
    gfxDrawImage(image(GROUP_EDITOR_PANEL, 2), side_panel_x1, SIDE_LOWER_Y);
  edDrawToolInfo();
  uiDrawImageButtons(side_panel_x1, SIDE_PANEL_Y, editor_sidebar_buttons, EDITOR_SIDEBAR_BUTTONS);
  sideDrawMinimapFrame(1);
}

void sideDrawCityBackground() {
  sideDrawRightStrip();
  if (screen_width == 1024)
    gfxFillRect(0, screen_height - 9, 1024, 9, COLOUR_DARK);
  else
    gfxFillRect(0, screen_height - 6, screen_width, 6, COLOUR_DARK);
  // Set before any button table is drawn, because the tables are drawn only while redraw or
  // full_redraw is set.
  redraw = 1;
  if (editor_mode == 1) {
    sideDrawEditorPanel();
  } else {
    if (sidebar_collapsed)
      gfxDrawImage(image(GROUP_PANEL, 0), side_panel_collapsed_x, SIDE_PANEL_Y);
    else
      gfxDrawImage(image(GROUP_PANEL, 1), side_panel_x1, SIDE_PANEL_Y);
    // The calls from here on need no branch for the collapsed panel: the button and lower end
    // helpers choose by sidebar_collapsed, and the name, picture and minimap helpers return when
    // it is set.
    sideDrawPanelButtons();
    sideDrawOverlayName(1, side_panel_x1 + 4);
    sideDrawCategoryPicture(0, side_panel_x1 + 6);
    sideDrawMinimapFrame(1);
    sideDrawLowerEnd(side_panel_x1, side_panel_collapsed_x, 0);
  }
  sideDrawTopBar(1);
  // Comes after the buttons, because the number is written on top of the messages button's
  // picture.
  sideDrawMessageCount(1);
}

void sideDrawPanelButtons() {
  // Both undo flags must be set. This is worked out before the table is drawn, so that the picture
  // shows the current state.
  sidebar_build_buttons[SIDEBAR_UNDO].enabled = undo_ready && undo_valid ? 1 : 0;
  if (sidebar_collapsed) {
    uiDrawImageButtons(side_panel_collapsed_x, SIDE_PANEL_Y, sidebar_collapsed_top_button, 1);
    uiDrawImageButtons(side_panel_collapsed_x, SIDE_PANEL_Y, sidebar_collapsed_build_buttons,
                       SIDEBAR_COLLAPSED_BUILD_BUTTONS);
  } else {
    uiDrawImageButtons(side_panel_x1, SIDE_PANEL_Y, sidebar_top_buttons, SIDEBAR_TOP_BUTTONS);
    uiDrawImageButtons(side_panel_x1, SIDE_PANEL_Y, sidebar_build_buttons, SIDEBAR_BUILD_BUTTONS);
    uiDrawImageButtons(side_panel_x1, SIDE_PANEL_Y, sidebar_lower_buttons, SIDEBAR_LOWER_BUTTONS);
  }
}

// The overlay's name at x, whatever the panel's state.
static void sideDrawOverlayNameAt(int32_t x) {
  // While the panel slides out, the name is dropped once it would start within 115 pixels of the
  // screen's right edge. At 800 the limit is 685: offset 76 gives 598 + 76 + 4 = 678 and is drawn,
  // offset 83 gives 685 and is not.
  if (x >= screen_width - 115)
    return;
  if (map_style == OVERLAY_NONE)
    txtDrawGameCentered(6, 4, x, 32, 117, txtFont(FONT_NORMAL_PLAIN), COLOUR_DARK);
  else
    txtDrawGameCentered(14, map_style, x, 32, 117, txtFont(FONT_NORMAL_PLAIN), COLOUR_DARK);
}

// The first parameter is ignored: forcing has no effect, and a collapsed panel shows no name.
void sideDrawOverlayName(int32_t, int32_t x) {
  if (!sidebar_collapsed)
    sideDrawOverlayNameAt(x);
}

void sideDrawCategoryPicture(int32_t force, int32_t x) {
  // The slide forces the picture, since sidebar_collapsed is still 1 while the panel is expanding.
  if (!force && sidebar_collapsed)
    return;
  // Picture offsets in group 95 by build menu 1..12.
  static const int32_t pictures[SIDE_CATEGORIES + 1] = {0, 0, 11, 10, 3, 5, 1, 6, 4, 2, 7, 8, 9};
  // Picture 12 stands while no construction type is chosen.
  int32_t n = image(GROUP_CATEGORY_PICTURES, 12);
  if (construction_type != 0) {
    const int32_t menu = build_menu_current;
    // A menu outside 1..12 falls back to picture 0, which keeps the lookup inside the table.
    n = image(GROUP_CATEGORY_PICTURES, menu >= 1 && menu <= SIDE_CATEGORIES ? pictures[menu] : 0);
    // Climate 2 replaces the picture for four menus: 2, 3 and 4 take images 0, 1 and 2 of the
    // desert group, and 11 takes image 3. Menu 3, for example, shows picture 10 elsewhere and
    // desert image 1 here.
    if (scenario_active.climate == 2) {
      if (menu == 2 || menu == 3 || menu == 4)
        n = image(GROUP_DESERT_PICTURES, menu - 2);
      else if (menu == 11)
        n = image(GROUP_DESERT_PICTURES, 3);
    }
  }
  gfxDrawImage(n, x, CATEGORY_PICTURE_Y);
}

void sideDrawMinimapFrame(int32_t force) {
  // Returning before the refresh request is read leaves the request pending, so it is served once
  // the panel is expanded again.
  if (sidebar_collapsed)
    return;
  int due = force != 0 || mouse_at_edge == 1;
  // The request is cleared even if the minimap was due anyway, so one drawing answers it.
  if (minimap_refresh_due) {
    minimap_refresh_due = 0;
    due = 1;
  }
  if (editor_mode == 1 && building_in_progress)
    due = 1;
  if (!due)
    return;
  const int32_t x1 = side_panel_x1;
  const int32_t y = editor_mode == 1 ? MINIMAP_EDITOR_Y : MINIMAP_Y;
  miniDraw(x1 + MINIMAP_X, y, MINIMAP_COLUMNS, MINIMAP_ROWS);
  // The lines lie just outside the minimap: it starts at x1 + 8 and is 145 pixels wide, so the
  // sides are at x1 + 7 and x1 + 153. No line is drawn along the bottom.
  gfxDrawLine(x1 + 7, y - 1, x1 + 153, y - 1, 0x4208);
  gfxDrawLine(x1 + 7, y, x1 + 7, y + MINIMAP_HEIGHT, 0x4208);
  gfxDrawLine(x1 + 153, y, x1 + 153, y + MINIMAP_HEIGHT, 0xC618);
}

void sideMinimapHover() {
  // The right and lower edges are exclusive. sideMinimapClick relies on this flag, so the hover
  // must be updated before the click is tested.
  minimap_hovered = minimap_rect.x1 <= mouse_x && mouse_x < minimap_rect.x2 && minimap_rect.y1 <= mouse_y &&
                    mouse_y < minimap_rect.y2;
}

// The legion target window routes its minimap here too; a press there only moves the view.
int32_t sideMinimapClick(int32_t) {
  if (!minimap_hovered || !(mouse_left_pressed || mouse_right_pressed))
    return 0;
  // The origin and size must match those passed to miniDraw in sideDrawMinimapFrame, or the tile
  // picked would not be the one under the mouse.
  const int32_t y = editor_mode == 1 ? MINIMAP_EDITOR_Y : MINIMAP_Y;
  const int32_t offset = miniPickTile(side_panel_x1 + MINIMAP_X, y, MINIMAP_COLUMNS, MINIMAP_ROWS);
  // Zero counts as no tile, like a negative result, and the press is left for other input.
  if (offset <= 0)
    return 0;
  viewCentreOn(offset);
  return 1;
}

void sideDrawMessageCount(int32_t force) {
  // Returning here leaves message_count_last alone, so a count that changes in another window is
  // still noticed back in the city.
  if (window_id != WINDOW_CITY || editor_mode == 1 || sidebar_collapsed)
    return;
  if (city_message_count == message_count_last && !force)
    return;
  // Stored before the return for an empty list, so that a drop to 0 is handled once and not every
  // frame.
  message_count_last = city_message_count;
  sidebar_build_buttons[SIDEBAR_UNDO].enabled = undo_ready && undo_valid ? 1 : 0;
  sidebar_build_buttons[SIDEBAR_MESSAGES].enabled = city_message_count > 0 ? 1 : 0;
  sidebar_build_buttons[SIDEBAR_PROBLEM].enabled = alert_messages > 0 ? 1 : 0;
  if (city_message_count == 0)
    return;
  const int32_t font = txtFont(FONT_NORMAL_PLAIN);
  // Drawn twice, the light number one pixel left and down over the dark one, which leaves a dark
  // edge that keeps it readable.
  txtDrawNumberCentered(city_message_count, 0, "", side_panel_x1 + 72, 452, 32, font, COLOUR_DARK);
  txtDrawNumberCentered(city_message_count, 0, "", side_panel_x1 + 71, 453, 32, font, COLOUR_LIGHT);
}

void sideDrawCityTexts() {
  const int32_t font = txtFont(FONT_NORMAL_PLAIN);
  const scenario& s = scenario_active;
  if (s.time_limit_enabled || s.survival_enabled) {
    gfxTintRect(1, 25, 200, 14, 0x1FE3);
    // With both conditions enabled, the time limit's caption is the one shown.
    const int32_t item = s.time_limit_enabled ? 2 : 3;
    txtDrawGame(6, item, 2, 26, font, COLOUR_RED);
    // Computed in 64 bits because the year difference times 12 can exceed 32 bits. Years count as
    // at least 1: an end three years away in month 4 gives 36 - 4 = 32, and an end year already
    // reached gives 12 - month.
    const int64_t years = (int64_t)mission_end_year - year;
    const int64_t months = 12 * (years > 1 ? years : 1) - month;
    txtDrawNumber(months > INT32_MAX ? INT32_MAX : (int32_t)months, 0, "", 2 + txtGameWidth(6, item, font) + 2, 26,
                  font, COLOUR_RED);
  }
  if (game_type == 1)
    txtDraw("Map creation mode ", 10, 41, font, COLOUR_LIGHT);
  dbgDrawCityValues();
  if (settings.paused) {
    // Centred in the city view, not the screen, so the notice moves when the panel's state changes
    // the view's width.
    const int32_t x = (viewWidthPixels() - 448) / 2;
    uiDrawPanel(x, 40, 28, 3);
    txtDrawGameCentered(13, 2, x, 58, 448, txtFont(FONT_SMALL_PLAIN), COLOUR_DARK);
  }
}

// ============================================================================
// The slide
// ============================================================================

void sideToggleCollapse() {
  // The collapsed layout is applied in both directions, so the city is drawn with it throughout
  // the slide. sidebar_collapsed keeps its old value until the end, which is how sideSlideStep
  // knows the direction.
  sidebar_slide_step = 0;
  window_id = WINDOW_SIDEBAR_SLIDE;
  viewLayoutSidebarCollapsed();
  viewClampCamera();
  sndPlayEffect(SOUND_PANEL3);
}

void sideSlideStep() {
  const int32_t cost = present_calibration_ms;
  // Slower presentation takes bigger steps, so the slide needs fewer frames. At a cost of 40 the
  // step grows by 2: 23 frames are drawn, and the 24th call reaches 48 and ends the slide.
  sidebar_slide_step += cost <= 24 ? 1 : cost <= 60 ? 2 : cost <= 96 ? 3 : 4;
  // Tested with >= because steps of 2 to 4 can jump past 47, and before the table is read, so the
  // index stays in range.
  if (sidebar_slide_step >= SIDE_SLIDE_END) {
    if (sidebar_collapsed) {
      viewLayoutSidebarExpanded();
      sidebar_collapsed = 0;
    } else {
      viewLayoutSidebarCollapsed();
      sidebar_collapsed = 1;
    }
    // The window and the collapsed flag are set before the background is drawn: the message count
    // is drawn only in the city window, and the panel is chosen by the flag. The camera is clamped
    // after the layout has changed.
    window_id = WINDOW_CITY;
    viewClampCamera();
    sideDrawCityBackground();
    return;
  }
  // Collapsing at step 10 reads entry 10, offset 14; expanding at step 10 reads entry 37, offset
  // 143. The first expanding frame at step 1 thus starts at 165, with the panel far to the right.
  const int32_t offset =
      sidebar_collapsed ? sidebar_slide_offsets[SIDE_SLIDE_END - sidebar_slide_step] : sidebar_slide_offsets[sidebar_slide_step];
  const int32_t x = side_panel_x1 + offset, cx = side_panel_collapsed_x;
  viewDrawCityAtCamera();
  // Keeps the moving panel from painting over the right strip, which is not redrawn during the
  // slide. At 640 there is no strip, and the clip stays as it is.
  if (screen_width == 1024)
    clip_right = 1000;
  else if (screen_width == 800)
    clip_right = 760;
  redraw = 1;
  // The collapsed panel stays in place and is drawn first, so the expanded one covers or uncovers
  // it as it moves.
  gfxDrawImage(image(GROUP_PANEL, 0), cx, SIDE_PANEL_Y);
  uiDrawImageButtons(cx, SIDE_PANEL_Y, sidebar_collapsed_build_buttons, SIDEBAR_COLLAPSED_BUILD_BUTTONS);
  uiDrawImageButtons(cx, SIDE_PANEL_Y, sidebar_collapsed_top_button, 1);
  gfxDrawImage(image(GROUP_PANEL, 1), x, SIDE_PANEL_Y);
  uiDrawImageButtons(x, SIDE_PANEL_Y, sidebar_build_buttons, SIDEBAR_BUILD_BUTTONS);
  uiDrawImageButtons(x, SIDE_PANEL_Y, sidebar_top_buttons, SIDEBAR_TOP_BUTTONS);
  uiDrawImageButtons(x, SIDE_PANEL_Y, sidebar_lower_buttons, SIDEBAR_LOWER_BUTTONS);
  sideDrawOverlayNameAt(x + 4);
  sideDrawCategoryPicture(1, x + 6);
  // A dark rectangle takes the minimap's place during the slide. Beyond offset 8 it narrows so
  // that its right edge stays at side_panel_x1 + 161: at offset 99 it is 54 wide, and 8 + 99 + 54
  // = 161.
  gfxFillRect(x + MINIMAP_X, MINIMAP_Y, offset > 8 ? 153 - offset : MINIMAP_WIDTH, MINIMAP_HEIGHT, COLOUR_DARK);
  sideDrawLowerEnd(x, cx, 1);
  // Restored before leaving, or later drawing would still be cut off at the strip.
  clip_right = screen_width;
}

// ============================================================================
// The panel's buttons
// ============================================================================

void sideUndoButton() {
  undoPerform();
  full_redraw = 1;
}

void sideMessagesButton() { msgOpenList(); }

void sideGoToProblem() {
  // Two buttons share this handler. The image button's parameter 0 ends here, so one press is not
  // acted on twice.
  if (button_param1 != 1)
    return;
  msgGoToProblemPressed();
  full_redraw = 1;
}

// The first two career missions keep the advisors and the empire closed until 250 people.
static int32_t sideCareerLocked(int32_t rank0_warning) {
  // The lock concerns game type 0 outside the editor. Rank 0 is locked whenever a warning is
  // passed, whatever the population; rank 1 until tutorial_population_250 is set. A result of 1
  // means the warning has already been shown and the caller should just return.
  if (game_type != 0 || editor_mode == 1)
    return 0;
  if (career_rank == 0 && rank0_warning) {
    warnShow(rank0_warning, 0, 0);
    return 1;
  }
  if (career_rank == 1 && !tutorial_population_250) {
    warnShow(WARNING_NEEDS_250, 0, 0);
    return 1;
  }
  return 0;
}

void sideAdvisorsButton() { advSidebarButton(); }

// From the city the empire map opens (the first missions show their warnings instead); from
// any other window the empire map closes.
void sideEmpireButton() {
  // Tested before the window, so while locked the button neither opens nor closes the map.
  if (sideCareerLocked(WARNING_NO_EMPIRE_YET))
    return;
  if (window_id == WINDOW_CITY)
    uiOpenEmpireMap();
  else
    uiCloseEmpireMap();
}

void sideBriefingButton() {
  if (game_type != 0)
    return;
  frontShowPicture(0, WINDOW_BRIEFING_REPLAY, 1000);
  tooltip_text = 0;
  full_redraw = 1;
}

// After the view turned: the rotation stored, the map's images for it, the camera, the notice.
static void sideAfterRotation() {
  // The new orientation is stored before the map is refreshed, and the camera is clamped once the
  // view has turned.
  map_view.map_rotation = view_orientation;
  mapRefreshAll();
  viewClampCamera();
  warnShow(WARNING_ORIENTATION, 0, 0);
  full_redraw = 1;
}

void sideRotateView() {
  // Records the direction of the last turn: 1 clockwise, 0 counterclockwise.
  rotation_last_step = button_param1 == 1 ? 1 : 0;
  if (button_param1 == 1)
    viewRotateClockwise();
  else
    viewRotateCounterclockwise();
  sideAfterRotation();
}

void sideRotateNorth() {
  // Orientations go in steps of two. Clockwise takes 2 back to 0, and counterclockwise takes 6 to
  // 0, so each quarter turn goes the short way.
  switch (map_view.map_rotation) {
  case 2:
    rotation_last_step = 1;
    viewRotateClockwise();
    break;
  case 6:
    rotation_last_step = 0;
    viewRotateCounterclockwise();
    break;
  // A half turn is made as two counterclockwise quarters, 4 to 6 to 0. The first is stored and the
  // map refreshed here; sideAfterRotation does the same for the second.
  case 4:
    rotation_last_step = 0;
    viewRotateCounterclockwise();
    map_view.map_rotation = view_orientation;
    mapRefreshAll();
    viewRotateCounterclockwise();
    break;
  // Already facing north: no refresh, notice or redraw.
  default: return;
  }
  sideAfterRotation();
}
