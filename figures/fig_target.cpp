// fig_target.cpp: the figure target searches shared by legion soldiers, tower sentries,
// ballistae, enemy soldiers and wolves, and the start of a chase.
#include "figures/fig_local.h"

#include "engine/util.h"
#include "map/map.h"

// Weighted distance of the target figFindInSight last chose, or FAR when it found none. A search
// with an invalid shooter id returns early and leaves the previous value here.
int32_t search_distance;

// Added to the distance, so a soldier 12 tiles away beats a citizen at 8, who counts as 13. It
// also shortens the reach: with range 10 a citizen must be within 4 tiles.
constexpr int32_t CITIZEN_TARGET_PENALTY = 5; // enemy shooters prefer soldiers to citizens
constexpr int32_t FAR = 10000;

// In play and not dying.
static int figTargetable(const figure& f) { return f.state == FIGURE_STATE_ALIVE && f.action != FIGURE_ACTION_DYING; }

static int figIsLegionSoldier(int32_t type) { return type >= FIGURE_FORT_JAVELIN && type <= FIGURE_FORT_LEGIONARY; }
static int figIsEnemySoldier(int32_t type) { return type >= FIGURE_ENEMY_FIRST && type <= FIGURE_ENEMY_LAST; }

// Links both figures by id, so neither id may be out of range; nothing is checked here. The
// destination is the target's tile at this moment and does not follow it. A later chaser of the
// same target overwrites targeted_by.
void figChase(int32_t chaser, int32_t target) {
  figure& f = figures[chaser];
  figure& t = figures[target];
  f.dest_x = t.x;
  f.dest_y = t.y;
  f.target_figure = static_cast<int16_t>(target);
  t.targeted_by = static_cast<int16_t>(chaser);
  f.target_serial = t.serial;
  // The old route led to the previous destination, so it has to go once dest_x and dest_y change.
  figRouteFree(chaser);
}

// Prefers the nearest soldier nobody has targeted. If all are taken, the one with the lowest id is
// returned whatever its distance, and 0 means there are none.
int32_t figFindNearestSoldier(int32_t x, int32_t y) {
  int32_t best = 0, best_distance = FAR, first = 0;
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    if (!figTargetable(f) || !figIsLegionSoldier(f.type))
      continue;
    // Must come before the targeted_by test, or the fallback would miss soldiers already targeted.
    if (!first)
      first = id;
    if (f.targeted_by != 0)
      continue;
    int32_t d = utilTileDistance(x, y, f.x, f.y);
    if (d < best_distance) {
      best = id;
      best_distance = d;
    }
  }
  return best ? best : first;
}

// Figures a wolf never hunts.
static int figNotPrey(const figure& f) {
  switch (f.type) {
  case FIGURE_NONE:
  case FIGURE_EXPLOSION:
  case FIGURE_FORT_STANDARD:
  case FIGURE_TRADE_SHIP:
  case FIGURE_FISHING_BOAT:
  case FIGURE_MAP_FLAG:
  case FIGURE_FLOTSAM:
    return 1;
  default:
    break;
  }
  if (f.type >= FIGURE_NATIVE && f.type <= FIGURE_UNUSED_63)
    return 1;
  if (f.type >= FIGURE_WRECK && f.type <= FIGURE_ZEBRA)
    return 1;
  return figIsLegionSoldier(f.type) && f.action == FIGURE_ACTION_SOLDIER_AT_FORT;
}

// A figure already targeted counts at twice its distance, which spreads the hunters out. At 6
// tiles it counts as 12, so it loses to a free one at 11 and falls outside a radius of 10.
int32_t figFindPreyNear(int32_t x, int32_t y, int32_t radius) {
  int32_t best = 0, best_distance = FAR;
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    if (!figTargetable(f) || figNotPrey(f))
      continue;
    int32_t d = utilTileDistance(x, y, f.x, f.y);
    if (f.targeted_by != 0)
      d *= 2;
    if (d < best_distance) {
      best = id;
      best_distance = d;
    }
  }
  return best_distance <= radius ? best : 0;
}

