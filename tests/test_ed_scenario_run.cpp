// test_ed_scenario_run.cpp: the editor run headless from its start by clicks and the keypad only,
// in both kit languages: on a new 40 x 40 map two invasion points are put on the edge with the
// invasion-point tool, and the attributes panel opens the start conditions (start date and
// funds), two requests, an invasion from point 2, a demand change, a price change, a build menu
// without theatres and baths, and win criteria (a culture goal and a population goal); the map
// is saved through the map file dialog. On that map qzsim announces the request, brings the
// invasion from its point and changes the demand and the price at their dates; the game, started from the custom scenario list by
// clicks, offers neither theatre nor baths in its build menus and builds what their rows name;
// and the win check follows the criteria. QZ_ED_SHOTS_DIR keeps a capture of every dialog and of
// the game's build menus for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/sys_local.h"
#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"
#include "platform/plat.h"
#include "qz_test.h"
#include "run_script.h"
#include "view_test.h"
#include "sim/city.h"
#include "sim/msg.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "sim/trade.h"
#include "ui/side.h"
#include "ui/side_build.h"
#include "ui/ui_window.h"
#include "view/view.h"

namespace {

namespace fs = std::filesystem;

struct Script {
  std::vector<std::string> lines;
  std::map<std::string, int> shots; // a capture's name and its frame
  int frame = 5;
  void add(const std::string& verb, int x, int y) {
    lines.push_back(std::to_string(frame) + " " + verb + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void click(int x, int y) {
    add("move", x, y);
    frame += 3;
    add("click", x, y);
    frame += 7;
  }
  void rclick() {
    add("rclick", 400, 590);
    frame += 10;
  }
  // A press, the mouse moved up a few pixels every other frame past the map's edge, and the
  // release there.
  void dragUp(int x, int y0, int y1) {
    add("move", x, y0);
    frame += 3;
    add("ldown", x, y0);
    frame += 5;
    for (int y = y0 - 3; y >= y1; y -= 3, frame += 2)
      add("move", x, y);
    add("lup", x, y1);
    frame += 5;
  }
  // The keypad's digits and OK, its value box at (kx, ky).
  void keypad(int kx, int ky, std::initializer_list<int> digits) {
    for (int d : digits) {
      const int k = d == 0 ? 9 : d - 1;
      click(kx + (k == 9 ? 5 : 5 + 30 * (k % 3)) + 12, ky + 35 + 30 * (k / 3) + 12);
    }
    shot("keypad");
    click(kx + 62, ky + 137);
  }
  void shot(const std::string& name) {
    frame += 9;
    if (!shots.count(name))
      shots[name] = frame - 1;
  }
  std::string text() const {
    std::string t;
    for (const std::string& l : lines)
      t += l + "\n";
    return t;
  }
};

// At 800 x 600 the dialogs stand at the screen offset (80, 60).
constexpr int ATTR_X = 417;
int attrY(int row) { return 151 + 40 * row; }
constexpr int ENTRY0_X = 245, ENTRY0_Y = 114, ENTRY1_Y = 144; // rows 0 and 1 of an event list
constexpr int EDIT_Y = 224;                                  // the first field row of an entry editor
constexpr int EDIT_Y2 = 262;                                 // its second row
constexpr int INVASION_TOOL_X = 680, INVASION_TOOL_Y = 412;  // the side panel's invasion-point tool
constexpr int MENU_ROW_X = 468;
int pointRowY(int row) { return 162 + 110 + 24 * row + 10; } // a row of the menu of eight points

Script scenarioScript() {
  Script s;
  s.click(150, 63); // the new-map list's first row: 40 x 40
  // Invasion points 1 and 2 over the north-west and north-east edges, by the invasion-point
  // tool's menu of eight points.
  s.click(677, 50); // the minimap's top corner: the map's north corner comes into view
  s.click(INVASION_TOOL_X, INVASION_TOOL_Y);
  s.shot("invasion_points_menu");
  s.click(MENU_ROW_X, pointRowY(0));
  s.dragUp(300, 200, 40);
  s.click(INVASION_TOOL_X, INVASION_TOOL_Y);
  s.click(MENU_ROW_X, pointRowY(1));
  s.dragUp(450, 200, 40);
  s.shot("invasion_points");
  s.click(717, 158); // the side panel's attributes tab
  s.shot("attributes");
  // Start conditions: the start date and the funds.
  s.click(ATTR_X, attrY(0));
  s.click(467, 191); // start date
  s.shot("start_date");
  s.click(418, 175); // the year's magnitude
  s.keypad(240, 180, {1, 5, 0});
  s.rclick(); // back to the start conditions
  s.click(467, 231); // funds
  s.keypad(220, 116, {8, 0, 0, 0});
  s.shot("start_conditions");
  s.rclick();
  // Two requests: wheat in year +1, pottery in year +3.
  s.click(ATTR_X, attrY(2));
  s.click(ENTRY0_X, ENTRY0_Y);
  s.click(140, EDIT_Y);
  s.keypad(250, 50, {1});
  s.click(450, EDIT_Y);
  s.keypad(250, 100, {2, 0});
  s.click(560, EDIT_Y);
  s.shot("request_resources");
  s.click(300, 73); // wheat
  s.shot("request");
  s.click(430, 306); // OK
  s.click(ENTRY0_X, ENTRY1_Y);
  s.click(140, EDIT_Y);
  s.keypad(250, 50, {3});
  s.click(450, EDIT_Y);
  s.keypad(250, 100, {5});
  s.click(560, EDIT_Y);
  s.click(300, 353); // pottery
  s.rclick();        // as OK
  s.shot("requests");
  s.rclick();
  // An invasion: an enemy army of 20 in year +2.
  s.click(ATTR_X, attrY(4));
  s.click(ENTRY0_X, ENTRY0_Y);
  s.click(140, EDIT_Y);
  s.keypad(300, 100, {2});
  s.click(320, EDIT_Y);
  s.keypad(100, 100, {2, 0});
  s.click(500, EDIT_Y);
  s.click(250, 103); // an enemy army
  s.click(225, EDIT_Y2);
  s.shot("invasion_entries");
  s.click(600, 133); // from invasion point 2
  s.shot("invasion");
  s.click(440, 302); // OK
  s.shot("invasions");
  s.rclick();
  // A demand change: wheat on route 1 rises in year +2.
  s.click(ATTR_X, attrY(8));
  s.click(ENTRY0_X, ENTRY0_Y);
  s.click(140, EDIT_Y);
  s.keypad(200, 50, {2});
  s.click(380, EDIT_Y);
  s.click(150, 73); // wheat
  s.click(600, EDIT_Y);
  s.keypad(400, 50, {1});
  s.click(480, 264); // rise
  s.shot("demand_change");
  s.click(450, 302);
  s.shot("demand_changes");
  s.rclick();
  // A price change: wheat rises by 5 in year +4.
  s.click(ATTR_X, attrY(9));
  s.click(ENTRY0_X, ENTRY0_Y);
  s.click(140, EDIT_Y);
  s.keypad(200, 50, {4});
  s.click(380, EDIT_Y);
  s.click(150, 73);
  s.click(280, 264); // rise
  s.click(480, 264); // amount
  s.keypad(500, 50, {5});
  s.shot("price_change");
  s.click(450, 302);
  s.shot("price_changes");
  s.rclick();
  // The build menu without theatres (entry 9) and baths (21).
  s.click(ATTR_X, attrY(5));
  s.click(200, 151 + 20 * 8);
  s.click(399, 151 + 20 * 4);
  s.shot("allowed_buildings");
  s.rclick();
  // Win criteria: culture 30, no prosperity goal, and a population of 500.
  s.click(ATTR_X, attrY(6));
  s.click(436, 247);
  s.click(586, 207);
  s.keypad(300, 200, {3, 0});
  s.click(436, 447);
  s.click(586, 447);
  s.keypad(300, 200, {5, 0, 0});
  s.shot("win_criteria");
  s.rclick();
  // Special events: an earthquake, to look at.
  s.click(ATTR_X, attrY(7));
  s.click(96 + 250, 92 + 86);
  s.shot("special_events");
  s.rclick();
  s.shot("attributes_filled");
  // Save as "gamma".
  s.click(25, 12);
  s.click(50, 84);
  s.frame += 10;
  for (int i = 0; i < 7; i++) {
    s.lines.push_back(std::to_string(s.frame) + " key BACK");
    s.frame += 3;
  }
  s.lines.push_back(std::to_string(s.frame) + " text gamma");
  s.frame += 10;
  s.lines.push_back(std::to_string(s.frame) + " key ENTER");
  s.frame += 20;
  return s;
}

void keepShot(const fs::path& shots, int frame, const std::string& name, const std::string& lang) {
  capt::keepFrame(shots, frame, "QZ_ED_SHOTS_DIR", "ed_" + name + "_" + lang + ".png");
}

// The scenario made by clicks in a fresh copy of the kit's data set: qzedit run on the script,
// every dialog reached and captured, the map saved as "gamma.map".
void makeScenario(const qzt::ScratchDir& dir, const std::string& lang) {
  ASSERT_TRUE(qzt::copyKitData(dir.path(), lang));
  const Script script = scenarioScript();
  qzt::writeText(dir / "script.txt", script.text());
  std::string frames;
  for (const auto& [name, frame] : script.shots)
    frames += (frames.empty() ? "" : ",") + std::to_string(frame - 8) + "-" + std::to_string(frame);
  qzt::RunResult r = qzt::run({qzt::binary("qzedit")}, dir.path(),
                              {{"QZ_PLATFORM", "headless"},
                               {"QZ_FRAMES", std::to_string(script.frame + 10)},
                               {"QZ_SCRIPT", (dir / "script.txt").string()},
                               {"QZ_CAPTURE", (dir / "shots").string()},
                               {"QZ_CAPTURE_FRAMES", frames},
                               {"QZ_WINDOW_LOG", (dir / "windows.txt").string()}},
                              120);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const capt::WindowLog log = capt::readWindowLog(dir / "windows.txt");
  for (int w : {14, 15, 16, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 37})
    EXPECT_NE(std::find(log.windows.begin(), log.windows.end(), w), log.windows.end()) << "window " << w;
  const fs::path shots = dir / "shots";
  for (const auto& [name, frame] : script.shots) {
    EXPECT_TRUE(capt::captureAt(shots, frame).ok()) << name;
    keepShot(shots, frame, name, lang);
  }
  ASSERT_TRUE(fs::exists(dir / "gamma.map"));
}

// qzsim on the map after a number of ticks, its state dumped into the folder `out`.
void play(const qzt::ScratchDir& dir, int64_t ticks, const std::string& out) {
  qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "gamma.map").string(),
                               "--ticks", std::to_string(ticks), "--dump", (dir / out).string()},
                              dir.path(), {}, 120);
  ASSERT_EQ(r.exit_code, 0) << r.output;
}

