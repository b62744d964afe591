// test_adv_sheet.cpp: every advisor page, the population page's three large graphs, the priority,
// festival, trade and imperial dialogs of the runner's farming town two years after its founding
// (the imperial page with a distant battle and two requests), drawn in
// both kit languages as window 7 draws them; written as "adv_NN_LANG.png" into the folder
// QZ_ADV_SHEET_DIR names (for a person to look at; without it nothing is written).
#include "adv_fixture.h"

#include <cstdlib>

#include "sim/event.h"
#include "sim/store.h"

namespace {

class AdvSheet : public uit::KitUiTest, public ::testing::WithParamInterface<const char*> {
protected:
  void TearDown() override {
    txt_draw_observer = nullptr;
    population_graph_layout = 0;
    uit::KitUiTest::TearDown();
  }
  // The current window drawn whole; returns the texts it drew.
  size_t draw() {
    advt::drawn.clear();
    txt_draw_observer = advt::recordText;
    uiDrawWindowBackground(1);
    uiDrawWindowForeground();
    txt_draw_observer = nullptr;
    return advt::drawn.size();
  }
  void write(const std::string& name) {
    const char* folder = getenv("QZ_ADV_SHEET_DIR");
    if (!folder || !*folder)
      return;
    const std::string path = std::string(folder) + "/adv_" + name + "_" + GetParam() + ".png";
    EXPECT_EQ(platWritePng(path.c_str(), screen().pixels.data(), screen().w, screen().h, screen().w * 2, 0x555), 1)
        << path;
  }
};

TEST_P(AdvSheet, EveryPageOfTheTownDrawsInBothLanguages) {
  load(GetParam());
  ASSERT_TRUE(qzt::writeCalmCoastMap(dir_.path()));
  qzt::writeText(dir_ / "town.txt", qzt::coastTownScript());
  qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", dir_.str(), "--map", (dir_ / "calm.map").string(),
                               "--script", (dir_ / "town.txt").string(), "--ticks", "0", "--save",
                               (dir_ / "town.sav").string()},
                              dir_.path());
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ASSERT_EQ(modelLoad(), 1);
  const int32_t saved_type = game_type;
  game_type = 2;
  ASSERT_EQ(saveReadGame("town.sav"), 0);
  for (int32_t a = 1; a <= ADVISOR_COUNT; a++) {
    SCOPED_TRACE(a);
    button_param1 = a;
    advOpen();
    EXPECT_GT(draw(), 8u);
    write((a < 10 ? "0" : "") + std::to_string(a));
  }
  // The population page with the census and the society large.
  for (int32_t layout : {2, 4}) {
    population_graph_layout = layout;
    button_param1 = ADVISOR_POPULATION;
    advOpen();
    EXPECT_GT(draw(), 8u);
    write("06_layout" + std::to_string(layout));
  }
  // The dialogs over their pages.
  button_param1 = ADVISOR_LABOR;
  advOpen();
  button_param1 = 2;
  advLaborOpenPriority();
  EXPECT_GT(draw(), 12u);
  write("42_priority");
  button_param1 = ADVISOR_ENTERTAINMENT;
  advOpen();
  draw();
  cityPlayed().festival_size = 0;
  advFestivalOpen();
  EXPECT_GT(draw(), 4u);
  write("43_festival");
  // The trade advisor's dialogs: a resource's, the prices, the notice of a route opened by land.
  button_param1 = ADVISOR_TRADE;
  advOpen();
  draw();
  ASSERT_GT(trade_resource_count, 0);
  button_param1 = 0;
  advTradeOpenResource();
  EXPECT_GT(draw(), 8u);
  write("40_resource");
  advTradeOpenPrices();
  EXPECT_GT(draw(), 30u);
  write("41_prices");
  window_id = WINDOW_TRADE_ROUTE;
  EXPECT_GT(draw(), 2u);
  write("38_route_opened");
  // The imperial advisor with a distant battle and two requests, and its dialogs.
  city_record& c = cityPlayed();
  c.battle_enemy_months = 3;
  c.battle_enemy_strength = 90;
  c.personal_savings = 1500;
  scenario& sc = scenario_active;
  for (int i = 0; i < 2; i++) {
    sc.request_resource[i] = static_cast<int16_t>(i ? REQUEST_DENARII : RESOURCE_POTTERY);
    sc.request_amount[i] = static_cast<int16_t>(i ? 800 : 12);
    sc.request_state[i] = REQUEST_OPEN;
    sc.request_visible[i] = 1;
    sc.request_months_left[i] = 9;
  }
  button_param1 = ADVISOR_IMPERIAL;
  advOpen();
  EXPECT_GT(draw(), 20u);
  write("03_requests");
  const std::pair<void (*)(), const char*> dialogs[] = {
      {advImperialOpenSalary, "44_salary"}, {advImperialOpenDonation, "45_donation"}, {advImperialOpenGift, "46_gift"}};
  for (auto [open, name] : dialogs) {
    open();
    EXPECT_GT(draw(), 3u) << name;
    write(name);
  }
  game_type = saved_type;
}

INSTANTIATE_TEST_SUITE_P(Languages, AdvSheet, ::testing::Values("zh", "en"));

} // namespace
