// con_line.cpp: reservoirs joined by the shortest aqueduct, aqueduct lines, bridges across a
// river (search, placement, removal, rotation), and the orientation and road bits of gatehouses
// and arches.
#include "map/con_line.h"

#include "engine/util.h"
#include "map/con.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/model.h"
#include "map/route.h"
#include "map/undo.h"

// Finds where aqueducts, bridges, gatehouses and arches can run and writes their tiles. Aqueducts
// follow the shared construction flood, and conReservoirs tries every pair of reservoir sides
// before it lays the shortest way. A bridge exists as water tiles with a road bit in map_terrain
// and a piece number in map_sprite; removal, figure counting and rotation find it again by the
// water and that number. conFindBridge fills the shared bridge variables that conBridgePieces
// reads, so it has to run first. Gatehouses and arches get an orientation from the roads around
// them and then road bits to match.
int32_t reservoir_start_state = 0;
int32_t reservoir_end_state = 0;
int32_t bridge_start = 0;
int32_t bridge_end = 0;
int32_t bridge_length = 0;
int32_t bridge_step = 0;
int32_t bridge_direction = 0;
uint8_t bridge_pieces[BRIDGE_LENGTH_MAX];
int32_t rotation_last_step = 0;

// Steps from a reservoir's centre to the tile outside the middle of each side. One centred on (20,
// 20) covers 19..21 both ways, so its aqueduct can leave from (20, 18), (22, 20), (20, 22) or (18,
// 20).
const int8_t reservoir_side_offsets[4][2] = {{0, -2}, {2, 0}, {0, 2}, {-2, 0}};

// 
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
    return 0; // two new reservoirs may not overlap
  int32_t reservoir_cost = modelBuilding(BUILDING_RESEVOIR).cost;
  if (d == 0) {
    construction_cost = reservoir_cost;
    return 1;
  }
  if (!routeFloodConstruction(x1, y1, 1))
    return 0;
  // No way may run through either reservoir: the flood's distances inside them are dropped.
  const int32_t ends[2][3] = {{x1, y1, reservoir_start_state}, {x2, y2, reservoir_end_state}};
  for (const auto& end : ends) {
    if (end[2] == 0)
      continue;
    routeClearDistanceArea(0, end[0] - 1, end[1] - 1, 3, 3);
    conGhostAreaFree(3, end[0] - 1, end[1] - 1, 0xffff, 1);
  }
  int32_t best = 10000, best_i = -1, best_j = -1;
  for (int32_t i = 0; i < 4; i++) {
    for (int32_t j = 0; j < 4; j++) {
      int32_t sx = x1 + reservoir_side_offsets[i][0], sy = y1 + reservoir_side_offsets[i][1];
      int32_t ex = x2 + reservoir_side_offsets[j][0], ey = y2 + reservoir_side_offsets[j][1];
      // This pass just measures: construction_tiles receives the length of the way, and a pair
      // that cannot be joined is skipped. On a tie the first pair found is kept.
      if (!routeApplyPath(sx, sy, ex, ey, ROUTE_APPLY_COUNT))
        continue;
      if (construction_tiles < best) {
        best = construction_tiles;
        best_i = i;
        best_j = j;
      }
    }
  }
  if (best_i < 0)
    return 0;
  routeApplyPath(x1 + reservoir_side_offsets[best_i][0], y1 + reservoir_side_offsets[best_i][1],
                 x2 + reservoir_side_offsets[best_j][0], y2 + reservoir_side_offsets[best_j][1], ROUTE_APPLY_AQUEDUCT);
  construction_cost = utilMulSaturated(modelBuilding(BUILDING_AQUADUCT).cost, best);
  // A new reservoir (state 1) adds its cost, an existing one (2) does not. With 7 aqueduct tiles
  // at 8 and reservoirs at 80, two new ends make 56 + 160 = 216.
  for (const auto& end : ends)
    if (end[2] == 1)
      construction_cost = utilAddSaturated(construction_cost, reservoir_cost);
  return 1;
}