template <typename T> std::vector<T> readRecords(const fs::path& file) {
  const std::vector<uint8_t> bytes = qzt::readFile(file);
  std::vector<T> v(bytes.size() / sizeof(T));
  if (!v.empty())
    std::memcpy(v.data(), bytes.data(), v.size() * sizeof(T));
  return v;
}

scenario readScenario(const fs::path& dump) {
  const std::vector<scenario> s = readRecords<scenario>(dump / "scenario_active");
  return s.size() == 1 ? s[0] : scenario{};
}

// The enemy soldiers alive in a dump, by the tile they were made on.
std::vector<std::pair<int, int>> invaders(const fs::path& dump) {
  std::vector<std::pair<int, int>> v;
  for (const figure& f : readRecords<figure>(dump / "figures"))
    if (f.state != FIGURE_STATE_FREE && f.type >= FIGURE_ENEMY_SPEAR_THROWER && f.type <= FIGURE_ENEMY_SPEAR_THROWER + 10)
      v.push_back({f.home_x, f.home_y});
  return v;
}

constexpr int64_t TICKS_PER_MONTH = 800;

class EdScenarioRun : public ::testing::TestWithParam<const char*> {
protected:
  qzt::ScratchDir dir_{"qz-ed-scenario"};
};

TEST_P(EdScenarioRun, ClicksAndTheKeypadMakeAScenarioThatTheRunnerPlays) {
  makeScenario(dir_, GetParam());
  if (HasFatalFailure())
    return;

  // The runner starts the saved map and plays its scenario.
  play(dir_, 0, "dump");
  if (HasFatalFailure())
    return;
  const scenario s = readScenario(dir_ / "dump");
  EXPECT_EQ(s.start_year < 0 ? -s.start_year : s.start_year, 150);
  EXPECT_EQ(s.funds, 8000);
  EXPECT_EQ(s.request_year[0], 1);
  EXPECT_EQ(s.request_amount[0], 20);
  EXPECT_EQ(s.request_resource[0], 1);
  EXPECT_EQ(s.request_year[1], 3);
  EXPECT_EQ(s.request_amount[1], 5);
  EXPECT_EQ(s.request_resource[1], 15);
  EXPECT_EQ(s.request_resource[2], 0);
  EXPECT_EQ(s.invasion_year[0], 2);
  EXPECT_EQ(s.invasion_amount[0], 20);
  EXPECT_EQ(s.invasion_type[0], 2);
  EXPECT_EQ(s.invasion_entry[0], 1) << "invasion point 2";
  EXPECT_EQ(s.demand_change_year[0], 2);
  EXPECT_EQ(s.demand_change_resource[0], 1);
  EXPECT_EQ(s.demand_change_route[0], 1);
  EXPECT_EQ(s.demand_change_rise[0], 1);
  EXPECT_EQ(s.price_change_year[0], 4);
  EXPECT_EQ(s.price_change_resource[0], 1);
  EXPECT_EQ(s.price_change_amount[0], 5);
  EXPECT_EQ(s.price_change_rise[0], 1);
  EXPECT_EQ(s.allowed_buildings[9], 0);
  EXPECT_EQ(s.allowed_buildings[21], 0);
  EXPECT_EQ(s.allowed_buildings[8], 1);
  EXPECT_EQ(s.goal_enabled[0], 1);
  EXPECT_EQ(s.goal_enabled[1], 0);
  EXPECT_EQ(s.goal_culture, 30);
  EXPECT_EQ(s.population_goal_enabled, 1);
  EXPECT_EQ(s.population_goal, 500);
  EXPECT_EQ(s.earthquake_severity, 1);
  // The two invasion points the tool put on the map's edge, the other six unset.
  auto onEdge = [&](int i) {
    const int x = s.invasion_points.x[i], y = s.invasion_points.y[i], last = s.map_width - 1;
    return x >= 0 && y >= 0 && (x == 0 || y == 0 || x == last || y == last);
  };
  EXPECT_TRUE(onEdge(0) && onEdge(1)) << s.invasion_points.x[0] << "," << s.invasion_points.y[0] << " "
                                      << s.invasion_points.x[1] << "," << s.invasion_points.y[1];
  EXPECT_NE(std::make_pair(s.invasion_points.x[0], s.invasion_points.y[0]),
            std::make_pair(s.invasion_points.x[1], s.invasion_points.y[1]));
  for (int i = 2; i < SCN_INVASION_POINTS; i++)
    EXPECT_EQ(s.invasion_points.x[i], -1) << "point " << i + 1;

  // The wheat request of year +1 is announced at the end of its month, not before: the month is
  // drawn at the start (the game starts at the year's first month, and a month is 800 ticks).
  const int64_t request_at = (12 + s.request_month[0]) * TICKS_PER_MONTH;
  play(dir_, request_at, "before_request");
  play(dir_, request_at + TICKS_PER_MONTH, "request");
  if (HasFatalFailure())
    return;
  EXPECT_EQ(readScenario(dir_ / "before_request").request_visible[0], 0);
  const scenario announced = readScenario(dir_ / "request");
  EXPECT_EQ(announced.request_visible[0], 1);
  EXPECT_EQ(announced.request_visible[1], 0) << "the pottery comes in year +3";
  int requests = 0;
  for (const city_message& m : readRecords<city_message>(dir_ / "request" / "city_messages"))
    requests += m.type == MESSAGE_REQUEST_GOODS;
  EXPECT_EQ(requests, 1);

  // The invasion of year +2 comes at the end of its month, from invasion point 2.
  const int64_t invasion_at = (24 + s.invasion_month[0]) * TICKS_PER_MONTH;
  play(dir_, invasion_at, "before_invasion");
  play(dir_, invasion_at + TICKS_PER_MONTH, "invasion");
  if (HasFatalFailure())
    return;
  EXPECT_TRUE(invaders(dir_ / "before_invasion").empty());
  const std::vector<std::pair<int, int>> came = invaders(dir_ / "invasion");
  EXPECT_FALSE(came.empty()) << "no invader came";
  const std::pair<int, int> point2 = {s.invasion_points.x[1], s.invasion_points.y[1]};
  for (const std::pair<int, int>& home : came)
    EXPECT_EQ(home, point2);

  // The demand for wheat on route 1 rises at the end of the change's month of year +2, and the
  // price of wheat by 5 at the end of its month of year +4.
  const int64_t demand_at = (24 + s.demand_change_month[0]) * TICKS_PER_MONTH;
  play(dir_, demand_at, "before_demand");
  play(dir_, demand_at + TICKS_PER_MONTH, "demand");
  const int64_t price_at = (48 + s.price_change_month[0]) * TICKS_PER_MONTH;
  play(dir_, price_at, "before_price");
  play(dir_, price_at + TICKS_PER_MONTH, "price");
  if (HasFatalFailure())
    return;
  const std::vector<int32_t> limits_before = readRecords<int32_t>(dir_ / "before_demand" / "route_limits");
  const std::vector<int32_t> limits = readRecords<int32_t>(dir_ / "demand" / "route_limits");
  ASSERT_EQ(limits.size(), size_t(EMP_ROUTES * RESOURCE_COUNT));
  ASSERT_EQ(limits_before.size(), limits.size());
  const size_t wheat_on_1 = 1 * RESOURCE_COUNT + RESOURCE_WHEAT;
  EXPECT_LT(limits_before[wheat_on_1], 40) << "room to rise";
  EXPECT_GT(limits[wheat_on_1], limits_before[wheat_on_1]);
  const std::vector<trade_price> prices_before = readRecords<trade_price>(dir_ / "before_price" / "trade_prices");
  const std::vector<trade_price> prices = readRecords<trade_price>(dir_ / "price" / "trade_prices");
  ASSERT_GT(prices.size(), size_t(RESOURCE_WHEAT));
  ASSERT_EQ(prices_before.size(), prices.size());
  EXPECT_EQ(prices[RESOURCE_WHEAT].import_price, prices_before[RESOURCE_WHEAT].import_price + 5);
  EXPECT_EQ(prices[RESOURCE_WHEAT].export_price, prices_before[RESOURCE_WHEAT].export_price + 5);
}

