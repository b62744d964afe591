// test_sim_tick.cpp: the tick schedule table, the order of jobs and of the week, month and year
// ends over a year against a golden trace, the calendar and the weekly steps of the first
// missions.
#include <gtest/gtest.h>

#include "engine/sys_settings.h"
#include "map/bld.h"
#include "map/undo.h"
#include "qz_test.h"
#include "sim/city.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "view/view.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// A game state between two ticks at the start of a year.
void simFixtureReset() {
  cityInit();
  city_index = CITY_PLAYED;
  simResetCalendar();
  year = 0;
  std::memset(&settings, 0, sizeof(settings));
  std::memset(&scenario_active, 0, sizeof(scenario_active));
  std::memset(message_cooldowns, 0, sizeof(message_cooldowns));
  message_popup_wanted = 0;
  tutorial_first_fire = tutorial_first_riot = tutorial_first_collapse = tutorial_goal_reached = 1;
  tutorial_granary_filled = tutorial_population_250 = tutorial_population_450 = 1;
  tutorial_goods_stored = tutorial_first_plague = 1;
  sim_step_trace = nullptr;
}

TEST(SimSchedule, EveryTickHasOneRowOfNamedRunnableSteps) {
  for (int t = 0; t < SIM_TICKS_PER_WEEK; t++) {
    const sim_tick_row& row = sim_tick_schedule[t];
    EXPECT_EQ(row.tick, t) << "row " << t;
    ASSERT_GE(row.step_count, 0) << "row " << t;
    ASSERT_LE(row.step_count, SIM_TICK_STEPS_MAX) << "row " << t;
    for (int s = 0; s < row.step_count; s++) {
      EXPECT_NE(row.steps[s].name, nullptr) << "tick " << t << " step " << s;
      EXPECT_NE(row.steps[s].run, nullptr) << "tick " << t << " step " << s;
    }
    for (int s = row.step_count; s < SIM_TICK_STEPS_MAX; s++)
      EXPECT_EQ(row.steps[s].run, nullptr) << "tick " << t << " has a step beyond its count";
  }
  struct sequence {
    const char* what;
    const sim_step* steps;
    size_t count;
  };
  const sequence sequences[] = {
      {"month end", sim_month_end_steps, sim_month_end_step_count},
      {"year end first", sim_year_end_first_steps, sim_year_end_first_step_count},
      {"year end", sim_year_end_steps, sim_year_end_step_count},
      {"after month", sim_after_month_steps, sim_after_month_step_count},
      {"week", sim_week_steps, sim_week_step_count},
      {"build menu", sim_build_menu_refresh_steps, sim_build_menu_refresh_step_count},
      {"ratings", &sim_month_ratings_step, 1},
      {"autosave", &sim_autosave_step, 1},
      {"happiness", &sim_happiness_step, 1},
  };
  for (const sequence& q : sequences) {
    std::set<std::string> names;
    for (size_t i = 0; i < q.count; i++) {
      ASSERT_NE(q.steps[i].name, nullptr) << q.what << " step " << i;
      EXPECT_NE(q.steps[i].run, nullptr) << q.what << " step " << q.steps[i].name;
      EXPECT_TRUE(names.insert(q.steps[i].name).second) << q.what << " repeats " << q.steps[i].name;
    }
  }
}

// ---- the golden trace ----

struct trace_state {
  std::vector<std::string> lines;
  std::string week_jobs;      // the jobs of the current week
  std::string last_week_jobs; // those of the week before, written out only when they change
  std::string end_line;       // the rollover steps of the current call
  int32_t tick_before = 0;    // tick when the current call began
};
trace_state trace;

bool traceIsJob(const sim_step* step) {
  const void* first = &sim_tick_schedule[0];
  const void* past = &sim_tick_schedule[SIM_TICKS_PER_WEEK];
  return step >= first && step < past;
}

void traceRecord(const sim_step* step) {
  if (traceIsJob(step)) {
    trace.week_jobs.append(" ").append(std::to_string(trace.tick_before)).append(":").append(step->name);
  } else {
    trace.end_line += std::string(trace.end_line.empty() ? "" : " | ") + step->name;
  }
}

