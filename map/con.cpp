// con.cpp: the construction state.
#include "map/con.h"

int32_t construction_tiles = 0;
