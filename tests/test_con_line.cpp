// test_con_line.cpp: reservoirs joined by the shortest aqueduct, aqueduct lines, low and ship
// bridges (search, pieces, boats beneath, removal, rotation) and the orientation of gatehouses
// and arches, built as the mouse builds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "con_fixture.h"
#include "map/con_line.h"
#include "map/map.h"
#include "map/map_terrain.h"
#include "map/route.h"

namespace {

using qzt::conBuild;
using qzt::fixtureCost;
using qzt::shownWarnings;

class ConLine : public ::testing::Test {
protected:
  void SetUp() override { qzt::conFixtureReset(60); }
  void TearDown() override { view_orientation = map_view.map_rotation = 0; }
  static int o(int x, int y) { return mapOffset(x, y); }
  static int32_t spent() { return qzt::FIXTURE_FUNDS - city_records[1].treasury; }
  // A river of water from column x0, w tiles wide, down the whole map.
  static void river(int x0, int w) {
    qzt::mapFixtureTerrain(x0, 0, w, 60, TERRAIN_WATER);
    qzt::conFixtureGrids();
  }
  static std::vector<int> pieces(int x0, int y, int n) {
    std::vector<int> p;
    for (int i = 0; i < n; i++)
      p.push_back(map_sprite[o(x0 + i, y)]);
    return p;
  }
};

// ---- bridges ----

TEST_F(ConLine, LowBridgeAcrossARiver) {
  river(20, 2);
  conFindBridge(20, 30);
  EXPECT_EQ(bridge_start, o(20, 30));
  EXPECT_EQ(bridge_end, o(21, 30));
  EXPECT_EQ(bridge_length, 2);
  EXPECT_EQ(bridge_step, 1);
  EXPECT_EQ(bridge_direction, 2); // from the west bank toward the east
  conPreviewCost(20, 30, 20, 30, BUILDING_LOW_BRIDGE);
  EXPECT_EQ(construction_cost, 2 * fixtureCost(BUILDING_LOW_BRIDGE));
  conBuild(BUILDING_LOW_BRIDGE, 20, 30);
  EXPECT_TRUE(shownWarnings().empty());
  EXPECT_EQ(spent(), 2 * fixtureCost(BUILDING_LOW_BRIDGE));
  EXPECT_EQ(pieces(20, 30, 2), (std::vector<int>{2, 4}));
  EXPECT_TRUE(map_terrain[o(21, 30)] & TERRAIN_ROAD);
  EXPECT_EQ(map_routing_walker[o(20, 30)], 0); // walkers cross
  EXPECT_EQ(undo_ready, 1);
}

TEST_F(ConLine, LowBridgeOfTwoTilesNorthward) {
  qzt::mapFixtureTerrain(0, 20, 60, 2, TERRAIN_WATER); // a river across the map, land south
  qzt::conFixtureGrids();
  conFindBridge(30, 21);
  EXPECT_EQ(bridge_direction, 0);
  EXPECT_EQ(bridge_step, -MAP_GRID_SIZE);
  conBuild(BUILDING_LOW_BRIDGE, 30, 21);
  EXPECT_EQ(map_sprite[o(30, 21)], 1); // the first tile
  EXPECT_EQ(map_sprite[o(30, 20)], 3); // the last
}

TEST_F(ConLine, ShipBridgePiecesAndTheBoatsBeneath) {
  river(20, 9);
  conBuild(BUILDING_SHIP_BRIDGE, 28, 30); // from the east bank westward: direction 6
  EXPECT_TRUE(shownWarnings().empty());
  // Tile 0 at x 28, the crossing running west. Pieces for direction 6: first 10, last 8, the ramps
  // 13, the span (length 9: tile 4) 15, the rest 12.
  std::vector<int> west_to_east = pieces(20, 30, 9);
  EXPECT_EQ(west_to_east, (std::vector<int>{8, 13, 12, 12, 15, 12, 12, 13, 10}));
  // Boats pass under the raised span but not over the ramps; a low bridge stops them.
  EXPECT_EQ(map_routing_water[o(24, 30)], 0);
  EXPECT_EQ(map_routing_water[o(22, 30)], 0);
  EXPECT_EQ(map_routing_water[o(21, 30)], 255);
  conBuild(BUILDING_LOW_BRIDGE, 20, 40);
  EXPECT_EQ(map_routing_water[o(24, 40)], 253);
  EXPECT_EQ(routeFloodWater(24, 20), 1);
  EXPECT_GT(map_routing_distance[o(24, 35)], 0);  // past the ship bridge
  EXPECT_EQ(map_routing_distance[o(24, 45)], 0);  // not past the low bridge
  EXPECT_EQ(routeFloodWater8(24, 20), 1);
  EXPECT_GT(map_routing_distance[o(24, 45)], 0); // the eight-way flood takes 253
}

TEST_F(ConLine, ShipBridgePiecesBySpec) {
  // For direction 4 (southward), as the pieces list them.
  struct Case {
    int length;
    std::vector<int> pieces;
  } cases[] = {{5, {9, 13, 11, 13, 7}}, {9, {9, 13, 11, 11, 14, 11, 11, 13, 7}}};
  for (const Case& c : cases) {
    qzt::conFixtureReset(60);
    qzt::mapFixtureTerrain(0, 20, 60, c.length, TERRAIN_WATER);
    qzt::conFixtureGrids();
    conBuild(BUILDING_SHIP_BRIDGE, 30, 20);
    std::vector<int> got;
    for (int i = 0; i < c.length; i++)
      got.push_back(map_sprite[o(30, 20 + i)]);
    EXPECT_EQ(got, c.pieces) << c.length;
  }
}

TEST_F(ConLine, BridgeSearchLimitsAndRefusals) {
  struct Case {
    const char* name;
    int width;            // of the river
    void (*extra)();
    int type;
    int length;           // bridge_length after the placement, 0 refused
  } cases[] = {
      {"41 tiles: the longest", 41, [] {}, BUILDING_LOW_BRIDGE, 41},
      {"42 tiles: too long", 42, [] {}, BUILDING_LOW_BRIDGE, 0},
      {"ship bridge of 4 tiles", 4, [] {}, BUILDING_SHIP_BRIDGE, 0},
      {"ship bridge of 5 tiles", 5, [] {}, BUILDING_SHIP_BRIDGE, 5},
      {"a tree in the way", 6, [] { map_terrain[o(8, 30)] = TERRAIN_TREE | TERRAIN_WATER; }, BUILDING_LOW_BRIDGE, 0},
      {"land beside the middle", 6, [] { map_terrain[o(7, 31)] = 0; }, BUILDING_LOW_BRIDGE, 0},
      {"a road in the way", 6, [] { map_terrain[o(9, 30)] |= TERRAIN_ROAD; }, BUILDING_LOW_BRIDGE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qzt::conFixtureReset(60);
    qzt::mapFixtureTerrain(5, 0, c.width, 60, TERRAIN_WATER);
    c.extra();
    qzt::conFixtureGrids();
    conBuild(c.type, 5, 30);
    EXPECT_EQ(bridge_length, c.length);
    if (c.length) {
      EXPECT_TRUE(shownWarnings().empty());
      EXPECT_NE(map_sprite[o(5 + c.length - 1, 30)], 0);
    } else {
      EXPECT_EQ(shownWarnings(), std::vector<int>{25});
      EXPECT_EQ(spent(), 0);
      for (int x = 5; x < 5 + c.width; x++)
        EXPECT_EQ(map_sprite[o(x, 30)], 0);
    }
  }
  // A tile that is no bank: the middle of a river, or land.
  qzt::conFixtureReset(60);
  river(20, 5);
  conFindBridge(22, 30);
  EXPECT_EQ(bridge_end, 0);
  EXPECT_EQ(bridge_length, 0);
  conFindBridge(10, 10);
  EXPECT_EQ(bridge_end, 0);
}

TEST_F(ConLine, ReleaseBuildsTheCrossingUnderTheReleaseTile) {
  river(20, 3);
  conFindBridge(20, 30); // the preview looked at another tile last
  conBuild(BUILDING_LOW_BRIDGE, 20, 40);
  EXPECT_EQ(map_sprite[o(20, 30)], 0);
  EXPECT_NE(map_sprite[o(20, 40)], 0);
}

TEST_F(ConLine, BridgeRemovalAndFiguresOnIt) {
  river(20, 4);
  conBuild(BUILDING_LOW_BRIDGE, 20, 30);
  conBridgeRemove(o(22, 30), 1);
  for (int x = 20; x < 24; x++)
    EXPECT_TRUE(map_bitfields[o(x, 30)] & MAP_BIT_DELETED);
  map_figure_id[o(21, 30)] = 7;
  EXPECT_EQ(conBridgeCountFigures(o(23, 30)), 1);
  EXPECT_FALSE(map_bitfields[o(20, 30)] & MAP_BIT_DELETED);
  conBridgeRemove(o(20, 30), 0);
  for (int x = 20; x < 24; x++) {
    EXPECT_EQ(map_sprite[o(x, 30)], 0);
    EXPECT_EQ(map_terrain[o(x, 30)], TERRAIN_WATER);
  }
  EXPECT_EQ(conBridgeCountFigures(o(21, 30)), 0); // no bridge any more
}

TEST_F(ConLine, BridgeOnTheMapsEdgeRowStaysInsideTheGrids) {
  qzt::conFixtureReset(160);
  qzt::mapFixtureTerrain(20, 0, 4, 160, TERRAIN_WATER);
  qzt::conFixtureGrids();
  conBuild(BUILDING_LOW_BRIDGE, 20, 0);
  ASSERT_NE(map_sprite[o(21, 0)], 0);
  conBridgeRemove(o(21, 0), 1); // looks two rows north of the first row
  EXPECT_TRUE(map_bitfields[o(21, 0)] & MAP_BIT_DELETED);
}

TEST_F(ConLine, RotationsTurnEveryBridgePieceAndBackAgain) {
  auto build = [](int orientation) {
    qzt::conFixtureReset(60);
    view_orientation = map_view.map_rotation = orientation;
    river(20, 9);
    conBuild(BUILDING_SHIP_BRIDGE, 28, 30);
    conBuild(BUILDING_LOW_BRIDGE, 20, 10);
  };
  build(2);
  const std::vector<int> ship2 = pieces(20, 30, 9), low2 = pieces(20, 10, 9);
  build(0);
  const std::vector<int> ship0 = pieces(20, 30, 9), low0 = pieces(20, 10, 9);
  EXPECT_NE(ship0, ship2);
  // Turned by +2, the bridges have the pieces of bridges built at orientation 2; turned back
  // by -2, every piece is as it was.
  view_orientation = map_view.map_rotation = 2;
  rotation_last_step = 0;
  mapRefreshAll();
  EXPECT_EQ(pieces(20, 30, 9), ship2);
  EXPECT_EQ(pieces(20, 10, 9), low2);
  view_orientation = map_view.map_rotation = 0;
  rotation_last_step = 1;
  mapRefreshAll();
  EXPECT_EQ(pieces(20, 30, 9), ship0);
  EXPECT_EQ(pieces(20, 10, 9), low0);
}

// ---- reservoirs and aqueducts ----

TEST_F(ConLine, ReservoirPairJoinedByTheShortestAqueduct) {
  conBuild(BUILDING_RESERVOIR_PAIR, 10, 10, 20, 10);
  EXPECT_TRUE(shownWarnings().empty());
  EXPECT_EQ(reservoir_start_state, 1);
  EXPECT_EQ(reservoir_end_state, 1);
  // The east side of the first, (12, 10), to the west side of the second, (18, 10): 7 tiles.
  for (int x = 12; x <= 18; x++)
    EXPECT_TRUE(map_terrain[o(x, 10)] & TERRAIN_AQUADUCT) << x;
  EXPECT_EQ(spent(), 2 * fixtureCost(BUILDING_RESEVOIR) + 7 * fixtureCost(BUILDING_AQUADUCT));
  EXPECT_EQ(buildings[map_building_id[o(10, 10)]].type, BUILDING_RESEVOIR);
  EXPECT_EQ(buildings[map_building_id[o(20, 10)]].type, BUILDING_RESEVOIR);
  EXPECT_TRUE(mapIsReservoirOrigin(o(9, 9)));
  EXPECT_FALSE(mapIsReservoirOrigin(o(10, 10)));
  // The aqueduct shows the link into both inlets.
  EXPECT_EQ(map_aqueduct[o(12, 10)], 6);
  EXPECT_EQ(map_aqueduct[o(18, 10)], 6);
}

TEST_F(ConLine, ReservoirsCloseTogetherAndToAnExistingOne) {
  conBuild(BUILDING_RESERVOIR_PAIR, 10, 10, 12, 10); // two apart: they would overlap
  EXPECT_EQ(shownWarnings(), std::vector<int>{2});
  EXPECT_EQ(spent(), 0);
  warnResetSlots();
  conBuild(BUILDING_RESERVOIR_PAIR, 10, 10, 13, 10); // three apart: touching
  EXPECT_TRUE(shownWarnings().empty());
  EXPECT_GT(spent(), 2 * fixtureCost(BUILDING_RESEVOIR));
  int32_t first = map_building_id[o(10, 10)];
  // Dragged to an existing reservoir: one new reservoir and the aqueduct.
  bldSweepStates();
  const int32_t before = spent();
  conBuild(BUILDING_RESERVOIR_PAIR, 10, 20, 10, 10);
  EXPECT_EQ(reservoir_start_state, 1);
  EXPECT_EQ(reservoir_end_state, 2);
  // From (10, 18) north of the new one to (10, 12) south of the old: 7 tiles.
  EXPECT_EQ(spent() - before, fixtureCost(BUILDING_RESEVOIR) + 7 * fixtureCost(BUILDING_AQUADUCT));
  EXPECT_EQ(map_building_id[o(10, 10)], first);
  EXPECT_EQ(buildings[first].alive, BUILDING_STATE_IN_USE);
}

TEST_F(ConLine, SingleReservoirByAClick) {
  conBuild(BUILDING_RESERVOIR_PAIR, 30, 30);
  EXPECT_EQ(spent(), fixtureCost(BUILDING_RESEVOIR));
  EXPECT_EQ(buildings[map_building_id[o(29, 29)]].type, BUILDING_RESEVOIR);
}

TEST_F(ConLine, AqueductLines) {
  conBuild(BUILDING_AQUADUCT, 5, 5, 10, 5);
  EXPECT_EQ(spent(), 6 * fixtureCost(BUILDING_AQUADUCT));
  EXPECT_EQ(map_aqueduct[o(7, 5)], 6); // a straight east-west piece
  // Across a straight road: the aqueduct goes over it.
  qzt::conFixtureReset(60);
  conBuild(BUILDING_ROAD, 8, 2, 8, 12);
  conBuild(BUILDING_AQUADUCT, 5, 7, 11, 7);
  EXPECT_TRUE(shownWarnings().empty());
  EXPECT_TRUE(map_terrain[o(8, 7)] & TERRAIN_AQUADUCT);
  EXPECT_EQ(map_image_id[o(8, 7)], qzt::fixtureGroup(19) + 9); // along x, over a plain road
  // Onto a plaza: refused at once.
  qzt::conFixtureReset(60);
  map_terrain[o(10, 10)] = TERRAIN_ROAD;
  map_bitfields[o(10, 10)] |= MAP_BIT_PLAZA_OR_CRACK;
  qzt::conFixtureGrids();
  conBuild(BUILDING_AQUADUCT, 5, 10, 10, 10);
  EXPECT_EQ(shownWarnings(), std::vector<int>{2});
  EXPECT_FALSE(map_terrain[o(7, 10)] & TERRAIN_AQUADUCT);
}

// ---- gatehouses and arches ----

TEST_F(ConLine, GatehouseOrientationFromTheRoads) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> roads;
    int orientation;
  } cases[] = {
      {"no road", {}, 0},
      {"a column", {{10, 10}, {10, 11}}, 1},
      {"a row", {{10, 11}, {11, 11}}, 2},
      {"a diagonal pair", {{10, 10}, {11, 11}}, 0},
      {"three tiles", {{10, 10}, {11, 10}, {10, 11}}, 0},
      {"a crossing fed from the north", {{10, 10}, {11, 10}, {10, 11}, {11, 11}, {10, 9}}, 1},
      {"a crossing fed from the east", {{10, 10}, {11, 10}, {10, 11}, {11, 11}, {12, 10}}, 2},
      {"a crossing fed from north and east", {{10, 10}, {11, 10}, {10, 11}, {11, 11}, {10, 9}, {12, 11}}, 0},
  };
  for (const Case& c : cases) {
    qzt::conFixtureReset(40);
    for (auto [x, y] : c.roads)
      map_terrain[o(x, y)] = TERRAIN_ROAD;
    EXPECT_EQ(conGatehouseOrientation(10, 10), c.orientation) << c.name; // at orientation 0 the top-left tile
  }
}

TEST_F(ConLine, ArchOrientationFromThePlainRoads) {
  for (int y = 10; y < 13; y++)
    map_terrain[o(11, y)] = TERRAIN_ROAD;
  EXPECT_EQ(conArchOrientation(10, 10), 1);
  map_terrain[o(10, 10)] = TERRAIN_ROAD; // a corner must be clear
  EXPECT_EQ(conArchOrientation(10, 10), 0);
  map_terrain[o(10, 10)] = 0;
  map_terrain[o(10, 11)] = TERRAIN_ROAD;
  EXPECT_EQ(conArchOrientation(10, 10), 0); // both ways
  conArchRoads(10, 10, 2);
  EXPECT_TRUE(map_terrain[o(12, 11)] & TERRAIN_ROAD);
  EXPECT_FALSE(map_terrain[o(11, 10)] & TERRAIN_ROAD);
}

} // namespace
