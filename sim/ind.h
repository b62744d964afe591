// ind.h: industry: farms, raw-material sites and workshops, their production and their carts.
#pragma once

#include <cstdint>

// ---- ind.cpp ----

// 1 when the producer has a load ready for its cart.
int indIsReady(int32_t building_id);
// The cart has left: production starts again (a workshop uses one raw load).
void indResetProduction(int32_t building_id);
