// city_health.cpp: the monthly health pass with plague, and the happiness of the houses twice a
// month.
#include "sim/city_health.h"

#include "engine/util.h"
#include "map/bld.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/house.h"
#include "sim/msg.h"
#include "sim/pop.h"
#include "sim/sim.h"

const int8_t tax_happiness_table[CITY_TAX_RATES] = {3,  2,  2,  2,  1,  1,  1,  0,  0,  -1, -2, -2, -3,
                                                    -3, -3, -5, -5, -5, -5, -6, -6, -6, -6, -6, -6, -6};
const uint8_t small_city_happiness[5] = {80, 70, 60, 50, 40};

constexpr int32_t HEALTH_SMALL_CITY = 200;   // below: health is held at 50
constexpr int32_t HEALTH_PLAGUE_BELOW = 40;  // plague may strike below this health
constexpr int32_t HAPPINESS_SMALL_CITY = 300; // below: houses take the difficulty's base happiness
constexpr int32_t HAPPINESS_TINY_CITY = 200;  // below: 10 more than the base

static int32_t cityClamp(int64_t v, int32_t low, int32_t high) {
  return v < low ? low : v > high ? high : static_cast<int32_t>(v);
}

static int cityIsHouse(const building& b) { return b.alive == BUILDING_STATE_IN_USE && b.house_size != 0; }
static int cityIsInhabitedHouse(const building& b) { return cityIsHouse(b) && b.pop > 0; }

void cityChangeHealth(int32_t delta) {
  city_record& c = cityPlayed();
  c.health = cityClamp(int64_t{c.health} + delta, 0, 100);
}

void cityAddHappiness(int32_t delta) {
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (cityIsInhabitedHouse(b))
      b.happiness = static_cast<uint8_t>(cityClamp(b.happiness + delta, 0, 100));
  }
}

void cityCapHappiness(int32_t cap) {
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (cityIsHouse(b) && b.happiness > cap)
      b.happiness = static_cast<uint8_t>(cityClamp(cap, 0, 100));
  }
}

// ============================================================================
// Health
// ============================================================================

// The people of the house that count as healthy: all with a clinic and fed, a quarter with only
// one of the two, none with neither. Houses of levels 0 and 1 are never counted as hungry.
static int32_t cityHealthyPeople(const building& b) {
  int clinic = b.service_access[HOUSE_SERVICE_CLINIC] > 0;
  int hungry = b.sub_type > 1 && b.hunger_months > 0;
  if (clinic && !hungry)
    return b.pop;
  if (clinic || !hungry)
    return b.pop / 4;
  return 0;
}

// One plague pass in id order over the inhabited houses the filter takes: each becomes a plague
// ruin and lowers the victims by its people, until fewer than one victim is left.
template <typename Filter> static void cityPlaguePass(int32_t& victims, Filter take) {
  for (int32_t id = 1; id < BUILDING_COUNT && victims >= 1; id++) {
    const building& b = buildings[id];
    if (!cityIsInhabitedHouse(b) || !take(b))
      continue;
    victims -= b.pop;
    bldToRuin(id, 1);
  }
}

// Plague: the victims, less the hospital workers, are taken house by house.
static void cityPlague(int32_t total, int32_t r) {
  city_record& c = cityPlayed();
  int32_t victims = total * ((r & 3) + 7) / 100;
  if (victims < 1)
    return;
  cityChangeHealth(10);
  message_popup_wanted = 1;
  victims -= c.hospital_workers;
  if (victims <= 0) {
    msgPost(102, 0, 0);
    return;
  }
  msgPost(c.hospital_workers > 0 ? 103 : 104, 0, 0);
  tutorial_first_plague = 1;
  cityPlaguePass(victims, [](const building& b) { return b.service_access[HOUSE_SERVICE_CLINIC] == 0; });
  cityPlaguePass(victims, [](const building& b) { return b.sub_type <= 1; });
  cityPlaguePass(victims, [](const building&) { return true; });
}

void cityUpdateHealth() {
  city_record& c = cityPlayed();
  if (c.population < HEALTH_SMALL_CITY || cityCareerBelowRank(2)) {
    c.health = 50;
    c.health_target = 50;
    return;
  }
  int32_t total = 0, healthy = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (!cityIsInhabitedHouse(b))
      continue;
    total += b.pop;
    healthy += cityHealthyPeople(b);
  }
  c.health_target = utilPercentRatio(healthy, total);
  c.health = cityClamp(c.health, 0, 100); // a value from a file outside the range is taken at its bound
  if (c.health < c.health_target)
    c.health = c.health + 2 > c.health_target ? c.health_target : c.health + 2;
  else if (c.health > c.health_target)
    c.health = c.health - 2 < c.health_target ? c.health_target : c.health - 2;
  if (c.health >= HEALTH_PLAGUE_BELOW)
    return;
  const int32_t r = random_7bit;
  int32_t test = c.plague_due ? 0 : r & 63;
  c.plague_due = 0;
  if (test > HEALTH_PLAGUE_BELOW - c.health)
    return;
  cityPlague(total, r);
}

// ============================================================================
// Happiness
// ============================================================================

