// test_map_footprint.cpp: the footprint writers and removers, the origin, the area tests and the
// shore and ramp fits, on the cases where their grid encoding is easiest to get wrong.
#include <gtest/gtest.h>

#include <vector>

#include "con_fixture.h"
#include "map/map_footprint.h"

namespace {

using qzt::fixtureGroup;

// Each test starts on a fresh 40 x 40 map. Tests that go through several scenes repeat the reset
// themselves, because marks and terrain of one scene would spoil the next.
class Footprint : public ::testing::Test {
protected:
  void SetUp() override { qzt::conFixtureReset(40); }
};

// The tiles are dirtied first: the writer must clear the planned mark and replace the old 5x5
// size, yet keep the grass bit.
TEST_F(Footprint, Building3x3EdgeBytesAndBitfields) {
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++)
      map_bitfields[mapOffset(10 + c, 10 + r)] = MAP_BIT_PLANNED | MAP_BIT_ALT_GRASS | MAP_BIT_SIZE_5X5;
  mapAddBuilding(7, 10, 10, 3, 3, 555, TERRAIN_BUILDING);
  // An edge byte holds the column within the building in bits 0 to 2 and the row in bits 3 to 5:
  // 0x0a is column 2, row 1. The lower left tile has 0x10 for row 2 plus the draw bit 0x40, giving
  // 0x50.
  const uint8_t edges[9] = {0x00, 0x01, 0x02, 0x08, 0x09, 0x0a, 0x50, 0x11, 0x12};
  for (int i = 0; i < 9; i++) {
    int o = mapOffset(10 + i % 3, 10 + i / 3);
    EXPECT_EQ(map_edge[o], edges[i]) << i;
    EXPECT_EQ(map_bitfields[o], MAP_BIT_ALT_GRASS | MAP_BIT_SIZE_3X3) << i;
    EXPECT_EQ(map_building_id[o], 7);
    EXPECT_EQ(map_image_id[o], 555);
  }
  EXPECT_EQ(map_current_offset, mapOffset(10, 10));
  // From any tile the origin is the top-left tile.
  EXPECT_EQ(mapBuildingOrigin(12, 11), mapOffset(10, 10));
  EXPECT_EQ(footprint_width, 3);
}

// On a 40 x 40 map the last coordinate is 39, and a side of 3 from 38 reaches 40. The snapshot
// proves that a refused call writes no tile at all, not even those inside the map.
TEST_F(Footprint, AreaLeavingTheMapIsRefused) {
  const qzt::GridSnapshot before = qzt::GridSnapshot::take();
  mapAddBuilding(7, 38, 10, 3, 3, 555, TERRAIN_BUILDING);
  EXPECT_EQ(map_out_of_bounds, 1);
  // Cleared by hand so that the next call has to raise the flag itself.
  map_out_of_bounds = 0;
  mapAddShoreBuilding2(7, -1, 10, 555);
  EXPECT_EQ(map_out_of_bounds, 1);
  map_out_of_bounds = 0;
  mapAddFarm(7, 10, 38, 900, 0);
  EXPECT_EQ(map_out_of_bounds, 1);
  EXPECT_TRUE(qzt::GridSnapshot::take() == before);
}

// The stages fit one step for every ten points of progress, each crop filling up to 4 before the
// next begins: 95 gives nine steps, 4 + 4 + 1, and 200 gives all twenty.
TEST_F(Footprint, FarmCropsRipenOneTileAfterTheOther) {
  struct Case {
    int progress, stages[5];
  } cases[] = {{0, {0, 0, 0, 0, 0}}, {95, {4, 4, 1, 0, 0}}, {200, {4, 4, 4, 4, 4}}};
  // Ripening order as column and row: along the bottom row from the left, then up the right
  // column. The remaining four tiles are a 2x2 building.
  const int crops[5][2] = {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    mapAddFarm(9, 10, 10, 900, c.progress);
    for (int k = 0; k < 5; k++) {
      int o = mapOffset(10 + crops[k][0], 10 + crops[k][1]);
      EXPECT_EQ(map_image_id[o], 900 + c.stages[k]) << k;
      // Crops keep their position in the 3x3 farm, but each has its own draw bit and no size bits,
      // so each is drawn as a single tile.
      EXPECT_EQ(map_edge[o], crops[k][0] | (crops[k][1] << 3) | EDGE_DRAW_TILE);
      EXPECT_EQ(map_bitfields[o] & MAP_BIT_SIZE_MASK, 0);
    }
    EXPECT_EQ(map_image_id[mapOffset(11, 11)], fixtureGroup(37));
    EXPECT_EQ(map_bitfields[mapOffset(11, 11)] & MAP_BIT_SIZE_MASK, MAP_BIT_SIZE_2X2);
    // The 2x2 part has one draw tile, its lower left, at column 0 and row 1.
    EXPECT_EQ(map_edge[mapOffset(10, 11)], 0x08 | EDGE_DRAW_TILE);
  }
}

