// mil.cpp: invasions (least form: no invasion is launched yet) and the enemy proximity check.
#include "figures/mil.h"

#include <cstdlib>

#include "figures/fig.h"

int16_t invasion_counter;

void milInvasionLaunchFull() {}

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
