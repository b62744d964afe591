// con.h: construction state shared by the build menu, the construction mouse and the tick gate.
#pragma once

#include <cstdint>

extern int32_t construction_tiles; // tiles (or buildings) counted by the line and area routines
