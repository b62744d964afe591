// test_kit_terrain_art.cpp: the kit's terrain pictures: each climate has its own ground, and the
// trees and rock outcrops cover their whole footprint, so that nothing beneath shows through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/gfx_pending.h"
#include "kit_images.h"

namespace {

class TerrainArt : public kitt::KitImagesTest {
protected:
  TerrainArt() : KitImagesTest("qz-terrainart", 400, 300) {}
  static constexpr uint16_t BACK = 0x1234;

  // Draws the image with its box's left edge at x 100 and its bottom row at y 199.
  void draw(int group, int offset, int* k_out = nullptr) {
    std::fill(surface->pixels.begin(), surface->pixels.end(), BACK);
    const int n = image_groups[group] + offset;
    const int k = isoFootprintTiles(images[n].width);
    gfxDrawImage(n, 100 + 30 * (k - 1), 200 - 30 * k);
    if (k_out)
      *k_out = k;
  }
};

// The mean colour (channels 0..31) of the drawn pixels.
void meanColour(const gfxt::Surface& s, uint16_t back, double rgb[3]) {
  double sum[3] = {0, 0, 0};
  int count = 0;
  for (uint16_t p : s.pixels)
    if (p != back) {
      sum[0] += (p >> 10) & 31, sum[1] += (p >> 5) & 31, sum[2] += p & 31;
      count++;
    }
  for (int c = 0; c < 3; c++)
    rgb[c] = count ? sum[c] / count : 0;
}

TEST_F(TerrainArt, EachClimateHasItsOwnGround) {
  const struct {
    int group, offset;
    const char* what;
  } ground[] = {{3, 0, "grass"}, {138, 8, "meadow"}, {4, 20, "trees"}, {239, 0, "rocks"}, {5, 30, "shore"}};
  for (const auto& g : ground) {
    SCOPED_TRACE(g.what);
    double mean[3][3];
    for (int climate = 0; climate < 3; climate++) {
      ASSERT_EQ(gfxLoadClimate(climate), 0);
      draw(g.group, g.offset);
      meanColour(*surface, BACK, mean[climate]);
    }
    for (int a = 0; a < 3; a++)
      for (int b = a + 1; b < 3; b++) {
        const double d = std::abs(mean[a][0] - mean[b][0]) + std::abs(mean[a][1] - mean[b][1]) +
                         std::abs(mean[a][2] - mean[b][2]);
        EXPECT_GT(d, 2.0) << "climates " << a << " and " << b << " look alike";
      }
  }
}

TEST_F(TerrainArt, TreesAndRocksCoverTheirFootprint) {
  const struct {
    int group, first, count;
  } blocks[] = {{4, 0, 32}, {8, 8, 6}, {239, 8, 6}};
  for (int climate = 0; climate < 3; climate++) {
    ASSERT_EQ(gfxLoadClimate(climate), 0);
    for (const auto& b : blocks)
      for (int i = b.first; i < b.first + b.count; i++) {
        int k = 0;
        draw(b.group, i, &k);
        // The footprint's diamond: its top corner at (100 + 30 k - 1, 200 - 30 k), bottom row 199.
        int holes = 0;
        for (int y = 200 - 30 * k + 2; y < 198; y++) {
          const int from_top = y - (200 - 30 * k), from_bottom = 199 - y;
          const int half = 2 * std::min(from_top, from_bottom) - 2;
          for (int x = 100 + 30 * k - 1 - half; x <= 100 + 30 * k - 1 + half; x++)
            holes += surface->pixels[(size_t)y * surface->w + x] == BACK;
        }
        EXPECT_EQ(holes, 0) << "group " << b.group << " image " << i << " climate " << climate;
      }
  }
}

} // namespace
