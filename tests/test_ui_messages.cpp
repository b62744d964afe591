// test_ui_messages.cpp: the whole program run headless from start-up with clicks only, through
// the main menu's custom scenario row to a city whose scenario holds an uprising and a dated
// message (no win or lose check, so that an empty city survives them): the Help menu's topics
// with a link, the scroll buttons, the thumb and back; the uprising's message popping up and its
// go-to button; the dated message's video in its frame; the message list opening a message and
// deleting one. The windows come from the window log, the rest from the captured frames, in both
// kit languages. QZ_SCENE_DIR=DIR keeps the run's captures there under DIR/LANG.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "qz_test.h"
#include "ui_run.h"

namespace {

namespace fs = std::filesystem;
using capt::Capture;

// The frames at which the scenario's events pop up at game speed 100 (the key "]" at frame 400):
// the uprising in April, the dated message in July. The simulation is deterministic, so a change
// of these frames means the start of a scenario or its calendar changed.
constexpr int UPRISING = 3579, NEWS = 5199;

const std::initializer_list<const char*> SCRIPT = {
    // The Help menu (its third title), its first item: help topic 10; closed by its close button.
    "180 move 170 10", "185 click 170 10", "195 move 180 42", "200 click 180 42", "220 click 660 490",
    // About (item 4): topic 0; its second link (the houses page, at the start of its fourth line).
    "240 click 170 10", "250 move 180 102", "255 click 180 102", "270 move 148 216", "275 click 148 216",
    // The scroll-down button, then the thumb dragged to the strip's end (above the button); back; close.
    "300 click 590 340", "320 ldown 597 215", "323 move 597 320", "326 lup 597 320", "360 click 202 394",
    "380 click 660 490", "400 key ]", "410 move 300 500",
    // The uprising's message: its go-to button.
    "3595 click 234 218", "3605 move 300 500",
    // The dated message after its video: its close button.
    "5415 click 494 508",
    // The side panel's messages button; the second row (the uprising) opened, its go-to button.
    "5435 move 680 458", "5440 click 680 458", "5450 move 300 204", "5455 click 300 204", "5475 click 234 218",
    "5485 move 300 500",
    // The list again: the first row (the dated message) deleted by a right click; a right click
    // beside the rows closes the list.
    "5495 move 680 458", "5500 click 680 458", "5510 move 300 184", "5515 rclick 300 184", "5525 move 300 420",
    "5535 rclick 300 420", "5545 move 300 500",
};

class UiMessages : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    ASSERT_TRUE(qzt::copyKitData(dir_.path(), GetParam()));
    if (!fs::exists(dir_ / "qz.sg2"))
      GTEST_SKIP() << "the data kit writes no image index yet";
    // coast60.map's scenario: an uprising of 8 in its first year, a dated message in its first
    // year, open play.
    std::vector<uint8_t> map = qzt::readFile(dir_ / "coast60.map");
    ASSERT_EQ(map.size(), 211692u);
    const size_t scn = 209968;
    auto put16 = [&](size_t at, int v) {
      map[scn + at] = (uint8_t)v;
      map[scn + at + 1] = (uint8_t)(v >> 8);
    };
    put16(0x0ae, 0); // invasion 0: year offset 0
    put16(0x0d6, 1); // an uprising
    put16(0x0fe, 8); // of 8
    put16(0x126, 0); // from invasion point 0
    put16(0x14e, 0);
    put16(0x3f4, 1); // open play
    put16(0x500, 1); // the dated message, year offset 0
    put16(0x504, 0);
    qzt::writeFile(dir_ / "coast60.map", map.data(), map.size());
  }
  qzt::RunResult run() {
    std::string text;
    for (const char* line : uirun::toTheCity(SCRIPT))
      text += std::string(line) + "\n";
    qzt::writeText(dir_ / "script.txt", text);
    fs::path shots = dir_ / "shots";
    if (const char* keep = std::getenv("QZ_SCENE_DIR"))
      shots = fs::path(keep) / GetParam();
    shots_ = shots;
    return qzt::run({qzt::binary("qz")}, dir_.path(),
                    {{"QZ_PLATFORM", "headless"},
                     {"QZ_FRAMES", "5565"},
                     {"QZ_SCRIPT", (dir_ / "script.txt").string()},
                     {"QZ_CAPTURE", shots.string()},
                     {"QZ_CAPTURE_FRAMES", "170-420,3565-3615,5185-5565"},
                     {"QZ_WINDOW_LOG", (dir_ / "windows.txt").string()},
                     {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}},
                    180);
  }
  Capture at(int frame) { return capt::captureAt(shots_, frame); }
  qzt::ScratchDir dir_{"qz-ui-messages"};
  fs::path shots_;
};

