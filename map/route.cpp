// route.cpp: the passability grids.
#include "map/route.h"

int32_t manmade_removed_count;

// The grids themselves come with the routing; until then there is nothing to rebuild.
void routeBuildWalkerGrid() {}
void routeBuildLandGrid() {}
void routeBuildWaterGrid() {}
