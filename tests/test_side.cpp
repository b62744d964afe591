// test_side.cpp: the side panel and the top bar drawn from the kit's data: the top bar's fields
// and when they are drawn again, the slide of the panel, the overlay menu with its submenus, the
// panel buttons' states and the go-to-problem press.
#include "ui_fixture.h"

#include <string>

#include "sim/city.h"
#include "sim/msg.h"
#include "sim/sim.h"
#include "ui/side_build.h"
#include "view/ovl.h"
#include "view/view.h"

namespace {

using uit::leftPress;
using uit::mouse;
using uit::rightPress;

class SideKit : public uit::KitDataUiTest {
protected:
  void SetUp() override {
    uit::KitDataUiTest::SetUp();
    sideSetPositions();
    viewLayoutSidebarExpanded();
    city_record& c = cityPlayed();
    c.treasury = 1234;
    c.population = 56;
    month = 3;
    year = -300;
    map_style = map_style_previous = 0;
  }
  void TearDown() override {
    map_style = map_style_previous = 0;
    city_message_count = 0;
    alert_messages = 0;
    uit::KitDataUiTest::TearDown();
  }
  // Pixels of the colour in the rectangle.
  int count(uint16_t colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++)
        n += screen().at(x, y) == colour;
    return n;
  }
  void clearTopBar() {
    for (int y = 0; y < 24; y++)
      for (int x = 0; x < 800; x++)
        screen().pixels[(size_t)y * 800 + x] = 0;
  }
};

TEST_F(SideKit, TheTopBarDrawsItsFieldsWhenAValueChangesAndTheTreasuryInRedInDebt) {
  window_id = WINDOW_CITY;
  sideDrawTopBar(1);
  // 800 pixels: the treasury's field from x 338, the population's from 458, the date's from 652.
  EXPECT_EQ(topbar_funds_x, 338);
  EXPECT_EQ(topbar_population_x, 458);
  EXPECT_EQ(topbar_date_x, 652);
  EXPECT_GT(count(0xFFBB, 338, 4, 458, 20), 20);
  EXPECT_EQ(count(0xF800, 338, 4, 458, 20), 0);
  EXPECT_GT(count(0xE70B, 652, 4, 800, 20), 20);
  // Nothing changed: nothing is drawn.
  clearTopBar();
  sideDrawTopBar(0);
  EXPECT_EQ(screen().countNot(0), 0);
  // The population grew: the bar is drawn again in the same frame.
  cityPlayed().population = 57;
  sideDrawTopBar(0);
  EXPECT_GT(count(0xFFBB, 458, 4, 652, 20), 20);
  // In debt the treasury turns red.
  cityPlayed().treasury = -10;
  clearTopBar();
  sideDrawTopBar(0);
  EXPECT_GT(count(0xF800, 338, 4, 458, 20), 20);
  // Windows without the top bar leave it alone.
  clearTopBar();
  window_id = WINDOW_ADVISORS;
  sideDrawTopBar(1);
  EXPECT_EQ(screen().countNot(0), 0);
}

TEST_F(SideKit, TheTopBarsHoverFieldsOpenTheirHelp) {
  window_id = WINDOW_CITY;
  sideDrawTopBar(1);
  const std::pair<int, int> fields[] = {{340, 1}, {500, 2}, {700, 3}, {300, 0}};
  for (const auto& [x, field] : fields) {
    mouse(x, 10);
    sideTopBarHover();
    EXPECT_EQ(hovered_topbar_field, field) << x;
  }
  mouse(340, 20);
  sideTopBarHover();
  EXPECT_EQ(hovered_topbar_field, 0);
}

// The slide of the panel at one step a frame (a fast machine): the expanded panel moves right
// over the collapsed one, the view keeps the collapsed layout, and the city window comes back
// with the panel collapsed; the same way back.
TEST_F(SideKit, TheSlideMovesThePanelAndEndsInTheOtherState) {
  present_calibration_ms = 0;
  window_id = WINDOW_CITY;
  sideDrawCityBackground();
  const int32_t expanded_across = viewTilesAcross();
  button_param1 = 0;
  sideToggleCollapse();
  EXPECT_EQ(window_id, WINDOW_SIDEBAR_SLIDE);
  EXPECT_GT(viewTilesAcross(), expanded_across);
  int frames = 0;
  while (window_id == WINDOW_SIDEBAR_SLIDE && frames < 100) {
    sideSlideStep();
    frames++;
  }
  EXPECT_EQ(frames, SIDE_SLIDE_END);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(sidebar_collapsed, 1);
  // A slow machine moves four steps a frame.
  present_calibration_ms = 200;
  sideToggleCollapse();
  frames = 0;
  while (window_id == WINDOW_SIDEBAR_SLIDE && frames < 100) {
    sideSlideStep();
    frames++;
  }
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(sidebar_collapsed, 0);
  EXPECT_EQ(viewTilesAcross(), expanded_across);
}

