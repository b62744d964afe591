// route_flood.cpp: the breadth-first floods over the passability grids and the crossing tests of
// the construction floods.
#include "map/route.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "view/view.h"

int16_t route_queue[ROUTE_QUEUE_SIZE];
int32_t route_queue_head = 0;
int32_t route_queue_tail = 0;
int32_t route_source = 0;
int32_t routings = 0;
int32_t routings_land = 0;

void routeResetCounters() {
  routings = 0;
  routings_land = 0;
}

// What a flood's rule says of a neighbour not entered yet.
enum route_step : int32_t {
  ROUTE_STEP_SKIP = 0,  // not entered
  ROUTE_STEP_ENTER = 1, // entered at the next distance
  ROUTE_STEP_STOP = 2,  // the flood ends at once
};

static inline int32_t routeQueueNext(int32_t index) { return index + 1 == ROUTE_QUEUE_SIZE ? 0 : index + 1; }

// How many tiles the last flood wrote, every one of them queued once at route_queue[0..n): only
// those are cleared before the next flood. -1 when a flood also wrote tiles it did not queue (the
// construction floods' refused tiles, the water floods' edge tiles queued again): the whole grid
// is cleared then.
static int32_t route_written = -1;

static inline void routeClearDistances() {
  routeForgetCheckedPath();
  if (route_written < 0 || route_written > ROUTE_QUEUE_SIZE) {
    std::memset(map_routing_distance, 0, sizeof(map_routing_distance));
  } else {
    for (int32_t i = 0; i < route_written; i++)
      map_routing_distance[route_queue[i]] = 0;
  }
  route_written = 0;
}

// After a flood that wrote the tiles it queued only: a tail back at 0 went round the whole ring.
static inline void routeNoteQueuedWrites() { route_written = route_queue_tail == 0 ? -1 : route_queue_tail; }

// Grid offset of a flood's source or destination: -1 outside the playable block.
static inline int32_t routeTile(int32_t x, int32_t y) { return mapInside(x, y) ? mapOffset(x, y) : -1; }

static inline void routeQueuePush(int32_t offset) {
  route_queue[route_queue_tail] = static_cast<int16_t>(offset);
  route_queue_tail = routeQueueNext(route_queue_tail);
}

// Starts a flood at source: the source holds distance 1 and is the only tile queued.
static inline void routeFloodBegin(int32_t source) {
  route_source = source;
  map_routing_distance[source] = 1;
  route_queue[0] = static_cast<int16_t>(source);
  route_queue_head = 0;
  route_queue_tail = 1;
}

// The four-neighbour flood shared by the land and walker floods. rule(n, d) decides on each
// neighbour n whose distance is still 0, d being the distance it would take. Stops when the
// destination (-1 none) is taken from the queue, after limit tiles were expanded, when the rule
// says stop, or when the queue runs dry. Every tile is queued once and the flood starts at the
// ring's start, so its ends only move forward and reach the ring's size at most once every cell is
// queued, after which nothing is pushed: they go without the wrap test, and are wrapped once when
// left in route_queue_head and route_queue_tail. They stay in locals while it runs (the compiler
// would otherwise read them back after every store into the grids).
template <class Rule> static inline void routeFloodRun(int32_t source, int32_t destination, int32_t limit, Rule rule) {
  routeFloodBegin(source);
  int32_t head = 0, tail = 1;
  int32_t expanded = 0;
  for (;;) {
    const int32_t t = route_queue[head];
    if (t == destination || expanded == limit)
      break;
    expanded++;
    const int16_t d = static_cast<int16_t>(map_routing_distance[t] + 1);
    // The four neighbours N, E, S, W, written out: 1 when the rule stops the flood.
    auto visit = [&](int32_t n) {
      if (map_routing_distance[n] != 0)
        return false;
      const int32_t verdict = rule(n, d);
      if (verdict == ROUTE_STEP_ENTER) {
        map_routing_distance[n] = d;
        route_queue[tail++] = static_cast<int16_t>(n);
      }
      return verdict == ROUTE_STEP_STOP;
    };
    if (visit(t - MAP_GRID_SIZE) || visit(t + 1) || visit(t + MAP_GRID_SIZE) || visit(t - 1))
      break;
    head++;
    if (head == tail)
      break;
  }
  route_queue_head = head == ROUTE_QUEUE_SIZE ? 0 : head;
  route_queue_tail = tail == ROUTE_QUEUE_SIZE ? 0 : tail;
}

