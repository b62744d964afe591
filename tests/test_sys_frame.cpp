// test_sys_frame.cpp: the tick and scroll gates under the virtual clock, the frame's tick pace,
// and the win/lose rules.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/con.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "ui/ui_window.h"

namespace {

// Counts what the tick and scroll gates let through while the test moves a headless clock by hand,
// then runs a table of missions through the win/lose decision. The gates compare the clock with
// the shared globals last_tick_ms and last_scroll_ms and also look at settings and window_id, so a
// test sets the speed, stamps the current time and only then counts. A gate that lets a tick
// through moves its own stamp, which is why the counting loops never write it. The mission rules
// need neither clock nor fixture: they work on a filled-in input struct.
class GateTest : public ::testing::Test {
protected:
  // Leaves every gate condition open, so each test closes only the one it is about. The clock
  // moves on 10000 ms before the stamps are taken, which leaves room for a stamp set 1000 ms into
  // the past.
  void SetUp() override {
    ASSERT_EQ(platInit("headless"), 1);
    sysSettingsDefaults(&settings);
    window_id = WINDOW_CITY;
    building_in_progress = 0;
    mouse_at_edge = 0;
    platHeadlessAdvanceMs(10000);
    last_tick_ms = platTimeMs();
    last_scroll_ms = platTimeMs();
  }
  void TearDown() override {
    window_id = 0;
    platShutdown();
  }
  // Ticks let through while the clock runs ms milliseconds, asked every step ms.
  int ticksOver(int32_t ms, int32_t step = 1) {
    int ticks = 0;
    for (int32_t t = 0; t < ms; t += step) {
      // The clock moves before the question, so the first answer already belongs to a full step;
      // ticksOver(1) asks exactly once, 1 ms later.
      platHeadlessAdvanceMs(static_cast<uint32_t>(step));
      ticks += sysTicksDue();
    }
    return ticks;
  }
};

TEST_F(GateTest, TickDelayBySpeed) {
  // Milliseconds from one tick to the next, slowest speed first; speed 50 is index 4, 112 ms.
  const int32_t spacing[10] = {502, 352, 242, 162, 112, 82, 57, 37, 22, 2}; // speeds 10..100
  for (int i = 0; i < 10; i++) {
    settings.game_speed = 10 * (i + 1);
    SCOPED_TRACE(settings.game_speed);
    // A fresh stamp drops the remainder of the previous speed: at speed 20, 5020 ms hold 14 ticks
    // of 352 ms and leave 92 ms, which would bring the next speed's first tick too early.
    last_tick_ms = platTimeMs();
    EXPECT_EQ(ticksOver(spacing[i] - 1), 0);
    EXPECT_EQ(ticksOver(1), 1);
    // The count is rounded down: 5020 / 37 gives 135 ticks at speed 80.
    EXPECT_EQ(ticksOver(5020), 5020 / spacing[i]);
  }
}

TEST_F(GateTest, SpeedsOutsideTheRange) {
  // Speed 0 and negative speeds hold the gate shut for good, they do not fall back to the slowest
  // delay.
  settings.game_speed = 0;
  EXPECT_EQ(ticksOver(2000), 0);
  settings.game_speed = -30;
  EXPECT_EQ(ticksOver(2000), 0);
  settings.game_speed = 150; // counts as 100
  last_tick_ms = platTimeMs();
  EXPECT_EQ(ticksOver(100), 50);
  settings.game_speed = 95; // (100 - 95) / 10 truncates to step 0
  last_tick_ms = platTimeMs();
  EXPECT_EQ(ticksOver(100), 50);
}

TEST_F(GateTest, ClosedGatesAndNoBurstAfterwards) {
  settings.game_speed = 50; // 112 ms
  // The lambdas in the table capture nothing and touch only globals, so they convert to plain
  // function pointers.
  struct Closer {
    const char* name;
    void (*close)();
    void (*open)();
  };
  const Closer closers[] = {
      {"paused", [] { settings.paused = 1; }, [] { settings.paused = 0; }},
      {"dialog", [] { window_id = WINDOW_ADVISORS; }, [] { window_id = WINDOW_CITY; }},
      {"drag", [] { building_in_progress = 1; }, [] { building_in_progress = 0; }},
      {"edge", [] { mouse_at_edge = 1; }, [] { mouse_at_edge = 0; }},
  };
  for (const Closer& c : closers) {
    SCOPED_TRACE(c.name);
    c.close();
    // 3000 ms would hold 26 ticks of 112 ms; if any were saved up, the counts after opening would
    // exceed one per 112 ms.
    EXPECT_EQ(ticksOver(3000), 0);
    c.open();
    // The gate opens at once, and the ticks after it keep their spacing: no catch-up.
    EXPECT_EQ(ticksOver(1), 1);
    EXPECT_EQ(ticksOver(111), 0);
    EXPECT_EQ(ticksOver(1), 1);
    EXPECT_EQ(ticksOver(1120), 10);
  }
}

TEST_F(GateTest, TimeRunsOnlyInItsWindows) {
  int open = 0;
  for (int w = 0; w < WINDOW_COUNT; w++) {
    window_id = static_cast<uint8_t>(w);
    // 1000 ms is longer than the slowest delay of 502 ms, so only the window decides the answer.
    // The stamp is set again for each window because a tick let through moves it.
    last_tick_ms = platTimeMs() - 1000;
    int due = sysTicksDue();
    EXPECT_EQ(due, window_stops_time[w] ? 0 : 1) << "window " << w;
    open += due;
  }
  // The loop proves only that gate and table agree. The total and the listed window numbers pin
  // the table itself, so a window that newly lets time run must be added to both.
  EXPECT_EQ(open, 7);
  for (int w : {1, 2, 6, 8, 29, 30, 39})
    EXPECT_EQ(window_stops_time[w], 0) << "window " << w;
}

TEST_F(GateTest, ClockRunningBackwardsOpensTheGate) {
  // With the stamp 500 ms ahead of the clock the gate opens at once; waiting for the clock to
  // catch up would freeze the game.
  last_tick_ms = platTimeMs() + 500;
  EXPECT_EQ(sysTicksDue(), 1);
  last_scroll_ms = platTimeMs() + 500;
  settings.scroll_speed = 10;
  EXPECT_EQ(sysScrollDue(), 1);
}

TEST_F(GateTest, ScrollSpacingBySpeed) {
  // Each step of 10 in speed takes 12 ms off, from 110 down to 2. Entry 0 only fills the place of
  // speed 0, which never scrolls and must not be used as a divisor.
  const int32_t spacing[11] = {0, 110, 98, 86, 74, 62, 50, 38, 26, 14, 2}; // speeds 0..100
  settings.scroll_speed = 0;
  EXPECT_EQ(sysScrollDue(), 0);
  for (int i = 1; i <= 10; i++) {
    settings.scroll_speed = 10 * i;
    SCOPED_TRACE(settings.scroll_speed);
    last_scroll_ms = platTimeMs();
    int steps = 0;
    for (int t = 0; t < 1100; t++) {
      platHeadlessAdvanceMs(1);
      steps += sysScrollDue();
    }
    EXPECT_EQ(steps, 1100 / spacing[i]);
  }
}

TEST_F(GateTest, FrameRunsAtMostOneTick) {
  settings.game_speed = 100;
  settings.scroll_speed = 0; // no scroll steps, so the cursor's place does not matter
  int32_t ticks = tick_count, frames = frame_count;
  for (int i = 0; i < 20; i++) {
    // 50 ms cover the 2 ms delay 25 times over, yet each frame may run one tick only.
    platHeadlessAdvanceMs(50);
    sysFrame();
  }
  EXPECT_EQ(frame_count - frames, 20);
  EXPECT_EQ(tick_count - ticks, 20);
  settings.game_speed = 10; // 502 ms: 10 ms frames give a tick every 51 frames
  last_tick_ms = platTimeMs();
  ticks = tick_count;
  // Frame 50 stands at 500 ms, 2 short of the delay, and frame 51 at 510 ms passes it; 510 / 51
  // gives the 10 ticks.
  for (int i = 0; i < 510; i++) {
    platHeadlessAdvanceMs(10);
    sysFrame();
  }
  EXPECT_EQ(tick_count - ticks, 10);
}

// ---- the win/lose rules ----

sys_mission_inputs baseMission() {
  // Zeroing switches off every rule not named below, so the base mission is undecided: ratings of
  // 10 miss goals of 30, and 500 people are well above a quarter of 600.
  sys_mission_inputs in = {};
  in.goal_enabled[0] = in.goal_enabled[1] = in.goal_enabled[2] = in.goal_enabled[3] = 1;
  for (int i = 0; i < 4; i++) {
    in.goal[i] = 30;
    in.rating[i] = 10;
  }
  in.population = 500;
  in.population_highest = 600;
  in.year = 100;
  in.mission_end_year = 110;
  return in;
}

TEST(MissionRules, Outcomes) {
  struct Case {
    const char* name;
    void (*shape)(sys_mission_inputs*);
    int result;
  };
  // Results are 1 for a win, -1 for a loss and 0 for undecided. Several rows sit right at a limit:
  // a rating of 29 against 30, a population of 500 against 501, 250 people against a highest of
  // 1000. Others fix which rule goes first: the time limit beats goals that are met, an expired
  // keep-governing term wins even in an empty invaded city, and open play ignores a forced win.
  const Case cases[] = {
      {"goals not met", [](sys_mission_inputs*) {}, 0},
      {"goals met", [](sys_mission_inputs* in) { for (int& r : in->rating) r = 30; }, 1},
      {"one goal short", [](sys_mission_inputs* in) { for (int& r : in->rating) r = 30; in->rating[2] = 29; }, 0},
      {"disabled goal ignored",
       [](sys_mission_inputs* in) { for (int& r : in->rating) r = 30; in->rating[2] = 0; in->goal_enabled[2] = 0; }, 1},
      {"population goal short",
       [](sys_mission_inputs* in) { for (int& r : in->rating) r = 30; in->population_goal_enabled = 1; in->population_goal = 501; }, 0},
      {"goals met in the limit year lose",
       [](sys_mission_inputs* in) { for (int& r : in->rating) r = 30; in->time_limit_enabled = 1; in->year = 110; }, -1},
      {"survival reaches its year",
       [](sys_mission_inputs* in) { for (int& g : in->goal_enabled) g = 0; in->survival_enabled = 1; in->year = 110; }, 1},
      {"survival before its year",
       [](sys_mission_inputs* in) { for (int& g : in->goal_enabled) g = 0; in->survival_enabled = 1; }, 0},
      {"no goals at all never decided",
       [](sys_mission_inputs* in) { for (int& g : in->goal_enabled) g = 0; in->enemies = 20; in->population = 0; in->year = 999; }, 0},
      {"no goals, forced win",
       [](sys_mission_inputs* in) { for (int& g : in->goal_enabled) g = 0; in->forced_win = 1; }, 1},
      {"invaded and emptied",
       [](sys_mission_inputs* in) { in->enemies = 20; in->population = 10; in->population_highest = 1000; }, -1},
      {"two legion soldiers per enemy",
       [](sys_mission_inputs* in) { in->enemies = 20; in->soldiers = 40; in->population = 10; in->population_highest = 1000; }, 0},
      {"imperial soldiers count as invaders",
       [](sys_mission_inputs* in) { in->imperial_soldiers = 3; in->population = 10; in->population_highest = 1000; }, -1},
      {"exactly a quarter of the highest is not emptied",
       [](sys_mission_inputs* in) { in->enemies = 20; in->population = 250; in->population_highest = 1000; }, 0},
      {"soldiers and no people",
       [](sys_mission_inputs* in) { in->enemies = 1; in->soldiers = 50; in->population = 0; }, -1},
      {"editor never decides",
       [](sys_mission_inputs* in) { for (int& r : in->rating) r = 30; in->editor_mode = 1; }, 0},
      {"keep governing, months left",
       [](sys_mission_inputs* in) { for (int& r : in->rating) r = 30; in->keep_governing = 1; in->keep_governing_months = 3; }, 0},
      {"keep governing, time is up",
       [](sys_mission_inputs* in) { in->keep_governing = 1; in->keep_governing_months = 0; in->enemies = 20; in->population = 0; }, 1},
      {"open play", [](sys_mission_inputs* in) { in->open_play = 1; in->forced_win = 1; }, MISSION_NO_CHECK},
  };
  for (const Case& c : cases) {
    // Every row shapes its own fresh copy, so no change carries over to the next.
    sys_mission_inputs in = baseMission();
    c.shape(&in);
    EXPECT_EQ(sysMissionEvaluate(&in), c.result) << c.name;
  }
}

} // namespace
