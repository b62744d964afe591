// fig_move.cpp: figure movement in tile steps: walking along routes, the route slots, roaming
// along the roads with its turn rules, following a leader and stepping inside a tile.
#include "figures/fig.h"

#include <cstring>

#include "figures/fig_local.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_terrain.h"
#include "map/map_query.h"
#include "map/route.h"
#include "sim/city_fire.h"
#include "sim/sim.h"

int16_t route_owners[ROUTE_SLOT_COUNT];
uint8_t route_directions[ROUTE_SLOT_COUNT][ROUTE_SLOT_STEPS];
int32_t roam_start_walk;

static constexpr const int8_t (&step_dx)[8] = figure_step_dx;
static constexpr const int8_t (&step_dy)[8] = figure_step_dy;

constexpr int32_t ROAM_START_DISTANCE = 8;  // tiles from the building to the roaming start
constexpr int32_t ROAM_START_ROAD_RADIUS = 6;
constexpr uint8_t ROAM_TURN_CLOCKWISE = 2;
constexpr uint8_t ROAM_TURN_COUNTER = 254;  // -2 as a byte
constexpr uint8_t ROAM_TURN_CHOOSE = 255;   // choose a turn mode at the next straight road
constexpr int32_t ROAM_TURN_TRIES = 5;
constexpr uint8_t BRIDGE_CLIMB_STEPS = 18;

// ============================================================================
// Stepping along a route
// ============================================================================

void figMoveFine(int32_t id) { figMoveFineStep(figures[id]); }

// The height a walker climbs to on a bridge piece.
static uint8_t figBridgeHeight(uint8_t piece) {
  switch (piece) {
  case 0:
  case 5:
  case 6:
    return 20;
  case 1:
  case 4:
    return 10;
  case 2:
  case 3:
    return 16;
  case 7:
  case 8:
  case 9:
  case 10:
    return 14;
  case 13:
    return 30;
  default:
    return 36;
  }
}

void figEnterNextTile(int32_t id) {
  figure& f = figures[id];
  int32_t old_x = f.x, old_y = f.y;
  // Fast paths of figTileRemove and figTileAdd: a figure first in its tile's list leaves it, and
  // one entering a tile without figures heads its list, as they do then; else they are called.
  const int32_t from = f.grid_offset;
  if (mapOffsetValid(from) && map_figure_id[from] == id) {
    map_figure_id[from] = f.tile_next;
    f.tile_next = 0;
  } else {
    figTileRemove(id);
  }
  int32_t d = f.direction & 7;
  int32_t x = old_x + step_dx[d];
  int32_t y = old_y + step_dy[d];
  f.x = (uint8_t)x;
  f.y = (uint8_t)y;
  f.grid_offset = mapInside(x, y) ? (int16_t)mapOffset(x, y) : (int16_t)-1;
  const int32_t to = f.grid_offset;
  if (mapOffsetValid(to) && !figIdValid(map_figure_id[to])) {
    f.tile_next = 0;
    map_figure_id[to] = (int16_t)id;
    f.tile_index = 0;
  } else {
    figTileAdd(id);
  }
  if (f.grid_offset >= 0) {
    uint16_t t = map_terrain[f.grid_offset];
    f.on_road = (t & TERRAIN_ROAD) ? 1 : 0;
    if ((t & TERRAIN_ROAD) && (t & TERRAIN_WATER)) {
      f.climb_ticks = BRIDGE_CLIMB_STEPS;
      f.height_goal = figBridgeHeight(map_sprite[f.grid_offset]);
    }
    // Only the armed and the hostile start a melee (figMeleeEngage leaves the others at once):
    // most figures skip the call.
    int32_t figure_class = figure_properties[f.type < FIGURE_TYPE_COUNT ? f.type : 0].figure_class;
    if (figure_class == FIGURE_CLASS_ARMED || figure_class == FIGURE_CLASS_HOSTILE)
      figMeleeEngage(id, map_figure_id[f.grid_offset]);
  } else {
    f.on_road = 0;
  }
  f.last_x = (uint8_t)old_x;
  f.last_y = (uint8_t)old_y;
}

