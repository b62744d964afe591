// test_gfx_draw.cpp: drawing images by number from a set built in memory: the choice of
// blitter per kind and clip state, tops, dots, tints, enemy images and the 5-6-5 layout.
#include <gtest/gtest.h>

#include <memory>

#include "gfx_test.h"

using gfxt::Surface;

namespace {

// No opaque pixel of the sprites drawn here has this value, so countNot(BG) counts the pixels a
// draw changed. In sprite() it would need x = 1 and y = 1, and that position holds the key.
constexpr uint16_t BG = 0x0421;

// A sprite with a transparent corner, pixel values distinct per position.
std::vector<uint16_t> sprite(int w, int h) {
  std::vector<uint16_t> p;
  // The six positions with x + y < 3 hold the key. Elsewhere row, column and their sum fill
  // separate 5-bit fields while w and h stay at 32 or below: (2, 4) gives 4 << 10 | 2 << 5 | 6 =
  // 0x1046.
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      p.push_back(x + y < 3 ? GFX_KEY : (uint16_t)((y << 10) | (x << 5) | ((x + y) & 31)));
  return p;
}

std::vector<uint16_t> solid(int w, int h, uint16_t v) { return std::vector<uint16_t>((size_t)w * h, v); }

// googletest builds a new fixture, and so a new set, for each test, but install() and the draws
// work through globals that outlive it, which is why TearDown clears them.
class GfxDraw : public ::testing::Test {
protected:
  std::unique_ptr<gfxt::ImageSet> set = std::make_unique<gfxt::ImageSet>();
  void TearDown() override {
    gfxFreeGraphicsBuffer();
    std::memset(&image_index, 0, sizeof image_index);
    std::memset(enemy_images, 0, sizeof enemy_images);
    // A mask left over here would tint the next test's draws; 0 means untinted.
    tint_mask = 0;
  }
};

} // namespace

TEST_F(GfxDraw, NumbersOutOfRangeAndImagesWithoutDataDrawNothing) {
  const int n = set->addPlain(4, 4, solid(4, 4, 0x7FFF));
  set->install();
  // Width and height are valid, so the missing offset is the one thing that can stop this draw.
  images[n + 1].width = 4; // a record with no data offset
  images[n + 1].height = 4;
  images[n + 1].data_offset = 0;
  Surface s(32, 32, BG);
  for (int bad : {0, -1, 10000, n + 1}) {
    EXPECT_EQ(gfxDrawImage(bad, 2, 3), 0) << bad;
    // The request is recorded even when the draw is refused with 0.
    EXPECT_EQ(last_image, bad);
    EXPECT_EQ(last_image_x, 2);
  }
  EXPECT_EQ(s.countNot(BG), 0);
  // A successful draw returns the width shown, here 4, and changes 4 * 4 = 16 pixels.
  EXPECT_EQ(gfxDrawImage(n, 2, 3), 4);
  EXPECT_EQ(s.countNot(BG), 16);
  EXPECT_EQ(draw_width, 4);
}

TEST_F(GfxDraw, DataLengthZeroTakesTheRunningOffset) {
  const int a = set->addPlain(2, 1, {1, 2});
  image empty{};
  const int b = set->add(empty, {});
  const int c = set->addPlain(2, 1, {3, 4});
  set->install();
  // Offsets start at 4. Image a holds two 16-bit pixels, 4 bytes, so b gets 8; b adds no bytes, so
  // c gets 8 as well.
  EXPECT_EQ(images[a].data_offset, 4);
  EXPECT_EQ(images[b].data_offset, 8);
  EXPECT_EQ(images[c].data_offset, 8);
}

TEST_F(GfxDraw, RunLengthSpriteTintedOnlyUnderItsShape) {
  const int n = set->addRle(6, 5, sprite(6, 5));
  set->install();
  Surface plain(20, 20, BG);
  EXPECT_EQ(gfxDrawImage(n, 3, 4), 6);
  // Draws land on the Surface built last, so from here on the first picture stays unchanged for
  // comparison.
  Surface tinted(20, 20, BG);
  tint_mask = 0x0C63;
  gfxDrawImage(n, 3, 4);
  tint_mask = 0;
  // The untinted picture supplies both the sprite's shape and the colours to mask; ASSERT stops at
  // the first of the 400 pixels that differs.
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 20; x++)
      ASSERT_EQ(tinted.at(x, y), plain.at(x, y) == BG ? BG : (uint16_t)(plain.at(x, y) & 0x0C63));
  // Cut at the left, the tint follows the same cut.
  Surface cut(20, 20, BG);
  tint_mask = 0x0C63;
  // Two of the six columns fall off the left edge, so the returned width is 4.
  EXPECT_EQ(gfxDrawImage(n, -2, 4), 4);
  // Screen column 0 now shows source column 2 of the last row: 0x1046 & 0x0C63 = 0x0042.
  EXPECT_EQ(cut.at(0, 4 + 4), (uint16_t)(sprite(6, 5)[4 * 6 + 2] & 0x0C63));
}

