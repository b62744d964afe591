// test_scn_climate.cpp: a game started on a map of another climate, or loaded from a game saved
// on one, draws that climate's terrain and loads the scenario's enemy set; a blank scenario has
// its brief and description texts.
#include "ui_fixture.h"

#include <string>
#include <vector>

#include "sim/save.h"
#include "sim/scn.h"

namespace {

class ScnClimate : public uit::KitDataUiTest {
protected:
  void SetUp() override {
    uit::KitDataUiTest::SetUp();
    settings.custom_play = 2;
    settings.difficulty = 2;
  }
  void TearDown() override {
    std::remove((folder() / "north.sav").c_str());
    uit::KitDataUiTest::TearDown();
  }
  // The pixels of the first grass image and of the first open water image, drawn from the
  // climate's data now loaded.
  std::vector<uint16_t> terrain() {
    gfxClearScreen();
    gfxDrawImage(image_groups[3], 100, 100);
    gfxDrawImage(image_groups[5], 200, 100);
    return screen().pixels;
  }
};

TEST_F(ScnClimate, TheMapsClimateIsDrawnAfterTheStartAndAfterALoad) {
  ASSERT_EQ(climate_current, 0);
  const std::vector<uint16_t> central = terrain();
  ASSERT_GT(screen().countNot(0), 1000);
  struct Case {
    const char* map;
    int climate;
  } cases[] = {{"coast60", 1}, {"coast100", 2}, {"river40", 0}};
  std::vector<uint16_t> drawn[3];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    ASSERT_EQ(scnStartMission(c.map), 1);
    EXPECT_EQ(scenario_active.climate, c.climate);
    EXPECT_EQ(climate_current, c.climate);
    EXPECT_EQ(enemy_set_current, scenario_active.enemy_set);
    drawn[c.climate] = terrain();
    if (c.climate != 0) {
      EXPECT_NE(drawn[c.climate], central);
    } else {
      EXPECT_EQ(drawn[c.climate], central);
    }
  }
  EXPECT_NE(drawn[1], drawn[2]);
  // A game saved in the north and loaded while a central map is played brings the north back.
  ASSERT_EQ(scnStartMission("coast60"), 1);
  ASSERT_EQ(saveWriteGame("north.sav"), 0);
  ASSERT_EQ(scnStartMission("river40"), 1);
  ASSERT_EQ(climate_current, 0);
  ASSERT_EQ(saveReadGame("north.sav"), 0);
  EXPECT_EQ(climate_current, 1);
  EXPECT_EQ(enemy_set_current, scenario_active.enemy_set);
  EXPECT_EQ(terrain(), drawn[1]);
}

TEST_F(ScnClimate, ABlankScenarioHasItsBriefAndDescription) {
  scnNewBlank(1);
  txtGet(44, 37);
  EXPECT_STREQ(scenario_edit.brief, text_current);
  txtGet(44, 38);
  EXPECT_STREQ(scenario_edit.description, text_current);
  EXPECT_GT(std::strlen(scenario_edit.description), 10u);
}

} // namespace
