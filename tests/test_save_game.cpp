// test_save_game.cpp: saved games: the table of blocks, a game written and read back byte for
// byte, blocks stored raw, damaged files refused with the running game untouched, the rank
// start saves, the autosave, deleting, and the random history a load restores.
#include <gtest/gtest.h>

#include "engine/file.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/map.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/msg.h"
#include "sim/pop.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "save_fixture.h"
#include "sim_fixture.h"
#include "ui/ui_input.h"

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using savet::rowNamed;
using savet::rowStarts;
using savet::word32;

// Writes v with its low byte first, the order of the length words in a saved game: 52489 becomes
// 09 CD 00 00. The four bytes must already exist, as the vector is not grown.
void putWord32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++)
    b[at + i] = (uint8_t)(v >> (8 * i));
}

// A game of the kit's map, run a while so that houses, people, figures and messages exist.
void startTown(const char* map, int ticks) {
  // A failed ASSERT leaves this helper but not the test that called it, which runs on with
  // whatever game is there.
  ASSERT_EQ(scnStartMission(map), 1);
  for (int i = 0; i < ticks; i++)
    qzsimTick();
}

// Pins down the layout of a saved game. Rows are written in table order, so a row that is added,
// moved or resized shifts what follows it and makes files already written unreadable.
TEST(SaveGame, TableHoldsTheRowsInFileOrder) {
  size_t raw = 0;
  std::set<int> packed;
  for (int r = 0; r < SAVE_GAME_BLOCKS; r++) {
    raw += save_game_blocks[r].length;
    if (save_game_blocks[r].compressed)
      packed.insert(r);
  }
  // The sum of the unpacked lengths. The length words that packed rows get in the file are not
  // part of it.
  EXPECT_EQ(raw, 1255409u);
  EXPECT_EQ(raw, saveGameRawBytes());
  const std::set<int> expect_packed = {2,  3,  4,  5,  6,  7,   8,   9,   11,  12,  13,  14,  15,  16,
                                       17, 18, 19, 23, 27, 80, 131, 144, 150, 151, 152, 190, 191};
  EXPECT_EQ(packed, expect_packed);
  struct named_row {
    int row;
    const char* name;
    uint32_t length;
  } rows[] = {{0, "career_mission_id", 4},  {1, "save_version", 4},         {10, "map_random", 26244},
              {16, "figures", 128000},      {18, "route_directions", 300000}, {23, "city_records", 36136},
              {24, "city_reserved_bytes", 2}, {25, "save_name_block", 64},    {27, "buildings", 256000},
              {120, "scenario_active", 1720}, {131, "city_messages", 16000},  {135, "population_milestones", 10},
              {146, "amb_channels", 8960},  {148, "traders", 4800},         {170, "storage_settings", 6400},
              {221, "invasion_counter", 2}, {224, "map_name", 65},          {229, "career_mission_savings", 400},
              {298, "reserved_tail[68]", 4}};
  // Samples spread over the table: a row slipped in or dropped changes the name found at the
  // numbers after it, and the lengths catch a global whose size changed.
  for (const named_row& n : rows) {
    EXPECT_STREQ(save_game_blocks[n.row].name, n.name) << "row " << n.row;
    EXPECT_EQ(save_game_blocks[n.row].length, n.length) << n.name;
  }
  // coverage_hospital is stored twice (rows 108 and 119); every other global once.
  EXPECT_EQ(save_game_blocks[108].data, save_game_blocks[119].data);
  std::set<const void*> seen;
  for (int r = 0; r < SAVE_GAME_BLOCKS; r++) {
    // Row 119 shares its address with row 108 and would fail the check for distinct addresses.
    if (r == 119)
      continue;
    // insert reports false when the address is already in the set, which means that two rows would
    // save the same global.
    EXPECT_TRUE(seen.insert(save_game_blocks[r].data).second) << save_game_blocks[r].name;
  }
}

