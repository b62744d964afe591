// test_store.cpp: warehouses: their loads, the city's recount, the choosers of warehouse spaces
// and workshops with their tie-breaks, the warehouse cart's task, and the storage settings.
#include <gtest/gtest.h>

#include <string>

#include "econ_fixture.h"
#include "engine/gfx_image.h"
#include "map/map.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/store.h"

namespace {

using econt::econSetting;
using econt::econSpace;

// The tests read and write the program's global tables directly, so the state must be reset before
// each one. SetUp runs once per test, not per case: a test that loops over a table of cases has to
// call econReset itself at the top of the loop.
class Warehouses : public ::testing::Test {
protected:
  void SetUp() override { econt::econReset(); }
  // Two warehouses three tiles apart beside a road along y = 13; the first is made first.
  void twoWarehouses(int first_x = 10, int second_x = 20) {
    // Keep this order: a's parts must get lower ids than b's, because the space chooser settles a
    // tie by the lowest id and later tests expect a to win it.
    a = econt::econWarehouse(first_x, 10);
    b = econt::econWarehouse(second_x, 10);
    // The blocks cover y = 10 to 12, so this road runs along their lower edge. It has to be laid
    // before the recount, which derives the road access and the city's room and stock from what is
    // on the map at that moment.
    econt::econRoad(5, 30, 13);
    storeRecountWarehouses();
  }
  int32_t a = 0, b = 0;
};

TEST_F(Warehouses, RecountGivesRoadAccessKindsAndTheCityRoomAndStock) {
  int32_t touching = econt::econWarehouse(10, 10);
  int32_t around = econt::econWarehouse(20, 10);
  int32_t cut_off = econt::econWarehouse(40, 40);
  econt::econRoad(9, 9, 10);   // beside the first warehouse's main tile
  econt::econRoad(19, 23, 13); // below the second one's block
  buildings[econSpace(touching, 0)].sub_type = RESOURCE_OIL;
  buildings[econSpace(touching, 0)].goods = 3;
  buildings[econSpace(cut_off, 0)].sub_type = RESOURCE_OIL;
  buildings[econSpace(cut_off, 0)].goods = 4;
  storeRecountWarehouses();
  // 1 stands for a road beside the main tile, 2 for a road met only around the whole block, 0 for
  // none. The two kinds matter to callers that need a road tile to head for.
  EXPECT_EQ(buildings[touching].has_road_access, 1);
  EXPECT_EQ(buildings[around].has_road_access, 2);
  EXPECT_EQ(buildings[cut_off].has_road_access, 0);
  // The recount writes the access kind to the spaces as well, so space 5 reads the same 2 as its
  // main building.
  EXPECT_EQ(buildings[econSpace(around, 5)].has_road_access, 2);
  const city_record& c = city_records[1];
  // Index 0 holds the room in empty spaces. Two reached warehouses have 2 x 8 = 16 spaces, one
  // holds oil, and the other 15 take 4 loads each: 60. The started oil space is counted under its
  // own good instead, with 4 - 3 = 1.
  EXPECT_EQ(c.warehouse_room[0], 4 * 15); // the empty spaces of the two reached warehouses
  EXPECT_EQ(c.warehouse_room[RESOURCE_OIL], 1);
  EXPECT_EQ(c.warehouse_stock[RESOURCE_OIL], 3); // the cut-off warehouse is not counted
}

TEST_F(Warehouses, AddingFillsTheGivenSpaceOrTheFirstWithRoomAlongTheChain) {
  twoWarehouses();
  city_record& c = city_records[1];
  // Space numbers here are positions along the chain from 0 to 7. s0 is given to wine below, so
  // oil has to settle in s1 and later spill into s2.
  int32_t s0 = econSpace(a, 0), s1 = econSpace(a, 1), s2 = econSpace(a, 2);
  buildings[s0].sub_type = RESOURCE_WINE;
  buildings[s0].goods = 1;
  EXPECT_EQ(storeAddLoad(1, s0, RESOURCE_OIL), 1); // a space of another good: the next with room
  EXPECT_EQ(buildings[s1].sub_type, RESOURCE_OIL);
  EXPECT_EQ(buildings[s1].goods, 1);
  // Storing a load also updates the map image at once. The images step by 4 per good, starting
  // with good 1, and a space with a single load shows the first of its good's step.
  EXPECT_EQ(map_image_id[buildings[s1].grid_offset], image_groups[84] + 4 * (RESOURCE_OIL - 1));
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(storeAddLoad(1, a, RESOURCE_OIL), 1); // the main building: the first space with room
  // s1 had one load and the three sent to the main building joined it, so 4 is reached, the most a
  // space holds. A started space of the same good is filled before an empty one behind it is
  // opened.
  EXPECT_EQ(buildings[s1].goods, 4);
  EXPECT_EQ(storeAddLoad(1, s1, RESOURCE_OIL), 1); // a full space: on along the chain
  EXPECT_EQ(buildings[s2].sub_type, RESOURCE_OIL);
  EXPECT_EQ(c.warehouse_stock[RESOURCE_OIL], 5);
  // No space held oil at the recount, so the oil room began at 0 and each of the five loads took
  // one off. Code that reads this figure between recounts must cope with values below zero.
  EXPECT_EQ(c.warehouse_room[RESOURCE_OIL], -5); // an estimate until the next recount
  EXPECT_EQ(storeWarehouseAmount(a, RESOURCE_OIL), 5);

  // A full warehouse takes nothing.
  for (int i = 0; i < 8; i++) {
    buildings[econSpace(a, i)].sub_type = RESOURCE_OIL;
    buildings[econSpace(a, i)].goods = 4;
  }
  EXPECT_EQ(storeAddLoad(1, a, RESOURCE_OIL), 0);
  // The result is a code, not an amount: 1 means no room at all, 2 means no empty space but a
  // started one with room left, as with 3 of 4 loads in space 7, and 0 means at least one space is
  // empty.
  EXPECT_EQ(storeWarehouseFullness(a), 1);
  buildings[econSpace(a, 7)].goods = 3;
  EXPECT_EQ(storeWarehouseFullness(a), 2);
  buildings[econSpace(a, 7)].sub_type = RESOURCE_NONE;
  buildings[econSpace(a, 7)].goods = 0;
  EXPECT_EQ(storeWarehouseFullness(a), 0);
}

TEST_F(Warehouses, LoadForAWarehouseThatIsGoneIsNotTaken) {
  twoWarehouses();
  int32_t space = econSpace(a, 0);
  buildings[a].alive = BUILDING_STATE_REMOVE;
  buildings[space].alive = BUILDING_STATE_REMOVE;
  // A result of 0 tells the caller that the load was not stored. A space marked for removal,
  // building 0, no good and city number 5 each get it, and the stock of city 1 stays at 0
  // throughout.
  EXPECT_EQ(storeAddLoad(1, space, RESOURCE_OIL), 0);
  EXPECT_EQ(storeAddLoad(1, 0, RESOURCE_OIL), 0);
  EXPECT_EQ(storeAddLoad(1, b, RESOURCE_NONE), 0);
  EXPECT_EQ(storeAddLoad(5, b, RESOURCE_OIL), 0);
  EXPECT_EQ(city_records[1].warehouse_stock[RESOURCE_OIL], 0);
  EXPECT_EQ(storeWorkshopReceive(0), 0);
  EXPECT_EQ(storeBuildingReceive(0), 0);
  // Receiving checks the kind of building and not just that it exists. The warehouse is turned
  // down, and its goods field stays untouched.
  EXPECT_EQ(storeWorkshopReceive(b), 0); // not a workshop
  EXPECT_EQ(buildings[b].goods, 0);
}

TEST_F(Warehouses, RemovingEmptiesSpacesInChainOrder) {
  twoWarehouses();
  for (int i : {1, 3}) {
    buildings[econSpace(a, i)].sub_type = RESOURCE_POTTERY;
    buildings[econSpace(a, i)].goods = 2;
  }
  buildings[econSpace(a, 2)].sub_type = RESOURCE_OIL;
  buildings[econSpace(a, 2)].goods = 4;
  // The loads above were written straight into the spaces, past the city's totals. Without this
  // recount the pottery stock would not stand at 4, and the check for 1 after taking 3 would fail.
  storeRecountWarehouses();
  // Returns the loads still missing. Space 1 gives its 2 and goes empty, space 2 is passed over
  // since it holds oil, and space 3 gives 1 of its 2, so 3 - 3 = 0 are missing.
  EXPECT_EQ(storeRemoveFromWarehouse(1, a, RESOURCE_POTTERY, 3), 0);
  // An emptied space must drop its good along with its last load, and its image goes back to that
  // of an empty space. If the good stayed, the space would remain tied to pottery.
  EXPECT_EQ(buildings[econSpace(a, 1)].sub_type, RESOURCE_NONE);
  EXPECT_EQ(map_image_id[buildings[econSpace(a, 1)].grid_offset], image_groups[83]);
  EXPECT_EQ(buildings[econSpace(a, 3)].goods, 1);
  EXPECT_EQ(city_records[1].warehouse_stock[RESOURCE_POTTERY], 1);
  EXPECT_EQ(storeRemoveFromWarehouse(1, a, RESOURCE_POTTERY, 4), 3); // 3 still missing
  EXPECT_EQ(storeRemoveAnyFromWarehouse(a, 5), 1);                   // the 4 oil, one missing
  EXPECT_EQ(storeWarehouseFullness(a), 0);
}

TEST_F(Warehouses, SpreadingOverTheCityTakesTheWarehousesInTurn) {
  twoWarehouses();
  city_record& c = city_records[1];
  // storeAddLoads returns the loads that found no place, so 0 means success. The round robin mark
  // then holds the warehouse that was served last, and the next call, whether adding or removing,
  // begins with the one after it.
  EXPECT_EQ(storeAddLoads(1, RESOURCE_MARBLE, 3), 0);
  EXPECT_EQ(storeWarehouseAmount(a, RESOURCE_MARBLE), 3);
  EXPECT_EQ(c.warehouse_round_robin, a);
  EXPECT_EQ(storeRemoveLoads(1, RESOURCE_MARBLE, 2), 2); // starts after the mark: b has none, then a
  EXPECT_EQ(storeWarehouseAmount(a, RESOURCE_MARBLE), 1);
  EXPECT_EQ(c.warehouse_round_robin, a);
  EXPECT_EQ(storeAddLoads(1, RESOURCE_MARBLE, 1), 0); // after a comes b
  EXPECT_EQ(storeWarehouseAmount(b, RESOURCE_MARBLE), 1);
  // This returns the loads actually removed, the opposite of storeRemoveFromWarehouse, which
  // returns the missing ones. Nine are asked for, a and b hold one each, and the answer is 2. A
  // caller that mixes up the two senses miscounts the city's goods.
  EXPECT_EQ(storeRemoveLoads(1, RESOURCE_MARBLE, 9), 2);
  // Both warehouses are empty again at this point and hold 2 x 8 x 4 = 64 loads, so 6 of the 70
  // come back.
  EXPECT_EQ(storeAddLoads(1, RESOURCE_MARBLE, 70), 70 - 64); // both warehouses full
  EXPECT_EQ(storeAddLoads(1, RESOURCE_NONE, 2), 2);
}

TEST_F(Warehouses, BrokenChainReadsAsEmpty) {
  twoWarehouses();
  buildings[econSpace(a, 0)].sub_type = RESOURCE_OIL;
  buildings[econSpace(a, 0)].goods = 2;
  EXPECT_EQ(storeWarehouseAmount(a, RESOURCE_OIL), 2);
  int32_t sixth = econSpace(a, 6);
  // Cuts the chain after space 5. The oil lies in space 0, before the cut, yet the amount drops
  // from 2 to 0: a chain that cannot be walked to its end counts as nothing, not as the part still
  // reachable.
  buildings[econSpace(a, 5)].next_part_id = 0;
  EXPECT_EQ(storeWarehouseAmount(a, RESOURCE_OIL), 0);
  // Finding the owner follows the links back, so a break in the forward links does not disturb it.
  // It fails only once the space's own link back is cleared, and then gives 0.
  EXPECT_EQ(storeWarehouseOf(sixth), a); // its link back still reaches the main building
  buildings[sixth].prev_part_id = 0;
  EXPECT_EQ(storeWarehouseOf(sixth), 0);
}

TEST_F(Warehouses, FirstPotteryStoredOpensTheTutorialStep) {
  twoWarehouses();
  tutorial_goods_stored = 0;
  year = 42;
  // Oil goes in first to show that the step depends on the good and not on the first load stored.
  // The pottery load then sets the flag and records the current year beside it.
  storeAddLoad(1, a, RESOURCE_OIL);
  EXPECT_EQ(tutorial_goods_stored, 0);
  storeAddLoad(1, a, RESOURCE_POTTERY);
  EXPECT_EQ(tutorial_goods_stored, 1);
  EXPECT_EQ(tutorial_goods_stored_year, 42);
}

// ---- the warehouse space chooser ----

struct space_case {
  const char* name;
  // Runs on two freshly made warehouses after their recount, and no recount follows it. What it
  // writes into spaces and main buildings is therefore exactly what the chooser reads.
  void (*setup)(int32_t a, int32_t b);
  // The walker stands on the road at y = 13. walker_rome is its own road distance from the entry,
  // where -1 means it has none, and network is the road network a space must belong to.
  int32_t walker_x, walker_rome, network;
  int expect_a; // 1 a space of a, 0 one of b, -1 none
  int32_t skipped;
};

TEST_F(Warehouses, SpaceChooserCases) {
  const space_case cases[] = {
      {"nearest space wins", [](int32_t, int32_t) {}, 15, 5, 1, 1, 0},
      {"the second is nearer", [](int32_t, int32_t) {}, 19, 5, 1, 0, 0},
      {"a refusal skips a warehouse with empty spaces",
       [](int32_t a, int32_t) { econSetting(a).resource_state[RESOURCE_WHEAT] = STORAGE_REFUSE; }, 15, 5, 1, 0, 0},
      {"a get order is no refusal",
       [](int32_t a, int32_t) { econSetting(a).resource_state[RESOURCE_WHEAT] = STORAGE_GET; }, 15, 5, 1, 1, 0},
      {"an emptying warehouse takes nothing", [](int32_t a, int32_t) { econSetting(a).empty_all = 1; }, 15, 5, 1, 0, 0},
      {"understaffed at 95 % is skipped and counted once", [](int32_t a, int32_t) { buildings[a].employees = 19; },
       15, 5, 1, 0, 1},
      {"both understaffed",
       [](int32_t a, int32_t b) {
         // Neither warehouse is fully staffed, so nothing is found. The counter goes up once per
         // warehouse and not once per space, which gives 2 here and not 16. Staff is read from the
         // main building, the one place this case changes.
         buildings[a].employees = 9;
         buildings[b].employees = 0;
       },
       15, 5, 1, -1, 2},
      {"another road network", [](int32_t a, int32_t) {
         // The network has to be changed on all eight spaces, because the chooser compares the
         // walker's network with that of the space and not of the main building. The same holds
         // for rome in the cases below.
         for (int i = 0; i < 8; i++)
           buildings[econSpace(a, i)].roadnet = 2;
       }, 15, 5, 1, 0, 0},
      {"the walker's network", [](int32_t, int32_t) {}, 15, 5, 3, -1, 0},
      {"no distance from the entry", [](int32_t a, int32_t) {
         for (int i = 0; i < 8; i++)
           buildings[econSpace(a, i)].rome = 0;
       }, 15, 5, 1, 0, 0},
      {"road distance from the entry counts", [](int32_t a, int32_t) {
         // A score is the tile distance plus the difference between the two distances from the
         // entry. From x = 15 a's nearest space is 3 tiles away but adds 20 - 5 = 15, so it scores
         // 18 and loses to b, which is farther off in tiles.
         for (int i = 0; i < 8; i++)
           buildings[econSpace(a, i)].rome = 20;
       }, 15, 5, 1, 0, 0},
      {"a score of 10000 never wins", [](int32_t a, int32_t b) {
         // The difference alone is 10005 - 5 = 10000 before the tiles are added, so no space of
         // either warehouse gets below the limit. The result is 0 although both have room.
         for (int i = 0; i < 8; i++) {
           buildings[econSpace(a, i)].rome = 10005;
           buildings[econSpace(b, i)].rome = 10005;
         }
       }, 15, 5, 1, -1, 0},
      {"a walker without a road distance ignores it", [](int32_t a, int32_t) {
         // The same distances as in the case that lost a its place, but the walker has -1. The
         // difference is then left out, a's score falls back to the tile distance of 3, and it
         // wins again.
         for (int i = 0; i < 8; i++)
           buildings[econSpace(a, i)].rome = 20;
       }, 15, -1, 1, 1, 0},
      {"full spaces and spaces of other goods are passed over", [](int32_t a, int32_t) {
         for (int i = 0; i < 8; i++) {
           // Only space 6 can take wheat, with 3 of its 4 loads. Seven spaces with another good do
           // not rule out the warehouse, so a still wins.
           buildings[econSpace(a, i)].sub_type = i == 6 ? RESOURCE_WHEAT : RESOURCE_OIL;
           buildings[econSpace(a, i)].goods = i == 6 ? 3 : 1;
         }
       }, 15, 5, 1, 1, 0},
      {"a full warehouse is passed over", [](int32_t a, int32_t) {
         for (int i = 0; i < 8; i++) {
           buildings[econSpace(a, i)].sub_type = RESOURCE_WHEAT;
           buildings[econSpace(a, i)].goods = 4;
         }
       }, 15, 5, 1, 0, 0},
  };
  for (const space_case& c : cases) {
    SCOPED_TRACE(c.name);
    econt::econReset();
    twoWarehouses();
    c.setup(a, b);
    storage_skipped_understaffed = 0;
    // The first argument names the source whose warehouse is left out, and 0 leaves none out. The
    // result is the id of a space, not of a warehouse, so it has to go through storeWarehouseOf
    // before it can be compared with a or b.
    int32_t found = storeFindWarehouseSpace(0, c.walker_x, 13, RESOURCE_WHEAT, c.walker_rome, c.network);
    int32_t owner = storeWarehouseOf(found);
    EXPECT_EQ(found == 0 ? -1 : owner == a ? 1 : 0, c.expect_a);
    EXPECT_EQ(storage_skipped_understaffed, c.skipped);
  }
}

TEST_F(Warehouses, SpaceChooserPicksTheNearestSpaceAndTheLowestIdOnATie) {
  twoWarehouses();
  // From (15, 13) spaces (12, 10), (12, 11), (12, 12) of a are 3 away; (12, 10) has the lowest id.
  EXPECT_EQ(storeFindWarehouseSpace(0, 15, 13, RESOURCE_WHEAT, 5, 1), econSpace(a, 1));
  // Walker at (16, 13): a's nearest spaces and b's (20, 11), (20, 12) are all 4 away: a has the
  // lower ids.
  EXPECT_EQ(storeWarehouseOf(storeFindWarehouseSpace(0, 16, 13, RESOURCE_WHEAT, 5, 1)), a);
  // The same tiles with b made first: b has the lower ids and wins.
  econt::econReset();
  b = econt::econWarehouse(20, 10);
  a = econt::econWarehouse(10, 10);
  econt::econRoad(5, 30, 13);
  storeRecountWarehouses();
  EXPECT_EQ(storeWarehouseOf(storeFindWarehouseSpace(0, 16, 13, RESOURCE_WHEAT, 5, 1)), b);
  // The road tile to head for: b is reached only around its block.
  EXPECT_EQ(buildings[b].has_road_access, 2);
  // The chooser leaves the tile to head for in the map_query globals. The next chooser call may
  // overwrite them, so they have to be read right after the call they belong to.
  EXPECT_EQ(map_query_y, 13);
  // The source's own warehouse is left out.
  EXPECT_EQ(storeWarehouseOf(storeFindWarehouseSpace(econSpace(b, 3), 16, 13, RESOURCE_WHEAT, 5, 1)), a);
}

TEST_F(Warehouses, WarehouseWithGoodsByDistanceStockAndOrders) {
  twoWarehouses();
  // The asking building is a warehouse too. The lowest score wins, where a score is the distance
  // less 4 for each load held, so a large stock can make up for a longer way.
  int32_t home = econt::econWarehouse(30, 10);
  storeRecountWarehouses();
  buildings[econSpace(a, 0)].sub_type = RESOURCE_POTTERY;
  buildings[econSpace(a, 0)].goods = 3;
  buildings[econSpace(b, 0)].sub_type = RESOURCE_POTTERY;
  buildings[econSpace(b, 0)].goods = 1;
  // From (30, 10): a scores 20 - 12 = 8, b 10 - 4 = 6.
  EXPECT_EQ(storeFindWarehouseWith(home, RESOURCE_POTTERY), b);
  buildings[econSpace(a, 1)].sub_type = RESOURCE_POTTERY;
  buildings[econSpace(a, 1)].goods = 1; // a: 20 - 16 = 4
  EXPECT_EQ(storeFindWarehouseWith(home, RESOURCE_POTTERY), a);
  // With the order a scores 4 + 200 = 204 against b's 6. This is a handicap and not a ban: when b
  // asks further down, a still has its order and is chosen all the same, as the only other
  // warehouse with pottery.
  econSetting(a).resource_state[RESOURCE_POTTERY] = STORAGE_GET; // its own get order: + 200
  EXPECT_EQ(storeFindWarehouseWith(home, RESOURCE_POTTERY), b);
  EXPECT_EQ(storeFindWarehouseWith(home, RESOURCE_OIL), 0);
  EXPECT_EQ(storeFindWarehouseWith(b, RESOURCE_POTTERY), a); // never itself
}

// ---- the warehouse cart's task ----

TEST_F(Warehouses, WarehouseTaskRulesInOrder) {
  twoWarehouses();
  city_record& c = city_records[1];
  // Writes only the space and leaves the city's stock and room as they are. That is why the rule
  // for get orders below needs warehouse_stock set by hand.
  auto fill = [](int32_t w, int i, int32_t r, int16_t loads) {
    buildings[econSpace(w, i)].sub_type = static_cast<int16_t>(r);
    buildings[econSpace(w, i)].goods = loads;
  };
  // The result has three meanings: -1 for no task, 0 for a trip to fetch goods, with the good left
  // in warehouse_get_resource, and otherwise the good to be carried out.
  EXPECT_EQ(storeWarehouseTask(a), -1); // nothing to do

  // Emptying: the first space with loads.
  fill(a, 2, RESOURCE_FURNITURE, 1);
  fill(a, 4, RESOURCE_OIL, 2);
  econSetting(a).empty_all = 1;
  EXPECT_EQ(storeWarehouseTask(a), RESOURCE_FURNITURE);
  // Must be switched off again, or the furniture would keep being sent out and the later rules
  // would not be reached.
  econSetting(a).empty_all = 0;

  // Raw material for workshops with room.
  fill(a, 5, RESOURCE_TIMBER, 2);
  EXPECT_EQ(storeWarehouseTask(a), -1);
  // Index 4 belongs to the furniture workshops, which use timber. Timber in store is not enough
  // for the task: the workshops need room for it and the city must not be stockpiling it.
  c.workshop_raw_room[4] = 1;
  EXPECT_EQ(storeWarehouseTask(a), RESOURCE_TIMBER);
  c.resource_stockpiled[RESOURCE_TIMBER] = 1;
  EXPECT_EQ(storeWarehouseTask(a), -1);
  c.resource_stockpiled[RESOURCE_TIMBER] = 0;

  // A get order comes first: room of at least 8, at most 4 here, more than 4 elsewhere.
  econSetting(a).resource_state[RESOURCE_WINE] = STORAGE_GET;
  // The warehouse holds no wine itself, so this stock is all elsewhere. With 4 the order is passed
  // over and the timber rule applies; with 5 the fetch goes ahead of the timber.
  c.warehouse_stock[RESOURCE_WINE] = 4;
  EXPECT_EQ(storeWarehouseTask(a), RESOURCE_TIMBER);
  c.warehouse_stock[RESOURCE_WINE] = 5;
  EXPECT_EQ(storeWarehouseTask(a), 0);
  EXPECT_EQ(warehouse_get_resource, RESOURCE_WINE);

  // Below half staffing nothing happens.
  buildings[a].employees = 9;
  // Full staff is 20, so 9 are 45 % and 10 are 50 %. This bar is lower than that of the space
  // chooser, which already skips a warehouse with 19.
  EXPECT_EQ(storeWarehouseTask(a), -1);
  buildings[a].employees = 10;
  EXPECT_EQ(storeWarehouseTask(a), 0);
}

TEST_F(Warehouses, WarehouseTaskSendsFoodToGranariesAndWeaponsToTheBarracks) {
  twoWarehouses();
  city_record& c = city_records[1];
  buildings[econSpace(a, 0)].sub_type = RESOURCE_WEAPONS;
  buildings[econSpace(a, 0)].goods = 1;
  buildings[econSpace(a, 1)].sub_type = RESOURCE_FRUIT;
  buildings[econSpace(a, 1)].goods = 1;
  // Weapons and fruit are in store, but with no barracks and no granary to take them there is no
  // task.
  EXPECT_EQ(storeWarehouseTask(a), -1);
  int32_t granary = econt::econGranary(40, 40);
  EXPECT_EQ(storeWarehouseTask(a), RESOURCE_FRUIT); // a granary accepts fruit
  econSetting(granary).resource_state[RESOURCE_FRUIT] = STORAGE_REFUSE;
  EXPECT_EQ(storeWarehouseTask(a), -1);
  econSetting(granary).resource_state[RESOURCE_FRUIT] = STORAGE_GET;
  EXPECT_EQ(storeWarehouseTask(a), RESOURCE_FRUIT); // it gets fruit
  int32_t barracks = econt::econBuilding(BUILDING_BARRACKS, 30, 30);
  c.barracks_building_id = barracks;
  c.legionary_legions = 1;
  cityCountBuildings(1);
  // Weapons now go ahead of the fruit, which a granary still wants.
  EXPECT_EQ(storeWarehouseTask(a), RESOURCE_WEAPONS);
  // The task named weapons although no road leads to the barracks yet. The destination is checked
  // only by this chooser, so a caller has to be ready for a task that ends without one.
  EXPECT_EQ(storeFindBarracksForWeapons(0, 0, RESOURCE_WEAPONS, 1), 0); // no road to it
  econt::econRoad(29, 29, 30);
  EXPECT_EQ(storeFindBarracksForWeapons(0, 0, RESOURCE_WEAPONS, 1), barracks);
  EXPECT_EQ(storeFindBarracksForWeapons(0, 0, RESOURCE_WEAPONS, 2), 0);
  EXPECT_EQ(storeFindBarracksForWeapons(0, 0, RESOURCE_POTTERY, 1), 0);
  EXPECT_EQ(storeBuildingReceive(barracks), 1);
  // With 4 in the barracks no more weapons are sent, and the task falls through to the fruit.
  buildings[barracks].goods = 4;
  EXPECT_EQ(storeWarehouseTask(a), RESOURCE_FRUIT);
}

// ---- workshops ----

TEST_F(Warehouses, WorkshopChooserPrefersEmptyWorkshopsOfTheKind) {
  int32_t near = econt::econBuilding(BUILDING_FURNITURE_WORKSHOP, 10, 10);
  int32_t far = econt::econBuilding(BUILDING_FURNITURE_WORKSHOP, 30, 10);
  int32_t other = econt::econBuilding(BUILDING_POTTERY_WORKSHOP, 12, 13);
  econt::econRoad(5, 40, 12);
  storeWorkshopStats();
  const city_record& c = city_records[1];
  // Each of the two furniture workshops has room for 2 loads of raw material, and the pottery
  // workshop is not counted here.
  EXPECT_EQ(c.workshop_raw_room[4], 4);
  EXPECT_EQ(storeFindWorkshopForRaw(12, 12, RESOURCE_TIMBER, 5, 1), near);
  EXPECT_EQ(storeFindWorkshopForRaw(12, 12, RESOURCE_CLAY, 5, 1), other);
  EXPECT_EQ(storeFindWorkshopForRaw(12, 12, RESOURCE_WHEAT, 5, 1), 0);
  EXPECT_EQ(storeWorkshopReceive(near), 1); // one load: 2 + 20 against the far one's 18
  EXPECT_EQ(storeFindWorkshopForRaw(12, 12, RESOURCE_TIMBER, 5, 1), far);
  EXPECT_EQ(storeFindWorkshopForRaw(25, 12, RESOURCE_TIMBER, 5, 1), far);
  storeWorkshopReceive(near);
  storeWorkshopReceive(far);
  storeWorkshopReceive(far);
  EXPECT_EQ(storeFindWorkshopForRaw(12, 12, RESOURCE_TIMBER, 5, 1), 0); // both hold two
  // The chooser by stock still offers a workshop when both hold two loads and the plain chooser
  // gives up. On equal stock the nearer one wins. Stockpiling the good stops this one as well, as
  // the last check shows.
  EXPECT_EQ(storeFindWorkshopForRawByStock(12, 12, RESOURCE_TIMBER, 5, 1), near);
  storeWorkshopStats();
  EXPECT_EQ(c.workshop_raw_room[4], 0);
  EXPECT_EQ(c.workshop_raw_stock[4], 4);
  city_records[1].resource_stockpiled[RESOURCE_TIMBER] = 1;
  EXPECT_EQ(storeFindWorkshopForRawByStock(12, 12, RESOURCE_TIMBER, 5, 1), 0);
}

// ---- settings ----

TEST(StorageSettings, AllocationRelinkingAndOutOfRangeSlots) {
  econt::econReset();
  storeClearSettings();
  // Slot 0 is not handed out, so numbering starts at 1 and a result of 0 can mean that the table
  // is full.
  for (int i = 1; i < STORAGE_SETTING_COUNT; i++)
    EXPECT_EQ(storeAllocSettings(), i);
  EXPECT_EQ(storeAllocSettings(), 0);
  storeClearSettings();

  int32_t first = econt::econGranary(10, 10);  // slot 1
  int32_t second = econt::econGranary(20, 10); // slot 2
  int32_t third = econt::econWarehouse(30, 10);
  storage_settings[2].resource_state[RESOURCE_FRUIT] = STORAGE_GET;
  buildings[first].storage_id = 2; // two buildings on one slot, as a damaged file may hold
  buildings[third].storage_id = 250;
  storeRelinkSettings();
  // The building made first keeps the contested slot, and the slot's link back is set to it. The
  // second is moved to a slot of its own, so the two no longer share orders. The warehouse with
  // number 250 also gets a valid slot.
  EXPECT_EQ(buildings[first].storage_id, 2);
  EXPECT_EQ(storage_settings[2].building_id, first);
  EXPECT_NE(buildings[second].storage_id, 2);
  EXPECT_EQ(storage_settings[buildings[second].storage_id].building_id, second);
  EXPECT_LT(buildings[third].storage_id, STORAGE_SETTING_COUNT);
  EXPECT_EQ(storage_settings[buildings[third].storage_id].building_id, third);
  EXPECT_EQ(storage_settings[buildings[third].storage_id].in_use, 1);

  // A slot number beyond the table reads as accepting everything.
  buildings[first].storage_id = 240;
  EXPECT_EQ(storeSettingOf(first).resource_state[RESOURCE_FRUIT], STORAGE_ACCEPT);
  // Building 0 also yields a setting that can be read, here one without an emptying order.
  EXPECT_EQ(storeSettingOf(0).empty_all, 0);
  // Compares addresses: a space leads to the table entry of its own warehouse, and what comes back
  // is that entry itself and not a copy.
  EXPECT_EQ(&storeSettingOf(econSpace(third, 4)), &storage_settings[buildings[third].storage_id]);
}

TEST(StorageSettings, DistanceAndImageOffsets) {
  econt::econReset();
  // The larger of the two tile distances, max(3, 7) = 7, plus the difference of the road
  // distances, 10 - 4 = 6. Swapping the last two gives the same, and a negative one drops the
  // second part.
  EXPECT_EQ(storeDistance(0, 0, 3, 7, 10, 4), 7 + 6);
  EXPECT_EQ(storeDistance(0, 0, 3, 7, 4, 10), 7 + 6);
  EXPECT_EQ(storeDistance(0, 0, 3, 7, -1, 10), 7);
  EXPECT_EQ(storeResourceImageOffset(RESOURCE_MEAT, 1), 0);
  // Until this entry is set, the offset for meat is 0. Afterwards the second argument selects
  // which kind of image is shifted, while wheat keeps 0.
  scenario_active.allowed_buildings[37] = 1;
  EXPECT_EQ(storeResourceImageOffset(RESOURCE_MEAT, 0), 40);
  EXPECT_EQ(storeResourceImageOffset(RESOURCE_MEAT, 1), 648);
  EXPECT_EQ(storeResourceImageOffset(RESOURCE_MEAT, 2), 8);
  EXPECT_EQ(storeResourceImageOffset(RESOURCE_MEAT, 3), 11);
  EXPECT_EQ(storeResourceImageOffset(RESOURCE_WHEAT, 3), 0);
}

} // namespace
