// gfx_prim.cpp: pixels, saved blocks, fills, lines, rectangles, bevels, greying, clearing and
// the marching-ants selection rectangle.
#include "engine/gfx.h"

#include <cstring>

// Draws straight into the 16-bit back_buffer, guarding the surface edges in three ways. Single
// pixels and lines test each point, fills and tints cut their rectangle before looping, and saved
// blocks are refused whole if they do not fit. The pixel-pair and block routines take their
// position, and blocks also their size, from the shared draw_x, draw_y, draw_width and
// draw_height, which the caller sets first. The selection rectangle keeps its colours and counters
// in file statics between calls, so its dashes move as gfxCycleSelectionColour is called.
static inline bool onSurface(int32_t x, int32_t y) {
  return back_buffer && x >= 0 && y >= 0 && x < surface_width && y < surface_height;
}

// Does no bounds check; callers must have tested or clamped the position and know that back_buffer
// exists.
static inline uint16_t* pixelAt(int32_t x, int32_t y) {
  return back_buffer + (ptrdiff_t)y * (back_buffer_pitch / 2) + x;
}

void gfxPutPixel(int32_t x, int32_t y, uint16_t colour) {
  if (onSurface(x, y))
    *pixelAt(x, y) = colour;
}

void gfxAndPixel(int32_t x, int32_t y, uint16_t mask) {
  if (onSurface(x, y))
    *pixelAt(x, y) &= mask;
}

void gfxOrPixel(int32_t x, int32_t y, uint16_t value) {
  if (onSurface(x, y))
    *pixelAt(x, y) |= value;
}

// Off the surface the result is 0, which a caller cannot tell from a pixel whose masked bits are
// clear.
uint16_t gfxGetPixelMasked(int32_t x, int32_t y, uint16_t mask) {
  return onSurface(x, y) ? (uint16_t)(*pixelAt(x, y) & mask) : 0;
}

void gfxPutPixelPair(uint32_t value) {
  // Both pixels must fit, so a pair starting in the last column draws nothing at all.
  if (onSurface(draw_x, draw_y) && onSurface(draw_x + 1, draw_y)) {
    uint16_t* p = pixelAt(draw_x, draw_y);
    // The low half goes to the left pixel and the high half to the right one.
    p[0] = (uint16_t)value;
    p[1] = (uint16_t)(value >> 16);
  }
}

void gfxPutPixelPairFrom(const uint16_t* source) {
  if (onSurface(draw_x, draw_y) && onSurface(draw_x + 1, draw_y)) {
    uint16_t* p = pixelAt(draw_x, draw_y);
    p[0] = source[0];
    p[1] = source[1];
  }
}

// Whether draw_height rows of row_bytes bytes, one every advance bytes from (draw_x, draw_y),
// all lie inside the back buffer.
static bool blockOnSurface(int64_t row_bytes, int64_t advance) {
  if (!back_buffer || draw_height <= 0 || row_bytes <= 0 || !onSurface(draw_x, draw_y))
    return false;
  // Computed in 64 bits so that large skips or heights cannot wrap and pass the test.
  const int64_t total = (int64_t)back_buffer_pitch * surface_height;
  const int64_t first = (int64_t)draw_y * back_buffer_pitch + 2 * (int64_t)draw_x;
  const int64_t last = first + (int64_t)(draw_height - 1) * advance;
  // Rows are evenly spaced, so if the first and last lie inside the buffer those between do too.
  // last >= 0 covers a negative advance, and the width test keeps a row from running on into the
  // next line.
  return first + row_bytes <= total && last >= 0 && last + row_bytes <= total &&
         draw_x + row_bytes / 2 <= surface_width;
}

