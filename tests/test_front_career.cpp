// test_front_career.cpp: the career played headless from start-up with clicks and typed text
// only: a new career, the name typed, the briefing, the city of the first mission; the won
// screens and the promotion to the next rank's briefing, the mission choice of rank 2; staying
// five more years with the stay counting down; a lost mission's result and its replay; a
// damaged mission pack that leaves the player on the front end. The missions are the kit's,
// made to end at their first tick (their goals already met, or their time already up). The
// windows reached come from the window log, the career values from "qz.inf" at exit and the
// rank start saves, the stay from the monthly autosave.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/file.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "platform/plat.h"
#include "qz_test.h"
#include "sim/city.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "ui/ui_window.h"

namespace {

namespace fs = std::filesystem;

// Screen places at 800 x 600, the dialogs' area at (80, 60).
#define SETUP_TO_MENU "10 ldown 100 500", "13 lup 100 500"
constexpr const char* NEW_CAREER = "400 172";       // the main menu's first row
constexpr const char* BRIEFING_START = "609 499";   // the briefing's start button
constexpr const char* WON_CONTINUE = "350 310";     // the won dialog's first bar
constexpr const char* WON_STAY_FIVE = "350 374";    // its third bar
constexpr const char* REPLAY = "350 294";           // the lost result's bar
constexpr const char* CHOICE_SECOND = "451 310";    // rank 2's second marker
constexpr const char* CHOICE_START = "673 483";     // the choice map's start button
constexpr const char* MESSAGE_CLOSE = "614 420";    // the message window's close button

// A double-byte character of the kit's text: the first of the Chinese default player name
// (game text group 9, item 5), as the kit encodes it.
std::string kitDoubleByte() {
  std::vector<uint8_t> text = qzt::readFile(qzt::fs::path(QZ_BIN_DIR) / "kitdata" / "qz.eng");
  const size_t strings = 28 + 8 * 1000;
  if (text.size() < strings)
    return "";
  uint32_t start = 0;
  std::memcpy(&start, text.data() + 28 + 8 * 9, 4);
  size_t p = strings + start;
  for (int item = 0; item < 5 && p < text.size(); p++)
    item += text[p] == 0;
  if (p + 1 >= text.size() || text[p] < 0x80 || text[p + 1] < 0x80)
    return "";
  return std::string(reinterpret_cast<const char*>(text.data() + p), 2);
}
const std::string DOUBLE_BYTE = kitDoubleByte();

// A script of frames: each step comes a number of frames after the one before.
class Script {
public:
  Script& at(int frames_later, const std::string& line) {
    frame_ += frames_later;
    lines_.push_back(std::to_string(frame_) + " " + line);
    return *this;
  }
  // A press and, a few frames later, the release, the mouse resting on the place first (an
  // image button takes only a press made while the mouse rests on it).
  Script& click(int frames_later, const std::string& place) {
    at(frames_later, "move " + place);
    at(3, "ldown " + place);
    return at(3, "lup " + place);
  }
  Script& rightClick(int frames_later) { return at(frames_later, "rclick 400 40"); }
  std::string text() const {
    std::string t;
    for (const std::string& l : lines_)
      t += l + "\n";
    return t;
  }
  int frame() const { return frame_; }

private:
  int frame_ = 0;
  std::vector<std::string> lines_;
};

// The briefing's start button; the player pauses at once and looks at the city before time runs.
void startFromBriefing(Script& s) {
  s.at(20, std::string("move ") + BRIEFING_START).at(3, std::string("ldown ") + BRIEFING_START);
  s.at(2, "key P"); // once the press has made the city current, before its first tick
  s.at(1, std::string("lup ") + BRIEFING_START);
  s.at(10, "key P");
}

// From start-up to the city of the first mission: the setup picture, the main menu's new career
// row, the name (the default one cleared, a name typed with a mistake mended, a double-byte
// character and refused characters), Enter, the picture and the briefing's start button.
Script toFirstCity() {
  Script s;
  s.at(10, "ldown 100 500").at(3, "lup 100 500");
  s.click(10, NEW_CAREER);
  s.at(15, "key END");
  for (int i = 0; i < 8; i++)
    s.at(1, "key BACK");
  s.at(2, "text Lvia").at(2, "key LEFT").at(1, "key LEFT").at(1, "key LEFT");
  s.at(1, "key INSERT").at(1, "text i").at(1, "key END");
  s.at(1, "text \" " + DOUBLE_BYTE + "_@#\"");
  s.at(1, "key UP").at(1, "key DOWN").at(1, "key BACK").at(1, "text \"" + DOUBLE_BYTE + "\"");
  s.at(10, "key ENTER");
  s.rightClick(20); // the mission's picture
  startFromBriefing(s);
  return s;
}
const std::string TYPED_NAME = "Livia " + DOUBLE_BYTE;

// In the city of a mission that is won at its first tick: the won dialog's first bar, the end
// picture skipped, the result accepted.
void winMission(Script& s) {
  s.click(40, WON_CONTINUE);
  s.rightClick(40); // the won picture
  s.rightClick(20); // the result: the promotion
}

class CareerRun : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(DOUBLE_BYTE.size(), 2u) << "the kit's Chinese default name";
    ASSERT_TRUE(qzt::copyKitData(dir_.path(), language()));
    fs::remove_all(dir_ / "smk"); // without videos the first frame reaches the setup picture
    writeSettings([](settings_record&) {});
  }
  virtual std::string language() const { return "zh"; }
  // The name the kit gives career mission n in the run's language.
  std::string missionName(int n) const {
    return (language() == "en" ? std::string("Mission") : qzt::kitZh("任務")) + " " + std::to_string(n);
  }

  // "qz.inf" of a player's settings, changed by change.
  void writeSettings(const std::function<void(settings_record&)>& change) {
    settings_record s;
    sysSettingsDefaults(&s);
    change(s);
    uint8_t bytes[SETTINGS_FILE_SIZE];
    sysSettingsEncode(&s, bytes);
    qzt::writeFile(dir_ / "qz.inf", bytes, sizeof bytes);
  }
  settings_record readSettings() {
    settings_record s{};
    std::vector<uint8_t> bytes = qzt::readFile(dir_ / "qz.inf");
    EXPECT_EQ(bytes.size(), (size_t)SETTINGS_FILE_SIZE);
    if (bytes.size() == (size_t)SETTINGS_FILE_SIZE)
      sysSettingsDecode(bytes.data(), &s);
    return s;
  }

  // Rewrites every mission of the packs: change runs on each mission's game, loaded.
  void changeMissions(const std::function<void(int32_t id)>& change) {
    const settings_record kept = settings;
    char cwd[FILE_PATH_MAX];
    platGetcwd(cwd, sizeof cwd);
    platChdir(dir_.str().c_str());
    fileTakeStartDirectory();
    for (int k = 0; k < SAVE_MISSION_PACKS; k++) {
      std::vector<uint8_t> pack = qzt::readFile(dir_ / mission_pack_names[k]);
      ASSERT_GT(pack.size(), (size_t)(4 * SAVE_CAREER_MISSIONS));
      std::vector<uint8_t> out(4 * SAVE_CAREER_MISSIONS, 0);
      for (int32_t id = 0; id < SAVE_CAREER_MISSIONS; id++) {
        int32_t offset = 0;
        std::memcpy(&offset, pack.data() + 4 * id, 4);
        if (offset <= 0)
          continue;
        ASSERT_EQ(saveLoadGameFromMemory(pack.data() + offset, pack.size() - (size_t)offset, 1, "pack"), 1);
        change(id);
        const uint8_t* game = nullptr;
        size_t size = 0;
        ASSERT_EQ(saveWriteGameToMemory(&game, &size), 1);
        const uint32_t at = (uint32_t)out.size();
        std::memcpy(out.data() + 4 * id, &at, 4);
        out.insert(out.end(), game, game + size);
      }
      qzt::writeFile(dir_ / mission_pack_names[k], out.data(), out.size());
    }
    platChdir(cwd);
    fileTakeStartDirectory();
    settings = kept;
  }
  static void wonAtOnce(int32_t) {
    scenario_active.goal_enabled[0] = scenario_active.goal_enabled[1] = 0;
    scenario_active.goal_enabled[2] = scenario_active.goal_enabled[3] = 0;
    scenario_active.population_goal_enabled = 1;
    scenario_active.population_goal = 0;
  }
  static void lostAtOnce(int32_t) {
    scenario_active.time_limit_enabled = 1;
    scenario_active.time_limit_years = 0;
    mission_end_year = scenario_active.start_year;
  }

  qzt::RunResult run(const Script& script, int frames) {
    qzt::writeText(dir_ / "script.txt", script.text());
    return qzt::run({qzt::binary("qz")}, dir_.path(),
                    {{"QZ_PLATFORM", "headless"},
                     {"QZ_FRAMES", std::to_string(frames)},
                     {"QZ_SCRIPT", (dir_ / "script.txt").string()},
                     {"QZ_CAPTURE", (dir_ / "shots").string()},
                     {"QZ_WINDOW_LOG", (dir_ / "windows.txt").string()},
                     {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}},
                    120);
  }
  // The windows the run went through, in order, and the frame each was first drawn in.
  std::vector<std::pair<int, int>> windowLog() {
    std::vector<std::pair<int, int>> out;
    for (const std::string& line : qzt::readLines(dir_ / "windows.txt")) {
      int frame = 0, window = 0;
      if (std::sscanf(line.c_str(), "%d %d", &frame, &window) == 2)
        out.push_back({frame, window});
    }
    return out;
  }
  std::vector<int> windows() {
    std::vector<int> out;
    for (const auto& [frame, window] : windowLog())
      out.push_back(window);
    return out;
  }
  // The frame in which the n-th visit (0-based) of the window began, -1 when none.
  int visit(int window, int n = 0) {
    for (const auto& [frame, w] : windowLog())
      if (w == window && n-- == 0)
        return frame;
    return -1;
  }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const std::string& line : qzt::readLines(dir_ / "status.txt"))
      if (size_t p = line.find("ERR:"); p != std::string::npos && line.find("ERR:SMK") == std::string::npos)
        out.push_back(line.substr(p)); // the start-up videos are missing on purpose
    return out;
  }
  // Loads a saved game of the run into this process; the city record and the scenario are read.
  bool loadGame(const std::string& name) {
    std::vector<uint8_t> game = qzt::readFile(dir_ / name);
    const settings_record kept = settings;
    const bool ok = !game.empty() && saveLoadGameFromMemory(game.data(), game.size(), 0, name.c_str()) == 1;
    loaded_settings_ = settings;
    settings = kept;
    return ok;
  }
  // Keeps the last capture of a window's first visit, as the player left it, for a person to
  // look at.
  void keepCapture(int window, const std::string& name) {
    const std::string folder = qzt::pictureFolder("QZ_SCENE_DIR");
    const std::vector<std::pair<int, int>> log = windowLog();
    int first = -1, next = -1;
    for (size_t i = 0; i < log.size() && first < 0; i++)
      if (log[i].second == window) {
        first = log[i].first;
        next = i + 1 < log.size() ? log[i + 1].first : 1 << 30;
      }
    if (folder.empty() || first < 0)
      return;
    int best = -1;
    for (const auto& e : fs::directory_iterator(dir_ / "shots")) {
      const int f = std::stoi(e.path().stem().string().substr(6));
      if (f >= first && f < next && f > best)
        best = f;
    }
    char file[32];
    std::snprintf(file, sizeof file, "frame_%06d.png", best);
    fs::copy_file(dir_ / "shots" / file, fs::path(folder) / (name + "_" + language() + ".png"),
                  fs::copy_options::overwrite_existing);
  }

  qzt::ScratchDir dir_{"qz-career"};
  settings_record loaded_settings_{};
};

