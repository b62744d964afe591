// city_fire.cpp: fire, collapse, crime and the gods' blows to the buildings.
#include "sim/city_fire.h"

void cityDamageAllParts(int32_t building_id, int32_t fire) {
  // Multi-part buildings are damaged part by part with the hazards; until then only the part
  // struck is.
  (void)building_id;
  (void)fire;
}
