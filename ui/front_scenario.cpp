// front_scenario.cpp: the custom scenario list (window 61): the map files of the game folder in
// a scrolling list of 15 rows, the chosen scenario's picture, brief and goals, and its start.
#include "ui/front.h"

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "engine/util.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "ui/opt.h"
#include "ui/ui_input.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

#include <cstring>
#include <iterator>

// Shows the map files as a scrolling list and loads the details of the one that is clicked. The
// handlers change file_list_scroll, file_list_selected and scenario_active, then set full_redraw,
// and the drawing reads these back. A value of 1 repaints the whole picture, while 2 repaints the
// list, the scroll bar and the details over it. Rows on screen are turned into list entries by
// adding file_list_scroll, both when they are drawn and when they are clicked.
constexpr int32_t GROUP_LIST_PICTURE = 246;
constexpr int32_t GROUP_SCENARIO_PICTURES = 247;
constexpr int32_t GROUP_LIST_ARROWS = 96;
constexpr int32_t GROUP_START_BUTTON = 92;
constexpr int32_t ROW_HEIGHT = 16;
constexpr int32_t ROW_TEXT_WIDTH = 246;   // from the row's text at x 24 to the scroll bar
constexpr int32_t THUMB_SPAN = 164;       // pixels the thumb travels
constexpr int32_t DETAILS_X = 335, DETAILS_WIDTH = 260;
constexpr uint16_t COLOUR_TEXT = 0x30E2;

// The two arrows share frontScenarioListScroll, which tells them apart by param1: 0 scrolls up, 1
// down. The table is not const because the entries carry press and hover countdowns that change at
// run time.
image_button scenario_list_buttons[SCENARIO_LIST_BUTTONS] = {
    {.x = 276, .y = 210, .width = 34, .height = 34, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_LIST_ARROWS,
     .image_offset = 8, .on_left = frontScenarioListScroll, .on_right = uiNoAction, .enabled = 1,
     .press_countdown = 0, .hover_countdown = 0, .param1 = 0, .param2 = 0}, // up
    {.x = 276, .y = 440, .width = 34, .height = 34, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_LIST_ARROWS,
     .image_offset = 12, .on_left = frontScenarioListScroll, .on_right = uiNoAction, .enabled = 1,
     .press_countdown = 0, .hover_countdown = 0, .param1 = 1, .param2 = 0}, // down
    {.x = 600, .y = 440, .width = 27, .height = 27, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_START_BUTTON,
     .image_offset = 56, .on_left = frontStartButton, .on_right = uiNoAction, .enabled = 1,
     .press_countdown = 0, .hover_countdown = 0, .param1 = 0, .param2 = 0}, // start
};

// Row r covers y 220 + 16r to 236 + 16r, so row 0 is 220..236 and row 14 is 444..460. The row
// number is passed as the parameter that frontSelectScenario reads in button_param1.
#define SCENARIO_ROW(r)                                                                                             \
  {24, 220 + ROW_HEIGHT * (r), 280, 236 + ROW_HEIGHT * (r), frontSelectScenario, uiNoAction, BUTTON_CLICK_PRESS,   \
   (r), 0}
const generic_button scenario_row_buttons[SCENARIO_LIST_ROWS] = {
    SCENARIO_ROW(0), SCENARIO_ROW(1), SCENARIO_ROW(2),  SCENARIO_ROW(3),  SCENARIO_ROW(4),
    SCENARIO_ROW(5), SCENARIO_ROW(6), SCENARIO_ROW(7),  SCENARIO_ROW(8),  SCENARIO_ROW(9),
    SCENARIO_ROW(10), SCENARIO_ROW(11), SCENARIO_ROW(12), SCENARIO_ROW(13), SCENARIO_ROW(14),
};
#undef SCENARIO_ROW
static_assert(std::size(scenario_row_buttons) == SCENARIO_LIST_ROWS);

