// fig_ent.cpp: entertainers, who leave their school for a venue whose show they start or roam
// the streets from their venue, and the two race horses of a working hippodrome.
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/event.h"

// Actions of the entertainers and horses.
enum ent_action : uint8_t {
  ACTION_ENT_AT_SCHOOL = 90,
  ACTION_ENT_LEAVING_SCHOOL = 91,
  ACTION_ENT_TO_VENUE = 92,
  ACTION_ENT_ROAMING = 94,
  ACTION_ENT_RETURNING = 95,
  ACTION_REBEL_WAITING = 158,
  ACTION_HORSE_WAITING = 200,
  ACTION_HORSE_RACING = 201,
  ACTION_HORSE_FINISHED = 202,
};

constexpr int32_t GROUP_PROP = 97; // what an entertainer carries; the lion tamer leads a lion
constexpr int32_t GROUP_LION = 163;
constexpr int32_t GROUP_ACTOR = 98;
constexpr int32_t GROUP_GLADIATOR = 111;
constexpr int32_t GROUP_LION_TAMER = 101;
constexpr int32_t GROUP_LION_TAMER_WHIP = 109;
constexpr int32_t GROUP_CHARIOTEER = 215;
constexpr int32_t GROUP_HORSE[2] = {217, 218};
constexpr int32_t GROUP_CHARIOT[2] = {219, 220};

constexpr int32_t ENTERTAINER_ROAM_MAX = 512;
constexpr int32_t ENTERTAINER_WALK_MAX = 3199; // removed when still walking to a venue after this
constexpr int32_t ENTERTAINER_ANIM_TICKS = 120; // figure.reload: the lion tamer's whip from 96
constexpr int32_t WHIP_FROM = 96;
constexpr int32_t DEATH_IMAGE_OFFSET = 96;
constexpr int32_t FIGHT_IMAGE_OFFSET = 104;
constexpr int32_t FRAMES_WALKING = 12;
constexpr int32_t FRAMES_FIGHTING = 32;
constexpr int32_t REVOLT_RUNNING = 1;

constexpr int32_t HORSE_WAYPOINTS = 22;
constexpr int32_t HORSE_LAPS = 5;             // the race ends after more laps than this
constexpr int32_t HORSE_HALFWAY_WAYPOINT = 10; // speeds are drawn anew on leaving it
constexpr int16_t HORSE_START_AFTER[2] = {60, 20};
constexpr int16_t HORSE_FRAME_STOP = 30;
constexpr int16_t HORSE_REMOVE_AFTER = 150;

// The track: steps from the hippodrome's first part, for view orientations 0 and 6; orientations
// 2 and 4 run the same ring from its twelfth entry.
static const int8_t horse_waypoints[HORSE_WAYPOINTS][2] = {
    {2, 1},  {3, 1},  {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 2},
    {12, 3}, {11, 3}, {10, 3}, {9, 3}, {8, 3}, {7, 3}, {6, 3}, {5, 3}, {4, 3},  {3, 3},  {2, 2},
};
constexpr int32_t HORSE_SECOND_ROW_START = 11;

static void figSetDestination(figure& f, int32_t x, int32_t y) {
  f.dest_x = static_cast<uint8_t>(x);
  f.dest_y = static_cast<uint8_t>(y);
}

// A straight line from the figure's fine position to the corner of tile (x, y).
static void figLineToTile(int32_t id, int32_t x, int32_t y) {
  figure& f = figures[id];
  figLineInit(id, f.fine_x, f.fine_y, FIGURE_TILE_STEPS * x, FIGURE_TILE_STEPS * y, 0);
}

// A road tile within 2 tiles of the building into map_query_x, map_query_y.
static int figRoadNear(int32_t building_id) {
  if (!bldIdValid(building_id))
    return 0;
  const building& b = buildings[building_id];
  return mapHasRoadWithin(b.x, b.y, b.size, 2);
}

// ============================================================================
// Entertainers
// ============================================================================

// The venue types an entertainer performs at: type_a, then type_b.
static void figEntertainerVenues(int32_t type, int32_t* type_a, int32_t* type_b) {
  switch (type) {
  case FIGURE_ACTOR:
    *type_a = BUILDING_THEATRE;
    *type_b = BUILDING_AMPITHEATRE;
    break;
  case FIGURE_GLADIATOR:
    *type_a = BUILDING_AMPITHEATRE;
    *type_b = BUILDING_COLLOSEUM;
    break;
  case FIGURE_LION_TAMER:
    *type_a = *type_b = BUILDING_COLLOSEUM;
    break;
  default:
    *type_a = *type_b = BUILDING_HIPPODROME;
    break;
  }
}

