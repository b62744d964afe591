// test_ui_overlay.cpp: the whole program run headless from start-up with clicks only: to the
// coast map's city, a building of the health menu placed, then the water overlay and the fire
// overlay chosen in the overlay menu (the second from its risks submenu). The windows come from
// the window log, the overlay from the captured frames: the building lies flat in the overlay's
// grey where it stood in its colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "qz_test.h"
#include "ui_run.h"

namespace {

namespace fs = std::filesystem;

// At 800 x 600: the overlay menu's button at the panel's top, its rows 24 pixels apart from
// y 72 left of the panel, the risks submenu beside its third row.
const std::vector<const char*> SCRIPT = uirun::toTheCity({
    "200 move 680 350", "210 ldown 680 350", "213 lup 680 350", // the health category
    "240 move 450 394", "250 ldown 450 394", "253 lup 450 394", // its first row
    "270 move 420 460", "280 ldown 420 460", "283 lup 420 460", // placed on the grass
    "290 move 300 560",
    "300 move 660 39",  "310 ldown 660 39",  "313 lup 660 39",  // the overlay menu
    "330 move 500 108", "340 ldown 500 108", "343 lup 500 108", // its water row
    "350 move 300 560",
    "370 move 660 39",  "380 ldown 660 39",  "383 lup 660 39",  // the overlay menu again
    "400 move 500 132",                                         // the risks row opens its submenu
    "410 move 330 132", "420 ldown 330 132", "423 lup 330 132", // fire
    "430 move 300 560",
});

// A pixel of the building's footprint.
constexpr int SPOT_X = 420, SPOT_Y = 470;

bool green(const uint8_t* p) { return p[1] > p[0] + 60 && p[1] > p[2] + 60; }
bool grey(const uint8_t* p) {
  return std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12 && p[0] > 100;
}

TEST(UiOverlay, TheOverlayMenusChoiceShowsInTheCity) {
  qzt::ScratchDir dir("qz-ui-overlay");
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  if (!fs::exists(dir / "qz.sg2"))
    GTEST_SKIP() << "the data kit writes no image index yet";
  std::string text;
  for (const char* line : SCRIPT)
    text += std::string(line) + "\n";
  qzt::writeText(dir / "script.txt", text);
  qzt::RunResult r = qzt::run({qzt::binary("qz")}, dir.path(),
                              {{"QZ_PLATFORM", "headless"},
                               {"QZ_FRAMES", "460"},
                               {"QZ_SCRIPT", (dir / "script.txt").string()},
                               {"QZ_CAPTURE", (dir / "shots").string()},
                               {"QZ_WINDOW_LOG", (dir / "windows.txt").string()},
                               {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}},
                              120);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const std::string& line : qzt::readLines(dir / "status.txt"))
    EXPECT_EQ(line.find("ERR:"), std::string::npos) << line;

  // The city, the build menu, the city, then the overlay menu twice, each back to the city.
  std::vector<int> windows, frames;
  for (const std::string& line : qzt::readLines(dir / "windows.txt")) {
    int frame = 0, window = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d", &frame, &window), 2) << line;
    frames.push_back(frame);
    windows.push_back(window);
  }
  ASSERT_GE(windows.size(), 7u);
  const std::vector<int> tail(windows.end() - 7, windows.end());
  ASSERT_EQ(tail, (std::vector<int>{1, 6, 1, 8, 1, 8, 1}));
  const size_t n = frames.size();
  const int first_menu = frames[n - 4], water = frames[n - 3], fire = frames[n - 1];

  const fs::path shots = dir / "shots";
  const capt::Capture before = capt::captureAt(shots, first_menu - 1);
  const capt::Capture in_water = capt::captureAt(shots, water + 5);
  const capt::Capture in_fire = capt::captureAt(shots, fire + 5);
  ASSERT_TRUE(before.ok() && in_water.ok() && in_fire.ok());
  EXPECT_FALSE(grey(before.at(SPOT_X, SPOT_Y))) << "the building stands";
  EXPECT_FALSE(green(before.at(SPOT_X, SPOT_Y))) << "the building stands, not the grass";
  EXPECT_TRUE(grey(in_water.at(SPOT_X, SPOT_Y))) << "flat in the water overlay";
  EXPECT_TRUE(grey(in_fire.at(SPOT_X, SPOT_Y))) << "flat in the fire overlay";
  // The grass beside it is the same in all three.
  for (const capt::Capture* c : {&in_water, &in_fire})
    for (int k = 0; k < 3; k++)
      EXPECT_EQ(c->at(100, 500)[k], before.at(100, 500)[k]);
}

} // namespace
