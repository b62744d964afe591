// tip.cpp: tooltips: the control texts by window, the overlay texts by tile, the ratings
// table over the senate, and their boxes laid out with the rich text engine.
#include "ui/tip.h"

#include <cstdio>
#include <cstring>

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "info/adv.h"
#include "info/info.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/house.h"
#include "sim/msg.h"
#include "sim/store.h"
#include "ui/help.h"
#include "ui/side.h"
#include "ui/ui_button.h"
#include "ui/ui_menu.h"
#include "ui/ui_window.h"
#include "view/ovl.h"

// Decides, once the hover state is known, whether a tooltip shows, then places, draws and ends it.
// tipUpdateHover asks choose() for the rule of the current window, which turns the hover globals
// into a tip_choice; tipBuildOverlayText goes from the map tile under the mouse to a text item
// instead. Both leave their result in the shared tooltip variables, with tooltip_text nonzero as
// the sign that one is active, and tipDraw picks the drawing by kind. Laying out a text overwrites
// the rich text counters of the window below, so they are saved when a tooltip rises and put back
// by tipClose. There is one set of saved counters, so a tooltip has to be closed before the next
// one rises.
int32_t tooltip_text;
int32_t tooltip_kind;
uint8_t tooltip_window;
uint32_t tooltip_hover_start;
char tooltip_overlay_text[TIP_OVERLAY_TEXT_BYTES];
int32_t tooltip_box_x, tooltip_box_y, tooltip_box_width, tooltip_box_height;
int32_t tooltip_saved_scroll[3];

