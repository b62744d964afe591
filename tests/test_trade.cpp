// test_trade.cpp: what the city may export, import and obtain; the trader records; the sending of
// caravans and ships by trade level, timers, docks and cuts; the caravan's warehouse and one load
// bought and sold at the trade prices with the ledger and the route limits; the dockers'
// warehouses and loads.
#include <gtest/gtest.h>

#include "sim/city_count.h"
#include "sim/msg.h"
#include "sim/sim.h"
#include "trade_fixture.h"

using namespace tradet;
using econt::econSpace;
using econt::econWarehouse;

namespace {

// Each test starts from the same reset city record and adds only the trade cities, warehouses and
// traders it needs. The money checks rest on the starting treasury of 1000, and the caravan
// position checks on the entry point (59, 30).
class Trade : public ::testing::Test {
protected:
  // The reset has to come first, because the values set after it are the ones the tests count
  // from.
  void SetUp() override {
    tradeReset();
    c().population = 500;
    c().treasury = 1000;
    c().entry_x = 59;
    c().entry_y = 30;
    // These counts feed the clay limit and the wine sources, so values left by another test would
    // shift both results.
    std::memset(industry_active, 0, sizeof(industry_active));
    std::memset(industry_total, 0, sizeof(industry_total));
  }
  static city_record& c() { return cityPlayed(); }
  // Space i of the warehouse holding loads of the resource, counted in the city's stock.
  static void fill(int32_t warehouse, int i, int32_t r, int loads) {
    // The space's contents are replaced while the city's stock is added to, so filling a space
    // that already holds goods leaves the earlier loads in the stock count.
    building& s = buildings[econSpace(warehouse, i)];
    s.sub_type = static_cast<int16_t>(r);
    s.goods = static_cast<int16_t>(loads);
    c().warehouse_stock[r] = static_cast<int16_t>(c().warehouse_stock[r] + loads);
  }
  // A caravan of the trade city in slot at (x, y).
  static int32_t caravan(int32_t slot, int x = 40, int y = 14) {
    // The figure is created without a trade city, so the slot is written by hand afterwards.
    int32_t id = figCreate(1, FIGURE_TRADE_CARAVAN, x, y, 0);
    figures[id].trade_city = static_cast<uint8_t>(slot);
    return id;
  }
};

TEST_F(Trade, TheStartingPricesByResource) {
  // Each row is the import price, then the export price, and its index is the resource number. The
  // city pays the first and earns the second, so a load of wheat costs 28 to import and brings 22
  // when exported.
  const int32_t prices[RESOURCE_COUNT][2] = {{0, 0},     {28, 22},   {38, 30},   {38, 30},  {42, 34},  {44, 36},
                                             {44, 36},   {215, 160}, {180, 140}, {60, 40},  {50, 35},  {40, 30},
                                             {200, 140}, {250, 180}, {200, 150}, {180, 140}};
  // One price is spoiled beforehand, so the check fails if the reset leaves existing prices alone.
  trade_prices[RESOURCE_WINE].export_price = 1;
  tradeResetPrices();
  for (int r = 0; r < RESOURCE_COUNT; r++) {
    EXPECT_EQ(trade_prices[r].import_price, prices[r][0]) << r;
    EXPECT_EQ(trade_prices[r].export_price, prices[r][1]) << r;
  }
}

TEST_F(Trade, ExportsNeedTheStatusStockAboveWhatIsKeptAndRoomOnTheRoute) {
  tradeCity(2, 1, {}, {RESOURCE_POTTERY}, 15);
  c().trade_status[RESOURCE_POTTERY] = TRADE_STATUS_EXPORT;
  c().export_over[RESOURCE_POTTERY] = 6;
  c().warehouse_stock[RESOURCE_POTTERY] = 6;
  // The stock must exceed the amount kept back, not merely reach it: with 6 kept, a stock of 6
  // allows no export and 7 allows one.
  EXPECT_EQ(tradeCanExport(1, 2, RESOURCE_POTTERY), 0) << "a stock equal to what is kept back";
  c().warehouse_stock[RESOURCE_POTTERY] = 7;
  EXPECT_EQ(tradeCanExport(1, 2, RESOURCE_POTTERY), 1);
  EXPECT_EQ(tradeCanExport(1, 0, RESOURCE_POTTERY), 1) << "any city";
  // Traded loads are indexed by the route, here 1, and not by the city's slot, here 2. Mixing the
  // two up would test another route's limit.
  route_traded[1][RESOURCE_POTTERY] = 15;
  EXPECT_EQ(tradeCanExport(1, 2, RESOURCE_POTTERY), 0) << "the year's limit is reached";
  route_traded[1][RESOURCE_POTTERY] = 0;
  EXPECT_EQ(tradeCanExport(1, 2, RESOURCE_WINE), 0) << "the city does not buy it";
  c().trade_status[RESOURCE_POTTERY] = TRADE_STATUS_IMPORT;
  EXPECT_EQ(tradeCanExport(1, 2, RESOURCE_POTTERY), 0);
  // The price table above ends at row 15, so 16 is no resource and has to be refused.
  EXPECT_EQ(tradeCanExport(1, 2, 16), 0);
  EXPECT_EQ(tradeCanExport(7, 2, RESOURCE_POTTERY), 0) << "no such city record";
}

TEST_F(Trade, ImportsStopAtWhatTheCityNeeds) {
  tradeCity(2, 1, {RESOURCE_WINE, RESOURCE_CLAY, RESOURCE_MARBLE}, {});
  for (int32_t r : {RESOURCE_WINE, RESOURCE_CLAY, RESOURCE_MARBLE})
    c().trade_status[r] = TRADE_STATUS_IMPORT;
  struct row {
    int32_t r, population, stock, want;
  };
  // The rows bracket the point where importing stops. Wine stops at a stock of 10 for 1999 people,
  // 20 for 3000 and 40 for 7000, while marble stops at 10 even for 9000 people. Clay stops at 2
  // while no pottery is active.
  const row rows[] = {
      {RESOURCE_WINE, 3000, 19, 1}, {RESOURCE_WINE, 3000, 20, 0}, {RESOURCE_WINE, 1999, 9, 1},
      {RESOURCE_WINE, 1999, 10, 0}, {RESOURCE_WINE, 5000, 29, 1},  {RESOURCE_WINE, 7000, 39, 1},
      {RESOURCE_WINE, 7000, 40, 0}, {RESOURCE_MARBLE, 9000, 9, 1}, {RESOURCE_MARBLE, 9000, 10, 0},
      {RESOURCE_CLAY, 100, 1, 1},   {RESOURCE_CLAY, 100, 2, 0},
  };
  for (const row& r : rows) {
    c().population = r.population;
    c().warehouse_stock[r.r] = static_cast<int16_t>(r.stock);
    EXPECT_EQ(tradeCanImport(1, 2, r.r), r.want) << r.r << " " << r.population << " " << r.stock;
  }
  // The population is still 100 from the last row, so the rise of the clay limit from 2 to 8 comes
  // from the active potteries alone.
  industry_active[RESOURCE_POTTERY] = 3; // three working potteries want 8 loads of clay
  c().warehouse_stock[RESOURCE_CLAY] = 7;
  EXPECT_EQ(tradeCanImport(1, 2, RESOURCE_CLAY), 1);
  c().warehouse_stock[RESOURCE_CLAY] = 8;
  EXPECT_EQ(tradeCanImport(1, 2, RESOURCE_CLAY), 0);
  // The stock is emptied first, so the refusal below can only come from the city no longer selling
  // clay.
  c().warehouse_stock[RESOURCE_CLAY] = 0;
  empire_cities[2].sells[RESOURCE_CLAY] = 0;
  EXPECT_EQ(tradeCanImport(1, 2, RESOURCE_CLAY), 0) << "the city does not sell it";
}

TEST_F(Trade, WhatTheCityCanObtain) {
  empire_city& own = empire_cities[1];
  own.in_use = 1;
  own.city_kind = EMPIRE_CITY_OURS;
  own.sells[RESOURCE_WHEAT] = 1;
  // The last argument leaves the route closed, which separates goods somebody sells from goods the
  // city can get now.
  tradeCity(2, 1, {RESOURCE_CLAY, RESOURCE_WINE}, {RESOURCE_IRON}, 15, 0);
  EXPECT_EQ(tradeCanObtain(RESOURCE_WHEAT), 1) << "made at home";
  EXPECT_EQ(tradeCanObtain(RESOURCE_POTTERY), 0) << "the clay is sold on a closed route";
  // This variant ignores whether the route is open, so the clay on the closed route is enough for
  // pottery.
  EXPECT_EQ(tradeCanObtainAny(RESOURCE_POTTERY), 1);
  EXPECT_EQ(tradeCanObtain(RESOURCE_WINE), 0) << "wine bought is not wine made";
  EXPECT_EQ(tradeOpenCitySells(RESOURCE_CLAY), 0);
  EXPECT_EQ(tradeAnyCitySells(RESOURCE_CLAY), 1);
  // Opening the route is the only change here, so pottery becomes obtainable purely through the
  // clay it is made from.
  empire_cities[2].is_open = 1;
  EXPECT_EQ(tradeCanObtain(RESOURCE_POTTERY), 1);
  EXPECT_EQ(tradeOpenCitySells(RESOURCE_CLAY), 1);
  EXPECT_EQ(tradeOpenCityBuys(RESOURCE_IRON), 1);
  EXPECT_EQ(tradeOpenCityBuys(RESOURCE_CLAY), 0);
  own.sells[RESOURCE_VINES] = 1;
  EXPECT_EQ(tradeCanObtain(RESOURCE_WINE), 1) << "vines grow at home";
  EXPECT_EQ(tradeCanObtain(RESOURCE_VINES), 1);
  EXPECT_EQ(tradeCanObtain(0), 0);
}

TEST_F(Trade, TraderRecordsAreHandedOutInTurnAndCountAtTheTradePrices) {
  // Record 99 is the last before the numbering wraps: the caravan takes it and the next number
  // becomes 0.
  trader_next = 99;
  traders[99].imports = 5;
  int32_t a = caravan(2);
  EXPECT_EQ(figures[a].trader, 99);
  EXPECT_EQ(traders[99].imports, 0) << "cleared for its new trader";
  EXPECT_EQ(trader_next, 0);
  tradeRecordImport(a, RESOURCE_POTTERY);
  tradeRecordImport(a, RESOURCE_POTTERY);
  tradeRecordExport(a, RESOURCE_WHEAT);
  const trader& t = traders[99];
  EXPECT_EQ(t.imports, 2);
  EXPECT_EQ(t.imported[RESOURCE_POTTERY], 2);
  // Two loads of pottery at the import price of 180 make 360. The single wheat export below is
  // valued at its export price, 22.
  EXPECT_EQ(t.import_value, 360);
  EXPECT_EQ(t.exports, 1);
  EXPECT_EQ(t.exported[RESOURCE_WHEAT], 1);
  EXPECT_EQ(t.export_value, 22);
  int32_t ship = figCreate(1, FIGURE_TRADE_SHIP, 5, 5, 0);
  EXPECT_EQ(figures[ship].trader, 0);
  EXPECT_EQ(figures[figCreate(1, FIGURE_TRADE_CARAVAN_DONKEY, 5, 5, 0)].trader, 0) << "donkeys keep no record";
  // The donkey's trader number of 0 equals the ship's record number, so that check alone proves
  // little. The counter staying at 1 shows that the donkey took no record.
  EXPECT_EQ(trader_next, 1);
}

TEST_F(Trade, TheYearEndClearsTheTradedLoadsOfOpenRoutes) {
  tradeCity(2, 1, {RESOURCE_WINE}, {});
  // The final 0 closes this route, which is why its 7 traded loads survive the reset.
  tradeCity(3, 2, {RESOURCE_WINE}, {}, 40, 0);
  route_traded[1][RESOURCE_WINE] = 12;
  route_traded[2][RESOURCE_WINE] = 7;
  tradeResetTraded();
  EXPECT_EQ(route_traded[1][RESOURCE_WINE], 0);
  EXPECT_EQ(route_traded[2][RESOURCE_WINE], 7);
}

TEST_F(Trade, ACaravanComesEveryFewWeeksWithTwoDonkeys) {
  tradeCity(2, 1, {RESOURCE_WINE}, {RESOURCE_POTTERY}, 25);
  // Four passes only bring the timer down to 0. The trader leaves on the next pass, which finds it
  // already at 0, so a city sends one every five passes at the earliest.
  for (int pass = 0; pass < 4; pass++)
    tradeSpawnTraders();
  EXPECT_EQ(empire_cities[2].trader_timer, 0);
  EXPECT_EQ(figCount(), 0);
  EXPECT_EQ(c().land_trade_cities, 1);
  tradeSpawnTraders();
  int32_t leader = empire_cities[2].trader_figure_ids[0];
  ASSERT_NE(leader, 0);
  const figure& f = figures[leader];
  EXPECT_EQ(f.type, FIGURE_TRADE_CARAVAN);
  EXPECT_EQ(f.x, 59);
  EXPECT_EQ(f.y, 30);
  EXPECT_EQ(f.action, 100);
  EXPECT_EQ(f.timer, 10);
  EXPECT_EQ(f.trade_city, 2);
  EXPECT_EQ(empire_cities[2].trader_timer, 4);
  // The donkeys are created straight after the leader, so their numbers follow its own. They form
  // a chain: the first follows the caravan and the second follows the first donkey. Only the
  // caravan carries the trade city.
  EXPECT_EQ(figures[leader + 1].type, FIGURE_TRADE_CARAVAN_DONKEY);
  EXPECT_EQ(figures[leader + 1].leader, leader);
  EXPECT_EQ(figures[leader + 2].leader, leader + 1);
  EXPECT_EQ(figures[leader + 2].trade_city, 0);
  EXPECT_EQ(tradeCityLevel(2), 2);
  // Level 2 allows a second caravan after the timer, and no third.
  for (int pass = 0; pass < 5; pass++)
    tradeSpawnTraders();
  EXPECT_NE(empire_cities[2].trader_figure_ids[1], 0);
  // Twenty passes are four full timer cycles, so a third slot still empty means that the level
  // holds the city back and not the timer.
  for (int pass = 0; pass < 20; pass++)
    tradeSpawnTraders();
  EXPECT_EQ(empire_cities[2].trader_figure_ids[2], 0);
  EXPECT_EQ(figCount(FIGURE_TRADE_CARAVAN), 2);
  // Its caravan gone, the city sends another.
  figDelete(leader);
  // Five passes cover a full timer cycle, so the freed slot is filled again wherever the timer
  // stood when the caravan was deleted.
  for (int pass = 0; pass < 5; pass++)
    tradeSpawnTraders();
  EXPECT_EQ(figCount(FIGURE_TRADE_CARAVAN), 2);
}

TEST_F(Trade, TheTradeLevelIsTheRoundedUpAverageOfTheLimits) {
  struct row {
    std::vector<int32_t> limits;
    int32_t level;
  };
  // Single limits of 15 and 40 give levels 1 and 3. Mixed limits round up: {15, 25} gives 2 and
  // {15, 0} still gives 1, while {0, 0} gives 0.
  for (const row& r : {row{{15}, 1}, row{{40}, 3}, row{{15, 25}, 2}, row{{15, 15, 40}, 2}, row{{15, 0}, 1},
                       row{{0, 0}, 0}, row{{25, 40, 40}, 3}}) {
    // Every row reuses slot 4 and route 3, so the setup has to clear the previous row. A third
    // limit of 40 left over from {15, 15, 40} would lift {15, 0} from level 1 to 2.
    empire_city& city = tradeCity(4, 3, {}, {});
    for (size_t i = 0; i < r.limits.size(); i++) {
      city.buys[1 + i] = 1;
      route_limits[3][1 + i] = r.limits[i];
    }
    EXPECT_EQ(tradeCityLevel(4), r.level);
  }
  // Level 1 keeps one trader on the map; level 3 three.
  tradeReset();
  tradeCity(2, 1, {RESOURCE_WINE}, {}, 15);
  // Forty passes are eight timer cycles, far more than the level needs, so the count shows the cap
  // and not a lack of time.
  for (int pass = 0; pass < 40; pass++)
    tradeSpawnTraders();
  EXPECT_EQ(figCount(FIGURE_TRADE_CARAVAN), 1);
  tradeReset();
  tradeCity(2, 1, {RESOURCE_WINE}, {}, 40);
  for (int pass = 0; pass < 40; pass++)
    tradeSpawnTraders();
  EXPECT_EQ(figCount(FIGURE_TRADE_CARAVAN), 3);
}

TEST_F(Trade, OneTraderAPassAndNoneWhileTheRouteIsCutOrClosed) {
  tradeCity(2, 1, {RESOURCE_WINE}, {});
  tradeCity(3, 2, {RESOURCE_OIL}, {});
  tradeCity(4, 3, {RESOURCE_OIL}, {}, 40, 0); // closed
  // With both timers at 0 the two cities are due in the same pass, yet only one trader leaves; the
  // other has to wait for the next pass.
  empire_cities[2].trader_timer = 0;
  empire_cities[3].trader_timer = 0;
  tradeSpawnTraders();
  EXPECT_EQ(figCount(FIGURE_TRADE_CARAVAN), 1);
  tradeSpawnTraders();
  EXPECT_EQ(figCount(FIGURE_TRADE_CARAVAN), 2);
  // The closed third city is not counted.
  EXPECT_EQ(c().land_trade_cities, 2);
  c().land_trade_cut_weeks = 10;
  // Each pass takes one week off the cut, so nine passes leave 1 of 10. That is longer than a
  // five-pass timer cycle, so it is the cut that keeps new caravans away.
  for (int pass = 0; pass < 9; pass++)
    tradeSpawnTraders();
  EXPECT_EQ(figCount(FIGURE_TRADE_CARAVAN), 2);
  EXPECT_EQ(c().land_trade_cut_weeks, 1);
}

TEST_F(Trade, ASeaCityNeedsADockAndARiverEntry) {
  tradeCity(2, 1, {RESOURCE_WINE}, {}, 40, 1, 1);
  int sent = 0;
  // The missing-dock message repeats every 385 passes, and 800 passes are enough for three of
  // them; a fourth would come at pass 1156.
  for (int pass = 0; pass < 800; pass++)
    tradeSpawnTraders();
  sent = figCount();
  EXPECT_EQ(sent, 0) << "no dock, no ship";
  EXPECT_EQ(postedCount(MESSAGE_NO_WORKING_DOCK), 3) << "passes 1, 386 and 771";
  EXPECT_EQ(c().sea_trade_cities, 0);
  c().nof_docks = 1;
  for (int pass = 0; pass < 40; pass++)
    tradeSpawnTraders();
  EXPECT_EQ(figCount(), 0) << "no river entry";
  EXPECT_EQ(c().sea_trade_cities, 0);
  scenario_active.river_entry = {3, 0};
  // The 840 blocked passes did not use up the city's timer. It starts running only once both the
  // dock and the river entry exist, so four more passes are needed before the ship can leave on
  // the fifth.
  for (int pass = 0; pass < 4; pass++)
    tradeSpawnTraders();
  EXPECT_EQ(c().sea_trade_cities, 1);
  EXPECT_EQ(figCount(), 0) << "the city's timer runs first";
  tradeSpawnTraders();
  int32_t ship = empire_cities[2].trader_figure_ids[0];
  ASSERT_NE(ship, 0);
  EXPECT_EQ(figures[ship].type, FIGURE_TRADE_SHIP);
  EXPECT_EQ(figures[ship].action, 110);
  EXPECT_EQ(figures[ship].x, 3);
  // A ship restarts the timer at 30, where a caravan restarts it at 4.
  EXPECT_EQ(empire_cities[2].trader_timer, 30);
}

TEST_F(Trade, WineSourcesCountTheWorkshopsAndTheWineImported) {
  tradeCity(2, 1, {RESOURCE_WINE}, {});
  tradeCity(3, 2, {RESOURCE_WINE}, {});
  tradeSpawnTraders();
  // Two open cities sell wine, but without the import status neither counts as a source.
  EXPECT_EQ(c().wine_sources, 0);
  industry_total[RESOURCE_WINE] = 2;
  c().trade_status[RESOURCE_WINE] = TRADE_STATUS_IMPORT;
  tradeSpawnTraders();
  // Two workshops plus one for imported wine make 3. The second city selling wine adds nothing.
  EXPECT_EQ(c().wine_sources, 3);
}

TEST_F(Trade, ACaravanBuysAndSellsAtTheTradePrices) {
  tradeCity(2, 1, {RESOURCE_WHEAT}, {RESOURCE_POTTERY}, 15);
  c().trade_status[RESOURCE_POTTERY] = TRADE_STATUS_EXPORT;
  c().trade_status[RESOURCE_WHEAT] = TRADE_STATUS_IMPORT;
  int32_t w = econWarehouse(10, 10);
  fill(w, 0, RESOURCE_POTTERY, 2);
  int32_t id = caravan(2);
  EXPECT_EQ(tradeWarehouseHasExport(id, 1, w, 2), 1);
  // Buying is seen from the caravan's side, so it is an export for the city: 1000 + 140 = 1140.
  // The wheat sold further down costs 28 and leaves 1112.
  EXPECT_EQ(tradeCaravanBuy(1, w, 2), RESOURCE_POTTERY);
  EXPECT_EQ(c().treasury, 1140);
  EXPECT_EQ(c().ledger_exports_this_year, 140);
  EXPECT_EQ(buildings[econSpace(w, 0)].goods, 1);
  EXPECT_EQ(c().warehouse_stock[RESOURCE_POTTERY], 1);
  EXPECT_EQ(tradeWarehouseTakesImport(id, 1, w, 2), 1);
  EXPECT_EQ(tradeCaravanSell(1, w, 2), RESOURCE_WHEAT);
  EXPECT_EQ(c().treasury, 1112);
  EXPECT_EQ(c().ledger_imports_this_year, 28);
  EXPECT_EQ(buildings[econSpace(w, 1)].sub_type, RESOURCE_WHEAT) << "the first empty space";
  EXPECT_EQ(c().warehouse_stock[RESOURCE_WHEAT], 1);
  EXPECT_EQ(c().trade_import_resource, RESOURCE_WHEAT + 1) << "the rotation moves on";
  // The last pottery load empties its space.
  EXPECT_EQ(tradeCaravanBuy(1, w, 2), RESOURCE_POTTERY);
  // An emptied space must lose its resource as well as its loads, or it could not be used for
  // other goods.
  EXPECT_EQ(buildings[econSpace(w, 0)].sub_type, RESOURCE_NONE);
  EXPECT_EQ(tradeWarehouseHasExport(id, 1, w, 2), 0);
  EXPECT_EQ(tradeCaravanBuy(1, w, 2), 0);
  // With the exports blessed a load of wheat earns 44.
  c().trade_status[RESOURCE_WHEAT] = TRADE_STATUS_EXPORT;
  // So far the city only sold wheat, so it must also be made a buyer before the export can go
  // through.
  empire_cities[2].buys[RESOURCE_WHEAT] = 1;
  fill(w, 2, RESOURCE_WHEAT, 1);
  c().export_price_doubled = 1;
  int32_t before = c().treasury;
  EXPECT_EQ(tradeCaravanBuy(1, w, 2), RESOURCE_WHEAT);
  EXPECT_EQ(c().treasury - before, 44);
}

TEST_F(Trade, TheCaravanChoosesTheWarehouseWithTheMostToTrade) {
  tradeCity(2, 1, {RESOURCE_WHEAT}, {RESOURCE_POTTERY});
  c().trade_status[RESOURCE_POTTERY] = TRADE_STATUS_EXPORT;
  int32_t near_empty = econWarehouse(35, 10); // nothing to sell and nothing imported: no candidate
  int32_t far_stock = econWarehouse(5, 10);
  fill(far_stock, 3, RESOURCE_POTTERY, 4);
  fill(far_stock, 4, RESOURCE_POTTERY, 4);
  int32_t id = caravan(2);
  // The nearer warehouse is passed over because it offers nothing to trade. The search also leaves
  // the chosen warehouse's position in the map query variables and fills the tables of exportable
  // and importable goods.
  EXPECT_EQ(tradeFindCaravanWarehouse(id, 40, 14, 2, -1), far_stock);
  EXPECT_EQ(map_query_x, 5);
  EXPECT_EQ(map_query_y, 10);
  EXPECT_EQ(trade_exportable[RESOURCE_POTTERY], 1);
  // Imports make an empty warehouse worth the way.
  c().trade_status[RESOURCE_WHEAT] = TRADE_STATUS_IMPORT;
  // The far warehouse still holds eight loads of pottery, but once empty spaces count for imports,
  // the warehouse five tiles away outweighs it.
  EXPECT_EQ(tradeFindCaravanWarehouse(id, 40, 14, 2, -1), near_empty);
  EXPECT_EQ(trade_importable[RESOURCE_WHEAT], 1);
  // A warehouse refusing the wheat, or emptying, gets nothing for its empty spaces.
  econt::econSetting(near_empty).resource_state[RESOURCE_WHEAT] = STORAGE_REFUSE;
  EXPECT_EQ(tradeFindCaravanWarehouse(id, 40, 14, 2, -1), far_stock);
  // Accepting wheat again makes the emptying order the only reason left for refusal.
  econt::econSetting(near_empty).resource_state[RESOURCE_WHEAT] = STORAGE_ACCEPT;
  econt::econSetting(near_empty).empty_all = 1;
  EXPECT_EQ(tradeFindCaravanWarehouse(id, 40, 14, 2, -1), far_stock);
  EXPECT_EQ(tradeWarehouseTakesImport(id, 1, near_empty, 2), 0);
  // A caravan that took eight loads buys no more.
  figures[id].loads_sold = 8;
  // Imports are switched off too, since empty spaces would otherwise still make a warehouse worth
  // visiting for a caravan that can buy no more.
  c().trade_status[RESOURCE_WHEAT] = 0;
  EXPECT_EQ(tradeFindCaravanWarehouse(id, 40, 14, 2, -1), 0);
  EXPECT_EQ(tradeWarehouseHasExport(id, 1, far_stock, 2), 0);
}

TEST_F(Trade, ARouteOfFifteenStopsAfterItsFifteenthLoad) {
  tradeCity(2, 1, {}, {RESOURCE_POTTERY}, 15);
  c().trade_status[RESOURCE_POTTERY] = TRADE_STATUS_EXPORT;
  int32_t w = econWarehouse(10, 10);
  for (int i = 0; i < 5; i++)
    fill(w, i, RESOURCE_POTTERY, 4);
  int loads = 0;
  // The purchase does not count against the route by itself, so the caller records each load.
  // Without that call the loop would run past 15 and go on into the 20 loads in stock.
  while (tradeCaravanBuy(1, w, 2)) {
    tradeCountLoad(2, RESOURCE_POTTERY);
    loads++;
  }
  EXPECT_EQ(loads, 15);
  EXPECT_EQ(route_traded[1][RESOURCE_POTTERY], 15);
  EXPECT_EQ(c().warehouse_stock[RESOURCE_POTTERY], 5);
}

TEST_F(Trade, WhenNoSpaceTakesTheRotationsResourceTheSecondRotationTries) {
  tradeCity(2, 1, {RESOURCE_WHEAT, RESOURCE_OIL}, {});
  c().trade_status[RESOURCE_WHEAT] = TRADE_STATUS_IMPORT;
  c().trade_status[RESOURCE_OIL] = TRADE_STATUS_IMPORT;
  int32_t w = econWarehouse(10, 10);
  // All eight spaces are occupied, so wheat has nowhere to go. Space 5 already holds two loads of
  // oil and can take a third.
  for (int i = 0; i < 8; i++)
    fill(w, i, i == 5 ? RESOURCE_OIL : RESOURCE_MARBLE, i == 5 ? 2 : 1);
  c().warehouse_stock[RESOURCE_MARBLE] = 0;
  c().trade_import_resource = RESOURCE_WHEAT;
  EXPECT_EQ(tradeCaravanSell(1, w, 2), RESOURCE_OIL);
  EXPECT_EQ(buildings[econSpace(w, 5)].goods, 3);
  EXPECT_EQ(c().trade_import_resource2, RESOURCE_OIL);
  EXPECT_EQ(c().trade_import_resource, RESOURCE_WHEAT) << "the first rotation stays on what found no room";
}

TEST_F(Trade, DockersFindWarehousesOnTheirNetworkAndMoveLoads) {
  tradeCity(2, 1, {RESOURCE_WINE}, {RESOURCE_OIL}, 15, 1, 1);
  c().trade_status[RESOURCE_WINE] = TRADE_STATUS_IMPORT;
  c().trade_status[RESOURCE_OIL] = TRADE_STATUS_EXPORT;
  int32_t other_network = econWarehouse(30, 10, 2);
  int32_t w = econWarehouse(10, 10, 1);
  fill(w, 0, RESOURCE_OIL, 3);
  fill(other_network, 0, RESOURCE_OIL, 4);
  // The search moves on from the stored resource before it tests, so starting one below wine makes
  // wine the first good tried.
  c().docker_import_resource = RESOURCE_WINE - 1;
  EXPECT_EQ(tradeFindDockerImportWarehouse(20, 20, 2, 5, 1), w);
  EXPECT_EQ(c().docker_import_resource, RESOURCE_WINE);
  // The position is the same and only the network number differs, so the network decides which
  // warehouse is found.
  EXPECT_EQ(tradeFindDockerImportWarehouse(20, 20, 2, 5, 2), other_network);
  // The rotation goes all the way round and comes back to wine.
  EXPECT_EQ(c().docker_import_resource, RESOURCE_WINE) << "the only importable good";
  // Unlike the caravan's purchase, a docker's unloading and loading update the route's traded
  // loads themselves, so a caller must not count them again.
  EXPECT_EQ(tradeDockerUnload(w, RESOURCE_WINE, 2), 1);
  EXPECT_EQ(c().treasury, 1000 - 215);
  EXPECT_EQ(c().ledger_imports_this_year, 215);
  EXPECT_EQ(route_traded[1][RESOURCE_WINE], 1);
  // Space 0 holds oil, and a space keeps to one resource, so the wine goes into the next empty
  // one.
  EXPECT_EQ(buildings[econSpace(w, 1)].sub_type, RESOURCE_WINE);

  EXPECT_EQ(tradeFindDockerExportWarehouse(20, 20, 2, 5, 1), w);
  EXPECT_EQ(c().docker_export_resource, RESOURCE_OIL);
  EXPECT_EQ(tradeDockerLoad(w, RESOURCE_OIL, 2), 1);
  EXPECT_EQ(c().ledger_exports_this_year, 140);
  EXPECT_EQ(route_traded[1][RESOURCE_OIL], 1);
  EXPECT_EQ(buildings[econSpace(w, 0)].goods, 2);
  EXPECT_EQ(tradeDockerLoad(w, RESOURCE_WINE + 5, 2), 0) << "no such load";
  EXPECT_EQ(tradeDockerUnload(buildings[w].next_part_id, RESOURCE_WINE, 2), 1) << "a space names its warehouse";
  // A full warehouse takes nothing more.
  for (int i = 1; i < 8; i++)
    fill(w, i, RESOURCE_MARBLE, 4);
  // Space 0 has room, with two loads of oil, but wine cannot join oil and the other seven spaces
  // hold marble. The route has taken only 2 of its 15 loads of wine, so the limit is not the
  // cause.
  EXPECT_EQ(tradeDockerUnload(w, RESOURCE_WINE, 2), 0);
  EXPECT_EQ(tradeDockerUnload(0, RESOURCE_WINE, 2), 0);
}

} // namespace
