// mil.cpp: invasions (least form: no invasion is launched yet), the attackers' priority target
// and the enemy proximity check.
#include "figures/mil.h"

#include <cstdlib>
#include <iterator>

#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"

int16_t invasion_counter;

void milInvasionLaunchFull() {}

// The building types attackers go for, in priority order (46 and 48 stand twice; the first
// place counts).
static const int16_t general_target_list[] = {
    79, 78, 77, 29, 28, 27, 26, 25, 85, 84, 32, 33, 98, 65, 66, 67, 68, 69, 87, 86, 30,  31,  47,  52,  46,  48,  53,
    51, 24, 23, 22, 21, 20, 46, 48, 114, 113, 112, 111, 110, 71, 72, 70, 74, 75, 76, 60,  61,  62,  63,  64,  34,  36,
    37, 35, 94, 19, 18, 17, 16, 15, 49, 106, 107, 109, 108, 90, 100, 101, 102, 103, 104, 105, 55, 81, 91, 92, 14, 13,
    12, 11, 10,
};
static_assert(std::size(general_target_list) == 82);

// The place of a building type in the list, or -1 when attackers never choose it.
static int32_t milTargetRank(int32_t type) {
  for (int32_t i = 0; i < (int32_t)std::size(general_target_list); i++)
    if (general_target_list[i] == type)
      return i;
  return -1;
}

int32_t milPickPriorityTarget() {
  int32_t best = 0;
  int32_t best_rank = 1000;
  int32_t last = last_building < BUILDING_COUNT ? last_building : BUILDING_COUNT - 1;
  for (int32_t id = 1; id <= last; id++) {
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    int32_t rank = milTargetRank(b.type);
    if (rank >= 0 && rank < best_rank) {
      best = id;
      best_rank = rank;
    }
  }
  if (!best)
    return 0;
  int32_t x = buildings[best].x, y = buildings[best].y;
  if (buildings[best].type == BUILDING_WAREHOUSE && best + 1 < BUILDING_COUNT) {
    best += 1; // its first storage space
    x += 1;
  }
  map_query_x = x;
  map_query_y = y;
  return best;
}

// The armies come with the military; until then no invasion starts.
int32_t milInvasionStart(int32_t enemy_kind, int32_t amount, int32_t entry, int32_t attack_kind, int32_t list_index) {
  (void)enemy_kind;
  (void)amount;
  (void)entry;
  (void)attack_kind;
  (void)list_index;
  return -1;
}

int milEnemyNearPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    if (f.state != FIGURE_STATE_ALIVE || f.type < FIGURE_ENEMY_FIRST || f.type > FIGURE_ENEMY_LAST)
      continue;
    if (std::abs(f.x - x1) <= 12 && std::abs(f.y - y1) <= 12)
      return 1;
    if (std::abs(f.x - x2) <= 12 && std::abs(f.y - y2) <= 12)
      return 1;
  }
  return 0;
}
