// route.h: the passability grids, the breadth-first route floods over them, the paths walked back
// over a flood's distances, the construction crossing tests and the direction routines.
#pragma once

#include <cstdint>

#include "map/map.h"

// ============================================================================
// Passability grids (route.cpp)
// ============================================================================

// Values of the grids. The floods read them as signed bytes: 0..127 pass, 128..255 do not.
enum route_value : uint8_t {
  ROUTE_ROAD = 0,        // walker and land: road; land: open ground; water: open water; wall: wall top
  ROUTE_BUILDING = 1,    // land: a building's tiles
  ROUTE_ROUGH = 2,       // rubble, ramps, parks, fort grounds; land: also aqueducts
  ROUTE_WALL = 3,        // land: wall
  ROUTE_CLEAR = 4,       // walker: clear land; land: gatehouse and tower tiles
  ROUTE_FORT = 5,        // land: a fort
  ROUTE_INLET = 252,     // walker: the four inlet tiles of a reservoir
  ROUTE_AQUEDUCT = 253,  // walker: an aqueduct piece a road may cross; water: under a low bridge
  ROUTE_MAP_EDGE = 254,  // water: the outermost row or column of the block
  ROUTE_BLOCKED = 255,
};

// Rebuilt whole from the map by their builders; not saved. Every cell outside the playable
// block holds ROUTE_BLOCKED, so no flood leaves the block.
extern uint8_t map_routing_walker[MAP_GRID_CELLS]; // walkers of the city
extern uint8_t map_routing_land[MAP_GRID_CELLS];   // soldiers, enemies and animals
extern uint8_t map_routing_water[MAP_GRID_CELLS];  // boats
extern uint8_t map_routing_wall[MAP_GRID_CELLS];   // sentries on the wall tops: 0 or 255
extern int16_t map_routing_distance[MAP_GRID_CELLS]; // result of the last flood: 0 never entered,
                                                     // 1 the source, -1 refused by a construction flood
extern uint8_t map_routing_visits[MAP_GRID_CELLS];   // boat flood: re-queue turns of map-edge tiles

// Tiles marked as covered by a building that stands nowhere, turned back into grass by the walker
// grid builder (logged at exit).
extern int32_t manmade_removed_count;

// Each rebuilds its grid from the current map. The walker builder also repairs stray building
// tiles (a building mark without a building record) into grass.
void routeBuildWalkerGrid();
void routeBuildLandGrid();
void routeBuildWaterGrid();
// Depends on view_orientation: a wall tile is a wall top when the 2x2 block it closes toward the
// back of the view is all wall or gatehouse.
void routeBuildWallGrid();
// Fills the walker grid with ROUTE_BLOCKED (while a map is being set up).
void routeClearWalkerGrid();
// Counts the changes of the walker grid (both routines above count one); the floods keep results
// for as long as it stays the same.
extern int32_t route_walker_stamp;

// ============================================================================
// Floods (route_flood.cpp)
// ============================================================================

constexpr int32_t ROUTE_QUEUE_SIZE = MAP_GRID_CELLS;  // every tile fits: the ring never drops one
constexpr int32_t ROUTE_WATER_STEP_LIMIT = 50000;     // tiles a water flood takes from its queue

extern int16_t route_queue[ROUTE_QUEUE_SIZE]; // ring of grid offsets shared by every flood
extern int32_t route_queue_head;              // next entry to expand
extern int32_t route_queue_tail;              // where the next tile is queued
extern int32_t route_source;                  // grid offset of the last flood's source
extern int32_t routings;                      // floods run (the debug panel shows it)
extern int32_t routings_land;                 // runs of routeFloodLand
// New game: both counters start again at 0, so that one start and one set of inputs give one
// state whatever ran before in the process.
void routeResetCounters();

// Every flood first clears map_routing_distance, gives the source distance 1 and every tile it
// enters the distance of the tile it came from plus one (plus an extra cost where said). Source
// and destination are map coordinates. A destination outside the playable block means none: the
// flood covers everything it can reach. A source outside the block runs no flood and returns 0.
// The result of a flood with a destination is 1 when the destination was reached.

// Walker grid values 0..127.
int routeFloodWalker(int32_t sx, int32_t sy, int32_t dx, int32_t dy);
// As routeFloodWalker, but the first refused neighbour that is a wall or an aqueduct is opened
// (its terrain keeps only the bits a footprint keeps) and the flood stops there: 0 then.
int routeFloodOpenBlocked(int32_t sx, int32_t sy, int32_t dx, int32_t dy);
// Walker grid values 0..127 on tiles where no figure of the city's side is fighting.
int routeFloodWalkerAvoidFights(int32_t sx, int32_t sy, int32_t dx, int32_t dy);
// Walker grid values 0..2: roads, parks, rubble, ramps and fort grounds.
int routeFloodWalkerRoads(int32_t sx, int32_t sy, int32_t dx, int32_t dy);
// Wall grid values 0..2.
int routeFloodWall(int32_t sx, int32_t sy, int32_t dx, int32_t dy);
// Land grid for soldiers and enemies, avoiding tiles where an invader fights. building 0: values
// 0..4, stopping after limit tiles were expanded. building not 0: values 0 and 2 and the tiles of
// that building (value 1), without a limit.
int routeFloodLand(int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t building, int32_t limit);
// Land grid values 0..127.
int routeFloodLandAny(int32_t sx, int32_t sy, int32_t dx, int32_t dy);
// The flood under a dragged road (aqueduct 0) or aqueduct (aqueduct 1) from (x, y), without a
// destination: 0 when the start tile is refused (the distances cleared), else 1. Refused tiles
// that a crossing test turned down hold -1.
int routeFloodConstruction(int32_t x, int32_t y, int32_t aqueduct);
// The flood under a dragged wall: clear land only. Always 1.
int routeFloodWallConstruction(int32_t x, int32_t y);
// Boats: water values other than 255 and 253; entering a map-edge tile costs 4 more and such a
// tile is expanded only on its fifth turn in the queue. 0 when the start tile is blocked.
int routeFloodWater(int32_t x, int32_t y);
// Water values other than 255, eight neighbours. 0 when the start tile is blocked.
int routeFloodWater8(int32_t x, int32_t y);

