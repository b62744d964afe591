// map_query.cpp: map queries over footprints, the areas around them and their neighbour lists.
#include "map/map_query.h"

#include <algorithm>

#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/scn.h"

// ============================================================================
// Neighbour lists and safe reads
// ============================================================================

// The row above left to right, the right column top to bottom, the row below right to left and
// the left column bottom to top; unused entries stay (0, 0) and the list length is 4s.
static constexpr footprint_neighbour_table mapBuildNeighbourTable() {
  // Built at compile time. The index n runs on through the four loops, and corner tiles are left
  // out. For s = 2 the list is (0,-1) (1,-1) (2,0) (2,1) (1,2) (0,2) (-1,1) (-1,0).
  footprint_neighbour_table t{};
  for (int s = 1; s <= 5; s++) {
    int n = 0;
    for (int i = 0; i < s; i++, n++) { t.xy[s][n][0] = static_cast<int8_t>(i); t.xy[s][n][1] = -1; }
    for (int i = 0; i < s; i++, n++) { t.xy[s][n][0] = static_cast<int8_t>(s); t.xy[s][n][1] = static_cast<int8_t>(i); }
    for (int i = s - 1; i >= 0; i--, n++) { t.xy[s][n][0] = static_cast<int8_t>(i); t.xy[s][n][1] = static_cast<int8_t>(s); }
    for (int i = s - 1; i >= 0; i--, n++) { t.xy[s][n][0] = -1; t.xy[s][n][1] = static_cast<int8_t>(i); }
  }
  return t;
}
constexpr footprint_neighbour_table footprint_neighbour_xy = mapBuildNeighbourTable();

// The same lists as grid offset steps dx + 162 dy.
struct footprint_neighbour_step_table {
  int16_t at[6][FOOTPRINT_NEIGHBOURS_MAX];
};
// A step may be added to the top-left tile's offset only while the neighbour stays inside the
// grid: past a row's end the sum would name a tile of the next row. mapVisitNeighbours tests the
// footprint for this before it uses the table. For s = 2, entry 0 is -162 and entry 2 is 2.
static constexpr footprint_neighbour_step_table mapBuildNeighbourSteps() {
  footprint_neighbour_step_table t{};
  for (int s = 1; s <= 5; s++)
    for (int i = 0; i < 4 * s; i++)
      t.at[s][i] = static_cast<int16_t>(footprint_neighbour_xy.xy[s][i][0] + MAP_GRID_SIZE * footprint_neighbour_xy.xy[s][i][1]);
  return t;
}
static constexpr footprint_neighbour_step_table footprint_neighbour_steps = mapBuildNeighbourSteps();

// The start offset is split into column and row so that each can be tested alone. A plain sum
// would turn a column of -1 into the last column of the row above and pass as valid.
int32_t mapGridOffsetSafe(int32_t x, int32_t y) {
  int32_t gx = map_view.map_start % MAP_GRID_SIZE + x;
  int32_t gy = map_view.map_start / MAP_GRID_SIZE + y;
  if (gx < 0 || gy < 0 || gx >= MAP_GRID_SIZE || gy >= MAP_GRID_SIZE)
    return -1;
  return gy * MAP_GRID_SIZE + gx;
}

uint16_t mapTerrainSafe(int32_t x, int32_t y) {
  int32_t offset = mapGridOffsetSafe(x, y);
  return offset < 0 ? TERRAIN_OUTSIDE : map_terrain[offset];
}

// A lower rank is better. The callers start their search at 12, so an unlisted road with its 11
// still beats having no road at all.
int32_t mapRoadNetworkRank(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset) || city_index < 0 || city_index >= CITY_RECORD_COUNT)
    return 11;
  int32_t network = map_road_network[grid_offset];
  const city_record& city = city_records[city_index];
  // Only listed networks count: an empty entry (size 0) names no network, so a road laid since
  // the last labelling (id 0) is unlisted.
  for (int32_t i = 0; i < 10; i++)
    if (city.road_networks[i].size > 0 && city.road_networks[i].id == network)
      return i;
  return 11;
}

// The side clamped into the neighbour table.
static int32_t mapSideClamped(int32_t s) { return s < 1 ? 1 : s > 5 ? 5 : s; }

// These two globals are shared by the queries here, so a caller has to read them before it runs
// another query.
static void mapSetQuery(int32_t x, int32_t y) {
  map_query_x = x;
  map_query_y = y;
}

