// test_con_area.cpp: roads and walls along a route, housing plots, clear land with its fort
// question, plaza and parks: the tiles they act on, their counts and charges, and a failed or
// cancelled drag leaving the map as it was.
#include <gtest/gtest.h>

#include <vector>

#include "con_fixture.h"
#include "map/map_footprint.h"
#include "map/undo.h"
#include "sim/city.h"

namespace {

using qzt::conBuild;
using qzt::fixtureCost;
using qzt::shownWarnings;

// The grids, building records and city record are globals, so each test begins by resetting them
// on a 40 by 40 map; without this a road or charge left by one test would count in the next.
class AreaConstruction : public ::testing::Test {
protected:
  void SetUp() override { qzt::conFixtureReset(40); }
  static uint16_t terrainAt(int x, int y) { return map_terrain[mapOffset(x, y)]; }
  // Money gone since the reset, summed over every build of the test, so a test that builds twice
  // sees both charges. It relies on the treasury starting at FIXTURE_FUNDS.
  static int32_t spent() { return qzt::FIXTURE_FUNDS - city_records[1].treasury; }
  // A building of the type written onto the map as a placement writes it.
  static int32_t standing(int type, int x, int y) {
    // Going round the construction code leaves the treasury and the undo state alone. The record
    // comes first because the footprint needs its id and its size, and the state is set last so
    // that the building counts as standing.
    int32_t id = bldCreate(1, type, x, y);
    mapAddBuilding(id, x, y, buildings[id].size, buildings[id].size, 900, TERRAIN_BUILDING);
    buildings[id].alive = BUILDING_STATE_IN_USE;
    return id;
  }
};

TEST_F(AreaConstruction, RoadAlongTheRouteIsChargedPerNewTile) {
  sideSelectBuildItem(BUILDING_ROAD);
  uiConstructionPress(5, 5);
  uiConstructionDrag(15, 8);
  EXPECT_EQ(construction_tiles, 14); // 11 across and 3 down
  EXPECT_EQ(construction_cost, 14 * fixtureCost(BUILDING_ROAD));
  uiConstructionRelease(15, 8);
  EXPECT_EQ(spent(), 14 * fixtureCost(BUILDING_ROAD));
  // Counting over the whole map shows that no road lies off the route, which checking the two ends
  // alone would miss.
  int roads = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++)
      roads += (terrainAt(x, y) & TERRAIN_ROAD) != 0;
  EXPECT_EQ(roads, 14);
  EXPECT_TRUE(terrainAt(5, 5) & TERRAIN_ROAD);
  EXPECT_TRUE(terrainAt(15, 8) & TERRAIN_ROAD);
  EXPECT_EQ(undo_ready, 1);
  EXPECT_EQ(undo_cost, 14 * fixtureCost(BUILDING_ROAD));

  // A second road over the first counts only its new tiles.
  conBuild(BUILDING_ROAD, 5, 5, 15, 8);
  EXPECT_EQ(construction_tiles, 0);
  // Row 4 touches the first road but shares no tile with it, so columns 5 to 15 are 11 new tiles.
  conBuild(BUILDING_ROAD, 5, 4, 15, 4);
  EXPECT_EQ(construction_tiles, 11);
}

TEST_F(AreaConstruction, RoadOntoTreesBuildsNothingAndChargesNothing) {
  qzt::mapFixtureTerrain(15, 5, 1, 1, TERRAIN_TREE);
  qzt::conFixtureGrids();
  // Taken after the grids are rebuilt, so that a difference can come only from the build that
  // follows.
  const qzt::GridSnapshot before = qzt::GridSnapshot::take();
  conBuild(BUILDING_ROAD, 5, 5, 15, 5);
  EXPECT_EQ(construction_tiles, 0);
  EXPECT_EQ(spent(), 0);
  EXPECT_TRUE(qzt::GridSnapshot::take() == before);
  // Likewise from a tree at the start, and around a blocked middle the route goes round.
  conBuild(BUILDING_ROAD, 15, 5, 5, 5);
  EXPECT_EQ(construction_tiles, 0);
  // Rock at column 10 in rows 4 to 6 closes the straight way. Columns 5 to 14 along row 5 would be
  // 10 tiles, so a count above 10 means that the route left the row and came back.
  qzt::mapFixtureTerrain(10, 4, 1, 3, TERRAIN_ROCK);
  qzt::conFixtureGrids();
  conBuild(BUILDING_ROAD, 5, 5, 14, 5);
  EXPECT_GT(construction_tiles, 10);
  EXPECT_FALSE(terrainAt(10, 5) & TERRAIN_ROAD);
}

