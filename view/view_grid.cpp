// view_grid.cpp: the view lattice for the four orientations, the view's geometry and layouts,
// the search for a tile's cell and the picking of the tile under the mouse.
#include "view/view.h"

#include <iterator>

#include "engine/gfx_image.h"
#include "engine/gfx.h"
#include "engine/sys.h"
#include "map/map.h"

// Map tiles are stored as staggered diamond rows: a cell holds a map offset or a void value, and
// one step along either map axis moves one lattice row up or down. The layout functions set the
// shared geometry and camera, while viewBuildGrid fills the lattice for one orientation. Picking
// needs both: viewPickTile turns the mouse position into a view row and column, adds the camera
// and reads that cell, so its answer depends on the last build.
int32_t view_grid[VIEW_GRID_CELLS];

int32_t view_grid_width, view_grid_height;
int32_t view_origin_x, view_origin_y;
int32_t view_tiles_across, view_rows_down;
int32_t view_tile_width, view_tile_height;
int32_t view_tile_half_width, view_tile_width_and_half, view_tile_double_width;
int32_t view_tile_half_height, view_tile_height_and_half, view_tile_double_height;
int32_t view_right_x, view_bottom_y, view_left_x, view_top_y;
// Lattice cell at the view's top left. The row must stay even, because picking shifts odd view
// rows left while the lattice staggers by its own row numbers.
int32_t view_camera_column, view_camera_row;
int32_t pick_screen_x, pick_screen_y;

// ============================================================================
// Geometry and layouts
// ============================================================================

void viewSetGeometry(int32_t grid_width, int32_t grid_height, int32_t origin_x, int32_t origin_y,
                     int32_t tiles_across, int32_t rows_down, int32_t tile_width, int32_t tile_height) {
  view_grid_width = grid_width;
  view_grid_height = grid_height;
  view_origin_x = origin_x;
  view_origin_y = origin_y;
  view_tiles_across = tiles_across;
  view_rows_down = rows_down;
  view_tile_width = tile_width;
  view_tile_height = tile_height;
  view_tile_half_width = tile_width / 2;
  view_tile_width_and_half = tile_width + tile_width / 2;
  view_tile_double_width = 2 * tile_width;
  view_tile_half_height = tile_height / 2;
  view_tile_height_and_half = tile_height + tile_height / 2;
  view_tile_double_height = 2 * tile_height;
  // The gap after the last tile is dropped: 10 tiles 58 wide from x 0 end at 10 * 60 - 2 = 598.
  view_right_x = origin_x + tiles_across * (tile_width + 2) - 2;
  view_bottom_y = origin_y + (rows_down - 1) * view_tile_half_height;
  view_left_x = origin_x;
  view_top_y = origin_y;
  // Each geometry change recentres the camera, so a caller that wants to keep its position must
  // restore it afterwards.
  view_camera_column = grid_width / 2;
  view_camera_row = grid_height;
}

namespace {

struct view_layout {
  int32_t screen_width;
  int32_t across_collapsed;
  int32_t across_expanded;
  int32_t rows_down;
};

// Lattice columns and rows shown by screen width; the last row serves any other width.
constexpr view_layout view_layouts[] = {
    {640, 10, 8, 31},
    {800, 12, 10, 39},
    {1024, 16, 14, 50},
    {0, 8, 8, 31},
};

const view_layout& viewLayoutForScreen() {
  for (const view_layout& l : view_layouts)
    if (l.screen_width == screen_width)
      return l;
  // The last row must stay last: a width not listed, such as 1280, gets its 8 columns and 31 rows.
  return view_layouts[std::size(view_layouts) - 1];
}

void viewApplyLayout(int32_t across, int32_t rows) {
  viewSetGeometry(MAP_GRID_SIZE, MAP_GRID_SIZE, 0, 24, across, rows, TILE_WIDTH, TILE_HEIGHT);
}

} // namespace

void viewLayoutSidebarCollapsed() {
  const view_layout& l = viewLayoutForScreen();
  viewApplyLayout(l.across_collapsed, l.rows_down);
}

void viewLayoutSidebarExpanded() {
  const view_layout& l = viewLayoutForScreen();
  viewApplyLayout(l.across_expanded, l.rows_down);
}

void viewLayoutPortrait() { viewApplyLayout(5, 15); }