// ============================================================================
// Grown areas
// ============================================================================

namespace {

// The clipped square of a footprint grown by r.
struct map_area {
  int32_t x0, y0, x1, y1;
};

// The side is not clamped here, unlike in the neighbour list. With x = 3, s = 2 and r = 5 the
// columns run from 0 (clipped from -2) to 9.
map_area mapGrownArea(int32_t x, int32_t y, int32_t s, int32_t r) {
  return {std::max(x - r, 0), std::max(y - r, 0), std::min(x + s + r - 1, map_view.map_width - 1),
          std::min(y + s + r - 1, map_view.map_height - 1)};
}

// Scans the area for the first tile that the test accepts; leaves it in the query (and its offset
// in map_current_offset when set_current), or the query one past the area's corner.
template <typename Test> int mapScanArea(const map_area& a, int set_current, Test test) {
  for (int32_t ty = a.y0; ty <= a.y1; ty++) {
    for (int32_t tx = a.x0; tx <= a.x1; tx++) {
      int32_t offset = mapOffset(tx, ty);
      if (!test(offset))
        continue;
      mapSetQuery(tx, ty);
      // On a miss map_current_offset keeps its old value even when set_current is 1, so only a
      // result of 1 makes it meaningful.
      if (set_current)
        map_current_offset = offset;
      return 1;
    }
  }
  // The corner is the clipped one: an area reaching the right edge of a map 40 wide leaves 40 as
  // x, which is not a tile of the map.
  mapSetQuery(a.x1 + 1, a.y1 + 1);
  return 0;
}

} // namespace

int mapHasRoadAround(int32_t x, int32_t y, int32_t s, int32_t r) {
  return mapScanArea(mapGrownArea(x, y, s, r), 1, [](int32_t o) { return (map_terrain[o] & TERRAIN_ROAD) != 0; });
}

// Growing the radius one step at a time finds a road on the nearest ring first. A single scan at
// radius n would return the topmost road instead. With n below 1 nothing is scanned and the query
// stays as it was.
int mapHasRoadWithin(int32_t x, int32_t y, int32_t s, int32_t n) {
  for (int32_t r = 1; r <= n; r++)
    if (mapHasRoadAround(x, y, s, r))
      return 1;
  return 0;
}

int mapHasWallWalkAround(int32_t x, int32_t y, int32_t s, int32_t r) {
  return mapScanArea(mapGrownArea(x, y, s, r), 1, [](int32_t o) { return map_routing_wall[o] == 0; });
}

// Radius by radius as in mapHasRoadWithin, so the tile left in the query lies on the nearest ring
// that has one.
int mapHasWallWalkWithin(int32_t x, int32_t y, int32_t s, int32_t n) {
  for (int32_t r = 1; r <= n; r++)
    if (mapHasWallWalkAround(x, y, s, r))
      return 1;
  return 0;
}

int mapHasFlagWithin(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t bits) {
  return mapScanArea(mapGrownArea(x, y, s, r), 0, [bits](int32_t o) { return (map_terrain[o] & bits) != 0; });
}

// Searches for a counterexample and negates the result. On 0 the query holds the first tile with
// none of the bits; on 1 it lies one past the corner. An area clipped to nothing gives 1.
int mapAllTilesHaveFlag(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t bits) {
  return !mapScanArea(mapGrownArea(x, y, s, r), 0, [bits](int32_t o) { return (map_terrain[o] & bits) == 0; });
}

// Radius 0 keeps the area to the footprint itself, still clipped to the map.
int mapAreaHasFlag(int32_t x, int32_t y, int32_t s, uint16_t bits) {
  return mapScanArea(mapGrownArea(x, y, s, 0), 1, [bits](int32_t o) { return (map_terrain[o] & bits) != 0; });
}

// The whole terrain word must be 0, so a road tile does not count as clear. An except of -1
// excludes nothing, as no offset is negative.
int mapFindClearTileWithin(int32_t x, int32_t y, int32_t s, int32_t r, int32_t except) {
  return mapScanArea(mapGrownArea(x, y, s, r), 0,
                     [except](int32_t o) { return o != except && map_terrain[o] == 0; });
}

void mapOrFlagsAround(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t bits) {
  map_area a = mapGrownArea(x, y, s, r);
  for (int32_t ty = a.y0; ty <= a.y1; ty++)
    for (int32_t tx = a.x0; tx <= a.x1; tx++)
      map_terrain[mapOffset(tx, ty)] |= bits;
}

