// test_vid.cpp: video playback in the game: a video shown frame by frame at its place in the
// back surface under the virtual clock and its return window afterwards, the failures that go
// straight on, the player's click and Escape, the sound track by window and effects switch,
// the streams a video stops, and the whole program run headless through the kit's logo video.
#include <gtest/gtest.h>


#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/log.h"
#include "engine/snd.h"
#include "engine/snd_local.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/vid.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "qz_test.h"
#include "snd_fixture.h"
#include "ui/ui_window.h"
#include "vid_fixture.h"

namespace {

namespace fs = std::filesystem;

// A video of solid frames of palette entries first, first + 1, ...: w x h, frames of 100 ms.
vidt::File solidVideo(uint16_t w, uint16_t h, int frames, uint16_t first = 1) {
  vidt::File f;
  f.width = w;
  f.height = h;
  f.sound(11025, 1);
  for (int n = 0; n < frames; n++)
    f.add(vidt::solid((uint32_t)w * h, (uint16_t)(first + n)), std::vector<uint8_t>(1102, (uint8_t)(100 + n)));
  return f;
}

class VidTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
    ASSERT_EQ(platInit("headless"), 1);
    char cwd[FILE_PATH_MAX];
    platGetcwd(cwd, sizeof cwd);
    saved_cwd_ = cwd;
    fs::create_directories(dir_ / "smk");
    ASSERT_EQ(platChdir(dir_.str().c_str()), 1);
    start_directory[0] = 0;
    ASSERT_EQ(fileTakeStartDirectory(), 1);
    log_started = 0;
    sysSettingsDefaults(&settings);
    settings.ram_mb = 64;
    quit_request = 0;
    app_active = app_suspended = 0;
    main_window = 0;
    gfx_restarting = 0;
    present_forced = 0;
    present_wait_ms = 0;
    sysForgetMouseButtons();
    resetVideo();
    window_id = WINDOW_MAIN_MENU;
    full_redraw = 0;
  }
  void TearDown() override {
    vidClose();
    resetVideo();
    sndShutdown();
    platChdir(saved_cwd_.c_str());
    start_directory[0] = 0;
    log_started = 0;
    window_id = 0;
    platShutdown();
    unsetenv("QZ_FIXED_TIME");
  }
  static void resetVideo() {
    video_request = 0;
    video_playing = 0;
    video_return_window = 0;
    video_file_name[0] = 0;
    video_found_locally = 0;
    video_x = video_y = 0;
    smack_sound_ready = 0;
    video_handle = nullptr;
  }
  // The window and the display (800 x 600, 5-6-5), and the status log started.
  void startDisplay() {
    logWrite("Debug and status report on ");
    ASSERT_EQ(sysCreateWindow(nullptr), 1);
    ASSERT_NE(back_buffer, nullptr);
    gfxClearScreen();
    full_redraw = 0;
  }
  void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    qzt::writeFile(dir_ / name, bytes.data(), bytes.size());
  }
  std::vector<std::string> logMessages() {
    std::vector<std::string> out, lines = qzt::readLines(dir_ / "status.txt");
    for (size_t i = 2; i < lines.size(); i++)
      out.push_back(lines[i].size() > 12 ? lines[i].substr(12) : lines[i]);
    return out;
  }
  // The lines logged from the first one that begins with "OK :SMK" or "ERR:SMK".
  std::vector<std::string> videoLines() {
    std::vector<std::string> all = logMessages(), out;
    bool on = false;
    for (const std::string& l : all) {
      on = on || l.rfind("OK :SMK", 0) == 0 || l.rfind("ERR:SMK", 0) == 0;
      if (on && (l.find("SMK") != std::string::npos || l.rfind("MEM:", 0) == 0))
        out.push_back(l);
    }
    return out;
  }
  uint16_t pixel(int x, int y) const { return back_buffer[(size_t)y * (back_buffer_pitch / 2) + x]; }
  // 1 when the rectangle shows palette entry i of the fixture's palette, its border not.
  bool shows(int x, int y, int w, int h, int entry) const {
    const uint16_t c = vidt::to565(vidt::File().entry555(entry));
    return pixel(x, y) == c && pixel(x + w - 1, y + h - 1) == c && pixel(x - 1, y) != c && pixel(x + w, y + h - 1) != c;
  }
  qzt::ScratchDir dir_{"qz-vid"};
  std::string saved_cwd_;
};

