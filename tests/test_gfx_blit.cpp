// test_gfx_blit.cpp: the sprite blitters (plain, keyed, run-length copy, tint and mono), the
// fixed blocks, the glyph masks and the isometric tiles and footprints, pixel for pixel.
#include <gtest/gtest.h>

#include "gfx_test.h"

using gfxt::Surface;

namespace {

constexpr uint16_t BG = 0x0421;

// A 20x5 test sprite with transparent runs of several lengths and a row longer than one literal.
constexpr int SW = 20, SH = 5;
uint16_t spritePixel(int x, int y) {
  if (y == 1 && x >= 2 && x < 7)
    return GFX_KEY;
  if (y == 2 && (x % 3) == 0)
    return GFX_KEY;
  if (y == 3 && x >= 17)
    return GFX_KEY;
  return (uint16_t)(0x0100 * (y + 1) + x + 1);
}
std::vector<uint16_t> spritePixels() {
  std::vector<uint16_t> p;
  for (int y = 0; y < SH; y++)
    for (int x = 0; x < SW; x++)
      p.push_back(spritePixel(x, y));
  return p;
}

// The expected surface: the sprite at (x, y) drawn exactly inside the clip rectangle, with the
// transparent pixels (or, when opaque, every pixel) applied by op.
template <class Op> void expectSprite(const Surface& s, int x, int y, Op op) {
  for (int py = 0; py < s.h; py++)
    for (int px = 0; px < s.w; px++) {
      uint16_t want = BG;
      const int sx = px - x, sy = py - y;
      const bool inside = px >= clip_left && px < clip_right && py >= clip_top && py < clip_bottom;
      if (inside && sx >= 0 && sx < SW && sy >= 0 && sy < SH)
        want = op(spritePixel(sx, sy), BG);
      ASSERT_EQ(s.at(px, py), want) << "pixel " << px << "," << py << " sprite at " << x << "," << y;
    }
}

void setState(int x, int y, int w, int h) {
  draw_x = x;
  draw_y = y;
  draw_width = (int16_t)w;
  draw_height = (int16_t)h;
  gfxClipX();
  gfxClipY();
}

const uint8_t* firstVisible(const std::vector<uint8_t>& plain) {
  return plain.data() + 2 * ((size_t)draw_skip_rows * draw_width + draw_skip_columns);
}

// Sprite positions: inside, cut at each edge, at corners and over both sides of a narrow clip.
struct Pos {
  int x, y;
  int l = 2, r = 30, t = 3, b = 17; // clip rectangle
};
const Pos positions[] = {{8, 6},  {-7, 6}, {3, 6},   {22, 6}, {8, 1}, {8, 14},
                         {-7, 1}, {25, 15}, {1, 2}, {0, 6, 5, 15, 3, 17}, {0, 0, 5, 15, 2, 4}};

void narrowClip(const Pos& p) {
  clip_left = p.l;
  clip_right = p.r;
  clip_top = p.t;
  clip_bottom = p.b;
}

} // namespace

TEST(GfxBlit, KeyedPlainMatchesExactClipping) {
  const auto plain = gfxt::plainBytes(spritePixels());
  for (const Pos& p : positions) {
    Surface s(32, 20, BG);
    narrowClip(p);
    setState(p.x, p.y, SW, SH);
    if (draw_clip_x == CLIP_HIDDEN)
      continue;
    if (draw_clip_x == CLIP_LEFT || draw_clip_x == CLIP_RIGHT)
      gfxBlitKeyedClipped(firstVisible(plain));
    else
      gfxBlitKeyed(plain.data() + 2 * (size_t)draw_skip_rows * SW);
    expectSprite(s, p.x, p.y, [](uint16_t v, uint16_t bg) { return v == GFX_KEY ? bg : v; });
  }
}

