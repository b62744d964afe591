// career.h: the career carried from mission to mission in the settings record.
#pragma once

#include <cstdint>

extern const int32_t start_favour_by_difficulty[5]; // favour at the start of a mission, by difficulty

// ---- career.cpp ----
// Savings by rank cleared, favour from the difficulty, savings, rank and mission 0.
void careerReset();
