// test_route_flood.cpp: the route floods, the paths walked back over them, the construction
// floods and lines, the direction routines, and stress maps on the largest block.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "map/con.h"
#include "route_fixture.h"
#include "view/view.h"

namespace {

using namespace qzt;

class RouteFlood : public ::testing::Test {
protected:
  void SetUp() override { routeFixtureReset(40); }
  void rebuild() {
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    routeBuildWaterGrid();
    routeBuildWallGrid();
  }
  // Follows a path from (x, y) through the slot's directions; the tile it ends on.
  static std::pair<int, int> walk(int slot, int count, int x, int y) {
    for (int i = 0; i < count; i++) {
      int d = route_directions[slot][i];
      x += direction_xy[d][0];
      y += direction_xy[d][1];
    }
    return {x, y};
  }
  // A fighting figure standing on the tile.
  static void fighter(int id, int x, int y, int friendly) {
    figures[id].state = 1;
    figures[id].friendly = static_cast<uint8_t>(friendly);
    figures[id].action = FIGURE_ACTION_FIGHTING;
    figures[id].tile_next = map_figure_id[mapOffset(x, y)];
    map_figure_id[mapOffset(x, y)] = static_cast<int16_t>(id);
  }
};

TEST_F(RouteFlood, WalkerDistancesAreShortestFourWaySteps) {
  mapFixtureTerrain(10, 0, 1, 39, TERRAIN_TREE); // a wall of trees with a gap at the bottom
  rebuild();
  EXPECT_EQ(routeFloodWalker(5, 5, 15, 5), 1);
  EXPECT_EQ(dist(5, 5), 1);
  EXPECT_EQ(dist(6, 5), 2);
  EXPECT_EQ(dist(5, 8), 4);
  EXPECT_EQ(dist(10, 5), 0);
  // Around the gap at (10, 39): 5 + 34 down, 5 + 34 up again, plus the source.
  EXPECT_EQ(dist(15, 5), 1 + 5 + 34 + 34 + 5);
  EXPECT_EQ(route_source, mapOffset(5, 5));

  // Destination = source: reached at once, and a path to it has no steps.
  EXPECT_EQ(routeFloodWalker(3, 3, 3, 3), 1);
  EXPECT_EQ(dist(4, 3), 0); // stopped before expanding the source
  EXPECT_EQ(routeBuildPath(4, 1, 3, 3, 3, 3), 0);

  // A blocked destination is never reached even though the tile beside it is.
  EXPECT_EQ(routeFloodWalker(5, 5, 10, 5), 0);
  EXPECT_EQ(dist(9, 5), 5);
  // A source outside the block runs nothing.
  EXPECT_EQ(routeFloodWalker(-1, 5, 5, 5), 0);
  EXPECT_EQ(dist(5, 5), 0);
}

TEST_F(RouteFlood, RoadsWallsAndOpenBlocked) {
  mapFixtureTerrain(0, 5, 40, 1, TERRAIN_ROAD);
  map_terrain[mapOffset(20, 5)] = TERRAIN_WALL | TERRAIN_MEADOW;
  mapFixtureTerrain(5, 6, 3, 1, TERRAIN_PARK);
  rebuild();
  EXPECT_EQ(routeFloodWalkerRoads(0, 5, 39, 5), 0);
  EXPECT_EQ(dist(19, 5), 20);
  EXPECT_EQ(dist(6, 6), 8); // parks count as road
  EXPECT_EQ(dist(19, 4), 0);

  // Walls walk: a 2x3 wall at orientation 0 has tops on its upper rows.
  mapFixtureTerrain(30, 20, 2, 3, TERRAIN_WALL);
  rebuild();
  EXPECT_EQ(routeFloodWall(30, 20, 30, 21), 1);
  EXPECT_EQ(dist(30, 21), 2);
  EXPECT_EQ(dist(31, 20), 0);

  // Opening: the first refused wall tile is opened (keeping its kept bits) and the flood stops.
  EXPECT_EQ(routeFloodOpenBlocked(0, 5, 39, 5), 0);
  EXPECT_EQ(map_terrain[mapOffset(20, 5)], TERRAIN_MEADOW);
  EXPECT_EQ(map_terrain[mapOffset(30, 20)], TERRAIN_WALL); // only one tile opened
  routeBuildWalkerGrid();
  EXPECT_EQ(routeFloodOpenBlocked(0, 5, 39, 5), 1);
  EXPECT_EQ(map_terrain[mapOffset(30, 20)], TERRAIN_WALL);
}

TEST_F(RouteFlood, LandFloodBuildingRulesAndLimit) {
  int32_t own = placeBuilding(BUILDING_PREFECTURE, 10, 10);
  placeBuilding(BUILDING_PREFECTURE, 12, 10);
  map_terrain[mapOffset(14, 10)] = TERRAIN_AQUADUCT; // land value 2
  map_terrain[mapOffset(15, 10)] = TERRAIN_WALL;     // land value 3
  rebuild();
  ASSERT_EQ(map_routing_land[mapOffset(10, 10)], 1);

  EXPECT_EQ(routeFloodLand(5, 10, 10, 10, own, 0), 1); // its own building, no limit
  EXPECT_EQ(routeFloodLand(5, 10, 12, 10, own, 0), 0); // not another building
  EXPECT_GT(dist(14, 10), 0);
  EXPECT_EQ(dist(15, 10), 0);
  // An id no building has: only land values 0 and 2.
  EXPECT_EQ(routeFloodLand(5, 10, 10, 10, 10000, 0), 0);
  EXPECT_GT(dist(14, 10), 0);
  // Building 0: values 0..4 (the wall too), at most limit tiles expanded.
  EXPECT_EQ(routeFloodLand(5, 10, 15, 10, 0, 25000), 1);
  EXPECT_EQ(routeFloodLand(20, 20, 39, 39, 0, 1), 0);
  int reached = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++)
      reached += dist(x, y) != 0;
  EXPECT_EQ(reached, 5); // the source and its four neighbours
  EXPECT_EQ(routeFloodLand(20, 20, 39, 39, 0, 0), 0);
  EXPECT_EQ(dist(21, 20), 0);
  EXPECT_EQ(routeFloodLandAny(5, 10, 15, 10), 1);
}