// Writes a game, starts a different one, loads the first and writes it again. The state hash and
// the two files must agree, so neither the writer nor the reader may drop or alter a block.
TEST(SaveGame, WrittenGameReadsBackByteForByte) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  std::snprintf(settings.player_name, sizeof(settings.player_name), "Marcus Agrippa");
  startTown("coast100", 3000);
  std::snprintf(text_field_map_name, sizeof(text_field_map_name), "harbour");
  const uint64_t hash = qzsimStateHash();
  ASSERT_EQ(saveWriteGame("first.sav"), 0);
  std::vector<uint8_t> first = qzt::readFile(folder / "first.sav");

  // The 8-byte header, then the length word of row 2: the packed grid.
  ASSERT_GT(first.size(), 12u);
  EXPECT_EQ(word32(first, 0), (uint32_t)settings.career_mission_id);
  EXPECT_EQ(word32(first, 4), 102u);
  // Rows 0 and 1 are raw and take 4 bytes each, so the length word of row 2 lies at byte 8. Its
  // limit of 52488 is the size of the unpacked grid, and a length of 0 is not valid either.
  uint32_t packed = word32(first, 8);
  EXPECT_GT(packed, 0u);
  EXPECT_LT(packed, 52488u);
  EXPECT_LT(first.size(), saveGameRawBytes() / 4) << "the sparse blocks shrink";
  // rowStarts gives the place of each row and, as its last element, the end of the last row. If
  // that equals the file size, the file has no stray bytes. For a packed row the place is that of
  // its length word, for a raw row that of the data itself.
  std::vector<size_t> at = rowStarts(first);
  EXPECT_EQ(at.back(), first.size());
  // Raw rows lie in the file as they are in memory.
  EXPECT_EQ(std::memcmp(first.data() + at[10], map_random, sizeof(map_random)), 0);
  EXPECT_EQ(std::memcmp(first.data() + at[120], &scenario_active, sizeof(scenario)), 0);
  // The player's name starts 32 bytes into the 64-byte name block.
  EXPECT_STREQ(reinterpret_cast<const char*>(first.data() + at[25] + 32), "Marcus Agrippa");

  // Into a different game: the same state, and written again the same bytes.
  ASSERT_EQ(scnStartBlankMission(0), 1);
  // The name and the map name are overwritten too, so that finding them again proves they came
  // from the file.
  std::snprintf(settings.player_name, sizeof(settings.player_name), "someone else");
  std::memset(text_field_map_name, 0, sizeof(text_field_map_name));
  ASSERT_EQ(saveReadGame("first.sav"), 0);
  EXPECT_EQ(qzsimStateHash(), hash);
  EXPECT_STREQ(settings.player_name, "Marcus Agrippa");
  EXPECT_STREQ(text_field_map_name, "harbour");
  EXPECT_EQ(map_view.map_width, 100);
  EXPECT_EQ(game_loaded, 1);
  ASSERT_EQ(saveWriteGame("second.sav"), 0);
  EXPECT_EQ(qzt::readFile(folder / "second.sav"), first);
  for (const auto& entry : qzt::fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find("tmp"), std::string::npos) << entry.path();

  // A write that cannot finish keeps the previous file.
  qzt::fs::create_directory(folder / (std::string("first.sav") + FILE_TEMP_SUFFIX));
  // The changed tile makes the live game differ from first.sav, so a write that got through would
  // show in the bytes compared below.
  map_edge[100] ^= 0xff;
  EXPECT_EQ(saveWriteGame("first.sav"), 1);
  EXPECT_EQ(qzt::readFile(folder / "first.sav"), first);
}

// Fills one grid with noise that packing cannot make smaller. The row must then hold
// SAVE_RAW_MARKER in place of a packed length, followed by the plain bytes, and must load like any
// other.
TEST(SaveGame, BlockThatDoesNotShrinkIsStoredRawAndReadsBack) {
  simt::GameFolder folder;
  startTown("river40", 10);
  uint32_t seed = 7;
  for (uint8_t& e : map_edge) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after a short cycle and could be packed, so the byte
    // is taken from bit 16 upwards. The unsigned product is meant to wrap.
    e = (uint8_t)(seed >> 16);
  }
  std::vector<uint8_t> edge(map_edge, map_edge + sizeof(map_edge));
  size_t errors = folder.errors().size();
  ASSERT_EQ(saveWriteGame("noise.sav"), 0);
  std::vector<std::string> lines = folder.errors();
  // The save succeeds although the library logs its failure to pack: falling back to raw storage
  // is not an error for the caller.
  ASSERT_EQ(lines.size(), errors + 2) << "the library's two lines for a block that does not fit";
  EXPECT_EQ(lines[errors].rfind("ERR:COMP2 Out of buffer space.", 0), 0u) << lines[errors];
  EXPECT_EQ(lines[errors + 1].rfind("ERR:COMP Error occurred while compressing.", 0), 0u) << lines[errors + 1];
  std::vector<uint8_t> file = qzt::readFile(folder / "noise.sav");
  std::vector<size_t> at = rowStarts(file);
  EXPECT_EQ(word32(file, at[3]), SAVE_RAW_MARKER);
  EXPECT_TRUE(std::equal(edge.begin(), edge.end(), file.begin() + (long)at[3] + 4));
  // Cleared so that the noise found after the load can only have come from the file.
  std::memset(map_edge, 0, sizeof(map_edge));
  ASSERT_EQ(saveReadGame("noise.sav"), 0);
  EXPECT_EQ(std::vector<uint8_t>(map_edge, map_edge + sizeof(map_edge)), edge);
}

