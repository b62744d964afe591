// test_platform_headless.cpp: the headless backend: timers on the virtual clock, frames and
// waits, the frame limit, the script's verbs and errors, captures, environment and answers.
#include "plat_fixture.h"
#include "qz_test.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <png.h>

// ============================================================================
// Timers
// ============================================================================

struct TimerCall {
  // The id that platTimerStart returned, which lets a test tell apart the calls of several timers
  // sharing one callback.
  uint32_t id;
  // Virtual clock reading taken inside the callback, so the values are exact however long the
  // callback sleeps in real time.
  uint32_t at_ms;
  std::thread::id thread;
};

// Guards timer_calls while callbacks append to it. The tests read the list without the lock once
// the call that advanced the clock has returned, so they rely on the callbacks being finished by
// then.
static std::mutex timer_calls_mutex;
static std::vector<TimerCall> timer_calls;
// timer_inside is the number of callbacks running at this moment; timer_overlaps counts entries
// made while another one was still inside.
static std::atomic<int> timer_inside{0}, timer_overlaps{0};

// Callback shared by the recording tests. fetch_add gives the count before this entry, so anything
// but 0 means a second callback came in before the first one left.
static void recordTimer(uint32_t id, void*) {
  if (timer_inside.fetch_add(1) != 0)
    timer_overlaps++;
  // Real time spent inside the callback, to widen the window in which an overlapping call would be
  // caught. The virtual clock does not depend on it.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  {
    std::lock_guard<std::mutex> lock(timer_calls_mutex);
    timer_calls.push_back({id, platTimeMs(), std::this_thread::get_id()});
  }
  timer_inside--;
}

// Starts two timers at clock 5 and checks the exact order, times and thread of their calls, then
// stops one and lets a frame step drive the other.
TEST_F(PlatTest, TimersRunSerialisedOnOneThreadFromOnePeriodAfterStart) {
  timer_calls.clear();
  platHeadlessAdvanceMs(5);
  uint32_t a = platTimerStart(30, recordTimer, nullptr);
  uint32_t b = platTimerStart(50, recordTimer, nullptr);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  ASSERT_NE(a, b);
  // 5 + 29 = 34, one millisecond short of the first call of a at 35.
  platHeadlessAdvanceMs(29);
  EXPECT_TRUE(timer_calls.empty()); // the first call is one period after the start
  platHeadlessAdvanceMs(76);        // the clock now reads 110
  EXPECT_EQ(platTimeMs(), 110u);
  // Each time is the start plus whole periods: a at 5 + 30, 5 + 60 and 5 + 90, b at 5 + 50 and 5 +
  // 100. The next would be a at 125, past the clock's 110.
  const std::vector<std::pair<uint32_t, uint32_t>> want = {{a, 35}, {b, 55}, {a, 65}, {a, 95}, {b, 105}};
  ASSERT_EQ(timer_calls.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    EXPECT_EQ(timer_calls[i].id, want[i].first) << i;
    EXPECT_EQ(timer_calls[i].at_ms, want[i].second) << i;
    EXPECT_EQ(timer_calls[i].thread, timer_calls[0].thread);
  }
  // The callbacks run on a thread of their own, not on the one that advances the clock, so data
  // they share with the program needs a lock or atomics.
  EXPECT_NE(timer_calls[0].thread, std::this_thread::get_id());
  EXPECT_EQ(timer_overlaps.load(), 0);
  // Stopped timers stay silent; frame steps advance the clock for the others.
  platTimerStop(a);
  timer_calls.clear();
  // The empty peek below steps one frame, 110 + 50 = 160. That passes b's call at 155, and also
  // 125 and 155, where a would have been called had it not been stopped.
  platHeadlessSetFrameMs(50);
  plat_msg m;
  EXPECT_EQ(platPeekMessage(&m), 0);
  EXPECT_EQ(platTimeMs(), 160u);
  ASSERT_EQ(timer_calls.size(), 1u);
  EXPECT_EQ(timer_calls[0].id, b);
  EXPECT_EQ(timer_calls[0].at_ms, 155u);
  // A zero period or a null callback gets id 0, the value that stands for no timer.
  EXPECT_EQ(platTimerStart(0, recordTimer, nullptr), 0u);
  EXPECT_EQ(platTimerStart(10, nullptr, nullptr), 0u);
  EXPECT_EQ(platTimerPeriodBegin(480), 1);
  EXPECT_EQ(platTimerPeriodBegin(0), 0);
  platTimerPeriodEnd(480);
}

// Eight timers with periods 1 to 8 often fall due in the same millisecond, which is where a
// backend that did not serialise its callbacks would let them overlap.
TEST_F(PlatTest, ManyTimersNeverOverlap) {
  timer_calls.clear();
  timer_overlaps = 0;
  std::vector<uint32_t> ids;
  for (uint32_t p = 1; p <= 8; p++)
    ids.push_back(platTimerStart(p, recordTimer, nullptr));
  platHeadlessAdvanceMs(40);
  size_t want = 0;
  // The first call comes one period after the start, so a timer of period p fires 40 / p times,
  // rounded down: 40 + 20 + 13 + 10 + 8 + 6 + 5 + 5 = 107 calls.
  for (uint32_t p = 1; p <= 8; p++)
    want += 40 / p;
  EXPECT_EQ(timer_calls.size(), want);
  EXPECT_EQ(timer_overlaps.load(), 0);
  // Equal times are allowed, since several timers can be due together; only going backwards is
  // wrong.
  for (size_t i = 1; i < timer_calls.size(); i++)
    EXPECT_LE(timer_calls[i - 1].at_ms, timer_calls[i].at_ms);
}

