// test_ed_empire_run.cpp: the empire editor run headless from qzedit's start by mouse and keys,
// in both kit languages: the tools menu opens it, a trade city is picked by a right press and
// dragged, marble is added to the goods it sells through the goods list, its trade levels are
// changed in the city trade window, the empire is saved and then the map. The saved empire file
// holds the move and the trade, and a game that qzsim starts on the map trades with those limits.
// The unsaved-data warning shows until the save. QZ_ED_SHOTS_DIR keeps the captures of the edit
// mode, the goods list, the trade window and the saved empire for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "qz_test.h"
#include "sim/emp.h"

namespace {

namespace fs = std::filesystem;

constexpr int CITY = 1;             // the kit's first empire: Capua, a trade city on route 1
constexpr int WHEAT = 1, MARBLE = 12;
constexpr int DROP_X = 300, DROP_Y = 260; // where the city is dragged to, at scroll 0

struct Script {
  std::vector<std::string> lines;
  int frame = 5;
  void at(int f, const std::string& line) { lines.push_back(std::to_string(f) + " " + line); }
  void click(int x, int y, int wait = 10) {
    at(frame, "move " + std::to_string(x) + " " + std::to_string(y));
    at(frame + 5, "click " + std::to_string(x) + " " + std::to_string(y));
    frame += wait;
  }
  void rclick(int x, int y) {
    at(frame, "move " + std::to_string(x) + " " + std::to_string(y));
    at(frame + 5, "rclick " + std::to_string(x) + " " + std::to_string(y));
    frame += 10;
  }
  void drag(int x0, int y0, int x1, int y1) {
    at(frame, "move " + std::to_string(x0) + " " + std::to_string(y0));
    at(frame + 5, "ldown " + std::to_string(x0) + " " + std::to_string(y0));
    frame += 7;
    for (int k = 1; k <= 4; k++, frame += 2)
      at(frame, "move " + std::to_string(x0 + (x1 - x0) * k / 4) + " " + std::to_string(y0 + (y1 - y0) * k / 4));
    at(frame, "lup " + std::to_string(x1) + " " + std::to_string(y1));
    frame += 5;
  }
  int mark() const { return frame - 1; }
  std::string text() const {
    std::string t;
    for (const std::string& l : lines)
      t += l + "\n";
    return t;
  }
};

struct Marks {
  int edit = 0, list = 0, trade = 0, unsaved = 0, saved = 0, end = 0;
};

// At 800 x 600: the tool strip at (15, 484), the property panel at (223, 486), the city trade
// window's buttons from (96, 92).
Script editorScript(const empire_object& city, Marks* m) {
  Script s;
  s.click(150, 63);  // the new-map list's first row
  s.click(240, 12);  // Tools
  s.click(300, 140); // the empire map
  s.click(65, 543);  // edit
  s.frame += 25;     // the list's click guard runs out
  const int cx = city.x + city.width / 2 + 16, cy = city.y + city.height / 2 + 16;
  s.rclick(cx, cy);
  s.drag(cx, cy, DROP_X, DROP_Y);
  m->edit = s.mark();
  s.click(536 + 30 * 4, 551);     // the fifth goods sold slot
  m->list = s.mark();
  s.click(500, 224 + 20 * MARBLE + 9, 30); // marble; then the click guard
  s.click(573, 523);                      // the trade window
  for (int k = 0; k < 2; k++)
    s.click(146 + 50 * (MARBLE - 9), 263); // marble: two levels up
  s.click(146 + 50 * (WHEAT - 1), 193);   // wheat: one level up
  m->trade = s.mark();
  s.rclick(400, 400);
  m->unsaved = s.mark();
  s.click(169, 533); // save the empire
  m->saved = s.mark();
  s.click(169, 573); // back to the city
  s.click(25, 12);   // File
  s.click(50, 84);   // save map
  for (int k = 0; k < 7; k++, s.frame += 3)
    s.at(s.frame, "key BACK");
  s.at(s.frame, "text rho");
  s.frame += 10;
  s.at(s.frame, "key ENTER");
  m->end = s.frame + 15;
  return s;
}

const empire_object* objectsOf(const std::vector<uint8_t>& file) {
  return reinterpret_cast<const empire_object*>(file.data() + EMP_HEADER_SIZE);
}

int levelOf(const empire_object& o, int r) {
  for (int k = 0; k < 3; k++)
    if (o.amount_level_masks[k] & (1u << r))
      return 3 - k;
  return 0;
}

// The route limits qzsim's report gives the trade city on the route: 15 numbers, goods 1..15.
std::vector<int> routeLimits(const std::string& report, int route) {
  const std::string key = "\"route\": " + std::to_string(route) + ", ";
  size_t at = report.find(key);
  if (at == std::string::npos || (at = report.find("\"limits\": [", at)) == std::string::npos)
    return {};
  const char* p = report.c_str() + at + std::strlen("\"limits\": [");
  std::vector<int> out;
  for (int r = 0; r < 15; r++) {
    char* end = nullptr;
    out.push_back((int)std::strtol(p, &end, 10));
    p = end + 1;
  }
  return out;
}

void keepShot(const fs::path& shots, int frame, const std::string& name, const std::string& lang) {
  capt::keepFrame(shots, frame, "QZ_ED_SHOTS_DIR", "ed_empire_" + name + "_" + lang + ".png");
}

class EdEmpireRun : public ::testing::TestWithParam<const char*> {};

TEST_P(EdEmpireRun, ACityMovedAndItsTradeChangedIsTheEmpireANewGameTradesWith) {
  const std::string lang = GetParam();
  qzt::ScratchDir dir{"qz-ed-empire-run"};
  ASSERT_TRUE(qzt::copyKitData(dir.path(), lang));
  const std::vector<uint8_t> before = qzt::readFile(dir / EMP_FILE_CUSTOM);
  ASSERT_EQ(before.size(), (size_t)EMP_FILE_SIZE);
  const empire_object city = objectsOf(before)[CITY];
  ASSERT_EQ(city.city_kind, EMPIRE_CITY_TRADE);
  ASSERT_EQ(city.sells[4], 0);
  ASSERT_EQ(levelOf(city, WHEAT), 2);
  ASSERT_EQ(levelOf(city, MARBLE), 0);

  Marks m;
  const Script script = editorScript(city, &m);
  qzt::writeText(dir / "script.txt", script.text());
  char frames[160];
  std::snprintf(frames, sizeof frames, "%d-%d,%d-%d,%d-%d,%d-%d,%d-%d", m.edit - 6, m.edit, m.list - 6, m.list,
                m.trade - 6, m.trade, m.unsaved - 6, m.unsaved, m.saved - 6, m.saved);
  qzt::RunResult r = qzt::run({qzt::binary("qzedit")}, dir.path(),
                              {{"QZ_PLATFORM", "headless"},
                               {"QZ_FRAMES", std::to_string(m.end)},
                               {"QZ_SCRIPT", (dir / "script.txt").string()},
                               {"QZ_CAPTURE", (dir / "shots").string()},
                               {"QZ_CAPTURE_FRAMES", frames},
                               {"QZ_WINDOW_LOG", (dir / "windows.txt").string()}},
                              120);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const capt::WindowLog log = capt::readWindowLog(dir / "windows.txt");
  for (int w : {21, 15, 36, 16})
    EXPECT_NE(std::find(log.windows.begin(), log.windows.end(), w), log.windows.end()) << "window " << w;
  ASSERT_FALSE(log.windows.empty());
  EXPECT_EQ(log.windows.back(), 1);

  // The saved empire: the city where it was dropped, marble sold, the levels changed.
  const std::vector<uint8_t> after = qzt::readFile(dir / EMP_FILE_CUSTOM);
  ASSERT_EQ(after.size(), (size_t)EMP_FILE_SIZE);
  const empire_object& edited = objectsOf(after)[CITY];
  EXPECT_EQ(edited.x, DROP_X - city.width / 2 - 16);
  EXPECT_EQ(edited.y, DROP_Y - city.height / 2 - 16);
  EXPECT_EQ(edited.sells[4], MARBLE);
  EXPECT_EQ(levelOf(edited, WHEAT), 3);
  EXPECT_EQ(levelOf(edited, MARBLE), 2);

  // A game on the saved map trades with the edited city's limits.
  ASSERT_TRUE(fs::exists(dir / "rho.map"));
  qzt::RunResult sim =
      qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "rho.map").string(), "--ticks", "1"},
               dir.path(), {}, 120);
  ASSERT_EQ(sim.exit_code, 0) << sim.output;
  const std::vector<int> limits = routeLimits(sim.output, city.route_id);
  ASSERT_EQ(limits.size(), 15u) << sim.output;
  EXPECT_EQ(limits[WHEAT - 1], 40);
  EXPECT_EQ(limits[MARBLE - 1], 25);

  const fs::path shots = dir / "shots";
  for (auto [frame, name] : std::map<int, std::string>{
           {m.edit, "edit"}, {m.list, "goods_list"}, {m.trade, "city_trade"}, {m.saved, "saved"}}) {
    EXPECT_TRUE(capt::captureAt(shots, frame).ok()) << name;
    keepShot(shots, frame, name, lang);
  }
  // The warning's corner changes once the empire is saved.
  const capt::Capture unsaved = capt::captureAt(shots, m.unsaved), saved = capt::captureAt(shots, m.saved);
  ASSERT_TRUE(unsaved.ok() && saved.ok());
  EXPECT_FALSE(unsaved.same(38, 38, saved, 38, 38, 160, 24));
  EXPECT_TRUE(unsaved.same(300, 100, saved, 300, 100, 100, 100)) << "the map itself stays";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EdEmpireRun, ::testing::Values("zh", "en"));

} // namespace
