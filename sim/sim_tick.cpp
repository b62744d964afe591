// sim_tick.cpp: the calendar, the tick dispatcher with its week, month and year ends, and the
// weekly steps of the first career missions.
#include "sim/sim.h"

#include "engine/sys_settings.h"
#include "engine/util.h"
#include "map/bld.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "view/view.h"

int32_t tick;
int32_t week;
int32_t month;
int32_t year;
int32_t total_weeks;
int32_t minimap_refresh_due;

int32_t tutorial_first_fire;
int32_t tutorial_first_riot;
int32_t tutorial_first_collapse;
int32_t tutorial_goal_reached;
int32_t tutorial_granary_filled;
int32_t tutorial_population_250;
int32_t tutorial_population_450;
int32_t tutorial_goods_stored;
int32_t tutorial_first_plague;
int32_t tutorial_goods_stored_year;

void (*sim_step_trace)(const sim_step* step);

void simStepPending() {}

void simRunStep(const sim_step& step) {
  if (sim_step_trace)
    sim_step_trace(&step);
  else
    step.run();
}

void simRunSteps(const sim_step* steps, size_t count) {
  for (size_t i = 0; i < count; i++)
    simRunStep(steps[i]);
}

// Month end: the monthly work, the year end when the month ends a year, then the steps after
// every month end.
static void simMonthEnd() {
  simRunSteps(sim_month_end_steps, sim_month_end_step_count);
  month += 1;
  if (month > SIM_MONTHS_PER_YEAR - 1) {
    month = 0;
    simRunSteps(sim_year_end_first_steps, sim_year_end_first_step_count);
    if (year < SIM_YEAR_LAST)
      year += 1;
    simRunSteps(sim_year_end_steps, sim_year_end_step_count);
  } else {
    simRunStep(sim_month_ratings_step);
  }
  simRunSteps(sim_after_month_steps, sim_after_month_step_count);
  if (settings.autosave_monthly == 1)
    simRunStep(sim_autosave_step);
}

static void simWeekEnd() {
  total_weeks = utilAddSaturated(total_weeks, 1);
  week += 1;
  if (week > SIM_WEEKS_PER_MONTH - 1) {
    week = 0;
    simMonthEnd();
  }
  if (week == 0 || week == 8)
    simRunStep(sim_happiness_step);
  simRunSteps(sim_week_steps, sim_week_step_count);
}

void simTick() {
  // A loaded game may hold any tick; one outside the week runs no job and restarts the week.
  if (tick >= 0 && tick < SIM_TICKS_PER_WEEK) {
    const sim_tick_row& row = sim_tick_schedule[tick];
    simRunSteps(row.steps, (size_t)row.step_count);
  }
  tick += 1;
  if (tick < SIM_TICKS_PER_WEEK && tick > 0)
    return;
  tick = 0;
  simWeekEnd();
}

void simResetCalendar() {
  tick = 0;
  week = 0;
  month = 0;
  total_weeks = 0;
  year = 2098; // replaced by the scenario's start year
  building_lost_count = 0;
  buildings_ever = 0;
  simClearCounters();
}

void simClearCounters() { late_figure_step = 0; }

void simSetMinimapDue() { minimap_refresh_due = 1; }

void simMonthCounters() {
  city_record& c = cityPlayed();
  c.immigrated_this_month = 0;
  c.months_since_festival = utilAddSaturated(c.months_since_festival, 1);
}

void simClearExportDoubling() { cityPlayed().export_price_doubled = 0; }

void simInvalidateUndo() { undo_valid = 0; }

void simThirdMissionReminder() {
  if (settings.career_rank == 2 && settings.custom_play == 0 && month == 5 &&
      message_cooldowns[MSG_COOLDOWN_THIRD_MISSION] <= 0) {
    message_cooldowns[MSG_COOLDOWN_THIRD_MISSION] = 1200;
    message_popup_wanted = 1;
    msgPost(58, 0, 0);
  }
}

// Recomputes what the build menu offers and redraws the city window's side panel.
static void simRefreshBuildMenu() { simRunSteps(sim_build_menu_refresh_steps, sim_build_menu_refresh_step_count); }

static void simPostPopup(int32_t message) {
  message_popup_wanted = 1;
  msgPost(message, 0, 0);
}

void simTutorialSteps() {
  city_record& c = cityPlayed();
  const int32_t population = c.population;
  if (tutorial_first_fire == 1 && c.tutorial_fire_noted == 0) {
    c.tutorial_fire_noted = 1;
    message_popup_wanted = 1; // the next posted message pops up
  }
  if (tutorial_first_plague == 1 && c.tutorial_plague_noted == 0) {
    c.tutorial_plague_noted = 1;
    simPostPopup(119);
  }
  if (tutorial_granary_filled == 1 && tutorial_population_250 == 0 && population >= 250) {
    tutorial_population_250 = 1;
    simRefreshBuildMenu();
    simPostPopup(57);
  }
  if (tutorial_population_250 == 1 && tutorial_population_450 == 0 && population >= 450) {
    tutorial_population_450 = 1;
    simRefreshBuildMenu();
    simPostPopup(60);
  }
  if (tutorial_first_fire == 1 && tutorial_goal_reached == 0) {
    const int32_t goal = scenario_active.population_goal - 20;
    if (week != 0 && population < goal)
      return;
    if (c.senate_grid_offset != 0)
      c.tutorial_senate_weeks += 1;
    if (c.tutorial_senate_weeks >= 1 || population >= goal) {
      tutorial_goal_reached = 1;
      simRefreshBuildMenu();
      simPostPopup(59);
    }
  }
}