static std::atomic<int> slow_entered{0}, slow_returned{0};

// Marks its entry, stays inside long enough for the test to call platTimerStop meanwhile, and
// marks its return last, so slow_returned tells whether the stop waited.
static void slowTimer(uint32_t, void*) {
  slow_entered = 1;
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  slow_returned = 1;
}

TEST_F(PlatTest, TimerStopWaitsForTheRunningCallback) {
  slow_entered = slow_returned = 0;
  uint32_t id = platTimerStart(10, slowTimer, nullptr);
  ASSERT_NE(id, 0u);
  // The clock is advanced on a second thread so that this one is free to stop the timer while its
  // callback is still running.
  std::thread advancer([] { platHeadlessAdvanceMs(10); });
  // Without this wait the stop could come before the callback had begun, and the test would prove
  // nothing.
  while (!slow_entered)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  platTimerStop(id);
  EXPECT_EQ(slow_returned.load(), 1); // stop returned only after the callback
  advancer.join();
  slow_entered = 0;
  // Ten more periods pass; a timer that was still alive would set slow_entered again.
  platHeadlessAdvanceMs(100);
  EXPECT_EQ(slow_entered.load(), 0);
}

// ============================================================================
// Frames, waits and the frame limit
// ============================================================================

TEST_F(PlatTest, EachEmptyPeekIsOneFrame) {
  ASSERT_NE(open(), 0u);
  drain();
  plat_msg m;
  // With nothing queued, each peek steps one frame and moves the clock by 10 ms: frame 1 at 10,
  // frame 2 at 20, frame 3 at 30.
  for (uint32_t f = 1; f <= 3; f++) {
    EXPECT_EQ(platPeekMessage(&m), 0);
    EXPECT_EQ(platHeadlessFrame(), f);
    EXPECT_EQ(platTimeMs(), f * 10);
  }
  // A message waiting: no frame.
  platPostMessage(win, PLAT_MSG_USER, 0, 0);
  EXPECT_EQ(platPeekMessage(&m), 1);
  EXPECT_EQ(platHeadlessFrame(), 3u);
  // The events of a frame arrive at its step, found by the same peek.
  platGetMessage(&m);
  // The line names frame 4, the one after the current frame 3. The queue is empty, so the next
  // peek steps to frame 4, which delivers the move, and the same peek reports it.
  ASSERT_EQ(platHeadlessScriptLine("4 move 5 6"), 1);
  ASSERT_EQ(platPeekMessage(&m), 1);
  EXPECT_EQ(m.message, PLAT_MSG_MOUSEMOVE);
  EXPECT_EQ(platHeadlessFrame(), 4u);
}

// A program's loop: messages first, else a frame, else (inactive) a wait.
static int runLoop(bool* active, int max_passes, int* frames) {
  plat_msg m;
  // The bound turns a program that would never end into a failed test: 1 means the quit message
  // arrived, 0 that the passes ran out.
  for (int pass = 0; pass < max_passes; pass++) {
    if (platPeekMessage(&m)) {
      // The peek leaves the message in the queue, so it has to be fetched here. A result of 0 is
      // the quit message.
      if (!platGetMessage(&m))
        return 1;
      platTranslateMessage(&m);
      platDispatchMessage(&m);
    } else if (!*active) {
      // Reached only when the queue is empty and the program inactive. The wait lets frames pass
      // until something arrives, so these passes are not counted in frames.
      platWaitMessage();
    } else {
      (*frames)++;
    }
  }
  return 0;
}

// The variable is read by platInit, so it is set first and the backend is started again. Five
// empty peeks give five frames, then the close request arrives without a sixth step: the frame
// stays at 5 and the clock at 50.
TEST_F(PlatTest, FrameLimitFromTheEnvironmentClosesTheWindow) {
  ScopedEnv frames("QZ_FRAMES", "5");
  ASSERT_EQ(platInit("headless"), 1);
  ASSERT_EQ(platRegisterClass("TestClass", proc, 0), 1);
  ASSERT_NE(open(), 0u);
  bool active = true;
  int ran = 0;
  ASSERT_EQ(runLoop(&active, 1000, &ran), 1);
  EXPECT_EQ(ran, 5);
  EXPECT_EQ(platHeadlessFrame(), 5u);
  EXPECT_EQ(platTimeMs(), 50u);
  bool closed = false;
  for (auto& l : log)
    closed |= l.message == PLAT_MSG_CLOSE;
  EXPECT_TRUE(closed);
}

TEST_F(PlatTest, FrameLimitEndsEvenAProgramThatIgnoresTheClose) {
  platHeadlessSetFrameLimit(3);
  // Returning true marks the close as handled, so the default handling that would destroy the
  // window does not run. The loop can then end only through a quit message from the backend
  // itself.
  hook = [](plat_window, uint32_t message, uintptr_t, intptr_t, intptr_t* result) {
    *result = 0;
    return message == PLAT_MSG_CLOSE;
  };
  ASSERT_NE(open(), 0u);
  bool active = true;
  int ran = 0;
  ASSERT_EQ(runLoop(&active, 1000, &ran), 1);
  EXPECT_EQ(ran, 3);
  EXPECT_NE(platGetForegroundWindow(), 0u); // the window still stands: the quit message ended it
}

