// sys_frame.cpp: one frame, the tick and scroll gates, and one simulation tick.
#include <iterator>

#include "engine/gfx_display.h"
#include "engine/sys.h"
#include "engine/sys_local.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "editor/ed.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/event.h"
#include "sim/save.h"
#include "sim/sim.h"
#include "ui/side.h"
#include "ui/dbg.h"
#include "ui/tip.h"
#include "ui/ui_window.h"
#include "ui/warn.h"
#include "view/amb.h"
#include "view/anim.h"

// Runs one frame at a time: at most one simulation tick, then mouse input, drawing and presenting.
// Gates compare the clock with the time they last opened, so a slow frame delays ticks rather than
// causing several to catch up. The mouse is sampled before the window handlers use it, and the
// click latch is cleared after them. Each tick ends in the win/lose check, whose rules sit in a
// function that works only on the inputs handed to it.
uint32_t now_ms;
int32_t frame_count;
int32_t tick_count;
uint32_t last_tick_ms;
uint32_t last_scroll_ms;
int8_t mission_result;
uint8_t forced_win;

const int32_t tick_delay_ms[TICK_SPEED_STEPS] = {0, 20, 35, 55, 80, 110, 160, 240, 350, 500};

// Time runs only in the city window, the side-panel slide, the build and overlay menus, the
// legion target mode, and windows 29 and 39.
const int32_t window_stops_time[70] = {
    1, 0, 0, 1, 1, 1, 0, 1, 0, 1, // 0..9: 1 city, 2 sidebar slide, 6 build menu, 8 overlay menu
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 10..19
    1, 1, 1, 1, 1, 1, 1, 1, 1, 0, // 20..29: 29
    0, 1, 1, 1, 1, 1, 1, 1, 1, 0, // 30..39: 30 legion target, 39
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 40..49
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 50..59
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 60..69
};
static_assert(std::size(window_stops_time) == WINDOW_COUNT);

// Milliseconds since the gate last opened; a clock that ran backwards counts as a long wait.
static int32_t gateElapsed(uint32_t last) {
  int32_t elapsed = static_cast<int32_t>(platTimeMs() - last);
  return elapsed < 0 ? 10000 : elapsed;
}

// A refusal leaves last_tick_ms alone, so after a long pause the first call that passes the other
// tests opens at once.
int sysTicksDue() {
  uint32_t clock = platTimeMs();
  int32_t elapsed = gateElapsed(last_tick_ms);
  // Speed 70 gives step 3, a wait of 55 + 2 = 57 ms. Speed 0 gives step 10, past the table, and
  // time stands still.
  int32_t step = (100 - settings.game_speed) / 10;
  if (step >= TICK_SPEED_STEPS)
    return 0;
  if (settings.paused)
    return 0;
  // The range test must come first, as it guards the table index.
  if (window_id >= WINDOW_COUNT || window_stops_time[window_id])
    return 0;
  if (building_in_progress)
    return 0;
  if (mouse_at_edge)
    return 0;
  // A speed above 100 gives a negative step, which must not index the table; it runs at the
  // fastest rate.
  if (step < 0)
    step = 0;
  if (elapsed >= tick_delay_ms[step] + 2) {
    last_tick_ms = clock;
    return 1;
  }
  return 0;
}

int sysScrollDue() {
  uint32_t clock = platTimeMs();
  int32_t elapsed = gateElapsed(last_scroll_ms);
  int32_t c = (100 - settings.scroll_speed) / 10;
  if (c >= 10)
    return 0;
  // Speed 70 gives c = 3 and a step every 38 ms at the soonest; speed 0 turns scrolling off.
  if (elapsed >= 12 * c + 2) {
    last_scroll_ms = clock;
    return 1;
  }
  return 0;
}

void sysFrame() {
  frame_count++;
  now_ms = platTimeMs();
  animTimersUpdate();
  if (sysTicksDue()) {
    tick_count++;
    sysTick();
    saveRankStart();
  }
  sysReadMouse();
  uiDrawWindowBackground(0);
  uiDrawWindowForeground();
  uiHandleWindowMouse();
  sysResetFrameInput();
  tipUpdateHover();
  tipBuildOverlayText();
  sideDrawTopBar(0);
  sideDrawMessageCount(1);
  warnDrawAll();
  // Drawn after the other interface parts so that it lies on top, then closed, so it has to be set
  // again for the next frame.
  if (tooltip_text) {
    tipDraw();
    tipClose();
  }
  dbgDrawNetworkInfo();
  gfxPresent(0);
  ambUpdate();
  if (window_id == WINDOW_LEGION_TARGET)
    sysSetCursor(1);
  else if (window_id == WINDOW_CITY && construction_type == BUILDING_CLEAR_LAND)
    sysSetCursor(2);
  else
    sysSetCursor(0);
}

void sysTick() {
  utilRandomNext();
  utilAnimCountersStep();
  undoTick();
  // In the editor the city simulation stands still, while figures and events still advance.
  if (editor_mode == 0) {
    simTick();
    cityTickCountdown();
  }
  figUpdateAll();
  eventEarthquakeTick();
  eventGladiatorRevoltTick();
  eventDatedTick();
  sysMissionCheck();
}

// The rules run from weakest to strongest, each able to overwrite the result so far, so their
// order decides the outcome. Open play returns before all of them, even before a forced win.
int sysMissionEvaluate(const sys_mission_inputs* in) {
  if (in->open_play)
    return MISSION_NO_CHECK;
  int result = 1;
  int goals = 0;
  for (int i = 0; i < 4; i++) {
    if (!in->goal_enabled[i])
      continue;
    goals++;
    if (in->rating[i] < in->goal[i])
      result = 0;
  }
  if (in->population_goal_enabled) {
    goals++;
    if (in->population < in->population_goal)
      result = 0;
  }
  // Without rating or population goals nothing has been won yet. A time limit or survival still
  // counts as a goal, or the goals == 0 test below would cancel its outcome.
  if (goals == 0) {
    result = 0;
    if (in->time_limit_enabled)
      goals++;
    if (in->survival_enabled)
      goals++;
  }
  // With both set, the time limit takes precedence and the mission is lost.
  if (in->year >= in->mission_end_year) {
    if (in->time_limit_enabled)
      result = -1;
    else if (in->survival_enabled)
      result = 1;
  }
  int32_t invaders = in->enemies + in->imperial_soldiers;
  // With 10 soldiers and a highest population of 2000, 13 invaders and 499 inhabitants lose the
  // city; 12 invaders or 500 inhabitants do not.
  if (invaders > in->soldiers + 2 && in->population < in->population_highest / 4)
    result = -1;
  if (invaders > 0 && in->population <= 0)
    result = -1;
  // Cancels a loss as well as a win.
  if (in->editor_mode == 1 || goals == 0)
    result = 0;
  // Replaces everything decided above, losses included: a win once the months have run out,
  // undecided until then.
  if (in->keep_governing)
    result = in->keep_governing_months <= 0 ? 1 : 0;
  if (in->forced_win)
    result = 1;
  return result;
}
