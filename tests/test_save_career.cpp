// test_save_career.cpp: the kit's career mission packs read back, career missions started from
// them, damaged packs refused, and games saved by the runner that run on as if never saved.
#include <gtest/gtest.h>

#include "engine/sys_settings.h"
#include "sim/city.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads slot id of the table at the head of a mission pack: bytes 4 * id to 4 * id + 3, so id 5
// takes bytes 20 to 23. The value is an offset counted from the start of the pack. Nothing here
// checks the range, so the caller must have made sure that the pack is longer than its table.
int32_t entryOf(const std::vector<uint8_t>& pack, int32_t id) {
  int32_t v = 0;
  std::memcpy(&v, pack.data() + 4 * id, 4);
  return v;
}

// Walks the table of each pack and loads the games behind its positive entries straight from
// memory. An entry of 0 or below says that this pack does not hold the mission, so it is skipped.
// The count runs on over all packs and is compared once at the end.
TEST(MissionPack, EveryKitMissionReadsBackFromItsPack) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  int missions = 0;
  for (int k = 0; k < SAVE_MISSION_PACKS; k++) {
    std::vector<uint8_t> pack = qzt::readFile(folder / mission_pack_names[k]);
    // A pack longer than its table keeps the entryOf calls below inside the buffer; the ASSERT
    // ends the test before a shorter one is read.
    ASSERT_GT(pack.size(), (size_t)(4 * SAVE_CAREER_MISSIONS)) << mission_pack_names[k];
    for (int32_t id = 0; id < SAVE_CAREER_MISSIONS; id++) {
      int32_t offset = entryOf(pack, id);
      if (offset <= 0)
        continue;
      SCOPED_TRACE(std::string(mission_pack_names[k]) + " mission " + std::to_string(id));
      ASSERT_LT((size_t)offset, pack.size());
      // The table gives no length for a game, so the loader is handed all bytes from the entry to
      // the end of the pack. It returns 1 for success, while saveReadGame and saveWriteGame return
      // 0.
      ASSERT_EQ(saveLoadGameFromMemory(pack.data() + offset, pack.size() - (size_t)offset, 1, "pack"), 1);
      // The game carries its own mission id, which has to agree with the slot it was found
      // through.
      EXPECT_EQ(settings.career_mission_id, id);
      EXPECT_EQ(settings.custom_play, 0) << "a career game";
      EXPECT_EQ(tick, 0);
      EXPECT_EQ(cityPlayed().rank_start_saved, 0);
      EXPECT_EQ(map_view.map_width, scenario_active.map_width);
      missions++;
    }
  }
  EXPECT_EQ(missions, SAVE_CAREER_MISSIONS) << "every mission id is in one pack";
}

