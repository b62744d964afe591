// test_gfx_kit.cpp: the kit's image data set read by the engine: start-up loading with its log
// lines, every climate and enemy set, the groups the engine names, and a scene of every image
// kind, drawn on both pixel layouts (QZ_SCENE_DIR=DIR writes it as DIR/gfx_scene_555.png and
// DIR/gfx_scene_565.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/file.h"
#include "engine/gfx_pending.h"
#include "engine/log.h"
#include "gfx_test.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "qz_test.h"

using gfxt::Surface;

namespace {

class GfxKit : public ::testing::Test {
protected:
  qzt::ScratchDir root{"qz-gfxkit"};
  std::string saved_cwd;
  std::unique_ptr<Surface> surface;

  void SetUp() override {
    char cwd[FILE_PATH_MAX];
    platGetcwd(cwd, sizeof cwd);
    saved_cwd = cwd;
    ASSERT_TRUE(qzt::copyKitData(root.path()));
    setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
    ASSERT_EQ(platChdir(root.str().c_str()), 1);
    ASSERT_EQ(fileTakeStartDirectory(), 1);
    log_started = 0;
    logWrite("Debug and status report on ");
  }
  void TearDown() override {
    surface.reset();
    platChdir(saved_cwd.c_str());
    unsetenv("QZ_FIXED_TIME");
    start_directory[0] = 0;
    log_started = 0;
    gfxFreeGraphicsBuffer();
    gfxFreeScreenCopyBuffer();
    std::memset(&image_index, 0, sizeof image_index);
    std::memset(enemy_images, 0, sizeof enemy_images);
    climate_current = -1;
    enemy_set_current = -1;
    window_id = 0;
    tint_mask = 0;
  }
  // A 1024 x 768 screen with the kit's graphics loaded for the layout.
  void load(int32_t format) {
    surface.reset();
    surface = std::make_unique<Surface>(1024, 768, 0);
    display_format = format;
    display_format_code = format == PIXEL_FORMAT_565 ? 0x565 : 0x555;
    climate_current = -1;
    ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK) << qzt::readText(root / "status.txt");
  }
  std::string log() { return qzt::readText(root / "status.txt"); }
};

// A colour given in 5-5-5 in the display's layout, as screens choose them per layout.
uint16_t layoutColour(uint16_t c555) {
  return display_format == PIXEL_FORMAT_565 ? (uint16_t)(((c555 & 0xFFE0) << 1) | (c555 & 0x1F)) : c555;
}

// Text in an image font: letters, digits and spaces.
int drawText(int font, const char* s, int x, int y) {
  const int base = image_groups[IMAGE_GROUP_FONTS] + IMAGE_FONT_GLYPHS * font;
  for (; *s; s++) {
    int g = 0;
    if (*s >= 'a' && *s <= 'z')
      g = *s - 'a' + 1;
    else if (*s >= 'A' && *s <= 'Z')
      g = *s - 'A' + 27;
    else if (*s >= '1' && *s <= '9')
      g = *s - '1' + 53;
    else if (*s == '0')
      g = 62;
    x += g ? gfxDrawImage(base + g - 1, x, y) + 1 : 6;
  }
  return x;
}

