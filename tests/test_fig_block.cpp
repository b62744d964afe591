// test_fig_block.cpp: the figures block of a saved game: a known set written and read back, and
// the corrupt blocks a file may hold, each refused with the table untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "fig_fixture.h"
#include "figures/fig.h"
#include "sim_fixture.h"

namespace {

using namespace qzt;

// Checks the saved form of the figures table by writing a small known set into a block, changing
// the block or the table, and reading it back. SetUp leaves a_ and b_ on one tile, linked in that
// order, slot 3 free after a deletion and c_ off the map; the tests use the literal 3 for the free
// slot. figReadBlock accepts or refuses a block as a whole, while figCheckBlock gives only the
// verdict. The last tests cover the repairs of tile lists and route slots.
class FigureBlock : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    figFixtureReset(40);
    // A known set: walkers on a shared tile, one off the map, one deleted in between.
    a_ = figAt(FIGURE_BARBER, 10, 10, FIGURE_ACTION_ROAMING, 0);
    b_ = figAt(FIGURE_PREFECT, 10, 10, FIGURE_ACTION_PREFECT_CREATED, 0);
    int32_t gone = figAt(FIGURE_PRIEST, 3, 3);
    c_ = figAt(FIGURE_ENEMY_CLUBMAN, -1, 12);
    figDelete(gone);
    // A route is recorded on both sides: the figure names its slot and route_owners names the
    // figure. Setting only one of them would make a pair that figRoutesValidate clears.
    figures[b_].route_slot = 5;
    route_owners[5] = static_cast<int16_t>(b_);
    figures[c_].formation = 11;
    figures[0].fine_x = 345; // the line-of-sight scratch record
  }
  std::vector<uint8_t> written() {
    std::vector<uint8_t> block(FIGURE_BLOCK_SIZE);
    figWriteBlock(block.data());
    return block;
  }
  simt::GameFolder folder_;
  int32_t a_ = 0, b_ = 0, c_ = 0;
};

TEST_F(FigureBlock, AKnownSetReadsBackIdentical) {
  std::vector<uint8_t> block = written();
  ASSERT_EQ(block.size(), 128000u);
  // The block has the same bytes as the table in memory, so a change to the layout of figure also
  // changes the saved format.
  EXPECT_EQ(std::memcmp(block.data(), figures, sizeof(figures)), 0);
  EXPECT_EQ(block[128 * b_ + 14], FIGURE_STATE_ALIVE);
  EXPECT_EQ(block[128 * a_ + 8], b_) << "the tile list link at +8, little-endian";
  // Empties the table first; otherwise the comparison below would pass even if nothing were read.
  figClearAll();
  ASSERT_EQ(figReadBlock(block.data(), block.size()), 1);
  EXPECT_EQ(std::memcmp(block.data(), figures, sizeof(figures)), 0);
  EXPECT_TRUE(folder_.errors().empty());
}

