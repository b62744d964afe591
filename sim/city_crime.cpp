// city_crime.cpp: the weekly crime pass: riots, thieves and protesters from the least happy
// house.
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "sim/city.h"
#include "sim/city_fire.h"
#include "sim/city_health.h"
#include "sim/fin.h"
#include "sim/msg.h"
#include "sim/sim.h"

// Picks the least happy house each week and may let it start a riot, send a thief or send a
// protester. cityUpdateCrime chooses by city happiness, a random value and the house's own
// happiness, and calls at most one of the three start functions. They look for a road near the
// house, place figures there and update the city's crime tallies. The road search and the target
// choice hand back their tile through the shared map_query_x and map_query_y, so each result must
// be read before the next query.
constexpr int32_t CRIME_CALM_HAPPINESS = 50;  // a house this happy clears its crime state
constexpr int32_t CRIME_RIOT_ROAD_RANGE = 4;  // tiles a riot looks for a road
constexpr int32_t CRIME_ROAD_RANGE = 2;       // tiles a thief or protester looks for a road
constexpr int32_t CRIME_THEFT_MAX = 400;
constexpr int32_t CRIME_TAXES_WORTH_STEALING = 20;
constexpr int32_t RIOT_HAPPINESS_LOSS = 20;
constexpr uint8_t ACTION_RIOTER_GATHERING = 120;

// The order matters, as the start functions compare with >=: a house that protested can still send
// a thief, but one that stole sends no protester until it calms down.
enum crime_state : uint8_t {
  CRIME_NONE = 0,
  CRIME_PROTESTED = 1, // the house sent a protester
  CRIME_STOLE = 2,     // the house sent a thief
};

// Rioters a riot sends by the population.
static int32_t cityRioterCount(int32_t population) {
  // The limits are inclusive: 150 people give one rioter, 151 give two, and more than 2000 give
  // six.
  if (population <= 150)
    return 1;
  if (population <= 300)
    return 2;
  if (population <= 800)
    return 3;
  if (population <= 1200)
    return 4;
  if (population <= 2000)
    return 5;
  return 6;
}

void cityStartRiot(int32_t house_id) {
  if (!bldIdValid(house_id))
    return;
  building& house = buildings[house_id];
  // Without a road in range the riot is dropped before any tally or the house is touched.
  if (!mapHasRoadWithin(house.x, house.y, house.size, CRIME_RIOT_ROAD_RANGE))
    return;
  // Copied now because milPickPriorityTarget leaves the target's tile in the same two globals.
  const int32_t start_x = map_query_x, start_y = map_query_y;
  city_record& c = cityPlayed();
  c.criminals_this_week += 1;
  const int32_t rioters = cityRioterCount(c.population);
  const int32_t target = milPickPriorityTarget();
  const int32_t target_x = map_query_x, target_y = map_query_y;
  // Fallback position for the message if no rioter can be created.
  int32_t last_offset = mapOffset(start_x, start_y);
  for (int32_t j = 0; j < rioters; j++) {
    int32_t id = figCreate(city_index, FIGURE_RIOTER, start_x, start_y, 4);
    if (!id)
      continue;
    figure& f = figures[id];
    f.action = ACTION_RIOTER_GATHERING;
    f.roam_done = 0;
    // Staggers the rioters: 10, 14, 18 and so on, up to 30 for the sixth.
    f.timer = static_cast<int16_t>(10 + 4 * j);
    last_offset = f.grid_offset;
    if (target) {
      f.dest_x = static_cast<uint8_t>(target_x);
      f.dest_y = static_cast<uint8_t>(target_y);
      f.target_building = static_cast<int16_t>(target);
    } else {
      figDelete(id);
    }
  }
  // Read before the house is turned into a ruin, so the message gets the type it had.
  const int32_t house_type = house.type;
  bldToRuin(house_id, 0);
  c.riots_this_year += 1;
  c.riot_reason = c.happiness_reason;
  cityAddHappiness(-RIOT_HAPPINESS_LOSS);
  if (tutorial_first_riot == 0) {
    tutorial_first_riot = 1;
    simRunSteps(sim_build_menu_refresh_steps, sim_build_menu_refresh_step_count);
  }
  if (message_cooldowns[MSG_COOLDOWN_RIOT] <= 0) {
    message_cooldowns[MSG_COOLDOWN_RIOT] = CITY_HAZARD_POPUP_MONTHS;
    message_popup_wanted = 1;
  }
  cityQuietRepeats(&riot_message_ms);
  msgPost(MESSAGE_RIOT, house_type, last_offset);
  riots_total = utilAddSaturated(riots_total, 1);
}

