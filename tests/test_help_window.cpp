// test_help_window.cpp: the message and help window and the message list over a city started
// from the kit's data, run frame by frame with the mouse: help topics from the Help menu, their
// links, back and scrolling; messages the city posts popping up with their date, family and
// request lines and their buttons (go to the place, an advisor); the video layout; the list's
// rows opened and deleted. QZ_SCENE_DIR=DIR keeps the frames there as help_LANG_STEP.png.
#include <cstdlib>
#include <string>

#include "figures/form.h"
#include "engine/vid.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "sim/city.h"
#include "sim/city_fire.h"
#include "sim/event.h"
#include "sim/msg.h"
#include "sim/sim.h"
#include "sim/store.h"
#include "ui/menu.h"
#include "ui/side.h"
#include "ui_fixture.h"

namespace {

constexpr int OX = 80, OY = 60;              // the dialogs' area at 800 x 600
constexpr int MESSAGE_X = OX + 80, MESSAGE_Y = OY + 64; // the kit's dated messages: 30 x 20 blocks
constexpr int MESSAGE_W = 480, MESSAGE_H = 320;
constexpr int32_t TYPE_UPRISING = 22; // the message of an uprising, with the army's number

class HelpWindow : public uit::KitCityTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    KitCityTest::SetUp();
    startCity(GetParam(), "river40.map");
    std::snprintf(settings.player_name, sizeof settings.player_name, "Marcus");
    frames(3);
  }
  void frames(int n, int x = 300, int y = 300) {
    for (int i = 0; i < n; i++)
      frame(x, y, 0);
  }
  void keep(const char* step) {
    if (const char* dir = std::getenv("QZ_SCENE_DIR")) {
      const std::string path = std::string(dir) + "/help_" + GetParam() + "_" + step + ".png";
      platWritePng(path.c_str(), screen().pixels.data(), 800, 600, 1600, 0x555);
    }
  }
  // A left press with a frame of its own, then the release.
  void press(int x, int y) {
    frame(x, y, 1);
    frame(x, y, 0);
  }
  // The Help menu's item (0 Help, 3 About) chosen with the mouse.
  void helpMenu(int item) {
    const menu_title& t = game_menu_bar[2];
    press(t.x_start + 4, t.y + 4);
    ASSERT_EQ(window_id, WINDOW_TOP_MENU);
    const int x = t.x_start + 20, y = t.y + menu_help_items[item].y_offset + 30 + 5;
    frame(x, y, 0);
    press(x, y);
  }
  // The middle of the first link box to the topic; fails when there is none.
  std::pair<int, int> linkTo(int32_t topic) {
    for (int i = 0; i < help_link_count; i++)
      if (help_links[i].topic == topic)
        return {(help_links[i].x1 + help_links[i].x2) / 2, (help_links[i].y1 + help_links[i].y2) / 2};
    ADD_FAILURE() << "no link to topic " << topic;
    return {0, 0};
  }
  int windowWidth() { return message_topics[help_topic].width_blocks * 16; }
  int windowHeight() { return message_topics[help_topic].height_blocks * 16; }
  // The pixels of a w x h block of the screen.
  std::vector<uint16_t> block(int x, int y, int w, int h) {
    std::vector<uint16_t> out;
    for (int j = 0; j < h; j++)
      for (int i = 0; i < w; i++)
        out.push_back(screen().at(x + i, y + j));
    return out;
  }
  std::pair<int32_t, int32_t> camera() { return {map_view.camera_x, map_view.camera_y}; }
  std::pair<int32_t, int32_t> cameraFor(int32_t tile) {
    const map_view_state saved = map_view;
    const int32_t edge = mouse_at_edge;
    viewCentreOn(tile);
    std::pair<int32_t, int32_t> c = camera();
    map_view = saved;
    mouse_at_edge = edge;
    return c;
  }
  // Runs simulation ticks until the message window opens (at most n).
  // After the view was centred the frame takes the mouse from the cursor, as at a screen edge;
  // the test's mouse stays where the test puts it.
  void goTo(int x, int y) {
    map_view.camera_x = map_view.camera_y = 0;
    press(x, y);
    mouse_at_edge = 0;
  }
  void ticksUntilMessage(int n) {
    for (int i = 0; i < n && window_id == WINDOW_CITY; i++)
      sysTick();
  }
};