TEST_F(Footprint, RemoveFromAnyTileOfA4x4) {
  // A real building record is needed here, because the removal must leave its type in
  // map_rubble_type.
  int32_t id = bldCreate(1, BUILDING_MEDIUM_GOV_PALACE, 10, 10);
  mapAddBuilding(id, 10, 10, 4, 4, 555, TERRAIN_BUILDING);
  map_terrain[mapOffset(11, 11)] |= TERRAIN_MEADOW;
  // Starts from column 3, row 2 of the building, so all sixteen tiles are cleared only if the
  // removal first finds the origin.
  mapRemoveBuilding(id, 13, 12);
  for (int r = 0; r < 4; r++) {
    for (int c = 0; c < 4; c++) {
      int o = mapOffset(10 + c, 10 + r);
      EXPECT_EQ(map_building_id[o], 0);
      // Only the building's own flag goes; the meadow set under it survives.
      EXPECT_EQ(map_terrain[o], c == 1 && r == 1 ? TERRAIN_MEADOW : 0);
      EXPECT_EQ(map_edge[o], EDGE_DRAW_TILE);
      EXPECT_EQ(map_bitfields[o] & MAP_BIT_SIZE_MASK, 0);
      EXPECT_EQ(map_rubble_type[o], BUILDING_MEDIUM_GOV_PALACE);
      // The cleared area is re-picked: meadow, or grass alone or in blocks (a block takes the
      // grass of its first tile).
      int32_t image = map_image_id[o];
      if (c == 1 && r == 1)
        EXPECT_TRUE(image >= fixtureGroup(138) && image < fixtureGroup(138) + 12) << image;
      else
        EXPECT_TRUE((image >= fixtureGroup(7) && image < fixtureGroup(7) + 58) ||
                    (image >= fixtureGroup(10) && image < fixtureGroup(10) + 58))
            << image;
    }
  }
  // A flag tile (rock and nothing else) is never removed.
  map_terrain[mapOffset(20, 20)] = TERRAIN_ROCK;
  // A marker image: if the tile were cleared and its image picked again, this number would be
  // lost.
  map_image_id[mapOffset(20, 20)] = 4321;
  mapRemoveBuilding(0, 20, 20);
  EXPECT_EQ(map_terrain[mapOffset(20, 20)], TERRAIN_ROCK);
  EXPECT_EQ(map_image_id[mapOffset(20, 20)], 4321);
}

// Only the top row stands in water. Placing the building adds its flag to what is there, while
// removal reduces water tiles to plain water, so the tree flag is lost too, and land tiles to 0.
TEST_F(Footprint, RemovingAShoreBuildingLeavesPureWater) {
  qzt::mapFixtureTerrain(10, 10, 2, 1, TERRAIN_WATER | TERRAIN_TREE);
  mapAddShoreBuilding2(5, 10, 10, 555);
  EXPECT_EQ(map_terrain[mapOffset(10, 10)], TERRAIN_WATER | TERRAIN_TREE | TERRAIN_BUILDING);
  EXPECT_EQ(map_terrain[mapOffset(10, 11)], TERRAIN_BUILDING);
  mapRemoveBuilding(5, 10, 10);
  EXPECT_EQ(map_terrain[mapOffset(10, 10)], TERRAIN_WATER);
  EXPECT_EQ(map_terrain[mapOffset(11, 10)], TERRAIN_WATER);
  EXPECT_EQ(map_terrain[mapOffset(10, 11)], 0);
}

