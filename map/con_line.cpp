// con_line.cpp: reservoir, aqueduct and bridge lines (least forms: the lines come with the
// aqueducts and bridges; a single reservoir can be placed), and the orientation and road bits of
// gatehouses and arches.
#include "map/con_line.h"

#include "engine/util.h"
#include "map/con.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/model.h"
#include "map/undo.h"

int32_t reservoir_start_state = 0;
int32_t reservoir_end_state = 0;
int32_t bridge_start = 0;
int32_t bridge_end = 0;
int32_t bridge_length = 0;
int32_t bridge_step = 0;
int32_t bridge_direction = 0;

// State of a reservoir end centred on (x, y): 2 an existing reservoir, 1 a free site, -1 blocked.
static int32_t conReservoirEndState(int32_t x, int32_t y) {
  if (mapInside(x - 1, y - 1) && mapIsReservoirOrigin(mapOffset(x - 1, y - 1)))
    return 2;
  return mapAreaIsFree(x - 1, y - 1, 3, 3, 0xffff, 0) ? 1 : -1;
}

int conReservoirs(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  construction_cost = 0;
  reservoir_start_state = reservoir_end_state = 0;
  undoRestoreTerrain();
  undoRestoreImages();
  int32_t d = utilTileDistance(x1, y1, x2, y2);
  if (plan && !building_in_progress)
    d = 0;
  if (d > 0)
    reservoir_start_state = conReservoirEndState(x1, y1);
  reservoir_end_state = conReservoirEndState(x2, y2);
  if (reservoir_start_state == -1 || reservoir_end_state == -1)
    return 0;
  if (reservoir_start_state == 1 && reservoir_end_state == 1 && d < 3)
    return 0;
  if (d == 0) {
    construction_cost = modelBuilding(BUILDING_RESEVOIR).cost;
    return 1;
  }
  return 0; // the joining aqueduct comes with the aqueduct lines
}

int mapIsReservoirOrigin(int32_t g) {
  if (!mapOffsetValid(g) || !mapOffsetValid(g + 2 + 2 * MAP_GRID_SIZE))
    return 0;
  int32_t id = map_building_id[g];
  if (!bldIdValid(id) || buildings[id].type != BUILDING_RESEVOIR)
    return 0;
  for (int32_t r = 0; r < 3; r++)
    for (int32_t c = 0; c < 3; c++)
      if (map_building_id[g + c + MAP_GRID_SIZE * r] != id)
        return 0;
  return 1;
}

int conAqueductLine(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  (void)plan;
  (void)x1;
  (void)y1;
  (void)x2;
  (void)y2;
  undoRestoreTerrain();
  undoRestoreImages();
  construction_cost = 0;
  return 0; // the aqueduct lines come with the aqueducts
}

void conFindBridge(int32_t x, int32_t y) {
  bridge_end = bridge_length = bridge_step = bridge_direction = 0;
  bridge_start = mapInside(x, y) ? mapOffset(x, y) : 0; // the crossings come with the bridges
}

void conBridgePlace(int32_t x, int32_t y, int32_t ship) {
  (void)x;
  (void)y;
  (void)ship;
  bridge_length = 0;
}

void conBridgeRemove(int32_t g, int32_t mark) {
  (void)g;
  (void)mark;
}

int32_t conBridgeCountFigures(int32_t g) {
  (void)g;
  return 0;
}

// 1 when the tile at (x, y) carries a road (tiles off the map carry none).
static int conRoadAt(int32_t x, int32_t y) {
  return mapInside(x, y) && (map_terrain[mapOffset(x, y)] & TERRAIN_ROAD) ? 1 : 0;
}

int32_t conGatehouseOrientation(int32_t x, int32_t y) {
  conShiftOrigin(2, &x, &y);
  int a = conRoadAt(x, y), b = conRoadAt(x + 1, y), c = conRoadAt(x, y + 1), d = conRoadAt(x + 1, y + 1);
  int n = a + b + c + d;
  if (n == 2) {
    if ((a && d) || (b && c))
      return 0;
    if ((a && c) || (b && d))
      return 1;
    return 2;
  }
  if (n != 4)
    return 0;
  int north = conRoadAt(x, y - 1) + conRoadAt(x + 1, y - 1);
  int south = conRoadAt(x, y + 2) + conRoadAt(x + 1, y + 2);
  int east = conRoadAt(x + 2, y) + conRoadAt(x + 2, y + 1);
  int west = conRoadAt(x - 1, y) + conRoadAt(x - 1, y + 1);
  if (!north && !south)
    return east || west ? 2 : 0;
  return !east && !west ? 1 : 0;
}

int32_t conArchOrientation(int32_t x, int32_t y) {
  conShiftOrigin(3, &x, &y);
  int plain_road[3][3] = {};
  for (int32_t r = 0; r < 3; r++) {
    for (int32_t c = 0; c < 3; c++) {
      if (!mapInside(x + c, y + r))
        return 0;
      uint16_t t = map_terrain[mapOffset(x + c, y + r)] & TERRAIN_NOT_CLEAR;
      int corner = (c != 1) && (r != 1);
      if (t == 0)
        continue;
      if (corner || t != TERRAIN_ROAD)
        return 0;
      plain_road[r][c] = 1;
    }
  }
  int v = plain_road[0][1] + plain_road[2][1];
  int h = plain_road[1][0] + plain_road[1][2];
  if (v == 2 && h == 0)
    return 1;
  if (v == 0 && h == 2)
    return 2;
  return 0;
}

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
