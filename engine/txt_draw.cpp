// txt_draw.cpp: measuring and drawing text in the image fonts and the double-byte glyph font:
// plain, centred and wrapped strings, numbers, counts and years.
#include "engine/txt.h"

#include <cstring>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/log.h"

namespace {

// What drawing and measuring use of each font.
struct txt_font_metrics {
  int32_t space_drawn;     // advance of a character without a glyph, drawn
  int32_t gap_drawn;       // pixels after a glyph, drawn
  int32_t space_measured;  // the same two for txtWidth
  int32_t gap_measured;
  int32_t line_height;     // font_line_height
  int32_t cell;            // double-byte glyph cell
  int32_t section;         // its section of "Rome.555"
  int32_t glyph_bytes;
  int32_t row_bytes;
  int32_t colours;         // how double-byte glyphs are painted (txt_glyph_paint)
};

enum txt_glyph_paint : int32_t {
  TXT_PAINT_PLAIN = 0,     // the caller's colour
  TXT_PAINT_CREAM = 1,     // 0xFFBB with a 0x30E2 shadow
  TXT_PAINT_RED = 2,       // 0x70A1 over 0xE675
  TXT_PAINT_BROWN = 3,     // 0x30E2 over 0xE675
};

const txt_font_metrics txt_fonts[TXT_FONT_COUNT] = {
    {6, 1, 6, 1, 11, 16, FONT_SECTION_16, 30, 2, TXT_PAINT_PLAIN},  // 0 FONT_NORMAL_PLAIN
    {4, 1, 4, 1, 9, 12, FONT_SECTION_12, 22, 2, TXT_PAINT_PLAIN},   // 1 FONT_SMALL_PLAIN
    {6, 1, 6, 1, 11, 12, FONT_SECTION_12, 22, 2, TXT_PAINT_CREAM},  // 2 FONT_NORMAL_CREAM
    {6, 1, 6, 1, 11, 12, FONT_SECTION_12, 22, 2, TXT_PAINT_RED},    // 3 FONT_NORMAL_RED
    {8, 1, 10, 1, 23, 20, FONT_SECTION_20, 57, 3, TXT_PAINT_PLAIN}, // 4 FONT_LARGE_PLAIN
    {8, 0, 10, 1, 23, 20, FONT_SECTION_20, 57, 3, TXT_PAINT_PLAIN}, // 5 FONT_LARGE_TIGHT
    {8, 0, 10, 1, 24, 20, FONT_SECTION_20, 57, 3, TXT_PAINT_PLAIN}, // 6 FONT_LARGE_TALL
    {4, 1, 4, 1, 9, 12, FONT_SECTION_12, 22, 2, TXT_PAINT_PLAIN},   // 7 FONT_SMALL_TOOLTIP
    {6, 1, 6, 1, 11, 12, FONT_SECTION_12, 22, 2, TXT_PAINT_BROWN},  // 8 FONT_NORMAL_BROWN
    {4, 1, 4, 1, 9, 12, FONT_SECTION_12, 22, 2, TXT_PAINT_PLAIN},   // 9 FONT_SMALL_BOLD
};
static_assert(std::size(txt_fonts) == TXT_FONT_COUNT);

// A value that is none of the ten fonts: these spaces and gaps, the previous glyph settings.
constexpr int32_t TXT_UNKNOWN_SPACE = 6;
constexpr int32_t TXT_UNKNOWN_GAP = 0;
constexpr uint16_t TXT_COLOUR_LIGHT = 0xFFBB;
constexpr uint16_t TXT_COLOUR_DARK = 0x30E2;
constexpr uint16_t TXT_COLOUR_RED = 0x70A1;
constexpr uint16_t TXT_COLOUR_PALE = 0xE675;

// Spacing of the call in progress.
struct txt_spacing {
  int32_t space;
  int32_t gap;
  int32_t paint;
};

// Sets the glyph font state of a font (nothing for an unknown font) and returns its spacing,
// drawn or measured.
txt_spacing txtUseFont(int32_t font, bool measured) {
  int32_t i = txtFontIndex(font);
  if (i < 0)
    return {TXT_UNKNOWN_SPACE, TXT_UNKNOWN_GAP, TXT_PAINT_PLAIN};
  const txt_font_metrics& f = txt_fonts[i];
  glyph_cell_size = f.cell;
  glyph_section_offset = f.section;
  glyph_bytes = f.glyph_bytes;
  glyph_row_bytes = f.row_bytes;
  font_line_height = f.line_height;
  if (measured)
    return {f.space_measured, f.gap_measured, f.colours};
  return {f.space_drawn, f.gap_drawn, f.colours};
}

// Width of the image, 0 outside the image table.
int32_t txtImageWidth(int32_t n) {
  if (n < 1 || n >= IMAGE_COUNT)
    return 0;
  return images[n].width > 0 ? images[n].width : 0;
}

// Paints a glyph mask in one colour, only where it falls inside the clip rectangle (for a
// glyph cut by one of its edges). Same bit layout as the draw state's painters.
void txtPaintGlyphClipped(const uint8_t* mask, int32_t x, int32_t y, uint16_t colour) {
  int32_t left = clip_left > 0 ? clip_left : 0;
  int32_t right = clip_right < surface_width ? clip_right : surface_width;
  int32_t top = clip_top > 0 ? clip_top : 0;
  int32_t bottom = clip_bottom < surface_height ? clip_bottom : surface_height;
  int32_t s = glyph_cell_size - 1;
  for (int32_t r = 0; r < s; r++) {
    int32_t py = y + r;
    if (py < top || py >= bottom)
      continue;
    uint32_t bits = 0;
    for (int32_t b = 0; b < glyph_row_bytes; b++)
      bits |= (uint32_t)mask[r * glyph_row_bytes + b] << (8 * b);
    uint16_t* row = back_buffer + (size_t)py * (size_t)(back_buffer_pitch / 2);
    for (int32_t c = 0; c < s; c++) {
      if (!(bits >> c & 1))
        continue;
      for (int32_t px = x + c; px <= x + c + 1; px++) {
        if (px >= left && px < right)
          row[px] = colour;
      }
    }
  }
}

// Draws double-byte glyph n with its cell at (x, y) in the colours of the font.
void txtDrawDoubleByte(int32_t n, int32_t x, int32_t y, int32_t paint, uint16_t colour) {
  // Shadowed glyphs reach one pixel further right and down.
  int32_t reach = paint == TXT_PAINT_PLAIN ? 0 : 1;
  draw_x = x;
  draw_y = y;
  draw_width = (int16_t)(glyph_cell_size + reach);
  draw_height = (int16_t)(glyph_cell_size + reach);
  gfxClipX();
  gfxClipY();
  if (draw_clip_x == CLIP_HIDDEN || draw_clip_y == CLIP_HIDDEN)
    return;
  const uint8_t* mask = txtGlyphMask(n);
  if (!mask || !back_buffer)
    return;
  uint16_t body = colour, second = 0;
  if (paint == TXT_PAINT_CREAM) {
    body = TXT_COLOUR_LIGHT;
    second = TXT_COLOUR_DARK;
  } else if (paint == TXT_PAINT_RED) {
    body = TXT_COLOUR_RED;
    second = TXT_COLOUR_PALE;
  } else if (paint == TXT_PAINT_BROWN) {
    body = TXT_COLOUR_DARK;
    second = TXT_COLOUR_PALE;
  }
  if (draw_clip_x == CLIP_NONE && draw_clip_y == CLIP_NONE) {
    if (paint == TXT_PAINT_PLAIN)
      gfxDrawGlyphMask(mask, x, y, body);
    else if (paint == TXT_PAINT_CREAM)
      gfxDrawGlyphMaskShadow(mask, x, y, body, second);
    else
      gfxDrawGlyphMaskTwoColour(mask, x, y, body, second);
    return;
  }
  if (paint != TXT_PAINT_PLAIN)
    txtPaintGlyphClipped(mask, x + 1, y + 1, second);
  txtPaintGlyphClipped(mask, x, y, body);
}

// number_buffer = prefix, the value's digits, the suffix; returns where the string starts.
const char* txtBuildNumber(int32_t value, char prefix, const char* suffix) {
  int32_t end = txtFormatInt(value, 1, 0);
  number_buffer[0] = prefix;
  size_t room = sizeof number_buffer - 1 - (size_t)end;
  size_t length = suffix ? strnlen(suffix, room) : 0;
  memcpy(number_buffer + end, suffix, length);
  number_buffer[(size_t)end + length] = 0;
  return prefix ? number_buffer : number_buffer + 1;
}

} // namespace

