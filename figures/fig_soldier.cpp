// fig_soldier.cpp: the legion soldier (javelin men, mounted men and legionaries: at the fort,
// deployed at the standard, mopping up, retreating, training, leaving, away at a distant
// battle) and the legion's standard.
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "figures/form.h"
#include "map/map.h"
#include "map/route.h"
#include "sim/city.h"

// Each tick, figSoldierAct works out a soldier's place at the fort, runs the one step that belongs
// to his action and then picks his picture from the result. The action is a state machine: each
// step either carries on or sets the action for the next tick. The soldiers of a legion share its
// formation record, whose layout, deploy point and timers decide where they stand and when they
// may move, while a javelin throw writes back to its fired timer. figStandardAct places the
// standard from the same record and shows the legion's morale and type in its pictures.
constexpr int32_t JAVELIN_RANGE = 10;
constexpr int32_t HOSTILE_SEARCH_RADIUS = 20;
// A throw counts attack_frame from 1 up to this value and then falls back to 0, unless a new
// target search restarts it earlier.
constexpr uint8_t ATTACK_FRAME_LAST = 100;
constexpr int32_t SPIRAL_LAST = PLACE_SPIRAL_COUNT - 1; // 168 tiles around a place

// Image groups by soldier type and the offsets inside them.
constexpr int32_t GROUP_JAVELIN = 202;
constexpr int32_t GROUP_MOUNTED = 232;
constexpr int32_t GROUP_LEGIONARY = 204;
constexpr int32_t GROUP_STANDARD = 241;
constexpr int32_t GROUP_FLAGS = 126;
constexpr int32_t IMAGE_FIGHTING = 96;
constexpr int32_t IMAGE_DYING = 144;
// Legionaries have one shield picture per direction at 144 to 151, so their dying pictures start 8
// later than those of the other soldiers.
constexpr int32_t IMAGE_DYING_LEGIONARY = 152;
constexpr int32_t IMAGE_SHIELDS = 144; // legionaries under fire with their shields raised

// The thrower's picture by attack_frame / 2: the throw, then standing.
const uint8_t throw_frames[THROW_FRAME_COUNT] = {0, 1, 2, 3, 4, 5};

static int32_t figSoldierSpeed(int32_t type) {
  return type == FIGURE_FORT_JAVELIN ? 2 : type == FIGURE_FORT_MOUNTED ? 3 : 1;
}

// A place of the layout added to (x, y), kept on the map.
static void figLayoutPlace(int32_t layout, int32_t slot, int32_t x, int32_t y, int32_t* px, int32_t* py) {
  // A layout or slot outside the table falls back to 0, so the table is not read past its ends.
  int32_t l = layout >= 0 && layout < FORMATION_LAYOUT_COUNT ? layout : 0;
  int32_t s = slot >= 0 && slot < FORMATION_MEMBERS ? slot : 0;
  // The offsets may lead off the map, so the sum is clamped below: on a map 80 wide, x 78 with
  // offset 3 gives 79. Near an edge two slots can therefore share one tile.
  x += formation_layouts[l][s][0];
  y += formation_layouts[l][s][1];
  *px = x < 0 ? 0 : x >= map_view.map_width ? map_view.map_width - 1 : x;
  *py = y < 0 ? 0 : y >= map_view.map_height ? map_view.map_height - 1 : y;
}

// The soldier's place at the standard: the layout's place at the deploy point, moved along the
// spiral of tiles around it after failed tries.
static void figStandardPlace(const figure& f, const formation& legion, int32_t* px, int32_t* py) {
  figLayoutPlace(legion.layout, f.formation_slot, legion.deploy_x, legion.deploy_y, px, py);
  // With slot_retries 0 the layout's own place stands; a value of 3 moves it by entry 3 of the
  // spiral. The result is clamped once more, because the spiral may leave the map too.
  if (f.slot_retries > 0 && f.slot_retries <= SPIRAL_LAST) {
    int32_t x = *px + place_spiral_offsets[f.slot_retries][0];
    int32_t y = *py + place_spiral_offsets[f.slot_retries][1];
    *px = x < 0 ? 0 : x >= map_view.map_width ? map_view.map_width - 1 : x;
    *py = y < 0 ? 0 : y >= map_view.map_height ? map_view.map_height - 1 : y;
  }
}

