// test_opt_run.cpp: the top menu's commands in the whole program run headless from start-up, in
// both kit languages, by clicks and typed text: the options dialogs change their settings by
// mouse and "qz.inf" holds them at their offsets after exit, the keep-resolution question goes
// back to 640 x 480 when nobody answers it; a running city saved by name, loaded from the main
// menu and from the File menu comes back with the state qzsim reads from the saved file, and
// deleting by name after scrolling the list removes the file. QZ_SCENE_DIR=DIR keeps the
// dialogs' frames there as opt_<language>_<dialog>.png.
#include "ui_fixture.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A script of the headless backend built step by step, frame numbers counted as it goes.
struct Script {
  int frame = 0;
  std::string text;
  void at(int after, const std::string& line) {
    frame += after;
    text += std::to_string(frame) + " " + line + "\n";
  }
  static std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
  // A generic button: the mouse comes first, the click a few frames later.
  void click(int x, int y) {
    at(4, "move " + xy(x, y));
    at(4, "click " + xy(x, y));
  }
  // An image button takes a press made while the mouse rests on it.
  void press(int x, int y) {
    at(4, "move " + xy(x, y));
    at(4, "ldown " + xy(x, y));
    at(3, "lup " + xy(x, y));
  }
  void key(const std::string& name, int times = 1) {
    for (int i = 0; i < times; i++)
      at(2, "key " + name);
  }
};

class OptRun : public uit::KitUiTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    KitUiTest::SetUp();
    load(GetParam());
    // The bar laid out as the top bar lays it out in this language.
    uiDrawMenuBar(game_menu_bar, MENU_BAR_TITLES);
    for (int t = 0; t < MENU_BAR_TITLES; t++)
      title_x_[t] = (game_menu_bar[t].x_start + game_menu_bar[t].x_end) / 2;
  }
  // From start-up to river40's city by clicks, then the pause key.
  void toTheCity(Script& s) {
    s.at(20, "ldown 400 300"), s.at(2, "lup 400 300"); // the logo video ends
    s.at(18, "ldown 400 300"), s.at(2, "lup 400 300"); // the introduction
    s.at(18, "ldown 400 300"), s.at(2, "lup 400 300"); // the credits
    s.at(18, "ldown 400 300"), s.at(2, "lup 400 300"); // the setup picture: the main menu
    s.at(18, "click 400 252");                         // its third row: the scenario list
    s.click(200, 350);                                 // river40, the list's fifth file
    s.press(690, 510);                                 // the start button
    s.at(20, "move 300 300");
  }
  // An item (1-based) of a title (0-based) of the game menu.
  void menu(Script& s, int title, int item) {
    s.click(title_x_[title], 12);
    s.click(title_x_[title] + 30, 6 + 20 * (item - 1) + 30 + 7);
    s.at(10, "move 300 300");
  }
  // Dialog positions at 800 x 600 (the dialogs' area at 80, 60).
  static int X(int x) { return 80 + x; }
  static int Y(int y) { return 60 + y; }
  qzt::RunResult run(const Script& s, int frames, const std::vector<std::pair<std::string, std::string>>& more = {}) {
    qzt::writeText(dir_ / "script.txt", s.text);
    std::vector<std::pair<std::string, std::string>> env = {{"QZ_PLATFORM", "headless"},
                                                            {"QZ_FRAMES", std::to_string(frames)},
                                                            {"QZ_SCRIPT", (dir_ / "script.txt").string()},
                                                            {"QZ_WINDOW_LOG", (dir_ / "windows.txt").string()},
                                                            {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}};
    if (!scenes_.empty())
      env.push_back({"QZ_CAPTURE", (dir_ / "shots").string()});
    env.insert(env.end(), more.begin(), more.end());
    return qzt::run({qzt::binary("qz")}, dir_.path(), env, 240);
  }
  // The windows of the run in order, and the frame each came in.
  std::vector<std::pair<int, int>> windows() {
    std::vector<std::pair<int, int>> out;
    for (const std::string& line : qzt::readLines(dir_ / "windows.txt")) {
      int frame = 0, window = 0;
      if (std::sscanf(line.c_str(), "%d %d", &frame, &window) == 2)
        out.push_back({frame, window});
    }
    return out;
  }
  // The windows after the city was first reached.
  std::vector<int> windowsInTheCity() {
    std::vector<int> out;
    bool city = false;
    for (const auto& [frame, window] : windows()) {
      city = city || window == WINDOW_CITY;
      if (city)
        out.push_back(window);
    }
    return out;
  }
  // Keeps the frame's capture as a scene to look at (with QZ_SCENE_DIR).
  void keep(int frame, const std::string& what) {
    if (scenes_.empty())
      return;
    for (int f = frame; f > 0; f--) {
      char name[32];
      std::snprintf(name, sizeof name, "frame_%06d.png", f);
      if (fs::exists(dir_ / "shots" / name)) {
        fs::copy_file(dir_ / "shots" / name, fs::path(scenes_) / ("opt_" + std::string(GetParam()) + "_" + what + ".png"),
                      fs::copy_options::overwrite_existing);
        return;
      }
    }
  }
  int title_x_[MENU_BAR_TITLES] = {};
  const std::string scenes_ = qzt::pictureFolder("QZ_SCENE_DIR");
};

