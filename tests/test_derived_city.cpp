// test_derived_city.cpp: a script city on a kit map run through the headless runner: the road
// networks with the grids of their labels and of passability, road access and distances, the
// reservoir's range, the fountain without workers, the well's coverage and the desirability the
// weekly jobs leave once the buildings stand.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "map/bld.h"
#include "map/map.h"
#include "map/route.h"
#include "qz_test.h"
#include "sim/city.h"

namespace {

// The river40 map: the playable block starts at grid offset 9943; the city's entry point is
// (39, 20). The river runs two tiles wide from (10, 0) south-west; meadow lines its banks.
constexpr int32_t RIVER40_START = 9943;
int32_t tileOffset(int x, int y) { return RIVER40_START + x + MAP_GRID_SIZE * y; }

// Built at tick 0, the records stand after the sweep of tick 40; the second week's jobs then see
// them: the labels at tick 7, road access at 21, water at 27 and 28, desirability at 37.
const char* const derived_script = R"(# East of the river, on the entry's row.
build road 39 20 22 20     # from the entry west: 18 tiles
build road 30 17 33 17     # a short street of its own: 4 tiles, found first in row order
build prefecture 30 19
build large_statue 33 21   # 3x3 on (33..35, 21..23)
build housing 28 21
build housing 20 30        # no road within 2 tiles
build reservoir 16 4       # 3x3 on (15..17, 3..5); the river at (14, 5) lies in its 5x5 square
build fountain 20 12       # in the reservoir's range, without workers
build well 26 22
ticks 100
)";

template <typename T> T cell(const std::vector<uint8_t>& block, int32_t index) {
  T v{};
  if ((index + 1) * sizeof(T) <= block.size())
    std::memcpy(&v, block.data() + index * sizeof(T), sizeof(T));
  return v;
}

