// test_store_granary.cpp: granaries: adding and taking food, the granary cart's source and take,
// the choosers for cart pushers, the weekly lists and statistics, and the houses' monthly meal.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "econ_fixture.h"
#include "sim/city.h"
#include "sim/scn.h"
#include "sim/store.h"

namespace {

using econt::econSetting;

// Entry 1 of the inventory is the free room and a food sits at 1 + its number. The number must
// therefore be at least 1, since 0 would hit the room. Both helpers return references so that
// tests can write through them.
int16_t& food(int32_t granary, int32_t resource) { return buildings[granary].inventory[1 + resource]; }
int16_t& room(int32_t granary) { return buildings[granary].inventory[1]; }

// Puts units of a food into a granary, taking them from its free room.
void stock(int32_t granary, int32_t resource, int16_t units) {
  // Keeps the sum of foods and free room at the granary's capacity. It does not check the limit,
  // so more units than there is room would push the room below zero, and it leaves the city's
  // totals alone.
  food(granary, resource) = static_cast<int16_t>(food(granary, resource) + units);
  room(granary) = static_cast<int16_t>(room(granary) - units);
}

// The granaries made by the fixture's helpers are ready for the choosers on road network 1 without
// a road being laid. Most tests therefore take something away, such as staff, room or access, and
// see what changes.
class Granaries : public ::testing::Test {
protected:
  void SetUp() override { econt::econReset(); }
};

TEST_F(Granaries, AddingTakesOneLoadOrTheRoomLeft) {
  int32_t g = econt::econGranary(10, 10);
  city_record& c = city_records[1];
  EXPECT_EQ(room(g), STORE_GRANARY_CAPACITY);
  // One load is 100 units. The last argument decides whether the load counts towards the food
  // stored this month: the meat added with 0 below leaves that figure at 100.
  EXPECT_EQ(storeGranaryAdd(g, RESOURCE_WHEAT, 1), 1);
  EXPECT_EQ(food(g, RESOURCE_WHEAT), 100);
  EXPECT_EQ(c.food_stored_this_month, 100);
  EXPECT_EQ(storeGranaryAdd(g, RESOURCE_MEAT, 0), 1);
  EXPECT_EQ(c.food_stored_this_month, 100);
  room(g) = 30;
  // With room for only 30 of the 100 units the load is still accepted and 30 are stored. The
  // result is the same 1 as for a whole load, so the caller cannot tell from it how much went in.
  EXPECT_EQ(storeGranaryAdd(g, RESOURCE_FRUIT, 0), 1);
  EXPECT_EQ(food(g, RESOURCE_FRUIT), 30);
  EXPECT_EQ(room(g), 0);
  EXPECT_EQ(storeGranaryAdd(g, RESOURCE_FRUIT, 0), 0); // full
  // Gives the granary room again, so that the refusals below come from the kind of good and not
  // from a full store.
  room(g) = 500;
  EXPECT_EQ(storeGranaryAdd(g, RESOURCE_OLIVES, 0), 0); // not a food it keeps
  EXPECT_EQ(storeGranaryAdd(g, RESOURCE_POTTERY, 0), 0);
  int32_t market = econt::econBuilding(BUILDING_MARKET, 20, 20);
  EXPECT_EQ(storeGranaryAdd(market, RESOURCE_WHEAT, 0), 0);
  // A load for a granary that is gone is not taken: the cart keeps it.
  EXPECT_EQ(storeGranaryAdd(0, RESOURCE_WHEAT, 1), 0);
  buildings[g].alive = BUILDING_STATE_REMOVE;
  EXPECT_EQ(storeGranaryAdd(g, RESOURCE_WHEAT, 1), 0);
  // Refused loads, even those sent with the counting argument set, add nothing to the month's
  // figure.
  EXPECT_EQ(c.food_stored_this_month, 100);
}

// Both take forms remove what is there up to the amount and return the amount still missing; a
// stock of exactly the amount is taken whole with nothing missing.
TEST_F(Granaries, TakingIsPartialWhenTheStockFallsShort) {
  struct take_case {
    int16_t stock;
    int32_t amount, missing;
    // What should remain afterwards. With 150 in stock and 200 asked, 150 are removed, 50 are
    // reported missing and 0 are left.
    int16_t left;
  } cases[] = {{500, 200, 0, 300}, {200, 200, 0, 0}, {150, 200, 50, 0}, {0, 100, 100, 0}, {80, 0, 0, 80}};
  for (int remove_form = 0; remove_form < 2; remove_form++) {
    for (const take_case& t : cases) {
      SCOPED_TRACE((remove_form ? "remove " : "take ") + std::to_string(t.stock) + " " + std::to_string(t.amount));
      econt::econReset();
      int32_t g = econt::econGranary(10, 10);
      stock(g, RESOURCE_VEGETABLES, t.stock);
      // The helper stock() changes only the granary, so the city's total is set by hand. Both
      // forms must lower it by the amount really taken, which the last check of the loop compares.
      city_records[1].granary_stock[RESOURCE_VEGETABLES] = t.stock;
      int32_t missing = remove_form ? storeGranaryRemove(g, RESOURCE_VEGETABLES, t.amount)
                                    : storeGranaryTake(1, g, RESOURCE_VEGETABLES, t.amount);
      EXPECT_EQ(missing, t.missing);
      EXPECT_EQ(food(g, RESOURCE_VEGETABLES), t.left);
      EXPECT_EQ(room(g), STORE_GRANARY_CAPACITY - t.left);
      EXPECT_EQ(city_records[1].granary_stock[RESOURCE_VEGETABLES], t.left);
    }
  }
  EXPECT_EQ(storeGranaryTake(1, 0, RESOURCE_WHEAT, 100), 100);
  EXPECT_EQ(storeGranaryAmount(0, RESOURCE_WHEAT), 0);
}

TEST_F(Granaries, CartFetchesTheLargestStockInWholeLoadsUpToEightHundred) {
  struct take_food_case {
    const char* name;
    int16_t wheat, fruit, destination_room;
    int32_t loads, food;
  } cases[] = {
      {"at most 800", 1000, 0, 2400, 8, RESOURCE_WHEAT},
      {"the destination's room", 1000, 0, 350, 3, RESOURCE_WHEAT},
      {"whole loads only", 250, 0, 2400, 2, RESOURCE_WHEAT},
      {"the larger stock", 300, 600, 2400, 6, RESOURCE_FRUIT},
      {"wheat first on equal stock", 400, 400, 2400, 4, RESOURCE_WHEAT},
      {"less than a load", 60, 0, 2400, 0, RESOURCE_NONE},
  };
  for (const take_food_case& t : cases) {
    SCOPED_TRACE(t.name);
    econt::econReset();
    int32_t home = econt::econGranary(10, 10);
    int32_t source = econt::econGranary(20, 10);
    // The destination needs get orders for both foods, so that the choice between wheat and fruit
    // rests on the size of the stocks.
    econSetting(home).resource_state[RESOURCE_WHEAT] = STORAGE_GET;
    econSetting(home).resource_state[RESOURCE_FRUIT] = STORAGE_GET;
    stock(source, RESOURCE_WHEAT, t.wheat);
    stock(source, RESOURCE_FRUIT, t.fruit);
    // Room is the second limit on a trip. With 350 free and 1000 wheat at the source, min(800,
    // 350) leaves 3 whole loads, and the odd 50 are not used.
    room(home) = t.destination_room;
    // The result counts loads, not units, and the food is left in granary_take_resource. With 60
    // units there is no full load, so nothing leaves the source and the global reads
    // RESOURCE_NONE.
    EXPECT_EQ(storeGranaryTakeFood(home, source), t.loads);
    EXPECT_EQ(granary_take_resource, t.food);
    int32_t taken = t.loads * 100;
    EXPECT_EQ(food(source, RESOURCE_WHEAT) + food(source, RESOURCE_FRUIT), t.wheat + t.fruit - taken);
  }
}

TEST_F(Granaries, SourceHoldingLittleScoresDoubleDistance) {
  int32_t home = econt::econGranary(10, 10);
  int32_t near = econt::econGranary(15, 10); // 5 away, holds 350: scores 10
  int32_t far = econt::econGranary(18, 10);  // 8 away, holds 450: scores 8
  econSetting(home).resource_state[RESOURCE_WHEAT] = STORAGE_GET;
  stock(near, RESOURCE_WHEAT, 350);
  stock(far, RESOURCE_WHEAT, 450);
  // The chooser works from the list built here. The list is made again after each change to a
  // source's stock or orders, as otherwise the chooser would work with old figures.
  storeListGranariesWithFood();
  EXPECT_EQ(granaries_giving_count, 2);
  EXPECT_EQ(granary_food_giveable[RESOURCE_WHEAT], 800);
  EXPECT_EQ(storeGranaryTask(home), 0);
  EXPECT_EQ(storeFindGranaryToGetFrom(home), far);
  // The target is the middle of the granary's block, one tile right and down from its corner: (18,
  // 10) becomes (19, 11).
  EXPECT_EQ(map_query_x, 19);
  EXPECT_EQ(map_query_y, 11);
  stock(near, RESOURCE_WHEAT, 50); // 400: still doubled
  storeListGranariesWithFood();
  EXPECT_EQ(storeFindGranaryToGetFrom(home), far);
  // 401 is above the limit of 400, so the doubling ends and near scores its plain 5 against 8.
  stock(near, RESOURCE_WHEAT, 1);
  storeListGranariesWithFood();
  EXPECT_EQ(storeFindGranaryToGetFrom(home), near);
  // A source that itself gets wheat gives none; an emptying granary fetches nothing.
  econSetting(near).resource_state[RESOURCE_WHEAT] = STORAGE_GET;
  storeListGranariesWithFood();
  EXPECT_EQ(storeFindGranaryToGetFrom(home), far);
  // The list is not rebuilt after this line: the orders of the granary that fetches are read at
  // the time of the call.
  econSetting(home).empty_all = 1;
  EXPECT_EQ(storeFindGranaryToGetFrom(home), 0);
}

TEST_F(Granaries, GranaryTaskFetchesOrEmpties) {
  int32_t g = econt::econGranary(10, 10);
  int32_t other = econt::econGranary(20, 10);
  // One unit above 100, the amount at which a granary does not yet count as giving.
  stock(other, RESOURCE_MEAT, 101);
  storeListGranariesWithFood();
  EXPECT_EQ(storeGranaryTask(g), -1);
  econSetting(g).resource_state[RESOURCE_MEAT] = STORAGE_GET;
  // 0 means a trip to fetch food. It takes a get order, some free room and at least half staff,
  // which the next steps remove one at a time.
  EXPECT_EQ(storeGranaryTask(g), 0);
  room(g) = 0;
  EXPECT_EQ(storeGranaryTask(g), -1);
  // Room is restored before the staff is cut, so that the next -1 can come only from 9 of 20
  // workers, or 45 %.
  room(g) = 100;
  buildings[g].employees = 9;
  EXPECT_EQ(storeGranaryTask(g), -1);
  buildings[g].employees = 20;
  econSetting(g).empty_all = 1;
  // The get order for meat still stands, but emptying overrides it, and with nothing in store
  // there is nothing to carry out either.
  EXPECT_EQ(storeGranaryTask(g), -1);
  stock(g, RESOURCE_FRUIT, 5);
  stock(g, RESOURCE_MEAT, 5);
  // Both foods have 5 units, and fruit is looked at first. Emptying does not wait for a full load.
  EXPECT_EQ(storeGranaryTask(g), RESOURCE_FRUIT);
}

struct granary_space_case {
  const char* name;
  void (*setup)(int32_t a, int32_t b);
  // force set to 1 lets a delivery through although the city stockpiles the food. It does not lift
  // the stop that applies while Rome supplies wheat.
  int32_t force, resource;
  int expect_a; // 1 a, 0 b, -1 none
  // The expected number of granaries passed over for lack of staff. Those refused for other
  // reasons do not count.
  int32_t skipped;
};

TEST_F(Granaries, SpaceChooserCases) {
  const granary_space_case cases[] = {
      {"nearest", [](int32_t, int32_t) {}, 0, RESOURCE_WHEAT, 1, 0},
      {"refused", [](int32_t a, int32_t) { econSetting(a).resource_state[RESOURCE_WHEAT] = STORAGE_REFUSE; }, 0,
       RESOURCE_WHEAT, 0, 0},
      {"emptying", [](int32_t a, int32_t) { econSetting(a).empty_all = 1; }, 0, RESOURCE_WHEAT, 0, 0},
      {"understaffed", [](int32_t a, int32_t) { buildings[a].employees = 19; }, 0, RESOURCE_WHEAT, 0, 1},
      {"room below a load", [](int32_t a, int32_t) { buildings[a].inventory[1] = 99; }, 0, RESOURCE_WHEAT, 0, 0},
      {"room of exactly a load", [](int32_t a, int32_t) { buildings[a].inventory[1] = 100; }, 0, RESOURCE_WHEAT, 1, 0},
      {"other network", [](int32_t a, int32_t) { buildings[a].roadnet = 4; }, 0, RESOURCE_WHEAT, 0, 0},
      {"no road", [](int32_t a, int32_t) { buildings[a].has_road_access = 0; }, 0, RESOURCE_WHEAT, 0, 0},
      {"not a granary food", [](int32_t, int32_t) {}, 0, RESOURCE_OLIVES, -1, 0},
      {"stockpiled", [](int32_t, int32_t) { city_records[1].resource_stockpiled[RESOURCE_WHEAT] = 1; }, 0,
       RESOURCE_WHEAT, -1, 0},
      {"stockpiled but forced", [](int32_t, int32_t) { city_records[1].resource_stockpiled[RESOURCE_WHEAT] = 1; }, 1,
       RESOURCE_WHEAT, 1, 0},
      {"Rome supplies wheat", [](int32_t, int32_t) { scenario_active.rome_supplies_wheat = 1; }, 1, RESOURCE_MEAT, -1,
       0},
  };
  for (const granary_space_case& c : cases) {
    SCOPED_TRACE(c.name);
    econt::econReset();
    int32_t a = econt::econGranary(10, 10);
    int32_t b = econt::econGranary(20, 10);
    c.setup(a, b);
    storage_skipped_understaffed = 0;
    // The walker at (14, 11) is nearer to a. A case that expects b therefore shows that a was
    // passed over and the search went on, while -1 means the food or the city ruled out both.
    int32_t found = storeFindGranarySpace(c.force, 14, 11, c.resource, 5, 1);
    EXPECT_EQ(found == 0 ? -1 : found == a ? 1 : 0, c.expect_a);
    EXPECT_EQ(storage_skipped_understaffed, c.skipped);
    if (found) {
      EXPECT_EQ(map_query_x, buildings[found].x + 1);
      EXPECT_EQ(map_query_y, buildings[found].y + 1);
    }
  }
}

TEST_F(Granaries, GettingChooserNeedsAGetOrder) {
  int32_t a = econt::econGranary(10, 10);
  int32_t b = econt::econGranary(20, 10);
  EXPECT_EQ(storeFindGranaryGetting(14, 11, RESOURCE_FRUIT, 5, 1), 0);
  econSetting(b).resource_state[RESOURCE_FRUIT] = STORAGE_GET;
  EXPECT_EQ(storeFindGranaryGetting(14, 11, RESOURCE_FRUIT, 5, 1), b);
  econSetting(a).resource_state[RESOURCE_FRUIT] = STORAGE_GET;
  EXPECT_EQ(storeFindGranaryGetting(14, 11, RESOURCE_FRUIT, 5, 1), a);
  // Stricter than the space chooser, which accepts room of exactly 100.
  buildings[a].inventory[1] = 100; // room must be above one load
  buildings[b].employees = 0;      // not counted as skipped
  storage_skipped_understaffed = 0;
  EXPECT_EQ(storeFindGranaryGetting(14, 11, RESOURCE_FRUIT, 5, 1), 0);
  EXPECT_EQ(storage_skipped_understaffed, 0);
}

TEST_F(Granaries, StatisticsCountWorkingGranariesWithARoadAtTheMiddleOfASide) {
  int32_t working = econt::econGranary(10, 10);
  int32_t half = econt::econGranary(20, 10);
  int32_t low = econt::econGranary(30, 10);
  int32_t cut_off = econt::econGranary(40, 10);
  econt::econRoad(5, 35, 13);   // below the middle of the first three
  // The road has to touch the middle of a side, here x = 41. The tile at x = 40 lies under the
  // corner, so the recount leaves this granary without access and its 999 fruit out of the totals.
  econt::econRoad(40, 40, 13);  // below the corner of the last: no access
  // 10 of 20 workers still count as working but also as understaffed. With 9 the granary is
  // understaffed and low on staff, and its food is left out of the stock.
  buildings[half].employees = 10;
  buildings[low].employees = 9;
  stock(working, RESOURCE_WHEAT, 300);
  stock(working, RESOURCE_MEAT, 150);
  stock(half, RESOURCE_FRUIT, 200);
  stock(low, RESOURCE_FRUIT, 999);
  stock(cut_off, RESOURCE_FRUIT, 999);
  city_records[1].population = 500;
  tutorial_granary_filled = 0;
  storeGranaryStats();
  const city_record& c = city_records[1];
  EXPECT_EQ(buildings[cut_off].has_road_access, 0);
  EXPECT_EQ(c.granaries_working, 2);
  EXPECT_EQ(c.granaries_understaffed, 2);
  EXPECT_EQ(c.granaries_low_staff, 1);
  EXPECT_EQ(c.granaries_low_staff_with_food, 1);
  // Index 0 sums the free room of the two working granaries: 1950 + 2200 = 4150.
  EXPECT_EQ(c.granary_stock[0], 2400 - 450 + 2400 - 200);
  EXPECT_EQ(c.granary_stock[RESOURCE_FRUIT], 200);
  EXPECT_EQ(c.food_stored, 650);
  EXPECT_EQ(c.food_kinds_stored, 3);
  // Half a unit per person: 500 x 50 % = 250. The 650 stored then last 650 / 250 = 2 whole months.
  EXPECT_EQ(c.food_needed, 250);
  EXPECT_EQ(c.food_months, 2);
  EXPECT_EQ(tutorial_granary_filled, 1); // the first holds more than 400
  city_records[1].population = 0;
  storeGranaryStats();
  // Without people the need is 0 and cannot serve as a divisor, so the result is a fixed 1.
  EXPECT_EQ(c.food_months, 1);
  scenario_active.rome_supplies_wheat = 1;
  storeGranaryStats();
  // While Rome supplies wheat, months and kinds take the fixed values 12 and 1, whatever the
  // granaries hold.
  EXPECT_EQ(c.food_months, 12);
  EXPECT_EQ(c.food_kinds_stored, 1);
}

TEST_F(Granaries, RomeSupplyingWheatStopsEveryGranaryRoute) {
  int32_t g = econt::econGranary(10, 10);
  int32_t market = econt::econBuilding(BUILDING_MARKET, 20, 20);
  scenario_active.rome_supplies_wheat = 1;
  EXPECT_EQ(storeCountGranariesAccepting(), 0);
  EXPECT_EQ(storeCountGranariesGetting(), 0);
  EXPECT_EQ(storeFindGranarySpace(1, 11, 11, RESOURCE_WHEAT, 5, 1), 0);
  // Even an explicit get order does not open a route, neither for cart pushers nor for the
  // granary's own cart.
  econSetting(g).resource_state[RESOURCE_WHEAT] = STORAGE_GET;
  EXPECT_EQ(storeFindGranaryGetting(11, 11, RESOURCE_WHEAT, 5, 1), 0);
  EXPECT_EQ(storeFindGranaryToGetFrom(g), 0);
  storeGranaryStatsIfDirty();
  EXPECT_EQ(buildings[market].market_stock[0], 200);
  int32_t house = econt::econHouse(5, 30, 30, 80); // needs two foods: ration 80 x 50 % / 2
  storeFeedHouses();
  // The house ends up with one ration in its first food slot and one kind eaten, although its
  // level asks for two.
  EXPECT_EQ(buildings[house].inventory[0], 20);
  EXPECT_EQ(buildings[house].food_kinds_eaten, 1);
  EXPECT_EQ(city_records[1].food_kinds_eaten_max, 1);
}

TEST_F(Granaries, HousesEatTheirRationFromEachFoodUntilTheyHadEnoughKinds) {
  struct meal_case {
    const char* name;
    int32_t level, people;
    // The house's four food stocks, in the order in which they are eaten. With {50, 30, 40, 0} and
    // a ration of 20, the first two give 20 each, two kinds are reached and the third stays at 40.
    std::array<int16_t, 4> before, after;
    int32_t kinds;
  } cases[] = {
      // Needs two kinds, ration 80 x 50 / 100 / 2 = 20.
      {"a small stock is emptied and counts", 5, 80, {10, 0, 0, 0}, {0, 0, 0, 0}, 1},
      {"two kinds and no more", 5, 80, {50, 30, 40, 0}, {30, 10, 40, 0}, 2},
      {"empty stocks are passed over", 5, 80, {0, 25, 0, 60}, {0, 5, 0, 40}, 2},
      // Needs one kind, ration 40 x 50 / 100 = 20.
      {"one kind", 1, 40, {0, 0, 100, 100}, {0, 0, 80, 100}, 1},
      {"nothing to eat", 1, 40, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
  };
  for (const meal_case& m : cases) {
    SCOPED_TRACE(m.name);
    econt::econReset();
    int32_t house = econt::econHouse(m.level, 30, 30, m.people);
    for (int k = 0; k < 4; k++)
      buildings[house].inventory[k] = m.before[k];
    city_records[1].food_stored_this_month = 700;
    storeFeedHouses();
    for (int k = 0; k < 4; k++)
      EXPECT_EQ(buildings[house].inventory[k], m.after[k]) << "food " << k;
    EXPECT_EQ(buildings[house].food_kinds_eaten, m.kinds);
    EXPECT_EQ(city_records[1].food_kinds_eaten_max, m.kinds);
    // A full ration is added for each kind that counted, not the units really removed: in the
    // first case the house has only 10 units, yet the figure rises by 20.
    EXPECT_EQ(city_records[1].food_eaten_this_month, 20 * m.kinds);
    EXPECT_EQ(city_records[1].food_stored_last_month, 700);
    // The meal also closes the month: the stored figure moves to last month and starts again at 0.
    // A second call in the same month would replace the 700 with 0.
    EXPECT_EQ(city_records[1].food_stored_this_month, 0);
  }
}

TEST_F(Granaries, GivingListSkipsGranariesWithoutRoadOrWithLittleFood) {
  int32_t little = econt::econGranary(10, 10);
  int32_t cut_off = econt::econGranary(20, 10);
  int32_t rich = econt::econGranary(30, 10);
  stock(little, RESOURCE_WHEAT, 100);
  stock(cut_off, RESOURCE_WHEAT, 500);
  buildings[cut_off].has_road_access = 0;
  stock(rich, RESOURCE_WHEAT, 60);
  stock(rich, RESOURCE_MEAT, 60);
  stock(rich, RESOURCE_FRUIT, 300);
  econSetting(rich).resource_state[RESOURCE_FRUIT] = STORAGE_GET; // its own fruit is not giveable
  storeListGranariesWithFood();
  // Stops the test on a wrong count, because the first entry of the list means something only if
  // there is one.
  ASSERT_EQ(granaries_giving_count, 1);
  EXPECT_EQ(granaries_giving[0], rich);
  // 100 + 60: the granary with little food is not on the list, but its wheat is still part of the
  // sum. The 500 of the one without a road are not.
  EXPECT_EQ(granary_food_giveable[RESOURCE_WHEAT], 160);
  EXPECT_EQ(granary_food_giveable[RESOURCE_MEAT], 60);
  EXPECT_EQ(granary_food_giveable[RESOURCE_FRUIT], 0);
}

} // namespace