TEST_F(GfxDraw, TintImageMatchesTheRowsDrawn) {
  const int n = set->addPlain(6, 5, sprite(6, 5));
  set->install();
  // The three positions are cut at the top (rows 2 to 4 remain), wholly inside, and cut at the
  // bottom (rows 0 to 2 remain).
  for (int y : {-2, 8, 17}) {
    // Opaque sprite pixels are non-zero because their low bits hold x + y, which is at least 3, so
    // a background of 0 reveals the drawn shape.
    Surface drawn(20, 20, 0);
    gfxDrawImage(n, 3, y);
    // With every colour bit set, a masked pixel stands out: 0x7FFF & 0x001F = 0x001F.
    Surface tinted(20, 20, 0x7FFF);
    EXPECT_GT(gfxTintImage(n, 3, y, 0x001F), 0);
    for (int py = 0; py < 20; py++)
      for (int px = 0; px < 20; px++)
        ASSERT_EQ(tinted.at(px, py) != 0x7FFF, drawn.at(px, py) != 0) << px << "," << py;
  }
}

TEST_F(GfxDraw, BlocksDotsAndOtherPlainKinds) {
  std::vector<uint16_t> block(256);
  for (int i = 0; i < 256; i++)
    block[i] = (uint16_t)(i == 0 ? GFX_KEY : i);
  const int b16 = set->addPlain(16, 16, block, IMAGE_TYPE_BLOCK16);
  const int dot = set->addPlain(2, 2, {0x1111, 0x2222, 0x3333, 0x4444}, IMAGE_TYPE_DOT);
  const int raw = set->addPlain(3, 1, {GFX_KEY, 5, 6}, 7);
  set->install();
  {
    // Wholly inside, a block is opaque, the key included.
    Surface s(40, 40, BG);
    EXPECT_EQ(gfxDrawImage(b16, 4, 4), 16);
    EXPECT_EQ(s.at(4, 4), GFX_KEY);
    EXPECT_EQ(s.at(19, 19), 255);
  }
  {
    // Half outside the left clip edge: cut at the edge, keyed, never past it.
    Surface s(40, 40, BG);
    clip_left = 10;
    // Of columns 2 to 17, those left of 10 are cut, leaving 8. The first one shown is source
    // column 8, whose pixel in row 0 has the value 8.
    EXPECT_EQ(gfxDrawImage(b16, 2, 4), 8);
    EXPECT_TRUE(s.changedOnlyInside(BG, 10, 4, 18, 20));
    EXPECT_EQ(s.at(10, 4), 8);
    EXPECT_EQ(s.countNot(BG), 8 * 16);
  }
  {
    Surface s(8, 8, BG);
    EXPECT_EQ(gfxDrawImage(dot, 1, 1), 2);
    // The second stored value lands one row down, at (1, 2), not beside the first, and three
    // pixels change in all, not the four of a 2 x 2 square.
    EXPECT_EQ(s.at(1, 2), 0x2222);
    EXPECT_EQ(s.countNot(BG), 3);
    Surface t(8, 8, BG);
    gfxDrawImageDot(dot, 7, 7); // the second pixel would leave the surface
    EXPECT_EQ(t.at(7, 7), 0x1111);
    EXPECT_EQ(t.countNot(BG), 1);
  }
  {
    Surface s(8, 8, BG);
    EXPECT_EQ(gfxDrawImage(raw, 0, 0), 3);
    EXPECT_EQ(s.at(0, 0), GFX_KEY); // other kinds inside: opaque
    Surface t(8, 8, BG);
    // The cut drops the first column, which held the key, so the stored 5 moves to x = 0.
    gfxDrawImage(raw, -1, 0);
    EXPECT_EQ(t.at(0, 0), 5);
  }
}

