// test_ind.cpp: industry and markets: weekly production, blight and blessing, the cart's load,
// and the market's choice of item and supplier.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "econ_fixture.h"
#include "engine/gfx_image.h"
#include "map/map.h"
#include "sim/city.h"
#include "sim/ind.h"
#include "sim/scn.h"
#include "sim/store.h"

namespace {

// A producer keeps its progress in the first inventory slot. Returning a reference lets the tests
// set it as well as read it. Granaries use the same array differently, as the Market fixture
// shows.
int16_t& progress(int32_t id) { return buildings[id].inventory[0]; }

class Industry : public ::testing::Test {
protected:
  void SetUp() override { econt::econReset(); }
  // Producers stand in a row at y 10, four tiles apart so that they do not overlap. An acc of 0
  // makes a building without access, which produces nothing however many employees it has.
  int32_t producer(int32_t type, int32_t employees, int32_t acc = 3) {
    int32_t id = econt::econBuilding(type, next_x, 10);
    next_x += 4;
    buildings[id].employees = static_cast<int16_t>(employees);
    buildings[id].acc = static_cast<int16_t>(acc);
    return id;
  }
  // Googletest builds a new fixture object for each test, so the row starts at 2 again; a test
  // that resets the world halfway has to set this back itself.
  int32_t next_x = 2;
};

TEST_F(Industry, WeeklyProductionByKind) {
  // A weekly pass adds one point per employee, but a quarry gets half, rounded down: 9 / 2 = 4.
  // Lacking access, employees or, for a workshop, a raw load in goods each gives 0.
  int32_t quarry = producer(BUILDING_QUARRY, 9);
  int32_t farm = producer(BUILDING_VEG_FARM, 6);
  int32_t no_access = producer(BUILDING_FIGS_FARM, 6, 0);
  int32_t idle = producer(BUILDING_CLAY, 0);
  int32_t dry_workshop = producer(BUILDING_OIL_WORKSHOP, 10);
  int32_t workshop = producer(BUILDING_WINE_WORKSHOP, 10);
  buildings[workshop].goods = 1;
  indProduce();
  EXPECT_EQ(progress(quarry), 4); // half of 9
  EXPECT_EQ(progress(farm), 6);
  EXPECT_EQ(progress(no_access), 0);
  EXPECT_EQ(progress(idle), 0);
  EXPECT_EQ(progress(dry_workshop), 0);
  EXPECT_EQ(progress(workshop), 10);
  // The fields show the growth: the first crop tile moves on a stage every 10 points.
  for (int i = 0; i < 4; i++)
    indProduce();
  // Five passes of 6 make 30 points, which is stage 3. The crop tile looked at is two rows below
  // the farm's origin, and the vegetable images start 5 into the group.
  EXPECT_EQ(map_image_id[mapOffset(buildings[farm].x, buildings[farm].y + 2)], image_groups[100] + 5 + 3);
  // Capped at 200, and at 400 for a workshop.
  progress(farm) = 198;
  // Both values are close enough to overshoot: 198 + 6 and 395 + 10 must stop at 200 and 400. The
  // workshop at 395 is not ready yet, so ready means the full amount.
  progress(workshop) = 395;
  EXPECT_FALSE(indIsReady(workshop));
  indProduce();
  EXPECT_EQ(progress(farm), 200);
  EXPECT_EQ(progress(workshop), 400);
  EXPECT_TRUE(indIsReady(farm));
  EXPECT_TRUE(indIsReady(workshop));
  // Six passes of 4 have brought the quarry to only 24.
  EXPECT_FALSE(indIsReady(quarry));
}

TEST_F(Industry, CartLeavingResetsAndUsesARawLoad) {
  int32_t workshop = producer(BUILDING_POTTERY_WORKSHOP, 10);
  int32_t farm = producer(BUILDING_WHEAT_FARM, 10);
  // With two raw loads one remains after the cart leaves, and that is what sets spare_raw_shown.
  buildings[workshop].goods = 2;
  progress(workshop) = 400;
  progress(farm) = 200;
  indResetProduction(workshop);
  indResetProduction(farm);
  EXPECT_EQ(progress(workshop), 0);
  EXPECT_EQ(buildings[workshop].goods, 1);
  EXPECT_EQ(buildings[workshop].spare_raw_shown, 1);
  EXPECT_EQ(progress(farm), 0);
  // The reset redraws the field too: wheat is back at the first image of its group.
  EXPECT_EQ(map_image_id[mapOffset(buildings[farm].x, buildings[farm].y + 2)], image_groups[100]);
  indProduce();
  // The flag lasts until the next weekly pass.
  EXPECT_EQ(buildings[workshop].spare_raw_shown, 0);
  indResetProduction(workshop);
  EXPECT_EQ(buildings[workshop].goods, 0);
  EXPECT_EQ(buildings[workshop].spare_raw_shown, 0); // it held only one
}

// A blessing makes every farm ready and counts 16 weeks down; the counter is lowered before the
// growth is doubled, so 15 weekly passes grow twice and the 16th grows once.
TEST_F(Industry, BlessedFarmGrowsTwiceForFifteenPasses) {
  // One employee each, so a pass adds 1 point normally and 2 when doubled.
  int32_t farm = producer(BUILDING_VEG_FARM, 1);
  int32_t wheat = producer(BUILDING_WHEAT_FARM, 1);
  int32_t mine = producer(BUILDING_MINE, 1);
  indBlessFarms();
  EXPECT_EQ(progress(farm), 200);
  EXPECT_EQ(buildings[farm].production_doubled_weeks, IND_BLESSED_WEEKS);
  EXPECT_EQ(progress(mine), 0);
  // The blessing has filled the farm to its cap, where no growth could be seen, so the progress is
  // emptied first.
  progress(farm) = 0;
  // The seventeenth pass shows that growth stays single once the counter has run out.
  for (int pass = 1; pass <= 17; pass++) {
    int16_t before = progress(farm);
    indProduce();
    EXPECT_EQ(progress(farm) - before, pass <= 15 ? 2 : 1) << "pass " << pass;
  }
  // The second wheat growth doubles while the counter lasts and does not lower it.
  progress(wheat) = 0;
  buildings[wheat].production_doubled_weeks = 3;
  indWheatExtraGrowth();
  EXPECT_EQ(progress(wheat), 2);
  EXPECT_EQ(buildings[wheat].production_doubled_weeks, 3);
  // In climate 1 the extra wheat growth does nothing, even with doubled weeks left.
  scenario_active.climate = 1;
  indWheatExtraGrowth();
  EXPECT_EQ(progress(wheat), 2);
}

TEST_F(Industry, BlightedFarmsStandStillBySeverity) {
  for (int32_t severity : {1, 0}) {
    SCOPED_TRACE("severity " + std::to_string(severity));
    // Each severity needs an untouched world. The reset does not know about next_x, so it is put
    // back by hand.
    econt::econReset();
    next_x = 2;
    int32_t farm = producer(BUILDING_MEAT_FARM, 5);
    int32_t wheat = producer(BUILDING_WHEAT_FARM, 5);
    progress(farm) = 150;
    // The blight must also cancel a running blessing; otherwise the growth at the end would be 10
    // instead of 5.
    buildings[farm].production_doubled_weeks = 7;
    indBlightFarms(severity);
    int32_t weeks = severity == 1 ? 48 : 4;
    EXPECT_EQ(progress(farm), 0);
    EXPECT_EQ(buildings[farm].production_doubled_weeks, 0);
    EXPECT_EQ(buildings[farm].production_stopped_weeks, weeks);
    // The counter is lowered by the weekly pass and not by the extra wheat growth. For severity 0
    // that makes four passes with three extra growths between them, and none of them may add
    // anything.
    for (int32_t pass = 0; pass < weeks; pass++) {
      if (pass > 0)
        indWheatExtraGrowth(); // tick 46 comes after the week's pass of tick 20
      indProduce();
    }
    EXPECT_EQ(progress(farm), 0);
    EXPECT_EQ(progress(wheat), 0);
    indWheatExtraGrowth(); // the last stopped week is over by tick 46
    EXPECT_EQ(progress(wheat), 5);
    indProduce();
    EXPECT_EQ(progress(farm), 5);
  }
}

// ---- markets ----

class Market : public ::testing::Test {
protected:
  // ItemOrder calls this again for each of its cases, so it has to rebuild everything from
  // econReset on.
  void SetUp() override {
    econt::econReset();
    market = econt::econBuilding(BUILDING_MARKET, 10, 10);
    granary = econt::econGranary(14, 10);
    warehouse = econt::econWarehouse(20, 10);
    for (int32_t r : {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_MEAT}) {
      buildings[granary].inventory[1 + r] = 500;
      // Slot 1 holds the free space and the foods follow from there, so each 500 put in is taken
      // off again: 2000 in all.
      buildings[granary].inventory[1] = static_cast<int16_t>(buildings[granary].inventory[1] - 500);
    }
    int i = 0;
    for (int32_t r : {RESOURCE_WINE, RESOURCE_OIL, RESOURCE_FURNITURE, RESOURCE_POTTERY}) {
      buildings[econt::econSpace(warehouse, i)].sub_type = static_cast<int16_t>(r);
      // The index moves on only here, so the line above and this one fill the same space. Each
      // good gets a space of its own with two loads.
      buildings[econt::econSpace(warehouse, i++)].goods = 2;
    }
    // A demand of 5 survives the one lowered by a choice, so goods count as wanted unless a case
    // says otherwise.
    for (int16_t& demand : buildings[market].market_demand)
      demand = 5;
  }
  int32_t market = 0, granary = 0, warehouse = 0;
};

// Market stock order: wheat, vegetables, fruit, meat, wine, oil, furniture, pottery.
struct item_case {
  // A null setup leaves the standard layout. The item is an index into the market's stock, not a
  // resource number, and market_demand has yet another order: its entry 0 is pottery.
  const char* name;
  std::array<int16_t, 8> stock;
  void (*setup)(int32_t market, int32_t granary, int32_t warehouse);
  int32_t item; // -1 none
};

TEST_F(Market, ItemOrder) {
  // The rules run in stages: a food with no stock, first to last; a good with no stock, from
  // pottery back to wine; the smallest stock below 50; then the last food under its limit, 600 for
  // wheat and 400 for the others. Items that cannot be supplied are passed over. With stocks 300,
  // 30, 40, 30 the two 30s tie and item 1 wins.
  const item_case cases[] = {
      {"empty market: wheat first", {0, 0, 0, 0, 0, 0, 0, 0}, nullptr, 0},
      {"then the next food without stock", {100, 0, 0, 0, 0, 0, 0, 0}, nullptr, 1},
      {"then pottery", {100, 100, 100, 100, 0, 0, 0, 0}, nullptr, 7},
      {"then furniture", {100, 100, 100, 100, 0, 0, 0, 100}, nullptr, 6},
      {"then oil", {100, 100, 100, 100, 0, 0, 100, 100}, nullptr, 5},
      {"then wine", {100, 100, 100, 100, 0, 100, 100, 100}, nullptr, 4},
      {"smallest stock below 50, the first on a tie", {300, 30, 40, 30, 60, 60, 60, 60}, nullptr, 1},
      {"a good below 50 counts too", {300, 300, 300, 300, 60, 60, 10, 60}, nullptr, 6},
      {"the last food under its limit", {500, 300, 300, 300, 60, 60, 60, 60}, nullptr, 3},
      {"wheat under 600, vegetables under 400", {500, 300, 500, 500, 60, 60, 60, 60}, nullptr, 1},
      {"everything above the limits", {700, 500, 500, 500, 60, 60, 60, 60}, nullptr, -1},
      {"no pottery demand: never pottery", {100, 100, 100, 100, 0, 0, 0, 0},
       [](int32_t m, int32_t, int32_t) { buildings[m].market_demand[0] = 0; }, 6},
      {"pottery kept in the warehouses", {100, 100, 100, 100, 0, 0, 0, 0},
       [](int32_t, int32_t, int32_t) { city_records[1].resource_stockpiled[RESOURCE_POTTERY] = 1; }, 6},
      {"a granary without wheat", {0, 100, 100, 100, 0, 0, 0, 0},
       [](int32_t, int32_t g, int32_t) { buildings[g].inventory[1 + RESOURCE_WHEAT] = 0; }, 7},
      {"a granary on another road network", {0, 0, 0, 0, 100, 100, 100, 100},
       [](int32_t, int32_t g, int32_t) { buildings[g].roadnet = 2; }, -1},
      {"a warehouse's network is not compared", {100, 100, 100, 100, 0, 0, 0, 0},
       [](int32_t, int32_t, int32_t w) { buildings[w].roadnet = 2; }, 7},
      {"a warehouse without road", {100, 100, 100, 100, 0, 0, 0, 0},
       [](int32_t, int32_t, int32_t w) { buildings[w].has_road_access = 0; }, 3},
      {"Rome supplies wheat", {0, 0, 0, 0, 100, 100, 100, 100},
       [](int32_t, int32_t, int32_t) { scenario_active.rome_supplies_wheat = 1; }, -1},
  };
  for (const item_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (int k = 0; k < 8; k++)
      buildings[market].market_stock[k] = c.stock[k];
    if (c.setup)
      c.setup(market, granary, warehouse);
    // The value 99 is no valid item, so finding it afterwards proves that a search without result
    // leaves the field alone.
    buildings[market].market_fetch_item = 99;
    int32_t supplier = storeMarketChooseSupplier(market);
    if (c.item < 0) {
      EXPECT_EQ(supplier, 0);
      EXPECT_EQ(buildings[market].market_fetch_item, 99);
    } else {
      EXPECT_EQ(buildings[market].market_fetch_item, c.item);
      // Items 0 to 3 are foods and come from the granary, the rest from the warehouse.
      EXPECT_EQ(supplier, c.item < 4 ? granary : warehouse);
    }
  }
}

TEST_F(Market, SupplierWithinFortyTilesAndTheNearestPerItem) {
  // Stocks of 100 are neither empty nor below 50, so the wheat set to 0 next is the one urgent
  // item.
  for (int16_t& s : buildings[market].market_stock)
    s = 100;
  buildings[market].market_stock[0] = 0;
  buildings[granary].inventory[1 + RESOURCE_WHEAT] = 0;
  int32_t far = econt::econGranary(49, 10);  // 39 tiles from the market
  int32_t near = econt::econGranary(40, 10); // 30 tiles
  buildings[far].inventory[1 + RESOURCE_WHEAT] = 100;
  EXPECT_EQ(storeMarketChooseSupplier(market), far);
  EXPECT_EQ(buildings[market].market_fetch_item, 0);
  buildings[near].inventory[1 + RESOURCE_WHEAT] = 100;
  EXPECT_EQ(storeMarketChooseSupplier(market), near);
  buildings[near].inventory[1 + RESOURCE_WHEAT] = 0;
  // Only the record is moved, which is enough because the distance is worked out from it. The
  // limit itself is excluded: 39 tiles was accepted, 40 is not.
  buildings[far].x = 50; // 40 tiles: never
  // No wheat within reach: every stock is 100, so the last food under its limit, from the
  // granary next door.
  EXPECT_EQ(storeMarketChooseSupplier(market), granary);
  EXPECT_EQ(buildings[market].market_fetch_item, 3);
}

TEST_F(Market, DemandCountersRunDownAndTheStocksRead) {
  // Choosing a supplier lowers every counter by one but not below zero: 5 becomes 4, 1 becomes 0,
  // and 0 stays.
  buildings[market].market_demand[1] = 1;
  buildings[market].market_demand[2] = 0;
  storeMarketChooseSupplier(market);
  EXPECT_EQ(buildings[market].market_demand[0], 4);
  EXPECT_EQ(buildings[market].market_demand[1], 0);
  EXPECT_EQ(buildings[market].market_demand[2], 0);
  EXPECT_EQ(buildings[market].market_demand[3], 4);
  // The two maxima cover separate halves of the stock, so the 300 of fruit does not show up among
  // the goods.
  buildings[market].market_stock[2] = 300;
  buildings[market].market_stock[6] = 7;
  EXPECT_EQ(storeMarketMaxFood(market), 300);
  EXPECT_EQ(storeMarketMaxGoods(market), 7);
  // A building that is not a market, and id 0, read as an empty stock.
  EXPECT_EQ(storeMarketMaxFood(granary), 0);
  EXPECT_EQ(storeMarketMaxFood(0), 0);
}

} // namespace