// The runs whose screens are looked at in both kit languages.
class FrontCareer : public CareerRun, public ::testing::WithParamInterface<std::string> {
protected:
  std::string language() const override { return GetParam(); }
};

// The windows from the new career to the won dialog of the rank 2 mission: the name entry, the
// picture and briefing of mission 1, its city, its won dialog (whose first bar goes on at the
// next tick, before the city is drawn again), the end picture and the result; the promotion to
// the briefing of mission 2, its city and won screens; the choice of rank 2's second mission,
// its briefing, its city and its won dialog.
const std::vector<int> TO_RANK_TWO_WON = {
    WINDOW_MAIN_MENU, WINDOW_NAME_ENTRY, WINDOW_TIMED_PICTURE, WINDOW_BRIEFING, WINDOW_CITY,
    WINDOW_MISSION_WON, WINDOW_MISSION_END, WINDOW_TIMED_PICTURE, WINDOW_MISSION_RESULT,
    WINDOW_TIMED_PICTURE, WINDOW_BRIEFING, WINDOW_CITY,
    WINDOW_MISSION_WON, WINDOW_MISSION_END, WINDOW_TIMED_PICTURE, WINDOW_MISSION_RESULT,
    WINDOW_MISSION_CHOICE, WINDOW_TIMED_PICTURE, WINDOW_BRIEFING, WINDOW_CITY, WINDOW_MISSION_WON,
};

