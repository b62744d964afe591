// test_fig_cart.cpp: cart pushers choosing and reaching their storage, waiting when there is
// none, keeping a load a full warehouse refuses; warehousemen delivering, fetching goods and food,
// and keeping a load their target refuses.
#include <gtest/gtest.h>

#include "econ_fixture.h"
#include "figures/fig.h"
#include "map/route.h"

using namespace econt;

namespace {

// A 60 x 60 map with a road along row 14 from x 2 to 45 on road network 1.
class Cart : public ::testing::Test {
protected:
  // The first test calls this again by hand to start over on an empty map, so building and figure
  // ids taken before such a call mean nothing after it.
  void SetUp() override {
    econReset();
    figClearAll();
    figRoutesClear();
    map_view.map_rotation = 0;
    econRoad(2, 45, 14);
  }
  // The passability grids, and network 1 on every tile walkers use as road (granary crosses and
  // warehouse doors among them), as the road labelling makes it.
  void grids() {
    // The walker grid has to be built before the loop below, which reads it: a tile holding 0
    // there gets network 1, every other tile gets 0.
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    for (int32_t y = 0; y < map_view.map_height; y++)
      for (int32_t x = 0; x < map_view.map_width; x++)
        map_road_network[mapOffset(x, y)] = map_routing_walker[mapOffset(x, y)] == 0 ? 1 : 0;
  }
  // A farm of wheat at (5, 11) whose cart stands on the road in front of it.
  int32_t farmCart(int32_t resource = RESOURCE_WHEAT) {
    farm = econBuilding(BUILDING_WHEAT_FARM, 5, 11);
    buildings[farm].output_resource = static_cast<uint8_t>(resource);
    grids();
    int32_t id = figCreate(1, FIGURE_CART_PUSHER, 6, 14, 4);
    figure& f = figures[id];
    f.agent_for = static_cast<int16_t>(farm);
    f.action = 20;
    // The wait is preset as already served, so the cart chooses its destination on the first
    // update after its creation instead of the thirty-first.
    f.timer = 30;
    f.resource = static_cast<uint8_t>(resource);
    buildings[farm].agent = static_cast<int16_t>(id);
    return id;
  }
  // A warehouseman of the home with the task, on the road at (x, 14).
  int32_t warehouseman(int32_t home, int32_t x, int32_t task, int32_t buy_item = 0) {
    // The grids are rebuilt here, so a test places its storage buildings before it makes the
    // warehouseman.
    grids();
    int32_t id = figCreate(1, FIGURE_WAREHOUSEMAN, x, 14, 4);
    figure& f = figures[id];
    f.agent_for = static_cast<int16_t>(home);
    f.action = 50;
    // A resource as the task sends that good out of the home. Task 0 sends the man to fetch
    // instead: the buy_item for a warehouse, or food for a granary.
    f.resource = static_cast<uint8_t>(task);
    f.buy_item = static_cast<uint8_t>(buy_item);
    buildings[home].agent = static_cast<int16_t>(id);
    return id;
  }
  // Runs the figures until the figure is gone or the action is reached; the ticks it took, or -1.
  int run(int32_t id, int max_ticks, int until_action = -1) {
    // Each pass updates before it looks, so the smallest result is 1. A figure that disappears
    // before it reaches the wanted action also gives a positive count.
    for (int t = 1; t <= max_ticks; t++) {
      figUpdateAll();
      if (figures[id].state == FIGURE_STATE_FREE || figures[id].action == until_action)
        return t;
    }
    return -1;
  }
  int32_t farm = 0;
};

TEST_F(Cart, AStockpiledFoodGoesToAWarehouseBeforeTheGranary) {
  int32_t granary = econGranary(12, 15);
  int32_t warehouse = econWarehouse(30, 15);
  int32_t id = farmCart();
  // The flag alone decides the outcome: with it the cart passes the granary at x 12 for the
  // warehouse at x 30, and without it, in the second half, it takes the granary.
  city_records[1].resource_stockpiled[RESOURCE_WHEAT] = 1;
  figUpdateAll();
  EXPECT_EQ(figures[id].action, 21);
  // A warehouse has spaces with building records of their own, so the target is resolved to its
  // warehouse before the comparison. The granary below is compared directly.
  EXPECT_EQ(storeWarehouseOf(figures[id].target_building), warehouse);
  EXPECT_NE(figures[id].cart_image, 0);

  SetUp();
  granary = econGranary(12, 15);
  econWarehouse(30, 15);
  id = farmCart();
  figUpdateAll();
  EXPECT_EQ(figures[id].action, 22);
  EXPECT_EQ(figures[id].target_building, granary);
}

TEST_F(Cart, WithNoStorageTheCartWaitsAndSaysWhy) {
  int32_t id = farmCart();
  figUpdateAll();
  EXPECT_EQ(figures[id].action, 20);
  // The reason is kept in service_peak: 1 while there is no storage at all, 2 further down, where
  // a warehouse exists but is passed over for its staffing.
  EXPECT_EQ(figures[id].service_peak, 1);
  EXPECT_EQ(figures[id].timer, 0);
  int32_t warehouse = econWarehouse(30, 15);
  buildings[warehouse].employees = 19; // 95 %: passed over
  // These thirty updates only carry the timer from 0 to 30. The next one makes the decision, which
  // is why a full retry below takes 31 updates.
  for (int t = 0; t < 30; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].timer, 30);
  figUpdateAll();
  EXPECT_EQ(figures[id].action, 20);
  EXPECT_EQ(figures[id].service_peak, 2);
  buildings[warehouse].employees = 20;
  for (int t = 0; t < 31; t++)
    figUpdateAll();
  EXPECT_EQ(figures[id].action, 21);
}

