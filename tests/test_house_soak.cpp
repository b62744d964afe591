// test_house_soak.cpp: a growing script city of plots, roads, wells, temples and services on a
// blank 60 x 60 map: run in the process for ten game years with the crime pass kept out, after
// every tick the city's population is the sum of its houses and of its age table; run by the
// headless runner, it grows over two years through several levels, which the runner's JSON line
// counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "map/bld.h"
#include "sim/city.h"
#include "sim/qzsim.h"
#include "sim/sim.h"
#include "sim_fixture.h"
#include "town_script.h"

namespace {

// Every step runs but the weekly crime pass: the soak is about where the people are, and the
// town's rioters would burn it down in the years of discontent.
struct CrimeKeptOut {
  CrimeKeptOut() {
    sim_step_trace = [](const sim_step* step) {
      if (std::strcmp(step->name, "cityUpdateCrime") != 0)
        step->run();
    };
  }
  ~CrimeKeptOut() { sim_step_trace = nullptr; }
};

// People in the houses: those standing, just made, or turned to rubble and not yet swept.
int32_t peopleInHouses() {
  int32_t sum = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    uint8_t s = b.alive;
    if (b.house_size && (s == BUILDING_STATE_IN_USE || s == BUILDING_STATE_CREATED || s == BUILDING_STATE_RUBBLE))
      sum += b.pop;
  }
  return sum;
}

TEST(HouseSoak, TenYearsOfGrowthKeepThePopulationTheSumOfHousesAndAges) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  qzt::writeText(folder / "soak.txt", qzt::townScript());
  static qzsim_options options;
  options = qzsim_options{};
  std::snprintf(options.data_dir, sizeof(options.data_dir), "%s", folder.path().string().c_str());
  std::snprintf(options.script, sizeof(options.script), "%s", (folder / "soak.txt").string().c_str());
  options.blank_class = 1;
  char error[512];
  ASSERT_TRUE(qzsimReadScript(options.script, error, sizeof(error))) << error;
  ASSERT_TRUE(qzsimStart(options));
  ASSERT_TRUE(qzsimRunScript(error, sizeof(error))) << error;

  // Later shocks: a year of discontent sends people away, then land cleared under a block of
  // houses and a street cut from the entry turn people out as homeless.
  qzt::writeText(folder / "shock.txt", "build clear 11 28 19 29\nbuild clear 40 31 40 47\nbuild clear 30 13 30 29\n");
  city_record& c = cityPlayed();
  int32_t highest_level = 0, lowest_population = 0, homeless_seen = 0;
  int32_t at_two_years = 0, at_three_years = 0;
  const int ticks = 10 * 12 * 16 * 50;
  CrimeKeptOut calm;
  for (int t = 1; t <= ticks; t++) {
    qzsimTick();
    int32_t table = std::accumulate(c.people_by_age, c.people_by_age + 100, 0);
    int32_t houses = peopleInHouses();
    if (c.population != houses || c.population != table) {
      ADD_FAILURE() << "tick " << t << ": population " << c.population << ", houses " << houses << ", ages " << table;
      return;
    }
    if (t % 800 == 0)
      for (int32_t id = 1; id < BUILDING_COUNT; id++)
        if (buildings[id].alive == BUILDING_STATE_IN_USE && buildings[id].house_size && buildings[id].pop > 0 &&
            buildings[id].sub_type > highest_level)
          highest_level = buildings[id].sub_type;
    homeless_seen = std::max(homeless_seen, c.people_homeless);
    if (t == 2 * 12 * 16 * 50)
      at_two_years = c.population;
    if (t >= 3 * 9600 && t < 4 * 9600)
      c.happiness = 25;
    if (t == 3 * 9600) {
      at_three_years = c.population;
    }
    if (t == 4 * 9600) {
      c.happiness = 60;
      lowest_population = c.population;
      ASSERT_TRUE(qzsimReadScript((folder / "shock.txt").string().c_str(), error, sizeof(error))) << error;
      ASSERT_TRUE(qzsimRunScript(error, sizeof(error))) << error;
    }
  }
  EXPECT_GT(at_two_years, 500);
  EXPECT_LT(lowest_population, at_three_years);
  EXPECT_GT(homeless_seen, 0);
  EXPECT_GT(c.population, lowest_population);
  EXPECT_GE(highest_level, 2);
  EXPECT_GT(c.population_history_count, 100);
  EXPECT_GT(c.population_year_count, 8);
}

// The counts of the runner's "houses_by_level" array.
std::vector<int> housesByLevel(const std::string& json) {
  std::vector<int> out;
  size_t at = json.find("\"houses_by_level\": [");
  if (at == std::string::npos)
    return out;
  const char* p = json.c_str() + at + 20;
  while (*p && *p != ']') {
    char* end = nullptr;
    out.push_back(static_cast<int>(std::strtol(p, &end, 10)));
    p = *end == ',' ? end + 1 : end;
  }
  return out;
}

int jsonInt(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + key.size() + 4);
}

TEST(HouseTown, TheRunnersTownGrowsOverTwoYearsThroughSeveralLevels) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  qzt::writeText(folder / "town.txt", qzt::townScript());
  int last_population = 0;
  for (const char* ticks : {"4800", "9600", "19200"}) {
    qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", folder.path().string(), "--blank", "60", "--script",
                                 (folder / "town.txt").string(), "--ticks", ticks},
                                folder.path());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    int population = jsonInt(r.output, "population");
    EXPECT_GT(population, last_population) << ticks;
    last_population = population;
    std::vector<int> levels = housesByLevel(r.output);
    ASSERT_EQ(levels.size(), 20u) << r.output;
    int lived_levels = 0;
    for (int n : levels)
      lived_levels += n > 0;
    EXPECT_GE(lived_levels, 3) << r.output;
    EXPECT_GE(jsonInt(r.output, "slowest_tick_ms"), 0) << r.output;
  }
  EXPECT_GT(last_population, 1000);
}

} // namespace
