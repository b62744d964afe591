// test_front_scenario.cpp: the custom scenario list: the main menu's row lists the map files of
// the game folder, a row's click reads the scenario's details, the start button starts it or,
// for a damaged or foreign file, stays with the list; scrolling with 16 files or more; names cut
// to the row at a character's boundary.
#include "ui_fixture.h"

#include <string>
#include <vector>

#include "sim/city.h"
#include "sim/scn.h"
#include "ui/front.h"
#include "ui/opt.h"

namespace {

namespace fs = std::filesystem;
using uit::leftPress;
using uit::mouse;

class FrontScenario : public uit::KitDataUiTest {
protected:
  void SetUp() override {
    uit::KitDataUiTest::SetUp();
    file_list_selected = 0;
    settings.custom_play = 0;
    settings.difficulty = 2;
  }
  void TearDown() override {
    for (const fs::path& p : added_)
      fs::remove(p);
    file_list_selected = 0;
    uit::KitDataUiTest::TearDown();
  }
  void add(const std::string& name, const std::vector<uint8_t>& bytes) {
    qzt::writeFile(folder() / name, bytes.data(), bytes.size());
    added_.push_back(folder() / name);
  }
  // The main menu's third row.
  void openList() {
    window_id = WINDOW_MAIN_MENU;
    button_param1 = 3;
    frontMainMenuClick();
  }
  // The row of the listed name, -1 when it is not listed.
  static int rowOf(const std::string& name) {
    for (int i = 0; i < file_list_count; i++)
      if (name == file_list[i])
        return i;
    return -1;
  }
  // The mouse comes to the row in one frame and presses in the next (an image button the mouse
  // has just left would still take a press in the frame it leaves).
  void clickRow(int r) {
    mouse(screen_offset_x + 40, screen_offset_y + 220 + 16 * r + 8);
    uiHandleWindowMouse();
    leftPress(screen_offset_x + 40, screen_offset_y + 220 + 16 * r + 8);
    uiHandleWindowMouse();
  }
  void pressStart() {
    // The start button is an image button: hovered in one frame, pressed in the next.
    mouse(screen_offset_x + 610, screen_offset_y + 450);
    uiHandleWindowMouse();
    leftPress(screen_offset_x + 610, screen_offset_y + 450);
    uiHandleWindowMouse();
  }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const std::string& line : qzt::readLines(folder() / "status.txt"))
      if (size_t p = line.find("ERR:"); p != std::string::npos)
        out.push_back(line.substr(p));
    return out;
  }
  std::vector<fs::path> added_;
};

TEST_F(FrontScenario, TheListShowsTheMapsAndARowsClickReadsItsScenario) {
  openList();
  EXPECT_EQ(window_id, WINDOW_SCENARIO_SELECT);
  EXPECT_EQ(game_type, 2);
  EXPECT_EQ(file_list_rows, 7);
  EXPECT_EQ(file_list_is_maps, 1);
  // The file at the remembered index is chosen again: the first one.
  EXPECT_STREQ(text_field_map_name, file_list[0]);
  const int row = rowOf("coast60");
  ASSERT_GE(row, 0);
  clickRow(row);
  EXPECT_STREQ(text_field_map_name, "coast60");
  EXPECT_EQ(file_list_selected, row);
  EXPECT_EQ(scenario_active.climate, 1);
  EXPECT_EQ(scenario_active.map_width, 60);
  EXPECT_EQ(std::string(scenario_active.brief), qzt::kitZh("白沙海岸"));
  // The details and rows are drawn; an empty row takes no click.
  uiDrawWindowBackground(1);
  uiDrawWindowForeground();
  clickRow(10);
  EXPECT_STREQ(text_field_map_name, "coast60");
  // The start button starts the scenario and the city window follows.
  pressStart();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(map_view.map_width, 60);
  EXPECT_EQ(cityPlayed().treasury, 6000 * difficulty_percent[2] / 100);
  // A later visit chooses the remembered file again.
  openList();
  EXPECT_STREQ(text_field_map_name, "coast60");
}

