// map_fixture.h: a fresh map of a given size for map and building tests: seeded random
// registers, distinct image group numbers, cleared grids, buildings, city and undo state.
#pragma once

#include <cstring>

#include "engine/gfx_image.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "ui/warn.h"
#include "view/view.h"

namespace qzt {

// First image of group g in the fixture's image index.
constexpr int fixtureGroup(int g) { return 1000 + 10 * g; }

// Sets up an empty size x size map at view orientation 0 with the start seeds, no buildings,
// the played city 1 and warnings on.
inline void mapFixtureReset(int size) {
  for (int g = 0; g < IMAGE_GROUP_COUNT; g++)
    image_groups[g] = static_cast<uint16_t>(fixtureGroup(g));
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  random_history_pos = 0;
  view_orientation = 0;
  map_view = map_view_state{};
  mapSetPlayableBlock(size, size);
  mapClearGrids();
  map_out_of_bounds = 0;
  entry_flag_offset = exit_flag_offset = 0;
  bldClearAll();
  last_building = 0;
  building_lost_count = 0;
  std::memset(city_records, 0, sizeof(city_records));
  city_index = 1;
  std::memset(storage_settings, 0, sizeof(storage_settings));
  std::memset(&scenario_active, 0, sizeof(scenario_active));
  undo_valid = undo_ready = undo_buildings = 0;
  std::memset(undo_building_ids, 0, sizeof(undo_building_ids));
  settings.warnings_on = 1;
  warnResetSlots();
  warning_posted = 0;
}

// Sets the terrain of the rectangle of map tiles from (x, y), w x h.
inline void mapFixtureTerrain(int x, int y, int w, int h, uint16_t terrain) {
  for (int r = 0; r < h; r++)
    for (int c = 0; c < w; c++)
      map_terrain[mapOffset(x + c, y + r)] = terrain;
}

} // namespace qzt
