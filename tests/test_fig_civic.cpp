// test_fig_civic.cpp: immigrants, emigrants and homeless people walking between the map's entry,
// exit and houses; the tax collector's round; the prefect's chase and fire; the shared image rule.
#include <gtest/gtest.h>

#include "figures/fig_local.h"
#include "house_fixture.h"
#include "map/route.h"
#include "sim/city_fire.h"

using namespace qzt;

namespace {

// A 40x40 map with a road along row 20 from the entry (0, 20) to the exit (30, 20).
class Civic : public ::testing::Test {
protected:
  // The terrain has to be laid before the grids are built from it. One test calls this again
  // inside a loop to get a fresh map for each case.
  void SetUp() override {
    houseFixtureReset();
    map_view.map_rotation = 0;
    mapFixtureTerrain(0, 20, 31, 1, TERRAIN_ROAD);
    grids();
    c.entry_x = 0;
    c.entry_y = 20;
    c.exit_x = 30;
    c.exit_y = 20;
    c.hostiles_timer = 0;
  }
  // A reference into the city table, so what the tests set through it is what the simulation reads
  // for city 1.
  city_record& c = city_records[1];
  // Figures find their way over these grids and not over the terrain itself, so a test that
  // changes terrain or adds buildings its walkers must reach calls this again.
  void grids() {
    routeBuildWalkerGrid();
    routeBuildLandGrid();
  }
  // Runs the figures tick by tick until the figure is gone; the ticks it took, or -1.
  int runUntilGone(int32_t id, int max_ticks) {
    for (int t = 1; t <= max_ticks; t++) {
      figUpdateAll();
      if (figures[id].state == FIGURE_STATE_FREE)
        return t;
    }
    return -1;
  }
  // An immigrant family bound for the house, leaving the entry at the next tick.
  int32_t immigrantTo(int32_t house, int people) {
    // An EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value. The id is read back from the house, which names the family bound for it.
    EXPECT_NE(popSendImmigrant(house, people), 0);
    int32_t id = buildings[house].immigrant;
    figures[id].timer = 1;
    return id;
  }
};

TEST_F(Civic, AnImmigrantFamilyWalksInAndOnlyThoseWithRoomStay) {
  int32_t house = fixtureHouse(12, 10, 21, 10); // room for 2
  // The city's age table gets the same ten people as the house, and the recount takes the
  // population from it, so that the total at the end can be compared with the house's.
  c.people_by_age[30] = 10;
  popRecountTable(1);
  int32_t id = immigrantTo(house, 4);
  figUpdateAll();
  EXPECT_EQ(figures[id].action, 2); // bound for the house's road
  EXPECT_EQ(figures[id].dest_y, 20);
  figUpdateAll();
  EXPECT_NE(figures[id].cart_image, 0); // the family's cart while walking
  ASSERT_GT(runUntilGone(id, 400), 0);
  // The house holds ten and has room for two, so two of the four stay and the other two are not
  // counted anywhere: house and city both end at capacity, and last_migration is 2.
  EXPECT_EQ(buildings[house].pop, fixtureCapacity(2));
  EXPECT_EQ(buildings[house].spare_room, 0);
  EXPECT_EQ(buildings[house].immigrant, 0);
  EXPECT_EQ(c.population, fixtureCapacity(2));
  EXPECT_EQ(c.last_migration, 2);
}

TEST_F(Civic, AnImmigrantTurnsAVacantPlotIntoAHomeUnlessEvolutionIsFrozen) {
  for (int frozen = 0; frozen <= 1; frozen++) {
    SetUp();
    evolution_frozen = frozen;
    int32_t plot = fixtureHouse(10, 10, 21, 0);
    // The plot's image is put on the map by hand so that a change can be seen. The family of 3
    // moves in either way; only the switch to a house image depends on evolution_frozen.
    map_image_id[mapOffset(10, 21)] = static_cast<int16_t>(fixtureGroup(HOUSE_PLOT_IMAGE_GROUP));
    int32_t id = immigrantTo(plot, 3);
    ASSERT_GT(runUntilGone(id, 400), 0) << frozen;
    EXPECT_EQ(buildings[plot].pop, 3) << frozen;
    int expected = frozen ? fixtureGroup(HOUSE_PLOT_IMAGE_GROUP) : fixtureHouseImage(0, 10, 21);
    EXPECT_EQ(map_image_id[mapOffset(10, 21)], expected) << frozen;
  }
}

TEST_F(Civic, AnImmigrantWhoseHouseWentOrWasPromisedElsewhereVanishes) {
  int32_t house = fixtureHouse(12, 10, 21, 2);
  int32_t id = immigrantTo(house, 4);
  // First the house stops naming the family, then, with a second family, the house itself is
  // deleted. Either is noticed on the family's next update.
  buildings[house].immigrant = 0;
  figUpdateAll();
  EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE);
  id = immigrantTo(house, 4);
  buildings[house].alive = BUILDING_STATE_DELETED;
  figUpdateAll();
  EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE);
}

