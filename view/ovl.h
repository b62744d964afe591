// ovl.h: the city overlays: the current and previous overlay, their ids and the overlay frame's
// layers.
#pragma once

#include <cstdint>

enum overlay_id : int32_t {
  OVERLAY_NONE = 0,
  OVERLAY_WATER = 2,
  OVERLAY_FIRE = 8,
  OVERLAY_DAMAGE = 9,
  OVERLAY_CRIME = 10,
  OVERLAY_PROBLEMS = 29,
};

extern int32_t map_style;          // the current overlay, 0 none
extern int32_t map_style_previous; // the overlay before it

// ---- ovl.cpp: the overlay frame's layers, called by the city frame while map_style is set ----
void ovlDrawGround(); // the ground layer of the whole view
void ovlDrawTops();   // row by row: the figures that pass the filter, the tops, the animations
// 1 when the current overlay shows the figure (viewDrawFigure in overlay mode).
int ovlFigureShown(int32_t figure_id);