TEST_F(AreaConstruction, WallIsWallAloneAndShunsRoadEnds) {
  // Meadow under the first wall tile shows that a wall replaces the terrain: the tile must equal
  // TERRAIN_WALL exactly, with no meadow bit left. Houses and parks keep that bit.
  qzt::mapFixtureTerrain(5, 10, 1, 1, TERRAIN_MEADOW);
  qzt::conFixtureGrids();
  conBuild(BUILDING_WALL, 5, 10, 9, 10);
  EXPECT_EQ(construction_tiles, 5);
  EXPECT_EQ(spent(), 5 * fixtureCost(BUILDING_WALL));
  for (int x = 5; x <= 9; x++)
    EXPECT_EQ(terrainAt(x, 10), TERRAIN_WALL);
  // A wall may end on wall, not on road.
  qzt::mapFixtureTerrain(20, 20, 1, 1, TERRAIN_ROAD);
  qzt::conFixtureGrids();
  conBuild(BUILDING_WALL, 15, 20, 20, 20);
  EXPECT_EQ(construction_tiles, 0);
}

TEST_F(AreaConstruction, HousingPlotsOnlyOnClearTiles) {
  qzt::mapFixtureTerrain(10, 10, 4, 1, TERRAIN_ROAD);
  qzt::mapFixtureTerrain(11, 11, 1, 1, TERRAIN_TREE);
  qzt::mapFixtureTerrain(12, 12, 1, 1, TERRAIN_MEADOW);
  qzt::conFixtureGrids();
  sideSelectBuildItem(BUILDING_HOUSE_0);
  uiConstructionPress(13, 12);
  uiConstructionDrag(10, 10); // dragged up and left: the rectangle is normalised
  // The rectangle is 4 by 3, which is 12 tiles; 4 of road and 1 tree drop out and leave 7. Meadow
  // counts as clear.
  EXPECT_EQ(construction_tiles, 7);
  // During the drag a plot is just a planned bit on the map; the charge and the building records
  // are checked after the release.
  EXPECT_TRUE(map_bitfields[mapOffset(12, 12)] & MAP_BIT_PLANNED);
  EXPECT_FALSE(map_bitfields[mapOffset(11, 11)] & MAP_BIT_PLANNED);
  uiConstructionRelease(10, 10);
  EXPECT_EQ(spent(), 7 * fixtureCost(BUILDING_HOUSE_0));
  EXPECT_EQ(qzt::recordsInUse(), 7);
  int id = map_building_id[mapOffset(12, 12)];
  ASSERT_TRUE(bldIdValid(id));
  EXPECT_EQ(buildings[id].type, BUILDING_HOUSE_0);
  EXPECT_EQ(map_image_id[mapOffset(12, 12)], qzt::fixtureGroup(36));
  EXPECT_EQ(terrainAt(12, 12), TERRAIN_BUILDING | TERRAIN_MEADOW);
  EXPECT_EQ(map_building_id[mapOffset(11, 11)], 0);
  EXPECT_EQ(undo_buildings, 7);
  EXPECT_TRUE(shownWarnings().empty()); // every plot has the road within 2 tiles

  // Plots far from any road: warning 62.
  warnResetSlots();
  // Row 30 is 20 rows from the road in row 10. The slots were emptied just before, so the list
  // holds this build's warnings and no older ones.
  conBuild(BUILDING_HOUSE_0, 30, 30, 31, 30);
  EXPECT_EQ(shownWarnings(), std::vector<int>{62});
}

TEST_F(AreaConstruction, HousingPlotsSkipTilesWithoutARecord) {
  // One record left: the first clear tile gets it, the others are skipped with warning 65.
  for (int id = 2; id < BUILDING_COUNT; id++)
    buildings[id].alive = BUILDING_STATE_IN_USE;
  // The loop above starts at id 2, so record 1 is the free one, and three plots compete for it.
  conBuild(BUILDING_HOUSE_0, 10, 10, 12, 10);
  EXPECT_EQ(construction_tiles, 1);
  EXPECT_EQ(map_building_id[mapOffset(10, 10)], 1);
  // Just the first warning is compared, so later ones for the same build do not fail the test.
  EXPECT_EQ(shownWarnings().front(), 65);
  EXPECT_EQ(spent(), fixtureCost(BUILDING_HOUSE_0));
}

