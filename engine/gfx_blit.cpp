// gfx_blit.cpp: the sprite blitters (raw, colour-keyed, run-length copy, tint and mono, fixed
// blocks) and the glyph mask painters.
#include "engine/gfx.h"

#include <cstring>

// Paints sprites and glyphs into back_buffer from the draw state that gfxClipX and gfxClipY leave
// behind, so both must have run before a sprite routine. Plain images are walked row by row with a
// fixed source step. Run-length images must be decoded code by code, and two walkers, one for
// whole rows and one for rows cut at a side, share that work for copying, tinting and one-colour
// drawing. Glyph painting ignores the clip state and tests its pixels against the surface itself.
// Source pixels are read through memcpy because a source may start at an odd address.
static inline uint16_t load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// The pitch is in bytes while the pointer counts 16-bit pixels, hence the halving: with a pitch of
// 1280, row 3 starts 3 x 640 = 1920 pixels in.
static inline uint16_t* destRow(int32_t y) { return back_buffer + (ptrdiff_t)y * (back_buffer_pitch / 2); }

// ============================================================================
// Plain data
// ============================================================================

void gfxBlitRaw(const uint8_t* source) {
  const size_t row_bytes = (size_t)draw_visible_width * 2;
  for (int32_t r = 0; r < draw_visible_rows; r++) {
    std::memcpy(destRow(draw_y + r) + draw_x, source, row_bytes);
    // Steps over the visible pixels and then the cut-off ones: with 30 of 40 columns visible, 60
    // bytes plus a skip of 20 make the full 80-byte row.
    source += row_bytes + draw_src_skip;
  }
}

void gfxBlitKeyed(const uint8_t* source) {
  const int32_t w = draw_visible_width;
  for (int32_t r = 0; r < draw_visible_rows; r++) {
    uint16_t* d = destRow(draw_y + r) + draw_x;
    for (int32_t c = 0; c < w; c++) {
      uint16_t p = load16(source + 2 * c);
      if (p != GFX_KEY)
        d[c] = p;
    }
    // Steps by the full image width and ignores draw_src_skip, so this form fits only images that
    // are not cut at a side.
    source += 2 * (size_t)draw_width;
  }
}

void gfxBlitKeyedClipped(const uint8_t* source) {
  const int32_t w = draw_visible_width;
  for (int32_t r = 0; r < draw_visible_rows; r++) {
    uint16_t* d = destRow(draw_y + r) + draw_x;
    for (int32_t c = 0; c < w; c++) {
      uint16_t p = load16(source + 2 * c);
      if (p != GFX_KEY)
        d[c] = p;
    }
    // The visible part plus draw_src_skip is one full source row, which leads to the first visible
    // pixel of the next row.
    source += 2 * (size_t)w + draw_src_skip;
  }
}

void gfxTintKeyed(const uint8_t* source, uint16_t mask) {
  const int32_t w = draw_visible_width;
  for (int32_t r = 0; r < draw_visible_rows; r++) {
    uint16_t* d = destRow(draw_y + r) + draw_x;
    // The source serves only as a stencil here: its colours are compared with GFX_KEY and
    // otherwise unused.
    for (int32_t c = 0; c < w; c++)
      if (load16(source + 2 * c) != GFX_KEY)
        d[c] &= mask;
    source += 2 * (size_t)draw_width;
  }
}

void gfxTintKeyedClipped(const uint8_t* source, uint16_t mask) {
  const int32_t w = draw_visible_width;
  for (int32_t r = 0; r < draw_visible_rows; r++) {
    uint16_t* d = destRow(draw_y + r) + draw_x;
    for (int32_t c = 0; c < w; c++)
      if (load16(source + 2 * c) != GFX_KEY)
        d[c] &= mask;
    source += 2 * (size_t)w + draw_src_skip;
  }
}

// ============================================================================
// Run-length data
// ============================================================================
// Rows are validated when loaded: their codes sum exactly to the width.

const uint8_t* gfxRleSkipRows(const uint8_t* source) {
  // Rows differ in byte length and carry no offsets, so the only way to find a later row is to
  // decode those before it. For a width of 58, a skip of 10 takes 2 bytes and a literal run of 48
  // takes 1 + 96, so the row ends after 99 bytes.
  for (int32_t r = 0; r < draw_skip_rows; r++) {
    int32_t remaining = draw_width;
    while (remaining > 0) {
      uint8_t code = *source;
      if (code == RLE_SKIP) {
        remaining -= source[1];
        source += 2;
      } else {
        remaining -= code;
        source += 1 + 2 * (size_t)code;
      }
    }
  }
  return source;
}