// No script line and no frame limit is set, so an inactive program would wait for ever. The
// backend sends a close request instead, and the default handling destroys the window, which ends
// the loop.
TEST_F(PlatTest, WaitingWithNothingToComeSendsACloseRequest) {
  ASSERT_NE(open(), 0u);
  bool active = false;
  int ran = 0;
  ASSERT_EQ(runLoop(&active, 1000, &ran), 1);
  std::vector<uint32_t> ids = take();
  EXPECT_NE(std::find(ids.begin(), ids.end(), (uint32_t)PLAT_MSG_CLOSE), ids.end());
  EXPECT_EQ(ids.back(), (uint32_t)PLAT_MSG_DESTROY);
  // A program that ignores the close request still ends: the next wait posts the quit message.
  ASSERT_EQ(platInit("headless"), 1);
  ASSERT_EQ(platRegisterClass("TestClass", proc, 0), 1);
  // Swallows the close, as a program that refuses to quit would, so that only the second step, the
  // quit message, can end the loop.
  hook = [](plat_window, uint32_t message, uintptr_t, intptr_t, intptr_t* result) {
    *result = 0;
    return message == PLAT_MSG_CLOSE;
  };
  ASSERT_NE(open(), 0u);
  EXPECT_EQ(runLoop(&active, 1000, &ran), 1);
  plat_msg m;
  EXPECT_EQ(platGetMessage(&m), 0); // and keeps getting quit messages, never hanging
}

TEST_F(PlatTest, WaitingPassesFramesUntilTheScriptActs) {
  ASSERT_NE(open(), 0u);
  // Static so that the lambda can use it without a capture. It is assigned separately because a
  // static's initialiser runs only once.
  static bool active;
  active = true;
  hook = [](plat_window, uint32_t message, uintptr_t wparam, intptr_t, intptr_t*) {
    if (message == PLAT_MSG_ACTIVATEAPP)
      active = wparam != 0;
    return false;
  };
  ASSERT_EQ(platHeadlessScriptLine("10 activate 0"), 1);
  ASSERT_EQ(platHeadlessScriptLine("500 activate 1"), 1);
  ASSERT_EQ(platHeadlessScriptLine("505 close"), 1);
  int ran = 0;
  // The peeks that step to frames 10 and 505 find the scripted message at once, so those two
  // frames add nothing to ran.
  ASSERT_EQ(runLoop(&active, 100000, &ran), 1);
  // Frames 1..9 ran, the program waited through 10..500, then ran 501..504.
  EXPECT_EQ(ran, 9 + 4);
  EXPECT_EQ(platHeadlessFrame(), 505u);
}

