// map_terrain.h: terrain images: the tile pattern tables of the matcher and the image refreshers.
#pragma once

#include <cstdint>

// A 16-byte pattern of the matcher.
struct terrain_pattern {
  uint8_t rules[8];   // +0  per neighbour in mask order: 0 must be 0, 1 must be non-zero, 2 either
  uint8_t offsets[4]; // +8  image offset for view orientation 0, 2, 4, 6
  uint8_t shape;      // +12 shape code (aqueducts 0..15)
  uint8_t variants;   // +13 number of variants
  uint8_t variant;    // +14 variant counter, run-time state
  uint8_t zero;       // +15 always 0
};
static_assert(sizeof(terrain_pattern) == 16);

constexpr int PATTERN_SHORE_COUNT = 48;
constexpr int PATTERN_WALL_COUNT = 48;
constexpr int PATTERN_WALL_END_COUNT = 10;
constexpr int PATTERN_ELEVATION_COUNT = 14;
constexpr int PATTERN_CRACK_COUNT = 17;
constexpr int PATTERN_SPARE_COUNT = 17;
constexpr int PATTERN_ROAD_COUNT = 17;
constexpr int PATTERN_PAVED_ROAD_COUNT = 48;
constexpr int PATTERN_AQUEDUCT_COUNT = 16;

extern terrain_pattern pattern_shore[PATTERN_SHORE_COUNT];
extern terrain_pattern pattern_wall[PATTERN_WALL_COUNT];
extern terrain_pattern pattern_wall_end[PATTERN_WALL_END_COUNT];
extern terrain_pattern pattern_elevation[PATTERN_ELEVATION_COUNT];
extern terrain_pattern pattern_crack[PATTERN_CRACK_COUNT];
extern terrain_pattern pattern_spare[PATTERN_SPARE_COUNT];
extern terrain_pattern pattern_road[PATTERN_ROAD_COUNT];
extern terrain_pattern pattern_paved_road[PATTERN_PAVED_ROAD_COUNT];
extern terrain_pattern pattern_aqueduct[PATTERN_AQUEDUCT_COUNT];

// Sets the variant counter of every entry of the table to 0.
void mapResetPatternVariants(terrain_pattern* table, int32_t count);
// Re-picks the images of every wall tile of the map.
void mapUpdateWallImages();