TEST_F(SideKit, TheOverlayMenuOpensItsSubmenusAndChoosesTheOverlay) {
  window_id = WINDOW_CITY;
  sideOpenOverlayMenu();
  ASSERT_EQ(window_id, WINDOW_OVERLAY_MENU);
  const int x = side_panel_x1 - 170 + 50;
  auto row = [](int i) { return 40 + 32 + 24 * i + 10; };
  // The risks row opens submenu 1 beside it; the water row closes it at once.
  now_ms = 1000;
  mouse(x, row(2));
  uiHandleWindowMouse();
  EXPECT_EQ(overlay_submenu, 1);
  EXPECT_EQ(overlay_submenu_row, 2);
  EXPECT_EQ(overlay_submenu_count, 5);
  mouse(x, row(1));
  uiHandleWindowMouse();
  EXPECT_EQ(overlay_submenu, 0);
  // Away from both columns the submenu lingers for 500 ms.
  mouse(x, row(3));
  uiHandleWindowMouse();
  EXPECT_EQ(overlay_submenu, 2);
  mouse(x - 300, 500);
  now_ms = 1400;
  uiHandleWindowMouse();
  EXPECT_EQ(overlay_submenu, 2);
  now_ms = 1501;
  uiHandleWindowMouse();
  EXPECT_EQ(overlay_submenu, 0);
  // A group row closes the menu and keeps the overlay.
  map_style = 2;
  mouse(x, row(3));
  uiHandleWindowMouse();
  leftPress(x, row(3));
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(map_style, 2);
  // The third row of the risks submenu is the crime overlay.
  sideOpenOverlayMenu();
  mouse(x, row(2));
  uiHandleWindowMouse();
  const int sx = side_panel_x1 - 348 + 50;
  mouse(sx, row(2 + 2));
  uiHandleWindowMouse();
  leftPress(sx, row(2 + 2));
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(map_style, OVERLAY_CRIME);
  EXPECT_EQ(map_style_previous, 0);
  // No overlay remembers the one before for the space key; a right press closes the menu.
  sideOpenOverlayMenu();
  leftPress(x, row(0));
  uiHandleWindowMouse();
  EXPECT_EQ(map_style, 0);
  EXPECT_EQ(map_style_previous, OVERLAY_CRIME);
  sideOpenOverlayMenu();
  rightPress(x, row(5));
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(SideKit, TheMessageCountSetsTheButtonsStates) {
  window_id = WINDOW_CITY;
  city_message_count = 0;
  alert_messages = 0;
  sideDrawMessageCount(1);
  EXPECT_EQ(sidebar_build_buttons[SIDEBAR_MESSAGES].enabled, 0);
  EXPECT_EQ(sidebar_build_buttons[SIDEBAR_PROBLEM].enabled, 0);
  city_message_count = 3;
  alert_messages = 1;
  sideDrawMessageCount(0);
  EXPECT_EQ(sidebar_build_buttons[SIDEBAR_MESSAGES].enabled, 1);
  EXPECT_EQ(sidebar_build_buttons[SIDEBAR_PROBLEM].enabled, 1);
  // The count stands on the messages button, light over dark.
  EXPECT_GT(count(0xFFBB, side_panel_x1 + 63, 445, side_panel_x1 + 102, 471), 5);
}

// The go-to-problem button acts on the press, through the box over it; its own toggle does nothing.
TEST_F(SideKit, TheGoToProblemButtonActsOnThePress) {
  window_id = WINDOW_CITY;
  last_alert_message_shown = 5;
  problem_cycle_ms = now_ms = platTimeMs();
  button_param1 = 0;
  full_redraw = 0;
  sideGoToProblem();
  EXPECT_EQ(full_redraw, 0);
  leftPress(side_panel_x1 + 120, SIDE_PANEL_Y + 430);
  uiHandleWindowMouse();
  EXPECT_EQ(full_redraw, 1);
  EXPECT_EQ(last_alert_message_shown, 0) << "no problem messages: the cycle starts again";
}

} // namespace