int32_t word(const std::vector<uint8_t>& b, size_t at) {
  return (int32_t)((uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24);
}

TEST_P(OptRun, TheOptionsDialogsChangeTheSettingsThatQzInfKeeps) {
  Script s;
  toTheCity(s);
  std::map<std::string, int> shown; // a frame of each dialog
  // Sound: music and city sounds off, the music volume down three, effects down two, city
  // sounds down one, speech up one (it stays at 100); OK.
  menu(s, 1, 2);
  shown["sound"] = s.frame;
  s.click(X(100), Y(170));
  s.click(X(100), Y(260));
  for (int i = 0; i < 3; i++)
    s.click(X(320 + 12), Y(160 + 12));
  s.click(X(344 + 12), Y(190 + 12));
  for (int i = 0; i < 2; i++)
    s.click(X(320 + 12), Y(220 + 12));
  s.click(X(320 + 12), Y(250 + 12));
  s.click(X(200), Y(306));
  // Sound again: effects off, then cancel keeps them on.
  menu(s, 1, 2);
  s.click(X(100), Y(230));
  s.click(X(200), Y(336));
  // Speed: game speed down two, scroll speed up two; OK. Again: down once, then cancel.
  menu(s, 1, 3);
  shown["speed"] = s.frame;
  s.click(X(240 + 12), Y(140 + 12));
  s.click(X(240 + 12), Y(140 + 12));
  s.click(X(264 + 12), Y(176 + 12));
  s.click(X(264 + 12), Y(176 + 12));
  s.click(X(200), Y(242));
  menu(s, 1, 3);
  s.click(X(240 + 12), Y(140 + 12));
  s.click(X(200), Y(272));
  // Difficulty: one step down, the gods off; a right click closes it.
  menu(s, 1, 4);
  shown["difficulty"] = s.frame;
  s.click(X(312 + 12), Y(134 + 12));
  s.click(X(288 + 12), Y(182 + 12));
  s.at(6, "rclick 300 300");
  // Help: mouse help 2 -> 0, warnings off; the dropdown stays open after each, and a press
  // outside it closes it.
  s.click(title_x_[2], 12);
  s.click(title_x_[2] + 30, 6 + 20 + 30 + 7);
  s.click(title_x_[2] + 30, 6 + 40 + 30 + 7);
  shown["help"] = s.frame + 3;
  s.click(400, 500);
  // Display: 1024 x 768, above the 800 x 600 kept so far: the question, left unanswered.
  menu(s, 1, 1);
  shown["display"] = s.frame;
  s.click(X(240), Y(218));
  s.at(30, "move 500 400");
  shown["keep"] = s.frame;
  const int asked = s.frame;
  s.at(260, "move 300 300"); // 13 seconds of 50 ms frames
  shown["reverted"] = s.frame;
  qzt::RunResult r = run(s, s.frame + 20, {{"QZ_FRAME_MS", "50"}});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const std::string& line : qzt::readLines(dir_ / "status.txt"))
    EXPECT_EQ(line.find("ERR:"), std::string::npos) << line;

  EXPECT_EQ(windowsInTheCity(), (std::vector<int>{WINDOW_CITY, WINDOW_TOP_MENU, WINDOW_SOUND_OPTIONS, WINDOW_CITY,
                                                  WINDOW_TOP_MENU, WINDOW_SOUND_OPTIONS, WINDOW_CITY, WINDOW_TOP_MENU,
                                                  WINDOW_SPEED_OPTIONS, WINDOW_CITY, WINDOW_TOP_MENU,
                                                  WINDOW_SPEED_OPTIONS, WINDOW_CITY, WINDOW_TOP_MENU,
                                                  WINDOW_DIFFICULTY, WINDOW_CITY, WINDOW_TOP_MENU, WINDOW_CITY,
                                                  WINDOW_TOP_MENU, WINDOW_DISPLAY_OPTIONS,
                                                  WINDOW_KEEP_RESOLUTION, WINDOW_CITY}));
  // The question went after more than 10 seconds of 50 ms frames.
  const auto all = windows();
  ASSERT_GE(all.size(), 2u);
  EXPECT_GT(all.back().first - all[all.size() - 2].first, 200);
  EXPECT_LT(all.back().first, asked + 260);

  const std::vector<uint8_t> inf = qzt::readFile(dir_ / "qz.inf");
  ASSERT_EQ(inf.size(), 560u);
  EXPECT_EQ(inf[0x0b], 1) << "effects on: the cancel restored them";
  EXPECT_EQ(inf[0x0c], 0) << "music off";
  EXPECT_EQ(inf[0x0d], 1) << "speech on";
  EXPECT_EQ(inf[0x68], 0) << "city sounds off";
  EXPECT_EQ(inf[0x69], 0) << "warnings off";
  EXPECT_EQ(word(inf, 0x10), 1) << "resolution back to 640 x 480";
  EXPECT_EQ(word(inf, 0x8c), 2) << "the confirmed resolution as it was";
  EXPECT_EQ(word(inf, 0x14), 70) << "game speed";
  EXPECT_EQ(word(inf, 0x18), 90) << "scroll speed";
  EXPECT_EQ(word(inf, 0x54), 0) << "mouse help";
  EXPECT_EQ(word(inf, 0x6c), 98) << "effects volume";
  EXPECT_EQ(word(inf, 0x70), 77) << "music volume";
  EXPECT_EQ(word(inf, 0x74), 100) << "speech volume";
  EXPECT_EQ(word(inf, 0x78), 99) << "city sounds volume";
  EXPECT_EQ(word(inf, 0x228), 2) << "difficulty";
  EXPECT_EQ(word(inf, 0x22c), 0) << "gods";
  for (const auto& [what, frame] : shown)
    keep(frame, what);
}