namespace {

constexpr int32_t TIP_GROUP_CONTROLS = 68;
constexpr int32_t TIP_GROUP_OVERLAYS = 66;
constexpr uint16_t TIP_TEXT_COLOUR = 0x4208;
constexpr uint16_t TIP_OUTLINE = 0x30E2;
constexpr uint16_t TIP_CONTROL_FILL = 0xFFFF;
constexpr uint16_t TIP_OVERLAY_FILL = 0xFFBB;

// What a window's rule decided.
enum tip_choice_kind {
  TIP_NOTHING,   // nothing with a tooltip is under the mouse: the rest starts again
  TIP_UNTOUCHED, // no tooltip, and the rest keeps its start
  TIP_TEXT,      // a control text (0: a control that shows none)
  TIP_RATINGS,   // the senate's ratings table
};
// The text counts only with TIP_TEXT; tipUpdateHover does not read it for the other kinds.
struct tip_choice {
  tip_choice_kind kind;
  int32_t text;
};

tip_choice nothing() { return {TIP_NOTHING, 0}; }
tip_choice text(int32_t item) { return {TIP_TEXT, item}; }

// Both ends belong to the range.
int inRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// The building on the tile under the mouse in the city, or null.
const building* buildingUnderMouse() {
  const int32_t offset = map_view.over_ptr;
  // Offset 0 counts as no tile, and the upper bound keeps the lookup inside the grid.
  if (offset <= 0 || offset >= MAP_GRID_CELLS)
    return nullptr;
  const int32_t id = map_building_id[offset];
  // A valid id may still name an unused slot, so the state is checked as well.
  if (!bldIdValid(id) || buildings[id].alive == BUILDING_STATE_UNUSED)
    return nullptr;
  return &buildings[id];
}

// The tests run in order of priority: sidebar buttons, minimap, menu titles, top bar fields, and
// the senate on the map only when nothing above it is hovered.
tip_choice cityWindow() {
  if (editor_mode == 1)
    return nothing();
  const int32_t id = hovered_image_button;
  if (!sidebar_collapsed) {
    if (inRange(id, 10, 29))
      return text(id);
    // The second run of ids is shifted down by 10: id 30 gives item 20, and id 45 gives item 35,
    // the one the minimap uses too.
    if (inRange(id, 30, 69))
      return text(id - 10);
    if (minimap_hovered)
      return text(35);
  } else {
    // On the collapsed sidebar the whole run 10 to 29 shares item 12, while id 30 still gives item
    // 20.
    if (inRange(id, 10, 29))
      return text(12);
    if (inRange(id, 30, 49))
      return text(id - 10);
  }
  // Hover numbers start at 1 and 0 means none: menu title 1 gives item 50, and top bar fields 1 to
  // 3 give 60 to 62.
  if (hovered_menu_title > 0)
    return text(hovered_menu_title + 49);
  if (hovered_topbar_field > 0)
    return text(hovered_topbar_field + 59);
  // The ratings table needs the plain map; under an overlay the senate's tile gets the overlay's
  // own text from tipBuildOverlayText.
  if (!sidebar_collapsed && map_style == OVERLAY_NONE) {
    const building* b = buildingUnderMouse();
    if (b && b->type == BUILDING_SENATE)
      return {TIP_RATINGS, 1};
  }
  return nothing();
}

tip_choice advisorWindow() {
  if (hovered_button2 > 0)
    return text(hovered_button2 + 69);
  // Image button ids start at 10 here, so 10 gives item 1 and 11 gives item 2; the building info,
  // message list and empire windows use the same shift.
  if (inRange(hovered_image_button, 10, 29))
    return text(hovered_image_button - 9);
  switch (advisor_current) {
  case 1:
    if (hovered_button > 0)
      return text(90);
    if (hovered_arrow_button > 0)
      return text(91);
    break;
  case 3:
    // Buttons 1 and 2 give items 94 and 95, but button 3 jumps to 131. The trade price items start
    // at 132, so the two do not collide.
    if (inRange(hovered_button, 1, 3))
      return text(hovered_button == 3 ? 131 : 93 + hovered_button);
    break;
  // The overlay constants in this switch are compared with advisor_current, so they act as plain
  // advisor numbers; changing an overlay's value would move its rule to another advisor.
  case OVERLAY_RELIGION:
    if (inRange(hovered_button, 1, 4))
      return text(101 + hovered_button);
    break;
  case 5:
    if (hovered_button > 0)
      return text(hovered_button == 1 ? 106 : 107);
    break;
  case 6:
    if (hovered_button > 0)
      return text(111);
    break;
  case 9:
    if (hovered_button > 0)
      return text(112);
    break;
  case OVERLAY_ENTERTAINMENT:
    if (hovered_arrow_button > 0)
      return text(120);
    break;
  default:
    break;
  }
  return nothing();
}

tip_choice infoWindow() {
  if (inRange(hovered_image_button, 10, 29))
    return text(hovered_image_button - 9);
  if (info_window.kind == INFO_KIND_LEGION)
    return hovered_button > 0 ? text(147) : nothing();
  // The id is checked before it indexes buildings, and only house types go on to a text; other
  // buildings fall through to nothing().
  if (info_window.kind == INFO_KIND_BUILDING && bldIdValid(info_window.building_id)) {
    const int32_t type = buildings[info_window.building_id].type;
    if (inRange(type, BUILDING_HOUSE_0, BUILDING_HOUSE_19)) {
      if (hovered_button > 0)
        return text(121);
      if (hovered_button2 > 0)
        return text(122);
    }
  }
  return nothing();
}

// A row counts only if its message exists: with scroll 5 and button 3 the index is 7, which needs
// at least 8 messages. An empty row restarts the rest, while a filled one answers text 0, which
// shows nothing but does not count as leaving the controls.
tip_choice messageListWindow() {
  if (hovered_image_button == 10 || hovered_image_button == 11)
    return text(hovered_image_button - 9);
  // A row of the list shows no text; it is the row the list highlights.
  if (hovered_button > 0 && message_list_scroll + hovered_button - 1 < city_message_count)
    return text(0);
  return nothing();
}

tip_choice choose() {
  switch (window_id) {
  case WINDOW_CITY:
    return cityWindow();
  case WINDOW_ADVISORS:
    return advisorWindow();
  case WINDOW_BUILDING_INFO:
    return infoWindow();
  case WINDOW_MESSAGE_LIST:
    return messageListWindow();
  case WINDOW_EMPIRE:
    // Button 12 has to be tested before the range that contains it, or it would give item 3.
    if (hovered_image_button == 12)
      return text(69);
    if (inRange(hovered_image_button, 10, 29))
      return text(hovered_image_button - 9);
    return nothing();
  case WINDOW_TRADE_PRICES:
    // The resources' boxes of 24 x 24 along the dialog's row.
    for (int32_t k = 1; k < RESOURCE_COUNT; k++) {
      // The first box starts 154 pixels right of the origin, as k starts at 1. The boxes are 30
      // pixels apart and 24 wide, so the 6 pixels between two of them give no tooltip and restart
      // the rest.
      const int32_t x = advisor_origin_x + 124 + 30 * k, y = advisor_origin_y + 192;
      if (mouse_x >= x && mouse_x < x + 24 && mouse_y >= y && mouse_y < y + 24)
        return text(131 + k);
    }
    return nothing();
  case WINDOW_LABOR_PRIORITY:
    if (hovered_button > 0)
      return text(hovered_button == 1 ? 92 : 93);
    return nothing();
  case WINDOW_FESTIVAL: {
    static const int32_t images[4] = {1, 2, 113, 114};
    if (inRange(hovered_image_button, 10, 13))
      return text(images[hovered_image_button - 10]);
    if (inRange(hovered_button, 1, 5))
      return text(114 + hovered_button);
    return nothing();
  }
  case WINDOW_DONATION:
    // Buttons 1 and 2 give items 98 and 99; higher ones share item 100.
    if (hovered_button > 0)
      return text(hovered_button <= 2 ? 97 + hovered_button : 100);
    if (hovered_arrow_button > 0)
      return text(101);
    return nothing();
  case WINDOW_GAME_FILE_DIALOG:
  case WINDOW_ED_MAP_FILE:
    return {TIP_UNTOUCHED, 0};
  default:
    return nothing();
  }
}

// Keeps the rich text state of the window under the tooltip.
void saveRichState() {
  // tipClose reads these three slots back in the same order.
  tooltip_saved_scroll[0] = help_scroll_line;
  tooltip_saved_scroll[1] = rich_lines_shown;
  tooltip_saved_scroll[2] = rich_line_count;
}

void askRedraw() {
  if (!full_redraw)
    full_redraw = 2;
}

// Lays out the text in a box of 200 pixels, or 300 when it takes more than two lines, and
// draws it with its outline and fill; x and y come from the place rule for the box's width.
template <typename Place>
void drawTextBox(const char* string, uint16_t fill, Place place) {
  // These globals are put back at the end of this function, whereas the scroll and line counters
  // changed below stay changed until tipClose.
  const int32_t saved_font = rich_text_font, saved_link = rich_link_font, saved_blocks = rich_text_blocks;
  const int32_t saved_links = help_link_count;
  rich_text_font = rich_link_font = txtFont(FONT_SMALL_TOOLTIP);
  draw_colour = TIP_TEXT_COLOUR;
  int32_t width = 200;
  // This first pass is for measuring: only the line count it leaves in rich_line_count is used.
  // The real drawing below passes 0 as the last argument.
  helpDrawRichText(string, 0, 0, width - 5, 1);
  // A text of three lines at 195 pixels is laid out again at 295, so the final count, and with it
  // the height, may be smaller.
  if (rich_line_count > 2) {
    width = 300;
    helpDrawRichText(string, 0, 0, width - 5, 1);
  }
  const int32_t lines = rich_line_count;
  const int32_t height = lines * RICH_LINE_HEIGHT + 10;
  int32_t x = 0, y = 0;
  // The place rule runs only now because its side of the mouse depends on the final width.
  place(width, &x, &y);
  tooltip_box_x = x;
  tooltip_box_y = y;
  tooltip_box_width = width;
  tooltip_box_height = height;
  gfxDrawRect(x, y, width, height, TIP_OUTLINE);
  // The fill is inset by one pixel on each side so that it does not cover the outline.
  gfxFillRect(x + 1, y + 1, width - 2, height - 2, fill);
  help_scroll_line = 0;
  rich_lines_shown = lines;
  rich_text_blocks = width / 16;
  draw_colour = TIP_TEXT_COLOUR;
  helpDrawRichText(string, x + 5, y + 7, width - 5, 0);
  rich_text_font = saved_font;
  rich_link_font = saved_link;
  rich_text_blocks = saved_blocks;
  help_link_count = saved_links; // links of a tooltip are not the window's
}

void drawControl() {
  txtGet(TIP_GROUP_CONTROLS, tooltip_text);
  const char* string = text_current;
  drawTextBox(string, TIP_CONTROL_FILL, [](int32_t width, int32_t* x, int32_t* y) {
    // The box is placed from the spot recorded at the last button hit, not from the live mouse
    // position.
    const int32_t mx = hit_mouse_x, my = hit_mouse_y;
    const int32_t ox = screen_offset_x, oy = screen_offset_y;
    // With width 200 and no screen offset, a mouse at x 299 puts the box to its right at 319, and
    // one at 300 puts it to the left at 80. Advisors use a gap of 50 on the right.
    if (mx < width + ox + 100)
      *x = mx + (window_id == WINDOW_ADVISORS ? 50 : 20);
    else
      *x = mx - width - 20;
    // Over the advisors the box sits above the mouse until y 432 below the screen offset, where it
    // stays fixed. The labor priority window also replaces the x chosen above with a nearly
    // centred one: mouse 400 and width 200 give 290.
    if (window_id == WINDOW_ADVISORS) {
      if (my >= oy + 432)
        *y = oy + 432;
      else if (advisor_current == 1)
        *y = my - 74;
      else if (advisor_current == 5)
        *y = my - 54;
      else if (advisor_current == 6)
        *y = my - 58;
      else
        *y = my - 64;
    } else if (window_id == WINDOW_DONATION) {
      *y = my - 52;
    } else if (window_id == WINDOW_LABOR_PRIORITY) {
      *y = my < oy + 200 ? my + 40 : my - 72;
      *x = mx - width / 2 - 10;
    } else {
      *y = my < oy + 200 ? my + 40 : my - 62;
    }
  });
}

// The four access texts a, b, c, d by the days of access left.
int32_t accessText(int32_t days, const int32_t (&texts)[4]) {
  // The texts are not in order of value: the first is for no access, the second for 80 or more,
  // the third for 20 to 79 and the fourth for 1 to 19.
  if (days <= 0)
    return texts[0];
  if (days >= 80)
    return texts[1];
  if (days >= 20)
    return texts[2];
  return texts[3];
}

// The access overlays' four texts a, b, c, d (the slot of service_access they read is the
// catalogue's access_service).
struct tip_access_row {
  int32_t overlay;
  int32_t texts[4];
};
const tip_access_row tip_access_rows[] = {
    {OVERLAY_THEATRE, {75, 76, 77, 78}},  {OVERLAY_AMPITHEATRE, {79, 80, 81, 82}},
    {OVERLAY_COLLOSEUM, {83, 84, 85, 86}}, {OVERLAY_HIPPODROME, {87, 88, 89, 90}},
    {OVERLAY_SCHOOL, {19, 20, 21, 22}},   {OVERLAY_LIBRARY, {23, 24, 25, 26}},
    {OVERLAY_ACADEMY, {27, 28, 29, 30}},  {OVERLAY_BARBER, {31, 32, 33, 34}},
    {OVERLAY_BATHS, {8, 9, 10, 11}},      {OVERLAY_CLINIC, {35, 36, 37, 38}},
    {OVERLAY_HOSPITAL, {39, 40, 41, 42}},
};

// The first text item whose bound the value does not exceed ({bound, item}, ascending);
// the last item above every bound.
struct tip_band {
  int32_t up_to;
  int32_t item;
};
// Returns at the first bound that fits, so unsorted rows would hide later ones. With {20, 47}
// before {40, 48}, the value 20 gives 47 and 21 gives 48.
template <size_t N> int32_t band(int32_t value, const tip_band (&bands)[N], int32_t above) {
  for (const tip_band& b : bands)
    if (value <= b.up_to)
      return b.item;
  return above;
}

} // namespace

