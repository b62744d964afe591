// plat_font.cpp: the text of the machine's own output (the screen text, the message boxes):
// the system font the game hands over, with anti-aliased glyphs by Unicode code point, and
// the built-in font that stands in without it: 5 x 7 glyphs of the printable ASCII characters,
// drawn doubled in cells of 12 x 16 pixels.
#include "plat_backend.h"
#include "plat_sysfont.h"

#include <cstring>
#include <vector>

// One glyph per character 32..126: seven rows, bit 4 the leftmost of five columns.
static const uint8_t plat_font_glyphs[95][7] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // space
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}, // !
    {0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00}, // "
    {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}, // #
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}, // $
    {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}, // %
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}, // &
    {0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}, // quote
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}, // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}, // )
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}, // *
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}, // +
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}, // ,
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}, // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, // .
    {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}, // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, // :
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08}, // ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}, // <
    {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}, // =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}, // >
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}, // ?
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E}, // @
    {0x0E, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11}, // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}, // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, // X
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, // Z
    {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E}, // [
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00}, // backslash
    {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E}, // ]
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}, // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}, // _
    {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00}, // `
    {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}, // a
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E}, // b
    {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E}, // c
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F}, // d
    {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E}, // e
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}, // f
    {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}, // g
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11}, // h
    {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E}, // i
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C}, // j
    {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12}, // k
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, // l
    {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}, // m
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11}, // n
    {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E}, // o
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}, // p
    {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01}, // q
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10}, // r
    {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}, // s
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06}, // t
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D}, // u
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04}, // v
    {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A}, // w
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11}, // x
    {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E}, // y
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F}, // z
    {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02}, // {
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, // |
    {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08}, // }
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00}, // ~
};

// Ties the table to the characters 32 to 126, because platTextDraw indexes it with c - 32 and no
// further check.
static_assert(sizeof(plat_font_glyphs) / sizeof(plat_font_glyphs[0]) == 127 - 32);

// A hollow box stands for a character the built-in font lacks.
static const uint8_t plat_font_box[7] = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};

// ============================================================================
// Colours
// ============================================================================

struct plat_channel {
  // The position of a colour channel's lowest bit in the pixel, and the largest value the channel
  // holds.
  uint32_t shift, max;
};

// For the mask 0x07E0 the loop stops at shift 5 and max is 63. The mask's bits are taken to be
// contiguous, as max serves as the top of the scale.
static plat_channel platChannel(uint32_t mask) {
  plat_channel c{0, 0};
  // A zero mask has no set bit for the loop below to stop at; max 0 then marks the channel as
  // absent.
  if (!mask)
    return c;
  while (!(mask >> c.shift & 1))
    c.shift++;
  c.max = mask >> c.shift;
  return c;
}

// Converts a colour with its channels in bits 16..23, 8..15 and 0..7 to a 16-bit pixel, scaling
// each channel to the width its mask gives it.
uint16_t platRgbPixel(uint32_t layout, uint32_t rgb) {
  uint32_t masks[3];
  platLayoutMasks(layout, &masks[0], &masks[1], &masks[2]);
  uint32_t pixel = 0;
  for (int i = 0; i < 3; i++) {
    plat_channel c = platChannel(masks[i]);
    uint32_t v = (rgb >> (16 - 8 * i)) & 0xFF;
    // Adding 127 before dividing by 255 rounds to the nearest step. In a five-bit channel 128
    // gives (128 * 31 + 127) / 255 = 16, and 255 gives exactly 31. An absent channel adds nothing,
    // its max being 0.
    pixel |= ((v * c.max + 127) / 255) << c.shift;
  }
  return (uint16_t)pixel;
}

// The pixel mixed with the colour by coverage 0..255.
static uint16_t platBlend(uint32_t layout, uint16_t pixel, uint32_t rgb, uint32_t coverage) {
  uint32_t masks[3];
  platLayoutMasks(layout, &masks[0], &masks[1], &masks[2]);
  uint32_t out = 0;
  for (int i = 0; i < 3; i++) {
    plat_channel c = platChannel(masks[i]);
    if (!c.max)
      continue;
    // Mixing happens at the pixel's own depth: the old channel value is taken out as it is and the
    // colour is first scaled to the same range.
    uint32_t have = (pixel & masks[i]) >> c.shift;
    uint32_t want = (((rgb >> (16 - 8 * i)) & 0xFF) * c.max + 127) / 255;
    // The two weights add up to 255, so coverage 0 returns the old value and 255 the new one. From
    // 0 towards 31 at coverage 128 the result is (31 * 128 + 127) / 255 = 16.
    uint32_t v = (have * (255 - coverage) + want * coverage + 127) / 255;
    out |= v << c.shift;
  }
  return (uint16_t)out;
}

