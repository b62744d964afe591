// mini.h: the minimap: the map drawn at one pixel row per lattice row and two pixels per
// lattice column in the view's orientation, with its soldiers, enemies and wolves and the
// rectangle of the part the city view shows; the tile under the mouse on it.
#pragma once

#include <cstdint>

// The minimap's area on the screen as the last draw or pick placed it.
struct minimap_rectangle {
  int32_t x1; // left
  int32_t x2; // left + 2 x columns (outside)
  int32_t y1; // top
  int32_t y2; // top + rows (outside)
};
extern minimap_rectangle minimap_rect;
// The lattice cell shown at the minimap's top-left corner; the row is always even. On a map
// larger than the minimap they follow the camera so that the view rectangle stays inside.
extern int32_t minimap_first_column, minimap_first_row;

// Colours (16-bit pixels) of the figures and the view rectangle.
constexpr uint16_t MINI_SOLDIER_565 = 0xF000;
constexpr uint16_t MINI_SOLDIER_555 = 0x7800;
constexpr uint16_t MINI_WOLF = 0x30E2;
constexpr uint16_t MINI_VIEW_RECT = 0xE70B;
// Enemies by the scenario's climate 0..2, on a 5-6-5 display and on any other.
constexpr uint16_t MINI_ENEMY_565[3] = {0x7800, 0x181F, 0x080F};
constexpr uint16_t MINI_ENEMY_555[3] = {0x3C00, 0x0C1F, 0x041F};

enum mini_figure_class : int32_t {
  MINI_FIGURE_NONE = 0,
  MINI_FIGURE_SOLDIER = 1, // a legion's soldier (figure types 11..13)
  MINI_FIGURE_ENEMY = 2,   // an enemy soldier (43..57) or an attacking native
  MINI_FIGURE_WOLF = 3,
};

// ---- mini.cpp ----

// Draws the minimap of columns x rows lattice cells with its top-left corner at (left, top)
// and then its view rectangle, clipped to its area; leaves the clip rectangle on the whole
// screen. Reads the camera cell of the last city frame (view_camera_column, view_camera_row).
void miniDraw(int32_t left, int32_t top, int32_t columns, int32_t rows);
// The grid offset of the tile whose dot lies under (mouse_x, mouse_y) on the minimap placed
// as miniDraw places it; 0 for none or a cell outside the map.
int32_t miniPickTile(int32_t left, int32_t top, int32_t columns, int32_t rows);
// The class of the first soldier, enemy or wolf in the tile's figure chain that starts at the
// figure id given (the tile's map_figure_id); MINI_FIGURE_NONE when the chain has none.
int32_t miniFigureClass(int32_t figure_id);
