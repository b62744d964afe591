// test_ui_city.cpp: the whole program run headless from start-up with clicks only: through the
// start-up videos, the setup picture and the main menu's custom scenario row to the scenario list,
// coast60.map chosen and started, and in the city the build menu of a category, the panel's
// collapse and expand, and the three screen widths. The windows reached come from the window log,
// the panel, the top bar and the menu from the captured frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "capture_fixture.h"
#include "qz_test.h"
#include "ui_run.h"

namespace {

namespace fs = std::filesystem;

using capt::Capture;

// At 800 x 600 (the kit's settings): positions of the screens' elements.
constexpr int PANEL_X_800 = 598, COLLAPSED_X_800 = 718;
constexpr int PANEL_X_640 = 478, PANEL_X_1024 = 838;

// After the clicks to the city: clicks only, but for the two resolution keys at the end.
const std::vector<const char*> SCRIPT = uirun::toTheCity({
    "200 move 680 350", "210 ldown 680 350", "213 lup 680 350", // the health category
    "240 move 450 394", "250 ldown 450 394", "253 lup 450 394", // its first row, the barber
    "270 move 740 39",  "280 ldown 740 39",  "283 lup 740 39",  // collapse
    "290 move 300 500",
    "350 move 740 38",  "360 ldown 740 38",  "363 lup 740 38",  // expand
    "370 move 300 500",
    "430 key F7",                           // 640 x 480
    "470 key F9",                           // 1024 x 768, above the confirmed 800 x 600:
    "480 move 512 336", "485 click 512 336", // the question's button keeps it
});

class UiCity : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qzt::copyKitData(dir_.path()));
    if (!fs::exists(dir_ / "qz.sg2"))
      GTEST_SKIP() << "the data kit writes no image index yet";
    // The scenario forbids doctors: the health menu offers three rows.
    std::vector<uint8_t> map = qzt::readFile(dir_ / "coast60.map");
    ASSERT_EQ(map.size(), 211692u);
    const size_t clinic = 209968 + 0x5c0 + 2 * 19;
    map[clinic] = map[clinic + 1] = 0;
    qzt::writeFile(dir_ / "coast60.map", map.data(), map.size());
  }
  qzt::RunResult run(const std::vector<const char*>& script = SCRIPT, int frames = 520) {
    std::string text;
    for (const char* line : script)
      text += std::string(line) + "\n";
    qzt::writeText(dir_ / "script.txt", text);
    return qzt::run({qzt::binary("qz")}, dir_.path(),
                    {{"QZ_PLATFORM", "headless"},
                     {"QZ_FRAMES", std::to_string(frames)},
                     {"QZ_SCRIPT", (dir_ / "script.txt").string()},
                     {"QZ_CAPTURE", (dir_ / "shots").string()},
                     {"QZ_WINDOW_LOG", (dir_ / "windows.txt").string()},
                     {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}},
                    120);
  }
  // The capture of the frame, or of the last frame before it that presented.
  Capture at(int frame) { return capt::captureAt(dir_ / "shots", frame); }
  qzt::ScratchDir dir_{"qz-ui-city"};
};

