// test_map_query.cpp: the map queries: neighbour lists, grown areas, road access by network rank
// and through the entry flood, docks and berths, boats' water, wells and quiet spots, and the
// probes beside the edge of the largest map.
#include <gtest/gtest.h>

#include <vector>

#include "con_fixture.h"
#include "map/map_footprint.h"
#include "map/map_query.h"
#include "sim/city.h"

namespace {

class MapQuery : public ::testing::Test {
protected:
  void SetUp() override { qzt::conFixtureReset(40); }
  static int32_t standing(int type, int x, int y) {
    int32_t id = bldCreate(1, type, x, y);
    mapAddBuilding(id, x, y, buildings[id].size, buildings[id].size, 900, TERRAIN_BUILDING);
    buildings[id].alive = BUILDING_STATE_IN_USE;
    return id;
  }
  static void road(int x, int y, int network) {
    map_terrain[mapOffset(x, y)] |= TERRAIN_ROAD;
    map_road_network[mapOffset(x, y)] = static_cast<uint8_t>(network);
  }
};

TEST_F(MapQuery, NeighbourListsRunClockwiseWithoutCorners) {
  const int8_t (*one)[2] = footprint_neighbour_xy.xy[1];
  EXPECT_EQ(one[0][0], 0);
  EXPECT_EQ(one[0][1], -1); // north
  EXPECT_EQ(one[1][0], 1);
  EXPECT_EQ(one[1][1], 0);  // east
  EXPECT_EQ(one[2][0], 0);
  EXPECT_EQ(one[2][1], 1);  // south
  EXPECT_EQ(one[3][0], -1);
  EXPECT_EQ(one[3][1], 0);  // west
  const int8_t (*three)[2] = footprint_neighbour_xy.xy[3];
  const int expected[12][2] = {{0, -1}, {1, -1}, {2, -1}, {3, 0}, {3, 1}, {3, 2},
                               {2, 3},  {1, 3},  {0, 3},  {-1, 2}, {-1, 1}, {-1, 0}};
  for (int i = 0; i < 12; i++) {
    EXPECT_EQ(three[i][0], expected[i][0]) << i;
    EXPECT_EQ(three[i][1], expected[i][1]) << i;
  }
  EXPECT_EQ(footprint_neighbour_xy.xy[5][19][0], -1); // side 5 fills all 20 entries
  EXPECT_EQ(footprint_neighbour_xy.xy[5][19][1], 0);
}

TEST_F(MapQuery, RoadAccessPrefersTheLargerNetworkThenListOrder) {
  city_records[1].road_networks[0] = {7, 40}; // the largest
  city_records[1].road_networks[1] = {3, 20};
  road(10, 9, 3);  // north of a 2x2 at (10, 10): second largest
  road(12, 10, 7); // east: the largest
  ASSERT_EQ(mapFindRoadAccess(10, 10, 2), 1);
  EXPECT_EQ(map_query_x, 12);
  EXPECT_EQ(map_query_y, 10);
  map_road_network[mapOffset(12, 10)] = 3; // same network: the first in list order
  ASSERT_EQ(mapFindRoadAccess(10, 10, 2), 1);
  EXPECT_EQ(map_query_x, 10);
  EXPECT_EQ(map_query_y, 9);
  // A network outside the ten largest still serves.
  qzt::conFixtureReset(40);
  road(9, 10, 99);
  EXPECT_EQ(mapFindRoadAccess(10, 10, 1), 1);
  EXPECT_EQ(mapFindRoadAccess(20, 20, 1), 0);
}

TEST_F(MapQuery, AnUnlabelledRoadIsNotOnAnEmptyListEntry) {
  // One network listed; the other nine entries are empty. A road laid since the labelling
  // (network 0) ranks as unlisted, so the listed network wins.
  city_records[1].road_networks[0] = {5, 30};
  road(10, 9, 0);  // north: not yet labelled
  road(11, 10, 5); // east: the listed network
  ASSERT_EQ(mapFindRoadAccess(10, 10, 1), 1);
  EXPECT_EQ(map_query_x, 11);
  EXPECT_EQ(mapRoadNetworkRank(mapOffset(10, 9)), 11);
  EXPECT_EQ(mapRoadNetworkRank(mapOffset(11, 10)), 0);
}

TEST_F(MapQuery, RoadUnderAGatehouseIsNoAccess) {
  int32_t gate = standing(BUILDING_GATEHOUSE, 12, 10);
  map_terrain[mapOffset(12, 10)] |= TERRAIN_ROAD;
  map_terrain[mapOffset(12, 11)] |= TERRAIN_ROAD;
  ASSERT_TRUE(bldIdValid(gate));
  EXPECT_EQ(mapFindRoadAccess(10, 10, 2), 0);
}

TEST_F(MapQuery, HippodromeAccessOverItsThreeParts) {
  city_records[1].road_networks[0] = {5, 12};
  road(7, 9, 2);   // above the first part
  road(17, 9, 5);  // above the third part, on the largest network
  ASSERT_EQ(mapFindRoadAccessHippodrome(5, 10), 1);
  EXPECT_EQ(map_query_x, 17);
  EXPECT_EQ(map_query_y, 9);
}

TEST_F(MapQuery, RoutedAccessTakesAReachedRoadElseTheNearestReachedTile) {
  road(10, 9, 1); // north, not reached by the entry flood
  map_routing_distance[mapOffset(11, 10)] = 30; // east, grass
  map_routing_distance[mapOffset(10, 11)] = 12; // south, grass
  EXPECT_EQ(mapFindRoadAccessRouted(10, 10, 1), mapOffset(10, 11) + 1);
  EXPECT_EQ(map_query_x, 10);
  EXPECT_EQ(map_query_y, 11);
  map_routing_distance[mapOffset(10, 9)] = 40; // the road is reached now
  EXPECT_EQ(mapFindRoadAccessRouted(10, 10, 1), mapOffset(10, 9) + 1);
  qzt::conFixtureReset(40);
  EXPECT_EQ(mapFindRoadAccessRouted(10, 10, 1), 0);
}

TEST_F(MapQuery, AreaScansFindTheFirstTileOfTheSmallestArea) {
  map_terrain[mapOffset(13, 8)] = TERRAIN_ROAD; // within 2 of the 1x1 at (11, 10)
  map_terrain[mapOffset(12, 11)] = TERRAIN_ROAD; // within 1
  ASSERT_EQ(mapHasRoadWithin(11, 10, 1, 2), 1);
  EXPECT_EQ(map_query_x, 12);
  EXPECT_EQ(map_query_y, 11);
  EXPECT_EQ(map_current_offset, mapOffset(12, 11));
  // Nothing found: the query is left one past the clipped area's corner.
  EXPECT_EQ(mapHasFlagWithin(37, 37, 2, 3, TERRAIN_WATER), 0);
  EXPECT_EQ(map_query_x, 40);
  EXPECT_EQ(map_query_y, 40);
  // Every tile of the area, or the first without.
  qzt::mapFixtureTerrain(5, 5, 3, 3, TERRAIN_WALL);
  EXPECT_EQ(mapAllTilesHaveFlag(5, 5, 3, 0, TERRAIN_WALL), 1);
  map_terrain[mapOffset(6, 7)] = 0;
  EXPECT_EQ(mapAllTilesHaveFlag(5, 5, 3, 0, TERRAIN_WALL), 0);
  EXPECT_EQ(map_query_x, 6);
  EXPECT_EQ(map_query_y, 7);
}

TEST_F(MapQuery, ClearTileNeverTheExcludedOneNorMeadow) {
  qzt::mapFixtureTerrain(9, 9, 3, 3, TERRAIN_TREE);
  map_terrain[mapOffset(10, 9)] = TERRAIN_MEADOW;
  map_terrain[mapOffset(11, 11)] = 0;
  map_terrain[mapOffset(9, 11)] = 0;
  ASSERT_EQ(mapFindClearTileWithin(10, 10, 1, 1, mapOffset(9, 11)), 1);
  EXPECT_EQ(map_query_x, 11);
  EXPECT_EQ(map_query_y, 11);
  map_terrain[mapOffset(11, 11)] = TERRAIN_MEADOW;
  EXPECT_EQ(mapFindClearTileWithin(10, 10, 1, 1, mapOffset(9, 11)), 0);
}

TEST_F(MapQuery, WaterNeighbours) {
  map_terrain[mapOffset(12, 11)] = TERRAIN_WATER; // east of a 2x2 at (10, 10)
  EXPECT_EQ(mapFindWaterAdjacent(10, 10, 2), 1);
  EXPECT_EQ(mapFindWaterAdjacent(10, 10, 1), 0);
  map_terrain[mapOffset(12, 10)] = TERRAIN_WALL;
  int32_t index = -1;
  EXPECT_EQ(mapFindWallAdjacent(10, 10, 2, &index), 1);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(mapFindWallAdjacent(20, 20, 2, &index), 0);
  EXPECT_EQ(index, 8);
  // Open water needs all eight of its own neighbours to be water.
  qzt::mapFixtureTerrain(20, 5, 5, 4, TERRAIN_WATER);
  EXPECT_EQ(mapFindOpenWaterAdjacent(22, 9, 1), 0); // the water north of it touches land
  qzt::mapFixtureTerrain(20, 9, 5, 1, TERRAIN_WATER);
  EXPECT_EQ(mapFindOpenWaterAdjacent(22, 10, 1), 0);
  EXPECT_EQ(mapFindOpenWaterAdjacent(22, 8, 1), 1);
  EXPECT_EQ(map_query_x, 22);
  EXPECT_EQ(map_query_y, 7);
}

TEST_F(MapQuery, DocksServeOneShipEach) {
  int32_t docks[10];
  for (int i = 0; i < 10; i++) {
    docks[i] = standing(BUILDING_DOCK, 3 * i, 20);
    buildings[docks[i]].ship_id = static_cast<int16_t>(100 + i);
    city_records[1].docks_list[i] = static_cast<int16_t>(docks[i]);
  }
  city_records[1].nof_docks = 10;
  EXPECT_EQ(mapReserveDock(5), 0); // every dock serves another ship
  EXPECT_EQ(mapReserveDock(103), docks[3]); // a ship that holds a dock gets it again
  buildings[docks[6]].ship_id = 0;
  buildings[docks[6]].shore_orientation = 1;
  EXPECT_EQ(mapReserveDock(5), docks[6]);
  EXPECT_EQ(buildings[docks[6]].ship_id, 5);
  EXPECT_EQ(map_query_x, 18 + 3);
  EXPECT_EQ(map_query_y, 21);
  city_records[1].nof_docks = 0;
  EXPECT_EQ(mapReserveDock(103), 0);
}

TEST_F(MapQuery, DockQueueTilesTwoThenThreeStepsOff) {
  int32_t dock = standing(BUILDING_DOCK, 10, 10);
  city_records[1].docks_list[0] = static_cast<int16_t>(dock);
  city_records[1].nof_docks = 1;
  EXPECT_EQ(mapFindDockQueueTile(), dock);
  EXPECT_EQ(map_query_x, 12);
  EXPECT_EQ(map_query_y, 8);
  map_figure_id[mapOffset(12, 8)] = 3;
  EXPECT_EQ(mapFindDockQueueTile(), dock);
  EXPECT_EQ(map_query_y, 7);
}

TEST_F(MapQuery, WellCoverageClippedAtTheCorner) {
  int32_t well = standing(BUILDING_WELL, 0, 0);
  int32_t inside = standing(BUILDING_HOUSE_0, 2, 2);
  int32_t outside = standing(BUILDING_HOUSE_0, 3, 0);
  mapMarkWellCoverage(well, 2);
  EXPECT_EQ(buildings[inside].well_sup, 1);
  EXPECT_EQ(buildings[outside].well_sup, 0);
  EXPECT_EQ(buildings[well].well_sup, 1);
  // A house tile without fountain range makes the well useful; with range everywhere it is
  // merely redundant; with no house around it is of no use.
  EXPECT_EQ(mapWellUsefulness(well, 2), 0);
  map_terrain[mapOffset(2, 2)] |= TERRAIN_FOUNTAIN_RANGE;
  EXPECT_EQ(mapWellUsefulness(well, 2), 1);
  int32_t lonely = standing(BUILDING_WELL, 30, 30);
  EXPECT_EQ(mapWellUsefulness(lonely, 2), 2);
}

TEST_F(MapQuery, QuietSpotAvoidsDangerAndDesirability) {
  qzt::mapFixtureTerrain(0, 0, 40, 40, TERRAIN_TREE);
  qzt::mapFixtureTerrain(10, 10, 2, 1, 0);
  ASSERT_EQ(mapFindQuietSpot(12, 12, 0), 1);
  EXPECT_EQ(map_query_x, 11); // the last open tile in scan order
  EXPECT_EQ(map_query_y, 10);
  map_desirability[mapOffset(10, 10)] = 1;
  EXPECT_EQ(mapFindQuietSpot(12, 12, 0), 0);
  EXPECT_EQ(mapFindQuietSpot(12, 12, 1), 1);
  map_danger[mapOffset(11, 10)] = 4;
  EXPECT_EQ(mapFindQuietSpot(12, 12, 1), 0);
  EXPECT_EQ(mapFindQuietSpot(30, 30, 1), 0); // no open tile at all
}

TEST_F(MapQuery, RingsAndFlagOperations) {
  qzt::mapFixtureTerrain(9, 9, 3, 3, TERRAIN_TREE);
  map_terrain[mapOffset(10, 10)] = 0; // the centre is not on the ring
  map_terrain[mapOffset(11, 9)] = TERRAIN_ROCK;
  EXPECT_EQ(mapRingAllTrees(10, 10, 1), 1);
  EXPECT_EQ(mapRingAllMeadow(10, 10, 1), 0);
  EXPECT_EQ(mapRingAllTrees(0, 0, 1), 0); // the ring's tiles inside the map must all hold
  mapOrFlagsAround(20, 20, 1, 1, TERRAIN_FOUNTAIN_RANGE);
  EXPECT_TRUE(map_terrain[mapOffset(19, 19)] & TERRAIN_FOUNTAIN_RANGE);
  EXPECT_FALSE(map_terrain[mapOffset(18, 19)] & TERRAIN_FOUNTAIN_RANGE);
  mapAndFlagsAround(20, 20, 1, 0, static_cast<uint16_t>(~TERRAIN_FOUNTAIN_RANGE));
  EXPECT_FALSE(map_terrain[mapOffset(20, 20)] & TERRAIN_FOUNTAIN_RANGE);
  EXPECT_TRUE(map_terrain[mapOffset(19, 19)] & TERRAIN_FOUNTAIN_RANGE);
}

TEST_F(MapQuery, BoatsWaterNearTheEdgeOfTheLargestMap) {
  // On a 160 x 160 map a tile on the block's edge has one outside cell beside it and then the
  // end of the grids: probes two and three cells out must read within the arrays.
  qzt::conFixtureReset(160);
  qzt::mapFixtureTerrain(0, 0, 160, 160, TERRAIN_WATER);
  figure& boat = figures[1];
  boat.state = FIGURE_STATE_ALIVE;
  boat.x = 0;
  boat.y = 0;
  boat.grid_offset = static_cast<int16_t>(mapOffset(0, 0));
  map_figure_id[mapOffset(0, 0)] = 2; // another boat is first on its tile
  EXPECT_EQ(mapFindOpenWaterNear(1), 1);
  EXPECT_EQ(map_query_x, 1);
  EXPECT_EQ(map_query_y, 0);
  EXPECT_EQ(mapBoatCanStay(1), 0);
  EXPECT_EQ(mapFindOpenWaterAdjacent(0, 0, 1), 1);
  int32_t dock = standing(BUILDING_DOCK, 0, 157);
  buildings[dock].shore_orientation = 3;
  city_records[1].docks_list[0] = static_cast<int16_t>(dock);
  city_records[1].nof_docks = 1;
  EXPECT_EQ(mapFindDockQueueTile(), 0); // two and three steps off lie beyond the grids
  EXPECT_EQ(mapFitAccessRamp(0, 0, 0), 999);
  EXPECT_EQ(conFitShore2(0, 0, 0), 999); // a site all water fits no orientation
}

TEST_F(MapQuery, FishingPointNearestTheBoat) {
  figures[1].state = FIGURE_STATE_ALIVE;
  figures[1].x = 10;
  figures[1].y = 10;
  scenario_active.fishing_points.x[0] = 0; // x 0 does not count
  scenario_active.fishing_points.y[0] = 10;
  scenario_active.fishing_points.x[1] = 20;
  scenario_active.fishing_points.y[1] = 12;
  scenario_active.fishing_points.x[2] = 14;
  scenario_active.fishing_points.y[2] = 3;
  ASSERT_EQ(mapNearestFishingPoint(1), 1);
  EXPECT_EQ(map_query_x, 14); // 7 tiles away against 10
  EXPECT_EQ(map_query_y, 3);
}

} // namespace