TEST_F(Civic, ALostImmigrantCutsItsHouseOffFromMigration) {
  // The house's own road is walled in by water.
  mapFixtureTerrain(10, 30, 1, 1, TERRAIN_ROAD);
  // Water closes in the road tile at (10, 30) on all eight sides, and more water around the house
  // follows once it is placed. The grids are rebuilt last, so that they show no way in from the
  // entry.
  mapFixtureTerrain(9, 29, 3, 1, TERRAIN_WATER);
  mapFixtureTerrain(9, 31, 3, 1, TERRAIN_WATER);
  mapFixtureTerrain(9, 30, 1, 1, TERRAIN_WATER);
  mapFixtureTerrain(11, 30, 1, 1, TERRAIN_WATER);
  int32_t house = fixtureHouse(12, 10, 32, 2);
  mapFixtureTerrain(9, 32, 1, 2, TERRAIN_WATER);
  mapFixtureTerrain(11, 32, 1, 2, TERRAIN_WATER);
  mapFixtureTerrain(10, 33, 1, 1, TERRAIN_WATER);
  grids();
  // A nonzero value is needed here, since the test is that the failed walk clears it to 0. The
  // population of 2 shows that nobody moved in.
  buildings[house].rome = 4;
  int32_t id = immigrantTo(house, 4);
  ASSERT_GT(runUntilGone(id, 50), 0);
  EXPECT_EQ(buildings[house].rome, 0);
  EXPECT_EQ(buildings[house].immigrant, 0);
  EXPECT_EQ(buildings[house].pop, 2);
}

TEST_F(Civic, AnEmigrantLeavesByTheRoadToTheEntry) {
  int32_t house = fixtureHouse(12, 10, 21, 6);
  c.people_by_age[30] = 6;
  popRecountTable(1);
  popSendEmigrant(house, 4);
  // The four leave the house and the city's count at once, 6 - 4 = 2, before their figure has
  // taken a step.
  EXPECT_EQ(buildings[house].pop, 2);
  EXPECT_EQ(c.population, 2);
  // The new figure's id is taken from the list of figures on the house's tile, where the family
  // starts out.
  int32_t id = map_figure_id[mapOffset(10, 21)];
  ASSERT_TRUE(figIdValid(id));
  for (int t = 0; t < 5; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].action, 5);
  int gone = runUntilGone(id, 400);
  // The entry is ten columns away, so a family that merely vanished on the spot would fail this
  // check.
  EXPECT_GT(gone, 10);
}

TEST_F(Civic, AHomelessFamilyWithNowhereToGoHeadsOutAndAsksAgainOnTheWay) {
  popSendHomeless(1, 5, 22, 3);
  int32_t id = map_figure_id[mapOffset(5, 22)];
  ASSERT_TRUE(figIdValid(id));
  // After 51 updates the family is still waiting. The 52nd makes the decision and, with no house
  // to go to, sends it toward the exit at x 30.
  for (int t = 0; t < 51; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].action, 7);
  figUpdateAll();
  EXPECT_EQ(figures[id].action, 10);
  EXPECT_EQ(figures[id].dest_x, 30);
  // A house with people and room turns up: the next question (every 31 ticks) finds it.
  int32_t house = fixtureHouse(12, 20, 21, 4);
  buildings[house].rome = 3;
  houseUpdateCapacity();
  // Thirty updates pass without a question and the 31st asks it, so the house found is the one
  // added after the family had set out.
  for (int t = 0; t < 30; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].action, 10);
  figUpdateAll();
  EXPECT_EQ(figures[id].action, 8);
  EXPECT_EQ(buildings[house].immigrant, id);
  ASSERT_GT(runUntilGone(id, 400), 0);
  EXPECT_EQ(buildings[house].pop, 7);
  EXPECT_EQ(c.people_homeless, 0);
  // Only the family's 3 are counted, although the house now holds 4 + 3 = 7, because its first
  // four were never entered in the city's age table.
  EXPECT_EQ(c.population, 3);
}