// The "state_hash" qzsim prints for the saved game, "" when it cannot load it.
std::string stateHashOf(const fs::path& folder, const fs::path& game) {
  qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", folder.string(), "--load", game.string()}, folder);
  const size_t at = r.output.find("\"state_hash\": \"");
  if (r.exit_code != 0 || at == std::string::npos)
    return "";
  return r.output.substr(at + 15, 16);
}

// The dialog's OK pressed to load: the load runs the game on, so the pause key follows two
// frames after the press, once the city is back and before its first tick.
void loadAndPause(Script& s) {
  const std::string ok = Script::xy(80 + 361, 60 + 352);
  s.at(4, "move " + ok);
  s.at(4, "ldown " + ok);
  s.at(2, "key P");
  s.at(1, "lup " + ok);
}

TEST_P(OptRun, AGameSavedByNameComesBackFromBothMenusAndADeleteRemovesItsFile) {
  // The rank's start save and thirteen more games: seventeen with the three saved below.
  const std::vector<uint8_t> filler = {1, 2, 3};
  qzt::writeFile(dir_ / "01_Citizen.sav", filler.data(), filler.size());
  for (int i = 1; i <= 13; i++) {
    const std::string name = "g" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".sav";
    qzt::writeFile(dir_ / name, filler.data(), filler.size());
  }
  Script s;
  toTheCity(s);
  // A road dragged on the map, some ticks, then the pause: the city stands still from here on.
  s.press(730, 314);
  s.at(6, "move 200 300");
  s.at(4, "ldown 200 300");
  s.at(4, "move 300 300");
  s.at(4, "move 360 300");
  s.at(4, "lup 360 300");
  s.at(60, "key P");
  // Saved as "alpha": the name typed over the one the field starts with, then OK.
  menu(s, 0, 4);
  std::map<std::string, int> shown;
  s.key("BACK", 12);
  s.at(2, "text alpha");
  shown["save"] = s.frame + 4;
  s.press(X(361), Y(352));
  // The main menu, its load row, alpha's row (the list's second), OK.
  menu(s, 0, 1);
  s.click(400, 212);
  s.click(X(200), Y(152));
  shown["load"] = s.frame + 4;
  loadAndPause(s);
  s.at(10, "move 300 300");
  // Saved again as "beta", with Enter.
  menu(s, 0, 4);
  s.key("BACK", 12);
  s.at(2, "text beta");
  s.key("ENTER");
  // Loaded from the File menu: alpha again, then saved as "gamma".
  menu(s, 0, 3);
  s.click(X(200), Y(152));
  loadAndPause(s);
  menu(s, 0, 4);
  s.key("BACK", 12);
  s.at(2, "text gamma");
  s.press(X(361), Y(352));
  // Delete: the thumb dragged to the end of its bar shows files 6..17; the first row is g03.
  menu(s, 0, 5);
  s.at(4, "move " + Script::xy(X(480), Y(200)));
  s.at(4, "ldown " + Script::xy(X(480), Y(200)));
  s.at(4, "move " + Script::xy(X(480), Y(290)));
  s.at(4, "move " + Script::xy(X(480), Y(295)));
  s.at(4, "lup " + Script::xy(X(480), Y(295)));
  shown["scrolled"] = s.frame + 2;
  s.click(X(200), Y(136));
  s.press(X(361), Y(352));
  shown["deleted"] = s.frame + 4;
  // The dialog stays with the list at its top; three rows down by the arrow, g01 is first.
  for (int i = 0; i < 3; i++)
    s.press(X(481), Y(317));
  s.click(X(200), Y(136));
  s.press(X(361), Y(352));
  // A missing game: the red title.
  s.key("BACK", 12);
  s.at(2, "text nothere");
  s.press(X(361), Y(352));
  shown["missing"] = s.frame + 4;
  s.press(X(409), Y(352)); // cancel
  s.at(20, "move 300 300");
  qzt::RunResult r = run(s, s.frame + 10);
  ASSERT_EQ(r.exit_code, 0) << r.output;

  std::vector<int> after;
  for (int w : windowsInTheCity())
    if (w != WINDOW_TOP_MENU)
      after.push_back(w);
  EXPECT_EQ(after, (std::vector<int>{WINDOW_CITY, WINDOW_GAME_FILE_DIALOG, WINDOW_CITY, WINDOW_MAIN_MENU,
                                     WINDOW_GAME_FILE_DIALOG, WINDOW_CITY, WINDOW_GAME_FILE_DIALOG, WINDOW_CITY,
                                     WINDOW_GAME_FILE_DIALOG, WINDOW_CITY, WINDOW_GAME_FILE_DIALOG, WINDOW_CITY,
                                     WINDOW_GAME_FILE_DIALOG, WINDOW_CITY}));
  for (const char* name : {"alpha.sav", "beta.sav", "gamma.sav", "g02.sav", "g13.sav"})
    EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  for (const char* name : {"g01.sav", "g03.sav", "nothere.sav"})
    EXPECT_FALSE(fs::exists(dir_ / name)) << name;
  // The game loaded from either menu is the game saved: saved again, it is the same state.
  const std::string alpha = stateHashOf(dir_.path(), dir_ / "alpha.sav");
  ASSERT_EQ(alpha.size(), 16u);
  EXPECT_EQ(stateHashOf(dir_.path(), dir_ / "beta.sav"), alpha) << "loaded from the main menu";
  EXPECT_EQ(stateHashOf(dir_.path(), dir_ / "gamma.sav"), alpha) << "loaded from the File menu";
  const std::string blank = stateHashOf(dir_.path(), dir_ / "01_Citizen.sav");
  EXPECT_EQ(blank, "") << "the filler is no game";
  for (const auto& [what, frame] : shown)
    keep(frame, what);
}

INSTANTIATE_TEST_SUITE_P(Languages, OptRun, ::testing::Values("zh", "en"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