// ============================================================================
// Choosing
// ============================================================================

int32_t tipUpdateHover() {
  // Moving the start along while tooltips are off means that the rest is counted afresh once they
  // are turned on.
  if (settings.tooltip_level == 0) {
    tooltip_hover_start = now_ms;
    return 0;
  }
  const tip_choice c = choose();
  switch (c.kind) {
  case TIP_NOTHING:
    tooltip_hover_start = now_ms;
    return 0;
  case TIP_UNTOUCHED:
    return 0;
  // This comes before the level and delay tests, so the ratings appear at once and at each nonzero
  // tooltip level.
  case TIP_RATINGS:
    saveRichState();
    tooltip_text = 1;
    tooltip_kind = TOOLTIP_RATINGS;
    tooltip_window = WINDOW_CITY;
    full_redraw = 2;
    return 1;
  case TIP_TEXT:
    break;
  }
  // Control texts need level 2; at other levels the rest keeps starting over.
  if (settings.tooltip_level != 2) {
    tooltip_text = 0;
    tooltip_hover_start = now_ms;
    return 0;
  }
  // The start is left alone here, so moving straight from one control to another does not cost a
  // new delay. With a start of 1000, the text is held back at 1149 and shown at 1150.
  if (now_ms - tooltip_hover_start < TIP_DELAY_MS || c.text <= 0) {
    tooltip_text = 0;
    return 0;
  }
  tooltip_text = c.text;
  // The counters have to be saved before drawTextBox changes them.
  saveRichState();
  tooltip_window = window_id;
  tooltip_kind = TOOLTIP_CONTROL;
  askRedraw();
  return 1;
}

