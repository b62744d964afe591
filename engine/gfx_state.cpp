// gfx_state.cpp: the display and draw state, the screen copy buffer and the clip computation.
#include "engine/gfx.h"

#include <cstdlib>

// Holds the draw state as globals: a caller sets the draw position and size, then gfxClipX and
// gfxClipY turn them into skips and visible extents against the clip rectangle. gfxClipX has to
// run before gfxClipY, which takes over a hidden result from it. gfxSetScreenSize resets the
// surface geometry and opens the clip to the whole screen. The screen copy buffer is sized from
// that geometry but is not resized with it, so a new size needs a new gfxAllocScreenCopyBuffer
// call.
uint16_t* back_buffer = nullptr;
int32_t back_buffer_pitch = 0;
int32_t surface_width = 0;
int32_t surface_height = 0;
int32_t screen_width = 0;
int32_t screen_height = 0;
int32_t screen_offset_x = 0;
int32_t screen_offset_y = 0;
int32_t display_format = PIXEL_FORMAT_555;
int32_t display_format_code = 0x555;

uint8_t* screen_copy_buffer = nullptr;
size_t screen_copy_buffer_bytes = 0;

int32_t clip_left = 0;
int32_t clip_right = 0;
int32_t clip_top = 0;
int32_t clip_bottom = 0;

int32_t draw_x = 0;
int32_t draw_y = 0;
int16_t draw_width = 0;
int16_t draw_height = 0;
int32_t draw_clip_x = CLIP_NONE;
int32_t draw_clip_y = CLIP_NONE;
int32_t draw_skip_columns = 0;
int32_t draw_skip_rows = 0;
int32_t draw_visible_width = 0;
int32_t draw_visible_rows = 0;
int32_t draw_src_skip = 0;
int32_t draw_dst_skip = 0;
uint16_t draw_colour = 0;
uint16_t tint_mask = 0;

// glyph_cell_size and glyph_row_bytes belong to the glyph font (txt_font.cpp), which sets them.

void gfxSetScreenSize(int32_t width, int32_t height) {
  screen_width = width;
  screen_height = height;
  surface_width = width;
  surface_height = height;
  // Centres a 640 x 480 area: 800 x 600 gives offsets 80 and 60, and a smaller screen gives
  // negative ones.
  screen_offset_x = (width - 640) / 2;
  screen_offset_y = (height - 480) / 2;
  // In bytes, at two bytes per 16-bit pixel.
  back_buffer_pitch = 2 * width;
  clip_left = 0;
  clip_right = width;
  clip_top = 0;
  clip_bottom = height;
}

int gfxAllocScreenCopyBuffer() {
  // The old buffer goes first, so a failure below leaves a null pointer and a size of 0.
  gfxFreeScreenCopyBuffer();
  if (screen_width <= 0 || screen_height <= 0)
    return 0;
  // Widened before multiplying, so the product is not computed in 32-bit int where size_t is
  // wider.
  size_t bytes = (size_t)screen_width * (size_t)screen_height * 2;
  screen_copy_buffer = static_cast<uint8_t*>(std::malloc(bytes));
  if (!screen_copy_buffer)
    return 0;
  screen_copy_buffer_bytes = bytes;
  return 1;
}

void gfxFreeScreenCopyBuffer() {
  std::free(screen_copy_buffer);
  screen_copy_buffer = nullptr;
  screen_copy_buffer_bytes = 0;
}

// The clip rectangle as drawing sees it: never wider than the surface.
static inline int32_t clipLeftEdge() { return clip_left > 0 ? clip_left : 0; }
static inline int32_t clipRightEdge() { return clip_right < surface_width ? clip_right : surface_width; }
static inline int32_t clipTopEdge() { return clip_top > 0 ? clip_top : 0; }
static inline int32_t clipBottomEdge() { return clip_bottom < surface_height ? clip_bottom : surface_height; }

// With clip 0..640 on a 640-wide surface, draw_x -10 and width 32 give skip 10, visible 22, source
// skip 20 and destination skip 1236 bytes.
void gfxClipX() {
  const int32_t w = draw_width;
  const int32_t left = clipLeftEdge();
  const int32_t right = clipRightEdge();
  int32_t state = CLIP_NONE;
  int32_t skip = 0;
  int32_t end = w;
  if (w <= 0 || !back_buffer) {
    state = CLIP_HIDDEN;
  } else if (draw_x < left) {
    if (draw_x + w <= left) {
      state = CLIP_HIDDEN;
    } else {
      state = CLIP_LEFT;
      skip = left - draw_x;
      if (draw_x + w > right)
        end = right - draw_x; // over both edges: cut the right side too
      // Moves the caller's position, so draw_x must be set again before another gfxClipX call, or
      // the cut columns are forgotten.
      draw_x = left;
      // Reached when the clip rectangle is empty or inverted, with right at or before left.
      if (end <= skip)
        state = CLIP_HIDDEN;
    }
  } else if (draw_x > right - w) {
    if (draw_x >= right)
      state = CLIP_HIDDEN;
    else {
      state = CLIP_RIGHT;
      // For example, draw_x 620 and width 32 against right edge 640 keep 20 columns.
      end = right - draw_x;
    }
  }
  draw_clip_x = state;
  draw_skip_columns = state == CLIP_HIDDEN ? 0 : skip;
  draw_visible_width = state == CLIP_HIDDEN ? 0 : end - skip;
  draw_src_skip = 2 * (w - draw_visible_width);
  draw_dst_skip = 2 * (surface_width - draw_visible_width);
}

void gfxClipY() {
  const int32_t h = draw_height;
  const int32_t top = clipTopEdge();
  const int32_t bottom = clipBottomEdge();
  int32_t state = CLIP_NONE;
  int32_t skip = 0;
  int32_t end = h;
  if (h <= 0) {
    state = CLIP_HIDDEN;
  } else if (draw_y < top) {
    if (draw_y + h <= top) {
      state = CLIP_HIDDEN;
    } else {
      state = CLIP_TOP;
      skip = top - draw_y;
      if (draw_y + h > bottom)
        end = bottom - draw_y;
      draw_y = top;
      if (end <= skip)
        state = CLIP_HIDDEN;
    }
  } else if (draw_y > bottom - h) {
    if (draw_y >= bottom)
      state = CLIP_HIDDEN;
    else {
      state = CLIP_BOTTOM;
      end = bottom - draw_y;
    }
  }
  // Nothing is drawn if either axis is hidden, so drawing code can test draw_clip_y alone once
  // both have run.
  if (draw_clip_x == CLIP_HIDDEN)
    state = CLIP_HIDDEN;
  draw_clip_y = state;
  draw_skip_rows = state == CLIP_HIDDEN ? 0 : skip;
  draw_visible_rows = state == CLIP_HIDDEN ? 0 : end - skip;
}

int gfxPointInClip(int32_t x, int32_t y) {
  return clip_left <= x && x <= clip_right && clip_top <= y && y <= clip_bottom;
}