// Draws one image of every kind and returns how many draws showed something. With fixed
// colours, also the primitives whose colours are the same 16-bit values on both layouts.
int drawScene(bool fixed_colours) {
  int shown = 0;
  auto draw = [&](int n, int x, int y) { shown += gfxDrawImage(n, x, y) > 0; };
  gfxClearScreen();
  // Ground: an isometric lattice of every terrain kind, cut by the view's clip rectangle at
  // the right and bottom, and off the half lines at the left.
  const int terrain[] = {3, 3, 10, 5, 4, 8, 138, 2, 112, 112, 114, 9, 24, 19, 58, 59, 100, 7, 239, 6, 20, 135, 1};
  clip_left = 7;
  clip_right = 640;
  clip_top = 20;
  clip_bottom = 400;
  for (int r = 0; r < 28; r++)
    for (int c = 0; c < 12; c++) {
      const int kind = terrain[(r / 2 + c) % (int)std::size(terrain)];
      const int offset = kind == 112 ? ((r + c) % 2) * 49 + (r % 5) : (r * 7 + c) % 8;
      draw(image_groups[kind] + offset, c * 60 - (r & 1 ? 30 : 0), 5 + r * 15);
    }
  // Buildings of 1 to 5 tiles, footprint then top; one tinted green for a preview.
  struct Building {
    int group, offset, x, y;
  } buildings[] = {{64, 0, 60, 50}, {22, 0, 150, 80}, {43, 0, 300, 60}, {86, 0, 480, 110},
                   {48, 0, 250, 200}, {28, 1, 90, 200}, {72, 1, 560, 280}, {17, 1, 40, 300}};
  for (const Building& b : buildings) {
    draw(image_groups[b.group] + b.offset, b.x, b.y);
    gfxDrawImageTop(image_groups[b.group] + b.offset, b.x, b.y);
  }
  tint_mask = (uint16_t)(display_format == PIXEL_FORMAT_565 ? 0x07E0 : 0x03E0); // green channel only
  draw(image_groups[41], 420, 300);
  gfxDrawImageTop(image_groups[41], 420, 300);
  tint_mask = 0;
  // Tile marks: the stencil tinted red over two tiles.
  shown += gfxTintImage(image_groups[21], 120, 350, (uint16_t)(display_format == PIXEL_FORMAT_565 ? 0xF800 : 0x7C00)) > 0;
  shown += gfxTintImage(image_groups[21], 180, 350, (uint16_t)(display_format == PIXEL_FORMAT_565 ? 0xF800 : 0x7C00)) > 0;
  gfxSetScreenSize(1024, 768);
  // Walkers in eight directions, walking, acting and dying.
  const int walkers[] = {108, 117, 204, 233, 130, 165};
  for (int w = 0; w < (int)std::size(walkers); w++)
    for (int r = 0; r < 8; r++) {
      const int frame = w == 2 ? 104 + r : r + 8 * (r % 3);
      draw(image_groups[walkers[w]] + frame, 10 + 36 * r + (w / 3) * 300, 410 + 40 * (w % 3));
    }
  draw(image_groups[108] + 98, 300, 420);
  // Sprites: carts with loads, flags, missiles, an explosion.
  for (int i = 0; i < 8; i++) {
    draw(image_groups[97] + 8 * (i + 1) + i, 10 + 40 * i, 540);
    draw(image_groups[140] + i % 6, 340 + 24 * i, 540);
    draw(image_groups[198] + 2 * i + 16 * (i % 3), 340 + 20 * i, 570);
  }
  draw(image_groups[102] + 5, 540, 540);
  // Enemy soldiers of the loaded set.
  for (int r = 0; r < 8; r++)
    shown += gfxDrawEnemyImage(201 + r + 8 * (r % 4), 10 + 30 * r, 600) > 0;
  shown += gfxDrawEnemyImage(601 + 3, 260, 600) > 0;
  // Interface: a panel of pieces, buttons in four states, resource icons, text in two fonts.
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < 12; x++) {
      const int row = y == 0 ? 0 : y == 5 ? 11 : 1 + y, col = x == 0 ? 0 : x == 11 ? 11 : 1 + x % 10;
      draw(image_groups[132] + 12 * row + col, 660 + 16 * x, 20 + 16 * y);
    }
  for (int i = 0; i < 4; i++)
    draw(image_groups[96] + i, 880 + 36 * i, 20);
  draw(image_groups[134] + 4, 880, 60);
  draw(image_groups[92] + 8, 910, 60);
  for (int i = 0; i < 16; i++)
    draw(image_groups[129] + i, 660 + 26 * (i % 8), 130 + 26 * (i / 8));
  draw_colour = layoutColour(0x7FFF);
  shown += drawText(0, "Salve Roma 2024", 668, 30) > 668;
  draw_colour = layoutColour(0x0000);
  shown += drawText(4, "Forum 123", 668, 52) > 668;
  // Minimap dots.
  for (int y = 0; y < 40; y++)
    for (int x = 0; x < 60; x++) {
      const int group = (x / 10 + y / 8) % 3 == 0 ? 141 : (x / 10 + y / 8) % 3 == 1 ? 142 : 145;
      gfxDrawImageDot(image_groups[group] + (x + y) % 4, 880 + 2 * x, 110 + y);
    }
  // A loading picture read from its file, clipped to a box.
  clip_left = 660;
  clip_right = 1020;
  clip_top = 200;
  clip_bottom = 420;
  draw(image_groups[IMAGE_GROUP_LOADING], 560, 150);
  gfxSetScreenSize(1024, 768);
  // The empire map from memory through the picture view.
  window_id = WINDOW_EMPIRE;
  picture_view_x = 700;
  picture_view_y = 300;
  picture_view_width = 360;
  picture_view_height = 150;
  draw(image_groups[IMAGE_GROUP_EMPIRE], 660, 440);
  window_id = 0;
  // A backdrop read row by row from its file through the view, as on a screen narrower than it.
  picture_view_x = 330;
  picture_view_y = 40;
  picture_view_width = 350;
  picture_view_height = 150;
  surface_width = 640;
  draw(image_groups[14], 300, 600);
  surface_width = 1024;
  // Primitives drawn in layout colours; greying computes per layout.
  gfxFillRect(660, 600, 80, 20, layoutColour(0x5294));
  gfxDrawLine(660, 630, 900, 700, layoutColour(0x7C00));
  gfxDrawRect(750, 600, 60, 30, layoutColour(0x03E0));
  gfxGreyRect(820, 600, 100, 60, 0);
  if (fixed_colours) {
    gfxDrawBevelSunken(930, 600, 80, 40);
    gfxDrawBevelRaised(930, 650, 80, 40);
    gfxResetSelectionColour();
    gfxDrawSelectionRect(940, 700, 60, 30);
  }
  return shown;
}

