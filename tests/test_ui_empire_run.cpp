// test_ui_empire_run.cpp: the empire screen, the trade advisor and the imperial advisor in the
// whole program run headless from start-up with clicks and keys only, on a 60 x 60 map with a road
// from the entry and three requests of the emperor: a warehouse built by the road, the empire
// map opened from the side panel, a land trade city picked and its route opened (paid from the
// treasury), an import and an export set in the trade advisor, the salary raised, a request sent,
// a gift and a donation made; the month's autosave read back shows each of them and the caravans
// that came, and the runner's year on that state trades exactly the goods set by mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "info/adv.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"
#include "platform/plat.h"
#include "qz_test.h"
#include "run_script.h"
#include "view_test.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/event.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "sim/trade.h"
#include "ui/side.h"
#include "ui/side_build.h"
#include "ui/ui_empire.h"
#include "ui/ui_window.h"
#include "view/view.h"

namespace {

namespace fs = std::filesystem;
using runs::OX;
using runs::OY;
using runs::PANEL_X;

constexpr int W = 800, H = 600;
constexpr int REQUESTS = 3;
constexpr int16_t REQUEST_AMOUNT = 100;
constexpr uint8_t REQUEST_FAVOUR = 10;
constexpr int WAREHOUSE_Y = 31; // the warehouse's row: below the road at y 30

// What the clicks need, worked out on the same start of the same map as the game makes it.
struct Plan {
  int ok = 0;
  int warehouse_x = 0, warehouse_y = 0; // the screen point of the warehouse's tile
  int warehouse_row_y = 0;              // the screen y of its row in the industry menu
  int city_x = 0, city_y = 0;           // the trade city on the empire map
  int32_t slot = 0, object = 0, cost = 0;
  int32_t import_r = 0, export_r = 0;   // goods the city sells (not buys), buys (not sells)
  int import_row = -1, export_row = -1; // their rows on the trade page once the route is open
  int request_month = 99;               // the month the first request is announced
  int32_t warehouse_cost = 0;
  int32_t treasury = 0;
  std::vector<std::string> keys;        // the arrow keys that scroll the empire map to the city
};

void plan(const fs::path& dir, Plan* out) {
  char cwd[FILE_PATH_MAX];
  platGetcwd(cwd, sizeof cwd);
  platChdir(dir.c_str());
  fileTakeStartDirectory();
  const int32_t saved_type = game_type;
  game_type = 2;
  gfxSetScreenSize(W, H);
  const int model = gfxAllocScreenCopyBuffer() && modelLoad() == 1; // the model reads through the screen copy
  if (model && gfxLoadImageIndex() == 1 && scnStartMission("road60")) {
    viewt::layOutExpandedCity();
    // The warehouse below the road, as far east as the view shows it whole.
    for (int x = 56; x > 0 && !out->warehouse_x; x--) {
      if (viewFindGridOffset(mapOffset(x, WAREHOUSE_Y)) != 1)
        continue;
      const int sx = view_origin_x + 60 * (map_query_x - view_camera_column) - ((map_query_y & 1) ? 30 : 0) + 29;
      const int sy = view_origin_y + 15 * (map_query_y - view_camera_row);
      if (sx > 100 && sx < PANEL_X - 100 && sy > 80 && sy < H - 100) {
        out->warehouse_x = sx;
        out->warehouse_y = sy;
      }
    }
    sideUpdateBuildAvailability();
    const int count = sideCountAvailable(12);
    int row = 0;
    for (int item = sideNextAvailableItem(12, -1); item >= 0; item = sideNextAvailableItem(12, item), row++)
      if (build_menu_items[11][item] == BUILDING_WAREHOUSE)
        out->warehouse_row_y = build_menu_y_by_count[count] + BUILD_MENU_ROWS_TOP + 24 * row + 10;
    out->warehouse_cost = modelBuilding(BUILDING_WAREHOUSE).cost;
    out->treasury = cityPlayed().treasury;
    // The first land trade city, and the arrow keys that bring its picture's middle into the
    // part of the view a press picks.
    for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT && !out->slot; slot++) {
      const empire_city& c = empire_cities[slot];
      if (!c.in_use || c.city_kind != EMPIRE_CITY_TRADE || c.is_sea_trade)
        continue;
      const empire_object& o = empire_objects[c.object_index];
      for (int step = 0; step < 100; step++) {
        const int x = o.x + o.width / 2 + 16 - empire_scroll_x, y = o.y + o.height / 2 + 16 - empire_scroll_y;
        const int direction = x < 16 ? 6 : x > W - 33 ? 2 : y < 16 ? 0 : y > H - 137 ? 4 : 8;
        if (direction == 8) {
          out->slot = slot;
          out->city_x = x;
          out->city_y = y;
          break;
        }
        out->keys.push_back(direction == 6 ? "LEFT" : direction == 2 ? "RIGHT" : direction == 0 ? "UP" : "DOWN");
        empScroll(direction);
      }
      out->object = c.object_index;
      out->cost = c.cost_to_open;
    }
    if (out->slot) {
      empire_city& c = empire_cities[out->slot];
      c.is_open = 1;
      advBuildResourceLists();
      for (int k = 0; k < trade_resource_count; k++) {
        const int32_t r = trade_resource_list[k];
        if (out->import_row < 0 && c.sells[r] && !c.buys[r] && !tradeOpenCityBuys(r)) {
          out->import_r = r;
          out->import_row = k;
        }
        if (out->export_row < 0 && c.buys[r] && !c.sells[r]) {
          out->export_r = r;
          out->export_row = k;
        }
      }
      c.is_open = 0;
    }
    for (int i = 0; i < REQUESTS; i++)
      out->request_month = std::min<int>(out->request_month, scenario_active.request_month[i]);
    out->ok = out->warehouse_x > 0 && out->warehouse_row_y > 0 && out->slot && out->import_row >= 0 &&
              out->export_row >= 0;
  }
  viewClearGrid();
  gfxFreeScreenCopyBuffer();
  game_type = saved_type;
  platChdir(cwd);
  fileTakeStartDirectory();
}

