// test_ui_empire.cpp: the empire map screen over the kit's data set: picking objects (the nearest
// centre around the widened boxes, invisible objects too, the list's end), the animation step, the
// scroll that stops short of the map's last column and row, opening a trade route through its
// question (into debt, or not at all), and an empire file the loader accepts at its limits drawn,
// picked and described at every screen size without a write outside the view or a read outside a
// table.
#include <gtest/gtest.h>

#include <cstring>

#include "sim/city.h"
#include "sim/emp.h"
#include "sim/scn.h"
#include "sim/trade.h"
#include "figures/mil.h"
#include "ui/ui_empire.h"
#include "ui_fixture.h"
#include "view/anim.h"

namespace {

constexpr int W = 800, H = 600;

class EmpireScreen : public uit::KitDataUiTest {
protected:
  void SetUp() override {
    uit::KitDataUiTest::SetUp();
    saved_city_index_ = city_index;
    cityInit();
    city_index = CITY_PLAYED;
    cityPlayed().in_use = 1;
    cityPlayed().treasury = 1000;
    scenario_active = scenario{};
    empire_index = 0;
    ASSERT_EQ(empLoad(1), 1);
    empBuildCities();
    empire_scroll_x = empire_scroll_y = 0;
    empire_selected_object = empire_selected_city = 0;
    std::memset(invasion_warnings, 0, sizeof invasion_warnings);
    std::memset(anim_timer_fired, 0, sizeof anim_timer_fired);
    for (image_button* b : {empire_help_button, empire_close_button, empire_trade_advisor_button})
      b->press_countdown = b->hover_countdown = 0;
    window_id = WINDOW_EMPIRE;
  }
  void TearDown() override {
    city_index = saved_city_index_;
    std::memset(empire_objects, 0, sizeof empire_objects);
    std::memset(empire_cities, 0, sizeof empire_cities);
    uit::KitDataUiTest::TearDown();
  }
  // One frame of the window: background when asked, foreground, mouse.
  void frame() {
    uiDrawWindowBackground(0);
    uiDrawWindowForeground();
    uiHandleWindowMouse();
  }
  // A left press on the map point (mx, my) at the current scroll.
  void pressMap(int32_t mx, int32_t my) {
    uit::leftPress(mx + 16 - empire_scroll_x, my + 16 - empire_scroll_y);
  }
  int saved_city_index_ = 0;
};

empire_object& placeObject(int i, uint8_t kind, int16_t x, int16_t y, int16_t w, int16_t h) {
  empire_object& o = empire_objects[i];
  o = empire_object{};
  o.kind = kind;
  o.in_use = 2;
  o.x = o.expanded_x = x;
  o.y = o.expanded_y = y;
  o.width = w;
  o.height = h;
  return o;
}

TEST_F(EmpireScreen, APressPicksTheNearestCentreAroundTheWidenedBoxes) {
  std::memset(empire_objects, 0, sizeof empire_objects);
  placeObject(0, EMPIRE_OBJECT_CITY, 100, 100, 40, 40);           // centre (120, 120)
  placeObject(1, EMPIRE_OBJECT_INVASION_STEP, 130, 100, 40, 40);  // centre (150, 120), never drawn
  placeObject(2, EMPIRE_OBJECT_LAND_ROUTE, 300, 300, 20, 20);     // its route is closed
  placeObject(4, EMPIRE_OBJECT_CITY, 500, 300, 40, 40);           // after the list's end
  empire_objects[0].expanded_x = 700;
  struct Case {
    int32_t mx, my;
    int expanded;
    int32_t picked;
  } cases[] = {
      {120, 120, 0, 1}, // on the centre
      {145, 120, 0, 2}, // nearer the invisible step
      {135, 120, 0, 1}, // as near to both: the first
      {92, 92, 0, 1},   // the widened box's corner
      {91, 120, 0, 0},  // just outside it
      {310, 310, 0, 3}, // a closed route's marker
      {520, 320, 0, 0}, // beyond the first free record
      {120, 120, 1, 0}, // expanded, the city stands at x 700
      {720, 120, 1, 1},
  };
  for (const Case& c : cases) {
    scenario_active.empire_expansion = c.expanded;
    pressMap(c.mx, c.my);
    EXPECT_EQ(uiEmpireObjectAtMouse(), c.picked) << c.mx << ", " << c.my << " expanded " << c.expanded;
  }
  // No press, or a press outside the pickable part of the view, keeps the choice.
  uit::mouse(100, 100);
  EXPECT_EQ(uiEmpireObjectAtMouse(), -1);
  for (auto [x, y] : {std::pair{15, 100}, {W - 32, 100}, {100, 15}, {100, H - 136}}) {
    uit::leftPress(x, y);
    EXPECT_EQ(uiEmpireObjectAtMouse(), -1) << x << ", " << y;
  }
}

TEST_F(EmpireScreen, ThePanelFollowsTheChoiceAndARightPressClearsIt) {
  pressMap(empire_objects[0].x + 10, empire_objects[0].y + 10); // the player's city
  frame();
  EXPECT_EQ(empire_selected_object, 1);
  EXPECT_EQ(empire_selected_city, empCityOfObject(0));
  EXPECT_EQ(full_redraw, 1);
  EXPECT_EQ(uiEmpireOfferedCity(), 0) << "the player's city offers no route";
  uit::rightPress(400, 300);
  frame();
  EXPECT_EQ(empire_selected_object, 0);
  EXPECT_EQ(empire_selected_city, 0);
}

TEST_F(EmpireScreen, AnAnimationRunsOnItsTimerAndTurnsBackAtItsEnds) {
  constexpr int32_t n = 9990; // a spare record of the index
  image& img = images[n];
  struct Case {
    uint8_t reverse;
    int16_t frames;
    uint8_t speed;
    int fired;
    uint8_t in, out;
  } cases[] = {
      {0, 4, 3, 0, 0, 1},       {0, 4, 3, 0, 3, 3},       // the timer has not fired
      {0, 4, 3, 1, 3, 4},       {0, 4, 3, 1, 4, 1},       {0, 4, 3, 1, 0, 2},
      {1, 4, 3, 1, 3, 4},       {1, 4, 3, 1, 4, 0x84},    // at the last frame it turns
      {1, 4, 3, 1, 0x84, 0x83}, {1, 4, 3, 1, 0x81, 1},    // and at the first back again
      {0, 300, 3, 1, 127, 1},   {1, 300, 3, 1, 127, 0xFF}, // seven bits of frame at most
      {0, 4, 200, 1, 1, 2},     // a timer past the last runs on the last
  };
  for (const Case& c : cases) {
    img.anim_reverse = c.reverse;
    img.anim_frames = c.frames;
    img.anim_speed = c.speed;
    std::memset(anim_timer_fired, 0, sizeof anim_timer_fired);
    anim_timer_fired[c.speed < ANIM_TIMER_COUNT ? c.speed : ANIM_TIMER_COUNT - 1] = static_cast<uint8_t>(c.fired);
    EXPECT_EQ(uiEmpireAnimStep(n, c.in), c.out)
        << "reverse " << int(c.reverse) << " frames " << c.frames << " from " << int(c.in);
  }
  EXPECT_EQ(uiEmpireAnimStep(0, 0), 1);
  EXPECT_EQ(uiEmpireAnimStep(IMAGE_COUNT, 0x85), 0x85);
}

TEST_F(EmpireScreen, TheViewStopsShortOfTheMapsLastColumnAndRow) {
  empire_scroll_x = empire_scroll_y = 5000;
  frame();
  EXPECT_EQ(empire_scroll_x, 1999 - (W - 32));
  EXPECT_EQ(empire_scroll_y, 999 - (H - 136));
  // The picture's last pixel shown is column 1998, row 998.
  EXPECT_EQ(picture_crop_x + picture_crop_width, 1999);
  EXPECT_EQ(picture_crop_y + picture_crop_height, 999);
}

// The first trade city of the empire and its object.
int32_t firstTradeCity() {
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++)
    if (empire_cities[slot].in_use && empire_cities[slot].city_kind == EMPIRE_CITY_TRADE)
      return slot;
  return 0;
}