// Damage done to the live globals. The file is then written by the normal writer, so its packing
// and lengths are right and the reader can refuse it just for the value.
struct value_case {
  const char* what;
  std::function<void()> spoil; // applied to the live game before it is written
};

// Damage done to the bytes of a good file. The second argument holds the row starts of the
// undamaged file, which tell a case where a length word or a block lies.
struct byte_case {
  const char* what;
  std::function<void(std::vector<uint8_t>&, const std::vector<size_t>&)> spoil;
};

// Spoils a saved game in its bytes, in its values and by cutting it. A refused load must leave the
// running game's hash as it was, so the reader may not touch live state before the whole file has
// passed its checks.
TEST(SaveGame, DamagedFilesAreRefusedWithOneLineAndChangeNothing) {
  simt::GameFolder folder;
  startTown("river80", 2500);
  ASSERT_EQ(saveWriteGame("good.sav"), 0);
  const std::vector<uint8_t> good = qzt::readFile(folder / "good.sav");
  const std::vector<size_t> at = rowStarts(good);
  const int row_buildings = rowNamed("buildings");
  // Sizes, length words and packed data are spoiled in turn. A packed length of 52489 is one more
  // than the 52488 bytes of row 2's block. A length one byte short makes the reader look for the
  // next row in the wrong place. The packed bits case leaves the length word and the two bytes
  // after it alone and flips bits in one byte of five up to the next row.
  const byte_case bytes_cases[] = {
      {"empty", [](auto& b, auto&) { b.clear(); }},
      {"the header only", [](auto& b, auto&) { b.resize(8); }},
      {"cut in a length word", [](auto& b, auto&) { b.resize(10); }},
      {"one byte short", [](auto& b, auto&) { b.pop_back(); }},
      {"one byte more", [](auto& b, auto&) { b.push_back(0); }},
      {"twice over", [](auto& b, auto&) { b.insert(b.end(), b.begin(), b.end()); }},
      {"packed length 0", [](auto& b, auto& a) { putWord32(b, a[2], 0); }},
      {"packed length over the block", [](auto& b, auto& a) { putWord32(b, a[2], 52489); }},
      {"packed length past the file", [](auto& b, auto& a) { putWord32(b, a[2], 0x7fffffff); }},
      {"packed length a byte short", [&](auto& b, auto& a) { putWord32(b, a[row_buildings], word32(b, a[row_buildings]) - 1); }},
      {"packed header", [](auto& b, auto& a) { b[a[5] + 4] = 1; }},
      {"packed bits", [](auto& b, auto& a) { for (size_t i = a[27] + 6; i < a[28]; i += 5) b[i] ^= 0x5a; }},
      {"raw marker on a short file", [](auto& b, auto& a) { putWord32(b, a[18], SAVE_RAW_MARKER); }},
  };
  // Many values lie just outside their range: ticks of a week run from 0 to 49, weeks of a month
  // from 0 to 15. Cases that spoil a record first mark it as in use. In "figure not there" tile
  // 9002 names figure 1 while that figure stands on tile 9003, so each number is possible alone
  // but the two disagree.
  const value_case value_cases[] = {
      {"tick 50", [] { tick = 50; }},
      {"week 16", [] { week = 16; }},
      {"month -1", [] { month = -1; }},
      {"city index 0", [] { city_index = 0; }},
      {"tile image 10000", [] { map_image_id[9000] = 10000; }},
      {"tile building 2000", [] { map_building_id[9000] = 2000; }},
      {"tile figure -1", [] { map_figure_id[9001] = -1; }},
      {"tile figure not there", [] { map_figure_id[9002] = 1; figures[1].state = 1; figures[1].grid_offset = 9003; }},
      {"building state 7", [] { buildings[1].alive = 7; }},
      {"building type 200", [] { buildings[1].alive = 1; buildings[1].size = 1; buildings[1].type = 200; }},
      {"building part link", [] { buildings[2].alive = 1; buildings[2].size = 1; buildings[2].next_part_id = -4; }},
      {"building walker", [] { buildings[2].alive = 1; buildings[2].size = 1; buildings[2].agent = 1000; }},
      {"house level 20", [] { buildings[3].alive = 1; buildings[3].size = 1; buildings[3].type = 15; buildings[3].sub_type = 20; }},
      {"figure type 90", [] { figures[5].state = 1; figures[5].type = 90; }},
      {"route owner", [] { route_owners[5] = 1200; }},
      {"route direction", [] { route_owners[6] = 3; route_directions[6][10] = 200; }},
      {"formation fort", [] { formations[3].in_use = 1; formations[3].fort = 2500; }},
      {"scenario map size", [] { scenario_active.map_width = 170; }},
      {"population history", [] { cityPlayed().population_history_index = 2400; }},
      {"salary rank", [] { cityPlayed().salary_rank = 11; }},
      {"message type", [] { city_messages[0].type = 122; }},
      {"message count", [] { city_message_count = 1001; }},
      {"storage slot", [] { storage_settings[1].building_id = 2000; }},
      {"storage order", [] { storage_settings[1].resource_state[3] = 9; }},
      {"empire city route", [] { empire_cities[1].in_use = 1; empire_cities[1].route_id = 20; }},
      {"last building", [] { last_building = 2000; }},
      {"trader next", [] { trader_next = 100; }},
      {"camera", [] { map_view.camera_x = 165; }},
      {"house list", [] { house_list[3] = -5; }},
  };
  // The hash to compare with is taken from a loaded game, the state to which each value case
  // returns before it tries its bad file.
  ASSERT_EQ(saveReadGame("good.sav"), 0);
  const uint64_t hash = qzsimStateHash();
  size_t errors = folder.errors().size();
  // Tries bad.sav and checks the result, the hash and the log. The line count is captured by
  // reference and moved on, so the next case again expects exactly one new line.
  auto expectRefused = [&](const char* what) {
    EXPECT_EQ(saveReadGame("bad.sav"), 1) << what;
    EXPECT_EQ(qzsimStateHash(), hash) << what;
    std::vector<std::string> now = folder.errors();
    EXPECT_EQ(now.size(), errors + 1) << "one log line for " << what;
    errors = now.size();
  };
  for (const byte_case& c : bytes_cases) {
    std::vector<uint8_t> b = good;
    c.spoil(b, at);
    qzt::writeFile(folder / "bad.sav", b.data(), b.size());
    expectRefused(c.what);
  }
  for (const value_case& c : value_cases) {
    c.spoil();
    // The writer does not judge values: it saves the spoiled game and returns 0. Refusing it is
    // the reader's task.
    ASSERT_EQ(saveWriteGame("bad.sav"), 0) << c.what;
    // Brings the live game back before the bad file is tried; otherwise the spoiled value would
    // still be in memory and the hash would differ for that reason.
    ASSERT_EQ(saveReadGame("good.sav"), 0) << c.what;
    ASSERT_EQ(qzsimStateHash(), hash) << c.what;
    // Counted afresh, so that lines logged by the write and the reload above are not charged to
    // the bad file.
    errors = folder.errors().size();
    expectRefused(c.what);
  }
  // Every cut of the file is refused.
  for (size_t cut = 0; cut < good.size(); cut += 1531) {
    qzt::writeFile(folder / "bad.sav", good.data(), cut);
    EXPECT_EQ(saveReadGame("bad.sav"), 1) << "cut at " << cut;
  }
  EXPECT_EQ(qzsimStateHash(), hash);
  EXPECT_EQ(saveReadGame("missing.sav"), 1);
  EXPECT_EQ(qzsimStateHash(), hash);
}

