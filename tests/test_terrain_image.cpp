// test_terrain_image.cpp: the terrain image routines on small maps: grass, rock and park blocks,
// plazas, trees in a forest, shores and quays, cracks, walls and their ends by gatehouses, plain
// and paved roads, aqueducts with their road crossings and reservoir links, cliffs and ramps, the
// neighbour queries and the refresh after a rotation.
#include <gtest/gtest.h>

#include <cstdint>

#include "con_fixture.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_terrain.h"
#include "map/route.h"
#include "map/undo.h"

namespace {

// Groups 100 images apart, so that no group's pictures run into the next one's.
constexpr int group(int g) { return 100 * g; }

class TerrainImage : public ::testing::Test {
protected:
  void SetUp() override {
    qzt::conFixtureReset(40);
    for (int g = 0; g < GFX_IMAGE_GROUPS; g++)
      image_groups[g] = static_cast<uint16_t>(group(g));
  }
  void TearDown() override { view_orientation = map_view.map_rotation = 0; }

  static int o(int x, int y) { return mapOffset(x, y); }
  static void setRandom(int x, int y, int w, int h, uint8_t value) {
    for (int r = 0; r < h; r++)
      for (int c = 0; c < w; c++)
        map_random[o(x + c, y + r)] = value;
  }
  // A building record of the type standing on the w x w area from (x, y), with its footprint.
  static int32_t standing(int type, int x, int y, int w, uint16_t bits = TERRAIN_BUILDING) {
    int32_t id = bldCreate(1, type, x, y);
    buildings[id].size = static_cast<uint8_t>(w);
    mapAddBuilding(id, x, y, w, w, 77, bits);
    return id;
  }
};

TEST_F(TerrainImage, GrassFallsIntoBlocksAndLowRandomTilesStandAlone) {
  setRandom(0, 0, 40, 40, 0x40); // random bytes of 16 or more, even: the plain grass, variant 0
  for (int i = 0; i < MAP_GRID_CELLS; i++)
    map_bitfields[i] &= static_cast<uint8_t>(~MAP_BIT_ALT_GRASS);
  map_random[o(5, 1)] = 5;                          // stands alone, and breaks the blocks about it
  map_bitfields[o(8, 8)] |= MAP_BIT_ALT_GRASS;       // the first tile of a block decides its grass
  mapUpdateGrassImages(0, 0, 39, 39);
  // A 4x4 block: its tiles take consecutive pictures row by row.
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++)
      EXPECT_EQ(map_image_id[o(c, r)], group(10) + 42 + 4 * r + c);
  EXPECT_EQ(map_image_id[o(5, 1)], group(10) + 5);
  // (4, 0): no 4x4, 3x3 or 2x2 free of pictures from it, so a single tile.
  EXPECT_EQ(map_image_id[o(4, 0)], group(10) + 0);
  EXPECT_EQ(map_image_id[o(8, 8)], group(7) + 42);
  EXPECT_EQ(map_image_id[o(9, 8)], group(7) + 43);
  EXPECT_EQ(map_bitfields[o(9, 9)] & MAP_BIT_SIZE_MASK, 0);
  EXPECT_TRUE(map_edge[o(9, 9)] & EDGE_DRAW_TILE);
  // A tree keeps its own picture.
  map_terrain[o(20, 20)] = TERRAIN_TREE;
  map_image_id[o(20, 20)] = 1234;
  mapUpdateGrassImages(18, 18, 22, 22);
  EXPECT_EQ(map_image_id[o(20, 20)], 1234);
}

