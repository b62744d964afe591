// test_qzsim_script.cpp: the headless city runner's script of constructions on a kit map: roads,
// plots, a prefecture, fountains, a well, a park, a statue, a turned view, the treasury floor and
// a fort under a clear land; the JSON results and the dumped state blocks; bad scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "map/bld.h"
#include "map/map.h"
#include "qz_test.h"
#include "sim/city.h"
#include "sim/qzsim.h"

namespace {

// The river40 map's playable block starts at this grid offset.
constexpr int32_t RIVER40_START = 9943;
int32_t tileOffset(int x, int y) { return RIVER40_START + x + MAP_GRID_SIZE * y; }

// The kit's unit costs of the constructions the script uses.
constexpr int COST_ROAD = 4, COST_CLEAR = 2, COST_PLOT = 10, COST_PARK = 12, COST_STATUE = 12;
constexpr int COST_PREFECTURE = 30, COST_FOUNTAIN = 15, COST_WELL = 5, COST_SCHOOL = 50, COST_FORT = 1000;

const char* const city_script = R"(# A small neighbourhood east of the river.
build road 22 20 36 20          # line 2: the main street, 15 tiles
build road 29 21 29 25          # a side street: 5 tiles
build housing 23 21 27 22       # ten plots south of the main street
build housing 23 18 27 19       # eight plots north of it: trees stand on two tiles
build prefecture 28 21
build fountain 30 21
build fountain 24 23
build well 26 23
build park 31 22 33 23          # line 10: six tiles
build small_statue 34 21
build prefecture 24 20          # on the street: refused
rotate                          # orientation 2: the release tile is the footprint's east corner
build school 37 23
rotate left
treasury -5000
build well 37 30                # refused at the treasury floor
treasury 3000
build well 37 30
build fort_legionaries 32 35
build clear 30 32 38 38         # holds the fort and six shrubs: question 14
answer no
ticks 50                        # the weekly sweep makes the new buildings stand
)";

