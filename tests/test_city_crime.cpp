// test_city_crime.cpp: the weekly crime pass: the least happy house, the thresholds by the city's
// happiness, thieves and what they steal, protesters, riots with their rioters and target, and
// the priority target the rioters head for.
#include "figures/mil.h"
#include "hazard_fixture.h"
#include "sim/city_health.h"

namespace {

using hazt::hazardBuilding;
using hazt::hazardHouse;

// The tests share one street along y 30 and put their houses beside it, because nobody comes out
// of a house that has no road nearby. A test that resets the world for each row of its table has
// to lay the street again.
class CityCrime : public hazt::HazardTest {
protected:
  void SetUp() override {
    hazt::HazardTest::SetUp();
    econt::econRoad(0, 59, 30); // a street the houses at y 29 reach
  }
  // The road tile found for a house at (x, 29): the first of the ring around it, row by row.
  static int32_t roadX(int32_t x) { return x - 1; }
  // A house of level 5 by the street with the happiness.
  int32_t unhappy(int32_t x, int32_t happiness) {
    int32_t id = hazardHouse(5, x, 29, 10);
    buildings[id].happiness = static_cast<uint8_t>(happiness);
    return id;
  }
  static int32_t figuresOf(int32_t type) {
    int32_t n = 0;
    for (int32_t id = 1; id < FIGURE_COUNT; id++)
      n += figures[id].state == FIGURE_STATE_ALIVE && figures[id].type == type;
    return n;
  }
  // Gives the lowest id of a living figure of the type, or 0 if there is none, so callers check
  // for 0 before they index figures.
  static int32_t firstOf(int32_t type) {
    for (int32_t id = 1; id < FIGURE_COUNT; id++)
      if (figures[id].state == FIGURE_STATE_ALIVE && figures[id].type == type)
        return id;
    return 0;
  }
};

// In a city of 20 nothing happens at random 69, while at 70 a house at 10 riots, one at 11 sends a
// thief and one at 30 a protester. With the city at 30 a house at 10 sends a thief instead of
// rioting, and at 60 even a house at 5 gives no more than a protester.
TEST_F(CityCrime, WhatTheLeastHappyHouseDoesByTheCitysHappinessAndTheRandomValue) {
  struct {
    int32_t city, house, random;
    int32_t figure; // 0 nothing, else the type created
  } const cases[] = {
      {20, 10, 69, 0},                 {20, 10, 70, FIGURE_RIOTER},     {20, 11, 70, FIGURE_CRIMINAL},
      {20, 29, 127, FIGURE_CRIMINAL},  {20, 30, 70, FIGURE_PROTESTER},  {29, 49, 79, FIGURE_PROTESTER},
      {30, 10, 69, 0},                 {30, 10, 70, FIGURE_CRIMINAL},   {59, 35, 99, FIGURE_PROTESTER},
      {59, 35, 98, 0},                 {60, 5, 80, FIGURE_PROTESTER},   {60, 5, 79, 0},
      {90, 45, 110, FIGURE_PROTESTER}, {100, 45, 119, 0},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE("city " + std::to_string(t.city) + ", house " + std::to_string(t.house) + ", random " +
                 std::to_string(t.random));
    hazt::hazardReset();
    econt::econRoad(0, 59, 30);
    unhappy(10, t.house);
    // This second house competes for being the least happy. In the row with city 29 and house 49
    // its 45 is the lower value, so it sends the protester.
    unhappy(12, 45);
    cityPlayed().happiness = t.city;
    cityPlayed().population = 500;
    random_7bit = t.random;
    cityUpdateCrime();
    // Looking at the three types together also catches a figure of the wrong kind. A riot in a
    // city of 500 sends several rioters, hence more than 0 and not exactly 1.
    for (int32_t type : {FIGURE_RIOTER, FIGURE_CRIMINAL, FIGURE_PROTESTER})
      EXPECT_EQ(figuresOf(type) > 0, type == t.figure) << "figure type " << type;
  }
}

TEST_F(CityCrime, HappyHousesClearTheirStateAndTheFirstMissionsHaveNoCrime) {
  int32_t calm = unhappy(10, 50);
  buildings[calm].crime_state = 2;
  int32_t a = unhappy(12, 20);
  int32_t b = unhappy(14, 20);
  cityPlayed().happiness = 40;
  random_7bit = 127;
  settings.custom_play = 0;
  settings.career_rank = 1;
  cityUpdateCrime();
  EXPECT_EQ(buildings[calm].crime_state, 0);
  EXPECT_EQ(figuresOf(FIGURE_CRIMINAL), 0);
  // Rank 2 lets the same two houses act. On the tie at 20 a later house does not replace an
  // earlier one.
  settings.career_rank = 2;
  cityUpdateCrime();
  EXPECT_EQ(buildings[a].crime_state, 2); // the first of equally unhappy houses
  EXPECT_EQ(buildings[b].crime_state, 0);
}

// The theft is a quarter of the taxes in whole numbers, but nothing at 20. 1604 / 4 = 401 is cut
// to 400, and the capped rows then lose half the random value: 400 - 60 / 2 = 370 and 400 - 127 /
// 2 = 337.
TEST_F(CityCrime, AThiefStealsAQuarterOfThisYearsTaxesUpTo400) {
  struct {
    int32_t taxes, random, stolen;
  } const cases[] = {{20, 0, 0}, {21, 0, 5}, {1000, 0, 250}, {1600, 0, 400}, {1604, 0, 400}, {2000, 60, 370},
                     {40000, 127, 337}};
  for (const auto& t : cases) {
    hazt::hazardReset();
    econt::econRoad(0, 59, 30);
    int32_t house = unhappy(10, 20);
    city_record& c = cityPlayed();
    c.treasury = 1000;
    c.ledger_taxes_this_year = t.taxes;
    random_7bit = t.random;
    cityStartThief(house);
    EXPECT_EQ(c.treasury, 1000 - t.stolen) << t.taxes;
    EXPECT_EQ(c.thefts_this_year, t.stolen) << t.taxes;
    EXPECT_EQ(c.ledger_sundries_this_year, t.stolen) << t.taxes;
    EXPECT_EQ(c.crimes_this_year, 1);
    EXPECT_EQ(c.criminals_this_week, 1);
    // The crime counts even when there is nothing to take, but a theft of 0 posts no message.
    if (t.stolen) {
      ASSERT_EQ(hazt::posted.size(), 1u);
      EXPECT_EQ(hazt::posted[0].type, MESSAGE_THEFT);
      EXPECT_EQ(hazt::posted[0].param1, t.stolen);
      EXPECT_EQ(hazt::posted[0].param2, mapOffset(roadX(10), 30));
      EXPECT_EQ(hazt::posted[0].popup, 1);
    } else {
      EXPECT_TRUE(hazt::posted.empty());
    }
  }
  // The loop leaves the world of its last row standing, so this is that row's thief. Its house was
  // the first building after the reset, hence buildings[1] below, whose random value gives a timer
  // from 10 to 25.
  int32_t criminal = firstOf(FIGURE_CRIMINAL);
  ASSERT_NE(criminal, 0);
  EXPECT_EQ(figures[criminal].x, roadX(10));
  EXPECT_EQ(figures[criminal].y, 30);
  EXPECT_EQ(figures[criminal].direction, 4);
  EXPECT_EQ(figures[criminal].timer, (buildings[1].random_value & 15) + 10);
}

// crime_state climbs to 1 for a protester and to 2 for a thief, and a call creates a figure only
// if it would raise the state. That is why the last two calls add none.
TEST_F(CityCrime, AProtesterCanBeFollowedByAThiefButNotTheReverse) {
  int32_t house = unhappy(10, 20);
  city_record& c = cityPlayed();
  cityStartProtester(house);
  EXPECT_EQ(buildings[house].crime_state, 1);
  EXPECT_EQ(figuresOf(FIGURE_PROTESTER), 1);
  cityStartProtester(house);
  EXPECT_EQ(figuresOf(FIGURE_PROTESTER), 1);
  EXPECT_EQ(c.protesters_this_week, 2); // every attempt counts
  cityStartThief(house);
  EXPECT_EQ(buildings[house].crime_state, 2);
  EXPECT_EQ(figuresOf(FIGURE_CRIMINAL), 1);
  cityStartProtester(house);
  cityStartThief(house);
  EXPECT_EQ(figuresOf(FIGURE_PROTESTER), 1);
  EXPECT_EQ(figuresOf(FIGURE_CRIMINAL), 1);
  EXPECT_EQ(c.crimes_this_year, 2);
  EXPECT_EQ(c.criminals_this_week, 2);
}

TEST_F(CityCrime, WithoutARoadNearbyNobodyComesOut) {
  int32_t house = hazardHouse(5, 10, 10, 10); // the street is 20 tiles away
  cityStartThief(house);
  cityStartProtester(house);
  cityStartRiot(house);
  EXPECT_EQ(figuresOf(FIGURE_CRIMINAL) + figuresOf(FIGURE_PROTESTER) + figuresOf(FIGURE_RIOTER), 0);
  EXPECT_EQ(buildings[house].crime_state, 2); // the state is set before the road is looked for
  // The yearly count waits for a road, unlike the weekly count of criminals below, which an
  // attempt alone raises.
  EXPECT_EQ(cityPlayed().crimes_this_year, 0);
  EXPECT_EQ(buildings[house].type, BUILDING_HOUSE_0 + 5); // no riot without a road within 4
  EXPECT_EQ(cityPlayed().criminals_this_week, 1);
}

TEST_F(CityCrime, ARiotSendsRiotersAtTheTargetAndBurnsTheHouse) {
  int32_t house = unhappy(10, 5);
  int32_t other = unhappy(14, 60);
  int32_t granary = hazardBuilding(BUILDING_GRANARY, 40, 20);
  int32_t senate = hazardBuilding(BUILDING_SENATE, 30, 10);
  city_record& c = cityPlayed();
  c.population = 801;
  c.happiness_reason = 3;
  now_ms = 100000;
  cityStartRiot(house);
  EXPECT_EQ(figuresOf(FIGURE_RIOTER), 4);
  int32_t j = 0;
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    if (f.state != FIGURE_STATE_ALIVE || f.type != FIGURE_RIOTER)
      continue;
    EXPECT_EQ(f.action, 120);
    EXPECT_EQ(f.timer, 10 + 4 * j);
    EXPECT_EQ(f.x, roadX(10));
    EXPECT_EQ(f.y, 30);
    EXPECT_EQ(f.direction, 4);
    EXPECT_EQ(f.target_building, senate); // a senate before a granary
    EXPECT_EQ(f.dest_x, 30);
    EXPECT_EQ(f.dest_y, 10);
    j++;
  }
  EXPECT_EQ(buildings[house].type, BUILDING_BURNING_RUIN);
  EXPECT_EQ(buildings[other].happiness, 40);
  EXPECT_EQ(c.riots_this_year, 1);
  EXPECT_EQ(c.riot_reason, 3);
  EXPECT_EQ(c.criminals_this_week, 1);
  EXPECT_EQ(riots_total, 1);
  EXPECT_EQ(riot_message_ms, 100000u);
  ASSERT_EQ(hazt::posted.size(), 1u);
  EXPECT_EQ(hazt::posted[0].type, MESSAGE_RIOT);
  // The message names the type the house had before the fire, so that type must be read before the
  // house turns into a ruin.
  EXPECT_EQ(hazt::posted[0].param1, BUILDING_HOUSE_0 + 5);
  EXPECT_EQ(hazt::posted[0].param2, mapOffset(roadX(10), 30));
  EXPECT_EQ(hazt::posted[0].popup, 1);
  EXPECT_EQ(message_cooldowns[MSG_COOLDOWN_RIOT], 12);
  (void)granary;