static int figIsHostile(const figure& f) {
  return figIsEnemySoldier(f.type) || f.type == FIGURE_RIOTER ||
         (f.type == FIGURE_NATIVE && f.action == FIGURE_ACTION_NATIVE_ATTACKING);
}

int32_t figFindHostileNear(int32_t x, int32_t y, int32_t radius) {
  int32_t best = 0, best_distance = FAR, first = 0;
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    if (!figTargetable(f) || !figIsHostile(f))
      continue;
    if (!first)
      first = id;
    int32_t d = utilTileDistance(x, y, f.x, f.y);
    if (f.targeted_by != 0)
      d *= 2;
    if (d < best_distance) {
      best = id;
      best_distance = d;
    }
  }
  // The radius limits only the preferred choice. With nothing inside it, the hostile with the
  // lowest id is returned from any distance, so a nonzero result does not prove the target is
  // near.
  return best && best_distance <= radius ? best : first;
}

// The nearest figure the weight gives a distance (below 0: not a target) closer than the range
// and in sight of the shooter; its tile in map_query_x, map_query_y.
static int32_t figFindInSight(int32_t shooter, int32_t range, int32_t (*weight)(const figure& f, int32_t d, int32_t arg),
                              int32_t arg) {
  if (!figIdValid(shooter))
    return 0;
  const figure& s = figures[shooter];
  int32_t best = 0;
  search_distance = FAR;
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    if (id == shooter || !figTargetable(f))
      continue;
    int32_t d = weight(f, utilTileDistance(s.x, s.y, f.x, f.y), arg);
    // The range is exclusive, unlike the radius in figFindPreyNear, and an equal distance keeps
    // the lower id. Line of sight is tested last, only for figures that would become the new best.
    if (d < 0 || d >= range || d >= search_distance)
      continue;
    if (!figLineOfSight(s.x, s.y, f.x, f.y))
      continue;
    best = id;
    search_distance = d;
  }
  // Without a target the map_query tile keeps its old value, so callers must test the returned id
  // first.
  if (best) {
    map_query_x = figures[best].x;
    map_query_y = figures[best].y;
  }
  return best;
}

static int32_t figCityShooterWeight(const figure& f, int32_t d, int32_t) {
  if (figIsEnemySoldier(f.type) || (f.type == FIGURE_NATIVE && f.action == FIGURE_ACTION_NATIVE_ATTACKING) ||
      (f.type >= FIGURE_SHEEP && f.type <= FIGURE_ZEBRA))
    return d;
  return -1;
}

int32_t figFindMissileTarget(int32_t shooter, int32_t range) {
  return figFindInSight(shooter, range, figCityShooterWeight, 0);
}

// Figures of the city an enemy shooter never aims at.
static int figNeverShotAt(int32_t type) {
  switch (type) {
  case FIGURE_NONE:
  case FIGURE_EXPLOSION:
  case FIGURE_FORT_STANDARD:
  case FIGURE_MAP_FLAG:
  case FIGURE_FLOTSAM:
  case FIGURE_NATIVE:
  case FIGURE_SEAGULLS:
    return 1;
  default:
    break;
  }
  return (type >= FIGURE_NATIVE_TRADER && type <= FIGURE_UNUSED_63) || (type >= FIGURE_WRECK && type <= FIGURE_SPEAR);
}

// The soldier test comes first, so soldiers never carry the penalty and stay targets even when
// citizens_allowed is 0.
static int32_t figEnemyShooterWeight(const figure& f, int32_t d, int32_t citizens_allowed) {
  if (figIsLegionSoldier(f.type))
    return d;
  if (citizens_allowed && f.friendly == 1 && !figNeverShotAt(f.type))
    return d + CITIZEN_TARGET_PENALTY;
  return -1;
}

int32_t figFindEnemyMissileTarget(int32_t shooter, int32_t range, int32_t citizens_allowed) {
  return figFindInSight(shooter, range, figEnemyShooterWeight, citizens_allowed);
}
