// sim.h: the simulation's tick scheduler and calendar, and the named steps that its schedule,
// the week, month and year ends and the start of a game are made of.
#pragma once

#include <cstddef>
#include <cstdint>

// ============================================================================
// Named steps
// ============================================================================

// One named piece of work of a fixed sequence. A step whose owner is not built yet runs
// simStepPending; the module that builds it puts its own routine in the row.
struct sim_step {
  const char* name; // as the trace shows it, arguments included: "godUpdate(1)"
  void (*run)();
};

// A step whose owner is not built yet: does nothing.
void simStepPending();

// When set, every step of the schedule, the week, month and year ends and the start of a game
// is handed to it instead of being run (the calendar itself still advances). For traces in tests.
extern void (*sim_step_trace)(const sim_step* step);

// Runs one step, or hands it to sim_step_trace.
void simRunStep(const sim_step& step);
// Runs count steps in order.
void simRunSteps(const sim_step* steps, size_t count);
template <size_t N> inline void simRunSteps(const sim_step (&steps)[N]) { simRunSteps(steps, N); }

// ============================================================================
// The tick schedule (sim_schedule.cpp)
// ============================================================================

constexpr int SIM_TICKS_PER_WEEK = 50;
constexpr int SIM_WEEKS_PER_MONTH = 16;
constexpr int SIM_MONTHS_PER_YEAR = 12;
constexpr int SIM_TICK_STEPS_MAX = 5; // most steps one tick runs (tick 25)

// The job of one tick of the week: its steps in order; step_count 0 is a tick with no job.
struct sim_tick_row {
  int32_t tick;
  int32_t step_count;
  sim_step steps[SIM_TICK_STEPS_MAX];
};
extern const sim_tick_row sim_tick_schedule[SIM_TICKS_PER_WEEK]; // by tick 0..49

// The fixed sequences of the rollover, in the order simTick runs them.
extern const sim_step sim_month_end_steps[];    // month end: counters, then the monthly work
extern const size_t sim_month_end_step_count;
extern const sim_step sim_year_end_first_steps[]; // year end, before the year advances
extern const size_t sim_year_end_first_step_count;
extern const sim_step sim_year_end_steps[];     // year end, after the year advances
extern const size_t sim_year_end_step_count;
extern const sim_step sim_month_ratings_step;   // the rating pass of a month end that ends no year
extern const sim_step sim_after_month_steps[];  // after every month end
extern const size_t sim_after_month_step_count;
extern const sim_step sim_autosave_step;        // after a month end while the monthly autosave is on
extern const sim_step sim_happiness_step;       // in weeks 0 and 8
extern const sim_step sim_week_steps[];         // every week
extern const size_t sim_week_step_count;
// Refreshing the build menu when a step of the first missions unlocks entries: what it offers,
// the side panel's buttons, and the side panel redrawn while the city window shows.
extern const sim_step sim_build_menu_refresh_steps[];
extern const size_t sim_build_menu_refresh_step_count;

// ============================================================================
// Calendar and tick (sim_tick.cpp)
// ============================================================================

extern int32_t tick;        // 0..49, tick of the week; selects the job
extern int32_t week;        // 0..15, week of the month
extern int32_t month;       // 0..11
constexpr int32_t SIM_YEAR_FIRST = INT16_MIN; // the earliest start year a scenario holds
constexpr int32_t SIM_YEAR_LAST = 1000000;    // the calendar stops counting years here
extern int32_t year;        // negative years are BC; SIM_YEAR_FIRST..SIM_YEAR_LAST
extern int32_t total_weeks; // weeks since the game started, stopping at INT32_MAX

extern int32_t minimap_refresh_due; // set at ticks 3 and 30; the side panel's minimap clears it

// Steps of the first career missions, 0 or 1; a game start sets them, play sets them back to 1.
extern int32_t tutorial_first_fire;
extern int32_t tutorial_first_riot;
extern int32_t tutorial_first_collapse;
extern int32_t tutorial_goal_reached;
extern int32_t tutorial_granary_filled;
extern int32_t tutorial_population_250;
extern int32_t tutorial_population_450;
extern int32_t tutorial_goods_stored;
extern int32_t tutorial_first_plague;
extern int32_t tutorial_goods_stored_year; // year the goods were first stored

// One simulation tick: the job of the current tick, then the tick advances and at the end of a
// week the week, month and year ends run.
void simTick();
// The calendar part of a new game: tick, week, month and total weeks 0, year 2098 (scnStart
// puts the scenario's start year in), the lost-position and highest-ever building counters 0,
// and simClearCounters.
void simResetCalendar();
// Clears the city view's late figure step counter.
void simClearCounters();

// ---- the steps of this module ----
void simSetMinimapDue();       // ticks 3 and 30
void simMonthCounters();       // month end: immigrated this month 0, months since festival + 1
void simClearExportDoubling(); // year end, last: the exports blessing ends
void simInvalidateUndo();      // year end: the last construction can no longer be undone
void simThirdMissionReminder(); // after a month end: message 58 in the third career mission
void simTutorialSteps();       // every week: the first missions' steps in order
