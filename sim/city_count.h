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
extern int32_t count_senate_unused_working; // buildings of type 84 with workers
extern int32_t count_senate_working;        // senates with workers
extern int32_t count_forum_working;         // forums with workers
extern int32_t count_forum_unused_working;  // buildings of type 87 with workers
extern int32_t industry_total[RESOURCE_COUNT];  // producers by output resource
extern int32_t industry_active[RESOURCE_COUNT]; // producers with workers by output resource

// Service coverage in percent of the population (0..100), from the weekly count.
extern int32_t coverage_theatre;
extern int32_t coverage_ampitheatre;
extern int32_t coverage_colloseum;
extern int32_t coverage_hippodrome;

// ---- city_count.cpp ----

// Tick 33: clears the counters above and counts the buildings in use that are not houses; a
// barracks also becomes the city's barracks_building_id (the last in id order). The argument is
// the schedule's and changes nothing. (Only the counters the simulation reads so far are kept.)
void cityCountBuildings(int32_t argument);