// The same script gives the same run: messages, timer calls and pictures.
static uint64_t scriptedRun() {
  // Static because the window procedure and the timer callback are plain function pointers and
  // cannot capture. Both values are therefore set again at the start of each run.
  static uint64_t hash;
  static int ticks;
  hash = 1469598103934665603ull;
  ticks = 0;
  // Xor followed by a multiply makes the result depend on the order of the values as well as on
  // the values, so messages that swap places are noticed too.
  auto mix = [](uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
  EXPECT_EQ(platInit("headless"), 1);
  EXPECT_EQ(platRegisterClass("Run", [](plat_window w, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
              hash = (hash ^ (m * 31 + wp * 7 + (uint64_t)lp)) * 1099511628211ull;
              if (m == PLAT_MSG_DESTROY)
                platPostQuitMessage(0);
              return platDefWindowProc(w, m, wp, lp);
            }, 0), 1);
  // Covers keys, clicks, typed text, a spell of inactivity, lost surfaces and the final close that
  // ends the loop.
  const char* script[] = {"3 key a", "5 click 10 10", "7 text Hello", "9 activate 0", "12 activate 1",
                          "14 alt x", "15 move 300 200", "16 lose", "20 close"};
  for (const char* l : script)
    EXPECT_EQ(platHeadlessScriptLine(l), 1);
  plat_window w = platCreateWindow("Run", "", PLAT_WS_POPUP | PLAT_WS_VISIBLE, 0, 0, 1280, 1024);
  EXPECT_EQ(platDisplayCreate(), PLAT_OK);
  EXPECT_EQ(platDisplaySetCooperative(w, 1), PLAT_OK);
  EXPECT_EQ(platDisplaySetMode(640, 480, 16), PLAT_OK);
  plat_surface *front = nullptr, *back = nullptr;
  EXPECT_EQ(platSurfaceCreatePrimary(&front), PLAT_OK);
  EXPECT_EQ(platSurfaceCreateOffscreen(640, 480, 1, &back), PLAT_OK);
  // The period of 7 ms does not follow the frame step, so the number of ticks per frame varies and
  // a call that lands in another frame changes the picture.
  uint32_t timer = platTimerStart(7, [](uint32_t, void*) { ticks++; }, nullptr);
  plat_msg m;
  for (int pass = 0; pass < 1000; pass++) {
    if (platPeekMessage(&m)) {
      if (!platGetMessage(&m))
        break;
      platTranslateMessage(&m);
      platDispatchMessage(&m);
      continue;
    }
    // The script's lose at frame 16 takes the surfaces' contents away; both are restored before
    // drawing goes on.
    if (platSurfaceIsLost(front) != PLAT_OK) {
      platSurfaceRestore(front);
      platSurfaceRestore(back);
    }
    // The left edge moves 8 pixels per frame and wraps before 600, while the right edge stays at
    // 640, so the rectangle is never empty: frame 3 gives 24 to 640.
    plat_rect r{(int32_t)(platHeadlessFrame() * 8 % 600), 0, 640, 100};
    // The colour is built from the clock and the tick count, so a timing difference shows up in
    // the pixels and through them in the hash.
    platSurfaceFill(back, &r, (uint16_t)(platTimeMs() * 977 + (uint32_t)ticks));
    platSurfaceBlit(front, nullptr, back, nullptr);
    int32_t pw, ph;
    const uint16_t* pic = platHeadlessLastPresent(&pw, &ph);
    // Sampling one pixel in 97 keeps the hash quick, and as 97 does not divide the width of 640
    // the samples move across the columns from row to row. A null picture is skipped.
    for (int32_t i = 0; pic && i < pw * ph; i += 97)
      mix(pic[i]);
  }
  // Stopped before ticks is read, so no callback can change the count while it is being hashed.
  platTimerStop(timer);
  mix((uint64_t)ticks);
  mix(platHeadlessFrame());
  platShutdown();
  return hash;
}

// Both runs happen in one process, so state left over from the first, or any use of real time,
// would make the hashes differ.
TEST(PlatHeadless, SameScriptSameRun) {
  uint64_t first = scriptedRun();
  EXPECT_EQ(scriptedRun(), first);
}

// ============================================================================
// Script
// ============================================================================

TEST_F(PlatTest, ScriptVerbs) {
  ASSERT_NE(open(PLAT_WS_OVERLAPPEDWINDOW | PLAT_WS_VISIBLE, 100, 100, 648, 507), 0u);
  drain();
  log.clear();
  // All the lines name frame 1 and act in the order written. Comments and blank lines are accepted
  // and do nothing; cursor, answer and fault queue no message, which is why they are missing from
  // the expected list.
  const char* lines[] = {
      "# a comment line", "", "   ",
      "1 MOVE 10 20   # mixed case verb",
      "1 ldown 11 21", "1 lup 12 22", "1 rdown 13 23", "1 rup 14 24",
      "1 click 15 25", "1 rclick 16 26",
      "1 keydown F12", "1 keydown F12", "1 keyup F12",
      "1 cursor 500 600",
      "1 answer yes", "1 answer no", "1 answer yes",
      "1 fault fill 2",
      "1 close",
  };
  for (const char* l : lines)
    ASSERT_EQ(platHeadlessScriptLine(l), 1) << l;
  step();
  // Mouse positions are packed as x in the low 16 bits and y in the high ones. The release of a
  // click comes a frame later, so the left button is still held when rclick presses the right one,
  // and both flags are set. An lparam of 0 here means it is not compared.
  const std::vector<PlatLogged> want = {
      {PLAT_MSG_MOUSEMOVE, 0, 10 | (20 << 16)},
      {PLAT_MSG_LBUTTONDOWN, PLAT_MK_LBUTTON, 11 | (21 << 16)},
      {PLAT_MSG_LBUTTONUP, 0, 12 | (22 << 16)},
      {PLAT_MSG_RBUTTONDOWN, PLAT_MK_RBUTTON, 13 | (23 << 16)},
      {PLAT_MSG_RBUTTONUP, 0, 14 | (24 << 16)},
      {PLAT_MSG_LBUTTONDOWN, PLAT_MK_LBUTTON, 15 | (25 << 16)},
      {PLAT_MSG_RBUTTONDOWN, PLAT_MK_LBUTTON | PLAT_MK_RBUTTON, 16 | (26 << 16)},
      {PLAT_MSG_KEYDOWN, PLAT_VK_F12, 0},
      {PLAT_MSG_KEYDOWN, PLAT_VK_F12, 0},
      {PLAT_MSG_KEYUP, PLAT_VK_F12, 0},
      {PLAT_MSG_CLOSE, 0, 0},
      {PLAT_MSG_DESTROY, 0, 0},
  };
  ASSERT_EQ(log.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    EXPECT_EQ(log[i].message, want[i].message) << i;
    EXPECT_EQ(log[i].wparam, want[i].wparam) << i;
    if (want[i].lparam) {
      EXPECT_EQ(log[i].lparam, want[i].lparam) << i;
    }
  }
  EXPECT_EQ(log[7].lparam & PLAT_KEY_WAS_DOWN, 0);
  EXPECT_NE(log[8].lparam & PLAT_KEY_WAS_DOWN, 0); // the second press repeats
  EXPECT_NE(log[9].lparam & PLAT_KEY_RELEASED, 0);
  // The cursor verb takes screen coordinates: 500, 600 comes back unchanged although the window
  // stands at 100, 100.
  int32_t x, y;
  platGetCursorPos(&x, &y);
  EXPECT_EQ(x, 500);
  EXPECT_EQ(y, 600);
  // The answers are used up in script order, one for each box.
  EXPECT_EQ(platMessageBoxYesNo(0, "Quit?", "Caption"), 1);
  EXPECT_EQ(platMessageBoxYesNo(0, "Quit?", "Caption"), 0);
  EXPECT_EQ(platMessageBoxYesNo(0, "Really?", "Caption"), 1);
  EXPECT_EQ(platMessageBoxYesNo(0, "Again?", "Caption"), 0); // no answer left: no
  EXPECT_EQ(platHeadlessMessageBoxCount(), 4);
  EXPECT_STREQ(platHeadlessLastMessageBox(), "Again?");
  // The fault counts down twice.
  ASSERT_EQ(platDisplayCreate(), PLAT_OK);
  plat_surface* s = nullptr;
  ASSERT_EQ(platSurfaceCreateOffscreen(4, 4, 1, &s), PLAT_OK);
  // The fault was armed in frame 1, before any surface existed, and it touches fills only:
  // creating the display and the surface still works.
  EXPECT_NE(platSurfaceFill(s, nullptr, 0), PLAT_OK);
  EXPECT_NE(platSurfaceFill(s, nullptr, 0), PLAT_OK);
  EXPECT_EQ(platSurfaceFill(s, nullptr, 0), PLAT_OK);
}

TEST_F(PlatTest, ScriptClicksReleaseAtTheNextFrameAndTheCursorFollows) {
  ASSERT_NE(open(PLAT_WS_POPUP | PLAT_WS_VISIBLE, 30, 40, 640, 480), 0u);
  drain();
  log.clear();
  // Frame 3 gets the press and frame 4 the release. The four steps below check frames 1 to 4 in
  // turn, frame 2 being empty.
  ASSERT_EQ(platHeadlessScriptLine("3 click 5 6"), 1);
  ASSERT_EQ(platHeadlessScriptLine("1 move 1 2"), 1); // lines need not be in frame order
  step();
  EXPECT_EQ(take(), (std::vector<uint32_t>{PLAT_MSG_MOUSEMOVE}));
  int32_t x, y;
  platGetCursorPos(&x, &y);
  EXPECT_EQ(x, 31); // client to screen
  EXPECT_EQ(y, 42);
  step();
  EXPECT_TRUE(take().empty());
  step();
  EXPECT_EQ(take(), (std::vector<uint32_t>{PLAT_MSG_LBUTTONDOWN}));
  step();
  EXPECT_EQ(take(), (std::vector<uint32_t>{PLAT_MSG_LBUTTONUP}));
}

TEST_F(PlatTest, BadScriptLinesAreRefused) {
  const char* bad[] = {
      "key a",                 // no frame
      "x key a",               // not a number
      "1",                     // no verb
      "1 jump",                // unknown verb
      "1 key",                 // no key
      "1 key F13",             // no such key
      "1 key ab",              // no such key
      "1 key a b",             // too much
      "1 move 1",              // one coordinate
      "1 move 1 2 3",          // three
      "1 move 1 x",            // not a number
      "1 move 40000 1",        // past 16 bits
      "1 answer maybe",        // neither yes nor no
      "1 activate 2",          // neither 0 nor 1
      "1 fault nonsense",      // no such fault
      "1 fault fill -2",       // below -1
      "1 text",                // nothing to type
      "1 text \"open",         // unclosed quote
      "1 close now",           // takes nothing
      "99999999999 key a",     // frame too large
  };
  for (const char* l : bad)
    EXPECT_EQ(platHeadlessScriptLine(l), 0) << l;
  plat_msg m;
  // Most of the bad lines name frame 1, so the peek below steps to it: a line that was refused but
  // partly queued, such as the extra word after a good key, would show here.
  ASSERT_NE(open(), 0u);
  drain();
  EXPECT_EQ(platPeekMessage(&m), 0); // nothing was queued
}

TEST_F(PlatTest, ScriptFiles) {
  qzt::ScratchDir dir("platscript");
  // Mixes line endings, leaves a blank line, puts frame 2 before frame 1 and ends without a
  // newline. The text of frame 1 still comes first, giving h, i, then a.
  qzt::writeText(dir / "good.txt", "# input\r\n2 key a\r\n1 text \"hi\"\n\n3 close");
  // The first line is good and the second is not. Loading takes all or nothing: had the first line
  // been kept, an extra a would appear among the characters.
  qzt::writeText(dir / "bad.txt", "1 key a\n2 key nothing\n3 close\n");
  EXPECT_EQ(platHeadlessLoadScript((dir / "missing.txt").c_str()), 0);
  EXPECT_EQ(platHeadlessLoadScript((dir / "bad.txt").c_str()), 0);
  ASSERT_EQ(platHeadlessLoadScript((dir / "good.txt").c_str()), 1);
  ASSERT_NE(open(), 0u);
  std::vector<uint32_t> chars;
  // Returns false so that the normal handling goes on; the close at frame 3 has to destroy the
  // window for the loop to end.
  hook = [&chars](plat_window, uint32_t message, uintptr_t wparam, intptr_t, intptr_t*) {
    if (message == PLAT_MSG_CHAR)
      chars.push_back((uint32_t)wparam);
    return false;
  };
  bool active = true;
  int ran = 0;
  ASSERT_EQ(runLoop(&active, 1000, &ran), 1);
  EXPECT_EQ(chars, (std::vector<uint32_t>{'h', 'i', 'a'})); // the bad file added nothing
  EXPECT_EQ(platHeadlessFrame(), 3u);
  // Through the environment: a bad script fails the start.
  ScopedEnv script("QZ_SCRIPT", (dir / "bad.txt").c_str());
  EXPECT_EQ(platInit("headless"), 0);
}

// ============================================================================
// Environment
// ============================================================================

TEST_F(PlatTest, EnvironmentShapesTheScreen) {
  ScopedEnv desktop("QZ_DESKTOP", "1024x768");
  ScopedEnv bpp("QZ_DESKTOP_BPP", "8");
  ScopedEnv modes("QZ_MODES", "320x200,640x400");
  // A bare name fails once, a number fails that many times, and -1 keeps failing. The checks below
  // follow this: one failed primary, two failed fills, and a clipper that fails on each of three
  // tries.
  ScopedEnv faults("QZ_FAULTS", "primary,fill=2,clipper=-1");
  ScopedEnv step_ms("QZ_FRAME_MS", "25");
  ASSERT_EQ(platInit("headless"), 1);
  int32_t w, h, b, planes, colours;
  platScreenSize(&w, &h);
  platScreenColours(&b, &planes, &colours);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  EXPECT_EQ(b, 8);
  EXPECT_EQ(colours, 256);
  plat_msg m;
  platPeekMessage(&m);
  EXPECT_EQ(platTimeMs(), 25u);
  ASSERT_EQ(platRegisterClass("TestClass", proc, 0), 1);
  ASSERT_NE(open(), 0u);
  ASSERT_EQ(platDisplayCreate(), PLAT_OK);
  ASSERT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  // The list in QZ_MODES replaces the usual modes, so even 640x480 is refused, while 640x400 works
  // in 16 bits although the desktop has 8.
  EXPECT_EQ(platDisplaySetMode(640, 480, 16), PLAT_DDERR_UNSUPPORTEDMODE);
  EXPECT_EQ(platDisplaySetMode(640, 400, 16), PLAT_OK);
  plat_surface* s = nullptr;
  EXPECT_NE(platSurfaceCreatePrimary(&s), PLAT_OK);
  ASSERT_EQ(platSurfaceCreatePrimary(&s), PLAT_OK);
  EXPECT_NE(platSurfaceFill(s, nullptr, 0), PLAT_OK);
  EXPECT_NE(platSurfaceFill(s, nullptr, 0), PLAT_OK);
  EXPECT_EQ(platSurfaceFill(s, nullptr, 0), PLAT_OK);
  plat_clipper* c = nullptr;
  for (int i = 0; i < 3; i++)
    EXPECT_NE(platClipperCreate(&c), PLAT_OK);
}

TEST_F(PlatTest, MalformedEnvironmentFailsTheStart) {
  const std::pair<const char*, const char*> cases[] = {
      {"QZ_FRAMES", "ten"},        {"QZ_FRAMES", "-1"},         {"QZ_FRAME_MS", "0"},
      {"QZ_DESKTOP", "1024"},      {"QZ_DESKTOP", "0x768"},     {"QZ_DESKTOP", "800x600,640x480"},
      {"QZ_DESKTOP_BPP", "64"},    {"QZ_PIXEL_FORMAT", "888"},  {"QZ_MODES", "640x480,,"},
      {"QZ_MODES", "big"},         {"QZ_FAULTS", "explode"},    {"QZ_FAULTS", "fill=x"},
      {"QZ_CAPTURE_FRAMES", "5-2"}, {"QZ_CAPTURE_FRAMES", "1,,3"}, {"QZ_CAPTURE_FRAMES", "x-"},
  };
  // Each variable is put back at the end of its pass, so one malformed value is tested at a time
  // and the last start, with none set, must work again.
  for (auto& c : cases) {
    ScopedEnv e(c.first, c.second);
    EXPECT_EQ(platInit("headless"), 0) << c.first << "=" << c.second;
  }
  EXPECT_EQ(platInit("headless"), 1);
}

// ============================================================================
// Captures
// ============================================================================

// Reads an 8-bit RGB PNG back through libpng; false when it cannot.
static bool readPngFile(FILE* f, std::vector<uint8_t>* rgb, uint32_t* w, uint32_t* h) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here with a nonzero value. The pixel vector and the file
  // belong to readPng, so the jump skips no destructor and the file is still closed there.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  *w = png_get_image_width(png, info);
  *h = png_get_image_height(png, info);
  // Other formats are refused because the buffer below allows exactly three bytes per pixel.
  bool ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8;
  if (ok) {
    rgb->resize((size_t)*w * *h * 3);
    for (uint32_t y = 0; y < *h; y++)
      png_read_row(png, rgb->data() + (size_t)y * *w * 3, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

// Returns an empty vector both when the file cannot be opened and when it cannot be decoded, so
// callers check the size before they index into it.
static std::vector<uint8_t> readPng(const std::string& path, uint32_t* w, uint32_t* h) {
  std::vector<uint8_t> rgb;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return rgb;
  if (!readPngFile(f, &rgb, w, h))
    rgb.clear();
  std::fclose(f);
  return rgb;
}

TEST_F(PlatTest, CaptureWritesEachPresentAsAPng) {
  qzt::ScratchDir dir("platcapture");
  // The shots folder is not made by the test; the backend has to create it.
  ScopedEnv capture("QZ_CAPTURE", (dir.path() / "shots").c_str());
  ASSERT_EQ(platInit("headless"), 1);
  ASSERT_EQ(platRegisterClass("TestClass", proc, 0), 1);
  ASSERT_NE(open(), 0u);
  ASSERT_EQ(platDisplayCreate(), PLAT_OK);
  ASSERT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  ASSERT_EQ(platDisplaySetMode(640, 480, 16), PLAT_OK);
  plat_surface *primary = nullptr, *back = nullptr;
  ASSERT_EQ(platSurfaceCreatePrimary(&primary), PLAT_OK);
  ASSERT_EQ(platSurfaceCreateOffscreen(640, 480, 1, &back), PLAT_OK);
  // Pure red, green and blue, white, and a dark grey with odd low bits, in 5-6-5.
  plat_rect bars[5] = {{0, 0, 100, 480}, {100, 0, 200, 480}, {200, 0, 300, 480}, {300, 0, 400, 480}, {400, 0, 640, 480}};
  // The last colour has red 3, green 5 and blue 1. Widening to 8 bits shifts each up and repeats
  // its top bits at the bottom: 3 << 3 is 24, 5 << 2 is 20 and 1 << 3 is 8, the repeated bits
  // being 0 here.
  const uint16_t colours[5] = {0xF800, 0x07E0, 0x001F, 0xFFFF, (uint16_t)((3 << 11) | (5 << 5) | 1)};
  for (int i = 0; i < 5; i++)
    ASSERT_EQ(platSurfaceFill(back, &bars[i], colours[i]), PLAT_OK);
  ASSERT_EQ(platSurfaceBlit(primary, nullptr, back, nullptr), PLAT_OK); // frame 0
  drain();
  plat_msg m;
  platPeekMessage(&m); // frame 1
  ASSERT_EQ(platSurfaceFill(back, nullptr, 0x001F), PLAT_OK);
  ASSERT_EQ(platSurfaceBlit(primary, nullptr, back, nullptr), PLAT_OK);
  uint32_t w = 0, h = 0;
  std::vector<uint8_t> rgb = readPng((dir.path() / "shots" / "frame_000000.png").string(), &w, &h);
  ASSERT_EQ(rgb.size(), 640u * 480u * 3u);
  const uint8_t want[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {24, 20, 8}};
  for (int i = 0; i < 5; i++) {
    // A pixel in row 240, 50 to the right of the bar's left edge, is inside each bar, as the
    // narrowest is 100 wide. Bar 1 is sampled at column 150.
    size_t at = ((size_t)240 * 640 + (size_t)bars[i].left + 50) * 3;
    EXPECT_EQ(rgb[at], want[i][0]) << i;
    EXPECT_EQ(rgb[at + 1], want[i][1]) << i;
    EXPECT_EQ(rgb[at + 2], want[i][2]) << i;
  }
  rgb = readPng((dir.path() / "shots" / "frame_000001.png").string(), &w, &h);
  ASSERT_EQ(rgb.size(), 640u * 480u * 3u);
  EXPECT_EQ(rgb[0], 0);
  EXPECT_EQ(rgb[2], 255);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "shots" / "frame_000001.png.tmp"));
}

TEST_F(PlatTest, CaptureFramesWriteOnlyTheirRanges) {
  qzt::ScratchDir dir("platcaptureframes");
  ScopedEnv capture("QZ_CAPTURE", (dir.path() / "shots").c_str());
  // A single frame, a closed range with both ends included, and a range without an end. Frames 1,
  // 3 and 6 are presented but must leave no file.
  ScopedEnv frames("QZ_CAPTURE_FRAMES", "2,4-5,7-");
  ASSERT_EQ(platInit("headless"), 1);
  ASSERT_EQ(platRegisterClass("TestClass", proc, 0), 1);
  ASSERT_NE(open(), 0u);
  ASSERT_EQ(platDisplayCreate(), PLAT_OK);
  ASSERT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  ASSERT_EQ(platDisplaySetMode(640, 480, 16), PLAT_OK);
  plat_surface *primary = nullptr, *back = nullptr;
  ASSERT_EQ(platSurfaceCreatePrimary(&primary), PLAT_OK);
  ASSERT_EQ(platSurfaceCreateOffscreen(640, 480, 1, &back), PLAT_OK);
  drain();
  for (int frame = 1; frame <= 8; frame++) {
    plat_msg m;
    // Nothing is queued, so the peek steps to the frame of the loop's number before the blit
    // presents it.
    platPeekMessage(&m);
    ASSERT_EQ(platSurfaceBlit(primary, nullptr, back, nullptr), PLAT_OK);
  }
  for (int frame = 1; frame <= 8; frame++) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", frame);
    EXPECT_EQ(std::filesystem::exists(dir.path() / "shots" / name), frame == 2 || frame == 4 || frame == 5 || frame >= 7)
        << frame;
  }
}

