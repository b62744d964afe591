// test_qzsim.cpp: the headless city runner on every kit map and every blank size: a year of play,
// the treasury by difficulty, the random registers, writing maps, and its failures.
#include <gtest/gtest.h>

#include "engine/sys_settings.h"
#include "engine/gfx_format.h"
#include "engine/gfx_image.h"
#include "map/map.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "sim_fixture.h"

#include <cstdlib>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// One step of a random register, written from its definition: 31 times the bit (bit 0 XOR
// bit 4) enters at bit 30 as the register shifts right.
uint32_t randomStep(uint32_t r) {
  for (int i = 0; i < 31; i++) {
    uint32_t bit = (r ^ (r >> 4)) & 1;
    r >>= 1;
    if (bit)
      r |= 0x40000000u;
  }
  return r;
}

// The number after "key": in the runner's JSON line; -1e18 when missing.
double jsonNumber(const std::string& json, const std::string& key) {
  size_t p = json.find("\"" + key + "\":");
  if (p == std::string::npos)
    return -1e18;
  return std::strtod(json.c_str() + p + key.size() + 3, nullptr);
}

std::string jsonText(const std::string& json, const std::string& key) {
  size_t p = json.find("\"" + key + "\": \"");
  if (p == std::string::npos)
    return "";
  size_t from = p + key.size() + 5;
  return json.substr(from, json.find('"', from) - from);
}

struct sim_run {
  int exit_code;
  std::string output;
  double get(const std::string& key) const { return jsonNumber(output, key); }
};

sim_run runSim(const simt::GameFolder& folder, std::vector<std::string> args) {
  args.insert(args.begin(), {qzt::binary("qzsim"), "--data", folder.path().string()});
  qzt::RunResult r = qzt::run(args, folder.path());
  return {r.exit_code, r.output};
}

// The scenario stored in a map file of the folder.
scenario mapScenario(const simt::GameFolder& folder, const std::string& file) {
  std::vector<uint8_t> bytes = qzt::readFile(folder / file);
  scenario s = {};
  if (bytes.size() == sizeof(save_map_image))
    std::memcpy(&s, bytes.data() + offsetof(save_map_image, scn), sizeof(s));
  return s;
}

TEST(Qzsim, EveryKitMapRunsAYear) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  for (const simt::kit_map_name& m : simt::kit_map_names) {
    std::string map = (folder / (std::string(m.name) + ".map")).string();
    scenario s = mapScenario(folder, std::string(m.name) + ".map");
    sim_run start = runSim(folder, {"--map", map, "--ticks", "0"});
    ASSERT_EQ(start.exit_code, 0) << start.output;
    EXPECT_EQ(start.get("year"), s.start_year) << m.name;
    sim_run r = runSim(folder, {"--map", map, "--ticks", "9600"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.get("year"), s.start_year + 1) << m.name;
    EXPECT_EQ(r.get("month"), 0) << m.name;
    EXPECT_EQ(r.get("week"), 0) << m.name;
    EXPECT_EQ(r.get("tick"), 0) << m.name;
    // An empty city earns nothing and pays only the governor's salary, twelve times.
    EXPECT_EQ(r.get("treasury"), s.funds - 12 * salary_by_rank[s.custom_rank]) << "difficulty 3 of a new player, " << m.name;
    EXPECT_EQ(r.get("population"), 0);
    EXPECT_EQ(r.get("buildings"), 0);
    // No walker comes out; only the seagulls, herds and flotsam of the scenario start are there.
    int ambient = 0;
    for (int i = 0; i < SCN_FISHING_POINTS; i++)
      ambient += s.fishing_points.x[i] > 0;
    for (int i = 0; i < SCN_HERD_POINTS; i++)
      ambient += s.herd_points.x[i] > 0 ? (s.climate == 1 ? 8 : s.climate == 2 ? 12 : 10) : 0;
    if (s.flotsam_enabled && s.river_entry.x != -1 && s.river_entry.y != -1 && s.river_exit.x != -1 &&
        s.river_exit.y != -1)
      ambient += 20;
    EXPECT_EQ(start.get("figures"), ambient) << m.name;
    EXPECT_EQ(r.get("figures"), ambient) << m.name;
    EXPECT_EQ(r.get("ticks_run"), 9600);
    EXPECT_GT(r.get("ticks_per_second"), 0);
    uint32_t a = (uint32_t)start.get("random_a"), b = (uint32_t)start.get("random_b");
    for (int i = 0; i < 9600; i++) {
      a = randomStep(a);
      b = randomStep(b);
    }
    EXPECT_EQ((uint32_t)r.get("random_a"), a) << m.name;
    EXPECT_EQ((uint32_t)r.get("random_b"), b) << m.name;
    EXPECT_EQ(jsonText(r.output, "state_hash").size(), 16u);
    EXPECT_NE(jsonText(r.output, "state_hash"), jsonText(start.output, "state_hash"));
  }
}