void gfxSaveRect(uint8_t* buffer, int32_t back_skip, int32_t buffer_skip) {
  // draw_width counts units of four pixels here, so 2 means 16 bytes or 8 pixels.
  const int64_t row_bytes = (int64_t)draw_width * 8;
  if (!blockOnSurface(row_bytes, row_bytes + back_skip))
    return;
  const uint8_t* from = reinterpret_cast<const uint8_t*>(pixelAt(draw_x, draw_y));
  for (int32_t r = 0; r < draw_height; r++) {
    std::memcpy(buffer, from, (size_t)row_bytes);
    // The skips are the bytes between the end of one row and the start of the next. With a pitch
    // of 1600 and 16-byte rows, a back_skip of 1584 moves down one line.
    from += row_bytes + back_skip;
    buffer += row_bytes + buffer_skip;
  }
}

// To put a block back where it came from, the draw position, size and skips must match those of
// gfxSaveRect.
void gfxRestoreRect(const uint8_t* buffer, int32_t back_skip, int32_t buffer_skip) {
  const int64_t row_bytes = (int64_t)draw_width * 8;
  if (!blockOnSurface(row_bytes, row_bytes + back_skip))
    return;
  uint8_t* to = reinterpret_cast<uint8_t*>(pixelAt(draw_x, draw_y));
  for (int32_t r = 0; r < draw_height; r++) {
    std::memcpy(to, buffer, (size_t)row_bytes);
    to += row_bytes + back_skip;
    buffer += row_bytes + buffer_skip;
  }
}

// Fills the part of a w x h rectangle at (x, y) that lies on the surface.
static void fillClamped(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour) {
  if (!back_buffer)
    return;
  int32_t x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
  // The end comes from the unclamped x, so the part off the surface is lost: x = -5 with w = 20
  // fills columns 0 to 14. A rectangle wholly outside leaves the loops empty.
  int32_t x1 = x + w > surface_width ? surface_width : x + w;
  int32_t y1 = y + h > surface_height ? surface_height : y + h;
  for (int32_t row = y0; row < y1; row++) {
    uint16_t* p = pixelAt(0, row);
    for (int32_t col = x0; col < x1; col++)
      p[col] = colour;
  }
}

// draw_width counts blocks of 16 pixels here, while draw_height is in pixels.
void gfxFillBlocks(int32_t x, int32_t y, uint16_t colour) {
  fillClamped(x, y, 16 * (int32_t)draw_width, draw_height, colour);
}

// ---- lines ----

static inline void plot(int32_t x, int32_t y, uint16_t colour) {
  if (onSurface(x, y))
    *pixelAt(x, y) = colour;
}

void gfxDrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour) {
  int32_t dx = x1 > x2 ? x1 - x2 : x2 - x1;
  int32_t dy = y1 > y2 ? y1 - y2 : y2 - y1;
  const bool steep = dy > dx;
  // Swaps the ends so that the longer axis runs upwards, as the counting loops below require; sx
  // and sy keep the direction of the other axis.
  if ((steep && y1 > y2) || (!steep && x1 > x2)) {
    int32_t t = x1;
    x1 = x2;
    x2 = t;
    t = y1;
    y1 = y2;
    y2 = t;
  }
  const int32_t sx = x2 < x1 ? -1 : 1;
  const int32_t sy = y2 < y1 ? -1 : 1;
  // Straight lines stop on equality after plotting, so both ends are drawn and a single point
  // plots once.
  if (x1 == x2) {
    for (int32_t y = y1;; y += sy) {
      plot(x1, y, colour);
      if (y == y2)
        break;
    }
    return;
  }
  if (y1 == y2) {
    for (int32_t x = x1;; x += sx) {
      plot(x, y1, colour);
      if (x == x2)
        break;
    }
    return;
  }
  int32_t x = x1, y = y1;
  if (steep) {
    // e decides after each pixel whether the shorter axis moves. dx and dy are counted down with
    // the steps taken, so the increments change along the line instead of staying fixed.
    int32_t e = 2 * dx - dy;
    for (y = y1; y <= y2; y++) {
      plot(x, y, colour);
      e += e < 0 ? 2 * dx : 2 * (dx - dy);
      dy--;
      if (e > 0) {
        dx--;
        x += sx;
      }
    }
  } else {
    int32_t e = 2 * dy - dx;
    for (x = x1; x <= x2; x++) {
      plot(x, y, colour);
      e += e < 0 ? 2 * dy : 2 * (dy - dx);
      dx--;
      if (e > 0) {
        dy--;
        y += sy;
      }
    }
  }
}

