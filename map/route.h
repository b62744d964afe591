// route.h: the passability grids and the route floods.
#pragma once

#include <cstdint>

// Tiles whose stray building mark the walker grid builder cleared; logged at exit.
extern int32_t manmade_removed_count;

// Each rebuilds its passability grid from the current map.
void routeBuildWalkerGrid();
void routeBuildLandGrid();
void routeBuildWaterGrid();
