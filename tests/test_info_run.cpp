// test_info_run.cpp: the information window in the whole program, run headless from start-up by
// clicks and keys only: the custom scenario row to coast60, a small city built through the side
// panel (a wheat farm, a granary, two warehouses, houses, a barracks and a fort), then in one run
// the special orders set through the granary's and the nearer warehouse's panels, and the legion
// sent by its panel's formation button; in the other, no orders, and the legion picked by a press
// on its soldier and sent by the map order. The game saves itself at every month end; the last
// save, read by the city runner, tells where the carts brought the wheat and where the legion
// stands. The clicks' screen points come from the same start of the scenario in the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "figures/fig.h"
#include "figures/form.h"
#include "info/adv.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "ui/side.h"
#include "ui/side_build.h"
#include "ui_fixture.h"
#include "ui_run.h"
#include "view/view.h"

namespace {

namespace fs = std::filesystem;

struct Tile {
  int x, y;
};

// The city: where each construction goes (map tiles) and the tiles the legion is sent to.
constexpr Tile FARM = {11, 27}, GRANARY = {15, 31}, NEAR_WAREHOUSE = {19, 31}, FAR_WAREHOUSE = {47, 27};
constexpr Tile BARRACKS = {37, 31}, FORT = {41, 32}, FORT_GROUND = {44, 31};
constexpr Tile PANEL_TARGET = {38, 36}, MAP_TARGET = {33, 39};

// Frames of the script: the city is built from frame 200, the orders follow; by LEGION_FRAME the
// barracks has sent the fort its first soldiers.
constexpr int LEGION_FRAME = 6000;
constexpr int LAST_FRAME = 9500;

// Writes the script line by line while following the camera the keys move, so that every
// click lands on its tile: the screen points come from the view lattice of the same start.
class Planner {
public:
  std::vector<std::string> lines;
  int frame = 200;
  int32_t camera_x = map_view.camera_x, camera_y = map_view.camera_y; // this run's camera

