// ind.h: industry: the weekly production of farms, raw-material sites and workshops, blight and
// blessing of the farms, and the loads their carts take away.
#pragma once

#include <cstdint>

constexpr int32_t IND_READY = 200;          // progress at which a producer's load is ready
constexpr int32_t IND_WORKSHOP_READY = 400; // the same for a workshop
constexpr int32_t IND_BLESSED_WEEKS = 16;   // building.production_doubled_weeks of a blessing

// ---- ind.cpp ----

// Tick 20: every producer with labour access and workers (a workshop also with raw material)
// advances by its employees (the quarry by half of them); a blessed farm twice.
void indProduce();
// Tick 46: wheat farms grow a second time in the week, except in climate 1.
void indWheatExtraGrowth();
// The farm god's wrath: every farm loses its crop and stands still for 48 weekly passes
// (severity 1) or 4.
void indBlightFarms(int32_t severity);
// The farm god's blessing: every farm is ready at once and grows twice as fast while
// building.production_doubled_weeks lasts.
void indBlessFarms();
// 1 when the producer has a load ready for its cart.
int indIsReady(int32_t building_id);
// The cart has left: production starts again (a workshop uses one raw load).
void indResetProduction(int32_t building_id);
