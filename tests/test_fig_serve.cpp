// test_fig_serve.cpp: the service pass at a tile corner: the houses served and counted, the
// engineer's and prefect's passes, the tax, the market's goods, temples, venues, missionaries
// and the labour access of the walker's building.
#include <gtest/gtest.h>

#include <cstring>

#include "fig_fixture.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/model.h"

namespace {

using namespace qzt;

// Calls figServe directly for one walker at a time, without running any ticks, and reads the
// effects from the building and figure records. A walker placed by at() stands still and is tied
// to the building it works for, whose acc field counts the occupied house tiles it passes.
// Ordinary walkers reach two tiles each way, so one at (10, 10) covers 8 to 12 on both axes; the
// missionary reaches four. Some walkers also leave a value in their own service_peak, which is
// kept between calls for the engineer.
class Service : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    // With the model zeroed, a house level asks for no goods and pays no tax multiplier until a
    // test fills in its row.
    std::memset(house_model, 0, sizeof(house_model));
  }
  // A walker of the type standing on (x, y) for the building.
  int32_t at(int type, int x, int y, int building = 0) { return figAt(type, x, y, 0, building); }
};

TEST_F(Service, ABarberServesTheHousesInReachOnly) {
  int32_t shop = figBuilding(BUILDING_BARBER, 30, 30);
  buildings[shop].acc = 0;
  int32_t in_reach = figHouse(0, 12, 12);
  int32_t corner = figHouse(0, 8, 8);
  // Three columns from the walker, one more than its reach.
  int32_t beyond = figHouse(0, 13, 10);
  int32_t empty = figHouse(0, 11, 11, 0);
  int32_t id = at(FIGURE_BARBER, 10, 10, shop);
  EXPECT_EQ(figServe(id, 0), 0);
  EXPECT_EQ(buildings[in_reach].service_access[9], 96);
  EXPECT_EQ(buildings[corner].service_access[9], 96);
  EXPECT_EQ(buildings[beyond].service_access[9], 0);
  EXPECT_EQ(buildings[empty].service_access[9], 0) << "a house without people is not served";
  EXPECT_EQ(buildings[in_reach].service_access[10], 0) << "only the barber's byte";
  // The two served houses count one tile each; the one out of reach and the one without people add
  // nothing.
  EXPECT_EQ(buildings[shop].acc, 2);
}

TEST_F(Service, ALargeHouseIsServedOnceAndCountedPerTile) {
  int32_t shop = figBuilding(BUILDING_CLINIC, 30, 30);
  buildings[shop].acc = 0;
  int32_t house = figHouse(12, 11, 11); // 2x2
  figServe(at(FIGURE_DOCTOR, 10, 10, shop), 0);
  EXPECT_EQ(buildings[house].service_access[10], 96);
  // All four tiles, 11 to 12 on both axes, lie within reach and each adds one, while the service
  // byte is still a plain 96.
  EXPECT_EQ(buildings[shop].acc, 4);
  buildings[shop].acc = 0;
  // From (9, 9) the reach ends at 11, which leaves only the house's corner tile (11, 11).
  figServe(at(FIGURE_DOCTOR, 9, 9, shop), 0);
  EXPECT_EQ(buildings[shop].acc, 1) << "one of its tiles in reach";
}

TEST_F(Service, TheAreaEndsAtTheMapEdge) {
  int32_t shop = figBuilding(BUILDING_HOSPITAL, 30, 30);
  buildings[shop].acc = 0;
  int32_t house = figHouse(0, 0, 0);
  // The area would start at column 1 - 2 = -1. This house in the last column must not be picked up
  // in place of the tiles beyond the left edge.
  int32_t far_side = figHouse(0, 39, 1);
  figServe(at(FIGURE_SURGEON, 1, 0, shop), 0);
  EXPECT_EQ(buildings[house].service_access[12], 96);
  EXPECT_EQ(buildings[far_side].service_access[12], 0);
  EXPECT_EQ(buildings[shop].acc, 1);
}

TEST_F(Service, LabourAccessStopsAt300) {
  int32_t prefecture = figBuilding(BUILDING_PREFECTURE, 30, 30);
  for (int y = 8; y <= 12; y++)
    for (int x = 8; x <= 12; x++)
      if (x != 10 || y != 10)
        figHouse(0, x, y);
  // The 5 x 5 area without the walker's own tile holds 24 houses: 290 + 24 = 314 is cut to 300.
  buildings[prefecture].acc = 290;
  int32_t id = at(FIGURE_PREFECT, 10, 10, prefecture);
  figServe(id, 0);
  EXPECT_EQ(buildings[prefecture].acc, 300);
  // A labour seeker counts the same houses and serves nothing.
  buildings[prefecture].acc = 0;
  figServe(at(FIGURE_LABOR_SEEKER, 10, 10, prefecture), 0);
  EXPECT_EQ(buildings[prefecture].acc, 24);
}

