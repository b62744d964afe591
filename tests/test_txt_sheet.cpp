// test_txt_sheet.cpp: the text sheet: the kit's data set loaded as the game loads it, a page
// of lines in all ten fonts and the three double-byte glyph sizes drawn into a headless back
// buffer, in both languages, and written as "text_sheet_zh.png" and "text_sheet_en.png" into
// the folder QZ_TEXT_SHEET_DIR names (for a person to read; without it nothing is written).
#include "txt_test.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "gfx_test.h"
#include "platform/plat_headless.h"

namespace {

constexpr uint16_t SHEET_BACKGROUND = (17 << 10) | (15 << 5) | 11; // a mid-tone parchment
constexpr uint16_t SHEET_INK = 0x0000;
constexpr uint16_t SHEET_LABEL = (4 << 10) | (4 << 5) | 12;

const char* const LATIN_SAMPLE = "The quick brown fox jumps over the lazy dog 0123456789 !\"%*()-+=:;'?/,.";

class TxtSheet : public txtt::TxtDirTest {
protected:
  void TearDown() override {
    gfxFreeGraphicsBuffer();
    gfxFreeScreenCopyBuffer();
    txtt::TxtDirTest::TearDown();
  }

  // Loads the kit's data set in a language as start-up does.
  void load(const std::string& language) {
    ASSERT_TRUE(qzt::copyKitData(dir_.path(), language)); // the kit's data set in that language
    ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
    ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
    ASSERT_EQ(txtLoadFont(), 1);
  }

  // Draws the page, noting the top of every line it draws.
  void drawSheet(const std::string& language) {
    gfxFillRect(0, 0, screen_width, screen_height, SHEET_BACKGROUND);
    txtDrawCentered(txtTopicText(message_topics[0].title), 0, 4, 1024, txtFont(FONT_LARGE_TIGHT), SHEET_INK);
    txtDrawCentered(language == "zh" ? "zh" : "en", 0, 30, 1024, txtFont(FONT_SMALL_BOLD), SHEET_LABEL);
    int32_t y = 48;
    // Each font: its number, a game text in it, then the Latin sample.
    for (int32_t i = 0; i < TXT_FONT_COUNT; i++) {
      int32_t f = txtFont(i * TXT_FONT_GLYPHS);
      txtDrawNumber(i, '@', "", 4, y, txtFont(FONT_SMALL_BOLD), SHEET_LABEL);
      txtDrawGame(19, 13 + 2 * i, 28, y, f, SHEET_INK);
      int32_t step = font_line_height + 6;
      txtDraw(LATIN_SAMPLE, 28, y + step, f, SHEET_INK);
      line_tops_.push_back(y);
      y += 2 * step;
    }
    // The three glyph sizes, by the fonts that carry them: 12 (font 1), 16 (font 0), 20 (font 4).
    for (int32_t offset : {FONT_SMALL_PLAIN, FONT_NORMAL_PLAIN, FONT_LARGE_PLAIN}) {
      text_advance = 0;
      txtDrawGame(17, 0, 28, y, txtFont(offset), SHEET_INK);
      txtDrawGame(19, 61, 28 + text_advance, y, txtFont(offset), SHEET_INK);
      line_tops_.push_back(y);
      y += font_line_height + 8;
    }
    // Numbers, counts and years.
    text_advance = 0;
    txtDrawYear(1, -50, 28, y, txtFont(FONT_NORMAL_BROWN), SHEET_INK);
    int32_t x = 28 + text_advance + 20;
    txtDrawYear(1, 264, x, y, txtFont(FONT_NORMAL_BROWN), SHEET_INK);
    x += text_advance + 20;
    txtDrawCount(8, 4, 1, x, y, txtFont(FONT_NORMAL_BROWN), SHEET_INK);
    x += text_advance + 20;
    txtDrawCount(8, 4, 12, x, y, txtFont(FONT_NORMAL_BROWN), SHEET_INK);
    x += text_advance + 20;
    text_advance = 0;
    txtDrawNumber(-1234, '@', " Dn", x, y, txtFont(FONT_NORMAL_BROWN), SHEET_INK);
    line_tops_.push_back(y);
    y += 24;
    // A paragraph of warnings wrapped in 360 pixels, and the month names.
    std::string paragraph;
    for (int32_t item = 13; item <= 28; item++) {
      if (item == 22)
        continue; // no warning 24
      txtGet(19, item);
      paragraph += std::string(paragraph.empty() ? "" : " ") + text_current;
    }
    text_line_y = 0;
    txtDrawWrapped(paragraph.c_str(), 28, y, 360, txtFont(FONT_NORMAL_CREAM), SHEET_INK);
    txtDrawWrapped(paragraph.c_str(), 420, y, 360, txtFont(FONT_NORMAL_PLAIN), SHEET_INK);
    line_tops_.push_back(y);
    for (int32_t m = 0; m < 12; m++)
      txtDrawGame(25, m, 800 + 100 * (m / 6), y + 20 * (m % 6), txtFont(FONT_NORMAL_RED), SHEET_INK);
  }

