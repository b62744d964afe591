// city_count.h: the weekly building counts (standing and working buildings by type, producers by
// resource), the service coverage they give the population, and the advisors' status codes.
// The counts and coverage values are saved with the game.
#pragma once

#include <cstdint>

#include "sim/store.h"

// ---- standing buildings of a type, and those with workers (building.employees above 0) ----
extern int32_t count_theatre, count_theatre_working;
extern int32_t count_ampitheatre, count_ampitheatre_working;
extern int32_t count_colloseum, count_colloseum_working;
extern int32_t count_hippodrome, count_hippodrome_working; // at most 1 each after the count
extern int32_t count_glad_pit, count_glad_pit_working;     // gladiator schools
extern int32_t count_lion_pit, count_lion_pit_working;     // lion houses
extern int32_t count_art_pit, count_art_pit_working;       // actor colonies
extern int32_t count_char_pit, count_char_pit_working;     // chariot makers
extern int32_t count_clinic, count_clinic_working;
extern int32_t count_hospital, count_hospital_working;
extern int32_t count_baths, count_baths_working;
extern int32_t count_barber, count_barber_working;
extern int32_t count_school, count_school_working;
extern int32_t count_academy, count_academy_working;
extern int32_t count_library, count_library_working;
extern int32_t count_small_temple_farm, count_small_temple_farm_working;
extern int32_t count_small_temple_ship, count_small_temple_ship_working;
extern int32_t count_small_temple_comm, count_small_temple_comm_working;
extern int32_t count_small_temple_war, count_small_temple_war_working;
extern int32_t count_small_temple_love, count_small_temple_love_working;
extern int32_t count_large_temple_farm, count_large_temple_farm_working;
extern int32_t count_large_temple_ship, count_large_temple_ship_working;
extern int32_t count_large_temple_comm, count_large_temple_comm_working;
extern int32_t count_large_temple_war, count_large_temple_war_working;
extern int32_t count_large_temple_love, count_large_temple_love_working;
extern int32_t count_market, count_market_working;
extern int32_t count_senate_unused, count_senate_unused_working; // type 84
extern int32_t count_senate, count_senate_working;
extern int32_t count_forum, count_forum_working;
extern int32_t count_forum_unused, count_forum_unused_working;   // type 87
extern int32_t count_resevoir, count_resevoir_watered;           // watered: building.water_sup set
extern int32_t count_fountain, count_fountain_watered;
extern int32_t count_mil_acad, count_mil_acad_working;
extern int32_t count_barracks, count_barracks_working;
extern int32_t count_oracle; // standing oracles (no working count)
extern int32_t industry_total[RESOURCE_COUNT];  // producers by output resource
extern int32_t industry_active[RESOURCE_COUNT]; // producers with workers by output resource

// One row of the counted building types: the type and the counters it adds to. working counts
// the buildings with workers, or for reservoirs and fountains those with water.
struct city_count_row {
  int16_t type;
  int32_t* standing; // nullptr: the type has no standing count
  int32_t* working;  // nullptr: no working count
};
extern const city_count_row city_count_rows[]; // in type order, each type once
extern const int32_t city_count_row_count;

// Service coverage in percent of the population (0..100), from the weekly count.
extern int32_t coverage_theatre;
extern int32_t coverage_ampitheatre;
extern int32_t coverage_colloseum;
extern int32_t coverage_hippodrome;
extern int32_t coverage_god_farm;
extern int32_t coverage_god_ship;
extern int32_t coverage_god_comm;
extern int32_t coverage_god_war;
extern int32_t coverage_god_love;
extern int32_t coverage_oracle;
extern int32_t coverage_school;
extern int32_t coverage_library;
extern int32_t coverage_academy;
extern int32_t coverage_hospital;

// ---- city_count.cpp ----

// Tick 33: clears every counter, the hospital workers, the docks list and the wharf counts, then
// counts the buildings in use that are not houses: the table's counters, producers by resource,
// hospital workers, working docks with water (the first ten listed), working wharves and those
// without a boat, and the barracks' id (the last in id order). Stale immigrant links are
// cleared and the venues' show weeks count down. The argument is the schedule's and changes
// nothing.
void cityCountBuildings(int32_t argument);
// Tick 33, after the count: every coverage percentage from the working buildings and the
// population, the religion coverage and the school and academy ages.
void cityUpdateCoverage();
// When the advisors refresh their statistics: the five status codes of the city record from the
// houses' unmet needs and the happiness reason.
void cityAdvisorStatusCodes();
// The coverage of god 0..4 (GOD_FARM..GOD_LOVE), 0 for any other value.
int32_t cityGodCoverage(int32_t god);
// Small plus large temples of god 0..4 standing.
int32_t cityGodTemples(int32_t god);