TEST_P(HelpWindow, HelpTopicsFollowTheirLinksGoBackAndScroll) {
  helpMenu(0);
  ASSERT_EQ(window_id, WINDOW_MESSAGE);
  EXPECT_EQ(help_topic, HELP_TOPIC_MESSAGES);
  EXPECT_EQ(help_return_window, WINDOW_CITY);
  EXPECT_EQ(help_history_count, 0);
  frames(2);
  keep("messages");
  // No back button until a link is followed: its place shows the panel.
  const int back_x = help_x + 16, back_y = help_y + windowHeight() - 36;
  const std::vector<uint16_t> no_back = block(back_x, back_y, 31, 20);
  auto list = linkTo(34);
  press(list.first, list.second);
  EXPECT_EQ(help_topic, 34);
  ASSERT_EQ(help_history_count, 1);
  EXPECT_EQ(help_history[0].topic, HELP_TOPIC_MESSAGES);
  frames(2);
  const int back2_x = help_x + 16, back2_y = help_y + windowHeight() - 36;
  EXPECT_NE(block(back2_x, back2_y, 31, 20), block(back2_x, back2_y - 40, 31, 20)) << "the back button shows";
  keep("list_topic");
  press(back2_x + 10, back2_y + 10);
  EXPECT_EQ(help_topic, HELP_TOPIC_MESSAGES);
  EXPECT_EQ(help_history_count, 0);
  frames(2);
  EXPECT_EQ(block(back_x, back_y, 31, 20), no_back) << "gone again with the history";
  // The close button returns to the city.
  press(help_x + windowWidth() - 38 + 10, help_y + windowHeight() - 36 + 10);
  EXPECT_EQ(window_id, WINDOW_CITY);
  frames(2);

  // About, then the houses page, longer than its panel.
  helpMenu(3);
  ASSERT_EQ(window_id, WINDOW_MESSAGE);
  EXPECT_EQ(help_topic, 0);
  frames(2);
  keep("about");
  auto houses = linkTo(2);
  press(houses.first, houses.second);
  frames(2);
  ASSERT_EQ(help_topic, 2);
  ASSERT_GT(rich_scroll_max, 0);
  keep("houses");
  const int scroll_x = rich_text_x + rich_text_blocks * 16 - 1;
  const int down_y = rich_text_top + rich_panel_blocks * 16 - 26;
  press(scroll_x + 10, down_y + 10);
  EXPECT_EQ(help_scroll_line, 1);
  // The scroll buttons redraw the city under the window, not the side panel; links both.
  button_param1 = 0;
  helpScrollStep();
  EXPECT_EQ(help_scroll_line, 0);
  EXPECT_EQ(full_redraw, 2);
  // The thumb dragged to the strip's end shows the last lines.
  const int thumb_x = rich_text_x + rich_text_blocks * 16 + 10;
  frame(thumb_x, rich_text_top + 40, 1);
  frame(thumb_x, rich_text_top + rich_panel_blocks * 16 - 30, 1);
  EXPECT_EQ(help_scroll_line, rich_scroll_max);
  EXPECT_EQ(rich_thumb_dragging, 1);
  frame(thumb_x, rich_text_top + rich_panel_blocks * 16 - 30, 0);
  frames(2);
  keep("houses_end");
  const int32_t end_line = help_scroll_line;
  auto water = linkTo(3);
  press(water.first, water.second);
  EXPECT_EQ(help_topic, 3);
  EXPECT_EQ(help_scroll_line, 0);
  frames(2);
  keep("water");
  // Back shows the houses page at the line it had.
  press(help_x + 16 + 10, help_y + windowHeight() - 36 + 10);
  EXPECT_EQ(help_topic, 2);
  frames(2);
  EXPECT_EQ(help_scroll_line, end_line);
  EXPECT_EQ(help_history_count, 1);
}

TEST_P(HelpWindow, ABodyOneLineLongerThanItsPanelScrollsByOneLine) {
  // Topic 7 has no layout in the kit: it gets the houses page's window and a body of its own.
  message_topics[7] = message_topics[2];
  const int32_t length = message_text_length, at = length + 1;
  auto setBody = [&](int lines) {
    std::string body = "line";
    for (int i = 1; i < lines; i++)
      body += " @L line";
    std::snprintf(message_text + at, TXT_TOPIC_POOL_MAX - at, "%s", body.c_str());
    message_text_length = at + (int32_t)body.size() + 1;
    message_topics[7].body = at;
    helpOpenTopic(7, 0);
    frames(2);
  };
  setBody(3);
  EXPECT_EQ(rich_scroll_max, 0);
  const int32_t shown = rich_lines_shown;
  setBody(shown + 1);
  EXPECT_EQ(rich_line_count, shown + 1);
  EXPECT_EQ(rich_scroll_max, 1);
  message_topics[7] = {};
  message_text_length = length;
}

