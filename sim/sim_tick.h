// sim_tick.h: the city simulation's tick.
#pragma once

// ---- sim_tick.cpp ----
void simTick(); // one job of the 50-tick week
