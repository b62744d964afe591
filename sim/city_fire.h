// city_fire.h: fire, collapse, crime and the gods' blows to the buildings.
#pragma once

#include <cstdint>

// Every other part of a multi-part building, following its part links at most 9 steps each way:
// with fire 1 it becomes a burning ruin, else its footprint turns to rubble and its state to 4.
void cityDamageAllParts(int32_t building_id, int32_t fire);
// A figure attacking a building or wall hits the tile: its hit count grows by one; above the
// limit the tile is destroyed.
void cityHitTile(int32_t grid_offset, int32_t limit);

extern int32_t rioter_fires_total;  // buildings set on fire by rioters; the fourth of the saved hazard totals
extern int32_t burning_ruins_count;  // fire ruins listed by the fire pass
extern int32_t fire_search_distance; // distance to the ruin cityFindNearestFire chose, 10000 none
// The burning ruin a prefect at (x, y) should put out, 0 when none (its distance in
// fire_search_distance).
int32_t cityFindNearestFire(int32_t x, int32_t y);

// The first building of the type in use becomes rubble (the last construction can no longer be
// undone); returns its grid offset, 0 when none stands.
int32_t godDestroyFirstOfType(int32_t type);
// The tile is destroyed: a building on it becomes rubble with all its parts, a wall or aqueduct
// tile turns to rubble, and the passability grids are rebuilt. An invasion clears its entry tile
// with it.
void cityDestroyTile(int32_t x, int32_t y, int32_t grid_offset);