  // A second riot soon after: no popup, no sound.
  int32_t again = unhappy(20, 5);
  // Ten seconds have passed on the clock, but nothing has run the cooldown of 12 down, so the
  // popup is withheld. The message is still posted and the riot still counted.
  now_ms = 110000;
  cityStartRiot(again);
  ASSERT_EQ(hazt::posted.size(), 2u);
  EXPECT_EQ(hazt::posted[1].popup, 0);
  EXPECT_EQ(hazt::posted[1].sound, 0);
  EXPECT_EQ(riots_total, 2);
}

TEST_F(CityCrime, RiotersByPopulation) {
  // Population first, then rioters. The upper end of a band belongs to it: 150 gives one and 151
  // two, 2000 gives five and 2001 six.
  const int32_t bands[][2] = {{150, 1}, {151, 2}, {300, 2}, {800, 3}, {1200, 4}, {2000, 5}, {2001, 6}};
  for (const auto& b : bands) {
    hazt::hazardReset();
    econt::econRoad(0, 59, 30);
    hazardBuilding(BUILDING_CLINIC, 40, 10);
    int32_t house = unhappy(10, 5);
    cityPlayed().population = b[0];
    cityStartRiot(house);
    EXPECT_EQ(figuresOf(FIGURE_RIOTER), b[1]) << b[0];
  }
}

