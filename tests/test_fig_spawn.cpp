// test_fig_spawn.cpp: the weekly walker pass: the table by building type, the staffing delays,
// labour seekers, patricians, dockers, school children, baths, venues and shows.
#include <gtest/gtest.h>

#include <string>

#include "fig_fixture.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/model.h"

namespace {

using namespace qzt;

TEST(SpawnTable, OneRowPerBuildingType) {
  // A wrong row count ends the test here, so the loop does not run over a table that no longer
  // matches the building types.
  ASSERT_EQ(figSpawnRowCount(), MODEL_BUILDING_ROWS);
  for (int i = 0; i < figSpawnRowCount(); i++) {
    EXPECT_EQ(figSpawnRowType(i), i) << "row " << i;
    // This has to stop the test on a null name, because std::string built from a null pointer on
    // the next line is undefined behaviour.
    ASSERT_NE(figSpawnRowName(i), nullptr) << "row " << i;
    // rfind with start position 0 can match at the front alone, so the result 0 means the name
    // begins with figSpawn.
    EXPECT_EQ(std::string(figSpawnRowName(i)).rfind("figSpawn", 0), 0u) << "row " << i;
  }
  EXPECT_STREQ(figSpawnRowName(BUILDING_PREFECTURE), "figSpawnStandard");
  EXPECT_STREQ(figSpawnRowName(BUILDING_SCHOOL), "figSpawnSchool");
  // The two house rows lie on either side of the boundary: level offset 11 sends nobody, offset 12
  // is the first checked here that sends patricians.
  EXPECT_STREQ(figSpawnRowName(BUILDING_HOUSE_0 + 11), "figSpawnNothing");
  EXPECT_STREQ(figSpawnRowName(BUILDING_HOUSE_0 + 12), "figSpawnPatrician");
  EXPECT_STREQ(figSpawnRowName(BUILDING_POTTERY_WORKSHOP), "figSpawnIndustry");
}

class Spawning : public ::testing::Test {
protected:
  void SetUp() override {
    // The road crosses the whole width of the 40-tile map at y 10, so the tests can place
    // buildings just above it at different x.
    figFixtureReset(40);
    figRoad(0, 10, 39, 10);
  }
  // Passes until the first figure of the type stands, at most limit; limit + 1 when none came.
  int passesUntil(int type, int limit) {
    // The count is taken after the pass, so 1 means the walker left at the very first pass. A
    // figure of the type that already stood before the call would also give 1.
    for (int pass = 1; pass <= limit; pass++) {
      figSpawnBuildingWalkers();
      if (figCount(type) > 0)
        return pass;
    }
    return limit + 1;
  }
};

TEST_F(Spawning, DelaysByStaffing) {
  // The staffing values sit on both edges of each band: 75 to 99 % takes 2 passes, 50 to 74 %
  // takes 4, 25 to 49 % takes 8 and 1 to 24 % takes 16. At 0 % nobody comes within the limit of
  // 30, which passesUntil reports as 31.
  struct Case {
    int staffing, passes; // passes until the prefect leaves
  } cases[] = {{100, 1}, {99, 2}, {75, 2}, {74, 4}, {50, 4}, {49, 8}, {25, 8}, {24, 16}, {1, 16}, {0, 31}};
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, so each case resets the world and lays the road itself;
    // otherwise the prefect of the previous case would be counted.
    figFixtureReset(40);
    figRoad(0, 10, 39, 10);
    int32_t p = figBuilding(BUILDING_PREFECTURE, 10, 9, c.staffing, 100);
    EXPECT_EQ(passesUntil(FIGURE_PREFECT, 30), c.passes) << c.staffing << " %";
    // The unstaffed prefecture has no walker to look at, and the checks below would index figures
    // with an empty link.
    if (c.passes > 30)
      continue;
    int32_t prefect = buildings[p].agent;
    ASSERT_TRUE(figIdValid(prefect));
    const figure& f = figures[prefect];
    EXPECT_EQ(f.agent_for, p);
    EXPECT_EQ(f.action, FIGURE_ACTION_PREFECT_CREATED);
    EXPECT_EQ(f.x, 10);
    EXPECT_EQ(f.y, 10) << "at the road tile";
    EXPECT_EQ(buildings[p].figure_spawn_delay, 0);
    // While it is out nobody else leaves; once it is gone the next one waits its delay again.
    figSpawnBuildingWalkers();
    EXPECT_EQ(figCount(FIGURE_PREFECT), 1);
    figDelete(prefect);
    EXPECT_EQ(buildings[p].agent, 0);
    // The pass made while the prefect was out must not have advanced the delay. At 99 % a counted
    // pass would bring the next prefect after 1 pass instead of 2.
    EXPECT_EQ(passesUntil(FIGURE_PREFECT, 30), c.passes) << c.staffing << " %, again";
  }
}