TEST_F(VidTest, FramesAtTheirTimesAtTheirPlaceThenTheReturnWindow) {
  put("smk/clip.smk", solidVideo(10, 6, 3).bytes());
  startDisplay();
  video_request = 2;
  EXPECT_EQ(vidPlay("smk\\clip.smk", 30, 40, 1, WINDOW_SETUP_PICTURE), 1);
  EXPECT_EQ(window_id, WINDOW_VIDEO);
  EXPECT_EQ(video_playing, 1);
  EXPECT_EQ(video_found_locally, 1);
  EXPECT_EQ(video_pixel_flags, (int32_t)PLAT_VIDEO_BUFFER_565);
  EXPECT_TRUE(shows(30, 40, 10, 6, 1)); // the first frame at once
  EXPECT_EQ(vidFrame(0), 0);            // the next is not due
  platHeadlessAdvanceMs(100);
  EXPECT_EQ(vidFrame(0), 1);
  EXPECT_TRUE(shows(30, 40, 10, 6, 2));
  platHeadlessAdvanceMs(100);
  EXPECT_EQ(vidFrame(0), 1);
  EXPECT_TRUE(shows(30, 40, 10, 6, 3));
  platHeadlessAdvanceMs(99); // the last frame has its 100 ms too
  EXPECT_EQ(vidFrame(0), 0);
  EXPECT_EQ(window_id, WINDOW_VIDEO);
  platHeadlessAdvanceMs(1);
  EXPECT_EQ(vidFrame(0), 1);
  EXPECT_EQ(window_id, WINDOW_SETUP_PICTURE);
  EXPECT_EQ(full_redraw, 1);
  EXPECT_EQ(video_request, 0);
  EXPECT_EQ(video_playing, 0);
  EXPECT_EQ(video_handle, nullptr);
  EXPECT_EQ(vidFrame(0), 0);
  EXPECT_EQ(vidStopByUser(), 0);
  EXPECT_EQ(videoLines(), (std::vector<std::string>{"OK :SMK starting smack smk\\clip.smk  ",
                                                    "OK :SMK natural end of smk\\clip.smk  ",
                                                    "MEM:Max alloc after = 268435456  "}));
}

