// test_bld.cpp: the buildings table: the record layout, creation, the sweep, freeing and
// unlinking, the full table, ruins of burnt buildings, the position check, part lists and the
// oriented images.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/model.h"
#include "map_fixture.h"

namespace {

using qzt::fixtureGroup;

// The record is addressed by fixed byte offsets, so inserting or resizing a member breaks this
// test at the members that shift. Several offsets appear twice because different kinds of building
// reuse the same bytes: 74 is both inventory and dock_worker, 101 both show1_days and dock_busy,
// 114 both devolve_delay and ship_id. Writing one of such a pair changes the other.
TEST(BuildingRecord, EveryFieldAtItsOffset) {
  struct Field {
    const char* name;
    size_t offset, expected;
  } fields[] = {
#define F(field, at) {#field, offsetof(building, field), at}
      F(alive, 0), F(owner, 1), F(reserved_02, 2), F(size, 3), F(house_is_merged, 4), F(house_size, 5),
      F(x, 6), F(y, 7), F(grid_offset, 8), F(type, 10), F(sub_type, 12), F(roadnet, 14), F(reserved_0f, 15),
      F(creation_sequence, 16), F(acc, 18), F(rel, 20), F(pop, 22), F(spare_room, 24), F(rome, 26),
      F(max_pop, 28), F(no_contact_with_rome, 30), F(road_access_x, 32), F(road_access_y, 33), F(agent, 34),
      F(subagent, 36), F(immigrant, 38), F(tax_income, 40), F(figure_spawn_delay, 42), F(reserved_2b, 43),
      F(figure_roam_direction, 44), F(water_sup, 45), F(water_dep, 46), F(reserved_2f, 47),
      F(prev_part_id, 48), F(next_part_id, 50), F(goods, 52), F(reserved_36, 54), F(well_sup, 55),
      F(employees, 56), F(labor_category, 58), F(output_resource, 59), F(has_road_access, 60),
      F(crime_state, 61), F(damage, 62), F(fire_risk, 64), F(fire_duration, 66), F(fire_proof, 68),
      F(random_value, 69), F(tax_cvr, 70), F(reserved_47, 71), F(formation_id, 72), F(inventory, 74),
      F(service_access, 90), F(house_no_room, 108), F(food_kinds_eaten, 109), F(entertainment, 110),
      F(education, 111), F(health, 112), F(religion, 113), F(devolve_delay, 114), F(evolve_hint, 115),
      F(dock_worker, 74), F(market_stock, 76), F(market_demand, 92), F(shows, 100), F(show1_days, 101),
      F(show2_days, 102), F(play_index, 103), F(shore_orientation, 104), F(spare_raw_shown, 105),
      F(market_fetch_item, 106), F(production_stopped_weeks, 107), F(dockers, 108), F(ship_id, 114),
      F(dock_busy, 101), F(production_doubled_weeks, 103), F(treasury_share, 116), F(hunger_months, 120),
      F(ruin_cause, 121), F(desirability, 122), F(undo_mark, 123), F(near_water, 124), F(storage_id, 125),
      F(happiness, 126), F(problem, 127),
#undef F
  };
  // EXPECT rather than ASSERT lets one run name each misplaced field; the first wrong offset alone
  // would not show how far the shift reaches.
  for (const Field& f : fields)
    EXPECT_EQ(f.offset, f.expected) << f.name;
  EXPECT_EQ(sizeof(building), 128u);
  // 256000 bytes at 128 a record make 2000 records, so valid indexes run from 0 to 1999.
  EXPECT_EQ(sizeof(buildings), 256000u);
  // The granary's free space is the second inventory word, the market's first stock.
  building b{};
  // inventory starts at byte 74 and holds two-byte words, so its element 1 lies at byte 76, where
  // market_stock begins.
  b.inventory[1] = 2400;
  EXPECT_EQ(b.market_stock[0], 2400);
}

// Common ground for the tests below. A building comes about in two steps: bldCreate fills a record
// and returns its id, then a map call writes that id, the terrain and the image onto the tiles.
// Tests that need only the record call bldCreate alone. Ids are handed out from 1 upwards on the
// freshly reset table, and several expectations depend on that.
class Buildings : public ::testing::Test {
protected:
  void SetUp() override { qzt::mapFixtureReset(40); }
  // A building created and written onto the map as construction does.
  int32_t place(int32_t type, int32_t x, int32_t y, int32_t image = 700) {
    // An id of 0 means that no record was free. It is also what an empty tile holds, so the map is
    // left alone in that case. The footprint's size comes from the record, which bldCreate has
    // just filled in by type.
    int32_t id = bldCreate(1, type, x, y);
    if (id)
      mapAddBuilding(id, x, y, buildings[id].size, buildings[id].size, image, TERRAIN_BUILDING);
    return id;
  }
};

TEST_F(Buildings, CreateFillsTheRecord) {
  // An arbitrary non-zero byte, so that its copy in the new record's reserved_02 can be told from
  // a field that was merely cleared.
  city_records[1].reserved_00005 = 0x5a;
  // The school covers columns 10 and 11, so column 12 only touches its edge: water next to the
  // footprint is enough to set near_water.
  map_terrain[mapOffset(12, 10)] = TERRAIN_WATER; // east of a 2x2 at (10, 10)
  building_creation_counter = 41;
  int32_t id = bldCreate(1, BUILDING_SCHOOL, 10, 10);
  ASSERT_EQ(id, 1);
  const building& b = buildings[id];
  int32_t offset = mapOffset(10, 10);
  EXPECT_EQ(b.alive, BUILDING_STATE_CREATED);
  EXPECT_EQ(b.owner, 1);
  EXPECT_EQ(b.reserved_02, 0x5a);
  EXPECT_EQ(b.type, BUILDING_SCHOOL);
  EXPECT_EQ(b.size, 2);
  // The record takes the counter's value before the increment: 41 goes into the record and 42
  // waits for the next building.
  EXPECT_EQ(b.creation_sequence, 41);
  EXPECT_EQ(building_creation_counter, 42);
  EXPECT_EQ(b.happiness, 50);
  EXPECT_EQ(b.x, 10);
  EXPECT_EQ(b.y, 10);
  EXPECT_EQ(b.grid_offset, offset);
  EXPECT_EQ(b.random_value, map_random[offset] & 0x7f);
  // Masking with 6 keeps bits 1 and 2, which leaves the even directions 0, 2, 4 and 6. A
  // random_value of 45, for example, gives 4.
  EXPECT_EQ(b.figure_roam_direction, b.random_value & 6);
  EXPECT_EQ(b.fire_proof, 0);
  EXPECT_EQ(b.near_water, 1);
  EXPECT_EQ(b.house_size, 0);
  EXPECT_EQ(map_building_id[offset], 0); // the caller writes the footprint

  // A house's sub_type is its level counted from BUILDING_HOUSE_0, and levels 9 and 10 mark the
  // step from one tile to two. A workshop's sub_type is a separate number from its output: the
  // wine workshop has sub_type 2 and output 7, the oil workshop 1 and 8.
  struct Case {
    int type, size, house_size, sub_type, output, fire_proof;
  } cases[] = {
      {BUILDING_HOUSE_0, 1, 1, 0, 0, 0},      {BUILDING_HOUSE_0 + 9, 1, 1, 9, 0, 0},
      {BUILDING_HOUSE_0 + 10, 2, 2, 10, 0, 0}, {BUILDING_HOUSE_0 + 17, 3, 3, 17, 0, 0},
      {BUILDING_HOUSE_19, 4, 4, 19, 0, 0},    {BUILDING_WHEAT_FARM, 3, 0, 0, 1, 0},
      {BUILDING_MEAT_FARM, 3, 0, 0, 6, 0},    {BUILDING_QUARRY, 2, 0, 0, 12, 0},
      {BUILDING_MINE, 2, 0, 0, 9, 0},         {BUILDING_TIMBER, 2, 0, 0, 10, 0},
      {BUILDING_CLAY, 2, 0, 0, 11, 0},        {BUILDING_WINE_WORKSHOP, 2, 0, 2, 7, 0},
      {BUILDING_OIL_WORKSHOP, 2, 0, 1, 8, 0}, {BUILDING_WEAPONS_WORKSHOP, 2, 0, 3, 13, 0},
      {BUILDING_FURNITURE_WORKSHOP, 2, 0, 4, 14, 0}, {BUILDING_POTTERY_WORKSHOP, 2, 0, 5, 15, 0},
      {BUILDING_PREFECTURE, 1, 0, 0, 0, 0},   {BUILDING_FOUNTAIN, 1, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The cases can share one tile because bldCreate writes nothing to the map. Were a creation to
    // fail, the index would be 0 and the size check would fail on the blank record there.
    const building& h = buildings[bldCreate(1, c.type, 20, 20)];
    EXPECT_EQ(h.size, c.size);
    EXPECT_EQ(h.house_size, c.house_size);
    EXPECT_EQ(h.sub_type, c.sub_type);
    EXPECT_EQ(h.output_resource, c.output);
    EXPECT_EQ(h.fire_proof, c.fire_proof);
  }
  EXPECT_EQ(buildings[bldCreate(1, BUILDING_GRANARY, 30, 30)].inventory[1], 2400);
}

// Five records, one for each state the sweep must tell apart. CREATED becomes IN_USE; the other
// four are freed. REMOVE and DELETED_BY_PLAYER also clear their tiles, while RUBBLE and DELETED do
// not.
TEST_F(Buildings, SweepTurnsNewIntoStandingAndFreesRemoved) {
  int32_t fresh = place(BUILDING_PREFECTURE, 2, 2);
  int32_t undone = place(BUILDING_ACADEMY, 5, 5);
  int32_t cleared = place(BUILDING_GATEHOUSE, 10, 10);
  int32_t rubble = place(BUILDING_HOUSE_0 + 3, 15, 15);
  int32_t merged = place(BUILDING_HOUSE_0, 20, 20);
  buildings[undone].alive = BUILDING_STATE_REMOVE;
  buildings[cleared].alive = BUILDING_STATE_DELETED_BY_PLAYER;
  buildings[rubble].alive = BUILDING_STATE_RUBBLE;
  buildings[rubble].pop = 11;
  buildings[merged].alive = BUILDING_STATE_DELETED;
  EXPECT_EQ(buildings[fresh].alive, BUILDING_STATE_CREATED);

  bldSweepStates();
  EXPECT_EQ(buildings[fresh].alive, BUILDING_STATE_IN_USE);
  EXPECT_EQ(map_building_id[mapOffset(2, 2)], fresh);
  for (int32_t id : {undone, cleared, rubble, merged}) {
    building zero{};
    // Comparing whole records byte by byte shows that freeing wipes everything, so the next
    // building given this id inherits no leftover goods, links or people.
    EXPECT_EQ(std::memcmp(&buildings[id], &zero, sizeof zero), 0) << "record " << id;
  }
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++)
      EXPECT_EQ(map_building_id[mapOffset(5 + c, 5 + r)], 0);
  EXPECT_EQ(map_terrain[mapOffset(6, 6)], 0);
  // The cleared area is re-picked as grass: a single tile or a piece of a grass block.
  int32_t grass = map_image_id[mapOffset(6, 6)];
  EXPECT_TRUE((grass >= fixtureGroup(7) && grass < fixtureGroup(7) + 58) ||
              (grass >= fixtureGroup(10) && grass < fixtureGroup(10) + 58))
      << grass;
  EXPECT_EQ(map_building_id[mapOffset(11, 11)], 0);
  // The 11 people still recorded in the rubble house are counted as lost when the sweep frees it.
  EXPECT_EQ(city_records[1].people_lost, 11);
  // Rubble and merged houses are already off the map: the sweep leaves their tiles alone.
  EXPECT_EQ(map_building_id[mapOffset(15, 15)], rubble);
  EXPECT_EQ(map_building_id[mapOffset(20, 20)], merged);

  bldUpdateHighestId();
  // The other four records are free by now, so the highest id in use is that of the first building
  // placed.
  EXPECT_EQ(last_building, fresh);
  EXPECT_EQ(buildings_ever, fresh);
  bldFree(fresh);
  // buildings_ever is a high-water mark: with the table empty last_building falls to 0, but the 9
  // set here must stay.
  buildings_ever = 9;
  bldUpdateHighestId();
  EXPECT_EQ(last_building, 0);
  EXPECT_EQ(buildings_ever, 9);

  // A freed record is handed out again, lowest id first.
  EXPECT_EQ(bldCreate(1, BUILDING_WELL, 1, 1), 1);
  EXPECT_EQ(bldCreate(1, BUILDING_WELL, 1, 2), 2);
}

TEST_F(Buildings, FullTableShowsWarning65) {
  // Filling starts at 1 because record 0 is never handed out; its id is the failure result, and
  // the record must stay blank even after a failed creation.
  for (int32_t id = 1; id < BUILDING_COUNT; id++)
    buildings[id].alive = BUILDING_STATE_IN_USE;
  EXPECT_EQ(bldCreate(1, BUILDING_WELL, 3, 3), 0);
  EXPECT_EQ(warning_slots[0].in_use, 1);
  EXPECT_EQ(warning_slots[0].warning_id, 65);
  EXPECT_EQ(warning_posted, 1);
  building zero{};
  EXPECT_EQ(std::memcmp(&buildings[0], &zero, sizeof zero), 0);

  // The one free record is held by the undo list.
  buildings[500].alive = BUILDING_STATE_UNUSED;
  undo_valid = undo_ready = 1;
  undo_buildings = 1;
  // The id stands in entry 7 although undo_buildings is 1, so the search for a free record has to
  // look at the list's entries beyond that count.
  undo_building_ids[7] = 500;
  EXPECT_EQ(bldCreate(1, BUILDING_WELL, 3, 3), 0);
  EXPECT_EQ(warning_slots[1].warning_id, 65);
  undo_ready = 0; // once the undo is no longer ready the record may be taken
  EXPECT_EQ(bldCreate(1, BUILDING_WELL, 3, 3), 500);
}

TEST_F(Buildings, Burnt3x3LeavesNineRuinsInGrowingSquares) {
  int32_t id = place(BUILDING_HOSPITAL, 10, 10);
  buildings[id].alive = BUILDING_STATE_IN_USE;
  undo_valid = 1;
  bldToRuin(id, 1);
  EXPECT_EQ(undo_valid, 0);
  // Each ring finishes a larger square: the first tile, then three more for 2x2, then five for
  // 3x3, going down the new right column and back along the bottom row. The order matters because
  // it decides which id lands on which tile.
  const int order[9][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}};
  for (int i = 0; i < 9; i++) {
    SCOPED_TRACE(i);
    int32_t offset = mapOffset(10 + order[i][0], 10 + order[i][1]);
    int32_t ruin = map_building_id[offset];
    ASSERT_EQ(ruin, id + i); // the burnt record keeps the top-left tile, new ones follow in order
    const building& b = buildings[ruin];
    EXPECT_EQ(b.type, BUILDING_BURNING_RUIN);
    // The first ruin reuses the burnt building's record and stays in use. The other eight are new
    // records, which wait in CREATED until a sweep.
    EXPECT_EQ(b.alive, i == 0 ? BUILDING_STATE_IN_USE : BUILDING_STATE_CREATED);
    EXPECT_EQ(b.size, 1);
    EXPECT_EQ(b.x, 10 + order[i][0]);
    EXPECT_EQ(b.y, 10 + order[i][1]);
    // The low three bits plus one give a duration of 1 to 8, never 0; a random_value of 45 gives
    // 6.
    EXPECT_EQ(b.fire_duration, (b.random_value & 7) + 1);
    EXPECT_EQ(b.fire_proof, 1);
    EXPECT_EQ(b.ruin_cause, 1);
    EXPECT_EQ(b.tax_income, 0);
    EXPECT_EQ(map_terrain[offset], TERRAIN_BUILDING);
    // The tile's own random value picks one of four pictures, nine images apart: offsets 0, 9, 18
    // or 27 from the group's start.
    EXPECT_EQ(map_image_id[offset], fixtureGroup(120) + 9 * (map_random[offset] & 3));
    EXPECT_EQ(map_edge[offset], EDGE_DRAW_TILE);
    EXPECT_EQ(map_bitfields[offset] & MAP_BIT_SIZE_MASK, 0);
  }
  EXPECT_EQ(map_rubble_type[mapOffset(11, 11)], BUILDING_HOSPITAL);
}

