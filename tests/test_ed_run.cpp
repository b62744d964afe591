// test_ed_run.cpp: the editor run headless from its start by mouse and keys, in both kit
// languages: the new-map list makes a 40 x 40 map, trees are painted with the brushes of 1, 5 and
// 13 tiles and water with those of 25 and 41, the entry and exit points are set by drags over the
// map's edge, the map is saved through the map file dialog under a typed name (Enter as OK), and
// a new map is made from a template with the keypad. The saved map holds the five diamonds and
// both points, and qzsim starts it with the same terrain. QZ_ED_SHOTS_DIR keeps the captures of
// the list, a brush menu, the painted map, the dialog and the keypad for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "map/map.h"
#include "qz_test.h"
#include "sim/save.h"

namespace {

namespace fs = std::filesystem;

// At 800 x 600: the side panel's buttons, the rows of a build menu with n rows, the dialogs.
constexpr int TREES_X = 680, WATER_X = 730, TOOLS_Y = 304; // the trees and water buttons
constexpr int BRUSH_X = 730, BRUSH_Y = 376;                  // the brush size button
constexpr int ENTRY_EXIT_X = 730, ENTRY_EXIT_Y = 412;        // the entry and exit button
constexpr int MENU_ROW_X = 468;
int menuRowY(int rows, int row) {
  static const int top[] = {0, 322, 306, 274, 258, 226};
  return top[rows] + 110 + 24 * row + 10;
}

struct Script {
  std::vector<std::string> lines;
  int frame = 5;
  // A click where the mouse has rested a few frames, as image buttons want.
  void click(int x, int y) {
    lines.push_back(std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y));
    lines.push_back(std::to_string(frame + 5) + " click " + std::to_string(x) + " " + std::to_string(y));
    frame += 10;
  }
  // A press, the mouse moved up a few pixels every other frame (the game reads input only in
  // frames without new events) past the map's edge, and the release there.
  void dragUp(int x, int y0, int y1) {
    lines.push_back(std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y0));
    lines.push_back(std::to_string(frame + 3) + " ldown " + std::to_string(x) + " " + std::to_string(y0));
    frame += 5;
    for (int y = y0 - 3; y >= y1; y -= 3, frame += 2)
      lines.push_back(std::to_string(frame) + " move " + std::to_string(x) + " " + std::to_string(y));
    lines.push_back(std::to_string(frame) + " lup " + std::to_string(x) + " " + std::to_string(y1));
    frame += 5;
  }
  void type(std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
      lines.push_back(std::to_string(frame) + " key " + k);
      frame += 3;
    }
  }
  void text(const char* t) {
    lines.push_back(std::to_string(frame) + " text " + t);
    frame += 5;
  }
  int mark() const { return frame - 1; } // the last frame of what came before
  std::string text() const {
    std::string t;
    for (const std::string& l : lines)
      t += l + "\n";
    return t;
  }
};

struct Marks {
  int list = 1, brush_menu = 0, painted = 0, dialog = 0, keypad = 0, template_map = 0, end = 0;
};

Script editorScript(Marks* m) {
  Script s;
  s.click(150, 63); // the new-map list's first row: 40 x 40
  struct Paint {
    int tool_x, brush, x, y;
  } paints[] = {{TREES_X, 0, 150, 150}, {TREES_X, 1, 450, 150}, {TREES_X, 2, 150, 330},
                {WATER_X, 3, 450, 330}, {WATER_X, 4, 300, 480}};
  for (const Paint& p : paints) {
    s.click(p.tool_x, TOOLS_Y);
    s.click(BRUSH_X, BRUSH_Y);
    if (p.brush == 4)
      m->brush_menu = s.mark();
    s.click(MENU_ROW_X, menuRowY(5, p.brush));
    s.click(p.x, p.y);
  }
  s.frame += 10;
  m->painted = s.mark();
  s.click(677, 50); // the minimap's top corner: the map's north corner comes into view
  s.click(ENTRY_EXIT_X, ENTRY_EXIT_Y);
  s.click(MENU_ROW_X, menuRowY(2, 0)); // the entry point
  s.dragUp(300, 200, 40);              // over the north-west edge
  s.click(ENTRY_EXIT_X, ENTRY_EXIT_Y);
  s.click(MENU_ROW_X, menuRowY(2, 1)); // the exit point
  s.dragUp(450, 200, 40);              // over the north-east edge
  s.click(25, 12);                     // File
  s.click(50, 84);                     // save map
  s.frame += 10;
  s.type({"BACK", "BACK", "BACK", "BACK", "BACK", "BACK", "BACK"}); // "New Map" away
  s.text("delta");
  s.frame += 10;
  m->dialog = s.mark();
  s.type({"ENTER"}); // Enter is OK
  s.click(240, 12);  // Tools
  s.click(300, 104); // new map from a template
  s.click(217, 147); // 1
  s.click(247, 147); // 2
  s.frame += 10;
  m->keypad = s.mark();
  s.click(262, 237); // OK: template 11
  s.frame += 20;
  m->template_map = s.mark();
  m->end = s.frame + 10;
  return s;
}

// The tiles of the 40 x 40 map with the bit, grouped into 4-connected pieces.
std::vector<std::vector<std::pair<int, int>>> pieces(const uint16_t* terrain, uint16_t bit) {
  const int start = (MAP_GRID_SIZE - 40) / 2 * (MAP_GRID_SIZE + 1);
  auto has = [&](int x, int y) { return x >= 0 && y >= 0 && x < 40 && y < 40 && (terrain[start + x + 162 * y] & bit); };
  std::set<std::pair<int, int>> seen;
  std::vector<std::vector<std::pair<int, int>>> out;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++) {
      if (!has(x, y) || seen.count({x, y}))
        continue;
      std::vector<std::pair<int, int>> piece, todo = {{x, y}};
      seen.insert({x, y});
      while (!todo.empty()) {
        auto [cx, cy] = todo.back();
        todo.pop_back();
        piece.push_back({cx, cy});
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& s : d)
          if (has(cx + s[0], cy + s[1]) && seen.insert({cx + s[0], cy + s[1]}).second)
            todo.push_back({cx + s[0], cy + s[1]});
      }
      out.push_back(piece);
    }
  return out;
}

