// test_settings.cpp: the settings record's layout and bytes, "Vorlan3.ini", "qz.inf" and the
// start-up rules that combine them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/sys_settings.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "qz_test.h"

namespace {

// Runs each test on the headless platform with a scratch directory as both the working directory
// and start_directory, so the ini, settings, view and log files it meets are its own. The settings
// global starts zeroed, so an expected non-zero value must come from the call under test.
class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The platform comes up first because the directory calls go through it, and the old directory
    // is saved before the change so that TearDown can return to it.
    ASSERT_EQ(platInit("headless"), 1);
    char cwd[1024];
    platGetcwd(cwd, sizeof cwd);
    saved_cwd_ = cwd;
    ASSERT_EQ(platChdir(dir_.str().c_str()), 1);
    std::strcpy(start_directory, dir_.str().c_str());
    log_started = 0;
    std::memset(&settings, 0, sizeof settings);
  }
  void TearDown() override {
    // Leaves the scratch directory while the platform is still up and before dir_ is destroyed
    // with the fixture.
    platChdir(saved_cwd_.c_str());
    start_directory[0] = 0;
    log_started = 0;
    platShutdown();
  }
  void ini(const std::string& text) { qzt::writeText(dir_ / "Vorlan3.ini", text); }
  std::vector<std::string> log() { return qzt::readLines(dir_ / "status.txt"); }
  // Log lines after the header and the dashes, without the time.
  std::vector<std::string> logMessages() {
    std::vector<std::string> out;
    std::vector<std::string> lines = log();
    // A log with two lines or fewer gives an empty list. A line of 12 characters or fewer has no
    // text after the time, so it is kept whole.
    for (size_t i = 2; i < lines.size(); i++)
      out.push_back(lines[i].size() > 12 ? lines[i].substr(12) : lines[i]);
    return out;
  }
  void settingsFile(const settings_record& s) {
    uint8_t bytes[SETTINGS_FILE_SIZE];
    sysSettingsEncode(&s, bytes);
    qzt::writeFile(dir_ / "qz.inf", bytes, sizeof bytes);
  }
  qzt::ScratchDir dir_{"qz-settings"};
  std::string saved_cwd_;
};

TEST(SettingsLayout, EncodeIsLittleEndianFieldByField) {
  settings_record s;
  sysSettingsDefaults(&s);
  s.resolution = 0x01020304;
  s.cd_drive = 'E';
  s.career_mission_savings[99] = -2;
  std::strcpy(s.player_name, "Gaius");
  uint8_t bytes[SETTINGS_FILE_SIZE];
  sysSettingsEncode(&s, bytes);
  // The value 0x01020304 is stored as 04 03 02 01 from offset 0x10, so checking the first and last
  // byte settles the byte order.
  EXPECT_EQ(bytes[0x10], 0x04);
  EXPECT_EQ(bytes[0x13], 0x01);
  EXPECT_EQ(bytes[0x0a], 'E');
  // Six bytes are compared so that the terminating NUL is covered too.
  EXPECT_EQ(std::memcmp(bytes + 0x1c, "Gaius", 6), 0);
  // Entry 99 is the last of the four-byte savings: 0x94 + 396 = 0x220. There -2 is stored as FE FF
  // FF FF, which also shows that the sign survives.
  EXPECT_EQ(bytes[0x94 + 4 * 99], 0xFE);
  EXPECT_EQ(bytes[0x94 + 4 * 99 + 3], 0xFF);
  EXPECT_EQ(bytes[0x22c], 1); // gods_enabled
  settings_record back;
  sysSettingsDecode(bytes, &back);
  EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0);

  // Twelve different values, so two swapped fields would show. The last one starts at byte 44, and
  // -12 is stored there as F4 FF FF FF.
  map_view_state v = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -12};
  uint8_t view[MAP_VIEW_FILE_SIZE];
  sysMapViewEncode(&v, view);
  EXPECT_EQ(view[44], 0xF4);
  EXPECT_EQ(view[47], 0xFF);
  map_view_state w;
  sysMapViewDecode(view, &w);
  EXPECT_EQ(std::memcmp(&v, &w, sizeof v), 0);
}

