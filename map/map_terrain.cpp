// map_terrain.cpp: the pattern tables and the terrain image refreshers.
#include "map/map_terrain.h"

#include "map/con.h"
#include "map/map.h"

// The tables' rules and offsets are filled in with the terrain image routines.
terrain_pattern pattern_shore[PATTERN_SHORE_COUNT];
terrain_pattern pattern_wall[PATTERN_WALL_COUNT];
terrain_pattern pattern_wall_end[PATTERN_WALL_END_COUNT];
terrain_pattern pattern_elevation[PATTERN_ELEVATION_COUNT];
terrain_pattern pattern_crack[PATTERN_CRACK_COUNT];
terrain_pattern pattern_spare[PATTERN_SPARE_COUNT];
terrain_pattern pattern_road[PATTERN_ROAD_COUNT];
terrain_pattern pattern_paved_road[PATTERN_PAVED_ROAD_COUNT];
terrain_pattern pattern_aqueduct[PATTERN_AQUEDUCT_COUNT];

void mapResetPatternVariants(terrain_pattern* table, int32_t count) {
  for (int32_t i = 0; i < count; i++)
    table[i].variant = 0;
}

void mapUpdateWallImages() {
  // No wall images are chosen yet: the wall pattern matching comes with the terrain images.
}

// ---- set routines (the images around the tile are chosen with the terrain images) ----

void mapSetRoad(int32_t x, int32_t y, int32_t set) {
  if (!mapInside(x, y))
    return;
  int32_t offset = mapOffset(x, y);
  if (set == 1) {
    if (!(map_terrain[offset] & TERRAIN_ROAD))
      construction_tiles++;
    map_terrain[offset] |= TERRAIN_ROAD;
    map_bitfields[offset] &= static_cast<uint8_t>(~MAP_BIT_PLANNED);
  } else {
    map_terrain[offset] &= static_cast<uint16_t>(~TERRAIN_ROAD);
  }
}

void mapSetWall(int32_t x, int32_t y, int32_t set) {
  if (!mapInside(x, y))
    return;
  int32_t offset = mapOffset(x, y);
  if (set == 1) {
    if (!(map_terrain[offset] & TERRAIN_WALL))
      construction_tiles++;
    map_terrain[offset] = TERRAIN_WALL;
    map_bitfields[offset] &= static_cast<uint8_t>(~MAP_BIT_PLANNED);
  } else {
    map_terrain[offset] &= static_cast<uint16_t>(~TERRAIN_WALL);
  }
}

void mapSetWater(int32_t x, int32_t y, int32_t set) {
  if (!mapInside(x, y))
    return;
  int32_t offset = mapOffset(x, y);
  if (set == 1)
    map_terrain[offset] |= TERRAIN_WATER;
  else
    map_terrain[offset] &= static_cast<uint16_t>(~TERRAIN_WATER);
}

void mapSetAqueduct(int32_t x, int32_t y) {
  if (!mapInside(x, y))
    return;
  int32_t offset = mapOffset(x, y);
  map_terrain[offset] |= TERRAIN_AQUADUCT;
  map_bitfields[offset] &= static_cast<uint8_t>(~MAP_BIT_PLANNED);
  construction_tiles++;
}

// ---- refreshers (the pattern matching comes with the terrain images) ----

int32_t aqueduct_plan_links = 0;

void mapAqueductImage(int32_t, int32_t, int32_t) {}
void mapUpdateGrassImages(int32_t, int32_t, int32_t, int32_t) {}
void mapUpdateMeadowImages(int32_t, int32_t, int32_t, int32_t) {}
void mapUpdateRubbleImages(int32_t, int32_t, int32_t, int32_t) {}
void mapUpdateAqueductImages(int32_t, int32_t, int32_t, int32_t, int32_t) { aqueduct_plan_links = 0; }
void mapUpdatePlazaImages(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void mapUpdateRoadImagesAround(int32_t, int32_t, int32_t) {}
void mapUpdateWallImagesAround(int32_t, int32_t, int32_t) {}
void mapUpdateParkImages() {}