// A flood from (sx, sy) toward (dx, dy) with the rule; the distances always start cleared.
template <class Rule>
static inline int routeFloodTo(int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t limit, Rule rule) {
  routeClearDistances();
  int32_t source = routeTile(sx, sy);
  if (source < 0)
    return 0;
  int32_t destination = routeTile(dx, dy);
  routeFloodRun(source, destination, limit, rule);
  routeNoteQueuedWrites();
  return destination >= 0 && map_routing_distance[destination] != 0;
}

static inline int routePasses(uint8_t value) { return static_cast<int8_t>(value) >= 0; }

// ============================================================================
// Fight tests
// ============================================================================

// 1 unless a fighting figure with the given friendly value stands on the tile.
static int routeTileFreeOfFight(int32_t grid_offset, uint8_t friendly) {
  int32_t id = map_figure_id[grid_offset];
  // A list read from a file may loop or name a free record: walk at most the whole table.
  for (int32_t guard = 0; figIdValid(id) && guard < FIGURE_COUNT; guard++) {
    const figure& f = figures[id];
    if (f.friendly == friendly && f.action == FIGURE_ACTION_FIGHTING)
      return 0;
    id = f.tile_next;
  }
  return 1;
}

int routeTileFreeOfFightA(int32_t grid_offset) {
  return mapOffsetValid(grid_offset) ? routeTileFreeOfFight(grid_offset, 0) : 1;
}
int routeTileFreeOfFightB(int32_t grid_offset) {
  return mapOffsetValid(grid_offset) ? routeTileFreeOfFight(grid_offset, 1) : 1;
}

// ============================================================================
// Walker, wall and land floods
// ============================================================================

static int routeWalkerFloodCached(int32_t source, int whole);

int routeFloodWalker(int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
  routings = utilAddSaturated(routings, 1);
  // The whole flood (no destination on the map), as the weekly road access check floods from the
  // entry: kept for the floods from the same tile.
  int32_t source = routeTile(sx, sy);
  if (source >= 0 && routeTile(dx, dy) < 0 && routeWalkerFloodCached(source, 1))
    return 0;
  return routeFloodTo(sx, sy, dx, dy, INT32_MAX, [](int32_t n, int32_t) {
    return routePasses(map_routing_walker[n]) ? ROUTE_STEP_ENTER : ROUTE_STEP_SKIP;
  });
}

int routeFloodOpenBlocked(int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
  routings = utilAddSaturated(routings, 1);
  int opened = 0;
  int reached = routeFloodTo(sx, sy, dx, dy, INT32_MAX, [&opened](int32_t n, int32_t) {
    if (routePasses(map_routing_walker[n]))
      return ROUTE_STEP_ENTER;
    if (!(map_terrain[n] & (TERRAIN_WALL | TERRAIN_AQUADUCT)))
      return ROUTE_STEP_SKIP;
    map_terrain[n] &= TERRAIN_KEPT_UNDER_FOOTPRINT;
    opened = 1;
    return ROUTE_STEP_STOP;
  });
  return opened ? 0 : reached;
}

// 1 when a flood toward (dx, dy) with a rule that refuses the destination tile cannot reach it:
// off the map, or a destination other than the source that the rule never enters. Such a flood
// is not run: it would only fill distances that nothing reads after a failed flood.
template <class Enters> static int routeDestinationRefused(int32_t sx, int32_t sy, int32_t dx, int32_t dy, Enters enters) {
  int32_t destination = routeTile(dx, dy);
  return destination < 0 || (destination != routeTile(sx, sy) && !enters(destination));
}

template <class Enters>
static int routeFloodBanded(int32_t sx, int32_t sy, int32_t dx, int32_t dy, Enters enters, int roads_only);

// 1 when no figure record is a fighting one of friendly 1: the fight test then refuses no tile.
static int routeNoFriendlyFights() {
  for (int32_t id = 1; id < FIGURE_COUNT; id++)
    if (figures[id].friendly == 1 && figures[id].action == FIGURE_ACTION_FIGHTING)
      return 0;
  return 1;
}

