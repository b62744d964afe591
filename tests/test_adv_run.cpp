// test_adv_run.cpp: the advisors in the whole program run headless from start-up with clicks and
// keys: every page opened by its key, by the side panel and by the bar, in both kit languages,
// with the bar's highlight in the captures; and in a small town laid out by mouse on a map with a
// road, the wage, a labour priority, the tax rate and a festival chosen by mouse, found in the
// month's autosave: the labour shares, the ledger and the festival held for its god.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/file.h"
#include "map/bld.h"
#include "map/map.h"
#include "platform/plat.h"
#include "qz_test.h"
#include "run_script.h"
#include "view_test.h"
#include "sim/city.h"
#include "sim/god.h"
#include "sim/labor.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "ui/side.h"
#include "ui/side_build.h"
#include "ui/ui_window.h"
#include "view/view.h"

namespace {

namespace fs = std::filesystem;
using capt::Capture;

using runs::OX;
using runs::OY;
using runs::PANEL_X;
using runs::Script;
using runs::startUp;

class AdvRun : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qzt::copyKitData(dir_.path()));
    if (!fs::exists(dir_ / "qz.sg2"))
      GTEST_SKIP() << "the data kit writes no image index yet";
  }
  // The settings a player left: the monthly autosave on, the fastest game.
  void writeSettings() {
    settings_record s;
    sysSettingsDefaults(&s);
    s.autosave_monthly = 1;
    s.game_speed = 100;
    qzt::writeFile(dir_ / "qz.inf", &s, sizeof s);
  }
  qzt::RunResult run(const Script& script, int frames, bool capture) {
    qzt::writeText(dir_ / "script.txt", script.text());
    std::vector<std::pair<std::string, std::string>> env = {
        {"QZ_PLATFORM", "headless"},
        {"QZ_FRAMES", std::to_string(frames)},
        {"QZ_SCRIPT", (dir_ / "script.txt").string()},
        {"QZ_WINDOW_LOG", (dir_ / "windows.txt").string()},
        {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}};
    if (capture)
      env.push_back({"QZ_CAPTURE", (dir_ / "shots").string()});
    return qzt::run({qzt::binary("qz")}, dir_.path(), env, 240);
  }
  // With QZ_ADV_SHOTS_DIR set, the captures of the frames named are copied there as
  // "NAME_frame_N.png" (for a person to look at).
  void keepShots(const std::string& name, const std::vector<int>& frames) {
    const char* folder = std::getenv("QZ_ADV_SHOTS_DIR");
    if (!folder || !*folder)
      return;
    for (int f : frames) {
      const fs::path file = capt::framePathAt(dir_ / "shots", f);
      if (!file.empty())
        fs::copy_file(file, fs::path(folder) / (name + "_" + file.filename().string()), fs::copy_options::overwrite_existing);
    }
  }
  bool keepingShots() const { return std::getenv("QZ_ADV_SHOTS_DIR") != nullptr; }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const std::string& line : qzt::readLines(dir_ / "status.txt"))
      if (line.find("ERR:") != std::string::npos)
        out.push_back(line);
    return out;
  }
  qzt::ScratchDir dir_{"qz-adv-run"};
};

// ============================================================================
// Every page by its key, by the side panel and by the bar
// ============================================================================