TEST(Qzsim, SameStartSameTicksSameState) {
  simt::GameFolder folder;
  std::string map = (folder / "river120.map").string();
  sim_run one = runSim(folder, {"--map", map, "--ticks", "5000"});
  sim_run two = runSim(folder, {"--map", map, "--ticks", "5000"});
  ASSERT_EQ(one.exit_code, 0) << one.output;
  EXPECT_EQ(jsonText(one.output, "state_hash"), jsonText(two.output, "state_hash"));
}

TEST(Qzsim, BlankMapOfEverySizeRunsAYear) {
  simt::GameFolder folder;
  for (const char* size : {"40", "60", "80", "100", "120", "160", "0", "5"}) {
    sim_run start = runSim(folder, {"--blank", size, "--ticks", "0"});
    sim_run r = runSim(folder, {"--blank", size, "--ticks", "9600"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.get("year"), -499) << size;
    EXPECT_EQ(r.get("month"), 0);
    EXPECT_EQ(r.get("treasury"), 1000) << size;
    uint32_t a = (uint32_t)start.get("random_a");
    for (int i = 0; i < 9600; i++)
      a = randomStep(a);
    EXPECT_EQ((uint32_t)r.get("random_a"), a) << size;
  }
}

TEST(Qzsim, TreasuryScalesByTheDifficultyOfTheSettingsFile) {
  simt::GameFolder folder;
  scenario s = mapScenario(folder, "coast60.map");
  const int32_t percent[] = {300, 200, 150, 100, 75};
  for (int d = 0; d < 5; d++) {
    static settings_record record;
    std::memset(&record, 0, sizeof(record));
    record.difficulty = d;
    record.game_speed = 80;
    qzt::writeFile(folder / "qz.inf", &record, sizeof(record));
    sim_run r = runSim(folder, {"--map", (folder / "coast60.map").string(), "--ticks", "100"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.get("treasury"), s.funds * percent[d] / 100) << "difficulty " << d;
  }
  sim_run blank = runSim(folder, {"--blank", "80"});
  EXPECT_EQ(blank.get("treasury"), 750);
}

TEST(Qzsim, WrittenMapHoldsTheStateAndReadsBackByteForByte) {
  simt::GameFolder folder;
  std::string out = (folder / "written.map").string();
  sim_run r = runSim(folder, {"--map", (folder / "river80.map").string(), "--ticks", "321", "--write-map", out});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::vector<uint8_t> bytes = qzt::readFile(out);
  ASSERT_EQ(bytes.size(), 211692u);
  uint32_t file_a;
  std::memcpy(&file_a, bytes.data() + offsetof(save_map_image, random_a), 4);
  EXPECT_EQ(file_a, (uint32_t)r.get("random_a"));
  // Read back and written again, in this process with the same image index: the same bytes.
  ASSERT_EQ(gfxLoadImageIndex(), 1);
  ASSERT_EQ(saveReadMap("written.map"), 0);
  ASSERT_EQ(saveWriteMap("again.map"), 0);
  EXPECT_EQ(qzt::readFile(folder / "again.map"), bytes);
  // And the runner starts a game on it.
  sim_run again = runSim(folder, {"--map", out, "--ticks", "9600"});
  ASSERT_EQ(again.exit_code, 0) << again.output;
  EXPECT_EQ(again.get("year"), mapScenario(folder, "river80.map").start_year + 1);
}

// The runner numbers the tiles' images from the data set's index as the game does: a road, the
// grass beside it and a prefecture in the saved game and the dump fall in their image groups.
TEST(Qzsim, SavedGamesAndDumpsHoldTheGamesImageNumbers) {
  simt::GameFolder folder;
  qzt::writeText(folder / "road.txt", "build road 0 20 39 20\nbuild prefecture 10 19\n");
  sim_run r = runSim(folder, {"--blank", "40", "--script", (folder / "road.txt").string(), "--ticks", "100", "--save",
                              (folder / "road.sav").string(), "--dump", (folder / "dump").string()});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  static image_index_header index;
  std::vector<uint8_t> sg2 = qzt::readFile(folder / "qz.sg2");
  ASSERT_GE(sg2.size(), sizeof(index));
  std::memcpy(&index, sg2.data(), sizeof(index));
  std::vector<uint8_t> dumped = qzt::readFile(folder / "dump" / "map_image_id");
  ASSERT_EQ(dumped.size(), sizeof(map_image_id));
  ASSERT_EQ(saveReadGame("road.sav"), 0);
  EXPECT_EQ(std::memcmp(dumped.data(), map_image_id, sizeof(map_image_id)), 0);
  const struct {
    int x, y, group, kinds;
    const char* what;
  } tiles[] = {{5, 20, 112, 60, "road"}, {5, 5, 10, 60, "grass"}, {10, 19, 64, 1, "prefecture"}};
  for (const auto& t : tiles) {
    const int image = map_image_id[mapOffset(t.x, t.y)];
    EXPECT_GE(image, index.image_groups[t.group]) << t.what;
    EXPECT_LT(image, index.image_groups[t.group] + t.kinds) << t.what;
  }
}

// A folder, a pipe or a device named as the map, the saved game or the script is refused at
// once (a pipe would block the read and a device never end); a number with a blank around it
// is no number.
TEST(Qzsim, InputsThatAreNoFilesAreRefused) {
  simt::GameFolder folder;
  qzt::fs::create_directory(folder / "folder.map");
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  const std::string blank40[] = {"--blank", "40"};
  for (const char* option : {"--map", "--load", "--script"})
    for (const std::string& input : {(folder / "folder.map").string(), (folder / "pipe").string(), std::string("/dev/zero")}) {
      std::vector<std::string> args = {option, input};
      if (std::string(option) == "--script")
        args.insert(args.end(), std::begin(blank40), std::end(blank40));
      args.insert(args.begin(), {qzt::binary("qzsim"), "--data", folder.path().string()});
      qzt::RunResult r = qzt::run(args, folder.path(), {}, 20);
      EXPECT_EQ(r.exit_code, 2) << option << " " << input << ": " << r.output;
      EXPECT_NE(r.output.find("is a folder, a pipe or a device, not a file"), std::string::npos) << r.output;
    }
  for (const char* ticks : {" 5", "5 ", "\t5"}) {
    sim_run r = runSim(folder, {"--blank", "40", "--ticks", ticks});
    EXPECT_EQ(r.exit_code, 2) << "[" << ticks << "]";
  }
}

TEST(Qzsim, FailuresPrintTheLogsErrorLine) {
  simt::GameFolder folder;
  std::vector<uint8_t> bytes = qzt::readFile(folder / "river40.map");
  bytes.resize(1000);
  qzt::writeFile(folder / "cut.map", bytes.data(), bytes.size());
  sim_run cut = runSim(folder, {"--map", (folder / "cut.map").string(), "--ticks", "10"});
  EXPECT_EQ(cut.exit_code, 1);
  EXPECT_NE(cut.output.find("ERR:Map file has the wrong size"), std::string::npos) << cut.output;
  EXPECT_EQ(cut.output.find("\"tick\""), std::string::npos);
  sim_run missing = runSim(folder, {"--map", (folder / "none.map").string()});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.output.find("ERR:"), std::string::npos) << missing.output;
  sim_run unwritable = runSim(folder, {"--blank", "40", "--write-map", (folder / "no/such/folder.map").string()});
  EXPECT_EQ(unwritable.exit_code, 1);
  EXPECT_NE(unwritable.output.find("ERR:"), std::string::npos) << unwritable.output;
  // Command lines that describe no run.
  const std::vector<std::vector<std::string>> bad = {
      {"--blank", "50"}, {"--blank", "40", "--map", "x.map"}, {"--ticks", "10"}, {"--blank", "40", "--ticks", "-1"},
      {"--blank", "40", "--ticks"}, {"--blank", "40", "--frobnicate", "1"}, {"--blank", "1x"},
  };
  for (const std::vector<std::string>& args : bad) {
    sim_run r = runSim(folder, args);
    EXPECT_EQ(r.exit_code, 2) << args[0] << " " << args[1];
    EXPECT_NE(r.output.find("usage: qzsim"), std::string::npos);
  }
  qzt::RunResult no_data = qzt::run({qzt::binary("qzsim"), "--blank", "40"}, folder.path());
  EXPECT_EQ(no_data.exit_code, 2);
  // Without the building model no game starts.
  qzt::fs::remove(folder / "qz_model.txt");
  sim_run no_model = runSim(folder, {"--blank", "40"});
  EXPECT_EQ(no_model.exit_code, 1);
  EXPECT_NE(no_model.output.find("ERR:Exited QZ, could not load model."), std::string::npos) << no_model.output;
}

} // namespace