TEST(GfxBlit, RawAndTintKeyed) {
  const auto plain = gfxt::plainBytes(spritePixels());
  for (const Pos& p : positions) {
    Surface s(32, 20, BG);
    narrowClip(p);
    setState(p.x, p.y, SW, SH);
    if (draw_clip_x == CLIP_HIDDEN)
      continue;
    gfxBlitRaw(firstVisible(plain));
    expectSprite(s, p.x, p.y, [](uint16_t v, uint16_t) { return v; });
  }
  for (const Pos& p : positions) {
    Surface s(32, 20, BG);
    narrowClip(p);
    setState(p.x, p.y, SW, SH);
    if (draw_clip_x == CLIP_HIDDEN)
      continue;
    if (draw_clip_x == CLIP_LEFT || draw_clip_x == CLIP_RIGHT)
      gfxTintKeyedClipped(firstVisible(plain), 0x0400);
    else
      gfxTintKeyed(plain.data() + 2 * (size_t)draw_skip_rows * SW, 0x0400);
    expectSprite(s, p.x, p.y, [](uint16_t v, uint16_t bg) { return v == GFX_KEY ? bg : (uint16_t)(bg & 0x0400); });
  }
}

TEST(GfxBlit, RunLengthCopyTintAndMonoMatchExactClipping) {
  const auto rle = gfxt::rleBytes(spritePixels(), SW, SH);
  for (const Pos& p : positions) {
    for (int mode = 0; mode < 3; mode++) {
      Surface s(32, 20, BG);
      narrowClip(p);
      draw_colour = 0x7C00;
      setState(p.x, p.y, SW, SH);
      if (draw_clip_x == CLIP_HIDDEN)
        continue;
      const int cut = draw_clip_x;
      if (mode == 0)
        cut == CLIP_LEFT ? gfxBlitRleClipLeft(rle.data()) : cut == CLIP_RIGHT ? gfxBlitRleClipRight(rle.data()) : gfxBlitRle(rle.data());
      else if (mode == 1)
        cut == CLIP_LEFT ? gfxTintRleClipLeft(rle.data(), 0x0021) : cut == CLIP_RIGHT ? gfxTintRleClipRight(rle.data(), 0x0021) : gfxTintRle(rle.data(), 0x0021);
      else
        cut == CLIP_LEFT ? gfxMonoRleClipLeft(rle.data()) : cut == CLIP_RIGHT ? gfxMonoRleClipRight(rle.data()) : gfxMonoRle(rle.data());
      SCOPED_TRACE(mode);
      expectSprite(s, p.x, p.y, [mode](uint16_t v, uint16_t bg) -> uint16_t {
        if (v == GFX_KEY)
          return bg;
        return mode == 0 ? v : mode == 1 ? (uint16_t)(bg & 0x0021) : (uint16_t)0x7C00;
      });
    }
  }
}

TEST(GfxBlit, RunLengthCodeEdges) {
  // A row of a single skip code draws nothing and takes two bytes; skip 0 moves nothing.
  const std::vector<uint8_t> rows = {RLE_SKIP, 6, RLE_SKIP, 0, 2, 0x11, 0x11, 0x22, 0x22, RLE_SKIP, 4};
  draw_width = 6;
  draw_skip_rows = 1;
  EXPECT_EQ(gfxRleSkipRows(rows.data()), rows.data() + 2);
  {
    Surface s(8, 4, BG);
    setState(1, 1, 6, 2);
    gfxBlitRle(rows.data());
    EXPECT_EQ(s.countNot(BG), 2);
    EXPECT_EQ(s.at(1, 2), 0x1111);
    EXPECT_EQ(s.at(2, 2), 0x2222);
  }
  // A 16-pixel literal is copied whole; cut at the left by 3, a first 5-pixel literal shows its
  // last 2 pixels at the clip edge.
  std::vector<uint8_t> lit = {16};
  for (int i = 0; i < 16; i++)
    gfxt::put16(lit, (uint16_t)(0x100 + i));
  {
    Surface s(20, 2, BG);
    setState(2, 0, 16, 1);
    gfxBlitRle(lit.data());
    EXPECT_EQ(s.countNot(BG), 16);
    EXPECT_EQ(s.at(17, 0), 0x10F);
  }
  std::vector<uint8_t> five = {5};
  for (int i = 0; i < 5; i++)
    gfxt::put16(five, (uint16_t)(0x200 + i));
  {
    Surface s(8, 1, BG);
    setState(-3, 0, 5, 1);
    ASSERT_EQ(draw_clip_x, CLIP_LEFT);
    gfxBlitRleClipLeft(five.data());
    EXPECT_EQ(s.at(0, 0), 0x203);
    EXPECT_EQ(s.at(1, 0), 0x204);
    EXPECT_EQ(s.countNot(BG), 2);
  }
}

