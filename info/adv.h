// adv.h: the advisors' services other modules call.
#pragma once

#include <cstdint>

extern int32_t advisor_current; // the advisor shown, 0 before any

// ---- adv.cpp ----
void advOpen(); // opens the advisors' window on advisor button_param1 (1..12)
