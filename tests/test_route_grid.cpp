// test_route_grid.cpp: the walker, land, water and wall passability grids.
#include <gtest/gtest.h>

#include "engine/gfx_image.h"
#include "route_fixture.h"
#include "view/view.h"

namespace {

using namespace qzt;

// Lays terrain and buildings on a 40 by 40 block, runs a grid builder and compares single tiles
// with the values expected. In all four grids 255 is closed, but other values belong to their own
// grid: 4 is open ground for walkers and a gatehouse on the land grid. The builders read the map
// as it stands, so a change to terrain, sprites or view_orientation needs a rebuild before it is
// checked. The walker builder also writes to the map, since it repairs stray building tiles.
class RouteGrid : public ::testing::Test {
protected:
  void SetUp() override { routeFixtureReset(40); }
};

TEST_F(RouteGrid, WalkerValuesByTerrain) {
  struct Case {
    const char* what;
    uint16_t terrain;
    int image_offset; // in the aqueduct group, -1 for none
    int expected;
  } cases[] = {
      {"road", TERRAIN_ROAD, -1, 0},
      {"road on rubble", TERRAIN_ROAD | TERRAIN_RUBBLE, -1, 0},
      {"rubble", TERRAIN_RUBBLE, -1, 2},
      {"ramp", TERRAIN_ACCESS_RAMP, -1, 2},
      {"park", TERRAIN_PARK, -1, 2},
      {"clear", 0, -1, 4},
      {"meadow", TERRAIN_MEADOW, -1, 4},
      {"reservoir range", TERRAIN_RESERVOIR_RANGE | TERRAIN_FOUNTAIN_RANGE, -1, 4},
      {"tree", TERRAIN_TREE, -1, 255},
      {"water", TERRAIN_WATER, -1, 255},
      {"wall", TERRAIN_WALL, -1, 255},
      {"elevation", TERRAIN_ELEVATION, -1, 255},
      {"aqueduct 0", TERRAIN_AQUADUCT, 0, 253},
      {"aqueduct 3", TERRAIN_AQUADUCT, 3, 253},
      {"aqueduct 4", TERRAIN_AQUADUCT, 4, 255},
      {"aqueduct 7", TERRAIN_AQUADUCT, 7, 255},
      {"aqueduct 8", TERRAIN_AQUADUCT, 8, 253},
      {"aqueduct 10", TERRAIN_AQUADUCT, 10, 255},
      {"aqueduct 14", TERRAIN_AQUADUCT, 14, 255},
      {"aqueduct 15", TERRAIN_AQUADUCT, 15, 253},
      {"aqueduct 19", TERRAIN_AQUADUCT, 19, 255},
      {"aqueduct 23", TERRAIN_AQUADUCT, 23, 253},
      {"aqueduct 24", TERRAIN_AQUADUCT, 24, 253},
      {"aqueduct 25", TERRAIN_AQUADUCT, 25, 255},
  };
  int x = 0;
  // Each case gets its own column of row 5, so the 24 cases fit within the block's width of 40.
  for (const Case& c : cases) {
    map_terrain[mapOffset(x, 5)] = c.terrain;
    // Aqueduct pieces are told apart by image alone. The samples sit on both sides of a change: 3
    // gives 253 but 4 gives 255, 7 gives 255 but 8 gives 253, and 14 and 15 differ likewise.
    if (c.image_offset >= 0)
      map_image_id[mapOffset(x, 5)] = static_cast<int16_t>(image_groups[19] + c.image_offset);
    x++;
  }
  routeBuildWalkerGrid();
  // Going back to column 0 pairs each case with the tile it was written to; both loops must keep
  // the same order.
  x = 0;
  for (const Case& c : cases)
    EXPECT_EQ(walker(x++, 5), c.expected) << c.what;
  // The grid is larger than the block, and tiles beyond it must be closed so that a flood cannot
  // leave the map.
  EXPECT_EQ(map_routing_walker[0], 255); // outside the block
  EXPECT_EQ(map_routing_walker[mapOffset(-1, 5)], 255);
}

TEST_F(RouteGrid, WalkerValuesByBuilding) {
  int32_t granary = placeBuilding(BUILDING_GRANARY, 1, 1);
  int32_t reservoir = placeBuilding(BUILDING_RESEVOIR, 6, 1);
  int32_t arch_column = placeBuilding(BUILDING_ARCH, 11, 1);
  int32_t arch_row = placeBuilding(BUILDING_ARCH, 16, 1);
  // The sub type has to be set before the grid is built, because it decides which way the arch is
  // open: 1 opens the middle column, 3 the middle row.
  buildings[arch_column].sub_type = 1;
  buildings[arch_row].sub_type = 3;
  placeBuilding(BUILDING_WAREHOUSE, 21, 1);
  placeBuilding(BUILDING_FORT_GROUND, 1, 6);
  placeBuilding(BUILDING_PREFECTURE, 6, 6);
  ASSERT_TRUE(granary && reservoir);
  routeBuildWalkerGrid();
  // Rows of each 3x3, top to bottom.
  const int granary_rows[3][3] = {{255, 0, 255}, {0, 0, 0}, {255, 0, 255}};
  // The middle tile of each side gets 252, the inlets where an aqueduct may enter; corners and
  // centre are closed.
  const int reservoir_rows[3][3] = {{255, 252, 255}, {252, 255, 252}, {255, 252, 255}};
  const int column_rows[3][3] = {{255, 0, 255}, {255, 0, 255}, {255, 0, 255}};
  const int row_rows[3][3] = {{255, 255, 255}, {0, 0, 0}, {255, 255, 255}};
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) {
      // The tables are indexed row first while walker takes x first, so c is added to x and r to
      // y.
      EXPECT_EQ(walker(1 + c, 1 + r), granary_rows[r][c]) << "granary " << c << "," << r;
      EXPECT_EQ(walker(6 + c, 1 + r), reservoir_rows[r][c]) << "reservoir " << c << "," << r;
      EXPECT_EQ(walker(11 + c, 1 + r), column_rows[r][c]) << "arch 1 " << c << "," << r;
      EXPECT_EQ(walker(16 + c, 1 + r), row_rows[r][c]) << "arch 3 " << c << "," << r;
      EXPECT_EQ(walker(1 + c, 6 + r), 2) << "fort ground";
    }
  EXPECT_EQ(walker(21, 1), 0);  // the warehouse's own tile
  EXPECT_EQ(walker(6, 6), 255); // any other building
}