TEST_F(TerrainImage, RockBlocksBySizeAndNearElevation) {
  setRandom(0, 0, 40, 40, 0x23);
  qzt::mapFixtureTerrain(10, 10, 3, 3, TERRAIN_ROCK);
  qzt::mapFixtureTerrain(20, 20, 2, 2, TERRAIN_ROCK);
  qzt::mapFixtureTerrain(30, 5, 1, 1, TERRAIN_ROCK);
  qzt::mapFixtureTerrain(30, 30, 1, 1, TERRAIN_ROCK);
  map_terrain[o(33, 33)] |= TERRAIN_ELEVATION; // within 4 tiles of the last rock
  mapUpdateRockImages();
  EXPECT_EQ(map_image_id[o(10, 10)], group(239) + 12 + 1);
  EXPECT_EQ(map_image_id[o(12, 12)], group(239) + 12 + 1); // one picture for the footprint
  EXPECT_EQ(map_bitfields[o(11, 11)] & MAP_BIT_SIZE_MASK, MAP_BIT_SIZE_3X3);
  EXPECT_EQ(map_edge[o(10, 12)], 0x10 | EDGE_DRAW_TILE); // drawn from its left corner
  EXPECT_EQ(map_image_id[o(20, 20)], group(239) + 8 + 3);
  EXPECT_EQ(map_image_id[o(30, 5)], group(239) + 3);
  EXPECT_EQ(map_image_id[o(30, 30)], group(8) + 3);
  // A crack is no loose rock.
  map_bitfields[o(30, 5)] |= MAP_BIT_PLAZA_OR_CRACK;
  map_image_id[o(30, 5)] = 4444;
  mapUpdateRockImages();
  EXPECT_EQ(map_image_id[o(30, 5)], 4444);
}

TEST_F(TerrainImage, ParkBlocksAndSingleParksByParity) {
  struct Case {
    uint8_t random;
    int offset;
  } cases[] = {{0, 6}, {1, 6}, {2, 5}, {3, 4}};
  for (const Case& c : cases) {
    qzt::conFixtureReset(40);
    for (int g = 0; g < GFX_IMAGE_GROUPS; g++)
      image_groups[g] = static_cast<uint16_t>(group(g));
    setRandom(4, 4, 2, 2, c.random);
    qzt::mapFixtureTerrain(4, 4, 2, 2, TERRAIN_PARK);
    qzt::mapFixtureTerrain(9, 9, 1, 1, TERRAIN_PARK);
    qzt::mapFixtureTerrain(12, 9, 1, 1, TERRAIN_PARK);
    qzt::mapFixtureTerrain(13, 10, 1, 1, TERRAIN_PARK);
    mapUpdateParkImages();
    EXPECT_EQ(map_image_id[o(5, 5)], group(59) + c.offset) << int(c.random);
    EXPECT_EQ(map_bitfields[o(5, 5)] & MAP_BIT_SIZE_MASK, MAP_BIT_SIZE_2X2);
    EXPECT_EQ(map_image_id[o(9, 9)], group(59) + 3);  // odd row, odd column
    EXPECT_EQ(map_image_id[o(12, 9)], group(59) + 2); // odd row, even column
    EXPECT_EQ(map_image_id[o(13, 10)], group(59) + 1); // even row, odd column
  }
  // After a load the park bit comes back from the pictures.
  map_terrain[o(9, 9)] = 0;
  map_bitfields[o(9, 9)] |= MAP_BIT_PLAZA_OR_CRACK;
  mapSetParksFromImages();
  EXPECT_EQ(map_terrain[o(9, 9)], TERRAIN_PARK);
  EXPECT_FALSE(map_bitfields[o(9, 9)] & MAP_BIT_PLAZA_OR_CRACK);
}

TEST_F(TerrainImage, PlazaBlocksAndSinglesByParity) {
  for (int y = 10; y < 12; y++)
    for (int x = 10; x < 13; x++) {
      map_terrain[o(x, y)] = TERRAIN_ROAD;
      map_bitfields[o(x, y)] |= MAP_BIT_PLAZA_OR_CRACK;
    }
  map_random[o(10, 10)] = 1;
  mapUpdatePlazaImages(0, 0, 39, 39, 1);
  EXPECT_EQ(map_image_id[o(11, 11)], group(58) + 7);
  EXPECT_EQ(map_terrain[o(11, 11)], TERRAIN_ROAD); // walkers still walk a plaza
  EXPECT_EQ(map_image_id[o(12, 10)], group(58) + 0); // both even
  EXPECT_EQ(map_image_id[o(12, 11)], group(58) + 2); // one odd
  // A road image pass leaves plazas alone.
  mapUpdateRoadImages();
  EXPECT_EQ(map_image_id[o(12, 11)], group(58) + 2);
}

