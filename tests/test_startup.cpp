// test_startup.cpp: the whole program started headless in a scratch folder with the kit's data:
// the status log of a normal run and of each start-up failure, and the settings files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "platform/plat.h"
#include "qz_test.h"

namespace {

namespace fs = std::filesystem;

class StartupTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qzt::copyKitData(dir_.path()));
    if (!fs::exists(dir_ / "qz.sg2"))
      GTEST_SKIP() << "the data kit writes no image index yet";
  }
  // Runs qz headless for the given frames; extra environment after the defaults.
  qzt::RunResult run(std::vector<std::pair<std::string, std::string>> env = {}, int frames = 20) {
    std::vector<std::pair<std::string, std::string>> all = {
        {"QZ_PLATFORM", "headless"},
        {"QZ_FRAMES", std::to_string(frames)},
        {"QZ_FIXED_TIME", "2024-01-05 03:04:05"},
    };
    all.insert(all.end(), env.begin(), env.end());
    return qzt::run({qzt::binary("qz")}, dir_.path(), all, 60);
  }
  // The log's lines without the header, the dashes and the time of each line.
  std::vector<std::string> messages() {
    std::vector<std::string> lines = qzt::readLines(dir_ / "status.txt");
    EXPECT_GE(lines.size(), 2u);
    if (lines.size() >= 2) {
      EXPECT_EQ(lines[0], "Debug and status report on Fri Jan  5");
      EXPECT_EQ(lines[1], std::string(60, '-'));
    }
    std::vector<std::string> out;
    for (size_t i = 2; i < lines.size(); i++) {
      EXPECT_EQ(lines[i].substr(0, 12), " 03:04:05   ") << lines[i];
      out.push_back(lines[i].substr(12));
    }
    return out;
  }
  // Game text 9/5 of the kit's text: the default player name.
  std::string defaultPlayerName() {
    EXPECT_EQ(platInit("headless"), 1);
    char cwd[1024];
    platGetcwd(cwd, sizeof cwd);
    platChdir(dir_.str().c_str());
    std::string name;
    if (txtLoad("qz.eng", "qz_mm.eng")) {
      txtGet(9, 5);
      name = text_current ? text_current : "";
    }
    platChdir(cwd);
    platShutdown();
    return name;
  }
  // A failed start: exit code 1 and the log's error line on standard error, nothing else.
  void expectFailedStart(const qzt::RunResult& r, const std::string& line) {
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.output, line + "\n");
  }
  bool exists(const std::string& name) { return fs::exists(dir_ / name); }
  void remove(const std::string& name) {
    std::error_code ec;
    fs::remove(dir_ / name, ec);
  }
  void writeIni(const std::string& text) { qzt::writeText(dir_ / "Vorlan3.ini", text); }
  settings_record writtenSettings() {
    std::vector<uint8_t> bytes = qzt::readFile(dir_ / "qz.inf");
    settings_record s = {};
    EXPECT_EQ(bytes.size(), 560u);
    if (bytes.size() == 560)
      sysSettingsDecode(bytes.data(), &s);
    return s;
  }
  qzt::ScratchDir dir_{"qz-start"};
};

// The display's start in full screen at 800x600 on a 5-6-5 screen.
const std::vector<std::string> DISPLAY_START = {
    "OK :DD SetCooperative Level.",
    "OK :DD Set resolution.",
    "OK :GFX DirectDraw enabled.",
    "OK :DD Creating one Vram only.",
    "OK :DD can lock primary surface ",
    "OK :DD Surface created.",
    "OK :DD surface_format is RGB 565.",
};