// In-process work on the game folder of the run, as a custom scenario's player: the start
// directory moved there and back, the settings' custom play on meanwhile (else a start plays
// the career's mission).
class InFolder {
public:
  explicit InFolder(const fs::path& dir) : custom_play_(settings.custom_play) {
    platGetcwd(cwd_, sizeof cwd_);
    platChdir(dir.c_str());
    fileTakeStartDirectory();
    settings.custom_play = 2;
  }
  ~InFolder() {
    settings.custom_play = custom_play_;
    platChdir(cwd_);
    fileTakeStartDirectory();
  }

private:
  char cwd_[FILE_PATH_MAX];
  int32_t custom_play_;
};

constexpr int MENU_HEALTH = 5, MENU_ENTERTAINMENT = 8;

// A build menu as the city window offers it: its types in row order.
std::vector<int32_t> offered(int32_t menu) {
  std::vector<int32_t> types;
  for (int32_t i = sideNextAvailableItem(menu, -1); i >= 0; i = sideNextAvailableItem(menu, i))
    types.push_back(build_menu_items[menu - 1][i]);
  return types;
}

// What the clicks of the build-menu run need, worked out on the same start of the same map.
struct MenuPlan {
  std::vector<int32_t> health, entertainment; // the types offered, in row order
  int clinic_row = -1, amphitheatre_row = -1;
  int clinic_x = 0, clinic_y = 0, amphitheatre_x = 0, amphitheatre_y = 0; // screen points of their tiles
};

