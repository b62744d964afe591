// test_ui_headless.cpp: the whole program run headless with the kit's data and a script of
// mouse events: through the setup picture to the main menu, whose rows light up under the mouse
// and whose quit row asks the quit question.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qz_test.h"

namespace {

namespace fs = std::filesystem;

class UiHeadless : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qzt::copyKitData(dir_.path()));
    if (!fs::exists(dir_ / "qz.sg2"))
      GTEST_SKIP() << "the data kit writes no image index yet";
    fs::remove_all(dir_ / "smk"); // without the start-up videos the first frame reaches the setup picture
  }
  // Runs qz headless at 800x600 in full screen for at most 400 frames of 10 ms.
  qzt::RunResult run(const std::vector<std::string>& script) {
    std::string text;
    for (const std::string& line : script)
      text += line + "\n";
    qzt::writeText(dir_ / "script.txt", text);
    return qzt::run({qzt::binary("qz")}, dir_.path(),
                    {{"QZ_PLATFORM", "headless"},
                     {"QZ_FRAMES", "400"},
                     {"QZ_SCRIPT", (dir_ / "script.txt").string()},
                     {"QZ_CAPTURE", (dir_ / "shots").string()},
                     {"QZ_FIXED_TIME", "2024-01-05 03:04:05"}},
                    60);
  }
  // The frame numbers of the captures written.
  std::vector<int> captures() {
    std::vector<int> frames;
    for (const auto& e : fs::directory_iterator(dir_ / "shots"))
      frames.push_back(std::stoi(e.path().stem().string().substr(6)));
    std::sort(frames.begin(), frames.end());
    return frames;
  }
  // The last capture at or before the frame.
  fs::path captureAtOrBefore(int frame) {
    int best = -1;
    for (int f : captures())
      if (f <= frame)
        best = f;
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", best);
    return dir_ / "shots" / name;
  }
  qzt::ScratchDir dir_{"qz-ui-run"};
};

// The release on the setup picture leads to the main menu; the mouse then rests beside the
// rows, moves onto the quit row and clicks it.
const std::vector<std::string> TO_THE_QUIT_ROW = {
    "10 ldown 100 500", "13 lup 100 500", "20 move 400 292", "30 click 400 292",
};

TEST_F(UiHeadless, MainMenuRowsAnswerTheMouse) {
  std::vector<std::string> script = TO_THE_QUIT_ROW;
  script.push_back("25 answer yes");
  qzt::RunResult r = run(script);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The quit row asked the question; yes ended the program long before its 400 frames.
  ASSERT_FALSE(captures().empty());
  EXPECT_LT(captures().back(), 60);
  std::vector<std::string> log = qzt::readLines(dir_ / "status.txt");
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("OK :Exited Normally"), std::string::npos);
  // The fourth row (screen rows 280..305 at 800x600) lights up under the mouse; the others stay.
  uint32_t w = 0, h = 0, w2 = 0, h2 = 0;
  std::vector<uint8_t> before = qzt::readPng(captureAtOrBefore(19), &w, &h);
  std::vector<uint8_t> hovered = qzt::readPng(captureAtOrBefore(29), &w2, &h2);
  ASSERT_EQ(w, 800u);
  ASSERT_EQ(h, 600u);
  ASSERT_EQ(before.size(), hovered.size());
  int changed_in_row = 0, changed_elsewhere = 0;
  for (uint32_t y = 0; y < h; y++)
    for (uint32_t x = 0; x < w; x++) {
      const size_t i = ((size_t)y * w + x) * 3;
      const bool differs = before[i] != hovered[i] || before[i + 1] != hovered[i + 1] || before[i + 2] != hovered[i + 2];
      if (!differs)
        continue;
      if (y >= 280 && y < 306 && x >= 272 && x < 528)
        changed_in_row++;
      else
        changed_elsewhere++;
    }
  EXPECT_GT(changed_in_row, 3000);
  EXPECT_EQ(changed_elsewhere, 0);
}

// The setup picture shows its picture and its line of light text; quick clicks (a press and its
// release between two frames) leave it and reach the main menu's quit row.
TEST_F(UiHeadless, SetupPictureThenQuickClicksToTheQuitQuestion) {
  qzt::RunResult r = run({"20 ldown 100 500", "20 lup 100 500", "30 move 400 292", "40 ldown 400 292",
                          "40 lup 400 292", "35 answer yes"});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ASSERT_FALSE(captures().empty());
  EXPECT_LT(captures().back(), 60); // both clicks acted: the quit question came and was answered
  uint32_t w = 0, h = 0;
  std::vector<uint8_t> setup = qzt::readPng(captureAtOrBefore(19), &w, &h);
  ASSERT_EQ(w, 800u);
  ASSERT_EQ(setup.size(), 800u * 600 * 3);
  long black = 0, light_in_line = 0;
  for (uint32_t y = 0; y < h; y++)
    for (uint32_t x = 0; x < w; x++) {
      const uint8_t* p = &setup[((size_t)y * w + x) * 3];
      black += p[0] < 8 && p[1] < 8 && p[2] < 8;
      // The line at y = oy + 462 (oy 60), centred in 320 pixels, in 0xFFBB.
      if (y >= 522 && y < 540 && x >= 240 && x < 560 && p[0] > 240 && p[1] > 240 && p[2] > 200)
        light_in_line++;
    }
  EXPECT_LT(black, 800 * 6); // the picture covers the screen
  EXPECT_GT(light_in_line, 40);
}

TEST_F(UiHeadless, NoToTheQuitQuestionKeepsTheMainMenu) {
  std::vector<std::string> script = TO_THE_QUIT_ROW;
  script.push_back("25 answer no");
  qzt::RunResult r = run(script);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ASSERT_FALSE(captures().empty());
  EXPECT_GT(captures().back(), 390);
}

} // namespace
