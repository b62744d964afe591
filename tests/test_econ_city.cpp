// test_econ_city.cpp: the headless runner's farming town on the coast map, run for one and two
// game years: wheat goes from the farms to the granary, from there to the markets and on to the
// houses, the houses that need food eat it, and the report shows the stocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qz_test.h"

namespace {

// Two wheat farms on the meadow by the sea, a granary and a market on the street from the entry,
// three blocks of plots with wells and temples, and a second market among them; prefects,
// engineers and a clinic keep fire, collapse and plague away, and the gods of war and love have
// their temples too.
std::string townScript() {
  std::string s =
      "build road 59 30 57 30\n"
      "build road 57 31 57 40\n"
      "build road 14 40 56 40\n"
      "build road 14 48 56 48\n"
      "build road 24 56 56 56\n"
      "build road 24 41 24 55\n"
      "build road 34 41 34 55\n"
      "build road 44 41 44 55\n"
      "build wheat_farm 14 41\n"
      "build wheat_farm 14 45\n"
      "build granary 18 41\n"
      "build market 22 41\n";
  for (int x0 : {25, 35, 45}) {
    for (int y : {41, 46, 49, 54})
      s += "build housing " + std::to_string(x0) + " " + std::to_string(y) + " " + std::to_string(x0 + 8) + " " +
           std::to_string(y + 1) + "\n";
    for (int wx : {x0 + 2, x0 + 6})
      for (int wy : {43, 45, 51, 53})
        s += "build well " + std::to_string(wx) + " " + std::to_string(wy) + "\n";
  }
  s += "build small_temple_farm 25 44\n"
       "build small_temple_ship 35 44\n"
       "build small_temple_commerce 45 44\n"
       "build market 45 52\n"
       "build prefecture 17 47\n"
       "build engineers_post 18 47\n"
       "build clinic 19 47\n"
       "build small_temple_war 20 46\n"
       "build small_temple_love 22 46\n"
       "build prefecture 33 44\n"
       "build engineers_post 43 44\n"
       "build engineers_post 33 52\n"
       "build prefecture 43 52\n";
  return s;
}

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
  qzt::writeText(dir / "town.txt", townScript());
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
