// test_career.cpp: the career's steps between missions (promotion, the end of the career,
// staying on, leaving after a stay) and the front-end choices that depend on the rank: the
// missions of the choice map, the won dialog's buttons and the briefing's back button.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/undo.h"
#include "sim/career.h"
#include "sim/city.h"
#include "ui/front.h"
#include "ui/help.h"
#include "ui/ui_window.h"
#include "ui_fixture.h"
#include "view/ovl.h"

namespace {

class Career : public uit::UiTest {
protected:
  void SetUp() override {
    uit::UiTest::SetUp();
    kept_ = settings;
    std::memset(&settings, 0, sizeof settings);
    settings.difficulty = 3;
    city_index = 1;
    std::memset(&cityPlayed(), 0, sizeof(city_record));
    mission_result = 0;
    forced_win = 0;
  }
  void TearDown() override {
    settings = kept_;
    uit::UiTest::TearDown();
  }
  settings_record kept_;
};

TEST_F(Career, PromotionCarriesFavourAndSavingsToTheNextRank) {
  struct Case {
    int32_t rank, game;
    uint8_t window;       // where the promotion leads
    int32_t next_rank, mission;
  } cases[] = {
      {0, 0, WINDOW_TIMED_PICTURE, 1, 1},  // the next rank's picture and briefing
      {1, 0, WINDOW_MISSION_CHOICE, 2, 2}, // from rank 2 on the choice map first
      {6, 0, WINDOW_MISSION_CHOICE, 7, 12},
      {9, 0, WINDOW_MISSION_CHOICE, 10, 18},
      {10, 0, WINDOW_MAIN_MENU, 2, 0},     // the last promotion: the next career at rank 2
      {4, 2, WINDOW_MAIN_MENU, 5, 7},      // a custom game: back to the main menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + (c.game ? " custom" : ""));
    settings.career_rank = c.rank;
    settings.custom_play = c.game;
    settings.career_mission_id = 7;
    std::memset(settings.career_mission_savings, 0, sizeof settings.career_mission_savings);
    city_record& city = cityPlayed();
    city.rating_favour = 64;
    city.personal_savings = 321;
    city.keep_governing = 1;
    city.keep_governing_months = 3;
    window_id = WINDOW_MISSION_RESULT;
    undo_valid = 1;
    map_style = 4;
    careerMissionWon();
    EXPECT_EQ(window_id, c.window);
    EXPECT_EQ(settings.career_rank, c.next_rank);
    EXPECT_EQ(settings.career_mission_id, c.mission);
    EXPECT_EQ(city.keep_governing, 0);
    EXPECT_EQ(city.keep_governing_months, 0);
    EXPECT_EQ(undo_valid, 0);
    EXPECT_EQ(map_style, 0);
    EXPECT_EQ(full_redraw, 1);
    if (c.window == WINDOW_TIMED_PICTURE) {
      EXPECT_EQ(picture_next_window, WINDOW_BRIEFING);
      EXPECT_EQ(help_topic, BRIEFING_TOPIC_BASE + c.mission);
    }
    if (c.rank == 10 && c.game == 0) {
      EXPECT_EQ(settings.career_mission_savings[11], 0) << "the career was reset";
      EXPECT_EQ(settings.career_savings, 0);
    } else {
      EXPECT_EQ(settings.career_favour, 64);
      EXPECT_EQ(settings.career_savings, 321);
      EXPECT_EQ(settings.career_mission_savings[c.rank + 1], 321);
    }
  }
}

TEST_F(Career, StayingOnAddsItsMonthsWithoutASalaryAndRunsOut) {
  city_record& city = cityPlayed();
  city.salary_rank = 4;
  city.salary_amount = 12;
  forced_win = 1;
  mission_result = 1;
  window_id = WINDOW_MISSION_WON;
  button_param1 = 1;
  careerContinueGoverning();
  EXPECT_EQ(city.keep_governing, 1);
  EXPECT_EQ(city.keep_governing_months, 24);
  EXPECT_EQ(city.keep_governing_extension, 24);
  EXPECT_EQ(city.salary_rank, 0);
  EXPECT_EQ(city.salary_amount, 0);
  EXPECT_EQ(forced_win, 0);
  EXPECT_EQ(mission_result, 0);
  EXPECT_EQ(window_id, WINDOW_CITY);
  button_param1 = 2;
  careerContinueGoverning();
  EXPECT_EQ(city.keep_governing_months, 84) << "a second stay adds to the first";
  EXPECT_EQ(city.keep_governing_extension, 60);

  // The month ends count the stay down; when it has run out the mission counts as won.
  city.keep_governing_months = 1;
  careerTickExtension();
  EXPECT_EQ(city.keep_governing_months, 0);
  sys_mission_inputs in{};
  in.keep_governing = city.keep_governing;
  in.keep_governing_months = city.keep_governing_months;
  in.goal_enabled[0] = 1;
  in.goal[0] = 50; // a goal not met: the stay's end decides
  EXPECT_EQ(sysMissionEvaluate(&in), 1);
  in.keep_governing_months = 1;
  EXPECT_EQ(sysMissionEvaluate(&in), 0);
  city.keep_governing = 0;
  careerTickExtension();
  EXPECT_EQ(city.keep_governing_months, 0) << "no stay, no count";
}

TEST_F(Career, LeavingAfterAStay) {
  city_record& city = cityPlayed();
  city.keep_governing = 1;
  city.keep_governing_months = 5;
  settings.custom_play = 2;
  careerAcceptNoExtension();
  EXPECT_EQ(window_id, WINDOW_MAIN_MENU);
  EXPECT_EQ(city.keep_governing, 0);
  EXPECT_EQ(city.keep_governing_months, 0);
  settings.custom_play = 0;
  settings.career_rank = 1;
  settings.career_mission_id = 1;
  careerAcceptNoExtension();
  EXPECT_EQ(window_id, WINDOW_TIMED_PICTURE) << "the next mission's briefing";
  EXPECT_EQ(picture_next_window, WINDOW_BRIEFING);
}

TEST_F(Career, ChoiceMapMarkersAndARightReleaseWithoutAChoice) {
  settings.career_rank = 3;
  settings.career_mission_id = careerFirstMission(3);
  frontStartMission();
  ASSERT_EQ(window_id, WINDOW_MISSION_CHOICE);
  EXPECT_EQ(mission_variant, 0);
  front_origin_x = front_origin_y = 0;
  // Rank 3's markers at (118, 202) and (324, 286): a box of 44 pixels from 4 above and left.
  uit::leftRelease(330, 290);
  frontHandleMissionChoiceWindow();
  EXPECT_EQ(mission_variant, 2);
  EXPECT_EQ(settings.career_mission_id, 5);
  uit::leftRelease(114 + 43, 198 + 43);
  frontHandleMissionChoiceWindow();
  EXPECT_EQ(mission_variant, 1);
  EXPECT_EQ(settings.career_mission_id, 4);
  uit::leftRelease(114 + 44, 198);
  frontHandleMissionChoiceWindow();
  EXPECT_EQ(mission_variant, 1) << "outside both boxes";
  // A right release starts the mission chosen so far; without a choice that is the first.
  mission_variant = 0;
  settings.career_mission_id = careerFirstMission(3);
  uit::rightRelease(10, 10);
  frontHandleMissionChoiceWindow();
  EXPECT_EQ(window_id, WINDOW_TIMED_PICTURE);
  EXPECT_EQ(help_topic, BRIEFING_TOPIC_BASE + 4);
}

TEST_F(Career, WonDialogAndBriefingButtonsByRank) {
  result_origin_x = result_origin_y = 0;
  front_origin_x = front_origin_y = 0;
  struct Case {
    int32_t rank, game;
    int stays;     // the keep-governing bars answer
    int back;      // the briefing's back button answers
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 1, 1}, {11, 0, 1, 1}, {0, 2, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + (c.game ? " custom" : ""));
    settings.career_rank = c.rank;
    settings.custom_play = c.game;
    std::memset(&cityPlayed(), 0, sizeof(city_record));
    window_id = WINDOW_MISSION_WON;
    uit::leftPress(100, 180); // the third bar: five more years
    frontHandleMissionWon();
    EXPECT_EQ(cityPlayed().keep_governing_months, c.stays ? 60 : 0);
    EXPECT_EQ(window_id, c.stays ? WINDOW_CITY : WINDOW_MISSION_WON);

    window_id = WINDOW_BRIEFING;
    uit::mouse(20, 400);
    frontHandleBriefing(); // the mouse rests on the back button
    uit::leftPress(20, 400);
    frontHandleBriefing();
    EXPECT_EQ(window_id, c.back ? WINDOW_MISSION_CHOICE : WINDOW_BRIEFING);
  }
}

} // namespace

