// test_pop.cpp: people by age: random ages, one person per house, the yearly ageing, deaths and
// births, and the population history with the graph's window.
#include <gtest/gtest.h>

#include <numeric>

#include "house_fixture.h"

using namespace qzt;

namespace {

class Pop : public ::testing::Test {
protected:
  void SetUp() override { houseFixtureReset(); }
  city_record& c = city_records[1];
  int tableSum() const { return std::accumulate(c.people_by_age, c.people_by_age + POP_AGES, 0); }
  int houseSum() const {
    int sum = 0;
    for (int32_t id = 1; id < BUILDING_COUNT; id++)
      if (buildings[id].alive == BUILDING_STATE_IN_USE && buildings[id].house_size)
        sum += buildings[id].pop;
    return sum;
  }
  // A house on the map entry's network (rome 1) with the people, who are also in the table.
  int32_t livedHouse(int type, int x, int y, int pop) {
    int32_t id = fixtureHouse(type, x, y, pop);
    buildings[id].rome = 1;
    return id;
  }
};

TEST_F(Pop, PeopleArriveAtAgesFromTheRandomHistory) {
  random_history_pos = 98;
  random_history[98] = 55; // 55 > 50: age 25
  random_history[99] = 5;  // odd person under 10: age 25
  random_history[0] = 5;   // even person: age 5
  random_history[1] = 64 + 12;
  popApplyMigration(1, 4);
  EXPECT_EQ(c.people_by_age[25], 2);
  EXPECT_EQ(c.people_by_age[5], 1);
  EXPECT_EQ(c.people_by_age[12], 1);
  EXPECT_EQ(c.population, 4);
  EXPECT_EQ(c.population_highest, 4);
  EXPECT_EQ(c.last_migration, 4);
}

TEST_F(Pop, RemovingMoreThanTheTableHoldsStopsWhenItIsEmpty) {
  c.people_by_age[30] = 2;
  c.people_by_age[3] = 1;
  c.people_by_age[99] = 1;
  popRecountTable(1);
  EXPECT_EQ(c.population_highest, 4);
  popApplyMigration(1, -10);
  EXPECT_EQ(tableSum(), 0);
  EXPECT_EQ(c.population, 0);
  EXPECT_EQ(c.population_highest, 4);
  EXPECT_EQ(c.last_migration, -10);
}

TEST_F(Pop, HomelessAndLostPeopleLeaveTheTable) {
  c.people_by_age[20] = 10;
  popRecountTable(1);
  popRemoveHomeless(1, 3);
  EXPECT_EQ(c.people_homeless, 3);
  EXPECT_EQ(c.population, 7);
  popReturnHomeless(1, 2);
  EXPECT_EQ(c.people_homeless, 1);
  EXPECT_EQ(c.population, 9);
  popRemoveLost(1, 4);
  EXPECT_EQ(c.people_lost, 4);
  EXPECT_EQ(c.population, 5);
}

TEST_F(Pop, OnePersonPerHouseResumesWhereItStopped) {
  int32_t a = livedHouse(12, 5, 5, 3);
  int32_t b = livedHouse(12, 7, 5, fixtureCapacity(2)); // full
  int32_t cut = fixtureHouse(12, 9, 5, 3);              // not on the entry's network
  int32_t d = livedHouse(12, 11, 5, 3);
  EXPECT_EQ(popAddOnePerHouse(1, 1), 1);
  EXPECT_EQ(buildings[a].pop, 4);
  EXPECT_EQ(buildings[a].spare_room, fixtureCapacity(2) - 4);
  EXPECT_EQ(popAddOnePerHouse(1, 2), 2); // b is full: d, then a again
  EXPECT_EQ(buildings[b].pop, fixtureCapacity(2));
  EXPECT_EQ(buildings[cut].pop, 3);
  EXPECT_EQ(buildings[d].pop, 4);
  EXPECT_EQ(buildings[a].pop, 5);
  EXPECT_EQ(c.births_round_robin, a);
  // Removing walks every house with people, the cut-off one too, several rounds if need be.
  // Three rounds from the first house: a, b, cut, d twice, then a.
  EXPECT_EQ(popRemoveOnePerHouse(1, 9), 9);
  EXPECT_EQ(buildings[a].pop, 2);
  EXPECT_EQ(buildings[b].pop, fixtureCapacity(2) - 2);
  EXPECT_EQ(buildings[cut].pop, 1);
  EXPECT_EQ(buildings[d].pop, 2);
  EXPECT_EQ(c.deaths_round_robin, a);
}

TEST_F(Pop, AtFullHealthNobodyUnderSeventyDies) {
  int32_t id = livedHouse(29, 5, 5, 0);
  house_model[19].max_people = 1000;
  for (int a = 0; a < 69; a++)
    c.people_by_age[a] = 3;
  buildings[id].pop = 3 * 69;
  popRecountTable(1);
  c.health = 100;
  popAgeOneYear();
  EXPECT_EQ(c.deaths, 0);
  EXPECT_EQ(c.people_by_age[0], 0);
  EXPECT_EQ(c.people_by_age[69], 3);
  EXPECT_EQ(tableSum(), 3 * 69);
  EXPECT_EQ(buildings[id].pop, 3 * 69);
}

TEST_F(Pop, TheEldestDieOnceAndTheHousesLoseWhatTheTableLoses) {
  int32_t a = livedHouse(29, 5, 5, 0);
  int32_t b = livedHouse(29, 10, 5, 0);
  house_model[19].max_people = 1000;
  c.people_by_age[99] = 3;
  c.people_by_age[95] = 10;
  c.people_by_age[40] = 20;
  buildings[a].pop = 20;
  buildings[b].pop = 13;
  popRecountTable(1);
  c.health = 100; // row 10: 10 % of the nineties, nobody of the forties
  popAgeOneYear();
  // 10 * 10 % + the 3 aged 99 = 4 die; the 3 already left the table with the ageing.
  EXPECT_EQ(c.deaths, 4);
  EXPECT_EQ(c.people_by_age[96], 9);
  EXPECT_EQ(c.people_by_age[41], 20);
  EXPECT_EQ(tableSum(), 29);
  EXPECT_EQ(houseSum(), 29);
}

TEST_F(Pop, DeathsFollowTheRateOfTheCitysHealth) {
  for (int i = 0; i < 25; i++)
    livedHouse(12, 2 + 2 * (i % 5), 2 + 2 * (i / 5), 4);
  c.people_by_age[9] = 50;  // 10..19 after ageing
  c.people_by_age[59] = 50; // 60..69
  popRecountTable(1);
  c.health = 25; // row 2: 6 % and 30 %
  popAgeOneYear();
  EXPECT_EQ(c.deaths, 3 + 15);
  EXPECT_EQ(c.people_by_age[10], 47);
  EXPECT_EQ(c.people_by_age[60], 35);
  EXPECT_EQ(houseSum(), 82);
  // A few houses cannot give up that many at one person a visit: the table keeps the rest.
  houseFixtureReset();
  livedHouse(12, 5, 5, 40);
  c.people_by_age[59] = 40;
  popRecountTable(1);
  c.health = 0; // row 0: half of the sixties
  popAgeOneYear();
  EXPECT_LT(c.deaths, 20);
  EXPECT_EQ(tableSum(), houseSum());
}

TEST_F(Pop, BirthsLandInHousesWithRoomOnly) {
  int32_t full = livedHouse(12, 5, 5, fixtureCapacity(2));
  c.people_by_age[25] = fixtureCapacity(2);
  popRecountTable(1);
  popBirths();
  EXPECT_EQ(c.births, 0);
  EXPECT_EQ(c.people_by_age[0], 0);
  house_model[2].max_people = 100;
  popBirths();
  EXPECT_EQ(c.births, fixtureCapacity(2) * 16 / 100);
  EXPECT_EQ(c.people_by_age[0], c.births);
  EXPECT_EQ(buildings[full].pop, fixtureCapacity(2) + c.births);
}

TEST_F(Pop, TheYearlyRecountKeepsTheRunningAverage) {
  c.people_by_age[20] = 10;
  c.population = 7;
  c.people_lost = 5;
  c.yearly_update_due = 1;
  popRecount();
  EXPECT_EQ(c.yearly_update_due, 0);
  EXPECT_EQ(c.population_last_month, 7);
  EXPECT_EQ(c.population, 10);
  EXPECT_EQ(c.people_lost, 0);
  c.people_by_age[20] = 20;
  popRecount();
  EXPECT_EQ(c.population_year_count, 2);
  EXPECT_EQ(c.population_year_average, 15);
  popRecountByLevel();
  EXPECT_EQ(c.yearly_update_due, 1);
}

TEST_F(Pop, TheHistoryRingOverwritesItsOldestMonths) {
  for (int m = 0; m < POP_HISTORY_MONTHS + 5; m++) {
    c.population = m;
    popHistoryRecord();
  }
  EXPECT_EQ(c.population_history_index, 5);
  EXPECT_EQ(c.population_history_count, POP_HISTORY_MONTHS + 5);
  // The last 24 months shown, oldest first.
  for (int i = 0; i < 24; i++)
    EXPECT_EQ(popHistoryGet(24, i), POP_HISTORY_MONTHS + 5 - 24 + i) << i;
  // A short history is shown from its first month.
  houseFixtureReset();
  for (int m = 0; m < 3; m++) {
    c.population = 100 + m;
    popHistoryRecord();
  }
  EXPECT_EQ(popHistoryGet(24, 0), 100);
  EXPECT_EQ(popHistoryGet(24, 2), 102);
}

TEST_F(Pop, TheGraphWindowFollowsTheHistory) {
  scenario_active.start_year = -300;
  c.population_history_count = 10;
  popHistorySetStart(24);
  EXPECT_EQ(pop_graph_start_month, 0);
  EXPECT_EQ(pop_graph_start_year, -300);
  EXPECT_EQ(pop_graph_end_month, 0);
  EXPECT_EQ(pop_graph_end_year, -298);
  c.population_history_count = 100;
  month = 0;
  year = -290;
  popHistorySetStart(24);
  EXPECT_EQ(pop_graph_end_month, 11);
  EXPECT_EQ(pop_graph_end_year, -291);
  EXPECT_EQ(pop_graph_start_month, 11);
  EXPECT_EQ(pop_graph_start_year, -293);
  month = 5;
  popHistorySetStart(30);
  EXPECT_EQ(pop_graph_end_month, 4);
  EXPECT_EQ(pop_graph_start_month, 10);
  EXPECT_EQ(pop_graph_start_year, -292);
}

TEST_F(Pop, AgeQueries) {
  for (int a = 0; a < POP_AGES; a++)
    c.people_by_age[a] = static_cast<int16_t>(a);
  EXPECT_EQ(popDecadeSum(1, 2), 20 + 21 + 22 + 23 + 24 + 25 + 26 + 27 + 28 + 29);
  EXPECT_EQ(popWorkingAge(1), (20 + 49) * 30 / 2);
  EXPECT_EQ(popSchoolAge(1), 13 * 14 / 2);
  EXPECT_EQ(popAcademyAge(1), (14 + 20) * 7 / 2);
  EXPECT_EQ(popDecadeSum(1, 10), 0);
}

} // namespace
