// pop.cpp: the table of people by age, the changes made to it (migration, losses, homeless
// people, troops), the yearly ageing, deaths and births, and the monthly population history.
#include "sim/pop.h"

#include "engine/util.h"
#include "map/bld.h"
#include "sim/city.h"
#include "sim/house.h"
#include "sim/scn.h"
#include "sim/sim.h"

// Keeps two records of the people in step: a city's count at each age, and the residents of its
// houses. Migration, losses and homelessness change just the age table here, at ages taken from
// the random history, then recount the population. Deaths, births and troops go through the houses
// first, and the table changes by the number the houses managed. In the yearly step popAgeOneYear
// has to come before popBirths, and popRecount afterwards brings the population up to date. The
// death table's rows are health in tens, its columns decades of age, its values percentages.
const uint8_t death_rate_table[11][10] = {
    {20, 10, 5, 10, 20, 30, 50, 85, 100, 100}, // health 0..9
    {15, 8, 4, 8, 16, 25, 45, 70, 90, 100},
    {10, 6, 2, 6, 12, 20, 30, 55, 80, 90},
    {5, 4, 0, 4, 8, 15, 25, 40, 65, 80},
    {3, 2, 0, 2, 6, 12, 20, 30, 50, 70},
    {2, 0, 0, 0, 4, 8, 15, 25, 40, 60},
    {1, 0, 0, 0, 2, 6, 12, 20, 30, 50},
    {0, 0, 0, 0, 0, 4, 8, 15, 20, 40},
    {0, 0, 0, 0, 0, 2, 6, 10, 15, 30},
    {0, 0, 0, 0, 0, 0, 4, 5, 10, 20},
    {0, 0, 0, 0, 0, 0, 0, 2, 5, 10}, // health 100
};
// Births per hundred people of each decade of age: 250 people aged 20 to 29 give 250 * 16 / 100 =
// 40.
const uint8_t birth_rate_table[10] = {0, 3, 16, 9, 2, 0, 0, 0, 0, 0};

// Months here count from 0 to 11; popHistorySetStart fills all four values.
int32_t pop_graph_start_month;
int32_t pop_graph_start_year;
int32_t pop_graph_end_month;
int32_t pop_graph_end_year;

constexpr int32_t POP_GIVE_UP = 100;          // consecutive empty ages before a removal stops
// One visit to each id from 1 up, so a single call adds at most one person to a house.
constexpr int32_t POP_ADD_STEPS = BUILDING_COUNT - 1;
// Four full rounds of the ids plus three steps. A house with enough people can therefore lose four
// in one call, or five if it is among the first three ids after the starting point.
constexpr int32_t POP_REMOVE_STEPS = 4 * BUILDING_COUNT - 1;

static int popCityValid(int32_t city) { return city >= 0 && city < CITY_RECORD_COUNT; }

// ============================================================================
// Queries
// ============================================================================

static int32_t popAgeSum(int32_t city, int32_t from, int32_t to) {
  if (!popCityValid(city))
    return 0;
  int32_t sum = 0;
  // Both ends are included.
  for (int32_t a = from; a <= to; a++)
    sum += city_records[city].people_by_age[a];
  return sum;
}

int32_t popDecadeSum(int32_t city, int32_t decade) {
  if (decade < 0 || decade > 9)
    return 0;
  return popAgeSum(city, 10 * decade, 10 * decade + 9);
}
int32_t popWorkingAge(int32_t city) { return popAgeSum(city, 20, 49); }
int32_t popSchoolAge(int32_t city) { return popAgeSum(city, 0, 13); }
// Age 20 is counted here and in popWorkingAge too, so the two groups overlap by one year.
int32_t popAcademyAge(int32_t city) { return popAgeSum(city, 14, 20); }

// The age table is the source and the population is derived from it, so whoever changes the table
// has to call this afterwards. The city must be a valid index. The highest population only ever
// rises.
void popRecountTable(int32_t city) {
  city_record& c = city_records[city];
  c.population = popAgeSum(city, 0, POP_AGES - 1);
  if (c.population > c.population_highest)
    c.population_highest = c.population;
}

