// test_qzsim_undo.cpp: the undo button through the city runner's script on a kit map: every kind
// of construction built and taken back leaves the map byte for byte as a run that never built
// it; the refunds; the undo refused after 500 ticks and after a turn of the view.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "map/con_line.h"
#include "map/map.h"
#include "qz_test.h"
#include "sim/save.h"

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string resultOf(const std::string& json, int line) {
  std::string key = "{\"line\": " + std::to_string(line) + ",";
  size_t from = json.find(key);
  if (from == std::string::npos)
    return "";
  return json.substr(from, json.find('}', from) - from + 1);
}

// A west bank tile of the river40 map from which a bridge crosses, found as the preview finds it.
bool findCrossing(const qzt::fs::path& map_file, int* bx, int* by) {
  auto image = std::make_unique<save_map_image>();
  if (saveLoadMapImage(map_file.string().c_str(), image.get()) != 1)
    return false;
  mapSetPlayableBlock(40, 40);
  std::memcpy(map_terrain, image->terrain, sizeof(map_terrain));
  std::memset(map_sprite, 0, sizeof(map_sprite));
  for (int y = 5; y < 35; y++)
    for (int x = 0; x < 40; x++) {
      conFindBridge(x, y);
      if (bridge_end != 0 && bridge_direction == 2) {
        *bx = x;
        *by = y;
        return true;
      }
    }
  return false;
}

TEST(QzsimUndo, EveryConstructionTakenBackLeavesTheMapAsIfNeverBuilt) {
  qzt::ScratchDir dir("qz-undo");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  int bx = 0, by = 0;
  ASSERT_TRUE(findCrossing(dir / "river40.map", &bx, &by));
  const std::string bridge = "build low_bridge " + std::to_string(bx) + " " + std::to_string(by) + "\n";
  // What stays: a street, a prefecture whose undo a turn of the view cancelled.
  const std::string kept_start = "build road 22 20 36 20\n"   // 1
                                 "ticks 501\n"                // 2
                                 "undo\n";                    // 3: the 500 ticks are over
  const std::string kept_rotate = "build prefecture 28 21\n"  // 4
                                  "rotate\n"                  // 5
                                  "undo\n"                    // 6: the turn cancelled it
                                  "rotate left\n";            // 7
  const std::string undone = "build housing 23 21 27 22\n"    // 8
                             "ticks 20\n"                     // 9
                             "undo\n"                         // 10
                             "build wall 24 26 30 26\n"       // 11
                             "undo\n"                         // 12
                             "build aqueduct 22 24 36 24\n"   // 13
                             "undo\n"                         // 14
                             "build reservoir 24 33 36 33\n"  // 15
                             "undo\n"                         // 16
                             "build gatehouse 30 19\n"        // 17: over the street
                             "undo\n"                         // 18
                             "build clear 20 21 38 24\n"      // 19: the prefecture
                             "ticks 20\n"                     // 20: the sweep runs, not the risk pass
                             "undo\n"                         // 21
                             "build park 31 22 33 23\n"       // 22
                             "undo\n" +                       // 23
                             bridge +                         // 24
                             "undo\n"                         // 25
                             "ticks 60\n";                    // 26: the undone records are freed
  qzt::writeText(dir / "undo.txt", kept_start + kept_rotate + undone);
  // The same time and turns without the constructions that were taken back. The cleared
  // prefecture waits for its undo from tick 21 to tick 40 of the week: the sweep at tick 40 runs,
  // the weekly risk pass at tick 44 (which ages only buildings in use) does not.
  qzt::writeText(dir / "plain.txt", kept_start + kept_rotate + "ticks 20\nticks 20\nticks 60\n");
  auto runScript = [&](const char* script, const char* dump) {
    return qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "river40.map").string(), "--script",
                     (dir / script).string(), "--dump", (dir / dump).string()},
                    dir.path());
  };
  qzt::RunResult undo = runScript("undo.txt", "dump_undo");
  ASSERT_EQ(undo.exit_code, 0) << undo.output;
  qzt::RunResult plain = runScript("plain.txt", "dump_plain");
  ASSERT_EQ(plain.exit_code, 0) << plain.output;
  const std::string& json = undo.output;

  EXPECT_TRUE(has(resultOf(json, 3), "\"undo\": 0, \"refund\": 0")) << resultOf(json, 3);
  EXPECT_TRUE(has(resultOf(json, 6), "\"undo\": 0, \"refund\": 0")) << resultOf(json, 6);
  // Each undo refunds exactly what its construction cost.
  for (int line : {8, 11, 13, 15, 17, 19, 22, 24}) {
    const std::string built = resultOf(json, line);
    size_t at = built.find("\"cost\": ");
    ASSERT_NE(at, std::string::npos) << built;
    const int cost = std::stoi(built.substr(at + 8));
    EXPECT_GT(cost, 0) << built;
    EXPECT_TRUE(has(resultOf(json, line + (line == 8 || line == 19 ? 2 : 1)),
                    "\"undo\": 1, \"refund\": " + std::to_string(cost) + ","))
        << built << " / " << resultOf(json, line + 1);
  }
  for (const char* grid : {"map_terrain", "map_building_id", "map_image_id", "map_edge", "map_bitfields", "map_aqueduct",
                           "map_sprite", "buildings"}) {
    EXPECT_TRUE(qzt::readFile(dir / "dump_undo" / grid) == qzt::readFile(dir / "dump_plain" / grid)) << grid;
  }
  EXPECT_TRUE(qzt::readFile(dir / "dump_undo" / "city_records") == qzt::readFile(dir / "dump_plain" / "city_records"));
}

} // namespace