// figRouteNextDirection and figCheckNextTile, inlined into the walking loop's tile corner.
[[gnu::always_inline]] static inline void figRouteNextDirectionInline(int32_t id) {
  figure& f = figures[id];
  int32_t slot = f.route_slot;
  if (slot <= 0 || slot >= ROUTE_SLOT_COUNT) {
    int32_t d = routeDirection8(f.x, f.y, f.dest_x, f.dest_y);
    f.direction = d == ROUTE_DIRECTION_HERE ? (uint8_t)FIGURE_DIRECTION_ARRIVED : (uint8_t)FIGURE_DIRECTION_LOST;
  } else if (f.route_pos < 0 || f.route_pos >= f.route_len || f.route_pos >= ROUTE_SLOT_STEPS) {
    figRouteFree(id);
    f.direction = FIGURE_DIRECTION_ARRIVED;
  } else {
    f.direction = route_directions[slot][f.route_pos];
  }
}

void figRouteNextDirection(int32_t id) { figRouteNextDirectionInline(id); }

// How an enemy meets the tile ahead by its land passability: 0 it passes, else the strength with
// which it hits the tile.
static int32_t figEnemyHitStrength(int32_t offset) {
  int32_t v = (int8_t)map_routing_land[offset];
  switch (v) {
  case ROUTE_ROAD:
  case ROUTE_FORT:
    return 0;
  case ROUTE_BUILDING:
    return 10;
  case ROUTE_ROUGH:
    return (map_terrain[offset] & (TERRAIN_RUBBLE | TERRAIN_ACCESS_RAMP | TERRAIN_PARK)) ? 0 : 10;
  case ROUTE_WALL:
    return 200;
  default:
    return 150; // gatehouses and anything else
  }
}

// Terrain bits a walker's tile test looks at.
constexpr uint16_t WALKER_TILE_MASK = 0xc75f;

[[gnu::always_inline]] static inline void figCheckNextTileInline(int32_t id) {
  figure& f = figures[id];
  if (f.direction >= 8)
    return;
  int32_t x = f.x + step_dx[f.direction];
  int32_t y = f.y + step_dy[f.direction];
  // No step leaves the playable block: outside it there is no tile to stand on.
  if (!mapInside(x, y)) {
    f.direction = FIGURE_DIRECTION_REROUTE;
    return;
  }
  int32_t next = mapOffset(x, y);
  if (f.water_mode != 0) {
    if (!(map_terrain[next] & TERRAIN_WATER))
      f.direction = FIGURE_DIRECTION_REROUTE;
    return;
  }
  if (f.route_mode == 2) {
    if ((int8_t)map_routing_land[next] < 0) {
      f.direction = FIGURE_DIRECTION_REROUTE;
      return;
    }
    int32_t strength = figEnemyHitStrength(next);
    if (strength > 0) {
      f.facing = f.direction;
      f.direction = FIGURE_DIRECTION_ATTACKING;
      if (tick % 4 == 0)
        cityHitTile(next, strength);
    }
    return;
  }
  if (f.route_mode == 4) {
    if ((int8_t)map_routing_wall[next] < 0)
      f.direction = FIGURE_DIRECTION_REROUTE;
    return;
  }
  uint16_t t = map_terrain[next] & WALKER_TILE_MASK;
  if (t & (TERRAIN_ROAD | TERRAIN_ACCESS_RAMP)) {
    if (roam_start_walk && (t & TERRAIN_ROAD)) {
      int32_t b = map_building_id[next];
      if (bldIdValid(b) && buildings[b].type == BUILDING_GATEHOUSE)
        f.direction = FIGURE_DIRECTION_REROUTE;
    }
    return;
  }
  if (t & TERRAIN_BUILDING) {
    int32_t b = map_building_id[next];
    int32_t type = bldIdValid(b) ? buildings[b].type : 0;
    if (type != BUILDING_WAREHOUSE && type != BUILDING_GRANARY && type != BUILDING_ARCH &&
        type != BUILDING_FORT_GROUND)
      f.direction = FIGURE_DIRECTION_REROUTE;
    return;
  }
  if (t != 0)
    f.direction = FIGURE_DIRECTION_REROUTE;
}

void figCheckNextTile(int32_t id) { figCheckNextTileInline(id); }

void figWalkSteps(int32_t id, int32_t steps) {
  figure& f = figures[id];
  for (int32_t i = 0; i < steps; i++) {
    f.tile_progress += 1;
    if (f.tile_progress < FIGURE_TILE_STEPS) {
      figMoveFineStep(figures[id]);
      continue;
    }
    int stop = figServe(id, 0);
    f.tile_progress = FIGURE_TILE_STEPS;
    if (stop)
      break; // a rioter set a building on fire at this corner
    if (f.route_slot <= 0)
      figRouteFind(id);
    figRouteNextDirectionInline(id);
    figCheckNextTileInline(id);
    if (f.direction >= 8)
      break;
    f.route_pos += 1;
    f.last_direction = f.direction;
    f.tile_progress = 0;
    figEnterNextTile(id);
    figMoveFineStep(figures[id]);
  }
  roam_start_walk = 0;
}