namespace {

// The briefing's text in the kit's fonts: a text longer than the panel's 14 lines scrolls, its
// buttons step it line by line; a short one offers no scroll buttons.
class BriefingText : public uit::KitDataUiTest {};

TEST_F(BriefingText, ALongTextScrollsAndAShortOneDoesNot) {
  const int32_t topic = BRIEFING_TOPIC_BASE + 3;
  const message_topic kept = message_topics[topic];
  const int32_t length = message_text_length, at = length + 1;
  auto show = [&](int lines) {
    std::string body = "line";
    for (int i = 1; i < lines; i++)
      body += " @L line";
    std::snprintf(message_text + at, TXT_TOPIC_POOL_MAX - at, "%s", body.c_str());
    message_text_length = at + (int32_t)body.size() + 1;
    message_topics[topic].body = at;
    settings.career_rank = 2;
    settings.custom_play = 0;
    settings.career_mission_id = 3;
    window_id = WINDOW_MISSION_CHOICE;
    frontStartMission();
    window_id = WINDOW_BRIEFING;
    briefing_mission_started = 1; // the mission runs already
    full_redraw = 1;
    uiDrawWindowBackground(0);
  };
  show(20);
  EXPECT_EQ(rich_line_count, 20);
  EXPECT_EQ(rich_scroll_max, 6);
  EXPECT_EQ(message_scroll_down_button[0].enabled, 1);
  // The down button at the panel's right, 214 pixels below the up button.
  const int32_t x = front_origin_x + 544 + 10, y = front_origin_y + 366 + 10;
  uit::mouse(x, y);
  frontHandleBriefing();
  uit::leftPress(x, y);
  frontHandleBriefing();
  EXPECT_EQ(help_scroll_line, 1);
  show(10);
  EXPECT_EQ(rich_scroll_max, 0);
  EXPECT_EQ(message_scroll_up_button[0].enabled, 0);
  EXPECT_EQ(help_scroll_line, 0) << "a new briefing starts at its first line";
  message_topics[topic] = kept;
  message_text_length = length;
}

} // namespace