namespace {

// Copies of a literal run with a constant length, so each length is one straight copy.
template <int N> static inline void copyRun(uint16_t* d, const uint8_t* s) { std::memcpy(d, s, N * 2); }

static inline void copyLiteral(uint16_t* d, const uint8_t* s, int32_t n) {
  switch (n) {
  case 1: copyRun<1>(d, s); break;
  case 2: copyRun<2>(d, s); break;
  case 3: copyRun<3>(d, s); break;
  case 4: copyRun<4>(d, s); break;
  case 5: copyRun<5>(d, s); break;
  case 6: copyRun<6>(d, s); break;
  case 7: copyRun<7>(d, s); break;
  case 8: copyRun<8>(d, s); break;
  case 9: copyRun<9>(d, s); break;
  case 10: copyRun<10>(d, s); break;
  case 11: copyRun<11>(d, s); break;
  case 12: copyRun<12>(d, s); break;
  case 13: copyRun<13>(d, s); break;
  case 14: copyRun<14>(d, s); break;
  case 15: copyRun<15>(d, s); break;
  case 16: copyRun<16>(d, s); break;
  // Takes the runs longer than 16 pixels; a length of 0 also lands here and copies nothing.
  default: std::memcpy(d, s, (size_t)n * 2); break;
  }
}

// What a literal pixel becomes.
struct OpCopy {
  void run(uint16_t* d, const uint8_t* s, int32_t n) const { copyLiteral(d, s, n); }
};
// Keeps the op interface of OpCopy but leaves the source unread, since only the position and
// length of a literal run matter for a tint.
struct OpTint {
  uint16_t mask;
  void run(uint16_t* d, const uint8_t*, int32_t n) const {
    for (int32_t i = 0; i < n; i++)
      d[i] &= mask;
  }
};
struct OpMono {
  uint16_t colour;
  void run(uint16_t* d, const uint8_t*, int32_t n) const {
    for (int32_t i = 0; i < n; i++)
      d[i] = colour;
  }
};

// Whole rows: every pixel of each row lands on the surface.
template <class Op> static void rleWhole(const uint8_t* s, Op op) {
  s = gfxRleSkipRows(s);
  for (int32_t r = 0; r < draw_visible_rows; r++) {
    // The destination is worked out afresh for each row, while the source simply runs on, because
    // one row's codes end where the next row's begin.
    uint16_t* d = destRow(draw_y + r) + draw_x;
    int32_t remaining = draw_width;
    while (remaining > 0) {
      uint8_t code = *s++;
      if (code == RLE_SKIP) {
        // A skip moves the destination without writing, which leaves the background showing. The
        // count byte is read twice, and only the second read steps past it.
        d += *s;
        remaining -= *s++;
      } else {
        op.run(d, s, code);
        d += code;
        s += 2 * (size_t)code;
        remaining -= code;
      }
    }
  }
}

// Rows cut at the sides: only image columns lo..hi-1 are stored, column c at base + c.
template <class Op> static void rleWindow(const uint8_t* s, Op op, int32_t lo, int32_t hi, int32_t base_x) {
  s = gfxRleSkipRows(s);
  for (int32_t r = 0; r < draw_visible_rows; r++) {
    uint16_t* d = destRow(draw_y + r) + base_x;
    int32_t col = 0;
    // Decoding goes on to the full image width even after column hi, because the next row's start
    // is known only once this row's codes are used up.
    while (col < draw_width) {
      uint8_t code = *s++;
      if (code == RLE_SKIP) {
        col += *s++;
      } else {
        // Cuts the run to the window. With lo 10 and hi 40, a run of 12 at column 5 gives from 10
        // and to 17: 7 pixels are stored, read from 5 pixels into the run. A run wholly outside
        // gives from >= to and is dropped.
        int32_t from = col > lo ? col : lo;
        int32_t to = col + code < hi ? col + code : hi;
        if (from < to)
          op.run(d + from, s + 2 * (size_t)(from - col), to - from);
        col += code;
        s += 2 * (size_t)code;
      }
    }
  }
}

template <class Op> static void rleLeft(const uint8_t* s, Op op) {
  // Moving the base left by the skipped columns puts the first visible column on draw_x: with
  // draw_x 0 and 10 columns skipped, the base is -10 and column 10 lands at 0. The upper bound
  // also covers an image cut on both sides.
  rleWindow(s, op, draw_skip_columns, draw_skip_columns + draw_visible_width, draw_x - draw_skip_columns);
}

template <class Op> static void rleRight(const uint8_t* s, Op op) { rleWindow(s, op, 0, draw_visible_width, draw_x); }

} // namespace

