// test_terrain_pattern.cpp: the tile pattern tables and their matcher: the fixed rows, the
// designed tables' cover of every neighbour mask, turning the view, and the variant counters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "map/map.h"
#include "map/map_terrain.h"
#include "map_fixture.h"

namespace {

// A mask with the rule's 2s read as 0.
void maskFromRule(const uint8_t* rules) {
  // Fills the global mask that mapMatchPattern reads. The tests refill it before each match, so
  // none of them relies on the mask surviving a call.
  for (int d = 0; d < 8; d++)
    neighbour_mask[d] = rules[d] == PATTERN_SET;
}

// Bit d of the number becomes neighbour d, so 0x11 sets neighbours 0 and 4, and 0x35 sets 0, 2, 4
// and 5.
void maskFromBits(int bits) {
  for (int d = 0; d < 8; d++)
    neighbour_mask[d] = (bits >> d) & 1;
}

// The result is a reference, so an unknown name still has to return some table: the failure is
// recorded without leaving the function, and the first table stands in.
const terrain_pattern_table& tableNamed(const char* name) {
  for (const terrain_pattern_table& t : pattern_tables)
    if (std::string(t.name) == name)
      return t;
  ADD_FAILURE() << "no table " << name;
  return pattern_tables[0];
}

// The variant counters live in the rows of the global tables, so they carry over from one test to
// the next unless they are set back to 0.
void resetAll() {
  for (const terrain_pattern_table& t : pattern_tables)
    mapResetPatternVariants(t.rows, t.count);
}

class TerrainPattern : public ::testing::Test {
protected:
  void SetUp() override {
    qzt::mapFixtureReset(40);
    resetAll();
  }
  // The view's rotation is global too, and the loop over the orientations leaves it at 6.
  void TearDown() override { map_view.map_rotation = 0; }
};

TEST_F(TerrainPattern, EveryTableHasItsSizeAndWellFormedRows) {
  // The sizes stand in the order of pattern_tables; a table added or moved there needs the same
  // change here.
  const int sizes[PATTERN_TABLE_COUNT] = {48, 48, 10, 14, 17, 17, 17, 48, 16};
  for (int i = 0; i < PATTERN_TABLE_COUNT; i++) {
    const terrain_pattern_table& t = pattern_tables[i];
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.count, sizes[i]);
    // Only the size of this table is checked; its rows are exempt from the rules below and from
    // the turning test.
    if (std::string(t.name) == "pattern_spare")
      continue;
    for (int r = 0; r < t.count; r++) {
      const terrain_pattern& p = t.rows[r];
      // The rules are unsigned, so the upper bound alone confines them to the valid range.
      for (uint8_t rule : p.rules)
        EXPECT_LE(rule, PATTERN_EITHER) << "row " << r;
      // A row with one picture counts 1, not 0: the counter cycles through this many values.
      EXPECT_GE(p.variants, 1) << "row " << r;
      EXPECT_EQ(p.zero, 0) << "row " << r;
      EXPECT_LE(p.shape, 15) << "row " << r;
    }
  }
}

// The rows the tables fix: the rule's 2s read as 0, the entry that mask finds and its four
// offsets.
struct fixed_row {
  const char* table;
  uint8_t rules[8];
  // Counted from 1 because mapMatchPattern returns 0 for no match; the row itself is rows[entry -
  // 1].
  int entry; // 1-based
  // Indexed by half the map rotation: rotations 0, 2, 4 and 6 read offsets 0 to 3.
  uint8_t offsets[4];
  uint8_t variants;
};