TEST_P(UiMessages, FromStartUpTheMessagesAndHelpWindowsAnswerTheMouse) {
  qzt::RunResult r = run();
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const std::string& line : qzt::readLines(dir_ / "status.txt"))
    EXPECT_EQ(line.find("ERR:"), std::string::npos) << line;

  // The windows from the city on: the top menu and the message window twice (topic 10, then
  // topic 0 with its link, scrolling and back), the city; the uprising's message and the city
  // its go-to button returns to; the dated message's video in the video window and its window
  // again; the list, the uprising opened from it and the city again; the list, closed.
  const capt::WindowLog log = capt::readWindowLog(dir_ / "windows.txt");
  std::vector<int> windows, frames;
  for (size_t i = 0; i < log.frames.size(); i++) {
    if (log.frames[i] >= 162) {
      frames.push_back(log.frames[i]);
      windows.push_back(log.windows[i]);
    }
  }
  const std::vector<int> expected = {1, 3, 5, 1, 3, 5, 1, 5, 1, 5, 19, 5, 1, 17, 5, 1, 17, 1};
  ASSERT_EQ(windows, expected);
  EXPECT_EQ(frames[7], UPRISING);
  EXPECT_EQ(frames[9], NEWS);

  // The houses page: dragged to the strip's end, the thumb stands at its last place (99 pixels
  // down the strip), where it did not stand after the first scroll step.
  const Capture stepped = at(310), dragged = at(340);
  ASSERT_TRUE(stepped.ok() && dragged.ok());
  const int thumb_x = 176 + 16 + 24 * 16 + 6, thumb_end_y = 180 + 26 + 99; // beside the 24-block panel
  EXPECT_FALSE(stepped.same(thumb_x, thumb_end_y, dragged, thumb_x, thumb_end_y, 16, 24));

  // The go-to button moved the view: the city around the message differs before and after.
  const Capture before = at(UPRISING - 4), after = at(UPRISING + 31);
  ASSERT_TRUE(before.ok() && after.ok());
  EXPECT_FALSE(before.same(0, 440, after, 0, 440, 590, 150));

  // The video plays in its frame at (ox + 40, oy + 36): the picture there changes as it runs.
  const Capture early = at(NEWS + 20), later = at(NEWS + 150);
  ASSERT_TRUE(early.ok() && later.ok());
  EXPECT_FALSE(early.same(80 + 40, 60 + 36, later, 80 + 40, 60 + 36, 200, 200));
  EXPECT_TRUE(early.same(80 + 32, 60 + 300, later, 80 + 32, 60 + 300, 416, 10)) << "the window around it stays";

  // The list: two rows, then one after the right click on the first.
  const Capture list = at(5505), deleted = at(5530);
  ASSERT_TRUE(list.ok() && deleted.ok());
  const int row_x = 80 + 16 + 12, row_y = 60 + 112 + 6; // the envelopes of read messages
  EXPECT_TRUE(list.same(row_x, row_y + 20, list, row_x, row_y, 24, 16)) << "two envelopes";
  EXPECT_FALSE(deleted.same(row_x, row_y + 20, list, row_x, row_y + 20, 24, 16)) << "the second row went";
}

INSTANTIATE_TEST_SUITE_P(Languages, UiMessages, ::testing::Values("zh", "en"));

} // namespace
