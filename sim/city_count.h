// city_count.h: the weekly building counts: standing and working buildings by type, producers
// by resource (saved with the game).
#pragma once

#include <cstdint>

#include "sim/store.h"

extern int32_t count_glad_pit_working;  // gladiator schools with workers
extern int32_t count_lion_pit_working;  // lion houses with workers
extern int32_t count_art_pit_working;   // actor colonies with workers
extern int32_t count_char_pit_working;  // chariot makers with workers
extern int32_t count_market_working;    // markets with workers
extern int32_t count_resevoir_watered;  // reservoirs with water
extern int32_t count_barracks;          // barracks standing
extern int32_t count_barracks_working;  // barracks with workers
extern int32_t industry_total[RESOURCE_COUNT];  // producers by output resource
extern int32_t industry_active[RESOURCE_COUNT]; // producers with workers by output resource
