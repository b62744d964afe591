// map.cpp: the map grids and the set-up of an empty map.
#include "map/map.h"

#include <cstring>

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "map/map_query.h"
#include "map/map_terrain.h"
#include "sim/scn.h"
#include "view/view.h"

// Holds the tile grids as flat arrays indexed by one grid offset, and prepares them for an empty
// map. The playable block is centred in a larger square grid, so its size has to be set before the
// grids are cleared, marked or filled. Clearing zeroes every grid, then marks the cells around the
// block, draws random bytes and picks the ground images from them. Later passes work on those
// grids: one chooses which tile of a footprint is drawn for the current view, another stands the
// entry and exit flags near the scenario's points.
uint16_t map_terrain[MAP_GRID_CELLS];
int16_t map_image_id[MAP_GRID_CELLS];
int16_t map_building_id[MAP_GRID_CELLS];
int16_t map_figure_id[MAP_GRID_CELLS];
uint8_t map_edge[MAP_GRID_CELLS];
uint8_t map_bitfields[MAP_GRID_CELLS];
uint8_t map_random[MAP_GRID_CELLS];
uint8_t map_elevation[MAP_GRID_CELLS];
uint8_t map_aqueduct[MAP_GRID_CELLS];
uint8_t map_sprite[MAP_GRID_CELLS];
int8_t map_desirability[MAP_GRID_CELLS];
uint8_t map_hits[MAP_GRID_CELLS];
uint8_t map_rubble_type[MAP_GRID_CELLS];
uint8_t map_road_network[MAP_GRID_CELLS];
uint8_t map_road_network_pass[MAP_GRID_CELLS];
uint8_t map_danger[MAP_GRID_CELLS];

static_assert(sizeof(map_terrain) == 2 * MAP_GRID_CELLS);
static_assert(sizeof(map_image_id) == 2 * MAP_GRID_CELLS);
static_assert(sizeof(map_building_id) == 2 * MAP_GRID_CELLS);
static_assert(sizeof(map_figure_id) == 2 * MAP_GRID_CELLS);
static_assert(sizeof(map_edge) == MAP_GRID_CELLS && sizeof(map_bitfields) == MAP_GRID_CELLS);
static_assert(sizeof(map_random) == MAP_GRID_CELLS && sizeof(map_desirability) == MAP_GRID_CELLS);

// Steps to the eight neighbours, clockwise from the tile above: even indexes are the straight
// ones, odd the diagonals. They are written out for a row of 162 cells (163 is one row down and
// one right), so they hold only while MAP_GRID_SIZE is 162.
const int32_t direction_offsets[8] = {-162, -161, 1, 163, 162, 161, -1, -163};

int32_t map_current_offset = 0;
int32_t map_current_x = 0;
int32_t map_current_y = 0;
// mapPlaceFlag reads the tile found by mapFindClearTileWithin from this pair, so it must be copied
// before another search.
int32_t map_query_x = 0;
int32_t map_query_y = 0;
int32_t map_out_of_bounds = 0;

// An offset of 0 means no flag stands; removal tests for it.
int32_t entry_flag_offset = 0;
int32_t exit_flag_offset = 0;
int32_t entry_flag_x = 0, entry_flag_y = 0;
int32_t exit_flag_x = 0, exit_flag_y = 0;

// Returns 0 and leaves map_view as it was when either side is outside 1..MAP_SIZE_MAX.
int mapSetPlayableBlock(int32_t width, int32_t height) {
  if (width < 1 || width > MAP_SIZE_MAX || height < 1 || height > MAP_SIZE_MAX)
    return 0;
  map_view.map_width = width;
  map_view.map_height = height;
  // Grid offset of the block's top-left tile. For a 40 by 40 block the margin is (162 - 40) / 2 =
  // 61, giving 61 * 162 + 61 = 9943, and the row skip below is 122.
  map_view.map_start = ((MAP_GRID_SIZE - height) / 2) * MAP_GRID_SIZE + (MAP_GRID_SIZE - width) / 2;
  map_view.map_row_skip = MAP_GRID_SIZE - width;
  return 1;
}

// Overwrites the whole terrain word of cells around the block and leaves those inside alone. Marks
// from a smaller block would therefore stay inside a larger one unless the terrain is zeroed
// first, as mapClearGrids does. The margins must round as map_start does.
void mapMarkOutsideArea() {
  int32_t w = map_view.map_width, h = map_view.map_height;
  int32_t x0 = (MAP_GRID_SIZE - w) / 2, y0 = (MAP_GRID_SIZE - h) / 2;
  for (int32_t y = 0; y < MAP_GRID_SIZE; y++)
    for (int32_t x = 0; x < MAP_GRID_SIZE; x++)
      if (x < x0 || x >= w + x0 || y < y0 || y >= h + y0)
        map_terrain[y * MAP_GRID_SIZE + x] = TERRAIN_OUTSIDE;
}

