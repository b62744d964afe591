// view.h: the city view: the view lattice and its geometry, tile picking, the camera with its
// bookmarks and rotations, the city frame and its layers (ground, building tops, animation
// frames, bridges, figures) and the close-up of one walker.
#pragma once

#include <cstdint>

// ============================================================================
// State (view.cpp)
// ============================================================================

extern int32_t view_orientation; // 0, 2, 4 or 6; saved with the game
extern int32_t late_figure_step; // five-step counter of the late figure pass

struct camera_bookmark {
  int32_t x; // camera x; below 0 the bookmark is unset
  int32_t y;
};
constexpr int CAMERA_BOOKMARK_COUNT = 4;
extern camera_bookmark camera_bookmarks[CAMERA_BOOKMARK_COUNT]; // F1..F4; saved (32 bytes)

// ============================================================================
// The view lattice, its geometry and picking (view_grid.cpp)
// ============================================================================
// view_grid says which map cell stands in each cell of a fixed isometric lattice for the
// current orientation. Columns are 60 pixels apart, rows 15 (half a tile): odd rows sit 30
// pixels left of the even ones. A cell holds a grid offset (y * 162 + x) or, at VIEW_VOID and
// above, the image drawn outside the map (VIEW_VOID + that image's number).

constexpr int32_t VIEW_GRID_ROWS = 325;
constexpr int32_t VIEW_GRID_COLUMNS = 165;
constexpr int32_t VIEW_GRID_CELLS = VIEW_GRID_ROWS * VIEW_GRID_COLUMNS; // 53,625
constexpr int32_t VIEW_VOID = 0x0FFF0000;
constexpr int32_t TILE_WIDTH = 58;
constexpr int32_t TILE_HEIGHT = 30;

extern int32_t view_grid[VIEW_GRID_CELLS]; // row-major: cell = row * 165 + column

// 1 when the lattice value is a void cell (outside the map).
inline int viewCellIsVoid(int32_t value) { return value >= VIEW_VOID; }
// The lattice value at (column, row); VIEW_VOID for a cell off the lattice.
inline int32_t viewCellAt(int32_t column, int32_t row) {
  if (row < 0 || row >= VIEW_GRID_ROWS || column < 0 || column >= VIEW_GRID_COLUMNS)
    return VIEW_VOID;
  return view_grid[row * VIEW_GRID_COLUMNS + column];
}

// Geometry, all set together by viewSetGeometry.
extern int32_t view_grid_width, view_grid_height; // the two grid sizes given (162, 162)
extern int32_t view_origin_x, view_origin_y;      // screen corner of the view (0, 24)
extern int32_t view_tiles_across;                 // view width in lattice columns
extern int32_t view_rows_down;                    // view height in lattice rows
extern int32_t view_tile_width, view_tile_height; // 58, 30
extern int32_t view_tile_half_width;              // 29
extern int32_t view_tile_width_and_half;          // 87
extern int32_t view_tile_double_width;            // 116
extern int32_t view_tile_half_height;             // 15
extern int32_t view_tile_height_and_half;         // 45
extern int32_t view_tile_double_height;           // 60
extern int32_t view_right_x;                      // right edge of the drawing clip
extern int32_t view_bottom_y;                     // bottom edge of the drawing clip
extern int32_t view_left_x;                       // left and top edges of the drawing clip
extern int32_t view_top_y;
extern int32_t view_camera_column, view_camera_row; // lattice cell at the view's corner, last frame

// Screen position of the tile found by the last viewPickTile (read by the construction preview).
extern int32_t pick_screen_x, pick_screen_y;

// Stores the geometry and derives the rest; the camera cell becomes (first size / 2, second size).
void viewSetGeometry(int32_t grid_width, int32_t grid_height, int32_t origin_x, int32_t origin_y,
                     int32_t tiles_across, int32_t rows_down, int32_t tile_width, int32_t tile_height);
// Fills every cell with VIEW_VOID + the first image of group 1.
void viewClearGrid();
// Clears the lattice and fills it for orientation 0, 2, 4 or 6 from the map (map cells whose
// image is below 6 lie outside the playable map and stay void). Other values build nothing.
void viewBuildGrid(int32_t orientation);
// Searches the lattice for the cell holding the grid offset: its column into map_query_x and its
// row into map_query_y, both 0 when none holds it. Returns 1 when found, else 0.
int viewFindGridOffset(int32_t grid_offset);
// The grid offset under (mouse_x, mouse_y), 0 for none; pick_screen_x, pick_screen_y take the
// screen position of the lattice cell found (also over a void cell).
int32_t viewPickTile();
int32_t viewTilesAcross();
int32_t viewRowsDown();
int32_t viewGetTilesAcross(); // the camera's names for the two above
int32_t viewGetRowsDown();
int32_t viewWidthPixels();    // (tile width + 2) * tiles across
// The layouts by screen_width, side panel collapsed or expanded; the portrait of a figure.
void viewLayoutSidebarCollapsed();
void viewLayoutSidebarExpanded();
void viewLayoutPortrait();