// The screen point of a tile's middle, 0 when the view does not show it well inside.
std::pair<int, int> tilePoint(int x, int y) {
  if (viewFindGridOffset(mapOffset(x, y)) != 1)
    return {0, 0};
  const int sx = view_origin_x + 60 * (map_query_x - view_camera_column) - ((map_query_y & 1) ? 30 : 0) + 29;
  const int sy = view_origin_y + 15 * (map_query_y - view_camera_row);
  if (sx < 100 || sx > runs::PANEL_X - 100 || sy < 80 || sy > 500)
    return {0, 0};
  return {sx, sy};
}

MenuPlan planMenus(const fs::path& dir) {
  MenuPlan p;
  InFolder in(dir);
  const int32_t saved_type = game_type;
  game_type = 2;
  gfxSetScreenSize(800, 600);
  const int model = gfxAllocScreenCopyBuffer() && modelLoad() == 1;
  if (model && gfxLoadImageIndex() == 1 && scnStartMission("gamma")) {
    viewt::layOutExpandedCity();
    sideUpdateBuildAvailability();
    p.health = offered(MENU_HEALTH);
    p.entertainment = offered(MENU_ENTERTAINMENT);
    for (size_t i = 0; i < p.health.size(); i++)
      if (p.health[i] == BUILDING_CLINIC)
        p.clinic_row = static_cast<int>(i);
    for (size_t i = 0; i < p.entertainment.size(); i++)
      if (p.entertainment[i] == BUILDING_AMPITHEATRE)
        p.amphitheatre_row = static_cast<int>(i);
    // The tiles nearest two points well apart in the view: the clinic west, the amphitheatre east.
    int clinic_d = 1 << 30, amphitheatre_d = 1 << 30;
    for (int y = 2; y < map_view.map_height - 2; y++)
      for (int x = 2; x < map_view.map_width - 2; x++) {
        const auto [sx, sy] = tilePoint(x, y);
        if (!sx)
          continue;
        const int dc = std::abs(sx - 180) + std::abs(sy - 300), da = std::abs(sx - 420) + std::abs(sy - 300);
        if (dc < clinic_d) {
          clinic_d = dc;
          p.clinic_x = sx;
          p.clinic_y = sy;
        }
        if (da < amphitheatre_d) {
          amphitheatre_d = da;
          p.amphitheatre_x = sx;
          p.amphitheatre_y = sy;
        }
      }
  }
  viewClearGrid();
  gfxFreeScreenCopyBuffer();
  game_type = saved_type;
  return p;
}

