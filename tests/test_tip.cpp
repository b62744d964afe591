// test_tip.cpp: tooltips over a city started from the kit's data, frame by frame: a control's
// tooltip after 150 ms of rest and only at mouse-help level 2, the box placed beside the mouse
// and widened for long texts; the overlay tooltip of the tile under the mouse at once, hidden
// while the right button is held; the ratings table over the senate; the overlay texts by the
// tile's values. QZ_SCENE_DIR=DIR keeps the frames there as tip_LANG_STEP.png.
#include <cstdlib>
#include <string>

#include "map/bld.h"
#include "map/map.h"
#include "sim/city.h"
#include "sim/house.h"
#include "ui/side.h"
#include "info/adv.h"
#include "ui/tip.h"
#include "ui_fixture.h"
#include "view/ovl.h"

namespace {

constexpr uint16_t OUTLINE = 0x30E2;

class Tooltips : public uit::KitCityTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    KitCityTest::SetUp();
    startCity(GetParam(), "river40.map");
    settings.tooltip_level = 2;
    map_style = 0;
    frames(3);
  }
  void TearDown() override {
    map_style = 0;
    KitCityTest::TearDown();
  }
  void frames(int n, int x = 300, int y = 300, uint32_t ms = 20) {
    for (int i = 0; i < n; i++)
      frame(x, y, 0, ms);
  }
  void keep(const char* step) {
    if (const char* dir = std::getenv("QZ_SCENE_DIR")) {
      const std::string path = std::string(dir) + "/tip_" + GetParam() + "_" + step + ".png";
      platWritePng(path.c_str(), screen().pixels.data(), 800, 600, 1600, 0x555);
    }
  }
  // A frame at (x, y); whether a tooltip box was drawn in it.
  bool shown(int x, int y, uint32_t ms = 20) {
    tooltip_box_width = 0;
    frame(x, y, 0, ms);
    return tooltip_box_width != 0;
  }
  // A record of the type standing on the tile under the mouse at (x, y), as the map knows it.
  building& standOn(int x, int y, int16_t type) {
    frame(x, y, 0);
    EXPECT_NE(map_view.over_ptr, 0);
    const int32_t id = 1999;
    building& b = buildings[id];
    b = building{};
    b.alive = BUILDING_STATE_IN_USE;
    b.type = type;
    b.grid_offset = (int16_t)map_view.over_ptr;
    map_building_id[map_view.over_ptr] = (int16_t)id;
    return b;
  }
};

TEST_P(Tooltips, AControlsTooltipShowsAfterItsPauseAndOnlyAtLevelTwo) {
  // The housing category button of the side panel (tooltip id 30: text 20).
  const int bx = side_panel_x1 + 13 + 10, by = 24 + 277 + 10;
  EXPECT_FALSE(shown(bx, by));
  EXPECT_FALSE(shown(bx, by, 100)) << "120 ms of rest";
  ASSERT_TRUE(shown(bx, by, 40)) << "160 ms";
  EXPECT_EQ(tooltip_text, 0) << "closed again in its frame";
  EXPECT_EQ(full_redraw, 2) << "its place is redrawn in the next frame";
  // Near the right edge it stands left of the mouse; low on the screen, above it.
  EXPECT_EQ(tooltip_box_x, bx - tooltip_box_width - 20);
  EXPECT_EQ(tooltip_box_y, by - 62);
  EXPECT_EQ(tooltip_box_width, 200);
  EXPECT_EQ(screen().at(tooltip_box_x, tooltip_box_y), OUTLINE);
  EXPECT_EQ(screen().at(tooltip_box_x + 2, tooltip_box_y + 2), 0xFFFF);
  keep("control");
  // On to the next button the rest goes on; off the controls it starts again.
  EXPECT_TRUE(shown(bx + 50, by));
  EXPECT_FALSE(shown(300, 300));
  EXPECT_FALSE(shown(bx, by));
  // Level 1 shows no control tooltips at all.
  settings.tooltip_level = 1;
  frames(12, bx, by);
  EXPECT_FALSE(shown(bx, by));
  settings.tooltip_level = 0;
  EXPECT_FALSE(shown(bx, by, 500));
  // A message posted restarts the pause.
  settings.tooltip_level = 2;
  frames(12, bx, by);
  tipResetTimer();
  EXPECT_FALSE(shown(bx, by));
}