std::vector<uint32_t> rgbOf(const Surface& s, bool is565) {
  std::vector<uint32_t> out;
  out.reserve(s.pixels.size());
  for (uint16_t p : s.pixels) {
    const uint32_t r = is565 ? p >> 11 : (p >> 10) & 31;
    const uint32_t g = is565 ? ((p >> 5) & 63) >> 1 : (p >> 5) & 31;
    out.push_back(r << 10 | g << 5 | (p & 31u));
  }
  return out;
}

void writeShot(const Surface& s, const char* name, uint32_t layout) {
  const std::string dir = qzt::pictureFolder("QZ_SCENE_DIR");
  if (dir.empty())
    return;
  const std::string path = dir + "/" + name;
  EXPECT_EQ(platWritePng(path.c_str(), s.pixels.data(), s.w, s.h, s.w * 2, layout), 1) << path;
}

} // namespace

TEST_F(GfxKit, DataSetLoadsWithItsLogLines) {
  load(PIXEL_FORMAT_555);
  const std::string text = log();
  EXPECT_NE(text.find("OK :Setup loaded army files."), std::string::npos);
  EXPECT_NE(text.find("OK :Setup loaded DAT files."), std::string::npos);
  EXPECT_EQ(text.find("CAUTION"), std::string::npos);
  EXPECT_EQ(text.find("ERR:"), std::string::npos) << text;
  // The other climates and every enemy set pass the loader's checks.
  EXPECT_EQ(gfxLoadClimate(1), 0);
  EXPECT_EQ(gfxLoadClimate(2), 0);
  EXPECT_EQ(gfxLoadClimate(0), 0);
  for (int set = 0; set < ENEMY_SET_COUNT; set++)
    EXPECT_EQ(gfxLoadEnemySet(set), 0) << set;
  EXPECT_EQ(log().find("ERR:"), std::string::npos) << log();
}