TEST_F(Buildings, BurntHovelAndItsPeople) {
  int32_t id = place(BUILDING_HOUSE_0 + 1, 4, 4);
  buildings[id].size = 2; // four merged tents
  // place wrote a single tile, so the footprint is written again with the same id to match the
  // size set by hand.
  mapAddBuilding(id, 4, 4, 2, 2, 700, TERRAIN_BUILDING);
  buildings[id].pop = 23;
  bldToRuin(id, 0);
  EXPECT_EQ(city_records[1].people_lost, 23);
  // The people are counted as lost at once, so pop must be cleared: the sweep adds the pop of a
  // rubble record to people_lost and would count these 23 twice.
  EXPECT_EQ(buildings[id].pop, 0);
  EXPECT_EQ(buildings[id].house_size, 0);
  for (int r = 0; r < 2; r++)
    for (int c = 0; c < 2; c++)
      EXPECT_EQ(map_image_id[mapOffset(4 + c, 4 + r)], fixtureGroup(119));
}

// With the table full, the burnt record can still be reused for the first tile, but the other
// eight tiles get no ruin and must not keep the old building's id or terrain.
TEST_F(Buildings, RuinWithoutFreeRecordsLeavesTilesBare) {
  int32_t id = place(BUILDING_HOSPITAL, 10, 10);
  for (int32_t other = 1; other < BUILDING_COUNT; other++)
    if (other != id)
      buildings[other].alive = BUILDING_STATE_IN_USE;
  bldToRuin(id, 0);
  EXPECT_EQ(map_building_id[mapOffset(10, 10)], id);
  for (int i = 1; i < 9; i++) {
    // The index runs row by row: i = 5 gives column 12, row 11. It starts at 1 because tile 0
    // holds the one ruin.
    int32_t offset = mapOffset(10 + i % 3, 10 + i / 3);
    EXPECT_EQ(map_building_id[offset], 0);
    EXPECT_EQ(map_terrain[offset] & TERRAIN_BUILDING, 0);
  }
  building zero{};
  // Each failed creation returns id 0, so ruin data written without checking the id would show up
  // in record 0.
  EXPECT_EQ(std::memcmp(&buildings[0], &zero, sizeof zero), 0);
  EXPECT_EQ(warning_slots[0].warning_id, 65);
}