const std::vector<std::string> GRAPHICS_LOADED = {"OK :Setup loaded army files.", "OK :Setup loaded DAT files."};
const std::vector<std::string> MODEL_LOADED = {" OK: model loaded"};
// The sound device's release at the window's destruction: the two stop counters first.
const std::vector<std::string> SOUND_RELEASED = {"OK :DS was_in_interupt0  ", "OK :DS was_in_setup0  ",
                                                 "OK :DS Released."};

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST_F(StartupTest, NormalRunLogsEveryStepAndWritesBothFiles) {
  qzt::RunResult r = run();
  EXPECT_EQ(r.exit_code, 0) << r.output;
  std::vector<std::string> expected = concat({
      {"OK :Game text loaded.", "OK : Load Chinese font O.K.", "OK :Active.  "},
      DISPLAY_START,
      {"OK :Direct draw initialised."},
      GRAPHICS_LOADED,
      {"OK :QZ setup."},
      MODEL_LOADED,
      {"OK :DS Installed.", "OK :Direct sound initialised.", "OK :Launching game loop.",
       "OK :SMK starting smack smk\\logo.smk  ", "OK :DD Released."},
      SOUND_RELEASED,
      {"OK :removed manmades=0  ", "OK :Exited Normally  "},
  });
  EXPECT_EQ(messages(), expected);
  EXPECT_EQ(qzt::readFile(dir_ / "qz.inf").size(), 560u);
  EXPECT_EQ(qzt::readFile(dir_ / "qzmap.inf").size(), 48u);
}

// The lines of a run from the model's line up to the launch of the loop.
std::vector<std::string> soundStart(const std::vector<std::string>& m) {
  auto from = std::find(m.begin(), m.end(), MODEL_LOADED[0]);
  auto to = std::find(m.begin(), m.end(), "OK :Launching game loop.");
  if (from == m.end() || to == m.end() || from > to)
    return {};
  return std::vector<std::string>(from + 1, to);
}

// Without a device, and with each failure of the device's set-up, the game starts and ends
// normally without sound; a failure after the device opened releases it at once.
TEST_F(StartupTest, SoundStartFailuresLeaveTheGameSilent) {
  struct Case {
    const char* name;
    std::pair<std::string, std::string> env;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> released = concat({SOUND_RELEASED, {"OK :Direct sound initialised."}});
  const Case cases[] = {
      {"no device", {"QZ_SOUND", "none"}, {"ERR:DS failed open 10  ", "OK :Direct sound initialised."}},
      {"cooperative level", {"QZ_FAULTS", "soundcoop"}, concat({{"ERR:DS failed set co-op 5  "}, released})},
      {"primary buffer", {"QZ_FAULTS", "soundprimary"}, concat({{"ERR:DS failed setup primary buffer 5  "}, released})},
      {"primary format",
       {"QZ_FAULTS", "soundformat"},
       concat({{"ERR:DS failed to change primary buffer format 8  "}, released})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qzt::RunResult r = run({c.env});
    EXPECT_EQ(r.exit_code, 0) << r.output;
    std::vector<std::string> m = messages();
    EXPECT_EQ(soundStart(m), c.lines);
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(m[m.size() - 3], "OK :DD Released."); // nothing of sound at the end
    EXPECT_EQ(m.back(), "OK :Exited Normally  ");
  }
}

TEST_F(StartupTest, MissingEffectFileIsLoggedAndTheRestLoad) {
  remove("wavs/icon1.wav");
  run();
  EXPECT_EQ(soundStart(messages()), (std::vector<std::string>{"OK :DS Installed.", "ERR:Not found file :wavs\\icon1.wav  ",
                                                              "OK :Direct sound initialised."}));
}

// The run's output kept, with the music switched on and off: the device plays in the primary
// format, and the start-up videos are left out, so the run waits at the setup picture, whose
// music is all that sounds.
TEST_F(StartupTest, CapturedOutputAtTheSetupPicture) {
  fs::remove_all(dir_ / "smk");
  for (int music = 1; music >= 0; music--) {
    SCOPED_TRACE(music ? "music on" : "music off");
    settings_record s;
    sysSettingsDefaults(&s);
    s.music_on = static_cast<uint8_t>(music);
    uint8_t file[SETTINGS_FILE_SIZE];
    sysSettingsEncode(&s, file);
    qzt::writeFile(dir_ / "qz.inf", file, sizeof file);
    fs::path wav = dir_ / "out.wav";
    qzt::RunResult r = run({{"QZ_SOUND_CAPTURE", wav.string()}}, 30);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    std::vector<uint8_t> bytes = qzt::readFile(wav);
    ASSERT_GT(bytes.size(), 44u);
    auto le32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | (uint32_t)bytes[at + 3] << 24; };
    auto le16 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(le16(22), 2);         // channels
    EXPECT_EQ(le32(24), 22050u);    // samples a second
    EXPECT_EQ(le16(34), 8);         // bits
    uint32_t data = le32(40);
    EXPECT_EQ(data + 44 + (data & 1), bytes.size());
    // 30 frames of 10 ms at most; silence is 128.
    EXPECT_GT(data, 0u);
    EXPECT_LE(data, 2u * 22050 * 310 / 1000);
    const long silent = std::count(bytes.begin() + 44, bytes.begin() + 44 + data, 128);
    if (music)
      EXPECT_LT(silent, (long)data / 2);
    else
      EXPECT_EQ(silent, (long)data);
  }
}

TEST_F(StartupTest, MissingTextEndsBeforeAnySettingsFile) {
  remove("qz.eng");
  qzt::RunResult r = run();
  expectFailedStart(r, "ERR:Exited QZ, 'qz.eng' or 'qz_mm.eng' files not found or too large.");
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "ERR:Exited QZ, 'qz.eng' or 'qz_mm.eng' files not found or too large."}));
  EXPECT_FALSE(exists("qz.inf"));
  EXPECT_FALSE(exists("qzmap.inf"));
}

