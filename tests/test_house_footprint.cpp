// test_house_footprint.cpp: house footprints: merging by the random bits, growing with its
// preference order, splitting and shrinking with their record order, shares and images, vacant
// plots, and nothing lost when no building record is free.
#include <gtest/gtest.h>

#include <vector>

#include "house_fixture.h"

using namespace qzt;

namespace {

// Each test starts from a fresh houseFixtureReset; tests that loop over several layouts call it
// again themselves, because SetUp runs once per test and not once per case.
class HouseFootprint : public ::testing::Test {
protected:
  void SetUp() override { houseFixtureReset(); }
};

// Every tile of the w x h area at (x, y) names the building.
void expectFootprint(int32_t id, int x, int y, int size) {
  // The area is a square of size tiles a side. Tiles beyond it are not looked at, so a footprint
  // that came out too large passes here; a test that cares about a neighbouring tile checks it
  // separately.
  for (int r = 0; r < size; r++)
    for (int c = 0; c < size; c++)
      EXPECT_EQ(map_building_id[mapOffset(x + c, y + r)], id) << "tile " << x + c << "," << y + r;
}

// Fills every free record but keep of them (for the no-free-record cases).
void fillRecords(int keep) {
  // Records are taken from id 1 upwards until keep are left, so the ones still free afterwards are
  // the highest-numbered free records. With keep or fewer free at the start, nothing changes.
  int32_t free_count = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++)
    free_count += buildings[id].alive == BUILDING_STATE_UNUSED;
  for (int32_t id = 1; id < BUILDING_COUNT && free_count > keep; id++) {
    if (buildings[id].alive != BUILDING_STATE_UNUSED)
      continue;
    // Only the state and type are set. The filler wells get no tiles on the map, so they use up
    // records without getting in the way of any house.
    buildings[id].alive = BUILDING_STATE_IN_USE;
    buildings[id].type = BUILDING_WELL;
    free_count--;
  }
}

TEST_F(HouseFootprint, MergesOnlyWhenTheRandomBitsOfItsTileAreBelowFive) {
  // All eight values of the low three bits are tried. The 0x18 sets higher bits as well, so the
  // merge has to mask them off: bits 2 makes the byte 0x1a, which is 26 as a whole and yet must
  // merge.
  for (uint8_t bits = 0; bits < 8; bits++) {
    houseFixtureReset();
    int32_t a = fixtureHouse(13, 10, 10, 5);
    int32_t b = fixtureHouse(13, 11, 10, 6);
    int32_t c = fixtureHouse(13, 10, 11, 7);
    int32_t d = fixtureHouse(13, 11, 11, 8);
    buildings[b].inventory[HOUSE_GOOD_POTTERY] = 2;
    buildings[d].inventory[HOUSE_GOOD_POTTERY] = 3;
    map_random[mapOffset(10, 10)] = static_cast<uint8_t>(0x18 | bits);
    int merged = houseTryMerge(a);
    EXPECT_EQ(merged, bits < 5) << int(bits);
    if (!merged) {
      EXPECT_EQ(buildings[a].size, 1);
      continue;
    }
    EXPECT_EQ(buildings[a].house_is_merged, 1);
    EXPECT_EQ(buildings[a].size, 2);
    EXPECT_EQ(buildings[a].type, 13);
    // The four houses hold 5 + 6 + 7 + 8 = 26 people, and their pottery adds up to 2 + 3 = 5.
    EXPECT_EQ(buildings[a].pop, 26);
    EXPECT_EQ(buildings[a].inventory[HOUSE_GOOD_POTTERY], 5);
    // The absorbed houses must end with no people, or a count over the records would find them
    // twice.
    for (int32_t other : {b, c, d}) {
      EXPECT_EQ(buildings[other].alive, BUILDING_STATE_DELETED);
      EXPECT_EQ(buildings[other].pop, 0);
    }
    expectFootprint(a, 10, 10, 2);
    // Level 3 has an image offset: the merged image is the group's first + 5.
    EXPECT_EQ(map_image_id[mapOffset(10, 10)], fixtureGroup(27) + 5);
  }
}

