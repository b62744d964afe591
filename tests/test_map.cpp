// test_map.cpp: the map grids: playable block geometry, the outside mark, the random grid, grass,
// blank editor images, draw tiles by orientation and the entry and exit flags.
#include <gtest/gtest.h>

#include <cstdint>

#include "map/map.h"
#include "map/map_footprint.h"
#include "map_fixture.h"

namespace {

using qzt::fixtureGroup;

TEST(MapGrid, PlayableBlockBySize) {
  struct Case {
    int size, start, row_skip;
  } cases[] = {{40, 9943, 122}, {60, 8313, 102}, {80, 6683, 82}, {100, 5053, 62}, {120, 3423, 42}, {160, 163, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    map_view = map_view_state{};
    ASSERT_EQ(mapSetPlayableBlock(c.size, c.size), 1);
    EXPECT_EQ(map_view.map_width, c.size);
    EXPECT_EQ(map_view.map_height, c.size);
    EXPECT_EQ(map_view.map_start, c.start);
    EXPECT_EQ(map_view.map_row_skip, c.row_skip);
    // The last tile of a row and the row skip lead to the next row's first tile.
    EXPECT_EQ(mapOffset(c.size - 1, 0) + c.row_skip + 1, mapOffset(0, 1));
  }
  map_view_state before = map_view;
  EXPECT_EQ(mapSetPlayableBlock(0, 40), 0);
  EXPECT_EQ(mapSetPlayableBlock(161, 161), 0);
  EXPECT_EQ(map_view.map_start, before.map_start);
}

TEST(MapGrid, DirectionOffsetsMatchCoordinates) {
  mapSetPlayableBlock(40, 40);
  const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  for (int d = 0; d < 8; d++)
    EXPECT_EQ(mapOffset(5, 5) + direction_offsets[d], mapOffset(5 + dx[d], 5 + dy[d])) << "direction " << d;
}

TEST(MapGrid, ClearMarksOutsideAndLaysGrass) {
  qzt::mapFixtureReset(40);
  for (int y = 0; y < MAP_GRID_SIZE; y++) {
    for (int x = 0; x < MAP_GRID_SIZE; x++) {
      int offset = y * MAP_GRID_SIZE + x;
      bool outside = x < 61 || x >= 101 || y < 61 || y >= 101;
      ASSERT_EQ(map_terrain[offset], outside ? TERRAIN_OUTSIDE : 0) << x << "," << y;
      if (outside) {
        ASSERT_EQ(map_image_id[offset], 0);
        continue;
      }
      ASSERT_EQ(map_image_id[offset], fixtureGroup(3) + (map_random[offset] & 7));
      ASSERT_EQ((map_bitfields[offset] & MAP_BIT_ALT_GRASS) != 0, (map_random[offset] & 1) != 0);
    }
  }
}

TEST(MapGrid, LargestBlockKeepsNeighboursInside) {
  qzt::mapFixtureReset(160);
  EXPECT_EQ(map_view.map_start, 163);
  for (int y = 0; y < 160; y++) {
    for (int x = 0; x < 160; x++) {
      for (int d = 0; d < 8; d++) {
        int neighbour = mapOffset(x, y) + direction_offsets[d];
        ASSERT_TRUE(mapOffsetValid(neighbour));
      }
    }
  }
  for (int i = 0; i < MAP_GRID_SIZE; i++) {
    EXPECT_EQ(map_terrain[i], TERRAIN_OUTSIDE);                                  // top row
    EXPECT_EQ(map_terrain[MAP_GRID_CELLS - 1 - i], TERRAIN_OUTSIDE);             // bottom row
    EXPECT_EQ(map_terrain[i * MAP_GRID_SIZE], TERRAIN_OUTSIDE);                  // left column
    EXPECT_EQ(map_terrain[i * MAP_GRID_SIZE + MAP_GRID_SIZE - 1], TERRAIN_OUTSIDE); // right column
  }
}

TEST(MapGrid, RandomGridFromStartSeeds) {
  qzt::mapFixtureReset(40);
  uint32_t hash = 2166136261u; // FNV-1a over the whole grid
  for (uint8_t byte : map_random)
    hash = (hash ^ byte) * 16777619u;
  // Golden value, also reproduced by a separate model of the two registers (31 shifts a step,
  // new bit = bit 0 ^ bit 4 entering at bit 30) outside the program.
  EXPECT_EQ(hash, 0x244b624cu) << std::hex << hash;
  // One step per cell and nothing else: the registers stand where 26244 steps lead.
  uint32_t a = random_a, b = random_b;
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  for (int i = 0; i < MAP_GRID_CELLS; i++)
    utilRandomNext();
  EXPECT_EQ(random_a, a);
  EXPECT_EQ(random_b, b);
  EXPECT_EQ(map_random[MAP_GRID_CELLS - 1], static_cast<uint8_t>(random_a));
}

TEST(MapGrid, BlankEditorImages) {
  qzt::mapFixtureReset(40);
  mapFillBlankImages();
  EXPECT_EQ(map_image_id[mapOffset(0, 0)], 6);
  EXPECT_EQ(map_image_id[mapOffset(39, 39)], 6);
  EXPECT_EQ(map_image_id[mapOffset(0, 40)], 3);  // first tile of the extra row
  EXPECT_EQ(map_image_id[mapOffset(17, 40)], 1); // the extra row
  EXPECT_EQ(map_image_id[mapOffset(40, 0)], 4);  // first row's tile of the extra column
  EXPECT_EQ(map_image_id[mapOffset(40, 17)], 2); // the extra column
  EXPECT_EQ(map_image_id[mapOffset(40, 40)], 5); // the corner
  EXPECT_EQ(map_image_id[mapOffset(41, 0)], 0);  // beyond the extra column nothing is written
}

TEST(MapGrid, DrawTileFollowsOrientation) {
  qzt::mapFixtureReset(40);
  mapAddBuilding(7, 10, 10, 3, 3, 500, TERRAIN_BUILDING);
  const uint8_t edges[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0a, 0x50, 0x11, 0x12};
  for (int i = 0; i < 9; i++)
    EXPECT_EQ(map_edge[mapOffset(10 + i % 3, 10 + i / 3)], edges[i]) << "tile " << i;

  struct Case {
    int orientation, x, y;
  } cases[] = {{2, 0, 0}, {4, 2, 0}, {6, 2, 2}, {0, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    view_orientation = c.orientation;
    mapUpdateDrawTiles();
    for (int r = 0; r < 3; r++)
      for (int col = 0; col < 3; col++)
        EXPECT_EQ((map_edge[mapOffset(10 + col, 10 + r)] & EDGE_DRAW_TILE) != 0, col == c.x && r == c.y)
            << col << "," << r;
    EXPECT_TRUE(map_edge[mapOffset(5, 5)] & EDGE_DRAW_TILE); // a single tile keeps it
    EXPECT_EQ(map_edge[mapOffset(11, 11)] & 0x3f, 0x09);     // position bits untouched
  }
}

class MapFlags : public ::testing::Test {
protected:
  void SetUp() override { qzt::mapFixtureReset(40); }
  void place(int ex, int ey, int xx, int xy) {
    scenario_active.entry_point = {static_cast<int16_t>(ex), static_cast<int16_t>(ey)};
    scenario_active.exit_point = {static_cast<int16_t>(xx), static_cast<int16_t>(xy)};
    mapPlaceEntryExitFlags(0);
  }
};

TEST_F(MapFlags, SideByEdgeAndImageByOrientation) {
  // The corner (0, 0) takes the side of its column, 2; each quarter turn moves the image by one.
  const int images[4] = {1, 2, 3, 0}; // (2 + orientation) mod 8 / 2 for orientations 0, 2, 4, 6
  for (int turn = 0; turn < 4; turn++) {
    SCOPED_TRACE(turn);
    mapPlaceEntryExitFlags(1);
    view_orientation = 2 * turn;
    place(0, 0, 39, 20);
    EXPECT_EQ(entry_flag_offset, mapOffset(0, 0)); // the point itself is the first clear tile
    EXPECT_EQ(map_image_id[entry_flag_offset], fixtureGroup(240) + images[turn]);
    EXPECT_EQ(exit_flag_x, 38); // side 6: the area of radius 1 starts one column to the west
    EXPECT_EQ(exit_flag_y, 19);
    EXPECT_EQ(map_image_id[exit_flag_offset], fixtureGroup(240) + 4 + ((6 + 2 * turn) % 8) / 2);
    EXPECT_EQ(map_terrain[entry_flag_offset], TERRAIN_ROCK);
  }
}

TEST_F(MapFlags, RemoveTouchesOnlyTheFlagTiles) {
  map_terrain[mapOffset(3, 3)] = TERRAIN_ROCK;
  place(0, 20, 20, 39);
  ASSERT_NE(entry_flag_offset, 0);
  ASSERT_NE(exit_flag_offset, 0);
  mapPlaceEntryExitFlags(1);
  EXPECT_EQ(map_terrain[entry_flag_offset], 0);
  EXPECT_EQ(map_terrain[exit_flag_offset], 0);
  EXPECT_EQ(map_terrain[mapOffset(3, 3)], TERRAIN_ROCK);
}

TEST_F(MapFlags, SkipsTilesThatAreNotClear) {
  qzt::mapFixtureTerrain(0, 8, 3, 5, TERRAIN_TREE); // the squares of radius 1 and 2 around (0, 10)
  map_terrain[mapOffset(2, 8)] = TERRAIN_MEADOW;      // not clear for a flag either
  map_terrain[mapOffset(2, 9)] = 0;
  place(0, 10, 39, 39);
  EXPECT_EQ(entry_flag_x, 2);
  EXPECT_EQ(entry_flag_y, 9);
}

TEST_F(MapFlags, NoFlagWithoutEdgeOrClearTile) {
  place(20, 20, 45, 0); // inside the block, and outside it
  EXPECT_EQ(entry_flag_offset, 0);
  EXPECT_EQ(exit_flag_offset, 0);

  qzt::mapFixtureTerrain(0, 0, 40, 40, TERRAIN_WATER);
  uint16_t before[MAP_GRID_CELLS];
  std::memcpy(before, map_terrain, sizeof before);
  place(0, 20, 39, 20);
  EXPECT_EQ(entry_flag_offset, 0);
  EXPECT_EQ(exit_flag_offset, 0);
  EXPECT_EQ(std::memcmp(before, map_terrain, sizeof before), 0); // nothing marked, inside or out
  mapPlaceEntryExitFlags(1);
  EXPECT_EQ(std::memcmp(before, map_terrain, sizeof before), 0);
}

} // namespace