// The mask names the bits to keep: to clear a bit, pass its complement. Passing the bit itself
// would wipe the others.
void mapAndFlagsAround(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t mask) {
  map_area a = mapGrownArea(x, y, s, r);
  for (int32_t ty = a.y0; ty <= a.y1; ty++)
    for (int32_t tx = a.x0; tx <= a.x1; tx++)
      map_terrain[mapOffset(tx, ty)] &= mask;
}

// ============================================================================
// The neighbour list
// ============================================================================

namespace {

// Calls visit (index, x, y, grid offset) for each neighbour in list order until it returns true;
// the index of that neighbour, or -1 with *looked at the count visited.
template <typename Visit> int32_t mapVisitNeighbours(int32_t x, int32_t y, int32_t s, Visit visit, int32_t* looked = nullptr) {
  // A side above 5 is searched as a 5x5 from the same top-left tile, since the table has no longer
  // lists.
  s = mapSideClamped(s);
  int32_t n = 4 * s;
  // The footprint's grid column and row once for the list: mapGridOffsetSafe's sums per tile.
  const int32_t gx0 = map_view.map_start % MAP_GRID_SIZE + x, gy0 = map_view.map_start / MAP_GRID_SIZE + y;
  // The list reaches one column and row before the footprint and column and row s after its start,
  // so these four tests cover it. With s = 3, column 158 passes (158 + 3 = 161) and column 159
  // takes the slower loop below.
  if (gx0 >= 1 && gy0 >= 1 && gx0 + s < MAP_GRID_SIZE && gy0 + s < MAP_GRID_SIZE) {
    // Every neighbour lies in the grids (as for any footprint in the block, which the grids'
    // border surrounds): the list by its offset steps, without a test per tile.
    const int32_t base = gy0 * MAP_GRID_SIZE + gx0;
    for (int32_t i = 0; i < n; i++) {
      const int32_t dx = footprint_neighbour_xy.xy[s][i][0], dy = footprint_neighbour_xy.xy[s][i][1];
      if (visit(x + dx, y + dy, base + footprint_neighbour_steps.at[s][i]))
        return i;
    }
    if (looked)
      *looked = n;
    return -1;
  }
  // Cells beyond the grids are skipped but still use up their index, so a returned index matches
  // the table entry on both paths. The count in *looked is likewise the full 4s.
  for (int32_t i = 0; i < n; i++) {
    const int32_t dx = footprint_neighbour_xy.xy[s][i][0], dy = footprint_neighbour_xy.xy[s][i][1];
    const int32_t gx = gx0 + dx, gy = gy0 + dy;
    if (gx < 0 || gy < 0 || gx >= MAP_GRID_SIZE || gy >= MAP_GRID_SIZE)
      continue;
    if (visit(x + dx, y + dy, gy * MAP_GRID_SIZE + gx))
      return i;
  }
  if (looked)
    *looked = n;
  return -1;
}

// 1 when the tile is road that can serve as a road access (not under a gatehouse).
int mapIsAccessRoad(int32_t offset) {
  if (!(map_terrain[offset] & TERRAIN_ROAD))
    return 0;
  // The building id is consulted only under the building bit. A road tile covered by another
  // building type is still accepted.
  if (map_terrain[offset] & TERRAIN_BUILDING) {
    int32_t id = map_building_id[offset];
    if (bldIdValid(id) && buildings[id].type == BUILDING_GATEHOUSE)
      return 0;
  }
  return 1;
}

// The best road access among the neighbours of the footprint, kept across calls in *best_rank:
// a neighbour replaces the best so far only with a strictly smaller rank. Once the best is of
// rank 0 no later neighbour can replace it: the list stops there.
void mapBestRoadAccess(int32_t x, int32_t y, int32_t s, int32_t* best_rank) {
  // The visitor's return value only stops the walk; the result travels through *best_rank and the
  // query. The caller must set *best_rank before the first call.
  mapVisitNeighbours(x, y, s, [best_rank](int32_t tx, int32_t ty, int32_t o) {
    if (!mapIsAccessRoad(o))
      return false;
    int32_t rank = mapRoadNetworkRank(o);
    if (rank < *best_rank) {
      *best_rank = rank;
      mapSetQuery(tx, ty);
    }
    return *best_rank == 0;
  });
}

// First pass of the routed road access: reached roads by network rank (to the first of rank 0,
// as above).
void mapBestRoutedRoad(int32_t x, int32_t y, int32_t s, int32_t* best_rank, int32_t* best_offset) {
  // Needs the distances of a routing flood run beforehand; a distance of 0 or less counts as not
  // reached. Gatehouse roads are not excluded here, unlike in mapIsAccessRoad.
  mapVisitNeighbours(x, y, s, [=](int32_t tx, int32_t ty, int32_t o) {
    if (!(map_terrain[o] & TERRAIN_ROAD) || map_routing_distance[o] <= 0)
      return false;
    int32_t rank = mapRoadNetworkRank(o);
    if (rank < *best_rank) {
      *best_rank = rank;
      *best_offset = o;
      mapSetQuery(tx, ty);
    }
    return *best_rank == 0;
  });
}

// Second pass: any reached neighbour by distance from the entry.
void mapBestRoutedTile(int32_t x, int32_t y, int32_t s, int32_t* best_distance, int32_t* best_offset) {
  // There is no early stop, because a later neighbour may be nearer. On equal distances the first
  // in list order stays.
  mapVisitNeighbours(x, y, s, [=](int32_t tx, int32_t ty, int32_t o) {
    int32_t d = map_routing_distance[o];
    if (d <= 0 || d >= *best_distance)
      return false;
    *best_distance = d;
    *best_offset = o;
    mapSetQuery(tx, ty);
    return false;
  });
}

} // namespace

