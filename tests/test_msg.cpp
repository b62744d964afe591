// test_msg.cpp: the city message log: posting, popups opened at once or queued for the city
// window, a full log and a full queue, sorting, the list window's rows and the go-to-problem
// cycle.
#include <gtest/gtest.h>

#include "engine/gfx.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "engine/vid.h"
#include "map/map.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "sim/msg.h"
#include "sim/sim.h"
#include "ui/ui_window.h"
#include "view/view.h"

#include <cstring>

namespace {

constexpr int32_t TYPE_PROBLEM = 12;      // topic 111
constexpr int32_t TYPE_PLAIN = 40;        // topic 139
constexpr int32_t TYPE_INVASION = 23;     // topic 122

class MsgTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(platInit("headless"), 1);
    std::memset(message_topics, 0, sizeof(message_topics));
    message_topics[msgDefinitionIndex(TYPE_PROBLEM)].sub_kind = 1;
    message_topics[msgDefinitionIndex(TYPE_INVASION)].sub_kind = 7;
    message_topics[msgDefinitionIndex(TYPE_INVASION)].urgent = 1;
    msgClearAll();
    message_popup_wanted = 0;
    window_id = WINDOW_CITY;
    year = -300;
    month = 4;
    video_request = 0;
  }
  void TearDown() override { platShutdown(); }

  // A 160 x 160 map in the view, so that centring on a tile moves the camera.
  static void viewOnLargeMap() {
    mapSetPlayableBlock(160, 160);
    for (auto& cell : map_image_id)
      cell = 100;
    gfxSetScreenSize(800, 600);
    viewLayoutSidebarExpanded();
    viewBuildGrid(0);
  }
  // The camera that centring on the tile gives, the camera left as it was.
  static std::pair<int32_t, int32_t> cameraFor(int32_t tile) {
    const map_view_state saved = map_view;
    viewCentreOn(tile);
    std::pair<int32_t, int32_t> camera{map_view.camera_x, map_view.camera_y};
    map_view = saved;
    return camera;
  }
  static std::pair<int32_t, int32_t> camera() { return {map_view.camera_x, map_view.camera_y}; }

  void post(int32_t type, int32_t p1 = 0, int32_t p2 = 0, int popup = 0) {
    message_popup_wanted = popup;
    msgPost(type, p1, p2);
  }
};

TEST_F(MsgTest, TopicsOfTypes) {
  EXPECT_EQ(msgDefinitionIndex(1), 100);
  EXPECT_EQ(msgDefinitionIndex(50), 149);
  EXPECT_EQ(msgDefinitionIndex(51), 250);
  EXPECT_EQ(msgDefinitionIndex(121), 320);
  const struct {
    int32_t type, category;
  } categories[] = {{21, 0}, {22, 5}, {27, 5}, {28, 4}, {35, 4}, {36, 1}, {37, 1}, {38, 0},
                    {49, 3}, {50, 3}, {101, 0}, {102, 6}, {104, 6}, {105, 0}};
  for (const auto& c : categories) {
    msgSetPopupCategory(c.type);
    EXPECT_EQ(message_popup_category, c.category) << c.type;
  }
}

TEST_F(MsgTest, PostingLogsTheEntryWithItsDate) {
  post(TYPE_PLAIN, 1234, 56);
  const city_message& m = city_messages[0];
  EXPECT_EQ(m.type, TYPE_PLAIN);
  EXPECT_EQ(m.param1, 1234);
  EXPECT_EQ(m.param2, 56);
  EXPECT_EQ(m.year, -300);
  EXPECT_EQ(m.month, 4);
  EXPECT_EQ(m.sequence, 0);
  EXPECT_EQ(m.is_read, 0);
  EXPECT_EQ(city_message_count, 1);
  EXPECT_EQ(last_posted_message, 0);
  EXPECT_EQ(alert_messages, 0);
  post(TYPE_PROBLEM, 0, 9000);
  EXPECT_EQ(city_messages[1].sequence, 1);
  EXPECT_EQ(alert_messages, 1) << "a problem message";
  EXPECT_EQ(city_message_sequence, 2);
  // A poster that silenced the sound gets it back for the next message.
  message_sound_allowed = 0;
  post(TYPE_PLAIN);
  EXPECT_EQ(message_sound_allowed, 1);
}