// Twenty plots on a blank map with no road near them, three checks of the road access job in:
// a load is no such check, so five loads in a row take none of them off and change no byte.
TEST(SaveGame, LoadsInARowChangeNothing) {
  simt::GameFolder folder;
  std::string script;
  // Rows 4 to 23, one plot each, which makes the 20 counted below.
  for (int y = 4; y < 24; y++)
    script += "build housing 10 " + std::to_string(y) + "\n";
  script += "ticks 175\n";
  qzt::writeText(folder / "plots.txt", script);
  static qzsim_options options;
  // The options are static and would keep old values if the test ran twice in one process, so they
  // are reset first.
  options = qzsim_options{};
  std::snprintf(options.data_dir, sizeof(options.data_dir), "%s", folder.path().string().c_str());
  std::snprintf(options.script, sizeof(options.script), "%s", (folder / "plots.txt").string().c_str());
  options.blank_class = 0;
  char error[512];
  // The order matters: the script is read, then the game is started, and then the script's lines
  // are carried out on it.
  ASSERT_TRUE(qzsimReadScript(options.script, error, sizeof(error))) << error;
  ASSERT_TRUE(qzsimStart(options));
  ASSERT_TRUE(qzsimRunScript(error, sizeof(error))) << error;
  auto plots = [] {
    int n = 0;
    // Counts records that are in use and have a house size, so free slots and other buildings do
    // not add to it.
    for (const building& b : buildings)
      n += b.alive == BUILDING_STATE_IN_USE && b.house_size > 0;
    return n;
  };
  ASSERT_EQ(plots(), 20);
  ASSERT_EQ(saveWriteGame("0.sav"), 0);
  const std::vector<uint8_t> first = qzt::readFile(folder / "0.sav");
  for (int i = 1; i <= 5; i++) {
    // Cycle i loads the file of cycle i - 1, so a small change made by one load would carry on
    // into the later ones. The comparison is always with the very first file.
    ASSERT_EQ(saveReadGame((std::to_string(i - 1) + ".sav").c_str()), 0);
    ASSERT_EQ(saveWriteGame((std::to_string(i) + ".sav").c_str()), 0);
    EXPECT_TRUE(qzt::readFile(folder / (std::to_string(i) + ".sav")) == first) << "cycle " << i;
  }
  EXPECT_EQ(plots(), 20);
}