TEST_F(Spawning, NoLabourAccessIsMarkedButTheWalkerStillLeaves) {
  int32_t p = figBuilding(BUILDING_ENG_POST, 10, 9);
  buildings[p].acc = 0;
  figSpawnBuildingWalkers();
  EXPECT_EQ(buildings[p].problem, 2);
  EXPECT_EQ(figCount(FIGURE_ENGINEER), 1);
  EXPECT_EQ(figCount(FIGURE_LABOR_SEEKER), 1);
  // The seeker is held in subagent and the walker in agent, so one building can have both out at
  // the same time.
  int32_t seeker = buildings[p].subagent;
  ASSERT_TRUE(figIdValid(seeker));
  EXPECT_EQ(figures[seeker].agent_for, p);
  EXPECT_EQ(figures[seeker].action, FIGURE_ACTION_ROAMING);
  EXPECT_EQ(figures[buildings[p].agent].x, 10) << "the walker keeps the road tile the seeker left from";
  EXPECT_EQ(figures[buildings[p].agent].y, 10);
  // With access again the marker goes, and no second seeker leaves while one is out.
  buildings[p].acc = 101;
  figSpawnBuildingWalkers();
  EXPECT_EQ(buildings[p].problem, 0);
  EXPECT_EQ(figCount(FIGURE_LABOR_SEEKER), 1);
}

TEST_F(Spawning, LabourSeekersNeedPeopleAndAFreshLink) {
  int32_t p = figBuilding(BUILDING_BARBER, 10, 9);
  buildings[p].acc = 50;
  buildings[p].figure_spawn_delay = 0;
  // Three passes follow with one change between them: no population gives no seeker, a stale link
  // costs one pass to clear, and the third pass sends the seeker.
  cityPlayed().population = 0;
  figSpawnBuildingWalkers();
  EXPECT_EQ(figCount(FIGURE_LABOR_SEEKER), 0) << "nobody seeks work in an empty city";
  cityPlayed().population = 10;
  buildings[p].subagent = 999; // a free slot
  figSpawnBuildingWalkers();
  EXPECT_EQ(buildings[p].subagent, 0) << "the stale link is cleared";
  EXPECT_EQ(figCount(FIGURE_LABOR_SEEKER), 0) << "and the seeker comes at the next pass";
  figSpawnBuildingWalkers();
  EXPECT_EQ(figCount(FIGURE_LABOR_SEEKER), 1);
  EXPECT_TRUE(figIdValid(buildings[p].subagent));
}

TEST_F(Spawning, AStaleWalkerLinkIsClearedAndReplacedInTheSamePass) {
  int32_t p = figBuilding(BUILDING_PREFECTURE, 10, 9);
  int32_t other = figBuilding(BUILDING_PREFECTURE, 20, 9);
  int32_t theirs = figAt(FIGURE_PREFECT, 20, 10, 0, other);
  buildings[other].agent = static_cast<int16_t>(theirs);
  buildings[p].agent = static_cast<int16_t>(theirs); // names a prefect of another building
  // A link counts when the figure it names also points back through agent_for. This one points to
  // the other prefecture, so the query answers 0 and clears the link as a side effect.
  EXPECT_EQ(figBuildingHasWalker(p, FIGURE_PREFECT, 0), 0);
  EXPECT_EQ(buildings[p].agent, 0);
  EXPECT_EQ(figBuildingHasWalker(other, FIGURE_PREFECT, 0), 1);
  EXPECT_EQ(figBuildingHasWalker(other, FIGURE_ENGINEER, FIGURE_BARBER), 0) << "not of the types asked";
  // Both links are set again so that the pass starts from the same conflict, whatever the queries
  // above did to them.
  buildings[p].agent = static_cast<int16_t>(theirs);
  buildings[other].agent = static_cast<int16_t>(theirs);
  figSpawnBuildingWalkers();
  // The two are the old prefect, still held by its own building, and a new one for the building
  // whose link was wrong.
  EXPECT_EQ(figCount(FIGURE_PREFECT), 2);
  EXPECT_NE(buildings[p].agent, theirs);
}

TEST_F(Spawning, OnlyOnePatricianLeavesAPass) {
  int32_t a = figHouse(12, 10, 8);
  int32_t b = figHouse(12, 20, 8);
  // Both houses are due at once, so only the limit of one patrician a pass can hold the second one
  // back.
  buildings[a].figure_spawn_delay = buildings[b].figure_spawn_delay = 40;
  figSpawnBuildingWalkers();
  ASSERT_EQ(figCount(FIGURE_PATRICIAN), 1);
  int32_t first = 0;
  // The house keeps no link to its patrician, so the table itself is searched. Exactly one exists
  // at this point, which makes the last match the right one.
  for (int id = 1; id < FIGURE_COUNT; id++)
    if (figures[id].type == FIGURE_PATRICIAN)
      first = id;
  EXPECT_EQ(figures[first].agent_for, a) << "the first house in id order";
  EXPECT_EQ(figures[first].direction, 4);
  EXPECT_EQ(buildings[a].agent, 0) << "a house does not hold its patrician";
  EXPECT_EQ(buildings[a].figure_spawn_delay, 0);
  figSpawnBuildingWalkers();
  EXPECT_EQ(figCount(FIGURE_PATRICIAN), 2) << "the second house sends at the next pass";
}