// ============================================================================
// Route slots
// ============================================================================

// The flood of the figure's land route mode from its tile toward its destination; 1 when it
// reached the destination.
static int figFloodLand(const figure& f) {
  int32_t sx = f.x, sy = f.y, dx = f.dest_x, dy = f.dest_y;
  switch (f.route_mode) {
  case 1:
    return routeFloodWalkerRoads(sx, sy, dx, dy);
  case 2:
    if (routeFloodLand(sx, sy, dx, dy, f.target_building, 5000))
      return 1;
    if (routeFloodLand(sx, sy, dx, dy, 0, 25000))
      return 1;
    return routeFloodLandAny(sx, sy, dx, dy);
  case 3:
    if (routeFloodWalkerRoads(sx, sy, dx, dy))
      return 1;
    return routeFloodWalkerAvoidFights(sx, sy, dx, dy);
  case 4:
    return routeFloodWall(sx, sy, dx, dy);
  case 5:
    // No building has the id 10000, so only open land is entered and no limit applies.
    return routeFloodLand(sx, sy, dx, dy, 10000, 5000);
  default:
    return routeFloodWalkerAvoidFights(sx, sy, dx, dy);
  }
}

void figRouteFind(int32_t id) {
  figure& f = figures[id];
  f.route_slot = 0;
  f.route_pos = 0;
  f.route_len = 0;
  // The lowest free slot. Most slots are taken in a busy city: four owners are read as one word
  // and passed while none of them is 0 (the word has no zero 16-bit lane), then slot by slot.
  int32_t slot = 1;
  while (slot + 4 <= ROUTE_SLOT_COUNT) {
    uint64_t owners;
    std::memcpy(&owners, &route_owners[slot], sizeof(owners));
    if ((owners - 0x0001000100010001ull) & ~owners & 0x8000800080008000ull)
      break;
    slot += 4;
  }
  while (slot < ROUTE_SLOT_COUNT && route_owners[slot] != 0)
    slot++;
  if (slot >= ROUTE_SLOT_COUNT)
    return;
  int32_t length = 0;
  if (f.water_mode != 0) {
    int flotsam = f.water_mode == 2;
    if (flotsam)
      routeFloodWater8(f.x, f.y);
    else
      routeFloodWater(f.x, f.y);
    length = routeBuildWaterPath(slot, f.x, f.y, f.dest_x, f.dest_y, flotsam);
  } else if (figFloodLand(f)) {
    if (f.route_mode == 4)
      length = routeBuildPath(4, slot, f.x, f.y, f.dest_x, f.dest_y);
    if (length <= 0) {
      length = routeTakeCheckedPath(slot, f.x, f.y, f.dest_x, f.dest_y);
      if (length < 0)
        length = routeBuildPath(8, slot, f.x, f.y, f.dest_x, f.dest_y);
    }
  }
  if (length > 0) {
    f.route_slot = (int16_t)slot;
    route_owners[slot] = (int16_t)id;
    f.route_len = (int16_t)length;
  }
}

void figRouteFree(int32_t id) {
  figure& f = figures[id];
  int32_t slot = f.route_slot;
  if (slot > 0 && slot < ROUTE_SLOT_COUNT && route_owners[slot] == id)
    route_owners[slot] = 0;
  f.route_slot = 0;
}

void figRoutesClear() {
  std::memset(route_owners, 0, sizeof(route_owners));
  std::memset(route_directions, 0, sizeof(route_directions));
}

void figRoutesValidate() {
  route_owners[0] = 0;
  for (int32_t slot = 1; slot < ROUTE_SLOT_COUNT; slot++) {
    int32_t owner = route_owners[slot];
    if (owner == 0)
      continue;
    if (!figIdValid(owner) || figures[owner].state != FIGURE_STATE_ALIVE || figures[owner].route_slot != slot)
      route_owners[slot] = 0;
  }
  // A figure whose slot is not its own finds a new route at its next tile corner.
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    figure& f = figures[id];
    if (f.state != FIGURE_STATE_FREE && f.route_slot != 0 &&
        (f.route_slot < 0 || f.route_slot >= ROUTE_SLOT_COUNT || route_owners[f.route_slot] != id))
      f.route_slot = 0;
  }
}

int32_t figRoutesCountFree() {
  int32_t n = 0;
  for (int32_t slot = 1; slot < ROUTE_SLOT_COUNT; slot++)
    if (route_owners[slot] == 0)
      n++;
  return n;
}