// ============================================================================
// People at random ages
// ============================================================================

static int32_t popHistoryValue(int32_t i) { return random_history[(random_history_pos + i) % RANDOM_HISTORY_SIZE]; }

// Reads the random history without advancing it, so a second call at the same history position
// picks the same ages. The mask gives 0 to 63; 51 to 63 become 21 to 33, and ages under 10 become
// 20 to 29 on odd turns. Newcomers are thus at most 50 years old and lean towards working age.
static void popAddRandom(city_record& c, int32_t k) {
  for (int32_t i = 0; i < k; i++) {
    int32_t a = popHistoryValue(i) & 63;
    if (a > 50)
      a -= 30;
    else if (a < 10 && (i & 1))
      a += 20;
    c.people_by_age[a] += 1;
  }
}

// Takes up to k people; returns how many the table gave.
static int32_t popRemoveRandom(city_record& c, int32_t k) {
  int32_t removed = 0;
  // The first pass tries random ages up to 63. A run of empty ages stops it, since a sparse table
  // could otherwise keep it searching without end.
  for (int32_t i = 0, misses = 0; removed < k && misses < POP_GIVE_UP; i++) {
    int32_t a = popHistoryValue(i) & 63;
    if (c.people_by_age[a] > 0) {
      c.people_by_age[a] -= 1;
      removed++;
      misses = 0;
    } else {
      misses++;
    }
  }
  // The second pass takes what is still owed, one person per age and round. It also reaches the
  // people over 63, and by starting at 10 it comes to the youngest children last in a round. When
  // the table runs dry the result is less than k.
  for (int32_t a = 10, misses = 0; removed < k && misses < POP_GIVE_UP; a = (a + 1) % POP_AGES) {
    if (c.people_by_age[a] > 0) {
      c.people_by_age[a] -= 1;
      removed++;
      misses = 0;
    } else {
      misses++;
    }
  }
  return removed;
}

void popApplyMigration(int32_t city, int32_t k) {
  if (!popCityValid(city))
    return;
  city_record& c = city_records[city];
  // Holds the requested change with its sign, even when the table could not give up that many
  // people.
  c.last_migration = k;
  if (k > 0)
    popAddRandom(c, k);
  else if (k < 0)
    popRemoveRandom(c, -k);
  popRecountTable(city);
}

void popRemoveLost(int32_t city, int32_t k) {
  if (!popCityValid(city) || k <= 0)
    return;
  city_record& c = city_records[city];
  // Counts the number asked for, not the number the table gave; popRecount sets it back to 0.
  c.people_lost += k;
  popRemoveRandom(c, k);
  popRecountTable(city);
}

void popReturnHomeless(int32_t city, int32_t k) {
  if (!popCityValid(city) || k <= 0)
    return;
  city_record& c = city_records[city];
  // Mirror of popRemoveHomeless: removing 12 people and later returning 12 leaves this counter
  // where it was.
  c.people_homeless -= k;
  popAddRandom(c, k);
  popRecountTable(city);
}

void popRemoveHomeless(int32_t city, int32_t k) {
  if (!popCityValid(city) || k <= 0)
    return;
  city_record& c = city_records[city];
  c.people_homeless += k;
  popRemoveRandom(c, k);
  popRecountTable(city);
}

// Changes the table and the population but no counter of its own.
void popRemoveUnhoused(int32_t city, int32_t k) {
  if (!popCityValid(city) || k <= 0)
    return;
  popRemoveRandom(city_records[city], k);
  popRecountTable(city);
}

void popRemoveFromAll(int32_t k) {
  if (k <= 0 || !popCityValid(city_index))
    return;
  city_record& c = city_records[city_index];
  // The houses decide the number. If 50 are asked for and the houses give 30, the table loses up
  // to 30 and 30 are counted as troops.
  int32_t removed = popRemoveOnePerHouse(city_index, k);
  popRemoveRandom(c, removed);
  c.people_sent_as_troops += removed;
  popRecountTable(city_index);
}

// ============================================================================
// One person per house
// ============================================================================