TEST_F(GfxDraw, MonoImagesTakeTheDrawColour) {
  // The key marks the gaps; the 1s mark the shape and their value never reaches the screen. Eight
  // cells less two gaps give the six pixels counted below.
  const int n = set->addRle(4, 2, {GFX_KEY, 1, 1, GFX_KEY, 1, 1, 1, 1}, IMAGE_TYPE_MONO);
  set->install();
  Surface s(8, 8, BG);
  draw_colour = 0x5555;
  EXPECT_EQ(gfxDrawImage(n, 1, 1), 4);
  EXPECT_EQ(s.at(2, 1), 0x5555);
  EXPECT_EQ(s.at(1, 1), BG);
  EXPECT_EQ(s.countNot(BG), 6);
}

TEST_F(GfxDraw, IsometricFootprintsAndTops) {
  // A 1-tile building 58 wide and 50 high: its footprint tile, then a top of 50 - 16 = 34 rows.
  const auto tile = gfxt::tileBytes([](int, int) { return (uint16_t)0x0011; });
  const int h = 50;
  std::vector<uint16_t> top((size_t)58 * (h - 16), 0x0022);
  // Keys in the even columns of the top's first row let one row test both a gap (x = 20) and a
  // drawn pixel (x = 21).
  for (int x = 0; x < 58; x += 2)
    top[x] = GFX_KEY;
  auto top_rle = gfxt::rleBytes(top, 58, h - 16);
  // The footprint bytes come first and the run-length top follows; footprint_length tells where
  // the top begins.
  std::vector<uint8_t> bytes = tile;
  bytes.insert(bytes.end(), top_rle.begin(), top_rle.end());
  image rec{};
  rec.width = 58;
  rec.height = (int16_t)h;
  rec.type = IMAGE_TYPE_ISOMETRIC;
  rec.has_top = 1;
  rec.footprint_length = ISO_TILE_BYTES;
  const int house = set->add(rec, bytes);
  image tiny{};
  tiny.width = 26;
  tiny.height = 14;
  tiny.type = IMAGE_TYPE_ISOMETRIC;
  const int small = set->add(tiny, std::vector<uint8_t>(2 * 26 * 14, 0x33));
  std::vector<uint8_t> four;
  // A building two tiles wide has 2 * 2 footprint tiles. Tiles sit 60 apart across and 15 down,
  // hence width 58 + 60 = 118 and height 30 + 2 * 15 = 60.
  for (int t = 0; t < 4; t++)
    four.insert(four.end(), tile.begin(), tile.end());
  image fp{};
  fp.width = 118;
  fp.height = 60;
  fp.type = IMAGE_TYPE_ISOMETRIC;
  const int two = set->add(fp, four);
  set->install();

  Surface s(120, 100, BG);
  EXPECT_EQ(gfxDrawImage(house, 20, 60), 58);
  EXPECT_EQ(s.countNot(BG), 900); // only the 30-row footprint
  EXPECT_TRUE(s.changedOnlyInside(BG, 20, 60, 78, 90));
  gfxDrawImageTop(house, 20, 60);
  // The top covers rows from y + 30 - 50 down to one row above the footprint's middle.
  EXPECT_EQ(s.at(21, 60 + 30 - h), 0x0022);
  EXPECT_EQ(s.at(20, 60 + 30 - h), BG);
  EXPECT_EQ(s.at(21, 60 + 13), 0x0022);
  EXPECT_EQ(s.at(21, 60 + 14), 0x0011); // from the footprint's middle row down, the footprint shows
  Surface t(160, 100, BG);
  // An isometric image smaller than one tile still reports its width, but no pixel is drawn.
  EXPECT_EQ(gfxDrawImage(small, 10, 10), 26);
  EXPECT_EQ(t.countNot(BG), 0);
  // The position given is that of the uppermost tile, and the result is one tile's width, 58. The
  // next row's left tile lies 30 to the left and 15 down.
  EXPECT_EQ(gfxDrawImage(two, 40, 10), 58);
  EXPECT_EQ(t.countNot(BG), 4 * 900);
  EXPECT_EQ(t.at(40 + 28, 10 + 14), 0x0011);
  EXPECT_EQ(t.at(40 - 30 + 28, 10 + 15 + 14), 0x0011);
  EXPECT_EQ(draw_width, 118); // the image's size stays in the draw state
  // Tinted, the tile and the top are ANDed with the mask.
  Surface u(120, 100, BG);
  // The footprint becomes 0x0011 & 1 = 1 and the top 0x0022 & 1 = 0, so the two stay distinct from
  // each other and from the background.
  tint_mask = 0x0001;
  gfxDrawImage(house, 20, 60);
  gfxDrawImageTop(house, 20, 60);
  EXPECT_EQ(u.at(20 + 28, 60 + 14), 0x0001);
  EXPECT_EQ(u.at(21, 60 + 30 - h), 0x0000);
}