// Out of the school along its line; at the line's end the venue is chosen.
static void figEntertainerLeaveSchool(int32_t id) {
  figure& f = figures[id];
  f.draw_fine = 1;
  f.ghost = 1;
  if (!figLineMove(id, 1))
    return;
  int32_t type_a, type_b;
  figEntertainerVenues(f.type, &type_a, &type_b);
  int32_t venue = figFindVenue(f.x, f.y, type_a, type_b);
  if (!venue || !figRoadNear(venue)) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  f.action = ACTION_ENT_TO_VENUE;
  figSetDestination(f, map_query_x, map_query_y);
  f.target_building = static_cast<int16_t>(venue);
  f.roam_done = 0;
}

static void figEntertainerSteps(int32_t id, int32_t speed) {
  figure& f = figures[id];
  switch (f.action) {
  case ACTION_ENT_AT_SCHOOL:
    f.ghost = 1;
    f.frame = 0;
    f.reload = 0;
    f.timer -= 1;
    if (f.timer <= 0) {
      if (!figRoadNear(f.agent_for)) {
        f.state = FIGURE_STATE_REMOVE;
      } else {
        f.action = ACTION_ENT_LEAVING_SCHOOL;
        figSetDestination(f, map_query_x, map_query_y);
        figLineToTile(id, map_query_x, map_query_y);
        f.roam_done = 0;
      }
    }
    break;
  case ACTION_ENT_LEAVING_SCHOOL: figEntertainerLeaveSchool(id); break;
  case ACTION_ENT_TO_VENUE:
    f.ghost = 0;
    f.roam_done += 1;
    if (f.roam_done > ENTERTAINER_WALK_MAX) {
      f.state = FIGURE_STATE_REMOVE;
      break;
    }
    figWalkStep(id, speed);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      figStartShow(id);
      f.state = FIGURE_STATE_REMOVE;
    } else if (f.direction == FIGURE_DIRECTION_REROUTE) {
      figRouteFree(id);
    } else if (f.direction == FIGURE_DIRECTION_LOST) {
      f.state = FIGURE_STATE_REMOVE;
    }
    break;
  case ACTION_ENT_ROAMING:
    f.ghost = 0;
    f.roam_done += 1;
    if (f.roam_done >= f.roam_max) {
      if (!figRoadNear(f.agent_for)) {
        f.state = FIGURE_STATE_REMOVE;
        break;
      }
      f.action = ACTION_ENT_RETURNING;
      figSetDestination(f, map_query_x, map_query_y);
      figRouteFree(id);
      break;
    }
    figRoamStep(id, speed);
    break;
  case ACTION_ENT_RETURNING:
    figWalkStep(id, speed);
    if (f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_LOST)
      f.state = FIGURE_STATE_REMOVE;
    break;
  case FIGURE_ACTION_DYING: figDyingStep(id); break;
  case FIGURE_ACTION_FIGHTING: figMeleeFight(id); break;
  default: break;
  }
}

static void figEntertainerImage(figure& f) {
  int32_t d = f.direction >= 8 ? f.last_direction : f.direction;
  int32_t r = figRelativeDirection(d);
  int32_t death = f.timer / 2;
  death = death < 0 ? 0 : death >= DEATH_FRAME_COUNT ? DEATH_FRAME_COUNT - 1 : death;
  if (f.type == FIGURE_CHARIOTEER) {
    int32_t base = image_groups[GROUP_CHARIOTEER];
    int still = f.action == FIGURE_ACTION_FIGHTING || f.action == FIGURE_ACTION_DYING;
    f.image = static_cast<int16_t>(base + r + (still ? 0 : 8 * f.frame));
    f.cart_image = 0;
    return;
  }
  int32_t group = f.type == FIGURE_ACTOR ? GROUP_ACTOR : f.type == FIGURE_GLADIATOR ? GROUP_GLADIATOR
                  : f.reload >= WHIP_FROM                                        ? GROUP_LION_TAMER_WHIP
                                                                                 : GROUP_LION_TAMER;
  int32_t base = image_groups[group];
  if (f.action == FIGURE_ACTION_DYING) {
    f.image = static_cast<int16_t>(base + DEATH_IMAGE_OFFSET + death_frames[death]);
    f.cart_image = 0;
    return;
  }
  if (f.action == FIGURE_ACTION_FIGHTING)
    f.image = static_cast<int16_t>(f.type == FIGURE_GLADIATOR ? base + r + 8 * (f.frame / 2) + FIGHT_IMAGE_OFFSET : base + r);
  else
    f.image = static_cast<int16_t>(base + r + 8 * f.frame);
  int32_t prop = f.type == FIGURE_LION_TAMER ? image_groups[GROUP_LION] : f.cart_image;
  f.cart_image = static_cast<int16_t>(prop + r + 8 * f.frame);
  f.cart_dx = cart_offsets[r][0];
  f.cart_dy = cart_offsets[r][1];
}

