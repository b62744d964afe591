// test_ed_settings.cpp: the editor's settings dialogs by the mouse: the attributes panel's rows
// open their windows, time limit and survival exclude each other, the picture wraps, the
// allowed-building buttons leave entries 0 and 49 alone, the start year's sign, the cycles, and
// open play showing every goal toggle as off while the goals keep their values.
#include "ed_ui_fixture.h"
#include "engine/txt.h"

#include <string>
#include <vector>

namespace {

using namespace edt;

class EdSettings : public EdUiTest {
protected:
  void SetUp() override {
    EdUiTest::SetUp();
    screen_offset_x = 80;
    screen_offset_y = 60;
  }
  void TearDown() override {
    txt_draw_observer = nullptr;
    EdUiTest::TearDown();
  }
  // A left press and release at the middle of button k of a table whose origin is (ox, oy)
  // from the screen offset.
  void press(int32_t ox, int32_t oy, const generic_button* table, int k, void (*handle)()) {
    EdUiTest::press(screen_offset_x + ox, screen_offset_y + oy, table[k], handle);
  }
  void win(int k) { press(16, 32, editor_win_criteria_buttons, k, edHandleWinCriteria); }
  void keypad(std::initializer_list<int> digits) {
    for (int d : digits) {
      const generic_button& b = keypad_buttons[d == 0 ? 9 : d - 1];
      uit::leftPress(keypad_pos[0] + b.x1 + 2, keypad_pos[1] + b.y1 + 2);
      edHandleKeypad();
      uit::leftRelease(keypad_pos[0] + b.x1 + 2, keypad_pos[1] + b.y1 + 2);
      edHandleKeypad();
    }
    const generic_button& ok = keypad_buttons[10];
    uit::leftRelease(keypad_pos[0] + ok.x1 + 2, keypad_pos[1] + ok.y1 + 2);
    edHandleKeypad();
  }
};

TEST_F(EdSettings, TheAttributeRowsOpenTheirWindows) {
  const uint8_t expected[] = {WINDOW_ED_START_CONDITIONS, WINDOW_CITY, WINDOW_ED_REQUESTS, WINDOW_ED_LIST_CHOICE,
                              WINDOW_ED_INVASIONS, WINDOW_ED_ALLOWED_BUILDINGS, WINDOW_ED_WIN_CRITERIA,
                              WINDOW_ED_SPECIAL_EVENTS, WINDOW_ED_DEMAND_CHANGES, WINDOW_ED_PRICE_CHANGES};
  for (int k = 0; k < EDITOR_ATTRIBUTE_BUTTONS; k++) {
    SCOPED_TRACE(k);
    editor_side_panel = 1;
    window_id = WINDOW_CITY;
    const generic_button& b = editor_attribute_buttons[k];
    const int32_t x = screen_offset_x + 12 + (b.x1 + b.x2) / 2, y = screen_offset_y + 40 + (b.y1 + b.y2) / 2;
    uit::leftPress(x, y);
    uiHandleWindowMouse();
    EXPECT_EQ(window_id, expected[k]);
    uit::leftRelease(x, y);
  }
  EXPECT_EQ(scenario_edit.climate, 1) << "the climate row cycled once";
}

TEST_F(EdSettings, TimeLimitAndSurvivalAreNeverBothOn) {
  window_id = WINDOW_ED_WIN_CRITERIA;
  scenario& s = scenario_edit;
  s.time_limit_enabled = s.survival_enabled = 0;
  win(8); // time limit on
  EXPECT_EQ(s.time_limit_enabled, 1);
  win(10); // survival on: the time limit goes off
  EXPECT_EQ(s.survival_enabled, 1);
  EXPECT_EQ(s.time_limit_enabled, 0);
  win(8);
  EXPECT_EQ(s.time_limit_enabled, 1);
  EXPECT_EQ(s.survival_enabled, 0);
  win(8); // switched off: survival stays as it was
  EXPECT_EQ(s.time_limit_enabled, 0);
  EXPECT_EQ(s.survival_enabled, 0);
  win(11); // survival years on the keypad
  keypad({1, 2});
  EXPECT_EQ(window_id, WINDOW_ED_WIN_CRITERIA);
  EXPECT_EQ(s.survival_years, 12);
}

TEST_F(EdSettings, ThePictureArrowsWrapAndTheCyclesReturnToZero) {
  scenario& s = scenario_edit;
  s.picture = 0;
  button_param1 = 1;
  edCyclePicture();
  EXPECT_EQ(s.picture, 15);
  button_param1 = 0;
  edCyclePicture();
  EXPECT_EQ(s.picture, 0);
  s.custom_rank = 9;
  edCycleRank();
  EXPECT_EQ(s.custom_rank, 0);
  s.earthquake_severity = 3;
  edCycleEarthquakeSeverity();
  EXPECT_EQ(s.earthquake_severity, 0);
  s.random_events[6] = 5; // an odd value from a file
  edToggleClayPitEvent();
  EXPECT_EQ(s.random_events[6], 0);
  edToggleClayPitEvent();
  EXPECT_EQ(s.random_events[6], 1);
}

TEST_F(EdSettings, AllowedBuildingButtonsToggleEntriesOneTo48Only) {
  scenario& s = scenario_edit;
  for (int16_t& a : s.allowed_buildings)
    a = 1;
  s.allowed_buildings[7] = 2; // not 0: becomes 0
  window_id = WINDOW_ED_ALLOWED_BUILDINGS;
  for (int k = 0; k < EDITOR_ALLOWED_BUILDING_BUTTONS; k++)
    press(16, 32, editor_allowed_building_buttons, k, edHandleAllowedBuildings);
  EXPECT_EQ(s.allowed_buildings[0], 1);
  EXPECT_EQ(s.allowed_buildings[49], 1);
  for (int n = 1; n <= 48; n++)
    EXPECT_EQ(s.allowed_buildings[n], 0) << n;
  press(16, 32, editor_allowed_building_buttons, 47, edHandleAllowedBuildings);
  EXPECT_EQ(s.allowed_buildings[48], 1);
  uit::rightPress(300, 300);
  edHandleAllowedBuildings();
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(EdSettings, TheStartYearKeepsItsSignThroughTheKeypad) {
  scenario& s = scenario_edit;
  window_id = WINDOW_ED_START_DATE;
  s.start_year = 0;
  press(128, 44, editor_start_date_buttons, 0, edHandleStartDate);
  EXPECT_EQ(s.start_year, 0);
  s.start_year = 100;
  press(128, 44, editor_start_date_buttons, 0, edHandleStartDate);
  EXPECT_EQ(s.start_year, -100);
  press(128, 44, editor_start_date_buttons, 1, edHandleStartDate);
  ASSERT_EQ(window_id, WINDOW_ED_KEYPAD);
  keypad({2, 6, 0});
  EXPECT_EQ(window_id, WINDOW_ED_START_DATE);
  EXPECT_EQ(s.start_year, -260);
  uit::rightPress(300, 300);
  edHandleStartDate();
  EXPECT_EQ(window_id, WINDOW_ED_START_CONDITIONS);
}

std::vector<std::string>* drawn_at_toggles;
void recordToggle(const char* text, int32_t x, int32_t y, int32_t) {
  if (x >= screen_offset_x + 316 && x < screen_offset_x + 396 && y < screen_offset_y + 400) // not the foot line
    drawn_at_toggles->push_back(text);
}

TEST_F(EdSettings, OpenPlayShowsEveryGoalToggleOffButKeepsTheFields) {
  scenario& s = scenario_edit;
  s.open_play = 1;
  s.goal_enabled[0] = s.goal_enabled[2] = 1;
  s.time_limit_enabled = 1;
  std::vector<std::string> texts;
  drawn_at_toggles = &texts;
  txt_draw_observer = recordToggle;
  edDrawWinCriteria();
  txt_draw_observer = nullptr;
  txtGet(18, 0);
  const std::string no = text_current;
  txtGet(18, 1);
  const std::string yes = text_current;
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], yes) << "open play itself";
  for (size_t r = 1; r < texts.size(); r++)
    EXPECT_EQ(texts[r], no) << r;
  EXPECT_EQ(s.goal_enabled[0], 1);
  EXPECT_EQ(s.time_limit_enabled, 1);
}

} // namespace
