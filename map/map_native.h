// map_native.h: the land of the natives around their huts and meeting places (EDGE_NATIVE_LAND).
#pragma once

#include <cstdint>

// ---- map_native.cpp ----
// Marks, or clears, EDGE_NATIVE_LAND on every tile of the footprint (x, y, side) grown by the
// radius, clipped to the playable block.
void mapMarkNativeLand(int32_t x, int32_t y, int32_t side, int32_t radius);
void mapClearNativeLand(int32_t x, int32_t y, int32_t side, int32_t radius);
// 1 when a tile of that area is covered by a building other than a mission post, hut, meeting
// place or native crops.
int mapNativeLandHasOthers(int32_t x, int32_t y, int32_t side, int32_t radius);
