// test_qzsim_military.cpp: the headless runner's town on the coast map (without its wolves) with
// a fort of mounted soldiers and a barracks: the legion raised in peace, an uprising launched by
// the script, the legion sent out to meet it, the warriors broken and gone, and the military in
// the report.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "qz_test.h"
#include "sim/save.h"
#include "sim/scn.h"

namespace {

// The farming town of the coast map (roads from the entry, plots, wells, temples, markets), a
// street north of it with a fort of mounted soldiers, a barracks by the houses, and prefects
// and engineers to keep them from burning and falling down.
std::string townScript() {
  std::string s =
      "treasury 100000\n"
      "build road 59 30 57 30\n"
      "build road 57 31 57 40\n"
      "build road 14 40 56 40\n"
      "build road 14 48 56 48\n"
      "build road 24 56 56 56\n"
      "build road 24 41 24 55\n"
      "build road 34 41 34 55\n"
      "build road 44 41 44 55\n"
      "build wheat_farm 14 41\n"
      "build wheat_farm 14 45\n"
      "build granary 18 41\n"
      "build market 22 41\n";
  for (int x0 : {25, 35, 45}) {
    for (int y : {41, 46, 49, 54})
      s += "build housing " + std::to_string(x0) + " " + std::to_string(y) + " " + std::to_string(x0 + 8) + " " +
           std::to_string(y + 1) + "\n";
    for (int wx : {x0 + 2, x0 + 6})
      for (int wy : {43, 45, 51, 53})
        s += "build well " + std::to_string(wx) + " " + std::to_string(wy) + "\n";
  }
  s += "build small_temple_farm 25 44\n"
       "build small_temple_ship 35 44\n"
       "build small_temple_commerce 45 44\n"
       "build market 45 52\n"
       "build road 40 30 56 30\n"
       "build fort_mounted 44 32\n"
       "build barracks 54 41\n"
       "build prefecture 55 39\n"
       "build engineers_post 56 39\n"
       "build prefecture 40 29\n"
       "build engineers_post 45 29\n"
       "ticks 19200\n";
  return s;
}

// The text of the report's "military" object.
std::string military(const std::string& json) {
  size_t at = json.find("\"military\": {");
  if (at == std::string::npos)
    return "";
  size_t end = json.find("]}", json.find("\"armies\": [", at));
  return json.substr(at, end == std::string::npos ? std::string::npos : end + 2 - at);
}

// The number after "key": in the text, -1 when missing.
long long number(const std::string& text, const std::string& key, size_t from = 0) {
  size_t at = text.find("\"" + key + "\": ", from);
  return at == std::string::npos ? -1 : std::stoll(text.substr(at + key.size() + 4));
}

// The coast map with its herd points unset: the wolves that graze by the town and the fort
// would bite the people and the horsemen, which is no part of raising a legion or meeting an
// uprising.
void writeCoastWithoutHerds(const qzt::ScratchDir& dir) {
  std::vector<uint8_t> map = qzt::readFile(dir / "coast60.map");
  ASSERT_EQ(map.size(), sizeof(save_map_image));
  const size_t points = offsetof(save_map_image, scn) + offsetof(scenario, herd_points);
  std::memset(map.data() + points, 0xff, sizeof(scenario::herd_points)); // every x and y -1
  qzt::writeFile(dir / "coast60_calm.map", map.data(), map.size());
}

class QzsimMilitary : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qzt::copyKitData(dir.path()));
    writeCoastWithoutHerds(dir);
  }

  qzt::RunResult runTown(const std::string& tail) {
    qzt::writeText(dir / "town.txt", townScript() + tail);
    return qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "coast60_calm.map").string(), "--script",
                     (dir / "town.txt").string(), "--ticks", "0"},
                    dir.path());
  }

  qzt::ScratchDir dir{"qz-military-town"};
};

TEST_F(QzsimMilitary, TheFortRaisesItsLegionInPeace) {
  qzt::RunResult r = runTown("");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::string m = military(r.output);
  ASSERT_FALSE(m.empty()) << r.output;
  EXPECT_EQ(number(m, "soldiers"), 16) << m;
  EXPECT_EQ(number(m, "enemies"), 0) << m;
  EXPECT_EQ(number(m, "invasions"), 0) << m;
  size_t legion = m.find("\"legions\": [");
  EXPECT_EQ(number(m, "legion", legion), 1) << m;
  EXPECT_EQ(number(m, "type", legion), 12) << m;
  EXPECT_EQ(number(m, "members", legion), 16) << m;
  EXPECT_EQ(number(m, "at_fort", legion), 1) << m;
  EXPECT_NE(m.find("\"armies\": []"), std::string::npos) << m;
}

TEST_F(QzsimMilitary, AnUprisingMeetsTheLegionBreaksAndIsGone) {
  const std::string war =
      "invade 0 10 8 0\n" // ten warriors at a random invasion point
      "ticks 1500\n"
      "legion 1 44 27\n"; // out of the fort to meet them
  qzt::RunResult battle = runTown(war + "ticks 500\n");
  ASSERT_EQ(battle.exit_code, 0) << battle.output;
  std::string m = military(battle.output);
  size_t armies = m.find("\"armies\": [");
  ASSERT_NE(armies, std::string::npos) << battle.output;
  EXPECT_GT(number(m, "enemies") + number(m, "dying"), 0) << m;
  EXPECT_GT(number(m, "soldiers"), 0) << m;
  EXPECT_GT(number(m, "routed", armies), 0) << "the warriors have broken: " << m;
  size_t legion = m.find("\"legions\": [");
  EXPECT_EQ(number(m, "at_fort", legion), 0) << m;
  EXPECT_NE(battle.output.find("\"invade\": 0, \"amount\": 10, \"entry\": "), std::string::npos) << battle.output;
  EXPECT_NE(battle.output.find("\"legion\": 1, \"at_fort\": 0, \"deploy\": [44, 27]"), std::string::npos)
      << battle.output;

  qzt::RunResult after = runTown(war + "ticks 1500\n");
  ASSERT_EQ(after.exit_code, 0) << after.output;
  m = military(after.output);
  EXPECT_EQ(number(m, "enemies"), 0) << m;
  EXPECT_EQ(number(m, "dying"), 0) << m;
  EXPECT_NE(m.find("\"armies\": []"), std::string::npos) << "the army's record is freed: " << m;
  EXPECT_GT(number(m, "soldiers"), 0) << m;
  EXPECT_LT(number(m, "soldiers"), 16) << "the battle cost the legion men: " << m;
  EXPECT_EQ(number(m, "invasions"), 1) << m;

  qzt::RunResult again = runTown(war + "ticks 1500\n");
  EXPECT_EQ(again.output.substr(again.output.find("\"state_hash\"")).substr(0, 32),
            after.output.substr(after.output.find("\"state_hash\"")).substr(0, 32))
      << "the same script, the same war";
}

TEST_F(QzsimMilitary, BadMilitaryLinesAreRefused) {
  for (const char* line : {"invade 12 10", "invade 0", "invade 0 10 9", "legion 7 10 10", "legion 1 north", "legion 1 fort 3"}) {
    qzt::RunResult r = runTown(std::string(line) + "\n");
    EXPECT_EQ(r.exit_code, 2) << line << ": " << r.output;
  }
  qzt::RunResult r = runTown("legion 1 60 10\n");
  EXPECT_EQ(r.exit_code, 1) << "a tile off the map: " << r.output;
}

} // namespace