TEST_F(FigureBlock, CorruptBlocksAreRefusedAndChangeNothing) {
  // Each case spoils one thing in a good block. The limit can depend on the type: agent_for may be
  // 1000 for a building, but for an arrow it names a figure, and there 1000 is past the table's
  // end.
  struct Case {
    const char* what;
    std::function<void(figure*)> spoil;
  } cases[] = {
      {"type 80", [&](figure* r) { r[a_].type = 80; }},
      {"state 3", [&](figure* r) { r[a_].state = 3; }},
      {"route slot 600", [&](figure* r) { r[a_].route_slot = 600; }},
      {"route slot -1", [&](figure* r) { r[a_].route_slot = -1; }},
      {"trader 100", [&](figure* r) { r[a_].trader = 100; }},
      {"trade city 41", [&](figure* r) { r[a_].trade_city = 41; }},
      {"formation 50", [&](figure* r) { r[c_].formation = 50; }},
      {"building 2000", [&](figure* r) { r[a_].agent_for = 2000; }},
      {"house -3", [&](figure* r) { r[a_].immigrant_to = -3; }},
      {"target building 2500", [&](figure* r) { r[a_].target_building = 2500; }},
      {"grid offset 26244", [&](figure* r) { r[a_].grid_offset = 26244; }},
      {"tile link 1000", [&](figure* r) { r[b_].tile_next = 1000; }},
      {"tile link to a free slot", [&](figure* r) { r[b_].tile_next = 3; }},
      {"tile link to another tile", [&](figure* r) { r[b_].tile_next = static_cast<int16_t>(c_); }},
      {"tile list loop", [&](figure* r) { r[b_].tile_next = static_cast<int16_t>(a_); }},
      {"tile link to itself", [&](figure* r) { r[b_].tile_next = static_cast<int16_t>(b_); }},
      {"leader -1", [&](figure* r) { r[a_].leader = -1; }},
      {"missile launcher 1000", [&](figure* r) { r[a_].type = FIGURE_ARROW; r[a_].agent_for = 1000; }},
  };
  // Must be taken before the loop, which overwrites the live table.
  std::vector<uint8_t> good = written();
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    c.spoil(reinterpret_cast<figure*>(bad.data()));
    // A filled table shows any write, even one that only clears a slot before the block is
    // refused.
    std::memset(figures, 0x5a, sizeof(figures));
    std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(figures), reinterpret_cast<uint8_t*>(figures) + sizeof(figures));
    EXPECT_EQ(figReadBlock(bad.data(), bad.size()), 0) << c.what;
    EXPECT_EQ(std::memcmp(before.data(), figures, sizeof(figures)), 0) << c.what << ": the table changed";
  }
  // Each refusal reports exactly one error. This is counted before the direct figCheckBlock calls,
  // so they have no part in it.
  EXPECT_EQ(folder_.errors().size(), std::size(cases));
  EXPECT_EQ(figCheckBlock(good.data(), good.size() - 1), 0) << "a short block";
  EXPECT_EQ(figCheckBlock(good.data(), good.size()), 1);
}

TEST_F(FigureBlock, FreeSlotsAreReadEmpty) {
  std::vector<uint8_t> block = written();
  figure* r = reinterpret_cast<figure*>(block.data());
  r[3].image = 77; // left over in a free slot
  ASSERT_EQ(figReadBlock(block.data(), block.size()), 1);
  EXPECT_EQ(figures[3].image, 0);
  EXPECT_EQ(figures[0].fine_x, 345) << "the scratch record is kept as it was";
}

TEST_F(FigureBlock, TileListsRebuildInIdOrder) {
  // Breaks the list at its head and at its link, so the rebuild can use only the figures' own
  // positions.
  figures[a_].tile_next = 0;
  map_figure_id[mapOffset(10, 10)] = 0;
  figRebuildTileLists();
  EXPECT_EQ(map_figure_id[mapOffset(10, 10)], a_);
  EXPECT_EQ(figures[a_].tile_next, b_);
  // The index is the place in the tile's list counted from 0, so the second figure has 1.
  EXPECT_EQ(figures[b_].tile_index, 1);
  EXPECT_EQ(figTileCount(mapOffset(10, 10)), 2);
}

TEST_F(FigureBlock, RoutesValidateDropsSlotsOfGoneOwners) {
  route_owners[6] = static_cast<int16_t>(a_); // a_ does not hold slot 6
  route_owners[7] = 3;                       // a free figure
  route_owners[8] = 2000;                    // no figure at all
  figures[c_].route_slot = 9;                // a slot nobody owns
  figRoutesValidate();
  EXPECT_EQ(route_owners[5], b_);
  EXPECT_EQ(route_owners[6], 0);
  EXPECT_EQ(route_owners[7], 0);
  EXPECT_EQ(route_owners[8], 0);
  EXPECT_EQ(figures[b_].route_slot, 5);
  EXPECT_EQ(figures[c_].route_slot, 0) << "it finds a new route at its next corner";
  // Slot 0 means no route and is not counted: of slots 1 to 599 only slot 5 is still taken, which
  // leaves 598.
  EXPECT_EQ(figRoutesCountFree(), 598);
}

} // namespace