TEST_F(TerrainImage, ATreeRingedByTreesShowsTheDensestWood) {
  setRandom(0, 0, 40, 40, 2);
  qzt::mapFixtureTerrain(10, 10, 7, 7, TERRAIN_TREE);
  map_terrain[o(10, 16)] = TERRAIN_ROCK; // rock counts as wood in the ring
  mapUpdateTreeImages(0, 0, 39, 39);
  EXPECT_EQ(map_image_id[o(13, 13)], group(4) + 2 + 24); // ring of radius 3 all wood
  EXPECT_EQ(map_image_id[o(12, 12)], group(4) + 2 + 16);
  EXPECT_EQ(map_image_id[o(11, 11)], group(4) + 2 + 8);
  EXPECT_EQ(map_image_id[o(10, 10)], group(4) + 2);
  // The map's edge does not thin a wood: only tiles inside the map count, so the corner of a
  // 3x3 wood has all of its rings of radius 1 and 2 in trees.
  qzt::mapFixtureTerrain(0, 0, 3, 3, TERRAIN_TREE);
  mapUpdateTreeImages(0, 0, 0, 0);
  EXPECT_EQ(map_image_id[o(0, 0)], group(4) + 2 + 16);
}

TEST_F(TerrainImage, ShoreAndQuayPieces) {
  qzt::mapFixtureTerrain(0, 20, 40, 20, TERRAIN_WATER); // land to the north
  mapResetPatternVariants(pattern_shore, PATTERN_SHORE_COUNT);
  mapUpdateWaterImages(10, 20, 10, 21);
  EXPECT_EQ(map_image_id[o(10, 20)], group(5) + 8 + 1); // a bank; its first match is variant 1
  EXPECT_EQ(map_image_id[o(10, 21)], group(5) + 1);     // open water
  // Beside a building the bank becomes a quay.
  standing(BUILDING_WHARF, 20, 18, 2);
  mapUpdateWaterImages(20, 20, 20, 20);
  EXPECT_EQ(map_image_id[o(20, 20)], group(207) + 10);
  // Turned a quarter, the bank to the north is drawn with the west bank's pictures.
  map_view.map_rotation = 2;
  mapUpdateWaterImages(10, 20, 10, 20);
  EXPECT_GE(map_image_id[o(10, 20)], group(5) + 20);
  EXPECT_LT(map_image_id[o(10, 20)], group(5) + 24);
}

TEST_F(TerrainImage, CracksFollowTheirNeighbours) {
  for (int x = 10; x < 13; x++)
    mapSetCrack(x, 10, 1);
  mapResetPatternVariants(pattern_crack, PATTERN_CRACK_COUNT);
  mapUpdateCrackImages(0, 0, 39, 39);
  EXPECT_EQ(map_image_id[o(11, 10)], group(6) + 4 + 1); // straight east-west, variant 1
  EXPECT_EQ(map_image_id[o(10, 10)], group(6) + 20 + 1); // end, the crack goes on east
  EXPECT_EQ(map_terrain[o(11, 10)], TERRAIN_ROCK);
}