TEST_F(AreaConstruction, ClearLandCountsABuildingOnceAndEachOtherTile) {
  int32_t school = standing(BUILDING_ACADEMY, 10, 10); // 3x3
  qzt::mapFixtureTerrain(13, 10, 1, 4, TERRAIN_TREE);
  qzt::conFixtureGrids();
  // The rectangle covers 12 tiles, 9 of them academy. Charging by the tile would give 12 instead
  // of 4.
  conBuild(BUILDING_CLEAR_LAND, 10, 10, 13, 12);
  EXPECT_EQ(construction_tiles, 4); // three trees in the rectangle and the academy once
  EXPECT_EQ(spent(), 4 * fixtureCost(BUILDING_CLEAR_LAND));
  EXPECT_EQ(buildings[school].alive, BUILDING_STATE_DELETED_BY_PLAYER);
  EXPECT_EQ(buildings[school].undo_mark, 1);
  EXPECT_EQ(terrainAt(13, 11), 0);
  EXPECT_EQ(terrainAt(13, 13), TERRAIN_TREE); // outside the rectangle
  // The footprint stays until the sweep.
  EXPECT_EQ(map_building_id[mapOffset(11, 11)], school);
  // The sweep turns a deleted record into an unused one and takes its footprint off the map, so
  // the deleted state and the undo mark have to be checked before it runs.
  bldSweepStates();
  EXPECT_EQ(map_building_id[mapOffset(11, 11)], 0);
  EXPECT_EQ(buildings[school].alive, BUILDING_STATE_UNUSED);
}

TEST_F(AreaConstruction, ClearLandSendsTheHousesPeopleAway) {
  int32_t house = standing(BUILDING_HOUSE_0 + 2, 10, 10);
  // The people are set directly on the record. All 9 must turn up as homeless in the city record,
  // so clearing a house moves its people and does not lose them.
  buildings[house].pop = 9;
  conBuild(BUILDING_CLEAR_LAND, 10, 10);
  EXPECT_EQ(buildings[house].pop, 0);
  EXPECT_EQ(city_records[1].people_homeless, 9);
}

