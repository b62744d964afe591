// city_count.cpp: the weekly building counts, the service coverage and the advisors' status
// codes.
#include "sim/city_count.h"

#include <array>
#include <cstring>
#include <iterator>

#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "sim/city.h"
#include "sim/pop.h"

// Tallies the buildings in use once a week and turns the tallies into percentages and advice
// codes. cityCountBuildings resets the shared global counters, then walks the building slots and
// adds each non-house to the counters that city_count_rows names for its type. cityUpdateCoverage
// reads those counters with the population, so it has to run after the count or it works from the
// previous week's figures. cityAdvisorStatusCodes stands apart: it reads only unmet needs and the
// happiness reason from the city record.
int32_t count_theatre, count_theatre_working;
int32_t count_ampitheatre, count_ampitheatre_working;
int32_t count_colloseum, count_colloseum_working;
int32_t count_hippodrome, count_hippodrome_working;
int32_t count_glad_pit, count_glad_pit_working;
int32_t count_lion_pit, count_lion_pit_working;
int32_t count_art_pit, count_art_pit_working;
int32_t count_char_pit, count_char_pit_working;
int32_t count_clinic, count_clinic_working;
int32_t count_hospital, count_hospital_working;
int32_t count_baths, count_baths_working;
int32_t count_barber, count_barber_working;
int32_t count_school, count_school_working;
int32_t count_academy, count_academy_working;
int32_t count_library, count_library_working;
int32_t count_small_temple_farm, count_small_temple_farm_working;
int32_t count_small_temple_ship, count_small_temple_ship_working;
int32_t count_small_temple_comm, count_small_temple_comm_working;
int32_t count_small_temple_war, count_small_temple_war_working;
int32_t count_small_temple_love, count_small_temple_love_working;
int32_t count_large_temple_farm, count_large_temple_farm_working;
int32_t count_large_temple_ship, count_large_temple_ship_working;
int32_t count_large_temple_comm, count_large_temple_comm_working;
int32_t count_large_temple_war, count_large_temple_war_working;
int32_t count_large_temple_love, count_large_temple_love_working;
int32_t count_market, count_market_working;
int32_t count_senate_unused, count_senate_unused_working;
int32_t count_senate, count_senate_working;
int32_t count_forum, count_forum_working;
int32_t count_forum_unused, count_forum_unused_working;
int32_t count_resevoir, count_resevoir_watered;
int32_t count_fountain, count_fountain_watered;
int32_t count_mil_acad, count_mil_acad_working;
int32_t count_barracks, count_barracks_working;
int32_t count_oracle;
// Indexed by the building's output_resource, not by its type, so producers of the same resource
// share one entry.
int32_t industry_total[RESOURCE_COUNT];
int32_t industry_active[RESOURCE_COUNT];

int32_t coverage_theatre;
int32_t coverage_ampitheatre;
int32_t coverage_colloseum;
int32_t coverage_hippodrome;
int32_t coverage_god_farm;
int32_t coverage_god_ship;
int32_t coverage_god_comm;
int32_t coverage_god_war;
int32_t coverage_god_love;
int32_t coverage_oracle;
int32_t coverage_school;
int32_t coverage_library;
int32_t coverage_academy;
int32_t coverage_hospital;