TEST_F(TerrainImage, WallRunsAndEndsBesideAGatehouse) {
  for (int y = 5; y < 8; y++)
    mapSetWall(10, y, 1);
  EXPECT_EQ(map_image_id[o(10, 6)], group(24) + 31); // a straight north-south run
  EXPECT_EQ(map_image_id[o(10, 5)], group(24) + 10); // its end, the wall going on south
  EXPECT_EQ(map_terrain[o(10, 6)], TERRAIN_WALL);
  // A gatehouse on an east-west road with a wall two tiles thick going south from it.
  int32_t gate = standing(BUILDING_GATEHOUSE, 20, 10, 2, TERRAIN_BUILDING | TERRAIN_GATEHOUSE);
  buildings[gate].sub_type = 2;
  for (int y = 12; y < 15; y++) {
    map_terrain[o(20, y)] = TERRAIN_WALL;
    map_terrain[o(21, y)] = TERRAIN_WALL;
  }
  map_terrain[o(19, 12)] = TERRAIN_WALL; // the wall also runs west
  map_terrain[o(19, 13)] = TERRAIN_WALL;
  // (20, 12): gatehouse north and north-east, wall east, west and south-west, closed south and
  // south-east: code 2. Joined on all four sides, so no end pattern matches.
  map_current_offset = o(20, 12);
  EXPECT_EQ(mapWallGatehouseSide(-MAP_GRID_SIZE, gate), 2);
  EXPECT_EQ(mapNeighbourGatehouseId(-MAP_GRID_SIZE), gate);
  EXPECT_EQ(mapWallEndImage(0), 29); // orientation 0, gatehouse on the north only
  map_view.map_rotation = 2;
  EXPECT_EQ(mapWallEndImage(0), 33);
  map_view.map_rotation = 4;
  EXPECT_EQ(mapWallEndImage(0), 0); // the sides that matter now hold no gatehouse
  map_view.map_rotation = 0;
  // (21, 12): the north-west diagonal is the same gatehouse; west is wall: code 3.
  map_current_offset = o(21, 12);
  EXPECT_EQ(mapWallGatehouseSide(-MAP_GRID_SIZE, gate), 3);
  mapUpdateWallImages();
  EXPECT_EQ(map_image_id[o(20, 12)], group(24) + 29);
  // (21, 12) is joined north (gatehouse), west and south: no end pattern, end piece 31.
  EXPECT_EQ(map_image_id[o(21, 12)], group(24) + 31);
  // (21, 14): wall north and west only, the gatehouse is no neighbour: the solid corner piece.
  EXPECT_EQ(map_image_id[o(21, 14)], group(24) + 25);
}

TEST_F(TerrainImage, PlainAndPavedRoadsAndTheirTurnedPictures) {
  for (int x = 10; x < 13; x++)
    mapSetRoad(x, 10, 1);
  mapSetRoad(11, 11, 1);
  EXPECT_EQ(construction_tiles, 4);
  EXPECT_EQ(map_image_id[o(11, 10)], group(112) + 49 + 14); // a junction without road north
  EXPECT_EQ(map_image_id[o(10, 10)], group(112) + 49 + 9);  // an end, the road going east
  // Paved: desirability above 4, or above 0 within a fountain's reach.
  map_desirability[o(11, 10)] = 5;
  map_desirability[o(10, 10)] = 1;
  map_terrain[o(10, 10)] |= TERRAIN_FOUNTAIN_RANGE;
  mapUpdateRoadImages();
  EXPECT_EQ(map_image_id[o(11, 10)], group(112) + 14);
  EXPECT_EQ(map_image_id[o(10, 10)], group(112) + 9);
  // Turning the view changes only the offset column read for the same row.
  for (int turn = 0; turn < 4; turn++) {
    map_view.map_rotation = 2 * turn;
    mapUpdateRoadImages();
    EXPECT_EQ(map_image_id[o(12, 10)], group(112) + 49 + pattern_road[14].offsets[turn]) << turn;
    EXPECT_EQ(map_image_id[o(11, 10)], group(112) + pattern_paved_road[15].offsets[turn]) << turn;
  }
}

TEST_F(TerrainImage, AqueductCrossingsOnRoads) {
  struct Case {
    bool north_south, paved;
    int rotation;
    int offset;
  } cases[] = {
      {true, true, 0, 1},   {true, false, 0, 9},  {false, true, 0, 0}, {false, false, 0, 8},
      {true, false, 2, 8},  {false, false, 2, 9}, // turned a quarter, the picture across turns too
      {true, true, 4, 1},   {false, true, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.north_south << c.paved << c.rotation);
    qzt::conFixtureReset(40);
    for (int g = 0; g < GFX_IMAGE_GROUPS; g++)
      image_groups[g] = static_cast<uint16_t>(group(g));
    map_view.map_rotation = c.rotation;
    for (int i = -1; i <= 1; i++)
      map_terrain[c.north_south ? o(10, 10 + i) : o(10 + i, 10)] = TERRAIN_ROAD;
    if (c.paved)
      map_desirability[o(10, 10)] = 20;
    map_image_id[o(10, 10)] = static_cast<int16_t>(group(112));
    map_bitfields[o(10, 10)] |= MAP_BIT_PLAZA_OR_CRACK;
    mapSetAqueduct(10, 10);
    mapUpdateAqueductImages(10, 10, 10, 10, 0);
    EXPECT_EQ(map_image_id[o(10, 10)], group(19) + c.offset); // a road picture lies above group 19: full
    EXPECT_EQ(map_aqueduct[o(10, 10)], 0);
    EXPECT_FALSE(map_bitfields[o(10, 10)] & MAP_BIT_PLAZA_OR_CRACK);
    // The road routine draws the same crossing.
    map_current_offset = o(10, 10);
    map_current_x = map_current_y = 10;
    mapRoadImage();
    EXPECT_EQ(map_image_id[o(10, 10)], group(19) + c.offset);
    // Forced empty: fifteen pictures further.
    mapUpdateAqueductImages(10, 10, 10, 10, 1);
    EXPECT_EQ(map_image_id[o(10, 10)], group(19) + 15 + c.offset);
  }
}

