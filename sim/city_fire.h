// city_fire.h: fire, collapse, crime and the blows attackers deal to the buildings.
#pragma once

#include <cstddef>
#include <cstdint>

// The hazard totals, saved as one block of twenty 32-bit counters: 80 bytes.
struct city_hazard_totals {
  int32_t riots_total;        // +0 riots started
  int32_t fires_total;        // +4 buildings that caught fire from their fire risk
  int32_t collapses_total;    // +8 buildings that collapsed
  int32_t rioter_fires_total; // +12 buildings rioters set on fire
  int32_t reserved[16];       // +16 never written
};
static_assert(sizeof(city_hazard_totals) == 80);
static_assert(offsetof(city_hazard_totals, riots_total) == 0);
static_assert(offsetof(city_hazard_totals, fires_total) == 4);
static_assert(offsetof(city_hazard_totals, collapses_total) == 8);
static_assert(offsetof(city_hazard_totals, rioter_fires_total) == 12);
static_assert(offsetof(city_hazard_totals, reserved) == 16);

extern city_hazard_totals hazard_totals; // cleared with the message log
inline int32_t& riots_total = hazard_totals.riots_total;
inline int32_t& fires_total = hazard_totals.fires_total;
inline int32_t& collapses_total = hazard_totals.collapses_total;
inline int32_t& rioter_fires_total = hazard_totals.rioter_fires_total;

// now_ms of the last riot, fire and collapse message heard; a second one within 15 seconds is
// posted silently. 0 none; cleared with the message log.
extern uint32_t riot_message_ms;
extern uint32_t fire_message_ms;
extern uint32_t collapse_message_ms;
constexpr uint32_t CITY_MESSAGE_QUIET_MS = 15000;

extern int32_t wind_direction; // 0..7, the index of direction_offsets fire spreads along

constexpr int32_t BURNING_RUINS_MAX = 500;
extern int16_t burning_ruins[BURNING_RUINS_MAX]; // fire ruins listed by the spread pass (saved)
extern int32_t burning_ruins_listed;             // slots of burning_ruins filled, at most 500
extern int32_t burning_ruins_count;              // fire ruins counted by the spread pass (saved)
extern int32_t fire_search_distance; // distance to the ruin cityFindNearestFire chose, 10000 none (saved)

constexpr int32_t CITY_COLLAPSE_RISK = 200; // damage above this collapses a building
constexpr int32_t CITY_FIRE_RISK = 100;     // fire risk above this sets it on fire
constexpr int32_t CITY_RUIN_BURN_WEEKS = 32; // a ruin turns to rubble after burning this long
constexpr int32_t CITY_HAZARD_POPUP_MONTHS = 12; // months before a hazard message pops up again

// ---- city_fire.cpp ----

// Tick 44: every building's collapse and fire risk grows; those above their limits collapse or
// burn (nothing while evolution is frozen). Clears the week's protester and criminal counts.
void cityUpdateFireCollapse();
// Tick 43: the burning ruins burn on, turn to rubble or spread the fire downwind; the fire ruins
// are listed for the prefects.
void citySpreadFire();
// The burning ruin a prefect at (x, y) should put out, 0 when none; its distance in
// fire_search_distance.
int32_t cityFindNearestFire(int32_t x, int32_t y);
// A new game: no fire ruin is listed for the prefects.
void cityClearFireList();
// Year end: the wind takes a new direction.
void citySetWindDirection();
// A figure attacking a building or wall hits the tile: its hit count grows by one; above the
// limit the tile is destroyed.
void cityHitTile(int32_t grid_offset, int32_t limit);
// The tile at (x, y) with the grid offset is destroyed: a building on it collapses into rubble
// with all its parts (counted as lost to attackers), a wall or aqueduct tile becomes rubble.
void cityDestroyTile(int32_t x, int32_t y, int32_t grid_offset);
// Every other part of a multi-part building, following its part links at most 9 steps each way:
// with fire 1 it becomes a burning ruin, else its footprint turns to rubble and its state to 4.
void cityDamageAllParts(int32_t building_id, int32_t fire);
// The building collapses: state 4, its footprint rubble, debris flies, all its parts too.
void cityCollapseBuilding(int32_t building_id);
// The building and all its parts become burning ruins; sound 5.
void cityBurnBuilding(int32_t building_id);
// Rebuilds the walker and land passability grids after buildings burned or fell.
void cityRebuildGrids();
// The 15-second rule of repeating messages: a message within 15 seconds of the last one heard
// (last_ms) is posted silently, else its time is noted.
void cityQuietRepeats(uint32_t* last_ms);

// ---- city_crime.cpp ----

// Tick 45: the least happy house may start a riot, send a thief or a protester, by the city's
// happiness and a random value.
void cityUpdateCrime();
// Crime from the house: rioters that set it on fire, a thief who steals from the treasury, a
// protester. Each needs a road near the house.
void cityStartRiot(int32_t house_id);
void cityStartThief(int32_t house_id);
void cityStartProtester(int32_t house_id);