TEST_P(Tooltips, OverlayAndRatingsTooltipsDescribeTheTileUnderTheMouse) {
  const int mx = 300, my = 300;
  building& b = standOn(mx, my, BUILDING_PREFECTURE);
  b.fire_risk = 45;
  map_style = OVERLAY_FIRE;
  full_redraw = 1;
  // At once, at level 1 too, with the text of the tile's risk; the right button hides it.
  settings.tooltip_level = 1;
  ASSERT_TRUE(shown(mx, my));
  EXPECT_EQ(tooltip_kind, TOOLTIP_OVERLAY);
  txtGet(66, 49);
  EXPECT_STREQ(tooltip_overlay_text, text_current);
  EXPECT_EQ(tooltip_box_x, mx - tooltip_box_width - 20);
  EXPECT_EQ(tooltip_box_y, my - 72);
  EXPECT_EQ(screen().at(tooltip_box_x + 2, tooltip_box_y + 2), 0xFFBB);
  keep("overlay");
  tooltip_box_width = 0;
  frame(mx, my, 2);
  EXPECT_EQ(tooltip_box_width, 0) << "right button held";
  frame(mx, my, 0);
  // The release opened the prefecture's information window; back to the city.
  EXPECT_EQ(window_id, WINDOW_BUILDING_INFO);
  window_id = WINDOW_CITY;
  // A house's overlay over a building that is no house shows nothing.
  map_style = OVERLAY_CRIME;
  EXPECT_FALSE(shown(mx, my));

  // The senate: the ratings with no overlay, the overlay's tooltip (or none) with one.
  building& senate = standOn(mx, my, BUILDING_SENATE);
  senate.fire_risk = 0;
  city_record& c = cityPlayed();
  c.unemployment_percent = 7;
  c.rating_culture = 12;
  map_style = 0;
  ASSERT_TRUE(shown(mx, my));
  EXPECT_EQ(tooltip_kind, TOOLTIP_RATINGS);
  EXPECT_EQ(tooltip_box_width, 180);
  EXPECT_EQ(tooltip_box_height, 80);
  EXPECT_EQ(tooltip_box_x, mx - 200);
  EXPECT_EQ(tooltip_box_y, my - 32);
  keep("ratings");
  map_style = OVERLAY_FIRE;
  ASSERT_TRUE(shown(mx, my));
  EXPECT_EQ(tooltip_kind, TOOLTIP_OVERLAY);
  map_style = OVERLAY_CRIME;
  EXPECT_FALSE(shown(mx, my));
  map_building_id[senate.grid_offset] = 0;
  buildings[1999] = building{};

  // A text of three lines or more takes the wide box; near the top left the box stands to the
  // right of the mouse and below it.
  std::snprintf(tooltip_overlay_text, sizeof tooltip_overlay_text, "%s",
                "word word word word word word word word word word word word word word word word word word "
                "word word word word word word word word word word word word");
  mouse_x = 50;
  mouse_y = 50;
  tooltip_text = 1;
  tooltip_kind = TOOLTIP_OVERLAY;
  tipDraw();
  EXPECT_EQ(tooltip_box_width, 300);
  EXPECT_EQ(tooltip_box_x, 70);
  EXPECT_EQ(tooltip_box_y, 100);
  EXPECT_GT(tooltip_box_height, 2 * 16 + 10);
  tipClose();
}

INSTANTIATE_TEST_SUITE_P(Languages, Tooltips, ::testing::Values("zh", "en"));

// The overlay texts (game text group 66) by the values of the tile under the mouse.
class OverlayTexts : public ::testing::Test {
protected:
  void SetUp() override {
    saved_model_ = house_model[5];
    map_terrain[tile] = 0;
    map_desirability[tile] = 0;
    buildings[7] = building{};
    buildings[7].alive = BUILDING_STATE_IN_USE;
    map_building_id[tile] = 7;
  }
  void TearDown() override {
    buildings[7] = building{};
    map_building_id[tile] = 0;
    map_terrain[tile] = 0;
    map_desirability[tile] = 0;
    house_model[5] = saved_model_;
  }
  house_model_row saved_model_{};
  building& b() { return buildings[7]; }
  int32_t item(int32_t overlay) {
    int32_t amount = 0;
    return tipOverlayTextItem(overlay, tile, &amount);
  }
  static constexpr int32_t tile = 5000;
};

