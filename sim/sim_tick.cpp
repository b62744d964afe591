// sim_tick.cpp: the city simulation's tick (least form: no job runs yet).
#include "sim/sim_tick.h"

void simTick() {}
