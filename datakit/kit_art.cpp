// kit_art.cpp: the canvas, colours, shapes, footprint geometry and FreeType labels of the
// kit's placeholder art.
#include "datakit/kit_art.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef QZ_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

kit_canvas kitCanvas(int w, int h, uint16_t fill) {
  kit_canvas c;
  c.w = w;
  c.h = h;
  c.px.assign((size_t)w * h, fill);
  return c;
}

// Copies the pixels as they are: type and rle are only recorded, and no encoding happens here. The
// sides are narrowed to 16 bits, so neither may exceed 32767.
kit_image kitImageFrom(const kit_canvas& c, uint8_t type, uint8_t rle) {
  kit_image img;
  img.width = (int16_t)c.w;
  img.height = (int16_t)c.h;
  img.type = type;
  img.rle = rle;
  img.pixels = c.px;
  return img;
}

// Adds delta to each 5-bit channel and clamps it to 0..31, so strong shades flatten out instead of
// spilling into the next channel.
uint16_t kitShade(uint16_t colour, int delta) {
  int r = (colour >> 10 & 31) + delta, g = (colour >> 5 & 31) + delta, b = (colour & 31) + delta;
  r = std::clamp(r, 0, 31);
  g = std::clamp(g, 0, 31);
  b = std::clamp(b, 0, 31);
  uint16_t v = (uint16_t)((r << 10) | (g << 5) | b);
  // A shade that lands on GFX_KEY has its lowest blue bit flipped, so the result never equals the
  // key value.
  return v == GFX_KEY ? (uint16_t)(v ^ 1) : v;
}

// t is the weight of b in 256ths: 0 gives a, 256 gives b. Divisions truncate, so channels 0 and 31
// at t = 128 give 15.
uint16_t kitMix(uint16_t a, uint16_t b, int t) {
  auto ch = [t](int x, int y) { return (x * (256 - t) + y * t) / 256; };
  return (uint16_t)((ch(a >> 10 & 31, b >> 10 & 31) << 10) | (ch(a >> 5 & 31, b >> 5 & 31) << 5) | ch(a & 31, b & 31));
}

// A hash and not a random source: the same three numbers give the same value in 0..255. The
// unsigned arithmetic lets negative inputs wrap harmlessly.
int kitNoise(int a, int b, int c) {
  uint32_t h = (uint32_t)a * 73856093u ^ (uint32_t)b * 19349663u ^ (uint32_t)c * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return (int)(h & 255);
}

// The clipping point for the shapes and text, which may therefore run off the canvas on any side.
void kitPut(kit_canvas* c, int x, int y, uint16_t colour) {
  if (x >= 0 && y >= 0 && x < c->w && y < c->h)
    c->px[(size_t)y * c->w + x] = colour;
}

void kitFillRect(kit_canvas* c, int x, int y, int w, int h, uint16_t colour) {
  for (int j = y; j < y + h; j++)
    for (int i = x; i < x + w; i++)
      kitPut(c, i, j, colour);
}

void kitFrameRect(kit_canvas* c, int x, int y, int w, int h, uint16_t colour) {
  for (int i = x; i < x + w; i++) {
    kitPut(c, i, y, colour);
    kitPut(c, i, y + h - 1, colour);
  }
  for (int j = y; j < y + h; j++) {
    kitPut(c, x, j, colour);
    kitPut(c, x + w - 1, j, colour);
  }
}

void kitFillEllipse(kit_canvas* c, int cx, int cy, int rx, int ry, uint16_t colour) {
  if (rx <= 0 || ry <= 0)
    return;
  // The ellipse equation multiplied out to avoid fractions. With rx = 4, ry = 2 the limit is 64:
  // offset (3,1) gives 36 + 16 = 52 and is painted, (4,1) gives 64 + 16 = 80 and is not. Box
  // corners reach twice the limit, so rx * ry must stay within 32767 to fit an int.
  for (int j = -ry; j <= ry; j++)
    for (int i = -rx; i <= rx; i++)
      if (i * i * ry * ry + j * j * rx * rx <= rx * rx * ry * ry)
        kitPut(c, cx + i, cy + j, colour);
}

void kitFillCircle(kit_canvas* c, int cx, int cy, int r, uint16_t colour) { kitFillEllipse(c, cx, cy, r, r, colour); }