void mapFillRandomGrid() {
  for (int32_t offset = 0; offset < MAP_GRID_CELLS; offset++) {
    utilRandomNext();
    // The cast keeps the low eight bits, so a tile holds 0..255. Cells outside the block draw too,
    // which keeps the number of draws the same for every map size.
    map_random[offset] = static_cast<uint8_t>(random_a & 0x7fff);
  }
}

void mapClearGrids() {
  std::memset(map_image_id, 0, sizeof(map_image_id));
  std::memset(map_edge, 0, sizeof(map_edge));
  std::memset(map_building_id, 0, sizeof(map_building_id));
  std::memset(map_terrain, 0, sizeof(map_terrain));
  std::memset(map_aqueduct, 0, sizeof(map_aqueduct));
  std::memset(map_figure_id, 0, sizeof(map_figure_id));
  std::memset(map_bitfields, 0, sizeof(map_bitfields));
  std::memset(map_sprite, 0, sizeof(map_sprite));
  std::memset(map_random, 0, sizeof(map_random));
  // The weekly rebuild compares this grid with its own copy, so it notices a clear that changed
  // anything and rebuilds in full.
  std::memset(map_desirability, 0, sizeof(map_desirability));
  std::memset(map_elevation, 0, sizeof(map_elevation));
  std::memset(map_hits, 0, sizeof(map_hits));
  std::memset(map_rubble_type, 0, sizeof(map_rubble_type));
  std::memset(map_danger, 0, sizeof(map_danger));
  std::memset(map_road_network, 0, sizeof(map_road_network));
  std::memset(map_road_network_pass, 0, sizeof(map_road_network_pass));

  mapResetPatternVariants(pattern_shore, PATTERN_SHORE_COUNT);
  mapResetPatternVariants(pattern_wall, PATTERN_WALL_COUNT);
  mapResetPatternVariants(pattern_wall_end, PATTERN_WALL_END_COUNT);
  mapResetPatternVariants(pattern_elevation, PATTERN_ELEVATION_COUNT);
  mapResetPatternVariants(pattern_crack, PATTERN_CRACK_COUNT);
  mapResetPatternVariants(pattern_spare, PATTERN_SPARE_COUNT);
  mapResetPatternVariants(pattern_road, PATTERN_ROAD_COUNT);
  mapResetPatternVariants(pattern_paved_road, PATTERN_PAVED_ROAD_COUNT);
  mapResetPatternVariants(pattern_aqueduct, PATTERN_AQUEDUCT_COUNT);

  // Both calls must follow the zeroing above, which would wipe their results, and precede the loop
  // below, which reads map_random.
  mapMarkOutsideArea();
  mapFillRandomGrid();

  for (int32_t y = 0; y < map_view.map_height; y++) {
    for (int32_t x = 0; x < map_view.map_width; x++) {
      int32_t offset = mapOffset(x, y);
      if (!mapOffsetValid(offset))
        continue;
      // The low three bits choose one of eight consecutive images, and bit 0 also sets the grass
      // flag: a random byte of 13 gives image 5 of the group and the flag.
      map_image_id[offset] = static_cast<int16_t>(image_groups[3] + (map_random[offset] & 7));
      if (map_random[offset] & 1)
        map_bitfields[offset] |= MAP_BIT_ALT_GRASS;
    }
  }
}

void mapFillBlankImages() {
  int32_t w = map_view.map_width, h = map_view.map_height;
  // Both loops run one past the block, to reach the extra row and column.
  for (int32_t y = 0; y <= h; y++) {
    for (int32_t x = 0; x <= w; x++) {
      int32_t offset = mapOffset(x, y);
      if (!mapOffsetValid(offset))
        continue;
      int16_t image;
      if (x < w && y < h)
        image = 6; // the block proper
      else if (x == w && y == h)
        image = 5; // where the extra row and column meet
      else if (y == h)
        image = x == 0 ? 3 : 1; // the extra last row
      else
        image = y == 0 ? 4 : 2; // the extra last column
      map_image_id[offset] = image;
    }
  }
}

