// map_water.h: the weekly water jobs (reservoirs, aqueducts, reservoir and fountain ranges,
// fountain images, wells) and the docks' access from the river.
#pragma once

#include <cstdint>

constexpr int32_t MAP_WELLS_MAX = 499; // wells beyond this many give no coverage

// Tick 27: empties every aqueduct, fills the reservoirs that touch water and the aqueducts and
// reservoirs they feed, marks the reservoir ranges, re-picks the fountain images by desirability
// and marks the ranges of the fountains that have water and workers.
void mapUpdateWaterSupply();
// Tick 28: the houses' water from fountain range, then the wells' coverage of their 5x5 square.
void mapUpdateWellCoverage();
// Floods water into the aqueduct starting at the grid offset (nothing when it is no aqueduct):
// every aqueduct tile joined to it becomes full, and a dry reservoir it reaches at the middle of
// a side gets water to pass on (building.water_sup 2).
void mapFillAqueductsFrom(int32_t grid_offset);
// Marks every aqueduct tile of the block empty (map_aqueduct 0, the empty image).
void mapEmptyAqueducts();
// Tick 19: the boat flood from the river entry; every dock gets building.water_sup 1 when boats
// reach a water tile beside it, else 0.
void mapUpdateDockAccess();
// 1 when boats from the river entry reach a water tile beside a 3x3 dock at (x, y).
int mapDockReachable(int32_t x, int32_t y);