TEST_F(RouteFlood, FloodsKeepOffFights) {
  // A corridor 1 tile wide between trees, with a fight in the middle.
  mapFixtureTerrain(0, 0, 40, 40, TERRAIN_TREE);
  mapFixtureTerrain(5, 20, 20, 1, 0);
  rebuild();
  fighter(7, 15, 20, 0); // an invader
  EXPECT_EQ(routeTileFreeOfFightA(mapOffset(15, 20)), 0);
  EXPECT_EQ(routeTileFreeOfFightB(mapOffset(15, 20)), 1);
  EXPECT_EQ(routeFloodLand(5, 20, 24, 20, 0, 25000), 0);
  EXPECT_EQ(routeFloodWalkerAvoidFights(5, 20, 24, 20), 1);
  fighter(8, 15, 20, 1); // and one of the city's side, second in the tile's list
  EXPECT_EQ(routeFloodWalkerAvoidFights(5, 20, 24, 20), 0);
  figures[7].action = 1;
  figures[8].action = 1;
  EXPECT_EQ(routeFloodLand(5, 20, 24, 20, 0, 25000), 1);
  // A tile list that loops back on itself ends the walk.
  figures[8].tile_next = 8;
  EXPECT_EQ(routeTileFreeOfFightA(mapOffset(15, 20)), 1);
}

TEST_F(RouteFlood, BoatsKeepOffTheMapEdge) {
  mapFixtureTerrain(0, 0, 40, 40, TERRAIN_WATER);
  map_terrain[mapOffset(3, 3)] = 0;
  rebuild();
  EXPECT_EQ(routeFloodWater(3, 3), 0); // blocked start (land)
  EXPECT_EQ(routeFloodWater(5, 5), 1);
  EXPECT_EQ(dist(1, 5), 1 + 4);
  EXPECT_EQ(dist(0, 5), 1 + 4 + 5); // entering the edge costs 5
  EXPECT_EQ(dist(0, 0), 1 + 4 + 4 + 5 + 5);
  // Every edge tile reached was expanded on its fifth turn.
  EXPECT_EQ(map_routing_visits[mapOffset(0, 5)], 5);
  EXPECT_EQ(map_routing_visits[mapOffset(39, 39)], 5);
  EXPECT_EQ(map_routing_visits[mapOffset(5, 5)], 0);

  // A low bridge stops the four-way flood but not the eight-way one.
  mapFixtureTerrain(20, 0, 1, 40, 0);
  for (int y = 1; y < 39; y++) {
    map_terrain[mapOffset(20, y)] = TERRAIN_WATER;
    map_sprite[mapOffset(20, y)] = 5;
  }
  routeBuildWaterGrid();
  routeFloodWater(5, 5);
  EXPECT_EQ(dist(30, 5), 0);
  routeFloodWater8(5, 5);
  EXPECT_EQ(dist(30, 5), 1 + 25);
  EXPECT_EQ(dist(6, 6), 2);
}