// The windows of the run from the main menu on.
std::vector<int> fromMainMenu(const std::vector<int>& all) {
  for (size_t i = 0; i < all.size(); i++)
    if (all[i] == WINDOW_MAIN_MENU)
      return std::vector<int>(all.begin() + (long)i, all.end());
  return {};
}

Script toRankTwoCity() {
  Script s = toFirstCity();
  winMission(s);
  s.rightClick(20); // mission 2's picture
  startFromBriefing(s);
  winMission(s);
  s.click(20, CHOICE_SECOND);
  s.click(15, CHOICE_START);
  s.rightClick(20); // mission 4's picture
  startFromBriefing(s);
  return s;
}

TEST_P(FrontCareer, NewCareerToTheFirstCityAndPromotions) {
  changeMissions(wonAtOnce);
  // A rank start save that stands already is never written over.
  qzt::writeText(dir_ / "02_Clerk.sav", "kept");
  Script s = toRankTwoCity();
  qzt::RunResult r = run(s, s.frame() + 40);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(fromMainMenu(windows()), TO_RANK_TWO_WON) << qzt::readText(dir_ / "windows.txt") << s.text();
  for (const std::string& e : errors())
    ADD_FAILURE() << e;

  // The career values at exit: rank 2, its second mission, the typed name.
  const settings_record end = readSettings();
  EXPECT_EQ(end.career_rank, 2);
  EXPECT_EQ(end.career_mission_id, 3);
  EXPECT_EQ(end.custom_play, 0);
  EXPECT_EQ(std::string(end.player_name), TYPED_NAME);

  // The first city held the first mission of the first pack; its start save is written once.
  ASSERT_TRUE(loadGame("01_Citizen.sav"));
  EXPECT_EQ(std::string(scenario_active.brief), missionName(1));
  EXPECT_EQ(loaded_settings_.career_mission_id, 0);
  EXPECT_EQ(cityPlayed().rank, 0);
  EXPECT_EQ(qzt::readText(dir_ / "02_Clerk.sav"), "kept");
  ASSERT_TRUE(loadGame("03_Engineer.sav"));
  EXPECT_EQ(std::string(scenario_active.brief), missionName(4));
  EXPECT_EQ(cityPlayed().rank, 2);
  EXPECT_EQ(cityPlayed().salary_amount, 5);

  keepCapture(WINDOW_NAME_ENTRY, "front_name_entry");
  keepCapture(WINDOW_MISSION_CHOICE, "front_mission_choice");
  keepCapture(WINDOW_BRIEFING, "front_briefing");
  keepCapture(WINDOW_MISSION_WON, "front_mission_won");
  keepCapture(WINDOW_MISSION_RESULT, "front_mission_result_won");
}