TEST_F(Cart, ACartDeliversToTheWarehouseAndGoesHome) {
  int32_t warehouse = econWarehouse(30, 15);
  int32_t id = farmCart(RESOURCE_OLIVES);
  // No action is given, so this waits for the cart to be gone, which covers both the delivery and
  // the way home.
  ASSERT_GT(run(id, 1000), 0);
  EXPECT_EQ(storeWarehouseAmount(warehouse, RESOURCE_OLIVES), 1);
  EXPECT_EQ(figures[id].state, FIGURE_STATE_FREE);
}

TEST_F(Cart, AFullWarehouseSendsTheCartBackToDecideWithItsLoad) {
  int32_t warehouse = econWarehouse(30, 15);
  int32_t id = farmCart(RESOURCE_OLIVES);
  ASSERT_GT(run(id, 1000, 24), 0);
  // The spaces are filled only once the cart has reached action 24, because it needed to see room
  // when it chose this warehouse. All eight get 4 loads of another good, leaving no place for the
  // olives.
  for (int32_t i = 0; i < 8; i++) {
    buildings[econSpace(warehouse, i)].sub_type = RESOURCE_TIMBER;
    buildings[econSpace(warehouse, i)].goods = 4;
  }
  ASSERT_GT(run(id, 20, 20), 0);
  EXPECT_EQ(figures[id].resource, RESOURCE_OLIVES);
  EXPECT_EQ(storeWarehouseAmount(warehouse, RESOURCE_OLIVES), 0);
}

TEST_F(Cart, AFullGranaryMakesTheCartLookForAnotherFromItsDoor) {
  int32_t first = econGranary(12, 15);
  int32_t second = econGranary(36, 15);
  int32_t id = farmCart();
  ASSERT_GT(run(id, 1000, 25), 0);
  EXPECT_EQ(figures[id].target_building, first);
  // The first granary loses its room after the cart has already come to it, and the second is
  // given 2400 free units, so the new choice can only fall on the second.
  buildings[first].inventory[1] = 0; // no free room left
  buildings[second].inventory[1] = 2400;
  ASSERT_GT(run(id, 20, 22), 0);
  EXPECT_EQ(figures[id].target_building, second);
  ASSERT_GT(run(id, 1000), 0);
  // One cart load counts as 100 units in a granary, but as 1 in a warehouse.
  EXPECT_EQ(storeGranaryAmount(second, RESOURCE_WHEAT), 100);
}

TEST_F(Cart, AWarehouseCartFetchesAtMostFourLoadsAndStopsWhenTheOtherRunsOut) {
  int32_t home = econWarehouse(10, 15);
  int32_t other = econWarehouse(30, 15);
  for (int i = 0; i < 3; i++)
    storeAddLoad(1, other, RESOURCE_POTTERY);
  int32_t id = warehouseman(home, 11, 0, RESOURCE_POTTERY);
  ASSERT_GT(run(id, 1000, 59), 0);
  // Here the stock sets the limit: three loads were there and three are taken. In the second round
  // six are there, the cart stops at 4 and 2 stay behind.
  EXPECT_EQ(figures[id].loads_bought, 3);
  EXPECT_EQ(storeWarehouseAmount(other, RESOURCE_POTTERY), 0);
  ASSERT_GT(run(id, 1000), 0);
  EXPECT_EQ(storeWarehouseAmount(home, RESOURCE_POTTERY), 3);

  for (int i = 0; i < 6; i++)
    storeAddLoad(1, other, RESOURCE_POTTERY);
  id = warehouseman(home, 11, 0, RESOURCE_POTTERY);
  ASSERT_GT(run(id, 1000, 59), 0);
  EXPECT_EQ(figures[id].loads_bought, 4);
  EXPECT_EQ(storeWarehouseAmount(other, RESOURCE_POTTERY), 2);
}