// A row is all a type needs to be both cleared and counted, since cityClearCounts and cityCountOne
// work through this table. A counter left out of it would keep growing from week to week.
const city_count_row city_count_rows[] = {
    {BUILDING_AMPITHEATRE, &count_ampitheatre, &count_ampitheatre_working},
    {BUILDING_THEATRE, &count_theatre, &count_theatre_working},
    {BUILDING_HIPPODROME, &count_hippodrome, &count_hippodrome_working},
    {BUILDING_COLLOSEUM, &count_colloseum, &count_colloseum_working},
    {BUILDING_GLAD_PIT, &count_glad_pit, &count_glad_pit_working},
    {BUILDING_LION_PIT, &count_lion_pit, &count_lion_pit_working},
    {BUILDING_ART_PIT, &count_art_pit, &count_art_pit_working},
    {BUILDING_CHAR_PIT, &count_char_pit, &count_char_pit_working},
    {BUILDING_CLINIC, &count_clinic, &count_clinic_working},
    {BUILDING_HOSPITAL, &count_hospital, &count_hospital_working},
    {BUILDING_BATHS, &count_baths, &count_baths_working},
    {BUILDING_BARBER, &count_barber, &count_barber_working},
    {BUILDING_SCHOOL, &count_school, &count_school_working},
    {BUILDING_ACADEMY, &count_academy, &count_academy_working},
    {BUILDING_LIBRARY, &count_library, &count_library_working},
    {BUILDING_SMALL_TEMPLE_FARM, &count_small_temple_farm, &count_small_temple_farm_working},
    {BUILDING_SMALL_TEMPLE_SHIP, &count_small_temple_ship, &count_small_temple_ship_working},
    {BUILDING_SMALL_TEMPLE_COMM, &count_small_temple_comm, &count_small_temple_comm_working},
    {BUILDING_SMALL_TEMPLE_WAR, &count_small_temple_war, &count_small_temple_war_working},
    {BUILDING_SMALL_TEMPLE_LOVE, &count_small_temple_love, &count_small_temple_love_working},
    {BUILDING_LARGE_TEMPLE_FARM, &count_large_temple_farm, &count_large_temple_farm_working},
    {BUILDING_LARGE_TEMPLE_SHIP, &count_large_temple_ship, &count_large_temple_ship_working},
    {BUILDING_LARGE_TEMPLE_COMM, &count_large_temple_comm, &count_large_temple_comm_working},
    {BUILDING_LARGE_TEMPLE_WAR, &count_large_temple_war, &count_large_temple_war_working},
    {BUILDING_LARGE_TEMPLE_LOVE, &count_large_temple_love, &count_large_temple_love_working},
    {BUILDING_MARKET, &count_market, &count_market_working},
    {BUILDING_SENATE_UNUSED, &count_senate_unused, &count_senate_unused_working},
    {BUILDING_SENATE, &count_senate, &count_senate_working},
    {BUILDING_FORUM, &count_forum, &count_forum_working},
    {BUILDING_FORUM_UNUSED, &count_forum_unused, &count_forum_unused_working},
    {BUILDING_RESEVOIR, &count_resevoir, &count_resevoir_watered},
    {BUILDING_FOUNTAIN, &count_fountain, &count_fountain_watered},
    {BUILDING_MIL_ACAD, &count_mil_acad, &count_mil_acad_working},
    {BUILDING_BARRACKS, &count_barracks, &count_barracks_working},
    {BUILDING_ORACLE, &count_oracle, nullptr},
};
// The header declares the array without a bound, so other files can't take its size and need this
// count to loop over it.
const int32_t city_count_row_count = static_cast<int32_t>(std::size(city_count_rows));

constexpr int32_t CITY_DOCKS_LISTED = 10; // entries of city_record.docks_list

// The table's row of a type, nullptr for a type it does not count: by an index of the rows by
// type made at the first call, in place of a search of the table for each building.
static const city_count_row* cityCountRowOf(int32_t type) {
  constexpr int32_t TYPES = 256; // past every building type; the table has no type beyond
  // Built once, on the first call, and never refreshed; that holds because the table is const.
  static const std::array<int16_t, TYPES> row_of_type = [] {
    std::array<int16_t, TYPES> t{};
    // 0 is a valid row index, so -1 has to mark the types without a row.
    t.fill(-1);
    // Running backwards lets a lower row overwrite a higher one of the same type.
    for (int32_t i = city_count_row_count - 1; i >= 0; i--) // the first row of a type wins
      if (city_count_rows[i].type >= 0 && city_count_rows[i].type < TYPES)
        t[city_count_rows[i].type] = static_cast<int16_t>(i);
    return t;
  }();
  // The range test comes before the lookup, so a negative or too large type gives nullptr instead
  // of reading outside the array.
  const int32_t i = type >= 0 && type < TYPES ? row_of_type[type] : -1;
  return i >= 0 ? &city_count_rows[i] : nullptr;
}

// Has to run before the first building is counted, because the counting only ever adds. The table
// covers the per-type counters; the industry arrays and the city record's tallies are not in it
// and are reset by hand.
static void cityClearCounts() {
  for (const city_count_row& row : city_count_rows) {
    // Either pointer of a row may be null, as the oracle's working counter is.
    if (row.standing)
      *row.standing = 0;
    if (row.working)
      *row.working = 0;
  }
  std::memset(industry_total, 0, sizeof(industry_total));
  std::memset(industry_active, 0, sizeof(industry_active));
  city_record& c = cityPlayed();
  c.hospital_workers = 0;
  std::memset(c.docks_list, 0, sizeof(c.docks_list));
  c.nof_docks = 0;
  c.wharves_working = 0;
  c.wharves_without_boat = 0;
}

