// mil.h: invasions and the military checks other subsystems ask.
#pragma once

#include <cstdint>

// ---- mil.cpp ----
void milInvasionLaunchFull(); // a full-size invasion of the scenario's enemy
// 1 when an enemy soldier in play stands within 12 tiles on both axes of (x1, y1) or of (x2, y2).
int milEnemyNearPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