TEST_F(AreaConstruction, ClearLandLeavesRockRuinsAndNatives) {
  qzt::mapFixtureTerrain(10, 10, 1, 1, TERRAIN_ROCK);
  int32_t hut = standing(BUILDING_NATIVE_HUT, 11, 10);
  int32_t ruin = standing(BUILDING_BURNING_RUIN, 12, 10);
  qzt::conFixtureGrids();
  conBuild(BUILDING_CLEAR_LAND, 10, 10, 12, 10);
  EXPECT_EQ(construction_tiles, 0);
  EXPECT_EQ(terrainAt(10, 10), TERRAIN_ROCK);
  EXPECT_EQ(buildings[hut].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(buildings[ruin].alive, BUILDING_STATE_IN_USE);
}

TEST_F(AreaConstruction, FortQuestionAnsweredNoClearsTheRestAndChargesAfterTheAnswer) {
  conBuild(BUILDING_FORT_LEGIONARIES, 10, 10);
  int32_t fort = map_building_id[mapOffset(10, 10)];
  // The fort and its ground are two records joined by next_part_id; the ground is a building of
  // its own at (14, 10).
  int32_t ground = buildings[fort].next_part_id;
  qzt::mapFixtureTerrain(20, 10, 3, 1, TERRAIN_SHRUB);
  qzt::conFixtureGrids();
  // Read after the fort is built, since the fort was charged too and spent() would include it.
  const int32_t before = city_records[1].treasury;
  warnResetSlots();
  // This one row crosses the fort, its ground and the three shrubs, so the answer decides about
  // the first two while the shrubs go either way.
  conBuild(BUILDING_CLEAR_LAND, 10, 10, 22, 10);
  ASSERT_TRUE(uiPopupOpen());
  EXPECT_EQ(uiPopupQuestion(), 14);
  EXPECT_EQ(city_records[1].treasury, before); // nothing is charged before the answer
  EXPECT_EQ(undo_ready, 0);
  uiPopupAnswer(0);
  EXPECT_EQ(clear_land_fort_answer, -1);
  EXPECT_NE(buildings[fort].alive, BUILDING_STATE_DELETED_BY_PLAYER);
  EXPECT_NE(buildings[ground].alive, BUILDING_STATE_DELETED_BY_PLAYER);
  EXPECT_EQ(map_building_id[mapOffset(14, 10)], ground);
  EXPECT_EQ(terrainAt(21, 10), 0);
  EXPECT_EQ(city_records[1].treasury, before - 3 * fixtureCost(BUILDING_CLEAR_LAND));
  EXPECT_EQ(undo_ready, 1);
  EXPECT_EQ(undo_cost, 3 * fixtureCost(BUILDING_CLEAR_LAND));

  // Yes clears the fort and its ground; a cleared fort cannot be undone.
  const int32_t before_yes = city_records[1].treasury;
  // This rectangle ends at column 12 and misses the ground's tile at (14, 10), yet the ground goes
  // with the fort. The pair costs one tile's charge.
  conBuild(BUILDING_CLEAR_LAND, 10, 10, 12, 12);
  ASSERT_TRUE(uiPopupOpen());
  uiPopupAnswer(1);
  EXPECT_EQ(buildings[fort].alive, BUILDING_STATE_DELETED_BY_PLAYER);
  EXPECT_EQ(buildings[ground].alive, BUILDING_STATE_DELETED_BY_PLAYER);
  EXPECT_EQ(undo_valid, 0);
  EXPECT_EQ(city_records[1].treasury, before_yes - fixtureCost(BUILDING_CLEAR_LAND));
}

TEST_F(AreaConstruction, FailedClearLandPutsTheMarkedBuildingsBack) {
  int32_t school = standing(BUILDING_SCHOOL, 10, 10);
  qzt::mapFixtureTerrain(12, 10, 1, 1, TERRAIN_TREE);
  qzt::conFixtureGrids();
  const qzt::GridSnapshot before = qzt::GridSnapshot::take();
  sideSelectBuildItem(BUILDING_CLEAR_LAND);
  uiConstructionPress(10, 10);
  uiConstructionDrag(12, 11);
  EXPECT_EQ(buildings[school].alive, BUILDING_STATE_DELETED_BY_PLAYER); // the plan marks it
  EXPECT_EQ(terrainAt(12, 10), 0);
  // The money is taken away between drag and release, so the plan is already on the map when the
  // release refuses it. This forces the path that has to restore both the tree and the school.
  city_records[1].treasury = -6000;
  uiConstructionRelease(12, 11);
  EXPECT_EQ(shownWarnings(), std::vector<int>{3});
  EXPECT_EQ(buildings[school].alive, BUILDING_STATE_IN_USE);
  EXPECT_TRUE(qzt::GridSnapshot::take() == before);
  // A school still marked as deleted would lose its footprint here, so the sweep proves that the
  // record was restored as well as the grids.
  bldSweepStates();
  EXPECT_EQ(map_building_id[mapOffset(10, 10)], school);
}

TEST_F(AreaConstruction, CancelledDragTakesThePlanOff) {
  int32_t school = standing(BUILDING_SCHOOL, 10, 10);
  qzt::conFixtureGrids();
  const qzt::GridSnapshot before = qzt::GridSnapshot::take();
  sideSelectBuildItem(BUILDING_CLEAR_LAND);
  uiConstructionPress(10, 10);
  uiConstructionDrag(11, 11);
  uiCancelConstruction();
  EXPECT_EQ(buildings[school].alive, BUILDING_STATE_IN_USE);
  EXPECT_TRUE(qzt::GridSnapshot::take() == before);
  // Cancelling sets the construction type back to 0, so the next item has to be chosen again. The
  // same snapshot serves for both drags because the first cancel must already have restored the
  // map.
  sideSelectBuildItem(BUILDING_ROAD);
  uiConstructionPress(20, 20);
  uiConstructionDrag(25, 20);
  EXPECT_TRUE(terrainAt(22, 20) & TERRAIN_ROAD);
  uiCancelConstruction();
  EXPECT_TRUE(qzt::GridSnapshot::take() == before);
  EXPECT_EQ(construction_type, 0);
}

TEST_F(AreaConstruction, PlazaOnPlainRoadTiles) {
  qzt::mapFixtureTerrain(10, 10, 4, 2, TERRAIN_ROAD);
  qzt::mapFixtureTerrain(13, 11, 1, 1, TERRAIN_ROAD | TERRAIN_AQUADUCT);
  map_bitfields[mapOffset(10, 10)] |= MAP_BIT_PLAZA_OR_CRACK; // plaza already
  qzt::conFixtureGrids();
  conBuild(BUILDING_PLAZA, 9, 9, 14, 12);
  EXPECT_EQ(construction_tiles, 6); // 8 road tiles, one with an aqueduct, one plaza already
  EXPECT_EQ(spent(), 6 * fixtureCost(BUILDING_PLAZA));
  // (10, 10) starts a 2x2 plaza block; (12, 10) has no block beside it and shows a single piece.
  int o = mapOffset(11, 10);
  EXPECT_TRUE(map_bitfields[o] & MAP_BIT_PLAZA_OR_CRACK);
  EXPECT_EQ(map_bitfields[o] & MAP_BIT_SIZE_MASK, MAP_BIT_SIZE_2X2);
  // The four tiles of a block take their picture from the random value of its first tile, here
  // (10, 10): an even value gives group 58 plus 6, an odd one plus 7.
  EXPECT_EQ(map_image_id[o], qzt::fixtureGroup(58) + 6 + (map_random[mapOffset(10, 10)] & 1));
  EXPECT_TRUE(map_terrain[o] & TERRAIN_ROAD); // walkers still walk it
  // A block from (12, 10) would need (13, 11), but the aqueduct keeps that tile from becoming
  // plaza. So this tile has no size bits, takes the group's first image and draws itself.
  int single = mapOffset(12, 10);
  EXPECT_EQ(map_bitfields[single] & MAP_BIT_SIZE_MASK, 0);
  EXPECT_EQ(map_image_id[single], qzt::fixtureGroup(58));
  EXPECT_TRUE(map_edge[single] & EDGE_DRAW_TILE);
  EXPECT_FALSE(map_bitfields[mapOffset(13, 11)] & MAP_BIT_PLAZA_OR_CRACK);
}

TEST_F(AreaConstruction, PlazaBlockLooksAtTheThreeOtherTiles) {
  auto plaza = [](int x, int y) {
    // A tile can join a block while it is road, has the plaza bit and its image is still 0, so the
    // helper sets all three.
    int o = mapOffset(x, y);
    map_terrain[o] = TERRAIN_ROAD;
    map_bitfields[o] |= MAP_BIT_PLAZA_OR_CRACK;
    map_image_id[o] = 0;
  };
  plaza(11, 10);
  plaza(10, 11);
  plaza(11, 11);
  map_terrain[mapOffset(10, 10)] = TERRAIN_TREE; // the tile itself is not looked at
  EXPECT_EQ(mapIsPlazaBlock(mapOffset(10, 10)), 1);
  // An image other than 0 means that the tile already shows something, so one such tile is enough
  // to refuse the block.
  map_image_id[mapOffset(11, 11)] = 5;
  EXPECT_EQ(mapIsPlazaBlock(mapOffset(10, 10)), 0);
  // Puts the image back to 0, so that the next refusal can come only from the missing road at (10,
  // 11).
  plaza(11, 11);
  map_terrain[mapOffset(10, 11)] = 0;
  EXPECT_EQ(mapIsPlazaBlock(mapOffset(10, 10)), 0);
}

TEST_F(AreaConstruction, ParksOnClearTiles) {
  qzt::mapFixtureTerrain(10, 10, 1, 1, TERRAIN_ROAD);
  qzt::mapFixtureTerrain(11, 10, 1, 1, TERRAIN_MEADOW);
  qzt::conFixtureGrids();
  conBuild(BUILDING_PARK, 10, 10, 12, 11);
  // The rectangle is 3 by 2; the road tile drops out and leaves 5. The meadow tile is planted and
  // keeps its meadow bit beside the park bit.
  EXPECT_EQ(construction_tiles, 5);
  EXPECT_EQ(spent(), 5 * fixtureCost(BUILDING_PARK));
  EXPECT_EQ(terrainAt(11, 10), TERRAIN_PARK | TERRAIN_MEADOW);
  EXPECT_EQ(terrainAt(10, 10), TERRAIN_ROAD);
}

} // namespace