// A missing, cut or broken video leads to the return window at once (a full redraw only when
// asked for), with the reason in the log; a request of 0 changes nothing at all.
TEST_F(VidTest, VideosThatCannotOpenGoStraightToTheReturnWindow) {
  const std::vector<uint8_t> good = solidVideo(10, 6, 3).bytes();
  put("smk/cut.smk", std::vector<uint8_t>(good.begin(), good.end() - 5));
  vidt::File broken = solidVideo(10, 6, 3);
  broken.frames[1].picture = vidt::solid(59, 2).bytes;
  put("smk/broken.smk", broken.bytes());
  startDisplay();
  struct Case {
    const char* name;
    int32_t request;
    const char* error_line;
  };
  const Case cases[] = {
      {"smk\\missing.smk", 2, "ERR:SMK Could not open smk\\missing.smk  "},
      {"smk\\cut.smk", 1, "ERR:SMK Could not open smk\\cut.smk (truncated)  "},
      {"smk\\broken.smk", 2, "ERR:SMK Could not open smk\\broken.smk (bad picture)  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = logMessages().size();
    window_id = WINDOW_CITY;
    full_redraw = 0;
    video_request = c.request;
    EXPECT_EQ(vidPlay(c.name, 0, 0, 1, WINDOW_MISSION_END), 0);
    EXPECT_EQ(window_id, WINDOW_MISSION_END);
    EXPECT_EQ(full_redraw, c.request == 2 ? 1 : 0);
    EXPECT_EQ(video_playing, 0);
    std::vector<std::string> m = logMessages();
    EXPECT_EQ(std::vector<std::string>(m.begin() + (long)before, m.end()),
              (std::vector<std::string>{std::string("OK :SMK starting smack ") + c.name + "  ", c.error_line,
                                        "MEM:Max alloc after = 268435456  "}));
  }
  const size_t before = logMessages().size();
  window_id = WINDOW_CITY;
  full_redraw = 0;
  video_request = 0;
  put("smk/clip.smk", good);
  EXPECT_EQ(vidPlay("smk\\clip.smk", 0, 0, 1, WINDOW_MISSION_END), 0);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(full_redraw, 0);
  EXPECT_EQ(logMessages().size(), before);
}

// A video missing in the game folder plays from the CD root; its end returns to the game folder.
TEST_F(VidTest, AVideoMissingHereIsPlayedFromTheCd) {
  qzt::ScratchDir cd("qz-vid-cd");
  fs::create_directories(cd / "smk");
  const std::vector<uint8_t> bytes = solidVideo(4, 4, 2).bytes();
  qzt::writeFile(cd / "smk" / "cd.smk", bytes.data(), bytes.size());
  platSetDriveRoot('E', cd.str().c_str());
  settings.cd_drive = 'E';
  startDisplay();
  video_request = 1;
  ASSERT_EQ(vidPlay("smk\\cd.smk", 0, 0, 1, WINDOW_MAIN_MENU), 1);
  EXPECT_EQ(video_found_locally, 0);
  char cwd[FILE_PATH_MAX];
  platGetcwd(cwd, sizeof cwd);
  EXPECT_STREQ(cwd, start_directory);
  EXPECT_EQ(vidStopByUser(), 1);
  platGetcwd(cwd, sizeof cwd);
  EXPECT_STREQ(cwd, start_directory);
  EXPECT_EQ(window_id, WINDOW_MAIN_MENU);
  platSetDriveRoot('E', nullptr);
}

// The start-up chain in the loop: a click ends the logo and the intro follows; Escape ends
// the intro before the quit question (answered no) and the credits follow; a right click ends
// them and the setup picture shows.
TEST_F(VidTest, ClicksAndEscapeEndTheStartUpVideosOneByOne) {
  put("smk/logo.smk", solidVideo(50, 30, 40, 1).bytes());
  put("smk/intro.smk", solidVideo(50, 30, 40, 60).bytes());
  put("smk/credits.smk", solidVideo(64, 48, 40, 120).bytes());
  startDisplay();
  window_id = WINDOW_LOGO_VIDEO;
  for (const char* line : {"20 ldown 10 10", "22 lup 10 10", "39 answer no", "40 key ESC", "60 rdown 10 10",
                           "62 rup 10 10"})
    ASSERT_EQ(platHeadlessScriptLine(line), 1) << line;
  platHeadlessSetFrameLimit(80);
  EXPECT_EQ(sysMessageLoop(), 0);
  EXPECT_EQ(platHeadlessMessageBoxCount(), 1);
  const std::string mem = "MEM:Max alloc after = 268435456  ";
  EXPECT_EQ(videoLines(), (std::vector<std::string>{
                              "OK :SMK starting smack smk\\logo.smk  ", "OK :SMK user ends smk\\logo.smk  ", mem,
                              "OK :SMK starting smack smk\\intro.smk  ", "OK :SMK user ends smk\\intro.smk  ", mem,
                              "OK :SMK starting smack smk\\credits.smk  ", "OK :SMK user ends smk\\credits.smk  ", mem}));
  EXPECT_EQ(video_handle, nullptr);
  EXPECT_EQ(window_id, WINDOW_SETUP_PICTURE);
}

// The window's destruction closes a playing video without a line of its own.
TEST_F(VidTest, TheWindowsDestructionClosesAPlayingVideo) {
  put("smk/logo.smk", solidVideo(50, 30, 40).bytes());
  startDisplay();
  window_id = WINDOW_LOGO_VIDEO;
  ASSERT_EQ(platHeadlessScriptLine("10 close"), 1);
  platHeadlessSetFrameLimit(50);
  EXPECT_EQ(sysMessageLoop(), 0);
  EXPECT_EQ(video_handle, nullptr);
  EXPECT_EQ(video_playing, 0);
  EXPECT_EQ(videoLines(), (std::vector<std::string>{"OK :SMK starting smack smk\\logo.smk  "}));
}

// With the effects off the logo is silent and the intro and credits have their sound; without
// a sound device every video is silent.
TEST_F(VidTest, TheSoundTrackFollowsTheReturnWindowAndTheEffectsSwitch) {
  put("smk/clip.smk", solidVideo(8, 8, 3).bytes());
  startDisplay();
  ASSERT_EQ(sndInit(), 1);
  struct Case {
    int effects_on;
    uint8_t return_window;
    int sound;
  };
  const Case cases[] = {
      {0, WINDOW_INTRO_VIDEO, 0},   {0, WINDOW_CREDITS_VIDEO, 1}, {0, WINDOW_SETUP_PICTURE, 1},
      {1, WINDOW_INTRO_VIDEO, 1},   {0, WINDOW_MESSAGE, 0},       {1, WINDOW_MISSION_END, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.effects_on) + " " + std::to_string(c.return_window));
    settings.effects_on = (uint8_t)c.effects_on;
    video_request = 1;
    ASSERT_EQ(vidPlay("smk\\clip.smk", 0, 0, 1, c.return_window), 1);
    EXPECT_EQ(platVideoHasSound(video_handle), c.sound);
    EXPECT_EQ(vidStopByUser(), 1);
  }
  sndShutdown();
  video_request = 1;
  ASSERT_EQ(vidPlay("smk\\clip.smk", 0, 0, 1, WINDOW_SETUP_PICTURE), 1);
  EXPECT_EQ(platVideoHasSound(video_handle), 0);
}