// Where several rows fit a mask, the first one has to win, so the order of rows matters. The mask
// of cliff entry 6, 1 1 1 0 0 0 1 1, also fits entries 10 and 14, and entry 14 accepts any mask,
// so it has to come after all the more specific ones.
const fixed_row fixed_rows[] = {
    // The telling rows of the long tables.
    {"pattern_paved_road", {1, 0, 1, 0, 1, 0, 1, 0}, 1, {17, 17, 17, 17}, 1},
    {"pattern_paved_road", {1, 1, 1, 1, 1, 1, 1, 1}, 47, {48, 48, 48, 48}, 1},
    {"pattern_paved_road", {0, 0, 0, 0, 0, 0, 0, 0}, 46, {12, 12, 12, 12}, 1},
    {"pattern_shore", {1, 2, 1, 2, 1, 2, 1, 2}, 1, {79, 79, 79, 79}, 1},
    {"pattern_shore", {0, 1, 0, 1, 0, 1, 0, 1}, 32, {62, 62, 62, 62}, 1},
    {"pattern_shore", {0, 0, 0, 0, 0, 0, 0, 0}, 47, {0, 0, 0, 0}, 6},
    {"pattern_wall", {1, 2, 1, 2, 1, 2, 1, 2}, 1, {26, 26, 26, 26}, 1},
    {"pattern_wall", {0, 0, 0, 0, 0, 0, 0, 0}, 47, {0, 0, 0, 0}, 1},
    // Aqueducts.
    {"pattern_aqueduct", {1, 2, 1, 2, 0, 2, 0, 2}, 1, {4, 7, 6, 5}, 1},
    {"pattern_aqueduct", {0, 2, 1, 2, 1, 2, 0, 2}, 2, {5, 4, 7, 6}, 1},
    {"pattern_aqueduct", {0, 2, 0, 2, 1, 2, 1, 2}, 3, {6, 5, 4, 7}, 1},
    {"pattern_aqueduct", {1, 2, 0, 2, 0, 2, 1, 2}, 4, {7, 6, 5, 4}, 1},
    {"pattern_aqueduct", {1, 2, 0, 2, 1, 2, 0, 2}, 5, {2, 3, 2, 3}, 1},
    {"pattern_aqueduct", {0, 2, 1, 2, 0, 2, 1, 2}, 6, {3, 2, 3, 2}, 1},
    {"pattern_aqueduct", {1, 2, 0, 2, 0, 2, 0, 2}, 7, {2, 3, 2, 3}, 1},
    {"pattern_aqueduct", {0, 2, 1, 2, 0, 2, 0, 2}, 8, {3, 2, 3, 2}, 1},
    {"pattern_aqueduct", {0, 2, 0, 2, 1, 2, 0, 2}, 9, {2, 3, 2, 3}, 1},
    {"pattern_aqueduct", {0, 2, 0, 2, 0, 2, 1, 2}, 10, {3, 2, 3, 2}, 1},
    {"pattern_aqueduct", {1, 2, 1, 2, 1, 2, 0, 2}, 11, {10, 13, 12, 11}, 1},
    {"pattern_aqueduct", {0, 2, 1, 2, 1, 2, 1, 2}, 12, {11, 10, 13, 12}, 1},
    {"pattern_aqueduct", {1, 2, 0, 2, 1, 2, 1, 2}, 13, {12, 11, 10, 13}, 1},
    {"pattern_aqueduct", {1, 2, 1, 2, 0, 2, 1, 2}, 14, {13, 12, 11, 10}, 1},
    {"pattern_aqueduct", {1, 2, 1, 2, 1, 2, 1, 2}, 15, {14, 14, 14, 14}, 1},
    {"pattern_aqueduct", {0, 0, 0, 0, 0, 0, 0, 0}, 16, {2, 2, 2, 2}, 1},
    // Plain roads.
    {"pattern_road", {1, 2, 1, 2, 1, 2, 1, 2}, 1, {17, 17, 17, 17}, 1},
    {"pattern_road", {1, 2, 1, 2, 1, 2, 0, 2}, 2, {13, 16, 15, 14}, 1},
    {"pattern_road", {0, 2, 1, 2, 1, 2, 1, 2}, 3, {14, 13, 16, 15}, 1},
    {"pattern_road", {1, 2, 0, 2, 1, 2, 1, 2}, 4, {15, 14, 13, 16}, 1},
    {"pattern_road", {1, 2, 1, 2, 0, 2, 1, 2}, 5, {16, 15, 14, 13}, 1},
    {"pattern_road", {1, 2, 1, 2, 0, 2, 0, 2}, 6, {4, 7, 6, 5}, 1},
    {"pattern_road", {0, 2, 1, 2, 1, 2, 0, 2}, 7, {5, 4, 7, 6}, 1},
    {"pattern_road", {0, 2, 0, 2, 1, 2, 1, 2}, 8, {6, 5, 4, 7}, 1},
    {"pattern_road", {1, 2, 0, 2, 0, 2, 1, 2}, 9, {7, 6, 5, 4}, 1},
    {"pattern_road", {1, 2, 0, 2, 1, 2, 0, 2}, 10, {0, 1, 0, 1}, 1},
    {"pattern_road", {0, 2, 1, 2, 0, 2, 1, 2}, 11, {1, 0, 1, 0}, 1},
    {"pattern_road", {1, 2, 0, 2, 0, 2, 0, 2}, 12, {8, 11, 10, 9}, 1},
    {"pattern_road", {0, 2, 1, 2, 0, 2, 0, 2}, 13, {9, 8, 11, 10}, 1},
    {"pattern_road", {0, 2, 0, 2, 1, 2, 0, 2}, 14, {10, 9, 8, 11}, 1},
    {"pattern_road", {0, 2, 0, 2, 0, 2, 1, 2}, 15, {11, 10, 9, 8}, 1},
    {"pattern_road", {0, 2, 0, 2, 0, 2, 0, 2}, 16, {12, 12, 12, 12}, 1},
    // Cracks.
    {"pattern_crack", {1, 2, 1, 2, 1, 2, 1, 2}, 1, {29, 29, 29, 29}, 1},
    {"pattern_crack", {1, 2, 1, 2, 1, 2, 0, 2}, 2, {25, 28, 27, 26}, 1},
    {"pattern_crack", {0, 2, 1, 2, 1, 2, 1, 2}, 3, {26, 25, 28, 27}, 1},
    {"pattern_crack", {1, 2, 0, 2, 1, 2, 1, 2}, 4, {27, 26, 25, 28}, 1},
    {"pattern_crack", {1, 2, 1, 2, 0, 2, 1, 2}, 5, {28, 27, 26, 25}, 1},
    {"pattern_crack", {1, 2, 1, 2, 0, 2, 0, 2}, 6, {8, 14, 12, 10}, 2},
    {"pattern_crack", {0, 2, 1, 2, 1, 2, 0, 2}, 7, {10, 8, 14, 12}, 2},
    {"pattern_crack", {0, 2, 0, 2, 1, 2, 1, 2}, 8, {12, 10, 8, 14}, 2},
    {"pattern_crack", {1, 2, 0, 2, 0, 2, 1, 2}, 9, {14, 12, 10, 8}, 2},
    {"pattern_crack", {1, 2, 0, 2, 1, 2, 0, 2}, 10, {0, 4, 0, 4}, 4},
    {"pattern_crack", {0, 2, 1, 2, 0, 2, 1, 2}, 11, {4, 0, 4, 0}, 4},
    {"pattern_crack", {1, 2, 0, 2, 0, 2, 0, 2}, 12, {16, 22, 18, 20}, 2},
    {"pattern_crack", {0, 2, 1, 2, 0, 2, 0, 2}, 13, {20, 16, 22, 18}, 2},
    {"pattern_crack", {0, 2, 0, 2, 1, 2, 0, 2}, 14, {18, 20, 16, 22}, 2},
    {"pattern_crack", {0, 2, 0, 2, 0, 2, 1, 2}, 15, {22, 18, 20, 16}, 2},
    {"pattern_crack", {0, 2, 0, 2, 0, 2, 0, 2}, 16, {24, 24, 24, 24}, 1},
    // Cliffs.
    {"pattern_elevation", {1, 1, 1, 1, 1, 1, 1, 1}, 1, {44, 44, 44, 44}, 1},
    {"pattern_elevation", {1, 1, 1, 1, 1, 0, 1, 1}, 2, {30, 18, 28, 22}, 2},
    {"pattern_elevation", {1, 1, 1, 1, 1, 1, 1, 0}, 3, {22, 30, 18, 28}, 2},
    {"pattern_elevation", {1, 0, 1, 1, 1, 1, 1, 1}, 4, {28, 22, 30, 18}, 2},
    {"pattern_elevation", {1, 1, 1, 0, 1, 1, 1, 1}, 5, {18, 28, 22, 30}, 2},
    {"pattern_elevation", {1, 1, 1, 2, 2, 2, 1, 1}, 6, {0, 8, 12, 4}, 4},
    {"pattern_elevation", {1, 1, 1, 1, 1, 2, 2, 2}, 7, {4, 0, 8, 12}, 4},
    {"pattern_elevation", {2, 2, 1, 1, 1, 1, 1, 2}, 8, {12, 4, 0, 8}, 4},
    {"pattern_elevation", {1, 2, 2, 2, 1, 1, 1, 1}, 9, {8, 12, 4, 0}, 4},
    {"pattern_elevation", {1, 1, 1, 2, 2, 2, 2, 2}, 10, {24, 16, 26, 20}, 2},
    {"pattern_elevation", {2, 2, 1, 1, 1, 2, 2, 2}, 11, {20, 24, 16, 26}, 2},
    {"pattern_elevation", {2, 2, 2, 2, 1, 1, 1, 2}, 12, {26, 20, 24, 16}, 2},
    {"pattern_elevation", {1, 2, 2, 2, 2, 2, 1, 1}, 13, {16, 26, 20, 24}, 2},
    {"pattern_elevation", {2, 2, 2, 2, 2, 2, 2, 2}, 14, {32, 32, 32, 32}, 4},
    // Wall pieces beside a gatehouse.
    {"pattern_wall_end", {1, 2, 0, 2, 0, 2, 0, 2}, 1, {16, 15, 10, 5}, 1},
    {"pattern_wall_end", {0, 2, 1, 2, 0, 2, 0, 2}, 2, {5, 16, 15, 10}, 1},
    {"pattern_wall_end", {0, 2, 0, 2, 1, 2, 0, 2}, 3, {10, 5, 16, 15}, 1},
    {"pattern_wall_end", {0, 2, 0, 2, 0, 2, 1, 2}, 4, {15, 10, 5, 16}, 1},
    {"pattern_wall_end", {1, 2, 1, 2, 0, 2, 0, 2}, 5, {27, 12, 28, 22}, 1},
    {"pattern_wall_end", {0, 2, 1, 2, 1, 2, 0, 2}, 6, {22, 27, 12, 28}, 1},
    {"pattern_wall_end", {0, 2, 0, 2, 1, 2, 1, 2}, 7, {28, 22, 27, 12}, 1},
    {"pattern_wall_end", {1, 2, 0, 2, 0, 2, 1, 2}, 8, {12, 28, 22, 27}, 1},
    {"pattern_wall_end", {1, 2, 0, 2, 1, 2, 0, 2}, 9, {31, 32, 31, 32}, 1},
    {"pattern_wall_end", {0, 2, 1, 2, 0, 2, 1, 2}, 10, {32, 31, 32, 31}, 1},
};

