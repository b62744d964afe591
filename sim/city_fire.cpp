// city_fire.cpp: fire, collapse, crime and the gods' blows to the buildings.
#include "sim/city_fire.h"

#include "map/map.h"

void cityDamageAllParts(int32_t building_id, int32_t fire) {
  // Multi-part buildings are damaged part by part with the hazards; until then only the part
  // struck is.
  (void)building_id;
  (void)fire;
}

void cityHitTile(int32_t grid_offset, int32_t limit) {
  // Destroying the tile comes with the hazards; the hits are counted already.
  (void)limit;
  if (mapOffsetValid(grid_offset) && map_hits[grid_offset] < 255)
    map_hits[grid_offset] += 1;
}