TEST_F(TerrainImage, AqueductsLinkToAReservoirsSideMiddleOnly) {
  standing(BUILDING_RESEVOIR, 10, 10, 3);
  mapSetAqueduct(11, 13); // below the middle of the reservoir's bottom side
  mapSetAqueduct(14, 12); // beside a corner
  mapUpdateAqueductImages(0, 0, 39, 39, 0);
  EXPECT_EQ(map_aqueduct[o(11, 13)], 1); // an end joined north
  EXPECT_EQ(map_aqueduct[o(14, 12)], 0); // alone
  EXPECT_EQ(map_image_id[o(11, 13)], group(19) + 15 + 2); // a tile new to aqueducts starts empty
  // Planned tiles count while the reservoir tool draws its preview.
  map_bitfields[o(14, 13)] |= MAP_BIT_PLANNED;
  aqueduct_plan_links = 1;
  mapUpdateAqueductImages(14, 12, 14, 12, 0);
  EXPECT_EQ(map_aqueduct[o(14, 12)], 3); // an end joined south
  EXPECT_EQ(aqueduct_plan_links, 0);
  // Tiles holding a water state above 15 are left alone.
  map_aqueduct[o(11, 13)] = 16;
  map_image_id[o(11, 13)] = 55;
  mapUpdateAqueductImages(0, 0, 39, 39, 0);
  EXPECT_EQ(map_image_id[o(11, 13)], 55);
}

TEST_F(TerrainImage, PlateauCliffsAndARamp) {
  setRandom(0, 0, 40, 40, 0x11);
  for (int y = 10; y < 20; y++)
    for (int x = 10; x < 20; x++)
      map_elevation[o(x, y)] = 1;
  map_terrain[o(15, 15)] = TERRAIN_TREE;
  map_terrain[o(15, 15)] |= TERRAIN_ELEVATION; // a stale cliff mark inside the plateau
  mapResetPatternVariants(pattern_elevation, PATTERN_ELEVATION_COUNT);
  mapUpdateElevationImages(0, 0, 39, 39);
  // Inside: no cliff; the tree shows its picture again.
  EXPECT_EQ(map_terrain[o(15, 15)], TERRAIN_TREE);
  EXPECT_EQ(map_image_id[o(15, 15)], group(4) + 1);
  EXPECT_EQ(map_image_id[o(14, 14)], group(10) + 1);
  // The rim: a face toward the lower south, an outer corner at the south-west.
  EXPECT_TRUE(map_terrain[o(15, 19)] & TERRAIN_ELEVATION);
  int32_t face = map_image_id[o(15, 19)] - group(9);
  EXPECT_GE(face, 0);
  EXPECT_LT(face, 4);
  int32_t corner = map_image_id[o(10, 19)] - group(9);
  EXPECT_TRUE(corner == 24 || corner == 25) << corner;
  EXPECT_FALSE(map_terrain[o(9, 15)] & TERRAIN_ELEVATION); // low ground is no cliff
  // A ramp up the south face: low tiles south, cliff tiles, high ground north.
  map_terrain[o(14, 19)] |= TERRAIN_ACCESS_RAMP;
  map_terrain[o(15, 19)] |= TERRAIN_ACCESS_RAMP;
  map_terrain[o(14, 20)] |= TERRAIN_ACCESS_RAMP;
  map_terrain[o(15, 20)] |= TERRAIN_ACCESS_RAMP;
  mapUpdateElevationImages(0, 0, 39, 39);
  EXPECT_EQ(map_image_id[o(14, 19)], group(216) + ramp_orientation);
  EXPECT_EQ(map_image_id[o(15, 20)], group(216) + ramp_orientation);
  EXPECT_EQ(map_bitfields[o(15, 20)] & MAP_BIT_SIZE_MASK, MAP_BIT_SIZE_2X2);
  // A lone ramp mark that fits no ramp turns back into grass.
  map_terrain[o(30, 30)] = TERRAIN_ACCESS_RAMP;
  mapUpdateElevationImages(0, 0, 39, 39);
  EXPECT_EQ(map_terrain[o(30, 30)], 0);
  EXPECT_EQ(map_image_id[o(30, 30)], group(10) + 1);
  // The editor's smoothing lowers what stands more than one above a neighbour.
  map_elevation[o(25, 25)] = 3;
  mapSmoothElevation();
  EXPECT_EQ(map_elevation[o(25, 25)], 2);
  EXPECT_EQ(map_elevation[o(12, 12)], 1);
}