// Each row is matched once per orientation. The entry found has to stay the same while the offset
// follows the view: road entry 2 gives 13, 16, 15 and 14.
TEST_F(TerrainPattern, FixedRowsGiveTheirEntryAndOffsets) {
  for (const fixed_row& row : fixed_rows) {
    const terrain_pattern_table& t = tableNamed(row.table);
    SCOPED_TRACE(std::string(row.table) + " entry " + std::to_string(row.entry));
    const terrain_pattern& p = t.rows[row.entry - 1];
    EXPECT_EQ(p.variants, row.variants);
    for (int o = 0; o < 4; o++) {
      map_view.map_rotation = 2 * o;
      maskFromRule(row.rules);
      // Stops the test on a wrong entry, because the offset and shape read next would then belong
      // to another row or to an earlier match.
      ASSERT_EQ(mapMatchPattern(t.rows, t.count), row.entry) << "orientation " << 2 * o;
      // The offset leaves the variant out: a row with four variants is matched four times here,
      // its counter moves on, and the offset still equals the table's value.
      EXPECT_EQ(pattern_image_offset, row.offsets[o]) << "orientation " << 2 * o;
      EXPECT_EQ(pattern_shape, p.shape);
    }
  }
}

// Entries count from 0 here. The codes group by connected neighbours: 0 for none, 1 to 4 for one,
// 5 and 6 for two opposite, 7 to 10 for two adjacent, 11 to 14 for three and 15 for all four. Each
// code occurs once.
TEST_F(TerrainPattern, AqueductShapeCodes) {
  const int shapes[PATTERN_AQUEDUCT_COUNT] = {7, 8, 9, 10, 5, 6, 1, 2, 3, 4, 11, 12, 13, 14, 15, 0};
  for (int i = 0; i < PATTERN_AQUEDUCT_COUNT; i++)
    EXPECT_EQ(pattern_aqueduct[i].shape, shapes[i]) << "entry " << i;
}