// The whole walker flood from one source, kept while the walker grid stays the same. Floods from a
// source seen lately (the entry, where every immigrant starts) copy it. A path walked back from a
// destination reads only distances up to the destination's, and the flood that stops at the
// destination has given every one of those already: the copy walks the same way.
static struct {
  int16_t distance[MAP_GRID_CELLS];
  int32_t source;
  int32_t stamp;
  int valid;
  int32_t recent[8]; // sources of the last floods, 0 none
  int32_t next;
} route_walker_cache;

// The whole flood from source (a valid tile) with the walker rule, from the cache or into it
// (always when whole, else when the source was seen lately); 0 when the caller floods.
static int routeWalkerFloodCached(int32_t source, int whole) {
  auto& c = route_walker_cache;
  if (c.valid && c.stamp == route_walker_stamp && c.source == source) {
    std::memcpy(map_routing_distance, c.distance, sizeof(map_routing_distance));
    routeForgetCheckedPath();
    route_written = -1;
    route_source = source;
    return 1;
  }
  int seen = 0;
  for (int32_t r : c.recent)
    seen |= r == source + 1;
  if (!seen && !whole) {
    c.recent[c.next] = source + 1;
    c.next = (c.next + 1) % 8;
    return 0;
  }
  routeClearDistances();
  routeFloodRun(source, -1, INT32_MAX, [](int32_t n, int32_t) {
    return routePasses(map_routing_walker[n]) ? ROUTE_STEP_ENTER : ROUTE_STEP_SKIP;
  });
  routeNoteQueuedWrites();
  std::memcpy(c.distance, map_routing_distance, sizeof(c.distance));
  c.source = source;
  c.stamp = route_walker_stamp;
  c.valid = 1;
  return 1;
}

int routeFloodWalkerAvoidFights(int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
  routings = utilAddSaturated(routings, 1);
  auto enters = [](int32_t n) { return routePasses(map_routing_walker[n]) && routeTileFreeOfFight(n, 1); };
  if (routeDestinationRefused(sx, sy, dx, dy, enters))
    return 0;
  int32_t source = routeTile(sx, sy), target = routeTile(dx, dy);
  if (source >= 0 && routeNoFriendlyFights()) {
    if (routeWalkerFloodCached(source, 0))
      return map_routing_distance[target] != 0;
    if (source != target) {
      int banded = routeFloodBanded(sx, sy, dx, dy, [](int32_t n) { return routePasses(map_routing_walker[n]); }, 0);
      if (banded >= 0)
        return banded;
    }
  }
  return routeFloodTo(sx, sy, dx, dy, INT32_MAX, [enters](int32_t n, int32_t) { return enters(n) ? ROUTE_STEP_ENTER : ROUTE_STEP_SKIP; });
}

// ============================================================================
// Floods held to a band
// ============================================================================
//
// A flood toward a destination needs the distances of the tiles its path is walked back over
// only. This one enters only the tiles whose distance from the source plus their distance to the
// destination as the crow walks (x and y steps) stays within a limit. Every tile within the limit
// gets the distance the plain flood gives it: the tiles on a shortest way to it are within the
// limit too, since each step along that way is one step nearer the source and at most one step
// farther from the destination. The walk back from the destination then runs through the band
// and takes the plain flood's path when no tile next to it outside the band could be nearer the
// source than the tile it steps from; that is checked along the walk. When the destination is
// not reached within the limit, a larger one is tried; when the check fails, the plain flood runs.

// Steps over the straight distance the first band takes in: any slack gives the same paths; four
// floods the fewest tiles in a developed city.
constexpr int32_t ROUTE_BAND_SLACK = 4;
constexpr int32_t ROUTE_BAND_TRIES = 3;

// Grid offset to x and y, both in the grid's coordinates.
struct route_grid_xy {
  uint8_t x[MAP_GRID_CELLS];
  uint8_t y[MAP_GRID_CELLS];
  route_grid_xy() {
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
      x[o] = static_cast<uint8_t>(o % MAP_GRID_SIZE);
      y[o] = static_cast<uint8_t>(o / MAP_GRID_SIZE);
    }
  }
};
static const route_grid_xy route_xy;