TEST_F(EmpireScreen, ARouteOpensThroughItsQuestionAndIsPaidEvenIntoDebt) {
  const int32_t slot = firstTradeCity();
  ASSERT_GT(slot, 0);
  empire_city& c = empire_cities[slot];
  const empire_object& o = empire_objects[c.object_index];
  ASSERT_GT(c.cost_to_open, 100);
  cityPlayed().treasury = 100;
  empire_scroll_x = o.x > 300 ? o.x - 300 : 0;
  empire_scroll_y = o.y > 200 ? o.y - 200 : 0;
  pressMap(o.x + o.width / 2, o.y + o.height / 2);
  frame();
  ASSERT_EQ(empire_selected_city, slot);
  EXPECT_EQ(uiEmpireOfferedCity(), slot);

  // The offer's button lies inside its border, below the panel's goods.
  const int32_t bx = (W - 500) / 2 + 200, by = H - 105 + 80;
  uit::mouse(bx, by);
  frame();
  EXPECT_EQ(hovered_button2, 1);
  // Cancelled: nothing changes.
  uit::leftPress(bx, by);
  frame();
  ASSERT_EQ(window_id, WINDOW_CONFIRM_POPUP);
  EXPECT_EQ(uiPopupQuestion(), EMPIRE_POPUP_OPEN_ROUTE);
  uiPopupAnswer(0);
  EXPECT_EQ(window_id, WINDOW_EMPIRE);
  EXPECT_EQ(cityPlayed().treasury, 100);
  EXPECT_EQ(c.is_open, 0);

  // Confirmed: the cost leaves the treasury below zero, the route is open, the notice follows.
  uit::leftPress(bx, by);
  frame();
  ASSERT_EQ(window_id, WINDOW_CONFIRM_POPUP);
  uiPopupAnswer(1);
  EXPECT_EQ(window_id, WINDOW_TRADE_ROUTE);
  EXPECT_EQ(cityPlayed().treasury, 100 - c.cost_to_open);
  EXPECT_EQ(cityPlayed().ledger_construction_this_year, c.cost_to_open);
  EXPECT_EQ(c.is_open, 1);
  EXPECT_TRUE(empRouteOpen(c.route_id));
  uiBackToEmpire();
  EXPECT_EQ(window_id, WINDOW_EMPIRE);
  frame();
  EXPECT_EQ(uiEmpireOfferedCity(), 0) << "an open route is offered no more";
  uit::leftPress(bx, by);
  frame();
  EXPECT_EQ(window_id, WINDOW_EMPIRE);
}

