// test_fig_city.cpp: the headless runner's script city of roads, plots and service buildings on a
// kit map, run for a game year: walkers are out, each belongs to its building and stands in its
// tile's list, and two runs from the same start end in the same state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "qz_test.h"

namespace {

const char* const walker_city = R"(# A street of plots with the walkers' buildings on it, east of the river.
build road 22 20 36 20
build road 29 21 29 25
build housing 23 21 27 22
build housing 23 18 27 19
build prefecture 28 21
build barber 30 21
build clinic 31 21
build engineers_post 32 21
build small_temple_farm 33 21
build school 30 18
build market 33 18
build library 35 21
)";

// The number after "key": in the runner's JSON line.
int jsonInt(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::stoi(json.substr(at + key.size() + 4));
}
std::string jsonString(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\": \"");
  return at == std::string::npos ? "" : json.substr(at + key.size() + 5, 16);
}

template <typename T> T cell(const std::vector<uint8_t>& block, int32_t index) {
  T v{};
  if ((index + 1) * sizeof(T) <= block.size())
    std::memcpy(&v, block.data() + index * sizeof(T), sizeof(T));
  return v;
}

TEST(WalkerCity, AYearWithWalkersOutTheSameEveryRun) {
  qzt::ScratchDir dir("qz-walkers");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  qzt::writeText(dir / "city.txt", walker_city);
  auto run = [&](const char* dump) {
    return qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "river40.map").string(), "--script",
                     (dir / "city.txt").string(), "--ticks", "9600", "--dump", (dir / dump).string()},
                    dir.path());
  };
  qzt::RunResult one = run("one");
  qzt::RunResult two = run("two");
  ASSERT_EQ(one.exit_code, 0) << one.output;
  ASSERT_EQ(two.exit_code, 0) << two.output;
  // The plots have become houses, some of them merged into larger ones; the eight service
  // buildings stand.
  EXPECT_LE(jsonInt(one.output, "buildings"), 26) << one.output;
  EXPECT_GT(jsonInt(one.output, "population"), 0) << one.output;
  int count = jsonInt(one.output, "figures");
  EXPECT_GT(count, 0) << one.output;
  EXPECT_EQ(jsonString(one.output, "state_hash"), jsonString(two.output, "state_hash"));
  EXPECT_EQ(qzt::readFile(dir / "one" / "figures"), qzt::readFile(dir / "two" / "figures"));

  std::vector<uint8_t> figs = qzt::readFile(dir / "one" / "figures");
  std::vector<uint8_t> records = qzt::readFile(dir / "one" / "buildings");
  std::vector<uint8_t> heads = qzt::readFile(dir / "one" / "map_figure_id");
  ASSERT_EQ(figs.size(), 128000u);
  ASSERT_EQ(heads.size(), 2u * MAP_GRID_CELLS);
  int live = 0;
  for (int id = 1; id < FIGURE_COUNT; id++) {
    figure f = cell<figure>(figs, id);
    if (f.state == FIGURE_STATE_FREE)
      continue;
    SCOPED_TRACE("figure " + std::to_string(id) + " of type " + std::to_string(f.type));
    live++;
    // Every walker works for a standing building that names it; the seagulls, herds and flotsam
    // of the scenario start work for none.
    int ambient = f.type == FIGURE_SEAGULLS || f.type == FIGURE_FLOTSAM || (f.type >= FIGURE_SHEEP && f.type <= FIGURE_ZEBRA);
    if (!ambient) {
      ASSERT_TRUE(bldIdValid(f.agent_for));
      building b = cell<building>(records, f.agent_for);
      EXPECT_EQ(b.alive, BUILDING_STATE_IN_USE);
      EXPECT_TRUE(b.agent == id || b.subagent == id || f.type == FIGURE_SCHOOL_CHILD);
    }
    // It stands on the map, in its tile's list.
    ASSERT_GE(f.grid_offset, 0);
    int16_t member = cell<int16_t>(heads, f.grid_offset);
    int steps = 0;
    while (member != 0 && member != id && steps++ < FIGURE_COUNT)
      member = cell<figure>(figs, member).tile_next;
    EXPECT_EQ(member, id);
  }
  EXPECT_EQ(live, count);
  int services = 0;
  for (int id = 1; id < BUILDING_COUNT; id++) {
    building b = cell<building>(records, id);
    services += b.alive == BUILDING_STATE_IN_USE && b.house_size == 0;
  }
  EXPECT_EQ(services, 8);
}

} // namespace