// The counters of one building in use that is not a house.
static void cityCountOne(int32_t id) {
  const building& b = buildings[id];
  city_record& c = cityPlayed();
  // Kept as 0 or 1 so that it can be added straight to industry_active below.
  const int working = b.employees > 0;
  if (const city_count_row* row = cityCountRowOf(b.type)) {
    if (row->standing)
      *row->standing += 1;
    // Reservoirs and fountains count by their water supply alone: one with water and no employees
    // is counted, one with employees and no water is not.
    int counts = (b.type == BUILDING_RESEVOIR || b.type == BUILDING_FOUNTAIN) ? b.water_sup != 0 : working;
    if (row->working && counts)
      *row->working += 1;
  }
  // Runs in addition to the table, not instead of it: a hospital raises its two counters above and
  // also adds its employees to the city's sum here.
  switch (b.type) {
  case BUILDING_HOSPITAL: c.hospital_workers += b.employees; break;
  case BUILDING_BARRACKS: c.barracks_building_id = id; break;
  case BUILDING_DOCK:
    if (working && b.water_sup) {
      // Only the list stops at ten; nof_docks goes on counting. With twelve working docks it reads
      // 12 while ten ids are stored, so a reader of docks_list must bound its loop by the list
      // size as well.
      if (c.nof_docks < CITY_DOCKS_LISTED)
        c.docks_list[c.nof_docks] = static_cast<int16_t>(id);
      if (c.nof_docks < INT16_MAX)
        c.nof_docks += 1;
    }
    break;
  case BUILDING_WHARF:
    if (working) {
      c.wharves_working += 1;
      // Counted only within the working wharves, so wharves_without_boat never exceeds
      // wharves_working.
      if (b.ship_id == 0)
        c.wharves_without_boat += 1;
    }
    break;
  default:
    // Relies on the producer types being numbered without foreign types between the wheat farm and
    // the pottery workshop. The resource bound keeps the index inside the two industry arrays.
    if (b.type >= BUILDING_WHEAT_FARM && b.type <= BUILDING_POTTERY_WORKSHOP && b.output_resource < RESOURCE_COUNT) {
      industry_total[b.output_resource] += 1;
      industry_active[b.output_resource] += working;
    }
    break;
  }
}

// An immigrant link of a building to a figure that is gone or heads elsewhere is dropped.
static void cityCheckImmigrantLink(int32_t id) {
  building& b = buildings[id];
  if (b.immigrant == 0)
    return;
  // The id is validated first because the next tests index figures with it. The target test
  // catches a living figure that is bound for another building, which the state alone would not
  // reveal.
  if (!figIdValid(b.immigrant) || figures[b.immigrant].state != FIGURE_STATE_ALIVE ||
      figures[b.immigrant].target_building != id)
    b.immigrant = 0;
}

// A venue's two show-week counters count down; shows = how many were running before.
static void cityCountDownShows(building& b) {
  int32_t running = 0;
  if (b.show1_days > 0) {
    running++;
    b.show1_days -= 1;
  }
  if (b.show2_days > 0) {
    running++;
    b.show2_days -= 1;
  }
  b.shows = static_cast<uint8_t>(running);
}

void cityCountBuildings(int32_t) {
  cityClearCounts();
  // Ids start at 1, as 0 stands for no building or no figure in the links.
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    // Houses are left out here; the crime pass is what walks them.
    if (b.alive != BUILDING_STATE_IN_USE || b.house_size != 0)
      continue;
    cityCountOne(id);
    cityCheckImmigrantLink(id);
    // Depends on the four venue types, amphitheatre, theatre, hippodrome and colosseum, being
    // consecutive numbers.
    if (b.type >= BUILDING_AMPITHEATRE && b.type <= BUILDING_COLLOSEUM)
      cityCountDownShows(b);
  }
  // Capped after the loop, since the table adds one for each hippodrome building found. The two
  // counters are capped separately, so 3 standing with 2 working becomes 1 and 1.
  if (count_hippodrome > 1)
    count_hippodrome = 1;
  if (count_hippodrome_working > 1)
    count_hippodrome_working = 1;
}

// ============================================================================
// Coverage
// ============================================================================

// amount in percent of the people, 0 without people, at most 100.
static int32_t cityCoverage(int32_t amount, int32_t people) {
  int32_t percent = utilPercentRatio(amount, people);
  return percent > 100 ? 100 : percent < 0 ? 0 : percent;
}

// Working small and large temples of each god, in god order.
static int32_t cityGodWorkingWeight(int32_t god) {
  switch (god) {
  case 0: return count_small_temple_farm_working + 2 * count_large_temple_farm_working;
  case 1: return count_small_temple_ship_working + 2 * count_large_temple_ship_working;
  case 2: return count_small_temple_comm_working + 2 * count_large_temple_comm_working;
  case 3: return count_small_temple_war_working + 2 * count_large_temple_war_working;
  case 4: return count_small_temple_love_working + 2 * count_large_temple_love_working;
  default: return 0;
  }
}

// The order must match the god numbers in cityGodWorkingWeight and cityGodTemples, since all three
// are indexed by the same value.
static int32_t* const coverage_gods[5] = {&coverage_god_farm, &coverage_god_ship, &coverage_god_comm,
                                          &coverage_god_war, &coverage_god_love};

