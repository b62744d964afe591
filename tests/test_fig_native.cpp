// test_fig_native.cpp: the natives: their buildings made from a map's images, the native land
// and the restlessness a city building on it causes, natives walking to their meeting place or
// attacking, and native traders buying from the warehouses.
#include <gtest/gtest.h>

#include "econ_fixture.h"
#include "engine/gfx_image.h"
#include "fig_fixture.h"
#include "figures/fig_local.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "map/map_native.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "sim/trade.h"

namespace {

using namespace qzt;

// Checks the natives on two clocks that are never mixed within a test: the land pass, called by
// hand through milNativesUpdate, and the figure ticks, run by figuresOnly without the rest of the
// simulation. The first fixture starts from map pictures or placed huts and reads back building
// records, land bits and the restlessness counter. The second starts from a hut, a meeting place
// and a waiting native already linked together, and its tests write the restlessness themselves.
// Several expectations are exact tick counts, so distances and the number of updates before each
// check matter.
void figuresOnly(int n) {
  for (int i = 0; i < n; i++) {
    tick = (tick + 1) % 50;
    figUpdateAll();
  }
}

int nativeLand(int x, int y) { return (map_edge[mapOffset(x, y)] & EDGE_NATIVE_LAND) != 0; }

// A native image of the map file on the tiles of a footprint.
void drawNative(int x, int y, int side, int image) {
  for (int dy = 0; dy < side; dy++)
    for (int dx = 0; dx < side; dx++) {
      // No building record is made here: the tile gets a terrain bit and a picture, and
      // milNativesInit has to work out the building from those.
      map_terrain[mapOffset(x + dx, y + dy)] |= TERRAIN_BUILDING;
      map_image_id[mapOffset(x + dx, y + dy)] = static_cast<int16_t>(image);
    }
}

class Natives : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    cityPlayed().natives_are_restless = 0;
    cityPlayed().native_meeting_x = cityPlayed().native_meeting_y = 0;
    // Written with an older image set: none of these numbers is the current one.
    scenario_edit.image_bases[0] = 7000;
    // The bases divide the pictures by kind: 7000 and 7001 lie below this one and are huts, 7002
    // is the meeting place, and crops start at 7100.
    scenario_edit.image_bases[1] = 7002;
    scenario_edit.image_bases[2] = 7100;
  }
  // Gives 0 for a tile without a valid building id, so a picture that became nothing can be
  // checked with the same call as a real building.
  int32_t typeAt(int x, int y) {
    int32_t id = map_building_id[mapOffset(x, y)];
    return bldIdValid(id) ? buildings[id].type : 0;
  }
};

