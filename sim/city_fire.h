// city_fire.h: fire, collapse, crime and the gods' blows to the buildings.
#pragma once

#include <cstdint>

// Every other part of a multi-part building, following its part links at most 9 steps each way:
// with fire 1 it becomes a burning ruin, else its footprint turns to rubble and its state to 4.
void cityDamageAllParts(int32_t building_id, int32_t fire);
// A figure attacking a building or wall hits the tile: its hit count grows by one; above the
// limit the tile is destroyed.
void cityHitTile(int32_t grid_offset, int32_t limit);