// The shore, wall and paved road tables split the 256 masks into shapes: every mask finds
// exactly one row before the last, which is never reached.
TEST_F(TerrainPattern, DesignedTablesCoverEveryMaskOnce) {
  for (const char* name : {"pattern_shore", "pattern_wall", "pattern_paved_road"}) {
    const terrain_pattern_table& t = tableNamed(name);
    SCOPED_TRACE(name);
    for (int bits = 0; bits < 256; bits++) {
      int matching = 0;
      for (int r = 0; r < t.count - 1; r++) {
        maskFromBits(bits);
        // A single row passed as a table of one returns 1 or 0, so the sum counts the rows that
        // fit. Matching the whole table would stop at the first and hide an overlap.
        matching += mapMatchPattern(&t.rows[r], 1);
      }
      // A sum of 0 would be a gap in the table, 2 or more an overlap that makes the result depend
      // on row order.
      EXPECT_EQ(matching, 1) << "mask " << bits;
      maskFromBits(bits);
      // The entry counts from 1, so a value below the count means the last row was not used. No
      // match would give 0 and pass as well, which the check before rules out.
      EXPECT_LT(mapMatchPattern(t.rows, t.count), t.count) << "mask " << bits;
    }
  }
}

// Seen from a view turned by a quarter, a tile looks like the tile of the rotated mask seen at
// orientation 0: the rotated rule is a row of the same table whose first offset is this row's
// offset for that orientation. So rotating only changes the column read.
TEST_F(TerrainPattern, TurningTheViewReadsTheRotatedRowsPicture) {
  for (const terrain_pattern_table& t : pattern_tables) {
    if (std::string(t.name) == "pattern_spare")
      continue;
    SCOPED_TRACE(t.name);
    for (int r = 0; r < t.count; r++) {
      // A turn of 0 would compare the row with itself.
      for (int k = 1; k < 4; k++) {
        uint8_t turned[8];
        // A quarter turn moves the rules by two places. Road entry 2, with neighbours 0, 2 and 4
        // set, becomes 0, 2 and 6, which is entry 5. Its first offset is 16, the same as entry 2's
        // offset for orientation 2.
        for (int s = 0; s < 8; s++)
          turned[s] = t.rows[r].rules[(s + 2 * k) % 8];
        int found = -1;
        for (int j = 0; j < t.count && found < 0; j++)
          if (std::equal(turned, turned + 8, t.rows[j].rules))
            found = j;
        // Has to stop here, since -1 would index before the first row.
        ASSERT_GE(found, 0) << "row " << r << " turned " << k;
        EXPECT_EQ(t.rows[r].offsets[k], t.rows[found].offsets[0]) << "row " << r << " orientation " << 2 * k;
        // With equal variant counts, a turned view has as many pictures to cycle through as the
        // unturned one.
        EXPECT_EQ(t.rows[r].variants, t.rows[found].variants) << "row " << r;
      }
    }
  }
}

