// route_path.cpp: paths walked back over a flood's distances, construction lines laid along
// them, and the direction routines.
#include "map/route.h"

#include <cstdlib>

#include "engine/util.h"
#include "figures/fig.h"
#include "map/con.h"
#include "map/map_terrain.h"

const int8_t direction_xy[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

uint8_t route_path_buffer[ROUTE_PATH_MAX];

constexpr int32_t ROUTE_PATH_DISTANCE_MAX = 998; // walks start only below this distance

// ============================================================================
// Walking back
// ============================================================================

// How a walk back picks among neighbours of equal distance.
enum route_tie_rule : int32_t {
  ROUTE_TIE_PREFERRED = 0, // the direction toward the source, else the first found
  ROUTE_TIE_RANDOM = 1,    // only when the walk's random pick matches the tile's
};

// One walk back from (x, y) toward the source. It ends with 1 on the first tile of distance 1
// (the source); before each step from any other tile it calls stop(tile, x, y) and ends with 1
// when that says so. 0 when no neighbour qualifies or when the path would reach ROUTE_PATH_MAX
// directions. The reverse directions go into route_path_buffer and their number into *count.
// The band check's last complete walk: its ends, what routeWalkBack returned and the directions
// it left in route_path_buffer. Valid until the next flood or the next walk.
static struct {
  int valid;
  int32_t sx, sy, x, y;
  int ok;
  int32_t count;
} route_checked_walk;

void routeForgetCheckedPath() { route_checked_walk.valid = 0; }

template <class Stop>
static int routeWalkBack(int32_t mode, int32_t sx, int32_t sy, int32_t x, int32_t y, int32_t tie_rule,
                         int32_t tile_random, int32_t* count, Stop stop) {
  // The grid steps by direction, as direction_offsets holds them: constants let the compiler
  // write the neighbour loop out.
  static constexpr int32_t offsets[8] = {-MAP_GRID_SIZE,     -MAP_GRID_SIZE + 1, 1, MAP_GRID_SIZE + 1,
                                         MAP_GRID_SIZE, MAP_GRID_SIZE - 1, -1, -MAP_GRID_SIZE - 1};
  const int32_t walk_pick = random_7bit & 3; // drawn once per walk
  route_checked_walk.valid = 0; // route_path_buffer is written anew
  int32_t c = mapOffset(x, y);
  int32_t previous = -1;
  *count = 0;
  for (;;) {
    if (map_routing_distance[c] <= 1)
      return 1;
    if (stop(c, x, y))
      return 1;
    // The direction toward the source decides ties only: it is worked out at the first tie.
    int32_t preferred = -1;
    const int32_t tile_pick = tile_random ? map_random[c] & 3 : walk_pick;
    int32_t best = map_routing_distance[c];
    int32_t chosen = -1;
    auto consider = [&](int32_t dir) {
      if (dir == previous)
        return;
      int32_t dn = map_routing_distance[c + offsets[dir]];
      if (dn <= 0) // never entered, or refused by a construction flood
        return;
      if (dn < best) {
        best = dn;
        chosen = dir;
      } else if (dn == best) {
        if (tie_rule == ROUTE_TIE_RANDOM) {
          if (walk_pick == tile_pick)
            chosen = dir;
        } else if (chosen < 0) {
          chosen = dir;
        } else {
          if (preferred < 0)
            preferred = routeDirection8(x, y, sx, sy);
          if (dir == preferred)
            chosen = dir;
        }
      }
    };
    consider(0);
    if (mode == 8)
      consider(1);
    consider(2);
    if (mode == 8)
      consider(3);
    consider(4);
    if (mode == 8)
      consider(5);
    consider(6);
    if (mode == 8)
      consider(7);
    if (chosen < 0)
      return 0;
    c += offsets[chosen];
    x += direction_xy[chosen][0];
    y += direction_xy[chosen][1];
    previous = (chosen + 4) & 7;
    route_path_buffer[*count] = static_cast<uint8_t>(previous);
    if (++*count == ROUTE_PATH_MAX)
      return 0;
  }
}

// Copies the walked-back directions into the slot's row in walking order.
static void routeStorePath(int32_t slot, int32_t count) {
  for (int32_t i = 0; i < count; i++)
    route_directions[slot][i] = route_path_buffer[count - 1 - i];
}

// The checks shared by the path builders: a slot and a walkable start tile.
static int routePathStart(int32_t slot, int32_t x, int32_t y) {
  if (slot <= 0 || slot >= ROUTE_SLOT_COUNT || !mapInside(x, y))
    return 0;
  int32_t c = mapOffset(x, y);
  route_source = c;
  int32_t d = map_routing_distance[c];
  return d > 1 && d < ROUTE_PATH_DISTANCE_MAX;
}

int32_t routeBuildPath(int32_t mode, int32_t slot, int32_t sx, int32_t sy, int32_t x, int32_t y) {
  if (!routePathStart(slot, x, y))
    return 0;
  int32_t count = 0;
  if (!routeWalkBack(mode, sx, sy, x, y, ROUTE_TIE_PREFERRED, 0, &count,
                     [](int32_t, int32_t, int32_t) { return 0; }))
    return 0;
  routeStorePath(slot, count);
  return count;
}

int32_t routeBuildWaterPath(int32_t slot, int32_t sx, int32_t sy, int32_t x, int32_t y, int32_t tile_random) {
  if (!routePathStart(slot, x, y))
    return 0;
  int32_t count = 0;
  if (!routeWalkBack(8, sx, sy, x, y, ROUTE_TIE_RANDOM, tile_random == 1, &count,
                     [](int32_t, int32_t, int32_t) { return 0; }))
    return 0;
  routeStorePath(slot, count);
  return count;
}

int routePathBandHolds(int32_t sx, int32_t sy, int32_t x, int32_t y, int32_t limit, int roads_only) {
  if (!mapInside(x, y))
    return 1;
  int32_t d = map_routing_distance[mapOffset(x, y)];
  if (d < 2 || d >= ROUTE_PATH_DISTANCE_MAX)
    return 1; // routeBuildPath walks nothing
  const int32_t tx = x, ty = y;
  int held = 1;
  int32_t count = 0;
  int ok = routeWalkBack(8, sx, sy, x, y, ROUTE_TIE_PREFERRED, 0, &count, [&](int32_t c, int32_t cx, int32_t cy) {
    int32_t dc = map_routing_distance[c];
    // A neighbour is at most two x and y steps farther from (x, y): one left out of the band
    // sits next to a tile within a step of the band's edge only.
    if (dc - 1 + std::abs(cx - tx) + std::abs(cy - ty) < limit - 1)
      return 0;
    for (int32_t dir = 0; dir < 8; dir++) {
      int32_t n = c + direction_offsets[dir];
      if (map_routing_distance[n] != 0)
        continue;
      uint8_t v = map_routing_walker[n];
      if (roads_only ? v > ROUTE_ROUGH : static_cast<int8_t>(v) < 0)
        continue; // never entered by the flood
      // Left out of the band: (dn - 1) + straight > limit, so dn >= limit + 2 - straight; or
      // farther from the source than the destination, which is no nearer than this tile.
      int32_t straight = std::abs(cx + direction_xy[dir][0] - tx) + std::abs(cy + direction_xy[dir][1] - ty);
      if (limit + 2 - straight <= dc) {
        held = 0;
        return 1;
      }
    }
    return 0;
  });
  if (held) // the walk went the whole way routeBuildPath(8, ...) goes: it is kept
    route_checked_walk = {1, sx, sy, x, y, ok, count};
  return held;
}

int32_t routeTakeCheckedPath(int32_t slot, int32_t sx, int32_t sy, int32_t x, int32_t y) {
  const auto& w = route_checked_walk;
  if (!w.valid || w.sx != sx || w.sy != sy || w.x != x || w.y != y)
    return -1;
  if (!routePathStart(slot, x, y)) // as routeBuildPath starts
    return 0;
  if (!w.ok)
    return 0;
  routeStorePath(slot, w.count);
  return w.count;
}

int routeFindPathPoint(int32_t mode, int32_t sx, int32_t sy, int32_t x, int32_t y, int32_t distance) {
  if (!mapInside(x, y))
    return 0;
  int32_t d = map_routing_distance[mapOffset(x, y)];
  if (d < 2 || d >= ROUTE_PATH_DISTANCE_MAX)
    return 0;
  // Arriving at the source without passing such a tile is a failure.
  int found = 0;
  int32_t count = 0;
  routeWalkBack(mode, sx, sy, x, y, ROUTE_TIE_PREFERRED, 0, &count, [distance, &found](int32_t c, int32_t tx, int32_t ty) {
    map_query_x = tx;
    map_query_y = ty;
    found = map_routing_distance[c] <= distance;
    return found;
  });
  return found;
}

// ============================================================================
// Construction lines
// ============================================================================

int routeApplyPath(int32_t sx, int32_t sy, int32_t x, int32_t y, int32_t kind) {
  // The four directions tried by the direction toward the source, straight runs first.
  static const int32_t order[4][4] = {
      {0, 2, 6, 4}, // toward north or north-east: north, east, west, south
      {2, 4, 0, 6}, // east or south-east: east, south, north, west
      {4, 6, 2, 0}, // south or south-west: south, west, east, north
      {6, 0, 4, 2}, // west or north-west: west, north, south, east
  };
  construction_tiles = 0;
  if (!mapInside(x, y))
    return 0;
  int32_t c = mapOffset(x, y);
  for (int32_t steps = 1; steps < ROUTE_APPLY_STEPS_MAX; steps++) {
    if (map_routing_distance[c] <= 0)
      return 0;
    switch (kind) {
    case ROUTE_APPLY_ROAD: mapSetRoad(x, y, 1); break;
    case ROUTE_APPLY_WALL: mapSetWall(x, y, 1); break;
    case ROUTE_APPLY_AQUEDUCT: mapSetAqueduct(x, y); break;
    case ROUTE_APPLY_AQUEDUCT_IMAGE: mapAqueductImage(x, y, 1); break;
    default: construction_tiles++; break;
    }
    int32_t dir = routeDirection8(x, y, sx, sy);
    if (dir == ROUTE_DIRECTION_HERE)
      return 1;
    int32_t moved = -1;
    for (int32_t candidate : order[dir / 2]) {
      int32_t dn = map_routing_distance[c + direction_offsets[candidate]];
      if (dn > 0 && dn < map_routing_distance[c]) {
        moved = candidate;
        break;
      }
    }
    if (moved < 0)
      return 0;
    c += direction_offsets[moved];
    x += direction_xy[moved][0];
    y += direction_xy[moved][1];
  }
  return 0;
}

// ============================================================================
// Directions
// ============================================================================

int32_t routeDirection8(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x2 < x1)
    return y2 < y1 ? 7 : y2 == y1 ? 6 : 5;
  if (x2 == x1)
    return y2 < y1 ? 0 : y2 > y1 ? 4 : ROUTE_DIRECTION_HERE;
  return y2 < y1 ? 1 : y2 == y1 ? 2 : 3;
}

