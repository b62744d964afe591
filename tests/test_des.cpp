// test_des.cpp: the desirability grid: rings, steps and ranges, clamping, the map edge, the
// weekly rebuild from buildings and the plazas, cracks, parks and rubble, and the rebuild of
// only the tiles near changed sources.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "map/des.h"
#include "route_fixture.h"

namespace {

using namespace qzt;

class Desirability : public ::testing::Test {
protected:
  void SetUp() override {
    routeFixtureReset(40);
    mapInitRingTables();
  }
  static int des(int x, int y) { return map_desirability[mapOffset(x, y)]; }
  static void model(int type, int value, int step, int step_size, int range) {
    building_model[type].des_value = value;
    building_model[type].des_step = step;
    building_model[type].des_step_size = step_size;
    building_model[type].des_range = range;
  }
};

TEST_F(Desirability, RingTables) {
  for (int s = 1; s <= DES_SIDE_MAX; s++)
    for (int r = 1; r <= DES_RADIUS_MAX; r++) {
      ASSERT_EQ(ring_dxdy.length[s][r], 4 * (s + 2 * r - 1)) << s << "," << r;
      // Every tile of the ring lies on the border of its square, once.
      for (int i = 0; i < ring_dxdy.length[s][r]; i++) {
        const int8_t* d = ring_dxdy.tiles[ring_dxdy.start[s][r] + i];
        int on_border = d[0] == -r || d[1] == -r || d[0] == s + r - 1 || d[1] == s + r - 1;
        EXPECT_TRUE(on_border) << s << "," << r << " tile " << i;
        EXPECT_EQ(ring_offsets[ring_dxdy.start[s][r] + i], d[0] + 162 * d[1]);
      }
    }
  const int8_t first[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(ring_dxdy.tiles[i][0], first[i][0]);
    EXPECT_EQ(ring_dxdy.tiles[i][1], first[i][1]);
  }
}

TEST_F(Desirability, StepsAndRange) {
  desAddBuilding(20, 20, 1, 10, 1, -2, 4);
  EXPECT_EQ(des(20, 20), 0); // the footprint itself gets nothing
  EXPECT_EQ(des(21, 19), 10);
  EXPECT_EQ(des(22, 20), 8);
  EXPECT_EQ(des(17, 23), 6);
  EXPECT_EQ(des(24, 16), 4);
  EXPECT_EQ(des(25, 20), 0);

  std::fill(std::begin(map_desirability), std::end(map_desirability), 0);
  desAddBuilding(10, 10, 2, 6, 2, -3, 9); // changes after every second ring, 6 rings at most
  const int expected[] = {6, 6, 3, 3, 0, 0};
  for (int r = 1; r <= 6; r++)
    EXPECT_EQ(des(10 - r, 10), expected[r - 1]) << r;
  desAddBuilding(30, 30, 1, 1, 0, 1, 9);
  EXPECT_EQ(des(36, 30), 6); // a step of 0 changes after every ring
  EXPECT_EQ(des(37, 30), 0);
  desAddBuilding(5, 5, 0, 50, 1, 0, 3); // no footprint: nothing
  EXPECT_EQ(des(5, 4), 0);
}

TEST_F(Desirability, ValuesClampAtBothEnds) {
  desAddRing(20, 20, 1, 1, 70);
  desAddRing(20, 20, 1, 1, 50);
  EXPECT_EQ(des(20, 19), 100);
  desAddRing(20, 20, 1, 1, 30);
  EXPECT_EQ(des(20, 19), 100);
  desAddRing(20, 20, 1, 1, -100);
  EXPECT_EQ(des(20, 19), 0);
  desAddRing(10, 10, 3, 2, -90);
  desAddRing(10, 10, 3, 2, -90);
  EXPECT_EQ(des(8, 8), -100);
  desAddRing(10, 10, 3, 2, 40);
  EXPECT_EQ(des(8, 8), -60);
}

TEST_F(Desirability, OneColumnBeyondTheBlock) {
  desAddBuilding(0, 10, 1, 10, 1, -1, 3);
  EXPECT_EQ(des(1, 10), 10);
  EXPECT_EQ(des(-1, 10), 10); // the outside column next to the block takes ring 1
  EXPECT_EQ(des(-1, 9), 10);
  EXPECT_EQ(des(2, 10), 9);
  EXPECT_EQ(des(-2, 10), 0); // ring 2's column two out is skipped...
  EXPECT_EQ(des(-1, 12), 9); // ...its tiles in the column next to the block are not
  EXPECT_EQ(des(1, 12), 9);
  EXPECT_EQ(desRingOutsideMap(0, 10, 1, 2, 0), 0);
  int outside = 0;
  for (int i = 0; i < ring_dxdy.length[1][2]; i++)
    outside += desRingOutsideMap(0, 10, 1, 2, i);
  EXPECT_EQ(outside, 5); // the column x = -2
  // The far corner of the largest block stays inside the arrays.
  routeFixtureReset(160);
  desAddBuilding(159, 159, 1, 10, 1, -1, 6);
  desAddBuilding(0, 0, 5, 10, 1, -1, 6);
  EXPECT_EQ(map_desirability[mapOffset(160, 160)], 10);
  EXPECT_EQ(map_desirability[mapOffset(-1, -1)], 10);
}

TEST_F(Desirability, WeeklyRebuildFromBuildingsAndTerrain) {
  model(BUILDING_PREFECTURE, -4, 1, 2, 2);
  model(BUILDING_HOUSE_0 + 2, 3, 1, -1, 1);
  model(BUILDING_HOUSE_0, 5, 1, -5, 1); // also an earthquake crack's values
  model(BUILDING_PLAZA, 4, 1, -2, 2);
  model(BUILDING_PARK, 3, 1, -1, 2);
  int32_t prefecture = placeBuilding(BUILDING_PREFECTURE, 5, 5);
  placeBuilding(BUILDING_HOUSE_0 + 2, 30, 30);
  int32_t fresh = placeBuilding(BUILDING_PREFECTURE, 20, 5);
  buildings[fresh].alive = BUILDING_STATE_CREATED; // not standing yet: no value
  ASSERT_TRUE(prefecture);
  map_desirability[mapOffset(0, 0)] = 77; // cleared by the rebuild
  // Terrain sources.
  map_terrain[mapOffset(10, 20)] = TERRAIN_ROAD;
  map_bitfields[mapOffset(10, 20)] |= MAP_BIT_PLAZA_OR_CRACK;
  map_terrain[mapOffset(20, 20)] = TERRAIN_ROCK;
  map_bitfields[mapOffset(20, 20)] |= MAP_BIT_PLAZA_OR_CRACK;
  map_terrain[mapOffset(30, 20)] = TERRAIN_PARK;
  map_terrain[mapOffset(10, 30)] = TERRAIN_RUBBLE;
  map_bitfields[mapOffset(20, 30)] |= MAP_BIT_PLAZA_OR_CRACK; // stale: no road, no rock
  desUpdate();
  desAddTerrain();
  EXPECT_EQ(des(0, 0), 0);
  EXPECT_EQ(des(6, 5), -4);
  EXPECT_EQ(des(7, 5), -2);
  EXPECT_EQ(des(21, 5), 0);
  EXPECT_EQ(des(31, 30), 3);
  EXPECT_EQ(des(11, 20), 4); // plaza
  EXPECT_EQ(des(12, 20), 2);
  EXPECT_EQ(des(21, 20), 5); // crack, with the values of type 10
  EXPECT_EQ(des(22, 20), 0);
  EXPECT_EQ(des(31, 20), 3); // park
  EXPECT_EQ(des(32, 20), 2);
  EXPECT_EQ(des(11, 30), -2); // rubble
  EXPECT_EQ(des(12, 30), -1);
  EXPECT_EQ(des(13, 30), 0);
  EXPECT_FALSE(map_bitfields[mapOffset(20, 30)] & MAP_BIT_PLAZA_OR_CRACK);
  EXPECT_TRUE(map_bitfields[mapOffset(10, 20)] & MAP_BIT_PLAZA_OR_CRACK);
}

// Each week's rebuild after a change (which rebuilds only the tiles near it) gives the grid a
// rebuild of the whole grid gives. The sources overlap with values that clamp, so that their
// order counts, and some reach past the block's edge.
TEST_F(Desirability, RebuildAfterChangesMatchesAWholeRebuild) {
  model(BUILDING_PREFECTURE, 90, 1, -15, 6);
  model(BUILDING_HOUSE_0 + 2, -80, 2, 25, 5);
  model(BUILDING_HOUSE_0 + 3, 60, 1, -20, 3);
  model(BUILDING_PLAZA, 70, 1, -20, 4);
  model(BUILDING_PARK, 50, 2, -10, 6);
  std::vector<int32_t> ids;
  for (int i = 0; i < 6; i++) {
    ids.push_back(placeBuilding(BUILDING_PREFECTURE, 1 + 3 * i, 2));
    ids.push_back(placeBuilding(BUILDING_HOUSE_0 + 2, 2 + 3 * i, 5, 2));
  }
  for (int32_t id : ids)
    ASSERT_TRUE(id);
  map_terrain[mapOffset(8, 8)] = TERRAIN_ROAD;
  map_bitfields[mapOffset(8, 8)] |= MAP_BIT_PLAZA_OR_CRACK;
  auto rebuild = [] {
    desUpdate();
    desAddTerrain();
  };
  rebuild(); // the first: whole
  struct change {
    const char* what;
    void (*apply)(const std::vector<int32_t>& ids);
  };
  const change changes[] = {
      {"nothing", [](const std::vector<int32_t>&) {}},
      {"a house's level", [](const std::vector<int32_t>& ids) { buildings[ids[5]].type = BUILDING_HOUSE_0 + 3; }},
      {"a building gone at the edge", [](const std::vector<int32_t>& ids) { buildings[ids[0]].alive = BUILDING_STATE_REMOVE; }},
      {"a building back and one new",
       [](const std::vector<int32_t>& ids) {
         buildings[ids[0]].alive = BUILDING_STATE_IN_USE;
         placeBuilding(BUILDING_PREFECTURE, 9, 3, 3);
       }},
      {"a park and rubble come, the plaza goes",
       [](const std::vector<int32_t>&) {
         map_terrain[mapOffset(4, 9)] = TERRAIN_PARK;
         map_terrain[mapOffset(30, 30)] = TERRAIN_RUBBLE;
         map_bitfields[mapOffset(8, 8)] &= static_cast<uint8_t>(~MAP_BIT_PLAZA_OR_CRACK);
       }},
      {"a building moved", [](const std::vector<int32_t>& ids) { buildings[ids[7]].x = 20; }},
      {"a building moved beyond the block", [](const std::vector<int32_t>& ids) { buildings[ids[9]].x = 250; }},
      {"and back", [](const std::vector<int32_t>& ids) { buildings[ids[9]].x = 14; }},
      {"parks all over",
       [](const std::vector<int32_t>&) {
         for (int y = 0; y < 40; y += 3)
           for (int x = 0; x < 40; x += 3)
             map_terrain[mapOffset(x, y)] |= TERRAIN_PARK;
       }},
  };
  for (const change& c : changes) {
    c.apply(ids);
    rebuild();
    std::vector<int8_t> kept(map_desirability, map_desirability + MAP_GRID_CELLS);
    map_desirability[mapOffset(39, 39)] ^= 1; // no longer the last rebuild's grid: rebuilt whole
    rebuild();
    EXPECT_EQ(0, std::memcmp(kept.data(), map_desirability, MAP_GRID_CELLS)) << c.what;
  }
}

} // namespace
