// map.h: the 162x162 map grids, their cell encodings, the terrain, edge and bit-field bits, and
// the set-up of an empty map (outside mark, random grid, grass, blank images, draw tiles, flags).
#pragma once

#include <bit>
#include <cstdint>

#include "engine/sys_settings.h"

// The grids are saved and loaded byte for byte as whole blocks.
static_assert(std::endian::native == std::endian::little, "map grids are stored little-endian");

constexpr int32_t MAP_GRID_SIZE = 162;                           // cells per row and per column
constexpr int32_t MAP_GRID_CELLS = MAP_GRID_SIZE * MAP_GRID_SIZE; // 26244 grid offsets 0..26243
constexpr int32_t MAP_SIZE_MAX = 160;                            // largest playable block side

// ---- terrain_bit: the bits of map_terrain ----
enum terrain_bit : uint16_t {
  TERRAIN_TREE = 0x0001,
  TERRAIN_ROCK = 0x0002,            // also an earthquake crack and the entry and exit flag tiles
  TERRAIN_WATER = 0x0004,
  TERRAIN_BUILDING = 0x0008,        // a building footprint covers the tile
  TERRAIN_SHRUB = 0x0010,
  TERRAIN_PARK = 0x0020,
  TERRAIN_ROAD = 0x0040,            // also under gatehouses and arches and on bridges
  TERRAIN_RESERVOIR_RANGE = 0x0080, // recomputed by the water tick
  TERRAIN_AQUADUCT = 0x0100,
  TERRAIN_ELEVATION = 0x0200,       // cliff tile at a change of elevation
  TERRAIN_ACCESS_RAMP = 0x0400,
  TERRAIN_MEADOW = 0x0800,
  TERRAIN_RUBBLE = 0x1000,
  TERRAIN_FOUNTAIN_RANGE = 0x2000,  // recomputed by the water tick
  TERRAIN_WALL = 0x4000,
  TERRAIN_GATEHOUSE = 0x8000,       // gatehouse or tower tile, always with TERRAIN_BUILDING
};
constexpr uint16_t TERRAIN_NOT_CLEAR = 0xd77f;            // a tile is clear when none of these is set
constexpr uint16_t TERRAIN_KEPT_UNDER_FOOTPRINT = 0x2e80; // survive a footprint written or removed
constexpr uint16_t TERRAIN_OUTSIDE = TERRAIN_TREE | TERRAIN_WATER; // every cell outside the block

// ---- map_edge_bit: the layout of map_edge ----
enum map_edge_bit : uint8_t {
  EDGE_X_MASK = 0x07,       // x of the tile inside its footprint, 0..4
  EDGE_Y_MASK = 0x38,       // y inside its footprint, shifted left by 3
  EDGE_DRAW_TILE = 0x40,    // the footprint is drawn from this tile
  EDGE_NATIVE_LAND = 0x80,
};

// ---- map_bitfield: the layout of map_bitfields ----
enum map_bitfield : uint8_t {
  MAP_BIT_SIZE_2X2 = 0x01,       // the low four bits hold one size code, 0 for a single tile
  MAP_BIT_SIZE_3X3 = 0x02,
  MAP_BIT_SIZE_4X4 = 0x04,
  MAP_BIT_SIZE_5X5 = 0x08,
  MAP_BIT_PLANNED = 0x10,        // tile of the construction being planned
  MAP_BIT_ALT_GRASS = 0x20,      // clear land drawn with the alternate grass images
  MAP_BIT_DELETED = 0x40,        // tile of a building marked by clear land
  MAP_BIT_PLAZA_OR_CRACK = 0x80, // road tile: plaza; rock tile: earthquake crack
};
constexpr uint8_t MAP_BIT_SIZE_MASK = 0x0f;
constexpr uint8_t MAP_BIT_TOP_THREE = MAP_BIT_ALT_GRASS | MAP_BIT_DELETED | MAP_BIT_PLAZA_OR_CRACK;

