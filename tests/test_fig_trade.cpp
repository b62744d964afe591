// test_fig_trade.cpp: trade caravans walking from the entry to the warehouses, trading a load each
// way at a time and leaving by the exit with their donkeys; trade ships reserving a dock or a
// waiting place, lost ships and their one message, and moored ships leaving when done.
#include <gtest/gtest.h>

#include "map/map_road.h"
#include "map/route.h"
#include "sim/msg.h"
#include "trade_fixture.h"

using namespace tradet;
using econt::econSpace;
using econt::econWarehouse;

namespace {

// Runs caravans along one straight street on y = 14, from the entry at x = 59 west to the exit at
// x = 2. A test sets up the trade city and the warehouses, calls grids(), then send(), and steps
// the figures with figUpdateAll(). Results are read from the stock, the ledger, the route's counts
// and the trader's record.
class Caravan : public ::testing::Test {
protected:
  void SetUp() override {
    tradeReset();
    econt::econRoad(2, 59, 14);
    city_record& c = cityPlayed();
    c.population = 500;
    c.treasury = 5000;
    c.entry_x = 59;
    c.entry_y = 14;
    c.exit_x = 2;
    c.exit_y = 14;
    map_view.map_rotation = 0;
  }
  // The passability grids and road network 1 on every tile walkers use as road.
  void grids() {
    // Call this after the buildings are placed, since the grids are built from the map as it
    // stands. The loop below reads map_routing_walker, so the walker grid has to be built before
    // it.
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    for (int32_t y = 0; y < map_view.map_height; y++)
      for (int32_t x = 0; x < map_view.map_width; x++)
        map_road_network[mapOffset(x, y)] = map_routing_walker[mapOffset(x, y)] == 0 ? 1 : 0;
  }
  // Sets one space's goods but adds to the city's total, so the two agree only when the space was
  // empty before. Filling the same space twice would count its first loads twice in
  // warehouse_stock.
  static void fill(int32_t warehouse, int i, int32_t r, int loads) {
    building& s = buildings[econSpace(warehouse, i)];
    s.sub_type = static_cast<int16_t>(r);
    s.goods = static_cast<int16_t>(loads);
    cityPlayed().warehouse_stock[r] = static_cast<int16_t>(cityPlayed().warehouse_stock[r] + loads);
  }
  // The caravan the trade city in slot 2 sends at once.
  int32_t send() {
    // A timer at zero makes the city due, so the spawn call sends its caravan now. The id comes
    // from the city's first trader slot, where 0 means no caravan.
    empire_cities[2].trader_timer = 0;
    tradeSpawnTraders();
    return empire_cities[2].trader_figure_ids[0];
  }
  // Figure ticks until the figure is gone; the ticks it took, or -1.
  static int runUntilGone(int32_t id, int max_ticks) {
    // The state is read after each tick, so a figure freed by the first tick gives 1. The limit
    // turns a stuck figure into -1 instead of an endless loop.
    for (int t = 1; t <= max_ticks; t++) {
      figUpdateAll();
      if (figures[id].state == FIGURE_STATE_FREE)
        return t;
    }
    return -1;
  }
};

TEST_F(Caravan, ItSellsAndBuysEightLoadsEachWayAndLeaves) {
  tradeCity(2, 1, {RESOURCE_WHEAT}, {RESOURCE_POTTERY});
  city_record& c = cityPlayed();
  c.trade_status[RESOURCE_POTTERY] = TRADE_STATUS_EXPORT;
  c.trade_status[RESOURCE_WHEAT] = TRADE_STATUS_IMPORT;
  int32_t w = econWarehouse(30, 15);
  // Three spaces of 4 make 12 loads, more than the caravan takes: 12 - 8 leaves the 4 checked at
  // the end.
  for (int i = 0; i < 3; i++)
    fill(w, i, RESOURCE_POTTERY, 4);
  grids();
  int32_t id = send();
  ASSERT_NE(id, 0);
  // Kept now because the figure's slot is free by the time the trader's record is read.
  const uint8_t record = figures[id].trader;
  figUpdateAll();
  EXPECT_EQ(figures[id].ghost, 1) << "unseen while it waits at the entry";
  for (int t = 0; t < 10; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].action, 101);
  EXPECT_EQ(figures[id].target_building, w);
  EXPECT_EQ(figures[id].dest_x, 30);
  int ticks = runUntilGone(id, 3000);
  ASSERT_GT(ticks, 0) << "the caravan left the map";
  EXPECT_EQ(c.warehouse_stock[RESOURCE_POTTERY], 4);
  EXPECT_EQ(c.warehouse_stock[RESOURCE_WHEAT], 8);
  EXPECT_EQ(c.ledger_exports_this_year, 8 * 140);
  EXPECT_EQ(c.ledger_imports_this_year, 8 * 28);
  // Exports bring 8 * 140 = 1120 and imports cost 8 * 28 = 224, so 5000 becomes 5896.
  EXPECT_EQ(c.treasury, 5000 + 8 * 140 - 8 * 28);
  EXPECT_EQ(route_traded[1][RESOURCE_POTTERY], 8);
  EXPECT_EQ(route_traded[1][RESOURCE_WHEAT], 8);
  // The trader's record is seen from its own side: pottery the city exports counts as the trader's
  // import. Its values also use other prices than the city's ledger, 180 against 140 for pottery
  // and 22 against 28 for wheat.
  const trader& t = traders[record];
  EXPECT_EQ(t.imports, 8);
  EXPECT_EQ(t.imported[RESOURCE_POTTERY], 8);
  EXPECT_EQ(t.import_value, 8 * 180) << "the import price of what it took";
  EXPECT_EQ(t.exports, 8);
  EXPECT_EQ(t.export_value, 8 * 22);
  EXPECT_EQ(figCount(), 0) << "the donkeys went with it";
  EXPECT_EQ(empire_cities[2].trader_figure_ids[0], 0);
}

