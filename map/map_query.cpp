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