// Started in a folder without a data set, or with a text file it refuses: the same report.
TEST_F(StartupTest, FolderWithoutDataOrWithARefusedFileFails) {
  qzt::ScratchDir empty{"qz-start-empty"};
  qzt::RunResult r = qzt::run({qzt::binary("qz")}, empty.path(), {{"QZ_PLATFORM", "headless"}, {"QZ_FRAMES", "5"}}, 60);
  expectFailedStart(r, "ERR:Exited QZ, 'qz.eng' or 'qz_mm.eng' files not found or too large.");
  std::vector<uint8_t> text = qzt::readFile(dir_ / "qz.eng");
  ASSERT_GT(text.size(), 100u);
  text[TXT_HEADER_BYTES] = 0xFF; // the first group's offset points far past the strings
  text[TXT_HEADER_BYTES + 3] = 0x7F;
  qzt::writeFile(dir_ / "qz.eng", text.data(), text.size());
  expectFailedStart(run(), "ERR:Exited QZ, 'qz.eng' or 'qz_mm.eng' files not found or too large.");
}

TEST_F(StartupTest, MissingIniIsLoggedAfterTheHeader) {
  remove("Vorlan3.ini");
  remove("qz.eng");
  run();
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Err:Could not read pellox.ini", "Err:Could not read pellox.ini",
                            "ERR:Exited QZ, 'qz.eng' or 'qz_mm.eng' files not found or too large."}));
}

TEST_F(StartupTest, MissingFontEndsBeforeAnySettingsFile) {
  remove("Rome.555");
  expectFailedStart(run(), "ERR:Exited QZ, font file not found.");
  std::vector<std::string> m = messages();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), "ERR:Exited QZ, font file not found.");
  EXPECT_FALSE(exists("qz.inf"));
}

TEST_F(StartupTest, RefusedDisplayModeEndsBeforeAnySettingsFile) {
  expectFailedStart(run({{"QZ_FAULTS", "setmode=-1"}}), "ERR:Exited QZ, couldn't start direct draw.");
  std::vector<std::string> m = messages();
  std::vector<std::string> tail(m.end() - std::min<size_t>(m.size(), 4), m.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"ERR:DD SetMode failed err :92  ", "ERR:GFX DirectDraw not enabled.",
                                            "ERR:gfxBegin failed.", "ERR:Exited QZ, couldn't start direct draw."}));
  EXPECT_FALSE(exists("qz.inf"));
  EXPECT_FALSE(exists("qzmap.inf"));
}

TEST_F(StartupTest, MissingImageDataWritesTheSettingsFiles) {
  remove("qz.555");
  expectFailedStart(run(), "ERR:Exited QZ, Could not find main 'dat' file.");
  std::vector<std::string> m = messages();
  ASSERT_GE(m.size(), 3u);
  std::vector<std::string> tail(m.end() - 3, m.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"ERR:Exited QZ, Could not find main 'dat' file.",
                                            "OK :removed manmades=0  ", "OK :Exited Normally  "}));
  EXPECT_EQ(qzt::readFile(dir_ / "qz.inf").size(), 560u);
  EXPECT_EQ(qzt::readFile(dir_ / "qzmap.inf").size(), 48u);
}

