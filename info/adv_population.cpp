// adv_population.cpp: the population advisor: the monthly history, the census by age and the
// society by house level, one graph large and two small, with their scales; the lines on food,
// food variety and migration.
#include <iterator>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/txt.h"
#include "info/adv_local.h"
#include "sim/city.h"
#include "sim/pop.h"
#include "sim/scn.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

namespace {

constexpr int32_t TEXT = 55;
constexpr int32_t GROUP_BARS = 157;     // bars 20, 10, 4 and 2 pixels apart
constexpr int32_t GROUP_PIECES = 95;    // + 14: the large graph's backing
constexpr uint16_t COLOUR_RED = 0xF800;
constexpr int32_t LARGE_HEIGHT = 200;
constexpr int32_t SMALL_HEIGHT = 50;
constexpr int32_t LARGE_X = 64, LARGE_Y = 64;
constexpr int32_t SMALL_X = 505, SMALL_TOP_Y = 63, SMALL_BOTTOM_Y = 163;
// Twenty levels at 20 pixels fill the large graph's 400, at 5 pixels the small one's 100.
constexpr int32_t LEVELS = 20;

// The scale rows: the first whose limit the maximum does not exceed.
struct scale_row {
  int32_t limit;
  int32_t shift;
};
// Each limit comes out at exactly 200 pixels, the large graph's height: 100 doubled, 200 as it is,
// 400 >> 1, 25600 >> 7. A shift of -1 means doubling. The rows must stay in ascending order, since
// advGraphScale takes the first that fits.
constexpr scale_row scale_rows[] = {
    {100, -1}, {200, 0}, {400, 1}, {800, 2}, {1600, 3}, {3200, 4}, {6400, 5}, {12800, 6}, {25600, 7},
};
// Used when the maximum is above the last row; 51200 >> 8 is again 200.
constexpr int32_t SCALE_TOP_LAST = 51200;
constexpr int32_t SCALE_SHIFT_LAST = 8;

// The layouts: the large graph, the top small one, the bottom small one.
struct graph_layout {
  int32_t large, top, bottom;
  int32_t title; // item of group 55
};
// All six arrangements of the three graphs, indexed by population_graph_layout. The title depends
// on the large graph alone.
constexpr graph_layout graph_layouts[6] = {
    {POP_GRAPH_HISTORY, POP_GRAPH_CENSUS, POP_GRAPH_SOCIETY, 0},  // 0
    {POP_GRAPH_HISTORY, POP_GRAPH_SOCIETY, POP_GRAPH_CENSUS, 0},  // 1
    {POP_GRAPH_CENSUS, POP_GRAPH_HISTORY, POP_GRAPH_SOCIETY, 1},  // 2
    {POP_GRAPH_CENSUS, POP_GRAPH_SOCIETY, POP_GRAPH_HISTORY, 1},  // 3
    {POP_GRAPH_SOCIETY, POP_GRAPH_HISTORY, POP_GRAPH_CENSUS, 2},  // 4
    {POP_GRAPH_SOCIETY, POP_GRAPH_CENSUS, POP_GRAPH_HISTORY, 2},  // 5
};
// The layout after a click on the top (column 0) or bottom (1) small graph.
constexpr int32_t graph_swaps[6][2] = {{2, 5}, {4, 3}, {0, 4}, {5, 1}, {1, 2}, {3, 0}};
// Indexed by the graph's POP_GRAPH value, like the large captions below.
constexpr int32_t small_captions[3] = {3, 4, 5}; // history, census, society
constexpr int32_t large_captions[3] = {6, 7, 8};

// An index outside the table falls back to layout 0, as it does in advPopulationSwapGraph.
const graph_layout& layoutNow() {
  const int32_t l = population_graph_layout;
  return graph_layouts[l >= 0 && l < 6 ? l : 0];
}

int32_t atX(int32_t x) { return advisor_origin_x + x; }
int32_t atY(int32_t y) { return advisor_origin_y + y; }

// The scale's three labels left of a large graph at (x, y).
void drawScaleLabels(int32_t x, int32_t y) {
  // Top, half and zero stand 100 pixels apart, each centred in a 60-wide field that ends 6 pixels
  // left of the graph. advGraphScale must have run for this graph first.
  txtDrawNumberCentered(graph_scale_top, '@', "", atX(x - 66), atY(y - 3), 60, txtFont(FONT_SMALL_TOOLTIP), ADV_TEXT_COLOUR);
  txtDrawNumberCentered(graph_scale_top / 2, '@', "", atX(x - 66), atY(y + 96), 60, txtFont(FONT_SMALL_TOOLTIP),
                        ADV_TEXT_COLOUR);
  txtDrawNumberCentered(0, '@', "", atX(x - 66), atY(y + 196), 60, txtFont(FONT_SMALL_TOOLTIP), ADV_TEXT_COLOUR);
}

// A small graph's bar: a red rectangle 4 wide, v + 1 high, standing on the graph's foot.
void smallRect(int32_t x, int32_t y, int32_t v) {
  gfxFillRect(atX(x), atY(y + SMALL_HEIGHT - v), 4, v + 1, COLOUR_RED);
}
// One-pixel column, for graphs whose bars stand one pixel apart and leave no room for smallRect.
void smallLine(int32_t x, int32_t y, int32_t v) {
  gfxDrawLine(atX(x), atY(y + SMALL_HEIGHT - v), atX(x), atY(y + SMALL_HEIGHT), COLOUR_RED);
}

void drawHistory(int32_t large, int32_t x, int32_t y) {
  // The span differs between the large and the small form, so the same history may get a different
  // scale in each.
  const int32_t months = advHistoryMonths(cityPlayed().population_history_count, large);
  int32_t maximum = 0;
  for (int32_t i = 0; i < months; i++) {
    const int32_t v = popHistoryGet(months, i);
    if (v > maximum)
      maximum = v;
  }
  // Sets the shared scale that advGraphBarHeight and drawScaleLabels read, so it has to come
  // before any bar or label.
  advGraphScale(maximum);
  if (!large) {
    for (int32_t i = 0; i < months; i++) {
      const int32_t v = advGraphBarHeight(popHistoryGet(months, i), 1);
      if (v <= 0)
        continue;
      // Both forms fill 100 pixels: 20 months at 5 each, or 100 months at 1 each.
      if (months == 20)
        smallRect(x + 5 * i, y, v);
      else
        smallLine(x + i, y, v);
    }
    return;
  }
  drawScaleLabels(x, y);
  // Called before the start and end months and years are read for the two dates under the graph.
  popHistorySetStart(months);
  // A month outside 0 to 11 would pick a text that is no month name, so it falls back to item 0.
  const int32_t first_month = pop_graph_start_month >= 0 && pop_graph_start_month < 12 ? pop_graph_start_month : 0;
  const int32_t last_month = pop_graph_end_month >= 0 && pop_graph_end_month < 12 ? pop_graph_end_month : 0;
  int32_t after = advText(25, first_month, x - 20, y + 210, txtFont(FONT_SMALL_TOOLTIP));
  txtDrawYear(1, pop_graph_start_year, atX(after), atY(y + 210), txtFont(FONT_SMALL_TOOLTIP), ADV_TEXT_COLOUR);
  after = advText(25, last_month, x + 380, y + 210, txtFont(FONT_SMALL_TOOLTIP));
  txtDrawYear(1, pop_graph_end_year, atX(after), atY(y + 210), txtFont(FONT_SMALL_TOOLTIP), ADV_TEXT_COLOUR);
  // A bar picture is placed by its top edge and is not sized to the value, so the clip cuts off
  // whatever would hang below the graph's foot.
  clip_bottom = atY(y + LARGE_HEIGHT);
  for (int32_t i = 0; i < months; i++) {
    const int32_t v = advGraphBarHeight(popHistoryGet(months, i), 0);
    if (v <= 0)
      continue;
    // The pitch times the number of months is 400 in each case: 20 * 20, 40 * 10, 100 * 4, 200 *
    // 2. With 400 months a bar is one pixel wide and drawn as a line.
    switch (months) {
    case 20: gfxDrawImage(image_groups[GROUP_BARS], atX(x + 20 * i), atY(y + LARGE_HEIGHT - v)); break;
    case 40: gfxDrawImage(image_groups[GROUP_BARS] + 1, atX(x + 10 * i), atY(y + LARGE_HEIGHT - v)); break;
    case 100: gfxDrawImage(image_groups[GROUP_BARS] + 2, atX(x + 4 * i), atY(y + LARGE_HEIGHT - v)); break;
    case 200: gfxDrawImage(image_groups[GROUP_BARS] + 3, atX(x + 2 * i), atY(y + LARGE_HEIGHT - v)); break;
    default:
      gfxDrawLine(atX(x + i), atY(y + LARGE_HEIGHT - v), atX(x + i), atY(y + LARGE_HEIGHT - 1), COLOUR_RED);
      break;
    }
  }
  // Without this the lowered clip would cut off what is drawn later further down the page, such as
  // the food and migration lines.
  uiResetClip();
}

void drawCensus(int32_t large, int32_t x, int32_t y) {
  const city_record& c = cityPlayed();
  int32_t maximum = 0;
  for (int32_t age = 0; age < POP_AGES; age++)
    if (c.people_by_age[age] > maximum)
      maximum = c.people_by_age[age];
  advGraphScale(maximum);
  if (!large) {
    for (int32_t age = 0; age < POP_AGES; age++) {
      const int32_t v = advGraphBarHeight(c.people_by_age[age], 1);
      if (v > 0)
        smallLine(x + age, y, v);
    }
    return;
  }
  drawScaleLabels(x, y);
  // Ages 0 to 100 in tens, 40 pixels apart, which matches the 4 pixels each year of age takes in
  // the bars below.
  for (int32_t k = 0; k <= 10; k++)
    txtDrawNumberCentered(10 * k, '@', "", atX(x - 22 + 40 * k), atY(y + 210), 40, txtFont(FONT_SMALL_TOOLTIP),
                          ADV_TEXT_COLOUR);
  clip_bottom = atY(y + LARGE_HEIGHT);
  for (int32_t age = 0; age < POP_AGES; age++) {
    const int32_t v = advGraphBarHeight(c.people_by_age[age], 0);
    if (v > 0)
      gfxDrawImage(image_groups[GROUP_BARS] + 2, atX(x + 4 * age), atY(y + LARGE_HEIGHT - v));
  }
  uiResetClip();
}

void drawSociety(int32_t large, int32_t x, int32_t y) {
  const city_record& c = cityPlayed();
  int32_t maximum = 0;
  for (int32_t level = 0; level < LEVELS; level++)
    if (c.population_by_level[level] > maximum)
      maximum = c.population_by_level[level];
  // The scale is taken from the fullest level, before the heights are worked out.
  advGraphScale(maximum);
  if (!large) {
    for (int32_t level = 0; level < LEVELS; level++) {
      const int32_t v = advGraphBarHeight(c.population_by_level[level], 1);
      if (v > 0)
        smallRect(x + 5 * level, y, v);
    }
    return;
  }
  drawScaleLabels(x, y);
  // Two captions, under the low and the high end of the levels, in place of numbers along the
  // foot.
  txtDrawGameCentered(TEXT, 9, atX(x - 80), atY(y + 210), 200, txtFont(FONT_SMALL_TOOLTIP), ADV_TEXT_COLOUR);
  txtDrawGameCentered(TEXT, 10, atX(x + 280), atY(y + 210), 200, txtFont(FONT_SMALL_TOOLTIP), ADV_TEXT_COLOUR);
  clip_bottom = atY(y + LARGE_HEIGHT);
  for (int32_t level = 0; level < LEVELS; level++) {
    const int32_t v = advGraphBarHeight(c.population_by_level[level], 0);
    if (v > 0)
      gfxDrawImage(image_groups[GROUP_BARS], atX(x + 20 * level), atY(y + LARGE_HEIGHT - v));
  }
  uiResetClip();
}

void drawGraph(int32_t graph, int32_t large, int32_t x, int32_t y) {
  switch (graph) {
  case POP_GRAPH_HISTORY: drawHistory(large, x, y); break;
  case POP_GRAPH_CENSUS: drawCensus(large, x, y); break;
  // Anything that is neither history nor census is drawn as the society graph.
  default: drawSociety(large, x, y); break;
  }
}

// The hover value counts from 1 as hovered_button does: 1 the top graph, 2 the bottom one. Other
// values leave both borders plain.
void drawGraphBorders() {
  uiDrawButtonBorder(atX(501), atY(60), 106, 57, population_graph_hover == 1);
  uiDrawButtonBorder(atX(501), atY(160), 106, 57, population_graph_hover == 2);
}

// The food line at y 342.
void drawFoodLine(const city_record& c) {
  // When Rome supplies the wheat, granaries and stock are not mentioned at all.
  if (scenario_active.rome_supplies_wheat) {
    advText(TEXT, 11, 75, 342, txtFont(FONT_NORMAL_CREAM));
    return;
  }
  int32_t x = advCount(8, 6, c.granaries_working, 75, 342, txtFont(FONT_NORMAL_CREAM));
  if (c.food_months >= 1) {
    x = advText(TEXT, 12, x, 342, txtFont(FONT_NORMAL_CREAM));
    advCount(8, 4, c.food_months, x, 342, txtFont(FONT_NORMAL_CREAM));
  } else if (c.food_stored > c.food_needed / 2) {
    advText(TEXT, 13, x, 342, txtFont(FONT_NORMAL_CREAM));
  } else if (c.food_stored < 1) {
    advText(TEXT, 14, x, 342, txtFont(FONT_NORMAL_CREAM));
  } else {
    advText(TEXT, 15, x, 342, txtFont(FONT_NORMAL_CREAM));
  }
}

// The two migration lines at y 378 and 396.
void drawMigrationLines(const city_record& c) {
  // Texts by advice_happiness 0 to 5; a value outside that range takes the last one.
  static constexpr int32_t status_items[6] = {20, 21, 22, 23, 31, 32};
  // Five or more newcomers are reported before anything else, even when others were turned away.
  // The number is at least 5, so the singular text is not needed here.
  if (c.immigrated_this_month > 4) {
    advText(TEXT, 24, 75, 378, txtFont(FONT_NORMAL_CREAM));
    const int32_t x = advNumber(c.immigrated_this_month, "", 75, 396, txtFont(FONT_NORMAL_CREAM));
    advText(TEXT, 17, x, 396, txtFont(FONT_NORMAL_CREAM));
  } else if (c.immigrants_turned_away != 0 || c.spare_cap < 1) {
    // Few or no arrivals, and either people were turned away or there is no spare room; this comes
    // before the general migration figure.
    advText(TEXT, 24, 75, 378, txtFont(FONT_NORMAL_CREAM));
    advText(TEXT, 19, 75, 396, txtFont(FONT_NORMAL_CREAM));
  } else if (c.migration_percent > 79) {
    advText(TEXT, 24, 75, 378, txtFont(FONT_NORMAL_CREAM));
    const int32_t x = advNumber(c.immigrated_this_month, "", 75, 396, txtFont(FONT_NORMAL_CREAM));
    // The count is at most 4 here and may be 1, which has its own text.
    advText(TEXT, c.immigrated_this_month == 1 ? 18 : 17, x, 396, txtFont(FONT_NORMAL_CREAM));
  } else {
    advText(TEXT, 25, 75, 378, txtFont(FONT_NORMAL_CREAM));
    const int32_t status = c.advice_happiness >= 0 && c.advice_happiness < 6 ? c.advice_happiness : 5;
    advText(TEXT, status_items[status], 75, 396, txtFont(FONT_NORMAL_CREAM));
  }
}

// i is 0 for the top graph and 1 for the bottom one, 100 pixels lower; advPopulationSwapGraph gets
// it as param1.
constexpr generic_button graphButton(int32_t i) {
  return {503, static_cast<int16_t>(61 + 100 * i), 607, static_cast<int16_t>(116 + 100 * i), advPopulationSwapGraph,
          uiNoAction, BUTTON_CLICK_PRESS, i, 0};
}

} // namespace

