// map_query.h: map queries of buildings and walkers: free tiles, water, roads near a footprint.
#pragma once

#include <cstdint>

// 1 when a tile of the footprint (x, y, s) grown by r (clipped to the playable block) has no
// terrain bit at all and its grid offset is not except; the first such tile in row order goes
// to map_query_x, map_query_y. 0 otherwise, with the query one past the area's last corner.
int mapFindClearTileWithin(int32_t x, int32_t y, int32_t s, int32_t r, int32_t except);
// 1 when a tile sharing an edge with the footprint (x, y, s) has TERRAIN_WATER, else 0.
int mapFindWaterAdjacent(int32_t x, int32_t y, int32_t s);
