// con.cpp: construction state (placement itself comes with construction).
#include "map/con.h"

int32_t construction_type;
int32_t building_in_progress;
