// test_warn.cpp: on-screen warnings over a game text made for the case: the slots fill in order
// and a sixth warning is lost, the texts come from groups 17 and 19 and are cut at a character
// boundary, the switches that stop them, the reset's positions, the expiry and the windows that
// remove them. (Their drawing on the city view is tested with the kit in test_city_build.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ed.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/gfx.h"
#include "txt_test.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "ui/warn.h"

namespace {

// Group 19 items 0..9 are "W2".."W11"; item 10 (warning 12) is 60 double-byte characters.
std::string group19() {
  std::string s;
  for (int n = 2; n <= 11; n++)
    s += "W" + std::to_string(n) + std::string(1, '\0');
  for (int i = 0; i < 60; i++)
    s += "\xA4\x48";
  s += std::string(1, '\0');
  return s;
}

class Warn : public txtt::TxtDirTest {
protected:
  void SetUp() override {
    TxtDirTest::SetUp();
    static const char orientations[] = "North\0NE\0East\0SE\0South\0SW\0West\0NW";
    put("qz.eng", txtt::makeGameText({{17, std::string(orientations, sizeof orientations)}, {19, group19()}}));
    put("qz_mm.eng", txtt::makeTopics({}));
    ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
    settings.warnings_on = 1;
    settings.paused = 0;
    editor_mode = 0;
    window_id = WINDOW_CITY;
    now_ms = 1000;
    gfxSetScreenSize(800, 600);
    warnResetSlots();
    warning_posted = 0;
  }
  void TearDown() override {
    warnResetSlots();
    window_id = 0;
    now_ms = 0;
    TxtDirTest::TearDown();
  }
  std::vector<int> shown() const {
    std::vector<int> ids;
    for (const warning_slot& s : warning_slots)
      if (s.in_use)
        ids.push_back(s.warning_id);
    return ids;
  }
};

TEST_F(Warn, FiveSlotsFillInOrderAndTheSixthWarningIsLost) {
  for (int n = 3; n <= 8; n++)
    warnShow(n, 0, 0);
  EXPECT_EQ(shown(), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_STREQ(warning_slots[0].text, "W3");
  EXPECT_EQ(warning_slots[0].text_length, 2);
  EXPECT_EQ(warning_slots[4].shown_at, 1000);
  EXPECT_EQ(warning_posted, 1);
  // Freeing a slot lets the next warning in there.
  warning_slots[1].in_use = 0;
  warnShow(9, 0, 0);
  EXPECT_EQ(warning_slots[1].warning_id, 9);
}

TEST_F(Warn, TheOrientationsNameAndTextsCutBetweenCharacters) {
  map_view.map_rotation = 4;
  warnShow(1, 0, 0);
  EXPECT_STREQ(warning_slots[0].text, "South");
  // 120 bytes of double-byte characters: 49 characters fit below the 100-byte field.
  warnShow(12, 0, 0);
  std::string cut;
  for (int i = 0; i < 49; i++)
    cut += "\xA4\x48";
  EXPECT_EQ(warning_slots[1].text_length, 98);
  EXPECT_EQ(std::string(warning_slots[1].text), cut);
  map_view = map_view_state{};
}

TEST_F(Warn, OffSwitchAndTheEditorsSiteWarning) {
  settings.warnings_on = 0;
  warnShow(3, 0, 0);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(warning_posted, 0);
  settings.warnings_on = 1;
  editor_mode = 1;
  warnShow(2, 0, 0);
  warnShow(3, 0, 0);
  EXPECT_EQ(shown(), std::vector<int>{3});
  editor_mode = 0;
}

TEST_F(Warn, ResetPlacesTheSlotsForTheScreenWidth) {
  struct row {
    int width, x;
  } rows[] = {{640, 230}, {800, 310}, {1024, 422}};
  for (const row& r : rows) {
    gfxSetScreenSize(r.width, r.width * 3 / 4);
    warnShow(3, 0, 0);
    warnResetSlots();
    EXPECT_TRUE(shown().empty());
    for (int i = 0; i < WARNING_SLOT_COUNT; i++) {
      EXPECT_EQ(warning_slots[i].x, r.x) << r.width;
      EXPECT_EQ(warning_slots[i].y, 30 + 25 * i);
    }
  }
}

TEST_F(Warn, AWarningGoesAfterFifteenSecondsAndOutsideTheCity) {
  std::vector<uint16_t> pixels(800 * 600, 0);
  back_buffer = pixels.data();
  warnShow(3, 0, 0);
  now_ms = 1000 + WARNING_SHOWN_MS;
  warnDrawAll();
  EXPECT_EQ(warnings_shown, 1);
  EXPECT_EQ(shown(), std::vector<int>{3});
  EXPECT_EQ(ui_anim_state[UI_ANIM_WARNING_FIRST], 4);
  now_ms++;
  warnDrawAll();
  EXPECT_EQ(warnings_shown, 1); // drawn once more in the frame it expires
  EXPECT_TRUE(shown().empty());
  // Raised while another window is open, it is gone at the next frame.
  window_id = WINDOW_ADVISORS;
  warnShow(4, 0, 0);
  warnDrawAll();
  EXPECT_EQ(warnings_shown, 0);
  EXPECT_TRUE(shown().empty());
  back_buffer = nullptr;
}

} // namespace