TEST_F(CityCrime, AloneTheRiotersHeadForTheirOwnHouseAndTheFirstRiotIsNoted) {
  // Every house level is on the target list, so a riot always finds at least its own house.
  int32_t house = unhappy(10, 5);
  tutorial_first_riot = 0;
  cityPlayed().population = 100;
  cityStartRiot(house);
  EXPECT_EQ(tutorial_first_riot, 1);
  EXPECT_EQ(buildings[house].type, BUILDING_BURNING_RUIN);
  int32_t rioter = firstOf(FIGURE_RIOTER);
  ASSERT_NE(rioter, 0);
  // The target is still the house's id although the house is now a ruin, so it was picked before
  // the fire.
  EXPECT_EQ(figures[rioter].target_building, house);
}

TEST_F(CityCrime, ThePriorityTargetIsTheEarliestTypeOfTheListAndAWarehousesFirstSpace) {
  EXPECT_EQ(milPickPriorityTarget(), 0);
  // The well has the lowest id and is still passed over: the place in the target list decides, not
  // the age. Of two markets the lower id wins, and its position is left in map_query_x and
  // map_query_y.
  int32_t well = hazardBuilding(BUILDING_WELL, 5, 5);
  int32_t market1 = hazardBuilding(BUILDING_MARKET, 10, 5);
  int32_t market2 = hazardBuilding(BUILDING_MARKET, 14, 5);
  EXPECT_EQ(milPickPriorityTarget(), market1);
  EXPECT_EQ(map_query_x, 10);
  EXPECT_EQ(map_query_y, 5);
  int32_t warehouse = econt::econWarehouse(20, 5); // 72 stands before 70
  EXPECT_EQ(milPickPriorityTarget(), warehouse + 1);
  EXPECT_EQ(map_query_x, 21);
  EXPECT_EQ(map_query_y, 5);
  int32_t palace = hazardBuilding(BUILDING_LARGE_GOV_PALACE, 30, 20);
  EXPECT_EQ(milPickPriorityTarget(), palace);
  // C++ fills the rest of a short initialiser with zeros, so a zero here would mean that the list
  // has fewer types than MIL_GENERAL_TARGETS claims.
  for (int32_t i = 0; i < MIL_GENERAL_TARGETS; i++)
    EXPECT_NE(general_target_list[i], 0) << i;
  (void)well;
  (void)market2;
}

} // namespace
