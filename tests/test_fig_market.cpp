// test_fig_market.cpp: the market buyer and its porters on a street: food fetched from a
// granary, goods from a warehouse, and a buyer that finds nothing to take.
#include <gtest/gtest.h>

#include "econ_fixture.h"
#include "fig_fixture.h"
#include "figures/fig_local.h"
#include "sim/store.h"

namespace {

using namespace qzt;

// A street along y = 10 from the entry at x = 2 to the exit at x = 37; a market north of it at
// x = 10 and a granary or warehouse south of it at x = 20.
class MarketBuyer : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    figRoad(2, 10, 37, 10);
    figEntryExit(2, 10, 37, 10);
    market = figBuilding(BUILDING_MARKET, 10, 8);
  }
  // A buyer sent from the market's road tile to the supplier's road tile for the slot.
  int32_t sendBuyer(int32_t supplier, int32_t slot, int32_t road_x) {
    int32_t id = figAt(FIGURE_MARKET_BUYER, 10, 10, FIGURE_ACTION_BUYER_GOING, market);
    figures[id].target_building = static_cast<int16_t>(supplier);
    figures[id].buy_item = static_cast<uint8_t>(slot);
    figures[id].dest_x = static_cast<uint8_t>(road_x);
    figures[id].dest_y = 10;
    buildings[market].subagent = static_cast<int16_t>(id);
    return id;
  }
  // Runs until the buyer and its porters are gone; the most porters seen at once.
  int runTrip(int32_t buyer) {
    int most = 0;
    for (int t = 0; t < 3000; t++) {
      figRunTicks(1);
      int porters = figCount(FIGURE_DELIVERY_BOY);
      most = porters > most ? porters : most;
      if (figures[buyer].state == FIGURE_STATE_FREE && porters == 0)
        break;
    }
    return most;
  }
  int32_t market = 0;
};

TEST_F(MarketBuyer, FetchesWheatWithAPorterPerLoad) {
  int32_t granary = figBuilding(BUILDING_GRANARY, 20, 11);
  buildings[granary].inventory[1 + RESOURCE_WHEAT] = 1000;
  buildings[granary].inventory[1] = 1400;
  buildings[market].market_stock[0] = 350;
  int32_t buyer = sendBuyer(granary, 0, 21);
  EXPECT_EQ(runTrip(buyer), 4); // (800 - 350) / 100 loads
  EXPECT_EQ(buildings[market].market_stock[0], 750);
  EXPECT_EQ(storeGranaryAmount(granary, RESOURCE_WHEAT), 600);
  EXPECT_EQ(buildings[granary].inventory[1], 1800);
}

TEST_F(MarketBuyer, TakesNothingWhenTheMarketHasEnough) {
  int32_t granary = figBuilding(BUILDING_GRANARY, 20, 11);
  buildings[granary].inventory[1 + RESOURCE_FRUIT] = 1000;
  buildings[market].market_stock[2] = 600;
  int32_t buyer = sendBuyer(granary, 2, 21);
  int arrived_at = -1;
  for (int t = 0; t < 3000 && figures[buyer].state != FIGURE_STATE_FREE; t++) {
    figRunTicks(1);
    if (figures[buyer].state == FIGURE_STATE_FREE)
      arrived_at = t;
  }
  EXPECT_EQ(figCount(FIGURE_DELIVERY_BOY), 0);
  EXPECT_EQ(buildings[market].market_stock[2], 600);
  EXPECT_EQ(storeGranaryAmount(granary, RESOURCE_FRUIT), 1000);
  EXPECT_LT(arrived_at, 15 * 12) << "removed at the granary, not back at the market";
}

TEST_F(MarketBuyer, FetchesAtMostTwoLoadsOfGoods) {
  int32_t warehouse = econt::econWarehouse(20, 11);
  buildings[warehouse].employees = static_cast<int16_t>(modelBuilding(BUILDING_WAREHOUSE).laborers);
  storeAddLoad(1, warehouse, RESOURCE_POTTERY);
  int32_t buyer = sendBuyer(warehouse, 7, 20);
  EXPECT_EQ(runTrip(buyer), 1);
  EXPECT_EQ(buildings[market].market_stock[7], 100);
  EXPECT_EQ(storeWarehouseAmount(warehouse, RESOURCE_POTTERY), 0);

  for (int i = 0; i < 5; i++)
    storeAddLoad(1, warehouse, RESOURCE_OIL);
  buyer = sendBuyer(warehouse, 5, 20);
  EXPECT_EQ(runTrip(buyer), 2);
  EXPECT_EQ(buildings[market].market_stock[5], 200);
  EXPECT_EQ(storeWarehouseAmount(warehouse, RESOURCE_OIL), 3);
}

TEST_F(MarketBuyer, PortersOfAFallenLeaderLoseTheirLoads) {
  int32_t granary = figBuilding(BUILDING_GRANARY, 20, 11);
  buildings[granary].inventory[1 + RESOURCE_MEAT] = 300;
  int32_t buyer = sendBuyer(granary, 3, 21);
  for (int t = 0; t < 3000 && figCount(FIGURE_DELIVERY_BOY) == 0; t++)
    figRunTicks(1);
  ASSERT_EQ(figCount(FIGURE_DELIVERY_BOY), 3);
  figures[buyer].action = FIGURE_ACTION_DYING;
  figRunTicks(2);
  EXPECT_EQ(figCount(FIGURE_DELIVERY_BOY), 0);
  EXPECT_EQ(buildings[market].market_stock[3], 0);
}

} // namespace