TEST_P(HelpWindow, MessagesOfTheCityPopUpWithTheirLinesAndButtons) {
  // A fire: a prefecture at the fire's edge burns at its next turn and its message pops up.
  int32_t id = 0;
  int32_t tile = 0;
  for (int y = 10; y < 30 && !id; y++)
    for (int x = 10; x < 30 && !id; x++) {
      conPlace(city_index, 0, x, y, x, y, BUILDING_PREFECTURE);
      id = map_building_id[mapOffset(x, y)];
      tile = mapOffset(x, y);
    }
  ASSERT_GT(id, 0);
  buildings[id].alive = BUILDING_STATE_IN_USE;
  buildings[id].fire_risk = CITY_FIRE_RISK;
  message_cooldowns[MSG_COOLDOWN_FIRE] = 0;
  ticksUntilMessage(50 * 16 * 4);
  ASSERT_EQ(window_id, WINDOW_MESSAGE);
  EXPECT_EQ(help_topic, msgDefinitionIndex(MESSAGE_FIRE));
  EXPECT_EQ(help_message_param1, BUILDING_PREFECTURE);
  EXPECT_EQ(help_message_param2, tile);
  frames(2);
  keep("fire");
  // The date line and the family line are drawn in the inner panel, the go-to button beside it.
  EXPECT_GT(screen().countNot(0), 0);
  const std::vector<uint16_t> goto_picture = block(help_x + 64, rich_text_top + 36, 27, 27);
  EXPECT_NE(goto_picture, block(help_x + 64, rich_text_top + 100, 27, 27));
  goTo(help_x + 64 + 10, rich_text_top + 36 + 10);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(camera(), cameraFor(tile));
  frames(8);

  scenario& s = scenario_active;
  // The emperor's request 1 (its index in the second parameter): the request line shows it, not
  // request 0; the extra button opens the imperial advisor.
  s.request_resource[0] = RESOURCE_VEGETABLES;
  s.request_amount[0] = 77;
  s.request_resource[1] = RESOURCE_WHEAT;
  s.request_amount[1] = 12;
  s.request_year[1] = (int16_t)(year - s.start_year);
  s.request_month[1] = (uint8_t)month;
  s.request_state[1] = 0;
  s.request_visible[1] = 0;
  s.request_months_left[1] = 24;
  eventUpdateRequests();
  ASSERT_EQ(window_id, WINDOW_MESSAGE);
  EXPECT_EQ(help_topic, msgDefinitionIndex(MESSAGE_REQUEST_GOODS));
  EXPECT_EQ(help_message_param2, 1);
  frames(2);
  keep("request");
  const int line_y = rich_text_top + 86 + text_line_y;
  const std::vector<uint16_t> line = block(rich_text_x, line_y - 5, 400, 24);
  s.request_amount[0] = 55;
  full_redraw = 1;
  frames(1);
  EXPECT_EQ(block(rich_text_x, line_y - 5, 400, 24), line) << "request 0 is not shown";
  s.request_amount[1] = 99;
  full_redraw = 1;
  frames(1);
  EXPECT_NE(block(rich_text_x, line_y - 5, 400, 24), line);
  EXPECT_EQ(message_popup_category, 4);
  press(MESSAGE_X + 16 + 10, MESSAGE_Y + MESSAGE_H - 36 + 10);
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
  EXPECT_EQ(advisor_current, 3);
  EXPECT_EQ(message_popup_category, 0);
  rightClick(300, 300); // the advisors close
  ASSERT_EQ(window_id, WINDOW_CITY);
  frames(8);

  // An uprising: at once its message goes to the tile the army entered by; once the army has
  // taken its place, the message opened from the list goes to the army.
  s.invasion_type[0] = INVASION_TYPE_UPRISING;
  s.invasion_year[0] = (int16_t)(year - s.start_year);
  s.invasion_month[0] = (uint8_t)month;
  s.invasion_amount[0] = 6;
  s.invasion_entry[0] = 0;
  s.invasion_attack[0] = 0;
  milInvasionsMonthly();
  ASSERT_EQ(window_id, WINDOW_MESSAGE);
  EXPECT_EQ(help_topic, msgDefinitionIndex(TYPE_UPRISING));
  const int32_t entry = help_message_param2, invasion = help_message_param1;
  ASSERT_GT(entry, 0);
  frames(2);
  keep("uprising");
  goTo(help_x + 64 + 10, rich_text_top + 36 + 10);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(camera(), cameraFor(entry));
  // The army marches off: its formation stands a few tiles further.
  int32_t marching = 0;
  for (int32_t f = 1; f < FORMATION_COUNT && !marching; f++)
    if (formations[f].in_use && formations[f].invasion_id == invasion)
      marching = f;
  ASSERT_GT(marching, 0);
  const int32_t entry_x = (entry - map_view.map_start) % MAP_GRID_SIZE;
  const int32_t entry_y = (entry - map_view.map_start) / MAP_GRID_SIZE;
  formations[marching].x = (uint8_t)(entry_x > 10 ? entry_x - 6 : entry_x + 6);
  formations[marching].y = (uint8_t)(entry_y > 10 ? entry_y - 4 : entry_y + 4);
  const int32_t army = formInvasionTile(invasion);
  ASSERT_EQ(army, mapOffset(formations[marching].x, formations[marching].y));
  msgOpenList();
  frames(2);
  int32_t row = 0;
  while (row < MSG_LIST_ROWS && city_messages[row].type != TYPE_UPRISING)
    row++;
  ASSERT_LT(row, MSG_LIST_ROWS);
  button_param1 = row;
  msgListOpenRow();
  frames(2);
  goTo(help_x + 64 + 10, rich_text_top + 36 + 10);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(camera(), cameraFor(army));
  frames(8);

}

