// test_map_file.cpp: map files: the twelve blocks in place, writing and reading back byte for
// byte, and truncated, oversized and corrupt files refused with the game left as it was.
#include <gtest/gtest.h>

#include "engine/util.h"
#include "map/map.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "sim_fixture.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the block table against a running sum, so a gap, an overlap or a changed order shows at
// the first block it moves: map_edge must start at 52488 and map_terrain at 78732.
TEST(MapFile, BlocksLieBackToBackInTheirOrder) {
  const char* names[] = {"map_image_id", "map_edge", "map_terrain", "map_bitfields", "map_random", "map_elevation",
                         "random_a", "random_b", "camera_x", "camera_y", "scenario_edit", "reserved"};
  // A grid has 162 * 162 = 26244 cells; the two grids of 52488 bytes take two bytes a cell, the
  // others one.
  const size_t lengths[] = {52488, 26244, 52488, 26244, 26244, 26244, 4, 4, 4, 4, 1720, 4};
  size_t offset = 0;
  // Both tables above hold twelve entries and are indexed by this count, so a new block needs a
  // new entry in each.
  for (int i = 0; i < SAVE_MAP_BLOCKS; i++) {
    EXPECT_STREQ(save_map_blocks[i].name, names[i]);
    EXPECT_EQ(save_map_blocks[i].offset, offset) << names[i];
    EXPECT_EQ(save_map_blocks[i].length, lengths[i]) << names[i];
    offset += lengths[i];
  }
  // After the last block the sum is the size of the whole file, which the tests below demand of
  // real files.
  EXPECT_EQ(offset, 211692u);
}

// The status values differ here: the scenario starters return 1 on success, while saveWriteMap and
// saveReadMap return 0.
TEST(MapFile, WrittenMapReadsBackByteForByte) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_EQ(scnStartMission("coast100"), 1);
  for (int i = 0; i < 500; i++)
    qzsimTick();
  ASSERT_EQ(saveWriteMap("first.map"), 0);
  std::vector<uint8_t> first = qzt::readFile(folder / "first.map");
  ASSERT_EQ(first.size(), 211692u);
  // The file holds the game's blocks.
  uint32_t file_random_a;
  // Copied out of the byte buffer rather than read through a cast pointer. By the block table
  // random_a follows the six grids, at byte 209952.
  std::memcpy(&file_random_a, first.data() + offsetof(save_map_image, random_a), 4);
  EXPECT_EQ(file_random_a, random_a);
  EXPECT_EQ(std::memcmp(first.data() + offsetof(save_map_image, terrain), map_terrain, sizeof(map_terrain)), 0);
  EXPECT_EQ(std::memcmp(first.data() + offsetof(save_map_image, scn), &scenario_edit, sizeof(scenario)), 0);

  // Read into a game that holds something else, then written again: the same bytes.
  ASSERT_EQ(scnStartBlankMission(0), 1);
  // The blank mission replaced the live state, so a block that the read left out would keep other
  // values and could show up in second.map.
  ASSERT_EQ(saveReadMap("first.map"), 0);
  EXPECT_EQ(random_a, file_random_a);
  ASSERT_EQ(saveWriteMap("second.map"), 0);
  EXPECT_EQ(qzt::readFile(folder / "second.map"), first);

  // Writing over a file replaces it whole, and leaves no temporary file behind.
  ASSERT_EQ(saveWriteMap("first.map"), 0);
  EXPECT_EQ(qzt::readFile(folder / "first.map"), first);
  // Any name in the folder that contains "tmp" counts as a leftover.
  for (const auto& entry : qzt::fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find("tmp"), std::string::npos) << entry.path();
}

// Both texts are filled to their last byte, so the file holds no terminator in them and the zero
// that strlen finds must come from the read.
TEST(MapFile, TextsAreTerminatedInsideTheirFields) {
  simt::GameFolder folder;
  std::vector<uint8_t> bytes = qzt::readFile(folder / "river40.map");
  ASSERT_EQ(bytes.size(), sizeof(save_map_image));
  // Static, because an image of 211692 bytes is large for the stack. The size check before it
  // keeps the copy within both buffers.
  static save_map_image image;
  std::memcpy(&image, bytes.data(), sizeof(image));
  std::memset(image.scn.brief, 'B', sizeof(image.scn.brief));
  std::memset(image.scn.description, 'D', sizeof(image.scn.description));
  qzt::writeFile(folder / "loud.map", &image, sizeof(image));
  ASSERT_EQ(saveReadMap("loud.map"), 0);
  EXPECT_EQ(std::strlen(scenario_edit.brief), 63u);
  EXPECT_EQ(std::strlen(scenario_edit.description), 499u);
}