TEST_F(UiCity, FromStartUpToTheCityByClicks) {
  qzt::RunResult r = run();
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const std::string& line : qzt::readLines(dir_ / "status.txt"))
    EXPECT_EQ(line.find("ERR:"), std::string::npos) << line;

  // The windows in order: the three videos (each shown in the video window), the setup picture,
  // the main menu, the scenario list, the city, the build menu, the city, the slide there and back,
  // the question that keeps the higher resolution, the city.
  std::vector<int> windows, frames;
  for (const std::string& line : qzt::readLines(dir_ / "windows.txt")) {
    int frame = 0, window = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d", &frame, &window), 2) << line;
    frames.push_back(frame);
    windows.push_back(window);
  }
  const std::vector<int> expected = {68, 19, 64, 19, 65, 19, 60, 0, 61, 1, 6, 1, 2, 1, 2, 1, 62, 1};
  ASSERT_EQ(windows, expected);
  const int menu = frames[10], collapse = frames[12], collapsed = frames[13];
  const int expand = frames[14], expanded = frames[15];
  EXPECT_GT(collapsed - collapse, 40) << "the slide takes its steps";

  // The city at 800 pixels: the panel at x 598, the top bar's three fields written.
  const Capture city800 = at(collapse - 1);
  ASSERT_TRUE(city800.ok());
  ASSERT_EQ(city800.w, 800u);
  EXPECT_GT(city800.light(338, 4, 458, 18), 30) << "the treasury";
  EXPECT_GT(city800.light(458, 4, 652, 18), 30) << "the population";
  EXPECT_GT(city800.light(652, 4, 800, 18), 30) << "the date";

  // The health menu: three rows, each a label strip like the first, and no fourth.
  const Capture menu800 = at(menu + 10);
  const int row_x = PANEL_X_800 - 266, row_y = 274 + 110;
  for (int k = 1; k < 4; k++)
    EXPECT_EQ(menu800.same(row_x, row_y + 24 * k, menu800, row_x, row_y, 16, 20), k < 3) << "row " << k;

  // Collapsed, the housing category's button stands on the narrow panel at x 718 and the wide
  // panel's advisors button is gone.
  const Capture folded = at(collapsed + 5);
  EXPECT_TRUE(folded.same(COLLAPSED_X_800 + 2, 24 + 32, city800, PANEL_X_800 + 13, 24 + 277, 39, 26));
  EXPECT_FALSE(folded.same(PANEL_X_800 + 7, 24 + 155, city800, PANEL_X_800 + 7, 24 + 155, 71, 23));

  // During the slide the advisors button moves right step by step, then back.
  auto advisorsAt = [&](const Capture& c) {
    for (int x = PANEL_X_800; x < 800 - 71; x++)
      if (c.same(x + 7, 24 + 155, city800, PANEL_X_800 + 7, 24 + 155, 71, 1))
        return x;
    return -1;
  };
  int last = PANEL_X_800 - 1, seen = 0;
  for (int f = collapse + 2; f < collapsed - 20; f += 4) {
    const int x = advisorsAt(at(f));
    if (x < 0)
      continue;
    EXPECT_GE(x, last) << "frame " << f;
    last = x;
    seen++;
  }
  EXPECT_GT(last, PANEL_X_800 + 10);
  EXPECT_GE(seen, 3);
  last = 800;
  for (int f = expand + 22; f < expanded; f += 4) {
    const int x = advisorsAt(at(f));
    if (x >= 0) {
      EXPECT_LE(x, last) << "frame " << f;
      last = x;
    }
  }
  EXPECT_EQ(advisorsAt(at(expanded + 5)), PANEL_X_800);

  // 640 and 1024 pixels: the panel at its place for the width, the bar's fields written.
  const struct {
    int frame, width, panel_x;
  } widths[] = {{460, 640, PANEL_X_640}, {515, 1024, PANEL_X_1024}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.width);
    const Capture c = at(w.frame);
    ASSERT_EQ((int)c.w, w.width);
    EXPECT_TRUE(c.same(w.panel_x + 7, 24 + 155, city800, PANEL_X_800 + 7, 24 + 155, 148, 52))
        << "the advisors, empire, briefing and rotation buttons";
    EXPECT_FALSE(c.same(w.panel_x - 150, 24 + 155, city800, PANEL_X_800 + 7, 24 + 155, 148, 52));
    EXPECT_GT(c.light(w.width == 640 ? 338 : 493, 4, w.width, 18), 60);
  }
}

} // namespace

// In the city, by the mouse: the road category on the side panel, a road dragged over the map,
// charged at the release: the top bar's treasury changes and the road shows where it was dragged.
TEST_F(UiCity, ARoadBuiltByTheMouseIsChargedOnTheTopBar) {
  const std::vector<const char*> script = uirun::toTheCity({
      "200 move 730 314", "210 ldown 730 314", "213 lup 730 314", // the road category
      "230 move 200 330", "240 ldown 200 330",                    // the press on the map
      "245 move 260 360", "250 move 320 390", "255 move 380 420", // the drag
      "262 lup 380 420",
      "280 move 300 560",
  });
  qzt::RunResult r = run(script, 300);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::vector<int> windows;
  for (const std::string& line : qzt::readLines(dir_ / "windows.txt")) {
    int frame = 0, window = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d", &frame, &window), 2) << line;
    windows.push_back(window);
  }
  const std::vector<int> expected = {68, 19, 64, 19, 65, 19, 60, 0, 61, 1};
  ASSERT_EQ(windows, expected); // the road category chooses at once: no menu stays open
  const Capture before = at(235), dragging = at(258), after = at(290);
  ASSERT_TRUE(before.ok() && dragging.ok() && after.ok());
  EXPECT_FALSE(before.same(338, 4, after, 338, 4, 120, 14)) << "the treasury did not change";
  EXPECT_TRUE(before.same(338, 4, dragging, 338, 4, 120, 14)) << "charged before the release";
  EXPECT_FALSE(before.same(250, 345, after, 250, 345, 80, 40)) << "no road where it was dragged";
}