int menuRowScreenY(int rows, int row) { return build_menu_y_by_count[rows] + BUILD_MENU_ROWS_TOP + 24 * row + 10; }

// The saved map started in the game from the main menu's custom scenario list by clicks: the
// health and entertainment menus offer every type but the baths and the theatre the scenario
// refuses, and what is put down from them are the types their rows name.
TEST_P(EdScenarioRun, TheGamesBuildMenusOfferOnlyTheAllowedTypes) {
  const std::string lang = GetParam();
  makeScenario(dir_, lang);
  if (HasFatalFailure())
    return;
  const MenuPlan p = planMenus(dir_.path());
  EXPECT_EQ(p.health, (std::vector<int32_t>{BUILDING_BARBER, BUILDING_CLINIC, BUILDING_HOSPITAL}));
  EXPECT_EQ(p.entertainment,
            (std::vector<int32_t>{BUILDING_AMPITHEATRE, BUILDING_COLLOSEUM, BUILDING_HIPPODROME, BUILDING_GLAD_PIT,
                                  BUILDING_LION_PIT, BUILDING_ART_PIT, BUILDING_CHAR_PIT}));
  ASSERT_GE(p.clinic_row, 0);
  ASSERT_GE(p.amphitheatre_row, 0);
  ASSERT_TRUE(p.clinic_x && p.amphitheatre_x);

  // The monthly autosave on and the fastest game, as a player may set them.
  settings_record settings_file;
  sysSettingsDefaults(&settings_file);
  settings_file.autosave_monthly = 1;
  settings_file.game_speed = 100;
  qzt::writeFile(dir_ / "qz.inf", &settings_file, sizeof settings_file);
  std::vector<std::string> maps;
  for (const auto& e : fs::directory_iterator(dir_.path()))
    if (e.path().extension() == ".map")
      maps.push_back(e.path().stem().string());
  std::sort(maps.begin(), maps.end());
  runs::Script s;
  runs::startUp(&s, static_cast<int>(std::find(maps.begin(), maps.end(), "gamma") - maps.begin()));
  std::map<std::string, int> shots;
  s.frame = 220;
  const int category_x = runs::PANEL_X + 63 + 19;
  const struct {
    const char* name;
    int category_y, rows, row, x, y;
  } builds[] = {
      {"game_health_menu", SIDE_PANEL_Y + 313 + 13, (int)p.health.size(), p.clinic_row, p.clinic_x, p.clinic_y},
      {"game_entertainment_menu", SIDE_PANEL_Y + 349 + 13, (int)p.entertainment.size(), p.amphitheatre_row,
       p.amphitheatre_x, p.amphitheatre_y},
  };
  for (const auto& b : builds) {
    s.press(20, category_x, b.category_y);
    shots[b.name] = s.frame + 10;
    s.click(20, MENU_ROW_X, menuRowScreenY(b.rows, b.row));
    s.move(12, b.x, b.y);
    s.then(3, "ldown " + std::to_string(b.x) + " " + std::to_string(b.y));
    s.then(2, "lup " + std::to_string(b.x) + " " + std::to_string(b.y));
    s.rclick(12, 300, 300);
  }
  s.move(10, 300, 320);
  s.cityTime(TICKS_PER_MONTH + 300); // past the month's end and its autosave
  shots["game_built"] = s.frame;
  qzt::writeText(dir_ / "game_script.txt", s.text());
  std::string frames;
  for (const auto& [name, frame] : shots)
    frames += (frames.empty() ? "" : ",") + std::to_string(frame - 8) + "-" + std::to_string(frame);
  qzt::RunResult r = qzt::run({qzt::binary("qz")}, dir_.path(),
                              {{"QZ_PLATFORM", "headless"},
                               {"QZ_FRAMES", std::to_string(s.frame + 20)},
                               {"QZ_SCRIPT", (dir_ / "game_script.txt").string()},
                               {"QZ_CAPTURE", (dir_ / "game_shots").string()},
                               {"QZ_CAPTURE_FRAMES", frames},
                               {"QZ_WINDOW_LOG", (dir_ / "game_windows.txt").string()}},
                              240);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const auto& [name, frame] : shots)
    keepShot(dir_ / "game_shots", frame, name, lang);
  for (const std::string& line : qzt::readLines(dir_ / "status.txt"))
    EXPECT_EQ(line.find("ERR:"), std::string::npos) << line;
  const capt::WindowLog log = capt::readWindowLog(dir_ / "game_windows.txt");
  EXPECT_EQ(std::count(log.windows.begin(), log.windows.end(), WINDOW_BUILD_MENU), 2) << "both build menus opened";

  InFolder in(dir_.path());
  ASSERT_EQ(gfxLoadImageIndex(), 1);
  ASSERT_EQ(saveReadGame("last.sav"), 0);
  std::map<int32_t, int> built;
  for (const building& b : buildings)
    if (b.alive == BUILDING_STATE_IN_USE)
      built[b.type]++;
  EXPECT_EQ(built[BUILDING_CLINIC], 1);
  EXPECT_EQ(built[BUILDING_AMPITHEATRE], 1);
  EXPECT_EQ(built[BUILDING_BATHS] + built[BUILDING_THEATRE], 0);
}