// Answers yes or no only: the query tile is left as it was.
int mapFindWaterAdjacent(int32_t x, int32_t y, int32_t s) {
  return mapVisitNeighbours(x, y, s, [](int32_t, int32_t, int32_t o) { return (map_terrain[o] & TERRAIN_WATER) != 0; }) >= 0;
}

int mapFindWallAdjacent(int32_t x, int32_t y, int32_t s, int32_t* index) {
  int32_t looked = 0;
  int32_t found = mapVisitNeighbours(
      x, y, s, [](int32_t, int32_t, int32_t o) { return (map_terrain[o] & TERRAIN_WALL) != 0; }, &looked);
  // On failure the index becomes 4s, for example 12 for a 3x3, which is one past the last valid
  // entry.
  if (index)
    *index = found >= 0 ? found : looked;
  return found >= 0;
}

int mapFindRoadOrClearAdjacent(int32_t x, int32_t y, int32_t s) {
  return mapVisitNeighbours(x, y, s, [](int32_t tx, int32_t ty, int32_t o) {
           // A road passes whatever other bits its tile has; without the road bit, one bit of
           // TERRAIN_NOT_CLEAR is enough to refuse it.
           if (!(map_terrain[o] & TERRAIN_ROAD) && (map_terrain[o] & TERRAIN_NOT_CLEAR))
             return false;
           mapSetQuery(tx, ty);
           return true;
         }) >= 0;
}

int mapFindOpenWaterAdjacent(int32_t x, int32_t y, int32_t s) {
  return mapVisitNeighbours(x, y, s, [](int32_t tx, int32_t ty, int32_t o) {
           if (!(map_terrain[o] & TERRAIN_WATER) || (map_terrain[o] & TERRAIN_BUILDING))
             return false;
           // mapTerrainSafe is used because these cells can lie two tiles off the footprint and so
           // beyond the grids. There they read as water and do not rule the tile out.
           for (int32_t dy = -1; dy <= 1; dy++)
             for (int32_t dx = -1; dx <= 1; dx++)
               if ((dx || dy) && !(mapTerrainSafe(tx + dx, ty + dy) & TERRAIN_WATER))
                 return false;
           mapSetQuery(tx, ty);
           return true;
         }) >= 0;
}

int mapFindRoutedWaterAdjacent(int32_t x, int32_t y, int32_t s) {
  return mapVisitNeighbours(x, y, s, [](int32_t, int32_t, int32_t o) {
           return (map_terrain[o] & TERRAIN_WATER) && map_routing_distance[o] != 0;
         }) >= 0;
}

int mapFindRoadAccess(int32_t x, int32_t y, int32_t s) {
  // 12 is one above the worst rank, 11, so it doubles as "nothing found". In that case the query
  // keeps its old tile.
  int32_t best = 12;
  mapBestRoadAccess(x, y, s, &best);
  return best < 12;
}