TEST_F(Buildings, DockBurntOnTheShore) {
  struct Case {
    int shore_row; // row of the footprint that is water: 0 top, 2 bottom
    int ruins;     // records in the footprint afterwards
  } cases[] = {{0, 6}, {2, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shore_row);
    // SetUp runs once for the whole test, so the second case needs its own reset to be rid of the
    // first one's water, ruins and ids.
    qzt::mapFixtureReset(40);
    qzt::mapFixtureTerrain(9, 10 + c.shore_row, 5, 1, TERRAIN_WATER); // the river runs on past the dock
    int32_t id = bldCreate(1, BUILDING_DOCK, 10, 10);
    ASSERT_EQ(buildings[id].near_water, 1);
    mapAddShoreBuilding3(id, 10, 10, 800);
    buildings[id].alive = BUILDING_STATE_IN_USE;
    city_records[1].nof_docks = 1;
    bldToRuin(id, 0);
    int records = 0;
    for (int r = 0; r < 3; r++) {
      for (int col = 0; col < 3; col++) {
        int32_t offset = mapOffset(10 + col, 10 + r);
        if (r == c.shore_row) {
          // Three of the nine tiles go back to plain water without a ruin, which leaves six ruins
          // in either case.
          EXPECT_EQ(map_terrain[offset], TERRAIN_WATER);
          EXPECT_EQ(map_building_id[offset], 0);
        } else {
          EXPECT_EQ(buildings[map_building_id[offset]].type, BUILDING_BURNING_RUIN);
          records++;
        }
      }
    }
    EXPECT_EQ(records, c.ruins);
    // The burnt record can only live on as the ruin of the top-left tile. With the water in row 0
    // that tile gets no ruin, so the record is marked DELETED for the next sweep; with the water
    // in row 2 it stays in use.
    EXPECT_EQ(buildings[id].alive, c.shore_row == 0 ? BUILDING_STATE_DELETED : BUILDING_STATE_IN_USE);
    EXPECT_EQ(city_records[1].nof_docks, 0);
    bldSweepStates(); // the deleted dock is freed without counting it out a second time
    EXPECT_EQ(city_records[1].nof_docks, 0);
  }
}

