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

// ---- set routines: the terrain bits only; the images come with the terrain image routines ----

// Sets or clears the bit on the tile; 1 when the tile newly got it.
static int mapSetTerrainBit(int32_t x, int32_t y, uint16_t bit, int32_t set) {
  if (!mapInside(x, y))
    return 0;
  int32_t offset = mapOffset(x, y);
  map_bitfields[offset] &= static_cast<uint8_t>(~MAP_BIT_PLANNED);
  if (set != 1) {
    map_terrain[offset] &= static_cast<uint16_t>(~bit);
    return 0;
  }
  int fresh = !(map_terrain[offset] & bit);
  map_terrain[offset] |= bit;
  return fresh;
}

void mapSetRoad(int32_t x, int32_t y, int32_t set) {
  if (mapSetTerrainBit(x, y, TERRAIN_ROAD, set))
    construction_tiles++;
}

void mapSetWall(int32_t x, int32_t y, int32_t set) {
  if (mapSetTerrainBit(x, y, TERRAIN_WALL, set))
    construction_tiles++;
}

void mapSetAqueduct(int32_t x, int32_t y) {
  if (!mapInside(x, y))
    return;
  mapSetTerrainBit(x, y, TERRAIN_AQUADUCT, 1);
  construction_tiles++;
}

void mapAqueductImage(int32_t, int32_t, int32_t) {}
void mapUpdateGrassImages(int32_t, int32_t, int32_t, int32_t) {}
void mapUpdateMeadowImages(int32_t, int32_t, int32_t, int32_t) {}
void mapUpdateAqueductImages(int32_t, int32_t, int32_t, int32_t, int32_t) {}
