// test_sys_loop.cpp: the window, the display and the message loop run in-process on the headless
// backend, driven by script lines: the keyboard map, display switches, lost surfaces, quitting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "figures/form.h"
#include "info/adv.h"
#include "map/map.h"
#include "map/con.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "qz_test.h"
#include "sim/city.h"
#include "ui/ui_window.h"
#include "ui/warn.h"
#include "view/ovl.h"
#include "view/view.h"

namespace {

// Starts the real window, display and message loop on the headless backend inside a scratch
// directory, feeds them scripted input and checks what is left afterwards. SetUp puts the shared
// globals into a known state, run() creates the window, queues the script and returns once the
// loop has ended, and the test then reads globals, the log and the saved files. Some tests go on
// to call key handlers or the window procedure directly, which needs no running loop. The mouse
// test at the end uses no fixture and has to save and restore the screen size itself.
class LoopTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fixed time keeps anything that reads the clock the same from run to run.
    setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
    ASSERT_EQ(platInit("headless"), 1);
    char cwd[1024];
    // The old directory is read before the change, as TearDown needs the way back; from here on
    // relative file names land in the scratch directory.
    platGetcwd(cwd, sizeof cwd);
    saved_cwd_ = cwd;
    ASSERT_EQ(platChdir(dir_.str().c_str()), 1);
    start_directory[0] = 0;
    log_started = 0;
    sysSettingsDefaults(&settings);
    settings.ram_mb = 64;
    map_view = {};
    quit_request = 0;
    app_active = app_suspended = 0;
    main_window = 0;
    gfx_restarting = 0;
    present_forced = 0;
    present_wait_ms = 0;
    elapsed_last_ms = 0;
    key_ctrl = key_shift = 0;
    key_left = key_right = key_up = key_down = 0;
    mouse_at_edge = 0;
    sysForgetMouseButtons();
    hidden_sequence_stage = 0;
    legion_cursor = 1;
    forced_win = 0;
    map_style = map_style_previous = 0;
    advisor_current = 0;
    construction_type = 0;
    building_in_progress = 0;
    // All slots are emptied so that the legion keys find only the formations a test sets up.
    std::memset(formations, 0, sizeof formations);
    viewClearBookmarks();
    city_index = 1;
    // Starting from 0 lets the money key test expect an exact sum.
    city_records[1].treasury = 0;
    // The counters run on through the whole process, so ticks() and frames() measure from these
    // starting values.
    ticks0_ = tick_count;
    frames0_ = frame_count;
  }
  void TearDown() override {
    std::memset(map_image_id, 0, sizeof map_image_id);
    viewClearGrid();
    // The working directory is left here because dir_ is destroyed only after TearDown.
    platChdir(saved_cwd_.c_str());
    start_directory[0] = 0;
    log_started = 0;
    window_id = 0;
    platShutdown();
    unsetenv("QZ_FIXED_TIME");
  }
  // Creates the window and the display, enters the city window, queues the script and runs the
  // loop until the window closes (after frames frames at the latest). Returns the exit code.
  int run(const std::vector<std::string>& script, uint32_t frames, uint8_t window = WINDOW_CITY) {
    // Must come before anything else is logged: logMessages() drops the first two lines of the
    // file as its heading.
    logWrite("Debug and status report on ");
    if (!sysCreateWindow(nullptr)) {
      // A fatal assertion cannot be used in a function that returns a value, so the failure is
      // recorded and -1 returned.
      ADD_FAILURE() << "the window or the display did not start";
      return -1;
    }
    window_id = window;
    for (const std::string& line : script)
      EXPECT_EQ(platHeadlessScriptLine(line.c_str()), 1) << line;
    // The limit ends every run whose script does not quit; without it such a run would never
    // return.
    platHeadlessSetFrameLimit(frames);
    return sysMessageLoop();
  }
  std::vector<std::string> logMessages() {
    std::vector<std::string> out;
    // The file is read anew on each call. Lines longer than 12 characters lose their first 12, so
    // tests compare the message alone; shorter ones stay whole.
    std::vector<std::string> lines = qzt::readLines(dir_ / "status.txt");
    for (size_t i = 2; i < lines.size(); i++)
      out.push_back(lines[i].size() > 12 ? lines[i].substr(12) : lines[i]);
    return out;
  }
  // Whole messages are compared, so trailing blanks count: "OK :Paused.  " matches only with both
  // of them.
  bool logHas(const std::string& line) {
    for (const std::string& l : logMessages())
      if (l == line)
        return true;
    return false;
  }
  int32_t ticks() const { return tick_count - ticks0_; }
  int32_t frames() const { return frame_count - frames0_; }
  qzt::ScratchDir dir_{"qz-loop"};
  std::string saved_cwd_;
  int32_t ticks0_ = 0, frames0_ = 0;
};

