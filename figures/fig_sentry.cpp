// fig_sentry.cpp: tower sentries, who rest in their tower, patrol the wall tops and throw
// javelins at invaders, and the ballista on each manned tower; sentries on destroyed walls.
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "engine/util.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/route.h"

// Actions of the sentry and the ballista.
enum sentry_action : uint8_t {
  SENTRY_RESTING = 170,
  SENTRY_PATROLLING = 171,
  SENTRY_SHOOTING = 172,
  SENTRY_RETURNING = 173,
  SENTRY_TO_TOWER = 174,
  BALLISTA_READY = 180,
  BALLISTA_FIRING = 181,
};

constexpr int32_t GROUP_SENTRY = 194;
constexpr int32_t GROUP_BALLISTA = 200;
constexpr int32_t SENTRY_ROAM_MAX = 800;
constexpr uint8_t SENTRY_CLIMB_TICKS = 10;
constexpr uint8_t SENTRY_WALL_HEIGHT = 18;
constexpr uint8_t SENTRY_GATEHOUSE_TICKS = 24;
constexpr uint8_t BALLISTA_HEIGHT = 45;
// Counted in search_timer, apart from the rest timer, so looking out neither shortens nor
// lengthens a rest.
constexpr uint8_t SENTRY_SEARCH_TICKS = 40;
constexpr int16_t SENTRY_REST_TICKS = 40;
constexpr int32_t SENTRY_RANGE = 10;
constexpr int16_t BALLISTA_SEARCH_TICKS = 20;
constexpr int32_t BALLISTA_RANGE = 15;
constexpr int32_t BALLISTA_SOUND = 13; // "wavs\Ballista.wav"
constexpr int32_t PATROL_FAR = 8;
constexpr int32_t PATROL_NEAR = 3;
constexpr int32_t PATROL_WALL_RADIUS = 6;

static const uint8_t sentry_throw_frames[17] = {0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 0};
static const uint8_t ballista_frames[8] = {0, 1, 2, 3, 4, 5, 6, 0};

static void figSetDestination(figure& f, int32_t x, int32_t y) {
  f.dest_x = static_cast<uint8_t>(x);
  f.dest_y = static_cast<uint8_t>(y);
}

// Moves the figure onto tile (x, y) at its corner, in that tile's list.
static void figMoveToTile(int32_t id, int32_t x, int32_t y) {
  // The figure must leave the old tile's list before its position changes and join the new one
  // after, or the lists would no longer match where it stands.
  figure& f = figures[id];
  figTileRemove(id);
  f.last_x = f.x;
  f.last_y = f.y;
  f.x = static_cast<uint8_t>(x);
  f.y = static_cast<uint8_t>(y);
  // Off the map the offset becomes -1, so code that indexes a map layer with it must check it
  // first.
  f.grid_offset = mapInside(x, y) ? static_cast<int16_t>(mapOffset(x, y)) : static_cast<int16_t>(-1);
  f.fine_x = static_cast<int16_t>(FIGURE_TILE_STEPS * x);
  f.fine_y = static_cast<int16_t>(FIGURE_TILE_STEPS * y);
  figTileAdd(id);
}

static int figWalkEnded(const figure& f) {
  return f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_LOST;
}

// ============================================================================
// Sentries
// ============================================================================

// (x, y) moved n tiles in direction d (0 smaller y, 2 larger x, 4 larger y, 6 smaller x), on the map.
static void figStepFrom(int32_t x, int32_t y, int32_t d, int32_t n, int32_t* ox, int32_t* oy) {
  // Only one axis moves, and the result is clamped to the map: on a map 40 wide, x = 36 moved 8
  // tiles in direction 2 gives 44, cut to 39.
  x += d == 2 ? n : d == 6 ? -n : 0;
  y += d == 4 ? n : d == 0 ? -n : 0;
  *ox = x < 0 ? 0 : x >= map_view.map_width ? map_view.map_width - 1 : x;
  *oy = y < 0 ? 0 : y >= map_view.map_height ? map_view.map_height - 1 : y;
}

