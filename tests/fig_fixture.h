// fig_fixture.h: maps for the figure tests: the construction fixture with the figure, route,
// name and trader state cleared, people in the played city, roads and staffed buildings laid as
// the cases need, and the ticks run as the game runs them.
#pragma once

#include <cstring>

#include "con_fixture.h"
#include "figures/fig.h"
#include "map/map_terrain.h"
#include "route_fixture.h"
#include "sim/emp.h"
#include "sim/qzsim.h"
#include "sim/sim.h"
#include "sim/trade.h"

namespace qzt {

// A size x size map with no figures, free route slots, every counter 0 and 100 people in the
// played city (labour seekers go out only while people live there).
inline void figFixtureReset(int size) {
  conFixtureReset(size);
  figClearAll();
  figRoutesClear();
  std::memset(map_figure_id, 0, sizeof(map_figure_id));
  std::memset(name_counters, 0, sizeof(name_counters));
  std::memset(empire_cities, 0, sizeof(empire_cities));
  figure_serial = 0;
  current_figure = 0;
  Figs = 0;
  patrician_sent = 0;
  sentry_request_countdown = 0;
  roam_start_walk = 0;
  trader_next = 0;
  tick = week = month = 0;
  cityPlayed().population = 100;
}

// A straight road from (x1, y1) to (x2, y2) (one of the two must be equal), then the grids.
inline void figRoad(int x1, int y1, int x2, int y2) {
  for (int y = y1 < y2 ? y1 : y2; y <= (y1 < y2 ? y2 : y1); y++)
    for (int x = x1 < x2 ? x1 : x2; x <= (x1 < x2 ? x2 : x1); x++)
      mapSetRoad(x, y, 1);
  conFixtureGrids();
}

// The played city's entry and exit points (a road must join them, or the weekly road check
// clears buildings away).
inline void figEntryExit(int ex, int ey, int xx, int xy) {
  city_record& c = cityPlayed();
  c.entry_x = static_cast<uint8_t>(ex);
  c.entry_y = static_cast<uint8_t>(ey);
  c.entry_grid_offset = static_cast<int16_t>(mapOffset(ex, ey));
  c.exit_x = static_cast<uint8_t>(xx);
  c.exit_y = static_cast<uint8_t>(xy);
  c.exit_grid_offset = static_cast<int16_t>(mapOffset(xx, xy));
}

// A standing building of the type whose model asks for laborers workers and that has the
// given percentage of them, with full labour access. Its walkers start north first.
inline int32_t figBuilding(int type, int x, int y, int staffing_percent = 100, int laborers = 20) {
  int32_t id = placeBuilding(type, x, y);
  building_model[type].laborers = laborers;
  building& b = buildings[id];
  b.employees = static_cast<int16_t>(laborers * staffing_percent / 100);
  b.acc = 200;
  b.figure_roam_direction = 0;
  conFixtureGrids();
  return id;
}

// A house of the level (0..19) with people.
inline int32_t figHouse(int level, int x, int y, int pop = 10) {
  int32_t id = placeBuilding(BUILDING_HOUSE_0 + level, x, y);
  buildings[id].pop = static_cast<int16_t>(pop);
  buildings[id].max_pop = static_cast<int16_t>(pop);
  conFixtureGrids();
  return id;
}

// A live figure of the type at (x, y) as figCreate makes it, with its action and building.
inline int32_t figAt(int type, int x, int y, int action = 0, int agent_for = 0) {
  int32_t id = figCreate(1, type, x, y, 0);
  figures[id].action = static_cast<uint8_t>(action);
  figures[id].agent_for = static_cast<int16_t>(agent_for);
  return id;
}

// Ticks as the game runs them: the random step, the simulation's job, then every figure.
inline void figRunTicks(int n) {
  for (int i = 0; i < n; i++)
    qzsimTick();
}

// Live figures of the type (any type for -1).
inline int figCount(int type = -1) {
  int n = 0;
  for (int id = 1; id < FIGURE_COUNT; id++)
    if (figures[id].state != FIGURE_STATE_FREE && (type < 0 || figures[id].type == type))
      n++;
  return n;
}

} // namespace qzt
