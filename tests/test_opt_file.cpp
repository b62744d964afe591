// test_opt_file.cpp: the game file dialog over a kit game by mouse through the window manager:
// a game saved and loaded again (from the File menu and from the main menu) comes back whole;
// a delete removes the file and keeps the dialog with a fresh list; more than twelve games
// scroll by the arrows and the thumb; a missing game shows the red title; hostile names never
// create, open or remove a file outside the game folder; a failed save keeps the previous copy;
// the replay starts the map again, or the career mission's briefing.
#include "ui_fixture.h"
#include "kit_images.h"

#include "engine/util.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "ui/front.h"
#include "ui/opt.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using uit::leftPress;
using uit::mouse;

// The kit's data set in root/game, the game's folder; root holds what lies outside it.
class OptFile : public uit::UiTest {
protected:
  static void SetUpTestSuite() {
    root_ = new qzt::ScratchDir("qz-opt-file");
    ready_ = qzt::copyKitData(root_->path() / "game");
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  void SetUp() override {
    uit::UiTest::SetUp();
    ASSERT_TRUE(ready_);
    char cwd[FILE_PATH_MAX];
    platGetcwd(cwd, sizeof cwd);
    saved_cwd_ = cwd;
    ASSERT_EQ(platChdir(game().c_str()), 1);
    std::strcpy(start_directory, game().c_str());
    surface_ = std::make_unique<gfxt::Surface>(800, 600, 0);
    ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
    ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
    ASSERT_EQ(txtLoadFont(), 1);
    ASSERT_EQ(modelLoad(), 1);
    gfxSetScreenSize(800, 600);
    back_buffer = surface_->pixels.data();
    uit::resetUi();
    screen_offset_x = 80;
    screen_offset_y = 60;
    sysSettingsDefaults(&settings);
    settings.custom_play = 2;
    std::strcpy(last_save_name, "My City");
    ASSERT_EQ(scnStartMission("river40"), 1);
    gfxLoadClimate(scenario_active.climate);
    window_id = WINDOW_CITY;
    before_ = files();
  }
  void TearDown() override {
    // Everything a test made goes, in and outside the game folder.
    for (const auto& [path, content] : files())
      if (!before_.count(path))
        fs::remove(root_->path() / path);
    for (const fs::path& p : made_)
      fs::remove_all(p);
    unsetenv("QZ_CD_ROOT");
    kitt::unloadImages(surface_);
    platChdir(saved_cwd_.c_str());
    start_directory[0] = 0;
    uit::UiTest::TearDown();
  }
  static fs::path game() { return root_->path() / "game"; }
  // Every file under root by its path relative to root, with its bytes (only the saved games'
  // of the game folder: the kit's files there are left out).
  static std::map<std::string, std::vector<uint8_t>> files() {
    std::map<std::string, std::vector<uint8_t>> out;
    for (const auto& e : fs::recursive_directory_iterator(root_->path())) {
      if (!e.is_regular_file())
        continue;
      const fs::path relative = fs::relative(e.path(), root_->path());
      const bool kit = *relative.begin() == "game" && e.path().extension() != ".sav";
      out[relative.string()] = kit ? std::vector<uint8_t>() : qzt::readFile(e.path());
    }
    return out;
  }
  void put(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    qzt::writeFile(path, bytes.data(), bytes.size());
    made_.push_back(path);
  }
  static std::vector<uint8_t> savedGame() {
    const uint8_t* data = nullptr;
    size_t size = 0;
    EXPECT_EQ(saveWriteGameToMemory(&data, &size), 1);
    return std::vector<uint8_t>(data, data + size);
  }
  // The name field as typed.
  static void type(const std::string& name) {
    std::memset(text_field_save_name, 0, sizeof text_field_save_name);
    std::memcpy(text_field_save_name, name.data(), std::min(name.size(), sizeof text_field_save_name - 1));
  }
  // An image button of the dialog: hovered in one frame, pressed in the next.
  void clickImage(int x, int y) {
    mouse(screen_offset_x + x, screen_offset_y + y);
    uiHandleWindowMouse();
    leftPress(screen_offset_x + x, screen_offset_y + y);
    uiHandleWindowMouse();
    mouse(screen_offset_x + x, screen_offset_y + y);
    uiHandleWindowMouse();
  }
  void ok() { clickImage(361, 352); }
  void down() { clickImage(481, 317); }
  void up() { clickImage(481, 137); }
  void row(int r) {
    leftPress(screen_offset_x + 200, screen_offset_y + 136 + 16 * r);
    uiHandleWindowMouse();
  }
  // The thumb held at y of the dialogs' area for two frames.
  void drag(int y) {
    for (int i = 0; i < 2; i++) {
      uit::leftHeld(screen_offset_x + 480, screen_offset_y + y);
      uiHandleWindowMouse();
    }
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const std::string& line : qzt::readLines(game() / "status.txt"))
      if (size_t p = line.find("ERR:"); p != std::string::npos)
        out.push_back(line.substr(p));
    return out;
  }
  static inline qzt::ScratchDir* root_ = nullptr;
  static inline bool ready_ = false;
  std::string saved_cwd_;
  std::unique_ptr<gfxt::Surface> surface_;
  std::map<std::string, std::vector<uint8_t>> before_;
  std::vector<fs::path> made_;
};