// The JSON object of the script line's result.
std::string resultOf(const std::string& json, int line) {
  std::string key = "{\"line\": " + std::to_string(line) + ",";
  size_t from = json.find(key);
  if (from == std::string::npos)
    return "";
  return json.substr(from, json.find('}', from) - from + 1);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

template <typename T> T cell(const std::vector<uint8_t>& block, int32_t index) {
  T v{};
  if ((index + 1) * sizeof(T) <= block.size())
    std::memcpy(&v, block.data() + index * sizeof(T), sizeof(T));
  return v;
}

building recordOf(const std::vector<uint8_t>& block, int32_t id) { return cell<building>(block, id); }

TEST(QzsimScript, ACityOnAKitMap) {
  qzt::ScratchDir dir("qz-script");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  qzt::writeText(dir / "city.txt", city_script);
  qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "river40.map").string(),
                               "--script", (dir / "city.txt").string(), "--dump", (dir / "dump").string()},
                              dir.path());
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string& json = r.output;

  // The charges, construction by construction.
  EXPECT_TRUE(has(resultOf(json, 2), "\"preview_cost\": 60, \"cost\": 60, \"tiles\": 15")) << resultOf(json, 2);
  EXPECT_TRUE(has(resultOf(json, 3), "\"cost\": 20, \"tiles\": 5"));
  EXPECT_TRUE(has(resultOf(json, 4), "\"cost\": 100, \"tiles\": 10"));
  EXPECT_TRUE(has(resultOf(json, 4), "\"created\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]"));
  EXPECT_TRUE(has(resultOf(json, 5), "\"cost\": 80, \"tiles\": 8"));
  EXPECT_TRUE(has(resultOf(json, 6), "\"cost\": 30,"));
  EXPECT_TRUE(has(resultOf(json, 7), "\"warnings\": [38]")); // no reservoir reaches the fountain
  EXPECT_TRUE(has(resultOf(json, 10), "\"cost\": 72, \"tiles\": 6"));
  EXPECT_TRUE(has(resultOf(json, 12), "\"cost\": 0,"));
  EXPECT_TRUE(has(resultOf(json, 12), "\"warnings\": [2], \"created\": []"));
  EXPECT_TRUE(has(resultOf(json, 14), "\"cost\": 50,"));
  EXPECT_TRUE(has(resultOf(json, 14), "\"warnings\": [11]")); // no road touches it
  EXPECT_TRUE(has(resultOf(json, 17), "\"warnings\": [3], \"created\": []"));
  EXPECT_TRUE(has(resultOf(json, 19), "\"cost\": 5,"));
  EXPECT_TRUE(has(resultOf(json, 20), "\"cost\": 1000,"));
  EXPECT_TRUE(has(resultOf(json, 20), "\"warnings\": [42]")); // no barracks trains its soldiers
  // The question waits: nothing charged yet; the plan shows the fort and its ground marked.
  EXPECT_TRUE(has(resultOf(json, 21), "\"cost\": 0,"));
  EXPECT_TRUE(has(resultOf(json, 21), "\"question\": 14"));
  EXPECT_TRUE(has(resultOf(json, 22), "\"answer\": \"no\", \"cost\": 12, \"tiles\": 6, \"question\": 0"));
  const int spent_before_floor = 15 * COST_ROAD + 5 * COST_ROAD + 18 * COST_PLOT + COST_PREFECTURE +
                                 2 * COST_FOUNTAIN + COST_WELL + 6 * COST_PARK + COST_STATUE + COST_SCHOOL;
  EXPECT_TRUE(has(resultOf(json, 14), "\"treasury\": " + std::to_string(5000 - spent_before_floor)));
  const int treasury = 3000 - COST_WELL - COST_FORT - 6 * COST_CLEAR;
  EXPECT_TRUE(has(json, "\"treasury\": " + std::to_string(treasury) + ",")) << json;
  // The run's warnings, the two rotations' notices among them.
  EXPECT_TRUE(has(json, "\"warnings\": [38, 38, 2, 1, 11, 1, 3, 42]")) << json;

  // The state blocks.
  const qzt::fs::path dump = dir / "dump";
  std::vector<uint8_t> terrain = qzt::readFile(dump / "map_terrain");
  std::vector<uint8_t> ids = qzt::readFile(dump / "map_building_id");
  std::vector<uint8_t> records = qzt::readFile(dump / "buildings");
  std::vector<uint8_t> cities = qzt::readFile(dump / "city_records");
  ASSERT_EQ(terrain.size(), 2u * MAP_GRID_CELLS);
  ASSERT_EQ(ids.size(), 2u * MAP_GRID_CELLS);
  ASSERT_EQ(records.size(), sizeof(building) * BUILDING_COUNT);
  ASSERT_EQ(cities.size(), sizeof(city_record) * CITY_RECORD_COUNT);
  EXPECT_EQ(cell<city_record>(cities, 1).treasury, treasury);
  EXPECT_EQ(cell<city_record>(cities, 1).ledger_construction_this_year,
            spent_before_floor + COST_WELL + COST_FORT + 6 * COST_CLEAR);
  for (int x = 22; x <= 36; x++)
    EXPECT_TRUE(cell<uint16_t>(terrain, tileOffset(x, 20)) & TERRAIN_ROAD) << x;
  for (int y = 21; y <= 25; y++)
    EXPECT_TRUE(cell<uint16_t>(terrain, tileOffset(29, y)) & TERRAIN_ROAD) << y;
  for (int y = 22; y <= 23; y++)
    for (int x = 31; x <= 33; x++)
      EXPECT_EQ(cell<uint16_t>(terrain, tileOffset(x, y)) & TERRAIN_NOT_CLEAR, TERRAIN_PARK) << x << "," << y;
  // The plots, the prefecture, the fountains, the well and the statue stand where they were put.
  struct Standing {
    int x, y, type, size;
  } standing[] = {{23, 21, BUILDING_HOUSE_0, 1}, {27, 22, BUILDING_HOUSE_0, 1}, {28, 21, BUILDING_PREFECTURE, 1},
                  {30, 21, BUILDING_FOUNTAIN, 1}, {24, 23, BUILDING_FOUNTAIN, 1}, {26, 23, BUILDING_WELL, 1},
                  {34, 21, BUILDING_SMALL_STATUE, 1}, {36, 23, BUILDING_SCHOOL, 2}, {32, 35, BUILDING_FORT, 3}};
  for (const Standing& s : standing) {
    SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
    int16_t id = cell<int16_t>(ids, tileOffset(s.x, s.y));
    ASSERT_TRUE(bldIdValid(id));
    building b = recordOf(records, id);
    EXPECT_EQ(b.type, s.type);
    EXPECT_EQ(b.x, s.x);
    EXPECT_EQ(b.y, s.y);
    EXPECT_EQ(b.alive, BUILDING_STATE_IN_USE);
    EXPECT_EQ(cell<int16_t>(ids, tileOffset(s.x + s.size - 1, s.y + s.size - 1)), id);
    EXPECT_EQ(cell<uint16_t>(terrain, tileOffset(s.x, s.y)) & TERRAIN_BUILDING, TERRAIN_BUILDING);
  }
  EXPECT_EQ(cell<int16_t>(ids, tileOffset(24, 18)), 0); // a tree stood there
  EXPECT_EQ(cell<int16_t>(ids, tileOffset(35, 23)), 0); // west of the school
  // The fort stays after the answer no; the shrubs in the rectangle are gone, the one beside it not.
  EXPECT_EQ(cell<uint16_t>(terrain, tileOffset(30, 32)) & TERRAIN_SHRUB, 0);
  EXPECT_TRUE(cell<uint16_t>(terrain, tileOffset(29, 32)) & TERRAIN_SHRUB);
  EXPECT_TRUE(bldIdValid(cell<int16_t>(ids, tileOffset(35, 34)))); // the fort's ground
  EXPECT_EQ(cell<int32_t>(qzt::readFile(dump / "view_orientation"), 0), 0);
}

