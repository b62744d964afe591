// test_save_split.cpp: a load changes nothing: the runner's town, the 160 x 160 city, a town at
// war and a distant battle, each run once in one piece and once saved and loaded at every
// 500-tick split point; both runs hold the same state at every point, the state right after a
// load is the state saved, and a game saved, loaded and saved again is the same file. Each load
// meets run-time counters other than the saving run's, as a load in another session would.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "coast_maps.h"
#include "figures/mil.h"
#include "map/map_terrain.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/msg.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim_fixture.h"
#include "town_script.h"

namespace {

constexpr int64_t SPLIT_EVERY = 500;

// Saves and loads at every split point; the slow code of the sanitizer builds saves at every
// fourth (the 160 x 160 city's at every sixteenth) and compares the state at all the others.
#if defined(__SANITIZE_ADDRESS__)
constexpr int SANITIZED = 1;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int SANITIZED = 1;
#else
constexpr int SANITIZED = 0;
#endif
#else
constexpr int SANITIZED = 0;
#endif
constexpr size_t LOAD_EVERY = SANITIZED ? 4 : 1;
constexpr size_t CITY160_LOAD_EVERY = SANITIZED ? 16 : 1;
// Every this many loads the game is saved once more and compared byte for byte.
constexpr size_t RESAVE_EVERY = 8;

// The FNV-1a hash of every saved block by itself, in file order.
std::vector<uint64_t> blockHashes() {
  saveStageRows();
  std::vector<uint64_t> out;
  for (const save_block& b : save_game_blocks) {
    uint64_t h = 0xcbf29ce484222325ull;
    const uint8_t* p = static_cast<const uint8_t*>(b.data);
    for (size_t i = 0; i < b.length; i++) {
      h ^= p[i];
      h *= 0x100000001b3ull;
    }
    out.push_back(h);
  }
  return out;
}

// A load in another session of the game meets that session's run-time state: the terrain pattern
// tables' variant counters stepped by its own refreshes. Each counter is moved on by one.
void stepPatternVariants() {
  for (const terrain_pattern_table& t : pattern_tables)
    for (int32_t r = 0; r < t.count; r++)
      if (t.rows[r].variants > 1)
        t.rows[r].variant = static_cast<uint8_t>((t.rows[r].variant + 1) % t.rows[r].variants);
}

// The names of the blocks whose hashes differ.
std::string differingBlocks(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  std::string names;
  for (size_t r = 0; r < a.size() && r < b.size(); r++)
    if (a[r] != b[r])
      names += std::string(names.empty() ? "" : ", ") + save_game_blocks[r].name;
  return names.empty() ? "none" : names;
}

// The script cut into pieces that each end at a split point: its "ticks" lines are cut at every
// multiple of `every` ticks of the whole run, and `tail` more ticks follow the script.
std::vector<std::string> splitScript(const std::string& script, int64_t tail, int64_t every) {
  std::vector<std::string> pieces(1);
  int64_t at = 0;
  auto run = [&](int64_t n) {
    while (n > 0) {
      int64_t step = std::min(n, every - at % every);
      pieces.back() += "ticks " + std::to_string(step) + "\n";
      at += step;
      n -= step;
      if (at % every == 0)
        pieces.emplace_back();
    }
  };
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    long long n = 0;
    if (std::sscanf(line.c_str(), "ticks %lld", &n) == 1)
      run(n);
    else
      pieces.back() += line + "\n";
  }
  run(tail);
  if (pieces.back().empty())
    pieces.pop_back();
  return pieces;
}

class SaveSplit : public ::testing::Test {
protected:
  // Starts the game the runner starts with these options (the map or blank size set by the
  // caller) and runs each piece of the script; after every piece `at_split` is called.
  template <class F> void runPieces(const std::vector<std::string>& pieces, F at_split) {
    char error[512];
    const std::string file = (folder / ("piece_" + std::to_string(getpid()) + ".txt")).string();
    ASSERT_TRUE(qzsimStart(options)) << "start";
    for (size_t i = 0; i < pieces.size(); i++) {
      qzt::writeText(file, pieces[i]);
      ASSERT_TRUE(qzsimReadScript(file.c_str(), error, sizeof(error))) << error;
      ASSERT_TRUE(qzsimRunScript(error, sizeof(error))) << "piece " << i << ": " << error;
      at_split(i);
      if (::testing::Test::HasFatalFailure())
        return;
    }
  }

