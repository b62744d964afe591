// test_con_place.cpp: the placement's ordered checks, each failing with its warning number and
// leaving the map, the records and the treasury as they were; the treasury floor; the preview's
// cost and marks; multi-record placements on a nearly full table; the orientation shift.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "con_fixture.h"
#include "map/map_footprint.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/store.h"

namespace {

using qzt::conBuild;
using qzt::fixtureCost;
using qzt::shownWarnings;

// Places buildings, roads and reservoirs on a small fixture map and reads the outcome from the
// global game state: the tile grids, the building records, the city record and the list of shown
// warnings. Most tests go through conBuild; those that need a value between two steps select the
// item and then call press, drag and release themselves, and some call the cost preview alone.
// Since all this state is global, a test that starts a second scenario must reset the fixture
// first, then change terrain or records, then build.
class Placement : public ::testing::Test {
protected:
  // The map is 40 tiles a side, so coordinates run from 0 to 39 and a school at (39, 39) already
  // sticks out.
  void SetUp() override { qzt::conFixtureReset(40); }
};

// One failing placement: the site set up, the construction dragged, the warning expected.
struct failing_case {
  const char* name;
  int type;
  int x1, y1, x2, y2;
  // Runs after the reset and before conFixtureGrids, so it may change terrain and records freely.
  std::function<void()> setup;
  int warning;
};

// Each case breaks one condition on an otherwise empty map, or leaves out something the building
// needs, so the warning number tells which check stopped it. A case that breaks two conditions
// pins which check comes first.
TEST_F(Placement, EachCheckFailsWithItsWarningAndChargesNothing) {
  const std::vector<failing_case> cases = {
      {"treasury at the floor", BUILDING_PREFECTURE, 10, 10, 10, 10, [] { city_records[1].treasury = -5000; }, 3},
      {"road with the treasury at the floor", BUILDING_ROAD, 5, 5, 15, 5, [] { city_records[1].treasury = -5000; }, 3},
      {"large temple with one marble", BUILDING_LARGE_TEMPLE_COMM, 10, 10, 10, 10,
       [] { city_records[1].warehouse_stock[RESOURCE_MARBLE] = 1; }, 15},
      {"oracle without marble", BUILDING_ORACLE, 10, 10, 10, 10, [] {}, 16},
      {"enemy within 12 tiles of the end", BUILDING_PREFECTURE, 10, 10, 10, 10, [] { qzt::placeEnemy(1, 22, 22); }, 50},
      {"road with an enemy near the start", BUILDING_ROAD, 5, 5, 25, 5, [] { qzt::placeEnemy(1, 5, 17); }, 50},
      {"reservoirs with an enemy near", BUILDING_RESERVOIR_PAIR, 10, 10, 20, 10, [] { qzt::placeEnemy(1, 30, 10); }, 50},
      {"plaza with an enemy near", BUILDING_PLAZA, 5, 5, 8, 5,
       [] {
         // The plaza gets road under all four of its tiles, (5..8, 5), so that only the enemy can
         // stop it.
         qzt::mapFixtureTerrain(5, 5, 4, 1, TERRAIN_ROAD);
         qzt::placeEnemy(1, 6, 6);
       },
       50},
      {"tree on the site", BUILDING_SCHOOL, 10, 10, 10, 10, [] { qzt::mapFixtureTerrain(11, 11, 1, 1, TERRAIN_TREE); }, 2},
      {"site leaving the map", BUILDING_SCHOOL, 39, 39, 39, 39, [] {}, 2},
      {"figure on the site", BUILDING_SCHOOL, 10, 10, 10, 10, [] { map_figure_id[mapOffset(10, 11)] = 7; }, 2},
      {"gatehouse on rock", BUILDING_GATEHOUSE, 10, 10, 10, 10, [] { qzt::mapFixtureTerrain(11, 10, 1, 1, TERRAIN_ROCK); }, 2},
      {"arch on water", BUILDING_ARCH, 10, 10, 10, 10, [] { qzt::mapFixtureTerrain(12, 12, 1, 1, TERRAIN_WATER); }, 2},
      {"farm without meadow", BUILDING_WHEAT_FARM, 10, 10, 10, 10, [] {}, 20},
      {"quarry without rock", BUILDING_QUARRY, 10, 10, 10, 10, [] { qzt::mapFixtureTerrain(13, 13, 1, 1, TERRAIN_ROCK); }, 22},
      {"timber yard without trees", BUILDING_TIMBER, 10, 10, 10, 10, [] {}, 23},
      {"clay pit without water", BUILDING_CLAY, 10, 10, 10, 10, [] { qzt::mapFixtureTerrain(15, 10, 1, 1, TERRAIN_WATER); }, 21},
      {"tower on three wall tiles", BUILDING_TOWER, 10, 10, 10, 10,
       [] {
         // Two wall tiles in row 10 and one in row 11 leave (11, 11) bare, one short of a full 2x2
         // square.
         qzt::mapFixtureTerrain(10, 10, 2, 1, TERRAIN_WALL);
         qzt::mapFixtureTerrain(10, 11, 1, 1, TERRAIN_WALL);
       },
       49},
      {"shipyard on dry land", BUILDING_SHIPYARD, 10, 10, 10, 10, [] {}, 25},
      {"wharf with a road on the shore", BUILDING_WHARF, 10, 10, 10, 10,
       [] {
         // Water fills rows 0 to 10, so the site at (10, 10) has its first row in the water and
         // the next on land. The road then takes one of the land tiles.
         qzt::mapFixtureTerrain(0, 0, 40, 11, TERRAIN_WATER);
         qzt::mapFixtureTerrain(11, 11, 1, 1, TERRAIN_ROAD);
       },
       25},
      {"dock the boats cannot reach", BUILDING_DOCK, 10, 10, 10, 10,
       [] {
         // The same shore as the wharf's but with nothing on it, so the site itself fits and the
         // failure is 56, not 25.
         qzt::mapFixtureTerrain(0, 0, 40, 11, TERRAIN_WATER);
         scenario_active.river_entry = {20, 30}; // on land: no boat flood
       },
       56},
      {"low bridge without a crossing", BUILDING_LOW_BRIDGE, 10, 10, 10, 10, [] {}, 25},
      {"fort ground blocked", BUILDING_FORT_JAVELIN, 10, 10, 10, 10, [] { qzt::mapFixtureTerrain(16, 12, 1, 1, TERRAIN_SHRUB); }, 2},
      {"seventh fort", BUILDING_FORT_LEGIONARIES, 10, 10, 10, 10, [] { legion_count = 6; }, 52},
      {"second hippodrome", BUILDING_HIPPODROME, 10, 10, 10, 10,
       [] {
         // The flag alone gives warning 4. The tree would give 2 if the site were tested first, as
         // it does in the next case.
         city_records[1].hippodrome_placed = 1;
         qzt::mapFixtureTerrain(20, 10, 1, 1, TERRAIN_TREE); // its third part is not even tested
       },
       4},
      {"hippodrome's third part blocked", BUILDING_HIPPODROME, 10, 10, 10, 10,
       [] { qzt::mapFixtureTerrain(24, 14, 1, 1, TERRAIN_TREE); }, 2},
      {"second senate", BUILDING_SENATE, 10, 10, 10, 10, [] { city_records[1].senate_placed = 1; }, 4},
      {"second barracks", BUILDING_BARRACKS, 10, 10, 10, 10, [] { count_barracks = 1; }, 4},
      {"aqueduct line ending on a tree", BUILDING_AQUADUCT, 10, 10, 15, 10,
       [] { qzt::mapFixtureTerrain(15, 10, 1, 1, TERRAIN_TREE); }, 2},
      {"two new reservoirs too close", BUILDING_RESERVOIR_PAIR, 10, 10, 12, 10, [] {}, 2},
  };
  for (const failing_case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each case needs its own reset or it would inherit the
    // terrain, flags and enemies of the one before.
    qzt::conFixtureReset(40);
    c.setup();
    qzt::conFixtureGrids();
    const int32_t treasury = city_records[1].treasury;
    const int records = qzt::recordsInUse();
    // Taken after the setup and the grids, so the comparison sees only what the placement itself
    // changed.
    const qzt::GridSnapshot before = qzt::GridSnapshot::take();
    conBuild(c.type, c.x1, c.y1, c.x2, c.y2);
    // Guards the back() below, which is undefined on an empty vector. A failure here ends the
    // whole test, so the later cases do not run.
    ASSERT_FALSE(shownWarnings().empty());
    // Only the last warning counts; an earlier one would not fail the case.
    EXPECT_EQ(shownWarnings().back(), c.warning);
    EXPECT_EQ(city_records[1].treasury, treasury);
    EXPECT_EQ(city_records[1].ledger_construction_this_year, 0);
    EXPECT_EQ(qzt::recordsInUse(), records);
    EXPECT_TRUE(qzt::GridSnapshot::take() == before) << "the map changed";
    EXPECT_EQ(undo_ready, 0);
  }
}

// Tries both sides of the limit: at -5000 the building is refused, at -4999 it is allowed, so the
// floor itself is already too low.
TEST_F(Placement, TreasuryFloorIsMinus5000) {
  city_records[1].treasury = -5000;
  conPreviewCost(10, 10, 10, 10, BUILDING_PREFECTURE);
  EXPECT_EQ(construction_cost, 0); // no cost and no marks at the floor
  conBuild(BUILDING_PREFECTURE, 10, 10);
  EXPECT_EQ(shownWarnings(), std::vector<int>{3});
  EXPECT_EQ(map_building_id[mapOffset(10, 10)], 0);

  qzt::conFixtureReset(40);
  city_records[1].treasury = -4999;
  // The steps are called one by one here because the cost has to be read between the drag and the
  // release.
  sideSelectBuildItem(BUILDING_PREFECTURE);
  uiConstructionPress(10, 10);
  uiConstructionDrag(10, 10);
  EXPECT_EQ(construction_cost, fixtureCost(BUILDING_PREFECTURE));
  uiConstructionRelease(10, 10);
  EXPECT_NE(map_building_id[mapOffset(10, 10)], 0);
  // The charge may take the treasury further down.
  EXPECT_EQ(city_records[1].treasury, -4999 - fixtureCost(BUILDING_PREFECTURE));
}

// Pairs with the failing case that has one marble: two are enough, and none is left afterwards.
TEST_F(Placement, LargeTempleTakesExactlyTwoMarble) {
  qzt::conFixtureStock(RESOURCE_MARBLE, 2);
  conBuild(BUILDING_LARGE_TEMPLE_LOVE, 10, 10);
  EXPECT_NE(map_building_id[mapOffset(10, 10)], 0);
  EXPECT_EQ(city_records[1].warehouse_stock[RESOURCE_MARBLE], 0);
}

// At this orientation the released tile is the far corner of the footprint: the 3x3 hospital
// released at (10, 10) covers (8..10, 8..10), and its record holds the top-left tile (8, 8).
TEST_F(Placement, ReleaseAtOrientation4WritesTheFootprintBackward) {
  view_orientation = map_view.map_rotation = 4;
  conBuild(BUILDING_HOSPITAL, 10, 10);
  int id = map_building_id[mapOffset(8, 8)];
  ASSERT_TRUE(bldIdValid(id));
  EXPECT_EQ(buildings[id].x, 8);
  EXPECT_EQ(buildings[id].y, 8);
  // The loop goes one tile beyond the footprint on every side, so a tile written outside it is
  // caught too.
  for (int y = 7; y <= 11; y++)
    for (int x = 7; x <= 11; x++)
      EXPECT_EQ(map_building_id[mapOffset(x, y)], (x >= 8 && x <= 10 && y >= 8 && y <= 10) ? id : 0) << x << "," << y;
}

// The release is refused with warning 52 in the table above; here the drag alone must already
// leave the map unmarked.
TEST_F(Placement, SeventhFortShowsNoPlanMarks) {
  legion_count = 6;
  sideSelectBuildItem(BUILDING_FORT_MOUNTED);
  uiConstructionPress(10, 10);
  uiConstructionDrag(10, 10);
  for (int o = 0; o < MAP_GRID_CELLS; o++)
    ASSERT_FALSE(map_bitfields[o] & MAP_BIT_PLANNED);
  EXPECT_EQ(plan_drawn, 0);
}

TEST_F(Placement, GatehouseTakesThePreviewsOrientationWhereNoRoadFixesOne) {
  sideSelectBuildItem(BUILDING_GATEHOUSE);
  uiConstructionPress(10, 10);
  uiConstructionDrag(10, 10);
  // Set after the drag, so that the release has to use this value and not one left by the drag.
  construction_free_orientation = 2; // the preview swapped it just before the release
  uiConstructionRelease(10, 10);
  int id = map_building_id[mapOffset(10, 10)];
  ASSERT_TRUE(bldIdValid(id));
  EXPECT_EQ(buildings[id].sub_type, 2);
  // With a road running north-south through its column the road decides.
  qzt::conFixtureReset(40);
  // The two strips cover columns 10 and 11 in rows 5 to 14, so road lies under the whole width of
  // the gatehouse and beyond it at both ends.
  qzt::mapFixtureTerrain(10, 5, 1, 10, TERRAIN_ROAD);
  qzt::mapFixtureTerrain(11, 5, 1, 10, TERRAIN_ROAD);
  qzt::conFixtureGrids();
  sideSelectBuildItem(BUILDING_GATEHOUSE);
  uiConstructionPress(10, 10);
  // The same free orientation as before, yet the result is 1 instead of 2, which shows that the
  // road overrides it.
  construction_free_orientation = 2;
  uiConstructionRelease(10, 10);
  id = map_building_id[mapOffset(10, 10)];
  ASSERT_TRUE(bldIdValid(id));
  EXPECT_EQ(buildings[id].sub_type, 1);
}

// Pressing and releasing on one tile gives a single reservoir centred there: a click at (10, 10)
// fills (9..11, 9..11). The record has the single reservoir's type, not the pair's, and only one
// is charged.
TEST_F(Placement, SingleReservoirByAClick) {
  conBuild(BUILDING_RESERVOIR_PAIR, 10, 10);
  int id = map_building_id[mapOffset(9, 9)];
  ASSERT_TRUE(bldIdValid(id));
  EXPECT_EQ(buildings[id].type, BUILDING_RESEVOIR);
  for (int y = 9; y <= 11; y++)
    for (int x = 9; x <= 11; x++)
      EXPECT_EQ(map_building_id[mapOffset(x, y)], id);
  EXPECT_EQ(city_records[1].treasury, qzt::FIXTURE_FUNDS - fixtureCost(BUILDING_RESEVOIR));
  // No water within the 5x5 around it: the advice says it needs water.
  EXPECT_EQ(shownWarnings(), std::vector<int>{39});
}

// Fills every free building record but the given number.
void fillBuildingTable(int leave_free) {
  // Counted first because the fixture may already use some records. Record 0 is left out here and
  // below, as id 0 means no building on the map.
  int free_records = 0;
  for (int id = 1; id < BUILDING_COUNT; id++)
    free_records += buildings[id].alive == BUILDING_STATE_UNUSED;
  // Goes from the highest number down, so the records left free are the lowest free ones. If no
  // more than leave_free are free at the start, nothing is filled.
  for (int id = BUILDING_COUNT - 1; id > 0 && free_records > leave_free; id--) {
    if (buildings[id].alive != BUILDING_STATE_UNUSED)
      continue;
    // Only the record is filled and no tile points to it, so the map stays empty and the site
    // stays buildable.
    buildings[id].alive = BUILDING_STATE_IN_USE;
    buildings[id].type = BUILDING_WELL;
    free_records--;
  }
}

// Each count is one short of what the placement needs: a warehouse takes 9 records, a hippodrome
// 3, a fort 2 and a single reservoir 1.
TEST_F(Placement, MultiRecordPlacementsTakeAllTheirRecordsOrNone) {
  struct Case {
    int type, free_records;
  } cases[] = {{BUILDING_WAREHOUSE, 8}, {BUILDING_HIPPODROME, 2}, {BUILDING_FORT_LEGIONARIES, 1},
               {BUILDING_RESERVOIR_PAIR, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    qzt::conFixtureReset(40);
    fillBuildingTable(c.free_records);
    // Taken after the table is filled, so a part written and not taken back would show up as a
    // difference.
    const qzt::GridSnapshot before = qzt::GridSnapshot::take();
    conBuild(c.type, 10, 10);
    EXPECT_EQ(shownWarnings().back(), 65);
    EXPECT_TRUE(qzt::GridSnapshot::take() == before);
    EXPECT_EQ(city_records[1].treasury, qzt::FIXTURE_FUNDS);
    // The fort and hippodrome counters must not move either, or a refused placement would use up
    // one of the allowed number.
    EXPECT_EQ(legion_count, 0);
    EXPECT_EQ(city_records[1].hippodrome_placed, 0);
    // One more free record and it stands whole.
    qzt::conFixtureReset(40);
    fillBuildingTable(c.free_records + 1);
    conBuild(c.type, 10, 10);
    EXPECT_TRUE(bldIdValid(map_building_id[mapOffset(10, 10)]));
    // A click with the pair item builds one reservoir, so the charge is that of the single type.
    const int charged = c.type == BUILDING_RESERVOIR_PAIR ? fixtureCost(BUILDING_RESEVOIR) : fixtureCost(c.type);
    EXPECT_EQ(city_records[1].treasury, qzt::FIXTURE_FUNDS - charged);
  }
}

TEST_F(Placement, FullTableStopsASingleBuildingWithoutCharge) {
  fillBuildingTable(0);
  conBuild(BUILDING_PREFECTURE, 10, 10);
  EXPECT_EQ(shownWarnings().back(), 65);
  EXPECT_EQ(map_building_id[mapOffset(10, 10)], 0);
  EXPECT_EQ(city_records[1].treasury, qzt::FIXTURE_FUNDS);
}

TEST_F(Placement, AdviceDoesNotStopThePlacement) {
  // A theatre with no actor colony and no road: the first advice warns, the rest stay quiet
  // except the road advice, which always speaks.
  conBuild(BUILDING_THEATRE, 10, 10);
  EXPECT_EQ(shownWarnings(), (std::vector<int>{44, 11}));
  EXPECT_TRUE(bldIdValid(map_building_id[mapOffset(10, 10)]));
  // The road advice is shown three times at most.
  for (int i = 0; i < 3; i++) {
    // Clears the warnings shown so far, so the list holds only those of the next placement. The
    // count behind the road advice survives this: the theatre used the first showing, the first
    // two prefectures the second and third, and the last prefecture gets none.
    warnResetSlots();
    conBuild(BUILDING_PREFECTURE, 20, 10 + 2 * i);
  }
  EXPECT_TRUE(shownWarnings().empty());
  // A workshop without its raw material: the lack, then the trade (nothing can be had).
  warnResetSlots();
  // The road advice, 11, is missing here because its three showings are used up.
  conBuild(BUILDING_POTTERY_WORKSHOP, 10, 20);
  EXPECT_EQ(shownWarnings(), (std::vector<int>{29, 31}));
}

TEST_F(Placement, PreviewMarksOnlyWhatFits) {
  qzt::mapFixtureTerrain(12, 10, 1, 1, TERRAIN_TREE);
  // The tree at (12, 10) lies in the last column of the 3x3 site, so nothing is marked, yet the
  // cost is still set. At the treasury floor both are missing.
  conPreviewCost(10, 10, 10, 10, BUILDING_HOSPITAL);
  EXPECT_EQ(plan_drawn, 0);
  EXPECT_EQ(construction_cost, fixtureCost(BUILDING_HOSPITAL));
  for (int o = 0; o < MAP_GRID_CELLS; o++)
    ASSERT_FALSE(map_bitfields[o] & MAP_BIT_PLANNED);
  // A second preview clears the first one's marks.
  conPreviewCost(20, 20, 20, 20, BUILDING_PREFECTURE);
  EXPECT_TRUE(map_bitfields[mapOffset(20, 20)] & MAP_BIT_PLANNED);
  // The drag now ends one tile to the right, and the prefecture is marked at the end tile, not at
  // the start.
  conPreviewCost(20, 20, 21, 20, BUILDING_PREFECTURE);
  EXPECT_FALSE(map_bitfields[mapOffset(20, 20)] & MAP_BIT_PLANNED);
  EXPECT_TRUE(map_bitfields[mapOffset(21, 20)] & MAP_BIT_PLANNED);
}

} // namespace