int32_t viewTilesAcross() { return view_tiles_across; }
int32_t viewRowsDown() { return view_rows_down; }
int32_t viewGetTilesAcross() { return viewTilesAcross(); }
int32_t viewGetRowsDown() { return viewRowsDown(); }
int32_t viewWidthPixels() { return (view_tile_width + 2) * view_tiles_across; }

// ============================================================================
// The lattice
// ============================================================================

void viewClearGrid() {
  // The group's image number is stored in the cells, so they keep the old one until the lattice is
  // filled again.
  const int32_t value = VIEW_VOID + image_groups[1];
  for (int32_t& cell : view_grid)
    cell = value;
}

void viewBuildGrid(int32_t orientation) {
  viewClearGrid();
  // Any other orientation leaves the whole lattice void.
  if (orientation != 0 && orientation != 2 && orientation != 4 && orientation != 6)
    return;
  const int32_t void_value = VIEW_VOID + image_groups[1];
  for (int32_t y = 0; y < MAP_GRID_SIZE; y++) {
    for (int32_t x = 0; x < MAP_GRID_SIZE; x++) {
      int32_t row, column;
      switch (orientation) {
      case 0:
        // For x 10, y 20 this gives row 31, column 154 / 2 = 77; x 11 gives row 32, column 77, and
        // y 21 gives row 32, column 76.
        row = 1 + x + y;
        column = (164 + x - y) / 2;
        break;
      case 2:
        row = 164 - x + y;
        column = (1 + x + y) / 2;
        break;
      case 4:
        row = 323 - x - y;
        column = (164 - x + y) / 2;
        break;
      default:
        row = 164 + x - y;
        column = (323 - x - y) / 2;
        break;
      }
      if (row >= VIEW_GRID_ROWS) // the corner cell of orientations 2 and 6, never playable
        continue;
      const int32_t offset = y * MAP_GRID_SIZE + x;
      view_grid[row * VIEW_GRID_COLUMNS + column] = map_image_id[offset] < 6 ? void_value : offset;
    }
  }
}

int viewFindGridOffset(int32_t grid_offset) {
  // The result is a lattice column and row, not map coordinates; both stay 0 when the offset is
  // not found.
  map_query_x = 0;
  map_query_y = 0;
  for (int32_t cell = 0; cell < VIEW_GRID_CELLS; cell++) {
    const int32_t value = view_grid[cell];
    if (!viewCellIsVoid(value) && value == grid_offset) {
      map_query_x = cell % VIEW_GRID_COLUMNS;
      map_query_y = cell / VIEW_GRID_COLUMNS;
      return 1;
    }
  }
  return 0;
}

// ============================================================================
// Picking
// ============================================================================

int32_t viewPickTile() {
  const int32_t w = view_tile_width + 2;   // 60
  const int32_t hh = view_tile_half_height; // 15
  const int32_t hw = view_tile_width / 2 + 1; // 30
  const int32_t x = mouse_x, y = mouse_y;
  // Outside the view pick_screen_x and pick_screen_y keep their earlier values.
  if (x < view_origin_x || x >= view_origin_x + view_tiles_across * w || y < view_origin_y ||
      y >= view_origin_y + hh * view_rows_down)
    return 0;
  const int32_t dx = x - view_origin_x, dy = y - view_origin_y;
  int32_t row = dy / hh;
  const int32_t hc = dx / hw;
  int32_t column = hc / 2;
  // px is halved to match the 2:1 slope, so both run 0 to 14 and compare directly along a
  // diagonal.
  const int32_t px = (dx % hw) / 2, py = dy % hh;
  if (((row + hc) & 1) == 0) {
    // The half cell's falling diagonal: below it lies the next row.
    if (py > px)
      row += 1;
    else if ((hc & 1) && (row & 1))
      column += 1;
  } else if (px + py >= hh - 1) {
    // Below the rising diagonal.
    if ((hc & 1) && (row & 1) == 0)
      column += 1;
    // The row moves last, since the column test needs its old parity. With dx 50, dy 6: row 0, hc
    // 1, px 10, py 6; 16 >= 14 gives column 1, row 1.
    row += 1;
  }
  // This is the diamond's left corner; pick_screen_y is the height of its middle, not its top.
  pick_screen_x = view_origin_x + column * w - ((row & 1) ? hw : 0);
  pick_screen_y = view_origin_y + row * hh;
  // The camera near the map's far edge can reach past the lattice: nothing lies there.
  const int32_t value = viewCellAt(view_camera_column + column, view_camera_row + row);
  return viewCellIsVoid(value) ? 0 : value;
}
