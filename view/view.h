// view.h: the values of the city view that the map, construction and simulation read.
#pragma once

#include <cstdint>

extern int32_t view_orientation; // 0, 2, 4 or 6; saved with the game
