// test_city160.cpp: the developed city ("scripts/city_script.py city160", written by the build)
// grown for its ten years on the kit's coast160 map: every construction charged and none
// refused, its people and house levels, every kind of service, venue, industry and store
// standing with workers, and food and goods on their way to the houses. One test, one run: the
// tests run one process each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "map/bld.h"
#include "qz_test.h"

namespace {

long numberAfter(const std::string& text, const std::string& key, size_t from = 0) {
  size_t at = text.find("\"" + key + "\": ", from);
  return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + key.size() + 4, nullptr, 10);
}

// The city at the end of its ten years: the runner's JSON line and the dumped building records.
struct City160 {
  int exit_code = -1;
  std::string json;
  std::vector<building> records;
};

const City160& city160() {
  static City160 city = [] {
    City160 c;
    qzt::ScratchDir dir("qz-city160");
    if (!qzt::copyKitData(dir.path()))
      return c;
    qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "coast160.map").string(),
                                 "--script", std::string(QZ_BIN_DIR) + "/city160.txt", "--dump",
                                 (dir / "dump").string()},
                                dir.path(), {}, 290);
    c.exit_code = r.exit_code;
    c.json = r.output;
    std::vector<uint8_t> block = qzt::readFile(dir / "dump" / "buildings");
    c.records.resize(block.size() / sizeof(building));
    if (!block.empty())
      std::memcpy(c.records.data(), block.data(), c.records.size() * sizeof(building));
    return c;
  }();
  return city;
}

const std::string& json() { return city160().json; }

void everyConstructionIsChargedAndOnlyAdviceIsShown() {
  // The advice a placement may bring: more workers wanted (17), houses not yet full (18).
  const std::set<long> advice = {17, 18};
  int builds = 0;
  for (size_t at = json().find("{\"line\": "); at != std::string::npos; at = json().find("{\"line\": ", at + 1)) {
    std::string item = json().substr(at, json().find('}', at) - at);
    if (item.find("\"build\": ") == std::string::npos)
      continue;
    builds++;
    EXPECT_GT(numberAfter(item, "cost"), 0) << item;
    for (long w : qzt::jsonNumbers(item, "warnings"))
      EXPECT_TRUE(advice.count(w)) << item;
  }
  EXPECT_GT(builds, 2000);
  size_t constructions = json().find("\"constructions\": [");
  for (long w : qzt::jsonNumbers(json().substr(0, constructions), "warnings"))
    EXPECT_TRUE(advice.count(w)) << "warning " << w;
}

void overTenThousandPeopleInHousesOfTenLevelsOrMore() {
  EXPECT_GT(numberAfter(json(), "population"), 10000);
  std::vector<long> levels = qzt::jsonNumbers(json(), "houses_by_level");
  ASSERT_EQ(levels.size(), 20u);
  int lived = 0;
  for (long n : levels)
    lived += n > 0;
  EXPECT_GE(lived, 10) << json().substr(json().find("\"houses_by_level\""), 80);
}

void everyServiceVenueIndustryAndStoreStandsWithWorkers() {
  const std::vector<building>& records = city160().records;
  ASSERT_EQ(records.size(), static_cast<size_t>(BUILDING_COUNT)) << "no dump of the records";
  std::map<int, int> standing, staffed;
  for (const building& b : records) {
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    standing[b.type]++;
    staffed[b.type] += b.employees > 0;
  }
  const int with_workers[] = {
      // services and the government
      BUILDING_CLINIC, BUILDING_HOSPITAL, BUILDING_BATHS, BUILDING_BARBER, BUILDING_SCHOOL, BUILDING_ACADEMY,
      BUILDING_LIBRARY, BUILDING_PREFECTURE, BUILDING_ENG_POST, BUILDING_FOUNTAIN, BUILDING_SENATE, BUILDING_FORUM,
      BUILDING_SMALL_TEMPLE_FARM, BUILDING_SMALL_TEMPLE_SHIP, BUILDING_SMALL_TEMPLE_COMM, BUILDING_SMALL_TEMPLE_WAR,
      BUILDING_SMALL_TEMPLE_LOVE, BUILDING_LARGE_TEMPLE_FARM, BUILDING_LARGE_TEMPLE_SHIP, BUILDING_LARGE_TEMPLE_COMM,
      BUILDING_LARGE_TEMPLE_WAR, BUILDING_LARGE_TEMPLE_LOVE,
      // entertainment
      BUILDING_THEATRE, BUILDING_AMPITHEATRE, BUILDING_COLLOSEUM, BUILDING_HIPPODROME, BUILDING_ART_PIT,
      BUILDING_GLAD_PIT, BUILDING_LION_PIT, BUILDING_CHAR_PIT,
      // industry
      BUILDING_WHEAT_FARM, BUILDING_VEG_FARM, BUILDING_FIGS_FARM, BUILDING_OLIVES_FARM, BUILDING_VINES_FARM,
      BUILDING_MEAT_FARM, BUILDING_QUARRY, BUILDING_MINE, BUILDING_TIMBER, BUILDING_CLAY, BUILDING_WINE_WORKSHOP,
      BUILDING_OIL_WORKSHOP, BUILDING_WEAPONS_WORKSHOP, BUILDING_FURNITURE_WORKSHOP, BUILDING_POTTERY_WORKSHOP,
      // trade and storage
      BUILDING_MARKET, BUILDING_GRANARY, BUILDING_WAREHOUSE};
  for (int type : with_workers) {
    EXPECT_GT(standing[type], 0) << "type " << type;
    EXPECT_GT(staffed[type], 0) << "type " << type;
  }
  // No workers wanted: the oracle, the wells and the reservoirs.
  for (int type : {BUILDING_ORACLE, BUILDING_WELL, BUILDING_RESEVOIR})
    EXPECT_GT(standing[type], 0) << "type " << type;
}