// Later tests expect several of these values again when a stored one is rejected, such as
// resolution 2, game speed 90 and difficulty 3.
TEST(SettingsLayout, Defaults) {
  settings_record s;
  sysSettingsDefaults(&s);
  EXPECT_EQ(s.colour_depth, 16);
  EXPECT_EQ(s.fullscreen, 1);
  EXPECT_EQ(s.cd_drive, 'D');
  EXPECT_EQ(s.resolution, 2);
  EXPECT_EQ(s.game_speed, 90);
  EXPECT_EQ(s.scroll_speed, 70);
  EXPECT_EQ(s.tooltip_level, 2);
  EXPECT_EQ(s.music_volume, 80);
  EXPECT_EQ(s.reserved_7c, 2);
  EXPECT_EQ(s.ram_mb, 15);
  EXPECT_EQ(s.reserved_84, 66);
  EXPECT_EQ(s.difficulty, 3);
  EXPECT_EQ(s.gods_enabled, 1);
  // The fields used as globals are the record's own.
  EXPECT_EQ(&career_rank, &settings.career_rank);
  EXPECT_EQ(&game_type, &settings.custom_play);
}

// The start-up rule over ini value, screen width and settings file.
struct InitCase {
  const char* name;
  const char* ini;   // null: no ini file
  int32_t screen_w;
  int32_t resolution, game_speed, scroll_speed, ram_mb;
};

// Resolution 2 needs at least 24 MB and a screen at least 800 wide. The speeds follow memory
// alone: 64 MB at 799 wide gives resolution 1 but still 90 and 70, while 23 MB gives 100 and 100.
// Without an ini the default of 15 MB counts as little memory.
TEST_F(SettingsTest, ResolutionRuleByMemoryAndScreen) {
  const InitCase cases[] = {
      {"no ini, wide screen", nullptr, 1280, 1, 100, 100, 15},
      {"64 MB, 1024 wide", "RAM=64\r\n", 1024, 2, 90, 70, 64},
      {"64 MB, 1920 wide", "RAM=64\r\n", 1920, 2, 90, 70, 64},
      {"64 MB, 800 wide", "RAM=64\r\n", 800, 2, 90, 70, 64},
      {"64 MB, 799 wide", "RAM=64\r\n", 799, 1, 90, 70, 64},
      {"23 MB", "RAM=23\r\n", 1280, 1, 100, 100, 23},
      {"24 MB", "RAM=24\r\n", 1280, 2, 90, 70, 24},
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // Removes the ini left by the case before, which would otherwise supply its RAM value to a
    // case without one. The error_code overload keeps a missing file from throwing.
    std::filesystem::remove(dir_ / "Vorlan3.ini", ec);
    if (c.ini)
      ini(c.ini);
    platHeadlessSetDesktop(c.screen_w, 768, 16);
    EXPECT_EQ(sysSettingsInit(), 1);
    EXPECT_EQ(settings.resolution, c.resolution);
    EXPECT_EQ(settings.confirmed_resolution, c.resolution);
    EXPECT_EQ(settings.game_speed, c.game_speed);
    EXPECT_EQ(settings.scroll_speed, c.scroll_speed);
    EXPECT_EQ(settings.ram_mb, c.ram_mb);
    EXPECT_EQ(settings.career_favour, 50);
  }
}

TEST_F(SettingsTest, MissingIniLogsAtBothReads) {
  platHeadlessSetDesktop(1280, 1024, 16);
  // Starts the log so that its header and dashes are the two lines logMessages skips.
  logWrite("Debug and status report on ");
  sysSettingsInit();
  EXPECT_EQ(logMessages(), (std::vector<std::string>{"Err:Could not read pellox.ini",
                                                     "Err:Could not read pellox.ini"}));
}

TEST_F(SettingsTest, IniKeys) {
  struct IniCase {
    const char* text;
    int32_t ram_mb;
    uint8_t cd_drive;
  };
  // A key's value is what follows the next '=' after the key, even on a later line. A missing key
  // is searched from the start of the text, so "RAM=32" without CDDrive yields drive '3'. In the
  // last row the absent RAM reads as 0 and replaces the default of 15.
  const IniCase cases[] = {
      {"RAM=64\r\nCDDrive=e\r\n", 64, 'e'},          // lower case kept
      {"[x]\nCDDrive=F\nRAM= 128\n", 128, 'F'},       // any order, atoi's leading blanks
      {"RAM=32\nRAM=8\n", 32, '3'},                   // first key counts; no CDDrive: after the first '='
      {"RAM 64\nCDDrive=G\n", 0, 'G'},                // RAM's '=' is CDDrive's: "G" reads as 0
      {"RAM=99999999999999\n", INT32_MAX, '9'},       // saturates rather than overflows
      {"CDDrive=", 0, 0},                             // '=' at the end: the NUL after the text
  };
  for (const IniCase& c : cases) {
    SCOPED_TRACE(c.text);
    ini(c.text);
    // Resets the record so that a value left by the previous case cannot satisfy this one.
    sysSettingsDefaults(&settings);
    EXPECT_EQ(sysReadIni(), 1);
    EXPECT_EQ(settings.ram_mb, c.ram_mb);
    EXPECT_EQ(settings.cd_drive, c.cd_drive);
  }
}