// The sizes of the pieces, each of which must be a whole diamond around its middle.
std::multiset<size_t> diamondSizes(const std::vector<std::vector<std::pair<int, int>>>& ps) {
  std::multiset<size_t> sizes;
  for (const auto& p : ps) {
    int sx = 0, sy = 0;
    for (auto [x, y] : p)
      sx += x, sy += y;
    const int cx = sx / (int)p.size(), cy = sy / (int)p.size();
    int r = 0;
    for (auto [x, y] : p)
      r = std::max(r, std::abs(x - cx) + std::abs(y - cy));
    EXPECT_EQ(p.size(), (size_t)(2 * r * r + 2 * r + 1)) << "not a diamond around " << cx << "," << cy;
    sizes.insert(p.size());
  }
  return sizes;
}

void keepShot(const fs::path& shots, int frame, const std::string& name, const std::string& lang) {
  capt::keepFrame(shots, frame, "QZ_ED_SHOTS_DIR", "ed_" + name + "_" + lang + ".png");
}

class EdRun : public ::testing::TestWithParam<const char*> {};

TEST_P(EdRun, ClicksOnlyMakePaintAndSaveAMapThatTheRunnerStarts) {
  const std::string lang = GetParam();
  qzt::ScratchDir dir{"qz-ed-run"};
  ASSERT_TRUE(qzt::copyKitData(dir.path(), lang));
  Marks m;
  const Script script = editorScript(&m);
  qzt::writeText(dir / "script.txt", script.text());
  char frames[160];
  std::snprintf(frames, sizeof frames, "%d-%d,%d-%d,%d-%d,%d-%d,%d-%d,%d-%d", m.list, m.list + 5, m.brush_menu - 6,
                m.brush_menu, m.painted - 6, m.painted, m.dialog - 6, m.dialog, m.keypad - 6, m.keypad,
                m.template_map - 6, m.template_map);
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
  ASSERT_FALSE(log.windows.empty());
  EXPECT_EQ(log.windows.front(), 15) << "the editor starts on the new-map list";
  for (int w : {1, 6, 3, 16, 14})
    EXPECT_NE(std::find(log.windows.begin(), log.windows.end(), w), log.windows.end()) << "window " << w;
  EXPECT_EQ(log.windows.back(), 1);

  // The saved map: the five diamonds and both points on the edge.
  const std::vector<uint8_t> file = qzt::readFile(dir / "delta.map");
  ASSERT_EQ(file.size(), sizeof(save_map_image));
  static save_map_image image;
  std::memcpy(&image, file.data(), sizeof image);
  EXPECT_EQ(image.scn.map_width, 40);
  EXPECT_EQ(diamondSizes(pieces(image.terrain, TERRAIN_TREE)), (std::multiset<size_t>{1, 5, 13}));
  EXPECT_EQ(diamondSizes(pieces(image.terrain, TERRAIN_WATER)), (std::multiset<size_t>{25, 41}));
  for (const scenario_point& p : {image.scn.entry_point, image.scn.exit_point}) {
    EXPECT_TRUE(p.x == 0 || p.y == 0 || p.x == 39 || p.y == 39) << p.x << "," << p.y;
  }
  EXPECT_FALSE(image.scn.entry_point.x == image.scn.exit_point.x && image.scn.entry_point.y == image.scn.exit_point.y);

  // The runner starts it: the same terrain but for the entry and exit flags it puts on rock.
  qzt::RunResult sim = qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "delta.map").string(),
                                 "--dump", (dir / "dump").string()},
                                dir.path(), {}, 120);
  ASSERT_EQ(sim.exit_code, 0) << sim.output;
  const std::vector<uint8_t> dumped = qzt::readFile(dir / "dump" / "map_terrain");
  ASSERT_EQ(dumped.size(), sizeof image.terrain);
  const uint16_t* played = reinterpret_cast<const uint16_t*>(dumped.data());
  int flags = 0;
  for (int i = 0; i < MAP_GRID_CELLS; i++) {
    if (played[i] == image.terrain[i])
      continue;
    EXPECT_EQ(played[i], image.terrain[i] | TERRAIN_ROCK) << "tile " << i;
    flags++;
  }
  EXPECT_LE(flags, 2);

  const fs::path shots = dir / "shots";
  for (auto [frame, name] : std::map<int, std::string>{{m.list + 5, "list"},
                                                        {m.brush_menu, "brush_menu"},
                                                        {m.painted, "painted"},
                                                        {m.dialog, "map_dialog"},
                                                        {m.keypad, "keypad"},
                                                        {m.template_map, "template"}}) {
    EXPECT_TRUE(capt::captureAt(shots, frame).ok()) << name;
    keepShot(shots, frame, name, lang);
  }
  // The template's map replaced the painted one: its picture differs where the trees stood.
  const capt::Capture painted = capt::captureAt(shots, m.painted), templated = capt::captureAt(shots, m.template_map);
  ASSERT_TRUE(painted.ok() && templated.ok());
  EXPECT_FALSE(painted.same(0, 30, templated, 0, 30, 590, 560));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EdRun, ::testing::Values("zh", "en"));

} // namespace