// ============================================================================
// UTF-8
// ============================================================================

uint32_t platUtf8Next(const char** text) {
  // Decodes one character and moves the caller's pointer past it. At the terminator it returns 0
  // without moving, so callers can loop until 0 and a repeated call stays put.
  const uint8_t* p = (const uint8_t*)*text;
  uint32_t c = *p;
  if (!c)
    return 0;
  // The lead byte tells how many bytes follow. A stray continuation byte or a lead byte from 0xF8
  // up gives -1, is skipped alone and reported as U+FFFD.
  int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) {
    *text += 1;
    return 0xFFFD;
  }
  // The shifted mask keeps the payload bits of the lead byte: 5, 4 or 3 of them. For C3 A9 that is
  // 3, and 3 << 6 | 0x29 gives 0xE9.
  uint32_t cp = extra ? c & (0x3F >> extra) : c;
  for (int i = 1; i <= extra; i++) {
    // The terminating zero is no continuation byte either, so a sequence cut off by the end of the
    // string stops here and the pointer does not pass the end.
    if ((p[i] & 0xC0) != 0x80) { // cut short: the bytes read so far stand for one bad character
      *text += i;
      return 0xFFFD;
    }
    cp = cp << 6 | (p[i] & 0x3F);
  }
  *text += 1 + extra;
  // The smallest code point each length may carry. Longer encodings than needed, such as C0 80 for
  // 0, are refused along with surrogates and values above 0x10FFFF; the pointer has by then passed
  // the whole sequence.
  static const uint32_t least[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0xFFFD;
  return cp;
}

// ============================================================================
// The system font
// ============================================================================

struct plat_sysfont_glyph {
  // The offset counts bytes into plat_sysfont_coverage, where a glyph has w * h bytes, row by row.
  // left and top shift the bitmap from the pen position and the top of the line, and may be
  // negative; advance moves the pen.
  uint32_t code;
  uint32_t offset;
  int32_t w, h, left, top, advance;
};

// Kept in strictly rising order of code, which the binary search in platSysGlyph depends on.
// Whether this vector is empty also decides which font is measured and drawn, so it has to change
// together with the coverage and line values below.
static std::vector<plat_sysfont_glyph> plat_sysfont_glyphs; // empty: the built-in font
static std::vector<uint8_t> plat_sysfont_coverage;
static int32_t plat_sysfont_line, plat_sysfont_baseline;

// Reads byte by byte, so neither alignment nor the host's byte order matters. The top byte is
// widened to unsigned first, since shifting it as an int could reach the sign bit.
static uint32_t platLe32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }
static uint32_t platLe16(const uint8_t* p) { return p[0] | p[1] << 8; }