// With custom_play at 0 the mission comes from career_mission_id and the name passed to
// scnStartMission plays no part. Settings and savings are filled in before the start, because the
// checks are about what survives loading the pack's game over them.
TEST(MissionPack, CareerMissionStartsFromItsPack) {
  simt::GameFolder folder;
  settings.custom_play = 0;
  settings.difficulty = 0; // 300 %
  settings.career_mission_id = 5;
  settings.career_rank = 3;
  // The savings slot is picked by rank, not by mission: mission 5 at rank 3 uses slot 3, and its
  // 777 must turn up in the city's personal savings.
  settings.career_mission_savings[3] = 777;
  std::snprintf(settings.player_name, sizeof(settings.player_name), "Livia");
  ASSERT_EQ(scnStartMission("ignored"), 1);
  const city_record& c = cityPlayed();
  EXPECT_EQ(c.treasury, scenario_active.funds * 3);
  EXPECT_EQ(settings.career_mission_id, 5);
  EXPECT_EQ(settings.career_rank, 3);
  EXPECT_EQ(settings.custom_play, 0);
  EXPECT_EQ(settings.career_mission_savings[3], 777) << "the player's savings survive the pack's game";
  EXPECT_EQ(c.personal_savings, 777);
  EXPECT_EQ(c.rating_favour, 70);
  EXPECT_EQ(c.rank, 3);
  EXPECT_EQ(c.salary_amount, 8);
  // Mission 5 has no steps to teach, so its tutorial flags start as already done.
  EXPECT_EQ(tutorial_first_fire, 1);
  EXPECT_EQ(tutorial_goods_stored, 1);
  EXPECT_STREQ(settings.player_name, "Livia");
  // The name is kept in two places, the settings and the block that goes into a saved game, and
  // both must hold the player's name after the start.
  EXPECT_STREQ(reinterpret_cast<const char*>(save_name_block + SAVE_NAME_OFFSET), "Livia");

  // The first mission teaches its steps: they start undone, without savings.
  settings.career_mission_id = 0;
  settings.career_rank = 0;
  // A value other than 0, so that the check below can tell that the start of mission 0 clears the
  // slot.
  settings.career_mission_savings[0] = 50;
  ASSERT_EQ(scnStartMission("ignored"), 1);
  EXPECT_EQ(tutorial_first_fire, 0);
  EXPECT_EQ(tutorial_granary_filled, 0);
  // Not all flags are reset in mission 0: the plague step already counts as done.
  EXPECT_EQ(tutorial_first_plague, 1);
  EXPECT_EQ(cityPlayed().personal_savings, 0);
  EXPECT_EQ(settings.career_mission_savings[0], 0);
  EXPECT_EQ(cityPlayed().tutorial_fire_noted, 0);
}

// Starts an ordinary game and takes its state hash, then swaps mission1.pak for one damaged copy
// after another. A refused load must return 0 and leave the hash and the mission id as they were.
TEST(MissionPack, MissingEntriesAndDamagedPacksChangeNothing) {
  simt::GameFolder folder;
  ASSERT_EQ(scnStartMission("river40"), 1);
  for (int i = 0; i < 300; i++)
    qzsimTick();
  const uint64_t hash = qzsimStateHash();
  std::vector<uint8_t> pack = qzt::readFile(folder / "mission1.pak");
  ASSERT_FALSE(pack.empty());
  const int32_t first = entryOf(pack, 0);
  // Both entries must be real: the first is the base for the cut and the second is borrowed to
  // lead mission 0 to another game.
  ASSERT_GT(first, 0);
  ASSERT_GT(entryOf(pack, 1), 0);

  struct pack_case {
    const char* what;
    int32_t entry;  // written into the table at mission 0
    int cut_game;   // 1: the game at the entry is cut short
    const char* logged; // the line it gets, "" none
  } cases[] = {
      {"entry 0", 0, 0, ""},
      {"negative entry", -8, 0, ""},
      {"entry inside the table", 8, 0, "ERR:Mission pack entry points into its table"},
      {"entry past the end", (int32_t)pack.size() + 100, 0, "ERR:Mission pack entry points past its end"},
      {"game cut short", first, 1, "ERR:Saved game refused"},
      {"mission 1's game", entryOf(pack, 1), 0, "ERR:Mission pack entry leads to another mission's game mission1.pak"},
  };
  // The cases spoil mission 0's slot, the first four bytes of the pack. Entry 8 is positive but
  // still lies within the table. The cut case leaves the slot as it was and keeps 5000 bytes of
  // the game. The last case leads to an intact game, which is refused because the id inside it is
  // 1 and not 0.
  for (const pack_case& c : cases) {
    std::vector<uint8_t> bad = pack;
    std::memcpy(bad.data(), &c.entry, 4);
    if (c.cut_game)
      bad.resize((size_t)first + 5000);
    qzt::writeFile(folder / "mission1.pak", bad.data(), bad.size());
    settings.career_mission_id = 0;
    const size_t errors = folder.errors().size();
    // The argument picks the pack, while the mission is taken from career_mission_id, which is why
    // that is set first.
    EXPECT_EQ(saveLoadCareerMission(0), 0) << c.what;
    EXPECT_EQ(qzsimStateHash(), hash) << c.what;
    EXPECT_EQ(settings.career_mission_id, 0) << c.what;
    const std::vector<std::string> lines = folder.errors();
    // An entry of 0 or below is normal for a mission kept in another pack, so it is refused
    // without a log line. The other cases add exactly one line, compared by its beginning.
    if (*c.logged) {
      ASSERT_EQ(lines.size(), errors + 1) << c.what;
      EXPECT_EQ(lines.back().rfind(c.logged, 0), 0u) << lines.back();
    } else {
      EXPECT_EQ(lines.size(), errors) << c.what;
    }
  }
  // No pack holds the mission: the career start fails and the game stays.
  for (int k = 0; k < SAVE_MISSION_PACKS; k++)
    qzt::fs::remove(folder / mission_pack_names[k]);
  settings.custom_play = 0;
  settings.career_mission_id = 4;
  EXPECT_EQ(scnStartMission("ignored"), 0);
  EXPECT_EQ(saveLoadCareerMission(7), 0) << "no such pack";
  EXPECT_EQ(settings.career_mission_id, 4);
  settings.career_mission_id = 0;
  // The test changed these two settings itself for the career attempt. They are set back before
  // the last hash, so that it speaks for the refused calls alone.
  settings.custom_play = 2;
  EXPECT_EQ(qzsimStateHash(), hash);
}

