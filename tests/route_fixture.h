// route_fixture.h: maps for the routing and derived-map tests: a fresh map with the figure and
// route tables cleared, buildings placed as construction places them, and terrain rectangles.
#pragma once

#include <cstring>

#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/model.h"
#include "map/route.h"
#include "map_fixture.h"

namespace qzt {

// A size x size map as mapFixtureReset makes it, with no figures, free route slots, an empty
// building model, no flood result and every passability grid built.
inline void routeFixtureReset(int size) {
  mapFixtureReset(size);
  std::memset(figures, 0, sizeof(figures));
  figLiveRebuild();
  std::memset(route_owners, 0, sizeof(route_owners));
  std::memset(route_directions, 0, sizeof(route_directions));
  std::memset(building_model, 0, sizeof(building_model));
  manmade_removed_count = 0;
  std::memset(map_routing_distance, 0, sizeof(map_routing_distance));
  std::memset(map_routing_visits, 0, sizeof(map_routing_visits));
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  routeBuildWaterGrid();
  routeBuildWallGrid();
}

// A standing building of the type at (x, y) with its footprint written (side from the type,
// or the given one). Returns its id.
inline int32_t placeBuilding(int32_t type, int32_t x, int32_t y, int32_t side = 0) {
  int32_t id = bldCreate(1, type, x, y);
  if (!id)
    return 0;
  building& b = buildings[id];
  if (side > 0)
    b.size = static_cast<uint8_t>(side);
  b.alive = BUILDING_STATE_IN_USE;
  mapAddBuilding(id, x, y, b.size, b.size, 900, TERRAIN_BUILDING);
  bldUpdateHighestId();
  return id;
}

// ORs the terrain bits into the rectangle of tiles from (x, y), w x h.
inline void addTerrain(int x, int y, int w, int h, uint16_t bits) {
  for (int r = 0; r < h; r++)
    for (int c = 0; c < w; c++)
      map_terrain[mapOffset(x + c, y + r)] |= bits;
}

inline int dist(int x, int y) { return map_routing_distance[mapOffset(x, y)]; }
inline int walker(int x, int y) { return map_routing_walker[mapOffset(x, y)]; }

} // namespace qzt