TEST_F(Civic, AHomelessFamilyBoundForAHouseThatWentKeepsNobodyThere) {
  int32_t house = fixtureHouse(12, 12, 21, 4);
  buildings[house].rome = 3;
  houseUpdateCapacity();
  popSendHomeless(1, 5, 22, 3);
  int32_t id = map_figure_id[mapOffset(5, 22)];
  for (int t = 0; t < 52; t++)
    figUpdateAll();
  ASSERT_EQ(figures[id].action, 8);
  // The house goes after the family has chosen it at the 52nd update. Its 4 people stay as they
  // were, and the family's 3 are still counted as homeless when the figure is gone.
  buildings[house].alive = BUILDING_STATE_DELETED; // absorbed by a growing neighbour
  ASSERT_GT(runUntilGone(id, 400), 0);
  EXPECT_EQ(buildings[house].pop, 4);
  EXPECT_EQ(c.people_homeless, 3);
}

TEST_F(Civic, ATaxCollectorLeavesRoamsAndReturnsIntoItsBuilding) {
  int32_t forum = bldCreate(1, BUILDING_FORUM, 10, 18);
  buildings[forum].alive = BUILDING_STATE_IN_USE;
  mapAddBuilding(forum, 10, 18, buildings[forum].size, buildings[forum].size, 900, TERRAIN_BUILDING);
  grids();
  int32_t id = figCreate(1, FIGURE_TAX_COLLECTOR, 10, 20, 0);
  figures[id].agent_for = static_cast<int16_t>(forum);
  figures[id].action = FIGURE_ACTION_TAX_COLLECTOR_CREATED;
  // The collector and the forum must name each other; the end of this test shows what happens to a
  // walker whose building does not name it.
  buildings[forum].agent = static_cast<int16_t>(id);
  figUpdateAll();
  EXPECT_EQ(figures[id].action, 41);
  EXPECT_EQ(figures[id].ghost, 1);
  int seen_roaming = 0, seen_returning = 0;
  int t = 0;
  for (; t < 2000 && figures[id].state != FIGURE_STATE_FREE; t++) {
    figUpdateAll();
    // The phases are gathered with an or on every tick, because by the end of the loop the
    // collector is gone and its last action no longer shows whether it roamed.
    seen_roaming |= figures[id].action == 42;
    seen_returning |= figures[id].action == 43;
  }
  EXPECT_TRUE(seen_roaming);
  EXPECT_TRUE(seen_returning);
  EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE);
  EXPECT_GT(t, 512);
  EXPECT_EQ(buildings[forum].agent, 0);

  // A walker whose building no longer names it is removed at once.
  id = figCreate(1, FIGURE_ENGINEER, 10, 20, 0);
  // The forum still stands, but its agent became 0 when the collector went in, so the engineer
  // points at a building that does not point back.
  figures[id].agent_for = static_cast<int16_t>(forum);
  figures[id].action = FIGURE_ACTION_ENGINEER_CREATED;
  figUpdateAll();
  EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE);
}

TEST_F(Civic, APrefectChasesANearRioterButNotAFarEnemy) {
  int32_t rioter = figCreate(1, FIGURE_RIOTER, 25, 20, 0);
  int32_t enemy = figCreate(0, FIGURE_ENEMY_SWORDSMAN, 5, 9, 0);
  // The rioter is 25 - 5 = 20 tiles off. The enemy is only 20 - 9 = 11 tiles off but its distance
  // counts three times, 33, so the rioter is the nearer one.
  EXPECT_EQ(figFindNearestHostile(5, 20), rioter); // 20 tiles against 11 weighted 33
  EXPECT_EQ(hostile_search_distance, 20);
  // A hostile that is already someone's target is left out of the search, so the enemy is found
  // although it weighs more.
  figures[rioter].targeted_by = 99;
  EXPECT_EQ(figFindNearestHostile(5, 20), enemy);
  EXPECT_EQ(hostile_search_distance, 33);
  figures[rioter].targeted_by = 0;

  int32_t pref = bldCreate(1, BUILDING_PREFECTURE, 5, 21);
  buildings[pref].alive = BUILDING_STATE_IN_USE;
  int32_t id = figCreate(1, FIGURE_PREFECT, 5, 20, 0);
  figures[id].agent_for = static_cast<int16_t>(pref);
  figures[id].action = 72;
  buildings[pref].agent = static_cast<int16_t>(id);
  c.hostiles_timer = 0;
  // The search timer is preset so that single calls are enough to test the search, without ticks
  // that would move the figures.
  figures[id].search_timer = 9;
  EXPECT_EQ(figPrefectSeekHostile(id), 0); // nobody hostile about
  c.hostiles_timer = 10;
  EXPECT_EQ(figPrefectSeekHostile(id), 1);
  EXPECT_EQ(figures[id].action, 76);
  EXPECT_EQ(figures[id].target_figure, rioter);
  EXPECT_EQ(figures[rioter].targeted_by, id);
  EXPECT_EQ(figures[id].dest_x, 25);

  // With only the enemy at 11 tiles nobody is chased.
  figures[id].action = 72;
  figures[rioter].state = FIGURE_STATE_REMOVE;
  figDelete(rioter);
  figures[id].search_timer = 9;
  // The enemy's weighted 33 is too far for a chase, while the rioter's 20 was near enough. The
  // enemy must also stay unclaimed, or other prefects would pass it over.
  EXPECT_EQ(figPrefectSeekHostile(id), 0);
  EXPECT_EQ(figures[enemy].targeted_by, 0);
}

