// test_form_block.cpp: the formations and army tracking blocks of a saved game: a good block
// read back byte for byte, and corrupt blocks refused with the table untouched.
#include <gtest/gtest.h>

#include "mil_fixture.h"

namespace {

using namespace qzt;

// Every test starts from the same small table: a goal in record 0, a legion of three in record 1
// and an enemy army in record 10, written out as one good block. The tests damage copies of a good
// block one field at a time, so a refusal can be pinned on that field. The formation fields are
// addressed by plain byte offsets, so a change to the record's layout has to be carried into those
// numbers by hand.
class FormationBlock : public ::testing::Test {
protected:
  void SetUp() override {
    milFixtureReset(40);
    int32_t legion = milLegion(FIGURE_FORT_LEGIONARY, 10, 10);
    milSoldiers(legion, 3, FIGURE_ACTION_SOLDIER_AT_FORT);
    milArmy(FIGURE_ENEMY_WARRIOR, 2, 30, 30, LAYOUT_TRIBE, 4, 0);
    formations[0].goal_x = 12;
    formations[0].goal_building = 7;
    // Sized before the write, because formWriteBlock gets a bare pointer and cannot grow the
    // vector.
    good.resize(FORMATION_BLOCK_SIZE);
    formWriteBlock(good.data());
  }

  std::vector<uint8_t> good;
};

TEST_F(FormationBlock, AGoodBlockReadsBackByteForByte) {
  // The recount marks the free records at their fort too: the file carries that.
  ASSERT_EQ(good[2 * sizeof(formation) + 3], 1);
  std::vector<uint8_t> before = good;
  // Emptied first, so that the records written out again below can only have come from the block.
  formClearAll();
  ASSERT_EQ(formReadBlock(good.data(), good.size()), 1);
  std::vector<uint8_t> after(FORMATION_BLOCK_SIZE);
  formWriteBlock(after.data());
  EXPECT_EQ(after, before);
  EXPECT_EQ(formations[10].layout, LAYOUT_TRIBE);
}

TEST_F(FormationBlock, CorruptBlocksAreRefusedAndLeaveTheTable) {
  struct Bad {
    const char* name;
    size_t record, offset;
    int16_t value;
    int width; // 1 or 2 bytes
  };
  // Some rows break a rule between fields, not a plain range. Layout 10 lies inside the table,
  // whose first bad value is 13, yet a legion may not have it. The herd flag is a valid 1, but not
  // on a legion's record. Record 0 may carry its goal, set in SetUp, and is refused for a 3
  // elsewhere.
  const Bad bads[] = {
      {"in use not a flag", 1, 0, 2, 1},
      {"figure type past the table", 1, 4, 80, 2},
      {"fort past the buildings", 1, 6, 2000, 2},
      {"member id past the figures", 1, 8 + 2 * 5, 1000, 2},
      {"negative member id", 10, 8, -3, 2},
      {"layout 10", 1, 42, 10, 2},
      {"layout past the table", 10, 42, 13, 2},
      {"goal building past the buildings", 10, 54, 2000, 2},
      {"standard past the figures", 1, 56, 1000, 2},
      {"attack list past the lists", 10, 60, 5, 2},
      {"saved layout past the table", 1, 90, 14, 2},
      {"shot_by past the formations", 10, 88, 50, 2},
      {"invasion slot past the tracking", 10, 106, 25, 1},
      {"enemy kind past the kinds", 10, 98, 12, 1},
      {"facing past the directions", 1, 99, 8, 1},
      {"member max beyond 16", 1, 41, 17, 1},
      {"a legion and a herd", 1, 97, 1, 1},
      {"record 0 beyond its goal", 0, 44, 3, 2},
  };
  for (const Bad& b : bads) {
    std::vector<uint8_t> data = good;
    uint8_t* p = data.data() + b.record * sizeof(formation) + b.offset;
    // The width matters because one-byte fields lie side by side, as at 97, 98 and 99: a two-byte
    // write would damage the neighbour too.
    if (b.width == 1)
      *p = static_cast<uint8_t>(b.value);
    else
      std::memcpy(p, &b.value, 2);
    // A marker put in the live table only; a read that copied records before refusing would
    // overwrite it.
    formations[1].morale = 33;
    EXPECT_EQ(formReadBlock(data.data(), data.size()), 0) << b.name;
    EXPECT_EQ(formations[1].morale, 33) << b.name << ": the table is untouched";
  }
  // What a free record holds is never read: it passes.
  std::vector<uint8_t> data = good;
  data[20 * sizeof(formation) + 8] = 0xff;
  EXPECT_EQ(formCheckBlock(data.data(), data.size()), 1);
  // A figure listed in two formations.
  data = good;
  // The id is valid in itself; only comparing the members of different records finds the
  // duplicate.
  std::memcpy(data.data() + 10 * sizeof(formation) + 8, data.data() + 1 * sizeof(formation) + 8, 2);
  EXPECT_EQ(formCheckBlock(data.data(), data.size()), 0);
  EXPECT_EQ(formCheckBlock(good.data(), good.size() - 1), 0) << "a short block";
  EXPECT_EQ(formCheckBlock(nullptr, good.size()), 0);
}

TEST_F(FormationBlock, TheArmyTrackingBlockIsChecked) {
  army_tracking.lead_formation[3] = 10;
  army_tracking.target_building[3] = 44;
  army_tracking.defence_weak[3] = 1;
  std::vector<uint8_t> block(sizeof(army_tracking));
  std::memcpy(block.data(), &army_tracking, block.size());
  // Zeroed so that the 44 expected below must come from the read.
  std::memset(&army_tracking, 0, sizeof(army_tracking));
  ASSERT_EQ(formReadTrackingBlock(block.data(), block.size()), 1);
  EXPECT_EQ(army_tracking.target_building[3], 44);
  struct Bad {
    const char* name;
    size_t offset;
    int32_t value;
  };
  // The entries are four bytes wide, so 4 * 2 reaches entry 2 and 4 * 24 reaches entry 24.
  const Bad bads[] = {
      {"lead formation past the table", offsetof(army_tracking_block, lead_formation) + 4 * 2, 50},
      {"lead layout past the layouts", offsetof(army_tracking_block, lead_layout), 13},
      {"target building past the buildings", offsetof(army_tracking_block, target_building) + 4 * 24, 2000},
      {"negative target tile", offsetof(army_tracking_block, target_x), -1},
      {"defence weak not a flag", offsetof(army_tracking_block, defence_weak), 2},
  };
  for (const Bad& b : bads) {
    std::vector<uint8_t> data = block;
    std::memcpy(data.data() + b.offset, &b.value, 4);
    EXPECT_EQ(formReadTrackingBlock(data.data(), data.size()), 0) << b.name;
    EXPECT_EQ(army_tracking.target_building[3], 44) << b.name;
  }
  // The content is the block accepted above, so only the length can refuse it.
  EXPECT_EQ(formCheckTrackingBlock(block.data(), 899), 0);
}

} // namespace