int32_t population_graph_layout;
// Hover state the borders were last drawn with, 0 for none. -1 matches no button, so the next
// comparison with hovered_button forces a redraw.
int32_t population_graph_hover = -1;
// Scale of the graph drawn last; all three graphs share it, so each must set it again before
// drawing.
int32_t graph_scale_top;
int32_t graph_scale_shift;

const generic_button population_graph_buttons[2] = {graphButton(0), graphButton(1)};

// A maximum of 850 passes over 800 and takes the 1600 row with shift 3. An empty graph, with
// maximum 0, takes the first row.
void advGraphScale(int32_t maximum) {
  for (const scale_row& row : scale_rows) {
    if (maximum <= row.limit) {
      graph_scale_top = row.limit;
      graph_scale_shift = row.shift;
      return;
    }
  }
  graph_scale_top = SCALE_TOP_LAST;
  graph_scale_shift = SCALE_SHIFT_LAST;
}

int32_t advGraphBarHeight(int32_t value, int32_t small) {
  if (value <= 0)
    return 0;
  // Two more bits make the small graph a quarter as high, 50 against 200. With shift 3, a value of
  // 850 is 106 pixels large and 26 small; with shift -1 the small form becomes a halving. Small
  // values can shift down to 0 and then show no bar.
  const int32_t shift = graph_scale_shift + (small ? 2 : 0);
  // A value above the scale's top (the last row is open-ended) stands at the graph's full height.
  const int64_t v = shift < 0 ? static_cast<int64_t>(value) * 2 : static_cast<int64_t>(value) >> shift;
  const int32_t height = small ? SMALL_HEIGHT : LARGE_HEIGHT;
  return v > height ? height : static_cast<int32_t>(v);
}