// A criminal or protester standing at the road tile near the house for a while; its grid offset.
static int32_t cityCreateOffender(const building& house, int32_t type) {
  int32_t offset = mapOffset(map_query_x, map_query_y);
  int32_t id = figCreate(city_index, type, map_query_x, map_query_y, 4);
  if (id) {
    figures[id].timer = static_cast<int16_t>((house.random_value & 15) + 10);
    offset = figures[id].grid_offset;
  }
  return offset;
}

void cityStartThief(int32_t house_id) {
  if (!bldIdValid(house_id))
    return;
  building& house = buildings[house_id];
  city_record& c = cityPlayed();
  // Counted before the state test, so a house that already stole still raises the weekly tally
  // without sending another thief.
  c.criminals_this_week += 1;
  if (house.crime_state >= CRIME_STOLE)
    return;
  // Set before the road search, so a house without a road is marked too and does not try again
  // until it calms down.
  house.crime_state = CRIME_STOLE;
  if (!mapHasRoadWithin(house.x, house.y, house.size, CRIME_ROAD_RANGE))
    return;
  const int32_t offset = cityCreateOffender(house, FIGURE_CRIMINAL);
  c.crimes_this_year += 1;
  if (c.ledger_taxes_this_year <= CRIME_TAXES_WORTH_STEALING)
    return;
  // A quarter of the year's taxes: 1000 gives 250. 2000 would give 500, above the cap, so the
  // amount becomes 400 less half the random value, 350 for a value of 100.
  int32_t amount = c.ledger_taxes_this_year / 4;
  if (amount > CRIME_THEFT_MAX)
    amount = CRIME_THEFT_MAX - random_7bit / 2;
  message_popup_wanted = 1;
  msgPost(MESSAGE_THEFT, amount, offset);
  finAddTheft(amount);
}

void cityStartProtester(int32_t house_id) {
  if (!bldIdValid(house_id))
    return;
  building& house = buildings[house_id];
  city_record& c = cityPlayed();
  c.protesters_this_week += 1;
  if (house.crime_state >= CRIME_PROTESTED)
    return;
  house.crime_state = CRIME_PROTESTED;
  if (!mapHasRoadWithin(house.x, house.y, house.size, CRIME_ROAD_RANGE))
    return;
  cityCreateOffender(house, FIGURE_PROTESTER);
  c.crimes_this_year += 1;
}

void cityUpdateCrime() {
  int32_t candidate = 0, lowest = 0;
  for (int32_t id = 1; id <= last_building && id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.house_size == 0)
      continue;
    // Calm houses are reset even in weeks when the rank or the random value lets no crime happen.
    if (b.happiness >= CRIME_CALM_HAPPINESS) {
      b.crime_state = CRIME_NONE;
      continue;
    }
    // Strictly lower, so among equally unhappy houses the lowest id is chosen.
    if (candidate == 0 || b.happiness < lowest) {
      candidate = id;
      lowest = b.happiness;
    }
  }
  if (cityCareerBelowRank(2) || candidate == 0)
    return;
  const int32_t h = cityPlayed().happiness;
  const int32_t v = random_7bit;
  // The happier the city, the higher the random value needed: 70 at happiness 20, 85 at 45, 90 at
  // 70. Riots are possible only below 30 and only from a house at 10 or less; from 60 up only
  // protesters appear.
  if (h < 30) {
    if (v < h + 50)
      return;
    if (lowest <= 10)
      cityStartRiot(candidate);
    else if (lowest < 30)
      cityStartThief(candidate);
    else
      cityStartProtester(candidate);
  } else if (h < 60) {
    if (v < h + 40)
      return;
    if (lowest < 30)
      cityStartThief(candidate);
    else
      cityStartProtester(candidate);
  } else if (v >= h + 20) {
    cityStartProtester(candidate);
  }
}