// The whole tick of an entertainer (figEntertainerAct takes its common case itself).
[[gnu::noinline]] static void figEntertainerTick(int32_t id) {
  figure& f = figures[id];
  f.cart_image = static_cast<int16_t>(image_groups[GROUP_PROP]);
  f.route_mode = 1;
  f.draw_fine = 0;
  f.roam_max = ENTERTAINER_ROAM_MAX;
  int32_t frames = f.action == FIGURE_ACTION_FIGHTING ? FRAMES_FIGHTING : FRAMES_WALKING;
  f.frame = static_cast<uint8_t>(f.frame + 1 >= frames ? 0 : f.frame + 1);
  f.reload = static_cast<uint8_t>(f.reload + 1 >= ENTERTAINER_ANIM_TICKS ? 0 : f.reload + 1);
  // A gladiator on the street when a revolt breaks out turns rebel.
  if (revolt_state == REVOLT_RUNNING && f.type == FIGURE_GLADIATOR &&
      (f.action == ACTION_ENT_TO_VENUE || f.action == ACTION_ENT_ROAMING || f.action == ACTION_ENT_RETURNING)) {
    f.type = FIGURE_REBEL_GLADIATOR;
    figRouteFree(id);
    f.roam_done = 0;
    f.action = ACTION_REBEL_WAITING;
    return;
  }
  figEntertainerSteps(id, f.type == FIGURE_CHARIOTEER ? 2 : 1);
  figEntertainerImage(f);
}

// Fast path: an entertainer walking to its venue, roaming short of its roaming length or walking
// back, that moves on within its tile (with a direction, no movement result, unless it roams)
// and that no revolt turns rebel, does only what the whole tick does then: the preamble's
// fields, the frames, the fine steps and the pictures, without a call.
void figEntertainerAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  const int32_t speed = f.type == FIGURE_CHARIOTEER ? 2 : 1;
  const uint8_t action = f.action;
  const bool ok = action == ACTION_ENT_TO_VENUE   ? f.roam_done + 1 <= ENTERTAINER_WALK_MAX && f.direction < 8
                  : action == ACTION_ENT_ROAMING   ? f.roam_done + 1 < ENTERTAINER_ROAM_MAX && (f.roam_started || f.direction < 8)
                  : action == ACTION_ENT_RETURNING ? f.direction < 8
                                                   : false;
  if (!ok || f.tile_progress + speed >= FIGURE_TILE_STEPS ||
      (revolt_state == REVOLT_RUNNING && f.type == FIGURE_GLADIATOR)) {
    figEntertainerTick(id);
    return;
  }
  f.cart_image = static_cast<int16_t>(image_groups[GROUP_PROP]);
  f.route_mode = 1;
  f.draw_fine = 0;
  f.roam_max = ENTERTAINER_ROAM_MAX;
  f.frame = static_cast<uint8_t>(f.frame + 1 >= FRAMES_WALKING ? 0 : f.frame + 1);
  f.reload = static_cast<uint8_t>(f.reload + 1 >= ENTERTAINER_ANIM_TICKS ? 0 : f.reload + 1);
  if (action != ACTION_ENT_RETURNING) {
    f.ghost = 0;
    f.roam_done += 1;
  }
  figMoveWithinTile(f, speed);
  if (action != ACTION_ENT_ROAMING || !f.roam_started)
    roam_start_walk = 0;
  figEntertainerImage(f);
}

// ============================================================================
// Race horses
// ============================================================================

// The horse's waypoint in the view orientation's row, as a tile.
static void figHorseWaypoint(const figure& f, const building& h, int32_t* x, int32_t* y) {
  int32_t i = f.reload % HORSE_WAYPOINTS;
  int32_t rotation = map_view.map_rotation;
  if (rotation == 2 || rotation == 4)
    i = (i + HORSE_SECOND_ROW_START) % HORSE_WAYPOINTS;
  *x = h.x + horse_waypoints[i][0];
  *y = h.y + horse_waypoints[i][1];
}

// Puts the figure on tile (x, y) at the tile's corner, in the tile's list.
static void figHorseSetTile(int32_t id, int32_t x, int32_t y) {
  figure& f = figures[id];
  figTileRemove(id);
  f.x = static_cast<uint8_t>(x);
  f.y = static_cast<uint8_t>(y);
  f.grid_offset = mapInside(x, y) ? static_cast<int16_t>(mapOffset(x, y)) : static_cast<int16_t>(-1);
  f.fine_x = static_cast<int16_t>(FIGURE_TILE_STEPS * x);
  f.fine_y = static_cast<int16_t>(FIGURE_TILE_STEPS * y);
  figTileAdd(id);
}