// With 64 MB and a wide screen the rule alone would give resolution 2 and speed 90; the file's 3
// and 40 replace them. Memory and drive still come from the ini, and a stored pause is dropped, so
// the game starts unpaused.
TEST_F(SettingsTest, SettingsFileOverridesRuleButNotIni) {
  platHeadlessSetDesktop(1280, 1024, 16);
  ini("RAM=64\r\nCDDrive=E\r\n");
  settings_record s;
  sysSettingsDefaults(&s);
  s.resolution = 3;
  s.confirmed_resolution = 3;
  s.ram_mb = 8;
  s.cd_drive = 'Q';
  s.paused = 1;
  s.game_speed = 40;
  s.career_rank = 5;
  s.victory_video_toggle = 1;
  settingsFile(s);
  sysSettingsInit();
  EXPECT_EQ(settings.resolution, 3);
  EXPECT_EQ(settings.ram_mb, 64);
  EXPECT_EQ(settings.cd_drive, 'E');
  EXPECT_EQ(settings.paused, 0);
  EXPECT_EQ(settings.game_speed, 40);
  EXPECT_EQ(settings.career_rank, 5);
  EXPECT_EQ(settings.victory_video_toggle, 1);
}

TEST_F(SettingsTest, ShortSettingsFileOverridesOnlyItsBytes) {
  platHeadlessSetDesktop(1280, 1024, 16);
  ini("RAM=64\r\n");
  settings_record s;
  sysSettingsDefaults(&s);
  s.fullscreen = 0;
  s.resolution = 1;
  s.game_speed = 50;
  uint8_t bytes[SETTINGS_FILE_SIZE];
  sysSettingsEncode(&s, bytes);
  // The 20 bytes end just after the four-byte resolution at 0x10. The stored speed of 50 is cut
  // off, and the rule's 90 stays instead of turning into zero.
  qzt::writeFile(dir_ / "qz.inf", bytes, 0x14); // up to the resolution, not the speed
  sysSettingsInit();
  EXPECT_EQ(settings.fullscreen, 0);
  EXPECT_EQ(settings.resolution, 1);
  EXPECT_EQ(settings.game_speed, 90);
}

TEST_F(SettingsTest, OutOfRangeValuesFallBackWithALine) {
  platHeadlessSetDesktop(1280, 1024, 16);
  ini("RAM=64\r\n");
  settings_record s;
  sysSettingsDefaults(&s);
  s.resolution = 7;
  s.difficulty = -1;
  s.career_rank = 40;
  s.last_advisor = 0;
  s.tooltip_level = 3;
  s.game_speed = 0;
  s.music_volume = 101;
  s.career_favour = 77; // not an index: kept
  // Fills the name with no terminator; the read must put a NUL in its last byte.
  std::memset(s.player_name, 'x', sizeof s.player_name);
  settingsFile(s);
  logWrite("Debug and status report on ");
  sysSettingsInit();
  EXPECT_EQ(settings.resolution, 2);
  EXPECT_EQ(settings.difficulty, 3);
  EXPECT_EQ(settings.career_rank, 0);
  EXPECT_EQ(settings.last_advisor, 1);
  EXPECT_EQ(settings.tooltip_level, 2);
  EXPECT_EQ(settings.game_speed, 90);
  EXPECT_EQ(settings.music_volume, 80);
  EXPECT_EQ(settings.career_favour, 77);
  EXPECT_EQ(settings.player_name[31], 0);
  std::vector<std::string> lines = logMessages();
  // One line for each of the seven rejected fields; cutting the name adds none.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "ERR:qz.inf value out of range, kept the default of resolution  ");
}

TEST_F(SettingsTest, LongSettingsFileIsCutAtTheRecord) {
  platHeadlessSetDesktop(1280, 1024, 16);
  ini("RAM=64\r\n");
  settings_record s;
  sysSettingsDefaults(&s);
  s.resolution = 3;
  // The first 560 bytes are a valid record and the 40 after it are filler that must not reach the
  // settings. The check of gods_enabled covers the record's last four bytes, at 0x22c.
  uint8_t bytes[SETTINGS_FILE_SIZE + 40];
  std::memset(bytes, 0x55, sizeof bytes);
  sysSettingsEncode(&s, bytes);
  qzt::writeFile(dir_ / "qz.inf", bytes, sizeof bytes);
  sysSettingsInit();
  EXPECT_EQ(settings.resolution, 3);
  EXPECT_EQ(settings.gods_enabled, 1);
}

