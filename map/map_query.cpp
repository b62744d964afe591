// map_query.cpp: map queries over footprints and the areas around them.
#include "map/map_query.h"

#include <algorithm>

#include "map/map.h"

int mapFindClearTileWithin(int32_t x, int32_t y, int32_t s, int32_t r, int32_t except) {
  int32_t x0 = std::max(x - r, 0), y0 = std::max(y - r, 0);
  int32_t x1 = std::min(x + s + r - 1, map_view.map_width - 1);
  int32_t y1 = std::min(y + s + r - 1, map_view.map_height - 1);
  for (int32_t ty = y0; ty <= y1; ty++) {
    for (int32_t tx = x0; tx <= x1; tx++) {
      int32_t offset = mapOffset(tx, ty);
      if (!mapOffsetValid(offset) || offset == except || map_terrain[offset] != 0)
        continue;
      map_query_x = tx;
      map_query_y = ty;
      return 1;
    }
  }
  map_query_x = x1 + 1;
  map_query_y = y1 + 1;
  return 0;
}

int mapFindWaterAdjacent(int32_t x, int32_t y, int32_t s) {
  for (int32_t i = 0; i < s; i++) {
    const int32_t around[4][2] = {{x + i, y - 1}, {x + s, y + i}, {x + s - 1 - i, y + s}, {x - 1, y + s - 1 - i}};
    for (const auto& tile : around) {
      int32_t offset = mapOffset(tile[0], tile[1]);
      if (mapOffsetValid(offset) && (map_terrain[offset] & TERRAIN_WATER))
        return 1;
    }
  }
  return 0;
}

// ---- least forms of the queries the derived maps call (the map queries proper replace them) ----

#include "map/bld.h"
#include "map/route.h"
#include "sim/city.h"

// Calls f(offset, x, y) on the footprint grown by r, clipped, row by row; stops when f returns 1
// and returns 1. Leaves the query one past the area when nothing is found.
template <class F> static int mapScanArea(int32_t x, int32_t y, int32_t s, int32_t r, F f) {
  int32_t x0 = std::max(x - r, 0), y0 = std::max(y - r, 0);
  int32_t x1 = std::min(x + s + r - 1, map_view.map_width - 1);
  int32_t y1 = std::min(y + s + r - 1, map_view.map_height - 1);
  for (int32_t ty = y0; ty <= y1; ty++)
    for (int32_t tx = x0; tx <= x1; tx++)
      if (f(mapOffset(tx, ty), tx, ty)) {
        map_query_x = tx;
        map_query_y = ty;
        return 1;
      }
  map_query_x = x1 + 1;
  map_query_y = y1 + 1;
  return 0;
}

int mapHasRoadAround(int32_t x, int32_t y, int32_t s, int32_t r) {
  return mapScanArea(x, y, s, r, [](int32_t offset, int32_t, int32_t) {
    if (!(map_terrain[offset] & TERRAIN_ROAD))
      return 0;
    map_current_offset = offset;
    return 1;
  });
}

int mapHasRoadWithin(int32_t x, int32_t y, int32_t s, int32_t n) {
  for (int32_t r = 1; r <= n; r++)
    if (mapHasRoadAround(x, y, s, r))
      return 1;
  return 0;
}

int mapHasFlagWithin(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t bits) {
  return mapScanArea(x, y, s, r, [bits](int32_t offset, int32_t, int32_t) { return (map_terrain[offset] & bits) != 0; });
}

int mapAreaHasFlag(int32_t x, int32_t y, int32_t s, uint16_t bits) {
  return mapScanArea(x, y, s, 0, [bits](int32_t offset, int32_t, int32_t) {
    if (!(map_terrain[offset] & bits))
      return 0;
    map_current_offset = offset;
    return 1;
  });
}

void mapOrFlagsAround(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t bits) {
  mapScanArea(x, y, s, r, [bits](int32_t offset, int32_t, int32_t) {
    map_terrain[offset] |= bits;
    return 0;
  });
}

// Calls f(offset, x, y) on the footprint's neighbours clockwise from the top-left tile's north.
template <class F> static void mapEachNeighbour(int32_t x, int32_t y, int32_t s, F f) {
  for (int32_t side = 0; side < 4; side++)
    for (int32_t i = 0; i < s; i++) {
      int32_t tx = side == 0 ? x + i : side == 1 ? x + s : side == 2 ? x + s - 1 - i : x - 1;
      int32_t ty = side == 0 ? y - 1 : side == 1 ? y + i : side == 2 ? y + s : y + s - 1 - i;
      int32_t offset = mapOffset(tx, ty);
      if (mapOffsetValid(offset))
        f(offset, tx, ty);
    }
}

int mapFindRoutedWaterAdjacent(int32_t x, int32_t y, int32_t s) {
  int found = 0;
  mapEachNeighbour(x, y, s, [&found](int32_t offset, int32_t, int32_t) {
    if ((map_terrain[offset] & TERRAIN_WATER) && map_routing_distance[offset] != 0)
      found = 1;
  });
  return found;
}

// Position of the tile's road network among the ten largest, 11 when not listed.
static int32_t mapNetworkRank(int32_t offset) {
  const city_record& c = cityPlayed();
  for (int32_t i = 0; i < 10; i++)
    if (c.road_networks[i].size > 0 && c.road_networks[i].id == map_road_network[offset])
      return i;
  return 11;
}

struct map_access_pick {
  int32_t offset = -1, x = 0, y = 0, score = 0;
};

// The road pass (rank) or the distance pass over one footprint's neighbours.
static void mapRoutedPass(int32_t x, int32_t y, int32_t s, int road_pass, map_access_pick* best) {
  mapEachNeighbour(x, y, s, [road_pass, best](int32_t offset, int32_t tx, int32_t ty) {
    if (map_routing_distance[offset] <= 0)
      return;
    if (road_pass && !(map_terrain[offset] & TERRAIN_ROAD))
      return;
    int32_t score = road_pass ? mapNetworkRank(offset) : map_routing_distance[offset];
    if (best->offset < 0 || score < best->score)
      *best = {offset, tx, ty, score};
  });
}

static int mapRoutedAccess(int32_t x, int32_t y, int32_t s, int32_t parts) {
  for (int road_pass = 1; road_pass >= 0; road_pass--) {
    map_access_pick best;
    for (int32_t p = 0; p < parts; p++)
      mapRoutedPass(x + 5 * p, y, s, road_pass, &best);
    if (best.offset >= 0) {
      map_query_x = best.x;
      map_query_y = best.y;
      return best.offset + 1;
    }
  }
  return 0;
}

int mapFindRoadAccessRouted(int32_t x, int32_t y, int32_t s) { return mapRoutedAccess(x, y, s, 1); }
int mapFindRoadAccessRoutedHippodrome(int32_t x, int32_t y, int32_t s) { return mapRoutedAccess(x, y, s, 3); }

void mapMarkWellCoverage(int32_t well_id, int32_t r) {
  if (!bldIdValid(well_id))
    return;
  const building& w = buildings[well_id];
  int32_t x0 = std::max(w.x - r, 0), y0 = std::max(w.y - r, 0);
  int32_t x1 = std::min(w.x + r, map_view.map_width - 1), y1 = std::min(w.y + r, map_view.map_height - 1);
  for (int32_t ty = y0; ty <= y1; ty++)
    for (int32_t tx = x0; tx <= x1; tx++) {
      int32_t id = map_building_id[mapOffset(tx, ty)];
      if (bldIdValid(id))
        buildings[id].well_sup = 1;
    }
}