TEST_F(StartupTest, MissingEmpirePictureWritesTheSettingsFiles) {
  remove("The_empire.555");
  expectFailedStart(run(), "ERR:Exited QZ, Could not find 'the_empire.dat' file.");
  std::vector<std::string> m = messages();
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[m.size() - 3], "ERR:Exited QZ, Could not find 'the_empire.dat' file.");
  EXPECT_EQ(qzt::readFile(dir_ / "qz.inf").size(), 560u);
}

TEST_F(StartupTest, MissingModelEndsWithShutDown) {
  remove("qz_model.txt");
  expectFailedStart(run(), "ERR:Exited QZ, could not load model.");
  std::vector<std::string> m = messages();
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[m.size() - 3], "ERR:Exited QZ, could not load model.");
  EXPECT_EQ(qzt::readFile(dir_ / "qz.inf").size(), 560u);
}

// "qz.inf" written at exit, byte for byte, for the ini and desktop cases of the start-up rule.
TEST_F(StartupTest, SettingsFileBytesByIniAndDesktop) {
  struct Case {
    const char* name;
    const char* ini; // null: no ini file
    const char* desktop;
    int32_t resolution, game_speed, scroll_speed, ram_mb;
    uint8_t cd_drive;
  };
  const Case cases[] = {
      {"no ini, 1280 wide", nullptr, "1280x1024", 1, 100, 100, 15, 'D'},
      {"64 MB, 1024 wide", "RAM=64\r\nCDDrive=e\r\n", "1024x768", 2, 90, 70, 64, 'e'},
      {"64 MB, 1920 wide", "RAM=64\r\nCDDrive=D\r\n", "1920x1080", 2, 90, 70, 64, 'D'},
      {"64 MB, 800 wide", "RAM=64\r\nCDDrive=D\r\n", "800x600", 2, 90, 70, 64, 'D'},
      {"64 MB, 640 wide", "CDDrive=F\r\nRAM=64\r\n", "640x480", 1, 90, 70, 64, 'F'},
  };
  const std::string player_name = defaultPlayerName();
  ASSERT_FALSE(player_name.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    remove("qz.inf");
    remove("Vorlan3.ini");
    if (c.ini)
      writeIni(c.ini);
    qzt::RunResult r = run({{"QZ_DESKTOP", c.desktop}}, 5);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    settings_record expected;
    sysSettingsDefaults(&expected);
    expected.resolution = c.resolution;
    expected.confirmed_resolution = c.resolution;
    expected.game_speed = c.game_speed;
    expected.scroll_speed = c.scroll_speed;
    expected.ram_mb = c.ram_mb;
    expected.cd_drive = c.cd_drive;
    expected.career_favour = 50;
    std::strncpy(expected.player_name, player_name.c_str(), sizeof expected.player_name - 1);
    uint8_t want[SETTINGS_FILE_SIZE];
    sysSettingsEncode(&expected, want);
    std::vector<uint8_t> got = qzt::readFile(dir_ / "qz.inf");
    ASSERT_EQ(got.size(), 560u);
    // The debug views' grid selector belongs to the graphics loading, which sets it.
    for (int i = 0; i < SETTINGS_FILE_SIZE; i++) {
      if (i < 0x3c || i >= 0x40) {
        EXPECT_EQ(got[i], want[i]) << "byte " << i;
      }
    }
  }
}

TEST_F(StartupTest, SettingsFileOfAPreviousRunIsKeptAndUnpaused) {
  settings_record s;
  sysSettingsDefaults(&s);
  s.resolution = 3;
  s.confirmed_resolution = 3;
  s.paused = 1;
  s.game_speed = 30;
  s.victory_video_toggle = 1;
  uint8_t bytes[SETTINGS_FILE_SIZE];
  sysSettingsEncode(&s, bytes);
  qzt::writeFile(dir_ / "qz.inf", bytes, sizeof bytes);
  run({}, 5);
  settings_record w = writtenSettings();
  EXPECT_EQ(w.resolution, 3);
  EXPECT_EQ(w.paused, 0);
  EXPECT_EQ(w.game_speed, 30);
  EXPECT_EQ(w.victory_video_toggle, 1);
  EXPECT_EQ(w.ram_mb, 64); // the kit's ini wins over the file
}

} // namespace
