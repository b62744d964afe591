// test_city_health.cpp: the monthly health pass with its plague, and the happiness pass of the
// houses: small cities, the tax, wage, unemployment, food and class modifiers, hunger, the city's
// average, its message and the reason of discontent.
#include "hazard_fixture.h"
#include "map/model.h"
#include "sim/city_health.h"
#include "sim/pop.h"

namespace {

using hazt::hazardHouse;

class CityHealth : public hazt::HazardTest {
protected:
  // n houses of the level with the people each, in a row from (x, y); the city's population and
  // age table hold them all.
  void houses(int32_t n, int32_t level, int32_t people, int32_t x, int32_t y, int clinic, int hunger = 0) {
    for (int32_t i = 0; i < n; i++) {
      int32_t id = hazardHouse(level, x + i, y, people);
      buildings[id].service_access[HOUSE_SERVICE_CLINIC] = static_cast<uint8_t>(clinic ? 10 : 0);
      buildings[id].hunger_months = static_cast<uint8_t>(hunger);
      addPeople(people);
    }
  }
  void addPeople(int32_t n) {
    city_record& c = city();
    for (int32_t i = 0; i < n; i++)
      c.people_by_age[20 + (c.population + i) % 30] += 1;
    popRecountTable(city_index);
  }
  int32_t inhabited() const {
    int32_t n = 0;
    for (int32_t id = 1; id < BUILDING_COUNT; id++)
      n += buildings[id].alive == BUILDING_STATE_IN_USE && buildings[id].house_size && buildings[id].pop > 0;
    return n;
  }
};

TEST_F(CityHealth, SmallCitiesAndTheFirstMissionsStayAtFifty) {
  houses(15, 5, 10, 2, 2, 0, 2); // 150 people, no clinic, hungry
  city().health = 20;
  cityUpdateHealth();
  EXPECT_EQ(city().health, 50);
  EXPECT_EQ(city().health_target, 50);
  houses(10, 5, 10, 2, 4, 0, 2); // 250 people
  settings.custom_play = 0;
  settings.career_rank = 1;
  city().health = 20;
  cityUpdateHealth();
  EXPECT_EQ(city().health, 50);
  settings.career_rank = 2;
  cityUpdateHealth();
  EXPECT_EQ(city().health_target, 0);
  EXPECT_EQ(city().health, 48);
}

TEST_F(CityHealth, TheTargetCountsThePeopleWithAClinicAndFood) {
  random_7bit = 63; // no plague
  houses(10, 5, 10, 2, 2, 1, 0); // 100 healthy
  houses(10, 5, 10, 2, 4, 1, 1); // clinic, hungry: a quarter, 2 of each 10
  houses(10, 5, 10, 2, 6, 0, 0); // fed, no clinic: a quarter
  houses(10, 5, 10, 2, 8, 0, 1); // neither: none
  houses(10, 1, 10, 2, 10, 0, 3); // tents are never hungry: a quarter
  cityUpdateHealth();
  EXPECT_EQ(city().health_target, (100 + 20 + 20 + 0 + 20) * 100 / 500);
  EXPECT_EQ(city().health, 48); // two toward the target from 50
  city().health = 31;
  cityUpdateHealth();
  EXPECT_EQ(city().health, 32); // never past the target
  city().health = 60;
  city().health_target = 0;
  cityUpdateHealth();
  EXPECT_EQ(city().health, 58);
}

TEST_F(CityHealth, PlagueAtHealth38OnlyForLowRandomBitsOrWhenDue) {
  houses(25, 5, 10, 2, 2, 0, 1); // 250 people, target 0
  city().hospital_workers = 1000; // a plague takes no house
  struct {
    int32_t random, due, plague;
  } const cases[] = {{3, 0, 0}, {2, 0, 1}, {64 + 2, 0, 1}, {63, 1, 1}, {0, 0, 1}, {67, 0, 0}};
  for (const auto& t : cases) {
    SCOPED_TRACE("random " + std::to_string(t.random) + ", due " + std::to_string(t.due));
    hazt::posted.clear();
    city().health = 40;
    city().plague_due = t.due;
    random_7bit = t.random;
    cityUpdateHealth();
    EXPECT_EQ(city().plague_due, 0);
    EXPECT_EQ(!hazt::posted.empty(), t.plague != 0);
    if (t.plague) {
      EXPECT_EQ(city().health, 48); // 38 + 10
    }
  }
}

TEST_F(CityHealth, HospitalWorkersAbsorbTheVictims) {
  houses(25, 5, 10, 2, 2, 0, 1); // 250 people: victims 250 x (7 + (r & 3)) / 100
  city().health = 30;
  random_7bit = 1; // 20 victims
  city().hospital_workers = 20;
  cityUpdateHealth();
  ASSERT_EQ(hazt::posted.size(), 1u);
  EXPECT_EQ(hazt::posted[0].type, 102);
  EXPECT_EQ(hazt::posted[0].popup, 1);
  EXPECT_EQ(inhabited(), 25);
  EXPECT_EQ(city().health, 28 + 10);
}

TEST_F(CityHealth, PlagueTakesHousesWithoutAClinicFirstThenTentsThenAny) {
  // 300 people: the clinic houses come first in id order, then the tents, then those without.
  houses(10, 5, 10, 2, 2, 1, 1);  // ids 1..10: clinic, level 5
  houses(10, 1, 10, 2, 4, 1, 0);  // ids 11..20: clinic, tents
  houses(10, 5, 10, 2, 6, 0, 1);  // ids 21..30: no clinic
  city().health = 20;
  random_7bit = 3; // 300 x 10 / 100 = 30 victims
  city().hospital_workers = 5; // 25 left: three houses of 10
  cityUpdateHealth();
  EXPECT_EQ(hazt::postedTypes(), std::vector<int32_t>{103});
  EXPECT_EQ(tutorial_first_plague, 1);
  for (int32_t id = 21; id <= 30; id++)
    EXPECT_EQ(buildings[id].type, id <= 23 ? BUILDING_BURNING_RUIN : BUILDING_HOUSE_0 + 5) << id;
  EXPECT_EQ(buildings[21].ruin_cause, 1);
  EXPECT_EQ(inhabited(), 27);
  EXPECT_EQ(city().population, 270);

  // Without hospital workers, message 104; with every house by a clinic the tents go first.
  for (int32_t id = 24; id <= 30; id++)
    buildings[id].service_access[HOUSE_SERVICE_CLINIC] = 10;
  hazt::posted.clear();
  city().hospital_workers = 0;
  city().health = 20;
  random_7bit = 0; // 270 x 7 / 100 = 18 victims: two tents
  cityUpdateHealth();
  EXPECT_EQ(hazt::postedTypes(), std::vector<int32_t>{104});
  EXPECT_EQ(buildings[11].type, BUILDING_BURNING_RUIN);
  EXPECT_EQ(buildings[12].type, BUILDING_BURNING_RUIN);
  EXPECT_EQ(buildings[13].type, BUILDING_HOUSE_0 + 1);
  EXPECT_EQ(buildings[1].type, BUILDING_HOUSE_0 + 5);
}

TEST_F(CityHealth, ChangeAddAndCapKeepTheirRanges) {
  city().health = 95;
  cityChangeHealth(10);
  EXPECT_EQ(city().health, 100);
  cityChangeHealth(-130);
  EXPECT_EQ(city().health, 0);
  int32_t full = hazardHouse(5, 2, 2, 10);
  int32_t empty = hazardHouse(5, 4, 2, 0);
  buildings[full].happiness = 95;
  buildings[empty].happiness = 95;
  cityAddHappiness(12);
  EXPECT_EQ(buildings[full].happiness, 100);
  EXPECT_EQ(buildings[empty].happiness, 95); // only inhabited houses
  cityAddHappiness(-120);
  EXPECT_EQ(buildings[full].happiness, 0);
  buildings[full].happiness = 70;
  cityCapHappiness(40);
  EXPECT_EQ(buildings[full].happiness, 40);
  EXPECT_EQ(buildings[empty].happiness, 40); // every house
  cityCapHappiness(60);
  EXPECT_EQ(buildings[full].happiness, 40);
}

// ============================================================================
// Happiness
// ============================================================================

TEST_F(CityHealth, SmallCitiesTakeTheDifficultysBaseWhateverTheirTaxes) {
  city().tax_rate = 25;
  houses(25, 5, 10, 2, 2, 0);
  int32_t empty = hazardHouse(5, 2, 10, 0);
  struct {
    int32_t difficulty, population, expected;
  } const cases[] = {{2, 250, 60}, {0, 250, 80}, {4, 250, 40}, {2, 150, 70}};
  for (const auto& t : cases) {
    settings.difficulty = t.difficulty;
    city().population = t.population;
    for (int32_t id = 1; id <= 25; id++)
      buildings[id].pop = static_cast<int16_t>(t.population / 25);
    // The census finds everybody in the houses: nobody is taken from the age table.
    int32_t before = city().population;
    for (int32_t a = 0; a < 100; a++)
      city().people_by_age[a] = 0;
    city().people_by_age[30] = static_cast<int16_t>(before);
    cityUpdateHappiness();
    EXPECT_EQ(buildings[1].happiness, t.expected) << t.difficulty << " " << t.population;
    EXPECT_EQ(buildings[empty].happiness, small_city_happiness[t.difficulty] + 10);
    EXPECT_EQ(city().happiness, t.expected);
    EXPECT_EQ(city().happiness_reason, 0) << "the modifiers count as 0";
  }
}

TEST_F(CityHealth, TheModifiersOfAPassAddUpPerHouse) {
  house_model[5].food_types = 1;
  house_model[1].food_types = 0;
  houses(30, 5, 10, 2, 2, 0); // 300 people in houses that need food
  int32_t tent = hazardHouse(1, 2, 10, 0);
  city_record& c = city();
  c.tax_rate = 10;          // -2
  c.wages = 34;             // 4 above Rome: +2
  c.unemployment_percent = 12; // -1
  c.class_penalty_turn = 0; // no class value this pass
  buildings[1].food_kinds_eaten = 2;
  buildings[2].food_kinds_eaten = 1;
  for (int32_t id = 1; id <= 30; id++)
    buildings[id].happiness = 50;
  cityUpdateHappiness();
  EXPECT_EQ(buildings[1].happiness, 50 - 2 + 2 - 1 + 2);
  EXPECT_EQ(buildings[2].happiness, 50 - 2 + 2 - 1 + 1);
  EXPECT_EQ(buildings[3].happiness, 50 - 2 + 2 - 1 - 1);
  EXPECT_EQ(buildings[3].hunger_months, 1);
  EXPECT_EQ(buildings[tent].happiness, 70); // empty: the base + 10
  EXPECT_EQ(c.wages_at_happiness, 34);
  EXPECT_EQ(c.unemployment_at_happiness, 12);
  EXPECT_EQ(c.class_penalty_turn, 1);
  // The average of the 30 inhabited houses; the food average is (2 + 1 - 28) / 30 = 0, so the
  // taxes are the worst.
  EXPECT_EQ(c.happiness, (51 + 50 + 28 * 48) / 30);
  EXPECT_EQ(c.happiness_reason, 3);
}

TEST_F(CityHealth, AHouseThatAteNothingLosesThreeAPassFromTheThird) {
  house_model[5].food_types = 2;
  houses(30, 5, 10, 2, 2, 0);
  city().unemployment_percent = 7;
  const int32_t expected[] = {49, 47, 44, 41, 38};
  for (int32_t pass = 0; pass < 5; pass++) {
    city().class_penalty_turn = 0;
    cityUpdateHappiness();
    EXPECT_EQ(buildings[1].happiness, expected[pass]) << pass;
  }
  EXPECT_EQ(buildings[1].hunger_months, 3);
  EXPECT_EQ(city().happiness_reason, 1);
  buildings[1].food_kinds_eaten = 1;
  cityUpdateHappiness();
  EXPECT_EQ(buildings[1].hunger_months, 0);
}

TEST_F(CityHealth, TheClassModifierCountsOnEveryOtherPass) {
  house_model[1].food_types = 0;
  houses(30, 1, 10, 2, 2, 0);
  city_record& c = city();
  c.unemployment_percent = 7;
  // Census: all 300 in tents: le1 100 %, no patricians: 0; so move 250 into level 10 houses.
  for (int32_t id = 1; id <= 25; id++) {
    buildings[id].sub_type = 10;
    buildings[id].type = BUILDING_HOUSE_0 + 10;
  }
  house_model[10].food_types = 0;
  c.class_penalty_turn = 1;
  // p = 50 / 300 = 16 %: -4 with people at level 10 and above.
  cityUpdateHappiness();
  EXPECT_EQ(cityHappinessClassPenalty(), -4);
  EXPECT_EQ(buildings[1].happiness, 46);
  EXPECT_EQ(c.happiness_reason, 5);
  cityUpdateHappiness();
  EXPECT_EQ(buildings[1].happiness, 46);
  EXPECT_EQ(c.happiness_reason, 0);
  cityUpdateHappiness();
  EXPECT_EQ(buildings[1].happiness, 42);
}

TEST_F(CityHealth, ModifierTables) {
  house_model[5].food_types = 0;
  houses(30, 5, 10, 2, 2, 0);
  city_record& c = city();
  struct {
    int32_t tax, wage_difference, unemployment, change;
  } const cases[] = {
      {0, 0, 7, 3},    {7, 0, 7, 0},    {8, 0, 7, 0},    {9, 0, 7, -1},   {15, 0, 7, -5},  {19, 0, 7, -6},
      {25, 0, 7, -6},  {60, 0, 7, -6},  {7, 8, 7, 4},    {7, 7, 7, 3},    {7, 5, 7, 3},    {7, 4, 7, 2},
      {7, 2, 7, 2},    {7, 1, 7, 1},    {7, -1, 7, -1},  {7, -2, 7, -1},  {7, -3, 7, -1},  {7, -5, 7, -2},
      {7, 0, 26, -3},  {7, 0, 25, -2},  {7, 0, 18, -2},  {7, 0, 17, -1},  {7, 0, 11, -1},  {7, 0, 10, 0},
      {7, 0, 5, 0},    {7, 0, 4, 1},
  };
  for (const auto& t : cases) {
    c.tax_rate = t.tax;
    c.wages = c.wages_rome + t.wage_difference;
    c.unemployment_percent = t.unemployment;
    c.class_penalty_turn = 0;
    buildings[1].happiness = 50;
    cityUpdateHappiness();
    EXPECT_EQ(buildings[1].happiness, 50 + t.change) << t.tax << " " << t.wage_difference << " " << t.unemployment;
  }
}

TEST_F(CityHealth, ClassPenaltyTable) {
  city_record& c = city();
  c.population = 1000;
  struct {
    int32_t le1, ge10, ge12, penalty;
  } const cases[] = {
      {570, 10, 10, 0}, {560, 10, 10, -3}, {400, 10, 10, -3}, {390, 10, 10, -4}, {260, 10, 10, -4},
      {250, 10, 10, -5}, {100, 10, 10, -5}, {99, 10, 10, -6}, {570, 10, 0, 0},   {560, 10, 0, -2},
      {390, 10, 0, -3},  {250, 10, 0, -4},  {99, 10, 0, -5},  {400, 0, 0, 0},    {390, 0, 0, -1},
      {250, 0, 0, -2},   {99, 0, 0, -3},
  };
  for (const auto& t : cases) {
    c.people_level_le1 = t.le1;
    c.people_level_ge10 = t.ge10;
    c.people_level_ge12 = t.ge12;
    EXPECT_EQ(cityHappinessClassPenalty(), t.penalty) << t.le1 << " " << t.ge10 << " " << t.ge12;
  }
}

TEST_F(CityHealth, TheCityAverageItsMessageAndTheCensus) {
  house_model[5].food_types = 0;
  houses(30, 5, 10, 2, 2, 0);
  city_record& c = city();
  c.unemployment_percent = 30; // -3 a pass
  c.happiness_last = 60;
  auto pass = [&] {
    c.class_penalty_turn = 0;
    cityUpdateHappiness();
  };
  for (int32_t id = 1; id <= 30; id++)
    buildings[id].happiness = 49;
  pass();
  EXPECT_EQ(c.happiness, 46);
  EXPECT_EQ(hazt::postedTypes(), std::vector<int32_t>{46});
  EXPECT_EQ(c.happiness_message_cooldown, 3);
  EXPECT_EQ(c.happiness_last, 46);
  pass(); // 43
  pass(); // 40: the cooldown runs out
  EXPECT_EQ(hazt::postedTypes(), std::vector<int32_t>{46});
  pass(); // 37: below 40
  EXPECT_EQ(hazt::postedTypes(), (std::vector<int32_t>{46, 47}));
  EXPECT_EQ(c.happiness_reason, 2);
  for (int32_t i = 0; i < 3; i++)
    pass(); // 34, 31, 28
  EXPECT_EQ(hazt::postedTypes(), (std::vector<int32_t>{46, 47, 48}));

  // People the census does not find in the houses leave the age table.
  addPeople(15);
  EXPECT_EQ(c.population, 315);
  cityUpdateHappiness();
  EXPECT_EQ(c.population, 300);

  // No inhabited house: 60.
  for (int32_t id = 1; id <= 30; id++)
    buildings[id].pop = 0;
  cityUpdateHappiness();
  EXPECT_EQ(c.happiness, 60);
}

} // namespace
