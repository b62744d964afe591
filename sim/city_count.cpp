// city_count.cpp: the weekly building counts (the counters the simulation reads so far) and
// the service coverage (least form: not computed yet, every coverage is 0).
#include "sim/city_count.h"

#include <cstring>

#include "map/bld.h"
#include "sim/city.h"

int32_t count_glad_pit_working = 0;
int32_t count_lion_pit_working = 0;
int32_t count_art_pit_working = 0;
int32_t count_char_pit_working = 0;
int32_t count_market_working = 0;
int32_t count_resevoir_watered = 0;
int32_t count_barracks = 0;
int32_t count_barracks_working = 0;
int32_t count_senate_unused_working = 0;
int32_t count_senate_working = 0;
int32_t count_forum_working = 0;
int32_t count_forum_unused_working = 0;
int32_t industry_total[RESOURCE_COUNT];
int32_t industry_active[RESOURCE_COUNT];

int32_t coverage_theatre = 0;
int32_t coverage_ampitheatre = 0;
int32_t coverage_colloseum = 0;
int32_t coverage_hippodrome = 0;

void cityCountBuildings(int32_t) {
  int32_t* const working_counters[] = {
      &count_glad_pit_working, &count_lion_pit_working, &count_art_pit_working, &count_char_pit_working,
      &count_market_working,   &count_resevoir_watered, &count_barracks,        &count_barracks_working,
      &count_senate_unused_working, &count_senate_working, &count_forum_working, &count_forum_unused_working,
  };
  for (int32_t* counter : working_counters)
    *counter = 0;
  std::memset(industry_total, 0, sizeof(industry_total));
  std::memset(industry_active, 0, sizeof(industry_active));
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.house_size != 0)
      continue;
    int working = b.employees > 0;
    switch (b.type) {
    case BUILDING_GLAD_PIT: count_glad_pit_working += working; break;
    case BUILDING_LION_PIT: count_lion_pit_working += working; break;
    case BUILDING_ART_PIT: count_art_pit_working += working; break;
    case BUILDING_CHAR_PIT: count_char_pit_working += working; break;
    case BUILDING_MARKET: count_market_working += working; break;
    case BUILDING_RESEVOIR: count_resevoir_watered += b.water_sup != 0; break;
    case BUILDING_SENATE_UNUSED: count_senate_unused_working += working; break;
    case BUILDING_SENATE: count_senate_working += working; break;
    case BUILDING_FORUM: count_forum_working += working; break;
    case BUILDING_FORUM_UNUSED: count_forum_unused_working += working; break;
    case BUILDING_BARRACKS:
      count_barracks += 1;
      count_barracks_working += working;
      cityPlayed().barracks_building_id = id;
      break;
    default:
      if (b.type >= BUILDING_WHEAT_FARM && b.type <= BUILDING_POTTERY_WORKSHOP && b.output_resource < RESOURCE_COUNT) {
        industry_total[b.output_resource] += 1;
        industry_active[b.output_resource] += working;
      }
      break;
    }
  }
}