// ============================================================================
// Roaming
// ============================================================================

void figRoamStart(int32_t id) {
  figure& f = figures[id];
  f.tile_progress = FIGURE_TILE_STEPS;
  f.roam_started = 0;
  f.roam_turn_count = ROAM_TURN_CHOOSE;
  f.roam_turn_mode = ROAM_TURN_CLOCKWISE;
  if (!bldIdValid(f.agent_for)) {
    f.roam_started = 1; // nothing to roam away from: it roams from where it stands
    return;
  }
  building& b = buildings[f.agent_for];
  int32_t d = b.figure_roam_direction & 6;
  b.figure_roam_direction = (uint8_t)(d >= 6 ? 0 : d + 2);
  int32_t x = b.x, y = b.y;
  switch (d) {
  case 0:
    y -= ROAM_START_DISTANCE;
    break;
  case 2:
    x += ROAM_START_DISTANCE;
    break;
  case 4:
    y += ROAM_START_DISTANCE;
    break;
  default:
    x -= ROAM_START_DISTANCE;
    break;
  }
  x = x < 0 ? 0 : x >= map_view.map_width ? map_view.map_width - 1 : x;
  y = y < 0 ? 0 : y >= map_view.map_height ? map_view.map_height - 1 : y;
  if (mapHasRoadWithin(x, y, 1, ROAM_START_ROAD_RADIUS)) {
    f.dest_x = (uint8_t)map_query_x;
    f.dest_y = (uint8_t)map_query_y;
  } else {
    f.roam_started = 1;
  }
}

void figRoamChooseTurn(int32_t id) {
  figure& f = figures[id];
  int32_t d = routeDirection8(f.x, f.y, f.dest_x, f.dest_y);
  if (d == ROUTE_DIRECTION_HERE)
    d = 0;
  int32_t offset = f.grid_offset;
  int32_t cw_dir = 8, cw_count = 8;
  int32_t ccw_dir = 8, ccw_count = 8;
  if (mapOffsetValid(offset)) {
    for (int32_t i = 0; i < 8; i++) {
      int32_t dd = (d + i) & 7;
      if (!(dd & 1) && (map_terrain[offset + direction_offsets[dd]] & TERRAIN_ROAD)) {
        cw_dir = dd;
        cw_count = i;
        break;
      }
    }
    for (int32_t i = 0; i < 8; i++) {
      int32_t dd = (d - i) & 7;
      if (!(dd & 1) && (map_terrain[offset + direction_offsets[dd]] & TERRAIN_ROAD)) {
        ccw_dir = dd;
        ccw_count = i;
        break;
      }
    }
  }
  if (ccw_count < cw_count) {
    f.roam_turn_mode = ROAM_TURN_COUNTER;
    f.direction = (uint8_t)ccw_dir;
  } else {
    f.roam_turn_mode = ROAM_TURN_CLOCKWISE;
    f.direction = (uint8_t)cw_dir;
  }
  f.roam_turn_count = 5;
}

// The direction turned once by the walker's turn mode, kept among 0, 2, 4, 6.
static int32_t figRoamTurn(const figure& f, int32_t d) {
  if (f.roam_turn_mode == ROAM_TURN_COUNTER) {
    d -= 2;
    return d < 0 ? 6 : d;
  }
  d += 2;
  return d > 6 ? 0 : d;
}

// From the walker's current direction, turning by its turn mode: the first exit that is not the
// way back (unless allowed), at most ROAM_TURN_TRIES tries.
static int32_t figRoamTryTurns(const figure& f, const int exits[8], int32_t back, int allow_back) {
  int32_t d = f.direction;
  for (int32_t i = 0; i < ROAM_TURN_TRIES; i++) {
    if (d < 8 && exits[d] && (d != back || allow_back))
      return d;
    d = figRoamTurn(f, d);
  }
  if (d < 8 && exits[d])
    return d;
  // Turning from a diagonal never meets an exit: take the first road exit, so that the walker
  // never leaves the road.
  for (int32_t e = 0; e < 8; e += 2)
    if (exits[e] && e != back)
      return e;
  return back;
}