// A town on a blank 60 x 60 map: streets, blocks of plots with wells, a market, a granary and
// temples, money enough to build it all.
std::string townScript() {
  // Streets run down at x 10 to 50, and the plots fill the columns between them: x0 = 11 gives x
  // 11 to 19. Each block has two strips with a road between them, so y0 = 10 gives rows 10 to 11
  // and 13 to 14 around the road at y 12, with wells at x 13 and 17 in row 9.
  std::string s = "treasury 1000000\nbuild road 0 30 59 30\n";
  for (int x : {10, 20, 30, 40, 50})
    s += "build road " + std::to_string(x) + " 6 " + std::to_string(x) + " 54\n";
  s += "build road 4 12 56 12\nbuild road 4 48 56 48\n";
  for (int y0 : {10, 28, 46})
    for (int x0 : {11, 21, 31, 41}) {
      s += "build housing " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x0 + 8) + " " +
           std::to_string(y0 + 1) + "\n";
      s += "build housing " + std::to_string(x0) + " " + std::to_string(y0 + 3) + " " + std::to_string(x0 + 8) +
           " " + std::to_string(y0 + 4) + "\n";
      for (int wx : {x0 + 2, x0 + 6})
        s += "build well " + std::to_string(wx) + " " + std::to_string(y0 - 1) + "\n";
    }
  s += "build market 12 32\nbuild granary 22 33\nbuild small_temple_farm 32 33\nbuild prefecture 42 33\n";
  return s;
}

// Cuts the 16 characters of the hash out of the runner's output; 15 is the length of the key with
// its quotes, colon, space and opening quote. Output without the key gives an empty string.
std::string jsonHash(const std::string& json) {
  size_t at = json.find("\"state_hash\": \"");
  return at == std::string::npos ? "" : json.substr(at + 15, 16);
}