int32_t tipOverlayTextItem(int32_t overlay, int32_t grid_offset, int32_t* amount) {
  *amount = -1;
  // The offset indexes several map arrays below, so it is checked before all of them; 0 counts as
  // no tile.
  if (grid_offset <= 0 || grid_offset >= MAP_GRID_CELLS)
    return 0;
  if (overlay == OVERLAY_WATER) {
    const uint16_t t = map_terrain[grid_offset];
    const int reservoir = (t & TERRAIN_RESERVOIR_RANGE) != 0, fountain = (t & TERRAIN_FOUNTAIN_RANGE) != 0;
    // Both ranges together give 2, the reservoir alone 1, the fountain alone 3 and neither 0,
    // which means no text.
    return reservoir && fountain ? 2 : reservoir ? 1 : fountain ? 3 : 0;
  }
  if (overlay == OVERLAY_DESIRABILITY) {
    const int32_t d = map_desirability[grid_offset];
    return d < 0 ? 91 : d == 0 ? 92 : 93;
  }
  // Water and desirability were answered from the tile alone; everything from here on needs a
  // building in use.
  const int32_t id = map_building_id[grid_offset];
  if (!bldIdValid(id) || buildings[id].alive == BUILDING_STATE_UNUSED)
    return 0;
  const building& b = buildings[id];
  const int house = b.house_size > 0;
  // The range test relies on the numeric order of the overlay constants, so reordering them
  // changes which overlays are limited to houses.
  const int needs_house = overlay == OVERLAY_RELIGION || overlay == OVERLAY_CRIME ||
                          inRange(overlay, OVERLAY_ENTERTAINMENT, OVERLAY_FOOD_STOCKS) ||
                          overlay == OVERLAY_NATIVES || overlay == OVERLAY_PROBLEMS;
  if (needs_house && !house)
    return 0;
  // The reverse case: this overlay describes the other buildings and skips houses.
  if (overlay == OVERLAY_SERVICE_REACH && house)
    return 0;
  // The slot is bounded by the byte size of service_access, which equals its number of slots only
  // while each element is one byte.
  const int32_t slot = ovlRow(overlay).access_service;
  for (const tip_access_row& row : tip_access_rows)
    if (row.overlay == overlay && slot >= 0 && slot < (int32_t)sizeof b.service_access)
      return accessText(b.service_access[slot], row.texts);
  switch (overlay) {
  case OVERLAY_RELIGION:
    // Values 1 to 5 give items 13 to 17, and anything above gives 18.
    return b.religion <= 0 ? 12 : b.religion <= 5 ? 12 + b.religion : 18;
  case OVERLAY_FIRE:
    // Risk 0 gives item 46, 1 to 20 give 47, and above 80 gives 51.
    return band(b.fire_risk, {{0, 46}, {20, 47}, {40, 48}, {60, 49}, {80, 50}}, 51);
  case OVERLAY_DAMAGE:
    return band(b.damage, {{0, 52}, {40, 53}, {80, 54}, {120, 55}, {160, 56}}, 57);
  case OVERLAY_CRIME:
    // The items run downwards as happiness rises: 0 gives 63 and 50 or more gives 58.
    return band(b.happiness, {{0, 63}, {10, 62}, {20, 61}, {30, 60}, {49, 59}}, 58);
  case OVERLAY_ENTERTAINMENT:
    if (b.entertainment <= 0)
      return 64;
    // One item per ten points: 9 gives 65, 45 gives 69 and 89 gives 73, then 74 from 90 on.
    return b.entertainment >= 90 ? 74 : 65 + b.entertainment / 10;
  case OVERLAY_EDUCATION:
    return b.education <= 0 ? 100 : b.education >= 3 ? 103 : 100 + b.education;
  case OVERLAY_TAX_INCOME: {
    // Each division drops the fraction: an income of 101 at rate 7 becomes 50, then 350 / 100 = 3.
    // A result of 0 shows no number and falls to the texts below.
    const int32_t t = (b.tax_income / 2) * cityPlayed().tax_rate / 100;
    if (t > 0) {
      *amount = t;
      return 45;
    }
    return b.tax_cvr == 0 ? 43 : 44;
  }
  case OVERLAY_FOOD_STOCKS: {
    // An empty house has no text, and the test also keeps the division by b.pop below from
    // dividing by zero.
    if (b.pop <= 0)
      return 0;
    // The level indexes house_model, so a type outside the table takes the same text as a house
    // that needs no food types.
    const int32_t level = b.type - BUILDING_HOUSE_0;
    if (level < 0 || level >= MODEL_HOUSE_ROWS || house_model[level].food_types == 0)
      return 104;
    int32_t food = 0;
    for (int32_t i = 0; i < 4; i++)
      food += b.inventory[HOUSE_GOOD_FOOD_FIRST + i];
    // Food per hundred residents: 250 units for 100 people give 250 and item 7. The division
    // rounds down, so 1 unit for 200 people gives 0 and item 4, as if there were none.
    const int32_t f = food * 100 / b.pop;
    return f > 200 ? 7 : f >= 100 ? 6 : f > 0 ? 5 : 4;
  }
  case OVERLAY_SERVICE_REACH: {
    if (b.acc <= 0)
      return 94;
    // The value is scaled so that 300 is 100 percent: 150 gives 50 and item 97, and above 80
    // percent gives 99.
    return band(b.acc * 100 / 300, {{20, 95}, {40, 96}, {60, 97}, {80, 98}}, 99);
  }
  default:
    return 0; // natives and problems show none
  }
}

