// econ_fixture.h: a small map for the economy's tests: buildings in use made by hand with their
// footprints, a warehouse with its eight spaces, roads, the road network and distance fields the
// choosers read, a building model of known workers and house tax and food columns.
#pragma once

#include <cstring>

#include "map/bld.h"
#include "map/map_footprint.h"
#include "map/model.h"
#include "map_fixture.h"
#include "sim/city_count.h"
#include "sim/labor.h"
#include "sim/msg.h"
#include "sim/sim.h"
#include "sim/store.h"

namespace econt {

// Workers of each building type in the fixture's model: 10 for every working type, 20 for
// granaries and warehouses, 4 for fountains.
inline int32_t fixtureLaborers(int32_t type) {
  if (laborCategoryOfType(type) == LABOR_NONE)
    return 0;
  if (type == BUILDING_FOUNTAIN)
    return 4;
  if (type == BUILDING_GRANARY || type == BUILDING_WAREHOUSE)
    return 20;
  return 10;
}

// A 60 x 60 map with nothing on it, the played city in use, the fixture's model, every count,
// storage global, message cooldown and tutorial flag cleared, and the calendar at its start.
inline void econReset() {
  qzt::mapFixtureReset(60);
  for (int32_t t = 0; t < MODEL_BUILDING_ROWS; t++) {
    building_model[t] = building_model_row{};
    building_model[t].laborers = fixtureLaborers(t);
  }
  for (int32_t level = 0; level < MODEL_HOUSE_ROWS; level++) {
    house_model[level] = house_model_row{};
    house_model[level].tax_multiplier = level < 12 ? 2 : 5;
    house_model[level].food_types = level < 4 ? 1 : 2;
  }
  city_records[1].in_use = 1;
  count_barracks = count_barracks_working = count_market_working = 0;
  count_senate_unused_working = count_senate_working = count_forum_working = count_forum_unused_working = 0;
  storage_skipped_understaffed = warehouse_get_resource = granary_take_resource = 0;
  granaries_giving_count = 0;
  std::memset(granary_food_giveable, 0, sizeof(granary_food_giveable));
  std::memset(message_cooldowns, 0, sizeof(message_cooldowns));
  tutorial_goods_stored = tutorial_granary_filled = 1;
  water_staff_round_robin = 1;
  tick = week = month = total_weeks = 0;
  year = 0;
  sim_step_trace = nullptr;
}

// A building of the type in use at (x, y) with its footprint, the given road network and road
// distance from the entry, fully staffed.
inline int32_t econBuilding(int32_t type, int32_t x, int32_t y, int32_t roadnet = 1, int32_t rome = 5) {
  int32_t id = bldCreate(1, type, x, y);
  building& b = buildings[id];
  b.alive = BUILDING_STATE_IN_USE;
  b.roadnet = static_cast<uint8_t>(roadnet);
  b.rome = static_cast<int16_t>(rome);
  b.employees = static_cast<int16_t>(modelBuilding(type).laborers);
  b.has_road_access = 1;
  mapAddBuilding(id, x, y, b.size, b.size, 0, TERRAIN_BUILDING);
  return id;
}

// A warehouse at (x, y) with its eight spaces in the 3x3 block; returns the main building.
inline int32_t econWarehouse(int32_t x, int32_t y, int32_t roadnet = 1, int32_t rome = 5) {
  int32_t main = econBuilding(BUILDING_WAREHOUSE, x, y, roadnet, rome);
  buildings[main].storage_id = static_cast<uint8_t>(storeAllocSettings());
  static const int32_t spaces[8][2] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  int32_t prev = main;
  for (const auto& s : spaces) {
    int32_t space = econBuilding(BUILDING_WAREHOUSE_SPACE, x + s[0], y + s[1], roadnet, rome);
    buildings[space].prev_part_id = static_cast<int16_t>(prev);
    buildings[prev].next_part_id = static_cast<int16_t>(space);
    prev = space;
  }
  return main;
}

inline int32_t econGranary(int32_t x, int32_t y, int32_t roadnet = 1, int32_t rome = 5) {
  int32_t id = econBuilding(BUILDING_GRANARY, x, y, roadnet, rome);
  buildings[id].storage_id = static_cast<uint8_t>(storeAllocSettings());
  return id;
}

// The i-th space (0..7) of a warehouse.
inline int32_t econSpace(int32_t warehouse, int32_t i) {
  int32_t id = buildings[warehouse].next_part_id;
  for (int32_t k = 0; k < i; k++)
    id = buildings[id].next_part_id;
  return id;
}

inline storage_setting& econSetting(int32_t id) { return storage_settings[buildings[id].storage_id]; }

// A road from (x1, y) to (x2, y).
inline void econRoad(int32_t x1, int32_t x2, int32_t y) {
  for (int32_t x = x1; x <= x2; x++)
    map_terrain[mapOffset(x, y)] |= TERRAIN_ROAD;
}

// A house of the level at (x, y) with the people.
inline int32_t econHouse(int32_t level, int32_t x, int32_t y, int32_t people) {
  int32_t id = bldCreate(1, BUILDING_HOUSE_0 + level, x, y);
  buildings[id].alive = BUILDING_STATE_IN_USE;
  buildings[id].pop = static_cast<int16_t>(people);
  return id;
}

} // namespace econt