void gfxBlitRle(const uint8_t* source) { rleWhole(source, OpCopy{}); }
void gfxBlitRleClipLeft(const uint8_t* source) { rleLeft(source, OpCopy{}); }
void gfxBlitRleClipRight(const uint8_t* source) { rleRight(source, OpCopy{}); }
void gfxTintRle(const uint8_t* source, uint16_t mask) { rleWhole(source, OpTint{mask}); }
void gfxTintRleClipLeft(const uint8_t* source, uint16_t mask) { rleLeft(source, OpTint{mask}); }
void gfxTintRleClipRight(const uint8_t* source, uint16_t mask) { rleRight(source, OpTint{mask}); }
void gfxMonoRle(const uint8_t* source) { rleWhole(source, OpMono{draw_colour}); }
void gfxMonoRleClipLeft(const uint8_t* source) { rleLeft(source, OpMono{draw_colour}); }
void gfxMonoRleClipRight(const uint8_t* source) { rleRight(source, OpMono{draw_colour}); }

// ============================================================================
// Fixed shapes
// ============================================================================

void gfxBlitDot(const uint8_t* source) {
  uint16_t* d = destRow(draw_y) + draw_x;
  d[0] = load16(source);
  d[1] = load16(source + 2);
  destRow(draw_y + 1)[draw_x] = load16(source + 2);
}

// Expects N x N pixels packed without gaps and ignores draw_width and draw_height. For N = 24 a
// row is 48 bytes, so row 2 starts at byte 96.
template <int N> static inline void blitBlock(const uint8_t* source) {
  for (int r = 0; r < N; r++)
    std::memcpy(destRow(draw_y + r) + draw_x, source + (size_t)r * N * 2, N * 2);
}

void gfxBlitBlock16(const uint8_t* source) { blitBlock<16>(source); }
void gfxBlitBlock24(const uint8_t* source) { blitBlock<24>(source); }
void gfxBlitBlock32(const uint8_t* source) { blitBlock<32>(source); }

// ============================================================================
// Glyph masks
// ============================================================================

static void paintGlyph(const uint8_t* mask, int32_t x, int32_t y, uint16_t colour) {
  if (!back_buffer || !mask)
    return;
  int32_t s = glyph_cell_size - 1;
  // A row is gathered into a 32-bit value, so at most 4 bytes fit. Capping s at 8 bits per byte
  // then keeps the shift by c below 32 and within the bits read.
  int32_t row_bytes = glyph_row_bytes < 1 ? 1 : glyph_row_bytes > 4 ? 4 : glyph_row_bytes;
  if (s > 8 * row_bytes)
    s = 8 * row_bytes;
  // The extra 1 is for the doubled pixel right of the last column. With s = 15 and x = 624 on a
  // 640-pixel surface the sum is exactly 640, and the last pixel painted is 639.
  const bool whole = x >= 0 && y >= 0 && x + s + 1 <= surface_width && y + s <= surface_height;
  for (int32_t r = 0; r < s; r++, mask += row_bytes) {
    uint32_t bits = 0;
    // Byte b supplies columns 8b to 8b + 7, so bit c of the result is column c whatever the
    // machine's byte order.
    for (int32_t b = 0; b < row_bytes; b++)
      bits |= (uint32_t)mask[b] << (8 * b);
    if (!bits)
      continue;
    const int32_t py = y + r;
    if (!whole && (py < 0 || py >= surface_height))
      continue;
    uint16_t* d = destRow(py);
    for (int32_t c = 0; c < s; c++) {
      if (!(bits >> c & 1))
        continue;
      const int32_t px = x + c;
      if (whole) {
        d[px] = colour;
        d[px + 1] = colour;
      } else {
        // The two pixels are tested separately because a pair can straddle an edge: at px = -1
        // only the second is drawn, in column 0.
        if (px >= 0 && px < surface_width)
          d[px] = colour;
        if (px + 1 >= 0 && px + 1 < surface_width)
          d[px + 1] = colour;
      }
    }
  }
}

void gfxDrawGlyphMask(const uint8_t* mask, int32_t x, int32_t y, uint16_t colour) { paintGlyph(mask, x, y, colour); }

void gfxDrawGlyphMaskShadow(const uint8_t* mask, int32_t x, int32_t y, uint16_t colour, uint16_t shadow) {
  // The offset copy goes first so that the main colour covers it wherever the two overlap.
  paintGlyph(mask, x + 1, y + 1, shadow);
  paintGlyph(mask, x, y, colour);
}

void gfxDrawGlyphMaskTwoColour(const uint8_t* mask, int32_t x, int32_t y, uint16_t colour, uint16_t second) {
  paintGlyph(mask, x + 1, y + 1, second);
  paintGlyph(mask, x, y, colour);
}