class EmpireRun : public ::testing::Test {
protected:
  void SetUp() override {
    // The pictures kept for a person can be of the English data set (QZ_EMPIRE_SHOTS_LANG=en).
    const char* lang = shots_ ? std::getenv("QZ_EMPIRE_SHOTS_LANG") : nullptr;
    ASSERT_TRUE(lang && *lang ? qzt::copyKitData(dir_.path(), lang) : qzt::copyKitData(dir_.path()));
    if (!fs::exists(dir_ / "qz.sg2"))
      GTEST_SKIP() << "the data kit writes no image index yet";
  }
  // The 60 x 60 map with its road, funds to build with, and the emperor's requests for denarii in
  // its first year.
  void writeMap() {
    qzt::writeText(dir_ / "road.txt", "build road 0 30 59 30\n");
    qzt::RunResult map = qzt::run({qzt::binary("qzsim"), "--data", dir_.str(), "--blank", "60", "--script",
                                   (dir_ / "road.txt").string(), "--write-map", (dir_ / "road60.map").string()},
                                  dir_.path());
    ASSERT_EQ(map.exit_code, 0) << map.output;
    std::vector<uint8_t> bytes = qzt::readFile(dir_ / "road60.map");
    ASSERT_EQ(bytes.size(), sizeof(save_map_image));
    auto* s = reinterpret_cast<scenario*>(bytes.data() + offsetof(save_map_image, scn));
    s->funds = 3000;
    for (int i = 0; i < REQUESTS; i++) {
      s->request_year[i] = 0;
      s->request_resource[i] = REQUEST_DENARII;
      s->request_amount[i] = REQUEST_AMOUNT;
      s->request_deadline[i] = 1;
      s->request_favour[i] = REQUEST_FAVOUR;
    }
    qzt::writeFile(dir_ / "road60.map", bytes.data(), bytes.size());
  }
  // The settings a player left: the monthly autosave on, the fastest game.
  void writeSettings() {
    settings_record s;
    sysSettingsDefaults(&s);
    s.autosave_monthly = 1;
    s.game_speed = 100;
    qzt::writeFile(dir_ / "qz.inf", &s, sizeof s);
  }
  qzt::RunResult run(const runs::Script& script, int frames) {
    qzt::writeText(dir_ / "script.txt", script.text());
    std::vector<std::pair<std::string, std::string>> env = {{"QZ_PLATFORM", "headless"},
                                                            {"QZ_FRAMES", std::to_string(frames)},
                                                            {"QZ_SCRIPT", (dir_ / "script.txt").string()},
                                                            {"QZ_WINDOW_LOG", (dir_ / "windows.txt").string()},
                                                            {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}};
    if (shots_)
      env.push_back({"QZ_CAPTURE", (dir_ / "shots").string()});
    return qzt::run({qzt::binary("qz")}, dir_.path(), env, 240);
  }
  // With QZ_EMPIRE_SHOTS_DIR set, the run captures its frames and the ones named are copied
  // there as "NAME.png" (for a person to look at).
  void keepShot(const std::string& name, int frame) {
    if (shots_)
      capt::keepFrame(dir_ / "shots", frame, "QZ_EMPIRE_SHOTS_DIR", name + ".png");
  }
  qzt::ScratchDir dir_{"qz-empire-run"};
  const std::string shots_dir_ = qzt::pictureFolder("QZ_EMPIRE_SHOTS_DIR"); // made when missing
  const char* shots_ = shots_dir_.empty() ? nullptr : shots_dir_.c_str();
};