static void figSetDest(figure& f, int32_t x, int32_t y) {
  f.dest_x = static_cast<uint8_t>(x);
  f.dest_y = static_cast<uint8_t>(y);
  f.dest_grid_offset = static_cast<int16_t>(mapInside(x, y) ? mapOffset(x, y) : 0);
}

// Walks toward the destination; 9 drops the route, 10 removes the soldier. 1 when he arrived.
static int figSoldierWalk(int32_t id) {
  figure& f = figures[id];
  figWalkStep(id, figSoldierSpeed(f.type));
  // After the step, direction can hold a result code instead of a compass direction. A soldier
  // without a way is removed here, so an action that wants to try another tile must call
  // figWalkStep itself.
  if (f.direction == FIGURE_DIRECTION_REROUTE)
    figRouteFree(id);
  else if (f.direction == FIGURE_DIRECTION_LOST)
    f.state = FIGURE_STATE_REMOVE;
  return f.direction == FIGURE_DIRECTION_ARRIVED;
}

void figEngageNeighbours(int32_t id) {
  figure& f = figures[id];
  // The action is tested again before each tile, so the search ends once a fight has begun. For
  // each tile only the one id stored in the map is tried.
  for (int32_t d = 0; d < 8 && f.action != FIGURE_ACTION_FIGHTING; d++) {
    int32_t x = f.x + direction_xy[d][0], y = f.y + direction_xy[d][1];
    if (!mapInside(x, y))
      continue;
    int32_t first = map_figure_id[mapOffset(x, y)];
    if (figIdValid(first))
      figMeleeEngage(id, first);
  }
}

// A javelin man standing at the standard throws at the nearest enemy in range.
static void figSoldierThrow(int32_t id, formation& legion) {
  figure& f = figures[id];
  f.reload += 1;
  // The test is "greater than", so a reload of 4 lets him look for a target on every fifth tick.
  if (f.reload > figure_properties[f.type].reload) {
    f.reload = 0;
    // A successful search leaves the target's tile in map_query_x and map_query_y, which the
    // direction and the launch below both read.
    if (figFindMissileTarget(id, JAVELIN_RANGE)) {
      f.attack_frame = 1;
      f.direction = static_cast<uint8_t>(routeDirection8Coarse(f.x, f.y, map_query_x, map_query_y));
    } else {
      f.attack_frame = 0;
    }
  }
  if (f.attack_frame == 0)
    return;
  // Frame 1 is set and used within the same call, while the target's tile is still in the query
  // variables. The increment below moves it to 2, so one throw launches one javelin.
  if (f.attack_frame == 1) {
    figLaunchMissile(id, f.x, f.y, map_query_x, map_query_y, FIGURE_JAVELIN);
    // While this timer runs, men at the standard don't walk back to their places, and they face
    // their own direction instead of the legion's.
    legion.fired_timer = FORMATION_TIMER_FULL;
  }
  f.attack_frame = static_cast<uint8_t>(f.attack_frame + 1 > ATTACK_FRAME_LAST ? 0 : f.attack_frame + 1);
}