static inline int32_t routeStraightSteps(int32_t a, int32_t b) {
  return std::abs(route_xy.x[a] - route_xy.x[b]) + std::abs(route_xy.y[a] - route_xy.y[b]);
}

// The flood from (sx, sy) to (dx, dy), both on the map and different, the destination entered by
// the rule (roads_only: the road rule, else the walker rule), through bands: 1 reached, 0 not
// reachable, -1 when the plain flood must run.
template <class Enters>
static int routeFloodBanded(int32_t sx, int32_t sy, int32_t dx, int32_t dy, Enters enters, int roads_only) {
  int32_t source = mapOffset(sx, sy), target = mapOffset(dx, dy);
  int32_t straight = routeStraightSteps(source, target);
  int32_t limit = straight + ROUTE_BAND_SLACK;
  for (int32_t attempt = 0; attempt < ROUTE_BAND_TRIES; attempt++) {
    int cut = 0;
    routeClearDistances();
    routeFloodRun(source, target, INT32_MAX, [target, limit, enters, &cut](int32_t n, int32_t distance) {
      if (!enters(n))
        return ROUTE_STEP_SKIP;
      if (distance - 1 + routeStraightSteps(n, target) > limit) {
        cut = 1;
        return ROUTE_STEP_SKIP;
      }
      return ROUTE_STEP_ENTER;
    });
    routeNoteQueuedWrites();
    int32_t reached = map_routing_distance[target];
    if (reached == 0) {
      if (!cut)
        return 0; // the band held back nothing: the plain flood would not reach it either
      limit = straight + 2 * (limit - straight) + ROUTE_BAND_SLACK;
      continue;
    }
    int32_t steps = reached - 1;
    if (limit < steps + 2) {
      limit = steps + ROUTE_BAND_SLACK;
      continue;
    }
    return routePathBandHolds(sx, sy, dx, dy, limit, roads_only) ? 1 : -1;
  }
  return -1;
}

int routeFloodWalkerRoads(int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
  routings = utilAddSaturated(routings, 1);
  auto enters = [](int32_t n) { return map_routing_walker[n] <= ROUTE_ROUGH; };
  if (routeDestinationRefused(sx, sy, dx, dy, enters))
    return 0;
  if (mapInside(sx, sy) && (sx != dx || sy != dy)) {
    int banded = routeFloodBanded(sx, sy, dx, dy, enters, 1);
    if (banded >= 0)
      return banded;
  }
  return routeFloodTo(sx, sy, dx, dy, INT32_MAX, [enters](int32_t n, int32_t) { return enters(n) ? ROUTE_STEP_ENTER : ROUTE_STEP_SKIP; });
}

int routeFloodWall(int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
  routings = utilAddSaturated(routings, 1);
  return routeFloodTo(sx, sy, dx, dy, INT32_MAX, [](int32_t n, int32_t) {
    return map_routing_wall[n] <= ROUTE_ROUGH ? ROUTE_STEP_ENTER : ROUTE_STEP_SKIP;
  });
}

int routeFloodLand(int32_t sx, int32_t sy, int32_t dx, int32_t dy, int32_t building, int32_t limit) {
  routings = utilAddSaturated(routings, 1);
  routings_land = utilAddSaturated(routings_land, 1);
  if (building == 0) {
    return routeFloodTo(sx, sy, dx, dy, limit < 0 ? 0 : limit, [](int32_t n, int32_t) {
      return map_routing_land[n] <= ROUTE_CLEAR && routeTileFreeOfFight(n, 0) ? ROUTE_STEP_ENTER : ROUTE_STEP_SKIP;
    });
  }
  return routeFloodTo(sx, sy, dx, dy, INT32_MAX, [building](int32_t n, int32_t) {
    uint8_t v = map_routing_land[n];
    int enters = v == ROUTE_ROAD || v == ROUTE_ROUGH || (v == ROUTE_BUILDING && map_building_id[n] == building);
    return enters && routeTileFreeOfFight(n, 0) ? ROUTE_STEP_ENTER : ROUTE_STEP_SKIP;
  });
}