// clang-format off
const uint8_t glyph_map[256] = {
    1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,    // 0x
    1,   1,   0,   1,   1,   1,   0,   0,   32,  68,  110, 0,   37,  0,   0,   0,    // 1x
    0,   63,  64,  0,   0,   65,  0,   74,  67,  68,  66,  70,  78,  69,  79,  77,   // 2x
    62,  53,  54,  55,  56,  57,  58,  59,  60,  61,  72,  73,  0,   71,  0,   75,   // 3x
    0,   27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  40,  41,   // 4x
    42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  0,   99,  0,   0,   80,   // 5x
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,   // 6x
    16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  0,   0,   0,   0,   0,    // 7x
    101, 97,  86,  84,  81,  83,  1,   103, 129, 85,  87,  89,  110, 93,  105, 27,   // 8x
    106, 103, 109, 96,  93,  95,  100, 99,  25,  123, 107, 0,   111, 0,   0,   0,    // 9x
    82,  127, 94,  98,  102, 108, 1,   15,  128, 0,   0,   0,   0,   0,   0,   0,    // Ax
    130, 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   128,  // Bx
    114, 112, 113, 113, 105, 131, 109, 101, 116, 106, 115, 115, 119, 117, 118, 118,  // Cx
    0,   108, 122, 120, 121, 121, 123, 0,   132, 126, 124, 125, 107, 51,  0,   104,  // Dx
    83,  82,  84,  81,  81,  133, 103, 101, 87,  86,  88,  85,  91,  90,  92,  89,   // Ex
    0,   102, 95,  94,  96,  96,  93,  0,   134, 99,  98,  100, 97,  25,  0,   25,   // Fx
};
// clang-format on