TEST_F(TerrainPattern, VariantCountersCycleAndWrap) {
  // Open water has six frames, a straight crack four, a plain road one.
  struct Case {
    // Not const, because each match advances the counter stored in the row.
    terrain_pattern* table;
    int count;
    int bits;
    int variants;
  } cases[] = {{pattern_shore, PATTERN_SHORE_COUNT, 0, 6},
               {pattern_crack, PATTERN_CRACK_COUNT, 0x11, 4},
               {pattern_road, PATTERN_ROAD_COUNT, 0x11, 1}};
  for (const Case& c : cases) {
    std::string seen;
    // Two full cycles and one more match, so the wrap is seen twice.
    for (int i = 0; i < 2 * c.variants + 1; i++) {
      maskFromBits(c.bits);
      ASSERT_GT(mapMatchPattern(c.table, c.count), 0);
      seen += std::to_string(pattern_variant);
    }
    std::string expected;
    // The counter moves before it is reported, so after a reset the first variant is 1 and 0 comes
    // last. Six variants give 1234501234501, and a single variant gives 000.
    for (int i = 0; i < 2 * c.variants + 1; i++)
      expected += std::to_string((i + 1) % c.variants);
    EXPECT_EQ(seen, expected);
  }
  mapResetPatternVariants(pattern_crack, PATTERN_CRACK_COUNT);
  for (const terrain_pattern& p : pattern_crack)
    EXPECT_EQ(p.variant, 0);
  // mapClearGrids resets every table.
  maskFromBits(0);
  // One more match moves the counter off 0, so that clearing the grids has something to reset:
  // fourteen matches in a cycle of six end at 2.
  mapMatchPattern(pattern_shore, PATTERN_SHORE_COUNT);
  mapClearGrids();
  // Index 46 is entry 47, the open water row that the empty mask finds.
  EXPECT_EQ(pattern_shore[46].variant, 0);
}

