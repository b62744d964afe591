// fig_dock.cpp: dockers (least form: they do nothing yet); the dockers standing at a dock.
#include "figures/fig_local.h"

#include "map/bld.h"
#include "map/map.h"

void figDockerAct() {}

int32_t figDockersAtDock(int32_t building_id) {
  if (!bldIdValid(building_id))
    return 0;
  const building& b = buildings[building_id];
  if (b.type != BUILDING_DOCK)
    return 0;
  int32_t n = 0;
  for (int16_t id : b.dockers) {
    if (!figIdValid(id))
      continue;
    const figure& f = figures[id];
    if (f.state == FIGURE_STATE_ALIVE && f.type == FIGURE_DOCKER && mapOffsetValid(f.grid_offset) &&
        map_building_id[f.grid_offset] == building_id)
      n++;
  }
  return n;
}
