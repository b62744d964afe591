// fig_sentry.cpp: tower sentries and ballistae (least form: they do nothing yet but leave a
// destroyed tile).
#include "engine/util.h"
#include "figures/fig_local.h"

void figSentryAct() {}
void figBallistaAct() {}

void figSentriesRemoveNear(int32_t x, int32_t y) {
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    figure& f = figures[id];
    if (f.state != FIGURE_STATE_ALIVE || f.type != FIGURE_TOWER_SENTRY || f.action == FIGURE_ACTION_DYING)
      continue;
    if (utilTileDistance(x, y, f.x, f.y) <= 1)
      f.state = FIGURE_STATE_REMOVE;
  }
}

void figSentriesRecheckWalls() {}