TEST_F(LoopTest, RunsFramesUntilTheFrameLimitAndShutsDown) {
  EXPECT_EQ(run({}, 30), 0);
  EXPECT_GE(frames(), 25);
  EXPECT_EQ(main_window, 0u);
  // The exact sizes catch a change in the layout of the saved records.
  EXPECT_EQ(qzt::readFile(dir_ / "qz.inf").size(), 560u);
  EXPECT_EQ(qzt::readFile(dir_ / "qzmap.inf").size(), 48u);
  std::vector<std::string> lines = logMessages();
  // Stops the test here if fewer than three messages came, since the unsigned size() - 3 below
  // would wrap round.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "OK :DD Released.");
  EXPECT_EQ(lines[lines.size() - 2], "OK :removed manmades=0  ");
  EXPECT_EQ(lines[lines.size() - 1], "OK :Exited Normally  ");
}

// 10 ms frames: a tick needs the first frame at least its delay after the last tick.
TEST_F(LoopTest, TicksThroughTheLoopAtTheSpeedsPace) {
  settings.game_speed = 60; // 82 ms: every 9th frame
  settings.scroll_speed = 0;
  // Eight frames make 80 ms, 2 short of the delay, so the ninth brings the tick: 902 / 9 gives
  // 100, and the tolerance of 1 allows for where the first one falls.
  run({}, 902);
  EXPECT_NEAR(ticks(), 100, 1);
}

TEST_F(LoopTest, GameSpeedKeys) {
  settings.game_speed = 80;
  // Three steps up from 80 stop at 100, and four steps down from there end at 60. Without the
  // upper limit the result would be 70.
  run({"3 key ]", "4 key ]", "5 key ]", "6 key [", "7 key [", "8 key [", "9 key ["}, 20);
  EXPECT_EQ(settings.game_speed, 60);
}

TEST_F(LoopTest, GameSpeedKeysOnlyInTheCity) {
  settings.game_speed = 80;
  run({"3 key ]"}, 10, WINDOW_ADVISORS);
  EXPECT_EQ(settings.game_speed, 80);
}

TEST_F(LoopTest, PauseStopsTicksAndLegionTargetReturnsToCity) {
  // At this speed a tick needs only 2 ms, so each 10 ms frame could carry one, and a pause that
  // failed to hold would show in the count.
  settings.game_speed = 100;
  run({"5 key P"}, 200, WINDOW_LEGION_TARGET);
  EXPECT_EQ(settings.paused, 1);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_LE(ticks(), 6); // ticks ran only before the key
}

TEST_F(LoopTest, LettersInTheNameEntryOnlyType) {
  run({"3 key P", "4 key 3", "5 key ]"}, 8, WINDOW_NAME_ENTRY);
  EXPECT_EQ(settings.paused, 0);
  // 90 is the default speed; had the bracket key been taken as a command it would be 100.
  EXPECT_EQ(settings.game_speed, 90);
  EXPECT_EQ(window_id, WINDOW_NAME_ENTRY);
}

TEST_F(LoopTest, ResolutionKeys) {
  run({"3 key F7"}, 8);
  EXPECT_EQ(settings.resolution, 1);
  EXPECT_EQ(screen_width, 640);
  EXPECT_EQ(screen_height, 480);
  EXPECT_EQ(screen_offset_x, 0);
  EXPECT_TRUE(logHas("OK :DD Set resolution."));
}

TEST_F(LoopTest, ResolutionKeyUpAndPresent) {
  run({"3 key F9"}, 12);
  EXPECT_EQ(settings.resolution, 3);
  EXPECT_EQ(screen_width, 1024);
  // 1024 pixels at 2 bytes each.
  EXPECT_EQ(back_buffer_pitch, 2048);
  // The offsets centre a 640 x 480 area: (1024 - 640) / 2 is 192 and (768 - 480) / 2 is 144.
  EXPECT_EQ(screen_offset_x, 192);
  EXPECT_EQ(screen_offset_y, 144);
  EXPECT_EQ(clip_right, 1024);
  EXPECT_EQ(clip_bottom, 768);
  int32_t w = 0, h = 0;
  // The nine frames after the key cover 90 ms, more than the 50 ms between two presents, so the
  // last present already has the new size.
  ASSERT_NE(platHeadlessLastPresent(&w, &h), nullptr);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
}