TEST_F(Service, TheEngineersPeakFallsBy10AtEachCornerWithNoWorseBuilding) {
  int32_t post = figBuilding(BUILDING_ENG_POST, 30, 30);
  int32_t damaged = figHouse(0, 11, 10);
  buildings[damaged].damage = 45;
  int32_t id = at(FIGURE_ENGINEER, 10, 10, post);
  figServe(id, 0);
  EXPECT_EQ(figures[id].service_peak, 45);
  EXPECT_EQ(buildings[damaged].damage, 0);
  // The first call already repaired the house, so these calls find no damage and only the fading
  // shows. The step from 5 stops at 0 instead of going below it.
  int peaks[] = {35, 25, 15, 5, 0, 0};
  for (int p : peaks) {
    figServe(id, 0);
    EXPECT_EQ(figures[id].service_peak, p);
  }
  buildings[damaged].damage = 3;
  figServe(id, 0);
  EXPECT_EQ(figures[id].service_peak, 3) << "a higher value than the faded peak";
}

TEST_F(Service, ThePrefectClearsFireRiskAndReportsTheLowestHappiness) {
  int32_t prefecture = figBuilding(BUILDING_PREFECTURE, 30, 30);
  int32_t a = figHouse(0, 9, 9);
  int32_t b = figHouse(0, 11, 11);
  buildings[a].fire_risk = buildings[b].fire_risk = 50;
  buildings[a].happiness = 70;
  buildings[b].happiness = 40;
  int32_t id = at(FIGURE_PREFECT, 10, 10, prefecture);
  figServe(id, 0);
  EXPECT_EQ(buildings[a].fire_risk, 0);
  EXPECT_EQ(buildings[b].fire_risk, 0);
  EXPECT_EQ(figures[id].service_peak, 40);
  // Changing x alone is enough to move the area, so the pass works from the coordinates and not
  // from the stored grid offset. The earlier 40 is not carried over either: the lowest happiness
  // starts afresh from 100.
  figures[id].x = 20;
  figServe(id, 0);
  EXPECT_EQ(figures[id].service_peak, 100) << "nothing around";
}

TEST_F(Service, TheTaxCollectorNotesTheHighestMultiplier) {
  house_model[2].tax_multiplier = 3;
  house_model[5].tax_multiplier = 7;
  int32_t forum = figBuilding(BUILDING_FORUM, 30, 30);
  int32_t a = figHouse(2, 9, 9);
  int32_t b = figHouse(5, 11, 11);
  int32_t id = at(FIGURE_TAX_COLLECTOR, 10, 10, forum);
  figServe(id, 0);
  EXPECT_EQ(buildings[a].tax_cvr, 50);
  EXPECT_EQ(buildings[b].tax_cvr, 50);
  // The highest of the two multipliers, 3 and 7, is kept, not their sum; both houses are marked as
  // covered whatever their level.
  EXPECT_EQ(figures[id].service_peak, 7);
}

TEST_F(Service, PriestsServeTheirTemplesGod) {
  struct Case {
    int temple, access;
  } cases[] = {{BUILDING_SMALL_TEMPLE_FARM, 13}, {BUILDING_LARGE_TEMPLE_COMM, 15}, {BUILDING_SMALL_TEMPLE_LOVE, 17}};
  for (const Case& c : cases) {
    // A fresh map for each temple, so that a byte set by the previous priest cannot pass for this
    // one's.
    figFixtureReset(40);
    int32_t temple = figBuilding(c.temple, 30, 30);
    int32_t house = figHouse(0, 10, 11);
    figServe(at(FIGURE_PRIEST, 10, 10, temple), 0);
    for (int i = 13; i <= 17; i++)
      EXPECT_EQ(buildings[house].service_access[i], i == c.access ? 96 : 0) << c.temple << " byte " << i;
  }
  // The last temple's case is still on the map, so this house and priest stand ten tiles away from
  // it.
  int32_t house = figHouse(0, 20, 21);
  int32_t shop = figBuilding(BUILDING_BARBER, 30, 20);
  figServe(at(FIGURE_PRIEST, 20, 20, shop), 0);
  for (int i = 13; i <= 17; i++)
    EXPECT_EQ(buildings[house].service_access[i], 0) << "a priest of no temple serves nothing";
}

TEST_F(Service, EntertainersServeByTheirVenuesShows) {
  int32_t amph = figBuilding(BUILDING_AMPITHEATRE, 30, 30);
  int32_t colosseum = figBuilding(BUILDING_COLLOSEUM, 30, 20);
  int32_t house = figHouse(0, 10, 11);
  uint8_t* access = buildings[house].service_access;
  int32_t actor = at(FIGURE_ACTOR, 10, 10, amph);
  // While roaming, the actor's venue is the building it belongs to; the lion tamer below, without
  // this action, is judged by its target building.
  figures[actor].action = FIGURE_ACTION_ENTERTAINER_ROAMING;
  figServe(actor, 0);
  EXPECT_EQ(access[1], 96);
  EXPECT_EQ(access[2], 0) << "one show";
  // The same actor and house again: days left on the first show are what adds the second byte.
  buildings[amph].show1_days = 5;
  figServe(actor, 0);
  EXPECT_EQ(access[2], 96) << "both shows";
  // Walking from its pit the venue is the one it heads for.
  std::memset(access, 0, 18);
  int32_t lion = at(FIGURE_LION_TAMER, 10, 10, 0);
  figures[lion].target_building = static_cast<int16_t>(colosseum);
  figServe(lion, 0);
  EXPECT_EQ(access[3], 96);
  EXPECT_EQ(access[4], 0);
  // The charioteer has neither a building nor a target, yet its byte is served: it needs no venue.
  figServe(at(FIGURE_CHARIOTEER, 10, 10), 0);
  EXPECT_EQ(access[5], 96);
}