// Bresenham's line with both ends painted. From (0,0) to (4,2) it visits (1,1), (2,1) and (3,2) on
// the way.
void kitLine(kit_canvas* c, int x0, int y0, int x1, int y1, uint16_t colour) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, e = dx + dy;
  for (;;) {
    kitPut(c, x0, y0, colour);
    if (x0 == x1 && y0 == y1)
      break;
    // Taken before either update, so both tests judge the same error and one pass can step
    // diagonally.
    int e2 = 2 * e;
    if (e2 >= dy) {
      e += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      e += dx;
      y0 += sy;
    }
  }
}

void kitGradient(kit_canvas* c, uint16_t top, uint16_t bottom) {
  for (int y = 0; y < c->h; y++) {
    // Dividing by h - 1 makes the last row exactly the bottom colour; a single row takes the top
    // colour and avoids dividing by zero.
    uint16_t v = kitMix(top, bottom, c->h > 1 ? y * 256 / (c->h - 1) : 0);
    for (int x = 0; x < c->w; x++)
      c->px[(size_t)y * c->w + x] = v;
  }
}

// The footprint fills the lowest 30 * k rows of the box. Its tiles lie in 2k - 1 staggered rows,
// and a pixel is inside when some tile's own pixel span covers it.
bool kitInFootprint(int k, int box_h, int x, int y) {
  const int top = box_h - 30 * k;
  for (int r = 0; r <= 2 * k - 2; r++) {
    const int ty = top + isoTileY(r);
    if (y < ty || y >= ty + ISO_TILE_HEIGHT)
      continue;
    for (int i = 0; i < isoRowTiles(k, r); i++) {
      const int tx = 30 * (k - 1) + isoTileX(k, r, i);
      const int cx = x - tx, cy = y - ty;
      if (cx >= isoRowFirstColumn(cy) && cx < isoRowFirstColumn(cy) + isoRowPixels(cy))
        return true;
    }
  }
  return false;
}

// Both results are inclusive rows, found by testing each pixel of the column; they stay -1 when
// the column misses the footprint.
void kitFootprintColumn(int k, int box_h, int x, int* top, int* bottom) {
  *top = -1;
  *bottom = -1;
  for (int y = box_h - 30 * k; y < box_h; y++) {
    if (kitInFootprint(k, box_h, x, y)) {
      if (*top < 0)
        *top = y;
      *bottom = y;
    }
  }
}

// ============================================================================
// Text
// ============================================================================

#ifdef QZ_HAVE_FREETYPE
namespace {

FT_Library ft_library = nullptr;
FT_Face ft_bold = nullptr;
FT_Face ft_regular = nullptr;
// Set before the first attempt, so a failed start is not retried for every label.
bool ft_tried = false;

bool ftReady() {
  if (!ft_tried) {
    ft_tried = true;
    if (FT_Init_FreeType(&ft_library) == 0) {
      const char* bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
      const char* regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
      if (FT_New_Face(ft_library, bold, 0, &ft_bold) != 0)
        ft_bold = nullptr;
      if (FT_New_Face(ft_library, regular, 0, &ft_regular) != 0)
        ft_regular = ft_bold;
      // With the fallbacks run in this order, either both faces are usable or both are null, so
      // testing the bold one is enough.
      if (!ft_bold)
        ft_bold = ft_regular;
    }
  }
  return ft_bold != nullptr;
}

} // namespace
#endif

bool kitHaveFonts() {
#ifdef QZ_HAVE_FREETYPE
  return ftReady();
#else
  return false;
#endif
}