TEST_F(LoopTest, RefusedModeFallsBackTo800x600) {
  // 1024 x 768 is missing from the list, so the mode F9 asks for is refused.
  platHeadlessSetModes("640x480,800x600");
  run({"3 key F9"}, 8);
  EXPECT_EQ(settings.resolution, 2);
  EXPECT_EQ(screen_width, 800);
  // rfind with position 0 matches only at the start of the line, so this checks that no message
  // begins with ERR: the fallback counts as normal operation.
  for (const std::string& l : logMessages())
    EXPECT_EQ(l.rfind("ERR:", 0), std::string::npos) << l;
}

TEST_F(LoopTest, FullScreenKeyTogglesWindowed) {
  run({"3 key F6"}, 8);
  EXPECT_EQ(settings.fullscreen, 0);
  EXPECT_TRUE(logHas("OK :DD Kept resolution."));
  EXPECT_TRUE(logHas("OK :DD Surfaces created and clipper attached."));
}

TEST_F(LoopTest, FullScreenKeyTwiceReturns) {
  run({"3 key F6", "6 key F6"}, 10);
  EXPECT_EQ(settings.fullscreen, 1);
}

TEST_F(LoopTest, WindowAsWideAsTheDesktopGoesFullScreen) {
  // A desktop 800 pixels wide leaves no room around the window, so the windowed setting below is
  // turned back to full screen at the start.
  platHeadlessSetDesktop(800, 600, 16);
  settings.fullscreen = 0;
  // Empties the slots first, so the warning raised by this run is the one found in slot 0.
  warnResetSlots();
  run({}, 5);
  EXPECT_EQ(settings.fullscreen, 1);
  EXPECT_EQ(warning_slots[0].warning_id, 57);
  EXPECT_TRUE(logHas("OK :DD Set resolution."));
}

TEST_F(LoopTest, PresentsEvery50MsUnlessForced) {
  logWrite("Debug and status report on ");
  ASSERT_EQ(sysCreateWindow(nullptr), 1);
  // A forced present starts the 50 ms wait from a known moment; the count is read after it and so
  // leaves it out.
  gfxPresent(1);
  uint32_t start = platHeadlessPresentCount();
  for (int i = 0; i < 50; i++) {
    platHeadlessAdvanceMs(10);
    gfxPresent(0);
  }
  // 50 steps of 10 ms are 500 ms, which hold 10 presents. The five forced ones that follow need no
  // time to pass and bring the count to 15.
  EXPECT_EQ(platHeadlessPresentCount() - start, 10u);
  for (int i = 0; i < 5; i++)
    gfxPresent(1);
  EXPECT_EQ(platHeadlessPresentCount() - start, 15u);
  // While the display is rebuilt nothing is presented, not even for a paint.
  gfx_restarting = 1;
  gfxPresent(1);
  sysWindowProc(main_window, PLAT_MSG_PAINT, 0, 0);
  EXPECT_EQ(platHeadlessPresentCount() - start, 15u);
  gfx_restarting = 0;
  // No message loop runs in this test, so the window has to be destroyed by hand.
  platDestroyWindow(main_window);
}

TEST_F(LoopTest, Layout556IsTreatedAs565) {
  platHeadlessSetPixelFormat(0x556);
  run({}, 3);
  // The log names the layout the surface reported, while the globals checked below hold the one
  // used in its place.
  EXPECT_TRUE(logHas("OK :DD surface_format is RGB 556."));
  EXPECT_TRUE(logHas("ERR:DD unsupported RGB format, trying RGB565 format"));
  EXPECT_EQ(display_format, PIXEL_FORMAT_565);
  EXPECT_EQ(display_format_code, 0x565);
}

TEST_F(LoopTest, Layout555) {
  platHeadlessSetPixelFormat(0x555);
  run({}, 3);
  EXPECT_TRUE(logHas("OK :DD surface_format is RGB 555."));
  EXPECT_EQ(display_format, PIXEL_FORMAT_555);
  EXPECT_EQ(display_format_code, 0x555);
}