// The city flag rank_start_saved stops a second write within a mission, and an existing file stops
// one from a later mission.
TEST(SaveGame, RankStartSaveIsWrittenOncePerMissionAndNeverOverAnExistingFile) {
  simt::GameFolder folder;
  settings.career_rank = 3;
  startTown("river40", 5);
  saveRankStart();
  EXPECT_EQ(cityPlayed().rank_start_saved, 1);
  // The number in the name is the rank plus one: rank 3 gives 04.
  std::vector<uint8_t> written = qzt::readFile(folder / "04_Architect.sav");
  ASSERT_FALSE(written.empty());
  // The town moves on, so a second write would give different bytes and be noticed.
  for (int i = 0; i < 100; i++)
    qzsimTick();
  saveRankStart(); // once per mission
  EXPECT_EQ(qzt::readFile(folder / "04_Architect.sav"), written);

  // A second mission of the same rank keeps the first file; ranks above 11 use the last name.
  startTown("river40", 5);
  // The flag belongs to the mission and is cleared by a new start, so here it is the file on disk
  // that prevents the write.
  EXPECT_EQ(cityPlayed().rank_start_saved, 0);
  saveRankStart();
  // The flag is set even when the existing file is kept, so the mission counts as done with its
  // start save.
  EXPECT_EQ(cityPlayed().rank_start_saved, 1);
  EXPECT_EQ(qzt::readFile(folder / "04_Architect.sav"), written);
  // Far above the last name; rank 40 is treated as 11 and gives the file numbered 12.
  settings.career_rank = 40;
  startTown("river40", 1);
  saveRankStart();
  EXPECT_TRUE(qzt::fs::exists(folder / "12_Vorlan2.sav"));
  // The file holds the flag set, so the loaded mission does not write its start save again.
  ASSERT_EQ(saveReadGame("12_Vorlan2.sav"), 0);
  EXPECT_EQ(cityPlayed().rank_start_saved, 1);
}

