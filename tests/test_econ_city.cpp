// test_econ_city.cpp: the headless runner's farming town on the coast map, run for one and two
// game years: wheat goes from the farms to the granary, from there to the markets and on to the
// houses, the houses that need food eat it, and the report shows the stocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_test.h"
#include "town_script.h"

namespace {

// The number after "key": in the runner's JSON line, and the numbers of the array after it.
long long jsonNumber(const std::string& json, const std::string& key) {
  size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::stoll(json.substr(at + key.size() + 4));
}
std::vector<long long> jsonArray(const std::string& json, const std::string& key) {
  std::vector<long long> values;
  size_t at = json.find("\"" + key + "\": [");
  if (at == std::string::npos)
    return values;
  size_t p = at + key.size() + 5;
  while (p < json.size() && json[p] != ']') {
    size_t used = 0;
    values.push_back(std::stoll(json.substr(p), &used));
    p += used;
    while (p < json.size() && (json[p] == ',' || json[p] == ' '))
      p++;
  }
  return values;
}

TEST(EconomyTown, FoodGoesFromTheFarmsThroughTheGranaryAndMarketsToTheHouses) {
  qzt::ScratchDir dir("qz-econ-town");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  qzt::writeText(dir / "town.txt", qzt::farmTownScript());
  for (int years : {1, 2}) {
    SCOPED_TRACE(std::to_string(years) + " years");
    qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "coast60.map").string(),
                                 "--script", (dir / "town.txt").string(), "--ticks", std::to_string(9600 * years)},
                                dir.path());
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::string& json = r.output;
    EXPECT_EQ(jsonNumber(json, "month"), 0) << json;
    EXPECT_GT(jsonNumber(json, "population"), 0) << json;
    std::vector<long long> levels = jsonArray(json, "houses_by_level");
    ASSERT_EQ(levels.size(), 20u) << json;
    EXPECT_GT(levels[3], 0) << "houses of a level that eats food: " << json;

    // The report's stocks: four foods of the granaries, fifteen goods of the warehouses, eight
    // stocks of the markets and of the houses.
    ASSERT_EQ(jsonArray(json, "granaries").size(), 4u) << json;
    ASSERT_EQ(jsonArray(json, "warehouses").size(), 15u) << json;
    ASSERT_EQ(jsonArray(json, "markets").size(), 8u) << json;
    std::vector<long long> houses = jsonArray(json, "houses");
    ASSERT_EQ(houses.size(), 8u) << json;
    // Carts brought wheat into the granary last month; the houses hold wheat, which only the
    // markets' traders hand out, and the markets get it only from the granary's stock.
    EXPECT_GT(jsonNumber(json, "food_stored_last_month"), 0) << json;
    EXPECT_GT(houses[0], 0) << json;
    for (int food = 1; food < 8; food++)
      EXPECT_EQ(houses[food], 0) << "only wheat is grown: " << json;
    // The houses that need food ate at the last month end, and none went without.
    EXPECT_GT(jsonNumber(json, "food_eaten_last_month"), 0) << json;
    EXPECT_EQ(jsonNumber(json, "houses_hungry"), 0) << json;
    EXPECT_GT(jsonNumber(json, "houses_fed"), 0) << json;
    EXPECT_GT(jsonNumber(json, "workers_employed"), 0) << json;
  }
}

} // namespace
