// view_local.h: what the city view's layers share: the traversal of the visible lattice cells
// that every layer of a frame walks, and image lookups guarded against bad numbers.
#pragma once

#include <cstdint>

#include "engine/gfx_image.h"
#include "view/view.h"

// Calls row_fn(row, y, first_x) for the traversal's rows that lie on the lattice: from
// view_camera_row - 8, view_rows_down + 14 rows, the first at y = view_origin_y - 135 and each
// further one 15 pixels lower; the first column of the first row and every second row after it
// is at view_origin_x - 240, in the other rows 30 pixels further left. The margin rows and
// columns bring in large images whose draw tile lies outside the view.
template <typename RowFn> inline void viewEachRow(RowFn&& row_fn) {
  const int32_t rows = view_rows_down + 14;
  for (int32_t i = 0; i < rows; i++) {
    const int32_t row = view_camera_row - 8 + i;
    if (row < 0 || row >= VIEW_GRID_ROWS)
      continue;
    row_fn(row, view_origin_y - 135 + 15 * i, (i & 1) ? view_origin_x - 270 : view_origin_x - 240);
  }
}

// Calls cell_fn(value, x, y, index) for the row's columns that lie on the lattice: from
// view_camera_column - 4, view_tiles_across + 7 columns 60 pixels apart; index counts the
// traversal's columns from 0. Stores the cell in view_draw_row, view_draw_column, view_draw_cell.
template <typename CellFn> inline void viewEachCell(int32_t row, int32_t y, int32_t first_x, CellFn&& cell_fn) {
  const int32_t columns = view_tiles_across + 7;
  for (int32_t j = 0; j < columns; j++) {
    const int32_t column = view_camera_column - 4 + j;
    if (column < 0 || column >= VIEW_GRID_COLUMNS)
      continue;
    const int32_t value = view_grid[row * VIEW_GRID_COLUMNS + column];
    view_draw_row = row;
    view_draw_column = column;
    view_draw_cell = value;
    cell_fn(value, first_x + 60 * j, y, j);
  }
}

// The image record of image number n, or an empty record for a number outside 1..9999.
inline const image& viewImage(int32_t n) {
  static const image none{};
  return n > 0 && n < IMAGE_COUNT ? images[n] : none;
}

constexpr uint16_t VIEW_TINT_RED = 0xF863;

// Bound of a tile's figure chain walk (a damaged chain never loops the frame).
constexpr int32_t VIEW_FIGURE_CHAIN_MAX = 1000;