// A write killed before its rename leaves its temporary file beside the saved game or the
// settings file (here longer than the file, one in other letters); the next write of that file
// takes the same temporary name and leaves none behind.
TEST(SaveGame, TheNextWriteRemovesATemporaryFileLeftByAKilledOne) {
  simt::GameFolder folder;
  startTown("river40", 10);
  // Two million bytes is more than the 1255409 of a whole unpacked game, so a writer that reused
  // the old file without emptying it would leave a tail of junk.
  const std::vector<uint8_t> junk(2000000, 0x5a);
  for (const char* left : {"city.sav", "QZ.INF", "qzmap.inf"})
    qzt::writeFile(folder / (std::string(left) + FILE_TEMP_SUFFIX), junk.data(), junk.size());
  ASSERT_EQ(saveWriteGame("city.sav"), 0);
  sysWriteSettingsFiles();
  for (const auto& entry : qzt::fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(FILE_TEMP_SUFFIX), std::string::npos) << entry.path();
  // The exact size shows that no junk is left behind the settings, although the temporary file was
  // made under the name QZ.INF.
  EXPECT_EQ(qzt::fs::file_size(folder / "qz.inf"), static_cast<uintmax_t>(SETTINGS_FILE_SIZE));
  const uint64_t hash = qzsimStateHash();
  // One byte too many is enough for a refusal, so a successful load shows that city.sav has no
  // tail either.
  ASSERT_EQ(saveReadGame("city.sav"), 0);
  EXPECT_EQ(qzsimStateHash(), hash);
}

// A month has 16 weeks of 50 ticks, 800 in all. After 799 there must be no file yet, and the next
// tick must write it.
TEST(SaveGame, MonthlyAutosaveWritesLastSav) {
  simt::GameFolder folder;
  startTown("river40", 0);
  settings.autosave_monthly = 1;
  for (int i = 0; i < 799; i++)
    qzsimTick();
  EXPECT_FALSE(qzt::fs::exists(folder / "last.sav"));
  qzsimTick(); // the month's last tick
  ASSERT_TRUE(qzt::fs::exists(folder / "last.sav"));
  const int32_t month_saved = month;
  // Two more weeks pass, so week 0 found after the load comes from the file and not from the
  // running game. It also shows that the autosave is written after the date has moved on to the
  // new month.
  for (int i = 0; i < 100; i++)
    qzsimTick();
  ASSERT_EQ(saveReadGame("last.sav"), 0);
  EXPECT_EQ(month, month_saved);
  EXPECT_EQ(week, 0);
}

TEST(SaveGame, DeleteRemovesTheFile) {
  simt::GameFolder folder;
  startTown("river40", 0);
  ASSERT_EQ(saveWriteGame("gone.sav"), 0);
  ASSERT_EQ(saveWriteGame("kept.sav"), 0);
  EXPECT_EQ(saveDeleteGame("gone.sav"), 0);
  EXPECT_FALSE(qzt::fs::exists(folder / "gone.sav"));
  // Deleting also brings the list of saved games up to date; it holds the names without their
  // extension.
  EXPECT_EQ(file_list_count, 1);
  EXPECT_STREQ(file_list[0], "kept");
  // The file is gone by now, and deleting it again is reported as a failure.
  EXPECT_EQ(saveDeleteGame("gone.sav"), 1);
}

// The history is rebuilt from the generator's registers random_a and random_b. The test runs the
// generator, notes what it left, wipes the history and the two derived values, and expects
// utilRandomRestore to bring them back.
TEST(SaveGame, LoadRestoresTheRandomHistoryFromTheRegisters) {
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  utilRandomInit();
  for (int i = 0; i < 1234; i++)
    utilRandomNext();
  int32_t ordered[RANDOM_HISTORY_SIZE];
  // The history is a ring, so it is read from random_history_pos onwards and wraps at the end.
  // That gives the order of the entries, whatever slot they lie in.
  for (int i = 0; i < RANDOM_HISTORY_SIZE; i++)
    ordered[i] = random_history[(random_history_pos + i) % RANDOM_HISTORY_SIZE];
  const int32_t r7 = random_7bit, rb = random_b_short;
  std::memset(random_history, 0, sizeof(random_history));
  // Another position than the run left behind: the restored entries may lie in other slots as long
  // as their order from the position is the same.
  random_history_pos = 37;
  // Overwritten with -1 so that the checks at the end cannot pass on old values.
  random_7bit = random_b_short = -1;
  utilRandomRestore();
  for (int i = 0; i < RANDOM_HISTORY_SIZE; i++)
    EXPECT_EQ(random_history[(random_history_pos + i) % RANDOM_HISTORY_SIZE], ordered[i]) << i;
  EXPECT_EQ(random_7bit, r7);
  EXPECT_EQ(random_b_short, rb);
}

} // namespace