TEST_F(Buildings, UnlinkDropsCityReferences) {
  city_record& city = city_records[1];
  int32_t senate = place(BUILDING_SENATE, 2, 2);
  city.senate_x = 2;
  city.senate_y = 2;
  city.senate_grid_offset = static_cast<int16_t>(mapOffset(2, 2));
  city.senate_building_id = senate;
  city.senate_placed = 1;
  int32_t barracks = place(BUILDING_BARRACKS, 10, 2);
  city.barracks_x = 10;
  city.barracks_grid_offset = static_cast<int16_t>(mapOffset(10, 2));
  city.barracks_building_id = barracks;
  int32_t odd = place(BUILDING_RESERVED_50, 20, 2);
  city.reserved50_grid_offset = static_cast<int16_t>(mapOffset(20, 2));
  city.reserved50_placed = 1;
  int32_t hippodrome = bldCreate(1, BUILDING_HIPPODROME, 2, 20);
  city.hippodrome_placed = 1;
  int32_t second_senate = bldCreate(1, BUILDING_SENATE, 30, 30); // not the recorded one

  // This senate has another id and another place than the recorded one, so freeing it must leave
  // the city's senate fields alone.
  bldFree(second_senate);
  EXPECT_EQ(city.senate_placed, 1);
  bldFree(senate);
  EXPECT_EQ(city.senate_grid_offset, 0);
  EXPECT_EQ(city.senate_x, 0);
  EXPECT_EQ(city.senate_placed, 0);
  EXPECT_EQ(city.senate_building_id, senate); // the id field is not part of the location
  bldFree(barracks);
  EXPECT_EQ(city.barracks_grid_offset, 0);
  EXPECT_EQ(city.barracks_x, 0);
  // Unlike the senate's, the barracks' id is cleared along with its location.
  EXPECT_EQ(city.barracks_building_id, 0);
  bldFree(odd);
  EXPECT_EQ(city.reserved50_grid_offset, 0);
  EXPECT_EQ(city.reserved50_placed, 0);
  bldFree(hippodrome);
  EXPECT_EQ(city.hippodrome_placed, 0);
}