// Leaves EDGE_DRAW_TILE on one corner tile of each footprint. The corner depends on
// view_orientation, so this has to run again once the view turns or footprints change.
void mapUpdateDrawTiles() {
  for (int32_t y = 0; y < map_view.map_height; y++) {
    for (int32_t x = 0; x < map_view.map_width; x++) {
      int32_t offset = mapOffset(x, y);
      if (!mapOffsetValid(offset))
        continue;
      int32_t size_code = map_bitfields[offset] & MAP_BIT_SIZE_MASK;
      if (size_code == 0) {
        map_edge[offset] |= EDGE_DRAW_TILE;
        continue;
      }
      // Cleared first, since another corner may have been chosen under the previous orientation.
      map_edge[offset] &= static_cast<uint8_t>(~EDGE_DRAW_TILE);
      int32_t n = size_code == MAP_BIT_SIZE_2X2   ? 2
                  : size_code == MAP_BIT_SIZE_3X3 ? 3
                  : size_code == MAP_BIT_SIZE_4X4 ? 4
                  : size_code == MAP_BIT_SIZE_5X5 ? 5
                                                  : 1;
      // The tile's own column and row within its footprint, counted from 0 at the top left.
      int32_t ex = map_edge[offset] & EDGE_X_MASK;
      int32_t ey = (map_edge[offset] & EDGE_Y_MASK) >> 3;
      // A 3x3 footprint draws from (0, 2) at orientation 0, (0, 0) at 2, (2, 0) at 4 and (2, 2) at
      // 6.
      int32_t draw_x = (view_orientation == 4 || view_orientation == 6) ? n - 1 : 0;
      int32_t draw_y = (view_orientation == 0 || view_orientation == 6) ? n - 1 : 0;
      if (ex == draw_x && ey == draw_y)
        map_edge[offset] |= EDGE_DRAW_TILE;
    }
  }
}

// Edge side of a point of the playable block: 2 west column, 6 east column, 0 top row, 4 bottom
// row (tested in that order); -1 for a point on no edge or outside the block.
static int32_t mapPointSide(scenario_point point) {
  if (!mapInside(point.x, point.y))
    return -1;
  if (point.x == 0)
    return 2;
  if (point.x == map_view.map_width - 1)
    return 6;
  if (point.y == 0)
    return 0;
  if (point.y == map_view.map_height - 1)
    return 4;
  return -1;
}

// Places one flag near the point; the flag's image is the first of group first_group plus the
// side turned by the view. Without an edge side or a clear tile within 9 tiles no flag stands.
// The flag pictures are images of group 240: the entry's four views from +0, the exit's from +4.
// (The groups after 240 hold other pictures: the morale pictures and the front end's backdrops.)
static void mapPlaceFlag(scenario_point point, int32_t first_image, int32_t* offset, int32_t* fx, int32_t* fy) {
  *offset = 0;
  *fx = 0;
  *fy = 0;
  int32_t side = mapPointSide(point);
  if (side < 0)
    return;
  int found = 0;
  // The radius grows by one until a tile is found, so the smallest radius that works decides the
  // place.
  for (int32_t r = 1; r <= 9 && !found; r++)
    found = mapFindClearTileWithin(point.x, point.y, 1, r, 0);
  if (!found)
    return;
  *fx = map_query_x;
  *fy = map_query_y;
  *offset = mapOffset(map_query_x, map_query_y);
  map_terrain[*offset] |= TERRAIN_ROCK;
  // Sides and orientations count in eighths of a turn, and the double modulo keeps the sum in 0..7
  // even if negative. Side 6 at orientation 4 gives 10, which wraps to 2 and selects the second
  // picture.
  int32_t turn = (((side + view_orientation) % 8) + 8) % 8;
  map_image_id[*offset] = static_cast<int16_t>(image_groups[240] + first_image + turn / 2);
}

// Removal takes only the rock bit off and keeps the stored offsets and images. Placing resets the
// offsets first, so flags already standing must be removed beforehand or their rock bits stay on
// the map.
void mapPlaceEntryExitFlags(int32_t remove) {
  if (remove) {
    if (entry_flag_offset > 0 && mapOffsetValid(entry_flag_offset))
      map_terrain[entry_flag_offset] &= static_cast<uint16_t>(~TERRAIN_ROCK);
    if (exit_flag_offset > 0 && mapOffsetValid(exit_flag_offset))
      map_terrain[exit_flag_offset] &= static_cast<uint16_t>(~TERRAIN_ROCK);
    return;
  }
  mapPlaceFlag(scenario_active.entry_point, 0, &entry_flag_offset, &entry_flag_x, &entry_flag_y);
  mapPlaceFlag(scenario_active.exit_point, 4, &exit_flag_offset, &exit_flag_x, &exit_flag_y);
}