TEST_F(Caravan, WithNothingLeftItTriesTheOtherWarehousesThenLeaves) {
  tradeCity(2, 1, {}, {RESOURCE_POTTERY});
  cityPlayed().trade_status[RESOURCE_POTTERY] = TRADE_STATUS_EXPORT;
  int32_t east = econWarehouse(40, 15);
  int32_t west = econWarehouse(10, 15);
  // One load in each warehouse is less than a caravan can take, so both run empty and only a visit
  // to both brings the route's count to 2.
  fill(east, 0, RESOURCE_POTTERY, 1);
  fill(west, 0, RESOURCE_POTTERY, 1);
  grids();
  int32_t id = send();
  int visited_west = 0;
  for (int t = 0; t < 3000 && figures[id].state != FIGURE_STATE_FREE; t++) {
    figUpdateAll();
    // Latched with |= because the target and action change again once the caravan goes on to the
    // exit.
    visited_west |= figures[id].target_building == west && figures[id].action == 102;
  }
  EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE);
  EXPECT_TRUE(visited_west);
  EXPECT_EQ(storeWarehouseAmount(east, RESOURCE_POTTERY), 0);
  EXPECT_EQ(storeWarehouseAmount(west, RESOURCE_POTTERY), 0);
  EXPECT_EQ(route_traded[1][RESOURCE_POTTERY], 2);
}

TEST_F(Caravan, WithNoWarehouseItWalksStraightToTheExit) {
  tradeCity(2, 1, {RESOURCE_WHEAT}, {});
  grids();
  int32_t id = send();
  for (int t = 0; t < 21; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].action, 103);
  EXPECT_EQ(figures[id].dest_x, 2);
  EXPECT_GT(runUntilGone(id, 2000), 0);
}