TEST_F(OptFile, AGameSavedComesBackWholeFromTheFileMenuAndTheMainMenu) {
  cityPlayed().treasury = 4321;
  const uint64_t saved = qzsimStateHash();
  menuSaveGame();
  ASSERT_EQ(window_id, WINDOW_GAME_FILE_DIALOG);
  EXPECT_EQ(file_dialog_mode, FILE_DIALOG_SAVE);
  EXPECT_STREQ(text_field_save_name, "My City") << "the name starts as the last one used";
  type("alpha");
  ok();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_STREQ(last_save_name, "alpha");
  ASSERT_TRUE(fs::exists(game() / "alpha.sav"));
  // The file holds the game as it was.
  const std::vector<uint8_t> file = qzt::readFile(game() / "alpha.sav");
  EXPECT_EQ(file, savedGame());

  // Loaded from the File menu after the city changed: the saved state again.
  cityPlayed().treasury = 99;
  for (int i = 0; i < 60; i++)
    simTick();
  ASSERT_NE(qzsimStateHash(), saved);
  menuLoadGame();
  ASSERT_EQ(window_id, WINDOW_GAME_FILE_DIALOG);
  EXPECT_STREQ(text_field_save_name, "alpha");
  ok();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(qzsimStateHash(), saved);

  // From the main menu's load row: the row of the file, then OK; the city follows.
  cityPlayed().treasury = 7;
  window_id = WINDOW_MAIN_MENU;
  button_param1 = 2;
  frontMainMenuClick();
  ASSERT_EQ(window_id, WINDOW_GAME_FILE_DIALOG);
  EXPECT_EQ(file_dialog_mode, FILE_DIALOG_LOAD);
  type("");
  int alpha = -1;
  for (int i = 0; i < file_list_count; i++)
    if (std::string(file_list[i]) == "alpha")
      alpha = i;
  ASSERT_GE(alpha, 0);
  row(alpha);
  EXPECT_STREQ(text_field_save_name, "alpha");
  ok();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(qzsimStateHash(), saved);

  // A right press cancels back to where the dialog came from.
  window_id = WINDOW_MAIN_MENU;
  button_param1 = 2;
  frontMainMenuClick();
  uit::rightPress(400, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_MAIN_MENU);
  menuSaveGame();
  clickImage(409, 352); // the cancel button
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(OptFile, ThirteenGamesOrMoreScrollAndADeleteKeepsTheDialogWithAFreshList) {
  const std::vector<uint8_t> bytes = savedGame();
  for (int i = 1; i <= 12; i++)
    put(game() / ("g" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".sav"), bytes);
  menuDeleteGame();
  ASSERT_EQ(file_list_rows, 12);
  // Twelve: nothing scrolls, and a row past the last file leaves the name.
  down();
  drag(290);
  EXPECT_EQ(file_list_scroll, 0);
  type("kept");
  button_param1 = 12;
  optPickFile();
  EXPECT_STREQ(text_field_save_name, "kept");

  // Fourteen: the arrows go one row at a time and stop at either end; the thumb follows.
  put(game() / "g13.sav", bytes);
  put(game() / "g14.sav", bytes);
  menuDeleteGame();
  ASSERT_EQ(file_list_rows, 14);
  up();
  EXPECT_EQ(file_list_scroll, 0);
  for (int i = 0; i < 3; i++)
    down();
  EXPECT_EQ(file_list_scroll, 2);
  up();
  EXPECT_EQ(file_list_scroll, 1);
  drag(145);
  EXPECT_EQ(file_list_scroll, 0);
  drag(290);
  EXPECT_EQ(file_list_scroll, 2);
  drag(145 + 65);
  EXPECT_EQ(file_list_scroll, 1);
  // The thumb at the top of its bar with the list at its top, at the end with the list's end.
  auto thumbAt = [&](int y) {
    uiDrawWindowForeground();
    return surface_->pixels[(size_t)(60 + y + 8) * 800 + 80 + 472 + 8];
  };
  // (The bar under the thumb is the inner panel's stone, which differs from row to row: the
  // thumb's own pixel is what moves.)
  drag(145);
  const uint16_t thumb = thumbAt(145);
  EXPECT_NE(thumbAt(145 + 130), thumb);
  drag(290);
  EXPECT_EQ(thumbAt(145 + 130), thumb);
  EXPECT_NE(thumbAt(145), thumb);

  // The first row shows the third game: delete it.
  row(0);
  EXPECT_STREQ(text_field_save_name, "g03");
  ok();
  EXPECT_FALSE(fs::exists(game() / "g03.sav"));
  EXPECT_TRUE(fs::exists(game() / "g04.sav"));
  EXPECT_EQ(window_id, WINDOW_GAME_FILE_DIALOG) << "a delete keeps the dialog";
  EXPECT_EQ(file_list_rows, 13);
  EXPECT_EQ(file_list_scroll, 0);
  EXPECT_STREQ(last_save_name, "g03");

  // The editor's map file dialog shares the rows: a row there names the map, not the game.
  window_id = WINDOW_ED_MAP_FILE;
  std::strcpy(text_field_map_name, "river40");
  button_param1 = 1;
  optPickFile();
  EXPECT_STREQ(text_field_map_name, "g02");
  EXPECT_STREQ(text_field_save_name, "g03");
  EXPECT_EQ(active_text_field, TEXT_FIELD_MAP_NAME);
}

TEST_F(OptFile, AMissingGameShowsTheRedTitleAndChangesNothing) {
  put(game() / "one.sav", savedGame());
  const uint64_t state = qzsimStateHash();
  for (uint8_t mode : {FILE_DIALOG_LOAD, FILE_DIALOG_DELETE}) {
    SCOPED_TRACE(int(mode));
    optOpenGameFileDialog(mode, WINDOW_CITY);
    type("nothere");
    ok();
    EXPECT_EQ(window_id, WINDOW_GAME_FILE_DIALOG);
    EXPECT_EQ(file_dialog_error_frames, FILE_DIALOG_ERROR_FRAMES);
    EXPECT_STREQ(text_field_save_name, "nothere") << "the name without its extension";
    EXPECT_STREQ(last_save_name, "My City");
    EXPECT_EQ(qzsimStateHash(), state);
  }
  // The red title for 100 drawings, then the dialog's own.
  auto redInTitle = [&] {
    gfxClearScreen();
    uiDrawWindowForeground();
    for (int y = 60 + 50; y < 60 + 72; y++)
      for (int x = 80 + 160; x < 80 + 464; x++)
        if (surface_->pixels[(size_t)y * 800 + x] == 0xF800)
          return true;
    return false;
  };
  for (int i = 0; i < FILE_DIALOG_ERROR_FRAMES; i++)
    ASSERT_TRUE(redInTitle()) << i;
  EXPECT_FALSE(redInTitle());
  // A row chosen clears it at once.
  ok();
  button_param1 = 0;
  optPickFile();
  EXPECT_EQ(file_dialog_error_frames, 0);
}

TEST_F(OptFile, HostileNamesNeverReachAFileOutsideTheGameFolder) {
  const std::vector<uint8_t> bytes = savedGame();
  put(root_->path() / "outside.sav", bytes);         // beside the game folder
  put(game() / "sub" / "inner.sav", bytes);          // in a folder inside it
  put(root_->path() / "cd" / "cdonly.sav", bytes);   // in the CD root only
  setenv("QZ_CD_ROOT", (root_->path() / "cd").c_str(), 1);
  cityPlayed().treasury = 1234; // the saved games hold another treasury
  // The field takes 32 bytes: a longer text is cut there, never inside a double-byte character.
  const std::string long_name(32, 'a'), overlong(63, 'b'), straddling = std::string(31, 'c') + "\xA4\xA4";
  const struct {
    std::string typed;
    std::string made; // the file a save makes in the game folder, "" when the name is refused
  } cases[] = {
      {"../outside", ""},     {"..\\outside", ""},           {"../game/../outside", ""},
      {"sub/inner", ""},      {"sub\\inner", ""},            {"/tmp/qz-opt-abs", ""},
      {"\\outside", ""},      {"C:outside", ""},             {"C:\\cdonly", ""},
      {"D:cdonly", ""},       {"", ""},                      {"..", ""},
      {".", ""},              {"na\x01me", ""},              {overlong, overlong.substr(0, 32) + ".sav"},
      {"\xA4\\", ""},          {"   ", "   .sav"},           {"\xA4\xA4\xA4\xE5", "\xA4\xA4\xA4\xE5.sav"},
      {long_name, long_name + ".sav"},  {"outside", "outside.sav"}, {"cdonly", "cdonly.sav"},
      {"a.b/../../outside", "a.sav"},   {straddling, std::string(31, 'c') + ".sav"},
  };
  const auto outside_before = files();
  for (const auto& c : cases) {
    for (uint8_t mode : {FILE_DIALOG_LOAD, FILE_DIALOG_DELETE, FILE_DIALOG_SAVE}) {
      std::string shown;
      for (unsigned char ch : c.typed)
        shown += ch < 0x20 || ch >= 0x80 ? "\\x" + std::to_string(ch) : std::string(1, (char)ch);
      SCOPED_TRACE("\"" + shown + "\" mode " + std::to_string(mode));
      const uint64_t state = mode == FILE_DIALOG_LOAD ? qzsimStateHash() : 0;
      const size_t lines = errors().size();
      optOpenGameFileDialog(mode, WINDOW_CITY);
      type(c.typed);
      ok();
      // Loads and deletes find nothing: none of these names a game of the game folder.
      const bool saved = mode == FILE_DIALOG_SAVE && !c.made.empty();
      EXPECT_EQ(window_id, saved ? WINDOW_CITY : WINDOW_GAME_FILE_DIALOG);
      EXPECT_EQ(file_dialog_error_frames, saved ? 0 : FILE_DIALOG_ERROR_FRAMES);
      if (!saved) {
        EXPECT_GT(errors().size(), lines) << "a line says why";
      }
      if (mode == FILE_DIALOG_LOAD) {
        EXPECT_EQ(qzsimStateHash(), state) << "nothing was loaded";
      }
      // Nothing outside the game folder changed; a save makes only its own file.
      std::map<std::string, std::vector<uint8_t>> now = files();
      for (const auto& [path, content] : outside_before) {
        if (path == "game/status.txt")
          continue; // the log
        ASSERT_TRUE(now.count(path)) << path << " removed";
        EXPECT_EQ(now[path], content) << path << " changed";
      }
      for (const auto& [path, content] : now) {
        if (outside_before.count(path) || path == "game/status.txt")
          continue;
        EXPECT_TRUE(saved && path == "game/" + c.made) << path << " made";
        fs::remove(root_->path() / path);
      }
    }
  }
}

TEST_F(OptFile, ASaveOverAGameKeepsThePreviousCopyUntilTheNewOneIsWhole) {
  menuSaveGame();
  type("alpha");
  ok();
  const std::vector<uint8_t> first = qzt::readFile(game() / "alpha.sav");
  ASSERT_FALSE(first.empty());
  // The temporary name cannot be written (a folder stands there): the old copy stays.
  cityPlayed().treasury = 55;
  fs::create_directory(game() / "alpha.sav~tmp");
  made_.push_back(game() / "alpha.sav~tmp");
  menuSaveGame();
  ok();
  EXPECT_EQ(window_id, WINDOW_GAME_FILE_DIALOG);
  EXPECT_EQ(file_dialog_error_frames, FILE_DIALOG_ERROR_FRAMES);
  EXPECT_EQ(qzt::readFile(game() / "alpha.sav"), first);
  // Once it can be written, the new game replaces the old one whole.
  fs::remove(game() / "alpha.sav~tmp");
  ok();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(qzt::readFile(game() / "alpha.sav"), savedGame());
}

TEST_F(OptFile, TheReplayStartsTheMapAgain) {
  // The start as the map gives it (the walkers' name counters run on from game to game).
  std::strcpy(text_field_map_name, "river40");
  const int32_t treasury = cityPlayed().treasury;
  const uint32_t random = random_a;
  cityPlayed().treasury = 3;
  for (int i = 0; i < 60; i++)
    simTick();
  ASSERT_NE(week, 0);
  menuReplayMission();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(cityPlayed().treasury, treasury);
  EXPECT_EQ(random_a, random);
  EXPECT_EQ(tick + week + month, 0);
  // A map that cannot be read leaves the game as it was.
  cityPlayed().treasury = 8;
  std::strcpy(text_field_map_name, "gone");
  menuReplayMission();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(cityPlayed().treasury, 8);
  // A career mission goes back through its picture to its briefing, not through the choice.
  game_type = 0;
  menuReplayMission();
  EXPECT_EQ(window_id, WINDOW_TIMED_PICTURE);
  EXPECT_EQ(picture_next_window, WINDOW_BRIEFING);
}

} // namespace