class AdvRunPages : public AdvRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(AdvRunPages, EveryPageOpensByItsKeyTheSidePanelAndTheBar) {
  const std::string language = GetParam();
  if (language != "zh") {
    qzt::RunResult kit = qzt::run({qzt::binary("qzkit"), dir_.str()}, dir_.path(), {{"QZ_KIT_LANG", language}});
    ASSERT_EQ(kit.exit_code, 0) << kit.output;
  }
  // The mouse help off: the bar's tooltips would rise over the captured pages.
  settings_record st;
  sysSettingsDefaults(&st);
  st.tooltip_level = 0;
  qzt::writeFile(dir_ / "qz.inf", &st, sizeof st);
  Script s;
  startUp(&s, 2); // coast60, the list's third file
  // Each advisor by its key (from the city, then from the page before), its key again back to the
  // city, and the side panel's button, which opens the advisor chosen last.
  static const char* const keys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};
  int key_frame[13] = {}, side_frame[13] = {};
  s.frame = 200;
  // A page shows a few frames after its key or click (the next presentation); the mouse waits
  // off the pages so that no row is hovered.
  for (int a = 1; a <= 12; a++) {
    s.then(20, std::string("key ") + keys[a - 1]);
    key_frame[a] = s.frame;
    s.then(15, std::string("key ") + keys[a - 1]);
    s.press(8, PANEL_X + 7 + 35, 24 + 155 + 11);
    s.then(2, "move 760 580");
    side_frame[a] = s.frame;
  }
  // The bar goes through the pages; its last button returns to the city.
  for (int a = 0; a < 12; a++)
    s.click(15, OX + 12 + 48 * a + 20, OY + 440 + 20);
  const int bar_frame = s.frame - 11 * 15;
  s.click(15, OX + 12 + 48 * 12 + 20, OY + 440 + 20);
  const int frames = s.frame + 20;
  qzt::RunResult r = run(s, frames, true);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(errors().empty()) << errors().front();

  // After the scenario list: the city, the advisors by the first key, then for each advisor the
  // city by its key again and the advisors by the side panel, and the city by the bar.
  const capt::WindowLog log = capt::readWindowLog(dir_ / "windows.txt");
  std::vector<int> windows;
  for (size_t i = 0; i < log.windows.size(); i++)
    if (log.frames[i] >= 150)
      windows.push_back(log.windows[i]);
  std::vector<int> expected = {1, 7};
  for (int a = 1; a <= 12; a++)
    expected.insert(expected.end(), {1, 7});
  expected.push_back(1);
  EXPECT_EQ(windows, expected);

  std::vector<int> kept;
  for (int a = 1; a <= 12; a++)
    kept.push_back(key_frame[a] + 12);
  keepShots("pages_" + language, kept);
  auto byKey = [&](int a) { return capt::captureAt(dir_ / "shots", key_frame[a] + 12); };
  auto bySide = [&](int a) { return capt::captureAt(dir_ / "shots", side_frame[a] + 15); };
  auto byBar = [&](int a) { return capt::captureAt(dir_ / "shots", bar_frame + 15 * (a - 1) + 12); };
  std::vector<Capture> pages;
  for (int a = 1; a <= 12; a++) {
    pages.push_back(byKey(a));
    ASSERT_TRUE(pages.back().ok()) << a;
    ASSERT_EQ(pages.back().w, 800u);
  }
  // The bar highlights the page's own button and no other: button i looks the same on every page
  // but the one whose button it is.
  for (int a = 1; a <= 12; a++)
    for (int i = 0; i < 13; i++) {
      const int other = a == 1 ? 2 : 1;
      const bool same = pages[a - 1].same(OX + 12 + 48 * i, OY + 441, pages[other - 1], OX + 12 + 48 * i, OY + 441, 40,
                                          40);
      EXPECT_EQ(same, i != a - 1 && i != other - 1) << "page " << a << " button " << i;
    }
  // Each built page draws its own panel and title; the trade and imperial ones show the frame alone.
  for (int a = 1; a <= 12; a++)
    for (int b = a + 1; b <= 12; b++) {
      if ((a == 3 || a == 5) && (b == 3 || b == 5))
        continue;
      EXPECT_FALSE(pages[a - 1].same(OX + 60, OY + 12, pages[b - 1], OX + 60, OY + 12, 100, 20)) << a << " " << b;
    }
  // The side panel and the bar open the same pages as the keys.
  for (int a = 1; a <= 12; a++) {
    EXPECT_TRUE(bySide(a).same(0, 0, pages[a - 1], 0, 0, 800, 600)) << a;
    EXPECT_TRUE(byBar(a).same(OX, OY, pages[a - 1], OX, OY, 640, 480)) << a;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, AdvRunPages, ::testing::Values("zh", "en"));

// ============================================================================
// The choices by mouse in a small town
// ============================================================================

// Where the mouse goes for a tile and for the build menu's rows, worked out on the same start of
// the same map as the game makes it.
struct Layout {
  int ok = 0;
  int tile_x[60][60] = {};
  int tile_y[60][60] = {};
  int row_y[13][30] = {}; // by menu 1..12: the screen y of the k-th offered row's middle
};

