// test_fig_boat.cpp: the fishing boat of a wharf: the wait at the wharf by its staffing, the trip
// to the fishing point, the catch landed for the wharf's cart, the shipyard's new boat finding
// its wharf, and boats that get lost.
#include <gtest/gtest.h>

#include <vector>

#include "fig_fixture.h"
#include "figures/fig_local.h"
#include "sim/msg.h"
#include "sim/scn.h"

namespace {

using namespace qzt;

std::vector<int32_t> posted;
void notePosting(int32_t type, int32_t, int32_t, int32_t) { posted.push_back(type); }

void figuresOnly(int n) {
  for (int i = 0; i < n; i++) {
    tick = (tick + 1) % 50;
    figUpdateAll();
  }
}

// A staffed shore building of the type over the water's edge at (x, y), as construction places it.
int32_t shore(int type, int x, int y) {
  int32_t id = bldCreate(1, type, x, y);
  building& b = buildings[id];
  b.alive = BUILDING_STATE_IN_USE;
  building_model[type].laborers = 20;
  b.employees = 20;
  b.acc = 200;
  b.shore_orientation = 2; // the water lies south
  mapAddShoreBuilding2(id, x, y, 900);
  bldUpdateHighestId();
  conFixtureGrids();
  return id;
}

// Land above y = 19, water from y = 19 down; a street along y = 17; a wharf at (10, 18) over the
// water's edge, its berth at (11, 20); the scenario's fishing point at (20, 30).
class FishingBoat : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    addTerrain(0, 19, 40, 21, TERRAIN_WATER);
    figRoad(2, 17, 37, 17);
    wharf = shore(BUILDING_WHARF, 10, 18);
    for (int i = 0; i < SCN_FISHING_POINTS; i++)
      scenario_active.fishing_points.x[i] = scenario_active.fishing_points.y[i] = -1;
    scenario_active.fishing_points.x[0] = 20;
    scenario_active.fishing_points.y[0] = 30;
    posted.clear();
    msg_post_trace = notePosting;
    boat_lost_message_countdown = 0;
  }
  void TearDown() override { msg_post_trace = nullptr; }
  // A boat waiting at the wharf's berth.
  int32_t boatAtWharf() {
    int32_t id = figAt(FIGURE_FISHING_BOAT, 11, 20, 194, wharf);
    figures[id].water_mode = 1;
    buildings[wharf].ship_id = static_cast<int16_t>(id);
    return id;
  }
  // Ticks until the boat takes the action, -1 after limit ticks.
  int ticksUntil(int32_t boat, int action, int limit) {
    for (int t = 1; t <= limit; t++) {
      figuresOnly(1);
      if (figures[boat].action == action)
        return t;
    }
    return -1;
  }
  int32_t wharf = 0;
};

TEST_F(FishingBoat, WaitsAtTheWharfByItsStaffing) {
  struct Case {
    int staffing, ticks;
  };
  for (Case c : {Case{100, 10}, Case{50, 260}, Case{10, 460}}) {
    buildings[wharf].employees = static_cast<int16_t>(20 * c.staffing / 100);
    int32_t boat = boatAtWharf();
    EXPECT_EQ(ticksUntil(boat, 191, 1000), c.ticks) << c.staffing << " %";
    EXPECT_EQ(figures[boat].dest_x, 20);
    EXPECT_EQ(figures[boat].dest_y, 30);
    figures[boat].state = FIGURE_STATE_REMOVE;
    figuresOnly(1);
  }
}

TEST_F(FishingBoat, StaysWhileACatchWaitsForItsCart) {
  buildings[wharf].inventory[7] = 1;
  int32_t boat = boatAtWharf();
  EXPECT_EQ(ticksUntil(boat, 191, 500), -1);
  EXPECT_EQ(figures[boat].timer, 0);
  buildings[wharf].inventory[7] = 0; // the cart took it
  EXPECT_EQ(ticksUntil(boat, 191, 500), 10);
}