TEST_F(Spawning, ADockLosesADockerAPassWhenItsStaffDrops) {
  int32_t dock = figBuilding(BUILDING_DOCK, 10, 7);
  for (int pass = 1; pass <= 3; pass++) {
    figSpawnBuildingWalkers();
    EXPECT_EQ(figCount(FIGURE_DOCKER), pass) << "one docker a pass";
  }
  figSpawnBuildingWalkers();
  EXPECT_EQ(figCount(FIGURE_DOCKER), 3);
  buildings[dock].employees = 8; // 40 %
  // The surplus goes one docker at a time, 3 to 2 to 1, and then the last one stays. The count is
  // read after figUpdateAll because figures marked for removal are freed there.
  for (int expected : {2, 1, 1, 1}) {
    figSpawnBuildingWalkers();
    figUpdateAll();
    EXPECT_EQ(figCount(FIGURE_DOCKER), expected);
  }
  EXPECT_NE(buildings[dock].dockers[0], 0) << "the first entry stays";
  EXPECT_EQ(buildings[dock].dockers[1], 0);
  EXPECT_EQ(buildings[dock].dockers[2], 0);
}

TEST_F(Spawning, ASchoolSendsFourChildrenThenWaitsForTheFirst) {
  int32_t school = figBuilding(BUILDING_SCHOOL, 10, 8);
  // With the delay at 3 the next pass is the fourth, the one at which a fully staffed school sends
  // its children.
  buildings[school].figure_spawn_delay = 3;
  figSpawnBuildingWalkers();
  ASSERT_EQ(figCount(FIGURE_SCHOOL_CHILD), 4);
  int32_t first = buildings[school].agent;
  // The fixture starts with an empty figure table, so the four children take ids 1 to 4 and the
  // school links the first of them.
  EXPECT_EQ(first, 1);
  for (int id = 1; id <= 4; id++) {
    EXPECT_EQ(figures[id].x, 11) << "the first road tile of the footprint's neighbours, clockwise";
    EXPECT_EQ(figures[id].y, 10);
    EXPECT_EQ(figures[id].agent_for, school);
  }
  EXPECT_EQ(buildings[school].figure_roam_direction, 0) << "the four set off north, east, south and west";
  for (int pass = 0; pass < 10; pass++)
    figSpawnBuildingWalkers();
  EXPECT_EQ(figCount(FIGURE_SCHOOL_CHILD), 4);
  // Child 2 is not the one the school links, so its loss leaves three and brings no replacement.
  figDelete(2);
  figSpawnBuildingWalkers();
  EXPECT_EQ(figCount(FIGURE_SCHOOL_CHILD), 3) << "the others do not count";
  figDelete(first);
  int pass = 1;
  for (; pass <= 10; pass++) {
    figSpawnBuildingWalkers();
    // Two children of the first group are still out, so a new group shows as a count above 2. If
    // none came, pass would end at 11.
    if (figCount(FIGURE_SCHOOL_CHILD) > 2)
      break;
  }
  EXPECT_EQ(pass, 4) << "four more after the school's delay";
  // Four children less the two deleted, plus a new group of four, makes 6.
  EXPECT_EQ(figCount(FIGURE_SCHOOL_CHILD), 6);
}

TEST_F(Spawning, TemplesWithoutWorkersSendEveryEighthPass) {
  // Staffing is 0 here, yet a priest still leaves at pass 8, whereas a prefecture at 0 % sends
  // nobody in 30 passes.
  figBuilding(BUILDING_SMALL_TEMPLE_FARM, 10, 8, 0, 0);
  EXPECT_EQ(passesUntil(FIGURE_PRIEST, 20), 8);
}

