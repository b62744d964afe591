// route.h: the passability grids and the route floods.
#pragma once

#include <cstdint>

#include "map/map.h"

// Passability per tile (255 = blocked) and the result of the last flood.
extern uint8_t map_routing_walker[MAP_GRID_CELLS];
extern uint8_t map_routing_land[MAP_GRID_CELLS];
extern uint8_t map_routing_water[MAP_GRID_CELLS];
extern uint8_t map_routing_wall[MAP_GRID_CELLS];   // 0 a walkable wall top or gatehouse
extern int16_t map_routing_distance[MAP_GRID_CELLS]; // 0 never entered, the source 1

// Each rebuilds its passability grid from the current map.
void routeBuildWalkerGrid();
void routeBuildLandGrid();
void routeBuildWaterGrid();
void routeBuildWallGrid();

// The flood under a dragged road (aqueduct 0) or aqueduct (aqueduct 1) from (x, y); 0 when the
// start tile is refused.
int routeFloodConstruction(int32_t x, int32_t y, int32_t aqueduct);
// The flood under a dragged wall, over clear land; 1.
int routeFloodWallConstruction(int32_t x, int32_t y);
// Walks back from (x, y) to (sx, sy) over the last construction flood, acting on every tile
// (kind 0 road, 1 wall, 2 aqueduct, 3 aqueduct image, 4 count only); 1 when it arrived.
int routeApplyPath(int32_t sx, int32_t sy, int32_t x, int32_t y, int32_t kind);

// 1 when boats from the river entry can reach a 3x3 dock at (x, y).
int mapDockReachable(int32_t x, int32_t y);