TEST_F(HouseFootprint, MergesOnlyWithUnmergedHousesOfItsLevel) {
  int32_t a = fixtureHouse(12, 10, 10, 5);
  fixtureHouse(12, 11, 10, 5);
  fixtureHouse(12, 10, 11, 5);
  int32_t d = fixtureHouse(13, 11, 11, 5);
  // Random bits of 0 always permit a merge, so each refusal below comes from the neighbours.
  map_random[mapOffset(10, 10)] = 0;
  EXPECT_EQ(houseTryMerge(a), 0);
  // The type stays 13 while the level becomes 2, and the merge at the end still succeeds: houses
  // are matched by sub_type, not by type. Setting house_is_merged at the same time leaves that
  // flag as the sole reason for the second refusal.
  buildings[d].sub_type = 2;
  buildings[d].house_is_merged = 1;
  EXPECT_EQ(houseTryMerge(a), 0);
  buildings[d].house_is_merged = 0;
  EXPECT_EQ(houseTryMerge(a), 1);
  EXPECT_EQ(map_image_id[mapOffset(10, 10)], fixtureGroup(27) + 4);
}

// A level-9 grower at (10, 10) whose next level needs nothing, evolving this week.
int32_t grower(int pop = 9) {
  // The threshold of -50 is low enough that desirability does not hold the house back. Type 19 is
  // the last 1x1 level before the 2x2 of type 20, so evolving forces it to find three more tiles.
  house_model[9].evolve_des = -50;
  return fixtureHouse(19, 10, 10, pop);
}

TEST_F(HouseFootprint, GrowingPrefersACornerOfSmallerHousesToClearLand) {
  int32_t id = grower();
  int32_t n1 = fixtureHouse(12, 9, 9, 2);
  int32_t n2 = fixtureHouse(15, 10, 9, 3);
  int32_t n3 = fixtureHouse(10, 9, 10, 0);
  buildings[n1].inventory[0] = 4;
  // These two trees spoil the squares starting at (9, 10) and (10, 9). That leaves a choice
  // between the square of houses at (9, 9) and the clear one at (10, 10).
  mapFixtureTerrain(9, 11, 1, 1, TERRAIN_TREE);
  mapFixtureTerrain(11, 9, 1, 1, TERRAIN_TREE);
  // (10..11, 10..11) is clear land but the corner (9, 9) is all houses.
  fixtureEvolve();
  const building& b = buildings[id];
  EXPECT_EQ(b.type, 20);
  EXPECT_EQ(b.size, 2);
  EXPECT_EQ(b.house_size, 2);
  // Growing up and left moves the house's own origin, while its record id stays the same.
  EXPECT_EQ(b.x, 9);
  EXPECT_EQ(b.y, 9);
  // The grower's 9 people are joined by 2 + 3 + 0 from the houses it swallows.
  EXPECT_EQ(b.pop, 14);
  EXPECT_EQ(b.inventory[0], 4);
  for (int32_t other : {n1, n2, n3})
    EXPECT_EQ(buildings[other].alive, BUILDING_STATE_DELETED);
  expectFootprint(id, 9, 9, 2);
  EXPECT_EQ(map_building_id[mapOffset(11, 11)], 0);
  // Level 10 takes the random bit of the old top-left tile.
  EXPECT_EQ(map_image_id[mapOffset(9, 9)], fixtureHouseImage(10, 10, 10));
  EXPECT_EQ(house_footprint_changed, 1);
}