// It is overwritten by each selection, and its scn part alone is copied out.
static save_map_image scenario_list_image; // a map file read for its details

// ============================================================================
// Names
// ============================================================================

void frontFitText(const char* text, char* out, int32_t capacity, int32_t width, int32_t font) {
  // Without room for even the terminator nothing may be written.
  if (capacity <= 0)
    return;
  out[0] = 0;
  int32_t used = 0;
  // The bytes are read as unsigned, since a signed char would make those from 0x80 up negative and
  // the lead byte test would fail.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    // A byte of 0x80 or above leads a double-byte character; one without its second byte ends
    // the text.
    const int32_t n = *p >= 0x80 ? 2 : 1;
    if (n == 2 && !p[1])
      break;
    // The 1 is for the terminator. With capacity 8 and 6 bytes used, a double-byte character needs
    // 6 + 2 + 1 = 9 and is left out whole.
    if (used + n + 1 > capacity)
      break;
    // The character is added first and the whole text measured after. If it is too wide, the cut
    // at used takes the complete character off again, never half of one.
    std::memcpy(out + used, p, (size_t)n);
    out[used + n] = 0;
    if (txtWidth(out, font) > width) {
      out[used] = 0;
      break;
    }
    used += n;
    p += n;
  }
}

// ============================================================================
// Choosing and scrolling
// ============================================================================

void frontSelectScenario() {
  // This is the row on the screen, counted from 0; with the list scrolled by 5, row 2 is entry 7.
  const int32_t r = button_param1;
  if (r < 0 || r >= file_list_rows)
    return;
  const int32_t index = r + file_list_scroll;
  // The index is held against both the number of files and the size of the array before file_list
  // is read.
  if (index < 0 || index >= file_list_count || index >= FILE_LIST_MAX)
    return;
  file_list_selected = index;
  std::memset(text_field_map_name, 0, sizeof text_field_map_name);
  // Five bytes stay free for the dot, the three letters of the extension and the terminator; the
  // cleared buffer ends the copied name.
  std::strncpy(text_field_map_name, file_list[index], sizeof text_field_map_name - 5);
  fileCutExtension(text_field_map_name);
  // Set between the cut and the append, so that the name is loaded with this extension.
  std::strcpy(remembered_extension, "map");
  fileAppendExtension(text_field_map_name, sizeof text_field_map_name);
  // The details come from the file's scenario; one that cannot be read keeps the last ones.
  if (saveLoadMapImage(text_field_map_name, &scenario_list_image)) {
    std::memcpy(&scenario_edit, &scenario_list_image.scn, sizeof scenario_edit);
    // The texts are terminated before the copy to scenario_active, because drawDetails prints its
    // brief as a C string.
    scnTerminateTexts(&scenario_edit);
    std::memcpy(&scenario_active, &scenario_edit, sizeof scenario_active);
  }
  // The name is also the heading of the details, which is shown without the extension.
  fileCutExtension(text_field_map_name);
  // The whole picture is needed here: the new details would otherwise be drawn over the old ones.
  full_redraw = 1;
}

void frontScenarioListScroll() {
  // When all rows fit there is nothing to scroll, and file_list_scroll stays as it is.
  if (file_list_rows <= SCENARIO_LIST_ROWS)
    return;
  if (button_param1 == 0) {
    if (file_list_scroll > 0)
      file_list_scroll--;
  } else if (file_list_scroll + SCENARIO_LIST_ROWS < file_list_rows) {
    // The last position shows a full page: 20 rows allow a scroll of 0 to 5.
    file_list_scroll++;
  }
  full_redraw = 2;
}