// ---- rectangles ----

// The clamping of the outline, fill and tint: a negative start becomes 0 (the size stays),
// and a size reaching the surface's end is cut to it.
static void clampRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) {
  if (x < 0)
    x = 0;
  if (y < 0)
    y = 0;
  // On a 640-wide surface, x = 600 with w = 100 gives 40. A start beyond the edge makes the size
  // negative, which the fill and tint loops treat as empty.
  if (x + w >= surface_width)
    w = surface_width - x;
  if (y + h >= surface_height)
    h = surface_height - y;
}

void gfxDrawRect(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour) {
  clampRect(x, y, width, height);
  // The line ends are inclusive, hence the - 1: x = 10 and width 5 end at column 14.
  const int32_t right = x + width - 1, bottom = y + height - 1;
  gfxDrawLine(x, y, right, y, colour);
  gfxDrawLine(x, bottom, right, bottom, colour);
  gfxDrawLine(x, y, x, bottom, colour);
  gfxDrawLine(right, y, right, bottom, colour);
}

// Cuts differently from clampRect: a rectangle that starts past 0 and reaches the edge stops one
// pixel short of it, so x = 600 on a 640-wide surface ends at column 638.
static void drawBevel(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t top_left, uint16_t bottom_right) {
  if (x < 0)
    x = 0;
  else if (x > 0 && x + w >= surface_width)
    w = surface_width - 1 - x;
  if (y < 0)
    y = 0;
  else if (y > 0 && y + h >= surface_height)
    h = surface_height - 1 - y;
  const int32_t right = x + w - 1, bottom = y + h - 1;
  // The order settles the shared corners: the right edge overwrites the top-right one, and the
  // left edge, drawn last, takes the bottom-left one.
  gfxDrawLine(x, y, right, y, top_left);
  gfxDrawLine(right, y, right, bottom, bottom_right);
  gfxDrawLine(x, bottom, right, bottom, bottom_right);
  gfxDrawLine(x, y, x, bottom, top_left);
}

void gfxDrawBevelSunken(int32_t x, int32_t y, int32_t width, int32_t height) {
  drawBevel(x, y, width, height, GFX_COLOUR_SHADOW, GFX_COLOUR_LIGHT);
}

void gfxDrawBevelRaised(int32_t x, int32_t y, int32_t width, int32_t height) {
  drawBevel(x, y, width, height, GFX_COLOUR_LIGHT, GFX_COLOUR_SHADOW);
}

// The size is tested before clampRect, which moves a negative start to 0 and keeps the size: x =
// -5 with width 20 fills columns 0 to 19.
void gfxFillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour) {
  if (width < 1 || height < 1)
    return;
  clampRect(x, y, width, height);
  fillClamped(x, y, width, height, colour);
}

// The mask is ANDed in place, so repeating the same tint changes nothing more.
void gfxTintRect(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t mask) {
  if (width < 1 || height < 1 || !back_buffer)
    return;
  clampRect(x, y, width, height);
  int32_t x1 = x + width > surface_width ? surface_width : x + width;
  int32_t y1 = y + height > surface_height ? surface_height : y + height;
  for (int32_t row = y; row < y1; row++) {
    uint16_t* p = pixelAt(0, row);
    for (int32_t col = x; col < x1; col++)
      p[col] &= mask;
  }
}

void gfxGreyRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t shift) {
  if (!back_buffer)
    return;
  // Keeps the shift in a range that is defined for 32-bit values; from 5 upwards every grey is
  // already 0.
  if (shift < 0)
    shift = 0;
  if (shift > 15)
    shift = 15;
  const bool is565 = display_format == PIXEL_FORMAT_565;
  int32_t x0 = x < 0 ? 0 : x, y0 = y < 0 ? 0 : y;
  int32_t x1 = x + width > surface_width ? surface_width : x + width;
  int32_t y1 = y + height > surface_height ? surface_height : y + height;
  for (int32_t row = y0; row < y1; row++) {
    uint16_t* p = pixelAt(0, row);
    for (int32_t col = x0; col < x1; col++) {
      uint32_t v = p[col];
      uint32_t r = is565 ? v >> 11 : (v >> 10) & 0x1F;
      // In 5-6-5 green's lowest bit is dropped, so all three channels run from 0 to 31. Values 31,
      // 10 and 4 average to 15, and a shift of 1 makes that 7.
      uint32_t g = is565 ? (v >> 6) & 0x1F : (v >> 5) & 0x1F;
      uint32_t b = v & 0x1F;
      uint32_t grey = ((r + g + b) / 3) >> shift;
      p[col] = (uint16_t)(is565 ? (grey << 11) | (grey << 6) | grey : (grey << 10) | (grey << 5) | grey);
    }
  }
}

void gfxClearScreen() {
  if (back_buffer && screen_width > 0 && screen_height > 0)
    std::memset(back_buffer, 0, (size_t)screen_width * (size_t)screen_height * 2);
}

// ---- marching ants ----

static uint16_t ants_start_colour = GFX_COLOUR_RED;
// The colour of the dash being drawn; ants_start_colour is the one the next outline begins with.
static uint16_t ants_colour = GFX_COLOUR_RED;
static int32_t ants_cycle_count = 0;
static int32_t ants_pixel_count = 0;

// Cycles red, dark, light and back to red; any other value also leads to red.
static uint16_t antsStep(uint16_t c) {
  if (c == GFX_COLOUR_RED)
    return GFX_COLOUR_DARK;
  if (c == GFX_COLOUR_DARK)
    return GFX_COLOUR_LIGHT;
  return GFX_COLOUR_RED;
}

void gfxPutPixelClipped(int32_t x, int32_t y) {
  // The lowest 32 rows of the surface are left untouched.
  if (back_buffer && x >= 0 && x < surface_width && y >= 0 && y < surface_height - 32)
    *pixelAt(x, y) = ants_colour;
}

static void antsPoint(int32_t x, int32_t y) {
  if (gfxPointInClip(x, y))
    gfxPutPixelClipped(x, y);
  // Counts clipped points too, so the dashes keep their place on the rectangle when part of it is
  // hidden. Each dash is 4 pixels, and the pattern repeats after 12.
  if (++ants_pixel_count == 4) {
    ants_pixel_count = 0;
    ants_colour = antsStep(ants_colour);
  }
}

void gfxDrawSelectionRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Every outline restarts from the stored colour, so redrawing without a cycle step gives the
  // same picture. The count runs on from one side to the next, and corners are passed twice, the
  // later side winning.
  ants_colour = ants_start_colour;
  ants_pixel_count = 0;
  for (int32_t i = x; i < x + width; i++)
    antsPoint(i, y);
  for (int32_t i = x; i < x + width; i++)
    antsPoint(i, y + height - 1);
  for (int32_t j = y; j < y + height; j++)
    antsPoint(x, j);
  for (int32_t j = y; j < y + height; j++)
    antsPoint(x + width - 1, j);
}

void gfxCycleSelectionColour() {
  // The starting colour moves on every 20th call, so a full round takes 60 calls.
  if (++ants_cycle_count == 20) {
    ants_cycle_count = 0;
    ants_start_colour = antsStep(ants_start_colour);
  }
}

void gfxResetSelectionColour() {
  ants_start_colour = GFX_COLOUR_RED;
  ants_colour = GFX_COLOUR_RED;
  ants_cycle_count = 0;
  ants_pixel_count = 0;
}
