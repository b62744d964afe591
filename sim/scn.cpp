// scn.cpp: the scenario records.
#include "sim/scn.h"

scenario scenario_active;