// Returns the pen's advance in pixels; a null canvas measures without drawing. y is the top of the
// line, not the baseline. Each byte is taken as one character code, so multi-byte text is not
// decoded.
int kitText(kit_canvas* c, int x, int y, const char* text, int pixel_height, uint16_t colour, uint16_t outline,
            bool bold) {
#ifdef QZ_HAVE_FREETYPE
  if (!ftReady() || pixel_height < 4)
    return 0;
  FT_Face face = bold ? ft_bold : ft_regular;
  FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixel_height);
  // FreeType gives these metrics in 64ths of a pixel.
  const int ascender = (int)(face->size->metrics.ascender >> 6);
  int pen = x;
  for (const char* p = text; *p; p++) {
    if (FT_Load_Char(face, (unsigned char)*p, FT_LOAD_RENDER) != 0)
      continue;
    const FT_GlyphSlot g = face->glyph;
    if (c) {
      const int gx = pen + g->bitmap_left, gy = y + ascender - g->bitmap_top;
      // The outline pass goes first, since its 3 x 3 blocks would otherwise cover the glyph's own
      // pixels. GFX_KEY as outline skips it.
      for (int pass = outline == GFX_KEY ? 1 : 0; pass < 2; pass++) {
        for (unsigned row = 0; row < g->bitmap.rows; row++)
          for (unsigned col = 0; col < g->bitmap.width; col++) {
            // Coverage is cut at a threshold and not blended, so glyph edges are hard.
            if (g->bitmap.buffer[row * (unsigned)g->bitmap.pitch + col] < 110)
              continue;
            if (pass == 0) {
              for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                  kitPut(c, gx + (int)col + dx, gy + (int)row + dy, outline);
            } else {
              kitPut(c, gx + (int)col, gy + (int)row, colour);
            }
          }
      }
    }
    pen += (int)(g->advance.x >> 6);
  }
  return pen - x;
#else
  (void)c;
  (void)x;
  (void)y;
  (void)text;
  (void)pixel_height;
  (void)colour;
  (void)outline;
  (void)bold;
  return 0;
#endif
}

// Measures first, then shrinks a pixel at a time until the text fits. Size 6 is the floor, so a
// long text can still be wider than max_width.
void kitLabel(kit_canvas* c, int cx, int cy, const char* text, int pixel_height, int max_width, uint16_t colour,
              uint16_t outline) {
  if (!text || !*text)
    return;
  int size = pixel_height;
  int width = kitText(nullptr, 0, 0, text, size, colour);
  while (size > 6 && width > max_width) {
    size--;
    width = kitText(nullptr, 0, 0, text, size, colour);
  }
  kitText(c, cx - width / 2, cy - size / 2, text, size, colour, outline);
}

// Returns one coverage byte per pixel, row by row, *w wide and cell_height high.
std::vector<uint8_t> kitGlyph(uint32_t code_point, int pixel_height, int cell_height, int* w) {
  *w = 0;
#ifdef QZ_HAVE_FREETYPE
  if (ftReady()) {
    FT_Face face = ft_regular;
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixel_height);
    // Index 0 means the font lacks the character; without this test its missing-glyph shape would
    // be loaded instead of the box below.
    if (FT_Get_Char_Index(face, code_point) != 0 && FT_Load_Char(face, code_point, FT_LOAD_RENDER) == 0) {
      const FT_GlyphSlot g = face->glyph;
      const int ascender = (int)(face->size->metrics.ascender >> 6);
      // Keeps at least two rows under the baseline for descenders: ascender 15 in a 16-row cell
      // gives 14.
      const int baseline = std::min(ascender, cell_height - 2);
      // A glyph reaching left of its origin is shifted right, as the cell has no columns there.
      const int left = std::max(0, (int)g->bitmap_left);
      *w = std::max((int)(g->advance.x >> 6) - 1, left + (int)g->bitmap.width);
      if (*w < 1)
        *w = 1;
      std::vector<uint8_t> cover((size_t)*w * cell_height, 0);
      for (unsigned row = 0; row < g->bitmap.rows; row++) {
        const int y = baseline - g->bitmap_top + (int)row;
        if (y < 0 || y >= cell_height)
          continue;
        for (unsigned col = 0; col < g->bitmap.width; col++) {
          const int x = left + (int)col;
          if (x < *w)
            cover[(size_t)y * *w + x] = g->bitmap.buffer[row * (unsigned)g->bitmap.pitch + col];
        }
      }
      return cover;
    }
  }
#endif
  // No font: a hollow box, so that text still shows where it stands.
  *w = std::max(3, pixel_height / 2);
  std::vector<uint8_t> cover((size_t)*w * cell_height, 0);
  // For height 12 in a 16-row cell the box is 6 wide: edges at columns 0 and 4 and rows 1 and 13,
  // with the last column blank as spacing.
  for (int y = 1; y < cell_height - 2; y++)
    for (int x = 0; x < *w - 1; x++)
      if (y == 1 || y == cell_height - 3 || x == 0 || x == *w - 2)
        cover[(size_t)y * *w + x] = 255;
  (void)code_point;
  return cover;
}