void foodAndGoodsReachTheHouses() {
  // Farms to granaries to markets to houses: wheat and vegetables at every stage.
  std::vector<long> granaries = qzt::jsonNumbers(json(), "granaries");
  std::vector<long> markets = qzt::jsonNumbers(json(), "markets");
  std::vector<long> houses = qzt::jsonNumbers(json(), "houses");
  std::vector<long> warehouses = qzt::jsonNumbers(json(), "warehouses");
  ASSERT_EQ(granaries.size(), 4u);
  ASSERT_EQ(markets.size(), 8u);
  ASSERT_EQ(houses.size(), 8u);
  ASSERT_EQ(warehouses.size(), 15u);
  for (int food : {0, 1}) {
    EXPECT_GT(granaries[food], 0) << food;
    EXPECT_GT(markets[food], 0) << food;
    EXPECT_GT(houses[food], 0) << food;
  }
  EXPECT_GT(numberAfter(json(), "food_stored_last_month"), 0);
  EXPECT_EQ(numberAfter(json(), "houses_hungry"), 0);
  // Workshops to warehouses to markets to houses: wine, oil, furniture and pottery (market and
  // house slots 4..7; warehouse resources 7, 8, 14, 15).
  const int warehouse_slot[4] = {6, 7, 13, 14};
  for (int good = 0; good < 4; good++) {
    EXPECT_GT(warehouses[warehouse_slot[good]], 0) << good;
    EXPECT_GT(markets[4 + good], 0) << good;
    EXPECT_GT(houses[4 + good], 0) << good;
  }
  // Raw materials to the workshops: each kind of workshop holds some.
  std::map<int, int> stocked;
  for (const building& b : city160().records)
    if (b.alive == BUILDING_STATE_IN_USE && b.type >= BUILDING_WINE_WORKSHOP && b.type <= BUILDING_POTTERY_WORKSHOP)
      stocked[b.type] += b.goods > 0;
  for (int type = BUILDING_WINE_WORKSHOP; type <= BUILDING_POTTERY_WORKSHOP; type++)
    EXPECT_GT(stocked[type], 0) << "type " << type;
}

} // namespace

TEST(City160, ADevelopedCityAfterItsTenYears) {
#ifndef QZ_HAVE_CITY160
  GTEST_SKIP() << "the build found no Python 3 to write the city's script";
#endif
#ifdef QZ_SANITIZED
  // Ten years of the city take about ten seconds, but over three minutes under the sanitizers.
  GTEST_SKIP() << "too slow under the sanitizers";
#endif
  ASSERT_EQ(city160().exit_code, 0) << city160().json.substr(0, 2000);
  {
    SCOPED_TRACE("constructions");
    everyConstructionIsChargedAndOnlyAdviceIsShown();
  }
  {
    SCOPED_TRACE("people and houses");
    overTenThousandPeopleInHousesOfTenLevelsOrMore();
  }
  {
    SCOPED_TRACE("buildings and their workers");
    everyServiceVenueIndustryAndStoreStandsWithWorkers();
  }
  {
    SCOPED_TRACE("food and goods");
    foodAndGoodsReachTheHouses();
  }
}