// Runs the same town twice: once saved, loaded and run for 3000 ticks more, and once straight
// through. For the first save that is 9023 and 3000 against 12023 ticks. Both must end with the
// same hash and the same saved file.
TEST(SaveGameRunner, LoadedGameRunsOnAsIfNeverSaved) {
  qzt::ScratchDir dir("qz-save-run");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  qzt::writeText(dir / "town.txt", townScript());
  const std::string qzsim = qzt::binary("qzsim");
  const std::string script = (dir / "town.txt").string();
  const int more = 3000;
  // Saved between weeks' jobs, and at tick 23 where the week's house list is in use.
  for (int saved_after : {9023, 12345, 16000}) {
    SCOPED_TRACE("saved after " + std::to_string(saved_after));
    const std::string sav = (dir / "game.sav").string();
    qzt::RunResult first = qzt::run({qzsim, "--data", dir.str(), "--blank", "60", "--script", script, "--ticks",
                                     std::to_string(saved_after), "--save", sav},
                                    dir.path());
    ASSERT_EQ(first.exit_code, 0) << first.output;
    // No map or script is passed here, since the town comes from the saved game, and --ticks
    // counts from the moment of the save.
    qzt::RunResult loaded = qzt::run(
        {qzsim, "--data", dir.str(), "--load", sav, "--ticks", std::to_string(more), "--save", (dir / "after.sav").string()},
        dir.path());
    ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
    qzt::RunResult whole = qzt::run({qzsim, "--data", dir.str(), "--blank", "60", "--script", script, "--ticks",
                                     std::to_string(saved_after + more), "--save", (dir / "whole.sav").string()},
                                    dir.path());
    ASSERT_EQ(whole.exit_code, 0) << whole.output;
    EXPECT_EQ(jsonHash(loaded.output), jsonHash(whole.output));
    // Two outputs without a hash would compare equal above, so the hash must also be there.
    EXPECT_FALSE(jsonHash(whole.output).empty());
    EXPECT_EQ(qzt::readFile(dir / "after.sav"), qzt::readFile(dir / "whole.sav"));
    // Loaded and saved at once: the same file.
    qzt::RunResult again =
        qzt::run({qzsim, "--data", dir.str(), "--load", sav, "--save", (dir / "again.sav").string()}, dir.path());
    ASSERT_EQ(again.exit_code, 0) << again.output;
    EXPECT_EQ(qzt::readFile(dir / "again.sav"), qzt::readFile(sav));
    EXPECT_EQ(jsonHash(again.output), jsonHash(first.output));
  }
  // A start from a map file with water runs on the same, its shore pictures included.
  const std::string map = (dir / "river40.map").string();
  // Saved after 4000 ticks and run for 5000 more, this game is set against one run for 9000. The
  // dumps hold one file for each block, so a difference is reported with the name of its block.
  ASSERT_EQ(qzt::run({qzsim, "--data", dir.str(), "--map", map, "--ticks", "4000", "--save", (dir / "m.sav").string()},
                     dir.path()).exit_code, 0);
  ASSERT_EQ(qzt::run({qzsim, "--data", dir.str(), "--load", (dir / "m.sav").string(), "--ticks", "5000", "--dump",
                      (dir / "loaded").string()},
                     dir.path()).exit_code, 0);
  ASSERT_EQ(qzt::run({qzsim, "--data", dir.str(), "--map", map, "--ticks", "9000", "--dump", (dir / "whole").string()},
                     dir.path()).exit_code, 0);
  for (size_t i = 0; i < qzsim_dump_block_count; i++) {
    const std::string name = qzsim_dump_blocks[i].name;
    EXPECT_EQ(qzt::readFile(dir / "loaded" / name), qzt::readFile(dir / "whole" / name)) << name;
  }
}

// The exit code tells the two kinds of failure apart: 2 for arguments that exclude each other, 1
// for a saved game that cannot be loaded.
TEST(SaveGameRunner, LoadArgumentsAndBadFiles) {
  qzt::ScratchDir dir("qz-save-args");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  const std::string qzsim = qzt::binary("qzsim");
  // x.sav does not exist, yet the result is 2 and not 1: the clash of --blank and --load decides
  // the outcome.
  qzt::RunResult both = qzt::run({qzsim, "--data", dir.str(), "--blank", "40", "--load", "x.sav"}, dir.path());
  EXPECT_EQ(both.exit_code, 2) << both.output;
  qzt::RunResult missing = qzt::run({qzsim, "--data", dir.str(), "--load", (dir / "none.sav").string()}, dir.path());
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.output.find("ERR:Saved game not found"), std::string::npos) << missing.output;
  qzt::writeText(dir / "junk.sav", "not a saved game at all");
  qzt::RunResult junk = qzt::run({qzsim, "--data", dir.str(), "--load", (dir / "junk.sav").string()}, dir.path());
  EXPECT_EQ(junk.exit_code, 1);
  EXPECT_NE(junk.output.find("ERR:Saved game refused"), std::string::npos) << junk.output;
}

} // namespace
