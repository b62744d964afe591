// sim_tick.h: the simulation tick and calendar, declared with the scheduler in sim.h.
#pragma once

#include "sim/sim.h"