int mapFindRoadAccessHippodrome(int32_t x, int32_t y) {
  // One best rank is carried through the three parts. If the first part finds rank 3, a later part
  // with rank 3 changes nothing, while rank 1 takes over the query.
  int32_t best = 12;
  for (int32_t part = 0; part < 3; part++)
    mapBestRoadAccess(x + 5 * part, y, 5, &best);
  return best < 12;
}

// Ranks play no part here: the first side whose middle tile has the road bit wins, even if a later
// one is on a larger network.
int mapFindRoadAccessMid3(int32_t x, int32_t y) {
  static const int32_t mids[4][2] = {{1, -1}, {3, 1}, {1, 3}, {-1, 1}};
  for (const auto& mid : mids) {
    int32_t offset = mapGridOffsetSafe(x + mid[0], y + mid[1]);
    if (offset >= 0 && (map_terrain[offset] & TERRAIN_ROAD)) {
      mapSetQuery(x + mid[0], y + mid[1]);
      return 1;
    }
  }
  return 0;
}

// The result is shifted by one so that 0 can mean "none" while grid offset 0 stays a possible
// answer. Callers subtract 1 to get the tile.
int32_t mapFindRoadAccessRouted(int32_t x, int32_t y, int32_t s) {
  int32_t rank = 12, offset = -1;
  mapBestRoutedRoad(x, y, s, &rank, &offset);
  if (offset >= 0)
    return offset + 1;
  // 32768 is one above the largest signed 16-bit value, so a distance of 32767 still beats it.
  // This pass runs only when no reached road was found, so offset is still -1 here.
  int32_t distance = 0x7fff + 1;
  mapBestRoutedTile(x, y, s, &distance, &offset);
  return offset >= 0 ? offset + 1 : 0;
}

int32_t mapFindRoadAccessRoutedHippodrome(int32_t x, int32_t y, int32_t s) {
  int32_t rank = 12, offset = -1;
  // The road pass covers all three parts before the distance pass starts, so a reached road beside
  // the last part beats a nearer tile without road beside the first.
  for (int32_t part = 0; part < 3; part++)
    mapBestRoutedRoad(x + 5 * part, y, s, &rank, &offset);
  if (offset >= 0)
    return offset + 1;
  int32_t distance = 0x7fff + 1;
  for (int32_t part = 0; part < 3; part++)
    mapBestRoutedTile(x + 5 * part, y, s, &distance, &offset);
  return offset >= 0 ? offset + 1 : 0;
}

// ============================================================================
// Water and boats
// ============================================================================

int32_t mapReserveDock(int32_t ship) {
  if (city_index < 0 || city_index >= CITY_RECORD_COUNT)
    return 0;
  const city_record& city = city_records[city_index];
  if (city.nof_docks <= 0)
    return 0;
  for (int16_t dock : city.docks_list) {
    if (!bldIdValid(dock))
      continue;
    building& b = buildings[dock];
    // A dock already held by this same ship counts as free, so the ship can be given it again.
    if (b.ship_id != 0 && b.ship_id != ship)
      continue;
    b.ship_id = static_cast<int16_t>(ship);
    // The berth is the tile beyond the middle of one side of a 3x3, and & 3 keeps the index inside
    // the table. A dock at (10, 20) with orientation 1 gives (13, 21).
    static const int32_t berth[4][2] = {{1, -1}, {3, 1}, {1, 3}, {-1, 1}};
    const auto& step = berth[b.shore_orientation & 3];
    mapSetQuery(b.x + step[0], b.y + step[1]);
    return dock;
  }
  return 0;
}

// The wharf is only looked up: unlike mapReserveDock, this writes no ship_id, so a second boat
// asking before that field is set gets the same wharf. Ids start at 1 because 0 is the answer for
// none.
int32_t mapReserveWharf(int32_t boat) {
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != BUILDING_WHARF || (b.ship_id != 0 && b.ship_id != boat))
      continue;
    // Offsets for a 2x2 footprint, so the east and south berths are one tile closer than those of
    // a dock.
    static const int32_t berth[4][2] = {{1, -1}, {2, 1}, {1, 2}, {-1, 1}};
    const auto& step = berth[b.shore_orientation & 3];
    mapSetQuery(b.x + step[0], b.y + step[1]);
    return id;
  }
  return 0;
}