// A 160 x 160 playable block of plain tiles with the view lattice built over it.
void setUpLargeMap() {
  mapSetPlayableBlock(MAP_SIZE_MAX, MAP_SIZE_MAX);
  // Clears whatever the loop below does not reach, so no tile of an earlier test remains.
  std::memset(map_image_id, 0, sizeof map_image_id);
  for (int y = 0; y < MAP_SIZE_MAX; y++)
    for (int x = 0; x < MAP_SIZE_MAX; x++)
      map_image_id[mapOffset(x, y)] = 6;
  viewBuildGrid(0);
}

TEST_F(LoopTest, Bookmarks) {
  setUpLargeMap();
  map_view.camera_x = 10;
  map_view.camera_y = 20;
  formations[3].in_use = 1;
  formations[3].is_legion = 1;
  formations[3].x = 30;
  formations[3].y = 40;
  // The three lines for 3 are delivered in the order given, so Ctrl is held only for F2. That
  // stores the camera in slot 1; F3 stands for slot 2, which SetUp left empty.
  run({"3 keydown CTRL", "3 key F2", "3 keyup CTRL", "5 key L", "7 key F3"}, 9);
  EXPECT_EQ(camera_bookmarks[1].x, 10);
  EXPECT_EQ(camera_bookmarks[1].y, 20);
  EXPECT_EQ(legion_cursor, 3);
  // F3 has no bookmark: the legion's tile stays in the middle of the view (the row made even).
  const int32_t legion = mapOffset(30, 40);
  const int32_t cx = map_view.camera_x + viewTilesAcross() / 2, cy = map_view.camera_y + viewRowsDown() / 2;
  // If the camera row was lowered by one to make it even, the legion shows one row below the
  // middle, so both rows are accepted.
  EXPECT_TRUE(viewCellAt(cx, cy) == legion || viewCellAt(cx, cy + 1) == legion)
      << map_view.camera_x << "," << map_view.camera_y;
}

TEST_F(LoopTest, BookmarkReturnsTheCamera) {
  setUpLargeMap();
  camera_bookmarks[2] = {12, 34};
  run({"3 key F3"}, 6);
  EXPECT_EQ(map_view.camera_x, 12);
  EXPECT_EQ(map_view.camera_y, 34);
}

TEST_F(LoopTest, NextLegionCyclesAndSkipsHerds) {
  for (int slot : {2, 5, 6}) {
    formations[slot].in_use = 1;
    formations[slot].is_legion = 1;
    formations[slot].x = static_cast<uint8_t>(slot);
  }
  // Slot 5 is still marked as a legion, so only the herd flag can make the search pass over it.
  formations[5].is_herd = 1;
  legion_cursor = 2;
  // From slot 2 the search passes the unused 3 and 4 and the herd in 5 and stops at 6. The direct
  // call further down starts at 6 and wraps round to 2.
  run({"3 key L"}, 5);
  EXPECT_EQ(legion_cursor, 6);
  legion_cursor = 6;
  sysKeyNextLegion();
  EXPECT_EQ(legion_cursor, 2);
}