TEST_F(FishingBoat, FishesAndLandsItsCatchForTheWharfsCart) {
  int32_t boat = boatAtWharf();
  ASSERT_EQ(ticksUntil(boat, 191, 20), 10);
  int sailed = ticksUntil(boat, 192, 1000);
  ASSERT_GT(sailed, 0);
  EXPECT_EQ(figures[boat].x, 20);
  EXPECT_EQ(figures[boat].y, 30);
  EXPECT_EQ(ticksUntil(boat, 195, 300), 200);
  int back = ticksUntil(boat, 194, 1000);
  EXPECT_EQ(back, sailed) << "the same water both ways";
  EXPECT_EQ(figures[boat].x, 11);
  EXPECT_EQ(figures[boat].y, 20);
  EXPECT_EQ(buildings[wharf].inventory[7], 1);
  EXPECT_EQ(buildings[wharf].figure_spawn_delay, 1);
  // The weekly pass sends the cart with the fish; the boat may go out again.
  figSpawnBuildingWalkers();
  int32_t cart = buildings[wharf].agent;
  ASSERT_TRUE(figIdValid(cart));
  EXPECT_EQ(figures[cart].type, FIGURE_CART_PUSHER);
  EXPECT_EQ(figures[cart].resource, 6);
  EXPECT_EQ(buildings[wharf].inventory[7], 0);
  EXPECT_EQ(ticksUntil(boat, 191, 20), 10);
}

TEST_F(FishingBoat, AShipyardsBoatAsksForAWharfEvery50Ticks) {
  int32_t shipyard = shore(BUILDING_SHIPYARD, 20, 18);
  buildings[wharf].ship_id = 999; // taken
  figures[999].state = FIGURE_STATE_ALIVE;
  figures[999].type = FIGURE_FISHING_BOAT;
  figLiveRebuild();
  int32_t boat = figAt(FIGURE_FISHING_BOAT, 21, 20, FIGURE_ACTION_BOAT_AT_SHIPYARD, shipyard);
  buildings[shipyard].agent = static_cast<int16_t>(boat);
  figuresOnly(49);
  EXPECT_EQ(figures[boat].timer, 49);
  figures[999] = figure{}; // the wharf is free again
  figLiveRebuild();
  buildings[wharf].ship_id = 0;
  figuresOnly(1);
  EXPECT_EQ(figures[boat].action, 193);
  EXPECT_EQ(figures[boat].agent_for, wharf);
  EXPECT_EQ(buildings[wharf].ship_id, boat);
  EXPECT_EQ(buildings[shipyard].agent, 0);
  EXPECT_EQ(figures[boat].home_x, 11);
  EXPECT_EQ(figures[boat].home_y, 20);
  EXPECT_EQ(ticksUntil(boat, 194, 500), 151) << "the tenth tile's corner: 1 + 10 x 15 ticks";
}

TEST_F(FishingBoat, ABoatWhoseWharfBurnsFindsAnotherOrLeaves) {
  int32_t other = shore(BUILDING_WHARF, 30, 18);
  int32_t boat = boatAtWharf();
  bldToRuin(wharf, 0);
  figuresOnly(1);
  EXPECT_EQ(figures[boat].agent_for, other);
  EXPECT_EQ(buildings[other].ship_id, boat);
  EXPECT_EQ(figures[boat].action, 193);
  EXPECT_EQ(figures[boat].dest_x, 31);
  EXPECT_EQ(figures[boat].dest_y, 20);
  bldToRuin(other, 0);
  figuresOnly(1);
  EXPECT_EQ(figures[boat].state, FIGURE_STATE_FREE) << "no wharf is left";
}

TEST_F(FishingBoat, ABoatWhoseBuildingIsGoneIsRemoved) {
  int32_t boat = boatAtWharf();
  buildings[wharf].alive = BUILDING_STATE_DELETED;
  figuresOnly(1);
  EXPECT_EQ(figures[boat].state, FIGURE_STATE_FREE);
}

TEST_F(FishingBoat, LostBoatsShowTheirMessageForOneInTwelve) {
  // A pond cut off from the wharf's water.
  for (int x = 0; x < 40; x++)
    map_terrain[mapOffset(x, 25)] &= static_cast<uint16_t>(~TERRAIN_WATER);
  conFixtureGrids();
  for (int i = 0; i < 14; i++) {
    int32_t boat = figAt(FIGURE_FISHING_BOAT, 20, 30, 193, wharf);
    buildings[wharf].ship_id = static_cast<int16_t>(boat);
    figures[boat].dest_x = 11;
    figures[boat].dest_y = 20;
    figuresOnly(1);
    ASSERT_EQ(figures[boat].state, FIGURE_STATE_FREE);
  }
  EXPECT_EQ(posted, (std::vector<int32_t>{118, 118}));
  EXPECT_EQ(boat_lost_message_countdown, 12);
  figClearAll();
  EXPECT_EQ(boat_lost_message_countdown, 0) << "a new game reports its first lost boat";
}

} // namespace