// The roaming choice at a tile corner: the direction to take, or -1 for a tile without an exit.
static int32_t figRoamChoose(int32_t id) {
  figure& f = figures[id];
  int32_t back = (f.last_direction + 4) & 7;
  int exits[8] = {};
  int32_t n = mapRoadConnectionsWalker(f.grid_offset);
  for (int32_t d = 0; d < 8; d += 2)
    exits[d] = neighbour_mask[d] != 0;
  if (n == 3 || n == 4) {
    int32_t run = mapLongestNeighbourRun(f.grid_offset);
    int along_ns = back == 0 || back == 4;
    int along_ew = back == 2 || back == 6;
    if (n == 3 && run >= 5 && (along_ns || along_ew)) {
      // A wide road: go on along the complete axis.
      int keep_ns = along_ns ? (exits[0] && exits[4]) : !(exits[2] && exits[6]);
      if (keep_ns)
        exits[2] = exits[6] = 0;
      else
        exits[0] = exits[4] = 0;
      n = 2;
    } else if (n == 4 && run >= 8 && (along_ns || along_ew)) {
      if (along_ns)
        exits[2] = exits[6] = 0;
      else
        exits[0] = exits[4] = 0;
      n = 2;
    }
  }
  if (n == 0)
    return -1;
  if (n == 1) {
    for (int32_t d = 0; d < 8; d += 2)
      if (exits[d])
        return d;
    return -1;
  }
  if (n == 2) {
    int allow_back = 0;
    if (f.roam_turn_count == ROAM_TURN_CHOOSE) {
      figRoamChooseTurn(id);
      allow_back = 1;
    }
    return figRoamTryTurns(f, exits, back, allow_back);
  }
  int32_t candidate = (map_random[f.grid_offset] + f.roam_ticks) & 6;
  if (exits[candidate] && candidate != back)
    return candidate;
  int allow_back = 0;
  int32_t count = f.roam_turn_count - 1;
  if (count <= 0) {
    figRoamChooseTurn(id);
    allow_back = 1;
  } else {
    f.roam_turn_count = (uint8_t)count;
  }
  return figRoamTryTurns(f, exits, back, allow_back);
}

void figRoamSteps(int32_t id, int32_t steps) {
  figure& f = figures[id];
  if (!f.roam_started) {
    roam_start_walk = 1;
    figWalkStep(id, steps);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      f.roam_started = 1;
      f.roam_done = 0;
    } else if (f.direction == FIGURE_DIRECTION_REROUTE || f.direction == FIGURE_DIRECTION_LOST) {
      f.roam_started = 1;
    }
    if (!f.roam_started)
      return;
    f.roam_turn_count = 100;
    f.direction = f.last_direction;
  }
  for (int32_t i = 0; i < steps; i++) {
    f.tile_progress += 1;
    if (f.tile_progress < FIGURE_TILE_STEPS) {
      figMoveFineStep(figures[id]);
      continue;
    }
    f.tile_progress = FIGURE_TILE_STEPS;
    f.roam_ticks += 1;
    if (figServe(id, 0))
      return;
    if (f.grid_offset < 0) {
      f.roam_done = f.roam_max; // off the map there is no road to follow
      return;
    }
    int32_t d = figRoamChoose(id);
    if (d < 0) {
      f.roam_done = f.roam_max; // a dead stop: the walker turns home
      return;
    }
    f.route_pos += 1;
    f.direction = (uint8_t)d;
    f.last_direction = (uint8_t)d;
    f.tile_progress = 0;
    figEnterNextTile(id);
    figMoveFineStep(figures[id]);
  }
}

// ============================================================================
// Following and stepping in place
// ============================================================================

void figFollowSteps(int32_t id, int32_t leader, int32_t steps) {
  figure& f = figures[id];
  if (!figIdValid(leader))
    return;
  const figure& l = figures[leader];
  if (f.x == f.home_x && f.y == f.home_y)
    f.ghost = 1;
  for (int32_t i = 0; i < steps; i++) {
    f.tile_progress += 1;
    if (f.tile_progress >= FIGURE_TILE_STEPS) {
      f.tile_progress = FIGURE_TILE_STEPS;
      int32_t d = routeDirection8(f.x, f.y, l.last_x, l.last_y);
      f.direction = (uint8_t)d;
      if (d == ROUTE_DIRECTION_HERE)
        break;
      f.last_direction = (uint8_t)d;
      f.tile_progress = 0;
      figEnterNextTile(id);
    }
    figMoveFineStep(figures[id]);
  }
}

void figAdvanceInTile(int32_t id, int32_t steps) {
  figure& f = figures[id];
  for (int32_t i = 0; i < steps; i++) {
    f.tile_progress += 1;
    if (f.tile_progress < FIGURE_TILE_STEPS)
      figMoveFineStep(figures[id]);
    else
      f.tile_progress = FIGURE_TILE_STEPS;
  }
}