// Takes a font file held in memory and returns 1 once it is installed. All checks run against
// local data first, so a refused file returns 0 and leaves the current font in place. The contents
// are copied, so the caller keeps its buffer.
int platSetSystemFont(const uint8_t* data, size_t size) {
  // The size is checked before any field is read, as the header reads below rely on it.
  if (!data || size < (size_t)PLAT_SYSFONT_HEADER_BYTES || size > (size_t)PLAT_SYSFONT_FILE_MAX)
    return 0;
  if (std::memcmp(data, PLAT_SYSFONT_MAGIC, 4) != 0 || platLe16(data + 4) != PLAT_SYSFONT_VERSION)
    return 0;
  uint32_t count = platLe16(data + 6), line = data[8], baseline = data[9], coverage = platLe32(data + 12);
  // A font needs at least one glyph, because an empty list means the built-in font. Bytes 10 and
  // 11 must be zero.
  if (count < 1 || count > (uint32_t)PLAT_SYSFONT_GLYPHS_MAX || line < 1 || line > (uint32_t)PLAT_SYSFONT_SIDE_MAX ||
      baseline > line || data[10] || data[11])
    return 0;
  const size_t records = (size_t)PLAT_SYSFONT_HEADER_BYTES + (size_t)count * PLAT_SYSFONT_RECORD_BYTES;
  // The file must be exactly header, records and coverage bytes, with nothing left over. This also
  // keeps every record read in the loop inside the data.
  if (size != records + coverage)
    return 0;
  std::vector<plat_sysfont_glyph> glyphs;
  glyphs.reserve(count);
  for (uint32_t i = 0; i < count; i++) {
    const uint8_t* r = data + PLAT_SYSFONT_HEADER_BYTES + (size_t)i * PLAT_SYSFONT_RECORD_BYTES;
    // Bytes 10 and 11 of a record go through int8_t to keep their sign: 0xFE as left means -2, two
    // pixels to the left of the pen.
    plat_sysfont_glyph g{platLe32(r), platLe32(r + 4), r[8], r[9], (int8_t)r[10], (int8_t)r[11], r[12]};
    // Requiring each code to exceed the one before rules out duplicates as well as disorder. The
    // sum of offset and bitmap size is formed in 64 bits so that a large offset cannot wrap round
    // and pass; drawing then reads the coverage unchecked.
    if (g.w > PLAT_SYSFONT_SIDE_MAX || g.h > PLAT_SYSFONT_SIDE_MAX || g.advance > PLAT_SYSFONT_SIDE_MAX ||
        r[13] || r[14] || r[15] || g.code > 0x10FFFF || (i && g.code <= glyphs.back().code) ||
        (uint64_t)g.offset + (uint64_t)(g.w * g.h) > coverage)
      return 0;
    glyphs.push_back(g);
  }
  // From here on nothing is refused, and the glyphs, coverage and line values are replaced as a
  // set.
  plat_sysfont_glyphs.swap(glyphs);
  plat_sysfont_coverage.assign(data + records, data + size);
  plat_sysfont_line = (int32_t)line;
  plat_sysfont_baseline = (int32_t)baseline;
  return 1;
}

// Emptying the glyph list is what switches measuring and drawing back to the built-in font.
void platSystemFontReset() {
  plat_sysfont_glyphs.clear();
  plat_sysfont_coverage.clear();
  plat_sysfont_line = plat_sysfont_baseline = 0;
}

// The glyph of a code point, or the question mark's for one the font lacks (null without).
static const plat_sysfont_glyph* platSysGlyph(uint32_t code) {
  // The first pass looks for the code itself, the second for '?'. The result points into
  // plat_sysfont_glyphs and is good only until the font is set or reset.
  for (int pass = 0; pass < 2; pass++, code = '?') {
    size_t lo = 0, hi = plat_sysfont_glyphs.size();
    // Narrows to the first glyph whose code is not below the wanted one. With codes 32, 63 and 65,
    // a search for 64 ends at 65, the comparison after the loop fails, and the next pass finds 63.
    while (lo < hi) {
      size_t mid = (lo + hi) / 2;
      if (plat_sysfont_glyphs[mid].code < code)
        lo = mid + 1;
      else
        hi = mid;
    }
    if (lo < plat_sysfont_glyphs.size() && plat_sysfont_glyphs[lo].code == code)
      return &plat_sysfont_glyphs[lo];
  }
  return nullptr;
}

// ============================================================================
// Text
// ============================================================================

int32_t platTextLineHeight() { return plat_sysfont_glyphs.empty() ? PLAT_FONT_CELL_H : plat_sysfont_line; }

// Sums the pen steps platTextDraw will take, so the two must treat each character alike. There is
// no line breaking: a newline is measured like any other character. Only the local copy of the
// pointer moves.
int32_t platTextWidth(const char* text) {
  int32_t width = 0;
  if (!text)
    return 0;
  while (uint32_t c = platUtf8Next(&text)) {
    if (plat_sysfont_glyphs.empty()) {
      width += PLAT_FONT_CELL_W;
    } else {
      const plat_sysfont_glyph* g = platSysGlyph(c);
      // With neither the glyph nor a '?' in the font, half a line height is left as a gap, the
      // same step platTextDraw takes.
      width += g ? g->advance : plat_sysfont_line / 2;
    }
  }
  return width;
}

