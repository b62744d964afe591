// route.cpp: the passability grids and the route floods (least forms: they come with the
// routing; until then no construction flood accepts a tile).
#include "map/route.h"

uint8_t map_routing_walker[MAP_GRID_CELLS];
uint8_t map_routing_land[MAP_GRID_CELLS];
uint8_t map_routing_water[MAP_GRID_CELLS];
uint8_t map_routing_wall[MAP_GRID_CELLS];
int16_t map_routing_distance[MAP_GRID_CELLS];

void routeBuildWalkerGrid() {}
void routeBuildLandGrid() {}
void routeBuildWaterGrid() {}
void routeBuildWallGrid() {}

int routeFloodConstruction(int32_t, int32_t, int32_t) { return 0; }
int routeFloodWallConstruction(int32_t, int32_t) { return 0; }
int routeApplyPath(int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }

int mapDockReachable(int32_t, int32_t) { return 1; } // the boat flood comes with the water routes
