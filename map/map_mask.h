// map_mask.h: the neighbour masks around a tile that the tile matcher and walkers read.
#pragma once

#include <cstdint>

// Eight entries around the tile, clockwise from north (x, y - 1): N, NE, E, SE, S, SW, W, NW; an
// entry is non-zero when that neighbour has the property tested last.
extern int32_t neighbour_mask[8];
extern int32_t neighbour_mask_count; // non-zero entries left by mapLongestNeighbourRun

// The orthogonal neighbours a walker may step onto: road or access ramp, never a gatehouse, and a
// granary tile whose walker passability is 0. Fills the four orthogonal entries, clears the
// diagonal ones and returns how many are set.
int32_t mapRoadConnectionsWalker(int32_t grid_offset);
// The longest run of consecutive set entries around the circle of eight, counted over the circle
// twice (16 when all are set): the orthogonal entries as mapRoadConnectionsWalker left them, the
// diagonal ones road or ramp from the terrain. Leaves the set entries in neighbour_mask_count.
int32_t mapLongestNeighbourRun(int32_t grid_offset);
