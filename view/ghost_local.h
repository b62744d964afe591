// ghost_local.h: what the preview's routines share: the frame's preview position, the footprint
// tiles, marks, green drawing and the treasury rule.
#pragma once

#include <cstdint>

#include "view/ghost.h"

// The preview of this frame: the tile under the mouse and where it is drawn.
struct ghost_frame {
  int32_t x, y;   // the tile under the mouse (map coordinates)
  int32_t g;      // its grid offset
  int32_t px, py; // P: the draw position of that tile (its image box's corner)
  int32_t r;      // view rotation / 2
  int treasury_fails; // the treasury rule: every test fails, every mark is red
};
extern ghost_frame ghost;

// ---- ghost.cpp ----
// A tile mark (the tinted tile stencil) with its box's corner at (x, y): red or green.
void ghostMark(int32_t x, int32_t y, int red);
// Image n drawn green at (x, y): footprint and upper part.
void ghostDrawGreen(int32_t n, int32_t x, int32_t y);
// Only the footprint part of image n, tinted green.
void ghostDrawGreenFootprint(int32_t n, int32_t x, int32_t y);
// A green stencil tint of image n at (x, y) into what is drawn there.
void ghostTintGreen(int32_t n, int32_t x, int32_t y);
// 1 when the grid cell cannot take a building: off the grids, a figure on it (when figures is
// 1), or a terrain bit of mask.
int ghostTileBlocked(int32_t g, uint16_t mask, int figures);
// Marks tiles 0 .. count - 1 of a footprint whose top tile is at grid offset top and on screen
// at (x, y): red where all_red is set or the tile is blocked (terrain mask, figures as given).
void ghostMarkFootprint(int32_t top, int32_t x, int32_t y, int32_t count, int all_red, uint16_t mask, int figures);

// ---- ghost_special.cpp: steps of ghostDraw by type ----
void ghostDrawRoad();
void ghostDrawAqueduct();
void ghostDrawReservoir();
void ghostDrawFountain();
void ghostDrawBaths();
void ghostDrawBridge(int32_t ship);
void ghostDrawFort();
void ghostDrawHippodrome();