std::string traceCalendar() {
  return "year " + std::to_string(year) + " month " + std::to_string(month) + " week " + std::to_string(week);
}

std::vector<std::string> traceYear(int32_t ticks) {
  trace = trace_state{};
  sim_step_trace = traceRecord;
  std::string week_name = traceCalendar();
  for (int32_t i = 0; i < ticks; i++) {
    trace.tick_before = tick;
    trace.end_line.clear();
    simTick();
    if (tick == 0) {
      // One line of jobs per week (or a note that they were those of the week before), then the
      // steps of the week end with the calendar they lead to.
      bool same = trace.week_jobs == trace.last_week_jobs;
      trace.lines.push_back(week_name + ":" + (same ? " the jobs of the week before" : trace.week_jobs));
      trace.last_week_jobs = trace.week_jobs;
      trace.week_jobs.clear();
      week_name = traceCalendar();
      trace.lines.push_back("  end -> " + week_name + ": " + trace.end_line);
    }
  }
  sim_step_trace = nullptr;
  return trace.lines;
}

std::string goldenPath() { return qzt::sourcePath("tests/golden/sim_trace_year.txt"); }

TEST(SimTick, YearOfJobsAndRolloversMatchesTheGoldenTrace) {
  simFixtureReset();
  settings.autosave_monthly = 1; // the autosave step is traced at every month end
  std::vector<std::string> lines = traceYear(9600);
  EXPECT_EQ(year, 1);
  EXPECT_EQ(month, 0);
  EXPECT_EQ(week, 0);
  EXPECT_EQ(tick, 0);
  EXPECT_EQ(total_weeks, 192);
  if (std::getenv("QZ_REGEN_GOLDEN")) {
    std::string text;
    for (const std::string& l : lines)
      text += l + "\n";
    qzt::writeText(goldenPath(), text);
  }
  std::vector<std::string> golden = qzt::readLines(goldenPath());
  ASSERT_EQ(lines.size(), golden.size()) << "regenerate with QZ_REGEN_GOLDEN=1 and read the difference";
  for (size_t i = 0; i < lines.size(); i++)
    ASSERT_EQ(lines[i], golden[i]) << "line " << i + 1;
}

TEST(SimTick, CalendarResetOfANewGame) {
  tick = 17;
  week = 9;
  month = 4;
  year = 12;
  total_weeks = 300;
  building_lost_count = 3;
  buildings_ever = 99;
  late_figure_step = 4;
  simResetCalendar();
  EXPECT_EQ(tick, 0);
  EXPECT_EQ(week, 0);
  EXPECT_EQ(month, 0);
  EXPECT_EQ(year, 2098);
  EXPECT_EQ(total_weeks, 0);
  EXPECT_EQ(building_lost_count, 0);
  EXPECT_EQ(buildings_ever, 0);
  EXPECT_EQ(late_figure_step, 0);
}

TEST(SimTick, FirstTickRunsNoJobAndTheWeekEndsFiftyCallsLater) {
  simFixtureReset();
  sim_step_trace = [](const sim_step*) {};
  simTick();
  EXPECT_EQ(tick, 1);
  EXPECT_EQ(total_weeks, 0);
  for (int i = 1; i < 49; i++)
    simTick();
  EXPECT_EQ(tick, 49);
  EXPECT_EQ(total_weeks, 0);
  simTick();
  EXPECT_EQ(tick, 0);
  EXPECT_EQ(week, 1);
  EXPECT_EQ(total_weeks, 1);
  sim_step_trace = nullptr;
}

