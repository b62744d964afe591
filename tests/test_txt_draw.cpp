// test_txt_draw.cpp: measuring and drawing text with fonts built in memory: advances and
// widths by font, double-byte glyphs at clip edges, colours, the caret, centring, wrapping
// of Latin and Chinese text, numbers, counts and years.
#include "txt_test.h"

#include <memory>
#include <set>

#include "gfx_test.h"

namespace {

constexpr uint16_t BG = 0;
constexpr int32_t FONT_FIRST_IMAGE = 1; // image_groups[16]
constexpr uint16_t MONO_PIXEL = 0x7FFF;

// Glyph g of every font is 3 + g % 3 pixels wide and 6 high; mono fonts (1 and 7) are
// one-colour shapes, the others carry pixel value 0x100 + g so that a row can be read back.
int32_t glyphWidth(int32_t g) { return 3 + g % 3; }
constexpr int32_t GLYPH_HEIGHT = 6;
bool monoFont(int32_t f) { return f == 1 || f == 7; }

// Double-byte glyphs of the test font: 1 ("\x81\x80") a full block, 2 ("\x82\x80") a
// one-column bar, both in every row.

class TxtDraw : public txtt::TxtDirTest {
protected:
  void SetUp() override {
    txtt::TxtDirTest::SetUp();
    set_ = std::make_unique<gfxt::ImageSet>();
    for (int32_t f = 0; f < TXT_FONT_COUNT; f++) {
      for (int32_t g = 1; g <= TXT_FONT_GLYPHS; g++) {
        int32_t w = glyphWidth(g);
        if (monoFont(f))
          set_->addRle(w, GLYPH_HEIGHT, std::vector<uint16_t>((size_t)(w * GLYPH_HEIGHT), MONO_PIXEL), IMAGE_TYPE_MONO);
        else
          set_->addPlain(w, GLYPH_HEIGHT, std::vector<uint16_t>((size_t)(w * GLYPH_HEIGHT), (uint16_t)(0x100 + g)));
      }
    }
    set_->index.header.image_groups[IMAGE_GROUP_FONTS] = FONT_FIRST_IMAGE;
    set_->install();
    // The glyph font: glyphs 1 and 2 in every section.
    memset(font_data, 0, sizeof font_data);
    font_data_length = FONT_FILE_BYTES;
    const int32_t sections[3][3] = {{FONT_SECTION_12, 22, 2}, {FONT_SECTION_16, 30, 2}, {FONT_SECTION_20, 57, 3}};
    for (const auto& s : sections) {
      uint8_t* block = font_data + s[0] + 1 * s[1];
      memset(block, 0xFF, (size_t)s[1]);
      uint8_t* bar = font_data + s[0] + 2 * s[1];
      for (int32_t r = 0; r < s[1] / s[2]; r++)
        bar[r * s[2]] = 1;
    }
    // Game text for the counts and years.
    put("qz.eng", txtt::makeGameText({{8, std::string("\0\0\0\0a\0bb\0", 9)}, {20, std::string("bc\0ad\0", 6)}}));
    put("qz_mm.eng", txtt::makeTopics({}));
    ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
    text_advance = 0;
    text_line_y = 0;
    text_caret_cursor = -1;
    caret_found = 0;
    text_char_index = 0;
  }
  void TearDown() override {
    gfxFreeGraphicsBuffer();
    memset(&image_index, 0, sizeof image_index);
    text_caret_cursor = -1;
    txtt::TxtDirTest::TearDown();
  }

  // Reads a drawn line back from row y: image glyphs by their pixel values, double-byte bars
  // (0xFFBB, font 2) as '*', runs of background as spaces of the font's drawn space (6).
  std::string readLine(const gfxt::Surface& s, int32_t x0, int32_t y) {
    std::string out;
    int32_t x = x0, last_end = x0, expected_gap = 0;
    while (x < s.w) {
      uint16_t p = s.at(x, y);
      if (p == BG) {
        x++;
        continue;
      }
      int32_t spaces = (x - last_end - expected_gap + 3) / 6;
      out.append((size_t)(spaces > 0 ? spaces : 0), ' ');
      if (p == 0xFFBB) {
        out += '*';
        x += 13; // cell and gap
        last_end = x;
        expected_gap = 0;
        continue;
      }
      int32_t g = p - 0x100;
      char c = '?';
      for (int32_t code = 0x20; code < 0x7F; code++) {
        if (glyph_map[code] == g && code != '_') {
          c = (char)code;
          break;
        }
      }
      out += c;
      x += glyphWidth(g);
      last_end = x;
      expected_gap = 1;
    }
    return out;
  }