TEST(GfxBlit, TintMasksOnlyTheOpaquePixels) {
  const auto rle = gfxt::rleBytes(spritePixels(), SW, SH);
  Surface s(24, 8, 0x5A5A);
  setState(1, 1, SW, SH);
  gfxTintRle(rle.data(), 0xFFFF);
  EXPECT_EQ(s.countNot(0x5A5A), 0);
  gfxTintRle(rle.data(), 0);
  int opaque = 0;
  for (uint16_t p : spritePixels())
    opaque += p != GFX_KEY;
  EXPECT_EQ(s.countNot(0x5A5A), opaque);
  EXPECT_EQ(s.at(1 + 3, 1 + 1), 0x5A5A); // a transparent pixel keeps the background
  EXPECT_EQ(s.at(1, 1), 0);
}

TEST(GfxBlit, DotAndBlocks) {
  {
    Surface s(4, 4, BG);
    const std::vector<uint8_t> dot = gfxt::plainBytes({0x1111, 0x2222, 0x3333, 0x4444});
    draw_x = 1;
    draw_y = 1;
    gfxBlitDot(dot.data());
    EXPECT_EQ(s.at(1, 1), 0x1111);
    EXPECT_EQ(s.at(2, 1), 0x2222);
    EXPECT_EQ(s.at(1, 2), 0x2222);
    EXPECT_EQ(s.countNot(BG), 3);
  }
  for (int n : {16, 24, 32}) {
    Surface s(40, 40, BG);
    std::vector<uint16_t> px;
    for (int i = 0; i < n * n; i++)
      px.push_back((uint16_t)(i + 1));
    const auto bytes = gfxt::plainBytes(px);
    draw_x = 3;
    draw_y = 2;
    (n == 16 ? gfxBlitBlock16 : n == 24 ? gfxBlitBlock24 : gfxBlitBlock32)(bytes.data());
    EXPECT_EQ(s.countNot(BG), n * n);
    EXPECT_EQ(s.at(3, 2), 1);
    EXPECT_EQ(s.at(3 + n - 1, 2 + n - 1), n * n);
  }
}

TEST(GfxBlit, SourcesAtOddAddresses) {
  // Run-length data puts pixels at odd offsets; plain data may start at one too.
  std::vector<uint8_t> bytes = {0};
  const auto plain = gfxt::plainBytes(spritePixels());
  bytes.insert(bytes.end(), plain.begin(), plain.end());
  Surface s(32, 20, BG);
  setState(4, 4, SW, SH);
  gfxBlitKeyed(bytes.data() + 1);
  expectSprite(s, 4, 4, [](uint16_t v, uint16_t bg) { return v == GFX_KEY ? bg : v; });
}

TEST(GfxGlyph, MasksPaintTwoPixelsPerBit) {
  // Cell 12: 11 rows of 2 bytes; every bit set paints 12 columns by 11 rows.
  glyph_cell_size = 12;
  glyph_row_bytes = 2;
  std::vector<uint8_t> full(22, 0xFF);
  {
    Surface s(20, 16, BG);
    gfxDrawGlyphMask(full.data(), 2, 1, 0x7FFF);
    EXPECT_EQ(s.countNot(BG), 12 * 11);
    EXPECT_TRUE(s.changedOnlyInside(BG, 2, 1, 14, 12));
  }
  {
    // One bit (row 0, column 0) and the shadow pass below and right of it.
    std::vector<uint8_t> one(22, 0);
    one[0] = 1;
    Surface s(8, 8, BG);
    gfxDrawGlyphMaskShadow(one.data(), 1, 1, 0x1111, 0x2222);
    EXPECT_EQ(s.at(1, 1), 0x1111);
    EXPECT_EQ(s.at(2, 1), 0x1111);
    EXPECT_EQ(s.at(2, 2), 0x2222);
    EXPECT_EQ(s.at(3, 2), 0x2222);
    EXPECT_EQ(s.countNot(BG), 4);
    gfxDrawGlyphMaskTwoColour(one.data(), 4, 4, 0x3333, 0x4444);
    EXPECT_EQ(s.at(5, 5), 0x4444);
    EXPECT_EQ(s.at(4, 4), 0x3333);
  }
  {
    // Cell 20 reads 3 bytes a row (19 columns); at the surface's edges nothing is written past it.
    glyph_cell_size = 20;
    glyph_row_bytes = 3;
    std::vector<uint8_t> big(57, 0xFF);
    Surface s(16, 12, BG);
    gfxDrawGlyphMask(big.data(), 6, 4, 0x7FFF);
    gfxDrawGlyphMask(big.data(), -10, -10, 0x7FFF);
    EXPECT_EQ(s.at(15, 11), 0x7FFF);
    EXPECT_EQ(s.at(0, 0), 0x7FFF);
    EXPECT_EQ(s.at(5, 9), BG);
  }
  glyph_cell_size = 12;
  glyph_row_bytes = 2;
}