int mapIsReservoirOrigin(int32_t g) {
  if (!mapOffsetValid(g) || !mapOffsetValid(g + 2 + 2 * MAP_GRID_SIZE))
    return 0;
  int32_t id = map_building_id[g];
  if (!bldIdValid(id) || buildings[id].type != BUILDING_RESEVOIR)
    return 0;
  // All nine tiles must carry the same id, which only holds when g is the top-left one; starting a
  // column further right would run past the footprint.
  for (int32_t r = 0; r < 3; r++)
    for (int32_t c = 0; c < 3; c++)
      if (map_building_id[g + c + MAP_GRID_SIZE * r] != id)
        return 0;
  return 1;
}

// 1 when an aqueduct may start or end on the tile: clear land or a road that is no plaza.
static int conAqueductEndAllowed(int32_t x, int32_t y) {
  if (!mapInside(x, y))
    return 0;
  int32_t g = mapOffset(x, y);
  // Road is handled first because it also counts as not clear and would fail the test below.
  if (map_terrain[g] & TERRAIN_ROAD)
    return !(map_bitfields[g] & MAP_BIT_PLAZA_OR_CRACK);
  return !(map_terrain[g] & TERRAIN_NOT_CLEAR);
}

int conAqueductLine(int32_t plan, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  (void)plan; // plan and placement lay the same line
  undoRestoreTerrain();
  undoRestoreImages();
  construction_cost = 0;
  construction_tiles = 0;
  if (!conAqueductEndAllowed(x1, y1) || !conAqueductEndAllowed(x2, y2))
    return 0;
  if (!routeFloodConstruction(x1, y1, 1))
    return 0;
  routeApplyPath(x1, y1, x2, y2, ROUTE_APPLY_AQUEDUCT);
  construction_cost = utilMulSaturated(modelBuilding(BUILDING_AQUADUCT).cost, construction_tiles);
  return 1;
}

// ============================================================================
// Bridges
// ============================================================================

namespace {

int conIsWater(int32_t g) { return mapOffsetValid(g) && (map_terrain[g] & TERRAIN_WATER); }

int conIsBridgeTile(int32_t g) { return conIsWater(g) && map_sprite[g] != 0; }

int32_t conWaterNeighbours(int32_t g) {
  return conIsWater(g - MAP_GRID_SIZE) + conIsWater(g + 1) + conIsWater(g + MAP_GRID_SIZE) + conIsWater(g - 1);
}

// The piece of tile i of a bridge of the given length for the direction d relative to the view.
uint8_t conBridgePiece(int32_t i, int32_t length, int32_t d, int32_t ship) {
  // The column turns the direction into a table index, and the first-tile tables hold the
  // last-tile pieces two columns on, since the two ends face opposite ways. A low bridge of 4
  // tiles with d 4 gets 3, 5, 5, 1.
  int32_t column = d == 4 ? 0 : d == 6 ? 1 : d == 0 ? 2 : 3;
  static const uint8_t low_last[4] = {1, 2, 3, 4};
  static const uint8_t low_first[4] = {3, 4, 1, 2};
  static const uint8_t low_middle[4] = {5, 6, 5, 6};
  static const uint8_t ship_last[4] = {7, 8, 9, 10};
  static const uint8_t ship_first[4] = {9, 10, 7, 8};
  static const uint8_t ship_span[4] = {14, 15, 14, 15};
  static const uint8_t ship_middle[4] = {11, 12, 11, 12};
  if (!ship) {
    if (i == length - 1)
      return low_last[column];
    if (i == 0)
      return low_first[column];
    return low_middle[column];
  }
  // The middle tile, (length - 1) / 2 for lengths 9 to 17. Shorter bridges also get 8, an index
  // their tiles never reach, so they have no such piece. Length 9 with d 4 gives 9, 13, 11, 11,
  // 14, 11, 11, 13, 7.
  int32_t span = length == 9 || length == 10 ? 4 : length == 11 || length == 12 ? 5 : length == 13 || length == 14 ? 6
               : length == 15 || length == 16 ? 7 : 8;
  if (i == length - 2 || i == 1)
    return 13; // the ramps up to the raised span
  if (i == length - 1)
    return ship_last[column];
  if (i == 0)
    return ship_first[column];
  if (i == span)
    return ship_span[column];
  return ship_middle[column];
}

// The first tile of the bridge through g, and the step along it; 0 when g holds no bridge.
int32_t conBridgeFirstTile(int32_t g, int32_t* step) {
  if (!conIsBridgeTile(g))
    return 0;
  // Looks two tiles each way to tell the axis: at the end of a bridge of three or more tiles the
  // count along it is 2, while a single parallel bridge alongside adds 1. A tie goes to vertical.
  int32_t v = conIsBridgeTile(g - MAP_GRID_SIZE) + conIsBridgeTile(g - 2 * MAP_GRID_SIZE) +
              conIsBridgeTile(g + MAP_GRID_SIZE) + conIsBridgeTile(g + 2 * MAP_GRID_SIZE);
  int32_t h = conIsBridgeTile(g + 1) + conIsBridgeTile(g + 2) + conIsBridgeTile(g - 1) + conIsBridgeTile(g - 2);
  *step = v >= h ? MAP_GRID_SIZE : 1;
  while (conIsBridgeTile(g - *step))
    g -= *step;
  return g;
}

} // namespace