TEST_F(Natives, TheMapsNativeImagesBecomeHutsMeetingPlacesAndCrops) {
  drawNative(10, 10, 1, 7000);
  drawNative(12, 10, 1, 7001);
  drawNative(20, 20, 2, 7002);
  drawNative(11, 12, 1, 7100);
  drawNative(30, 30, 1, 555); // some other building picture
  milNativesInit();
  EXPECT_EQ(typeAt(10, 10), BUILDING_NATIVE_HUT);
  EXPECT_EQ(typeAt(12, 10), BUILDING_NATIVE_HUT);
  EXPECT_EQ(typeAt(20, 20), BUILDING_NATIVE_MEETING);
  EXPECT_EQ(typeAt(21, 21), BUILDING_NATIVE_MEETING) << "all four tiles of the meeting place";
  EXPECT_EQ(typeAt(11, 12), BUILDING_NATIVE_CROPS);
  EXPECT_EQ(typeAt(30, 30), 0);
  EXPECT_FALSE(map_terrain[mapOffset(30, 30)] & TERRAIN_BUILDING) << "the stray picture is cleared";
  // The old number moves to the current set with its offset kept: 7001 is 7000 + 1 and becomes the
  // group's image + 1. The meeting place follows the two hut pictures, hence + 2 below.
  EXPECT_EQ(map_image_id[mapOffset(10, 10)], image_groups[183]);
  EXPECT_EQ(map_image_id[mapOffset(12, 10)], image_groups[183] + 1);
  EXPECT_EQ(map_image_id[mapOffset(20, 20)], image_groups[183] + 2);
  int32_t hut = map_building_id[mapOffset(10, 10)];
  int32_t meeting = map_building_id[mapOffset(20, 20)];
  EXPECT_EQ(buildings[hut].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(buildings[hut].happiness, 100);
  // A hut keeps the id of its meeting place in sub_type; NativeWalkers sets the same link by hand.
  EXPECT_EQ(buildings[hut].sub_type, meeting);
  EXPECT_EQ(cityPlayed().native_meeting_x, 20);
  EXPECT_EQ(cityPlayed().native_meeting_y, 20);
  // Land 3 tiles around a hut, 6 around a meeting place.
  EXPECT_TRUE(nativeLand(7, 7));
  // The hut at x = 10 claims columns from 10 - 3 = 7, so 6 is the first one outside.
  EXPECT_FALSE(nativeLand(6, 7));
  // The meeting place covers 20 and 21 and its land is counted from its far side: 21 + 6 = 27.
  EXPECT_TRUE(nativeLand(27, 27));
  EXPECT_FALSE(nativeLand(28, 27));
}

TEST_F(Natives, AHutBelongsToItsNearestMeetingPlaceTheLowerIdOnATie) {
  drawNative(10, 2, 2, 7002);
  drawNative(10, 20, 2, 7002);
  // Distances are taken between the tiles the buildings are drawn from: 11 - 2 and 20 - 11 both
  // give 9, while the hut at y = 17 has 15 against 3.
  drawNative(10, 11, 1, 7000); // 9 tiles from both
  drawNative(10, 17, 1, 7000); // nearer the second
  milNativesInit();
  int32_t first = map_building_id[mapOffset(10, 2)];
  int32_t second = map_building_id[mapOffset(10, 20)];
  // The tie expectation means something only if the upper meeting place got the lower id, so the
  // test stops here otherwise.
  ASSERT_LT(first, second);
  EXPECT_EQ(buildings[map_building_id[mapOffset(10, 11)]].sub_type, first);
  EXPECT_EQ(buildings[map_building_id[mapOffset(10, 17)]].sub_type, second);
}

TEST_F(Natives, ACityBuildingOnNativeLandMakesTheNativesRestless) {
  int32_t hut = figBuilding(BUILDING_NATIVE_HUT, 10, 10);
  buildings[hut].happiness = 100;
  figBuilding(BUILDING_MISSION, 12, 10);  // a mission post,
  figBuilding(BUILDING_NATIVE_CROPS, 9, 9); // crops and
  figBuilding(BUILDING_NATIVE_HUT, 8, 11);  // other huts never anger them
  milNativesUpdate();
  EXPECT_EQ(cityPlayed().natives_are_restless, 0);
  EXPECT_TRUE(nativeLand(13, 13));
  // Row and column 13 are the last of the hut's land, 10 + 3, so this tests the outermost tile
  // that still counts.
  int32_t barber = figBuilding(BUILDING_BARBER, 13, 13);
  milNativesUpdate();
  EXPECT_EQ(cityPlayed().natives_are_restless, 2);
  milNativesUpdate();
  EXPECT_EQ(cityPlayed().natives_are_restless, 2) << "every week while it stands there";
  buildings[barber].alive = BUILDING_STATE_DELETED;
  mapRemoveBuilding(barber, 13, 13);
  // With the barber gone the counter is not cleared at once but falls by one per update: 2, 1, 0.
  milNativesUpdate();
  EXPECT_EQ(cityPlayed().natives_are_restless, 1);
  milNativesUpdate();
  EXPECT_EQ(cityPlayed().natives_are_restless, 0);
}

TEST_F(Natives, ACalmedHutClaimsNoLandUntilItsCounterIsBackAt100) {
  int32_t hut = figBuilding(BUILDING_NATIVE_HUT, 10, 10);
  buildings[hut].happiness = 0; // a missionary passed
  figBuilding(BUILDING_BARBER, 12, 12);
  int restless_week = -1;
  // The land must stay unclaimed in each week before the restless one, so a single update both
  // claims it and notices the barber already standing there. The limit of 110 ends the loop if
  // that never happens, leaving -1.
  for (int week_no = 1; week_no <= 110 && restless_week < 0; week_no++) {
    milNativesUpdate();
    if (cityPlayed().natives_are_restless)
      restless_week = week_no;
    else
      EXPECT_FALSE(nativeLand(10, 10)) << "week " << week_no;
  }
  EXPECT_EQ(restless_week, 101) << "100 weeks raise it to 100; the next claims the land";
}

// A hut at (10, 10) whose meeting place stands at (20, 8); a native waiting beside the hut.
class NativeWalkers : public ::testing::Test {
protected:
  void SetUp() override {
    figFixtureReset(40);
    cityPlayed().natives_are_restless = 0;
    hut = figBuilding(BUILDING_NATIVE_HUT, 10, 10);
    meeting = figBuilding(BUILDING_NATIVE_MEETING, 20, 8);
    buildings[hut].sub_type = static_cast<int16_t>(meeting);
    native = figAt(FIGURE_NATIVE, 10, 9, FIGURE_ACTION_NATIVE_WAITING, hut);
    // Hut and native name each other; the hut's side of the link must be back at 0 once the native
    // is gone.
    buildings[hut].agent = static_cast<int16_t>(native);
    // Attacking natives take formation 0's goal as their destination. It lies away from the
    // meeting place, so the two walks cannot be confused.
    formations[0].goal_x = 30;
    formations[0].goal_y = 30;
    formations[0].goal_building = 0;
  }
  int32_t hut = 0, meeting = 0, native = 0;
};

TEST_F(NativeWalkers, ANativeWalksToTheMeetingPlaceAndHome) {
  // The low two bits of the id spread the decisions over ticks 11 to 14: an id of 5 has 5 & 3 = 1
  // and decides on tick 12.
  int decide = 11 + (native & 3);
  figuresOnly(decide - 1);
  EXPECT_EQ(figures[native].action, 158);
  figuresOnly(1);
  ASSERT_EQ(figures[native].action, 156);
  EXPECT_EQ(figures[native].dest_x, 20) << "the clear tile above the meeting place";
  EXPECT_EQ(figures[native].dest_y, 7);
  int home = -1, gone = -1;
  for (int t = 1; t <= 600 && gone < 0; t++) {
    figuresOnly(1);
    if (home < 0 && figures[native].action == 157)
      home = t;
    if (figures[native].state == FIGURE_STATE_FREE)
      gone = t;
  }
  EXPECT_EQ(home, 1 + 15 * 10) << "ten tiles east";
  // The way back costs the same 151 ticks, so the native is freed on tick 302.
  EXPECT_EQ(gone, 2 * home);
  EXPECT_EQ(buildings[hut].agent, 0);
}

TEST_F(NativeWalkers, RestlessnessSendsAWaitingNativeToAttackAtItsNextDecision) {
  cityPlayed().natives_are_restless = 2;
  figuresOnly(11 + (native & 3));
  EXPECT_EQ(figures[native].action, 159);
  EXPECT_EQ(figures[native].dest_x, 30);
  EXPECT_EQ(figures[native].dest_y, 30);
  EXPECT_EQ(cityPlayed().natives_attacking, 0) << "counted from the next tick on";
  figuresOnly(1);
  EXPECT_EQ(figures[native].route_mode, 2) << "the enemies' route: through what stands in its way";
  EXPECT_EQ(cityPlayed().natives_attacking, 1);
  EXPECT_EQ(cityPlayed().hostiles_timer, 10);
  // Each frame holds eight directions in a row: direction 2 in frame 3 gives 297 + 2 + 24 = 323.
  EXPECT_EQ(figures[native].image, 201 + 96 + figRelativeDirection(figures[native].direction) + 8 * figures[native].frame);
  EXPECT_EQ(figures[native].absolute_images, 1);
}

TEST_F(NativeWalkers, ANativeOnItsWayToTheMeetingPlaceFinishesItsWalk) {
  // Put straight into the walk, the native skips its wait, so the ticks below count from its first
  // step.
  figures[native].action = 156;
  figures[native].dest_x = 20;
  figures[native].dest_y = 7;
  cityPlayed().natives_are_restless = 2;
  for (int t = 1; t <= 150; t++) {
    figuresOnly(1);
    ASSERT_EQ(figures[native].action, 156) << "t " << t;
  }
  figuresOnly(1);
  EXPECT_EQ(figures[native].action, 157) << "ten tiles: 1 + 15 x 10 ticks";
}

TEST_F(NativeWalkers, ANativeTraderWithoutAWarehouseVanishesUnseen) {
  int32_t trader = figAt(FIGURE_NATIVE_TRADER, 20, 7, FIGURE_ACTION_NATIVE_TRADER_CREATED, meeting);
  for (int t = 1; t <= 10; t++) {
    figuresOnly(1);
    ASSERT_EQ(figures[trader].ghost, 1);
  }
  figuresOnly(1);
  EXPECT_EQ(figures[trader].state, FIGURE_STATE_FREE);
}

TEST_F(NativeWalkers, ANativeTraderBuysLoadsOfThreeUntilItLeaves) {
  figRoad(2, 12, 37, 12);
  int32_t warehouse = econt::econWarehouse(25, 13);
  conFixtureGrids();
  for (int i = 0; i < 4; i++)
    storeAddLoad(1, econt::econSpace(warehouse, 0), RESOURCE_WINE);
  city_record& c = cityPlayed();
  // All statuses are cleared first, so wine is the one good set to export.
  std::memset(c.trade_status, 0, sizeof(c.trade_status));
  std::memset(c.export_over, 0, sizeof(c.export_over));
  c.trade_status[RESOURCE_WINE] = TRADE_STATUS_EXPORT;
  c.treasury = 0;
  tradeResetPrices();
  int32_t trader = figAt(FIGURE_NATIVE_TRADER, 20, 12, FIGURE_ACTION_NATIVE_TRADER_CREATED, meeting);
  int left = -1;
  for (int t = 1; t <= 1000 && left < 0; t++) {
    figuresOnly(1);
    if (figures[trader].action == 161)
      left = t;
  }
  ASSERT_GT(left, 0);
  EXPECT_EQ(figures[trader].loads_sold, 9) << "three loads bought, 3 counted for each";
  EXPECT_EQ(figures[trader].resource, RESOURCE_WINE);
  EXPECT_EQ(storeWarehouseAmount(warehouse, RESOURCE_WINE), 1);
  // The treasury began at 0, so it holds just the price of the three loads; the fourth stays in
  // the warehouse.
  EXPECT_EQ(c.treasury, 3 * trade_prices[RESOURCE_WINE].export_price);
  // It leaves for the tile where it was created.
  EXPECT_EQ(figures[trader].dest_x, 20);
  EXPECT_EQ(figures[trader].dest_y, 12);
}

} // namespace