  std::unique_ptr<gfxt::ImageSet> set_;
};

int32_t font(int32_t index) { return txtFont(index * TXT_FONT_GLYPHS); }

TEST_F(TxtDraw, FontNamesAndIndexes) {
  const int32_t offsets[TXT_FONT_COUNT] = {FONT_NORMAL_PLAIN, FONT_SMALL_PLAIN, FONT_NORMAL_CREAM, FONT_NORMAL_RED,
                                           FONT_LARGE_PLAIN, FONT_LARGE_TIGHT, FONT_LARGE_TALL, FONT_SMALL_TOOLTIP,
                                           FONT_NORMAL_BROWN, FONT_SMALL_BOLD};
  for (int32_t i = 0; i < TXT_FONT_COUNT; i++) {
    EXPECT_EQ(offsets[i], 134 * i);
    EXPECT_EQ(txtFont(offsets[i]), FONT_FIRST_IMAGE + 134 * i);
    EXPECT_EQ(txtFontIndex(txtFont(offsets[i])), i);
  }
  for (int32_t other : {0, 2, FONT_FIRST_IMAGE + 135, FONT_FIRST_IMAGE + 1340, -5})
    EXPECT_EQ(txtFontIndex(other), -1) << other;
}

TEST_F(TxtDraw, DrawAdvances) {
  gfxt::Surface s(640, 64, BG);
  // a=4 b=5 c=3 wide; fonts' drawn spaces and gaps: 0: 6/1, 1: 4/1, 4: 8/1, 5 and 6: 8/0.
  struct Case {
    int32_t font; // -1: a value that is no font (the first image + 1)
    const char* text;
    int32_t advance;
  } cases[] = {
      {1, "", 4},                       // an empty string: one space
      {1, "a b", 5 + 4 + 6 + 4},        // glyph + gap, space, glyph + gap, the closing space
      {1, "a#b", 19},                   // '#' and '_' draw as spaces
      {1, "a_b", 19},
      {1, "\x01\x1f" "a\x0a", 5 + 4},   // bytes below 0x20 draw nothing and stay put
      {1, "@$[]", 4 * 4 + 4},           // no glyph: a space each
      {5, "ab", 4 + 5 + 8},             // font 5 draws no gap
      {4, "ab", 5 + 6 + 8},
      {0, "\x81\x80", 16 + 1 + 6},      // double-byte: the font's cell and gap
      {1, "\x81\x80", 12 + 1 + 4},
      {4, "\x81\x80", 20 + 1 + 8},
      {6, "\x81\x80", 20 + 0 + 8},
      {1, "\xFF\x91", 17},              // glyph 2303, past the font: drawn as nothing, advanced
      {1, "a\x80" "b", 5 + 13 + 4},     // any byte after a lead byte is its trail byte
      {1, "a\x85", 5 + 4},              // a lead byte before the NUL ends the string
      {-1, "ab", 5 + 3 + 6},            // no font: glyphs from the image after, gap 0, space 6
  };
  for (const Case& c : cases) {
    int32_t f = c.font < 0 ? FONT_FIRST_IMAGE + 1 : font(c.font);
    text_advance = 0;
    EXPECT_EQ(txtDraw(c.text, 10, 10, f, 0x1234), 0);
    EXPECT_EQ(text_advance, c.advance) << c.font << " \"" << c.text << "\"";
  }
  // Advances add up over calls until a caller clears them.
  text_advance = 0;
  txtDraw("a", 0, 0, font(1), 0);
  txtDraw("a", 0, 0, font(1), 0);
  EXPECT_EQ(text_advance, 18);
}

TEST_F(TxtDraw, WidthMeasuresByItsOwnRules) {
  struct Case {
    int32_t font;
    std::string text;
    int32_t width;
  } cases[] = {
      {1, "", 0},
      {1, "a b", 5 + 4 + 6},            // no closing space
      {5, "a b", 5 + 10 + 6},           // fonts 4 to 6 measure wider than they draw
      {4, "ab", 5 + 6},
      {1, "#", 0},                      // '#' has no glyph: nothing
      {1, "_", glyphWidth(80) + 1},     // '_' measures as its glyph
      {1, "\x01", glyphWidth(1) + 1},   // a control byte counts by its glyph_map entry
      {1, "@", 0},
      {1, "\x81\x80", 13},
      {0, "\x81\x80", 17},
      {4, "\x81\x80", 21},
      {1, "\x81" "A", glyphWidth(27) + 1}, // a lead byte before a low byte adds nothing
      {1, "a\x81", 5},
      {1, std::string(10005, 'a'), 10000 * 5}, // at most 10,000 characters
      {1, std::string(20000, ' ') + "a", 20000 * 4 + 5}, // spaces do not count towards them
  };
  for (const Case& c : cases)
    EXPECT_EQ(txtWidth(c.text.c_str(), font(c.font)), c.width) << c.font << " \"" << c.text.substr(0, 12) << "\"";
  EXPECT_EQ(txtGameWidth(8, 5, font(1)), 6 + 6);

  struct CharCase {
    uint8_t c;
    int32_t font, width;
  } chars[] = {{0, 1, 0}, {' ', 1, 4}, {' ', 4, 4}, {'@', 1, 0}, {'a', 1, 5}, {'a', 5, 5}, {0xE9, 1, glyphWidth(86) + 1}};
  for (const CharCase& c : chars)
    EXPECT_EQ(txtCharWidth(c.c, font(c.font)), c.width) << (int)c.c;
}

TEST_F(TxtDraw, DoubleByteGlyphsAtClipEdges) {
  struct Case {
    int32_t x, y;
    bool visible;
  } cases[] = {
      {150, 50, true},  // wholly inside
      {195, 50, true},  // cut by the right edge
      {200, 50, false}, // beyond it
      {92, 50, true},   // cut by the left edge
      {87, 50, false},  // left of it (a shadow reaches one pixel further)
      {150, 15, true},  // cut by the top edge
      {150, 95, true},  // cut by the bottom edge
      {150, 100, false},
  };
  for (int32_t f : {1, 2, 3, 8}) {
    for (const Case& c : cases) {
      gfxt::Surface s(300, 150, BG);
      clip_left = 100;
      clip_right = 200;
      clip_top = 20;
      clip_bottom = 100;
      text_advance = 0;
      txtDraw("\x81\x80", c.x, c.y, font(f), 0x1234);
      EXPECT_EQ(text_advance, 13 + (f == 1 ? 4 : 6)) << f << " at " << c.x << "," << c.y;
      EXPECT_TRUE(s.changedOnlyInside(BG, 100, 20, 200, 100)) << f << " at " << c.x << "," << c.y;
      EXPECT_EQ(s.countNot(BG) > 0, c.visible) << f << " at " << c.x << "," << c.y;
    }
  }
  // A glyph number past the section's glyphs draws nothing.
  gfxt::Surface s(300, 150, BG);
  txtDraw("\xFF\x91\x80\x91", 10, 10, font(1), 0x1234); // 2303 and 2176 + 0 (inside: blank)
  EXPECT_EQ(s.countNot(BG), 0);
}

TEST_F(TxtDraw, ColoursByFont) {
  struct Case {
    int32_t font;
    std::vector<uint16_t> double_byte; // the colours a double-byte block leaves
  } cases[] = {
      {1, {0x1234}},
      {0, {0x1234}},
      {4, {0x1234}},
      {2, {0xFFBB, 0x30E2}}, // cream over a dark shadow
      {3, {0x70A1, 0xE675}},
      {8, {0x30E2, 0xE675}},
  };
  for (const Case& c : cases) {
    gfxt::Surface s(100, 60, BG);
    txtDraw("\x81\x80", 10, 10, font(c.font), 0x1234);
    std::set<uint16_t> seen;
    for (uint16_t p : s.pixels)
      if (p != BG)
        seen.insert(p);
    EXPECT_EQ(seen, std::set<uint16_t>(c.double_byte.begin(), c.double_byte.end())) << c.font;
  }
  // Mono glyph images take the caller's colour; fonts 2, 3 and 8 set 0xFFBB for them, and
  // coloured glyph images keep their own pixels.
  gfxt::Surface s(100, 60, BG);
  txtDraw("a", 10, 10, font(1), 0x1234);
  EXPECT_EQ(s.at(10, 10), 0x1234);
  txtDraw("a", 30, 10, font(2), 0x1234);
  EXPECT_EQ(draw_colour, 0xFFBB);
  EXPECT_EQ(s.at(30, 10), 0x101);
  txtDraw("a", 50, 10, font(7), 0x0BAD);
  EXPECT_EQ(s.at(50, 10), 0x0BAD);
  // A double-byte block covers cell - 1 rows and cell columns (each bit paints two pixels).
  for (int32_t f : {1, 0, 4}) {
    gfxt::Surface t(100, 60, BG);
    txtDraw("\x81\x80", 10, 10, font(f), 0x1234);
    int32_t cell = f == 1 ? 12 : f == 0 ? 16 : 20;
    EXPECT_TRUE(t.changedOnlyInside(BG, 10, 10, 10 + cell, 10 + cell - 1)) << f;
    EXPECT_EQ(t.countNot(BG), cell * (cell - 1)) << f;
  }
}

TEST_F(TxtDraw, CaretIsRecordedAtTheCursor) {
  gfxt::Surface s(200, 40, BG);
  struct Case {
    int32_t cursor;
    int32_t width, x; // caret_char_width, caret_x
  } cases[] = {
      {0, 5, 0},
      {1, 6, 5},         // 'b' after 'a'
      {2, 13, 11},       // the double-byte character counts once
      {3, 4, 24},        // past the end: width 4 at the end of the text
      {-1, -7, -7},      // no active field: nothing recorded
  };
  for (const Case& c : cases) {
    text_caret_cursor = c.cursor;
    text_char_index = 0;
    caret_found = 0;
    caret_char_width = caret_x = -7;
    text_advance = 0;
    text_line_y = 32;
    txtDraw("ab\x81\x80", 0, 0, font(1), 1);
    EXPECT_EQ(caret_char_width, c.width) << c.cursor;
    EXPECT_EQ(caret_x, c.x) << c.cursor;
    EXPECT_EQ(text_char_index, 3);
    if (c.cursor >= 0) {
      EXPECT_EQ(caret_found, 1);
      EXPECT_EQ(caret_y, 32);
    }
  }
}

TEST_F(TxtDraw, Centring) {
  struct Case {
    const char* text;
    int32_t width, offset;
  } cases[] = {
      {"a b", 27, 5},  // measured 17 wide (font 2 measures a space 6)
      {"a b", 28, 5},  // rounded towards zero
      {"a b", 17, 0},
      {"a b", 10, 0},  // wider than its box: starts at x
      {"", 9, 4},
  };
  for (const Case& c : cases) {
    gfxt::Surface s(200, 30, BG);
    txtDrawCentered(c.text, 20, 5, c.width, font(2), 0);
    EXPECT_EQ(text_centre_offset, c.offset) << c.text << " in " << c.width;
    if (*c.text) {
      EXPECT_EQ(s.at(20 + c.offset, 6), 0x101) << c.text << " in " << c.width;
    }
  }
  gfxt::Surface s(200, 30, BG);
  txtDrawGameCentered(8, 5, 0, 5, 100, font(2), 0); // "bb", 12 wide
  EXPECT_EQ(text_centre_offset, 44);
  txtDrawNumberCentered(7, '@', "", 0, 5, 100, font(2), 0); // '@' measures nothing: "7" is 5 wide
  EXPECT_EQ(text_centre_offset, 47);
}

TEST_F(TxtDraw, Wrapping) {
  // Font 2: 12-pixel cells, so the line limit is width - 24; lines 16 pixels apart. Words
  // measure 5 a letter 'a' and 4 a space; double-byte characters 12 each.
  const std::string bar = "\x82\x80";
  struct Case {
    std::string text;
    int32_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"aa aa aa", 49, {"aa aa", " aa"}},                  // leading spaces travel with their word
      {"aa aa aa", 48, {"aa", " aa", " aa"}},              // reaching the limit starts a new line
      {bar + bar + bar, 54, {"**", "*"}},                  // Chinese breaks between any two characters
      {bar + bar + bar + bar + bar, 61, {"***", "**"}},
      {"aa" + bar + "a", 49, {"aa*a"}},                    // a double-byte character after letters measures alone
      {"aaaaaaaaaa aa", 49, {"aaaaaaaaaa", " aa"}},        // too long for the box: a line of its own
      {"aaaaaaaaaa", 10, {"aaaaaaaaaa"}},
      {"aaa$aaa", 49, {"aaa", " aaa"}},                    // '$' breaks without a space (drawn as one)
      {"", 49, {""}},
      {"aa ", 49, {"aa"}},
  };
  for (const Case& c : cases) {
    gfxt::Surface s(640, 200, BG);
    text_line_y = 0;
    txtDrawWrapped(c.text.c_str(), 10, 20, c.width, font(2), 0);
    EXPECT_EQ(text_line_y, 16 * (int32_t)c.lines.size()) << c.text << " in " << c.width;
    for (size_t i = 0; i < c.lines.size(); i++)
      EXPECT_EQ(readLine(s, 10, 20 + 16 * (int32_t)i + 3), c.lines[i]) << c.text << " in " << c.width << ", line " << i;
    EXPECT_EQ(readLine(s, 10, 20 + 16 * (int32_t)c.lines.size() + 3), "") << c.text;
  }
  // Fonts 4 to 6 wrap by 20-pixel cells, font 0 by 16: the same text needs more room.
  struct Limit {
    int32_t font, width, lines;
  } limits[] = {{1, 24 + 25, 1}, {0, 24 + 25, 2}, {4, 24 + 25, 2}, {4, 40 + 25, 1}, {0, 32 + 25, 1}};
  for (const Limit& l : limits) {
    text_line_y = 0;
    txtDrawWrapped("aa aa", 0, 0, l.width, font(l.font), 0);
    int32_t step = (l.font == 4 ? 23 : l.font == 0 ? 11 : 9) + 5;
    EXPECT_EQ(text_line_y, step * l.lines) << l.font << " in " << l.width;
  }
  // At most 99 lines; a word longer than the line buffer is split, never dropped or overrun.
  std::string many;
  for (int i = 0; i < 150; i++)
    many += "aa ";
  text_line_y = 0;
  txtDrawWrapped(many.c_str(), 0, 0, 30, font(2), 0);
  EXPECT_EQ(text_line_y, 99 * 16);
  std::string long_word(500, 'a');
  text_line_y = 0;
  txtDrawWrapped(long_word.c_str(), 0, 0, 5000, font(2), 0);
  EXPECT_EQ(text_line_y, 3 * 16); // 199 + 199 + 102 bytes
  EXPECT_EQ(std::string(text_line_buffer), std::string(102, 'a'));
  txtDrawGameWrapped(8, 5, 0, 0, 100, font(2), 0);
  EXPECT_STREQ(text_line_buffer, "bb");
}