void frontHandleScenarioList() {
  if (file_list_rows <= SCENARIO_LIST_ROWS || !mouse_left_down)
    return;
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  if (mouse_x < ox + 280 || mouse_x > ox + 312 || mouse_y < oy + 245 || mouse_y > oy + 434)
    return;
  // The band that takes the mouse is 189 pixels high, more than the thumb's travel of 164, so its
  // lower end counts as the full distance.
  const int32_t dy = mouse_y - oy - 245 < THUMB_SPAN ? mouse_y - oy - 245 : THUMB_SPAN;
  // The distance becomes a percentage and that a row. With 35 rows and the mouse 82 pixels down,
  // 82 of 164 is 50 percent, and half of the 20 hidden rows gives a scroll of 10.
  file_list_scroll = utilPercentOf(file_list_rows - SCENARIO_LIST_ROWS, utilPercentRatio(dy, THUMB_SPAN));
  full_redraw = 2;
}

// ============================================================================
// Drawing
// ============================================================================

void frontDrawScenarioList() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  // Both the background and the foreground come through here. The panel is painted again each
  // time, which wipes the old highlight before the names are drawn.
  uiDrawInnerPanel(ox + 16, oy + 210, 16, 16);
  char name[FILE_LIST_ENTRY];
  // Rows count from 1 to compare directly with hovered_button, so the entry index takes 1 off
  // again.
  for (int32_t r = 1; r <= SCENARIO_LIST_ROWS; r++) {
    const int32_t index = file_list_scroll + r - 1;
    if (index >= file_list_rows || index >= file_list_count || index >= FILE_LIST_MAX)
      break;
    std::strncpy(name, file_list[index], sizeof name - 1);
    // strncpy leaves no terminator when the entry fills the space, so one is set.
    name[sizeof name - 1] = 0;
    fileCutExtension(name);
    // The hovered row is lit; the selected one is lit only while the mouse is on no row, so two
    // rows are never lit together.
    const int light = hovered_button == r || (hovered_button == 0 && index == file_list_selected);
    const int32_t font = txtFont(light ? FONT_NORMAL_CREAM : FONT_NORMAL_BROWN);
    char shown[FILE_LIST_ENTRY];
    // The name is fitted in the font it will be drawn with, since the width depends on it.
    frontFitText(name, shown, sizeof shown, ROW_TEXT_WIDTH, font);
    txtDraw(shown, ox + 24, oy + 204 + ROW_HEIGHT * r, font, COLOUR_TEXT);
  }
}

// The text item of the map size and of the count of scheduled invasions.
static int32_t mapSizeItem(int32_t width) {
  // Widths other than these five fall to the last item.
  switch (width) {
  case 40: return 121;
  case 60: return 122;
  case 80: return 123;
  case 100: return 124;
  case 120: return 125;
  default: return 126;
  }
}

static int32_t invasionsItem(const scenario& s) {
  // Entries of type 0 are unused and not counted. Three scheduled invasions give item 114, eleven
  // give 116.
  int32_t n = 0;
  for (int16_t type : s.invasion_type)
    n += type != 0;
  return n == 0 ? 112 : n <= 2 ? 113 : n <= 4 ? 114 : n <= 10 ? 115 : 116;
}

// One goal line: the value, a space, and its text right after it.
static void drawGoal(int32_t value, int32_t item, int32_t y) {
  const int32_t x = screen_offset_x + 410;
  const int32_t font = txtFont(FONT_SMALL_PLAIN);
  // The number's width is collected from zero, as it decides where the text begins.
  text_advance = 0;
  txtDrawNumber(value, 0, " ", x, y, font, COLOUR_TEXT);
  txtDrawGame(44, item, x + text_advance, y, font, COLOUR_TEXT);
}