// The slope ratio of the direction routines: dx * 100 / dy when the way runs more along x,
// -(dy * 100 / dx) when it runs more along y, 100 on the diagonal.
static int32_t routeSlope(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
  if (dx > dy)
    return dy == 0 ? 0 : dx * 100 / dy;
  if (dx < dy)
    return dx == 0 ? 0 : -(dy * 100 / dx);
  return 100;
}

int32_t routeDirection8Coarse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x2 == x1)
    return y2 > y1 ? 4 : 0;
  if (y2 == y1)
    return x2 > x1 ? 2 : 6;
  int32_t r = routeSlope(x1, y1, x2, y2);
  int32_t horizontal = x2 > x1 ? 2 : 6;
  int32_t vertical = y2 > y1 ? 4 : 0;
  if (r >= 400)
    return horizontal;
  if (r <= -400)
    return vertical;
  if (x2 > x1)
    return y2 < y1 ? 1 : 3;
  return y2 < y1 ? 7 : 5;
}

int32_t routeDirection16(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (x2 == x1)
    return y2 > y1 ? 8 : 0;
  if (y2 == y1)
    return x2 > x1 ? 4 : 12;
  int32_t r = routeSlope(x1, y1, x2, y2);
  // Index 0..4 from the horizontal toward the vertical.
  int32_t step = r >= 500 ? 0 : r >= 200 ? 1 : r > -200 ? 2 : r > -500 ? 3 : 4;
  if (x2 > x1)
    return y2 < y1 ? 4 - step : 4 + step;   // north-east 4..0, south-east 4..8
  return y2 < y1 ? (12 + step) & 15 : 12 - step; // north-west 12..16 (0), south-west 12..8
}
