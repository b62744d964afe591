// test_qzsim_trade.cpp: the headless city runner's trade: a script city with a warehouse on the
// road from the entry and an open land route, traded over two years within the route's yearly
// limit, as the JSON report shows it; bad trade commands.
#include <gtest/gtest.h>

#include <string>

#include "qz_test.h"

namespace {

// The text of the JSON member "key": its value up to the matching bracket or the next comma.
std::string member(const std::string& json, const std::string& key) {
  size_t p = json.find("\"" + key + "\": ");
  if (p == std::string::npos)
    return "";
  p += key.size() + 4;
  if (json[p] != '[' && json[p] != '{')
    return json.substr(p, json.find_first_of(",}", p) - p);
  int depth = 0;
  for (size_t i = p; i < json.size(); i++) {
    depth += json[i] == '[' || json[i] == '{';
    depth -= json[i] == ']' || json[i] == '}';
    if (depth == 0)
      return json.substr(p, i - p + 1);
  }
  return "";
}

qzt::RunResult runScript(const qzt::ScratchDir& dir, const std::string& script, const char* ticks) {
  qzt::writeText(dir / "trade.txt", script);
  return qzt::run({qzt::binary("qzsim"), "--data", dir.str(), "--blank", "0", "--script", (dir / "trade.txt").string(),
                   "--ticks", ticks},
                  dir.path());
}

// The blank 40 x 40 map: people and caravans come in at the middle of the east edge.
const char* const trade_script = R"(build road 20 20 39 20     # from the entry westward
build warehouse 30 21
ticks 50                   # the weekly sweep makes it stand
trade wheat import
trade pottery export
open_route 2               # Capua, by land: it sells wheat, buys pottery at 15 loads a year
stock pottery 20
ticks 9600                 # through the first year end
stock pottery 6
)";

TEST(QzsimTrade, AWarehouseTradesOverTwoYearsWithinTheRouteLimit) {
  qzt::ScratchDir dir("qz-trade");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  qzt::RunResult r = runScript(dir, trade_script, "9000");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string trade = member(r.output, "trade");
  ASSERT_FALSE(trade.empty()) << r.output;
  EXPECT_EQ(member(r.output, "year"), "-499");
  // Fifteen loads of pottery in the first year, the route's limit; the other eleven in the second.
  EXPECT_EQ(member(trade, "exported"), "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 26]");
  EXPECT_EQ(member(trade, "exports_last_year"), std::to_string(15 * 140));
  EXPECT_EQ(member(trade, "exports_this_year"), std::to_string(11 * 140));
  // Wheat comes until the warehouse holds the ten loads a small city needs.
  EXPECT_EQ(member(trade, "imported"), "[10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]");
  EXPECT_EQ(member(trade, "imports_last_year"), std::to_string(10 * 28));
  EXPECT_EQ(member(trade, "imports_this_year"), "0");
  const std::string cities = member(trade, "cities");
  EXPECT_NE(cities.find("{\"slot\": 2, \"route\": 1, \"open\": 1, \"sea\": 0, \"limits\": [25, 40, 0, 25, 0, 0, 25, 40, 0, "
                        "25, 0, 0, 0, 0, 15], \"traded\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11]}"),
            std::string::npos)
      << cities;
  EXPECT_NE(cities.find("{\"slot\": 3, \"route\": 2, \"open\": 0, \"sea\": 1"), std::string::npos) << cities;
  EXPECT_EQ(member(trade, "land_trade_cities"), "1");
  EXPECT_EQ(member(member(r.output, "stocks"), "warehouses"), "[10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]");
  // The same run twice ends in the same state.
  qzt::RunResult again = runScript(dir, trade_script, "9000");
  EXPECT_EQ(member(again.output, "state_hash"), member(r.output, "state_hash"));
}

TEST(QzsimTrade, OpeningARoutePaysItsCostOnce) {
  qzt::ScratchDir dir("qz-trade-open");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  qzt::RunResult r = runScript(dir, "open_route 2\nopen_route 2\nopen_route 3\n", "0");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(member(r.output, "treasury"), std::to_string(1000 - 400 - 600)) << "Capua 400, Carthage 600";
  EXPECT_NE(member(r.output, "cities").find("{\"slot\": 3, \"route\": 2, \"open\": 1"), std::string::npos);
}

TEST(QzsimTrade, BadTradeCommandsAreRefused) {
  qzt::ScratchDir dir("qz-trade-bad");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  struct row {
    const char* script;
    const char* why;
  };
  for (const row& r : {row{"trade gold import\n", "unknown resource gold"}, row{"trade wheat sell\n", "trade takes"},
                       row{"open_route 41\n", "open_route takes"}, row{"open_route 1\n", "slot 1 holds no trade city"},
                       row{"stock wheat 5\n", "no room for 5 loads"}, row{"trade wine export 2 3\n", "trade takes"}}) {
    qzt::RunResult result = runScript(dir, r.script, "0");
    EXPECT_NE(result.exit_code, 0) << r.script;
    EXPECT_NE(result.output.find(r.why), std::string::npos) << r.script << result.output;
  }
}

} // namespace
