// test_fig_dock.cpp: dockers between the ship moored at their dock and the warehouses: imports
// carried off the ship one docker at a time, exports fetched and loaded, a ship with nothing left
// to trade, a warehouse gone under a docker, and what the dock's picture and the ship's speech ask.
#include <gtest/gtest.h>

#include <initializer_list>

#include "econ_fixture.h"
#include "fig_fixture.h"
#include "figures/fig_local.h"
#include "sim/store.h"
#include "sim/trade.h"

namespace {

using namespace qzt;

constexpr uint8_t DOCKER_IDLE = 132, TAKING_IMPORT = 133, HANDING_EXPORT = 134, CARRYING_IMPORT = 135,
                  TO_EXPORT = 136, CARRYING_EXPORT = 137, RETURNING = 138;

// One tick of the dockers alone: the ship lies still at its dock.
void dockersOnly(int n = 1) {
  for (int i = 0; i < n; i++) {
    tick = (tick + 1) % 50;
    for (int32_t id = 1; id < FIGURE_COUNT; id++) {
      if (figures[id].state == FIGURE_STATE_FREE || figures[id].type != FIGURE_DOCKER)
        continue;
      current_figure = id;
      figDockerAct();
      if (figures[id].state == FIGURE_STATE_REMOVE)
        figDelete(id);
    }
  }
}

// A street along y = 10; a dock north of it at (10, 7) with its road tile (11, 10); a warehouse
// south of it at (25, 11); a ship moored at the dock with twelve loads to sell.
class Dockers : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    tradeResetPrices();
    std::memset(traders, 0, sizeof(traders));
    figRoad(2, 10, 37, 10);
    dock = econt::econBuilding(BUILDING_DOCK, 10, 7);
    warehouse = econt::econWarehouse(25, 11);
    conFixtureGrids();
    ship = figAt(FIGURE_TRADE_SHIP, 11, 5, 112);
    figures[ship].target_building = static_cast<int16_t>(dock);
    figures[ship].loads_bought = 12;
    buildings[dock].ship_id = static_cast<int16_t>(ship);
    city_record& c = cityPlayed();
    c.treasury = 1000;
    std::memset(c.trade_status, 0, sizeof(c.trade_status));
    std::memset(c.warehouse_stock, 0, sizeof(c.warehouse_stock));
    std::memset(c.export_over, 0, sizeof(c.export_over));
    c.first_warehouse_id = 0;
    c.docker_import_resource = c.docker_export_resource = 0;
  }
  int32_t docker(int slot) {
    int32_t id = figAt(FIGURE_DOCKER, 11, 10, DOCKER_IDLE, dock);
    buildings[dock].dockers[slot] = static_cast<int16_t>(id);
    return id;
  }
  int holders() {
    int n = 0;
    for (int16_t d : buildings[dock].dockers)
      n += figIdValid(d) && figures[d].action == TAKING_IMPORT && buildings[dock].dock_worker == d;
    return n;
  }
  int32_t dock = 0, warehouse = 0, ship = 0;
};

TEST_F(Dockers, OneDockerAtATimeTakesAnImportOffTheShipToTheWarehouse) {
  cityPlayed().trade_status[RESOURCE_POTTERY] = TRADE_STATUS_IMPORT;
  int32_t d[3] = {docker(0), docker(1), docker(2)};
  dockersOnly(1);
  for (int32_t id : d) {
    EXPECT_EQ(figures[id].action, TAKING_IMPORT);
    EXPECT_EQ(figures[id].resource, RESOURCE_POTTERY);
    EXPECT_EQ(figures[id].target_building, warehouse);
  }
  EXPECT_EQ(figures[ship].loads_bought, 9);
  EXPECT_EQ(figDockersAtDock(dock), 3);
  dockersOnly(1);
  EXPECT_EQ(buildings[dock].dock_worker, d[0]) << "the first at the ship holds it";
  // Each works 80 ticks at the ship in turn; the next takes the hold in the tick it is given up.
  int left_at[3] = {-1, -1, -1};
  for (int t = 3; t <= 480; t++) {
    dockersOnly(1);
    EXPECT_LE(holders(), 1) << "t " << t;
    for (int i = 0; i < 3; i++)
      if (left_at[i] < 0 && figures[d[i]].action == CARRYING_IMPORT)
        left_at[i] = t;
  }
  EXPECT_EQ(left_at[0], 81);
  EXPECT_EQ(left_at[1], 160);
  EXPECT_EQ(left_at[2], 239);
  // The three loads are in the warehouse, paid for and counted on the ship's trader.
  EXPECT_EQ(storeWarehouseAmount(warehouse, RESOURCE_POTTERY), 3);
  EXPECT_EQ(cityPlayed().treasury, 1000 - 3 * trade_prices[RESOURCE_POTTERY].import_price);
  EXPECT_EQ(traders[figures[ship].trader].exports, 3);
  EXPECT_EQ(traders[figures[ship].trader].exported[RESOURCE_POTTERY], 3);
}