TEST_F(EmpireScreen, TheSidePanelsButtonOpensAndClosesTheScreen) {
  const int32_t kept_game_type = game_type;
  game_type = 2; // a custom scenario: the career's first missions keep the empire closed
  window_id = WINDOW_CITY;
  sideEmpireButton();
  EXPECT_EQ(window_id, WINDOW_EMPIRE);
  EXPECT_EQ(full_redraw, 1);
  sideEmpireButton();
  EXPECT_EQ(window_id, WINDOW_CITY);
  // In the editor the empire editor opens in layout mode and the view is kept at the close.
  editor_mode = 1;
  uiOpenEmpireMap();
  EXPECT_EQ(window_id, WINDOW_ED_EMPIRE);
  EXPECT_EQ(editor_empire_mode, 4);
  empire_scroll_x = 123;
  empire_scroll_y = 45;
  uiCloseEmpireMap();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(empire_headers[0].scroll_x, 123);
  EXPECT_EQ(empire_headers[0].scroll_y, 45);
  editor_mode = 0;
  game_type = kept_game_type;
}

// An empire file the loader takes at its limits: 200 objects of every kind, cities on the map's
// edges and corners with the largest image boxes, route markers of one point on routes beyond
// the last, the highest image number, path numbers and steps, and more cities than trade slots.
void writeEdgeEmpire(const qzt::fs::path& folder) {
  std::vector<uint8_t> file = qzt::readFile(folder / "qz2.emp");
  ASSERT_EQ(file.size(), (size_t)EMP_FILE_SIZE);
  auto* objects = reinterpret_cast<empire_object*>(file.data() + EMP_HEADER_SIZE);
  auto* header = reinterpret_cast<empire_header*>(file.data());
  header[0].scroll_x = EMP_MAP_WIDTH;
  header[0].scroll_y = EMP_MAP_HEIGHT;
  static const uint8_t kinds[] = {EMPIRE_OBJECT_CITY,      EMPIRE_OBJECT_INVASION_STEP, EMPIRE_OBJECT_LAND_ROUTE,
                                  EMPIRE_OBJECT_SEA_ROUTE, EMPIRE_OBJECT_ARMY_STEP,     EMPIRE_OBJECT_ENEMY_STEP,
                                  EMPIRE_OBJECT_CITY,      EMPIRE_OBJECT_CITY};
  static const int16_t xs[] = {0, EMP_MAP_WIDTH - 1, 0, EMP_MAP_WIDTH - 1, 1000};
  static const int16_t ys[] = {0, 0, EMP_MAP_HEIGHT - 1, EMP_MAP_HEIGHT - 1, 500};
  for (int i = 0; i < EMP_OBJECTS; i++) {
    empire_object& o = objects[i];
    o = empire_object{};
    o.kind = kinds[i % 8];
    o.in_use = 2;
    o.x = xs[i % 5];
    o.y = ys[i % 5];
    o.expanded_x = xs[(i + 2) % 5];
    o.expanded_y = ys[(i + 3) % 5];
    o.width = i % 3 ? EMP_MAP_WIDTH : 0;
    o.height = i % 3 ? EMP_MAP_HEIGHT : 0;
    o.image_id = static_cast<int16_t>(i % 4 ? EMP_IMAGE_MAX : 0);
    o.expanded_image_id = static_cast<int16_t>(EMP_IMAGE_MAX - i % 2);
    o.city_kind = static_cast<uint8_t>(i % (EMPIRE_CITY_KIND_MAX + 1));
    o.name_id = 255;
    o.route_id = 255;
    o.trade_open = static_cast<uint8_t>(i % 2);
    o.trade_cost = INT16_MAX;
    o.path_step = 255;
    o.invasion_path = 255;
    o.invasion_step = 255;
    o.anim_frame = 0xFF;
    for (int k = 0; k < EMP_SELLS; k++)
      o.sells[k] = static_cast<uint8_t>(RESOURCE_COUNT - 1 - k);
    for (int k = 0; k < EMP_BUYS; k++)
      o.buys[k] = static_cast<uint8_t>(1 + k);
  }
  qzt::writeFile(folder / "qz2.emp", file.data(), file.size());
}