void cityUpdateCoverage() {
  city_record& c = cityPlayed();
  const int32_t p = c.population;
  coverage_theatre = cityCoverage(count_theatre_working * 500, p);
  coverage_ampitheatre = cityCoverage(count_ampitheatre_working * 800, p);
  coverage_colloseum = cityCoverage(count_colloseum_working * 1500, p);
  coverage_hippodrome = count_hippodrome_working > 0 ? 100 : 0;
  int32_t religion = 0;
  // An oracle counts for all five gods at once. With one small and one large working temple and
  // one oracle, a god reaches 3 * 750 + 500 = 2750 people, or 55 percent of 5000.
  for (int32_t god = 0; god < 5; god++) {
    *coverage_gods[god] = cityCoverage(cityGodWorkingWeight(god) * 750 + count_oracle * 500, p);
    religion += *coverage_gods[god];
  }
  coverage_oracle = cityCoverage(count_oracle * 500, p);
  // The average is taken over values already capped at 100, so a surplus for one god can't make up
  // for another: 100, 100, 50, 0 and 0 give 50.
  c.religion_coverage = religion / 5;
  // Both ages are refreshed before use, because schools and academies are measured against their
  // own age groups and not the whole population. Two working schools offer 150 places, 50 percent
  // of 300 children.
  c.school_age = popSchoolAge(city_index);
  c.academy_age = popAcademyAge(city_index);
  coverage_school = cityCoverage(count_school_working * 75, c.school_age);
  coverage_library = cityCoverage(count_library_working * 800, p);
  coverage_academy = cityCoverage(count_academy_working * 100, c.academy_age);
  coverage_hospital = cityCoverage(count_hospital_working * 1000, p);
}

// Returns the value stored by the last cityUpdateCoverage; nothing is recomputed here.
int32_t cityGodCoverage(int32_t god) { return god >= 0 && god < 5 ? *coverage_gods[god] : 0; }

// Unlike the coverage weight, this includes temples without workers and counts a large temple as
// one.
int32_t cityGodTemples(int32_t god) {
  switch (god) {
  case 0: return count_small_temple_farm + count_large_temple_farm;
  case 1: return count_small_temple_ship + count_large_temple_ship;
  case 2: return count_small_temple_comm + count_large_temple_comm;
  case 3: return count_small_temple_war + count_large_temple_war;
  case 4: return count_small_temple_love + count_large_temple_love;
  default: return 0;
  }
}

// ============================================================================
// Advisor status codes
// ============================================================================

// Code 1.. of the largest value, a later one winning only when strictly larger; 0 when all are 0.
static int32_t cityLargestCode(const int32_t* values, int32_t count) {
  // Starting from 0 means zero or negative values never win. For 3, 7, 7, 0 the code goes to 1,
  // then 2, and stays 2 because the second 7 is not larger.
  int32_t best = 0, code = 0;
  for (int32_t i = 0; i < count; i++) {
    if (values[i] > best) {
      best = values[i];
      code = i + 1;
    }
  }
  return code;
}

void cityAdvisorStatusCodes() {
  city_record& c = cityPlayed();
  // The reasons are not in the order of the codes: 1 and 2 swap places and 4 becomes 0, so the
  // value can't simply be copied. Any other reason gives 5.
  switch (c.happiness_reason) {
  case 1: c.advice_happiness = 2; break;
  case 2: c.advice_happiness = 1; break;
  case 3: c.advice_happiness = 3; break;
  case 4: c.advice_happiness = 0; break;
  case 5: c.advice_happiness = 4; break;
  default: c.advice_happiness = 5; break;
  }
  // The position in this array fixes the code: 1 bathhouse, 2 barber, 3 clinic, 4 hospital.
  // Reordering it would change what the advisor reports.
  const int32_t health[4] = {c.houses_lacking_bathhouse, c.houses_lacking_barber, c.houses_lacking_clinic,
                             c.houses_lacking_hospital};
  c.advice_health = cityLargestCode(health, 4);
  // A tie has its own code here: 5 against 5 gives 3, while 0 against 0 gives 0.
  if (c.houses_lacking_more_education > c.houses_lacking_education)
    c.advice_education = 1;
  else if (c.houses_lacking_more_education < c.houses_lacking_education)
    c.advice_education = 2;
  else
    c.advice_education = c.houses_lacking_education != 0 ? 3 : 0;
  // A tie above zero falls to code 2, as there is no separate code for it.
  if (c.houses_lacking_entertainment > c.houses_lacking_more_entertainment)
    c.advice_entertainment = 1;
  else
    c.advice_entertainment = c.houses_lacking_more_entertainment != 0 ? 2 : 0;
  c.advice_religion = cityLargestCode(c.houses_lacking_religion, 3);
}