TEST_F(GfxKit, GroupsTheEngineNames) {
  load(PIXEL_FORMAT_555);
  // The fonts: 1340 glyphs, mono but for the coloured fonts 2, 3 and 8 (run-length sprites
  // with their own pixels).
  for (int i = 0; i < IMAGE_FONT_COUNT * IMAGE_FONT_GLYPHS; i++) {
    const image& glyph = images[image_groups[IMAGE_GROUP_FONTS] + i];
    const int font = i / IMAGE_FONT_GLYPHS;
    const bool coloured = font == 2 || font == 3 || font == 8;
    ASSERT_EQ(glyph.type, coloured ? IMAGE_TYPE_PLAIN : IMAGE_TYPE_MONO) << i;
    ASSERT_EQ(glyph.is_rle, 1) << i;
    ASSERT_GT(glyph.width, 0) << i;
  }
  // The four loading pictures and the empire picture, in files of their own.
  for (int k = 0; k < 4; k++) {
    const image& pic = images[image_groups[IMAGE_GROUP_LOADING] + k];
    EXPECT_TRUE(pic.is_external);
    EXPECT_EQ(pic.width, 640);
    EXPECT_EQ(pic.height, 480);
  }
  const image& empire = images[image_groups[IMAGE_GROUP_EMPIRE]];
  EXPECT_TRUE(empire.is_external);
  EXPECT_EQ(empire.width, EMPIRE_PICTURE_WIDTH);
  EXPECT_EQ(empire.data_length, (int32_t)GFX_EMPIRE_REGION_BYTES);
  EXPECT_EQ(fileSize("The_empire.555"), (int64_t)GFX_EMPIRE_REGION_BYTES);
  // Every external picture file has its 5-6-5 copy of the same length.
  for (int n = 1; n < IMAGE_COUNT; n++) {
    const image& img = images[n];
    if (!img.is_external)
      continue;
    std::string name = image_bitmaps[img.bitmap].name;
    name = name.substr(0, name.find('.'));
    ASSERT_GT(fileSize((name + ".555").c_str()), img.data_offset - 1 + img.data_length - 1) << n;
    ASSERT_EQ(fileSize((name + ".565").c_str()), fileSize((name + ".555").c_str())) << n;
  }
  // Image numbers past the last group are unused records.
  int last = 0;
  for (int gr = 0; gr < IMAGE_GROUP_COUNT; gr++)
    last = std::max<int>(last, image_groups[gr]);
  for (int n = last + 200; n < IMAGE_COUNT; n++)
    ASSERT_TRUE(images[n].width == 0 || images[n].height == 0) << n;
}

TEST_F(GfxKit, SceneOfEveryImageKindIsTheSameOnBothLayouts) {
  load(PIXEL_FORMAT_555);
  const int shown = drawScene(false);
  EXPECT_GT(shown, 400);
  const std::vector<uint32_t> a = rgbOf(*surface, false);
  drawScene(true);
  writeShot(*surface, "gfx_scene_555.png", 0x555);
  gfxFreeGraphicsBuffer();
  load(PIXEL_FORMAT_565);
  EXPECT_EQ(drawScene(false), shown);
  const std::vector<uint32_t> b = rgbOf(*surface, true);
  size_t differ = 0, first = 0;
  for (size_t i = 0; i < a.size(); i++)
    if (a[i] != b[i] && differ++ == 0)
      first = i;
  EXPECT_EQ(differ, 0u) << "first at " << first % 1024 << "," << first / 1024;
  drawScene(true);
  writeShot(*surface, "gfx_scene_565.png", 0x565);
}