void figHorsePlace(int32_t id, int32_t mode) {
  figure& f = figures[id];
  if (!bldIdValid(f.agent_for))
    return;
  const building& h = buildings[f.agent_for];
  int32_t x, y;
  if (mode == 0) {
    // The start tile is also where the horse stands: its first racing tick sets off for the
    // next waypoint whatever tile it was created on.
    figHorseWaypoint(f, h, &x, &y);
    if (f.resource == 1)
      y += 1;
    figHorseSetTile(id, x, y);
    figSetDestination(f, x, y);
    return;
  }
  if (mode == 1) {
    figHorseWaypoint(f, h, &x, &y);
  } else {
    int32_t rotation = map_view.map_rotation;
    x = rotation == 2 || rotation == 4 ? h.x + 12 : h.x + 1;
    y = rotation == 2 || rotation == 4 ? h.y + 3 : h.y + 2;
    if (f.resource == 0)
      y -= 1;
  }
  figSetDestination(f, x, y);
  figLineToTile(id, x, y);
}

// A new speed of 3 or 4 steps a tick.
static void figHorseDrawSpeed(int32_t id) {
  figures[id].steps_per_tick = static_cast<uint8_t>(((id + random_7bit) & 1) ? 3 : 4);
}

static void figHorseRace(int32_t id) {
  figure& f = figures[id];
  f.direction = static_cast<uint8_t>(routeDirection8(f.x, f.y, f.dest_x, f.dest_y));
  if (f.direction == FIGURE_DIRECTION_ARRIVED) {
    int32_t next = f.reload + 1;
    int redraw = next == HORSE_HALFWAY_WAYPOINT + 1;
    if (next >= HORSE_WAYPOINTS) {
      next = 0;
      f.leader += 1;
      redraw = 1;
      if (f.leader > HORSE_LAPS) {
        f.action = ACTION_HORSE_FINISHED;
        f.timer = 0;
      }
    }
    f.reload = static_cast<uint8_t>(next);
    if (redraw)
      figHorseDrawSpeed(id);
    figHorsePlace(id, 1);
  }
  if (f.action == ACTION_HORSE_RACING)
    figLineMove(id, f.steps_per_tick);
}

static void figHorseFinish(int32_t id) {
  figure& f = figures[id];
  if (f.timer == 0)
    figHorsePlace(id, 2);
  f.direction = static_cast<uint8_t>(routeDirection8(f.x, f.y, f.dest_x, f.dest_y));
  if (f.direction != FIGURE_DIRECTION_ARRIVED)
    figLineMove(id, 1);
  f.timer += 2;
  if (f.timer > HORSE_FRAME_STOP)
    f.frame = 0;
  if (f.timer > HORSE_REMOVE_AFTER)
    f.state = FIGURE_STATE_REMOVE;
}

void figHorseAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  // Horses race only on a standing hippodrome.
  if (!bldIdValid(f.agent_for) || buildings[f.agent_for].alive != BUILDING_STATE_IN_USE ||
      buildings[f.agent_for].type != BUILDING_HIPPODROME) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  cityPlayed().horses_racing = 1;
  f.draw_fine = 1;
  f.ghost = 0;
  f.frame = static_cast<uint8_t>(f.frame + 1 >= 8 ? 0 : f.frame + 1);
  int32_t horse = f.resource == 1 ? 1 : 0;
  switch (f.action) {
  case ACTION_HORSE_WAITING:
    f.reload = 0;
    figHorsePlace(id, 0);
    f.timer += 2;
    if (f.timer > HORSE_START_AFTER[horse]) {
      f.action = ACTION_HORSE_RACING;
      f.timer = 0;
    }
    break;
  case ACTION_HORSE_RACING: figHorseRace(id); break;
  case ACTION_HORSE_FINISHED: figHorseFinish(id); break;
  default: break;
  }
  int32_t d = f.direction >= 8 ? f.last_direction : f.direction;
  if (f.direction < 8)
    f.last_direction = f.direction;
  int32_t r = figRelativeDirection(d);
  f.image = static_cast<int16_t>(image_groups[GROUP_HORSE[horse]] + r + 8 * f.frame);
  f.cart_image = static_cast<int16_t>(image_groups[GROUP_CHARIOT[horse]] + r);
  f.cart_dx = cart_offsets[(r + 4) % 8][0];
  f.cart_dy = cart_offsets[(r + 4) % 8][1];
}
