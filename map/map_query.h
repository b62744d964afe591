// map_query.h: the map queries of buildings and walkers: roads, walls, water and terrain near a
// footprint, road access, docks and berths, boats' water, wells and quiet spots.
//
// A footprint is (x, y, s): its top-left tile and its side. The area of a footprint grown by r is
// the square from (x - r, y - r) to (x + s + r - 1, y + s + r - 1) clipped to the playable block
// and scanned row by row from the top, each row left to right. A query that finds a tile leaves it
// in map_query_x and map_query_y; an area scan that finds nothing leaves them one past the area's
// last column and row. The neighbour list of a footprint holds the 4s tiles sharing an edge with
// it, clockwise from the tile above the top-left tile.
#pragma once

#include <cstdint>

constexpr int32_t FOOTPRINT_NEIGHBOURS_MAX = 20; // the neighbour list of a 5x5 footprint
// The neighbour lists of the sides 1..5 (row 0 unused) as map coordinate steps (dx, dy) from the
// top-left tile; the list of side s holds 4s entries.
struct footprint_neighbour_table {
  int8_t xy[6][FOOTPRINT_NEIGHBOURS_MAX][2];
};
extern const footprint_neighbour_table footprint_neighbour_xy;

// Grid offset of map tile (x, y), or -1 when the cell lies beyond the 162 x 162 grids (probes
// beside a footprint at the edge of the largest map).
int32_t mapGridOffsetSafe(int32_t x, int32_t y);
// Terrain of map tile (x, y); cells beyond the grids read as the outside (trees and water).
uint16_t mapTerrainSafe(int32_t x, int32_t y);
// Position 0..9 of the road tile's network in the played city's ten largest, 11 when not listed.
int32_t mapRoadNetworkRank(int32_t grid_offset);

// ---- presence tests over a grown area (1 or 0) ----
int mapHasRoadAround(int32_t x, int32_t y, int32_t s, int32_t r);     // a tile with TERRAIN_ROAD; also map_current_offset
int mapHasRoadWithin(int32_t x, int32_t y, int32_t s, int32_t n);     // mapHasRoadAround for r = 1..n in turn
int mapHasWallWalkAround(int32_t x, int32_t y, int32_t s, int32_t r); // a tile of map_routing_wall 0; also map_current_offset
int mapHasWallWalkWithin(int32_t x, int32_t y, int32_t s, int32_t n);
int mapHasFlagWithin(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t bits);    // a tile with one of the bits
int mapAllTilesHaveFlag(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t bits); // every tile has one; else the first without
int mapAreaHasFlag(int32_t x, int32_t y, int32_t s, uint16_t bits); // the s x s area itself; also map_current_offset
// A tile without any terrain bit whose grid offset is not except; the first in scan order.
int mapFindClearTileWithin(int32_t x, int32_t y, int32_t s, int32_t r, int32_t except);

// ---- the neighbour list (first match in list order) ----
int mapFindWaterAdjacent(int32_t x, int32_t y, int32_t s); // 1 when a neighbour is water
// 1 with the list index of the first neighbour with TERRAIN_WALL in *index, else 0 with the
// number of entries looked at.
int mapFindWallAdjacent(int32_t x, int32_t y, int32_t s, int32_t* index);
int mapFindRoadOrClearAdjacent(int32_t x, int32_t y, int32_t s); // a road or a clear neighbour
// A water neighbour without a building all eight of whose own neighbours are water.
int mapFindOpenWaterAdjacent(int32_t x, int32_t y, int32_t s);
// 1 when a water neighbour was reached by the last flood (map_routing_distance not 0).
int mapFindRoutedWaterAdjacent(int32_t x, int32_t y, int32_t s);
// The road access of a building: the road neighbour (not under a gatehouse) on the largest road
// network, the first in list order on equal ranks. 1 and the tile, else 0.
int mapFindRoadAccess(int32_t x, int32_t y, int32_t s);
int mapFindRoadAccessHippodrome(int32_t x, int32_t y); // over the three 5x5 parts from x
// For a 3x3: the middle tile of a side that has a road, tried north, east, south, west.
int mapFindRoadAccessMid3(int32_t x, int32_t y);
// The road access on the network the walker flood from the entry reached: a reached road on the
// largest network, else the reached neighbour nearest the entry. Its grid offset + 1 with the
// tile, or 0.
int32_t mapFindRoadAccessRouted(int32_t x, int32_t y, int32_t s);
int32_t mapFindRoadAccessRoutedHippodrome(int32_t x, int32_t y, int32_t s);

// ---- water and boats ----
int32_t mapReserveDock(int32_t ship);    // a free dock of the city for the ship and its berth tile; the dock id or 0
int32_t mapReserveWharf(int32_t boat);   // a free wharf and its berth tile; the wharf id or 0
int32_t mapFindDockQueueTile();          // a free waiting tile in front of a dock; the dock id or 0
int mapNearestFishingPoint(int32_t boat); // the scenario's fishing point nearest the boat; 1 and the point
int mapBoatCanStay(int32_t boat);         // 1 when the boat may stay where it is
int mapFindOpenWaterNear(int32_t boat);   // 1 and a water tile near the boat to move to, else 0

// ---- other queries and operations ----
// Sets building.well_sup on every building with a tile in the square of radius r around the well.
void mapMarkWellCoverage(int32_t well, int32_t r);
// 0 when a house tile in the square lacks fountain range, else 1 when a house tile was seen, 2 when none.
int32_t mapWellUsefulness(int32_t well, int32_t r);
// A quiet spot for a herd near (x, y): 1 with the last open tile of the 9x9 square when none of
// them is in danger or desirable (above 1 when loose is not 0), else 0.
int mapFindQuietSpot(int32_t x, int32_t y, int32_t loose);
// Every tile of the ring of the radius around the 1x1 footprint (x, y) inside the map has trees
// or rock (mapRingAllTrees) or meadow (mapRingAllMeadow).
int mapRingAllTrees(int32_t x, int32_t y, int32_t radius);
int mapRingAllMeadow(int32_t x, int32_t y, int32_t radius);
// OR the bits into, or AND the mask into, every tile of the grown area.
void mapOrFlagsAround(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t bits);
void mapAndFlagsAround(int32_t x, int32_t y, int32_t s, int32_t r, uint16_t mask);