  // The whole run in one piece in a child process (which starts from this process's state),
  // and here the same run with a save and a load at every split point (every load_every-th);
  // the child sends the hashes of its blocks at every point.
  void expectSplitsChangeNothing(const std::string& script, int64_t tail, size_t load_every = LOAD_EVERY) {
    const std::vector<std::string> pieces = splitScript(script, tail, SPLIT_EVERY);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_ends[0]);
      runPieces(pieces, [&](size_t) {
        const std::vector<uint64_t> h = blockHashes();
        const size_t bytes = h.size() * sizeof(uint64_t);
        if (write(pipe_ends[1], h.data(), bytes) != static_cast<ssize_t>(bytes))
          _exit(1);
      });
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    close(pipe_ends[1]);
    auto wholeAt = [&](std::vector<uint64_t>* out) {
      out->assign(SAVE_GAME_BLOCKS, 0);
      size_t want = out->size() * sizeof(uint64_t), got = 0;
      uint8_t* to = reinterpret_cast<uint8_t*>(out->data());
      while (got < want) {
        ssize_t n = read(pipe_ends[0], to + got, want - got);
        if (n <= 0)
          return false;
        got += static_cast<size_t>(n);
      }
      return true;
    };
    int failures = 0;
    runPieces(pieces, [&](size_t i) {
      std::vector<uint64_t> whole;
      ASSERT_TRUE(wholeAt(&whole)) << "the run in one piece stopped before split " << i;
      const std::vector<uint64_t> before = blockHashes();
      if (before != whole && failures++ < 5)
        ADD_FAILURE() << "split " << i << " (tick " << (i + 1) * SPLIT_EVERY << "): the run split by loads differs in "
                      << differingBlocks(before, whole);
      if (i % load_every != load_every - 1)
        return;
      ASSERT_EQ(saveWriteGame("split.sav"), 0);
      stepPatternVariants();
      ASSERT_EQ(saveReadGame("split.sav"), 0);
      const std::vector<uint64_t> after = blockHashes();
      if (after != before && failures++ < 5)
        ADD_FAILURE() << "split " << i << ": the load changed " << differingBlocks(after, before);
      if ((i / load_every) % RESAVE_EVERY != 0)
        return;
      ASSERT_EQ(saveWriteGame("again.sav"), 0);
      if (qzt::readFile(folder / "again.sav") != qzt::readFile(folder / "split.sav") && failures++ < 5)
        ADD_FAILURE() << "split " << i << ": saved again after the load, the file differs";
    });
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run in one piece failed";
  }

  simt::GameFolder folder;
  qzsim_options options = {};

  void SetUp() override {
    ASSERT_TRUE(folder.ok());
    std::snprintf(options.data_dir, sizeof(options.data_dir), "%s", folder.path().string().c_str());
    options.blank_class = -1;
  }
};

TEST_F(SaveSplit, Town) {
  options.blank_class = 1;
  expectSplitsChangeNothing(qzt::townScript(), 19200);
}

TEST_F(SaveSplit, City160) {
  options.blank_class = 5;
  expectSplitsChangeNothing(qzt::city160Script(), 0, CITY160_LOAD_EVERY);
}

// The coast map's farming town with its legion, without the wolves of the map's herd points:
// warriors come, the legion meets them, breaks them and goes back to its fort.
TEST_F(SaveSplit, TownAtWar) {
  ASSERT_TRUE(qzt::writeCalmCoastMap(folder.path()));
  std::snprintf(options.map_file, sizeof(options.map_file), "%s", (folder / "calm.map").string().c_str());
  expectSplitsChangeNothing(qzt::coastTownScript() + "invade 0 10 8 0\nticks 1500\nlegion 1 44 27\nticks 1500\n"
                                                     "legion 1 fort\nticks 1000\ninvade 0 20 8 0\nticks 700\n"
                                                     "legion 1 44 27\nticks 2000\n",
                            0);
  EXPECT_EQ(invasion_counter, 2);
}

// A distant battle on the coast map: the town's legion goes into the empire's service, sets out
// when the emperor calls for troops in the second year, and is too weak: the city is lost and
// recaptured two years later.
TEST_F(SaveSplit, DistantBattle) {
  ASSERT_TRUE(qzt::writeBattleMap(folder.path()));
  std::snprintf(options.map_file, sizeof(options.map_file), "%s", (folder / "battle.map").string().c_str());
  expectSplitsChangeNothing(qzt::coastTownScript() + "legion 1 service\nticks 900\nsend_legions\n", 45000);
  auto posted = [](int type) {
    for (const city_message& m : city_messages)
      if (m.type == type)
        return true;
    return false;
  };
  EXPECT_TRUE(posted(30) && posted(86) && posted(90)) << "the call for troops, the battle lost, the city recaptured";
  const city_record& c = cityPlayed();
  EXPECT_EQ(c.battles_begun, 1);
  EXPECT_EQ(c.battle_recapture_months, 0);
  EXPECT_NE(c.battle_city, 0);
  EXPECT_EQ(empire_cities[c.battle_city].city_kind, EMPIRE_CITY_DISTANT_BATTLE);
}

} // namespace