TEST_F(HouseFootprint, GrowingTakesClearLandBeforeParksAndParksLast) {
  // Trees above: the corners (-1, -1) and (0, -1) fail.
  mapFixtureTerrain(9, 9, 3, 1, TERRAIN_TREE);
  // The park lies in the square at (10, 10) but not in the one at (9, 10), so the two squares
  // still open differ in nothing else.
  mapFixtureTerrain(11, 10, 1, 1, TERRAIN_PARK);
  int32_t id = grower();
  fixtureEvolve();
  EXPECT_EQ(buildings[id].x, 9); // (-1, 0): all clear, before (0, 0) with its park
  EXPECT_EQ(buildings[id].y, 10);
  EXPECT_EQ(map_terrain[mapOffset(11, 10)], TERRAIN_PARK);

  houseFixtureReset();
  mapFixtureTerrain(9, 9, 3, 1, TERRAIN_TREE);
  // Trees on (9, 10) and (9, 11) now close the square to the left as well.
  mapFixtureTerrain(9, 10, 1, 2, TERRAIN_TREE);
  mapFixtureTerrain(11, 10, 1, 1, TERRAIN_PARK);
  id = grower();
  fixtureEvolve();
  EXPECT_EQ(buildings[id].x, 10); // only (0, 0) is left, over the park
  EXPECT_EQ(buildings[id].y, 10);
  EXPECT_EQ(buildings[id].size, 2);
  // Building over a park removes its terrain bit; when the house grew the other way above, the
  // park stayed.
  EXPECT_EQ(map_terrain[mapOffset(11, 10)] & TERRAIN_PARK, 0);
  EXPECT_EQ(map_building_id[mapOffset(11, 10)], id);
}

TEST_F(HouseFootprint, AHigherHouseInTheWayBlocksAndTheHintSaysNoRoom) {
  // The trees block the two squares that reach left to x 9. The level-10 house covers (11, 10) and
  // (11, 11), which blocks the two that reach right, so all four positions fail.
  mapFixtureTerrain(9, 9, 1, 1, TERRAIN_TREE);
  mapFixtureTerrain(9, 11, 1, 1, TERRAIN_TREE);
  int32_t id = grower();
  int32_t big = fixtureHouse(20, 11, 10, 20); // level 10 covers (11..12, 10..11)
  fixtureEvolve(3);
  EXPECT_EQ(buildings[id].type, 19);
  EXPECT_EQ(buildings[id].size, 1);
  EXPECT_EQ(buildings[id].house_no_room, 1);
  EXPECT_EQ(buildings[big].alive, BUILDING_STATE_IN_USE);
  houseEvolveHint(id);
  EXPECT_EQ(buildings[id].evolve_hint, 64);
}

TEST_F(HouseFootprint, AMergedHouseThatGrowsBecomesAnOrdinaryLargeHouse) {
  int32_t id = grower();
  // A merged house is made by hand in three parts: the flag, both size fields, and the map tiles.
  // Without mapAddBuilding the other three tiles would not name the house.
  buildings[id].house_is_merged = 1;
  buildings[id].size = buildings[id].house_size = 2;
  mapAddBuilding(id, 10, 10, 2, 2, houseImage(9, buildings[id].grid_offset, 1), TERRAIN_BUILDING);
  fixtureEvolve();
  EXPECT_EQ(buildings[id].type, 20);
  EXPECT_EQ(buildings[id].house_is_merged, 0);
  // The merged house already covers the 2x2 that level 10 needs, so it stays where it is and takes
  // no land.
  EXPECT_EQ(buildings[id].x, 10);
  EXPECT_EQ(map_image_id[mapOffset(10, 10)], fixtureHouseImage(10, 10, 10));
}