// The window log: one line per note, the frame it came in; it is made afresh at each start, and
// a file that cannot be written stops the start.
TEST_F(PlatTest, TheWindowLogWritesEachNoteWithItsFrame) {
  qzt::ScratchDir dir("platwindows");
  const std::string log = (dir.path() / "windows.txt").string();
  // Old content that must be gone after the start, since the log is made afresh.
  qzt::writeText(log, "old\n");
  {
    ScopedEnv env("QZ_WINDOW_LOG", log.c_str());
    ASSERT_EQ(platInit("headless"), 1);
    platNoteScreen(68);
    plat_msg m;
    platPeekMessage(&m); // frame 1
    platPeekMessage(&m); // frame 2
    platNoteScreen(19);
    // Read while the backend is still running, so a note held back in a buffer would be missed.
    EXPECT_EQ(qzt::readLines(log), (std::vector<std::string>{"0 68", "2 19"})) << "written at once";
    platShutdown();
    platNoteScreen(0); // no backend: nothing
    EXPECT_EQ(qzt::readLines(log).size(), 2u);
  }
  {
    ScopedEnv env("QZ_WINDOW_LOG", (dir.path() / "no" / "such" / "folder.txt").c_str());
    EXPECT_EQ(platInit("headless"), 0);
  }
  ASSERT_EQ(platInit("headless"), 1);
  platNoteScreen(1); // no log asked for
  EXPECT_EQ(qzt::readLines(log).size(), 2u);
}

