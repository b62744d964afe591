// map_query.h: map queries of buildings and walkers: free tiles, water, roads near a footprint.
#pragma once

#include <cstdint>

// 1 when a tile of the footprint (x, y, s) grown by r (clipped to the playable block) has no
// terrain bit at all and its grid offset is not except; the first such tile in row order goes
// to map_query_x, map_query_y. 0 otherwise, with the query one past the area's last corner.
int mapFindClearTileWithin(int32_t x, int32_t y, int32_t s, int32_t r, int32_t except);
// 1 when a tile sharing an edge with the footprint (x, y, s) has TERRAIN_WATER, else 0.
int mapFindWaterAdjacent(int32_t x, int32_t y, int32_t s);

// ---- presence tests over the footprint grown by r; the tile found in map_query_x, map_query_y
// (and for the road tests and mapAreaHasFlag its grid offset in map_current_offset) ----
int mapHasRoadAround(int32_t x, int32_t y, int32_t s, int32_t r);
// mapHasRoadAround for r = 1..n, the smallest area first.
int mapHasRoadWithin(int32_t x, int32_t y, int32_t s, int32_t n);
int mapHasFlagWithin(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t bits);
// The s x s area itself, not grown.
int mapAreaHasFlag(int32_t x, int32_t y, int32_t s, uint16_t bits);
// ORs the bits into every tile of the grown area.
void mapOrFlagsAround(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t bits);

// ---- the neighbour list of a footprint ----
// 1 when a neighbour is water that the last boat flood reached, else 0.
int mapFindRoutedWaterAdjacent(int32_t x, int32_t y, int32_t s);
// The road access on the network routed from the entry: a road neighbour the walker flood
// reached on the best-ranked network, else the reached neighbour nearest to the entry. Its grid
// offset + 1 with the tile in map_query_x, map_query_y, or 0.
int mapFindRoadAccessRouted(int32_t x, int32_t y, int32_t s);
// The same over the three 5x5 parts of a hippodrome at x, x + 5 and x + 10.
int mapFindRoadAccessRoutedHippodrome(int32_t x, int32_t y, int32_t s);

// ---- other queries ----
// Sets building.well_sup on every building with a tile in the square of radius r around the well.
void mapMarkWellCoverage(int32_t well_id, int32_t r);