// One tick of mopping up: after the nearest hostile, back to the standard when none is left.
static void figSoldierMopUp(int32_t id) {
  figure& f = figures[id];
  f.seeking_slot = 0;
  // The target is checked on every tick, since it may have gone since the last one; a dropped
  // target leads straight to a new search.
  if (f.target_figure && !figTargetValid(id))
    f.target_figure = 0;
  if (f.target_figure == 0) {
    int32_t target = figFindHostileNear(f.x, f.y, HOSTILE_SEARCH_RADIUS);
    if (!target) {
      f.action = FIGURE_ACTION_SOLDIER_AT_STANDARD;
      f.frame = 0;
      return;
    }
    figChase(id, target);
  }
  figWalkStep(id, figSoldierSpeed(f.type));
  if (f.direction == FIGURE_DIRECTION_ARRIVED) {
    // The target may have moved on while he walked, so the destination follows it to its present
    // tile and the old route is given up.
    if (figIdValid(f.target_figure))
      figSetDest(f, figures[f.target_figure].x, figures[f.target_figure].y);
    figRouteFree(id);
  } else if (f.direction == FIGURE_DIRECTION_REROUTE || f.direction == FIGURE_DIRECTION_LOST) {
    // Without a way to the target he gives it up. Standing at the standard then sends him back to
    // his place once the legion's timers are quiet.
    f.action = FIGURE_ACTION_SOLDIER_AT_STANDARD;
    f.target_figure = 0;
    f.frame = 0;
  }
}

// The soldier's actions of one tick.
static void figSoldierStep(int32_t id, formation& legion) {
  figure& f = figures[id];
  switch (f.action) {
  case FIGURE_ACTION_FIGHTING:
    figMeleeFight(id);
    break;
  case FIGURE_ACTION_DYING:
    figDyingStep(id);
    break;
  case FIGURE_ACTION_SOLDIER_AT_FORT:
    figTileRecountIndex(id);
    f.timer = 0;
    f.seeking_slot = 1;
    f.frame = 0;
    // The slot is worked out anew on every tick, so a man who stands anywhere else sets off for it
    // again.
    if (f.x != f.slot_x || f.y != f.slot_y)
      f.action = FIGURE_ACTION_SOLDIER_GOING_TO_FORT;
    break;
  case FIGURE_ACTION_SOLDIER_GOING_TO_FORT:
  case FIGURE_ACTION_RETREATING:
    f.timer = 0;
    f.seeking_slot = 1;
    figSetDest(f, f.slot_x, f.slot_y);
    if (figSoldierWalk(id))
      f.action = FIGURE_ACTION_SOLDIER_AT_FORT;
    break;
  case FIGURE_ACTION_SOLDIER_LEAVING:
    f.seeking_slot = 1;
    figSetDest(f, f.home_x, f.home_y);
    if (figSoldierWalk(id))
      f.state = FIGURE_STATE_REMOVE;
    break;
  case FIGURE_ACTION_SOLDIER_GOING_TO_PLACE: {
    f.seeking_slot = 0;
    int32_t px, py;
    figStandardPlace(f, legion, &px, &py);
    figSetDest(f, px, py);
    // figSoldierWalk is not used here because it would remove him at the first unreachable tile,
    // before the spiral has been tried.
    figWalkStep(id, figSoldierSpeed(f.type));
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      f.action = FIGURE_ACTION_SOLDIER_AT_STANDARD;
      f.frame = 0;
    } else if (f.direction == FIGURE_DIRECTION_REROUTE) {
      figRouteFree(id);
    } else if (f.direction == FIGURE_DIRECTION_LOST) {
      // The place cannot be reached: the next tick tries the next tile of the spiral.
      f.frame = 0;
      // Each failure moves him one spiral tile on, from 5 to 6 for example; only a failure at the
      // last tile removes him.
      if (f.slot_retries >= SPIRAL_LAST)
        f.state = FIGURE_STATE_REMOVE;
      else
        f.slot_retries += 1;
    }
    break;
  }
  case FIGURE_ACTION_SOLDIER_AT_STANDARD: {
    f.seeking_slot = 0;
    f.frame = 0;
    figTileRecountIndex(id);
    int32_t px, py;
    figStandardPlace(f, legion, &px, &py);
    // The place includes slot_retries, so a man who settled on a spiral tile counts as being in
    // place. Throwing, melee or incoming missiles hold everyone where he stands until all three
    // timers have run out.
    if ((f.x != px || f.y != py) && legion.fired_timer <= 0 && legion.melee_timer <= 0 && legion.shot_timer <= 0) {
      f.action = FIGURE_ACTION_SOLDIER_GOING_TO_PLACE;
      f.slot_retries = 0;
      break;
    }
    if (f.type == FIGURE_FORT_JAVELIN)
      figSoldierThrow(id, legion);
    else if (f.type == FIGURE_FORT_LEGIONARY)
      figEngageNeighbours(id);
    break;
  }
  case FIGURE_ACTION_SOLDIER_TO_ACADEMY:
    legion.trained = 1;
    f.seeking_slot = 1;
    // No destination is set in this action: he walks to the one already stored in the figure.
    if (figSoldierWalk(id))
      f.action = FIGURE_ACTION_SOLDIER_GOING_TO_FORT;
    break;
  case FIGURE_ACTION_SOLDIER_MOPPING_UP:
    figSoldierMopUp(id);
    break;
  case FIGURE_ACTION_SOLDIER_TO_BATTLE: {
    f.seeking_slot = 0;
    const city_record& c = cityPlayed();
    figSetDest(f, c.exit_x, c.exit_y);
    if (figSoldierWalk(id)) {
      f.action = FIGURE_ACTION_SOLDIER_AWAY;
      figRouteFree(id);
    }
    break;
  }
  case FIGURE_ACTION_SOLDIER_RETURNING:
    f.ghost = 0;
    f.timer = 0;
    f.seeking_slot = 1;
    figSetDest(f, f.slot_x, f.slot_y);
    if (figSoldierWalk(id))
      f.action = FIGURE_ACTION_SOLDIER_AT_FORT;
    break;
  case FIGURE_ACTION_SOLDIER_AWAY:
    // He stays in the figure table as a ghost while away; the returning action clears the mark
    // again.
    f.ghost = 1;
    f.seeking_slot = 1;
    break;
  default:
    break;
  }
}