int32_t cityHappinessClassPenalty() {
  const city_record& c = cityPlayed();
  int32_t p = utilPercentRatio(c.people_level_le1, c.population);
  if (c.people_level_ge12 > 0)
    return p > 56 ? 0 : p >= 40 ? -3 : p >= 26 ? -4 : p >= 10 ? -5 : -6;
  if (c.people_level_ge10 > 0)
    return p > 56 ? 0 : p >= 40 ? -2 : p >= 26 ? -3 : p >= 10 ? -4 : -5;
  return p >= 40 ? 0 : p >= 26 ? -1 : p >= 10 ? -2 : -3;
}

static int32_t cityWageModifier(int64_t d) {
  if (d > 7)
    return 4;
  if (d >= 5)
    return 3;
  if (d >= 2)
    return 2;
  if (d >= 0)
    return static_cast<int32_t>(d);
  // Beyond -200 every house falls to 0 all the same; the bound keeps the sums in range.
  return d / 2 != 0 ? static_cast<int32_t>(d / 2 < -200 ? -200 : d / 2) : -1;
}

static int32_t cityUnemploymentModifier(int32_t percent) {
  if (percent > 25)
    return -3;
  if (percent >= 18)
    return -2;
  if (percent >= 11)
    return -1;
  if (percent >= 5)
    return 0;
  return 1;
}

// The modifiers of one pass.
struct city_happiness_terms {
  int32_t tax, wage, unemployment, class_value;
};

// One house of a city of 300 or more people: food, then the pass's modifiers. Adds to the food
// and class sums of the averages.
static void cityHouseHappiness(building& b, const city_happiness_terms& t, int32_t* food_sum, int32_t* food_houses,
                               int32_t* class_sum) {
  int32_t value = b.happiness + t.wage + t.unemployment + t.tax;
  if (modelHouse(b.sub_type).food_types != 0) {
    int32_t food;
    if (b.food_kinds_eaten >= 1) {
      food = b.food_kinds_eaten >= 2 ? 2 : 1;
      b.hunger_months = 0;
    } else {
      if (b.hunger_months < 3)
        b.hunger_months += 1;
      food = -b.hunger_months;
    }
    *food_sum += food;
    *food_houses += 1;
    value += food;
  } else {
    b.hunger_months = 0;
    value += t.class_value;
    *class_sum += t.class_value;
  }
  b.happiness = static_cast<uint8_t>(cityClamp(value, 0, 100));
}

// The first of the values (in order, codes 1..) below 0 and strictly below all earlier ones.
static int32_t cityWorstReason(const int32_t* values, int32_t count) {
  int32_t worst = 0, reason = 0;
  for (int32_t i = 0; i < count; i++) {
    if (values[i] < worst) {
      worst = values[i];
      reason = i + 1;
    }
  }
  return reason;
}

void cityUpdateHappiness() {
  city_record& c = cityPlayed();
  int32_t housed = popCensus(city_index);
  if (housed < c.population)
    popRemoveUnhoused(city_index, c.population - housed);

  city_happiness_terms t;
  t.tax = tax_happiness_table[cityClamp(c.tax_rate, 0, CITY_TAX_RATES - 1)];
  t.wage = cityWageModifier(int64_t{c.wages} - c.wages_rome);
  t.unemployment = cityUnemploymentModifier(c.unemployment_percent);
  if (c.class_penalty_turn) {
    t.class_value = cityHappinessClassPenalty();
    c.class_penalty_turn = 0;
  } else {
    t.class_value = 0;
    c.class_penalty_turn = 1;
  }
  c.wages_at_happiness = c.wages;
  c.unemployment_at_happiness = c.unemployment_percent;

  const int32_t base = small_city_happiness[cityClamp(difficulty, 0, 4)];
  int32_t food_sum = 0, food_houses = 0, class_sum = 0, full_houses = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    if (!cityIsHouse(b))
      continue;
    if (b.pop <= 0) {
      b.happiness = static_cast<uint8_t>(base + 10);
    } else if (c.population < HAPPINESS_SMALL_CITY) {
      b.happiness = static_cast<uint8_t>(c.population < HAPPINESS_TINY_CITY ? base + 10 : base);
      t = city_happiness_terms{};
    } else {
      cityHouseHappiness(b, t, &food_sum, &food_houses, &class_sum);
      full_houses += 1;
    }
  }
  const int32_t food_average = food_houses ? food_sum / food_houses : 0;
  const int32_t class_average = full_houses ? class_sum / full_houses : 0;

  int32_t sum = 0, inhabited = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (cityIsInhabitedHouse(b)) {
      sum += b.happiness;
      inhabited += 1;
    }
  }
  c.happiness = inhabited ? sum / inhabited : 60;

  if (c.happiness_message_cooldown > 0)
    c.happiness_message_cooldown -= 1;
  c.happiness_reason = 0;
  if (c.happiness < 48 && c.happiness < c.happiness_last && c.happiness_message_cooldown <= 0) {
    c.happiness_message_cooldown = 3;
    msgPost(c.happiness < 35 ? 48 : c.happiness < 40 ? 47 : 46, 0, 0);
  }
  const int32_t reasons[5] = {food_average, t.unemployment, t.tax, t.wage, class_average};
  c.happiness_reason = cityWorstReason(reasons, 5);
  c.happiness_last = c.happiness;
}