TEST_F(CareerRun, StayingFiveMoreYearsCountsTheMonthsDown) {
  changeMissions(wonAtOnce);
  writeSettings([](settings_record& s) {
    s.game_speed = 100;     // a tick every frame
    s.autosave_monthly = 1; // "last.sav" at every month end
  });
  Script s = toRankTwoCity();
  s.click(40, WON_STAY_FIVE);
  const int month_ticks = 16 * 50;
  qzt::RunResult r = run(s, s.frame() + month_ticks + 60);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::vector<int> w = fromMainMenu(windows());
  std::vector<int> expected = TO_RANK_TWO_WON;
  expected.push_back(WINDOW_CITY);
  EXPECT_EQ(w, expected) << "the stay goes on in the city";
  EXPECT_EQ(readSettings().career_rank, 2) << "no promotion yet";
  ASSERT_TRUE(loadGame("last.sav"));
  const city_record& c = cityPlayed();
  EXPECT_EQ(c.keep_governing, 1);
  EXPECT_EQ(c.keep_governing_extension, 60);
  EXPECT_EQ(c.keep_governing_months, 59) << "one month of the five years has passed";
  EXPECT_EQ(c.salary_amount, 0) << "no salary while staying on";
  EXPECT_EQ(month, 1) << "saved at the first month end";
}

