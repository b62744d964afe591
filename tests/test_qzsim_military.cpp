// test_qzsim_military.cpp: the headless runner's town on the coast map (without its wolves) with
// a fort of mounted soldiers and a barracks: the legion raised in peace, an uprising launched by
// the script, the legion sent out to meet it, the warriors broken and gone, the military in the
// report, and the legion taken into the empire's service and sent to a distant battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "qz_test.h"
#include "sim/msg.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "coast_maps.h"
#include "town_script.h"

namespace {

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

class QzsimMilitary : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qzt::copyKitData(dir.path()));
    ASSERT_TRUE(qzt::writeCalmCoastMap(dir.path()));
  }

  qzt::RunResult runTown(const std::string& tail, const char* map = "calm.map", const std::string& dump = "") {
    qzt::writeText(dir / "town.txt", qzt::coastTownScript() + tail);
    std::vector<std::string> args = {qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / map).string(),
                                     "--script", (dir / "town.txt").string(), "--ticks", "0"};
    if (!dump.empty())
      args.insert(args.end(), {"--dump", dump});
    return qzt::run(args, dir.path());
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

// The types of the city's messages in the dump's message log, by posting number.
std::vector<int> messageTypes(const qzt::fs::path& dump) {
  std::vector<uint8_t> log = qzt::readFile(dump / "city_messages");
  std::vector<std::pair<int, int>> posted; // sequence, type
  for (size_t at = 0; at + sizeof(city_message) <= log.size(); at += sizeof(city_message)) {
    city_message m;
    std::memcpy(&m, log.data() + at, sizeof(m));
    if (m.type)
      posted.push_back({m.sequence, m.type});
  }
  std::sort(posted.begin(), posted.end());
  std::vector<int> types;
  for (const auto& p : posted)
    types.push_back(p.second);
  return types;
}

TEST_F(QzsimMilitary, ALegionInTheEmpiresServiceWinsADistantBattle) {
  ASSERT_TRUE(qzt::writeBattleMap(dir.path(), 10)); // ten against the legion's sixteen
  qzt::RunResult r =
      runTown("send_legions\nlegion 1 service\nticks 900\nsend_legions\nsend_legions\nticks 30000\n", "battle.map",
              (dir / "dump").string());
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // Not called for yet, then called: the untrained horsemen count one each and march six months;
  // once they are on their way no call waits.
  EXPECT_NE(r.output.find("{\"line\": 62, \"send_legions\": 0, \"strength\": 0, \"months\": 0}"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("{\"line\": 63, \"legion\": 1, \"service\": 1, \"legions_in_service\": 1}"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("{\"line\": 65, \"send_legions\": 1, \"strength\": 16, \"months\": 6}"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("{\"line\": 66, \"send_legions\": 0,"), std::string::npos) << r.output;
  // The call for troops, the battle won and the legions home again, in the city's message log.
  std::vector<int> types = messageTypes(dir / "dump");
  auto at = [&](int type) { return std::find(types.begin(), types.end(), type) - types.begin(); };
  ASSERT_LT(at(30), at(87)) << ::testing::PrintToString(types);
  ASSERT_LT(at(87), at(89)) << ::testing::PrintToString(types);
  EXPECT_LT(at(89), static_cast<long>(types.size()));
  std::string m = military(r.output);
  size_t legion = m.find("\"legions\": [");
  EXPECT_EQ(number(m, "at_fort", legion), 1) << m;
}

TEST_F(QzsimMilitary, BadMilitaryLinesAreRefused) {
  for (const char* line : {"invade 12 10", "invade 0", "invade 0 10 9", "legion 7 10 10", "legion 1 north", "legion 1 fort 3",
                           "legion 1 service 2", "send_legions 1"}) {
    qzt::RunResult r = runTown(std::string(line) + "\n");
    EXPECT_EQ(r.exit_code, 2) << line << ": " << r.output;
  }
  qzt::RunResult r = runTown("legion 1 60 10\n");
  EXPECT_EQ(r.exit_code, 1) << "a tile off the map: " << r.output;
}

} // namespace