TEST_F(Buildings, StorageSlotIsFreedOnce) {
  int32_t granary = place(BUILDING_GRANARY, 10, 10);
  buildings[granary].storage_id = 3;
  storage_settings[3].in_use = 1;
  bldToRuin(granary, 0);
  EXPECT_EQ(storage_settings[3].in_use, 0);
  // Setting the flag again stands for a new owner of slot 3. The ruin's record was once a
  // granary's, and freeing it must not release a slot it no longer owns.
  storage_settings[3].in_use = 1; // handed to a new warehouse
  buildings[granary].alive = BUILDING_STATE_RUBBLE; // the ruin burnt out
  bldSweepStates();
  EXPECT_EQ(buildings[granary].alive, BUILDING_STATE_UNUSED);
  EXPECT_EQ(storage_settings[3].in_use, 1);
}

TEST_F(Buildings, CheckPositionFollowsTheFootprint) {
  int32_t id = place(BUILDING_HOUSE_0 + 10, 5, 5);
  buildings[id].house_no_room = 1;
  // The tiles are the authority here and the record follows them: the check looks for the id on
  // the map and corrects x, y and grid_offset. It also clears house_no_room, even when the house
  // has not moved.
  bldCheckPosition(id);
  EXPECT_EQ(buildings[id].house_no_room, 0);
  EXPECT_EQ(buildings[id].x, 5);

  mapRemoveBuilding(id, 5, 5);
  mapAddBuilding(id, 7, 8, 2, 2, 700, TERRAIN_BUILDING);
  bldCheckPosition(id);
  EXPECT_EQ(buildings[id].x, 7);
  EXPECT_EQ(buildings[id].y, 8);
  EXPECT_EQ(buildings[id].grid_offset, mapOffset(7, 8));
  EXPECT_EQ(buildings[id].alive, BUILDING_STATE_CREATED);

  buildings[id].grid_offset = -3; // a bad offset is not trusted
  bldCheckPosition(id);
  EXPECT_EQ(buildings[id].grid_offset, mapOffset(7, 8));

  mapRemoveBuilding(id, 7, 8);
  bldCheckPosition(id);
  // No tile carries the id any more, so the building counts as lost. RUBBLE hands the record to
  // the next sweep, which frees it.
  EXPECT_EQ(buildings[id].alive, BUILDING_STATE_RUBBLE);
  EXPECT_EQ(building_lost_count, 1);
}