int routeFloodLandAny(int32_t sx, int32_t sy, int32_t dx, int32_t dy) {
  routings = utilAddSaturated(routings, 1);
  return routeFloodTo(sx, sy, dx, dy, INT32_MAX, [](int32_t n, int32_t) {
    return routePasses(map_routing_land[n]) ? ROUTE_STEP_ENTER : ROUTE_STEP_SKIP;
  });
}

// ============================================================================
// Construction floods and crossing tests
// ============================================================================

// 1 when both tiles at the steps carry no road (when no_road is set) and have distance 0 or less.
static int routeCrossFree(int32_t offset, int32_t step, int no_road) {
  for (int32_t n : {offset - step, offset + step}) {
    if (!mapOffsetValid(n))
      return 0;
    if (no_road && (map_terrain[n] & TERRAIN_ROAD))
      return 0;
    if (map_routing_distance[n] > 0)
      return 0;
  }
  return 1;
}

// Grid step across the axis the piece runs along: the first axis is tested north and south, the
// second east and west; views at orientation 2 and 6 swap the axes.
static int32_t routeAxisStep(int first_axis) {
  if (view_orientation == 2 || view_orientation == 6)
    first_axis = !first_axis;
  return first_axis ? MAP_GRID_SIZE : 1;
}

int routeAqueductCanCross(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  int32_t k = map_image_id[grid_offset] - image_groups[19];
  if (k < 0 || (k >= 4 && k <= 7) || (k >= 19 && k <= 22) || k >= 30)
    return 0;
  int first_axis = k == 0 || k == 2 || k == 8 || k == 15 || k == 17 || k == 23;
  return routeCrossFree(grid_offset, routeAxisStep(first_axis), 1);
}

int routeRoadCanTakeAqueduct(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  int32_t k = map_image_id[grid_offset] - image_groups[112];
  if (k != 0 && k != 1 && k != 49 && k != 50)
    return 0;
  int first_axis = k == 0 || k == 49;
  return routeCrossFree(grid_offset, routeAxisStep(first_axis), 0);
}

int32_t routeAqueductImageOffset(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 8;
  int32_t k = map_image_id[grid_offset] - image_groups[19];
  switch (k) {
  case 0: case 1: case 8: case 9: case 15: case 16: case 17: case 18: case 23: case 24:
    return k;
  case 2:
    return 8;
  case 3:
    return 9;
  default:
    return 8;
  }
}

// 1 when the tile holds a reservoir.
static int routeIsReservoir(int32_t offset) {
  int32_t id = map_building_id[offset];
  return bldIdValid(id) && buildings[id].type == BUILDING_RESEVOIR;
}

// Whether a road (aqueduct 0) or an aqueduct line may start on the tile.
static int routeConstructionStartAccepted(int32_t offset, int32_t aqueduct) {
  uint8_t v = map_routing_walker[offset];
  if (v == ROUTE_BLOCKED && !(aqueduct && ((map_terrain[offset] & TERRAIN_AQUADUCT) || routeIsReservoir(offset))))
    return 0;
  if (v == ROUTE_ROUGH)
    return 0;
  if (v == ROUTE_AQUEDUCT && (aqueduct || !routeAqueductCanCross(offset)))
    return 0;
  if (aqueduct && (map_terrain[offset] & TERRAIN_ROAD) && !routeRoadCanTakeAqueduct(offset))
    return 0;
  return 1;
}

int routeFloodConstruction(int32_t x, int32_t y, int32_t aqueduct) {
  routings = utilAddSaturated(routings, 1);
  routeClearDistances();
  route_written = -1;
  int32_t start = routeTile(x, y);
  if (start < 0 || !routeConstructionStartAccepted(start, aqueduct))
    return 0;
  if (!aqueduct) {
    routeFloodRun(start, -1, INT32_MAX, [](int32_t n, int32_t) {
      uint8_t v = map_routing_walker[n];
      if (v == ROUTE_AQUEDUCT) {
        if (routeAqueductCanCross(n))
          return ROUTE_STEP_ENTER;
        map_routing_distance[n] = -1;
        return ROUTE_STEP_SKIP;
      }
      if (v == ROUTE_ROUGH || v == ROUTE_BLOCKED || (map_terrain[n] & TERRAIN_BUILDING))
        return ROUTE_STEP_SKIP;
      return ROUTE_STEP_ENTER;
    });
  } else {
    routeFloodRun(start, -1, INT32_MAX, [](int32_t n, int32_t) {
      uint8_t v = map_routing_walker[n];
      if (v == ROUTE_AQUEDUCT || v == ROUTE_ROUGH || v == ROUTE_BLOCKED)
        return ROUTE_STEP_SKIP;
      if (map_terrain[n] & TERRAIN_BUILDING)
        return v == ROUTE_INLET ? ROUTE_STEP_ENTER : ROUTE_STEP_SKIP;
      if (map_terrain[n] & TERRAIN_ROAD) {
        if (routeRoadCanTakeAqueduct(n))
          return ROUTE_STEP_ENTER;
        map_routing_distance[n] = -1;
        return ROUTE_STEP_SKIP;
      }
      return ROUTE_STEP_ENTER;
    });
  }
  return 1;
}

