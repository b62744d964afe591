// test_seaport.cpp: the harbour town ("scripts/city_script.py seaport", written by the build) on
// the kit's "seaport80.map" for its two years: a dock on each shore of the bay takes its site,
// the sea routes' ships put in and trade both ways, the shipyard's boats fish from the wharves
// and dockers work the docks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "figures/fig.h"
#include "map/bld.h"
#include "qz_test.h"

namespace {

long sum(const std::vector<long>& v) {
  long n = 0;
  for (long x : v)
    n += x;
  return n;
}

template <typename T> std::vector<T> records(const qzt::fs::path& file) {
  std::vector<uint8_t> block = qzt::readFile(file);
  std::vector<T> out(block.size() / sizeof(T));
  if (!out.empty())
    std::memcpy(out.data(), block.data(), out.size() * sizeof(T));
  return out;
}

} // namespace

TEST(Seaport, DocksOnEveryShoreTradeBySeaAndBoatsFish) {
#ifndef QZ_HAVE_CITY160
  GTEST_SKIP() << "the build found no Python 3 to write the town's script";
#endif
  qzt::ScratchDir dir("qz-seaport");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--map", (dir / "seaport80.map").string(),
                               "--script", std::string(QZ_BIN_DIR) + "/seaport.txt", "--dump",
                               (dir / "dump").string()},
                              dir.path(), {}, 120);
  ASSERT_EQ(r.exit_code, 0) << r.output.substr(0, 2000);

  // Every shore building took its site: a placement refused by its shore (25) or by the ships'
  // reach (56) creates nothing.
  for (size_t at = r.output.find("{\"line\": "); at != std::string::npos; at = r.output.find("{\"line\": ", at + 1)) {
    const std::string item = r.output.substr(at, r.output.find('}', at) - at);
    for (const char* shore : {"\"build\": 74,", "\"build\": 75,", "\"build\": 76,"})
      if (item.find(shore) != std::string::npos) {
        EXPECT_FALSE(qzt::jsonNumbers(item, "created").empty()) << item;
      }
  }
  std::set<int> dock_sides;
  int wharves = 0, shipyards = 0;
  for (const building& b : records<building>(dir / "dump" / "buildings")) {
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    if (b.type == BUILDING_DOCK)
      dock_sides.insert(b.shore_orientation);
    wharves += b.type == BUILDING_WHARF;
    shipyards += b.type == BUILDING_SHIPYARD;
  }
  EXPECT_EQ(dock_sides, (std::set<int>{0, 1, 2, 3})) << "a dock facing the water on each side";
  EXPECT_EQ(wharves, 3);
  EXPECT_EQ(shipyards, 1);

  // Ships from both sea cities brought goods and took the town's.
  EXPECT_GT(sum(qzt::jsonNumbers(r.output, "exported")), 0);
  EXPECT_GT(sum(qzt::jsonNumbers(r.output, "imported")), 0);
  EXPECT_NE(r.output.find("\"sea_trade_cities\": 2"), std::string::npos);

  int ships = 0, boats = 0, dockers = 0;
  for (const figure& f : records<figure>(dir / "dump" / "figures")) {
    if (f.state != FIGURE_STATE_ALIVE)
      continue;
    ships += f.type == FIGURE_TRADE_SHIP;
    boats += f.type == FIGURE_FISHING_BOAT;
    dockers += f.type == FIGURE_DOCKER;
  }
  EXPECT_GT(ships, 0);
  EXPECT_GT(boats, 0);
  EXPECT_GT(dockers, 0);
}
