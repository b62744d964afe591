// des.h: desirability: the weekly rebuild of map_desirability from the buildings and the
// plazas, cracks, parks and rubble, and the ring tables it spreads values over.
#pragma once

#include <array>
#include <cstdint>

// Ring r (1..6) around a footprint of side s (1..5) is the border of the square from (x - r, y - r)
// to (x + s + r - 1, y + s + r - 1): 4 (s + 2r - 1) tiles.
constexpr int32_t DES_SIDE_MAX = 5;
constexpr int32_t DES_RADIUS_MAX = 6;
constexpr int32_t DES_RING_TILES = 1080; // every ring of every side, one after the other

// The tiles of each ring as (dx, dy) from the footprint's top-left tile, clockwise from the tile
// above it, with where each ring starts in the list and its length by [side][radius] (index 0
// of both unused). Fixed data.
struct des_ring_list {
  int8_t tiles[DES_RING_TILES][2];
  int16_t start[DES_SIDE_MAX + 1][DES_RADIUS_MAX + 1];
  int16_t length[DES_SIDE_MAX + 1][DES_RADIUS_MAX + 1];
};
extern const des_ring_list ring_dxdy;
// The same lists as grid offset steps dx + 162 dy (rebuilt by mapInitRingTables).
extern std::array<int16_t, DES_RING_TILES> ring_offsets;

// Builds ring_offsets from ring_dxdy; once at start-up.
void mapInitRingTables();
// The weekly job, first half: gathers every standing building's model values as a source.
void desUpdate();
// Second half: gathers the plazas and earthquake cracks, parks and rubble (clearing stale plaza
// marks), then rebuilds the grid from all the sources in that order: only the tiles within reach
// of a source that changed since the last rebuild when the grid still holds what that one made.
void desAddTerrain();
// Spreads one source over its rings: value on ring 1, changed by step_size after every step
// rings (every ring for a step of 1 or less), over at most 6 rings. Nothing for a side of 0.
void desAddBuilding(int32_t x, int32_t y, int32_t side, int32_t value, int32_t step, int32_t step_size,
                    int32_t range);
// Adds value to every tile of the ring, clamping to -100..100; tiles more than one column or
// row beyond the playable block are skipped.
void desAddRing(int32_t x, int32_t y, int32_t side, int32_t radius, int32_t value);
// 1 when tile number index of the ring lies more than one column or row beyond the block.
int desRingOutsideMap(int32_t x, int32_t y, int32_t side, int32_t radius, int32_t index);
