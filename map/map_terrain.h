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

// ---- set routines: change one tile's terrain bit (set 1 sets it, anything else clears it) ----
// A new road or wall tile counts in construction_tiles; both clear MAP_BIT_PLANNED.
void mapSetRoad(int32_t x, int32_t y, int32_t set);
void mapSetWall(int32_t x, int32_t y, int32_t set); // a set wall tile holds TERRAIN_WALL alone
void mapSetWater(int32_t x, int32_t y, int32_t set);
// Sets TERRAIN_AQUADUCT, counts the tile in construction_tiles and clears MAP_BIT_PLANNED.
void mapSetAqueduct(int32_t x, int32_t y);
// Picks the aqueduct image of the tile (its empty form when force_empty is 1).
void mapAqueductImage(int32_t x, int32_t y, int32_t force_empty);

// ---- refreshers: re-pick the images of a rectangle of map tiles (clipped to the map) ----
extern int32_t aqueduct_plan_links; // planned tiles count as aqueduct neighbours; the aqueduct refresher clears it
void mapUpdateGrassImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void mapUpdateMeadowImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void mapUpdateRubbleImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void mapUpdateAqueductImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t force_empty);
void mapUpdatePlazaImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t reset);
// The square of the given side from (x - 1, y - 1).
void mapUpdateRoadImagesAround(int32_t x, int32_t y, int32_t side);
void mapUpdateWallImagesAround(int32_t x, int32_t y, int32_t side);
// The whole map.
void mapUpdateParkImages();