TEST_F(TxtDraw, NumbersCountsAndYears) {
  struct NumberCase {
    int32_t value;
    char prefix;
    const char* suffix;
    const char* buffer; // the string drawn
    const char* read;   // as read back
  } numbers[] = {
      {42, '@', " Dn", "@42 Dn", " 42 Dn"}, // '@' draws as a space
      {-7, ' ', "", " -7", " -7"},
      {5, '+', ")", "+5)", "+5)"},
      {1000000000, '(', "x", "(x", "(x"},   // too large: no digits
      {3, 0, "a", "3a", "3a"},              // no prefix at all
  };
  for (const NumberCase& c : numbers) {
    gfxt::Surface s(300, 30, BG);
    txtDrawNumber(c.value, c.prefix, c.suffix, 0, 5, font(2), 0);
    EXPECT_STREQ(c.prefix ? number_buffer : number_buffer + 1, c.buffer) << c.value;
    EXPECT_EQ(readLine(s, 0, 8), c.read) << c.value;
  }
  std::string long_suffix(200, 'b');
  txtDrawNumber(12, '@', long_suffix.c_str(), 0, 5, font(2), 0);
  EXPECT_EQ(strlen(number_buffer), sizeof number_buffer - 1);

  // Counts: item 4 "a" is the singular, item 5 "bb" the plural.
  struct CountCase {
    int32_t count;
    const char* read;
  } counts[] = {{1, " 1  a"}, {0, " 0  bb"}, {2, " 2  bb"}, {-1, "-1  a"}, {-12, "-12  bb"}};
  for (const CountCase& c : counts) {
    gfxt::Surface s(300, 30, BG);
    text_advance = 99;
    txtDrawCount(8, 4, c.count, 0, 5, font(2), 0);
    EXPECT_EQ(readLine(s, 0, 8), c.read) << c.count;
  }

  // Years: 20/1 "ad" before years of 0 and up, 20/0 "bc" after negative ones, pulled back.
  struct YearCase {
    int32_t kind, year;
    const char* read;
    int32_t era_x; // where the era word starts, -1 when it comes first
  } years[] = {
      {1, 50, "ad  50", -1},
      {1, 0, "ad  0", -1},
      {0, -50, " 50  bc", 6 + 4 + 6 + 6 + 6},     // prefix, '5', '0', suffix, closing space
      {1, -50, " 50 bc", 6 + 4 + 6 + 6 + 6 - 8},
      {2, -50, " 50bc", 6 + 4 + 6 + 6 + 6 - 11},
  };
  for (const YearCase& c : years) {
    gfxt::Surface s(300, 30, BG);
    txtDrawYear(c.kind, c.year, 0, 5, font(2), 0);
    EXPECT_EQ(readLine(s, 0, 8), c.read) << c.kind << " " << c.year;
    if (c.era_x >= 0) {
      EXPECT_EQ(s.at(c.era_x, 8), 0x100 + glyph_map[(uint8_t)'b']) << c.kind << " " << c.year;
      EXPECT_EQ(s.at(c.era_x - 1, 8), BG) << c.kind << " " << c.year;
    }
  }
}

} // namespace
