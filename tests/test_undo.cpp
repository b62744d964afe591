// test_undo.cpp: the one-step undo of the last construction: for every kind of construction the
// refund and the grids as they were before the press, the cases that cancel the undo, and what
// the city did in the meantime staying as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "con_fixture.h"
#include "map/bld.h"
#include "map/con_line.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_terrain.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/event.h"
#include "sim/store.h"

namespace {

using qzt::conBuild;
using qzt::GridSnapshot;

// Drives the undo through the same entry points as play: conBuild makes a construction, undoTick
// and the building sweep let time pass, and undoPerform takes it back. The tests then compare
// money, stock, building records and map grids with values read earlier. All of this state is
// global, undo_valid and undo_ready included, so each test starts from reset(). Where a test puts
// up scenery first, it clears both flags before the construction under test, and a snapshot has to
// be taken after the scenery and before the step it judges.
class Undo : public ::testing::Test {
protected:
  void SetUp() override { reset(); }
  // The earthquake and rotation cases write these globals, which outlive the fixture object, so
  // they are put back here for whatever test runs next.
  void TearDown() override {
    quake_state = 0;
    view_orientation = map_view.map_rotation = 0;
  }
  // Static and separate from SetUp because SetUp runs once per test, while the table-driven tests
  // need a fresh city for each row.
  static void reset() {
    qzt::conFixtureReset(40);
    quake_state = 0;
    // With marble in stock, a construction that uses it has something to take, and the undo's
    // return of goods can be checked beside that of money.
    city_records[1].warehouse_stock[RESOURCE_MARBLE] = 4;
  }
  static int o(int x, int y) { return mapOffset(x, y); }
  // Advances only the undo's own clock. A test that also wants building records to change state
  // has to call bldSweepStates itself.
  static void ticks(int n) {
    for (int i = 0; i < n; i++)
      undoTick();
  }
  // A building standing and in use, built through the mouse before the case starts.
  static int32_t standingBuilding(int type, int x, int y) {
    conBuild(type, x, y);
    bldSweepStates();
    // Forgets the undo of this building's own construction, so a later undoPerform cannot take the
    // scenery away. The same pair of assignments ends the setups below that build something.
    undo_valid = undo_ready = 0;
    return map_building_id[o(x, y)];
  }
};

// The setup runs after reset() and before the snapshot, so whatever it places belongs to the state
// the undo must return to.
struct undo_case {
  const char* name;
  int type;
  int x1, y1, x2, y2;
  std::function<void()> setup;
  bool tiles; // a construction without records of its own
};

TEST_F(Undo, EveryKindRefundsAndPutsTheMapBack) {
  const undo_case cases[] = {
      {"road", BUILDING_ROAD, 5, 5, 20, 12, [] {}, true},
      {"road over an aqueduct", BUILDING_ROAD, 5, 8, 15, 8,
       [] {
         // The aqueduct runs down x = 10 from y = 4 to 14 and the road along y = 8 from x = 5 to
         // 15, so they cross at (10, 8), where the undo must bring back the plain aqueduct.
         conBuild(BUILDING_AQUADUCT, 10, 4, 10, 14);
         undo_valid = undo_ready = 0;
       },
       true},
      {"wall", BUILDING_WALL, 5, 5, 12, 9, [] {}, true},
      {"aqueduct", BUILDING_AQUADUCT, 5, 5, 15, 10, [] {}, true},
      {"low bridge", BUILDING_LOW_BRIDGE, 20, 10, 20, 10, [] { qzt::mapFixtureTerrain(20, 0, 3, 40, TERRAIN_WATER); },
       true},
      {"plaza", BUILDING_PLAZA, 5, 5, 9, 6, [] { conBuild(BUILDING_ROAD, 4, 5, 12, 5); conBuild(BUILDING_ROAD, 4, 6, 12, 6); undo_valid = undo_ready = 0; }, true},
      {"parks", BUILDING_PARK, 5, 5, 9, 9, [] {}, true},
      {"clear land of trees, a road and a school", BUILDING_CLEAR_LAND, 4, 4, 12, 12,
       [] {
         qzt::mapFixtureTerrain(4, 4, 3, 3, TERRAIN_TREE);
         conBuild(BUILDING_ROAD, 8, 4, 8, 12);
         conBuild(BUILDING_SCHOOL, 10, 10);
         // Brings the school from newly created to standing, so the clearing meets an ordinary
         // building.
         bldSweepStates();
         undo_valid = undo_ready = 0;
       },
       true},
      {"reservoir pair", BUILDING_RESERVOIR_PAIR, 10, 10, 20, 10, [] {}, false},
      {"housing plots", BUILDING_HOUSE_0, 5, 5, 8, 8, [] {}, false},
      {"prefecture", BUILDING_PREFECTURE, 10, 10, 10, 10, [] {}, false},
      {"warehouse", BUILDING_WAREHOUSE, 10, 10, 10, 10, [] {}, false},
      {"large temple", BUILDING_LARGE_TEMPLE_FARM, 10, 10, 10, 10, [] {}, false},
      {"gatehouse", BUILDING_GATEHOUSE, 10, 10, 10, 10, [] {}, false},
  };
  for (const undo_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    c.setup();
    qzt::conFixtureGrids();
    // Drops warnings raised by the setup, so the check after the press sees only those of the
    // press itself.
    warnResetSlots();
    const GridSnapshot before = GridSnapshot::take();
    // Read after the setup, which may itself have cost money; the refund has to match this press
    // alone.
    const int32_t treasury = city_records[1].treasury, ledger = city_records[1].ledger_construction_this_year;
    const int16_t marble = city_records[1].warehouse_stock[RESOURCE_MARBLE];
    conBuild(c.type, c.x1, c.y1, c.x2, c.y2);
    for (int w : qzt::shownWarnings())
      ASSERT_TRUE(w == 11 || w == 17 || w == 62) << "warning " << w; // advice only: no road, no workers
    ASSERT_EQ(undo_ready, 1);
    ASSERT_EQ(undo_valid, 1);
    // A construction that cost nothing would make the refund check below pass without proving
    // anything.
    ASSERT_LT(city_records[1].treasury, treasury);
    EXPECT_EQ(undo_window, UNDO_WINDOW_TICKS);
    // A week of the city: the sweep runs in between.
    ticks(20);
    // New records change state in this sweep, and the undo must not take that for a change that
    // cancels it.
    bldSweepStates();
    ticks(20);
    ASSERT_EQ(undo_valid, 1);
    undoPerform();
    EXPECT_EQ(undo_valid, 0);
    EXPECT_EQ(city_records[1].treasury, treasury);
    EXPECT_EQ(city_records[1].ledger_construction_this_year, ledger);
    EXPECT_EQ(city_records[1].warehouse_stock[RESOURCE_MARBLE], marble);
    if (!c.tiles)
      bldSweepStates(); // the records of the new buildings are freed with the next sweep
    EXPECT_TRUE(GridSnapshot::take() == before) << "the map differs from before the press";
    // Once taken back, a second undo does nothing.
    const int32_t after = city_records[1].treasury;
    // A repeated call must not pay the refund a second time.
    undoPerform();
    EXPECT_EQ(city_records[1].treasury, after);
  }
}

TEST_F(Undo, WindowEarthquakeRotationAndTheNextPressCancel) {
  struct Case {
    const char* name;
    std::function<void()> between;
  } cases[] = {
      {"500 ticks pass", [] { ticks(UNDO_WINDOW_TICKS + 1); }},
      {"an earthquake cracks the ground", [] { quake_state = 1; ticks(1); }},
      {"the view turns", [] { view_orientation = map_view.map_rotation = 2; mapRefreshAll(); }},
      {"the next press", [] { uiConstructionPress(30, 30); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    conBuild(BUILDING_ROAD, 5, 5, 20, 5);
    const int32_t treasury = city_records[1].treasury;
    c.between();
    // Either flag at 0 is enough to block the undo, so the test does not fix which one a given
    // event clears.
    EXPECT_FALSE(undo_valid == 1 && undo_ready == 1);
    undoPerform();
    EXPECT_EQ(city_records[1].treasury, treasury);
    // Tile (10, 5) lies inside the road from x = 5 to 20; its road bit shows that the refused undo
    // left the map alone as well as the treasury.
    EXPECT_TRUE(map_terrain[o(10, 5)] & TERRAIN_ROAD);
  }
  // Just inside the window the undo is still there.
  reset();
  conBuild(BUILDING_ROAD, 5, 5, 20, 5);
  // The limit is inclusive: exactly UNDO_WINDOW_TICKS ticks keep the undo, and the one extra tick
  // in the first case above ends it.
  ticks(UNDO_WINDOW_TICKS);
  EXPECT_EQ(undo_valid, 1);
  undoPerform();
  EXPECT_FALSE(map_terrain[o(10, 5)] & TERRAIN_ROAD);
}

TEST_F(Undo, ChangedBuildingsCancelTheUndo) {
  // Housing plots: as soon as one has people.
  conBuild(BUILDING_HOUSE_0, 5, 5, 6, 5);
  ticks(3);
  EXPECT_EQ(undo_valid, 1);
  // The second of the two plots gets the resident, so a tick that looked only at the first record
  // would miss it.
  buildings[map_building_id[o(6, 5)]].pop = 1;
  ticks(1);
  EXPECT_EQ(undo_valid, 0);
  // A building that burned down, or became another type.
  struct Case {
    const char* name;
    void (*change)(building& b);
  } cases[] = {
      {"burned down", [](building& b) { b.alive = BUILDING_STATE_RUBBLE; }},
      {"marked for removal", [](building& b) { b.alive = BUILDING_STATE_REMOVE; }},
      {"replaced", [](building& b) { b.type = BUILDING_ENG_POST; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    conBuild(BUILDING_PREFECTURE, 10, 10);
    c.change(buildings[map_building_id[o(10, 10)]]);
    // One tick is enough, since undoTick compares the records with what was built and drops the
    // undo before anyone asks for it.
    ticks(1);
    EXPECT_EQ(undo_valid, 0);
  }
  // An arch cannot be undone at all.
  reset();
  city_records[1].arches_built = 0;
  conBuild(BUILDING_ARCH, 10, 10);
  EXPECT_EQ(undo_ready, 0);
}

TEST_F(Undo, AHouseOnTheClearedLandCancelsTheUndo) {
  qzt::mapFixtureTerrain(10, 10, 3, 3, TERRAIN_TREE);
  conBuild(BUILDING_CLEAR_LAND, 10, 10, 12, 12);
  ticks(5);
  EXPECT_EQ(undo_valid, 1);
  // A house grows onto one of the cleared tiles: putting the trees back would bury it.
  int32_t house = bldCreate(1, BUILDING_HOUSE_0, 12, 12);
  // The house takes only the corner (12, 12) of the cleared 3 by 3 square, yet that one tile has
  // to cancel the whole undo.
  mapAddBuilding(house, 12, 12, 1, 1, 5, TERRAIN_BUILDING);
  ticks(1);
  EXPECT_EQ(undo_valid, 0);
  undoPerform();
  EXPECT_EQ(map_building_id[o(12, 12)], house);
  // The centre tile stays bare although the house does not cover it: a cancelled undo restores
  // nothing, not even the free tiles.
  EXPECT_EQ(map_terrain[o(11, 11)], 0);
}

TEST_F(Undo, ARoadUndoLeavesTheRestOfTheCityAlone) {
  int32_t shop = standingBuilding(BUILDING_SCHOOL, 30, 30);
  conBuild(BUILDING_ROAD, 5, 5, 20, 5);
  // Meanwhile the school burns and the sweep takes it; the undo restores only the road's tiles.
  buildings[shop].alive = BUILDING_STATE_REMOVE;
  bldSweepStates();
  // Taken after the sweep, because the school's removal is the state to keep. Only the building
  // grid is compared whole, as the road's tiles are meant to change in the others.
  const GridSnapshot swept = GridSnapshot::take();
  undoPerform();
  const GridSnapshot after = GridSnapshot::take();
  EXPECT_TRUE(after.building == swept.building);
  EXPECT_EQ(map_terrain[o(30, 30)], 0);
  EXPECT_NE(map_image_id[o(30, 30)], 0);
  EXPECT_EQ(map_building_id[o(30, 30)], 0);
  EXPECT_FALSE(map_terrain[o(10, 5)] & TERRAIN_ROAD);
}

TEST_F(Undo, ClearedBuildingsComeBackWithTheirCityRecords) {
  int32_t granary = standingBuilding(BUILDING_GRANARY, 10, 10);
  int32_t senate = standingBuilding(BUILDING_SENATE, 20, 20);
  const uint8_t slot = buildings[granary].storage_id;
  ASSERT_GT(slot, 0);
  // A setting made by hand, so that finding it again after the undo shows the slot's contents
  // returned and not just its in_use flag.
  storage_settings[slot].resource_state[RESOURCE_WHEAT] = 2;
  conBuild(BUILDING_CLEAR_LAND, 9, 9, 26, 26);
  EXPECT_EQ(buildings[granary].alive, BUILDING_STATE_DELETED_BY_PLAYER);
  bldSweepStates(); // the sweep frees both records and their city entries
  EXPECT_EQ(buildings[granary].alive, BUILDING_STATE_UNUSED);
  EXPECT_EQ(city_records[1].senate_placed, 0);
  EXPECT_EQ(storage_settings[slot].in_use, 0);
  // No new record takes the ids the undo holds.
  int32_t other = bldCreate(1, BUILDING_WELL, 35, 35);
  // Both records already read as unused here, so creation has to skip them for another reason than
  // their state; reuse would leave the undo nothing to restore into.
  EXPECT_NE(other, granary);
  EXPECT_NE(other, senate);
  bldFree(other);
  undoPerform();
  EXPECT_EQ(buildings[granary].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(buildings[senate].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(buildings[granary].undo_mark, 0);
  // (11, 11) is not the tile the granary was placed on, so this checks its footprint and not only
  // its origin.
  EXPECT_EQ(map_building_id[o(11, 11)], granary);
  EXPECT_TRUE(map_terrain[o(11, 11)] & TERRAIN_BUILDING);
  EXPECT_EQ(storage_settings[slot].in_use, 1);
  EXPECT_EQ(storage_settings[slot].resource_state[RESOURCE_WHEAT], 2);
  EXPECT_EQ(city_records[1].senate_placed, 1);
  EXPECT_EQ(city_records[1].senate_grid_offset, buildings[senate].grid_offset);
  bldUpdateHighestId();
  // The freed senate may have lowered the highest id, which must cover the restored record again.
  EXPECT_GE(last_building, senate);
}

TEST_F(Undo, AClearedHouseComesBackWithoutItsPeople) {
  int32_t house = standingBuilding(BUILDING_HOUSE_0, 10, 10);
  buildings[house].pop = 5;
  conBuild(BUILDING_CLEAR_LAND, 10, 10, 10, 10);
  bldSweepStates();
  // The record was freed by the sweep, so the undo has to revive it, but giving back the 5
  // residents would count people who have already left.
  undoPerform();
  EXPECT_EQ(buildings[house].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(buildings[house].type, BUILDING_HOUSE_0);
  EXPECT_EQ(buildings[house].pop, 0); // they left as homeless walkers
  EXPECT_EQ(map_building_id[o(10, 10)], house);
}

TEST_F(Undo, ClearLandUndoneBeforeTheSweepPutsTheMarksBack) {
  int32_t school = standingBuilding(BUILDING_SCHOOL, 10, 10);
  const GridSnapshot before = GridSnapshot::take();
  conBuild(BUILDING_CLEAR_LAND, 9, 9, 14, 14);
  EXPECT_EQ(buildings[school].alive, BUILDING_STATE_DELETED_BY_PLAYER);
  // No sweep has run, so the school's record was never freed and its state only has to go back
  // from deleted to in use.
  undoPerform();
  EXPECT_EQ(buildings[school].alive, BUILDING_STATE_IN_USE);
  EXPECT_TRUE(GridSnapshot::take() == before);
}

TEST_F(Undo, TooManyRecordsLeaveTheConstructionWithoutUndo) {
  // The area is 8 plots wide (x 5 to 12) and 7 high (y 5 to 11). The last plot still gets built:
  // the limit costs the player the undo, not the construction.
  conBuild(BUILDING_HOUSE_0, 5, 5, 12, 11); // 56 plots
  EXPECT_EQ(buildings[map_building_id[o(12, 11)]].type, BUILDING_HOUSE_0);
  EXPECT_EQ(undo_valid, 0);
  const int32_t treasury = city_records[1].treasury;
  undoPerform();
  EXPECT_EQ(city_records[1].treasury, treasury);
}

TEST_F(Undo, APressWhileARemovalWaitsIsRefused) {
  int32_t school = standingBuilding(BUILDING_SCHOOL, 10, 10);
  // Marked but not yet swept, the school is a removal still pending, which makes undoBegin return
  // 0 and keeps the press from starting a construction.
  buildings[school].alive = BUILDING_STATE_REMOVE;
  uiConstructionPress(20, 20);
  EXPECT_EQ(building_in_progress, 0);
  EXPECT_EQ(undoBegin(), 0);
}

} // namespace