void planLayout(const fs::path& dir, Layout* out) {
  char cwd[FILE_PATH_MAX];
  platGetcwd(cwd, sizeof cwd);
  platChdir(dir.c_str());
  fileTakeStartDirectory();
  const int32_t saved_type = game_type;
  game_type = 2;
  if (gfxLoadImageIndex() == 1 && scnStartMission("road60")) {
    gfxSetScreenSize(800, 600);
    viewt::layOutExpandedCity();
    for (int y = 0; y < 60; y++)
      for (int x = 0; x < 60; x++) {
        if (viewFindGridOffset(mapOffset(x, y)) != 1)
          continue;
        out->tile_x[y][x] = view_origin_x + 60 * (map_query_x - view_camera_column) - ((map_query_y & 1) ? 30 : 0) + 29;
        out->tile_y[y][x] = view_origin_y + 15 * (map_query_y - view_camera_row);
      }
    sideUpdateBuildAvailability();
    for (int menu = 1; menu <= 12; menu++) {
      const int count = sideCountAvailable(menu);
      for (int k = 0; k < count && k < 30; k++)
        out->row_y[menu][k] = build_menu_y_by_count[count] + BUILD_MENU_ROWS_TOP + 24 * k + 10;
    }
    out->ok = 1;
  }
  viewClearGrid();
  game_type = saved_type;
  platChdir(cwd);
  fileTakeStartDirectory();
}

// The row of a type in a build menu (its place among the offered items), -1 when not offered.
int rowOf(int menu, int type) {
  int row = 0;
  for (int item = sideNextAvailableItem(menu, -1); item >= 0; item = sideNextAvailableItem(menu, item), row++)
    if (build_menu_items[menu - 1][item] == type)
      return row;
  return -1;
}