  void add(const std::string& verb, int x, int y) {
    lines.push_back(std::to_string(frame) + " " + verb + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void key(const char* name, int direction) {
    lines.push_back(std::to_string(frame) + " key " + name);
    map_view.camera_x = camera_x;
    map_view.camera_y = camera_y;
    viewScroll(direction);
    camera_x = map_view.camera_x;
    camera_y = map_view.camera_y;
    frame += 12;
  }
  // The screen point of the middle of the tile for the camera.
  void point(Tile t, int* x, int* y) {
    viewFindGridOffset(mapOffset(t.x, t.y));
    *x = view_origin_x + 60 * (map_query_x - camera_x) - ((map_query_y & 1) ? 30 : 0) + 29;
    *y = view_origin_y + 15 * (map_query_y - camera_y);
  }
  // Arrow keys until the tile stands well inside the view.
  void show(Tile t) {
    for (int i = 0; i < 40; i++) {
      int x = 0, y = 0;
      point(t, &x, &y);
      if (x < 180)
        key("LEFT", 6);
      else if (x > 420)
        key("RIGHT", 2);
      else if (y < 180)
        key("UP", 0);
      else if (y > 420)
        key("DOWN", 4);
      else
        return;
    }
    ADD_FAILURE() << "tile " << t.x << "," << t.y << " cannot be brought into view";
  }
  // The mouse rests on a point, then a press and a release.
  void click(int x, int y) {
    add("move", x, y);
    frame += 4;
    add("ldown", x, y);
    frame += 3;
    add("lup", x, y);
    frame += 8;
  }
  void rightClick(Tile t) {
    show(t);
    int x = 0, y = 0;
    point(t, &x, &y);
    add("move", x, y);
    frame += 10;
    add("rdown", x, y);
    frame += 3;
    add("rup", x, y);
    frame += 20;
    last_y = y;
  }
  void leftPress(Tile t) {
    show(t);
    int x = 0, y = 0;
    point(t, &x, &y);
    click(x, y);
  }
  // A construction dragged from a to b (both in view), then the mouse off the map's edges.
  void drag(Tile a, Tile b) {
    show({(a.x + b.x) / 2, (a.y + b.y) / 2});
    int ax = 0, ay = 0, bx = 0, by = 0;
    point(a, &ax, &ay);
    point(b, &bx, &by);
    EXPECT_TRUE(ax > 20 && ax < 580 && ay > 40 && ay < 580 && bx > 20 && bx < 580 && by > 40 && by < 580)
        << a.x << "," << a.y << " to " << b.x << "," << b.y;
    add("move", ax, ay);
    frame += 4;
    add("ldown", ax, ay);
    frame += 3;
    add("move", bx, by);
    frame += 3;
    add("lup", bx, by);
    frame += 8;
  }
  // The type chosen on the side panel: its category's button, then the rows of the menus on
  // the way to it.
  void choose(int32_t type) {
    int menu = 0, sub = 0;
    findMenu(type, &menu, &sub);
    ASSERT_GT(menu, 0) << type;
    const image_button& b = sidebar_build_buttons[menu - 1];
    click(side_panel_x1 + b.x + b.width / 2, 24 + b.y + b.height / 2);
    if (sub) {
      row(menu, sub);
      row(nestedMenu(sub), type);
    } else if (menu > 3) { // housing, clear land and roads choose at once
      row(menu, type);
    }
  }
  int last_y = 0; // the mouse's y at the last right click: where the information box stands

private:
  // The row of the item in the menu, pressed.
  void row(int menu, int32_t item_type) {
    int r = 0;
    for (int i = sideNextAvailableItem(menu, -1); i >= 0; i = sideNextAvailableItem(menu, i)) {
      if (build_menu_items[menu - 1][i] == item_type)
        break;
      r++;
    }
    const int y = build_menu_y_by_count[sideCountAvailable(menu)] + BUILD_MENU_ROWS_TOP + 24 * r + 10;
    click(side_panel_x1 - 258 + 128, y);
  }
  // The nested menu an item opens, 0 for an item that is a construction.
  static int nestedMenu(int32_t item) {
    switch (item) {
    case BUILDING_MENU_FARMS: return 20;
    case BUILDING_MENU_RAW_MATERIALS: return 21;
    case BUILDING_MENU_WORKSHOPS: return 22;
    case BUILDING_MENU_SMALL_TEMPLES: return 23;
    case BUILDING_MENU_LARGE_TEMPLES: return 24;
    case BUILDING_FORT: return 25;
    default: return 0;
    }
  }
  // The category (and the nested menu on the way) that offers the type.
  static void findMenu(int32_t type, int* menu, int* sub) {
    for (int m = 1; m <= SIDE_CATEGORIES; m++)
      for (int i = 0; i < BUILD_MENU_ITEMS && build_menu_items[m - 1][i] > 0; i++) {
        const int32_t t = build_menu_items[m - 1][i];
        if (t == type) {
          *menu = m;
          return;
        }
        if (const int n = nestedMenu(t))
          for (int j = 0; j < BUILD_MENU_ITEMS && build_menu_items[n - 1][j] > 0; j++)
            if (build_menu_items[n - 1][j] == type) {
              *menu = m;
              *sub = t;
              return;
            }
      }
  }
};

class InfoRun : public uit::KitDataUiTest {
protected:
  void SetUp() override {
    KitDataUiTest::SetUp();
    ASSERT_EQ(modelLoad(), 1);
    sysSettingsDefaults(&settings);
    settings.custom_play = 2;
    ASSERT_EQ(scnStartMission((folder() / "coast60.map").string().c_str()), 1);
    gfxSetScreenSize(800, 600);
    sidebar_collapsed = 0;
    viewLayoutSidebarExpanded();
    advBuildResourceLists();
  }
  // The city, the same in both runs.
  void buildCity(Planner& p) {
    p.choose(BUILDING_ROAD);
    for (int x = 11; x < 59; x += 8)
      p.drag({x, 30}, {x + 8 < 59 ? x + 8 : 59, 30});
    p.choose(BUILDING_WHEAT_FARM);
    p.drag(FARM, FARM);
    p.choose(BUILDING_GRANARY);
    p.drag(GRANARY, GRANARY);
    p.choose(BUILDING_WAREHOUSE);
    p.drag(NEAR_WAREHOUSE, NEAR_WAREHOUSE);
    p.drag(FAR_WAREHOUSE, FAR_WAREHOUSE);
    p.choose(BUILDING_PREFECTURE);
    p.drag({22, 31}, {22, 31});
    p.choose(BUILDING_BARRACKS);
    p.drag(BARRACKS, BARRACKS);
    p.choose(BUILDING_FORT_JAVELIN);
    p.drag(FORT, FORT);
    p.choose(BUILDING_HOUSE_0);
    for (int x = 15; x < 38; x += 6)
      p.drag({x, 28}, {x + 5 < 38 ? x + 5 : 38, 29});
    for (int x = 23; x < 36; x += 6)
      p.drag({x, 31}, {x + 5 < 36 ? x + 5 : 36, 32});
    p.drag({50, 28}, {55, 29});
    p.drag({56, 28}, {58, 29});
    p.drag({49, 31}, {52, 32});
    p.drag({56, 31}, {58, 32});
    // The type dropped: the next right clicks open the information window.
    p.add("move", 300, 400);
    p.frame += 5;
    p.add("rdown", 300, 400);
    p.frame += 3;
    p.add("rup", 300, 400);
    p.frame += 10;
  }
  // The orders button under a panel of the height (blocks), then the list's row of the resource.
  void setOrder(Planner& p, Tile building, int height, const int32_t* list, int32_t count) {
    p.rightClick(building);
    p.frame += 10;
    const int box_y = p.last_y > 312 ? 32 : (37 - height) * 16;
    p.click(68 + 200, box_y + 16 * height - 24);
    int row = -1;
    for (int i = 0; i < count; i++)
      if (list[i] == RESOURCE_WHEAT)
        row = i;
    ASSERT_GE(row, 0);
    p.click(68 + 280, 78 + 22 * row + 10);
    p.add("rdown", 300, 400);
    p.frame += 3;
    p.add("rup", 300, 400);
    p.frame += 20;
  }
  // Runs the game on the script in a folder of its own with the monthly save on, no warnings
  // and the fastest game speed.
  static void play(const fs::path& dir, const std::vector<std::string>& script, qzt::RunResult* result) {
    settings_record s{};
    sysSettingsDefaults(&s);
    s.autosave_monthly = 1;
    s.warnings_on = 0;
    s.game_speed = 100;
    qzt::writeFile(dir / "qz.inf", reinterpret_cast<const uint8_t*>(&s), sizeof s);
    std::string text = "# the information window's orders\n";
    for (const std::string& line : script)
      text += line + "\n";
    qzt::writeText(dir / "script.txt", text);
    *result = qzt::run({qzt::binary("qz")}, dir,
                       {{"QZ_PLATFORM", "headless"},
                        {"QZ_FRAMES", std::to_string(LAST_FRAME)},
                        {"QZ_SCRIPT", (dir / "script.txt").string()},
                        {"QZ_WINDOW_LOG", (dir / "windows.txt").string()},
                        {"QZ_SOUND", "none"},
                        {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}},
                       600);
  }
  static std::vector<int> windows(const fs::path& dir) {
    std::vector<int> out;
    for (const std::string& line : qzt::readLines(dir / "windows.txt")) {
      int frame = 0, window = 0;
      if (std::sscanf(line.c_str(), "%d %d", &frame, &window) == 2)
        out.push_back(window);
    }
    return out;
  }
};

// The state of a saved game as the city runner dumps it.
struct Dump {
  std::vector<building> buildings;
  std::vector<formation> formations;
  std::vector<figure> figures;
  std::string json;

  bool read(const fs::path& dir) {
    const fs::path out = dir / "dump";
    qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", dir.string(), "--load", (dir / "last.sav").string(),
                                 "--dump", out.string()},
                                dir);
    if (r.exit_code != 0)
      return false;
    json = r.output;
    return load(out / "buildings", &buildings, BUILDING_COUNT) && load(out / "formations", &formations, FORMATION_COUNT) &&
           load(out / "figures", &figures, FIGURE_COUNT);
  }
  template <typename T>
  static bool load(const fs::path& path, std::vector<T>* out, int count) {
    std::vector<uint8_t> data = qzt::readFile(path);
    if (data.size() != sizeof(T) * (size_t)count)
      return false;
    out->resize((size_t)count);
    std::memcpy(out->data(), data.data(), data.size());
    return true;
  }
  int32_t at(Tile t, int type) const {
    for (int id = 1; id < BUILDING_COUNT; id++)
      if (buildings[id].alive == BUILDING_STATE_IN_USE && buildings[id].type == type && buildings[id].x == t.x &&
          buildings[id].y == t.y)
        return id;
    return 0;
  }
  // Loads of the resource in a warehouse's spaces.
  int warehouseLoads(int32_t warehouse, int resource) const {
    int n = 0;
    for (int id = buildings[warehouse].next_part_id, k = 0; id > 0 && id < BUILDING_COUNT && k < 8;
         id = buildings[id].next_part_id, k++)
      if (buildings[id].sub_type == resource)
        n += buildings[id].goods;
    return n;
  }
  // The legion's members standing within d tiles of the tile.
  int membersNear(const formation& m, Tile t, int d) const {
    int n = 0;
    for (int16_t id : m.members)
      if (id > 0 && id < FIGURE_COUNT && std::abs(figures[id].x - t.x) <= d && std::abs(figures[id].y - t.y) <= d)
        n++;
    return n;
  }
};

TEST_F(InfoRun, SpecialOrdersChangeWhereTheCartsBringTheWheatAndLegionsGoWhereTheyAreSent) {
  // Both runs: the city. The orders run: the granary and the nearer warehouse refuse wheat at
  // ORDERS_FRAME, and the legion is sent by its panel at LEGION_FRAME. The other run: no orders,
  // the legion picked on the map and sent by the map order.
  Planner orders, plain;
  for (const char* line : uirun::TO_THE_CITY) {
    orders.lines.push_back(line);
    plain.lines.push_back(line);
  }
  buildCity(orders);
  buildCity(plain);

  setOrder(orders, {GRANARY.x + 1, GRANARY.y + 1}, 16, food_resource_list, food_resource_count);
  setOrder(orders, {NEAR_WAREHOUSE.x + 1, NEAR_WAREHOUSE.y + 1}, 22, trade_resource_list, trade_resource_count);
  // The legion by its panel: the second formation button (the double line), then the target.
  ASSERT_LT(orders.frame, LEGION_FRAME);
  orders.frame = LEGION_FRAME;
  orders.rightClick(FORT_GROUND);
  const int box_y = orders.last_y > 312 ? 32 : (37 - 22) * 16;
  orders.click(68 + 19 + 85 * 2 + 40, box_y + 180);
  orders.leftPress(PANEL_TARGET);
  // The legion by a press on its soldier, then the map order.
  plain.frame = LEGION_FRAME;
  plain.leftPress(FORT_GROUND);
  plain.leftPress(MAP_TARGET);
  ASSERT_LT(orders.frame, LAST_FRAME - 1200);

  qzt::ScratchDir a("qz-info-orders"), b("qz-info-plain");
  for (const fs::path& dir : {a.path(), b.path()}) {
    ASSERT_TRUE(qzt::copyKitData(dir));
    // No herds: the map's wolves would take the carts on their way. No random events: their
    // messages would pop up over the city and take the clicks meant for it.
    std::vector<uint8_t> map = qzt::readFile(dir / "coast60.map");
    ASSERT_EQ(map.size(), 211692u);
    std::memset(map.data() + 209968 + 0x3f8, 0, 16);
    std::memset(map.data() + 209968 + 0x508, 0, 4 * SCN_RANDOM_EVENTS);
    qzt::writeFile(dir / "coast60.map", map.data(), map.size());
  }
  qzt::RunResult ra, rb;
  std::thread first(play, a.path(), orders.lines, &ra);
  std::thread second(play, b.path(), plain.lines, &rb);
  first.join();
  second.join();
  ASSERT_EQ(ra.exit_code, 0) << ra.output;
  ASSERT_EQ(rb.exit_code, 0) << rb.output;

  // The windows: the orders run opens the granary's and the warehouse's panels, then the
  // legion's and the legion target window; the other run picks the legion on the map.
  const std::vector<int> wa = windows(a.path()), wb = windows(b.path());
  const std::vector<int> start = {68, 19, 64, 19, 65, 19, 60, 0, 61, 1};
  ASSERT_GE(wa.size(), start.size());
  EXPECT_TRUE(std::equal(start.begin(), start.end(), wa.begin()));
  const std::vector<int> after_build(wa.begin() + (long)start.size(), wa.end());
  EXPECT_EQ(std::count(after_build.begin(), after_build.end(), WINDOW_BUILDING_INFO), 3)
      << "granary, warehouse, legion\n" << qzt::readText(a.path() / "windows.txt");
  EXPECT_EQ(std::count(after_build.begin(), after_build.end(), WINDOW_LEGION_TARGET), 1);
  EXPECT_EQ(std::count(wb.begin(), wb.end(), WINDOW_BUILDING_INFO), 0);
  EXPECT_EQ(std::count(wb.begin(), wb.end(), WINDOW_LEGION_TARGET), 1)
      << "the press on the soldier\n" << qzt::readText(b.path() / "windows.txt");

  Dump da, db;
  ASSERT_TRUE(da.read(a.path()));
  ASSERT_TRUE(db.read(b.path()));
  // The city stands where the clicks built it.
  for (const Dump* d : {&da, &db}) {
    EXPECT_GT(d->at(FARM, BUILDING_WHEAT_FARM), 0);
    EXPECT_GT(d->at(GRANARY, BUILDING_GRANARY), 0);
    EXPECT_GT(d->at(NEAR_WAREHOUSE, BUILDING_WAREHOUSE), 0);
    EXPECT_GT(d->at(FAR_WAREHOUSE, BUILDING_WAREHOUSE), 0);
    EXPECT_GT(d->at(FORT, BUILDING_FORT), 0);
  }
  // The orders stand in the settings.
  const int32_t ga = da.at(GRANARY, BUILDING_GRANARY), gb = db.at(GRANARY, BUILDING_GRANARY);
  const int32_t na = da.at(NEAR_WAREHOUSE, BUILDING_WAREHOUSE), nb = db.at(NEAR_WAREHOUSE, BUILDING_WAREHOUSE);
  const int32_t fa = da.at(FAR_WAREHOUSE, BUILDING_WAREHOUSE), fb = db.at(FAR_WAREHOUSE, BUILDING_WAREHOUSE);
  // Without orders the wheat goes to the granary; with them, past the nearer warehouse to the far one.
  EXPECT_GT(db.buildings[gb].inventory[1 + RESOURCE_WHEAT], 0) << db.json;
  EXPECT_EQ(db.warehouseLoads(nb, RESOURCE_WHEAT) + db.warehouseLoads(fb, RESOURCE_WHEAT), 0);
  EXPECT_EQ(da.buildings[ga].inventory[1 + RESOURCE_WHEAT], 0) << da.json;
  EXPECT_EQ(da.warehouseLoads(na, RESOURCE_WHEAT), 0);
  EXPECT_GT(da.warehouseLoads(fa, RESOURCE_WHEAT), 0);
  // The city runner reports the same: food in granaries or wheat in warehouses.
  EXPECT_NE(db.json.find("\"warehouses\": [0,"), std::string::npos);
  EXPECT_EQ(da.json.find("\"warehouses\": [0,"), std::string::npos);

  // The legions reached the tiles they were sent to.
  const int32_t la = da.buildings[da.at(FORT, BUILDING_FORT)].formation_id;
  const int32_t lb = db.buildings[db.at(FORT, BUILDING_FORT)].formation_id;
  ASSERT_TRUE(formIdValid(la) && formIdValid(lb));
  const formation& ma = da.formations[la];
  const formation& mb = db.formations[lb];
  EXPECT_EQ(ma.deploy_x, PANEL_TARGET.x);
  EXPECT_EQ(ma.deploy_y, PANEL_TARGET.y);
  EXPECT_EQ(ma.layout, LAYOUT_LINE_X) << "the panel's button set the formation";
  EXPECT_EQ(mb.deploy_x, MAP_TARGET.x);
  EXPECT_EQ(mb.deploy_y, MAP_TARGET.y);
  ASSERT_GT(ma.member_count, 0);
  ASSERT_GT(mb.member_count, 0);
  EXPECT_EQ(da.membersNear(ma, PANEL_TARGET, 2), ma.member_count);
  EXPECT_EQ(db.membersNear(mb, MAP_TARGET, 2), mb.member_count);
}

} // namespace