// Both streamed channels stop when a video opens.
TEST_F(VidTest, AVideoStopsBothStreamedChannels) {
  const std::vector<uint8_t> music = sndt::wav(sndt::pcm(11025, 8, 1), sndt::pattern(11025 * 6));
  put("music.wav", music);
  put("speech.wav", music);
  put("smk/clip.smk", solidVideo(8, 8, 3).bytes());
  settings.music_on = settings.speech_on = 1;
  startDisplay();
  ASSERT_EQ(sndInit(), 1);
  ASSERT_EQ(sndStreamStart("music.wav", STREAM_MUSIC, 1), 0);
  ASSERT_EQ(sndStreamStart("speech.wav", STREAM_SPEECH, 0), 0);
  ASSERT_NE(stream_timer_ids[STREAM_MUSIC].load(), 0u);
  ASSERT_NE(stream_timer_ids[STREAM_SPEECH].load(), 0u);
  video_request = 1;
  ASSERT_EQ(vidPlay("smk\\clip.smk", 0, 0, 1, WINDOW_CITY), 1);
  EXPECT_EQ(stream_timer_ids[STREAM_MUSIC].load(), 0u);
  EXPECT_EQ(stream_timer_ids[STREAM_SPEECH].load(), 0u);
}

// A back surface that cannot be locked drops the frame's picture, not the frame.
TEST_F(VidTest, AFailedLockDropsThePictureButNotTheFrame) {
  put("smk/clip.smk", solidVideo(10, 6, 3).bytes());
  startDisplay();
  video_request = 1;
  ASSERT_EQ(vidPlay("smk\\clip.smk", 30, 40, 1, WINDOW_CITY), 1);
  uint16_t* pixels = nullptr;
  int32_t pitch = 0;
  ASSERT_EQ(platSurfaceLock(dd_back, &pixels, &pitch), PLAT_OK);
  platHeadlessAdvanceMs(100);
  EXPECT_EQ(vidFrame(0), 1);
  platSurfaceUnlock(dd_back);
  EXPECT_EQ(platVideoCurrentFrame(video_handle), 2u);
  EXPECT_TRUE(shows(30, 40, 10, 6, 1));
  platHeadlessAdvanceMs(100);
  EXPECT_EQ(vidFrame(0), 1);
  EXPECT_TRUE(shows(30, 40, 10, 6, 3));
}

// A second start over a playing video closes the first; a video larger than the screen is
// clipped to it.
TEST_F(VidTest, ASecondStartReplacesTheFirstAndBigVideosAreClipped) {
  put("smk/a.smk", solidVideo(10, 6, 3).bytes());
  put("smk/big.smk", solidVideo(1000, 700, 2, 9).bytes());
  startDisplay();
  video_request = 2;
  ASSERT_EQ(vidPlay("smk\\a.smk", 30, 40, 1, WINDOW_CITY), 1);
  ASSERT_EQ(vidPlay("smk\\big.smk", -100, -50, 1, WINDOW_MAIN_MENU), 1);
  EXPECT_STREQ(video_file_name, "smk\\big.smk");
  EXPECT_EQ(pixel(0, 0), vidt::to565(vidt::File().entry555(9)));
  EXPECT_EQ(pixel(799, 599), vidt::to565(vidt::File().entry555(9)));
  EXPECT_EQ(vidStopByUser(), 1);
  EXPECT_EQ(window_id, WINDOW_MAIN_MENU);
}

// ============================================================================
// The program run headless with the kit's data
// ============================================================================