TEST_F(AdvRun, TheChoicesByMouseTakeEffectInTheTown) {
  // A blank 60 x 60 map with a road across it from the entry at (59, 30).
  qzt::writeText(dir_ / "road.txt", "build road 0 30 59 30\n");
  qzt::RunResult map = qzt::run({qzt::binary("qzsim"), "--data", dir_.str(), "--blank", "60", "--script",
                                 (dir_ / "road.txt").string(), "--write-map", (dir_ / "road60.map").string()},
                                dir_.path());
  ASSERT_EQ(map.exit_code, 0) << map.output;
  writeSettings();
  static Layout layout;
  layout = {};
  planLayout(dir_.path(), &layout);
  ASSERT_EQ(layout.ok, 1);
  const int prefecture_row = rowOf(11, BUILDING_PREFECTURE), engineer_row = rowOf(10, BUILDING_ENG_POST),
            forum_row = rowOf(9, BUILDING_FORUM);
  ASSERT_GE(prefecture_row, 0);
  ASSERT_GE(engineer_row, 0);
  ASSERT_GE(forum_row, 0);
  auto onScreen = [&](int x, int y) {
    const int mx = layout.tile_x[y][x], my = layout.tile_y[y][x];
    EXPECT_TRUE(mx > 20 && mx < PANEL_X - 20 && my > 50 && my < 580) << "tile " << x << ", " << y;
    return std::to_string(mx) + " " + std::to_string(my);
  };

  Script s;
  // The map's row in the list: the map files sorted as the list shows them.
  std::vector<std::string> maps;
  for (const auto& e : fs::directory_iterator(dir_.path()))
    if (e.path().extension() == ".map")
      maps.push_back(e.path().stem().string());
  std::sort(maps.begin(), maps.end());
  const int map_row = static_cast<int>(std::find(maps.begin(), maps.end(), "road60") - maps.begin());
  startUp(&s, map_row);
  // A category button of the panel, then the row of its menu.
  // A category button by its place in the panel.
  auto category = [&](int dx, int dy) { s.press(20, PANEL_X + dx + 19, 24 + dy + 13); };
  auto menuRow = [&](int menu, int row) { s.click(20, PANEL_X - 258 + 128, layout.row_y[menu][row]); };
  auto tileClick = [&](int x, int y) {
    s.then(12, "move " + onScreen(x, y));
    s.then(3, "ldown " + onScreen(x, y));
    s.then(2, "lup " + onScreen(x, y));
  };
  s.frame = 220;
  category(13, 277); // housing: the plots at once
  s.then(12, "move " + onScreen(27, 31));
  s.then(3, "ldown " + onScreen(27, 31));
  s.then(3, "move " + onScreen(31, 32));
  s.then(3, "move " + onScreen(35, 32));
  s.then(3, "lup " + onScreen(35, 32));
  category(63, 385);
  menuRow(11, prefecture_row);
  for (int x : {24, 26, 28, 30})
    tileClick(x, 29);
  category(13, 385);
  menuRow(10, engineer_row);
  for (const auto& [x, y] : {std::pair{32, 29}, std::pair{34, 29}, std::pair{23, 31}, std::pair{25, 31}})
    tileClick(x, y);
  category(113, 349);
  menuRow(9, forum_row);
  tileClick(37, 31);
  s.then(12, "rclick 300 300"); // the construction is put down
  s.then(5, "move 300 320");
  // Two months for the people to come.
  s.then(1600, "key 1");
  for (int k = 0; k < 5; k++)
    s.click(10, OX + 182 + 12, OY + 354 + 12); // the wage up
  s.click(15, 400, OY + 77 + 25 * LABOR_ENGINEERING + 11); // the engineers' row
  s.click(15, OX + 178 + 13, OY + 221 + 13); // priority 1
  s.then(15, "key -");
  for (int k = 0; k < 3; k++)
    s.click(10, OX + 204 + 12, OY + 70 + 12); // the tax rate up
  s.then(15, "key 9");
  s.click(15, OX + 102 + 150, OY + 280 + 10); // the festival
  s.click(15, OX + 70 + 100 * GOD_WAR + 40, OY + 96 + 45);
  s.press(15, OX + 358 + 17, OY + 317 + 17); // OK
  s.then(20, "rclick 300 300");
  // The pages once more, the town two months old, for a person to look at.
  std::vector<int> kept;
  if (keepingShots())
    for (const char* key : {"1", "2", "4", "6", "7", "8", "9", "0", "-", "="}) {
      s.then(12, std::string("key ") + key);
      kept.push_back(s.frame + 6);
    }
  if (keepingShots())
    s.then(12, "key =");
  const int frames = s.frame + 2 * 800 + 400;
  qzt::RunResult r = run(s, frames, keepingShots());
  keepShots("town", kept);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(errors().empty()) << errors().front();
  std::vector<int> windows;
  const capt::WindowLog log = capt::readWindowLog(dir_ / "windows.txt");
  for (size_t i = 0; i < log.windows.size(); i++)
    if (log.frames[i] > 200)
      windows.push_back(log.windows[i]);
  windows.resize(std::min<size_t>(windows.size(), 12));
  EXPECT_EQ(windows, (std::vector<int>{6, 1, 6, 1, 6, 1, 7, 42, 7, 43, 7, 1}));

  // The autosave of the last month end.
  char cwd[FILE_PATH_MAX];
  platGetcwd(cwd, sizeof cwd);
  platChdir(dir_.str().c_str());
  fileTakeStartDirectory();
  ASSERT_EQ(gfxLoadImageIndex(), 1);
  const int loaded = saveReadGame("last.sav");
  platChdir(cwd);
  fileTakeStartDirectory();
  ASSERT_EQ(loaded, 0);
  const city_record& c = cityPlayed();
  int prefectures = 0, engineers = 0, forums = 0;
  for (const building& b : buildings) {
    prefectures += b.alive && b.type == BUILDING_PREFECTURE;
    engineers += b.alive && b.type == BUILDING_ENG_POST;
    forums += b.alive && b.type == BUILDING_FORUM;
  }
  EXPECT_EQ(prefectures, 4);
  EXPECT_EQ(engineers, 4);
  EXPECT_EQ(forums, 1);
  ASSERT_GT(c.population, 0);
  // The wage and the tax rate as set; the labour shares by the priority: the engineers have all
  // they need while the town is short of workers.
  EXPECT_EQ(c.wages, 35);
  EXPECT_EQ(c.tax_rate, 10);
  const labor_category_row& eng = c.labor_categories[LABOR_ENGINEERING];
  EXPECT_EQ(eng.priority, 1);
  EXPECT_GT(eng.needed, 0);
  EXPECT_EQ(eng.allocated, eng.needed);
  EXPECT_GT(c.workers_needed, 0) << "the town is short of workers";
  EXPECT_LT(c.labor_categories[LABOR_PREFECTURES].allocated, c.labor_categories[LABOR_PREFECTURES].needed);
  // The festival for Mars was paid from the treasury into the sundries and held.
  EXPECT_EQ(c.festival_size, 0);
  EXPECT_EQ(c.festival_god, GOD_WAR);
  EXPECT_GE(c.ledger_sundries_this_year, 10);
  EXPECT_LT(c.god_months_since_festival[GOD_WAR], c.god_months_since_festival[GOD_FARM]);
  EXPECT_LE(c.months_since_festival, 2);
}

} // namespace