TEST_F(SettingsTest, WrittenFilesReadBack) {
  sysSettingsDefaults(&settings);
  settings.resolution = 3;
  std::strcpy(settings.player_name, "Livia");
  map_view = {0, 76, 152, 0, 0, 0, 40, 40, 9000, 122, 2, 0};
  sysWriteSettingsFiles();
  std::vector<uint8_t> inf = qzt::readFile(dir_ / "qz.inf");
  std::vector<uint8_t> view = qzt::readFile(dir_ / "qzmap.inf");
  ASSERT_EQ(inf.size(), 560u);
  ASSERT_EQ(view.size(), 48u);
  EXPECT_EQ(inf[0x10], 3);
  EXPECT_EQ(view[4], 76);
  // The ninth field starts at byte 32, and 9000 is 0x2328, so the bytes are 0x28 and then 0x23.
  EXPECT_EQ(view[32], 9000 & 0xFF);
  EXPECT_EQ(view[33], 9000 >> 8);
  // Clears the global so that the values checked next can only come from the file.
  map_view = {};
  EXPECT_EQ(sysReadMapViewFile(), 1);
  EXPECT_EQ(map_view.camera_y, 152);
  EXPECT_EQ(map_view.map_rotation, 2);
}

// The career values go into saved games: outside what a game keeps they fall back. The view
// state's geometry must be a map size class (or none) and its camera, tiles and rotation what
// the view keeps; otherwise each falls back with a line.
TEST_F(SettingsTest, CareerValuesAndViewStateOutsideWhatTheGameKeepsFallBack) {
  platHeadlessSetDesktop(1280, 1024, 16);
  ini("RAM=64\r\n");
  settings_record s;
  sysSettingsDefaults(&s);
  s.career_favour = 101;
  s.career_savings = -1;
  s.career_mission_savings[7] = INT32_MIN;
  s.career_mission_savings[8] = 12345;
  settingsFile(s);
  logWrite("Debug and status report on ");
  sysSettingsInit();
  EXPECT_EQ(settings.career_favour, 50);
  EXPECT_EQ(settings.career_savings, 0);
  EXPECT_EQ(settings.career_mission_savings[7], 0);
  // Savings are judged entry by entry: the neighbour of the rejected one keeps its value.
  EXPECT_EQ(settings.career_mission_savings[8], 12345);
  EXPECT_EQ(logMessages().size(), 3u);

  const map_view_state played = {0, 76, 152, 0, 0, 0, 40, 40, 9943, 122, 2, 0};
  uint8_t bytes[MAP_VIEW_FILE_SIZE];
  sysMapViewEncode(&played, bytes);
  qzt::writeFile(dir_ / "qzmap.inf", bytes, sizeof bytes);
  map_view = {};
  EXPECT_EQ(sysReadMapViewFile(), 1);
  EXPECT_EQ(std::memcmp(&map_view, &played, sizeof played), 0) << "a played map's view state is kept";
  // The log already holds lines from the settings part, so the new ones are counted from here.
  const size_t lines_before = logMessages().size();
  // Only four fields are spoilt; camera_y stays valid.
  map_view_state bad = played;
  bad.map_width = INT32_MAX;
  bad.camera_x = -5;
  bad.over_ptr = 26244;
  bad.map_rotation = 3;
  sysMapViewEncode(&bad, bytes);
  qzt::writeFile(dir_ / "qzmap.inf", bytes, sizeof bytes);
  const map_view_state before = {0, 80, 150, 0, 0, 0, 60, 60, 8313, 102, 0, 0};
  // A rejected view field keeps what map_view held before the read, so distinct values are set
  // here first.
  map_view = before;
  EXPECT_EQ(sysReadMapViewFile(), 1);
  // Width, height and start fall back together although only the width was bad, because the start
  // belongs to the size: 9943 with 40, 8313 with 60.
  EXPECT_EQ(map_view.map_width, 60);
  EXPECT_EQ(map_view.map_height, 60);
  EXPECT_EQ(map_view.map_start, 8313);
  EXPECT_EQ(map_view.camera_x, 80);
  // The file's 152 is taken, not the earlier 150: a bad camera_x does not discard camera_y.
  EXPECT_EQ(map_view.camera_y, 152);
  EXPECT_EQ(map_view.over_ptr, 0);
  EXPECT_EQ(map_view.map_rotation, 0);
  std::vector<std::string> lines = logMessages();
  // One line each for the map size, camera_x, over_ptr and rotation. The assertion stops the test
  // before the index below could run past the end.
  ASSERT_EQ(lines.size(), lines_before + 4);
  EXPECT_EQ(lines[lines_before], "ERR:qzmap.inf value out of range, kept the default of map size  ");
}

} // namespace