TEST_F(LoopTest, AdvisorKeyOpensAndCloses) {
  game_type = 2; // a custom scenario: the first career missions refuse the advisors
  run({"3 key 3"}, 5);
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
  EXPECT_EQ(advisor_current, 3);
  // Asking again for the advisor already shown closes it and returns to the city.
  sysKeyAdvisor(3);
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(LoopTest, OverlayKeysAndSpace) {
  run({"3 key F", "4 key SPACE"}, 6);
  EXPECT_EQ(map_style, 0);
  // Space switched the overlay off but kept it as the previous one; choosing an overlay that is
  // already on does the same below.
  EXPECT_EQ(map_style_previous, OVERLAY_FIRE);
  sysKeyOverlay(OVERLAY_WATER);
  EXPECT_EQ(map_style, OVERLAY_WATER);
  sysKeyOverlay(OVERLAY_WATER);
  EXPECT_EQ(map_style, 0);
  EXPECT_EQ(map_style_previous, OVERLAY_WATER);
}

TEST_F(LoopTest, QuitQuestionAnsweredYes) {
  // The answer is queued ahead of the key, as it must be ready when the question opens. Ending in
  // under 20 frames of the 500 allowed shows that the answer ended the run and not the limit.
  int code = run({"5 answer yes", "5 key ESC"}, 500);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(platHeadlessMessageBoxCount(), 1);
  EXPECT_LT(frames(), 20);
  EXPECT_EQ(qzt::readFile(dir_ / "qz.inf").size(), 560u);
}

TEST_F(LoopTest, QuitQuestionAnsweredNo) {
  run({"5 answer no", "5 key ESC"}, 40);
  EXPECT_EQ(platHeadlessMessageBoxCount(), 1);
  // After a no the loop goes on to its limit of 40 frames.
  EXPECT_GE(frames(), 35);
}

TEST_F(LoopTest, AltXAsksTheQuitQuestion) {
  run({"5 answer yes", "5 alt X"}, 500);
  EXPECT_EQ(platHeadlessMessageBoxCount(), 1);
  EXPECT_LT(frames(), 20);
}

TEST_F(LoopTest, AltF4ClosesWithoutTheQuestion) {
  run({"5 alt F4"}, 500);
  EXPECT_EQ(platHeadlessMessageBoxCount(), 0);
  EXPECT_LT(frames(), 20);
  // Closing without the question still saves the settings and ends through the normal exit, as the
  // log line below confirms.
  EXPECT_EQ(qzt::readFile(dir_ / "qz.inf").size(), 560u);
  EXPECT_TRUE(logHas("OK :Exited Normally  "));
}

TEST_F(LoopTest, HiddenMoneyKey) {
  run({"3 alt K"}, 5);
  EXPECT_EQ(city_records[1].treasury, 1000);
}

TEST_F(LoopTest, HiddenWinNeedsTheSequence) {
  // Without the sequence the key does nothing. The stage is then set by hand and the message
  // handed straight to the window procedure, as the loop has ended by then.
  run({"3 alt U"}, 5);
  EXPECT_EQ(forced_win, 0);
  hidden_sequence_stage = 1;
  sysWindowProc(main_window, PLAT_MSG_SYSKEYDOWN, SYS_HIDDEN_KEY_WIN, 0);
  EXPECT_EQ(forced_win, 1);
}

TEST_F(LoopTest, InactiveProgramRunsNoFrames) {
  settings.game_speed = 100;
  run({"5 activate 0", "300 activate 1"}, 320);
  // Only about 5 passes before the switch and 20 after it are active, so at one tick per frame
  // some 25 are expected; ticks during the inactive stretch would go far beyond 30.
  EXPECT_LE(ticks(), 30);
  EXPECT_TRUE(logHas("OK :Not active.  "));
}

TEST_F(LoopTest, LostSurfacesAreRestored) {
  run({"5 lose"}, 30);
  // A restore that works at the first try must not pause the program.
  EXPECT_FALSE(logHas("OK :Paused.  "));
  EXPECT_GE(frames(), 28); // frames went on after the restore
}

TEST_F(LoopTest, UnrestorableSurfacesPauseUntilActivated) {
  // The restore fails at the idle pass and again at the activation: the display is rebuilt.
  run({"5 fault restore 2", "5 lose", "20 activate 0", "22 activate 1"}, 40);
  std::vector<std::string> lines = logMessages();
  EXPECT_TRUE(logHas("ERR:Can't restore front buffer.  "));
  EXPECT_TRUE(logHas("OK :Paused.  "));
  EXPECT_TRUE(logHas("ERR:Re-initializing direct draw.  "));
}

TEST_F(LoopTest, FailedRestartNeverDrawsIntoAMissingBuffer) {
  // The fault makes the rebuild started by F7 fail. Reaching the end of the 30 frames is part of
  // the check, since drawing would have no buffer to go to.
  run({"3 fault primary", "3 key F7"}, 30);
  EXPECT_TRUE(logHas("ERR:gfxBegin failed."));
  EXPECT_TRUE(logHas("OK :Paused.  "));
}

// Button messages between frames, as the window procedure takes them, and what each frame
// reads: every press and release reaches a frame of its own, at the place it happened.
TEST(MouseChanges, EveryPressAndReleaseReachesAFrame) {
  struct Message {
    int before_frame; // delivered before this frame (0-based)
    uint32_t message;
    int16_t x, y;
  };
  // The state expected right after one read. The pressed and released flags and the latch belong
  // to a single frame, while left_down lasts as long as the button is held.
  struct Frame {
    uint8_t left_down, left_pressed, left_released, right_pressed, right_released, latch;
    int32_t x, y;
  };
  struct Case {
    const char* name;
    std::vector<Message> messages;
    std::vector<Frame> frames;
  };
  const uint32_t LD = PLAT_MSG_LBUTTONDOWN, LU = PLAT_MSG_LBUTTONUP, RD = PLAT_MSG_RBUTTONDOWN,
                 RU = PLAT_MSG_RBUTTONUP, MV = PLAT_MSG_MOUSEMOVE;
  // A read takes one button change at most and the rest wait. In the double click four changes
  // arrive before frame 0 and are spread over frames 0 to 3. In the right click the later move to
  // 300, 200 stays hidden until frame 2, so press and release are both seen at 10, 20.
  const Case cases[] = {
      {"a quick left click", {{0, LD, 100, 50}, {0, LU, 100, 50}},
       {{1, 1, 0, 0, 0, 1, 100, 50}, {0, 0, 1, 0, 0, 0, 100, 50}, {0, 0, 0, 0, 0, 0, 100, 50}}},
      {"a quick right click, then the mouse moves on", {{0, RD, 10, 20}, {0, RU, 10, 20}, {0, MV, 300, 200}},
       {{0, 0, 0, 1, 0, 0, 10, 20}, {0, 0, 0, 0, 1, 0, 10, 20}, {0, 0, 0, 0, 0, 0, 300, 200}}},
      {"a double click between two frames", {{0, LD, 5, 5}, {0, LU, 5, 5}, {0, LD, 5, 5}, {0, LU, 5, 5}},
       {{1, 1, 0, 0, 0, 1, 5, 5}, {0, 0, 1, 0, 0, 0, 5, 5}, {1, 1, 0, 0, 0, 1, 5, 5}, {0, 0, 1, 0, 0, 0, 5, 5}}},
      {"a press held over frames", {{0, LD, 7, 8}, {2, MV, 9, 9}, {2, LU, 9, 9}},
       {{1, 1, 0, 0, 0, 1, 7, 8}, {1, 0, 0, 0, 0, 0, 7, 8}, {0, 0, 1, 0, 0, 0, 9, 9}}},
  };
  const int32_t saved_w = surface_width, saved_h = surface_height;
  gfxSetScreenSize(640, 480);
  // Client area and screen have the same size, so message coordinates come through unscaled.
  client_rect = {0, 0, 640, 480};
  mouse_at_edge = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops changes still waiting from the case before; the read after it settles the button state
    // before the first message.
    sysForgetMouseButtons();
    sysReadMouse();
    for (size_t f = 0; f < c.frames.size(); f++) {
      // Messages due before this frame go in table order. The position is packed with x in the low
      // and y in the high 16 bits, and the unsigned casts keep a sign from spilling into the other
      // half.
      for (const Message& m : c.messages)
        if (m.before_frame == static_cast<int>(f))
          sysWindowProc(0, m.message, 0, static_cast<intptr_t>(static_cast<uint16_t>(m.y) << 16 | static_cast<uint16_t>(m.x)));
      sysReadMouse();
      const Frame& e = c.frames[f];
      SCOPED_TRACE("frame " + std::to_string(f));
      EXPECT_EQ(mouse_left_down, e.left_down);
      EXPECT_EQ(mouse_left_pressed, e.left_pressed);
      EXPECT_EQ(mouse_left_released, e.left_released);
      EXPECT_EQ(mouse_right_pressed, e.right_pressed);
      EXPECT_EQ(mouse_right_released, e.right_released);
      EXPECT_EQ(mouse_click_latch, e.latch);
      EXPECT_EQ(mouse_x, e.x);
      EXPECT_EQ(mouse_y, e.y);
      // Comes after the checks, because it clears the input that belongs to this frame alone.
      sysResetFrameInput();
    }
  }
  sysForgetMouseButtons();
  gfxSetScreenSize(saved_w, saved_h);
}

TEST_F(LoopTest, MouseAtTheEdgeStopsTicks) {
  settings.game_speed = 100;
  settings.scroll_speed = 100;
  // Column 0 is the left edge of the screen. At speed 100 nearly every one of the 100 frames could
  // tick, so a count of 2 at most shows that the edge holds time back.
  run({"0 cursor 0 300", "1 cursor 0 300"}, 100);
  EXPECT_LE(ticks(), 2);
  EXPECT_EQ(mouse_at_edge, 1);
}

} // namespace