TEST_F(RouteGrid, StrayBuildingTileTurnsIntoGrassOnce) {
  int32_t offset = mapOffset(7, 7);
  // No building is placed here, so the building bit has no record behind it. The repair must drop
  // it and the gatehouse bit but keep the meadow.
  map_terrain[offset] = TERRAIN_BUILDING | TERRAIN_GATEHOUSE | TERRAIN_MEADOW;
  map_edge[offset] = 0x09;
  map_bitfields[offset] = MAP_BIT_SIZE_2X2 | MAP_BIT_ALT_GRASS;
  map_image_id[offset] = 4242;
  routeBuildWalkerGrid();
  EXPECT_EQ(walker(7, 7), 4);
  EXPECT_EQ(map_terrain[offset], TERRAIN_MEADOW);
  EXPECT_EQ(map_edge[offset], EDGE_DRAW_TILE);
  EXPECT_EQ(map_bitfields[offset], MAP_BIT_ALT_GRASS);
  // The low three bits of the tile's random value choose one of eight grass images; a value of 13
  // would give 13 & 7 = 5.
  EXPECT_EQ(map_image_id[offset], image_groups[10] + (map_random[offset] & 7));
  EXPECT_EQ(manmade_removed_count, 1);
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  EXPECT_EQ(manmade_removed_count, 1); // repaired for good: no phantom gatehouse is left
  // A gatehouse bit left behind would give 4 here instead of 0.
  EXPECT_EQ(map_routing_land[offset], 0);

  // A tile naming a building record that cannot exist is stray too.
  map_terrain[offset] = TERRAIN_BUILDING;
  // An id out of range must be cleared as well, which brings the repair count from 1 to 2.
  map_building_id[offset] = 5000;
  routeBuildWalkerGrid();
  EXPECT_EQ(map_building_id[offset], 0);
  EXPECT_EQ(manmade_removed_count, 2);
}

TEST_F(RouteGrid, LandValues) {
  placeBuilding(BUILDING_GRANARY, 1, 1);
  placeBuilding(BUILDING_FORT, 6, 1);
  placeBuilding(BUILDING_WAREHOUSE, 11, 1);
  placeBuilding(BUILDING_FORT_GROUND, 16, 1);
  int32_t tower = placeBuilding(BUILDING_TOWER, 21, 1);
  // The gatehouse bit outranks the building under it: the tile gives 4, where a plain building
  // such as the prefecture gives 1.
  map_terrain[mapOffset(21, 1)] |= TERRAIN_GATEHOUSE;
  ASSERT_TRUE(tower);
  placeBuilding(BUILDING_BURNING_RUIN, 1, 6, 1);
  placeBuilding(BUILDING_NATIVE_HUT, 2, 6, 1);
  placeBuilding(BUILDING_NATIVE_MEETING, 3, 6, 1);
  placeBuilding(BUILDING_NATIVE_CROPS, 4, 6, 1);
  placeBuilding(BUILDING_PREFECTURE, 5, 6);
  struct Tile {
    int x, y;
    uint16_t terrain; // 0: leave as it is
    int expected;
  } tiles[] = {
      {1, 1, 0, 1}, {2, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 1}, // granary corners 1, cross 0
      {6, 1, 0, 5}, {11, 1, 0, 0}, {17, 2, 0, 0}, {21, 1, 0, 4},
      {1, 6, 0, 255}, {2, 6, 0, 255}, {3, 6, 0, 255}, {4, 6, 0, 255}, {5, 6, 0, 1},
      {1, 10, TERRAIN_ROAD, 0}, {2, 10, TERRAIN_RUBBLE, 2}, {3, 10, TERRAIN_PARK, 2},
      {4, 10, TERRAIN_AQUADUCT, 2}, {5, 10, TERRAIN_WALL, 3}, {6, 10, TERRAIN_TREE, 255},
      {7, 10, TERRAIN_WATER, 255}, {8, 10, TERRAIN_MEADOW, 0}, {9, 10, 0, 0},
      {10, 10, TERRAIN_GATEHOUSE | TERRAIN_ROAD, 4},
  };
  // Terrain is assigned, not added, so a listed tile loses what it had. Tile (9, 10) also has 0,
  // but nothing was placed there, so it checks bare ground.
  for (const Tile& t : tiles)
    if (t.terrain)
      map_terrain[mapOffset(t.x, t.y)] = t.terrain;
  routeBuildLandGrid();
  for (const Tile& t : tiles)
    EXPECT_EQ(map_routing_land[mapOffset(t.x, t.y)], t.expected) << t.x << "," << t.y;
  // The wall grid judges the same map by its own rules: the tile that gave 4 on the land grid is 0
  // here.
  routeBuildWallGrid();
  EXPECT_EQ(map_routing_wall[mapOffset(21, 1)], 0); // a tower is a wall top
}