TEST(PlatPng, LayoutsWidenAndBadArgumentsFail) {
  qzt::ScratchDir dir("platpng");
  const std::string path = (dir.path() / "p.png").string();
  // One pixel of full red and one of a mid value per layout, rows with a padded pitch.
  const struct {
    // The hex digits are the bits of red, green and blue from the top down: 0x655 has 6 bits of
    // red above 5 of green and 5 of blue.
    uint32_t layout;
    uint16_t full_red, mid;
    uint8_t mid_rgb[3];
  } cases[] = {
      {0x555, 0x7C00, (uint16_t)((16 << 10) | (16 << 5) | 16), {132, 132, 132}},
      {0x565, 0xF800, (uint16_t)((16 << 11) | (32 << 5) | 16), {132, 130, 132}},
      {0x556, 0xF800, (uint16_t)((16 << 11) | (16 << 6) | 32), {132, 132, 130}},
      {0x655, 0xFC00, (uint16_t)((32 << 10) | (16 << 5) | 16), {130, 132, 132}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.layout);
    // The pitch of 8 bytes holds four pixels but the width is 2; the last two are padding and must
    // not reach the file.
    const uint16_t pixels[4] = {c.full_red, c.mid, 0xDEAD, 0xBEEF};
    ASSERT_EQ(platWritePng(path.c_str(), pixels, 2, 1, 8, c.layout), 1);
    uint32_t w = 0, h = 0;
    std::vector<uint8_t> rgb = readPng(path, &w, &h);
    ASSERT_EQ(rgb.size(), 6u);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    // A 5-bit 16 widens to 128 + 4 = 132 and a 6-bit 32 to 128 + 2 = 130, so the channel showing
    // 130 is the one with 6 bits.
    EXPECT_EQ(rgb[3], c.mid_rgb[0]);
    EXPECT_EQ(rgb[4], c.mid_rgb[1]);
    EXPECT_EQ(rgb[5], c.mid_rgb[2]);
  }
  const uint16_t one = 0;
  EXPECT_EQ(platWritePng(path.c_str(), &one, 1, 1, 2, 0x888), 0);
  // Zero width fails. In the next call two pixels need 4 bytes but the pitch gives 2, and the last
  // call names a folder that does not exist.
  EXPECT_EQ(platWritePng(path.c_str(), &one, 0, 1, 2, 0x565), 0);
  EXPECT_EQ(platWritePng(path.c_str(), &one, 2, 1, 2, 0x565), 0); // pitch too small
  EXPECT_EQ(platWritePng((dir.path() / "no" / "such" / "p.png").c_str(), &one, 1, 1, 2, 0x565), 0);
}

