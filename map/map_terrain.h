// map_terrain.h: terrain images: the tile pattern tables and their matcher, the neighbour masks
// and neighbour queries, the per-tile set routines and the image refreshers of rectangles, of the
// whole map and after a rotation of the view.
//
// Every tile that holds no building shows an image chosen from its terrain and its neighbours.
// The shapes that depend on the neighbours are chosen by mapMatchPattern over a table of 16-byte
// patterns; orientation-dependent pictures take map_view.map_rotation into account. Rectangles are
// given in map coordinates, corners in any order, and are clipped to the playable block.
#pragma once

#include <cstdint>

// ============================================================================
// Pattern tables and the matcher (map_terrain.cpp)
// ============================================================================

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

enum pattern_rule : uint8_t {
  PATTERN_UNSET = 0,  // the mask entry must be 0
  PATTERN_SET = 1,    // the mask entry must be non-zero
  PATTERN_EITHER = 2, // anything
};

constexpr int PATTERN_SHORE_COUNT = 48;      // group 5: the land around a water tile
constexpr int PATTERN_WALL_COUNT = 48;       // group 24: the tiles around a wall that hold no wall
constexpr int PATTERN_WALL_END_COUNT = 10;   // group 24: wall and gatehouse neighbours of a wall by a gatehouse
constexpr int PATTERN_ELEVATION_COUNT = 14;  // group 9: neighbours at least as high
constexpr int PATTERN_CRACK_COUNT = 17;      // group 6: neighbouring cracks
constexpr int PATTERN_SPARE_COUNT = 17;      // only reset, never matched
constexpr int PATTERN_ROAD_COUNT = 17;       // group 112 + 49: plain roads
constexpr int PATTERN_PAVED_ROAD_COUNT = 48; // group 112: paved roads, diagonals matter
constexpr int PATTERN_AQUEDUCT_COUNT = 16;   // group 19: shape codes 0..15

extern terrain_pattern pattern_shore[PATTERN_SHORE_COUNT];
extern terrain_pattern pattern_wall[PATTERN_WALL_COUNT];
extern terrain_pattern pattern_wall_end[PATTERN_WALL_END_COUNT];
extern terrain_pattern pattern_elevation[PATTERN_ELEVATION_COUNT];
extern terrain_pattern pattern_crack[PATTERN_CRACK_COUNT];
extern terrain_pattern pattern_spare[PATTERN_SPARE_COUNT];
extern terrain_pattern pattern_road[PATTERN_ROAD_COUNT];
extern terrain_pattern pattern_paved_road[PATTERN_PAVED_ROAD_COUNT];
extern terrain_pattern pattern_aqueduct[PATTERN_AQUEDUCT_COUNT];

// The table of every pattern table, for the resets and the table tests.
struct terrain_pattern_table {
  const char* name;
  terrain_pattern* rows;
  int32_t count;
  int32_t image_group; // group whose first image the offsets count from, 0 none
};
constexpr int PATTERN_TABLE_COUNT = 9;
extern const terrain_pattern_table pattern_tables[PATTERN_TABLE_COUNT];

// Eight entries around map_current_offset in the order N (y - 1), NE, E, SE, S, SW, W, NW; an
// entry is non-zero when the neighbour has the tested property. The mask routines fill it.
extern int32_t neighbour_mask[8];
// Results of the last match: the image offset for the current rotation, the shape code and the
// variant. A failed match leaves them as they were.
extern int32_t pattern_image_offset;
extern int32_t pattern_shape;
extern int32_t pattern_variant;
// Non-zero entries of the mask that mapLongestNeighbourRun looked at.
extern int32_t neighbour_mask_count;

// 1-based index of the first entry whose rules the mask meets, 0 when none. On a match the
// entry's variant counter steps (wrapping to 0 at its variant count) and the results are set.
int32_t mapMatchPattern(terrain_pattern* table, int32_t count);
// Sets the variant counter of every entry of the table to 0.
void mapResetPatternVariants(terrain_pattern* table, int32_t count);

// ============================================================================
// Neighbour masks and neighbour queries (map_terrain.cpp)
// ============================================================================

