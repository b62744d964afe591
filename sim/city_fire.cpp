// city_fire.cpp: fire, collapse, crime and the gods' blows to the buildings.
#include "sim/city_fire.h"

#include "engine/snd.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/route.h"
#include "map/undo.h"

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

// The hazard totals come with the hazards; the rioters count their fires already.
int32_t rioter_fires_total = 0;
void cityDestroyTile(int32_t x, int32_t y, int32_t grid_offset) {
  // Destroying tiles comes with the hazards; until then the tile stands.
  (void)x;
  (void)y;
  (void)grid_offset;
}

// The fire pass lists the burning ruins; until it does none is listed for the prefects.
int32_t burning_ruins_count = 0;
int32_t fire_search_distance = 10000;

int32_t cityFindNearestFire(int32_t x, int32_t y) {
  (void)x;
  (void)y;
  fire_search_distance = 10000;
  return 0;
}

int32_t godDestroyFirstOfType(int32_t type) {
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.type != type)
      continue;
    undo_valid = 0;
    sndPlayEffect(5);
    b.alive = BUILDING_STATE_RUBBLE;
    mapRemoveBuildingToRubble(id, b.x, b.y, b.size, b.size);
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    return b.grid_offset;
  }
  return 0;
}
