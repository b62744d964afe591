// career.h: the career carried from mission to mission in the settings record.
#pragma once

#include <cstdint>

#include "sim/scn.h" // start_favour_by_difficulty

// ---- career.cpp ----
// Savings by rank cleared, favour from the difficulty, savings, rank and mission 0.
void careerReset();