// A wall tile to patrol to, in the tower's next patrol direction; 1 with it in map_query_x,
// map_query_y.
static int figSentryFindPatrolPoint(int32_t id) {
  const figure& f = figures[id];
  building& tower = buildings[f.agent_for];
  // The mask keeps the even directions 0, 2, 4 and 6, the only ones figStepFrom moves in.
  int32_t d = tower.figure_roam_direction & 6;
  int32_t px, py;
  figStepFrom(tower.x, tower.y, d, PATROL_FAR, &px, &py);
  if (mapHasWallWalkWithin(px, py, 1, PATROL_WALL_RADIUS)) {
    // The turn is saved in the tower, so the next patrol starts a quarter further round; from 6 it
    // wraps to 0.
    tower.figure_roam_direction = static_cast<uint8_t>((d + 2) & 6);
    return 1;
  }
  // Nothing far along that way: shorter patrols, turning by a quarter each time.
  for (int32_t i = 0; i < 4; i++) {
    // The direction tried is the previous one, while the tower already stores the one after it.
    // Starting from 2, the tries are 2, 4, 6, 0 and the stored values 4, 6, 0, 2. A success
    // therefore leaves the next patrol a new direction, and four failures leave the tower where it
    // began.
    int32_t previous = d;
    d = (d + 2) & 6;
    tower.figure_roam_direction = static_cast<uint8_t>(d);
    figStepFrom(tower.x, tower.y, previous, PATROL_NEAR, &px, &py);
    if (mapHasWallWalkWithin(px, py, 1, PATROL_WALL_RADIUS))
      return 1;
  }
  return 0;
}

// While an army is in the city the sentry looks out for targets every 40 ticks.
static void figSentryWatch(int32_t id) {
  figure& f = figures[id];
  // Fighting and dying must not be overwritten by shooting, and a sentry still counted as indoors
  // does not look out. These returns leave search_timer as it is, so the count resumes later.
  if (army_formations_alive <= 0 || f.action == FIGURE_ACTION_FIGHTING || f.action == FIGURE_ACTION_DYING ||
      f.indoor_ticks > 0)
    return;
  f.search_timer += 1;
  if (f.search_timer < SENTRY_SEARCH_TICKS)
    return;
  f.search_timer = 0;
  if (figFindMissileTarget(id, SENTRY_RANGE)) {
    f.action = SENTRY_SHOOTING;
    // Its own tile becomes the destination, so it no longer heads for the patrol point or home.
    figSetDestination(f, f.x, f.y);
  }
}

static void figSentryHeadHome(int32_t id) {
  figure& f = figures[id];
  f.action = SENTRY_RETURNING;
  figSetDestination(f, f.home_x, f.home_y);
  figRouteFree(id);
}

static void figSentryShoot(int32_t id) {
  figure& f = figures[id];
  figAdvanceInTile(id, 1);
  f.reload += 1;
  if (f.reload <= figure_properties[FIGURE_TOWER_SENTRY].reload)
    return;
  // The search is repeated just before each throw, because the earlier target may have moved or
  // died, and because the shared map_query_x and map_query_y must hold this target when the
  // javelin is aimed.
  if (figFindMissileTarget(id, SENTRY_RANGE)) {
    f.direction = static_cast<uint8_t>(routeDirection8Coarse(f.x, f.y, map_query_x, map_query_y));
    f.reload = 0;
    figLaunchMissile(id, f.x, f.y, map_query_x, map_query_y, FIGURE_JAVELIN);
  } else {
    figSentryHeadHome(id);
  }
}

static void figSentrySteps(int32_t id) {
  figure& f = figures[id];
  switch (f.action) {
  case SENTRY_RESTING:
    f.frame = 0;
    f.timer += 1;
    if (f.timer > SENTRY_REST_TICKS) {
      f.timer = 0;
      // With no wall found the sentry stays at rest, and the tower is searched again after another
      // 41 ticks.
      if (figSentryFindPatrolPoint(id)) {
        f.action = SENTRY_PATROLLING;
        figSetDestination(f, map_query_x, map_query_y);
        figRouteFree(id);
      }
    }
    break;
  case SENTRY_PATROLLING:
    figWalkStep(id, 1);
    // A patrol that cannot be finished puts the sentry to rest where it stands, and its next
    // patrol starts from there. Only arrival sends it home.
    if (f.direction == FIGURE_DIRECTION_ARRIVED)
      figSentryHeadHome(id);
    else if (f.direction == FIGURE_DIRECTION_REROUTE || f.direction == FIGURE_DIRECTION_LOST)
      f.action = SENTRY_RESTING;
    break;
  case SENTRY_SHOOTING: figSentryShoot(id); break;
  case SENTRY_RETURNING:
    figWalkStep(id, 1);
    // Less forgiving than a patrol: a way home that ends in anything but arrival removes the
    // sentry.
    if (f.direction == FIGURE_DIRECTION_ARRIVED)
      f.action = SENTRY_RESTING;
    else if (figWalkEnded(f))
      f.state = FIGURE_STATE_REMOVE;
    break;
  case SENTRY_TO_TOWER:
    // These replace the values figSentryAct set for a sentry on the walls, and must come before
    // the step so that the walk from the barracks uses them.
    f.route_mode = 1;
    f.ghost = 0;
    f.climb_ticks = 0;
    figWalkStep(id, 1);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      const building& tower = buildings[f.agent_for];
      // The walk's destination need not be the tower's own tile, so the sentry is put on it. That
      // tile becomes its home, where later patrols return.
      figMoveToTile(id, tower.x, tower.y);
      f.home_x = tower.x;
      f.home_y = tower.y;
      f.action = SENTRY_RESTING;
      figRouteFree(id);
    } else if (figWalkEnded(f)) {
      f.state = FIGURE_STATE_REMOVE;
    }
    break;
  case FIGURE_ACTION_DYING: figDyingStep(id); break;
  case FIGURE_ACTION_FIGHTING: figMeleeFight(id); break;
  default: break;
  }
}