// ============================================================================
// Isometric tiles
// ============================================================================

namespace {

uint16_t tileColour(int c, int r) { return (uint16_t)(0x2000 | (r << 6) | c); }

// Calls the tile routine for the clip state of a tile at (x, y).
void drawTileAt(const std::vector<uint8_t>& tile, int x, int y, bool tinted = false) {
  setState(x, y, ISO_TILE_WIDTH, ISO_TILE_HEIGHT);
  if (draw_clip_x == CLIP_HIDDEN || draw_clip_y == CLIP_HIDDEN)
    return;
  if (draw_clip_x == CLIP_LEFT)
    (tinted ? gfxDrawIsoTileClipLeftTinted : gfxDrawIsoTileClipLeft)(tile.data(), draw_clip_y);
  else if (draw_clip_x == CLIP_RIGHT)
    (tinted ? gfxDrawIsoTileClipRightTinted : gfxDrawIsoTileClipRight)(tile.data(), draw_clip_y);
  else
    (tinted ? gfxDrawIsoTileTinted : gfxDrawIsoTile)(tile.data(), draw_clip_y);
}

} // namespace

TEST(GfxIso, WholeAndHalfTiles) {
  const auto tile = gfxt::tileBytes(tileColour);
  ASSERT_EQ(tile.size(), (size_t)ISO_TILE_BYTES);
  {
    Surface s(80, 50, BG);
    drawTileAt(tile, 10, 5);
    EXPECT_EQ(s.countNot(BG), 900);
    for (int r = 0; r < 30; r++)
      for (int c = 0; c < 58; c++)
        ASSERT_EQ(s.at(10 + c, 5 + r), gfxt::inDiamond(c, r) ? tileColour(c, r) : BG);
  }
  {
    // Cut at the left on the tile's middle line: the right part in place, 420 pixels.
    Surface s(80, 50, BG);
    clip_left = 40;
    drawTileAt(tile, 10, 5);
    EXPECT_EQ(s.countNot(BG), 420);
    EXPECT_EQ(s.at(40, 5 + 14), tileColour(30, 14));
    EXPECT_EQ(s.at(67, 5 + 14), tileColour(57, 14));
  }
  {
    // Cut at the right just past column 27: the left part, 420 pixels, columns 28 and 29 missing.
    Surface s(80, 50, BG);
    clip_right = 10 + 28;
    drawTileAt(tile, 10, 5);
    EXPECT_EQ(s.countNot(BG), 420);
    EXPECT_EQ(s.at(10 + 27, 5 + 14), tileColour(27, 14));
  }
  {
    // Cut at the top between the halves: rows 15..29 from the clip top.
    Surface s(80, 50, BG);
    clip_top = 20;
    drawTileAt(tile, 10, 5);
    EXPECT_EQ(s.countNot(BG), 450);
    EXPECT_EQ(s.at(10 + 28, 20), tileColour(28, 15));
    EXPECT_TRUE(s.changedOnlyInside(BG, 10, 20, 68, 35));
  }
  {
    // Cut at the bottom: rows 0..14 only.
    Surface s(80, 50, BG);
    clip_bottom = 20;
    drawTileAt(tile, 10, 5);
    EXPECT_EQ(s.countNot(BG), 450);
    EXPECT_TRUE(s.changedOnlyInside(BG, 10, 5, 68, 20));
  }
  {
    // Cut at the left and the top: the right part of the lower half.
    Surface s(80, 50, BG);
    clip_left = 40;
    clip_top = 20;
    drawTileAt(tile, 10, 5);
    EXPECT_EQ(s.countNot(BG), 210);
    EXPECT_EQ(s.at(40, 20), tileColour(30, 15));
  }
}