int32_t tipBuildOverlayText() {
  // Any nonzero tooltip level is enough here and there is no delay, unlike the control texts.
  if (settings.tooltip_level == 0 || mouse_right_down || window_id != WINDOW_CITY || editor_mode == 1 ||
      map_view.over_ptr == 0)
    return 0;
  const int32_t overlay = map_style;
  // No overlay, and the overlay menu's group rows, which map_style does not hold.
  if (overlay == OVERLAY_NONE || overlay == 1 || overlay == 3 || overlay == 5 || overlay == 6 || overlay == 7)
    return 0;
  int32_t amount = -1;
  const int32_t item = tipOverlayTextItem(overlay, map_view.over_ptr, &amount);
  if (item <= 0)
    return 0;
  txtGet(TIP_GROUP_OVERLAYS, item);
  // The number is put directly before the text, so any space between them has to come from the
  // text itself. A result too long for the buffer is cut and still terminated.
  if (amount >= 0)
    std::snprintf(tooltip_overlay_text, sizeof tooltip_overlay_text, "%d%s", (int)amount, text_current);
  else
    std::snprintf(tooltip_overlay_text, sizeof tooltip_overlay_text, "%s", text_current);
  saveRichState();
  tooltip_window = WINDOW_CITY;
  // Only a mark that a tooltip is active; the words are in tooltip_overlay_text.
  tooltip_text = 1;
  tooltip_kind = TOOLTIP_OVERLAY;
  full_redraw = 1;
  return 1;
}