TEST_F(RouteFlood, PathsWalkBackAndStoreInWalkingOrder) {
  mapFixtureTerrain(10, 0, 1, 30, TERRAIN_TREE);
  rebuild();
  ASSERT_EQ(routeFloodWalker(5, 5, 15, 5), 1);
  int32_t n = routeBuildPath(4, 3, 5, 5, 15, 5);
  EXPECT_EQ(n, dist(15, 5) - 1);
  EXPECT_EQ(walk(3, n, 5, 5), std::make_pair(15, 5));
  for (int i = 0; i < n; i++)
    EXPECT_EQ(route_directions[3][i] % 2, 0) << "four-way path steps only along the axes";
  // Eight directions take the diagonals where the distances fall by two.
  int32_t n8 = routeBuildPath(8, 4, 5, 5, 15, 5);
  EXPECT_LT(n8, n);
  EXPECT_EQ(walk(4, n8, 5, 5), std::make_pair(15, 5));
  // Failures: no distance, an unknown slot, a distance of 998 or more.
  EXPECT_EQ(routeBuildPath(4, 3, 5, 5, 10, 5), 0);
  EXPECT_EQ(routeBuildPath(4, 0, 5, 5, 15, 5), 0);
  EXPECT_EQ(routeBuildPath(4, 600, 5, 5, 15, 5), 0);
  map_routing_distance[mapOffset(15, 5)] = 998;
  EXPECT_EQ(routeBuildPath(4, 3, 5, 5, 15, 5), 0);

  // The point along the way at a given distance.
  routeFloodWalker(5, 5, 5, 30);
  EXPECT_EQ(routeFindPathPoint(4, 5, 5, 5, 30, 10), 1);
  EXPECT_EQ(map_query_x, 5);
  EXPECT_EQ(map_query_y, 14);
  EXPECT_EQ(routeFindPathPoint(4, 5, 5, 5, 30, 1), 0); // only the source has distance 1
  EXPECT_EQ(routeFindPathPoint(4, 5, 5, 5, 5, 1), 0);  // the start must lie beyond the source
}

TEST_F(RouteFlood, PathLengthLimit) {
  // A snake corridor: every other row open, joined at alternate ends.
  mapFixtureTerrain(0, 0, 40, 40, TERRAIN_TREE);
  for (int y = 0; y < 40; y += 2) {
    mapFixtureTerrain(0, y, 40, 1, 0);
    if (y + 1 < 40)
      mapFixtureTerrain((y / 2) % 2 ? 0 : 39, y + 1, 1, 1, 0);
  }
  rebuild();
  routeFloodWalker(0, 0, -1, -1);
  int ends[2][2] = {{-1, -1}, {-1, -1}}; // tiles at distance 500 and 501
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++)
      for (int k = 0; k < 2; k++)
        if (dist(x, y) == 500 + k) {
          ends[k][0] = x;
          ends[k][1] = y;
        }
  ASSERT_GE(ends[1][0], 0);
  EXPECT_EQ(routeBuildPath(4, 1, 0, 0, ends[0][0], ends[0][1]), 499);
  EXPECT_EQ(walk(1, 499, 0, 0), std::make_pair(ends[0][0], ends[0][1]));
  EXPECT_EQ(routeBuildPath(4, 1, 0, 0, ends[1][0], ends[1][1]), 0);
}

TEST_F(RouteFlood, WaterPathTies) {
  mapFixtureTerrain(0, 0, 40, 40, TERRAIN_WATER);
  rebuild();
  routeFloodWater8(10, 10);
  // Straight east: distances fall by one on three neighbours each step; whichever tie wins,
  // the boat arrives.
  for (int tile_random = 0; tile_random < 2; tile_random++) {
    for (int seed = 0; seed < 4; seed++) {
      random_7bit = seed;
      int32_t n = routeBuildWaterPath(2, 10, 10, 20, 10, tile_random);
      EXPECT_EQ(n, 10);
      EXPECT_EQ(walk(2, n, 10, 10), std::make_pair(20, 10));
    }
  }
}