int32_t text_advance;
char text_line_buffer[TXT_LINE_BUFFER];
int32_t text_line_y;
int32_t text_centre_offset;
int32_t word_length;
int32_t text_caret_cursor = -1;
int32_t text_char_index;
int32_t caret_found;
int32_t caret_char_width;
int32_t caret_x;
int32_t caret_y;

int32_t txtFont(int32_t offset) {
  return image_groups[IMAGE_GROUP_FONTS] + offset;
}

int32_t txtFontIndex(int32_t font) {
  int32_t offset = font - image_groups[IMAGE_GROUP_FONTS];
  if (offset < 0 || offset % TXT_FONT_GLYPHS != 0 || offset / TXT_FONT_GLYPHS >= TXT_FONT_COUNT)
    return -1;
  return offset / TXT_FONT_GLYPHS;
}

int32_t txtDrawGlyphImage(int32_t font, uint8_t character, int32_t x, int32_t y) {
  int32_t g = glyph_map[character];
  if (g == 0)
    return 0;
  int32_t n = font + g - 1;
  int32_t width = txtImageWidth(n);
  if (width > 0)
    gfxDrawImage(n, x, y);
  return width;
}

void (*txt_draw_observer)(const char* string, int32_t x, int32_t y, int32_t font);

int32_t txtDraw(const char* string, int32_t x, int32_t y, int32_t font, uint16_t colour) {
  if (txt_draw_observer)
    txt_draw_observer(string, x, y, font);
  txt_spacing spacing = txtUseFont(font, false);
  draw_colour = spacing.paint == TXT_PAINT_PLAIN ? colour : TXT_COLOUR_LIGHT;
  const uint8_t* p = (const uint8_t*)string;
  for (; *p; p++) {
    uint8_t c = *p;
    if (c == '#' || c == '_')
      c = ' ';
    int32_t advance = 0;
    if (c < 0x20) {
      // A formatting byte: nothing drawn, no advance.
    } else if (c >= 0x80) {
      uint8_t trail = p[1];
      if (trail == 0)
        break; // a lead byte without its trail byte ends the string
      p++;
      txtDrawDoubleByte((trail & 0x7F) * 128 + (c & 0x7F), x, y, spacing.paint, colour);
      advance = glyph_cell_size + spacing.gap;
    } else if (glyph_map[c] == 0) {
      advance = spacing.space;
    } else {
      advance = txtDrawGlyphImage(font, c, x, y) + spacing.gap;
    }
    if (text_caret_cursor >= 0 && text_char_index == text_caret_cursor && !caret_found) {
      caret_char_width = advance;
      caret_x = text_advance;
      caret_y = text_line_y;
      caret_found = 1;
    }
    text_advance += advance;
    x += advance;
    text_char_index++;
  }
  if (text_caret_cursor >= 0 && !caret_found) {
    caret_char_width = 4;
    caret_x = text_advance;
    caret_y = text_line_y;
    caret_found = 1;
  }
  text_advance += spacing.space;
  return 0;
}