int routeFloodWallConstruction(int32_t x, int32_t y) {
  routeClearDistances();
  int32_t start = routeTile(x, y);
  if (start < 0)
    return 1;
  routeFloodRun(start, -1, INT32_MAX,
                [](int32_t n, int32_t) { return map_routing_walker[n] == ROUTE_CLEAR ? ROUTE_STEP_ENTER : ROUTE_STEP_SKIP; });
  routeNoteQueuedWrites();
  return 1;
}

// ============================================================================
// Water floods
// ============================================================================

int routeFloodWater(int32_t x, int32_t y) {
  routeClearDistances();
  route_written = -1;
  std::memset(map_routing_visits, 0, sizeof(map_routing_visits));
  int32_t source = routeTile(x, y);
  if (source < 0 || map_routing_water[source] == ROUTE_BLOCKED)
    return 0;
  routeFloodBegin(source);
  static const int32_t steps[4] = {-MAP_GRID_SIZE, 1, MAP_GRID_SIZE, -1};
  for (int32_t taken = 0; taken < ROUTE_WATER_STEP_LIMIT; taken++) {
    int32_t t = route_queue[route_queue_head];
    // A map-edge tile goes back to the end of the queue four times before it is expanded, so
    // boats keep off the edge while any other way is open. It leaves the queue as it re-enters
    // it, so the ring never holds a tile twice.
    if (map_routing_water[t] == ROUTE_MAP_EDGE && map_routing_visits[t]++ < 4) {
      routeQueuePush(t);
    } else {
      int32_t d = map_routing_distance[t] + 1;
      for (int32_t step : steps) {
        int32_t n = t + step;
        uint8_t v = map_routing_water[n];
        if (map_routing_distance[n] != 0 || v == ROUTE_BLOCKED || v == ROUTE_AQUEDUCT)
          continue;
        map_routing_distance[n] = static_cast<int16_t>(v == ROUTE_MAP_EDGE ? d + 4 : d);
        routeQueuePush(n);
      }
    }
    route_queue_head = routeQueueNext(route_queue_head);
    if (route_queue_head == route_queue_tail)
      break;
  }
  return 1;
}

int routeFloodWater8(int32_t x, int32_t y) {
  routeClearDistances();
  route_written = -1;
  std::memset(map_routing_visits, 0, sizeof(map_routing_visits));
  int32_t source = routeTile(x, y);
  if (source < 0 || map_routing_water[source] == ROUTE_BLOCKED)
    return 0;
  routeFloodBegin(source);
  static const int32_t steps[8] = {-MAP_GRID_SIZE, 1, MAP_GRID_SIZE, -1,
                                   -MAP_GRID_SIZE + 1, MAP_GRID_SIZE + 1, MAP_GRID_SIZE - 1, -MAP_GRID_SIZE - 1};
  for (int32_t taken = 0; taken < ROUTE_WATER_STEP_LIMIT; taken++) {
    int32_t t = route_queue[route_queue_head];
    int16_t d = static_cast<int16_t>(map_routing_distance[t] + 1);
    for (int32_t step : steps) {
      int32_t n = t + step;
      if (map_routing_distance[n] != 0 || map_routing_water[n] == ROUTE_BLOCKED)
        continue;
      map_routing_distance[n] = d;
      routeQueuePush(n);
    }
    route_queue_head = routeQueueNext(route_queue_head);
    if (route_queue_head == route_queue_tail)
      break;
  }
  return 1;
}