TEST_F(MsgTest, PopupOpensInTheCityAndWaitsElsewhere) {
  post(TYPE_INVASION, 3, 0, 1);
  EXPECT_EQ(message_shown_slot, 0);
  EXPECT_EQ(message_current_topic, msgDefinitionIndex(TYPE_INVASION));
  EXPECT_EQ(city_messages[0].is_read, 1);
  EXPECT_EQ(help_message_param1, 3);
  EXPECT_EQ(message_popup_delay, 5);
  EXPECT_EQ(message_popup_wanted, 0);

  // Posted while the advisors show: queued until the city window shows, then at least five
  // city frames after the last popup, in posting order.
  window_id = WINDOW_ADVISORS;
  post(TYPE_PLAIN, 7, 0, 1);
  post(TYPE_PROBLEM, 8, 0, 1);
  EXPECT_EQ(city_messages[1].is_read, 0);
  EXPECT_EQ(message_popup_queue[0], 2) << "sequence + 1";
  EXPECT_EQ(message_popup_queue[1], 3);
  msgShowNextPending();
  EXPECT_EQ(message_shown_slot, 0) << "nothing opens outside the city window";
  window_id = WINDOW_CITY;
  for (int frame = 0; frame < 5; frame++) {
    msgShowNextPending();
    EXPECT_EQ(message_shown_slot, 0) << frame;
  }
  msgShowNextPending();
  EXPECT_EQ(message_shown_slot, 1);
  EXPECT_EQ(help_message_param1, 7);
  EXPECT_EQ(message_popup_wanted, 0);
  for (int frame = 0; frame < 5; frame++)
    msgShowNextPending();
  EXPECT_EQ(message_shown_slot, 1);
  msgShowNextPending();
  EXPECT_EQ(message_shown_slot, 2);
  EXPECT_EQ(message_popup_queue[0], 0);
  EXPECT_EQ(message_popup_queue[1], 0);

  // A queued message whose entry was deleted meanwhile is skipped.
  window_id = WINDOW_ADVISORS;
  post(TYPE_PLAIN, 9, 0, 1);
  city_messages[3].type = 0;
  window_id = WINDOW_CITY;
  for (int frame = 0; frame < 7; frame++)
    msgShowNextPending();
  EXPECT_EQ(message_shown_slot, 2);
}

TEST_F(MsgTest, FullLogAndFullQueueDropWhatDoesNotFit) {
  window_id = WINDOW_ADVISORS;
  for (int i = 0; i < 25; i++)
    post(TYPE_PLAIN, i, 0, 1);
  EXPECT_EQ(city_message_count, 25) << "a full queue loses the popup, not the entry";
  EXPECT_EQ(message_popup_queue[0], 1) << "the first posting's popup waits too";
  EXPECT_EQ(message_popup_queue[19], 20);
  window_id = WINDOW_CITY;
  msgShowNextPending();
  EXPECT_EQ(message_shown_slot, 0);
  EXPECT_EQ(city_messages[0].is_read, 1);
  for (int i = 25; i < MSG_LOG_SIZE; i++)
    post(TYPE_PLAIN, i);
  EXPECT_EQ(msgFindFreeSlot(), -1);
  const int32_t sequence = city_message_sequence;
  message_popup_wanted = 1;
  msgPost(TYPE_PROBLEM, 1, 2);
  EXPECT_EQ(city_message_sequence, sequence);
  EXPECT_EQ(city_message_count, MSG_LOG_SIZE);
  EXPECT_EQ(message_popup_wanted, 1) << "not even the popup request changes";
  EXPECT_EQ(alert_messages, 0);
}