TEST_F(EmpireScreen, AnEmpireAtTheLoadersLimitsDrawsAndPicksInsideItsTables) {
  const std::vector<uint8_t> kept = qzt::readFile(folder() / "qz2.emp");
  writeEdgeEmpire(folder());
  const int loaded = empLoad(1);
  qzt::writeFile(folder() / "qz2.emp", kept.data(), kept.size());
  ASSERT_EQ(loaded, 1) << "the loader takes the file";
  empBuildCities();
  EXPECT_TRUE(empire_cities[EMPIRE_CITY_COUNT - 1].in_use) << "more cities than slots";
  empTakeHeaderScroll();
  // The highest image animates with a timer and a frame count beyond their bounds.
  images[EMP_IMAGE_MAX].anim_speed = 255;
  images[EMP_IMAGE_MAX].anim_frames = INT16_MAX;
  images[EMP_IMAGE_MAX].anim_reverse = 1;
  std::memset(anim_timer_fired, 1, sizeof anim_timer_fired);
  invasion_warnings[0] = invasion_warning{};
  invasion_warnings[0].in_use = invasion_warnings[0].announced = 1;
  invasion_warnings[0].x = EMP_MAP_WIDTH - 1;
  invasion_warnings[0].y = EMP_MAP_HEIGHT - 1;
  invasion_warnings[0].image_id = EMP_IMAGE_MAX;
  city_record& c = cityPlayed();
  c.battle_army_months = c.battle_enemy_months = c.battle_recapture_months = 1;
  c.battle_army_step = c.battle_enemy_step = 255;

  constexpr uint16_t UNTOUCHED = 0x1234;
  for (auto [w, h] : {std::pair{640, 480}, {800, 600}, {1024, 768}}) {
    gfxt::Surface surface(w, h, UNTOUCHED);
    for (int corner = 0; corner < 4; corner++) {
      empire_scroll_x = corner & 1 ? EMP_MAP_WIDTH : 0;
      empire_scroll_y = corner & 2 ? EMP_MAP_HEIGHT : 0;
      for (uint8_t window : {WINDOW_EMPIRE, WINDOW_ED_EMPIRE}) {
        window_id = window;
        editor_empire_selected = EMP_OBJECTS - 1;
        std::fill(surface.pixels.begin(), surface.pixels.end(), UNTOUCHED);
        uiDrawEmpireMap();
        int outside = 0;
        for (int y = 0; y < h; y++)
          for (int x = 0; x < w; x++)
            if ((x < 16 || x >= w - 16 || y < 16 || y >= h - 120) && surface.at(x, y) != UNTOUCHED)
              outside++;
        EXPECT_EQ(outside, 0) << w << " corner " << corner << " window " << int(window);
        EXPECT_EQ(clip_right, w);
        EXPECT_EQ(clip_bottom, h);
      }
      window_id = WINDOW_EMPIRE;
      // Every object chosen in turn, and choices outside the table, draw their panel and frame.
      for (int32_t chosen = -1; chosen <= EMP_OBJECTS + 1; chosen++) {
        empire_selected_object = chosen;
        empire_selected_city = chosen >= 1 && chosen <= EMP_OBJECTS ? empCityOfObject(chosen - 1) : 0;
        uiDrawEmpireInfoPanel();
        uiDrawEmpireWindow();
      }
      // Presses at the view's corners pick something inside the table.
      for (auto [x, y] : {std::pair{16, 16}, {w - 33, 16}, {16, h - 137}, {w - 33, h - 137}}) {
        uit::leftPress(x, y);
        const int32_t picked = uiEmpireObjectAtMouse();
        EXPECT_GE(picked, 0);
        EXPECT_LE(picked, EMP_OBJECTS);
      }
    }
  }
  back_buffer = screen().pixels.data();
  gfxSetScreenSize(W, H);
}

} // namespace
