// map_terrain.cpp: the pattern tables and the terrain image refreshers.
#include "map/map_terrain.h"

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
