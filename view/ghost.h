// ghost.h: the construction preview drawn over the city view, and its cost label.
#pragma once

#include <cstdint>

// Tint masks of the preview: a placeable building and a free tile's mark (green), a blocked
// tile's mark (red).
constexpr uint16_t GHOST_TINT_GREEN = 0x1FE3;
constexpr uint16_t GHOST_TINT_RED = 0xF863;
constexpr int32_t GHOST_TREASURY_FLOOR = -5000; // at or below it every preview is red marks

// Footprint tiles of an n x n preview, listed shell by shell from the tile under the mouse (the
// footprint's top tile on screen): tile k lies on screen at P + ghost_tile_pixel_offsets[k] and
// on the map at the mouse tile's grid offset + ghost_tile_grid_offsets[rotation / 2][k].
constexpr int GHOST_TILES_MAX = 25;
struct ghost_pixel_offset {
  int32_t x, y;
};
extern const ghost_pixel_offset ghost_tile_pixel_offsets[GHOST_TILES_MAX];
extern const int32_t ghost_tile_grid_offsets[4][GHOST_TILES_MAX];
extern const int32_t ghost_tiles_per_size[6]; // n x n for n = 0..5

// The bridge pieces the last bridge preview drew, in drawing order (a crossing of at most 41
// tiles records one piece per tile).
struct ghost_bridge_piece {
  int32_t image;
  int32_t x, y;
};
constexpr int GHOST_BRIDGE_PIECES = 41;
extern ghost_bridge_piece bridge_piece_list[GHOST_BRIDGE_PIECES];
extern int32_t bridge_piece_count;

// ---- ghost.cpp ----
// The preview of the chosen construction at the tile under the mouse, for the frame: the
// building's images tinted green where it can be placed, else a green or red mark on each of its
// tiles. Nothing while no tile is under the mouse, the view scrolls at an edge, the drag's plan
// is marked on the map (plan_drawn) or no type is chosen. Called by the city frame after the
// building layers and before the late figures.
void ghostDraw();
// The cost label beside the tile under the mouse while a drag has a cost (0xFAC1, red 0xF800
// when the treasury cannot pay it), clipped to the city view; consumes construction_cost. Called
// by the city window's foreground after the city view and the side panel.
void ghostDrawCost();

// ---- ghost_special.cpp: the types with a preview of their own ----
// Shipyard (74) or wharf (76); the argument is not used.
void ghostDrawShoreBuilding(int32_t which);
void ghostDrawDock();       // 75
void ghostDrawAccessRamp(); // 129, the editor's access ramp