TEST_F(RouteFlood, ConstructionFloodsAndCrossings) {
  // A straight aqueduct piece across a road's way, and one of the corner pieces.
  int32_t crossable = mapOffset(10, 10), corner = mapOffset(10, 12);
  map_terrain[crossable] = TERRAIN_AQUADUCT;
  map_image_id[crossable] = static_cast<int16_t>(image_groups[19] + 1); // second axis: tested east-west
  map_terrain[corner] = TERRAIN_AQUADUCT;
  map_image_id[corner] = static_cast<int16_t>(image_groups[19] + 4);
  rebuild();
  ASSERT_EQ(walker(10, 10), 253);
  ASSERT_EQ(walker(10, 12), 255);
  EXPECT_EQ(routeFloodConstruction(10, 12, 0), 0); // a road cannot start on a blocked tile
  EXPECT_EQ(dist(10, 12), 0);
  EXPECT_EQ(routeFloodConstruction(5, 10, 0), 1);
  EXPECT_EQ(dist(10, 12), 0); // the corner piece is never crossed
  // The straight piece is crossable only while neither east nor west is reached yet: the flood
  // comes from the west, so it is refused and marked -1.
  EXPECT_EQ(dist(10, 10), -1);
  EXPECT_GT(dist(11, 10), 0);
  // A line laid back from the far side goes around.
  EXPECT_EQ(routeApplyPath(5, 10, 15, 10, ROUTE_APPLY_COUNT), 1);
  EXPECT_GT(construction_tiles, 11);

  // Coming along its axis a road may cross: from the north the east and west tiles are unreached.
  routeFloodConstruction(10, 5, 0);
  EXPECT_GT(dist(10, 10), 0);

  // Aqueducts: a reservoir is entered only on its inlets; an existing aqueduct never.
  placeBuilding(BUILDING_RESEVOIR, 20, 20);
  rebuild();
  EXPECT_EQ(routeFloodConstruction(24, 21, 1), 1);
  EXPECT_GT(dist(22, 21), 0);   // east inlet
  EXPECT_GT(dist(21, 20), 0);   // north inlet
  EXPECT_EQ(dist(20, 20), 0);   // corner
  EXPECT_EQ(dist(21, 21), 0);   // centre
  EXPECT_EQ(dist(10, 10), 0);   // aqueduct 253
  EXPECT_EQ(routeFloodConstruction(10, 12, 1), 1); // an aqueduct may start on an aqueduct
  EXPECT_EQ(routeFloodConstruction(21, 21, 1), 1); // or on a reservoir
  EXPECT_EQ(routeFloodConstruction(10, 10, 1), 0); // but not on a crossable piece
  map_terrain[mapOffset(30, 30)] = TERRAIN_RUBBLE;
  rebuild();
  EXPECT_EQ(routeFloodConstruction(30, 30, 0), 0); // value 2 refuses both
  EXPECT_EQ(routeFloodConstruction(30, 30, 1), 0);

  // An aqueduct crosses only straight road pieces, and only across them.
  mapFixtureTerrain(0, 35, 40, 1, TERRAIN_ROAD);
  for (int x = 0; x < 40; x++)
    map_image_id[mapOffset(x, 35)] = static_cast<int16_t>(image_groups[112] + 1); // along x
  map_image_id[mapOffset(12, 35)] = static_cast<int16_t>(image_groups[112] + 5);
  rebuild();
  routeFloodConstruction(10, 33, 1);
  EXPECT_GT(dist(10, 35), 0);
  EXPECT_EQ(dist(12, 35), -1);
  EXPECT_GT(dist(10, 36), 0);
}