int32_t mapFindDockQueueTile() {
  if (city_index < 0 || city_index >= CITY_RECORD_COUNT)
    return 0;
  const city_record& city = city_records[city_index];
  if (city.nof_docks <= 0)
    return 0;
  // Two steps off the water side, then three.
  static const int32_t steps[2][4][2] = {{{2, -2}, {4, 2}, {2, 4}, {-2, 2}}, {{2, -3}, {5, 2}, {2, 5}, {-3, 2}}};
  // The distance is the outer loop, so the near tile of each listed dock is tried before a far
  // one. A dock at (10, 20) with orientation 0 offers (12, 18), then (12, 17).
  for (const auto& pass : steps) {
    for (int16_t dock : city.docks_list) {
      if (!bldIdValid(dock))
        continue;
      const building& b = buildings[dock];
      const auto& step = pass[b.shore_orientation & 3];
      int32_t tx = b.x + step[0], ty = b.y + step[1];
      int32_t offset = mapGridOffsetSafe(tx, ty);
      // Any figure on the tile makes it taken. The terrain is not looked at, so the tile is only
      // as good as the dock's orientation.
      if (offset < 0 || map_figure_id[offset])
        continue;
      mapSetQuery(tx, ty);
      return dock;
    }
  }
  return 0;
}

int mapNearestFishingPoint(int32_t boat) {
  if (!figIdValid(boat))
    return 0;
  const figure& f = figures[boat];
  // 10000 also acts as a limit: a point that far away or farther is not accepted. The strict test
  // below keeps the earlier of two equally near points.
  int32_t best = 10000, found = 0;
  for (int32_t i = 0; i < SCN_FISHING_POINTS; i++) {
    int32_t px = scenario_active.fishing_points.x[i], py = scenario_active.fishing_points.y[i];
    // An x of 0 or less marks an entry to skip.
    if (px <= 0)
      continue;
    int32_t d = utilTileDistance(f.x, f.y, px, py);
    if (d < best) {
      best = d;
      found = 1;
      mapSetQuery(px, py);
    }
  }
  return found;
}

// 1 when the figure is the first in its tile's list.
static int mapFigureFirstOnTile(const figure& f, int32_t id) {
  // The offset is checked before it indexes the grid. A figure further down the tile's list gets
  // 0, so of several boats on one tile only the first counts as its holder.
  return mapOffsetValid(f.grid_offset) && map_figure_id[f.grid_offset] == id;
}

// A boat that is not first on its tile may stay only if no water tile without figures lies within
// 5 tiles. An invalid id gives 1, so nothing is asked to move.
int mapBoatCanStay(int32_t boat) {
  if (!figIdValid(boat))
    return 1;
  const figure& f = figures[boat];
  if (mapFigureFirstOnTile(f, boat))
    return 1;
  for (int32_t r = 1; r <= 5; r++) {
    // The scan moves the query as a side effect: on a result of 0 it holds the free water tile on
    // the nearest ring, otherwise it may lie one past an area's corner.
    int stay = !mapScanArea(mapGrownArea(f.x, f.y, 1, r), 0, [](int32_t o) {
      return (map_terrain[o] & TERRAIN_WATER) && map_figure_id[o] == 0;
    });
    if (!stay)
      return 0;
  }
  return 1;
}

int mapFindOpenWaterNear(int32_t boat) {
  if (!figIdValid(boat))
    return 0;
  const figure& f = figures[boat];
  // 0 here means that no move is needed, the boat being first on a water tile. The same 0 is
  // returned below when no place is found, so the caller cannot tell the two apart.
  if (mapOffsetValid(f.grid_offset) && (map_terrain[f.grid_offset] & TERRAIN_WATER) && mapFigureFirstOnTile(f, boat))
    return 0;
  for (int32_t r = 1; r <= 5; r++) {
    map_area a = mapGrownArea(f.x, f.y, 1, r);
    for (int32_t ty = a.y0; ty <= a.y1; ty++) {
      for (int32_t tx = a.x0; tx <= a.x1; tx++) {
        int32_t o = mapOffset(tx, ty);
        // A tile whose first figure is this boat is accepted as well as an empty one.
        if (!(map_terrain[o] & TERRAIN_WATER) || (map_figure_id[o] != 0 && map_figure_id[o] != boat))
          continue;
        // Probes the four cells two tiles away to keep the boat off narrow water and shores. The
        // cells one tile away are not tested, and cells beyond the grids read as water.
        if (!(mapTerrainSafe(tx, ty - 2) & TERRAIN_WATER) || !(mapTerrainSafe(tx + 2, ty) & TERRAIN_WATER) ||
            !(mapTerrainSafe(tx, ty + 2) & TERRAIN_WATER) || !(mapTerrainSafe(tx - 2, ty) & TERRAIN_WATER))
          continue;
        mapSetQuery(tx, ty);
        return 1;
      }
    }
  }
  return 0;
}