TEST_P(FrontCareer, ALostMissionShowsItsResultAndReplays) {
  changeMissions(lostAtOnce);
  Script s = toFirstCity();
  s.click(40, MESSAGE_CLOSE); // the message of the lost mission
  s.rightClick(20);            // the lost picture
  s.click(20, REPLAY);
  s.rightClick(20); // the mission's picture again
  startFromBriefing(s);
  qzt::RunResult r = run(s, s.frame() + 20);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::vector<int> expected = {
      WINDOW_MAIN_MENU, WINDOW_NAME_ENTRY, WINDOW_TIMED_PICTURE, WINDOW_BRIEFING, WINDOW_CITY,
      WINDOW_MESSAGE, WINDOW_TIMED_PICTURE, WINDOW_MISSION_RESULT, // lost: its message, picture and result
      WINDOW_TIMED_PICTURE, WINDOW_BRIEFING, WINDOW_CITY,          // the replay
      WINDOW_MESSAGE,                                              // lost again
  };
  EXPECT_EQ(fromMainMenu(windows()), expected) << qzt::readText(dir_ / "windows.txt") << s.text();
  const settings_record end = readSettings();
  EXPECT_EQ(end.career_rank, 0);
  EXPECT_EQ(end.career_mission_id, 0);
  // The replay started the mission afresh: the loss is to come again, its screens not yet shown.
  ASSERT_TRUE(loadGame("01_Citizen.sav"));
  EXPECT_EQ(std::string(scenario_active.brief), missionName(1));
  for (const std::string& e : errors())
    ADD_FAILURE() << e;
  keepCapture(WINDOW_MISSION_RESULT, "front_mission_result_lost");
}

// A mission pack that is damaged or missing: the briefing's start of the mission is refused with
// the loader's line, and the player is back at the main menu, whose rows still answer.
TEST_F(CareerRun, ADamagedMissionPackLeavesThePlayerOnTheFrontEnd) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing packs" : "a damaged pack");
    if (missing) {
      for (int k = 0; k < SAVE_MISSION_PACKS; k++)
        fs::remove(dir_ / mission_pack_names[k]);
    } else {
      std::vector<uint8_t> pack = qzt::readFile(dir_ / "mission1.pak");
      ASSERT_GT(pack.size(), 5000u);
      pack.resize(4000); // mission 1's game cut short
      qzt::writeFile(dir_ / "mission1.pak", pack.data(), pack.size());
    }
    Script s;
    s.at(10, "ldown 100 500").at(3, "lup 100 500");
    s.click(10, NEW_CAREER);
    s.at(10, "key ENTER");
    s.rightClick(20);
    s.click(20, "400 252"); // the main menu's custom scenario row
    qzt::RunResult r = run(s, s.frame() + 20);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::vector<int> expected = {WINDOW_MAIN_MENU, WINDOW_NAME_ENTRY, WINDOW_TIMED_PICTURE, WINDOW_BRIEFING,
                                       WINDOW_MAIN_MENU, WINDOW_SCENARIO_SELECT};
    EXPECT_EQ(fromMainMenu(windows()), expected) << qzt::readText(dir_ / "windows.txt");
    std::vector<std::string> e = errors();
    ASSERT_FALSE(e.empty());
    EXPECT_EQ(e.back().rfind("ERR:No mission pack holds the mission", 0), 0u) << e.back();
    if (!missing) {
      EXPECT_EQ(e.front().rfind("ERR:Saved game refused", 0), 0u) << e.front();
    }
    EXPECT_FALSE(fs::exists(dir_ / "01_Citizen.sav")) << "no city was started";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, FrontCareer, ::testing::Values("zh", "en"));

} // namespace
