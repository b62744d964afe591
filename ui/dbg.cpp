// dbg.cpp: the debug panels: the city block, "Figure info (F1)", "Network info (F2)", "Evolve
// info (F3)", "Building info (F4)" and the happiness lines, each while its switch is 1.
#include "ui/dbg.h"

#include <cstdio>

#include "engine/gfx.h"
#include "engine/snd_local.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "map/model.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/msg.h"
#include "sim/sim.h"
#include "ui/side.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "view/ovl.h"
#include "view/view.h"

// Draws developer panels and text lines over the city screen, reading the game's live state afresh
// at each call. Each draw function returns at once unless its own switch is exactly 1, so the
// switches are independent of each other. The helpers draw one row each, and the caller moves y
// down between them. The F1 and F4 panels pick the tile under the mouse themselves, and that pick
// is written to the shared map_view.over_ptr. F1 also remembers a figure from call to call, so
// what it shows depends on where the mouse has been.
int32_t debug_city_info;
int32_t debug_figure_info;
int32_t debug_network_info;
int32_t debug_evolve_info;
int32_t debug_building_info;
int32_t debug_city_values;
// The figure F1 follows. It outlives the call, so a figure stays on show after it has walked away
// from the mouse.
int32_t debug_watched_figure;

// Values a developer may point the city block at while chasing a fault; nothing else reads them.
int32_t debug_test_values[4];