// Where the sentry stands decides where it may be: up on a wall, inside a gatehouse or tower,
// or on its way from the barracks.
static void figSentryCheckTile(figure& f) {
  // An invalid offset counts as bare ground, which removes a sentry unless it is still on its way
  // to the tower.
  uint16_t t = mapOffsetValid(f.grid_offset) ? map_terrain[f.grid_offset] : 0;
  if (t & TERRAIN_WALL)
    f.height = SENTRY_WALL_HEIGHT;
  else if (t & TERRAIN_GATEHOUSE)
    f.indoor_ticks = SENTRY_GATEHOUSE_TICKS;
  else if (f.action != SENTRY_TO_TOWER)
    f.state = FIGURE_STATE_REMOVE;
  // The count is refilled to 24 on each gatehouse tick and drops to 23 at once. After the sentry
  // steps out onto a wall it runs down over 23 more ticks, during which figSentryWatch stays off
  // and climb_ticks is held at 0.
  if (f.indoor_ticks > 0) {
    f.indoor_ticks -= 1;
    f.climb_ticks = 0;
  }
}

static void figSentryImage(figure& f) {
  int32_t base = image_groups[GROUP_SENTRY];
  if (f.action == FIGURE_ACTION_DYING) {
    int32_t i = f.timer / 2;
    i = i < 0 ? 0 : i >= DEATH_FRAME_COUNT ? DEATH_FRAME_COUNT - 1 : i;
    f.image = static_cast<int16_t>(base + 136 + death_frames[i]);
    return;
  }
  int32_t r = figRelativeDirection(f.direction >= 8 ? f.last_direction : f.direction);
  if (f.action == SENTRY_SHOOTING) {
    int32_t i = f.reload / 2;
    f.image = static_cast<int16_t>(base + 96 + r + 8 * sentry_throw_frames[i < 17 ? i : 16]);
  } else {
    f.image = static_cast<int16_t>(base + r + 8 * f.frame);
  }
}

void figSentryAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  // Set afresh on each tick, so the changes made for the walk to the tower end with that action.
  f.route_mode = 4;
  f.draw_fine = 0;
  f.ghost = 1;
  f.climb_ticks = SENTRY_CLIMB_TICKS;
  f.roam_max = SENTRY_ROAM_MAX;
  int32_t tower = f.agent_for;
  // The tower must name this figure as its agent, so a sentry that has been replaced goes away.
  if (!bldIdValid(tower) || buildings[tower].alive != BUILDING_STATE_IN_USE || buildings[tower].agent != id) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  figFrameStep(id);
  // The watch comes first, so a target found now is acted on in this tick's step. The tile check
  // follows the step because it must judge the tile the sentry has reached.
  figSentryWatch(id);
  figSentrySteps(id);
  figSentryCheckTile(f);
  figSentryImage(f);
}

