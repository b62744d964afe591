// test_adv_sheet.cpp: every advisor page, the population page's three large graphs, the priority
// and the festival dialogs of the runner's farming town two years after its founding, drawn in
// both kit languages as window 7 draws them; written as "adv_NN_LANG.png" into the folder
// QZ_ADV_SHEET_DIR names (for a person to look at; without it nothing is written).
#include "adv_fixture.h"

#include <cstdlib>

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
    const size_t texts = draw();
    if (a == ADVISOR_IMPERIAL || a == ADVISOR_TRADE)
      EXPECT_EQ(texts, 0u) << "not built yet";
    else
      EXPECT_GT(texts, 8u);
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
  game_type = saved_type;
}

INSTANTIATE_TEST_SUITE_P(Languages, AdvSheet, ::testing::Values("zh", "en"));

} // namespace