namespace {

constexpr uint16_t VALUE_COLOUR = 0x3EFA;
constexpr int32_t PANEL_WIDTH = 12;  // blocks of 16 pixels
constexpr int32_t ROW = 12;          // pixels between value rows
// The x of the two value columns. The panel is 12 * 16 = 192 pixels wide, so the right column
// starts just past its middle, 96.
constexpr int32_t LEFT = 8, RIGHT = 100;

int32_t valueFont() { return txtFont(FONT_SMALL_PLAIN); }

// The panel's zoom panel and centred title; returns the first value row's y.
int32_t panel(int32_t y, int32_t blocks, const char* title) {
  uiDrawZoomPanel(UI_ANIM_GENERIC, 0, y, PANEL_WIDTH, blocks, 0);
  txtDrawCentered(title, 0, y + 6, 16 * PANEL_WIDTH, txtFont(FONT_SMALL_PLAIN), GFX_COLOUR_LIGHT);
  return y + 24;
}

// A number followed by its label.
void value(int32_t x, int32_t y, int32_t v, const char* label, uint16_t colour = VALUE_COLOUR) {
  txtDrawNumber(v, '@', label, x, y, valueFont(), colour);
}

// The label, then the number right after it.
void labelled(int32_t x, int32_t y, const char* label, int32_t v, int32_t font, uint16_t colour) {
  // The number's x comes from the label's width, so both must be drawn in the same font or they
  // overlap or drift apart.
  txtDraw(label, x, y, font, colour);
  txtDrawNumber(v, 0, "", x + txtWidth(label, font), y, font, colour);
}

// Numbers joined by a separator, the last one followed by the suffix.
void joined(int32_t x, int32_t y, const int32_t* values, int32_t n, const char* separator, const char* suffix,
            int32_t font, uint16_t colour) {
  // Tile values {12, 34} with "," and " map x,y" become "12,34 map x,y". The longest list here is
  // the ten docks: at most 10 * 11 characters of digits and signs and 9 * 3 of separators, 137 in
  // all, which fits.
  char line[160];
  int used = 0;
  // snprintf returns the length it wanted, not what it wrote, so used can pass the end of the
  // buffer. The loop must stop then, because the size left would wrap to a huge unsigned number.
  // Text that is too long is cut and still ends in a zero.
  for (int32_t i = 0; i < n && used < (int)sizeof(line); i++)
    used += std::snprintf(line + used, sizeof(line) - used, "%d%s", values[i], i + 1 < n ? separator : suffix);
  txtDraw(line, x, y, font, colour);
}

// The tile under the mouse, picked by the panel itself.
int32_t pickOver() {
  // The result is stored as well as returned, because the F4 rows print map_view.over_ptr later. 0
  // stands for no tile.
  map_view.over_ptr = viewPickTile();
  return map_view.over_ptr;
}

// Doubling the offset keeps a panel at a fixed distance from the bottom of a screen whose 480-row
// dialog area is centred. At 600 rows the offset is 60, so base 220 gives 340. F4 starts higher,
// at base 156, but its 19 blocks end level with the 15 of the others: 156 + 304 = 220 + 240.
int32_t panelY(int32_t base) { return 2 * screen_offset_y + base; }

// ---- F1 ----

void figureLines(int32_t y, const figure& f, int32_t id) {
  // The watched id is kept after its figure is gone, so the record may be a dead one; red marks
  // that.
  value(LEFT, y, id, " = figure no", f.state == FIGURE_STATE_ALIVE ? VALUE_COLOUR : GFX_COLOUR_RED);
  value(RIGHT, y, f.ruler, " = ruler");
  y += ROW;
  const int32_t tile[2] = {f.x, f.y};
  joined(LEFT, y, tile, 2, ",", " map x,y", valueFont(), VALUE_COLOUR);
  // Only the low four bits are shown, so the value is 0 to 15: a fine_x of 37 prints 5.
  const int32_t fine[2] = {f.fine_x & 15, f.fine_y & 15};
  joined(RIGHT, y, fine, 2, ",", "x,y bits", valueFont(), VALUE_COLOUR);
  y += ROW;
  value(LEFT, y, f.agent_for, " = agent_for ");
  value(RIGHT, y, f.immigrant_to, " = immigrant_to ");
  y += ROW;
  value(LEFT, y, f.people, " = people ");
  value(RIGHT, y, f.ghost, " = ghost ");
  y += ROW;
  // A count over the whole figure table, not a property of the watched figure. Slot 0 is left out.
  int32_t dockers = 0;
  for (int32_t i = 1; i < FIGURE_COUNT; i++)
    dockers += figures[i].type == FIGURE_DOCKER && figures[i].state == FIGURE_STATE_ALIVE;
  value(LEFT, y, dockers, " = dockers ");
}

// ---- F4 ----

void noBuildingLines(int32_t top, int32_t y) {
  const uint16_t c = GFX_COLOUR_LIGHT;
  // The seven rows below start at top + 24 and end at top + 96, so the message at top + 120 stays
  // clear of them. More than one further row would run into it.
  txtDrawCentered("Not over a building", 0, top + 120, 16 * PANEL_WIDTH, valueFont(), c);
  value(LEFT, y, map_view.over_ptr, " = over ptr", c);
  y += ROW;
  // txtGet leaves its string in text_current, which the next call draws, so nothing that fetches
  // text may come between the two.
  txtGet(16, debug_tile_value_kind);
  txtDraw(text_current, LEFT, y, valueFont(), c);
  y += ROW;
  value(LEFT, y, undo_ready, " = undo_ready", c);
  value(RIGHT, y, undo_valid, " = undo_valid", c);
  y += ROW;
  value(LEFT, y, undo_buildings, " = undo_buildings", c);
  y += ROW;
  // The state of the first undo building as it is now, then as its undo copy holds it. The id is
  // checked before it indexes buildings, and an invalid one shows 0 for the live state.
  const int32_t first = undo_building_ids[0];
  const int32_t alive[2] = {bldIdValid(first) ? buildings[first].alive : 0, undo_building_copies[0].alive};
  joined(LEFT, y, alive, 2, ",", " = alive", valueFont(), c);
  y += ROW;
  int32_t water[8];
  const int32_t g = map_view.over_ptr;
  // Both the tile and its neighbour must be valid before the map is read, otherwise 0 is shown.
  // The cast makes the byte signed, so 255 prints as -1.
  for (int d = 0; d < 8; d++) {
    const int32_t n = g + direction_offsets[d];
    water[d] = mapOffsetValid(g) && mapOffsetValid(n) ? static_cast<int8_t>(map_routing_water[n]) : 0;
  }
  joined(LEFT, y, water, 8, ",", "", valueFont(), c);
  y += ROW;
  value(LEFT, y, redraw, " = redraw", c);
}

// The water reached (map_aqueduct) at the middle of each side of a reservoir.
void reservoirLinks(const building& b, int32_t out[4]) {
  const int32_t x = b.x, y = b.y;
  // These tiles lie just outside a 3 x 3 footprint whose lowest x and y are the building's own.
  // For a reservoir at (10, 20) they are (11, 19), (13, 21), (11, 23) and (9, 21).
  const int32_t at[4][2] = {{x + 1, y - 1}, {x + 3, y + 1}, {x + 1, y + 3}, {x - 1, y + 1}};
  // A reservoir at the map's edge has neighbours off the map; these give 0 instead of an index
  // outside map_aqueduct.
  for (int i = 0; i < 4; i++)
    out[i] = at[i][0] >= 0 && at[i][1] >= 0 && at[i][0] < MAP_SIZE_MAX && at[i][1] < MAP_SIZE_MAX
                 ? map_aqueduct[mapOffset(at[i][0], at[i][1])]
                 : 0;
}

// The rows vary with the building, so y has to be advanced within each branch that adds one. A
// house has the longest list, its last row 192 pixels below the panel's top, well inside the
// panel's 304.
void buildingLines(int32_t y, const building& b, int32_t id) {
  value(LEFT, y, id, " = building no", b.alive == BUILDING_STATE_IN_USE ? VALUE_COLOUR : GFX_COLOUR_RED);
  y += ROW;
  value(LEFT, y, b.type, " = type");
  value(RIGHT, y, b.sub_type, " = sub_type");
  y += ROW;
  // Granaries, reservoirs and workshops get one extra row here; other types go straight on to the
  // common rows.
  if (b.type == BUILDING_GRANARY) {
    const int32_t food[7] = {b.inventory[1], b.inventory[2], b.inventory[3], b.inventory[4],
                             b.inventory[5], b.inventory[6], b.inventory[7]};
    txtDraw("food", LEFT, y, valueFont(), VALUE_COLOUR);
    joined(LEFT + 30, y, food, 7, ",", "", valueFont(), VALUE_COLOUR);
    y += ROW;
  } else if (b.type == BUILDING_RESEVOIR) {
    int32_t links[4];
    reservoirLinks(b, links);
    txtDraw("aqua links", LEFT, y, valueFont(), VALUE_COLOUR);
    joined(LEFT + 60, y, links, 4, ",", "", valueFont(), VALUE_COLOUR);
    y += ROW;
  } else if (b.type >= BUILDING_WINE_WORKSHOP && b.type <= BUILDING_POTTERY_WORKSHOP) {
    // The range test relies on the workshop types being numbered in a row from wine to pottery.
    // The same goods field appears again in the common rows.
    labelled(LEFT, y, "raw_materials ", b.goods, valueFont(), VALUE_COLOUR);
    y += ROW;
  }
  value(LEFT, y, b.pop, " = pop");
  value(RIGHT, y, b.goods, " = goods");
  y += ROW;
  value(LEFT, y, b.acc, " = acc");
  value(RIGHT, y, b.rel, " = rel");
  y += ROW;
  value(LEFT, y, b.immigrant, " = immigrant");
  // The number is agent in both cases; subagent only chooses the label.
  value(RIGHT, y, b.agent, b.subagent ? " = SUB agent" : " = agent");
  y += ROW;
  value(LEFT, y, b.rome, " = rome");
  value(RIGHT, y, b.roadnet, " = roadnet");
  y += ROW;
  value(LEFT, y, b.spare_room, " = spare room");
  value(RIGHT, y, b.damage, " = damage");
  y += ROW;
  // water_sup takes precedence: well_sup shows only when water_sup is 0, and the text without a
  // number only when both are.
  if (b.water_sup)
    value(LEFT, y, b.water_sup, " = water sup");
  else if (b.well_sup)
    value(LEFT, y, b.well_sup, " = well sup");
  else
    txtDraw(" = no water", LEFT, y, valueFont(), VALUE_COLOUR);
  value(RIGHT, y, b.water_dep, " = water dep");
  y += ROW;
  value(LEFT, y, b.no_contact_with_rome, " = no contact with rome");
  y += ROW;
  value(LEFT, y, b.employees, " = employees");
  value(RIGHT, y, b.tax_cvr, " = tax cvr");
  y += ROW;
  value(LEFT, y, b.max_pop, " = max pop");
  y += ROW;
  // House fields and show counters share this place in the panel, and house_size decides which are
  // drawn.
  if (b.house_size) {
    value(LEFT, y, b.service_access[0], "th");
    const int32_t amph[2] = {b.service_access[1], b.service_access[2]};
    joined(LEFT + 40, y, amph, 2, ",", "", valueFont(), VALUE_COLOUR);
    const int32_t colo[2] = {b.service_access[3], b.service_access[4]};
    joined(RIGHT, y, colo, 2, ",", "co", valueFont(), VALUE_COLOUR);
    value(RIGHT + 50, y, b.service_access[5], "hi");
    y += ROW;
    const int32_t levels[4] = {b.entertainment, b.education, b.health, b.religion};
    joined(LEFT, y, levels, 4, ",", "", valueFont(), VALUE_COLOUR);
    // sub_type picks the row of the house model, which makes sense for houses only. The needs go
    // in brackets in the same order as the levels to their left, so the two lists compare one to
    // one.
    const house_model_row& m = modelHouse(b.sub_type);
    const int32_t needs[4] = {m.entertainment, m.education, m.health, m.religion};
    txtDraw("(", RIGHT, y, valueFont(), VALUE_COLOUR);
    joined(RIGHT + 6, y, needs, 4, ",", ")", valueFont(), VALUE_COLOUR);
  } else {
    value(LEFT, y, b.shows, " shows");
    const int32_t counters[2] = {b.show1_days, b.show2_days};
    joined(RIGHT, y, counters, 2, ", ", "", valueFont(), VALUE_COLOUR);
  }
  y += ROW;
  value(LEFT, y, map_view.over_ptr, " = over ptr", GFX_COLOUR_LIGHT);
  // Houses list the first four inventory entries, and markets list market_stock in the same place.
  if (b.house_size || b.type == BUILDING_MARKET) {
    y += ROW;
    const int32_t food[4] = {b.inventory[0], b.inventory[1], b.inventory[2], b.inventory[3]};
    const int32_t market[4] = {b.market_stock[0], b.market_stock[1], b.market_stock[2], b.market_stock[3]};
    joined(LEFT, y, b.house_size ? food : market, 4, " ,", " goods", valueFont(), VALUE_COLOUR);
  }
}

} // namespace