TEST_F(FrontScenario, ADamagedOrForeignMapIsListedButItsStartIsRefused) {
  const std::vector<uint8_t> river40 = qzt::readFile(folder() / "river40.map");
  ASSERT_FALSE(river40.empty());
  std::vector<uint8_t> cut(river40.begin(), river40.begin() + 1000);
  add("broken.map", cut);
  std::vector<uint8_t> foreign(river40.size(), 0xFF); // the right size, but no map: bad tile images
  add("alien.map", foreign);
  openList();
  ASSERT_EQ(file_list_rows, 9);
  const int coast = rowOf("coast60");
  clickRow(coast);
  for (const char* name : {"broken", "alien"}) {
    SCOPED_TRACE(name);
    const int row = rowOf(name);
    ASSERT_GE(row, 0) << "listed";
    const size_t before = errors().size();
    clickRow(row);
    EXPECT_STREQ(text_field_map_name, name);
    // The details stay those of the last scenario read.
    EXPECT_EQ(std::string(scenario_active.brief), qzt::kitZh("白沙海岸"));
    pressStart();
    EXPECT_EQ(window_id, WINDOW_SCENARIO_SELECT) << "the list stays open";
    std::vector<std::string> lines = errors();
    ASSERT_GT(lines.size(), before + 1);
    EXPECT_NE(lines.back().find("ERR:Map file"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find(name), std::string::npos) << lines.back();
  }
  // The list still starts a sound map.
  clickRow(coast);
  pressStart();
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(FrontScenario, SixteenFilesOrMoreScrollByTheArrowsAndTheThumb) {
  const std::vector<uint8_t> map = qzt::readFile(folder() / "river40.map");
  // Ten files: no scrolling.
  for (int i = 0; i < 3; i++)
    add("m" + std::to_string(i) + ".map", map);
  openList();
  ASSERT_EQ(file_list_rows, 10);
  button_param1 = 1;
  frontScenarioListScroll();
  EXPECT_EQ(file_list_scroll, 0);
  // Sixteen: one row down and back, never past the end.
  for (int i = 3; i < 9; i++)
    add("m" + std::to_string(i) + ".map", map);
  openList();
  ASSERT_EQ(file_list_rows, 16);
  for (int i = 0; i < 3; i++) {
    button_param1 = 1;
    frontScenarioListScroll();
  }
  EXPECT_EQ(file_list_scroll, 1);
  EXPECT_EQ(full_redraw, 2);
  button_param1 = 0;
  frontScenarioListScroll();
  frontScenarioListScroll();
  EXPECT_EQ(file_list_scroll, 0);
  // A row's click chooses the file shown there.
  button_param1 = 1;
  frontScenarioListScroll();
  clickRow(0);
  EXPECT_EQ(file_list_selected, 1);
  // Twenty-five files: the thumb held at the bottom of its bar shows the last fifteen.
  for (int i = 9; i < 18; i++)
    add("m" + std::to_string(i) + ".map", map);
  openList();
  ASSERT_EQ(file_list_rows, 25);
  uit::leftHeld(screen_offset_x + 290, screen_offset_y + 434);
  frontHandleScenarioList();
  EXPECT_EQ(file_list_scroll, 10);
  uit::leftHeld(screen_offset_x + 290, screen_offset_y + 245 + 82);
  frontHandleScenarioList();
  EXPECT_EQ(file_list_scroll, 5);
  uiDrawWindowBackground(1); // the thumb with the rows
}

TEST_F(FrontScenario, ANameLongerThanTheRowIsCutBetweenCharacters) {
  const int32_t font = txtFont(FONT_NORMAL_BROWN);
  char out[65];
  frontFitText("short", out, sizeof out, 246, font);
  EXPECT_STREQ(out, "short");
  const std::string ascii(60, 'W');
  frontFitText(ascii.c_str(), out, sizeof out, 246, font);
  EXPECT_GT(std::strlen(out), 3u);
  EXPECT_LT(std::strlen(out), ascii.size());
  EXPECT_LE(txtWidth(out, font), 246);
  // Double-byte characters come whole; a lead byte without its second byte is left out.
  std::string wide = "ab";
  for (int i = 0; i < 30; i++)
    wide += "\x81\x82";
  frontFitText(wide.c_str(), out, sizeof out, 120, font);
  const size_t n = std::strlen(out);
  EXPECT_GT(n, 4u);
  EXPECT_EQ((n - 2) % 2, 0u);
  EXPECT_LE(txtWidth(out, font), 120);
  frontFitText("ab\x81", out, sizeof out, 246, font);
  EXPECT_STREQ(out, "ab");
  // The capacity holds whole characters and the NUL.
  frontFitText(wide.c_str(), out, 7, 1000, font);
  EXPECT_EQ(std::strlen(out), 6u);
}

} // namespace
