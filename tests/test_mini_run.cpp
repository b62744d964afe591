// test_mini_run.cpp: the minimap in the whole program run headless from start-up with clicks
// only: river40.map started from the scenario list, then at 800, 640 and 1024 pixels a press on
// the minimap (left, left, right) moves the city view there: the view rectangle drawn after it
// stands around the point pressed, and the camera kept at exit is the one of the last press.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qz_test.h"

namespace {

namespace fs = std::filesystem;

constexpr uint8_t RECT_RGB[3] = {231, 227, 90}; // the view rectangle's 0xE70B as the capture widens it

struct Press {
  int width, frame, x, y; // a press on the minimap at (x, y) at the width, the frame after it
};
// A point of the 40 x 40 map's diamond above and left of its middle at each width (the minimap
// at the panel's x + 8, y 59).
const Press PRESSES[] = {{800, 240, 598 + 8 + 51, 59 + 42}, {640, 330, 478 + 8 + 80, 59 + 62},
                         {1024, 420, 838 + 8 + 60, 59 + 70}};

const char* const SCRIPT[] = {
    "20 ldown 400 300", "22 lup 400 300",    // the logo video ends
    "40 ldown 400 300", "42 lup 400 300",    // the introduction
    "60 ldown 400 300", "62 lup 400 300",    // the credits
    "80 ldown 400 300", "82 lup 400 300",    // the setup picture: the main menu
    "100 click 400 252",                     // the scenario list
    "120 move 200 350", "130 click 200 350", // river40, the list's fifth file
    "150 move 690 510", "160 ldown 690 510", "163 lup 690 510", // the start button
    "200 move 300 300",
    "220 move 657 101", "225 ldown 657 101", "227 lup 657 101", "230 move 300 300",
    "280 key F7", "300 move 300 300",
    "310 move 566 121", "315 ldown 566 121", "317 lup 566 121", "320 move 300 240",
    "370 key F9", "380 move 512 336", "385 click 512 336", // kept at the question over 800 x 600
    "390 move 300 300",
    "400 move 906 129", "405 rdown 906 129", "407 rup 906 129", "410 move 300 300",
};

// The capture of the frame, or of the last frame before it that presented.
std::vector<uint8_t> captureAt(const fs::path& shots, int frame, uint32_t* w, uint32_t* h) {
  for (int f = frame; f >= 0; f--) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", f);
    if (fs::exists(shots / name))
      return qzt::readPng(shots / name, w, h);
  }
  return {};
}

TEST(MinimapRun, APressOnTheMinimapMovesTheViewThereAtEveryWidth) {
  qzt::ScratchDir dir{"qz-mini-run"};
  ASSERT_TRUE(qzt::copyKitData(dir.path()));
  std::string text;
  for (const char* line : SCRIPT)
    text += std::string(line) + "\n";
  qzt::writeText(dir / "script.txt", text);
  qzt::RunResult r = qzt::run({qzt::binary("qz")}, dir.path(),
                              {{"QZ_PLATFORM", "headless"},
                               {"QZ_FRAMES", "440"},
                               {"QZ_SCRIPT", (dir / "script.txt").string()},
                               {"QZ_CAPTURE", (dir / "shots").string()},
                               {"QZ_WINDOW_LOG", (dir / "windows.txt").string()},
                               {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}},
                              120);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::vector<std::string> windows = qzt::readLines(dir / "windows.txt");
  ASSERT_FALSE(windows.empty());
  EXPECT_EQ(windows.back().substr(windows.back().find(' ') + 1), "1") << "the run ends in the city";

  for (const Press& p : PRESSES) {
    SCOPED_TRACE("width " + std::to_string(p.width));
    uint32_t w = 0, h = 0;
    const std::vector<uint8_t> rgb = captureAt(dir / "shots", p.frame + 12, &w, &h);
    ASSERT_EQ(w, (uint32_t)p.width);
    // The view rectangle's pixels in the minimap's part of the screen: their middle is the point
    // pressed, give or take the rectangle's rounding to the lattice's even rows.
    int x0 = 10000, x1 = -1, y0 = 10000, y1 = -1;
    for (int y = 50; y < 180; y++)
      for (int x = p.width - 200; x < p.width; x++)
        if (std::memcmp(rgb.data() + ((size_t)y * w + x) * 3, RECT_RGB, 3) == 0) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GE(x1, 0) << "no view rectangle";
    EXPECT_NEAR((x0 + x1) / 2, p.x, 2);
    EXPECT_NEAR((y0 + y1) / 2, p.y, 2);
  }

  // The camera at exit: the last press's tile in the middle of the 1024-pixel view (14 columns,
  // 50 rows): its lattice cell lies 7 columns and 25 rows from the camera's.
  const std::vector<uint8_t> view = qzt::readFile(dir / "qzmap.inf");
  ASSERT_EQ(view.size(), 48u);
  int32_t camera[2];
  std::memcpy(camera, view.data() + 4, sizeof camera);
  const int column = 46 + (PRESSES[2].x - (838 + 8)) / 2, row = 106 + PRESSES[2].y - 59;
  EXPECT_NEAR(camera[0] + 7, column, 1);
  EXPECT_NEAR(camera[1] + 25, row, 1);
}

} // namespace