TEST_F(OverlayTexts, EachOverlayNamesTheTextOfItsValue) {
  // Water and desirability take any tile.
  buildings[7].alive = BUILDING_STATE_UNUSED;
  const struct {
    uint16_t terrain;
    int32_t text;
  } water[] = {{0, 0}, {TERRAIN_RESERVOIR_RANGE, 1}, {TERRAIN_FOUNTAIN_RANGE, 3},
               {TERRAIN_RESERVOIR_RANGE | TERRAIN_FOUNTAIN_RANGE, 2}};
  for (const auto& w : water) {
    map_terrain[tile] = w.terrain;
    EXPECT_EQ(item(OVERLAY_WATER), w.text) << w.terrain;
  }
  for (const auto& [d, text] : {std::pair{-3, 91}, {0, 92}, {5, 93}}) {
    map_desirability[tile] = (int8_t)d;
    EXPECT_EQ(item(26), text) << d;
  }
  EXPECT_EQ(item(OVERLAY_FIRE), 0) << "no building";
  buildings[7].alive = BUILDING_STATE_IN_USE;

  // Risks by bands: the last value of each band.
  const struct {
    int32_t overlay, value, text;
  } bands[] = {
      {OVERLAY_FIRE, 0, 46},   {OVERLAY_FIRE, 20, 47},   {OVERLAY_FIRE, 21, 48},  {OVERLAY_FIRE, 80, 50},
      {OVERLAY_FIRE, 81, 51},  {OVERLAY_DAMAGE, -1, 52}, {OVERLAY_DAMAGE, 40, 53}, {OVERLAY_DAMAGE, 160, 56},
      {OVERLAY_DAMAGE, 161, 57},
  };
  for (const auto& c : bands) {
    b().fire_risk = b().damage = (int16_t)c.value;
    EXPECT_EQ(item(c.overlay), c.text) << c.overlay << " " << c.value;
  }
  // The house overlays need a house; the service reach one a building that is not a house.
  EXPECT_EQ(item(4), 0);
  b().acc = 0;
  EXPECT_EQ(item(27), 94);
  b().acc = 150; // half of 300: 50 percent
  EXPECT_EQ(item(27), 97);
  b().house_size = 1;
  b().type = BUILDING_HOUSE_0 + 5;
  EXPECT_EQ(item(27), 0);
  const struct {
    int32_t overlay;
    void (*set)(building&);
    int32_t text;
  } houses[] = {
      {4, [](building& h) { h.religion = 0; }, 12},
      {4, [](building& h) { h.religion = 3; }, 15},
      {4, [](building& h) { h.religion = 9; }, 18},
      {OVERLAY_CRIME, [](building& h) { h.happiness = 0; }, 63},
      {OVERLAY_CRIME, [](building& h) { h.happiness = 10; }, 62},
      {OVERLAY_CRIME, [](building& h) { h.happiness = 49; }, 59},
      {OVERLAY_CRIME, [](building& h) { h.happiness = 50; }, 58},
      {11, [](building& h) { h.entertainment = 0; }, 64},
      {11, [](building& h) { h.entertainment = 9; }, 65},
      {11, [](building& h) { h.entertainment = 10; }, 66},
      {11, [](building& h) { h.entertainment = 89; }, 73},
      {11, [](building& h) { h.entertainment = 90; }, 74},
      {16, [](building& h) { h.education = 2; }, 102},
      {12, [](building& h) { h.service_access[HOUSE_SERVICE_THEATRE] = 0; }, 75},
      {12, [](building& h) { h.service_access[HOUSE_SERVICE_THEATRE] = 96; }, 76},
      {12, [](building& h) { h.service_access[HOUSE_SERVICE_THEATRE] = 20; }, 77},
      {12, [](building& h) { h.service_access[HOUSE_SERVICE_THEATRE] = 19; }, 78},
      {21, [](building& h) { h.service_access[HOUSE_SERVICE_BATHS] = 50; }, 10},
      {23, [](building& h) { h.service_access[HOUSE_SERVICE_HOSPITAL] = 1; }, 42},
      {24, [](building& h) { h.tax_income = 0; h.tax_cvr = 0; }, 43},
      {24, [](building& h) { h.tax_income = 0; h.tax_cvr = 5; }, 44},
      {25, [](building& h) { h.pop = 0; }, 0},
      {28, [](building&) {}, 0},
      {OVERLAY_PROBLEMS, [](building&) {}, 0},
  };
  for (const auto& c : houses) {
    c.set(b());
    EXPECT_EQ(item(c.overlay), c.text) << c.overlay << " " << c.text;
  }
  // Taxes: the number before the text; food by the stock per person.
  b().tax_income = 400;
  cityPlayed().tax_rate = 10;
  int32_t amount = 0;
  EXPECT_EQ(tipOverlayTextItem(24, tile, &amount), 45);
  EXPECT_EQ(amount, 20);
  b().pop = 10;
  house_model[5].food_types = 1;
  for (const auto& [food, text] : {std::pair{0, 4}, {5, 5}, {10, 6}, {21, 7}}) {
    b().inventory[0] = (int16_t)food;
    EXPECT_EQ(item(25), text) << food;
  }
  house_model[5].food_types = 0;
  EXPECT_EQ(item(25), 104);
}

// The trade prices dialog: the box of resource k names it after the pause.
TEST(TradePricesTooltip, EachResourceBoxNamesItsGood) {
  const uint8_t window = window_id;
  const int32_t level = settings.tooltip_level;
  window_id = WINDOW_TRADE_PRICES;
  settings.tooltip_level = 2;
  advisor_origin_x = 80;
  advisor_origin_y = 60;
  for (int32_t k : {1, 7, 15}) {
    now_ms = 1000;
    tooltip_hover_start = 0;
    mouse_x = 80 + 124 + 30 * k + 3;
    mouse_y = 60 + 192 + 20;
    EXPECT_EQ(tipUpdateHover(), 1) << k;
    EXPECT_EQ(tooltip_text, 131 + k);
    tooltip_text = 0;
  }
  mouse_x = 80 + 124 + 30 * 16 + 3; // past the last good
  EXPECT_EQ(tipUpdateHover(), 0);
  EXPECT_EQ(tooltip_hover_start, now_ms);
  window_id = window;
  settings.tooltip_level = level;
}

} // namespace