TEST_F(Cart, AGranaryCartDeliversOneHundredUnits) {
  int32_t home = econGranary(10, 15);
  int32_t other = econGranary(30, 15);
  // Slot 1 holds the free room and the slots after it the food by resource, so the two values are
  // set together: 500 stored and 1900 free make the 2400 of an empty granary.
  buildings[home].inventory[1 + RESOURCE_WHEAT] = 500;
  buildings[home].inventory[1] = 1900;
  econSetting(home).empty_all = 1; // an emptying granary sends its food away
  int32_t id = warehouseman(home, 11, RESOURCE_WHEAT);
  figUpdateAll();
  figUpdateAll();
  figUpdateAll();
  EXPECT_EQ(figures[id].action, 51);
  EXPECT_EQ(figures[id].target_building, other);
  // The load leaves the granary's stock as the man sets out, not on arrival: 500 - 100 = 400.
  EXPECT_EQ(storeGranaryAmount(home, RESOURCE_WHEAT), 400);
  ASSERT_GT(run(id, 1000), 0);
  EXPECT_EQ(storeGranaryAmount(other, RESOURCE_WHEAT), 100);
}

TEST_F(Cart, AWarehousemanWhoseUnloadFailsTakesItsLoadHome) {
  int32_t home = econWarehouse(10, 15);
  int32_t other = econWarehouse(30, 15);
  storeAddLoad(1, home, RESOURCE_OLIVES);
  int32_t id = warehouseman(home, 11, RESOURCE_OLIVES);
  figUpdateAll();
  figUpdateAll();
  figUpdateAll();
  ASSERT_EQ(figures[id].action, 51);
  EXPECT_EQ(storeWarehouseOf(figures[id].target_building), other);
  EXPECT_EQ(storeWarehouseAmount(home, RESOURCE_OLIVES), 0);
  // The target is filled while the load is on its way, so the refusal comes at the unloading and
  // not at the choice of a target.
  for (int32_t i = 0; i < 8; i++) {
    buildings[econSpace(other, i)].sub_type = RESOURCE_CLAY;
    buildings[econSpace(other, i)].goods = 4;
  }
  ASSERT_GT(run(id, 1000, 53), 0);
  // The refused load is still on the cart here, and the last run puts it back, so the home ends
  // with the 1 load it started with.
  EXPECT_EQ(figures[id].loads_bought, 1);
  ASSERT_GT(run(id, 1000), 0);
  EXPECT_EQ(storeWarehouseAmount(home, RESOURCE_OLIVES), 1);
  EXPECT_EQ(storeWarehouseAmount(other, RESOURCE_OLIVES), 0);
}

TEST_F(Cart, AGranaryCartFetchesFoodAndAddsItLoadByLoad) {
  int32_t home = econGranary(10, 15);
  int32_t source = econGranary(30, 15);
  econSetting(home).resource_state[RESOURCE_VEGETABLES] = 2; // get
  buildings[source].inventory[1 + RESOURCE_VEGETABLES] = 1000;
  buildings[source].inventory[1] = 1400;
  // The list is made after the source has its vegetables, so that the source can be found in it.
  storeListGranariesWithFood();
  int32_t id = warehouseman(home, 11, 0);
  ASSERT_GT(run(id, 1000, 56), 0);
  // Eight loads of 100 units are taken in one trip, so the source drops from 1000 to 200 and the
  // home ends with 800.
  EXPECT_EQ(figures[id].loads_bought, 8);
  EXPECT_EQ(figures[id].resource, RESOURCE_VEGETABLES);
  EXPECT_EQ(storeGranaryAmount(source, RESOURCE_VEGETABLES), 200);
  ASSERT_GT(run(id, 1000), 0);
  EXPECT_EQ(storeGranaryAmount(home, RESOURCE_VEGETABLES), 800);
}

TEST_F(Cart, CartImagesByLoad) {
  int32_t id = farmCart(RESOURCE_OLIVES);
  figure& f = figures[id];
  figUpdateAll(); // no storage: waits showing its load
  // Each resource has eight images in a row, one for each direction. The cart was created facing 4
  // and the map is not rotated, so 4 is added unchanged.
  EXPECT_EQ(f.cart_image, qzt::fixtureGroup(97) + 8 * RESOURCE_OLIVES + 4); // direction 4 at orientation 0
  EXPECT_EQ(f.cart_dx, 13 * -1);
  EXPECT_EQ(f.cart_dy, 6);
}

} // namespace