TEST_F(Service, TheMarketStocksHousesForTheirNextLevel) {
  house_model[6].food_types = 2; // a house of level 5 is stocked for level 6
  house_model[6].pottery = 1;
  house_model[6].wine = 1;
  // This row is both the level of the rich house and the one it is stocked for. It names no
  // pottery or wine, so the three pots are left to the plain house.
  house_model[19].food_types = 1;
  house_model[19].furniture = 2;
  int32_t market = figBuilding(BUILDING_MARKET, 30, 30);
  building& m = buildings[market];
  m.market_stock[0] = 500; // wheat
  m.market_stock[1] = 30;  // vegetables: less than a unit
  m.market_stock[7] = 3;   // pottery
  m.market_stock[6] = 100; // furniture
  int32_t plain = figHouse(5, 10, 11, 10);   // unit 40
  int32_t rich = figHouse(19, 11, 8, 10);    // 4x4, level 19 stays 19
  int32_t id = at(FIGURE_MARKET_TRADER, 10, 10, market);
  figServe(id, 0);
  building& h = buildings[plain];
  EXPECT_EQ(h.inventory[0], 40) << "one unit of the first food the market has";
  EXPECT_EQ(h.inventory[1], 0) << "one food per visit";
  EXPECT_EQ(h.inventory[7], 3) << "pottery up to 8, as far as the market's stock goes";
  EXPECT_EQ(m.market_stock[7], 0);
  // The demand array has an order of its own: pottery is 0 and furniture 1 here, but 7 and 6 in
  // the stock.
  EXPECT_EQ(m.market_demand[0], 10) << "pottery asked for";
  EXPECT_EQ(m.market_demand[3], 10) << "wine asked for though the market has none";
  EXPECT_EQ(buildings[rich].inventory[6], 8) << "furniture up to 4 x 2 for level 19";
  EXPECT_EQ(buildings[rich].inventory[0], 40) << "one unit of wheat on its first tile, none on the others";
  EXPECT_EQ(m.market_demand[1], 10) << "furniture asked for by the rich house";
  // Two houses took a unit of 40 each: 500 - 80 = 420. The rich house has several tiles in reach
  // but is given its food once.
  EXPECT_EQ(m.market_stock[0], 420);
  // The second visit adds the plain house's second food type. The rich house wants one type and
  // holds it, so it takes nothing more.
  figServe(id, 0);
  EXPECT_EQ(h.inventory[1], 30) << "the rest of the vegetables: the market's stock is emptied";
  EXPECT_EQ(m.market_stock[1], 0);
  EXPECT_EQ(h.inventory[0], 40) << "wheat is held already";
  EXPECT_EQ(m.market_stock[0], 420);
}

TEST_F(Service, TheMissionaryCalmsNativesWithinFour) {
  int32_t mission = figBuilding(BUILDING_MISSION, 30, 30);
  // Four tiles off on both axes still counts, so the reach is a square and not a walking distance;
  // the other hut is five columns off.
  int32_t near = placeBuilding(BUILDING_NATIVE_HUT, 14, 14);
  int32_t far = placeBuilding(BUILDING_NATIVE_HUT, 15, 10);
  buildings[near].happiness = buildings[far].happiness = 80;
  buildings[mission].acc = 0;
  figServe(at(FIGURE_MISSIONARY, 10, 10, mission), 0);
  EXPECT_EQ(buildings[near].happiness, 0);
  EXPECT_EQ(buildings[far].happiness, 80);
  // No houses stand here: the one counted tile is the hut within reach.
  EXPECT_EQ(buildings[mission].acc, 1);
}

TEST_F(Service, PatriciansAndOthersServeNothing) {
  // The house is also passed as the walkers' building, so a wrongly counted tile would show in its
  // own acc.
  int32_t house = figHouse(12, 10, 11);
  buildings[house].acc = 0;
  for (int type : {FIGURE_PATRICIAN, FIGURE_IMMIGRANT, FIGURE_CART_PUSHER}) {
    figServe(at(type, 10, 10, house), 0);
    for (int i = 0; i < 18; i++)
      EXPECT_EQ(buildings[house].service_access[i], 0) << type;
    EXPECT_EQ(buildings[house].acc, 0) << type;
  }
}

} // namespace
