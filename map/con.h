// con.h: construction state shared by the build menu, the construction mouse and the tick gate.
#pragma once

#include <cstdint>

extern int32_t construction_type;    // building type chosen in the build menu, 0 none; 9 clears land
extern int32_t building_in_progress; // 1 while a construction drag is under way