// 1 unless a figure on the tile is an invader (A) or of the city's side (B) and is fighting.
int routeTileFreeOfFightA(int32_t grid_offset);
int routeTileFreeOfFightB(int32_t grid_offset);

// ---- construction crossing tests (read the distances of the flood under way) ----

// 1 when a road may cross the aqueduct on the tile.
int routeAqueductCanCross(int32_t grid_offset);
// 1 when an aqueduct may cross the road on the tile (straight road pieces only).
int routeRoadCanTakeAqueduct(int32_t grid_offset);
// Offset in the aqueduct image group that the preview draws for a planned aqueduct on the tile.
int32_t routeAqueductImageOffset(int32_t grid_offset);

// ============================================================================
// Paths and directions (route_path.cpp)
// ============================================================================

constexpr int32_t ROUTE_PATH_MAX = 500; // directions a path may store; paths hold at most 499

// Directions: 0 north (y - 1), 1 north-east, 2 east (x + 1), ... 7 north-west; 8 "here".
constexpr int32_t ROUTE_DIRECTION_HERE = 8;
extern const int8_t direction_xy[8][2]; // (dx, dy) by direction

extern uint8_t route_path_buffer[ROUTE_PATH_MAX]; // directions of the path being walked back

// Walks from (x, y) back to the source (sx, sy) over the last flood's distances and writes the
// path into row slot of route_directions, source to destination. mode 8 steps in eight
// directions, any other mode in four. The number of directions, 0 on failure (no way back, the
// destination is the source, a distance of 998 or more, 500 directions, a slot outside 1..599).
int32_t routeBuildPath(int32_t mode, int32_t slot, int32_t sx, int32_t sy, int32_t x, int32_t y);
// 1 when along the walk of routeBuildPath(8, ...) from (x, y) no neighbour of a walked tile that
// the last flood left at 0 and would have entered (the road rule when roads_only, else the walker
// rule) can lie nearer the source than that tile, given that the flood entered every such tile
// whose distance minus 1 plus its x and y steps from (x, y) stays within limit.
int routePathBandHolds(int32_t sx, int32_t sy, int32_t x, int32_t y, int32_t limit, int roads_only);
// routeBuildPath(8, slot, sx, sy, x, y) right after the flood whose band check walked that very
// path (its walk is kept until the next flood or walk): the walk is not done twice. -1 when no
// such walk is kept; the caller then builds the path.
int32_t routeTakeCheckedPath(int32_t slot, int32_t sx, int32_t sy, int32_t x, int32_t y);
// Forgets the kept walk: every flood and every change of the distances calls it.
void routeForgetCheckedPath();
// The same for boats (eight directions); ties between equal distances go by a random pick drawn
// once per walk, compared per tile with the tile's random byte when tile_random is 1.
int32_t routeBuildWaterPath(int32_t slot, int32_t sx, int32_t sy, int32_t x, int32_t y, int32_t tile_random);
// Walks back from (x, y) like routeBuildPath until it stands on a tile whose distance is at
// most distance; 1 with that tile in map_query_x and map_query_y, 0 when none comes.
int routeFindPathPoint(int32_t mode, int32_t sx, int32_t sy, int32_t x, int32_t y, int32_t distance);

// What routeApplyPath does on every tile of a construction line.
enum route_apply_kind : int32_t {
  ROUTE_APPLY_ROAD = 0,
  ROUTE_APPLY_WALL = 1,
  ROUTE_APPLY_AQUEDUCT = 2,
  ROUTE_APPLY_AQUEDUCT_IMAGE = 3, // the aqueduct image only
  ROUTE_APPLY_COUNT = 4,          // counts the tiles in construction_tiles
};
constexpr int32_t ROUTE_APPLY_STEPS_MAX = 400; // a line holds at most 399 tiles

// Walks back from (x, y) to (sx, sy) over a construction flood, preferring straight runs, and
// acts on every tile. 1 when it arrived, 0 when the way broke or grew too long.
int routeApplyPath(int32_t sx, int32_t sy, int32_t x, int32_t y, int32_t kind);

// Direction from (x1, y1) toward (x2, y2): eight directions (8 on the same tile), eight
// directions by the slope (pure axes within a ratio of 4), or sixteen directions 0..15 clockwise
// from north.
int32_t routeDirection8(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t routeDirection8Coarse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t routeDirection16(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