TEST_F(GfxDraw, EnemyImagesOnlyRunLength) {
  set->install(); // the main set must exist for the buffer
  const auto rle = gfxt::rleBytes(sprite(4, 3), 4, 3);
  const auto plain = gfxt::plainBytes(sprite(4, 3));
  // This needs the buffer that install() created. The bytes go 4 past the region's start, where
  // record 1 is expected to find its data.
  std::memcpy(graphics_buffer + GFX_ENEMY_REGION + 4, rle.data(), rle.size());
  enemy_images[1] = image{};
  enemy_images[1].width = 4;
  enemy_images[1].height = 3;
  enemy_images[1].is_rle = 1;
  enemy_images[1].data_length = (int32_t)rle.size();
  enemy_images[2] = enemy_images[1];
  enemy_images[2].is_rle = 0;
  enemy_images[2].data_length = (int32_t)plain.size();
  // The records above carry lengths but no offsets, so this has to run after the lengths are set
  // and before the draws.
  gfxPrepareEnemyImages();
  gfx_enemy_data_ready = 1;
  Surface s(10, 10, BG);
  EXPECT_EQ(gfxDrawEnemyImage(1, 1, 1), 4);
  // Screen (4, 3) less the origin (1, 1) is source column 3, row 2: 0x0865.
  EXPECT_EQ(s.at(4, 3), sprite(4, 3)[2 * 4 + 3]);
  Surface t(10, 10, BG);
  // A record that is not run-length still returns its width while drawing nothing, unlike the
  // numbers 0 and 801 below, which return 0.
  EXPECT_EQ(gfxDrawEnemyImage(2, 1, 1), 4);
  EXPECT_EQ(t.countNot(BG), 0);
  EXPECT_EQ(gfxDrawEnemyImage(0, 1, 1), 0);
  EXPECT_EQ(gfxDrawEnemyImage(801, 1, 1), 0);
}

namespace {

// 5-5-5 or 5-6-5 pixels as 8-bit channels.
uint32_t rgb(uint16_t p, bool is565) {
  // Halving the 6-bit green makes the layouts comparable: 0x03E0 and its converted form 0x07C0
  // both give 31. Shifts bind tighter than &, so each channel is shifted before it is masked.
  uint32_t r = p >> (is565 ? 11 : 10) & 31, g = is565 ? (p >> 5 & 63) >> 1 : p >> 5 & 31, b = p & 31;
  if (is565 && (p & 0x20))
    g |= 0x100; // a set lowest green bit never comes from a converted 5-5-5 value
  return r << 16 | g << 8 | b;
}

} // namespace

TEST_F(GfxDraw, SameSceneOnBothLayoutsGivesTheSamePicture) {
  auto scene = [&](bool is565) {
    auto s = std::make_unique<gfxt::ImageSet>();
    const int keyed = s->addPlain(6, 5, sprite(6, 5));
    const int rle = s->addRle(6, 5, sprite(6, 5));
    // Columns run past 31, so c is masked to keep it out of the red field that holds the row.
    const auto tile = gfxt::tileBytes([](int c, int r) { return (uint16_t)((r << 10) | (c & 31) << 5 | 7); });
    image rec{};
    rec.width = 58;
    rec.height = 30;
    rec.type = IMAGE_TYPE_ISOMETRIC;
    const int iso = s->add(rec, tile);
    std::vector<uint16_t> block(256);
    // Each step of 129 adds 1 to blue and 4 to green, with carries into red, so all three channels
    // vary across the block.
    for (int i = 0; i < 256; i++)
      block[i] = (uint16_t)(i * 129);
    const int b16 = s->addPlain(16, 16, block, IMAGE_TYPE_BLOCK16);
    Surface surface(80, 60, 0);
    // The layout must be chosen before the set is installed and drawn; both runs start from the
    // same 5-5-5 source pixels.
    display_format = is565 ? PIXEL_FORMAT_565 : PIXEL_FORMAT_555;
    s->install();
    gfxDrawImage(keyed, 2, 2);
    gfxDrawImage(rle, -2, 20);
    gfxDrawImage(iso, 12, 25);
    gfxDrawImage(b16, 50, 2);
    gfxDrawImage(b16, 70, 40); // cut: keyed path
    std::vector<uint32_t> out;
    for (uint16_t p : surface.pixels)
      out.push_back(rgb(p, is565));
    return out;
  };
  const auto a = scene(false);
  const auto b = scene(true);
  EXPECT_EQ(a, b);
}