TEST_F(Caravan, DonkeysFollowTheirCaravanAndGoWithIt) {
  tradeCity(2, 1, {RESOURCE_WHEAT}, {});
  grids();
  int32_t id = send();
  // Takes the two donkeys to be in the slots right after their caravan's, which relies on the
  // figures being created in a row after the reset.
  int32_t donkey = id + 1, last = id + 2;
  for (int t = 0; t < 120; t++)
    figUpdateAll();
  EXPECT_LT(figures[id].x, 59);
  EXPECT_EQ(figures[donkey].state, FIGURE_STATE_ALIVE);
  EXPECT_LT(figures[donkey].x, 59) << "the donkey walks behind";
  // The caravan walks west, so a larger x is further behind. Equal is allowed, as figures may
  // share a tile.
  EXPECT_GE(figures[donkey].x, figures[id].x);
  EXPECT_GE(figures[last].x, figures[donkey].x);
  EXPECT_NE(figures[donkey].image, 0);
  // Removes the caravan in mid-street, so the donkeys have to go because their leader is gone and
  // not because they reached the exit.
  figures[id].state = FIGURE_STATE_REMOVE;
  figUpdateAll();
  figUpdateAll();
  EXPECT_EQ(figures[donkey].state, FIGURE_STATE_FREE);
  EXPECT_EQ(figures[last].state, FIGURE_STATE_FREE);
}

// Ships are put straight into the action a test needs, with no spawning. The two pools don't
// touch, so a ship from the river entry at (2, 0) can reach docks on the western pool only.
class Ship : public ::testing::Test {
protected:
  void SetUp() override {
    tradeReset();
    // Two pools: the river mouth in the west and the harbour in the east.
    for (int y = 0; y < 60; y++)
      for (int x = 0; x < 6; x++)
        map_terrain[mapOffset(x, y)] = TERRAIN_WATER;
    for (int y = 20; y < 40; y++)
      for (int x = 30; x < 40; x++)
        map_terrain[mapOffset(x, y)] = TERRAIN_WATER;
    // Built after the water is laid, since ships find their way by this grid. Docks added later
    // don't rebuild it.
    routeBuildWaterGrid();
    scenario_active.river_entry = {2, 0};
    tradeCity(2, 1, {RESOURCE_WINE}, {}, 40, 1, 1);
  }
  // A working dock whose berth is (x + 1, y - 1), listed as the city's dock.
  static int32_t dock(int x, int y) {
    int32_t id = econt::econBuilding(BUILDING_DOCK, x, y);
    // Staff keep the dock working: with 0 employees a moored ship is sent away.
    buildings[id].employees = 5;
    buildings[id].shore_orientation = 0;
    city_record& c = cityPlayed();
    c.docks_list[c.nof_docks++] = static_cast<int16_t>(id);
    return id;
  }
  static int32_t ship(int x, int y, int action) {
    int32_t id = figCreate(1, FIGURE_TRADE_SHIP, x, y, 0);
    figures[id].trade_city = 2;
    figures[id].action = static_cast<uint8_t>(action);
    return id;
  }
};

TEST_F(Ship, ArrivingShipsReserveTheDockOrWaitInFrontOfIt) {
  int32_t d = dock(2, 30);
  int32_t first = ship(2, 0, 110);
  int32_t second = ship(3, 0, 110);
  for (int t = 0; t < 21; t++)
    figUpdateAll();
  EXPECT_EQ(figures[first].action, 111);
  EXPECT_EQ(figures[first].target_building, d);
  // The berth of the dock at (2, 30) is (2 + 1, 30 - 1) = (3, 29); the waiting place checked below
  // is one tile further out, at (4, 28).
  EXPECT_EQ(figures[first].dest_x, 3);
  EXPECT_EQ(figures[first].dest_y, 29);
  EXPECT_EQ(figures[first].loads_bought, 12);
  EXPECT_EQ(buildings[d].ship_id, first);
  EXPECT_EQ(figures[second].action, 113) << "the dock is taken: a waiting place";
  EXPECT_EQ(figures[second].dest_x, 4);
  EXPECT_EQ(figures[second].dest_y, 28);
  for (int t = 0; t < 1000 && figures[first].action == 111; t++)
    figUpdateAll();
  EXPECT_EQ(figures[first].action, 112) << "moored";
  // The ship turns only in a tick spent moored, so one more is needed after the action becomes
  // 112.
  figUpdateAll();
  EXPECT_EQ(figures[first].direction, 2) << "facing by the dock's water side";
}

