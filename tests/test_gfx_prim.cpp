// test_gfx_prim.cpp: the clip computation and the 2-D primitives: pixels, lines, rectangles,
// bevels, greying, saved blocks and the marching ants.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "gfx_test.h"

using gfxt::Surface;

namespace {

struct ClipCase {
  const char* name;
  int32_t x, w;          // position and width along the axis
  int32_t lo, hi;        // clip edges along the axis
  int32_t state;         // expected state
  int32_t skip, visible; // expected cut and visible length
  int32_t moved;         // expected draw position afterwards
};

} // namespace

TEST(GfxClip, HorizontalAndVerticalTable) {
  const ClipCase cases[] = {
      {"fills the rectangle", 0, 64, 0, 64, CLIP_NONE, 0, 64, 0},
      {"inside", 10, 20, 0, 64, CLIP_NONE, 0, 20, 10},
      {"starts at the far edge", 64, 5, 0, 64, CLIP_HIDDEN, 0, 0, 64},
      {"ends at the near edge", -5, 5, 0, 64, CLIP_HIDDEN, 0, 0, -5},
      {"cut at the near edge", -3, 10, 0, 64, CLIP_LEFT, 3, 7, 0},
      {"cut at the far edge", 60, 10, 0, 64, CLIP_RIGHT, 0, 4, 60},
      {"narrowed clip, cut near", 5, 10, 8, 40, CLIP_LEFT, 3, 7, 8},
      {"narrowed clip, cut far", 35, 10, 8, 40, CLIP_RIGHT, 0, 5, 35},
      {"over both edges: cut on both sides", 2, 50, 8, 40, CLIP_LEFT, 6, 32, 8},
      {"zero size", 10, 0, 0, 64, CLIP_HIDDEN, 0, 0, 10},
      {"clip wider than the surface", 60, 10, 0, 1000, CLIP_RIGHT, 0, 4, 60},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(64, 64);
    // Horizontal.
    clip_left = c.lo;
    clip_right = c.hi;
    draw_x = c.x;
    draw_width = (int16_t)c.w;
    draw_y = 0;
    draw_height = 1;
    gfxClipX();
    gfxClipY();
    EXPECT_EQ(draw_clip_x, c.state);
    if (c.state != CLIP_HIDDEN) {
      EXPECT_EQ(draw_skip_columns, c.skip);
      EXPECT_EQ(draw_visible_width, c.visible);
      EXPECT_EQ(draw_x, c.moved);
      EXPECT_EQ(draw_src_skip, 2 * (c.w - c.visible));
      EXPECT_EQ(draw_dst_skip, 2 * (64 - c.visible));
    } else {
      EXPECT_EQ(draw_clip_y, CLIP_HIDDEN);
    }
    // Vertical, with the vertical states.
    clip_left = 0;
    clip_right = 64;
    clip_top = c.lo;
    clip_bottom = c.hi;
    draw_x = 0;
    draw_width = 1;
    draw_y = c.x;
    draw_height = (int16_t)c.w;
    gfxClipX();
    gfxClipY();
    const int32_t vstate = c.state == CLIP_LEFT ? CLIP_TOP : c.state == CLIP_RIGHT ? CLIP_BOTTOM : c.state;
    EXPECT_EQ(draw_clip_y, vstate);
    if (vstate != CLIP_HIDDEN) {
      EXPECT_EQ(draw_skip_rows, c.skip);
      EXPECT_EQ(draw_visible_rows, c.visible);
      EXPECT_EQ(draw_y, c.moved);
    }
  }
}

TEST(GfxClip, PointInClipCountsTheFarEdges) {
  Surface s(64, 48);
  clip_left = 4;
  clip_right = 20;
  clip_top = 2;
  clip_bottom = 10;
  EXPECT_EQ(gfxPointInClip(20, 10), 1);
  EXPECT_EQ(gfxPointInClip(4, 2), 1);
  EXPECT_EQ(gfxPointInClip(3, 5), 0);
  EXPECT_EQ(gfxPointInClip(21, 5), 0);
  EXPECT_EQ(gfxPointInClip(5, 11), 0);
  // An image reaching that column counts as cut although the point is inside.
  draw_x = 10;
  draw_width = 11;
  draw_y = 3;
  draw_height = 1;
  gfxClipX();
  EXPECT_EQ(draw_clip_x, CLIP_RIGHT);
}