TEST(SimTick, MonthEndCountersAndYearEndWithTheRealSteps) {
  simFixtureReset();
  city_record& c = cityPlayed();
  c.immigrated_this_month = 40;
  c.months_since_festival = 1;
  c.export_price_doubled = 1;
  undo_valid = 1;
  for (int i = 0; i < 800; i++)
    simTick();
  EXPECT_EQ(month, 1);
  EXPECT_EQ(c.immigrated_this_month, 0);
  EXPECT_EQ(c.months_since_festival, 2);
  EXPECT_EQ(c.export_price_doubled, 1) << "the exports blessing lasts to the year end";
  EXPECT_EQ(undo_valid, 1);
  for (int i = 800; i < 9600; i++)
    simTick();
  EXPECT_EQ(year, 1);
  EXPECT_EQ(c.months_since_festival, 13);
  EXPECT_EQ(c.export_price_doubled, 0);
  EXPECT_EQ(undo_valid, 0);
}

TEST(SimTick, ReminderOfTheThirdMissionAndTheCooldowns) {
  simFixtureReset();
  settings.career_rank = 2;
  settings.custom_play = 0;
  message_cooldowns[3] = 2;
  for (int i = 0; i < 800 * 5; i++)
    simTick();
  EXPECT_EQ(month, 5);
  EXPECT_EQ(message_cooldowns[MSG_COOLDOWN_THIRD_MISSION], 1200);
  EXPECT_EQ(message_cooldowns[3], 0) << "counted down at each month end, never below 0";
  // A custom scenario gets no reminder.
  simFixtureReset();
  settings.career_rank = 2;
  settings.custom_play = 2;
  for (int i = 0; i < 800 * 5; i++)
    simTick();
  EXPECT_EQ(message_cooldowns[MSG_COOLDOWN_THIRD_MISSION], 0);
}

// Runs ticks up to and including the next week end.
void runToWeekEnd() {
  do
    simTick();
  while (tick != 0);
}

TEST(SimTick, TutorialStepsOfTheFirstMissions) {
  simFixtureReset();
  city_record& c = cityPlayed();
  // Granary filled, population 260: the 250 step, not yet the 450 one.
  tutorial_population_250 = 0;
  tutorial_population_450 = 0;
  c.population = 260;
  runToWeekEnd();
  EXPECT_EQ(tutorial_population_250, 1);
  EXPECT_EQ(tutorial_population_450, 0);
  c.population = 450;
  runToWeekEnd();
  EXPECT_EQ(tutorial_population_450, 1);

  // The first fire and plague are noted once; the fire only asks for a popup.
  c.tutorial_fire_noted = 0;
  c.tutorial_plague_noted = 1;
  message_popup_wanted = 0;
  runToWeekEnd();
  EXPECT_EQ(c.tutorial_fire_noted, 1);
  EXPECT_EQ(message_popup_wanted, 1);
}

TEST(SimTick, FirstMissionGoalStepWaitsForPopulationExceptInWeekZero) {
  simFixtureReset();
  city_record& c = cityPlayed();
  scenario_active.population_goal = 100;
  tutorial_goal_reached = 0;
  c.population = 50;
  c.senate_grid_offset = 1234;
  // Weeks 1..15 of the month: the population is below the goal minus 20, nothing happens.
  runToWeekEnd();
  ASSERT_EQ(week, 1);
  for (int w = 1; w < 15; w++)
    runToWeekEnd();
  EXPECT_EQ(tutorial_goal_reached, 0);
  EXPECT_EQ(c.tutorial_senate_weeks, 0);
  // The next week end is week 0: with a senate the step fires without the population.
  runToWeekEnd();
  ASSERT_EQ(week, 0);
  EXPECT_EQ(c.tutorial_senate_weeks, 1);
  EXPECT_EQ(tutorial_goal_reached, 1);

  // Without a senate the goal minus 20 is enough in any week.
  simFixtureReset();
  scenario_active.population_goal = 100;
  tutorial_goal_reached = 0;
  cityPlayed().population = 80;
  runToWeekEnd();
  EXPECT_EQ(tutorial_goal_reached, 1);
}

TEST(SimTick, EmptyCityRunsTwoYears) {
  simFixtureReset();
  for (int i = 0; i < 2 * 9600; i++)
    simTick();
  EXPECT_EQ(year, 2);
  EXPECT_EQ(total_weeks, 384);
}

} // namespace