TEST_F(Civic, APrefectPutsAFireOutInOneTouchAndWaitsFiftyTicks) {
  int32_t pref = bldCreate(1, BUILDING_PREFECTURE, 5, 21);
  buildings[pref].alive = BUILDING_STATE_IN_USE;
  mapAddBuilding(pref, 5, 21, 1, 1, 900, TERRAIN_BUILDING);
  int32_t ruin = bldCreate(1, BUILDING_BURNING_RUIN, 12, 21);
  buildings[ruin].alive = BUILDING_STATE_IN_USE;
  buildings[ruin].fire_duration = 3;
  int32_t id = figCreate(1, FIGURE_PREFECT, 12, 20, 0);
  figures[id].agent_for = static_cast<int16_t>(pref);
  buildings[pref].agent = static_cast<int16_t>(id);
  figures[id].action = 75;
  figures[id].target_building = static_cast<int16_t>(ruin);
  // The prefect starts beside the ruin with its timer already at 50, so the first update does the
  // touch that takes fire_duration from 3 to 32.
  figures[id].timer = 50;
  figUpdateAll();
  EXPECT_EQ(buildings[ruin].fire_duration, 32);
  EXPECT_EQ(figures[id].facing, 4); // toward the ruin below it
  // With the update above these 48 make 49, all spent at the fire. The fiftieth ends the wait.
  for (int t = 1; t < 49; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].action, 75);
  figUpdateAll();
  EXPECT_EQ(figures[id].action, 73); // no other fire: home
  EXPECT_EQ(figures[id].reload, 20);
}

TEST_F(Civic, TheImageRuleUsesTheViewOrientationFramesAndDeath) {
  int32_t id = figCreate(1, FIGURE_IMMIGRANT, 3, 3, 2);
  figures[id].frame = 3;
  map_view.map_rotation = 4;
  figWalkerImage(id, 108, 0);
  // The direction is turned by the view: 2 - 4 wraps round to 6. Each frame has eight images, one
  // per direction, so frame 3 adds 24.
  EXPECT_EQ(figures[id].image, fixtureGroup(108) + 6 + 8 * 3);
  figures[id].direction = FIGURE_DIRECTION_ARRIVED;
  // An arrived figure has no direction of its own left, so the last one is used: 1 - 4 wraps round
  // to 5.
  figures[id].last_direction = 1;
  figWalkerImage(id, 108, 1);
  EXPECT_EQ(figures[id].image, fixtureGroup(108) + 5 + 24);
  figures[id].action = FIGURE_ACTION_DYING;
  // The dying image is looked up by half the timer, 30 / 2 = 15, and ignores direction. A timer of
  // 200 would give 100, far along the death, and the image stays at 6.
  figures[id].timer = 30; // death_frames[15]
  figWalkerImage(id, 108, 0);
  EXPECT_EQ(figures[id].image, fixtureGroup(108) + 96 + 4);
  figures[id].timer = 200;
  figWalkerImage(id, 108, 0);
  EXPECT_EQ(figures[id].image, fixtureGroup(108) + 96 + 6);
  EXPECT_EQ(death_frames[3], 3);
  EXPECT_EQ(death_frames[35], 5);
  EXPECT_EQ(death_frames[36], 6);
}

} // namespace
