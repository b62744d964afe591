// pop.h: the city's people: the table of people by age with births, deaths and the population
// history, and migration: housing capacity, immigrants, emigrants, homeless people, the census
// and the workforce.
#pragma once

#include <cstdint>

// ============================================================================
// People by age (pop.cpp)
// ============================================================================

constexpr int32_t POP_AGES = 100;
constexpr int32_t POP_HISTORY_MONTHS = 2400; // the ring of 200 years

extern const uint8_t death_rate_table[11][10]; // percent by city health / 10 and age decade
extern const uint8_t birth_rate_table[10];     // births per 100 people of each age decade

// The population graph's labels, set by popHistorySetStart.
extern int32_t pop_graph_start_month;
extern int32_t pop_graph_start_year;
extern int32_t pop_graph_end_month;
extern int32_t pop_graph_end_year;

// Age table queries of a city record.
int32_t popDecadeSum(int32_t city, int32_t decade); // ages 10 d .. 10 d + 9
int32_t popWorkingAge(int32_t city);                // ages 20..49
int32_t popSchoolAge(int32_t city);                 // ages 0..13
int32_t popAcademyAge(int32_t city);                // ages 14..20

// Changes of people, each followed by a recount of the population from the table.
// k > 0 people arrive at random ages, k < 0 leave at random ages; last_migration = k.
void popApplyMigration(int32_t city, int32_t k);
// k people of destroyed or ruined houses leave the city.
void popRemoveLost(int32_t city, int32_t k);
// k homeless people found a house again / k people became homeless.
void popReturnHomeless(int32_t city, int32_t k);
void popRemoveHomeless(int32_t city, int32_t k);
// k people the census no longer finds in houses leave the table at random ages.
void popRemoveUnhoused(int32_t city, int32_t k);
// Up to k people leave the houses one per house and the table at random ages, as troops.
void popRemoveFromAll(int32_t k);
// Adds one person to (removes one from) each house in turn from the round-robin position until
// k have been placed (taken); returns how many.
int32_t popAddOnePerHouse(int32_t city, int32_t k);
int32_t popRemoveOnePerHouse(int32_t city, int32_t k);
// Sets the population from the table and raises the highest population.
void popRecountTable(int32_t city);

// Year end: the yearly update becomes due and the census runs.
void popRecountByLevel();
// The yearly update, run by the next migration job: everyone ages and deaths are drawn; births;
// the recount.
void popAgeOneYear();
void popBirths();
void popRecount();

// After every month end: the population goes into the history ring.
void popHistoryRecord();
// For the population graph of m months: entry i of the months shown, and the graph's labels.
int32_t popHistoryGet(int32_t months, int32_t i);
void popHistorySetStart(int32_t months);

// ============================================================================
// Migration (pop_migrate.cpp)
// ============================================================================

constexpr int32_t POP_MILESTONES = 10;       // entries 1..9 used
extern int16_t house_list[2000];             // ids of the houses in use, rebuilt at tick 22; saved
extern int32_t house_list_count;
extern int32_t house_list_pos;
extern uint8_t population_milestones[POP_MILESTONES]; // 1 once the milestone's message was posted; saved

// Weekly jobs: tick 22 the housing capacity, tick 23 migration, tick 24 the eviction of people a
// house cannot hold.
void houseUpdateCapacity();
void popUpdateMigration();
void popEvictOvercrowded();

// Rebuilds house_list in id order; the entries after the last are 0.
void popListHouses();
// After a load: house_list_count from the saved list (the entries before the first 0).
void popRestoreHouseList();
// This week's migration queues from the city's happiness (the first step of the migration job).
void popMigrationBoost(int32_t city);
// Sends n immigrants to houses with room, and n emigrants out of the poorest houses.
void popPlaceImmigrants(int32_t n);
void popRemoveEmigrants(int32_t n);
// One immigrant walker from the map entry bound for the house with k people; 0 when the figure
// table is full (nobody is sent).
int32_t popSendImmigrant(int32_t house, int32_t k);
// k people leave the house as one emigrant walker.
void popSendEmigrant(int32_t house, int32_t k);
// k people leave the house at (x, y) as one homeless walker bound for a new home.
void popSendHomeless(int32_t city, int32_t x, int32_t y, int32_t k);
// The nearest house with people and room that nobody is bound for, 0 when none.
int32_t popFindHouseWithRoom(int32_t x, int32_t y);
// Called after a house's spare_room is written: the search keeps the records that may have room.
void popNoteRoom(int32_t id);
// The people in houses; fills the four class counters of the census.
int32_t popCensus(int32_t city);
// The plebeian share and the workforce.
void popUpdateWorkforce();