void txtDrawGame(int32_t group, int32_t index, int32_t x, int32_t y, int32_t font, uint16_t colour) {
  txtGet(group, index);
  txtDraw(text_current, x, y, font, colour);
}

int32_t txtWidth(const char* string, int32_t font) {
  txt_spacing spacing = txtUseFont(font, true);
  const uint8_t* p = (const uint8_t*)string;
  int32_t width = 0;
  int32_t counted = 0;
  while (*p && counted < TXT_MEASURE_CHARS) {
    uint8_t c = *p++;
    if (c == ' ') {
      width += spacing.space;
      continue;
    }
    counted++;
    if (c < 0x80) {
      int32_t g = glyph_map[c];
      if (g)
        width += txtImageWidth(font + g - 1) + spacing.gap;
    } else if (*p >= 0x80) {
      width += glyph_cell_size + spacing.gap;
      p++;
    }
    // A byte of 0x80 or above before a lower byte adds nothing; that byte counts on its own.
  }
  return width;
}

int32_t txtGameWidth(int32_t group, int32_t index, int32_t font) {
  txtGet(group, index);
  return txtWidth(text_current, font);
}

int32_t txtCharWidth(uint8_t character, int32_t font) {
  if (character == 0)
    return 0;
  if (character == ' ')
    return 4;
  int32_t g = glyph_map[character];
  if (g == 0)
    return 0;
  return txtImageWidth(font + g - 1) + 1;
}

void txtDrawCentered(const char* string, int32_t x, int32_t y, int32_t width, int32_t font, uint16_t colour) {
  int32_t offset = (width - txtWidth(string, font)) / 2;
  if (offset < 0)
    offset = 0;
  text_centre_offset = offset;
  txtDraw(string, x + offset, y, font, colour);
}

void txtDrawGameCentered(int32_t group, int32_t index, int32_t x, int32_t y, int32_t width, int32_t font,
                         uint16_t colour) {
  txtGet(group, index);
  txtDrawCentered(text_current, x, y, width, font, colour);
}

int32_t txtMeasureWord(const char* string, int32_t font) {
  const uint8_t* s = (const uint8_t*)string;
  int32_t width = 0;
  bool seen = false;
  word_length = 0;
  for (int32_t i = 0; i < TXT_WORD_SPAN; i++) {
    uint8_t c = s[i];
    if (c == 0)
      break;
    if (c == ' ' || c == '$') {
      if (seen)
        break;
      if (c == ' ')
        width += 4;
      word_length++;
      continue;
    }
    if (c >= 0x80) {
      // A double-byte character is a word of its own; a lead byte before the NUL is taken alone.
      word_length += s[i + 1] ? 2 : 1;
      return glyph_cell_size;
    }
    word_length++;
    if (c < 0x20)
      continue;
    width += txtCharWidth(c, font);
    seen = true;
  }
  return width;
}