TEST(GfxClip, NoBackBufferHidesEverything) {
  Surface s(16, 16);
  back_buffer = nullptr;
  draw_x = 0;
  draw_y = 0;
  draw_width = 4;
  draw_height = 4;
  gfxClipX();
  gfxClipY();
  EXPECT_EQ(draw_clip_x, CLIP_HIDDEN);
  EXPECT_EQ(draw_clip_y, CLIP_HIDDEN);
}

// The pixels a line sets, as (x, y) pairs.
static std::set<std::pair<int, int>> linePixels(int x1, int y1, int x2, int y2) {
  Surface s(16, 16);
  gfxDrawLine(x1, y1, x2, y2, 0x7FFF);
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++)
      if (s.at(x, y))
        out.insert({x, y});
  return out;
}

TEST(GfxLine, PixelsFollowTheStepRule) {
  using P = std::set<std::pair<int, int>>;
  EXPECT_EQ(linePixels(3, 4, 3, 4), (P{{3, 4}}));
  EXPECT_EQ(linePixels(5, 0, 0, 0), linePixels(0, 0, 5, 0));
  EXPECT_EQ(linePixels(0, 0, 5, 0).size(), 6u);
  EXPECT_EQ(linePixels(2, 7, 2, 3), (P{{2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}}));
  EXPECT_EQ(linePixels(0, 0, 5, 2), (P{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
  EXPECT_EQ(linePixels(5, 2, 0, 0), linePixels(0, 0, 5, 2));
  EXPECT_EQ(linePixels(0, 0, 2, 5), (P{{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}));
  EXPECT_EQ(linePixels(0, 2, 5, 0), (P{{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 0}}));
  // Points off the surface are skipped, the rest drawn.
  EXPECT_EQ(linePixels(-3, 1, 3, 1).size(), 4u);
  EXPECT_EQ(linePixels(-100, -100, -50, 200).size(), 0u);
}

TEST(GfxRect, OutlineFillAndTintClamping) {
  {
    Surface s(40, 20);
    gfxDrawRect(-10, 2, 20, 5, 0x1234);
    EXPECT_EQ(s.at(0, 4), 0x1234);  // left edge moved to 0
    EXPECT_EQ(s.at(19, 4), 0x1234); // right edge at 0 + 20 - 1
    EXPECT_EQ(s.at(20, 4), 0);
    EXPECT_EQ(s.at(10, 2), 0x1234);
    EXPECT_EQ(s.at(10, 6), 0x1234);
    EXPECT_EQ(s.at(10, 4), 0);
  }
  {
    Surface s(40, 20);
    gfxDrawRect(30, 15, 30, 30, 0x1111); // reaches past both far edges
    EXPECT_EQ(s.at(39, 17), 0x1111);
    EXPECT_EQ(s.at(35, 19), 0x1111);
    EXPECT_EQ(s.at(30, 15), 0x1111);
  }
  {
    Surface s(40, 20);
    gfxFillRect(35, 18, 10, 10, 0x2222);
    EXPECT_EQ(s.countNot(0), 5 * 2);
    EXPECT_TRUE(s.changedOnlyInside(0, 35, 18, 40, 20));
    gfxFillRect(0, 0, 0, 5, 0x3333);
    gfxFillRect(0, 0, 5, -1, 0x3333);
    EXPECT_EQ(s.countNot(0), 10);
    gfxFillRect(100, 100, 5, 5, 0x3333);
    EXPECT_EQ(s.countNot(0), 10);
  }
  {
    Surface s(8, 8, 0x7FFF);
    gfxTintRect(2, 2, 3, 3, 0x001F);
    EXPECT_EQ(s.at(3, 3), 0x001F);
    EXPECT_EQ(s.at(1, 1), 0x7FFF);
    EXPECT_EQ(s.countNot(0x7FFF), 9);
    gfxTintRect(6, 6, 20, 20, 0); // clamped to the surface
    EXPECT_EQ(s.countNot(0x7FFF), 9 + 4);
  }
}

TEST(GfxRect, BevelsColoursAndCorners) {
  Surface s(20, 20);
  gfxDrawBevelSunken(2, 2, 6, 5);
  EXPECT_EQ(s.at(4, 2), GFX_COLOUR_SHADOW); // top
  EXPECT_EQ(s.at(2, 4), GFX_COLOUR_SHADOW); // left
  EXPECT_EQ(s.at(7, 4), GFX_COLOUR_LIGHT);  // right
  EXPECT_EQ(s.at(4, 6), GFX_COLOUR_LIGHT);  // bottom
  EXPECT_EQ(s.at(7, 2), GFX_COLOUR_LIGHT);  // top right: right drawn after top
  EXPECT_EQ(s.at(2, 6), GFX_COLOUR_SHADOW); // bottom left: left drawn last
  gfxDrawBevelRaised(10, 10, 5, 5);
  EXPECT_EQ(s.at(12, 10), GFX_COLOUR_LIGHT);
  EXPECT_EQ(s.at(14, 12), GFX_COLOUR_SHADOW);
  EXPECT_EQ(s.at(14, 10), GFX_COLOUR_SHADOW);
  EXPECT_EQ(s.at(10, 14), GFX_COLOUR_LIGHT);
  // A start above 0 near the far edge keeps x + width below the surface width.
  Surface t(20, 20);
  gfxDrawBevelSunken(15, 1, 10, 4);
  EXPECT_EQ(t.at(18, 2), GFX_COLOUR_LIGHT); // right edge at 15 + 4 - 1
  EXPECT_EQ(t.at(19, 2), 0);
  // A negative start becomes 0 and keeps its size.
  Surface u(20, 20);
  gfxDrawBevelRaised(-5, 0, 6, 6);
  EXPECT_EQ(u.at(5, 3), GFX_COLOUR_SHADOW);
}

TEST(GfxRect, GreyOnBothLayouts) {
  // (r, g, b) = (30, 12, 3): mean 15; shift 1 gives 7.
  {
    Surface s(4, 4);
    s.pixels[5] = (30 << 10) | (12 << 5) | 3;
    gfxGreyRect(1, 1, 1, 1, 0);
    EXPECT_EQ(s.at(1, 1), (15 << 10) | (15 << 5) | 15);
    s.pixels[5] = (30 << 10) | (12 << 5) | 3;
    gfxGreyRect(0, 0, 4, 4, 1);
    EXPECT_EQ(s.at(1, 1), (7 << 10) | (7 << 5) | 7);
    EXPECT_EQ(s.at(0, 0), 0);
  }
  {
    Surface s(4, 4);
    display_format = PIXEL_FORMAT_565;
    s.pixels[5] = (30 << 11) | (25 << 5) | 3; // green 25 of 6 bits is 12 of 5
    gfxGreyRect(1, 1, 1, 1, 0);
    EXPECT_EQ(s.at(1, 1), (15 << 11) | (15 << 6) | 15);
    gfxGreyRect(-5, -5, 100, 100, 0); // kept to the surface
  }
}

TEST(GfxPixels, PutAndMaskAndPairsStayOnTheSurface) {
  Surface s(8, 4);
  gfxPutPixel(1, 1, 0x00FF);
  gfxAndPixel(1, 1, 0x000F);
  gfxOrPixel(1, 1, 0x0100);
  EXPECT_EQ(s.at(1, 1), 0x010F);
  EXPECT_EQ(gfxGetPixelMasked(1, 1, 0x0100), 0x0100);
  gfxPutPixel(8, 0, 1);
  gfxPutPixel(-1, 0, 1);
  gfxPutPixel(0, 4, 1);
  EXPECT_EQ(s.countNot(0), 1);
  draw_x = 2;
  draw_y = 3;
  gfxPutPixelPair(0xAAAA5555u);
  EXPECT_EQ(s.at(2, 3), 0x5555);
  EXPECT_EQ(s.at(3, 3), 0xAAAA);
  draw_x = 7; // the second pixel would leave the surface
  gfxPutPixelPair(0x12341234u);
  EXPECT_EQ(s.at(7, 3), 0);
  const uint16_t pair[2] = {0x0101, 0x0202};
  draw_x = 4;
  gfxPutPixelPairFrom(pair);
  EXPECT_EQ(s.at(5, 3), 0x0202);
}

TEST(GfxPixels, SaveAndRestoreBlocks) {
  Surface s(16, 8);
  for (size_t i = 0; i < s.pixels.size(); i++)
    s.pixels[i] = (uint16_t)i;
  uint8_t saved[2 * 8 * 3] = {};
  draw_x = 4;
  draw_y = 2;
  draw_width = 2; // 8 pixels
  draw_height = 3;
  const int32_t back_skip = 2 * (16 - 8);
  gfxSaveRect(saved, back_skip, 0);
  uint16_t first;
  std::memcpy(&first, saved, 2);
  EXPECT_EQ(first, 2 * 16 + 4);
  gfxClearScreen();
  EXPECT_EQ(s.countNot(0), 0);
  gfxRestoreRect(saved, back_skip, 0);
  EXPECT_EQ(s.at(11, 4), 4 * 16 + 11);
  EXPECT_EQ(s.countNot(0), 24);
  // A block reaching below the surface is refused whole.
  draw_y = 6;
  gfxClearScreen();
  gfxRestoreRect(saved, back_skip, 0);
  EXPECT_EQ(s.countNot(0), 0);
  // Blocks of 16 pixels, clamped to the surface.
  draw_width = 2;
  draw_height = 2;
  gfxFillBlocks(4, 7, 0x4444);
  EXPECT_EQ(s.countNot(0), 12);
}

TEST(GfxAnts, ColoursStepEveryFourPixelsAndSkipOutsideClip) {
  Surface s(64, 64);
  gfxResetSelectionColour();
  gfxDrawSelectionRect(0, 0, 12, 3);
  // Top row: 4 red, 4 dark, 4 light.
  EXPECT_EQ(s.at(0, 0), GFX_COLOUR_RED);
  EXPECT_EQ(s.at(3, 0), GFX_COLOUR_RED);
  EXPECT_EQ(s.at(4, 0), GFX_COLOUR_DARK);
  EXPECT_EQ(s.at(8, 0), GFX_COLOUR_LIGHT);
  // Bottom row continues the count: red again.
  EXPECT_EQ(s.at(0, 2), GFX_COLOUR_RED);
  // Points outside the clip rectangle are skipped but still counted.
  Surface t(64, 64);
  gfxResetSelectionColour();
  clip_left = 4;
  gfxDrawSelectionRect(0, 0, 12, 3);
  EXPECT_EQ(t.at(3, 0), 0);
  EXPECT_EQ(t.at(4, 0), GFX_COLOUR_DARK);
  // The bottom 32 rows are never drawn.
  Surface u(64, 64);
  gfxResetSelectionColour();
  gfxDrawSelectionRect(0, 30, 8, 5);
  EXPECT_EQ(u.at(3, 30), GFX_COLOUR_RED);   // top row, points 0..3
  EXPECT_EQ(u.at(0, 31), GFX_COLOUR_DARK);  // left column, points 16..19
  EXPECT_EQ(u.at(7, 30), GFX_COLOUR_LIGHT); // right column, point 21
  EXPECT_EQ(u.at(4, 31), 0);                // inside the outline
  EXPECT_EQ(u.at(0, 32), 0);
  EXPECT_EQ(u.at(3, 34), 0);
  // Twenty cycles step the start colour.
  Surface v(64, 64);
  gfxResetSelectionColour();
  for (int i = 0; i < 19; i++)
    gfxCycleSelectionColour();
  gfxDrawSelectionRect(0, 0, 8, 3);
  EXPECT_EQ(v.at(1, 0), GFX_COLOUR_RED);
  gfxCycleSelectionColour();
  gfxDrawSelectionRect(0, 0, 8, 3);
  EXPECT_EQ(v.at(1, 0), GFX_COLOUR_DARK);
  gfxResetSelectionColour();
}