TEST_F(HouseFootprint, GrowingSplitsTheLargerHousesInTheWayFirst) {
  // A level-13 house growing to 3x3 over a merged 2x2 house of level 5 at (12, 10).
  house_model[13].evolve_des = -50;
  int32_t id = fixtureHouse(23, 10, 10, 40);
  // The house is made empty and gets its people after it has been enlarged. Its tiles are (12..13,
  // 10..11), and the 3x3 at (10, 10) needs only the column at x 12.
  int32_t merged = fixtureHouse(15, 12, 10, 0);
  buildings[merged].house_is_merged = 1;
  buildings[merged].size = buildings[merged].house_size = 2;
  buildings[merged].pop = 8;
  mapAddBuilding(merged, 12, 10, 2, 2, houseImage(5, buildings[merged].grid_offset, 1), TERRAIN_BUILDING);
  // The two rows of trees close every 3x3 position that starts further left or higher, so the
  // house can grow only right and down, into the merged house.
  mapFixtureTerrain(9, 9, 1, 3, TERRAIN_TREE);
  mapFixtureTerrain(10, 9, 3, 1, TERRAIN_TREE);
  fixtureEvolve();
  EXPECT_EQ(buildings[id].type, 24);
  // The split gives 8 / 4 = 2 people to each part. The parts on (12, 10) and (12, 11) are
  // absorbed, so the house ends with 40 + 2 + 2 = 44.
  EXPECT_EQ(buildings[id].size, 3);
  // Two of the four parts (2 people each) came into the 3x3; the other two stay beside it.
  EXPECT_EQ(buildings[id].pop, 44);
  expectFootprint(id, 10, 10, 3);
  EXPECT_EQ(map_building_id[mapOffset(13, 10)] != 0, true);
  EXPECT_EQ(buildings[map_building_id[mapOffset(13, 10)]].house_size, 1);
}

// Expected new houses of a split: their tiles relative to the house, in creation order.
struct split_case {
  // The self fields describe the record that was there before, which keeps its id and the top-left
  // tile; the new fields hold for each added 1x1 house. The order of the tiles matters, since it
  // is the order in which record ids are handed out.
  const char* name;
  int type;
  int32_t (*split)(int32_t);
  int pop;
  int self_type, self_size, self_pop;
  int new_type, new_pop;
  std::vector<std::pair<int, int>> tiles;
};