TEST_F(Spawning, BathsNeedWater) {
  int32_t baths = figBuilding(BUILDING_BATHS, 10, 8);
  buildings[baths].figure_spawn_delay = 3;
  figSpawnBuildingWalkers();
  EXPECT_EQ(buildings[baths].problem, 2);
  EXPECT_EQ(buildings[baths].water_sup, 0);
  EXPECT_EQ(figCount(FIGURE_BATHHOUSE_WORKER), 0);
  EXPECT_EQ(map_image_id[mapOffset(10, 8)], fixtureGroup(185)) << "drawn without water";
  // The range flag is put on the far corner of the footprint and not on the tile the baths were
  // placed at, so the water check has to look beyond that first tile.
  map_terrain[mapOffset(11, 9)] |= TERRAIN_RESERVOIR_RANGE;
  buildings[baths].figure_spawn_delay = 3;
  figSpawnBuildingWalkers();
  EXPECT_EQ(buildings[baths].problem, 0);
  EXPECT_EQ(buildings[baths].water_sup, 1);
  EXPECT_EQ(figCount(FIGURE_BATHHOUSE_WORKER), 1);
  EXPECT_EQ(map_image_id[mapOffset(10, 8)], fixtureGroup(69));
}

TEST_F(Spawning, VenuesSendThePerformerOfTheirShow) {
  int32_t amph = figBuilding(BUILDING_AMPITHEATRE, 10, 7);
  buildings[amph].figure_spawn_delay = 3;
  figSpawnBuildingWalkers();
  EXPECT_EQ(figCount(FIGURE_ACTOR), 1) << "no show yet: an actor";
  EXPECT_EQ(figCount(FIGURE_LABOR_SEEKER), 1) << "a venue without a show also seeks workers";
  int32_t actor = buildings[amph].agent;
  EXPECT_EQ(figures[actor].action, FIGURE_ACTION_ENTERTAINER_ROAMING);
  // The actor is removed so that the venue has no walker out when the next performer is due.
  figDelete(actor);
  buildings[amph].show1_days = 10;
  buildings[amph].figure_spawn_delay = 3;
  figSpawnBuildingWalkers();
  EXPECT_EQ(figCount(FIGURE_GLADIATOR), 1) << "with its first show on: a gladiator";
}

TEST_F(Spawning, ThePitsSendAPerformerAtEveryPassedDelay) {
  int32_t pit = figBuilding(BUILDING_ART_PIT, 10, 8);
  int sent = 0;
  // No figUpdateAll runs between the passes, so no actor moves or disappears and the final count
  // equals the number sent: at passes 4, 8 and 12.
  for (int pass = 0; pass < 12; pass++) {
    figSpawnBuildingWalkers();
    sent = figCount(FIGURE_ACTOR);
  }
  EXPECT_EQ(sent, 3) << "every fourth pass at full staff, whoever is out";
  EXPECT_EQ(figures[buildings[pit].agent].action, FIGURE_ACTION_ENTERTAINER_AT_PIT);
}

TEST_F(Spawning, VenuesAndShows) {
  int32_t near = figBuilding(BUILDING_THEATRE, 10, 7);
  int32_t far = figBuilding(BUILDING_THEATRE, 30, 7);
  int32_t amph = figBuilding(BUILDING_AMPITHEATRE, 20, 7);
  EXPECT_EQ(figFindVenue(12, 10, BUILDING_THEATRE, BUILDING_AMPITHEATRE), 0) << "none can be reached";
  // A nonzero rome is what lets a venue be found from here; with the fixture's value the same
  // search gave 0. All three get the same value, so distance and shows decide the rest.
  buildings[near].rome = buildings[far].rome = buildings[amph].rome = 5;
  EXPECT_EQ(figFindVenue(12, 10, BUILDING_THEATRE, BUILDING_AMPITHEATRE), near);
  // The remaining weeks of a show weigh against distance: the closest theatre loses to the
  // amphitheatre at x 20.
  buildings[near].show1_days = 20; // busy for 20 more weeks
  EXPECT_EQ(figFindVenue(12, 10, BUILDING_THEATRE, BUILDING_AMPITHEATRE), amph);
  // The amphitheatre's show2_days counts as well, its show1_days being untouched, and the idle
  // theatre at x 30 wins although it is the farthest.
  buildings[amph].show2_days = 10;
  EXPECT_EQ(figFindVenue(12, 10, BUILDING_THEATRE, BUILDING_AMPITHEATRE), far);
  // An actor starts the next play at a theatre, and the second show at an amphitheatre.
  int32_t actor = figAt(FIGURE_ACTOR, 11, 10);
  figures[actor].target_building = static_cast<int16_t>(far);
  // 5 is the last play, so the next one wraps round to 0.
  buildings[far].play_index = 5;
  figStartShow(actor);
  EXPECT_EQ(buildings[far].show1_days, 32);
  EXPECT_EQ(buildings[far].play_index, 0);
  figures[actor].target_building = static_cast<int16_t>(amph);
  figStartShow(actor);
  // The 10 days left from above are replaced and not added to, or the result would be 42.
  EXPECT_EQ(buildings[amph].show2_days, 32);
  int32_t glad = figAt(FIGURE_GLADIATOR, 11, 10);
  figures[glad].target_building = static_cast<int16_t>(amph);
  figStartShow(glad);
  EXPECT_EQ(buildings[amph].show1_days, 32);
}

} // namespace