TEST(GfxConvert, PlainKeepsTheKeyAndRunLengthConvertsLiterals) {
  display_format = PIXEL_FORMAT_555;
  std::vector<uint8_t> plain = gfxt::plainBytes({0x7FFF, GFX_KEY, 0x03E0, 0x001F});
  const auto before = plain;
  gfxConvertPlain565(plain.data(), (int32_t)plain.size());
  EXPECT_EQ(plain, before); // nothing changes on a 5-5-5 display
  display_format = PIXEL_FORMAT_565;
  gfxConvertPlain565(plain.data(), (int32_t)plain.size());
  // Red and green move up one bit and blue stays: 0x7FFF becomes 0x7FE0 << 1 | 0x1F = 0xFFDF.
  EXPECT_EQ(plain, gfxt::plainBytes({0xFFDF, GFX_KEY, 0x07C0, 0x001F}));
  // Pixels are stored low byte first. The skip counts 3 and 0xFF must stay as they are and not be
  // taken for codes or pixels.
  std::vector<uint8_t> rle = {RLE_SKIP, 3, 2, 0xFF, 0x7F, 0xE0, 0x03, RLE_SKIP, 0xFF};
  gfxConvertRle565(rle.data(), (int32_t)rle.size());
  EXPECT_EQ(rle, (std::vector<uint8_t>{RLE_SKIP, 3, 2, 0xDF, 0xFF, 0xC0, 0x07, RLE_SKIP, 0xFF}));
  // A literal whose pixels pass the end converts only what lies inside.
  std::vector<uint8_t> cut = {4, 0xFF, 0x7F, 0xFF};
  gfxConvertRle565(cut.data(), (int32_t)cut.size());
  EXPECT_EQ(cut, (std::vector<uint8_t>{4, 0xDF, 0xFF, 0xFF}));
  // The layout is a global that later tests read, so it goes back to 5-5-5.
  display_format = PIXEL_FORMAT_555;
}

TEST(GfxCheck, RunLengthValidation) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int width, rows;
    // Bytes consumed by all rows, or -1 when the data is refused. In "two rows" each row takes a
    // 2-byte skip and a 3-byte literal, so 10; with no rows the result is 0, not an error.
    int64_t used;
  } cases[] = {
      {"skip row", {RLE_SKIP, 4}, 4, 1, 2},
      {"literal row", {2, 1, 0, 2, 0, RLE_SKIP, 2}, 4, 1, 7},
      {"skip 0 is valid", {RLE_SKIP, 0, RLE_SKIP, 4}, 4, 1, 4},
      {"two rows", {RLE_SKIP, 1, 1, 9, 9, 1, 8, 8, RLE_SKIP, 1}, 2, 2, 10},
      {"code 0", {0, RLE_SKIP, 4}, 4, 1, -1},
      {"code 17", {17}, 17, 1, -1},
      {"code 0xFE", {0xFE, 0, 0}, 1, 1, -1},
      {"row too long", {RLE_SKIP, 5}, 4, 1, -1},
      {"literal crosses the row end", {RLE_SKIP, 3, 2, 1, 1, 2, 2}, 4, 1, -1},
      {"truncated literal", {3, 1, 1, 2}, 3, 1, -1},
      {"truncated skip", {RLE_SKIP}, 3, 1, -1},
      {"missing row", {RLE_SKIP, 3}, 3, 2, -1},
      {"no rows", {}, 3, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gfxCheckRle(c.bytes.data(), c.bytes.size(), c.width, c.rows), c.used) << c.name;
}