void mapInvertNeighbourMask();    // each entry becomes 1 when it was 0, else 0
void mapNormalizeNeighbourMask(); // non-zero entries become 1
int32_t mapCountNeighbourMask();  // non-zero entries
// Each entry = the neighbour's terrain AND bits.
void mapNeighbourMask(uint16_t bits);
// Entry non-zero when the neighbour is rock marked as an earthquake crack.
void mapCrackNeighbourMask();
// The orthogonal entries take the neighbours' TERRAIN_GATEHOUSE bit, the diagonals become 0.
// 1 when any orthogonal neighbour has it.
int mapGatehouseNeighbourMask();
// Adds the TERRAIN_WALL bit of each orthogonal neighbour to its entry.
void mapAddWallNeighbours();
// Sets the N or S entry for a gatehouse neighbour whose road runs north-south (orientation 1),
// the E or W entry for one whose road runs east-west (orientation 2).
void mapAddGatehouseRoadNeighbours();
// Entry = 1 when the neighbour's elevation is at least level.
void mapElevationNeighbourMask(int32_t level);
// Orthogonal entries only: aqueduct neighbours (not when both tiles are roads), the reservoir
// tile at the middle of the side facing the tile, and while aqueduct_plan_links is set planned
// tiles.
void mapAqueductNeighbourMask();
// Connected orthogonal neighbours of a road tile for the construction preview: roads, gatehouses
// whose road runs toward the tile, granary tiles open to walkers; 2 when all four connect and
// the tile lies in a granary.
int32_t mapRoadConnections(int32_t grid_offset);
// Orthogonal neighbours with road or access ramp, granary tiles open to walkers, never
// gatehouses; also fills the orthogonal entries of the mask (for walker movement).
int32_t mapRoadConnectionsWalker(int32_t grid_offset);
// Longest run of consecutive road-or-ramp neighbours around the tile, counted over the circle
// twice (16 when all eight are set); neighbour_mask_count gets the number of set entries.
int32_t mapLongestNeighbourRun(int32_t grid_offset);
// How many of the four orthogonal (mapCountNeighbourFlag) or diagonal (mapCountNeighbourFlag2)
// neighbours have one of the bits.
int32_t mapCountNeighbourFlag(int32_t grid_offset, uint16_t bits);
int32_t mapCountNeighbourFlag2(int32_t grid_offset, uint16_t bits);
// 1 when the east or west (north or south) neighbour has one of the bits.
int mapFlagEastOrWest(int32_t grid_offset, uint16_t bits);
int mapFlagNorthOrSouth(int32_t grid_offset, uint16_t bits);
// 1 when the four orthogonal neighbours are water.
int mapIsInlandWater(int32_t grid_offset);
// Building id of the neighbour of map_current_offset at that grid step when it carries
// TERRAIN_GATEHOUSE, else 0.
int32_t mapNeighbourGatehouseId(int32_t step);
// For the wall tile map_current_offset and the gatehouse on the side at that grid step: 0 when no
// wall end applies, else a code 1..4 that mapWallEndImage turns into an end piece.
int32_t mapWallGatehouseSide(int32_t step, int32_t gatehouse_id);

// ============================================================================
// Set routines and refreshers (map_terrain_image.cpp)
// ============================================================================

// Planned tiles count as aqueduct neighbours while the reservoir tool's preview draws its joining
// aqueduct; mapUpdateAqueductImages clears it.
extern int32_t aqueduct_plan_links;

// Set routines: set 1 sets the terrain bit, anything else clears it; then the images of the 3x3
// square around the tile are chosen again. Tiles outside the map are ignored.
void mapSetTree(int32_t x, int32_t y, int32_t set);
void mapSetCrack(int32_t x, int32_t y, int32_t set); // rock plus the crack mark
void mapSetMeadow(int32_t x, int32_t y, int32_t set);
void mapSetWater(int32_t x, int32_t y, int32_t set);
// A set wall tile holds TERRAIN_WALL alone; a new one counts in construction_tiles. Clears
// MAP_BIT_PLANNED.
void mapSetWall(int32_t x, int32_t y, int32_t set);
// A new road tile counts in construction_tiles; clears MAP_BIT_PLANNED.
void mapSetRoad(int32_t x, int32_t y, int32_t set);
// Without the re-pick around: the shrub bit and its image; the rubble image of the tile.
void mapSetShrub(int32_t x, int32_t y, int32_t set);
void mapSetRubbleImage(int32_t x, int32_t y);
// Sets TERRAIN_AQUADUCT, counts the tile in construction_tiles and clears MAP_BIT_PLANNED.
void mapSetAqueduct(int32_t x, int32_t y);
// Picks the aqueduct image of the tile (the empty form when force_empty is 1 or the tile shows
// an empty form already) and stores the shape code in map_aqueduct.
void mapAqueductImage(int32_t x, int32_t y, int32_t force_empty);
// Picks the image of the road tile map_current_offset.
void mapRoadImage();
// For the wall tile map_current_offset beside a gatehouse that pattern_wall_end did not match:
// the end piece offset in group 24 by the view orientation, 0 when none applies; with write not 0
// the tile gets that image.
int32_t mapWallEndImage(int32_t write);
// 1 when the road tile looks paved: desirability above 4, or above 0 within fountain range.
int mapRoadIsPaved(int32_t grid_offset);

// Refreshers over a rectangle. Those of water, cracks and cliffs start their pattern table's
// variant counters at 0, so that what they pick follows from the map alone.
void mapUpdateTreeImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void mapUpdateWaterImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void mapUpdateGrassImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void mapUpdateCrackImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void mapUpdateShrubImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void mapUpdateMeadowImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void mapUpdateRubbleImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void mapUpdateElevationImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The rectangle grown by 1; clears aqueduct_plan_links.
void mapUpdateAqueductImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t force_empty);
// With reset, every plaza tile of the map first loses its image.
void mapUpdatePlazaImages(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t reset);
// The side x side square from (x - 1, y - 1).
void mapUpdateWallImagesAround(int32_t x, int32_t y, int32_t side);
void mapUpdateRoadImagesAround(int32_t x, int32_t y, int32_t side);
// Over the whole map.
void mapUpdateRockImages();
void mapUpdateParkImages();
void mapUpdateWallImages();
void mapUpdateRoadImages();
// After a saved game is loaded: tiles showing a park image get TERRAIN_PARK again.
void mapSetParksFromImages();
// After a rotation of the view: every orientation-dependent image, the bridges, the wall-walk
// grid; cancels a possible undo.
void mapRefreshAll();
// Editor: one pass lowering by 1 every tile more than 1 above an orthogonal neighbour.
void mapSmoothElevation();