TEST_F(TerrainImage, NeighbourQueries) {
  map_current_offset = o(10, 10);
  map_terrain[o(10, 9)] = TERRAIN_ROAD;
  map_terrain[o(11, 10)] = TERRAIN_ROAD;
  map_terrain[o(11, 9)] = TERRAIN_ACCESS_RAMP;
  map_terrain[o(9, 11)] = TERRAIN_ROAD;
  EXPECT_EQ(mapRoadConnectionsWalker(o(10, 10)), 2);
  // North, north-east and east make the longest run; counted twice around, at most 16.
  EXPECT_EQ(mapLongestNeighbourRun(o(10, 10)), 3);
  EXPECT_EQ(neighbour_mask_count, 4);
  EXPECT_EQ(mapCountNeighbourFlag(o(10, 10), TERRAIN_ROAD), 2);
  EXPECT_EQ(mapCountNeighbourFlag2(o(10, 10), TERRAIN_ROAD | TERRAIN_ACCESS_RAMP), 2);
  EXPECT_EQ(mapFlagEastOrWest(o(10, 10), TERRAIN_ROAD), 1);
  EXPECT_EQ(mapFlagNorthOrSouth(o(10, 11), TERRAIN_ROAD), 0);
  // A gatehouse connects a road only along its own road.
  int32_t gate = standing(BUILDING_GATEHOUSE, 20, 10, 2, TERRAIN_BUILDING | TERRAIN_GATEHOUSE | TERRAIN_ROAD);
  buildings[gate].sub_type = 1; // its road runs north-south
  map_terrain[o(20, 12)] = TERRAIN_ROAD;
  map_terrain[o(22, 11)] = TERRAIN_ROAD;
  EXPECT_EQ(mapRoadConnections(o(20, 12)), 1); // the gatehouse north of it
  EXPECT_EQ(mapRoadConnections(o(22, 11)), 0); // its east side
  EXPECT_EQ(mapRoadConnectionsWalker(o(20, 12)), 0);
  qzt::mapFixtureTerrain(30, 30, 3, 3, TERRAIN_WATER);
  EXPECT_EQ(mapIsInlandWater(o(31, 31)), 1);
  EXPECT_EQ(mapIsInlandWater(o(30, 30)), 0);
}

TEST_F(TerrainImage, RotationRefreshCancelsTheUndoAndKeepsEveryPicture) {
  for (int x = 10; x < 14; x++)
    mapSetRoad(x, 10, 1);
  for (int y = 20; y < 24; y++)
    mapSetWall(20, y, 1);
  qzt::mapFixtureTerrain(0, 30, 40, 10, TERRAIN_WATER);
  undo_valid = 1;
  for (int turn = 1; turn <= 4; turn++) {
    view_orientation = map_view.map_rotation = (2 * turn) % 8;
    rotation_last_step = 0;
    mapRefreshAll();
    EXPECT_EQ(undo_valid, 0);
    EXPECT_EQ(map_image_id[o(11, 10)], group(112) + 49 + pattern_road[10].offsets[turn % 4]);
    EXPECT_EQ(map_image_id[o(20, 21)], group(24) + pattern_wall[5].offsets[turn % 4]);
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++)
        ASSERT_NE(map_image_id[o(x, y)], 0) << x << "," << y;
  }
}

} // namespace