// ============================================================================
// Wells, quiet spots and rings
// ============================================================================

void mapMarkWellCoverage(int32_t well, int32_t r) {
  if (!bldIdValid(well))
    return;
  // One covered tile is enough to mark a whole building. The flag is only ever set here, so a
  // building that drops out of range keeps it until other code clears it.
  map_area a = mapGrownArea(buildings[well].x, buildings[well].y, 1, r);
  for (int32_t ty = a.y0; ty <= a.y1; ty++) {
    for (int32_t tx = a.x0; tx <= a.x1; tx++) {
      int32_t id = map_building_id[mapOffset(tx, ty)];
      if (bldIdValid(id))
        buildings[id].well_sup = 1;
    }
  }
}

int32_t mapWellUsefulness(int32_t well, int32_t r) {
  if (!bldIdValid(well))
    return 2;
  map_area a = mapGrownArea(buildings[well].x, buildings[well].y, 1, r);
  int seen = 0;
  for (int32_t ty = a.y0; ty <= a.y1; ty++) {
    for (int32_t tx = a.x0; tx <= a.x1; tx++) {
      int32_t o = mapOffset(tx, ty);
      int32_t id = map_building_id[o];
      // A house_size of 0 marks a building that is not a house; such tiles do not affect the
      // answer.
      if (!bldIdValid(id) || buildings[id].house_size == 0)
        continue;
      // One house tile without fountain range settles it, so the scan ends at once. Only after a
      // full scan can the result be 1 or 2.
      if (!(map_terrain[o] & TERRAIN_FOUNTAIN_RANGE))
        return 0;
      seen = 1;
    }
  }
  return seen ? 1 : 2;
}

int mapFindQuietSpot(int32_t x, int32_t y, int32_t loose) {
  map_area a = mapGrownArea(x, y, 1, 4);
  int seen = 0;
  int32_t last_x = 0, last_y = 0;
  for (int32_t ty = a.y0; ty <= a.y1; ty++) {
    for (int32_t tx = a.x0; tx <= a.x1; tx++) {
      int32_t o = mapOffset(tx, ty);
      // A tile with any terrain bit besides meadow or ramp is passed over before danger and
      // desirability are read, so a road or tree on bad ground does not spoil the spot.
      if (map_terrain[o] & ~(TERRAIN_MEADOW | TERRAIN_ACCESS_RAMP))
        continue;
      if (map_danger[o])
        return 0;
      // Strict mode wants exactly 0, so -3 fails there. Loose mode only sets an upper limit: -3, 0
      // and 1 pass and 2 fails.
      if (loose ? map_desirability[o] > 1 : map_desirability[o] != 0)
        return 0;
      seen = 1;
      last_x = tx;
      last_y = ty;
    }
  }
  // The query is written only after the full scan, so a spot refused halfway leaves the previous
  // tile in place.
  if (seen)
    mapSetQuery(last_x, last_y);
  return seen;
}

// 1 when every tile of the ring of the radius around (x, y) that lies inside the map has one of
// the bits.
static int mapRingAll(int32_t x, int32_t y, int32_t radius, uint16_t bits) {
  for (int32_t ty = y - radius; ty <= y + radius; ty++) {
    for (int32_t tx = x - radius; tx <= x + radius; tx++) {
      // The loops walk the full square and this picks its rim: for radius 2, 16 of the 25 tiles.
      // Radius 0 tests the centre tile alone.
      int border = ty == y - radius || ty == y + radius || tx == x - radius || tx == x + radius;
      // Tiles outside the map are skipped, not failed, so a ring lying wholly outside gives 1.
      if (!border || !mapInside(tx, ty))
        continue;
      if (!(map_terrain[mapOffset(tx, ty)] & bits))
        return 0;
    }
  }
  return 1;
}

// One of the two bits is enough per tile, so a ring mixing trees and rock passes.
int mapRingAllTrees(int32_t x, int32_t y, int32_t radius) { return mapRingAll(x, y, radius, TERRAIN_TREE | TERRAIN_ROCK); }
int mapRingAllMeadow(int32_t x, int32_t y, int32_t radius) { return mapRingAll(x, y, radius, TERRAIN_MEADOW); }
