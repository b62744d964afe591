// test_map_water.cpp: the weekly water jobs: reservoirs and aqueducts, reservoir and fountain
// ranges, fountain images, wells, and the docks' access from the river.
#include <gtest/gtest.h>

#include "engine/gfx_image.h"
#include "map/map_water.h"
#include "route_fixture.h"
#include "sim/scn.h"

namespace {

using namespace qzt;

class Water : public ::testing::Test {
protected:
  void SetUp() override { routeFixtureReset(40); }
  static uint16_t terrain(int x, int y) { return map_terrain[mapOffset(x, y)]; }
  // An aqueduct tile drawn with a full piece.
  static void aqueduct(int x, int y, int w, int h) {
    for (int r = 0; r < h; r++)
      for (int c = 0; c < w; c++) {
        int32_t offset = mapOffset(x + c, y + r);
        map_terrain[offset] = TERRAIN_AQUADUCT;
        map_image_id[offset] = static_cast<int16_t>(image_groups[19] + 2);
        map_aqueduct[offset] = 0;
      }
  }
  static int full(int x, int y) { return map_aqueduct[mapOffset(x, y)]; }
  static int image(int x, int y) { return map_image_id[mapOffset(x, y)] - image_groups[19]; }
};

TEST_F(Water, ReservoirsFillAndPassWaterAlongAqueducts) {
  mapFixtureTerrain(2, 2, 3, 3, TERRAIN_WATER); // a lake west of the first reservoir
  int32_t lake = placeBuilding(BUILDING_RESEVOIR, 5, 2);
  aqueduct(8, 3, 8, 1);                          // from its east inlet to ...
  int32_t fed = placeBuilding(BUILDING_RESEVOIR, 16, 2); // ... the middle of this one's west side
  aqueduct(12, 4, 1, 6);                          // a branch south ending at ...
  int32_t corner = placeBuilding(BUILDING_RESEVOIR, 13, 9); // ... this one's corner only
  aqueduct(30, 30, 3, 1);                         // not joined to anything
  int32_t far = placeBuilding(BUILDING_RESEVOIR, 30, 33);
  map_aqueduct[mapOffset(30, 30)] = 1;            // full from last week
  map_terrain[mapOffset(35, 35)] |= TERRAIN_FOUNTAIN_RANGE | TERRAIN_RESERVOIR_RANGE;
  ASSERT_TRUE(lake && fed && corner && far);

  mapUpdateWaterSupply();
  EXPECT_EQ(buildings[lake].water_sup, 1);
  EXPECT_EQ(buildings[fed].water_sup, 1);
  EXPECT_EQ(buildings[corner].water_sup, 0);
  EXPECT_EQ(buildings[far].water_sup, 0);
  for (int x = 8; x < 16; x++) {
    EXPECT_EQ(full(x, 3), 1) << x;
    EXPECT_EQ(image(x, 3), 2) << x;
  }
  EXPECT_EQ(full(12, 9), 1);
  EXPECT_EQ(full(30, 30), 0);
  EXPECT_EQ(image(30, 30), 2 + 15); // the empty form
  EXPECT_EQ(image(32, 30), 2 + 15);
  // Ranges: the filled reservoirs' footprints grown by 10.
  EXPECT_TRUE(terrain(28, 14) & TERRAIN_RESERVOIR_RANGE);  // the fed one: 16 + 2 + 10
  EXPECT_FALSE(terrain(29, 14) & TERRAIN_RESERVOIR_RANGE);
  EXPECT_FALSE(terrain(20, 15) & TERRAIN_RESERVOIR_RANGE);
  EXPECT_TRUE(terrain(0, 0) & TERRAIN_RESERVOIR_RANGE);
  EXPECT_EQ(terrain(35, 35), 0); // last week's ranges are gone
  // A second run gives the same.
  mapUpdateWaterSupply();
  EXPECT_EQ(buildings[fed].water_sup, 1);
  EXPECT_EQ(image(9, 3), 2);
}

TEST_F(Water, AqueductFloodNeverDropsTiles) {
  // A solid field of aqueduct keeps far more tiles waiting than a small queue holds.
  routeFixtureReset(160);
  mapFixtureTerrain(0, 0, 2, 3, TERRAIN_WATER);
  int32_t r = placeBuilding(BUILDING_RESEVOIR, 2, 0);
  aqueduct(2, 3, 158, 157);
  aqueduct(5, 0, 155, 3);
  ASSERT_TRUE(r);
  mapUpdateWaterSupply();
  int empty = 0;
  for (int y = 0; y < 160; y++)
    for (int x = 0; x < 160; x++)
      if (map_terrain[mapOffset(x, y)] & TERRAIN_AQUADUCT)
        empty += full(x, y) == 0;
  EXPECT_EQ(empty, 0);
}

TEST_F(Water, FountainsNeedReservoirWaterAndWorkers) {
  mapFixtureTerrain(0, 0, 40, 1, TERRAIN_WATER);
  placeBuilding(BUILDING_RESEVOIR, 2, 1); // in range: x up to 14, y up to 13
  int32_t working = placeBuilding(BUILDING_FOUNTAIN, 8, 8);
  int32_t idle = placeBuilding(BUILDING_FOUNTAIN, 12, 12);
  int32_t dry = placeBuilding(BUILDING_FOUNTAIN, 30, 30);
  buildings[working].employees = 4;
  buildings[dry].employees = 4;
  buildings[idle].water_sup = 1; // from last week
  map_desirability[mapOffset(8, 8)] = 30;
  map_desirability[mapOffset(12, 12)] = 41;
  map_desirability[mapOffset(30, 30)] = 61;
  mapUpdateWaterSupply();
  EXPECT_EQ(buildings[working].water_sup, 1);
  EXPECT_EQ(buildings[idle].water_sup, 0);
  EXPECT_EQ(buildings[dry].water_sup, 0);
  EXPECT_TRUE(terrain(12, 12) & TERRAIN_FOUNTAIN_RANGE); // radius 4
  EXPECT_TRUE(terrain(4, 4) & TERRAIN_FOUNTAIN_RANGE);
  EXPECT_FALSE(terrain(13, 8) & TERRAIN_FOUNTAIN_RANGE);
  EXPECT_FALSE(terrain(31, 30) & TERRAIN_FOUNTAIN_RANGE);
  // Images by the desirability under each fountain; the footprint keeps its ranges.
  EXPECT_EQ(map_image_id[mapOffset(8, 8)], image_groups[55]);
  EXPECT_EQ(map_image_id[mapOffset(12, 12)], image_groups[56]);
  EXPECT_EQ(map_image_id[mapOffset(30, 30)], image_groups[53]);
  EXPECT_EQ(terrain(8, 8) & (TERRAIN_BUILDING | TERRAIN_RESERVOIR_RANGE),
            TERRAIN_BUILDING | TERRAIN_RESERVOIR_RANGE);
  map_desirability[mapOffset(8, 8)] = 20;
  scenario_active.climate = 2; // the dry climate: radius 3
  mapUpdateWaterSupply();
  EXPECT_EQ(map_image_id[mapOffset(8, 8)], image_groups[54]);
  EXPECT_TRUE(terrain(11, 11) & TERRAIN_FOUNTAIN_RANGE);
  EXPECT_FALSE(terrain(12, 12) & TERRAIN_FOUNTAIN_RANGE);
}

TEST_F(Water, WellsAndFountainWaterReachHouses) {
  int32_t well = placeBuilding(BUILDING_WELL, 10, 10);
  int32_t near = placeBuilding(BUILDING_HOUSE_0 + 10, 12, 11); // 2x2, 2 tiles east
  int32_t beyond = placeBuilding(BUILDING_HOUSE_0, 13, 10);
  int32_t in_range = placeBuilding(BUILDING_HOUSE_0, 20, 20);
  ASSERT_TRUE(well && near && beyond && in_range);
  map_terrain[mapOffset(20, 20)] |= TERRAIN_FOUNTAIN_RANGE;
  buildings[beyond].well_sup = 1; // last week's
  buildings[beyond].water_sup = 1;
  mapUpdateWellCoverage();
  EXPECT_EQ(buildings[near].well_sup, 1);
  EXPECT_EQ(buildings[beyond].well_sup, 0);
  EXPECT_EQ(buildings[beyond].water_sup, 0);
  EXPECT_EQ(buildings[in_range].water_sup, 1);
  EXPECT_EQ(buildings[in_range].well_sup, 0);

  // Only the first 499 wells in id order count.
  routeFixtureReset(40);
  for (int i = 0; i < MAP_WELLS_MAX; i++)
    placeBuilding(BUILDING_WELL, i % 40, i / 40);
  int32_t last_well = placeBuilding(BUILDING_WELL, 20, 30);
  int32_t beside_last = placeBuilding(BUILDING_HOUSE_0, 21, 30);
  int32_t beside_first = placeBuilding(BUILDING_HOUSE_0, 0, 14);
  ASSERT_EQ(last_well, MAP_WELLS_MAX + 1);
  mapUpdateWellCoverage();
  EXPECT_EQ(buildings[beside_last].well_sup, 0);
  EXPECT_EQ(buildings[beside_first].well_sup, 1);
}

TEST_F(Water, DocksReachedFromTheRiverEntry) {
  mapFixtureTerrain(0, 18, 40, 13, TERRAIN_WATER);
  mapFixtureTerrain(28, 5, 7, 5, TERRAIN_WATER); // a pond no boat reaches
  int32_t river_dock = bldCreate(1, BUILDING_DOCK, 10, 16);
  mapAddShoreBuilding3(river_dock, 10, 16, 900);
  int32_t pond_dock = bldCreate(1, BUILDING_DOCK, 30, 3);
  mapAddShoreBuilding3(pond_dock, 30, 3, 900);
  buildings[river_dock].alive = buildings[pond_dock].alive = BUILDING_STATE_IN_USE;
  buildings[pond_dock].water_sup = 1;
  bldUpdateHighestId();
  routeBuildWaterGrid();
  scenario_active.river_entry = {0, 24};
  mapUpdateDockAccess();
  EXPECT_EQ(buildings[river_dock].water_sup, 1);
  EXPECT_EQ(buildings[pond_dock].water_sup, 0);
  EXPECT_EQ(mapDockReachable(10, 16), 1);
  EXPECT_EQ(mapDockReachable(30, 3), 0);
  scenario_active.river_entry = {-1, -1}; // no river entry: no dock is reached
  mapUpdateDockAccess();
  EXPECT_EQ(buildings[river_dock].water_sup, 0);
}

} // namespace