// ---- the grids (all MAP_GRID_CELLS cells, indexed by grid offset y * 162 + x) ----
extern uint16_t map_terrain[MAP_GRID_CELLS];          // terrain_bit flags; 5 on every outside cell
extern int16_t map_image_id[MAP_GRID_CELLS];          // image drawn at the tile; one number per footprint
extern int16_t map_building_id[MAP_GRID_CELLS];       // building covering the tile, 0 none
extern int16_t map_figure_id[MAP_GRID_CELLS];         // first figure on the tile, 0 none
extern uint8_t map_edge[MAP_GRID_CELLS];              // map_edge_bit
extern uint8_t map_bitfields[MAP_GRID_CELLS];         // map_bitfield
extern uint8_t map_random[MAP_GRID_CELLS];            // fixed at set-up, never changed afterwards
extern uint8_t map_elevation[MAP_GRID_CELLS];         // land height 0..5
extern uint8_t map_aqueduct[MAP_GRID_CELLS];          // water reached (0/1) or matched shape code 0..15
extern uint8_t map_sprite[MAP_GRID_CELLS];            // animation frame (bit 7 backwards) or bridge piece
extern int8_t map_desirability[MAP_GRID_CELLS];       // -100..100, rebuilt every week
extern uint8_t map_hits[MAP_GRID_CELLS];              // hits taken from attackers
extern uint8_t map_rubble_type[MAP_GRID_CELLS];       // type that stood on a rubble tile (not saved)
extern uint8_t map_road_network[MAP_GRID_CELLS];      // road network id of a road tile, 0 none (not saved)
extern uint8_t map_road_network_pass[MAP_GRID_CELLS]; // labelling pass that reached the tile (not saved)
extern uint8_t map_danger[MAP_GRID_CELLS];            // strength of the legions around the tile (not saved)

// Grid offset steps to the eight neighbours by direction 0..7: N, NE, E, SE, S, SW, W, NW.
extern const int32_t direction_offsets[8];

// ---- working globals of the per-tile routines ----
extern int32_t map_current_offset; // the tile the terrain and footprint routines work on
extern int32_t map_current_x;
extern int32_t map_current_y;
extern int32_t map_query_x;        // the tile a map query found
extern int32_t map_query_y;
extern int32_t map_out_of_bounds;  // 1 once a footprint routine was asked to work outside the map

// ---- the entry and exit flags (grid offsets 0 when no flag stands; saved with the game) ----
extern int32_t entry_flag_offset;
extern int32_t exit_flag_offset;
extern int32_t entry_flag_x, entry_flag_y;
extern int32_t exit_flag_x, exit_flag_y;

// ---- geometry ----

// Grid offset of map coordinates (x, y) of the playable block.
inline int32_t mapOffset(int32_t x, int32_t y) { return map_view.map_start + x + MAP_GRID_SIZE * y; }
// 1 when (x, y) lies inside the playable block.
inline int mapInside(int32_t x, int32_t y) {
  return x >= 0 && y >= 0 && x < map_view.map_width && y < map_view.map_height;
}
// 1 when a grid offset indexes the arrays (guards offsets that come from files or callers).
inline int mapOffsetValid(int32_t offset) { return offset >= 0 && offset < MAP_GRID_CELLS; }

// Sets map_width, map_height, map_start and map_row_skip of map_view for a block of the given
// size centred in the grids. 1, or 0 (map_view untouched) for a side outside 1..160.
int mapSetPlayableBlock(int32_t width, int32_t height);

// ---- set-up ----

// Empties every grid for a new map, resets the terrain pattern variants, marks the outside,
// fills the random grid and lays the first grass. Called before a map is read into the grids.
void mapClearGrids();
// Writes terrain 5 into every cell outside the playable block of map_view.
void mapMarkOutsideArea();
// Fills map_random from the random generator, one step per cell in offset order.
void mapFillRandomGrid();
// Writes the placeholder images 1..6 of a blank editor map.
void mapFillBlankImages();
// remove non-zero: takes both flags off the map (clears their rock bit); 0: places them next to
// the active scenario's entry and exit points. A point on no edge, or with no clear tile within
// 9 tiles, gets no flag (its offset becomes 0).
void mapPlaceEntryExitFlags(int32_t remove);
// Moves EDGE_DRAW_TILE to the right corner of every footprint for the current view orientation.
void mapUpdateDrawTiles();