int32_t advHistoryMonths(int32_t recorded, int32_t large) {
  // Rounds the recorded months up to a span the large graph has a bar width for, with 400 as the
  // ceiling.
  const int32_t n = recorded < 21 ? 20 : recorded < 41 ? 40 : recorded < 101 ? 100 : recorded <= 200 ? 200 : 400;
  if (large)
    return n;
  // The small graph knows two spans. With 30 months recorded the large one shows 40 and the small
  // one 20; with 150 they show 200 and 100.
  return n > 40 ? 100 : 20;
}

void advDrawPopulation() {
  const graph_layout& layout = layoutNow();
  // Title 0, because the title changes with the large graph and is drawn on the next line.
  advBeginPage(ADVISOR_POPULATION, 0);
  advText(TEXT, layout.title, 60, 12, txtFont(FONT_LARGE_TIGHT));
  gfxDrawImage(image_groups[GROUP_PIECES] + 14, atX(56), atY(60));
  // The full redraw starts with plain borders; advDrawPopulationButtons then lights one up when
  // the mouse is over it.
  population_graph_hover = 0;
  drawGraphBorders();
  txtDrawGameCentered(TEXT, large_captions[layout.large], atX(60), atY(295), 400, txtFont(FONT_SMALL_PLAIN), ADV_TEXT_COLOUR);
  txtDrawGameCentered(TEXT, small_captions[layout.top], atX(504), atY(120), 100, txtFont(FONT_SMALL_PLAIN), ADV_TEXT_COLOUR);
  txtDrawGameCentered(TEXT, small_captions[layout.bottom], atX(504), atY(220), 100, txtFont(FONT_SMALL_PLAIN),
                      ADV_TEXT_COLOUR);
  drawGraph(layout.large, 1, LARGE_X, LARGE_Y);
  drawGraph(layout.top, 0, SMALL_X, SMALL_TOP_Y);
  drawGraph(layout.bottom, 0, SMALL_X, SMALL_BOTTOM_Y);

  const city_record& c = cityPlayed();
  uiDrawInnerPanel(atX(48), atY(336), 34, 5);
  // Bullets at y 344, 362, 380 and 398, each 2 below the text line it belongs to.
  for (int32_t k = 0; k < 4; k++)
    advDrawBullet(56, 344 + 18 * k);
  drawFoodLine(c);
  const int32_t x = advText(TEXT, 16, 75, 360, txtFont(FONT_NORMAL_CREAM));
  advNumber(c.food_kinds_stored, "", x, 360, txtFont(FONT_NORMAL_CREAM));
  drawMigrationLines(c);
}

void advDrawPopulationButtons() {
  // The borders are repainted just when the mouse enters or leaves a small graph.
  if (hovered_button == population_graph_hover)
    return;
  population_graph_hover = hovered_button;
  drawGraphBorders();
}

int32_t advPopulationMouse() {
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, population_graph_buttons, 2);
  return uiHandleButtons(advisor_origin_x, advisor_origin_y, population_graph_buttons, 2);
}

void advPopulationSwapGraph() {
  const int32_t l = population_graph_layout >= 0 && population_graph_layout < 6 ? population_graph_layout : 0;
  const int32_t which = button_param1 == 1 ? 1 : 0;
  // The clicked small graph trades places with the large one and the other stays put. From layout
  // 0, a click on the top graph leads to 2, where census is large and history is on top; clicking
  // the top again leads back to 0.
  population_graph_layout = graph_swaps[l][which];
  population_graph_hover = -1;
  full_redraw = 1;
}