TEST_F(TerrainPattern, NoMatchKeepsTheLastResults) {
  maskFromBits(0x01);
  // A successful match first, so that the results hold known values; neighbour 0 alone finds the
  // road's entry 12.
  ASSERT_EQ(mapMatchPattern(pattern_road, PATTERN_ROAD_COUNT), 12);
  int32_t offset = pattern_image_offset, variant = pattern_variant;
  maskFromBits(0x00);
  // The wall end table has no row for an empty mask. Since the offset and variant stay as they
  // were, a caller has to check for 0 before using them.
  EXPECT_EQ(mapMatchPattern(pattern_wall_end, PATTERN_WALL_END_COUNT), 0);
  EXPECT_EQ(pattern_image_offset, offset);
  EXPECT_EQ(pattern_variant, variant);
}

TEST_F(TerrainPattern, MaskHelpers) {
  maskFromBits(0x35);
  // Any nonzero value counts as set and has to become 1, which the count and the inversion below
  // build on.
  neighbour_mask[0] = 7;
  mapNormalizeNeighbourMask();
  EXPECT_EQ(neighbour_mask[0], 1);
  EXPECT_EQ(mapCountNeighbourMask(), 4);
  mapInvertNeighbourMask();
  // Four of eight neighbours are set, so the inverted mask also counts 4; the two entries checked
  // next show that the inversion took place.
  EXPECT_EQ(mapCountNeighbourMask(), 4);
  EXPECT_EQ(neighbour_mask[0], 0);
  EXPECT_EQ(neighbour_mask[1], 1);
}

} // namespace