TEST_F(Ship, ALostShipIsReportedOnceUntilAShipMoors) {
  dock(32, 45); // its berth (33, 44) lies on land: no ship gets there
  for (int n = 0; n < 2; n++) {
    int32_t id = ship(2, 0, 111);
    // Drops any reservation left by the ship before, so that both rounds start alike.
    buildings[cityPlayed().docks_list[0]].ship_id = 0;
    figures[id].target_building = cityPlayed().docks_list[0];
    figures[id].dest_x = 33;
    figures[id].dest_y = 44;
    for (int t = 0; t < 5 && figures[id].state != FIGURE_STATE_FREE; t++)
      figUpdateAll();
    EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE) << n;
  }
  EXPECT_EQ(postedCount(MESSAGE_SHIP_CANNOT_REACH_DOCK), 1);
  int32_t moored = ship(2, 0, 112);
  figures[moored].target_building = cityPlayed().docks_list[0];
  // The dock must name this ship as its holder, or the ship would be sent away instead of staying
  // moored.
  buildings[cityPlayed().docks_list[0]].ship_id = static_cast<int16_t>(moored);
  figUpdateAll();
  EXPECT_EQ(ship_lost_reported, 0);
  figures[moored].state = FIGURE_STATE_REMOVE;
  figUpdateAll();
  // The moored ship has cleared ship_lost_reported, so this third lost ship posts a message again:
  // two in all for three losses.
  int32_t id = ship(2, 0, 111);
  figures[id].target_building = cityPlayed().docks_list[0];
  figures[id].dest_x = 33;
  figures[id].dest_y = 44;
  for (int t = 0; t < 5; t++)
    figUpdateAll();
  EXPECT_EQ(postedCount(MESSAGE_SHIP_CANNOT_REACH_DOCK), 2);
}

TEST_F(Ship, AMooredShipLeavesWhenItsDockersIdleTenTicksOrItsDockStops) {
  int32_t d = dock(2, 30);
  int32_t id = ship(3, 29, 112);
  figures[id].target_building = static_cast<int16_t>(d);
  buildings[d].ship_id = static_cast<int16_t>(id);
  int32_t docker = figCreate(1, FIGURE_DOCKER, 10, 10, 0);
  figures[docker].action = 133; // taking a load off the ship
  // Dock and docker point at each other, through agent_for here and dockers[0] below, so the ship
  // can find whether its docker is at work.
  figures[docker].agent_for = static_cast<int16_t>(d);
  buildings[d].dockers[0] = static_cast<int16_t>(docker);
  // Thirty ticks are well past the idle limit of ten, so a ship still moored shows that a working
  // docker holds it.
  for (int t = 0; t < 30; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].action, 112) << "its docker works";
  figures[docker].action = FIGURE_ACTION_DOCKER_CREATED;
  // A value other than 0, so that the check after the ship leaves shows it was cleared.
  buildings[d].dock_busy = 100;
  for (int t = 0; t < 9; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].action, 112);
  EXPECT_EQ(figures[id].ship_idle, 9);
  figUpdateAll();
  // The ninth idle tick leaves the ship moored and the tenth sends it off, with its idle count
  // back at 0 and the river entry as its goal.
  EXPECT_EQ(figures[id].action, 115);
  EXPECT_EQ(figures[id].ship_idle, 0);
  EXPECT_EQ(buildings[d].dock_busy, 0);
  EXPECT_EQ(figures[id].dest_x, 2);
  EXPECT_EQ(figures[id].dest_y, 0);

  // A dock without workers sends its ship away at once, and so does another ship's reservation.
  for (int16_t employees : {0, 5}) {
    int32_t s = ship(3, 29, 112);
    figures[s].target_building = static_cast<int16_t>(d);
    buildings[d].employees = employees;
    // (The other ship is moored: the dockers let go of a ship that leaves.)
    int32_t holder = employees ? ship(3, 28, 112) : s;
    figures[holder].target_building = static_cast<int16_t>(d);
    buildings[d].ship_id = static_cast<int16_t>(holder);
    // The docker is at work again, so idleness can't be what sends the ship away within the single
    // tick.
    figures[docker].action = 133;
    figUpdateAll();
    EXPECT_EQ(figures[s].action, 115) << employees;
  }
  for (int t = 0; t < 1000 && figures[id].state != FIGURE_STATE_FREE; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE) << "it sailed out at the river entry";
}

} // namespace
