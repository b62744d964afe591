// test_pop_migrate.cpp: housing capacity, migration pressure with its cooldowns, carries and
// caps, placing immigrants, sending emigrants, eviction, the house search of homeless people,
// the census, the workforce and the milestones.
#include <gtest/gtest.h>

#include "house_fixture.h"
#include "sim/msg.h"

using namespace qzt;

namespace {

// The tests share the global records of city 1, the buildings and the figures, so each starts from
// the fixture reset. Functions that fill a queue, place people or evict them work from fields an
// earlier call left behind, above all spare_room from houseUpdateCapacity.
class Migration : public ::testing::Test {
protected:
  void SetUp() override {
    houseFixtureReset();
    settings.custom_play = 2; // a custom scenario: no career cap
    settings.career_rank = 5;
    // Immigrant figures start on this tile; the placement test checks them against it.
    c.entry_x = 0;
    c.entry_y = 20;
  }
  city_record& c = city_records[1];
  // Adds a house on a road network (rome 3) and books its people at age 30, so population and
  // house totals agree. Calling fixtureHouse directly leaves rome at 0 and the people out of the
  // table, which is how tests get a cut-off house.
  int32_t livedHouse(int type, int x, int y, int pop) {
    int32_t id = fixtureHouse(type, x, y, pop);
    buildings[id].rome = 3;
    c.people_by_age[30] = static_cast<int16_t>(c.people_by_age[30] + pop);
    popRecountTable(1);
    return id;
  }
  // People on their way in: the immigrant figures and what they carry.
  int peopleSent() const {
    int n = 0;
    for (int32_t id = 1; id < FIGURE_COUNT; id++)
      if (figures[id].state == FIGURE_STATE_ALIVE && figures[id].type == FIGURE_IMMIGRANT)
        n += figures[id].people;
    return n;
  }
};

// Room is capacity less people, and a merged house has four times the capacity of its level (type
// 13 is level 3).
TEST_F(Migration, CapacityAndSpareRoomFromTheLevelAndTheRoad) {
  int32_t a = livedHouse(12, 5, 5, 4);
  int32_t merged = livedHouse(13, 7, 5, 0);
  buildings[merged].house_is_merged = 1;
  buildings[merged].pop = 30;
  int32_t cut = fixtureHouse(12, 9, 5, 6); // rome 0
  // Below the 4 people living there, so the update has to raise it to 4.
  buildings[a].max_pop = 2;
  houseUpdateCapacity();
  EXPECT_EQ(house_list_count, 3);
  EXPECT_EQ(buildings[a].spare_room, fixtureCapacity(2) - 4);
  EXPECT_EQ(buildings[a].max_pop, 4);
  EXPECT_EQ(buildings[merged].spare_room, 4 * fixtureCapacity(3) - 30);
  // Without a road the capacity counts as zero, so the room is minus the people.
  // popEvictOvercrowded later reads this as everyone being in excess.
  EXPECT_EQ(buildings[cut].spare_room, -6);
  // The cut-off house is in the list of three but adds nothing to the city's totals, not even its
  // negative room.
  EXPECT_EQ(c.tot_cap, fixtureCapacity(2) + 4 * fixtureCapacity(3));
  EXPECT_EQ(c.spare_cap, fixtureCapacity(2) - 4 + 4 * fixtureCapacity(3) - 30);
}

// The queue is 12 people scaled by the percentage and rounded down: 75 gives 9, 50 gives 6, -25
// gives 3 and -10 gives 1 emigrant. From 41 to 49 nobody moves.
TEST_F(Migration, PressureFromHappiness) {
  struct {
    int happiness, percent, immigrants, emigrants;
  } cases[] = {{71, 100, 12, 0}, {70, 75, 9, 0}, {61, 75, 9, 0}, {60, 50, 6, 0}, {55, 50, 6, 0}, {50, 50, 6, 0},
               {49, 0, 0, 0},    {41, 0, 0, 0},  {45, 0, 0, 0},  {40, -10, 0, 1}, {30, -25, 0, 3}, {20, -50, 0, 6}};
  for (const auto& k : cases) {
    // Clears the cooldown the row before has set, which would otherwise hold back the opposite
    // movement.
    houseFixtureReset();
    // Above the 100 people up to which nobody emigrates.
    c.population = 500;
    c.happiness = k.happiness;
    popMigrationBoost(1);
    EXPECT_EQ(c.migration_percent, k.percent) << k.happiness;
    EXPECT_EQ(c.immigration_queue, k.immigrants) << k.happiness;
    EXPECT_EQ(c.emigration_queue, k.emigrants) << k.happiness;
  }
}

// A movement sets the other one's cooldown to 2. The next two calls that want the other direction
// queue nobody, and the third gets through.
TEST_F(Migration, CooldownsKeepTheOtherMovementAwayForTwoWeeks) {
  c.population = 500;
  c.happiness = 55;
  popMigrationBoost(1);
  EXPECT_EQ(c.emigration_cooldown, 2);
  c.happiness = 20;
  popMigrationBoost(1);
  EXPECT_EQ(c.emigration_queue, 0);
  popMigrationBoost(1);
  EXPECT_EQ(c.emigration_queue, 0);
  popMigrationBoost(1);
  EXPECT_EQ(c.emigration_queue, 6);
  EXPECT_EQ(c.immigration_cooldown, 2);
  c.happiness = 80;
  popMigrationBoost(1);
  popMigrationBoost(1);
  EXPECT_EQ(c.immigration_queue, 0);
  popMigrationBoost(1);
  EXPECT_EQ(c.immigration_queue, 12);
}

TEST_F(Migration, SmallCitiesNeverEmigrateAndArmiesStopImmigration) {
  c.happiness = 10;
  c.population = 100;
  popMigrationBoost(1);
  EXPECT_EQ(c.emigration_queue, 0);
  c.population = 101;
  popMigrationBoost(1);
  EXPECT_EQ(c.emigration_queue, 6);
  c.happiness = 90;
  // The emigration above has just started this cooldown; cleared, it cannot be the reason for the
  // empty queue below.
  c.immigration_cooldown = 0;
  c.enemies_in_city = 2;
  c.imperial_soldiers_in_city = 2;
  popMigrationBoost(1);
  EXPECT_EQ(c.migration_percent, 0);
  EXPECT_EQ(c.immigration_queue, 0);
}

// The cap compares the population before anyone arrives: 80 stops immigration, while 79 still lets
// the full 12 in. Each call replaces the queue, so the results do not add up.
TEST_F(Migration, TheFirstMissionsCapThePopulation) {
  settings.custom_play = 0;
  settings.career_rank = 0;
  tutorial_first_fire = tutorial_first_collapse = 1;
  tutorial_goal_reached = 0;
  c.happiness = 90;
  c.population = 80;
  popMigrationBoost(1);
  EXPECT_EQ(c.immigration_queue, 0);
  c.population = 79;
  popMigrationBoost(1);
  EXPECT_EQ(c.immigration_queue, 12);
  tutorial_goal_reached = 1;
  c.population = 80;
  popMigrationBoost(1);
  EXPECT_EQ(c.immigration_queue, 12);

  // The second rank has two steps: 150 people are too many until the granary is filled, then 150
  // pass but 520 are stopped while no goods are stored.
  settings.career_rank = 1;
  tutorial_granary_filled = 0;
  c.population = 150;
  popMigrationBoost(1);
  EXPECT_EQ(c.immigration_queue, 0);
  tutorial_granary_filled = 1;
  tutorial_goods_stored = 0;
  popMigrationBoost(1);
  EXPECT_EQ(c.immigration_queue, 12);
  c.population = 520;
  popMigrationBoost(1);
  EXPECT_EQ(c.immigration_queue, 0);
}

// A house gets at most 4 people per call. Of 12, the empty plot takes 4, the house with room 18
// takes 4 and the one with room 3 takes 3; the twelfth person is neither placed nor counted as
// turned away.
TEST_F(Migration, ImmigrantsGoToEmptyHousesFirstThenLargeRoomThenAnyRoom) {
  // Fixes the capacity of level 2 at 20, so the rooms are 3 and 18 whatever the model says.
  house_model[2].max_people = 20;
  int32_t some = livedHouse(12, 5, 5, 17);  // room 3
  int32_t roomy = livedHouse(12, 7, 5, 2);  // room 18
  int32_t empty = livedHouse(10, 9, 5, 0);
  int32_t cut = fixtureHouse(10, 11, 5, 0); // not reached from the entry
  houseUpdateCapacity();
  popPlaceImmigrants(12);
  auto sent_to = [](int32_t house) {
    int32_t f = buildings[house].immigrant;
    return figIdValid(f) ? figures[f].people : 0;
  };
  EXPECT_EQ(sent_to(empty), 4);
  EXPECT_EQ(sent_to(roomy), 4);
  EXPECT_EQ(sent_to(some), 3);
  EXPECT_EQ(sent_to(cut), 0);
  EXPECT_EQ(c.immigrated_this_week, 11);
  EXPECT_EQ(c.immigrated_this_month, 11);
  EXPECT_EQ(c.immigrants_turned_away, 0);
  const figure& f = figures[buildings[empty].immigrant];
  EXPECT_EQ(f.action, 1);
  EXPECT_EQ(f.x, 0);
  EXPECT_EQ(f.y, 20);
  EXPECT_EQ(f.immigrant_to, empty);
  // The low seven bits plus 10 give a delay between 10 and 137.
  EXPECT_EQ(f.timer, (buildings[empty].random_value & 127) + 10);
  // Houses with someone on the way get nobody more; with no room left everybody is turned away.
  popPlaceImmigrants(8);
  EXPECT_EQ(c.immigrants_turned_away, 8);
  EXPECT_EQ(peopleSent(), 11);
}

TEST_F(Migration, AStaleImmigrantLinkIsClearedBeforePlacing) {
  int32_t empty = livedHouse(10, 9, 5, 0);
  houseUpdateCapacity();
  // Set after the capacity update; taken at its word, this link would mark the only plot as
  // already served and nobody would be placed.
  buildings[empty].immigrant = 55; // a figure that is not alive
  popPlaceImmigrants(4);
  EXPECT_NE(buildings[empty].immigrant, 55);
  EXPECT_EQ(peopleSent(), 4);
}

// A queue of 12 is large enough to go directly, leaving the carry of 3 alone. The two plots take 4
// each, and the 4 people without a plot do not enter the carry either.
TEST_F(Migration, SmallQueuesWaitInTheCarry) {
  livedHouse(10, 9, 5, 0);
  livedHouse(10, 11, 5, 0);
  houseUpdateCapacity();
  c.population = 10;
  c.immigration_carry = 3;
  c.happiness = 71;
  c.immigration_cooldown = 0;
  popUpdateMigration(); // 12 at once
  EXPECT_EQ(peopleSent(), 8);
  EXPECT_EQ(c.immigration_carry, 3);
  EXPECT_EQ(c.immigrated_this_week, 8);
}

TEST_F(Migration, SmallEmigrationQueuesWaitInTheCarryUntilItReachesFour) {
  livedHouse(11, 5, 5, 4);
  houseUpdateCapacity();
  // Overwrites what livedHouse booked, to get past the limit of 100. The house itself still holds
  // only the 4 people who can leave.
  c.people_by_age[30] = 150;
  popRecountTable(1);
  c.happiness = 35; // one a week
  c.emigration_carry = 2;
  popUpdateMigration();
  EXPECT_EQ(c.emigration_carry, 3);
  EXPECT_EQ(c.emigrated_this_week, 0);
  // 3 carried and 1 new make 4, which leave together and empty the carry.
  popUpdateMigration();
  EXPECT_EQ(c.emigration_carry, 0);
  EXPECT_EQ(c.emigrated_this_week, 4);
}

// Of the first 5, two come from level 1 and three from level 5. The second call asks for 20 but
// finds only the 3 left at level 5, so 8 leave in all and the level 10 house keeps its 30.
TEST_F(Migration, EmigrantsLeaveTheLowestLevelsFirstAndNeverFromLargeHouses) {
  int32_t low = livedHouse(11, 5, 5, 2);
  int32_t mid = livedHouse(15, 7, 5, 6);
  int32_t high = livedHouse(20, 9, 5, 30);
  houseUpdateCapacity();
  popRemoveEmigrants(5);
  EXPECT_EQ(buildings[low].pop, 0);
  EXPECT_EQ(buildings[low].type, 10); // emptied: a vacant plot
  EXPECT_EQ(map_image_id[mapOffset(5, 5)], fixtureGroup(HOUSE_PLOT_IMAGE_GROUP));
  EXPECT_EQ(buildings[mid].pop, 3);
  EXPECT_EQ(buildings[high].pop, 30);
  EXPECT_EQ(c.emigrated_this_week, 5);
  EXPECT_EQ(c.population, 33);
  popRemoveEmigrants(20);
  EXPECT_EQ(buildings[mid].pop, 0);
  EXPECT_EQ(buildings[high].pop, 30);
  EXPECT_EQ(c.population, 30);
  int emigrants = 0;
  for (int32_t id = 1; id < FIGURE_COUNT; id++)
    if (figures[id].state == FIGURE_STATE_ALIVE && figures[id].type == FIGURE_EMIGRANT) {
      emigrants += figures[id].people;
      EXPECT_EQ(figures[id].action, 4);
    }
  EXPECT_EQ(emigrants, 8);
}

TEST_F(Migration, ACutOffHouseSendsEveryoneOutHomelessOnceAndIsRemoved) {
  int32_t cut = livedHouse(13, 5, 5, 7);
  buildings[cut].rome = 0;
  // Turns the lost road into a spare_room of -7, the value the eviction acts on.
  houseUpdateCapacity();
  popEvictOvercrowded();
  EXPECT_EQ(buildings[cut].alive, BUILDING_STATE_REMOVE);
  EXPECT_EQ(buildings[cut].pop, 0);
  EXPECT_EQ(c.people_homeless, 7);
  EXPECT_EQ(c.population, 0);
  // The homeless figure stands on the tile of the house it left, so the map leads to it.
  int32_t homeless = map_figure_id[mapOffset(5, 5)];
  ASSERT_TRUE(figIdValid(homeless));
  EXPECT_EQ(figures[homeless].type, FIGURE_HOMELESS);
  EXPECT_EQ(figures[homeless].action, 7);
  EXPECT_EQ(figures[homeless].people, 7);
  // Once only, whatever runs the eviction again.
  popEvictOvercrowded();
  EXPECT_EQ(c.people_homeless, 7);
}

TEST_F(Migration, AnOvercrowdedHouseShedsTheExcessAndNeverMoreThanItHolds) {
  int32_t id = livedHouse(13, 5, 5, 9);
  houseUpdateCapacity();
  // Written after the capacity update, which would compute it afresh. With 9 people and 4 in
  // excess, 5 stay.
  buildings[id].spare_room = -4;
  popEvictOvercrowded();
  EXPECT_EQ(buildings[id].pop, 5);
  EXPECT_EQ(buildings[id].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(buildings[id].spare_room, 0);
  EXPECT_EQ(c.population, 5);
  // Fewer people than the excess by now (deaths since the count): only those go.
  buildings[id].spare_room = -9;
  popEvictOvercrowded();
  // 4 from the first eviction and 5 from the second, not 4 + 9.
  EXPECT_EQ(c.people_homeless, 9);
  EXPECT_EQ(c.population, 0);
}

// From (5, 5) the near house and the tie are both 3 tiles away. Each step then rules out the
// current winner for another reason: someone on the way, no room, no road. Zero means no house is
// left.
TEST_F(Migration, HomelessPeopleLookForTheNearestHouseWithPeopleAndRoom) {
  int32_t far = livedHouse(12, 20, 5, 3);
  int32_t near = livedHouse(12, 8, 5, 3);
  int32_t tie = livedHouse(12, 2, 5, 3);
  int32_t empty = livedHouse(10, 5, 6, 0);
  houseUpdateCapacity();
  EXPECT_EQ(popFindHouseWithRoom(5, 5), near); // as near as the tie, and found first
  (void)empty; // nearer, but nobody lives there
  buildings[near].immigrant = 9;
  EXPECT_EQ(popFindHouseWithRoom(5, 5), tie);
  buildings[tie].spare_room = 0;
  EXPECT_EQ(popFindHouseWithRoom(5, 5), far);
  buildings[far].rome = 0;
  EXPECT_EQ(popFindHouseWithRoom(5, 5), 0);
}

TEST_F(Migration, CensusAndWorkforce) {
  livedHouse(11, 5, 5, 4);  // level 1
  livedHouse(13, 7, 5, 6);  // level 3
  livedHouse(20, 9, 5, 10); // level 10
  int32_t rich = livedHouse(22, 12, 5, 20);
  int32_t rubble = fixtureHouse(12, 20, 20, 5);
  buildings[rubble].alive = BUILDING_STATE_RUBBLE;
  // The census includes the 5 people of the rubble, also in the levels up to 3 (4 + 6 + 5).
  EXPECT_EQ(popCensus(1), 45);
  EXPECT_EQ(c.people_level_le1, 4);
  EXPECT_EQ(c.people_level_le3, 15);
  EXPECT_EQ(c.people_level_ge10, 30);
  EXPECT_EQ(c.people_level_ge12, 20);
  houseUpdateCapacity();
  // livedHouse booked its people at age 30, which is working age and would swell the workforce.
  std::memset(c.people_by_age, 0, sizeof(c.people_by_age));
  c.people_by_age[25] = 50;
  c.people_by_age[60] = 50;
  popUpdateWorkforce();
  // The 20 people below level 12 out of the 40 in standing houses, so half. That share then halves
  // the potential of 30 to a workforce of 15.
  EXPECT_EQ(c.plebs_percent, 20 * 100 / 40);
  EXPECT_EQ(c.workforce_potential, 30);
  EXPECT_EQ(c.workforce, 15);
  (void)rich;
}

TEST_F(Migration, MilestonesPostOncePerGameAndSeveralInOneWeek) {
  c.people_by_age[30] = 2100;
  popRecountTable(1);
  // In the range where nobody moves, so only the milestones are at work.
  c.happiness = 45;
  popUpdateMigration();
  EXPECT_EQ(population_milestones[1], 1);
  EXPECT_EQ(population_milestones[2], 1);
  EXPECT_EQ(population_milestones[3], 1);
  EXPECT_EQ(population_milestones[4], 0);
  // Clearing the messages also clears the milestone flags, so they can be posted again.
  msgClearAll();
  EXPECT_EQ(population_milestones[1], 0);
}

TEST_F(Migration, TheFirstSmallEmigrationShowsItsMessageOnce) {
  livedHouse(11, 5, 5, 4);
  livedHouse(11, 7, 5, 4);
  houseUpdateCapacity();
  c.people_by_age[30] = 150;
  popRecountTable(1);
  c.happiness = 35; // 1 a week into the carry
  // One short of the 4 that leave together, so a single update sends them and sets the flag.
  c.emigration_carry = 3;
  popUpdateMigration();
  EXPECT_EQ(c.emigration_carry, 0);
  EXPECT_EQ(c.emigrated_this_week, 4);
  EXPECT_EQ(c.first_emigration_shown, 1);
}

} // namespace
