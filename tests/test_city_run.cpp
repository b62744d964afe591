// test_city_run.cpp: the runner's town over three game years: its report carries the four
// ratings, health and happiness, the hazards, coverage and the gods' moods; the favour of a city
// in debt to nobody falls by 2 a year, religion gives culture, the first peaceful year raises
// peace by 2, and the report is the same for the same run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_test.h"
#include "sim/sim.h"
#include "town_script.h"

namespace {

long long jsonNumber(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? -1000 : std::stoll(json.substr(at + key.size() + 4));
}

// The numbers of the object or array that follows "key": in order.
std::vector<long long> jsonNumbers(const std::string& json, const std::string& key) {
  std::vector<long long> out;
  size_t at = json.find("\"" + key + "\": ");
  if (at == std::string::npos)
    return out;
  size_t p = at + key.size() + 4;
  char close = json[p] == '{' ? '}' : ']';
  size_t end = json.find(close, p);
  while (p < end) {
    size_t colon = close == '}' ? json.find(':', p) : p;
    if (colon == std::string::npos || colon >= end)
      break;
    size_t digits = json.find_first_of("-0123456789", colon + 1);
    if (digits >= end)
      break;
    size_t used = 0;
    out.push_back(std::stoll(json.substr(digits), &used));
    p = digits + used;
  }
  return out;
}

// Every job of the counts, hazards, health, happiness, ratings and gods runs its routine.
TEST(CityRun, TheScheduleRunsTheCitysJobs) {
  std::vector<const sim_step*> steps;
  for (const sim_tick_row& row : sim_tick_schedule)
    for (int32_t s = 0; s < row.step_count; s++)
      steps.push_back(&row.steps[s]);
  const std::pair<const sim_step*, size_t> sequences[] = {
      {sim_month_end_steps, sim_month_end_step_count},
      {sim_year_end_steps, sim_year_end_step_count},
      {sim_after_month_steps, sim_after_month_step_count},
      {&sim_month_ratings_step, 1},
      {&sim_happiness_step, 1},
  };
  for (const auto& seq : sequences)
    for (size_t i = 0; i < seq.second; i++)
      steps.push_back(&seq.first[i]);
  for (const char* name : {"godUpdate(1)", "cityCountBuildings(1)", "cityUpdateCoverage", "citySpreadFire",
                           "cityUpdateFireCollapse", "cityUpdateCrime", "cityUpdateHealth", "citySetWindDirection",
                           "cityUpdateRatings(1)", "cityUpdateRatings(0)", "godUpdateFestival",
                           "cityUpdateHappiness"}) {
    int found = 0;
    for (const sim_step* step : steps) {
      if (std::string(step->name) != name)
        continue;
      found++;
      EXPECT_NE(step->run, simStepPending) << name;
    }
    EXPECT_EQ(found, 1) << name;
  }
}

TEST(CityRun, ThreeYearsOfTheTownReportTheRatingsHealthAndHappiness) {
  qzt::ScratchDir dir("qz-city-run");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  // The town has more people than work: its governor pays above Rome's wage, as a player would,
  // so that the out-of-work stay content and do not riot and burn the temples down.
  qzt::writeText(dir / "town.txt", "wages 38\n" + qzt::townScript());
  std::vector<std::string> reports;
  for (int years : {1, 2, 3, 3}) {
    SCOPED_TRACE(std::to_string(years) + " years");
    qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--blank", "60", "--script",
                                 (dir / "town.txt").string(), "--ticks", std::to_string(9600 * years)},
                                dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::string& json = r.output;
    std::vector<long long> ratings = jsonNumbers(json, "ratings");
    ASSERT_EQ(ratings.size(), 4u) << json;
    for (long long v : ratings) {
      EXPECT_GE(v, 0) << json;
      EXPECT_LE(v, 100) << json;
    }
    // A new player's difficulty starts the favour at 50; a year end costs 2 and nothing else
    // changes it: no debt, the salary of the rank, no milestone within three years.
    EXPECT_EQ(ratings[3], 50 - 2 * years) << json;
    EXPECT_GT(ratings[0], 0) << "temples give culture: " << json;
    if (years == 1) {
      EXPECT_EQ(ratings[2], 2) << "a first peaceful year: " << json;
    }
    for (const char* key : {"health", "health_target", "happiness"}) {
      EXPECT_GE(jsonNumber(json, key), 0) << key << ": " << json;
      EXPECT_LE(jsonNumber(json, key), 100) << key << ": " << json;
    }
    EXPECT_EQ(jsonNumbers(json, "hazards").size(), 4u) << json;
    EXPECT_EQ(jsonNumbers(json, "coverage").size(), 6u) << json;
    std::vector<long long> coverage = jsonNumbers(json, "coverage");
    EXPECT_GT(coverage[1], 0) << "religion: " << json;
    EXPECT_EQ(jsonNumbers(json, "god_moods").size(), 5u) << json;
    EXPECT_GT(jsonNumber(json, "population"), 300) << json;
    reports.push_back(json.substr(0, json.find("\"seconds\"")) + json.substr(json.find("\"houses_by_level\"")));
  }
  EXPECT_EQ(reports[2], reports[3]) << "the same run gives the same report";
}

} // namespace