  // Pixels that differ from the background in the band of rows [y, y + h).
  int32_t inked(const gfxt::Surface& s, int32_t y, int32_t h) {
    int32_t n = 0;
    for (int32_t r = y; r < y + h && r < s.h; r++)
      for (int32_t c = 0; c < s.w; c++)
        n += s.at(c, r) != SHEET_BACKGROUND;
    return n;
  }

  void writeSheet(const gfxt::Surface& s, const std::string& language) {
    const std::string folder = qzt::pictureFolder("QZ_TEXT_SHEET_DIR");
    if (folder.empty())
      return;
    std::string path = folder + "/text_sheet_" + language + ".png";
    EXPECT_EQ(platWritePng(path.c_str(), s.pixels.data(), s.w, s.h, s.w * 2, 0x555), 1) << path;
  }

  std::vector<int32_t> line_tops_;
};

// The kit's glyph images: real letter shapes, mono or in their font's two colours.
void checkGlyphImages() {
  for (int32_t i = 0; i < TXT_FONT_COUNT; i++) {
    int32_t f = txtFont(i * TXT_FONT_GLYPHS);
    EXPECT_LT(txtCharWidth('i', f), txtCharWidth('M', f)) << "font " << i;
    const uint8_t* sample = (const uint8_t*)"aM0?";
    for (const uint8_t* c = sample; *c; c++) {
      gfxt::Surface s(40, 40, SHEET_BACKGROUND);
      txtDrawGlyphImage(f, *c, 4, 4);
      std::set<uint16_t> colours;
      for (uint16_t p : s.pixels)
        if (p != SHEET_BACKGROUND)
          colours.insert(p);
      // The coloured fonts in the 5-5-5 forms of their double-byte glyphs' 5-6-5 colours (cream
      // 0xFFBB, dark brown 0x30E2, red 0x70A1 and pale 0xE675).
      std::set<uint16_t> expected = {draw_colour};
      if (i == 2)
        expected = {0x7FDB, 0x1862};
      else if (i == 3)
        expected = {0x3841, 0x7335};
      else if (i == 8)
        expected = {0x1862, 0x7335};
      EXPECT_EQ(colours, expected) << "font " << i << " '" << (char)*c << "'";
    }
  }
}

TEST_F(TxtSheet, ChineseAndEnglishPages) {
  for (const std::string language : {"zh", "en"}) {
    line_tops_.clear();
    gfxt::Surface s(1024, 768, 0);
    load(language);
    if (language == "zh")
      checkGlyphImages();
    gfxSetScreenSize(s.w, s.h);
    back_buffer = s.pixels.data();
    drawSheet(language);
    for (int32_t top : line_tops_)
      EXPECT_GT(inked(s, top, 9), 20) << language << " line at " << top;
    writeSheet(s, language);
    gfxFreeGraphicsBuffer();
    gfxFreeScreenCopyBuffer();
  }
}

// The Chinese characters of each glyph size stand on the line of the Latin text beside them:
// as high as the program's lines leave room for (the editor's tool box sets font 0's lines 14
// pixels apart), and centred on the digits.
TEST_F(TxtSheet, ChineseCharactersSitOnTheLineOfTheDigitsBesideThem) {
  {
    gfxt::Surface screen(1024, 768, 0); // the graphics load as on a screen of this size
    load("zh");
  }
  struct Case {
    int32_t font;
    int32_t most_rows; // ink rows of the characters at most
  } cases[] = {
      {FONT_NORMAL_PLAIN, 13}, {FONT_SMALL_PLAIN, 11}, {FONT_NORMAL_CREAM, 12}, {FONT_LARGE_PLAIN, 20},
  };
  // The first and last inked row of a text drawn at y 10.
  auto rows = [](const char* text, int32_t font, int32_t* first, int32_t* last) {
    gfxt::Surface s(600, 60, SHEET_BACKGROUND);
    txtDraw(text, 4, 10, font, SHEET_INK);
    *first = s.h;
    *last = -1;
    for (int32_t r = 0; r < s.h; r++)
      for (int32_t c = 0; c < s.w; c++)
        if (s.at(c, r) != SHEET_BACKGROUND) {
          *first = std::min(*first, r);
          *last = std::max(*last, r);
        }
  };
  std::string chinese;
  for (int32_t item : {59, 61, 63, 66}) { // the tool box's point lines
    txtGet(44, item);
    chinese += text_current;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    const int32_t font = txtFont(c.font);
    int32_t top = 0, bottom = 0, digits_top = 0, digits_bottom = 0;
    rows(chinese.c_str(), font, &top, &bottom);
    rows("0123456789", font, &digits_top, &digits_bottom);
    ASSERT_GE(top, 10);
    EXPECT_LE(bottom - top + 1, c.most_rows);
    EXPECT_LE(std::abs((top + bottom) - (digits_top + digits_bottom)), 3) << "centres, doubled";
  }
}

} // namespace