TEST(DerivedCity, WeeklyJobsOnAScriptCity) {
  qzt::ScratchDir dir("qz-derived");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  qzt::writeText(dir / "city.txt", derived_script);
  qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "river40.map").string(),
                               "--script", (dir / "city.txt").string(), "--dump", (dir / "dump").string()},
                              dir.path());
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const qzt::fs::path dump = dir / "dump";
  std::vector<uint8_t> terrain = qzt::readFile(dump / "map_terrain");
  std::vector<uint8_t> desirability = qzt::readFile(dump / "map_desirability");
  std::vector<uint8_t> ids = qzt::readFile(dump / "map_building_id");
  std::vector<uint8_t> records = qzt::readFile(dump / "buildings");
  const city_record city = cell<city_record>(qzt::readFile(dump / "city_records"), 1);
  ASSERT_EQ(records.size(), sizeof(building) * BUILDING_COUNT);
  auto at = [&](int x, int y) { return cell<building>(records, cell<int16_t>(ids, tileOffset(x, y))); };

  // Networks in row order: the short street (row 17) is 1, the main street 2; the larger first.
  EXPECT_EQ(city.road_networks[0].id, 2);
  EXPECT_EQ(city.road_networks[0].size, 18);
  EXPECT_EQ(city.road_networks[1].id, 1);
  EXPECT_EQ(city.road_networks[1].size, 4);
  EXPECT_EQ(city.road_networks[2].size, 0);
  // The dump's grids that a saved game does not hold: the labels on the road tiles, and the
  // walkers' and soldiers' passability of a road, grass, the prefecture, the river and the
  // reservoir's inlet.
  std::vector<uint8_t> labels = qzt::readFile(dump / "map_road_network");
  std::vector<uint8_t> walker = qzt::readFile(dump / "map_routing_walker");
  std::vector<uint8_t> land = qzt::readFile(dump / "map_routing_land");
  ASSERT_EQ(labels.size(), static_cast<size_t>(MAP_GRID_CELLS));
  EXPECT_EQ(labels[tileOffset(31, 17)], 1);
  EXPECT_EQ(labels[tileOffset(39, 20)], 2);
  EXPECT_EQ(labels[tileOffset(25, 21)], 0);
  const struct {
    int x, y, walker, land;
  } passes[] = {{25, 20, ROUTE_ROAD, ROUTE_ROAD}, {25, 21, ROUTE_CLEAR, ROUTE_ROAD}, {30, 19, ROUTE_BLOCKED, ROUTE_BUILDING},
                {14, 5, ROUTE_BLOCKED, ROUTE_BLOCKED}, {16, 5, ROUTE_INLET, ROUTE_BUILDING}};
  for (const auto& p : passes) {
    EXPECT_EQ(walker[tileOffset(p.x, p.y)], p.walker) << p.x << "," << p.y;
    EXPECT_EQ(land[tileOffset(p.x, p.y)], p.land) << p.x << "," << p.y;
  }
  EXPECT_EQ(qzt::readFile(dump / "map_routing_water").size(), static_cast<size_t>(MAP_GRID_CELLS));
  EXPECT_EQ(qzt::readFile(dump / "map_routing_wall").size(), static_cast<size_t>(MAP_GRID_CELLS));

  // Road access and the walker distance from the entry (1 on the entry, +1 per tile).
  struct Access {
    const char* what;
    int x, y;           // the building's top-left tile
    int roadnet, rome;  // rome: distance of the access tile
    int ax, ay;         // the access tile
  } access[] = {
      {"prefecture", 30, 19, 2, 10, 30, 20},   // the road south of it, 9 tiles from the entry
      {"statue", 33, 21, 2, 7, 33, 20},        // the top row's first neighbour of the equal ranks
      // No road beside it: the reached neighbour nearest the entry. West along row 20 to x = 18,
      // north along column 18 (all grass and meadow): (18, 5) at 1 + 21 + 15 = 37, tied with
      // (17, 6) but first in list order (the right column before the bottom row).
      {"reservoir", 15, 3, 0, 37, 18, 5},
  };
  for (const Access& a : access) {
    SCOPED_TRACE(a.what);
    building b = at(a.x, a.y);
    EXPECT_EQ(b.alive, BUILDING_STATE_IN_USE);
    EXPECT_EQ(b.roadnet, a.roadnet);
    EXPECT_EQ(b.rome, a.rome);
    EXPECT_EQ(b.road_access_x, a.ax);
    EXPECT_EQ(b.road_access_y, a.ay);
  }
  // Houses go by the first road within 2 tiles in scan order: (27, 20), 12 tiles from the entry.
  building house = at(28, 21);
  EXPECT_EQ(house.rome, 13);
  EXPECT_EQ(house.no_contact_with_rome, 0);
  building far_house = at(20, 30);
  EXPECT_EQ(far_house.rome, 0);
  EXPECT_EQ(far_house.no_contact_with_rome, 1);
  EXPECT_EQ(far_house.alive, BUILDING_STATE_IN_USE);

  // Water: the reservoir is filled; its range is its footprint grown by 10, clipped.
  EXPECT_EQ(at(15, 3).water_sup, 1);
  auto has = [&](int x, int y, uint16_t bit) { return (cell<uint16_t>(terrain, tileOffset(x, y)) & bit) != 0; };
  EXPECT_TRUE(has(27, 15, TERRAIN_RESERVOIR_RANGE));
  EXPECT_TRUE(has(5, 0, TERRAIN_RESERVOIR_RANGE));
  EXPECT_FALSE(has(28, 15, TERRAIN_RESERVOIR_RANGE));
  EXPECT_FALSE(has(27, 16, TERRAIN_RESERVOIR_RANGE));
  EXPECT_FALSE(has(4, 0, TERRAIN_RESERVOIR_RANGE));
  // The fountain stands in range; it gives water and its range only while it has workers.
  EXPECT_TRUE(has(20, 12, TERRAIN_RESERVOIR_RANGE));
  const bool fountain_staffed = at(20, 12).employees > 0;
  EXPECT_EQ(at(20, 12).water_sup, fountain_staffed ? 1 : 0);
  int fountain_range = 0;
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 40; x++)
      fountain_range += has(x, y, TERRAIN_FOUNTAIN_RANGE);
  EXPECT_EQ(fountain_range, fountain_staffed ? 81 : 0); // its tile grown by 4, clipped by nothing here
  // The well's 5x5 square (24..28, 20..24) reaches the house at (28, 21), not the far one.
  EXPECT_EQ(house.well_sup, 1);
  EXPECT_EQ(house.water_sup, 0);
  EXPECT_EQ(far_house.well_sup, 0);

  // Desirability, from the kit's model: prefecture -2 on ring 1 and -1 on ring 2; large statue
  // 14, 14, 12, 12, 10, 10; plot -2, -1; reservoir -6, -4, -2; well -1 on ring 1; fountain 0.
  struct Des {
    int x, y, value;
    const char* sum;
  } des[] = {
      {30, 18, 10, "prefecture ring 1 (-2), statue ring 3 (12)"},
      {29, 21, 9, "plot ring 1 (-2), prefecture ring 2 (-1), statue ring 4 (12)"},
      {27, 22, 7, "well ring 1 (-1), plot ring 1 (-2), statue ring 6 (10)"},
      {36, 20, 14, "statue ring 1"},
      {39, 27, 12, "statue ring 4"},
      {16, 7, -4, "reservoir ring 2"},
      {21, 31, -2, "far plot ring 1"},
      {30, 19, 11, "the prefecture's own tile, nothing from it: statue ring 3 (12), plot ring 2 (-1)"},
  };
  for (const Des& d : des)
    EXPECT_EQ(static_cast<int8_t>(desirability[tileOffset(d.x, d.y)]), d.value) << d.x << "," << d.y << ": " << d.sum;
}

} // namespace