TEST_F(Footprint, RubbleOnlyWhereTheBuildingStood) {
  int32_t id = bldCreate(1, BUILDING_SCHOOL, 10, 10);
  mapAddBuilding(id, 10, 10, 2, 2, 555, TERRAIN_BUILDING);
  map_terrain[mapOffset(12, 10)] = TERRAIN_TREE;
  // The area is 3 wide but the building only 2, so the third column belongs to no building and its
  // tree must stay.
  mapRemoveBuildingToRubble(id, 10, 10, 3, 2);
  EXPECT_EQ(map_terrain[mapOffset(11, 11)], TERRAIN_RUBBLE);
  // The low three bits of the tile's random byte choose one of eight rubble images.
  EXPECT_EQ(map_image_id[mapOffset(11, 11)], fixtureGroup(114) + (map_random[mapOffset(11, 11)] & 7));
  EXPECT_EQ(map_rubble_type[mapOffset(11, 11)], BUILDING_SCHOOL);
  EXPECT_EQ(map_terrain[mapOffset(12, 10)], TERRAIN_TREE);
}

// Images are numbered row by row from the first, so the second row of a block 2 wide starts at
// 702. Each tile gets the draw bit, and the position bits already in the edge byte are left alone.
TEST_F(Footprint, ImageBlockAndNativeCrops) {
  map_edge[mapOffset(11, 10)] = 0x01;
  mapAddImageBlock(0, 10, 10, 2, 2, 700, TERRAIN_ACCESS_RAMP);
  EXPECT_EQ(map_image_id[mapOffset(10, 10)], 700);
  EXPECT_EQ(map_image_id[mapOffset(11, 10)], 701);
  EXPECT_EQ(map_image_id[mapOffset(10, 11)], 702);
  EXPECT_EQ(map_edge[mapOffset(11, 10)], 0x01 | EDGE_DRAW_TILE);
  EXPECT_EQ(map_terrain[mapOffset(11, 11)], TERRAIN_ACCESS_RAMP);
  int32_t crops = bldCreate(1, BUILDING_NATIVE_CROPS, 20, 20);
  // Growth moves the stored stage on by one and shows it: 3 becomes 4, and the step after 4 wraps
  // to 0 and the first image.
  buildings[crops].inventory[0] = 3;
  mapGrowNativeCrops(crops);
  EXPECT_EQ(map_image_id[mapOffset(20, 20)], fixtureGroup(100) + 4);
  mapGrowNativeCrops(crops);
  EXPECT_EQ(buildings[crops].inventory[0], 0);
  EXPECT_EQ(map_image_id[mapOffset(20, 20)], fixtureGroup(100));
}

TEST_F(Footprint, AreaTests) {
  // The tile carries meadow as well as road; that the area passes once roads are let through shows
  // that meadow does not block.
  map_terrain[mapOffset(11, 10)] = TERRAIN_ROAD | TERRAIN_MEADOW;
  EXPECT_EQ(mapAreaIsFree(10, 10, 2, 2, 0xffff, 0), 0);
  EXPECT_EQ(mapAreaIsFree(10, 10, 2, 2, 0xffbf, 0), 1); // roads allowed
  map_image_id[mapOffset(10, 10)] = map_image_id[mapOffset(11, 10)] = 77;
  // The last argument is the required image plus one, 78 for image 77, which leaves 0 to mean that
  // images are not compared. The 2x2 area fails because its lower row has other images.
  EXPECT_EQ(mapAreaIsFree(10, 10, 2, 1, 0xffbf, 78), 1);
  EXPECT_EQ(mapAreaIsFree(10, 10, 2, 2, 0xffbf, 78), 0);
  map_figure_id[mapOffset(10, 11)] = 4;
  EXPECT_EQ(mapAreaIsFree(10, 10, 2, 2, 0xffbf, 0), 0);
  EXPECT_EQ(conAreaFree(2, 10, 10, 0xffbf), 1); // the preview does not look at figures
  // With 1 as its last argument the ghost test does look at figures, unlike conAreaFree.
  EXPECT_EQ(conGhostAreaFree(2, 10, 10, 0xffbf, 1), 0);
  // Extra flags do no harm, as the meadow here shows, but every tile of the area must have the
  // road: (10, 10) lacks it.
  EXPECT_EQ(mapAreaHasExactFlags(11, 10, 1, 1, TERRAIN_ROAD, 0), 1);
  EXPECT_EQ(mapAreaHasExactFlags(10, 10, 2, 1, TERRAIN_ROAD, 0), 0);
}

