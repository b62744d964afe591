// test_fig_walkers.cpp: walkers through the simulation on a 40 x 40 map: a barber roams its
// street, serves the houses in reach and comes home; successive walkers of one building set off
// north, east, south and west; the week a prefect leaves by its staffing.
#include <gtest/gtest.h>

#include <vector>

#include "fig_fixture.h"

namespace {

using namespace qzt;

// A street along y = 10 from x = 2 to 37 whose west end turns south to a second street along
// y = 15, with the entry and exit on it; a barber on the north side of the first street at x = 20.
class Walkers : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    figRoad(2, 10, 37, 10);
    figRoad(2, 11, 2, 15);
    figRoad(3, 15, 30, 15);
    figEntryExit(2, 10, 30, 15);
  }
};

TEST_F(Walkers, ABarberRoamsItsStreetServesTheHousesInReachAndComesHome) {
  int32_t shop = figBuilding(BUILDING_BARBER, 20, 9);
  buildings[shop].figure_spawn_delay = 3; // its delay has passed: it sends at the week's pass
  int32_t in_reach = figHouse(0, 25, 12);  // two tiles off the street
  int32_t beyond = figHouse(0, 25, 13);    // three tiles off it, by the second street
  int32_t west = figHouse(0, 5, 11);       // on the street, further than the barber roams
  struct Step {
    int t, x;
  };
  std::vector<Step> tiles;
  int32_t id = 0;
  int turned_home = -1, gone = -1;
  for (int t = 0; t < 700 && gone < 0; t++) {
    figRunTicks(1);
    if (id == 0 && buildings[shop].agent != 0) {
      id = buildings[shop].agent;
      EXPECT_EQ(t, 31) << "the week's pass at tick 31";
    }
    if (id == 0)
      continue;
    const figure& f = figures[id];
    if (f.state == FIGURE_STATE_FREE) {
      gone = t;
      break;
    }
    ASSERT_EQ(f.y, 10) << "t " << t;
    if (tiles.empty() || tiles.back().x != f.x)
      tiles.push_back({t, f.x});
    if (turned_home < 0 && f.action == FIGURE_ACTION_RETURNING)
      turned_home = t;
  }
  ASSERT_FALSE(tiles.empty());
  // A new tile every 15 ticks: east to the street's end, back west, and home.
  for (size_t i = 0; i < tiles.size(); i++)
    EXPECT_EQ(tiles[i].t, 31 + 15 * static_cast<int>(i)) << "tile " << i;
  EXPECT_EQ(tiles.front().x, 21);
  EXPECT_EQ(tiles[16].x, 37);
  EXPECT_EQ(tiles[17].x, 36);
  EXPECT_EQ(tiles.back().x, 19) << "the road tile by its shop";
  EXPECT_EQ(tiles.size(), 35u);
  EXPECT_EQ(turned_home, 31 + 383) << "after 384 ticks of roaming";
  EXPECT_EQ(gone, 556);
  EXPECT_EQ(buildings[shop].agent, 0);
  EXPECT_EQ(buildings[in_reach].service_access[9], 96);
  EXPECT_EQ(buildings[beyond].service_access[9], 0);
  EXPECT_EQ(buildings[west].service_access[9], 0);
  EXPECT_EQ(buildings[shop].acc, 200 + 10) << "five corners in reach each way";
}

TEST_F(Walkers, SuccessiveWalkersOfOneBuildingStartNorthEastSouthWest) {
  figFixtureReset(40);
  figRoad(0, 20, 39, 20);
  figRoad(20, 0, 20, 39);
  figEntryExit(0, 20, 39, 20);
  int32_t shop = figBuilding(BUILDING_BARBER, 21, 21);
  int expected[4][2] = {{20, 12}, {28, 20}, {20, 28}, {12, 20}};
  int last_serial = -1;
  int seen = 0;
  for (int t = 0; t < 4000 && seen < 4; t++) {
    buildings[shop].figure_spawn_delay = 3; // no waiting between trips
    figRunTicks(1);
    int32_t id = buildings[shop].agent;
    if (id == 0 || figures[id].serial == last_serial)
      continue;
    last_serial = figures[id].serial; // a new walker may take the slot of the last one

    EXPECT_EQ(figures[id].dest_x, expected[seen][0]) << "walker " << seen;
    EXPECT_EQ(figures[id].dest_y, expected[seen][1]) << "walker " << seen;
    EXPECT_EQ(figures[id].roam_started, 0) << "walker " << seen;
    seen++;
  }
  EXPECT_EQ(seen, 4);
}

TEST_F(Walkers, APrefectLeavesInTheWeekItsStaffingSets) {
  struct Case {
    int staffing, week;
  } cases[] = {{100, 0}, {75, 1}, {50, 3}, {25, 7}, {1, 15}};
  for (const Case& c : cases) {
    SetUp();
    int32_t p = figBuilding(BUILDING_PREFECTURE, 10, 9, 100, 100);
    int sent = -1;
    for (int t = 0; t < 1000 && sent < 0; t++) {
      buildings[p].employees = static_cast<int16_t>(c.staffing); // the week's labour market
      figRunTicks(1);
      if (buildings[p].agent != 0)
        sent = t;
    }
    EXPECT_EQ(sent, 31 + 50 * c.week) << c.staffing << " %";
  }
}

} // namespace