TEST_F(Buildings, FirstPartOfAPartList) {
  // A warehouse (1) and its eight spaces (2..9), each linked to the one before.
  for (int32_t id = 1; id <= 9; id++) {
    buildings[id].alive = BUILDING_STATE_IN_USE;
    buildings[id].prev_part_id = static_cast<int16_t>(id - 1);
    buildings[id].next_part_id = static_cast<int16_t>(id < 9 ? id + 1 : 0);
  }
  EXPECT_EQ(bldFirstPart(1), 1);
  EXPECT_EQ(bldFirstPart(6), 1);
  EXPECT_EQ(bldFirstPart(9), 1);
  // Going back from 9 to 1 takes eight steps, the length of a warehouse's list. Record 10 would
  // need a ninth, and the result is then 0, not a part from the middle.
  buildings[10].prev_part_id = 9; // a list of ten is not walked to its start
  EXPECT_EQ(bldFirstPart(10), 0);
  buildings[20].prev_part_id = 21;
  // Neither record has a previous part of 0, so a walk without a limit would never end.
  buildings[21].prev_part_id = 20; // a cycle
  EXPECT_EQ(bldFirstPart(20), 0);
  buildings[30].prev_part_id = 4000; // an id outside the table
  EXPECT_EQ(bldFirstPart(30), 0);
}