static void drawDetails() {
  // The details come from the active scenario, so after a failed load they still describe the one
  // read before, under the new name.
  const scenario& s = scenario_active;
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  const int32_t x = ox + DETAILS_X;
  const int32_t small = txtFont(FONT_SMALL_PLAIN);
  // A picture number outside the group shows picture 0.
  const int32_t picture = s.picture >= 0 && s.picture < SCN_PICTURES ? s.picture : 0;
  gfxDrawImage(image_groups[GROUP_SCENARIO_PICTURES] + picture, ox + 78, oy + 16);
  txtDrawCentered(text_field_map_name, x, oy + 25, DETAILS_WIDTH, txtFont(FONT_LARGE_TIGHT), COLOUR_TEXT);
  txtDrawCentered(s.brief, x, oy + 60, DETAILS_WIDTH, txtFont(FONT_NORMAL_CREAM), COLOUR_TEXT);
  txtDrawYear(1, s.start_year, ox + 410, oy + 90, txtFont(FONT_LARGE_TIGHT), COLOUR_TEXT);
  txtDrawGameCentered(44, s.climate + 77, x, oy + 150, DETAILS_WIDTH, small, COLOUR_TEXT);
  txtDrawGameCentered(44, mapSizeItem(s.map_width), x, oy + 170, DETAILS_WIDTH, small, COLOUR_TEXT);
  txtDrawGameCentered(44, invasionsItem(s), x, oy + 190, DETAILS_WIDTH, small, COLOUR_TEXT);
  // The offset continues after the rank titles of this group: custom_rank 1 reads item 12.
  txtDrawGameCentered(32, s.custom_rank + 11, x, oy + 210, DETAILS_WIDTH, small, COLOUR_TEXT);
  // Open play has no goals, so its own text takes their place.
  if (s.open_play) {
    txtDrawGameWrapped(145, s.open_play_text, ox + 345, oy + 270, DETAILS_WIDTH, small, COLOUR_TEXT);
  } else {
    txtDrawGameCentered(44, 127, x, oy + 262, DETAILS_WIDTH, small, COLOUR_TEXT);
    drawGoal(s.goal_culture, 129, oy + 290);
    drawGoal(s.goal_prosperity, 130, oy + 306);
    drawGoal(s.goal_peace, 131, oy + 322);
    drawGoal(s.goal_favour, 132, oy + 338);
    // The optional goals have fixed heights. One that is off leaves its line empty and the others
    // do not move up.
    if (s.population_goal_enabled)
      drawGoal(s.population_goal, 133, oy + 354);
    if (s.time_limit_enabled)
      drawGoal(s.time_limit_years, 134, oy + 370);
    if (s.survival_enabled)
      drawGoal(s.survival_years, 135, oy + 386);
  }
  txtDrawGame(44, 136, ox + 420, oy + 446, small, COLOUR_TEXT);
}

void frontDrawScenarioListBackground() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  // A scroll sets full_redraw to 2 and skips this picture, so what it changes must cover itself
  // with a panel or the bar.
  if (full_redraw == 1)
    frontDrawFullScreenPicture(GROUP_LIST_PICTURE);
  // The scroll bar is drawn again with the thumb, which a scroll moves.
  uiDrawInnerPanel(ox + 280, oy + 242, 2, 12);
  redraw = 1;
  frontDrawScenarioList();
  optDrawFileListThumb(ox + 284, oy + 245, THUMB_SPAN, SCENARIO_LIST_ROWS);
  drawDetails();
}

void frontDrawScenarioListForeground() {
  uiDrawImageButtons(screen_offset_x, screen_offset_y, scenario_list_buttons, SCENARIO_LIST_BUTTONS);
  frontDrawScenarioList();
}

void frontHandleScenarioListWindow() {
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  // The thumb comes first, so a scroll made here already applies when a row is looked up below.
  frontHandleScenarioList();
  // The buttons and the rows do not overlap: a press reaches at most one of them.
  uiHandleImageButtons(ox, oy, scenario_list_buttons, SCENARIO_LIST_BUTTONS);
  // The number found is kept for frontDrawScenarioList, which lights the row on the next draw.
  hovered_button = uiFindButton(ox, oy, scenario_row_buttons, SCENARIO_LIST_ROWS);
  uiHandleButtons(ox, oy, scenario_row_buttons, SCENARIO_LIST_ROWS);
}
