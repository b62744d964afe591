// test_kit_readability.cpp: the kit's surfaces that the program writes on keep its texts
// readable: the contrast between each surface (the mean of its face, as the kit's images draw
// it) and the colours the program's texts take on the screen, by the luminance of both.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx_pending.h"
#include "kit_images.h"
#include "ui/ui_panel.h"

namespace {

// A colour's relative luminance (sRGB), its channels given in 0..1.
double luminance(double r, double g, double b) {
  auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
double luminance555(uint16_t p) { return luminance((p >> 10 & 31) / 31.0, (p >> 5 & 31) / 31.0, (p & 31) / 31.0); }
// The program's text colours are 5-6-5 values (the screen's layout).
double luminance565(uint16_t p) { return luminance((p >> 11 & 31) / 31.0, (p >> 5 & 63) / 63.0, (p & 31) / 31.0); }
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

constexpr uint16_t TEXT_WHITE = 0xFFFF, TEXT_CREAM = 0xFFBB, TEXT_DARK = 0x30E2, TEXT_RED = 0x70A1;

class KitReadability : public kitt::KitImagesTest {
protected:
  KitReadability() : KitImagesTest("qz-readability", 1024, 768, "en") {}
  void SetUp() override {
    KitImagesTest::SetUp();
    ASSERT_EQ(gfxLoadClimate(0), 0);
  }
  // The mean luminance of the surface in the rectangle (the kit's pixels are 5-5-5 here).
  double meanLuminance(int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++)
        sum += luminance555(surface->pixels[(size_t)y * surface->w + x]);
    return sum / ((double)(x1 - x0) * (y1 - y0));
  }
};

TEST_F(KitReadability, TextsStandOutOfTheSurfacesTheyAreWrittenOn) {
  const int choice = image_groups[244], scenarios = image_groups[246], setup = image_groups[162];
  const struct {
    const char* what;
    std::function<void()> draw;
    int x0, y0, x1, y1;                // the face the texts lie on
    std::vector<uint16_t> texts;
    double least;
  } cases[] = {
      // The inner panel takes light texts (white, cream with its dark shadow) and dark ones
      // (brown, red with their light shadows) alike: a middle tone.
      {"inner panel", [] { uiDrawInnerPanel(0, 0, 10, 10); }, 16, 16, 144, 144,
       {TEXT_WHITE, TEXT_CREAM, TEXT_DARK, TEXT_RED}, 2.8},
      {"raised panel", [] { uiDrawPanel(0, 0, 12, 12); }, 16, 16, 176, 176, {TEXT_DARK, TEXT_RED}, 4.5},
      // The rank's title and the province's line under the mission choice's map.
      {"mission choice plaque", [&] { gfxDrawImage(choice, 0, 0); }, 212, 554, 760, 628, {TEXT_DARK}, 4.5},
      // The scenario's details in dark text, its brief in cream on the recess behind it.
      {"scenario details", [&] { gfxDrawImage(scenarios, 0, 0); }, 527, 240, 787, 600, {TEXT_DARK}, 4.5},
      {"scenario brief", [&] { gfxDrawImage(scenarios, 0, 0); }, 524, 202, 790, 218, {TEXT_CREAM}, 4.5},
      // The setup picture's line, cream, at the foot of the temple.
      {"setup line", [&] { gfxDrawImage(setup, 0, 0); }, 352, 604, 672, 619, {TEXT_CREAM}, 4.5},
  };
  for (const auto& c : cases) {
    std::fill(surface->pixels.begin(), surface->pixels.end(), (uint16_t)0);
    c.draw();
    const double face = meanLuminance(c.x0, c.y0, c.x1, c.y1);
    for (uint16_t text : c.texts)
      EXPECT_GE(contrast(face, luminance565(text)), c.least)
          << c.what << ": text colour 0x" << std::hex << text << ", face luminance " << face;
  }
}

} // namespace