// ============================================================================
// The camera (view_camera.cpp)
// ============================================================================
// map_view.camera_x and camera_y are the lattice column and row at the view's corner; every
// move but a rotation ends in viewClampCamera, which keeps the row even.

// Draws the city frame at the camera.
void viewDrawCityAtCamera();
// One step in screen direction 0 (up) .. 7 clockwise: one column and/or four rows. Halves the
// ambient counts and clamps; 8 does nothing at all.
void viewScroll(int32_t direction);
// Keeps the camera over the map diamond of the current map size and layout; returns camera_y.
int32_t viewClampCamera();
// Puts the tile (a grid offset, taken as signed 16-bit) in the middle of the view, marks the
// view as scrolled (mouse_at_edge) and clamps. An offset no lattice cell holds moves nothing.
void viewCentreOn(int32_t grid_offset);
// Orientation + 2 (counterclockwise) or - 2 (clockwise), the lattice rebuilt, the centre tile
// kept where the centre held one. They do not clamp: their callers do.
void viewRotateCounterclockwise();
void viewRotateClockwise();
void viewClearBookmarks(); // all four (-1, -1)

// ============================================================================
// The city frame and the ground layer (view_city.cpp)
// ============================================================================

// Per-cell drawing state: the lattice cell being drawn and its grid offset.
extern int32_t view_draw_row, view_draw_column, view_draw_cell;
extern int32_t water_anim_last_ms; // now_ms of the last water step
extern int32_t water_anim_step;    // 1 in a frame whose ground layer steps the water
// Screen position of the tile where the construction drag started (noted by the ground layer).
extern int32_t drag_start_screen_x, drag_start_screen_y;

// One frame back to front for the camera cell: ground, buildings and figures (or the overlay
// layers), the construction preview, the late figures and the debug values, clipped to the view.
// map_start is the map's first grid offset; nothing depends on it.
void viewDrawCity(int32_t camera_column, int32_t camera_row, int32_t map_start);
// The close-up for a portrait: ground, buildings, only the given walker in the per-tile figure
// pass, and the late pass; no overlay, preview or debug values, no water timing of its own.
void viewDrawCityCloseUp(int32_t camera_column, int32_t camera_row, int32_t map_start, int32_t figure_id);
// The ground layer of the whole view for the current camera cell.
void viewDrawGround();

// Footprint offset of a size code (low four bits of map_bitfields): 0 and 1 when it has one.
int viewFootprintOffset(int32_t size_code, int32_t* dx, int32_t* dy);
// Tiles less one of a size code (0 for 1x1 .. 4 for 5x5), -1 for a code that draws nothing.
int32_t viewSizeStep(int32_t size_code);

// ============================================================================
// Building tops, animation frames and bridges (view_building.cpp)
// ============================================================================

// The three row passes: tops and decorations, walkers, animation frames with bridges and
// extras. mode goes to viewDrawFigure: 0 normal, 9999 overlay, a figure id for a close-up.
void viewDrawBuildingsAndFigures(int32_t mode);
// The bridge piece of view_draw_cell at the cell's screen position (x, y).
void viewDrawBridge(int32_t x, int32_t y);

// ============================================================================
// Figure sprites (view_figure.cpp)
// ============================================================================

constexpr int32_t VIEW_FIGURE_MODE_OVERLAY = 9999;

extern int32_t figure_view_direction;                // the figure's direction relative to the view
extern int32_t portrait_figure_x, portrait_figure_y; // where a close-up drew its figure

// Draws one figure for the tile whose screen position is (x, y): mode 0 always, 9999 only when
// the overlay's figure filter passes it, any other value only when it is that figure's id.
void viewDrawFigure(int32_t figure_id, int32_t x, int32_t y, int32_t mode);
// The screen position (X, Y) at which the figure is drawn for the tile at (x, y); sets
// figure_view_direction.
void viewFigurePosition(int32_t figure_id, int32_t x, int32_t y, int32_t* out_x, int32_t* out_y);
// The late pass: straight-line movers and climbing walkers again on top; the hippodrome's upper
// frame while no overlay is shown.
void viewDrawLateFigures(int32_t mode);

// ============================================================================
// Debug tile values (view_debug.cpp)
// ============================================================================

// The value shown over the tiles: one of the DEBUG_TILE_VALUE_KINDS kinds of the table, 16
// (desirability) from start-up; any other value shows nothing.
constexpr int32_t DEBUG_TILE_VALUE_KINDS = 27;
extern int32_t debug_tile_value_kind;

struct debug_tile_value {
  const char* read;                  // what is read, for the tests' messages
  int32_t (*value)(int32_t grid_offset); // the value of the tile, as the grid's type reads it
};
extern const debug_tile_value debug_tile_values[DEBUG_TILE_VALUE_KINDS]; // by kind

// The chosen debug value on every visible tile while one of the debug panels of figures,
// evolution or buildings is switched on; every frame, in the normal and the overlay frame.
void viewDebugDrawGrid();
// The chosen value of the tile in view_draw_cell at the tile's screen position (x, y): nothing
// for 0, the magnitude otherwise, red when negative.
void viewDebugTileValue(int32_t x, int32_t y);
