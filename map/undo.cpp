// undo.cpp: the undo list of the last construction.
#include "map/undo.h"

int32_t undo_valid = 0;
int32_t undo_ready = 0;
int32_t undo_buildings = 0;
int16_t undo_building_ids[UNDO_BUILDING_MAX];

int undoHoldsBuilding(int32_t id) {
  if (id <= 0 || undo_ready != 1 || undo_valid != 1 || undo_buildings <= 0)
    return 0;
  for (int16_t listed : undo_building_ids)
    if (listed == id)
      return 1;
  return 0;
}

void undoTick() {} // the undo window comes with the undo capture