TEST_F(RouteGrid, WaterValues) {
  mapFixtureTerrain(0, 0, 40, 40, TERRAIN_WATER);
  mapFixtureTerrain(10, 10, 1, 1, 0); // an island tile
  // These four tiles lie clear of the island and the edge, so their sprites alone decide: 13
  // closes the water, 5 and 6 give 253, which only the eight-way flood passes, and 4 changes
  // nothing.
  map_sprite[mapOffset(20, 20)] = 13;
  map_sprite[mapOffset(21, 20)] = 5;
  map_sprite[mapOffset(22, 20)] = 6;
  map_sprite[mapOffset(23, 20)] = 4;
  routeBuildWaterGrid();
  auto water = [](int x, int y) { return map_routing_water[mapOffset(x, y)]; };
  EXPECT_EQ(water(10, 10), 255);
  EXPECT_EQ(water(10, 9), 255); // water beside the shore
  EXPECT_EQ(water(11, 10), 255);
  EXPECT_EQ(water(11, 11), 0);  // diagonal land does not count
  // Edge water is not closed: 254 lets boats in at a higher cost. One tile further in, (1, 1) is
  // ordinary water again.
  EXPECT_EQ(water(0, 5), 254);
  EXPECT_EQ(water(39, 5), 254);
  EXPECT_EQ(water(5, 0), 254);
  EXPECT_EQ(water(5, 39), 254);
  EXPECT_EQ(water(1, 1), 0);
  EXPECT_EQ(water(20, 20), 255);
  EXPECT_EQ(water(21, 20), 253);
  EXPECT_EQ(water(22, 20), 253);
  EXPECT_EQ(water(23, 20), 0);
  EXPECT_EQ(map_routing_water[mapOffset(-1, 5)], 255);
}

TEST_F(RouteGrid, WallTopsFollowTheViewOrientation) {
  mapFixtureTerrain(10, 10, 2, 2, TERRAIN_WALL);
  mapFixtureTerrain(20, 10, 1, 3, TERRAIN_WALL); // a line of wall is never a wall top
  // A wall top needs a full 2 by 2 block, and the view decides which corner of it counts. At
  // orientation 0 it is the tile with wall to its east, south and south-east; each step of 2 moves
  // it one corner clockwise.
  const struct {
    int orientation, x, y;
  } tops[] = {{0, 10, 10}, {2, 11, 10}, {4, 11, 11}, {6, 10, 11}};
  for (const auto& t : tops) {
    view_orientation = t.orientation;
    routeBuildWallGrid();
    for (int y = 10; y < 12; y++)
      for (int x = 10; x < 12; x++)
        EXPECT_EQ(map_routing_wall[mapOffset(x, y)], x == t.x && y == t.y ? 0 : 255)
            << "orientation " << t.orientation << " at " << x << "," << y;
    for (int y = 10; y < 13; y++)
      EXPECT_EQ(map_routing_wall[mapOffset(20, y)], 255);
  }
  // A gatehouse tile closes the block as a wall would.
  view_orientation = 0;
  // These tiles have no building record either. Only the wall grid is built after this, since the
  // walker builder would take them for stray tiles and strip both bits.
  map_terrain[mapOffset(21, 10)] = TERRAIN_GATEHOUSE | TERRAIN_BUILDING;
  map_terrain[mapOffset(21, 11)] = TERRAIN_GATEHOUSE | TERRAIN_BUILDING;
  routeBuildWallGrid();
  // Tile (20, 10) was 255 as part of a line; with the gatehouse to its east the 2 by 2 block is
  // complete.
  EXPECT_EQ(map_routing_wall[mapOffset(20, 10)], 0);
  EXPECT_EQ(map_routing_wall[mapOffset(21, 10)], 0);
}

} // namespace