void figSentriesRecheckWalls() {
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    figure& f = figures[id];
    if (f.state != FIGURE_STATE_ALIVE || f.type != FIGURE_TOWER_SENTRY)
      continue;
    // A value of 0 marks wall that can still be walked, so a sentry standing there keeps its route
    // and action.
    if (mapOffsetValid(f.grid_offset) && map_routing_wall[f.grid_offset] == 0)
      continue;
    figRouteFree(id);
    if (mapHasWallWalkWithin(f.x, f.y, 1, 2)) {
      // figMoveToTile places it at the tile's corner, so progress through the old tile no longer
      // applies.
      f.tile_progress = 0;
      figMoveToTile(id, map_query_x, map_query_y);
      f.action = SENTRY_RETURNING;
      figSetDestination(f, f.home_x, f.home_y);
    } else {
      // No wall near: back into its tower.
      int32_t x = f.home_x, y = f.home_y;
      if (bldIdValid(f.agent_for)) {
        x = buildings[f.agent_for].x;
        y = buildings[f.agent_for].y;
      }
      figMoveToTile(id, x, y);
      f.home_x = static_cast<uint8_t>(x);
      f.home_y = static_cast<uint8_t>(y);
      f.action = SENTRY_RESTING;
    }
  }
}

void figSentriesRemoveNear(int32_t x, int32_t y) {
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    figure& f = figures[id];
    // A dying sentry is passed over, so its death can play to the end.
    if (f.state != FIGURE_STATE_ALIVE || f.type != FIGURE_TOWER_SENTRY || f.action == FIGURE_ACTION_DYING)
      continue;
    if (utilTileDistance(x, y, f.x, f.y) <= 1)
      f.state = FIGURE_STATE_REMOVE;
  }
}

// ============================================================================
// Ballistae
// ============================================================================

void figBallistaAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.route_mode = 4;
  f.draw_fine = 0;
  f.ghost = 1;
  f.climb_ticks = SENTRY_CLIMB_TICKS;
  f.height = BALLISTA_HEIGHT;
  int32_t tower_id = f.agent_for;
  // For a tower, tax_income holds the id of its ballista. The ballista also needs workers and a
  // sentry assigned, and goes as soon as either is missing.
  if (!bldIdValid(tower_id) || buildings[tower_id].alive != BUILDING_STATE_IN_USE ||
      buildings[tower_id].tax_income != id || buildings[tower_id].employees <= 0 || buildings[tower_id].agent == 0) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  // On the tower's tile nearest the viewer.
  const building& tower = buildings[tower_id];
  int32_t rotation = map_view.map_rotation;
  // For a tower at (10, 20), rotation 0 gives (10, 20), 2 gives (11, 20), 4 gives (11, 21) and 6
  // gives (10, 21).
  int32_t x = tower.x + (rotation == 2 || rotation == 4 ? 1 : 0);
  int32_t y = tower.y + (rotation == 4 || rotation == 6 ? 1 : 0);
  // Moved only when the tile differs, as after the view turns, so the tile lists are not rebuilt
  // on each tick.
  if (f.x != x || f.y != y || f.grid_offset != mapOffset(x, y))
    figMoveToTile(id, x, y);
  switch (f.action) {
  case FIGURE_ACTION_DYING: f.state = FIGURE_STATE_REMOVE; break;
  case BALLISTA_READY:
    f.timer += 1;
    if (f.timer > BALLISTA_SEARCH_TICKS) {
      f.timer = 0;
      if (figFindMissileTarget(id, BALLISTA_RANGE)) {
        f.action = BALLISTA_FIRING;
        f.reload = figure_properties[FIGURE_BALLISTA].reload; // the first bolt flies at once
      }
    }
    break;
  case BALLISTA_FIRING:
    f.reload += 1;
    if (f.reload > figure_properties[FIGURE_BALLISTA].reload) {
      // The target is looked up again for each bolt. When none is left the ballista goes back to
      // READY with its timer at 0, so the next search comes 21 ticks later.
      if (figFindMissileTarget(id, BALLISTA_RANGE)) {
        f.direction = static_cast<uint8_t>(routeDirection8Coarse(f.x, f.y, map_query_x, map_query_y));
        f.reload = 0;
        figLaunchMissile(id, f.x, f.y, map_query_x, map_query_y, FIGURE_BOLT);
        sndPlayEffect(BALLISTA_SOUND);
      } else {
        f.action = BALLISTA_READY;
      }
    }
    break;
  default: break;
  }
  int32_t r = figRelativeDirection(f.direction & 7);
  int32_t image = image_groups[GROUP_BALLISTA] + r;
  if (f.action == BALLISTA_FIRING) {
    // Each entry lasts four reload ticks, counted from the shot. Reload 10 gives index 2, and the
    // clamp holds the last entry until the next bolt.
    int32_t i = f.reload / 4;
    image += 8 * ballista_frames[i < 8 ? i : 7];
  }
  f.image = static_cast<int16_t>(image);
}
