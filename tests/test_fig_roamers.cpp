// test_fig_roamers.cpp: the roaming walkers of this kind: the market trader who turns home early
// from an empty market, the patrician, the missionary who calms the natives he passes, the school
// child and the worker.
#include <gtest/gtest.h>

#include "fig_fixture.h"
#include "figures/fig_local.h"

namespace {

using namespace qzt;

void figuresOnly(int n) {
  for (int i = 0; i < n; i++) {
    tick = (tick + 1) % 50;
    figUpdateAll();
  }
}

// A street along y = 10 from x = 2 to x = 37.
class Roamers : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    figRoad(2, 10, 37, 10);
  }
  // A walker of the type sent by the building, roaming from the road at (x, 10).
  int32_t roamer(int type, int32_t building_id, int x) {
    int32_t id = figAt(type, x, 10, FIGURE_ACTION_ROAMING, building_id);
    buildings[building_id].agent = static_cast<int16_t>(id);
    // Its roaming start lies north, where no road is: it roams from where it stands.
    buildings[building_id].figure_roam_direction = 0;
    figRoamStart(id);
    return id;
  }
  // Ticks until the figure turns home (action 126); -1 when it does not within the limit.
  int ticksToTurnHome(int32_t id, int limit) {
    for (int t = 1; t <= limit; t++) {
      figuresOnly(1);
      if (figures[id].action == FIGURE_ACTION_RETURNING)
        return t;
    }
    return -1;
  }
};

TEST_F(Roamers, AMarketTraderTurnsHomeAfter96TicksWhenItsMarketIsEmpty) {
  int32_t market = figBuilding(BUILDING_MARKET, 10, 8);
  EXPECT_EQ(ticksToTurnHome(roamer(FIGURE_MARKET_TRADER, market, 10), 400), 97);
  figuresOnly(200);
  buildings[market].market_stock[4] = 100; // wine to hand out
  EXPECT_EQ(ticksToTurnHome(roamer(FIGURE_MARKET_TRADER, market, 10), 400), 384);
}

TEST_F(Roamers, RoamingServiceWalkersRoam384TicksAndRemoveThemselvesWithoutTheirLink) {
  int32_t temple = figBuilding(BUILDING_SMALL_TEMPLE_FARM, 10, 8);
  int32_t priest = roamer(FIGURE_PRIEST, temple, 10);
  EXPECT_EQ(ticksToTurnHome(priest, 400), 384);
  buildings[temple].agent = 0;
  figuresOnly(1);
  EXPECT_EQ(figures[priest].state, FIGURE_STATE_FREE);
}

TEST_F(Roamers, APatricianStrolls128TicksAndGoesWithItsHouse) {
  int32_t house = figHouse(12, 10, 8);
  int32_t patrician = figAt(FIGURE_PATRICIAN, 10, 10, FIGURE_ACTION_ROAMING, house);
  buildings[house].figure_roam_direction = 0;
  figRoamStart(patrician);
  EXPECT_EQ(ticksToTurnHome(patrician, 200), 128);
  EXPECT_EQ(buildings[house].agent, 0) << "houses do not name their patrician";
  buildings[house].alive = BUILDING_STATE_REMOVE;
  figuresOnly(1);
  EXPECT_EQ(figures[patrician].state, FIGURE_STATE_FREE);
}

TEST_F(Roamers, AMissionaryCalmsTheHutsWithin4TilesOfHisWay) {
  int32_t mission = figBuilding(BUILDING_MISSION, 10, 8);
  int32_t near_hut = figBuilding(BUILDING_NATIVE_HUT, 20, 14);  // 4 tiles off the street
  int32_t far_hut = figBuilding(BUILDING_NATIVE_HUT, 24, 15);   // 5 tiles off it
  buildings[near_hut].happiness = buildings[far_hut].happiness = 100;
  int32_t missionary = roamer(FIGURE_MISSIONARY, mission, 10);
  EXPECT_EQ(ticksToTurnHome(missionary, 300), 192);
  EXPECT_EQ(buildings[near_hut].happiness, 0);
  EXPECT_EQ(buildings[far_hut].happiness, 100);
}

TEST_F(Roamers, SchoolChildrenRunTwoStepsATickAndVanishAfter96Ticks) {
  int32_t school = figBuilding(BUILDING_SCHOOL, 10, 8);
  int32_t child = roamer(FIGURE_SCHOOL_CHILD, school, 10);
  buildings[school].agent = 0; // the school names only its first child: no link check
  figuresOnly(30);
  EXPECT_EQ(figures[child].state, FIGURE_STATE_ALIVE);
  EXPECT_EQ(figures[child].roam_done, 30);
  EXPECT_EQ(figures[child].route_pos, 4) << "a tile every 7.5 ticks";
  figuresOnly(66);
  EXPECT_EQ(figures[child].state, FIGURE_STATE_FREE);
  int32_t other = roamer(FIGURE_SCHOOL_CHILD, school, 10);
  buildings[school].type = BUILDING_LIBRARY;
  figuresOnly(1);
  EXPECT_EQ(figures[other].state, FIGURE_STATE_FREE) << "a child belongs to a school";
}

TEST_F(Roamers, AWorkerStandsWhileItsBuildingNamesIt) {
  int32_t post = figBuilding(BUILDING_ENG_POST, 10, 8);
  int32_t worker = figAt(FIGURE_WORKER, 10, 10, 0, post);
  buildings[post].agent = static_cast<int16_t>(worker);
  figuresOnly(50);
  EXPECT_EQ(figures[worker].x, 10);
  EXPECT_EQ(figures[worker].roam_max, 384);
  buildings[post].agent = 0;
  figuresOnly(1);
  EXPECT_EQ(figures[worker].state, FIGURE_STATE_FREE);
}

} // namespace
