// view.h: the city view's values that the simulation reads and resets.
#pragma once

#include <cstdint>

extern int32_t view_orientation; // 0, 2, 4 or 6
extern int32_t late_figure_step; // five-step counter of the late figure pass

// Centres the camera on the tile at the grid offset.
void viewCentreOn(int32_t grid_offset);