TEST_F(RouteFlood, CrossingTestsAndImageOffsets) {
  int32_t t = mapOffset(10, 10);
  map_terrain[t] = TERRAIN_AQUADUCT;
  struct Case {
    int k, can_cross, image;
  } cases[] = {{0, 1, 0}, {1, 1, 1}, {2, 1, 8}, {3, 1, 9}, {4, 0, 8}, {7, 0, 8}, {8, 1, 8}, {9, 1, 9},
               {15, 1, 15}, {18, 1, 18}, {19, 0, 8}, {22, 0, 8}, {23, 1, 23}, {24, 1, 24}, {29, 1, 8},
               {30, 0, 8}, {-1, 0, 8}};
  for (const Case& c : cases) {
    map_image_id[t] = static_cast<int16_t>(image_groups[19] + c.k);
    EXPECT_EQ(routeAqueductCanCross(t), c.can_cross) << c.k;
    EXPECT_EQ(routeAqueductImageOffset(t), c.image) << c.k;
  }
  // Axes: piece 0 runs along the first axis, so the road's neighbours north and south matter;
  // at orientation 2 the axes swap.
  map_image_id[t] = static_cast<int16_t>(image_groups[19]);
  map_terrain[t - MAP_GRID_SIZE] = TERRAIN_ROAD;
  EXPECT_EQ(routeAqueductCanCross(t), 0);
  view_orientation = 2;
  EXPECT_EQ(routeAqueductCanCross(t), 1);
  map_routing_distance[t + 1] = 3;
  EXPECT_EQ(routeAqueductCanCross(t), 0);
  view_orientation = 0;
  // Road pieces 0, 1, 49, 50 only.
  map_terrain[t] = TERRAIN_ROAD;
  map_routing_distance[t + 1] = 0;
  for (int k : {0, 1, 49, 50}) {
    map_image_id[t] = static_cast<int16_t>(image_groups[112] + k);
    EXPECT_EQ(routeRoadCanTakeAqueduct(t), 1) << k;
  }
  map_image_id[t] = static_cast<int16_t>(image_groups[112] + 2);
  EXPECT_EQ(routeRoadCanTakeAqueduct(t), 0);
  map_image_id[t] = static_cast<int16_t>(image_groups[112] + 49);
  map_routing_distance[t + MAP_GRID_SIZE] = 2;
  EXPECT_EQ(routeRoadCanTakeAqueduct(t), 0);
}

TEST_F(RouteFlood, LinesFollowStraightRuns) {
  rebuild();
  routeFloodConstruction(5, 5, 0);
  EXPECT_EQ(routeApplyPath(5, 5, 9, 8, ROUTE_APPLY_ROAD), 1);
  EXPECT_EQ(construction_tiles, 8);
  // Toward the source, north-west: west first, so the line runs west along row 8, then north.
  for (int x = 5; x <= 9; x++)
    EXPECT_TRUE(map_terrain[mapOffset(x, 8)] & TERRAIN_ROAD) << x;
  for (int y = 5; y <= 8; y++)
    EXPECT_TRUE(map_terrain[mapOffset(5, y)] & TERRAIN_ROAD) << y;
  EXPECT_FALSE(map_terrain[mapOffset(9, 5)] & TERRAIN_ROAD);
  EXPECT_EQ(routeApplyPath(5, 5, 5, 5, ROUTE_APPLY_WALL), 1);
  EXPECT_TRUE(map_terrain[mapOffset(5, 5)] & TERRAIN_WALL);
  EXPECT_EQ(construction_tiles, 1);
  // A broken way and a line too long.
  map_routing_distance[mapOffset(20, 20)] = 0;
  EXPECT_EQ(routeApplyPath(5, 5, 20, 20, ROUTE_APPLY_COUNT), 0);

  routeFixtureReset(160);
  mapFixtureTerrain(0, 0, 160, 160, TERRAIN_TREE);
  for (int y = 0; y < 160; y += 2) {
    mapFixtureTerrain(0, y, 160, 1, 0);
    if (y + 1 < 160)
      mapFixtureTerrain((y / 2) % 2 ? 0 : 159, y + 1, 1, 1, 0);
  }
  rebuild();
  routeFloodConstruction(0, 0, 0);
  EXPECT_EQ(routeApplyPath(0, 0, 159, 2, ROUTE_APPLY_COUNT), 1);
  EXPECT_EQ(construction_tiles, 1 + 1 + 160);                    // up the connector, along row 0
  EXPECT_EQ(routeApplyPath(0, 0, 80, 4, ROUTE_APPLY_COUNT), 0); // a way of 403 tiles
  EXPECT_EQ(construction_tiles, 399);
}