void dbgDrawFigureInfo() {
  if (debug_figure_info != 1)
    return;
  const int32_t top = panelY(220);
  int32_t y = panel(top, 15, "Figure info (F1)");
  const int32_t g = pickOver();
  // No tile ends the watch, and a tile with a figure switches to that one. A tile without a figure
  // changes nothing, which lets a moving figure be followed.
  if (!g)
    debug_watched_figure = 0;
  else if (figIdValid(map_figure_id[g]))
    debug_watched_figure = map_figure_id[g];
  if (!figIdValid(debug_watched_figure)) {
    txtDrawCentered("Not watching a figure", 0, top + 24, 16 * PANEL_WIDTH, valueFont(), VALUE_COLOUR);
    // The message above took the first value row, at top + 24, so the counts start one row lower.
    y += ROW;
    value(LEFT, y, Figs, " Figs");
    value(RIGHT, y, figures_ever, " = ever");
    y += ROW;
    // A route slot with owner 0 is free. Slot 0 is not counted.
    int32_t free_slots = 0;
    for (int32_t s = 1; s < ROUTE_SLOT_COUNT; s++)
      free_slots += route_owners[s] == 0;
    value(LEFT, y, free_slots, " free route slots");
    return;
  }
  figureLines(y, figures[debug_watched_figure], debug_watched_figure);
}

