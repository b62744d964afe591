// test_info_orders.cpp: the information window's mouse: the help and close buttons, the
// special orders of granaries and warehouses stored in their settings, the legion panel's
// formation and return buttons, and the legion orders given on the city map.
#include "info_fixture.h"

#include "figures/mil.h"
#include "sim/trade.h"
#include "ui/help.h"

namespace {

using qzt::InfoTest;
using qzt::InfoTrace;

// ============================================================================
// Special orders
// ============================================================================

class InfoOrders : public InfoTest {
protected:
  int32_t granary = 0, warehouse = 0;
  void SetUp() override {
    InfoTest::SetUp();
    road(10, 17, 30, 17);
    granary = place(BUILDING_GRANARY, 12, 18, 12, 12);
    buildings[granary].storage_id = static_cast<uint8_t>(storeAllocSettingsFor(granary));
    warehouse = place(BUILDING_WAREHOUSE, 20, 18, 6, 6);
    buildings[warehouse].storage_id = static_cast<uint8_t>(storeAllocSettingsFor(warehouse));
    // The city grows wheat and trades pottery: the lists hold them.
    empire_cities[1].in_use = 1;
    empire_cities[1].city_kind = EMPIRE_CITY_OURS;
    empire_cities[1].sells[RESOURCE_WHEAT] = 1;
    empire_cities[2].in_use = 1;
    empire_cities[2].is_open = 1;
    empire_cities[2].city_kind = EMPIRE_CITY_TRADE;
    empire_cities[2].sells[RESOURCE_POTTERY] = 1;
  }
  const storage_setting& settingOf(int32_t id) { return storage_settings[buildings[id].storage_id]; }
  // The orders button under the panel, and the list's row k.
  void ordersButton() {
    press(info_window.x + 200, info_window.y + 16 * info_window.height_blocks - 24);
  }
  void row(int k) { press(info_window.x + 280, 78 + 22 * k + 10); }
};

TEST_F(InfoOrders, AGranaryListsTheFoodsItCanGetAndCyclesTheirOrders) {
  rightClick(12, 18);
  ASSERT_EQ(window_id, WINDOW_BUILDING_INFO);
  ASSERT_GE(food_resource_count, 1);
  EXPECT_EQ(food_resource_list[0], RESOURCE_WHEAT);
  for (int i = 0; i < food_resource_count; i++)
    EXPECT_NE(food_resource_list[i], RESOURCE_POTTERY);
  ordersButton();
  ASSERT_EQ(info_window.orders_open, 1);
  EXPECT_EQ(info_window.help_topic, 0) << "set when the list is drawn";
  InfoTrace t = draw();
  EXPECT_EQ(info_window.help_topic, 3);
  EXPECT_TRUE(t.text(98, 6));
  EXPECT_TRUE(t.text(23, RESOURCE_WHEAT));
  // Accept, refuse, get, accept.
  const uint8_t expected[] = {STORAGE_REFUSE, STORAGE_GET, STORAGE_ACCEPT};
  for (uint8_t state : expected) {
    row(0);
    EXPECT_EQ(settingOf(granary).resource_state[RESOURCE_WHEAT], state);
  }
  // A row beyond the list does nothing.
  row(food_resource_count);
  for (int r = 0; r < RESOURCE_COUNT; r++)
    EXPECT_EQ(settingOf(granary).resource_state[r], STORAGE_ACCEPT);
  // Emptying.
  press(info_window.x + 200, 446);
  EXPECT_EQ(settingOf(granary).empty_all, 1);
  t = draw();
  EXPECT_TRUE(t.text(98, 8) && t.text(98, 9));
  // The close button at the list's foot closes the list only; a right click the window.
  press(info_window.x + 424 + 10, 432 + 12);
  EXPECT_EQ(info_window.orders_open, 0);
  EXPECT_EQ(window_id, WINDOW_BUILDING_INFO);
  ordersButton();
  ASSERT_EQ(info_window.orders_open, 1);
  uit::rightRelease(300, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(InfoOrders, AWarehouseTakesItsOrdersAndBecomesTheTradeWarehouse) {
  rightClick(20, 18);
  ASSERT_EQ(info_window.building_id, warehouse);
  ordersButton();
  ASSERT_EQ(info_window.orders_open, 1);
  ASSERT_EQ(trade_resource_count, 2);
  EXPECT_EQ(trade_resource_list[0], RESOURCE_WHEAT);
  EXPECT_EQ(trade_resource_list[1], RESOURCE_POTTERY);
  row(1);
  row(1);
  EXPECT_EQ(settingOf(warehouse).resource_state[RESOURCE_POTTERY], STORAGE_GET);
  EXPECT_TRUE(draw().text(99, 9));
  // The trade-warehouse button answers from 414 to 435, the emptying button below it.
  press(info_window.x + 200, 435);
  EXPECT_EQ(cityPlayed().first_warehouse_id, warehouse);
  EXPECT_EQ(settingOf(warehouse).empty_all, 0);
  EXPECT_TRUE(draw().text(99, 11));
  press(info_window.x + 200, 436);
  EXPECT_EQ(settingOf(warehouse).empty_all, 1);
  // With the list open the help and close buttons answer only at their place at y 432.
  const int32_t closed_y = info_window.y + 16 * info_window.height_blocks - 40;
  press(info_window.x + 424 + 10, closed_y + 12);
  EXPECT_EQ(info_window.orders_open, 1);
  press(info_window.x + 424 + 10, 432 + 12);
  EXPECT_EQ(info_window.orders_open, 0);
  press(info_window.x + 424 + 10, closed_y + 12);
  EXPECT_EQ(window_id, WINDOW_CITY);
}

// The help button opens the panel's topic in the message window, whose close button returns to
// the information window as it stood.
TEST_F(InfoOrders, TheHelpButtonOpensThePanelsTopicAndReturnsToIt) {
  rightClick(12, 18);
  ASSERT_EQ(window_id, WINDOW_BUILDING_INFO);
  draw();
  const int32_t topic = info_window.help_topic;
  ASSERT_GT(topic, 0);
  message_topics[topic].width_blocks = 30;
  message_topics[topic].height_blocks = 20;
  const int32_t foot_y = info_window.y + 16 * info_window.height_blocks - 40;
  press(info_window.x + 14 + 10, foot_y + 12);
  EXPECT_EQ(window_id, WINDOW_MESSAGE);
  EXPECT_EQ(help_topic, topic);
  helpClose();
  EXPECT_EQ(window_id, WINDOW_BUILDING_INFO);
  EXPECT_EQ(info_window.help_topic, topic);
  message_topics[topic] = {};
}

TEST_F(InfoOrders, AListOfNoRowsHasNoActiveRows) {
  empire_cities[2].sells[RESOURCE_POTTERY] = 0;
  empire_cities[1].sells[RESOURCE_WHEAT] = 0;
  scenario_active.allowed_buildings[37] = 0;
  rightClick(12, 18);
  ASSERT_EQ(food_resource_count, 0);
  ordersButton();
  row(0);
  for (int r = 0; r < RESOURCE_COUNT; r++)
    EXPECT_EQ(settingOf(granary).resource_state[r], STORAGE_ACCEPT);
}

// ============================================================================
// Legions
// ============================================================================

class InfoLegion : public InfoTest {
protected:
  int32_t legion = 0;
  int32_t fort = 0;
  std::vector<int32_t> soldiers;
  void make(int type, int trained, int count = 4) {
    qzt::figEntryExit(0, 20, 39, 20);
    fort = place(BUILDING_FORT, 10, 24);
    buildings[fort].sub_type = static_cast<int16_t>(type);
    legion = formCreateLegion(fort);
    buildings[fort].formation_id = static_cast<int16_t>(legion);
    const int32_t ground = place(BUILDING_FORT_GROUND, 13, 24);
    buildings[ground].prev_part_id = static_cast<int16_t>(fort);
    buildings[ground].formation_id = static_cast<int16_t>(legion);
    formation& m = formations[legion];
    m.home_x = 13;
    m.home_y = 24;
    m.x = 14;
    m.y = 25;
    m.trained = static_cast<int16_t>(trained);
    m.morale = 60;
    soldiers = qzt::milSoldiers(legion, count, FIGURE_ACTION_SOLDIER_AT_FORT);
    qzt::conFixtureGrids();
    lookAt(18, 23);
  }
  formation& m() { return formations[legion]; }
  // A press on formation button i, or the return button.
  void formationButton(int i) { press(info_window.x + 19 + 85 * i + 40, info_window.y + 180); }
  void hover(int i) {
    uit::mouse(info_window.x + 19 + 85 * i + 40, info_window.y + 180);
    uiHandleWindowMouse();
  }
};

TEST_F(InfoLegion, UntrainedLegionariesOfferThreeFormations) {
  make(FIGURE_FORT_LEGIONARY, 0);
  rightClick(14, 25);
  ASSERT_EQ(info_window.kind, INFO_KIND_LEGION);
  ASSERT_EQ(info_window.legion_order_level, 3);
  const InfoTrace& t = draw();
  int pictures = 0;
  for (const info_trace_entry& e : t.entries)
    pictures += e.kind == INFO_TRACE_IMAGE && e.y == info_window.y + 141;
  EXPECT_EQ(pictures, 3);
  const int16_t layout = m().layout;
  formationButton(0);
  formationButton(1);
  EXPECT_EQ(m().layout, layout);
  EXPECT_EQ(window_id, WINDOW_BUILDING_INFO);
  hover(1);
  EXPECT_EQ(hovered_button, 2);
  draw();
  EXPECT_EQ(hovered_button, 0) << "a button not offered counts as none";
  // Button 2 sets the double line across x and waits for a target on the map.
  formationButton(2);
  EXPECT_EQ(m().layout, LAYOUT_LINE_X);
  EXPECT_EQ(window_id, WINDOW_LEGION_TARGET);
  EXPECT_EQ(selected_legion, legion);
}

TEST_F(InfoLegion, TrainedLegionariesAndOtherSoldiersOfferMore) {
  make(FIGURE_FORT_LEGIONARY, 1);
  rightClick(14, 25);
  ASSERT_EQ(info_window.legion_order_level, 4);
  hover(1);
  InfoTrace t = draw();
  EXPECT_TRUE(t.text(138, 13) && t.text(138, 19));
  formationButton(1);
  EXPECT_EQ(m().layout, LAYOUT_TIGHT);
  // The attack twice keeps the layout from before the first.
  rightClick(14, 25);
  formationButton(4);
  EXPECT_EQ(m().layout, LAYOUT_ATTACK);
  rightClick(14, 25);
  formationButton(4);
  EXPECT_EQ(m().saved_layout, LAYOUT_TIGHT);
}

TEST_F(InfoLegion, JavelinThrowersOfferAllFiveAndTheirPicturesFollowTheView) {
  make(FIGURE_FORT_JAVELIN, 0);
  rightClick(14, 25);
  ASSERT_EQ(info_window.legion_order_level, 5);
  auto pictures = [&]() {
    std::vector<int> out;
    for (const info_trace_entry& e : draw().entries)
      if (e.kind == INFO_TRACE_IMAGE && e.y == info_window.y + 141)
        out.push_back(e.value - image_groups[197]);
    return out;
  };
  EXPECT_EQ(pictures(), (std::vector<int>{5, 6, 2, 3, 4}));
  map_view.map_rotation = 2;
  EXPECT_EQ(pictures(), (std::vector<int>{6, 5, 3, 2, 4}));
  map_view.map_rotation = 4;
  EXPECT_EQ(pictures(), (std::vector<int>{5, 6, 2, 3, 4}));
  map_view.map_rotation = 0;
  for (int i : {0, 1}) {
    hover(i);
    const InfoTrace& t = draw();
    EXPECT_TRUE(t.text(138, 16) && t.text(138, 22)) << i;
  }
  formationButton(0);
  EXPECT_EQ(m().layout, LAYOUT_WIDE_X);
}

TEST_F(InfoLegion, TheReturnButtonShowsWhileTheLegionIsAway) {
  make(FIGURE_FORT_JAVELIN, 0);
  m().at_fort = 1;
  rightClick(14, 25);
  EXPECT_FALSE(draw().text(138, 58));
  m().at_fort = 0;
  EXPECT_TRUE(draw().text(138, 58));
  press(info_window.x + 88 + 100, info_window.y + 16 * info_window.height_blocks - 48 + 10);
  EXPECT_EQ(m().at_fort, 1);
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(InfoLegion, ALegionWithoutSoldiersSaysWhy) {
  make(FIGURE_FORT_JAVELIN, 0, 1);
  rightClick(14, 25);
  ASSERT_EQ(info_window.formation_id, legion);
  figDelete(soldiers[0]);
  formRecountAll();
  struct empty_case {
    int barracks, wrath;
    int group, item;
  };
  for (empty_case c : {empty_case{1, 0, 138, 10}, {0, 0, 138, 11}, {1, 50, 89, 1}}) {
    count_barracks_working = c.barracks;
    m().wrath_timer = static_cast<int16_t>(c.wrath);
    const InfoTrace& t = draw();
    EXPECT_TRUE(t.text(c.group, c.item)) << c.item;
    EXPECT_FALSE(t.text(138, 14)) << "no buttons";
  }
}

// ============================================================================
// Orders on the map
// ============================================================================

TEST_F(InfoLegion, APressOnASoldierSelectsItsLegionAndTheNextSendsIt) {
  make(FIGURE_FORT_JAVELIN, 0);
  road(10, 20, 30, 20);
  leftPress(14, 25);
  ASSERT_EQ(window_id, WINDOW_LEGION_TARGET);
  EXPECT_EQ(selected_legion, legion);
  EXPECT_EQ(building_in_progress, 0) << "no construction starts";
  // A right release returns to the city and clears the warnings.
  settings.warnings_on = 1;
  warnShow(11, 0, 0);
  uit::rightRelease(300, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(warning_slots[0].in_use, 0);
  // Picked again and sent to a tile: it walks there.
  leftPress(14, 25);
  ASSERT_EQ(window_id, WINDOW_LEGION_TARGET);
  leftPress(25, 22);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(m().deploy_x, 25);
  EXPECT_EQ(m().deploy_y, 22);
  EXPECT_EQ(m().at_fort, 0);
  qzt::milRunFigures(200);
  EXPECT_EQ(utilTileDistance(figures[soldiers[0]].x, figures[soldiers[0]].y, 25, 22) <= 2, true);
  // A press on its own fort orders it home.
  leftPress(25, 22);
  ASSERT_EQ(window_id, WINDOW_LEGION_TARGET);
  leftPress(11, 25);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(m().at_fort, 1);
}

TEST_F(InfoLegion, ALegionAwayOrHeldTakesNoOrder) {
  make(FIGURE_FORT_JAVELIN, 0);
  // Away at the distant battle: the press starts a construction as usual.
  m().at_distant_battle = 1;
  sideSelectBuildItem(BUILDING_ROAD);
  leftPress(14, 25);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(building_in_progress, 1);
  uiCancelConstruction();
  m().at_distant_battle = 0;
  // Held by the god's wrath: the target window stays and nothing is ordered.
  const uint8_t deploy_x = m().deploy_x, deploy_y = m().deploy_y;
  leftPress(14, 25);
  ASSERT_EQ(window_id, WINDOW_LEGION_TARGET);
  m().wrath_timer = 20;
  leftPress(25, 22);
  EXPECT_EQ(window_id, WINDOW_LEGION_TARGET);
  m().wrath_timer = 0;
  // A press off the map returns without an order.
  uit::leftPress(700, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(m().deploy_x, deploy_x);
  EXPECT_EQ(m().deploy_y, deploy_y);
}

} // namespace