// ============================================================================
// Cursor, memory
// ============================================================================

TEST_F(PlatTest, CursorsAndMemory) {
  // The cursor starts in the middle of the desktop, away from the edges, and stays on the screen.
  int32_t x, y;
  platGetCursorPos(&x, &y);
  EXPECT_EQ(x, 640);
  EXPECT_EQ(y, 512);
  ASSERT_NE(open(), 0u);
  ASSERT_EQ(platDisplayCreate(), PLAT_OK);
  ASSERT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  ASSERT_EQ(platDisplaySetMode(640, 480, 16), PLAT_OK);
  // The cursor was at 640, 512, outside the new 640x480 screen, so the mode change pulls it to the
  // last pixel, 639, 479.
  platGetCursorPos(&x, &y);
  EXPECT_EQ(x, 639);
  EXPECT_EQ(y, 479);

  plat_cursor arrow = platLoadCursor(102), cross = platLoadCursor(136), other = platLoadCursor(130);
  EXPECT_NE(arrow, 0u);
  EXPECT_NE(cross, 0u);
  EXPECT_NE(other, 0u);
  EXPECT_NE(arrow, cross);
  // An id without a cursor gives 0, while the three ids above each give a handle that is not 0.
  EXPECT_EQ(platLoadCursor(999), 0u);
  platSetCursor(cross);
  EXPECT_EQ(platHeadlessCurrentCursor(), cross);
  EXPECT_GT(platAvailableMemory(), 0u);
}