// The frames of a video decoded as the program shows them on a 5-6-5 screen, as RGB the way
// the captures widen each channel.
std::vector<std::vector<uint8_t>> decodedFrames(const fs::path& file, uint32_t* w, uint32_t* h) {
  std::vector<std::vector<uint8_t>> frames;
  plat_video* v = platVideoOpen(file.c_str(), 0, nullptr);
  if (!v)
    return frames;
  *w = platVideoWidth(v);
  *h = platVideoHeight(v);
  std::vector<uint16_t> px((size_t)*w * *h);
  for (uint32_t n = 0; n < platVideoFrameCount(v); n++) {
    platVideoToBuffer(v, 0, 0, (int32_t)*w * 2, (int32_t)*h, px.data(), PLAT_VIDEO_BUFFER_565);
    platVideoDoFrame(v);
    platVideoNextFrame(v);
    std::vector<uint8_t> rgb;
    for (uint16_t p : px) {
      const int r = p >> 11, g = p >> 5 & 63, b = p & 31;
      rgb.push_back((uint8_t)(r << 3 | r >> 2));
      rgb.push_back((uint8_t)(g << 2 | g >> 4));
      rgb.push_back((uint8_t)(b << 3 | b >> 2));
    }
    frames.push_back(rgb);
  }
  platVideoClose(v);
  return frames;
}

// 1 when the capture shows the picture at x, y.
bool captureShows(const std::vector<uint8_t>& shot, uint32_t sw, const std::vector<uint8_t>& pic, uint32_t w,
                  uint32_t h, uint32_t x, uint32_t y) {
  for (uint32_t row = 0; row < h; row++)
    if (std::memcmp(shot.data() + ((size_t)(y + row) * sw + x) * 3, pic.data() + (size_t)row * w * 3, (size_t)w * 3))
      return false;
  return true;
}

TEST(VidRun, TheLogoVideoPlaysWithItsTuneThenTheIntroFollows) {
  qzt::ScratchDir dir("qz-vid-run");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  if (!fs::exists(dir / "qz.sg2") || !fs::exists(dir / "smk" / "logo.smk"))
    GTEST_SKIP() << "the data kit writes no images or videos yet";
  qzt::RunResult r = qzt::run({qzt::binary("qz")}, dir.path(),
                              {{"QZ_PLATFORM", "headless"},
                               {"QZ_FRAMES", "260"},
                               {"QZ_CAPTURE", (dir / "shots").string()},
                               {"QZ_SOUND_CAPTURE", (dir / "out.wav").string()},
                               {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}},
                              60);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::vector<std::string> lines = qzt::readLines(dir / "status.txt"), smk;
  for (const std::string& l : lines)
    if (l.find("SMK") != std::string::npos)
      smk.push_back(l.substr(12));
  EXPECT_EQ(smk, (std::vector<std::string>{"OK :SMK starting smack smk\\logo.smk  ",
                                           "OK :SMK natural end of smk\\logo.smk  ",
                                           "OK :SMK starting smack smk\\intro.smk  "}));
  ASSERT_EQ(platInit("headless"), 1);
  uint32_t lw = 0, lh = 0, iw = 0, ih = 0;
  const auto logo = decodedFrames(dir / "smk" / "logo.smk", &lw, &lh);
  const auto intro = decodedFrames(dir / "smk" / "intro.smk", &iw, &ih);
  platShutdown();
  ASSERT_EQ(logo.size(), 20u);
  ASSERT_FALSE(intro.empty());
  // The captures in order: every logo frame in turn at its place on the 800 x 600 screen,
  // then the intro's first frame.
  std::vector<fs::path> shots;
  for (const auto& e : fs::directory_iterator(dir / "shots"))
    shots.push_back(e.path());
  std::sort(shots.begin(), shots.end());
  size_t next = 0;
  bool intro_seen = false;
  for (const fs::path& p : shots) {
    uint32_t sw = 0, sh = 0;
    std::vector<uint8_t> shot = qzt::readPng(p, &sw, &sh);
    ASSERT_EQ(sw, 800u);
    ASSERT_EQ(sh, 600u);
    if (next < logo.size() && captureShows(shot, sw, logo[next], lw, lh, 150, 154)) {
      next++;
      continue;
    }
    if (next > 0 && captureShows(shot, sw, logo[next - 1], lw, lh, 150, 154))
      continue;
    if (next == logo.size() && captureShows(shot, sw, intro[0], iw, ih, 150, 154)) {
      intro_seen = true;
      break;
    }
  }
  EXPECT_EQ(next, logo.size()) << "logo frames seen in order";
  EXPECT_TRUE(intro_seen);
  // The tune sounds in the output.
  std::vector<uint8_t> wav = qzt::readFile(dir / "out.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_GT(std::count_if(wav.begin() + 44, wav.end(), [](uint8_t b) { return b < 100 || b > 156; }), 10000);
}

} // namespace