// ============================================================================
// Drawing and closing
// ============================================================================

void tipDrawOverlay() {
  // Uses the live mouse position: at width 200, x 219 puts the box at 239 and x 220 puts it at 0,
  // so it does not start left of the screen. Below y 200 the box moves from under the mouse to
  // above it.
  drawTextBox(tooltip_overlay_text, TIP_OVERLAY_FILL, [](int32_t width, int32_t* x, int32_t* y) {
    *x = mouse_x < width + 20 ? mouse_x + 20 : mouse_x - width - 20;
    *y = mouse_y < 200 ? mouse_y + 50 : mouse_y - 72;
  });
}

void tipDrawRatings() {
  // The box is 180 wide, so from x 200 on it ends 20 pixels left of the mouse.
  const int32_t x = mouse_x < 200 ? mouse_x + 20 : mouse_x - 200;
  const int32_t y = mouse_y < 200 ? mouse_y + 10 : mouse_y - 32;
  tooltip_box_x = x;
  tooltip_box_y = y;
  tooltip_box_width = 180;
  tooltip_box_height = 80;
  gfxDrawRect(x, y, 180, 80, TIP_OUTLINE);
  gfxFillRect(x + 1, y + 1, 178, 78, TIP_OVERLAY_FILL);
  const city_record& c = cityPlayed();
  // The order has to match text items 148 to 152 drawn beside the values; the first is the one
  // shown with a percent sign.
  const int32_t values[5] = {c.unemployment_percent, c.rating_culture, c.rating_prosperity, c.rating_peace,
                             c.rating_favour};
  const int32_t f = txtFont(FONT_SMALL_TOOLTIP);
  for (int32_t i = 0; i < 5; i++) {
    const int32_t line_y = y + 5 + 14 * i;
    txtDrawGame(TIP_GROUP_CONTROLS, 148 + i, x + 5, line_y, f, TIP_TEXT_COLOUR);
    txtDrawNumber(values[i], '@', i == 0 ? "%" : " ", x + 140, line_y, f, TIP_TEXT_COLOUR);
  }
}

void tipDraw() {
  if (!tooltip_text)
    return;
  if (tooltip_kind == TOOLTIP_OVERLAY)
    tipDrawOverlay();
  else if (tooltip_kind == TOOLTIP_RATINGS)
    tipDrawRatings();
  else
    drawControl();
}

void tipClose() {
  // Without an active tooltip the saved counters are old, and copying them back would disturb the
  // window's scroll.
  if (!tooltip_text)
    return;
  help_scroll_line = tooltip_saved_scroll[0];
  rich_lines_shown = tooltip_saved_scroll[1];
  rich_line_count = tooltip_saved_scroll[2];
  tooltip_text = 0;
  askRedraw();
}

void tipResetTimer() {
  // With this at 0, a later tipClose returns at once and leaves the rich text counters as they
  // are.
  tooltip_text = 0;
  tooltip_hover_start = now_ms;
}