TEST_P(HelpWindow, AMessageWithAVideoPlaysItInItsFrame) {
  message_popup_wanted = 1;
  msgPost(MESSAGE_DATED_EVENT, 0, 0);
  EXPECT_EQ(help_has_video, 1);
  EXPECT_EQ(video_request, 1) << "the file is there";
  frame(300, 300, 0);
  EXPECT_EQ(window_id, WINDOW_VIDEO);
  EXPECT_EQ(video_return_window, WINDOW_MESSAGE);
  frames(5);
  keep("video");
  // The close button stays live during the video and ends it.
  press(OX + 32 + 372 + 10, OY + 28 + 410 + 10);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(help_has_video, 0);
  EXPECT_EQ(video_playing, 0);
  // Opened from the list, the same message uses the normal layout.
  msgOpenList();
  frames(2);
  button_param1 = 0;
  msgListOpenRow();
  EXPECT_EQ(window_id, WINDOW_MESSAGE);
  EXPECT_EQ(help_has_video, 0);
  frames(2);
  keep("video_from_list");
}

TEST_P(HelpWindow, TheListShowsReadAndUnreadMessagesOpensAndDeletesThem) {
  // Three messages that did not pop up (unread) and one that did (read).
  msgPost(38, 0, 0);
  msgPost(MESSAGE_LABOR_SHORTAGE, 0, 0);
  message_popup_wanted = 1;
  msgPost(MESSAGE_GRANARY_FILLED, 0, 0);
  ASSERT_EQ(window_id, WINDOW_MESSAGE);
  helpClose();
  msgPost(39, 0, 0);
  frames(3);
  // The side panel's messages button.
  press(side_panel_x1 + 63 + 10, 24 + 421 + 10);
  ASSERT_EQ(window_id, WINDOW_MESSAGE_LIST);
  frames(2, OX + 300, OY + 400);
  keep("list");
  ASSERT_EQ(city_message_count, 4);
  // Newest first: 39, granary (read), labour, 38. The envelopes of unread rows stand at the
  // inner panel's x + 8, of read ones at x + 12.
  const int inner_x = OX + 16, inner_y = OY + 112;
  EXPECT_EQ(city_messages[0].type, 39);
  EXPECT_EQ(city_messages[1].is_read, 1);
  auto envelope = [&](int row, int dx) { return block(inner_x + dx, inner_y + 6 + 20 * row, 24, 16); };
  EXPECT_EQ(envelope(2, 8), envelope(0, 8)) << "unread envelopes";
  EXPECT_EQ(envelope(3, 8), envelope(0, 8));
  EXPECT_NE(envelope(1, 12), envelope(0, 8)) << "the read one's picture";
  EXPECT_NE(envelope(1, 8), envelope(0, 8)) << "and its place";
  // A left click on the last row opens it: read, in the message window, which returns to the list.
  press(inner_x + 100, inner_y + 4 + 20 * 3 + 8);
  ASSERT_EQ(window_id, WINDOW_MESSAGE);
  EXPECT_EQ(help_topic, msgDefinitionIndex(38));
  EXPECT_EQ(city_messages[3].is_read, 1);
  frames(2);
  press(MESSAGE_X + MESSAGE_W - 38 + 10, MESSAGE_Y + MESSAGE_H - 36 + 10);
  EXPECT_EQ(window_id, WINDOW_MESSAGE_LIST);
  // A right click on the first row deletes it; a right click beside the rows closes the list.
  frame(inner_x + 100, inner_y + 4 + 8, 2);
  frame(inner_x + 100, inner_y + 4 + 8, 0);
  EXPECT_EQ(window_id, WINDOW_MESSAGE_LIST);
  EXPECT_EQ(city_message_count, 3);
  EXPECT_EQ(city_messages[0].type, MESSAGE_GRANARY_FILLED);
  frames(2, OX + 300, OY + 400);
  keep("list_deleted");
  frame(OX + 300, OY + 60, 2);
  frame(OX + 300, OY + 60, 0);
  EXPECT_EQ(window_id, WINDOW_CITY);
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpWindow, ::testing::Values("zh", "en"));

} // namespace
