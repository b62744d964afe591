// route.h: the passability grids and the route floods.
#pragma once

// Each rebuilds its passability grid from the current map.
void routeBuildWalkerGrid();
void routeBuildLandGrid();
void routeBuildWaterGrid();