// The soldier's picture for this tick.
static void figSoldierImage(int32_t id, const formation& legion) {
  figure& f = figures[id];
  int32_t group = f.type == FIGURE_FORT_JAVELIN ? GROUP_JAVELIN : f.type == FIGURE_FORT_MOUNTED ? GROUP_MOUNTED : GROUP_LEGIONARY;
  int32_t base = image_groups[group];
  // A fighter looks at his opponent's side through facing, and a man at the standard looks where
  // the legion does. Otherwise the walking direction counts, and since values from 8 up are result
  // codes, last_direction replaces those.
  int32_t d;
  if (f.action == FIGURE_ACTION_FIGHTING)
    d = f.facing;
  else if (f.action == FIGURE_ACTION_SOLDIER_AT_STANDARD && legion.fired_timer <= 0)
    d = legion.facing;
  else
    d = f.direction < 8 ? f.direction : f.last_direction;
  int32_t r = figRelativeDirection(d & 7);
  if (f.action == FIGURE_ACTION_FIGHTING) {
    // Pictures lie in groups of eight, one per direction. Frames below 12 show the first pose;
    // frame 15 gives 8 * (3 / 2) = 8, the second.
    int32_t swing = f.attack_frame < 12 ? 0 : 8 * ((f.attack_frame - 12) / 2);
    f.image = static_cast<int16_t>(base + IMAGE_FIGHTING + r + swing);
  } else if (f.action == FIGURE_ACTION_DYING) {
    int32_t i = f.timer / 2;
    i = i < 0 ? 0 : i >= DEATH_FRAME_COUNT ? DEATH_FRAME_COUNT - 1 : i;
    int32_t dying = f.type == FIGURE_FORT_LEGIONARY ? IMAGE_DYING_LEGIONARY : IMAGE_DYING;
    f.image = static_cast<int16_t>(base + dying + death_frames[i]);
  } else if (f.action == FIGURE_ACTION_SOLDIER_AT_STANDARD && f.type == FIGURE_FORT_JAVELIN) {
    int32_t i = f.attack_frame / 2 < THROW_FRAME_COUNT ? f.attack_frame / 2 : THROW_FRAME_COUNT - 1;
    f.image = static_cast<int16_t>(base + IMAGE_FIGHTING + r + 8 * throw_frames[i]);
  } else if (f.action == FIGURE_ACTION_SOLDIER_AT_STANDARD && f.type == FIGURE_FORT_LEGIONARY) {
    // Shields go up only for a legion that is in place, in the tight layout and recently shot at.
    int shields = legion.in_place && legion.layout == LAYOUT_TIGHT && legion.shot_timer > 0;
    f.image = static_cast<int16_t>(base + (shields ? IMAGE_SHIELDS : 0) + r);
  } else {
    f.image = static_cast<int16_t>(base + r + 8 * f.frame);
  }
}

void figSoldierAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  city_record& c = cityPlayed();
  f.route_mode = 0;
  c.soldiers_in_city += 1;
  figFrameStep(id);
  f.cart_image = 0;
  if (!formIdValid(f.formation) || !formations[f.formation].in_use) {
    // The fort is gone: its soldiers die where they stand.
    if (f.action != FIGURE_ACTION_DYING) {
      // The timer is reset only on entering this action; doing it every tick would hold the death
      // at its first picture.
      f.action = FIGURE_ACTION_DYING;
      f.timer = 0;
    }
    figDyingStep(id);
    static const formation none = {};
    figSoldierImage(id, none);
    return;
  }
  formation& legion = formations[f.formation];
  // seeking_slot still has the value left by the previous tick's action. It must be read, and the
  // slot stored, before the step, which walks to that slot.
  int at_fort = f.seeking_slot == 1 || f.action == FIGURE_ACTION_SOLDIER_GOING_TO_FORT;
  int32_t sx, sy;
  figLayoutPlace(at_fort ? static_cast<int32_t>(LAYOUT_AT_FORT) : legion.layout, f.formation_slot, legion.home_x, legion.home_y, &sx, &sy);
  f.slot_x = static_cast<uint8_t>(sx);
  f.slot_y = static_cast<uint8_t>(sy);
  figSoldierStep(id, legion);
  figSoldierImage(id, legion);
}

void figStandardAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.route_mode = 0;
  f.frame = static_cast<uint8_t>(f.frame + 1 >= 16 ? 0 : f.frame + 1);
  if (!formIdValid(f.formation) || !formations[f.formation].in_use) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  const formation& legion = formations[f.formation];
  // The standard leaves its tile's list before its coordinates change and joins the new one after,
  // so the map and the figure agree.
  figTileRemove(id);
  int32_t x = legion.at_fort ? legion.home_x : legion.deploy_x;
  int32_t y = legion.at_fort ? legion.home_y : legion.deploy_y;
  if (mapInside(x, y)) {
    f.x = static_cast<uint8_t>(x);
    f.y = static_cast<uint8_t>(y);
    f.grid_offset = static_cast<int16_t>(mapOffset(x, y));
  }
  f.fine_x = static_cast<int16_t>(FIGURE_TILE_STEPS * f.x + 7);
  f.fine_y = static_cast<int16_t>(FIGURE_TILE_STEPS * f.y + 7);
  figTileAdd(id);
  int32_t morale = legion.morale < 0 ? 0 : legion.morale > 100 ? 100 : legion.morale;
  // Full morale shows the first picture and none the last: morale 57 gives 20 - 11 = 9.
  f.image = static_cast<int16_t>(image_groups[GROUP_STANDARD] + 20 - morale / 5);
  // Each soldier type has nine flag pictures, eight waving ones followed by a still one for a
  // legion in place. Legionaries use 0 to 8, javelin men 9 to 17 and mounted men 18 to 26.
  int32_t flag;
  if (legion.figure_type == FIGURE_FORT_LEGIONARY)
    flag = legion.in_place ? 8 : f.frame / 2;
  else if (legion.figure_type == FIGURE_FORT_MOUNTED)
    flag = legion.in_place ? 26 : 18 + f.frame / 2;
  else
    flag = legion.in_place ? 17 : 9 + f.frame / 2;
  f.cart_image = static_cast<int16_t>(image_groups[GROUP_FLAGS] + flag);
}
