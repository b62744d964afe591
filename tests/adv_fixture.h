// adv_fixture.h: the advisors' tests: the kit's data set with the runner's farming town on the
// coast map grown for two years and saved (the fixture city), the texts a page draws recorded with
// their positions, and the pages opened and drawn as window 7 draws them.
#pragma once

#include <string>
#include <vector>

#include "coast_maps.h"
#include "engine/log.h"
#include "engine/txt.h"
#include "info/adv.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "town_script.h"
#include "ui_fixture.h"

namespace advt {

// One string drawn, at its position relative to the page origin.
struct drawn_text {
  std::string text;
  int x, y, font;
};
inline std::vector<drawn_text> drawn;
inline void recordText(const char* s, int32_t x, int32_t y, int32_t font) {
  drawn.push_back({s, x - advisor_origin_x, y - advisor_origin_y, font});
}

// The digits the text routines write for a value (none for ten digits and more).
inline std::string digits(int32_t v) {
  txtFormatInt(v, 0, 0);
  return number_buffer;
}
// The string txtDrawNumber draws for a number without a prefix.
inline std::string number(int32_t v, const std::string& suffix = "") { return "@" + digits(v) + suffix; }
// The number part txtDrawCount draws before its word.
inline std::string count(int32_t v) {
  return (v < 0 ? "-" : " ") + digits(v == INT32_MIN ? INT32_MAX : v < 0 ? -v : v) + " ";
}
// A game text as txtGet gives it.
inline std::string item(int32_t group, int32_t i) {
  txtGet(group, i);
  return text_current ? text_current : "";
}

class AdvTest : public uit::KitDataUiTest {
protected:
  static void SetUpTestSuite() {
    uit::KitDataUiTest::SetUpTestSuite();
    if (!ready_)
      return;
    // The farming town with its fort, two years after its founding.
    town_ready_ = qzt::writeCalmCoastMap(folder_->path());
    qzt::writeText(*folder_ / "town.txt", qzt::coastTownScript());
    qzt::RunResult r = qzt::run({qzt::binary("qzsim"), "--data", folder_->str(), "--map", (*folder_ / "calm.map").string(),
                                 "--script", (*folder_ / "town.txt").string(), "--ticks", "0", "--save",
                                 (*folder_ / "town.sav").string()},
                                folder_->path());
    town_ready_ = town_ready_ && r.exit_code == 0;
  }
  void SetUp() override {
    uit::KitDataUiTest::SetUp();
    ASSERT_EQ(modelLoad(), 1);
    saved_game_type_ = game_type;
    game_type = 2;
    drawn.clear();
    // The image and arrow buttons keep their countdowns in their records.
    for (image_button* b : {&advisor_help_button[0], &festival_buttons[0], &festival_buttons[1], &festival_buttons[2],
                            &festival_buttons[3]})
      b->press_countdown = b->hover_countdown = 0;
    for (arrow_button* b : {&labor_wage_arrows[0], &labor_wage_arrows[1], &finance_tax_arrows[0], &finance_tax_arrows[1]})
      b->press_countdown = b->repeat_count = 0;
  }
  void TearDown() override {
    txt_draw_observer = nullptr;
    game_type = saved_game_type_;
    uit::KitDataUiTest::TearDown();
  }
  void loadTown() {
    ASSERT_TRUE(town_ready_) << "the runner did not write the town";
    ASSERT_EQ(saveReadGame("town.sav"), 0);
  }
  // advOpen on the advisor, then the window drawn once with its texts recorded.
  void open(int32_t advisor) {
    button_param1 = advisor;
    advOpen();
    ASSERT_EQ(window_id, WINDOW_ADVISORS);
    draw();
  }
  // The current window's background (a full redraw) and foreground, with the texts recorded.
  void draw() {
    drawn.clear();
    txt_draw_observer = recordText;
    uiDrawWindowBackground(1);
    uiDrawWindowForeground();
    txt_draw_observer = nullptr;
  }
  // The string drawn exactly at (x, y) of the page; "" when none.
  static std::string at(int x, int y) {
    for (const drawn_text& d : drawn)
      if (d.x == x && d.y == y)
        return d.text;
    return "";
  }
  static const drawn_text* find(int x, int y) {
    for (const drawn_text& d : drawn)
      if (d.x == x && d.y == y)
        return &d;
    return nullptr;
  }
  // The string drawn on row y starting in [x, x + width) (a centred text); "" when none.
  static std::string in(int x, int y, int width) {
    for (const drawn_text& d : drawn)
      if (d.y == y && d.x >= x && d.x < x + width)
        return d.text;
    return "";
  }
  // The first string drawn after the one at (x, y) on the same row (end to end); "" when none.
  static std::string after(int x, int y) {
    for (size_t i = 0; i + 1 < drawn.size(); i++)
      if (drawn[i].x == x && drawn[i].y == y && drawn[i + 1].y == y)
        return drawn[i + 1].text;
    return "";
  }
  // The text drawn wrapped from (x, y): the lines drawn one after another at x from y on, joined,
  // begin with it (the breaks drop their spaces).
  static bool wrappedAt(int x, int y, const std::string& text) {
    std::string joined;
    for (size_t i = 0; i < drawn.size(); i++) {
      if (drawn[i].x != x || drawn[i].y != y)
        continue;
      for (size_t j = i; j < drawn.size() && drawn[j].x == x && drawn[j].y >= y; j++)
        joined += drawn[j].text;
      break;
    }
    auto squeeze = [](const std::string& t) {
      std::string out;
      for (char c : t)
        if (c != ' ')
          out += c;
      return out;
    };
    const std::string a = squeeze(joined), b = squeeze(text);
    return !b.empty() && a.compare(0, b.size(), b) == 0;
  }
  city_record& city() { return cityPlayed(); }

  static inline bool town_ready_ = false;
  int32_t saved_game_type_ = 0;
};

} // namespace advt