TEST(RouteDirection, EightSixteenAndCoarse) {
  struct Case {
    int x2, y2, d8, coarse, d16;
  } cases[] = {
      {10, 10, 8, 0, 0},  {10, 5, 0, 0, 0},   {10, 15, 4, 4, 8},  {15, 10, 2, 2, 4},  {5, 10, 6, 6, 12},
      {15, 5, 1, 1, 2},   {15, 15, 3, 3, 6},  {5, 15, 5, 5, 10},  {5, 5, 7, 7, 14},
      {30, 9, 1, 2, 4},   // ratio 2000: pure east
      {14, 9, 1, 2, 3},   // 400: pure east; sixteen-way one step toward the diagonal
      {15, 9, 1, 2, 4},   // 500: pure east both ways
      {11, 5, 1, 0, 0},   // -500: pure north both ways
      {13, 9, 1, 1, 3},   // 300
      {11, 8, 1, 1, 1},   // -200
      {11, 6, 1, 0, 1},   // -400: pure north; sixteen-way one step off it
      {6, 9, 7, 6, 13},   // north-west, ratio 400
      {9, 14, 5, 4, 9},   // south-west, ratio -400
      {12, 11, 3, 3, 5},  // south-east, ratio 200
  };
  for (const Case& c : cases) {
    EXPECT_EQ(routeDirection8(10, 10, c.x2, c.y2), c.d8) << c.x2 << "," << c.y2;
    EXPECT_EQ(routeDirection8Coarse(10, 10, c.x2, c.y2), c.coarse) << c.x2 << "," << c.y2;
    EXPECT_EQ(routeDirection16(10, 10, c.x2, c.y2), c.d16) << c.x2 << "," << c.y2;
  }
}

// Random terrain on the largest block: every flood, from every kind of start, with paths back,
// stays inside the grids (the sanitizers watch the reads).
TEST(RouteStress, LargestBlockStaysInsideTheGrids) {
  routeFixtureReset(160);
  const uint16_t kinds[] = {0, 0, 0, TERRAIN_ROAD, TERRAIN_ROAD, TERRAIN_WATER, TERRAIN_WATER, TERRAIN_TREE,
                            TERRAIN_WALL, TERRAIN_AQUADUCT, TERRAIN_RUBBLE, TERRAIN_PARK, TERRAIN_ACCESS_RAMP};
  for (int round = 0; round < 3; round++) {
    for (int y = 0; y < 160; y++)
      for (int x = 0; x < 160; x++) {
        utilRandomNext();
        int32_t offset = mapOffset(x, y);
        map_terrain[offset] = round == 0 ? uint16_t{0} : round == 1 ? uint16_t{TERRAIN_WATER} : kinds[random_short % std::size(kinds)];
        map_image_id[offset] = static_cast<int16_t>(image_groups[19] + random_7bit % 32);
        map_sprite[offset] = static_cast<uint8_t>(random_3bit * 2);
      }
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    routeBuildWaterGrid();
    routeBuildWallGrid();
    const int corners[][2] = {{0, 0}, {159, 0}, {0, 159}, {159, 159}, {80, 80}, {0, 80}, {159, 80}};
    for (const auto& s : corners) {
      for (const auto& d : corners) {
        routeFloodWalker(s[0], s[1], d[0], d[1]);
        routeBuildPath(8, 1, s[0], s[1], d[0], d[1]);
        routeFloodOpenBlocked(s[0], s[1], d[0], d[1]);
        routeFloodWalkerAvoidFights(s[0], s[1], d[0], d[1]);
        routeFloodWalkerRoads(s[0], s[1], d[0], d[1]);
        routeFloodWall(s[0], s[1], d[0], d[1]);
        routeFloodLand(s[0], s[1], d[0], d[1], 0, 25000);
        routeFloodLand(s[0], s[1], d[0], d[1], 1, 0);
        routeFloodLandAny(s[0], s[1], d[0], d[1]);
        routeFindPathPoint(4, s[0], s[1], d[0], d[1], 5);
      }
      routeFloodConstruction(s[0], s[1], 0);
      routeApplyPath(s[0], s[1], 80, 80, ROUTE_APPLY_COUNT);
      routeFloodConstruction(s[0], s[1], 1);
      routeFloodWallConstruction(s[0], s[1]);
      routeFloodWater(s[0], s[1]);
      routeBuildWaterPath(2, s[0], s[1], 80, 80, 1);
      routeFloodWater8(s[0], s[1]);
      routeBuildWaterPath(2, s[0], s[1], 80, 80, 0);
    }
    // An open map reaches every tile.
    if (round == 0) {
      routeFloodWalker(0, 0, -1, -1);
      int reached = 0;
      for (int y = 0; y < 160; y++)
        for (int x = 0; x < 160; x++)
          reached += dist(x, y) > 0;
      EXPECT_EQ(reached, 160 * 160);
      EXPECT_EQ(dist(159, 159), 1 + 159 + 159);
    }
  }
}

} // namespace