// One way to spoil a good file: spoil edits the bytes in place and may change their number, and
// what labels a failure.
struct corrupt_case {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> spoil;
};

// A view into the buffer, not a copy. It needs a buffer of full size and ends with any
// reallocation, so the cases that change the length do not use it.
save_map_image& imageOf(std::vector<uint8_t>& bytes) { return *reinterpret_cast<save_map_image*>(bytes.data()); }

TEST(MapFile, TruncatedOversizedAndCorruptFilesAreRefused) {
  // The two tile image cases sit at the ends of the range that matters: 9943 = 61 * 162 + 61 is
  // the first playable tile of a 40 x 40 map, and 26243 is the last cell of the grid.
  const corrupt_case cases[] = {
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
      {"half", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }},
      {"one byte more", [](std::vector<uint8_t>& b) { b.push_back(0); }},
      {"twice the size", [](std::vector<uint8_t>& b) { b.insert(b.end(), b.begin(), b.end()); }},
      {"tile image -1", [](std::vector<uint8_t>& b) { imageOf(b).image_id[9943] = -1; }},
      {"tile image 10000", [](std::vector<uint8_t>& b) { imageOf(b).image_id[26243] = 10000; }},
      {"camera x", [](std::vector<uint8_t>& b) { imageOf(b).camera_x = 165; }},
      {"camera y", [](std::vector<uint8_t>& b) { imageOf(b).camera_y = -1; }},
      {"map size", [](std::vector<uint8_t>& b) { imageOf(b).scn.map_width = imageOf(b).scn.map_height = 170; }},
      {"map start", [](std::vector<uint8_t>& b) { imageOf(b).scn.map_start = 0; }},
      {"row skip", [](std::vector<uint8_t>& b) { imageOf(b).scn.map_row_skip = 200; }},
      {"empire", [](std::vector<uint8_t>& b) { imageOf(b).scn.empire_index = 4000; }},
      {"enemy set", [](std::vector<uint8_t>& b) { imageOf(b).scn.enemy_set = -3; }},
      {"climate", [](std::vector<uint8_t>& b) { imageOf(b).scn.climate = 255; }},
      {"picture", [](std::vector<uint8_t>& b) { imageOf(b).scn.picture = 300; }},
      {"custom rank", [](std::vector<uint8_t>& b) { imageOf(b).scn.custom_rank = 12; }},
      {"entry point", [](std::vector<uint8_t>& b) { imageOf(b).scn.entry_point.x = 40; }},
      {"exit point", [](std::vector<uint8_t>& b) { imageOf(b).scn.exit_point.y = 32767; }},
      {"invasion point", [](std::vector<uint8_t>& b) { imageOf(b).scn.invasion_points.y[5] = 41; }},
  };
  simt::GameFolder folder;
  // A different mission from the file being loaded, and one that has run on, so that even a partly
  // applied load would change the state hash.
  ASSERT_EQ(scnStartMission("river80"), 1);
  for (int i = 0; i < 777; i++)
    qzsimTick();
  const uint64_t before = qzsimStateHash();
  const scenario edit_before = scenario_edit;
  const std::vector<uint8_t> good = qzt::readFile(folder / "river40.map");
  ASSERT_EQ(good.size(), 211692u);
  // Counted before the loop, since only the lines added by each case matter.
  size_t errors = folder.errors().size();
  for (const corrupt_case& c : cases) {
    // A fresh copy for each case, so that exactly one fault is tested at a time.
    std::vector<uint8_t> bytes = good;
    c.spoil(bytes);
    qzt::writeFile(folder / "bad.map", bytes.data(), bytes.size());
    EXPECT_EQ(saveReadMap("bad.map"), 1) << c.what;
    EXPECT_EQ(qzsimStateHash(), before) << c.what;
    EXPECT_EQ(std::memcmp(&scenario_edit, &edit_before, sizeof(scenario)), 0) << c.what;
    std::vector<std::string> now = folder.errors();
    EXPECT_EQ(now.size(), errors + 1) << "one log line for " << c.what;
    // Moving the count on keeps one case with a wrong number of lines from failing the cases after
    // it.
    errors = now.size();
  }
  EXPECT_EQ(saveReadMap("missing.map"), 1);
  EXPECT_EQ(qzsimStateHash(), before);
}

} // namespace
