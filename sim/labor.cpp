// labor.cpp: labour (least form: every building in use is fully staffed, as in a city whose
// workforce meets every need; the shares by category and priority come with the economy).
#include "sim/labor.h"

#include <algorithm>

#include "map/bld.h"
#include "map/model.h"

void laborAssignWorkers() {
  int32_t last = std::min(last_building, BUILDING_COUNT - 1);
  for (int32_t id = 1; id <= last; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.house_size != 0)
      continue;
    b.employees = (int16_t)modelBuilding(b.type).laborers;
  }
}