TEST_F(HouseFootprint, SplitsAndShrinksShareOutInCreationOrder) {
  // Each new house gets the whole-number share and the old one keeps its share plus the remainder.
  // For the first row, 7 people over 4 houses are 1 each with 3 left, so the old house has 4; for
  // the 3x3 shrink, 13 over 6 are 2 each with 1 left, so it has 3.
  const split_case cases[] = {
      {"split 2x2", 20, houseSplit2, 7, 19, 1, 4, 19, 1, {{1, 0}, {0, 1}, {1, 1}}},
      {"split 3x3", 24, houseSplit3, 20, 19, 1, 4, 19, 2, {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {"shrink 3x3", 24, houseShrink3, 13, 23, 2, 3, 19, 2, {{2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}},
      {"shrink 4x4", 28, houseShrink4, 17, 27, 3, 3, 19, 2, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {1, 3}, {2, 3}, {0, 3}}},
  };
  for (const auto& c : cases) {
    // The reset also makes the ids predictable: with no other houses about, the new records follow
    // directly after id.
    houseFixtureReset();
    int32_t id = fixtureHouse(c.type, 10, 10, c.pop);
    buildings[id].inventory[HOUSE_GOOD_OIL] = 10;
    buildings[id].rome = 5;
    ASSERT_EQ(c.split(id), 1) << c.name;
    const building& b = buildings[id];
    EXPECT_EQ(b.type, c.self_type) << c.name;
    EXPECT_EQ(b.size, c.self_size) << c.name;
    EXPECT_EQ(b.house_size, c.self_size) << c.name;
    EXPECT_EQ(b.pop, c.self_pop) << c.name;
    EXPECT_EQ(b.rome, 0) << c.name;
    // The house itself takes a share too. Ten units of oil over the 6 houses of the 3x3 shrink are
    // 1 each and 1 + 4 = 5 for the old house.
    int k = static_cast<int>(c.tiles.size()) + 1;
    EXPECT_EQ(b.inventory[HOUSE_GOOD_OIL], 10 / k + 10 % k) << c.name;
    expectFootprint(id, 10, 10, c.self_size);
    EXPECT_EQ(map_image_id[mapOffset(10, 10)], fixtureHouseImage(c.self_type - 10, 10, 10)) << c.name;
    int32_t total = b.pop;
    int32_t next_id = id + 1;
    for (const auto& t : c.tiles) {
      int x = 10 + t.first, y = 10 + t.second;
      const building& n = buildings[next_id];
      EXPECT_EQ(map_building_id[mapOffset(x, y)], next_id) << c.name << " tile " << x << "," << y;
      // New houses are still in the created state here, unlike the old one, which was already in
      // use.
      EXPECT_EQ(n.alive, BUILDING_STATE_CREATED) << c.name;
      EXPECT_EQ(n.type, c.new_type) << c.name;
      EXPECT_EQ(n.pop, c.new_pop) << c.name;
      EXPECT_EQ(n.inventory[HOUSE_GOOD_OIL], 10 / k) << c.name;
      EXPECT_EQ(map_image_id[mapOffset(x, y)], fixtureHouseImage(c.new_type - 10, x, y)) << c.name;
      total += n.pop;
      next_id++;
    }
    EXPECT_EQ(total, c.pop) << c.name;
  }
}

TEST_F(HouseFootprint, SplittingAMergedHouseKeepsItsLevel) {
  int32_t id = fixtureHouse(13, 10, 10, 0);
  buildings[id].house_is_merged = 1;
  buildings[id].size = buildings[id].house_size = 2;
  buildings[id].pop = 9;
  // Unlike houseSplit2, which lowers type 20 to 19, this split leaves type 13 as it is. The 9
  // people divide into 2 each with 1 left, so the first house has 3.
  ASSERT_EQ(houseSplitMerged(id), 1);
  EXPECT_EQ(buildings[id].house_is_merged, 0);
  EXPECT_EQ(buildings[id].size, 1);
  EXPECT_EQ(buildings[id].pop, 3);
  for (int32_t n = id + 1; n <= id + 3; n++) {
    EXPECT_EQ(buildings[n].type, 13);
    EXPECT_EQ(buildings[n].pop, 2);
  }
}

TEST_F(HouseFootprint, ALargeHouseDevolvesBySplittingAtTheThirdWeek) {
  house_model[10].devolve_des = 50;
  int32_t id = fixtureHouse(20, 10, 10, 8);
  // Two passes only run up the delay; the third one does the split.
  fixtureEvolve(2);
  EXPECT_EQ(buildings[id].size, 2);
  fixtureEvolve();
  EXPECT_EQ(buildings[id].type, 19);
  EXPECT_EQ(buildings[id].size, 1);
  EXPECT_EQ(buildings[id + 3].type, 19);
}

TEST_F(HouseFootprint, WithoutFreeRecordsNothingIsSplitAndNobodyIsLost) {
  int32_t id = fixtureHouse(20, 10, 10, 8);
  buildings[id].inventory[0] = 12;
  // A 2x2 split needs three new records, so two free ones are one too few. The split must find
  // this out before it changes anything, as the checks below show.
  fillRecords(2);
  EXPECT_EQ(houseSplit2(id), 0);
  EXPECT_EQ(buildings[id].type, 20);
  EXPECT_EQ(buildings[id].size, 2);
  EXPECT_EQ(buildings[id].pop, 8);
  EXPECT_EQ(buildings[id].inventory[0], 12);
  expectFootprint(id, 10, 10, 2);

  // The devolving house waits at the end of its delay and splits once records are free.
  house_model[10].devolve_des = 50;
  fixtureEvolve(3);
  EXPECT_EQ(buildings[id].type, 20);
  // The delay stops at 2 instead of starting over, so the very next pass with enough records
  // splits the house.
  EXPECT_EQ(buildings[id].devolve_delay, 2);
  buildings[1999].alive = BUILDING_STATE_UNUSED;
  buildings[1998].alive = BUILDING_STATE_UNUSED;
  buildings[1997].alive = BUILDING_STATE_UNUSED;
  fixtureEvolve();
  EXPECT_EQ(buildings[id].type, 19);
  // The three new houses land in the records just freed, and together with the old one they still
  // hold all 8 people.
  EXPECT_EQ(buildings[id].pop + buildings[1997].pop + buildings[1998].pop + buildings[1999].pop, 8);
}

TEST_F(HouseFootprint, WithoutFreeRecordsAHouseDoesNotGrowOverALargeHouse) {
  house_model[13].evolve_des = -50;
  int32_t id = fixtureHouse(23, 10, 10, 40);
  int32_t merged = fixtureHouse(15, 12, 10, 0);
  buildings[merged].house_is_merged = 1;
  buildings[merged].size = buildings[merged].house_size = 2;
  buildings[merged].pop = 8;
  mapAddBuilding(merged, 12, 10, 2, 2, houseImage(5, buildings[merged].grid_offset, 1), TERRAIN_BUILDING);
  mapFixtureTerrain(9, 9, 1, 3, TERRAIN_TREE);
  mapFixtureTerrain(10, 9, 3, 1, TERRAIN_TREE);
  // The layout is the one where growing has to split the merged house first. That takes three
  // records and two are free, so the growth is given up with both houses unchanged.
  fillRecords(2);
  fixtureEvolve();
  EXPECT_EQ(buildings[id].type, 23);
  EXPECT_EQ(buildings[id].pop, 40);
  EXPECT_EQ(buildings[merged].pop, 8);
  EXPECT_EQ(buildings[merged].house_is_merged, 1);
}

TEST_F(HouseFootprint, EmptiedHousesBecomeVacantPlots) {
  int32_t single = fixtureHouse(14, 5, 5, 0);
  houseToVacantPlot(single);
  EXPECT_EQ(buildings[single].type, 10);
  EXPECT_EQ(buildings[single].sub_type, 0);
  EXPECT_EQ(map_image_id[mapOffset(5, 5)], fixtureGroup(HOUSE_PLOT_IMAGE_GROUP));

  // A merged house leaves four separate 1x1 plots rather than one large one.
  int32_t merged = fixtureHouse(13, 10, 10, 0);
  buildings[merged].house_is_merged = 1;
  buildings[merged].size = buildings[merged].house_size = 2;
  mapAddBuilding(merged, 10, 10, 2, 2, houseImage(3, buildings[merged].grid_offset, 1), TERRAIN_BUILDING);
  houseToVacantPlot(merged);
  EXPECT_EQ(buildings[merged].house_is_merged, 0);
  EXPECT_EQ(buildings[merged].size, 1);
  const std::pair<int, int> tiles[] = {{10, 10}, {11, 10}, {10, 11}, {11, 11}};
  for (const auto& t : tiles) {
    int32_t plot = map_building_id[mapOffset(t.first, t.second)];
    // The id is checked before it is used as an index, so an empty tile stops the test here.
    ASSERT_TRUE(bldIdValid(plot));
    EXPECT_EQ(buildings[plot].type, 10);
    EXPECT_EQ(buildings[plot].size, 1);
    EXPECT_EQ(buildings[plot].pop, 0);
    EXPECT_EQ(map_image_id[mapOffset(t.first, t.second)], fixtureGroup(HOUSE_PLOT_IMAGE_GROUP));
  }
  // The new plots are made in the order right, below, diagonal.
  EXPECT_EQ(map_building_id[mapOffset(11, 10)], merged + 1);
  EXPECT_EQ(map_building_id[mapOffset(10, 11)], merged + 2);
  EXPECT_EQ(map_building_id[mapOffset(11, 11)], merged + 3);
}

} // namespace
