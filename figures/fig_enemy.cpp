// fig_enemy.cpp: enemy soldiers and rebel gladiators (least form: they do nothing yet); the
// target searches of the city's shooters and of the wolves.
#include "figures/fig_local.h"

#include "engine/util.h"
#include "map/map.h"

int32_t search_distance;

void figEnemySoldierAct() {}
void figRebelAct() {}

// 1 for a figure in play that is not dying.
static int figInPlay(const figure& f) { return f.state == FIGURE_STATE_ALIVE && f.action != FIGURE_ACTION_DYING; }

int32_t figFindMissileTarget(int32_t shooter, int32_t range) {
  const figure& s = figures[figIdValid(shooter) ? shooter : 0];
  int32_t best = 0;
  int32_t best_distance = 10000;
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    if (!figInPlay(f))
      continue;
    int target = (f.type >= FIGURE_ENEMY_FIRST && f.type <= FIGURE_ENEMY_LAST) ||
                 (f.type == FIGURE_NATIVE && f.action == 159) || (f.type >= FIGURE_SHEEP && f.type <= FIGURE_ZEBRA);
    if (!target)
      continue;
    int32_t d = utilTileDistance(s.x, s.y, f.x, f.y);
    if (d >= range || d >= best_distance || !figLineOfSight(s.x, s.y, f.x, f.y))
      continue;
    best = id;
    best_distance = d;
  }
  search_distance = best_distance;
  if (best) {
    map_query_x = figures[best].x;
    map_query_y = figures[best].y;
  }
  return best;
}

// 1 for the types wolves never hunt.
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
  // Legion soldiers resting at their fort.
  return f.type >= FIGURE_FORT_JAVELIN && f.type <= FIGURE_FORT_LEGIONARY && f.action == 80;
}

int32_t figFindPreyNear(int32_t x, int32_t y, int32_t radius) {
  int32_t best = 0;
  int32_t best_distance = 10000;
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    if (!figInPlay(f) || figNotPrey(f))
      continue;
    int32_t d = utilTileDistance(x, y, f.x, f.y);
    if (f.targeted_by)
      d *= 2;
    if (d < best_distance) {
      best = id;
      best_distance = d;
    }
  }
  search_distance = best_distance;
  return best_distance <= radius ? best : 0;
}