TEST_F(Dockers, ADockerFetchesAnExportAndHandsItToTheShip) {
  figures[ship].loads_bought = 0;
  storeAddLoad(1, econt::econSpace(warehouse, 0), RESOURCE_OIL);
  storeAddLoad(1, econt::econSpace(warehouse, 0), RESOURCE_OIL);
  city_record& c = cityPlayed();
  c.trade_status[RESOURCE_OIL] = TRADE_STATUS_EXPORT;
  ASSERT_EQ(c.warehouse_stock[RESOURCE_OIL], 2);
  int32_t id = docker(0);
  dockersOnly(1);
  EXPECT_EQ(figures[id].action, TO_EXPORT);
  EXPECT_EQ(figures[ship].loads_sold, 1);
  int seen_carrying = 0, handed = -1;
  for (int t = 2; t <= 800 && handed < 0; t++) {
    dockersOnly(1);
    seen_carrying |= figures[id].action == CARRYING_EXPORT;
    if (figures[id].action == HANDING_EXPORT)
      handed = t;
  }
  ASSERT_GT(handed, 0);
  EXPECT_TRUE(seen_carrying);
  EXPECT_EQ(figures[id].x, 11);
  EXPECT_EQ(storeWarehouseAmount(warehouse, RESOURCE_OIL), 1);
  EXPECT_EQ(c.treasury, 1000 + trade_prices[RESOURCE_OIL].export_price);
  EXPECT_EQ(traders[figures[ship].trader].imports, 1);
  // It holds the ship and leaves it after ten ticks of double counting.
  dockersOnly(9);
  EXPECT_EQ(figures[id].action, HANDING_EXPORT);
  dockersOnly(1);
  EXPECT_EQ(figures[id].action, DOCKER_IDLE);
  dockersOnly(1);
  EXPECT_EQ(figures[id].action, TO_EXPORT) << "idle again, it takes the next load";
  EXPECT_EQ(figures[ship].loads_sold, 2);
}

TEST_F(Dockers, AShipWithNothingLeftToTradeGivesNoJobs) {
  figures[ship].loads_bought = 0;
  figures[ship].loads_sold = 12;
  cityPlayed().trade_status[RESOURCE_POTTERY] = TRADE_STATUS_IMPORT;
  storeAddLoad(1, econt::econSpace(warehouse, 0), RESOURCE_OIL);
  cityPlayed().trade_status[RESOURCE_OIL] = TRADE_STATUS_EXPORT;
  int32_t a = docker(0), b = docker(1);
  dockersOnly(30);
  EXPECT_EQ(figures[a].action, DOCKER_IDLE);
  EXPECT_EQ(figures[b].action, DOCKER_IDLE);
  EXPECT_EQ(figures[a].image, 0) << "idle dockers are drawn with their dock";
  EXPECT_EQ(figDockersAtDock(dock), 2);
}

TEST_F(Dockers, ADockerWhoseWarehouseIsGoneIsRemoved) {
  cityPlayed().trade_status[RESOURCE_POTTERY] = TRADE_STATUS_IMPORT;
  int32_t id = docker(0);
  dockersOnly(85);
  ASSERT_EQ(figures[id].action, CARRYING_IMPORT);
  buildings[warehouse].alive = BUILDING_STATE_REMOVE;
  dockersOnly(1);
  EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE);
  EXPECT_EQ(buildings[dock].dockers[0], 0);
}

TEST_F(Dockers, TheDockLetsGoOfAShipThatHasDoneItsTrading) {
  int32_t id = docker(0);
  for (int traded : {11, 12}) {
    traders[figures[ship].trader].imports = traded;
    dockersOnly(1);
    EXPECT_EQ(buildings[dock].ship_id, traded == 12 ? 0 : ship) << traded;
  }
  buildings[dock].ship_id = static_cast<int16_t>(ship);
  traders[figures[ship].trader].imports = 0;
  figures[ship].action = 115; // leaving
  dockersOnly(1);
  EXPECT_EQ(buildings[dock].ship_id, 0);
  buildings[dock].type = BUILDING_MARKET;
  dockersOnly(1);
  EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE) << "a docker belongs to a dock";
}

TEST_F(Dockers, TheShipsSpeechAsksWhatTheDockersDo) {
  int32_t a = docker(0), b = docker(1);
  EXPECT_EQ(figDockWorkKind(ship), 0);
  struct Case {
    uint8_t first, second;
    int32_t kind;
  };
  for (Case c : {Case{TAKING_IMPORT, DOCKER_IDLE, 1}, Case{DOCKER_IDLE, CARRYING_EXPORT, 2},
                 Case{RETURNING, TO_EXPORT, 1}, Case{HANDING_EXPORT, CARRYING_IMPORT, 2}}) {
    figures[a].action = c.first;
    figures[b].action = c.second;
    EXPECT_EQ(figDockWorkKind(ship), c.kind) << int(c.first) << " " << int(c.second);
  }
  figures[ship].target_building = static_cast<int16_t>(warehouse);
  EXPECT_EQ(figDockWorkKind(ship), 1) << "no dock";
}

} // namespace
