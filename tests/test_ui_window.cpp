// test_ui_window.cpp: the window table walked row by row, the three dispatchers, the way every
// dialog closes, the start-up chain of windows, and the city window's mouse routing.
#include "ui_fixture.h"

#include <set>
#include <string>

#include "ui/front.h"
#include "ui/opt.h"

namespace {

using uit::leftPress;
using uit::mouse;
using uit::rightPress;
using uit::rightRelease;
using uit::rightClick;

// The window ids by name; the ids not listed take no window.
const std::pair<int, const char*> window_names[] = {
    {0, "WINDOW_MAIN_MENU"},          {1, "WINDOW_CITY"},
    {2, "WINDOW_SIDEBAR_SLIDE"},      {3, "WINDOW_TOP_MENU"},
    {4, "WINDOW_TIMED_PICTURE"},      {5, "WINDOW_MESSAGE"},
    {6, "WINDOW_BUILD_MENU"},         {7, "WINDOW_ADVISORS"},
    {8, "WINDOW_OVERLAY_MENU"},       {9, "WINDOW_BUILDING_INFO"},
    {10, "WINDOW_DISPLAY_OPTIONS"},   {11, "WINDOW_SOUND_OPTIONS"},
    {12, "WINDOW_SPEED_OPTIONS"},     {13, "WINDOW_GAME_FILE_DIALOG"},
    {14, "WINDOW_ED_KEYPAD"},         {15, "WINDOW_ED_LIST_CHOICE"},
    {16, "WINDOW_ED_MAP_FILE"},       {17, "WINDOW_MESSAGE_LIST"},
    {19, "WINDOW_VIDEO"},             {20, "WINDOW_EMPIRE"},
    {21, "WINDOW_ED_EMPIRE"},         {22, "WINDOW_ED_START_DATE"},
    {23, "WINDOW_ED_REQUESTS"},       {24, "WINDOW_ED_REQUEST"},
    {25, "WINDOW_ED_INVASIONS"},      {26, "WINDOW_ED_INVASION"},
    {27, "WINDOW_ED_ALLOWED_BUILDINGS"}, {28, "WINDOW_ED_WIN_CRITERIA"},
    {29, "WINDOW_ED_SPECIAL_EVENTS"}, {30, "WINDOW_LEGION_TARGET"},
    {31, "WINDOW_ED_DEMAND_CHANGES"}, {32, "WINDOW_ED_DEMAND_CHANGE"},
    {33, "WINDOW_ED_PRICE_CHANGES"},  {34, "WINDOW_ED_PRICE_CHANGE"},
    {36, "WINDOW_ED_CITY_TRADE"},     {37, "WINDOW_ED_START_CONDITIONS"},
    {38, "WINDOW_TRADE_ROUTE"},       {40, "WINDOW_TRADE_RESOURCE"},
    {41, "WINDOW_TRADE_PRICES"},      {42, "WINDOW_LABOR_PRIORITY"},
    {43, "WINDOW_FESTIVAL"},          {44, "WINDOW_SALARY"},
    {45, "WINDOW_DONATION"},          {46, "WINDOW_GIFT"},
    {51, "WINDOW_MISSION_RESULT"},    {52, "WINDOW_MISSION_CHOICE"},
    {53, "WINDOW_BRIEFING"},          {54, "WINDOW_NAME_ENTRY"},
    {59, "WINDOW_BRIEFING_REPLAY"},   {60, "WINDOW_SETUP_PICTURE"},
    {61, "WINDOW_SCENARIO_SELECT"},   {62, "WINDOW_KEEP_RESOLUTION"},
    {63, "WINDOW_CONFIRM_POPUP"},     {64, "WINDOW_INTRO_VIDEO"},
    {65, "WINDOW_CREDITS_VIDEO"},     {66, "WINDOW_MISSION_END"},
    {67, "WINDOW_MISSION_WON"},       {68, "WINDOW_LOGO_VIDEO"},
    {69, "WINDOW_DIFFICULTY"},
};
const std::set<int> buttons_every_frame = {7, 9, 20, 38, 40, 43, 44, 45, 46, 52, 53, 54, 59, 61};

class UiWindow : public uit::UiTest {
protected:
  void SetUp() override {
    uit::UiTest::SetUp();
    surface_ = std::make_unique<gfxt::Surface>(800, 600, 0);
    screen_offset_x = 80;
    screen_offset_y = 60;
    sideSetPositions();
  }
  void TearDown() override {
    surface_.reset();
    uit::UiTest::TearDown();
  }
  // One frame of the three dispatchers.
  void frame() {
    uiDrawWindowBackground(0);
    uiDrawWindowForeground();
    uiHandleWindowMouse();
  }
  std::unique_ptr<gfxt::Surface> surface_;
};

TEST_F(UiWindow, TableHoldsEveryIdOnceInOrderWithItsRoutines) {
  std::string names[WINDOW_COUNT];
  for (const auto& [id, name] : window_names)
    names[id] = name;
  for (int id = 0; id < WINDOW_COUNT; id++) {
    const window_row& row = window_table[id];
    SCOPED_TRACE("row " + std::to_string(id) + " " + (row.name ? row.name : "(no name)"));
    EXPECT_EQ(row.id, id);
    ASSERT_NE(row.name, nullptr);
    ASSERT_NE(row.background, nullptr);
    ASSERT_NE(row.foreground, nullptr);
    ASSERT_NE(row.mouse, nullptr);
    EXPECT_EQ(row.buttons_every_frame, buttons_every_frame.count(id) ? 1 : 0);
    if (names[id].empty()) {
      EXPECT_STREQ(row.name, "unused");
      EXPECT_EQ(row.background, uiNoAction);
      EXPECT_EQ(row.foreground, uiNoAction);
      EXPECT_EQ(row.mouse, uiNoAction);
    } else {
      EXPECT_EQ(row.name, names[id]);
      EXPECT_NE(row.mouse, uiNoAction); // every window in use answers the mouse somehow
    }
  }
}

// A frame without a click leaves every window where it is, but for the windows that move on by
// themselves: the start-up videos (whose files are missing) and the mission end. (The slide
// takes more than one frame.)
TEST_F(UiWindow, AFrameWithoutAClickStaysInItsWindow) {
  const std::pair<int, int> moves_on[] = {{64, 65}, {65, 60}, {66, 4}, {68, 64}};
  for (int id = 0; id < WINDOW_COUNT; id++) {
    uit::resetUi();
    screen_offset_x = 80;
    screen_offset_y = 60;
    window_id = static_cast<uint8_t>(id);
    picture_end_ms = now_ms + 100000;
    briefing_mission_started = 1; // the briefing shows a mission already started
    full_redraw = 1;
    mouse(400, 300);
    frame();
    int expected = id;
    for (const auto& [from, to] : moves_on)
      if (from == id)
        expected = to;
    EXPECT_EQ(window_id, expected) << window_table[id].name << " (" << id << ")";
    EXPECT_EQ(redraw, id == WINDOW_CONFIRM_POPUP ? 1 : 0) << id; // the popup draws its buttons every frame
  }
}

TEST_F(UiWindow, DialogsCloseOnTheirRightButtonEventOnly) {
  enum { RELEASE, PRESS };
  file_dialog_return_window = WINDOW_MAIN_MENU;
  keypad_return_window = WINDOW_ED_REQUEST;
  struct Case {
    int window, event, destination;
  } cases[] = {
      {WINDOW_ADVISORS, RELEASE, WINDOW_CITY},         {WINDOW_BUILDING_INFO, RELEASE, WINDOW_CITY},
      {WINDOW_BUILD_MENU, RELEASE, WINDOW_CITY},       {WINDOW_OVERLAY_MENU, PRESS, WINDOW_CITY},
      {WINDOW_DISPLAY_OPTIONS, RELEASE, WINDOW_CITY},  {WINDOW_SOUND_OPTIONS, RELEASE, WINDOW_CITY},
      {WINDOW_SPEED_OPTIONS, RELEASE, WINDOW_CITY},    {WINDOW_DIFFICULTY, RELEASE, WINDOW_CITY},
      {WINDOW_GAME_FILE_DIALOG, PRESS, WINDOW_MAIN_MENU},
      {WINDOW_LEGION_TARGET, RELEASE, WINDOW_CITY},    {WINDOW_TRADE_RESOURCE, RELEASE, WINDOW_ADVISORS},
      {WINDOW_TRADE_PRICES, RELEASE, WINDOW_ADVISORS}, {WINDOW_LABOR_PRIORITY, RELEASE, WINDOW_ADVISORS},
      {WINDOW_FESTIVAL, RELEASE, WINDOW_ADVISORS},     {WINDOW_SALARY, RELEASE, WINDOW_ADVISORS},
      {WINDOW_DONATION, RELEASE, WINDOW_ADVISORS},     {WINDOW_GIFT, RELEASE, WINDOW_ADVISORS},
      {WINDOW_ED_KEYPAD, PRESS, WINDOW_ED_REQUEST},    {WINDOW_ED_MAP_FILE, PRESS, WINDOW_CITY},
      {WINDOW_ED_START_DATE, PRESS, WINDOW_ED_START_CONDITIONS}, {WINDOW_ED_REQUESTS, PRESS, WINDOW_CITY},
      {WINDOW_ED_REQUEST, PRESS, WINDOW_ED_REQUESTS},  {WINDOW_ED_INVASIONS, PRESS, WINDOW_CITY},
      {WINDOW_ED_INVASION, PRESS, WINDOW_ED_INVASIONS}, {WINDOW_ED_ALLOWED_BUILDINGS, PRESS, WINDOW_CITY},
      {WINDOW_ED_WIN_CRITERIA, PRESS, WINDOW_CITY},    {WINDOW_ED_SPECIAL_EVENTS, PRESS, WINDOW_CITY},
      {WINDOW_ED_DEMAND_CHANGES, PRESS, WINDOW_CITY},  {WINDOW_ED_DEMAND_CHANGE, PRESS, WINDOW_ED_DEMAND_CHANGES},
      {WINDOW_ED_PRICE_CHANGES, PRESS, WINDOW_CITY},   {WINDOW_ED_PRICE_CHANGE, PRESS, WINDOW_ED_PRICE_CHANGES},
      {WINDOW_ED_CITY_TRADE, PRESS, WINDOW_ED_EMPIRE}, {WINDOW_ED_START_CONDITIONS, PRESS, WINDOW_CITY},
  };
  // The message list closes on a right release outside its rows, whose right press deletes
  // (its own tests).
  for (const Case& c : cases) {
    SCOPED_TRACE(window_table[c.window].name);
    // The other event does nothing: a window left on the press never sees the release, and
    // one left on the release does not react to the press before it.
    window_id = static_cast<uint8_t>(c.window);
    c.event == RELEASE ? rightPress(300, 300) : rightRelease(300, 300);
    uiHandleWindowMouse();
    EXPECT_EQ(window_id, c.window);
    full_redraw = 0;
    c.event == RELEASE ? rightRelease(300, 300) : rightPress(300, 300);
    uiHandleWindowMouse();
    EXPECT_EQ(window_id, c.destination);
    EXPECT_EQ(full_redraw, 1);
  }
}

TEST_F(UiWindow, BackgroundOfTheWindowATooltipRoseOver) {
  // The setup picture's background clears the screen; the display options have none.
  window_id = WINDOW_DISPLAY_OPTIONS;
  gfxFillRect(0, 0, 800, 600, 0x1234);
  uiDrawWindowBackground(0);
  EXPECT_EQ(surface_->at(10, 10), 0x1234); // no redraw due
  full_redraw = 2;
  uiDrawWindowBackground(0);
  EXPECT_EQ(surface_->at(10, 10), 0x1234);
  EXPECT_EQ(full_redraw, 0);
  tooltip_text = 5;
  tooltip_window = WINDOW_SETUP_PICTURE;
  uiDrawWindowBackground(1);
  EXPECT_EQ(surface_->at(10, 10), 0);
  EXPECT_EQ(full_redraw, 0);
}

TEST_F(UiWindow, MouseDispatchClearsTheFramesHoverState) {
  window_id = WINDOW_TRADE_PRICES;
  hovered_image_button = 31;
  hovered_arrow_button = 12;
  hovered_menu_title = 2;
  active_text_field = 2;
  hovered_button = 4; // each window sets its own generic hover
  mouse(123, 45);
  uiHandleWindowMouse();
  EXPECT_EQ(hovered_image_button, 0);
  EXPECT_EQ(hovered_arrow_button, 0);
  EXPECT_EQ(hovered_menu_title, 0);
  EXPECT_EQ(active_text_field, 0);
  EXPECT_EQ(hovered_button, 4);
  EXPECT_EQ(hit_mouse_x, 123);
  EXPECT_EQ(hit_mouse_y, 45);
}

TEST_F(UiWindow, StartUpChainSkipsMissingVideosToTheMainMenu) {
  window_id = WINDOW_LOGO_VIDEO;
  std::vector<int> seen;
  for (int f = 0; f < 4; f++) {
    mouse(10, 10);
    frame();
    seen.push_back(window_id);
  }
  EXPECT_EQ(seen, (std::vector<int>{WINDOW_INTRO_VIDEO, WINDOW_CREDITS_VIDEO, WINDOW_SETUP_PICTURE,
                                    WINDOW_SETUP_PICTURE}));
  uit::leftRelease(10, 10);
  frame();
  EXPECT_EQ(window_id, WINDOW_MAIN_MENU);
  EXPECT_EQ(full_redraw, 1);
  frame();
  EXPECT_EQ(ui_anim_state[UI_ANIM_GENERIC], 100); // the main menu's bars open at once
}

TEST_F(UiWindow, MainMenuHoversAndHandlesOnlyItsFirstFourRows) {
  window_id = WINDOW_MAIN_MENU;
  mouse(80 + 200, 60 + 150);
  uiHandleWindowMouse();
  EXPECT_EQ(hovered_button, 2);
  mouse(80 + 200, 60 + 270); // the fifth row is never offered
  uiHandleWindowMouse();
  EXPECT_EQ(hovered_button, 0);
}

TEST_F(UiWindow, CityRightReleaseCancelsAChosenConstructionOnly) {
  window_id = WINDOW_CITY;
  construction_type = BUILDING_ROAD;
  rightClick(100, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(construction_type, 0);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(full_redraw, 1);
}

// A dialog over the city that closes on a right press leaves its release to nobody: the city
// map neither cancels the chosen construction nor opens an information window for it.
TEST_F(UiWindow, TheReleaseOfARightPressThatClosedADialogDoesNotReachTheMap) {
  for (int dialog : {WINDOW_GAME_FILE_DIALOG, WINDOW_ED_MAP_FILE}) {
    SCOPED_TRACE(window_table[dialog].name);
    file_dialog_return_window = WINDOW_CITY;
    window_id = static_cast<uint8_t>(dialog);
    construction_type = BUILDING_ROAD;
    rightPress(100, 300);
    uiHandleWindowMouse();
    ASSERT_EQ(window_id, WINDOW_CITY);
    rightRelease(100, 300);
    uiHandleWindowMouse();
    EXPECT_EQ(window_id, WINDOW_CITY);
    EXPECT_EQ(construction_type, BUILDING_ROAD);
  }
  rightClick(100, 300); // a click of the city's own still cancels
  uiHandleWindowMouse();
  EXPECT_EQ(construction_type, 0);
}

// A record put into a side panel table for the test: the city window finds it at the panel's
// origin and its action ends the routing with a redraw of the panel's buttons.
TEST_F(UiWindow, CitySidePanelTablesAtThePanelsOrigin) {
  static int acted;
  acted = 0;
  image_button saved = sidebar_lower_buttons[0];
  sidebar_lower_buttons[0] = {.x = 10, .y = 300, .width = 40, .height = 30, .type = IMAGE_BUTTON_CLICK,
                              .image_group = 0, .image_offset = 0, .on_left = [] { acted++; },
                              .on_right = uiNoAction, .enabled = 1, .press_countdown = 0, .hover_countdown = 0,
                              .param1 = 0, .param2 = 0};
  window_id = WINDOW_CITY;
  construction_type = BUILDING_ROAD;
  mouse(side_panel_x1 + 12, 24 + 302);
  uiHandleWindowMouse();
  EXPECT_EQ(hovered_image_button, 50);
  EXPECT_EQ(redraw, 1); // the hover changed
  leftPress(side_panel_x1 + 12, 24 + 302);
  redraw = 0;
  uiHandleWindowMouse();
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(redraw, 1);
  // Collapsed, the expanded panel's tables are not routed: the right release reaches the map.
  sidebar_collapsed = 1;
  sidebar_lower_buttons[0].hover_countdown = 0;
  rightClick(side_panel_x1 + 12, 24 + 302);
  uiHandleWindowMouse();
  EXPECT_EQ(construction_type, 0);
  sidebar_lower_buttons[0] = saved;
}

TEST_F(UiWindow, EditorAttributesPanelTakesTheMouseFromTheMap) {
  uiInputDefineScenarioFields(); // the brief's field, as the game start defines it
  editor_mode = 1;
  editor_side_panel = 1;
  window_id = WINDOW_CITY;
  construction_type = BUILDING_ROAD;
  rightRelease(100, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(active_text_field, TEXT_FIELD_SCENARIO_SHORT);
  EXPECT_EQ(construction_type, BUILDING_ROAD); // the map never saw the release
  rightPress(100, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(editor_side_panel, 0);
  EXPECT_EQ(full_redraw, 1);
  rightRelease(100, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(construction_type, 0); // with the panel closed the map has the mouse again
}

} // namespace