void dbgDrawNetworkInfo() {
  if (debug_network_info != 1)
    return;
  panel(panelY(220), 15, "Network info (F2)");
}

void dbgDrawEvolveInfo() {
  if (debug_evolve_info != 1)
    return;
  int32_t y = panel(panelY(220), 15, "Evolve info (F3)");
  value(LEFT, y, tick, " = tick");
  value(RIGHT, y, week, " = week");
  y += ROW;
  value(LEFT, y, month, " = month");
  value(RIGHT, y, year, " = year");
  y += ROW;
  value(LEFT, y, last_building, " = last building");
  value(RIGHT, y, buildings_ever, " = ever");
  y += ROW;
  value(LEFT, y, routings, " = routings");
  value(RIGHT, y, routings_land, " = barb");
}

void dbgDrawBuildingInfo() {
  if (debug_building_info != 1)
    return;
  const int32_t top = panelY(156);
  const int32_t y = panel(top, 19, "Building info (F4)");
  const int32_t g = pickOver();
  // The building map is read only for a picked tile; without one the id is 0.
  const int32_t id = g ? map_building_id[g] : 0;
  if (!bldIdValid(id))
    noBuildingLines(top, y);
  else
    buildingLines(y, buildings[id], id);
}

void dbgDrawCityInfo() {
  if (debug_city_info != 1)
    return;
  const city_record& c = cityPlayed();
  if (c.in_use != 1)
    return;
  const int32_t font = txtFont(FONT_NORMAL_PLAIN);
  const uint16_t light = GFX_COLOUR_LIGHT;
  int32_t y = 80;
  // Both helpers capture y by reference, so each y += 14 moves the calls after it. row puts the
  // label first, after puts the number first.
  auto row = [&](const char* label, int32_t v, int32_t x = LEFT) { labelled(x, y, label, v, font, light); };
  auto after = [&](int32_t v, const char* suffix, int32_t x = LEFT) { txtDrawNumber(v, '@', suffix, x, y, font, light); };
  row("Pop is ", c.population);
  row("  tot cap  ", c.tot_cap, 108);
  y += 14;
  row("  spare cap  ", c.spare_cap);
  row("  births  ", c.births, 108);
  y += 14;
  // The population is counted again from the houses in use and compared with the city's own
  // figure; a difference turns the number red. The loop is bounded by last_building and by the
  // table's size.
  int32_t in_houses = 0;
  for (int32_t i = 1; i <= last_building && i < BUILDING_COUNT; i++)
    if (buildings[i].alive == BUILDING_STATE_IN_USE && buildings[i].house_size)
      in_houses += buildings[i].pop;
  row("  deaths  ", c.deaths);
  labelled(108, y, "  in houses ", in_houses, font, in_houses == c.population ? light : GFX_COLOUR_RED);
  y += 14;
  row("nof_docks=  ", c.nof_docks);
  y += 14;
  // The entries are copied because joined takes an int32_t array.
  int32_t docks[10];
  for (int i = 0; i < 10; i++)
    docks[i] = c.docks_list[i];
  txtDraw("docks_list=  ", LEFT, y, font, light);
  joined(LEFT + txtWidth("docks_list=  ", font), y, docks, 10, ",  ", "", font, light);
  y += 14;
  row("wine sources =  ", c.wine_sources);
  y += 14;
  after(map_view.map_rotation, " MAP ROTATION");
  after(map_style, " map_style", 208);
  y += 14;
  after(c.natives_are_restless, " natives_are_restless");
  after(c.mission_in_place, " mission_in_place", 308);
  y += 14;
  after(was_in_interupt, " was_in_int");
  after(was_in_setup.load(), " was_in_set", 208);
  y += 14;
  after(alert_messages, " alert_messages");
  after(last_alert_message_shown, " last_alert_message_shown", 208);
  y += 14;
  after(manmade_removed_count, " Auto removed man mades tiles");
  y += 14;
  after(debug_test_values[0], " test_value1a");
  after(debug_test_values[1], " test_value2a", 208);
  y += 14;
  after(debug_test_values[2], " test_value3a");
  after(debug_test_values[3], " test_value4a", 208);
  y += 14;
  after(mouse_x, " mouse_x");
  after(mouse_y, " mouse_y", 208);
  y += 14;
  after(mouse_movement, " mouse_movement");
  after(side_panel_x1, " side_panel_x1", 208);
  y += 14;
  after(building_in_progress, " building_in_progress");
}

void dbgDrawCityValues() {
  if (debug_city_values != 1)
    return;
  const city_record& c = cityPlayed();
  const int32_t font = txtFont(FONT_NORMAL_PLAIN);
  // The dark copy, one pixel right and one up, is the shadow. It must be drawn first so that the
  // light text lies on top.
  txtDrawNumber(c.happiness, '@', " Happiness", 2, 60, font, GFX_COLOUR_DARK);
  txtDrawNumber(c.happiness, '@', " Happiness", 1, 61, font, GFX_COLOUR_LIGHT);
  txtDrawNumber(c.max_prosperity, '@', " Max prosperity", 2, 80, font, GFX_COLOUR_DARK);
  txtDrawNumber(c.max_prosperity, '@', " Max prosperity", 1, 81, font, GFX_COLOUR_LIGHT);
}

void dbgPanelsOff() {
  debug_figure_info = 0;
  debug_evolve_info = 0;
  debug_building_info = 0;
  // Forgetting the figure too means that F1, when switched on again, does not resume the old
  // watch.
  debug_watched_figure = 0;
}