static int32_t popNextBuilding(int32_t id) { return id + 1 >= BUILDING_COUNT || id + 1 < 1 ? 1 : id + 1; }

int32_t popAddOnePerHouse(int32_t city, int32_t k) {
  if (!popCityValid(city))
    return 0;
  city_record& c = city_records[city];
  int32_t added = 0;
  // Continues after the house where the last call stopped, so successive calls spread the people
  // over the city. Id 0 is never visited.
  int32_t id = c.births_round_robin;
  for (int32_t step = 0; step < POP_ADD_STEPS && added < k; step++) {
    id = popNextBuilding(id);
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE || b.house_size == 0 || b.rome <= 0 || b.pop <= 0)
      continue;
    // Set before the room check, so a full house also moves the starting point on; buildings that
    // are skipped do not.
    c.births_round_robin = id;
    int32_t capacity = houseCapacity(b.sub_type, b.house_is_merged);
    if (capacity > b.pop) {
      b.pop += 1;
      // Computed after the increase: capacity 10 with 6 residents becomes 7 residents and 3 spare.
      b.spare_room = static_cast<int16_t>(capacity - b.pop);
      popNoteRoom(id);
      added++;
    }
  }
  return added;
}

int32_t popRemoveOnePerHouse(int32_t city, int32_t k) {
  if (!popCityValid(city))
    return 0;
  city_record& c = city_records[city];
  int32_t removed = 0;
  int32_t id = c.deaths_round_robin;
  for (int32_t step = 0; step < POP_REMOVE_STEPS && removed < k; step++) {
    id = popNextBuilding(id);
    building& b = buildings[id];
    // Empty houses are passed over, so the resident count cannot drop below zero, even when later
    // rounds come back to the same house.
    if (b.alive != BUILDING_STATE_IN_USE || b.house_size == 0 || b.pop <= 0)
      continue;
    c.deaths_round_robin = static_cast<int16_t>(id);
    b.pop -= 1;
    removed++;
  }
  return removed;
}

// ============================================================================
// The yearly update
// ============================================================================

void popRecountByLevel() {
  // Stays raised until popRecount clears it.
  cityPlayed().yearly_update_due = 1;
  popCensus(city_index);
}

// Takes n people from the decade's ages in turn from the youngest.
static void popRemoveFromDecade(city_record& c, int32_t decade, int32_t n) {
  // Ten misses in a row mean that the whole decade is empty. Taking 4 from a decade with 2 people
  // at its first age and 5 at its second leaves 0 and 3.
  for (int32_t i = 0, misses = 0; n > 0 && misses < 10; i = (i + 1) % 10) {
    int16_t& people = c.people_by_age[10 * decade + i];
    if (people > 0) {
      people -= 1;
      n--;
      misses = 0;
    } else {
      misses++;
    }
  }
}

void popAgeOneYear() {
  city_record& c = cityPlayed();
  // Saved first, because the shift below overwrites the last age.
  int32_t eldest = c.people_by_age[POP_AGES - 1];
  // Runs downwards so that each count is copied before it is replaced; upwards, the count of age 0
  // would spread over the whole table.
  for (int32_t a = POP_AGES - 1; a > 0; a--)
    c.people_by_age[a] = c.people_by_age[a - 1];
  c.people_by_age[0] = 0;
  c.deaths = 0;
  // Health 57 selects row 5, and 100 selects row 10; values outside the table are held to its
  // first and last rows.
  int32_t row = c.health / 10;
  row = row < 0 ? 0 : row > 10 ? 10 : row;
  for (int32_t decade = 9; decade >= 0; decade--) {
    // The division rounds down. At health 57, 90 people in their sixties lose 90 * 15 / 100 = 13,
    // while 6 of them lose none.
    int32_t dying = popDecadeSum(city_index, decade) * death_rate_table[row][decade] / 100;
    if (decade == 9)
      dying += eldest;
    int32_t removed = popRemoveOnePerHouse(city_index, dying);
    int32_t from_table = removed;
    if (decade == 9) {
      // The eldest left the table when everyone aged; only the others die out of it. Those of
      // them whom no house could give up stay, at the last age.
      if (removed >= eldest) {
        // With 5 eldest and 8 others due, houses that give up 13 leave 8 to be taken from the
        // table.
        from_table = removed - eldest;
      } else {
        // With 5 eldest and houses that give up 3, the remaining 2 go back to the last age and the
        // table loses nobody else of this decade.
        c.people_by_age[POP_AGES - 1] = static_cast<int16_t>(c.people_by_age[POP_AGES - 1] + eldest - removed);
        from_table = 0;
      }
    }
    popRemoveFromDecade(c, decade, from_table);
    c.deaths += removed;
  }
}

