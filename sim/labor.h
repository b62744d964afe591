// labor.h: labour: the workforce shared out over the buildings that need workers.
#pragma once

#include <cstdint>

// ---- labor.cpp ----

// Tick 25, last: every building in use gets its employees.
void laborAssignWorkers();