TEST_F(MsgTest, SortPutsTheNewestFirstAndTheListDeletesRows) {
  for (int i = 0; i < 15; i++)
    post(TYPE_PLAIN, i);
  city_messages[3].type = 0; // a gap
  msgSortLog();
  EXPECT_EQ(city_message_count, 14);
  EXPECT_EQ(message_list_scroll_max, 4);
  EXPECT_EQ(city_messages[0].param1, 14);
  EXPECT_EQ(city_messages[13].param1, 0);
  EXPECT_EQ(city_messages[14].type, 0);
  for (int i = 0; i + 1 < 14; i++)
    EXPECT_GT(city_messages[i].sequence, city_messages[i + 1].sequence);

  // Scrolled to the end, deleting the last visible row moves the view up by one row.
  button_param1 = 1;
  for (int i = 0; i < 10; i++)
    msgListArrow();
  EXPECT_EQ(message_list_scroll, 4);
  button_param1 = 9;
  msgListDeleteRow();
  EXPECT_EQ(city_message_count, 13);
  EXPECT_EQ(message_list_scroll_max, 3);
  EXPECT_EQ(message_list_scroll, 3);
  // Opening a row marks it read and shows its values.
  button_param1 = 0;
  msgListOpenRow();
  EXPECT_EQ(message_shown_slot, 3);
  EXPECT_EQ(city_messages[3].is_read, 1);
  EXPECT_EQ(help_message_param1, city_messages[3].param1);
  // Rows past the end do nothing but remember the row.
  message_list_scroll = 0;
  msgSortLog();
  button_param1 = 0;
  for (int i = 0; i < 20; i++)
    msgListArrow();
  EXPECT_EQ(message_list_scroll, 0);
}

TEST_F(MsgTest, GoToProblemVisitsNewestToOldestAndStartsAgainAfterAPause) {
  year = -301;
  post(TYPE_PROBLEM, 0, 5000); // last year
  post(TYPE_PLAIN, 0, 6000);
  post(TYPE_PROBLEM, 0, 7000);
  year = -302;
  post(TYPE_PROBLEM, 0, 1000); // too old
  year = -300;
  post(TYPE_PROBLEM, 0, 8000); // this year
  post(TYPE_INVASION, 4, 0);   // no army carries its number: no location
  platHeadlessAdvanceMs(20000);
  viewOnLargeMap();
  const int32_t expect[] = {8000, 7000, 5000, 8000};
  for (int32_t tile : expect) {
    window_id = WINDOW_ADVISORS;
    msgGoToProblemPressed();
    EXPECT_EQ(alert_messages, 3);
    EXPECT_EQ(camera(), cameraFor(tile)) << tile;
    EXPECT_EQ(window_id, WINDOW_CITY);
    platHeadlessAdvanceMs(1000);
  }
  msgGoToProblemPressed(); // within 3 seconds: the next, the middle one
  EXPECT_EQ(camera(), cameraFor(7000));
  platHeadlessAdvanceMs(4000);
  msgGoToProblemPressed(); // after a pause: the newest again
  EXPECT_EQ(camera(), cameraFor(8000));

  // The message window's button goes to the shown message's tile, or only back to the city.
  map_view.camera_x = map_view.camera_y = 0;
  message_shown_slot = 0;
  msgSortLog();
  msgGoToLocation(); // the newest, the invasion, has no location: the camera stays
  EXPECT_EQ(camera(), std::make_pair(0, 0));
  message_shown_slot = 1; // the problem at 8000
  msgGoToLocation();
  EXPECT_EQ(camera(), cameraFor(8000));
  message_shown_slot = 0;
  city_messages[0].param2 = -5;
  map_view.camera_x = map_view.camera_y = 3;
  window_id = WINDOW_ADVISORS;
  msgGoToLocation();
  EXPECT_EQ(map_view.camera_y, 3);
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(MsgTest, ClearAllEmptiesTheLogAndItsState) {
  window_id = WINDOW_ADVISORS;
  post(TYPE_PROBLEM, 1, 2, 1);
  message_cooldowns[3] = 5;
  msgClearAll();
  EXPECT_EQ(msgFindFreeSlot(), 0);
  EXPECT_EQ(city_message_count, 0);
  EXPECT_EQ(city_message_sequence, 0);
  EXPECT_EQ(last_posted_message, -1);
  EXPECT_EQ(message_popup_queue[0], 0);
  EXPECT_EQ(message_cooldowns[3], 0);
  EXPECT_EQ(alert_messages, 0);
  message_cooldowns[2] = 2;
  msgTickCooldowns();
  msgTickCooldowns();
  msgTickCooldowns();
  EXPECT_EQ(message_cooldowns[2], 0);
}

} // namespace