// The win check of a game on the saved map follows the criteria set by clicks: culture 30, peace
// and favour 10 (the blank scenario's), a population of 500; prosperity is no goal.
TEST_P(EdScenarioRun, TheWinCheckUsesTheCriteria) {
  makeScenario(dir_, GetParam());
  if (HasFatalFailure())
    return;
  InFolder in(dir_.path());
  gfxSetScreenSize(800, 600);
  ASSERT_TRUE(gfxAllocScreenCopyBuffer());
  const int model = modelLoad(); // it reads through the screen copy
  gfxFreeScreenCopyBuffer();
  ASSERT_EQ(model, 1);
  ASSERT_EQ(gfxLoadImageIndex(), 1);
  ASSERT_EQ(scnStartMission("gamma"), 1);
  const struct {
    const char* what;
    int32_t culture, prosperity, peace, favour, population;
    int8_t result;
  } cases[] = {
      {"every goal met, no prosperity", 30, 0, 10, 10, 500, 1},
      {"culture one short", 29, 0, 10, 10, 500, 0},
      {"peace one short", 30, 0, 9, 10, 500, 0},
      {"favour one short", 30, 0, 10, 9, 500, 0},
      {"population one short", 30, 100, 10, 10, 499, 0},
      {"every goal passed", 100, 100, 100, 100, 5000, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    city_record& city = cityPlayed();
    city.rating_culture = c.culture;
    city.rating_prosperity = c.prosperity;
    city.rating_peace = c.peace;
    city.rating_favour = c.favour;
    city.population = city.population_highest = c.population;
    city.won_shown = 0;
    mission_result = 0;
    sysMissionCheck();
    EXPECT_EQ(mission_result, c.result);
  }
  mission_result = 0;
  window_id = WINDOW_CITY;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EdScenarioRun, ::testing::Values("zh", "en"));

} // namespace