// The dock, shipyard and wharf pictures follow (orientation + 4 - r / 2) % 4. The wharf with
// orientation 3 shows image 3 at r = 0 and image 2 at r = 2. The dock uses the result to choose
// among groups 78, 168, 169 and 170, so orientation 1 gives 168 at r = 0 and 78 at r = 2.
TEST_F(Buildings, OrientedImagesByRotation) {
  qzt::mapFixtureTerrain(10, 10, 3, 1, TERRAIN_WATER);
  int32_t dock = bldCreate(1, BUILDING_DOCK, 10, 10);
  buildings[dock].shore_orientation = 1;
  mapAddShoreBuilding3(dock, 10, 10, 0);
  int32_t yard = bldCreate(1, BUILDING_SHIPYARD, 20, 10);
  mapAddShoreBuilding2(yard, 20, 10, 0);
  int32_t wharf = bldCreate(1, BUILDING_WHARF, 25, 10);
  buildings[wharf].shore_orientation = 3;
  // The gatehouse, arch and hippodrome are created without being written onto the map. Their tiles
  // checked below are filled by bldUpdateOrientedImages itself, from the records.
  int32_t gate = bldCreate(1, BUILDING_GATEHOUSE, 5, 20);
  buildings[gate].sub_type = 1;
  int32_t arch = bldCreate(1, BUILDING_ARCH, 10, 20);
  buildings[arch].sub_type = 2;
  int32_t hippo = bldCreate(1, BUILDING_HIPPODROME, 15, 30);
  buildings[hippo].sub_type = 3;
  int32_t fallen = bldCreate(1, BUILDING_GATEHOUSE, 30, 30);
  buildings[fallen].alive = BUILDING_STATE_RUBBLE;

  struct Case {
    // Gatehouse and arch have two pictures each, swapped by a quarter turn and the same again
    // after a half turn, so r = 0 and 4 agree, as do 2 and 6.
    int r, dock_group, yard_image, wharf_image, gate_image, arch_image, hippo_image;
  } cases[] = {
      {0, 168, fixtureGroup(77) + 0, fixtureGroup(79) + 3, fixtureGroup(17) + 1, fixtureGroup(205) + 2,
       fixtureGroup(214) + 0},
      {2, 78, fixtureGroup(77) + 3, fixtureGroup(79) + 2, fixtureGroup(17) + 2, fixtureGroup(205) + 0,
       fixtureGroup(213) + 4},
      {4, 170, fixtureGroup(77) + 2, fixtureGroup(79) + 1, fixtureGroup(17) + 1, fixtureGroup(205) + 2,
       fixtureGroup(214) + 4},
      {6, 169, fixtureGroup(77) + 1, fixtureGroup(79) + 0, fixtureGroup(17) + 2, fixtureGroup(205) + 0,
       fixtureGroup(213) + 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    map_view.map_rotation = view_orientation = c.r;
    bldUpdateOrientedImages();
    EXPECT_EQ(map_image_id[mapOffset(11, 11)], fixtureGroup(c.dock_group));
    EXPECT_EQ(map_image_id[mapOffset(20, 10)], c.yard_image);
    EXPECT_EQ(map_image_id[mapOffset(25, 10)], c.wharf_image);
    EXPECT_EQ(map_image_id[mapOffset(5, 20)], c.gate_image);
    EXPECT_EQ(map_image_id[mapOffset(10, 20)], c.arch_image);
    // The hippodrome starts at (15, 30); the tile checked is four columns and four rows further
    // on.
    EXPECT_EQ(map_image_id[mapOffset(19, 34)], c.hippo_image);
  }
  EXPECT_EQ(map_terrain[mapOffset(11, 10)], TERRAIN_WATER | TERRAIN_BUILDING); // the dock keeps its water
  // The terrain is checked after four passes over the same tiles, so repeated redrawing must
  // neither drop the road under the gatehouse nor add stray bits.
  EXPECT_EQ(map_terrain[mapOffset(6, 21)], TERRAIN_BUILDING | TERRAIN_GATEHOUSE | TERRAIN_ROAD);
  EXPECT_EQ(map_terrain[mapOffset(5, 19)], TERRAIN_ROAD); // orientation 1 runs north-south
  EXPECT_EQ(map_terrain[mapOffset(11, 20)], TERRAIN_BUILDING);                // the arch runs west-east
  // The road takes only the middle row of the arch, row 21; the tile above it in row 20 is plain
  // building.
  EXPECT_EQ(map_terrain[mapOffset(11, 21)], TERRAIN_BUILDING | TERRAIN_ROAD);
  EXPECT_EQ(map_building_id[mapOffset(30, 30)], 0); // the fallen gatehouse is not drawn again
}

} // namespace