// One cell of the built-in font: its ink, and the paper around it when paper is set.
static void platFontCell(uint16_t* pixels, int32_t w, int32_t h, int32_t pitch, int32_t x, int32_t y,
                         const uint8_t* glyph, uint16_t ink, int paper_on, uint16_t paper) {
  for (int32_t py = 0; py < PLAT_FONT_CELL_H; py++) {
    int32_t sy = y + py;
    // Clipping is done pixel by pixel, so a cell may lie partly or wholly outside the picture.
    if (sy < 0 || sy >= h)
      continue;
    uint16_t* row = pixels + (size_t)sy * (size_t)pitch;
    // Each glyph row covers two pixel rows: py 1 and 2 give row 0, 13 and 14 give row 6. For py 0
    // the division also yields 0, which is why the next line tests py >= 1.
    int gr = (py - 1) / 2; // glyph row of this pixel row (rows 1..14 of the cell)
    uint8_t bits = (py >= 1 && gr < 7) ? glyph[gr] : 0;
    for (int32_t px = 0; px < PLAT_FONT_CELL_W; px++) {
      int32_t sx = x + px;
      if (sx < 0 || sx >= w)
        continue;
      // Columns double the same way: px 1 to 10 map to columns 0 to 4, and 0x10 >> gc picks the
      // bit from the left. The pixels outside that range stay paper and separate neighbouring
      // letters.
      int gc = (px - 1) / 2;
      if (px >= 1 && gc < 5 && (bits & (0x10 >> gc)))
        row[sx] = ink;
      else if (paper_on)
        row[sx] = paper;
    }
  }
}

// Draws one line with its top left corner at x, y, clipped to w by h pixels. A negative paper_rgb
// leaves the background showing through.
void platTextDraw(uint16_t* pixels, int32_t w, int32_t h, int32_t pitch_bytes, uint32_t layout, int32_t x,
                  int32_t y, const char* text, uint32_t ink_rgb, int32_t paper_rgb) {
  if (!pixels || !text)
    return;
  // The pitch arrives in bytes, while rows are stepped in 16-bit pixels.
  const int32_t pitch = pitch_bytes / 2;
  const int paper_on = paper_rgb >= 0;
  if (plat_sysfont_glyphs.empty()) {
    const uint16_t ink = platRgbPixel(layout, ink_rgb), paper = platRgbPixel(layout, (uint32_t)paper_rgb);
    while (uint32_t c = platUtf8Next(&text)) {
      // Control characters, a newline included, and everything from 127 up get the box, so each
      // character still fills one cell as platTextWidth assumes.
      const uint8_t* glyph = c >= 32 && c < 127 ? plat_font_glyphs[c - 32] : plat_font_box;
      platFontCell(pixels, w, h, pitch, x, y, glyph, ink, paper_on, paper);
      x += PLAT_FONT_CELL_W;
    }
    return;
  }
  // The paper goes down for the whole line before any glyph. A glyph may reach into its
  // neighbour's space, and paper laid glyph by glyph would wipe out ink already drawn there.
  if (paper_on) {
    const uint16_t paper = platRgbPixel(layout, (uint32_t)paper_rgb);
    // The width has to be taken now, as the loop below moves text to its end.
    const int32_t right = x + platTextWidth(text);
    for (int32_t py = y < 0 ? 0 : y; py < y + plat_sysfont_line && py < h; py++)
      for (int32_t px = x < 0 ? 0 : x; px < right && px < w; px++)
        pixels[(size_t)py * pitch + px] = paper;
  }
  while (uint32_t c = platUtf8Next(&text)) {
    const plat_sysfont_glyph* g = platSysGlyph(c);
    if (!g) {
      x += plat_sysfont_line / 2;
      continue;
    }
    // The offset and size were checked when the font was installed, so the w * h bytes from here
    // lie inside the coverage.
    const uint8_t* cover = plat_sysfont_coverage.data() + g->offset;
    for (int32_t gy = 0; gy < g->h; gy++) {
      const int32_t py = y + g->top + gy;
      if (py < 0 || py >= h)
        continue;
      uint16_t* row = pixels + (size_t)py * pitch;
      for (int32_t gx = 0; gx < g->w; gx++) {
        // A negative left, or a bitmap wider than its advance, can put ink beyond the glyph's own
        // step, so each pixel is tested against the picture and not against the paper's edges.
        const int32_t px = x + g->left + gx;
        const uint32_t a = cover[gy * g->w + gx];
        // Zero coverage skips the pixel and leaves what is there untouched. Elsewhere the ink is
        // mixed with the paper or picture already in the row, which smooths the edges on either.
        if (px >= 0 && px < w && a)
          row[px] = platBlend(layout, row[px], ink_rgb, a);
      }
    }
    x += g->advance;
  }
}
