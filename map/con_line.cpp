// con_line.cpp: road bits of gatehouses and arches.
#include "map/con_line.h"

#include "map/map.h"

static void conSetRoad(int32_t x, int32_t y, int only_where_clear) {
  int32_t offset = mapOffset(x, y);
  if (!mapInside(x, y) || !mapOffsetValid(offset))
    return;
  if (only_where_clear && (map_terrain[offset] & TERRAIN_NOT_CLEAR))
    return;
  map_terrain[offset] |= TERRAIN_ROAD;
}

void conGatehouseRoads(int32_t x, int32_t y, int32_t orientation) {
  for (int32_t r = 0; r < 2; r++)
    for (int32_t c = 0; c < 2; c++)
      conSetRoad(x + c, y + r, 0);
  if (orientation == 1) {
    conSetRoad(x, y - 1, 1);
    conSetRoad(x + 1, y - 1, 1);
    conSetRoad(x, y + 2, 1);
    conSetRoad(x + 1, y + 2, 1);
  } else if (orientation == 2) {
    conSetRoad(x - 1, y, 1);
    conSetRoad(x - 1, y + 1, 1);
    conSetRoad(x + 2, y, 1);
    conSetRoad(x + 2, y + 1, 1);
  }
}

void conArchRoads(int32_t x, int32_t y, int32_t orientation) {
  if (orientation != 1 && orientation != 2)
    return;
  for (int32_t r = 0; r < 3; r++) {
    for (int32_t c = 0; c < 3; c++) {
      int32_t offset = mapOffset(x + c, y + r);
      if (!mapInside(x + c, y + r) || !mapOffsetValid(offset))
        continue;
      int on_road = orientation == 1 ? c == 1 : r == 1;
      if (on_road)
        map_terrain[offset] |= TERRAIN_ROAD;
      else
        map_terrain[offset] &= static_cast<uint16_t>(~TERRAIN_ROAD);
    }
  }
}