void txtDrawWrapped(const char* string, int32_t x, int32_t y, int32_t width, int32_t font, uint16_t colour) {
  int32_t i = txtFontIndex(font);
  int32_t cell = i >= 4 && i <= 6 ? 20 : i == 0 ? 16 : 12;
  glyph_cell_size = cell;
  const int32_t limit = width - 2 * cell;
  const char* p = string;
  for (int32_t line = 0; line < TXT_WRAP_LINES; line++) {
    memset(text_line_buffer, 0, sizeof text_line_buffer);
    int32_t used = 0;
    int32_t length = 0;
    bool ended = false;
    while (used < limit || length == 0) {
      int32_t w = txtMeasureWord(p, font);
      if (word_length == 0) {
        ended = true; // the NUL
        break;
      }
      bool fits = used + w < limit && length + word_length < TXT_LINE_BUFFER;
      if (!fits && length > 0)
        break; // the word starts the next line
      // A word too long for the box (or the line buffer) takes a line of its own, as much
      // of it as the buffer holds; the rest follows on the next line.
      int32_t take = word_length;
      if (length + take > TXT_LINE_BUFFER - 1)
        take = TXT_LINE_BUFFER - 1 - length;
      memcpy(text_line_buffer + length, p, (size_t)take);
      length += take;
      p += take;
      used += w;
      if (*p == 0) {
        ended = true;
        break;
      }
      if (!fits)
        break;
    }
    text_advance = 0;
    txtDraw(text_line_buffer, x, y, font, colour);
    y += font_line_height + 5;
    text_line_y += font_line_height + 5;
    if (ended)
      break;
  }
}

void txtDrawGameWrapped(int32_t group, int32_t index, int32_t x, int32_t y, int32_t width, int32_t font,
                        uint16_t colour) {
  txtGet(group, index);
  txtDrawWrapped(text_current, x, y, width, font, colour);
}

void txtDrawNumber(int32_t value, char prefix, const char* suffix, int32_t x, int32_t y, int32_t font,
                   uint16_t colour) {
  txtDraw(txtBuildNumber(value, prefix, suffix), x, y, font, colour);
}

void txtDrawNumberCentered(int32_t value, char prefix, const char* suffix, int32_t x, int32_t y, int32_t width,
                           int32_t font, uint16_t colour) {
  txtDrawCentered(txtBuildNumber(value, prefix, suffix), x, y, width, font, colour);
}

void txtDrawCount(int32_t group, int32_t index, int32_t count, int32_t x, int32_t y, int32_t font,
                  uint16_t colour) {
  text_advance = 0;
  int32_t magnitude = count == INT32_MIN ? INT32_MAX : count < 0 ? -count : count;
  txtDrawNumber(magnitude, count < 0 ? '-' : ' ', " ", x, y, font, colour);
  txtDrawGame(group, count == 1 || count == -1 ? index : index + 1, x + text_advance, y, font, colour);
}

void txtDrawYear(int32_t kind, int32_t year, int32_t x, int32_t y, int32_t font, uint16_t colour) {
  text_advance = 0;
  if (year >= 0) {
    txtDrawGame(20, 1, x, y, font, colour);
    txtDrawNumber(year, ' ', " ", x + text_advance, y, font, colour);
    return;
  }
  txtDrawNumber(year == INT32_MIN ? INT32_MAX : -year, ' ', " ", x, y, font, colour);
  if (kind == 1)
    text_advance -= 8;
  else if (kind == 2)
    text_advance -= 11;
  txtDrawGame(20, 0, x + text_advance, y, font, colour);
}
