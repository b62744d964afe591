// test_help_window.cpp: the message and help window, the message list and the tooltips over a
// city started from the kit's data, run frame by frame: help topics from the Help menu with their
// links, back and scrolling; messages posted by the city popping up with their date, family line,
// request line and buttons; the video layout; the list's rows; tooltips after their pause.
// QZ_SCENE_DIR=DIR keeps the frames there as help_LANG_STEP.png.
#include <cstdlib>
#include <string>

#include "figures/form.h"
#include "info/adv.h"
#include "map/map.h"
#include "sim/city.h"
#include "sim/msg.h"
#include "ui/menu.h"
#include "ui_fixture.h"
#include "view/ovl.h"

namespace {

constexpr int OX = 80, OY = 60; // the dialogs' area at 800 x 600

class HelpWindow : public uit::KitCityTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    KitCityTest::SetUp();
    startCity(GetParam(), "coast60.map");
    settings.tooltip_level = 2;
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
  // The middle of the first link box to the topic, or (-1, -1).
  std::pair<int, int> linkTo(int32_t topic) {
    for (int i = 0; i < help_link_count; i++)
      if (help_links[i].topic == topic)
        return {(help_links[i].x1 + help_links[i].x2) / 2, (help_links[i].y1 + help_links[i].y2) / 2};
    return {-1, -1};
  }
  void post(int32_t type, int32_t p1, int32_t p2) {
    message_popup_wanted = 1;
    msgPost(type, p1, p2);
  }
};

TEST_P(HelpWindow, Scenes) {
  menuAbout();
  frames(3);
  keep("about");
  auto link = linkTo(2);
  ASSERT_GE(link.first, 0);
  click(link.first, link.second);
  frames(3);
  keep("houses");
  helpBack();
  frames(3);
  keep("back");
  helpClose();
  frames(3);

  scenario_active.request_resource[0] = 1;
  scenario_active.request_amount[0] = 12;
  scenario_active.request_months_left[0] = 24;
  post(28, 0, 0);
  frames(3);
  keep("request");
  helpClose();
  frames(8);
  post(12, 55, mapOffset(20, 20));
  frames(3);
  keep("fire");
  helpClose();
  frames(8);
  post(64, 0, 0);
  frames(30);
  keep("video");
  helpClose();
  frames(8);
  msgOpenList();
  frames(3, OX + 100, OY + 112 + 10);
  keep("list");
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpWindow, ::testing::Values("zh", "en"));

} // namespace
