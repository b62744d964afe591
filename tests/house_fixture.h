// house_fixture.h: a small map with houses placed by hand for the house, population and migrant
// tests: the map fixture, a house model whose every level needs nothing and neither evolves nor
// devolves, no coverage, an empty figure table and the calendar in a week without goods use.
#pragma once

#include <cstring>

#include "figures/fig.h"
#include "info/info.h"
#include "map/map_footprint.h"
#include "map/model.h"
#include "map_fixture.h"
#include "sim/city_count.h"
#include "sim/house.h"
#include "sim/pop.h"
#include "sim/sim.h"

namespace qzt {

// Capacity of a level in the fixture's model.
constexpr int fixtureCapacity(int level) { return 10 + level; }

inline void houseFixtureReset(int size = 40) {
  mapFixtureReset(size);
  std::memset(house_model, 0, sizeof(house_model));
  for (int level = 0; level < MODEL_HOUSE_ROWS; level++) {
    house_model[level].devolve_des = -100;
    house_model[level].evolve_des = 100;
    house_model[level].max_people = fixtureCapacity(level);
  }
  coverage_theatre = coverage_ampitheatre = coverage_colloseum = coverage_hippodrome = 0;
  figClearAll();
  figRoutesClear();
  info_window = info_window_state{};
  evolution_frozen = 0;
  house_list_count = 0;
  std::memset(population_milestones, 0, sizeof(population_milestones));
  tick = 0;
  week = 1;
  month = 0;
  year = 100;
  city_records[1].in_use = 1;
}

// A standing house of the type with its top-left tile at (x, y) and its footprint on the map.
inline int32_t fixtureHouse(int type, int x, int y, int pop = 0) {
  int32_t id = bldCreate(1, type, x, y);
  building& b = buildings[id];
  b.alive = BUILDING_STATE_IN_USE;
  b.pop = static_cast<int16_t>(pop);
  mapAddBuilding(id, x, y, b.size, b.size, houseImage(b.sub_type, b.grid_offset, 0), TERRAIN_BUILDING);
  bldUpdateHighestId();
  return id;
}

// The image a house of the level shows at tile (x, y).
inline int fixtureHouseImage(int level, int x, int y) { return houseImage(level, mapOffset(x, y), 0); }

// Runs the evolution pass n times.
inline void fixtureEvolve(int n = 1) {
  for (int i = 0; i < n; i++)
    houseEvolveAll();
}

} // namespace qzt