void conFindBridge(int32_t x, int32_t y) {
  // Cleared first so that a search that gives up leaves bridge_end at 0. That is the sign of
  // failure to test, as bridge_start and bridge_length can be set without a crossing.
  bridge_end = bridge_length = bridge_step = bridge_direction = 0;
  bridge_start = 0;
  if (!mapInside(x, y))
    return;
  int32_t g = mapOffset(x, y);
  bridge_start = g;
  // Exactly one side may be land, which makes the tile a straight bank and fixes the direction
  // below: away from the land. A road bit on water means a bridge is already there.
  if (!conIsWater(g) || (map_terrain[g] & (TERRAIN_BUILDING | TERRAIN_ROAD)) || conWaterNeighbours(g) != 3)
    return;
  if (!conIsWater(g - MAP_GRID_SIZE)) {
    bridge_step = MAP_GRID_SIZE;
    bridge_direction = 4;
  } else if (!conIsWater(g + 1)) {
    bridge_step = -1;
    bridge_direction = 6;
  } else if (!conIsWater(g + MAP_GRID_SIZE)) {
    bridge_step = -MAP_GRID_SIZE;
    bridge_direction = 0;
  } else {
    bridge_step = 1;
    bridge_direction = 2;
  }
  bridge_length = 1;
  int32_t water_steps = 0;
  int32_t current = g;
  for (;;) {
    bridge_length++;
    current += bridge_step;
    // current is the tile just added and next the one after it. Across 4 water tiles the loop runs
    // three times: lengths 2 and 3 see water ahead, length 4 sees land and current becomes the
    // end.
    int32_t next = current + bridge_step;
    if (!mapOffsetValid(next) || (map_terrain[next] & TERRAIN_TREE))
      return; // the map's edge reads as trees and water
    if (map_terrain[next] & TERRAIN_WATER) {
      if (map_terrain[next] & (TERRAIN_BUILDING | TERRAIN_ROAD))
        return;
      static const int32_t diagonals[4] = {-MAP_GRID_SIZE + 1, MAP_GRID_SIZE + 1, MAP_GRID_SIZE - 1, -MAP_GRID_SIZE - 1};
      for (int32_t step : diagonals)
        if (!conIsWater(current + step))
          return;
      // When the far bank is found bridge_length is water_steps + 2, so stopping here holds it to
      // BRIDGE_LENGTH_MAX at most.
      if (++water_steps >= BRIDGE_LENGTH_MAX - 1)
        return;
      continue;
    }
    if (conWaterNeighbours(current) == 3)
      bridge_end = current;
    return;
  }
}

void conBridgePieces(int32_t ship) {
  for (uint8_t& piece : bridge_pieces)
    piece = 0;
  if (bridge_length < 2 || bridge_length > BRIDGE_LENGTH_MAX)
    return;
  int32_t d = bridge_direction - map_view.map_rotation;
  if (d < 0)
    d += 8;
  for (int32_t i = 0; i < bridge_length; i++)
    bridge_pieces[i] = conBridgePiece(i, bridge_length, d, ship);
}