// The block is shifted by its size less one, here 2, so that the tile pointed at is always one of
// its corners. At rotation 4 it covers 8 to 10 on both axes.
TEST_F(Footprint, PreviewShiftByOrientation) {
  struct Case {
    int rotation, x, y;
  } cases[] = {{0, 10, 10}, {2, 8, 10}, {4, 8, 8}, {6, 10, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    // Without a reset for each case the marks of the previous one would remain and the count of
    // nine would be wrong.
    qzt::conFixtureReset(40);
    map_view.map_rotation = c.rotation;
    ASSERT_EQ(conGhostAreaFree(3, 10, 10, 0xffff, 0), 1);
    EXPECT_EQ(map_current_offset, mapOffset(c.x, c.y));
    EXPECT_EQ(plan_drawn, 1);
    int marked = 0;
    for (int o = 0; o < MAP_GRID_CELLS; o++)
      marked += (map_bitfields[o] & MAP_BIT_PLANNED) != 0;
    EXPECT_EQ(marked, 9);
    EXPECT_TRUE(map_bitfields[mapOffset(c.x + 2, c.y + 2)] & MAP_BIT_PLANNED);
  }
}

// Three answers are told apart: 0 for a usable shore, 1 for a shore that fits but is blocked, and
// 999 for no fit.
TEST_F(Footprint, ShoreFits) {
  qzt::mapFixtureTerrain(0, 0, 40, 11, TERRAIN_WATER);
  // The top row is water and the water goes on beyond: usable; a road on a land tile blocks it.
  EXPECT_EQ(conFitShore2(10, 10, 0), 0);
  EXPECT_EQ(shore_fit_orientation, 0);
  map_terrain[mapOffset(11, 11)] = TERRAIN_ROAD;
  EXPECT_EQ(conFitShore2(10, 10, 0), 1);
  // The water beside the building must reach one tile beyond each end.
  qzt::conFixtureReset(40);
  // This water is only as wide as the building, columns 10 and 11, with none at 9 or 12.
  qzt::mapFixtureTerrain(10, 9, 2, 2, TERRAIN_WATER);
  EXPECT_EQ(conFitShore2(10, 10, 0), 999);
  // The variant turns against the view.
  qzt::conFixtureReset(40);
  view_orientation = 2;
  qzt::mapFixtureTerrain(0, 0, 40, 11, TERRAIN_WATER);
  EXPECT_EQ(conFitShore3(10, 10, 0), 0);
  EXPECT_EQ(shore_fit_orientation, 0);
  // The variant is the orientation less the quarter turns of the view, modulo 4: 0 - 1 gives 3.
  EXPECT_EQ(shore_fit_variant, 3);
  // The right column: orientation 1.
  qzt::conFixtureReset(40);
  qzt::mapFixtureTerrain(12, 0, 28, 40, TERRAIN_WATER);
  EXPECT_EQ(conFitShore3(10, 10, 0), 0);
  EXPECT_EQ(shore_fit_orientation, 1);
}

TEST_F(Footprint, AccessRampFitsAClimbAcrossTwoCliffTiles) {
  // Pattern 0: low tiles (0,0), (1,0), cliff (0,1), (1,1), high (0,2), (1,2).
  for (int c = 0; c < 2; c++) {
    // The cliff row and the row behind it are at height 1 and the front row stays at 0, so the
    // climb is one level.
    map_terrain[mapOffset(10 + c, 11)] = TERRAIN_ELEVATION;
    map_elevation[mapOffset(10 + c, 11)] = 1;
    map_elevation[mapOffset(10 + c, 12)] = 1;
  }
  EXPECT_EQ(mapFitAccessRamp(10, 10, 0), 0);
  EXPECT_EQ(ramp_orientation, 0);
  view_orientation = 6;
  EXPECT_EQ(mapFitAccessRamp(10, 10, 0), 0);
  // View 6 is three quarter turns, and 0 - 3 modulo 4 is 1, the same turn against the view as for
  // shore buildings.
  EXPECT_EQ(ramp_orientation, 1);
  // A ramp already present is required when asked for.
  EXPECT_EQ(mapFitAccessRamp(10, 10, 1), 999);
  EXPECT_EQ(mapFitAccessRamp(38, 10, 0), 999);
}

} // namespace
