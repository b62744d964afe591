// con.cpp: construction state (placement itself comes with construction).
#include "map/con.h"

// Holds the state shared by the construction code; construction_free_orientation alone starts
// nonzero, so a gatehouse or arch with no road to follow begins with orientation 1.
int32_t construction_type;
int32_t building_in_progress;

int32_t construction_cost = 0;
int32_t construction_last_cost = 0;
int32_t construction_tiles = 0;
int32_t construction_size = 0;
int32_t plan_drawn = 0;
int32_t construction_free_orientation = 1;
int32_t construction_needs_meadow = 0;
int32_t construction_needs_rock = 0;
int32_t construction_needs_trees = 0;
int32_t construction_needs_water = 0;
int32_t construction_needs_wall = 0;