TEST(GfxIso, TilesCrossingAnyEdgeStayInsideTheClip) {
  const auto tile = gfxt::tileBytes(tileColour);
  struct Case {
    int x, y;
    int l, r, t, b;
  } cases[] = {
      {70, 45, 0, 80, 0, 50},   // past the surface's right and bottom ends
      {-20, -7, 0, 80, 0, 50},  // past its left and top
      {10, 5, 17, 33, 9, 12},   // a clip narrower than a tile part, off the middle lines
      {10, 5, 0, 80, 0, 8},     // cut at the bottom above the middle line
      {30, 30, 0, 40, 31, 50},  // cut at the top and right off the lines
  };
  for (const Case& c : cases) {
    Surface s(80, 50, BG);
    clip_left = c.l;
    clip_right = c.r;
    clip_top = c.t;
    clip_bottom = c.b;
    drawTileAt(tile, c.x, c.y);
    drawTileAt(tile, c.x, c.y, true);
    EXPECT_TRUE(s.changedOnlyInside(BG, c.l, c.t, c.r, c.b)) << c.x << "," << c.y;
  }
}

TEST(GfxIso, TintedTiles) {
  const auto tile = gfxt::tileBytes([](int, int) { return (uint16_t)0x7FFF; });
  {
    Surface s(80, 50, BG);
    tint_mask = 0xF863;
    drawTileAt(tile, 4, 4);
    EXPECT_EQ(s.at(4 + 28, 4 + 14), 0x7FFF & 0xF863);
    EXPECT_EQ(s.countNot(BG), 900);
    tint_mask = 0;
    drawTileAt(tile, 4, 4);
    EXPECT_EQ(s.at(4 + 28, 4 + 14), 0x7FFF);
  }
  {
    // The tinted twins AND even with a mask of 0.
    Surface s(80, 50, BG);
    drawTileAt(tile, 4, 4, true);
    EXPECT_EQ(s.at(4 + 28, 4 + 14), 0);
  }
}

TEST(GfxIso, FootprintTileOrderAndPositions) {
  // A 3x3 footprint whose tile t is coloured t + 1.
  std::vector<uint8_t> data;
  for (int t = 0; t < 9; t++) {
    const auto tile = gfxt::tileBytes([t](int, int) { return (uint16_t)(t + 1); });
    data.insert(data.end(), tile.begin(), tile.end());
  }
  const int offsets[9][2] = {{0, 0}, {-30, 15}, {30, 15}, {-60, 30}, {0, 30}, {60, 30}, {-30, 45}, {30, 45}, {0, 60}};
  Surface s(200, 120, BG);
  draw_x = 70;
  draw_y = 10;
  EXPECT_EQ(gfxDrawFootprint3(data.data()), 58);
  for (int t = 0; t < 9; t++)
    EXPECT_EQ(s.at(70 + offsets[t][0] + 28, 10 + offsets[t][1] + 14), t + 1) << "tile " << t;
  EXPECT_EQ(s.countNot(BG), 9 * 900);
  // Partly outside: only the tiles and tile parts inside show.
  Surface u(100, 60, BG);
  clip_right = 90;
  draw_x = 10;
  draw_y = -20;
  gfxDrawFootprint5([] {
    std::vector<uint8_t> d;
    for (int t = 0; t < 25; t++) {
      auto tile = gfxt::tileBytes([](int, int) { return (uint16_t)0x1234; });
      d.insert(d.end(), tile.begin(), tile.end());
    }
    return d;
  }().data());
  EXPECT_TRUE(u.changedOnlyInside(BG, 0, 0, 90, 60));
  EXPECT_GT(u.countNot(BG), 0);
}