void popBirths() {
  city_record& c = cityPlayed();
  c.births = 0;
  for (int32_t decade = 9; decade >= 0; decade--) {
    int32_t born = popDecadeSum(city_index, decade) * birth_rate_table[decade] / 100;
    // Births that find no room are dropped rather than carried over, and the table grows only by
    // those placed.
    int32_t placed = popAddOnePerHouse(city_index, born);
    // Newborns land in decade 0 while the loop is still running, but its birth rate is 0, so they
    // do not add to this year's births.
    c.people_by_age[0] = static_cast<int16_t>(c.people_by_age[0] + placed);
    c.births += placed;
  }
}

void popRecount() {
  city_record& c = cityPlayed();
  c.yearly_update_due = 0;
  // Has to be saved before the recount below replaces the population.
  c.population_last_month = c.population;
  popRecountTable(city_index);
  c.people_lost = 0;
  // The sum and the count grow as long as the game runs: they stop at the top.
  c.population_year_sum = utilAddSaturated(c.population_year_sum, c.population);
  c.population_year_count = utilAddSaturated(c.population_year_count, 1);
  c.population_year_average = c.population_year_count > 0 ? c.population_year_sum / c.population_year_count : 0;
}

// ============================================================================
// The population history
// ============================================================================

static int32_t popHistoryWrap(int32_t i) {
  // The remainder keeps the sign of a negative index, so -3 needs the ring's length added to land
  // three slots before its end.
  i %= POP_HISTORY_MONTHS;
  return i < 0 ? i + POP_HISTORY_MONTHS : i;
}

void popHistoryRecord() {
  city_record& c = cityPlayed();
  int32_t index = popHistoryWrap(c.population_history_index);
  c.population_history[index] = c.population;
  c.population_history_index = popHistoryWrap(index + 1);
  // Keeps counting after the ring has wrapped; the readers compare it with the length of their
  // window.
  c.population_history_count += 1;
}

int32_t popHistoryGet(int32_t months, int32_t i) {
  const city_record& c = cityPlayed();
  // i counts from the oldest month of the window. After 30 recordings in a ring longer than that,
  // a window of 24 starts at slot 6 and i = 23 reads slot 29, the newest. With no more recordings
  // than the window is long, it starts at slot 0.
  int32_t first = c.population_history_count > months ? popHistoryWrap(c.population_history_index - months) : 0;
  return c.population_history[popHistoryWrap(first + i)];
}

void popHistorySetStart(int32_t months) {
  const city_record& c = cityPlayed();
  if (months < 0)
    months = 0;
  // The same choice as in popHistoryGet, so the labels match the values. A window not yet filled
  // starts with the scenario: 40 months end at month 4, three years after the start year.
  if (c.population_history_count <= months) {
    pop_graph_start_month = 0;
    pop_graph_start_year = scenario_active.start_year;
    pop_graph_end_month = months % 12;
    pop_graph_end_year = scenario_active.start_year + months / 12;
    return;
  }
  // The window ends with the month before the current one; in month 0 that is month 11 of the
  // previous year.
  pop_graph_end_month = month - 1;
  pop_graph_end_year = year;
  if (pop_graph_end_month < 0) {
    pop_graph_end_month = 11;
    pop_graph_end_year -= 1;
  }
  pop_graph_start_month = pop_graph_end_month - months % 12;
  if (pop_graph_start_month < 0)
    pop_graph_start_month += 12;
  pop_graph_start_year = pop_graph_end_year - months / 12;
}