void conBridgePlace(int32_t x, int32_t y, int32_t ship) {
  // The release builds the crossing found from the release tile, never a search left over from
  // another tile.
  conFindBridge(x, y);
  if (bridge_end == 0 || bridge_length <= 1 || (ship && bridge_length < 5) || bridge_length > BRIDGE_LENGTH_MAX) {
    bridge_length = 0;
    return;
  }
  conBridgePieces(ship);
  // Has to follow conBridgePieces, which subtracts the rotation itself; turned earlier, it would
  // be subtracted twice.
  bridge_direction -= map_view.map_rotation;
  if (bridge_direction < 0)
    bridge_direction += 8;
  int32_t g = bridge_start;
  for (int32_t i = 0; i < bridge_length; i++, g += bridge_step) {
    map_terrain[g] |= TERRAIN_ROAD;
    map_sprite[g] = bridge_pieces[i];
  }
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  routeBuildWaterGrid();
}

void conBridgeRemove(int32_t g, int32_t mark) {
  int32_t step = 0;
  for (g = conBridgeFirstTile(g, &step); g && conIsBridgeTile(g); g += step) {
    if (mark) {
      map_bitfields[g] |= MAP_BIT_DELETED;
    } else {
      map_terrain[g] &= static_cast<uint16_t>(~TERRAIN_ROAD);
      map_sprite[g] = 0;
    }
  }
}

int32_t conBridgeCountFigures(int32_t g) {
  int32_t step = 0, figures = 0;
  for (g = conBridgeFirstTile(g, &step); g && conIsBridgeTile(g); g += step) {
    // Also takes off the deletion mark a preview may have left, since the bridge may be about to
    // stay.
    map_bitfields[g] &= static_cast<uint8_t>(~MAP_BIT_DELETED);
    figures += map_figure_id[g] != 0;
  }
  return figures;
}

void mapRotateBridges() {
  //                                  0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15
  static const uint8_t turned_back[16] = {0, 2, 3, 4, 1, 6, 5, 8, 9, 10, 7, 12, 11, 13, 15, 14}; // after -2
  // Each table undoes the other: a back turn makes piece 1 into 2 and an on turn makes 2 into 1
  // again. Piece 13 stays 13 in both.
  static const uint8_t turned_on[16] = {0, 4, 1, 2, 3, 6, 5, 10, 7, 8, 9, 12, 11, 13, 15, 14};   // after +2
  const uint8_t* turn = rotation_last_step == 1 ? turned_back : turned_on;
  for (int32_t y = 0; y < map_view.map_height; y++) {
    for (int32_t x = 0; x < map_view.map_width; x++) {
      int32_t g = mapOffset(x, y);
      if ((map_terrain[g] & TERRAIN_WATER) && map_sprite[g] > 0 && map_sprite[g] < 16)
        map_sprite[g] = turn[map_sprite[g]];
    }
  }
}

// ============================================================================
// Gatehouses and arches
// ============================================================================

// 1 when the tile at (x, y) carries a road (tiles off the map carry none).
static int conRoadAt(int32_t x, int32_t y) {
  return mapInside(x, y) && (map_terrain[mapOffset(x, y)] & TERRAIN_ROAD) ? 1 : 0;
}

int32_t conGatehouseOrientation(int32_t x, int32_t y) {
  conShiftOrigin(2, &x, &y);
  int a = conRoadAt(x, y), b = conRoadAt(x + 1, y), c = conRoadAt(x, y + 1), d = conRoadAt(x + 1, y + 1);
  int n = a + b + c + d;
  // With a b over c d, a and c or b and d form a column and give 1, a and b or c and d form a row
  // and give 2; a diagonal pair decides nothing and gives 0.
  if (n == 2) {
    if ((a && d) || (b && c))
      return 0;
    if ((a && c) || (b && d))
      return 1;
    return 2;
  }
  if (n != 4)
    return 0;
  // With all four tiles road, the tiles outside decide. Road to the north or south alone gives 1,
  // to the east or west alone gives 2, and a crossing or an isolated block gives 0.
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
  // The centre is read but not counted, so an arch may also close a one-tile gap between two road
  // ends.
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
  // The tiles in front of both openings get road only where they are clear, so nothing standing
  // there is overwritten. With orientation 0 just the four tiles underneath carry it.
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
      // Road stays only on the middle line that runs through the arch; the bit is taken off the
      // six tiles on its sides.
      int on_road = orientation == 1 ? c == 1 : r == 1;
      if (on_road)
        map_terrain[offset] |= TERRAIN_ROAD;
      else
        map_terrain[offset] &= static_cast<uint16_t>(~TERRAIN_ROAD);
    }
  }
}