TEST(QzsimScript, BadScriptsAreRefusedWithTheirLine) {
  qzt::ScratchDir dir("qz-script-bad");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  struct Case {
    const char* script;
    int exit_code;
    const char* message;
  } cases[] = {
      {"ticks 5\nbuild castle 3 3\n", 2, ":2: unknown construction type castle"},
      {"build road 3\n", 2, ":1: build takes TYPE X Y or TYPE X1 Y1 X2 Y2"},
      {"build road 3 x\n", 2, "bad tile coordinate x"},
      {"rotate twice\n", 2, "rotate takes nothing, right or left"},
      {"dance\n", 2, "unknown command dance"},
      {"answer maybe\n", 2, "answer takes yes or no"},
      {"wages 101\n", 2, "wages takes a rate 0..100"},
      {"build well 45 3\n", 1, "line 1: a tile lies outside the 40x40 map"},
      {"answer yes\n", 1, "line 1: no question waits for an answer"},
      {"build fort_javelin 32 35\nbuild clear 32 35 34 37\nticks 1\n", 1, "line 3: question 14 waits for its answer"},
      {"build fort_javelin 32 35\nbuild clear 32 35 34 37\n", 1, "the script ends while question 14 waits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    qzt::writeText(dir / "bad.txt", c.script);
    qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "river40.map").string(),
                                 "--script", (dir / "bad.txt").string()},
                                dir.path());
    EXPECT_EQ(r.exit_code, c.exit_code) << r.output;
    EXPECT_TRUE(has(r.output, c.message)) << r.output;
  }
  qzt::RunResult missing = qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--blank", "40", "--script",
                                     (dir / "none.txt").string()},
                                    dir.path());
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_TRUE(has(missing.output, "cannot read the script")) << missing.output;
}

// A line may take QZSIM_LINE_MAX bytes and no more; a script the system cannot read is refused
// at the line the read failed on, not run as far as it got.
TEST(QzsimScript, LongLinesAndReadErrorsAreRefused) {
  qzt::ScratchDir dir("qz-script-read");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  auto runScript = [&](const std::string& path) {
    return qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--blank", "40", "--script", path}, dir.path());
  };
  std::string longest = "ticks 1 #";
  longest.resize(QZSIM_LINE_MAX, 'x');
  qzt::writeText(dir / "longest.txt", "ticks 1\n" + longest + "\n" + longest);
  qzt::RunResult fits = runScript((dir / "longest.txt").string());
  EXPECT_EQ(fits.exit_code, 0) << fits.output;
  qzt::writeText(dir / "long.txt", "ticks 1\n" + longest + "x\nticks 1\n");
  qzt::RunResult too_long = runScript((dir / "long.txt").string());
  EXPECT_EQ(too_long.exit_code, 2);
  EXPECT_TRUE(has(too_long.output, "long.txt:2: line longer than 1024 bytes")) << too_long.output;
  // A file of the process table that opens for reading and fails every read (when the user may
  // open it at all).
  const char* failing = "/proc/self/clear_refs";
  if (std::FILE* f = std::fopen(failing, "rb")) {
    std::fclose(f);
    qzt::RunResult error = runScript(failing);
    EXPECT_EQ(error.exit_code, 2);
    EXPECT_TRUE(has(error.output, "clear_refs:1: read error")) << error.output;
  }
}

TEST(QzsimScript, TypeNamesAreUniqueAndInTypeOrder) {
  for (size_t i = 0; i < qzsim_type_name_count; i++) {
    const qzsim_type_name& row = qzsim_type_names[i];
    EXPECT_EQ(qzsimTypeByName(row.name), row.type) << row.name;
    if (i > 0) {
      EXPECT_LT(qzsim_type_names[i - 1].type, row.type) << row.name;
    }
    for (size_t j = 0; j < i; j++)
      EXPECT_STRNE(qzsim_type_names[j].name, row.name);
  }
  EXPECT_EQ(qzsimTypeByName("55"), BUILDING_PREFECTURE);
  EXPECT_EQ(qzsimTypeByName("0"), 0);
  EXPECT_EQ(qzsimTypeByName("130"), 0);
  EXPECT_EQ(qzsimTypeByName("5x"), 0);
}

TEST(QzsimScript, DumpBlocksHaveUniqueNames) {
  for (size_t i = 0; i < qzsim_dump_block_count; i++) {
    EXPECT_GT(qzsim_dump_blocks[i].length, 0u) << qzsim_dump_blocks[i].name;
    for (size_t j = 0; j < i; j++)
      EXPECT_STRNE(qzsim_dump_blocks[j].name, qzsim_dump_blocks[i].name);
  }
}

} // namespace