TEST_F(EmpireRun, TradeAndTheEmperorByMouseTakeEffect) {
  writeMap();
  writeSettings();
  static Plan p;
  p = {};
  plan(dir_.path(), &p);
  ASSERT_EQ(p.ok, 1) << "slot " << p.slot << " import row " << p.import_row << " export row " << p.export_row;

  std::vector<std::string> maps;
  for (const auto& e : fs::directory_iterator(dir_.path()))
    if (e.path().extension() == ".map")
      maps.push_back(e.path().stem().string());
  std::sort(maps.begin(), maps.end());
  runs::Script s;
  runs::startUp(&s, static_cast<int>(std::find(maps.begin(), maps.end(), "road60") - maps.begin()));
  std::vector<std::pair<std::string, int>> shots;
  s.frame = 220;
  // The warehouse: the industry category, its row, the tile; then the construction put down.
  s.press(20, PANEL_X + 113 + 19, 24 + 385 + 13);
  shots.push_back({"industry_menu", s.frame + 10});
  s.click(20, PANEL_X - 258 + 128, p.warehouse_row_y);
  s.move(12, p.warehouse_x, p.warehouse_y);
  shots.push_back({"warehouse_preview", s.frame + 2});
  s.then(3, "ldown " + std::to_string(p.warehouse_x) + " " + std::to_string(p.warehouse_y));
  s.then(2, "lup " + std::to_string(p.warehouse_x) + " " + std::to_string(p.warehouse_y));
  s.rclick(12, 300, 300);
  // The empire map from the side panel; the city picked; its offer; the question's OK.
  s.press(20, PANEL_X + 84 + 35, 24 + 155 + 11);
  shots.push_back({"empire", s.frame + 10});
  s.move(10, 400, 300);
  for (const std::string& k : p.keys)
    s.key(6, k);
  s.click(20, p.city_x, p.city_y);
  shots.push_back({"empire_city", s.frame + 10});
  s.move(10, (W - 500) / 2 + 200, H - 25);
  shots.push_back({"empire_offer_hovered", s.frame + 6});
  s.click(8, (W - 500) / 2 + 200, H - 25);
  shots.push_back({"open_route_question", s.frame + 10});
  s.press(20, OX + 80 + 192 + 17, OY + 80 + 100 + 17);
  shots.push_back({"route_opened", s.frame + 10});
  // The route-opened notice's advisor button: the trade page; the import and the export set.
  s.press(20, OX + 92 + 14, OY + 248 + 14);
  shots.push_back({"trade_page", s.frame + 10});
  s.click(20, OX + 300, OY + 56 + 22 * p.import_row + 10);
  s.click(20, OX + 300, OY + 225);
  shots.push_back({"resource_import", s.frame + 10});
  s.rclick(20, 300, 300);
  s.click(20, OX + 300, OY + 56 + 22 * p.export_row + 10);
  s.click(20, OX + 300, OY + 225);
  shots.push_back({"resource_export", s.frame + 10});
  s.rclick(20, 300, 300);
  s.click(20, OX + 500, OY + 410);
  shots.push_back({"prices", s.frame + 10});
  s.rclick(20, 300, 300);
  shots.push_back({"trade_page_set", s.frame + 10});
  // The imperial advisor: the salary of the highest rank.
  s.key(20, "3");
  s.click(20, OX + 300, OY + 403);
  s.move(10, OX + 300, OY + 85 + 20 * 10 + 10);
  shots.push_back({"salary", s.frame + 6});
  s.click(8, OX + 300, OY + 85 + 20 * 10 + 10);
  s.rclick(20, 300, 300);
  // Back in the city until the first request has been announced (its message closed).
  s.cityTime(800 * (p.request_month + 1) + 600);
  s.key(3, "3");
  shots.push_back({"imperial_request", s.frame + 10});
  s.click(20, OX + 300, OY + 96 + 20);
  shots.push_back({"send_question", s.frame + 10});
  s.press(20, OX + 80 + 192 + 17, OY + 80 + 100 + 17);
  // A modest gift, then the rest of the savings to the city.
  s.click(20, OX + 400, OY + 351);
  shots.push_back({"gift", s.frame + 10});
  s.click(20, OX + 300, OY + 223);
  s.click(20, OX + 200, OY + 346);
  s.click(20, OX + 400, OY + 377);
  s.click(20, OX + 480, OY + 226);
  shots.push_back({"donation", s.frame + 10});
  s.click(20, OX + 200, OY + 293);
  shots.push_back({"imperial_after", s.frame + 10});
  s.rclick(20, 300, 300);
  s.move(10, 300, 320);
  // Five months for the denarii to reach Rome, then the empire map once more: the city's panel
  // with the loads traded on its open route. The autosave of the last month end is read.
  s.cityTime(5 * 800 + 300);
  s.press(3, PANEL_X + 84 + 35, 24 + 155 + 11);
  s.click(20, p.city_x, p.city_y);
  shots.push_back({"empire_route_open", s.frame + 10});
  const int frames = s.frame + 30;
  qzt::RunResult r = run(s, frames);
  for (const auto& [name, frame] : shots)
    keepShot(name, frame);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const std::string& line : qzt::readLines(dir_ / "status.txt"))
    EXPECT_EQ(line.find("ERR:"), std::string::npos) << line;

  // The windows in order after the city: the build menu, the city, the empire, the question, the
  // notice, the advisors, the resource dialog twice, the prices, the salary; the advisors again
  // for the request, its question, the gift and the donation; the empire at the end.
  // The messages that popped up in the city (the request's among them) and the city they
  // returned to are left out.
  const capt::WindowLog log = capt::readWindowLog(dir_ / "windows.txt");
  std::vector<int> windows;
  int messages = 0;
  for (size_t i = 0; i < log.windows.size(); i++) {
    if (log.frames[i] <= 200)
      continue;
    if (log.windows[i] == 5)
      messages++;
    else if (windows.empty() || windows.back() != log.windows[i])
      windows.push_back(log.windows[i]);
  }
  EXPECT_GE(messages, 1) << "the request's message";
  EXPECT_EQ(windows, (std::vector<int>{6, 1, 20, 63, 38, 7, 40, 7, 40, 7, 41, 7, 44, 7, 1, 7, 63, 7, 46, 7, 45, 7,
                                       1, 20}));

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
  int warehouses = 0;
  for (const building& b : buildings)
    warehouses += b.alive && b.type == BUILDING_WAREHOUSE;
  EXPECT_EQ(warehouses, 1);
  // The route is open and was paid: the construction lines hold the warehouse and the route.
  EXPECT_EQ(empire_cities[p.slot].is_open, 1);
  EXPECT_EQ(c.ledger_construction_this_year + c.ledger_construction_last_year, p.warehouse_cost + p.cost);
  // Caravans came on the route, and the import set by mouse came with them.
  EXPECT_GT(trader_next, 0) << "no caravan came";
  EXPECT_EQ(c.trade_status[p.import_r], TRADE_STATUS_IMPORT);
  EXPECT_EQ(c.trade_status[p.export_r], TRADE_STATUS_EXPORT);
  int delivered = 0;
  for (const trader& t : traders)
    delivered += t.exported[p.import_r];
  EXPECT_GT(delivered, 0) << "the import came";
  // The salary of a Caesar, the request sent and arrived, the gift and the donation.
  EXPECT_EQ(c.salary_rank, 10);
  EXPECT_EQ(c.salary_amount, 100);
  int sent = 0;
  for (int i = 0; i < REQUESTS; i++)
    sent += scenario_active.request_state[i] == REQUEST_DONE;
  EXPECT_EQ(sent, 1) << "one request answered and received";
  EXPECT_EQ(c.gifts_this_year, 1);
  EXPECT_GT(c.ledger_donations_this_year + c.ledger_donations_last_year, 0);

  // The runner's year on the saved state, the warehouse stocked with the export: the city sells
  // only what was set to export and buys only what was set to import.
  const std::string names[RESOURCE_COUNT] = {"",       "wheat", "vegetables", "fruit",   "olives",    "vines",
                                             "meat",   "wine",  "oil",        "iron",    "timber",    "clay",
                                             "marble", "weapons", "furniture", "pottery"};
  qzt::writeText(dir_ / "stock.txt", "stock " + names[p.export_r] + " 10\n");
  qzt::RunResult year = qzt::run({qzt::binary("qzsim"), "--data", dir_.str(), "--load", (dir_ / "last.sav").string(),
                                  "--script", (dir_ / "stock.txt").string(), "--ticks", "9600"},
                                 dir_.path());
  ASSERT_EQ(year.exit_code, 0) << year.output << qzt::readLines(dir_ / "status.txt").back();
  auto array = [&](const std::string& key) {
    const size_t at = year.output.find("\"" + key + "\": [");
    std::vector<int> v;
    if (at == std::string::npos)
      return v;
    const char* q = year.output.c_str() + at + key.size() + 5;
    for (int k = 0; k < RESOURCE_COUNT - 1; k++) {
      v.push_back(std::atoi(q));
      q = std::strchr(q, k < RESOURCE_COUNT - 2 ? ',' : ']') + 1;
    }
    return v;
  };
  const std::vector<int> exported = array("exported"), imported = array("imported");
  ASSERT_EQ(exported.size(), 15u) << year.output;
  ASSERT_EQ(imported.size(), 15u) << year.output;
  for (int r = 1; r < RESOURCE_COUNT; r++) {
    EXPECT_EQ(exported[r - 1] > 0, r == p.export_r) << "exported " << names[r];
    EXPECT_EQ(imported[r - 1] > 0, r == p.import_r) << "imported " << names[r];
  }
}

} // namespace
