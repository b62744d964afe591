// gfx.h: the draw state and every routine that draws into the 16-bit back buffer: clipping,
// pixels and 2-D primitives, sprite blitters and glyph masks, isometric tiles, image drawing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gfx_format.h"

// ============================================================================
// Display state (gfx_state.cpp)
// ============================================================================
// Set by the display code when it starts or changes size (gfxSetScreenSize does the sizes and
// the clip rectangle). Pixel (x, y) is back_buffer[y * back_buffer_pitch / 2 + x].

enum pixel_format : int32_t {
  PIXEL_FORMAT_555 = 0,
  PIXEL_FORMAT_556 = 1, // drawn as 5-6-5
  PIXEL_FORMAT_565 = 2,
  PIXEL_FORMAT_655 = 3, // drawn as 5-6-5
};

extern uint16_t* back_buffer;       // first pixel of the back surface; null before the display starts
extern int32_t back_buffer_pitch;   // bytes from one row to the next (2 x screen_width)
extern int32_t surface_width;       // back surface size in pixels, equal to the screen size
extern int32_t surface_height;
extern int32_t screen_width;        // 640, 800 or 1024
extern int32_t screen_height;       // 480, 600 or 768
extern int32_t screen_offset_x;     // (screen_width - 640) / 2: corner of the centred 640x480 area
extern int32_t screen_offset_y;     // (screen_height - 480) / 2
extern int32_t display_format;      // pixel_format; 0 or 2 once the display is detected
extern int32_t display_format_code; // the same as 0x555 or 0x565

// Scratch of screen_width x screen_height pixels: external images, saved rectangles. Owned
// here; gfxAllocScreenCopyBuffer sizes it for the current screen.
extern uint8_t* screen_copy_buffer;
extern size_t screen_copy_buffer_bytes; // its size, 0 while none is allocated

// Sets the screen and surface sizes, the centred area's corner, the pitch and the clip
// rectangle to the whole surface. Does not touch back_buffer.
void gfxSetScreenSize(int32_t width, int32_t height);
// (Re)allocates screen_copy_buffer for the current screen size; 1, or 0 when memory ran out
// (the buffer is then null and its size 0).
int gfxAllocScreenCopyBuffer();
void gfxFreeScreenCopyBuffer();

// Clip rectangle in screen pixels: left and top are the first column and row inside, right
// and bottom the first outside. Drawing never goes past the surface even when it is wider.
extern int32_t clip_left;
extern int32_t clip_right;
extern int32_t clip_top;
extern int32_t clip_bottom;

enum clip_state : int32_t {
  CLIP_NONE = 0,
  CLIP_LEFT = 1,
  CLIP_RIGHT = 2,
  CLIP_TOP = 3,
  CLIP_BOTTOM = 4,
  CLIP_HIDDEN = 5,
};

// Per-image draw state: written by the image and text routines, read by the blitters.
extern int32_t draw_x;            // position of the first visible pixel (moved to a left/top clip edge)
extern int32_t draw_y;
extern int16_t draw_width;        // current image size; block routines: 16- or 4-pixel units and rows
extern int16_t draw_height;
extern int32_t draw_clip_x;       // clip_state: NONE, LEFT, RIGHT or HIDDEN
extern int32_t draw_clip_y;       // clip_state: NONE, TOP, BOTTOM or HIDDEN
extern int32_t draw_skip_columns; // columns cut off at the left
extern int32_t draw_skip_rows;    // rows cut off at the top
extern int32_t draw_visible_width;
extern int32_t draw_visible_rows;
extern int32_t draw_src_skip;     // source bytes after each visible row of a plain image
extern int32_t draw_dst_skip;     // back-buffer bytes from the end of a visible row to the next
extern uint16_t draw_colour;      // colour of one-colour drawing (mono images, glyphs)
extern uint16_t tint_mask;        // AND mask of the tinted paths; 0 is no tint

// Glyph mask layout of the current glyph font (set by the text routines, read by the painters).
extern int32_t glyph_cell_size;   // 12, 16 or 20; a glyph has cell - 1 rows and columns
extern int32_t glyph_row_bytes;   // bytes per glyph row, 2 or 3

// ============================================================================
// Clipping (gfx_state.cpp)
// ============================================================================

// Clip state of the image at draw_x, draw_y of draw_width x draw_height: gfxClipX first, then
// gfxClipY (which turns hidden when the horizontal state is). A cut at the left is taken before
// one at the right; an image over both edges is cut on both sides (still CLIP_LEFT).
void gfxClipX();
void gfxClipY();
// 1 when clip_left <= x <= clip_right and clip_top <= y <= clip_bottom (far edges count).
int gfxPointInClip(int32_t x, int32_t y);

// ============================================================================
// Pixels, blocks and primitives (gfx_prim.cpp)
// ============================================================================
// Points outside the surface are skipped by every routine here.

void gfxPutPixel(int32_t x, int32_t y, uint16_t colour);
void gfxAndPixel(int32_t x, int32_t y, uint16_t mask);
void gfxOrPixel(int32_t x, int32_t y, uint16_t value);
uint16_t gfxGetPixelMasked(int32_t x, int32_t y, uint16_t mask); // 0 outside the surface
// The running marching-ants colour at (x, y); never in the bottom 32 rows of the surface.
void gfxPutPixelClipped(int32_t x, int32_t y);
// Two pixels at (draw_x, draw_y): the low half of value first (the minimap's cells).
void gfxPutPixelPair(uint32_t value);
void gfxPutPixelPairFrom(const uint16_t* source);
// Copies draw_height rows of draw_width x 4 pixels at (draw_x, draw_y) to the buffer and back;
// after each row the back-buffer side advances by its skip and the buffer by its skip (bytes,
// past the row's end). A block that does not lie wholly on the surface is not copied.
void gfxSaveRect(uint8_t* buffer, int32_t back_skip, int32_t buffer_skip);
void gfxRestoreRect(const uint8_t* buffer, int32_t back_skip, int32_t buffer_skip);
// draw_height rows of draw_width 16-pixel blocks at (x, y) in one colour.
void gfxFillBlocks(int32_t x, int32_t y, uint16_t colour);

void gfxDrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour);
void gfxDrawRect(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour);
// Bevels: sunken has 0x8410 top and left, 0xFFBB right and bottom; raised the reverse.
void gfxDrawBevelSunken(int32_t x, int32_t y, int32_t width, int32_t height);
void gfxDrawBevelRaised(int32_t x, int32_t y, int32_t width, int32_t height);
void gfxFillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t colour);
void gfxTintRect(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t mask);
// Each pixel becomes the mean of its channels shifted right by shift, in the display's layout.
void gfxGreyRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t shift);
void gfxClearScreen();
// Marching ants: an outline in the running colour, which steps every 4 pixels; the start
// colour steps every 20 calls of gfxCycleSelectionColour (once per frame).
void gfxDrawSelectionRect(int32_t x, int32_t y, int32_t width, int32_t height);
void gfxCycleSelectionColour();
void gfxResetSelectionColour(); // start state: colours 0xF800, counters 0

// The interface colours shared by both layouts.
constexpr uint16_t GFX_COLOUR_SHADOW = 0x8410;
constexpr uint16_t GFX_COLOUR_LIGHT = 0xFFBB;
constexpr uint16_t GFX_COLOUR_DARK = 0x30E2;
constexpr uint16_t GFX_COLOUR_RED = 0xF800;

// ============================================================================
// Sprite blitters and glyph masks (gfx_blit.cpp)
// ============================================================================
// All draw at (draw_x, draw_y) the draw_visible_width x draw_visible_rows left by gfxClipX and
// gfxClipY. Sources may lie at any byte address.

// Plain data (draw_width x draw_height pixels, GFX_KEY transparent for the keyed ones).
void gfxBlitRaw(const uint8_t* source);          // opaque, from the first visible pixel
void gfxBlitKeyed(const uint8_t* source);        // whole rows, from the first visible row
void gfxBlitKeyedClipped(const uint8_t* source); // cut at a side, from the first visible pixel
void gfxTintKeyed(const uint8_t* source, uint16_t mask);        // ANDs mask under opaque pixels
void gfxTintKeyedClipped(const uint8_t* source, uint16_t mask);

// Run-length data, from the image's first row (the clipped top rows are passed over here).
void gfxBlitRle(const uint8_t* source);
void gfxBlitRleClipLeft(const uint8_t* source);
void gfxBlitRleClipRight(const uint8_t* source);
void gfxTintRle(const uint8_t* source, uint16_t mask);          // back buffer AND mask
void gfxTintRleClipLeft(const uint8_t* source, uint16_t mask);
void gfxTintRleClipRight(const uint8_t* source, uint16_t mask);
void gfxMonoRle(const uint8_t* source);                         // literal pixels in draw_colour
void gfxMonoRleClipLeft(const uint8_t* source);
void gfxMonoRleClipRight(const uint8_t* source);
// The source after draw_skip_rows rows of draw_width pixels.
const uint8_t* gfxRleSkipRows(const uint8_t* source);

// Fixed shapes, opaque, for images wholly inside the clip rectangle.
void gfxBlitDot(const uint8_t* source);     // pixels 0, 1 in a row, pixel 1 again below the first
void gfxBlitBlock16(const uint8_t* source);
void gfxBlitBlock24(const uint8_t* source);
void gfxBlitBlock32(const uint8_t* source);

// Glyph masks of the double-byte font: glyph_cell_size - 1 rows of glyph_row_bytes bytes, bit 0
// of a row's first byte the leftmost column; each set bit paints that pixel and the one to its
// right. Drawn whole at (x, y) (no clip rectangle); pixels off the surface are skipped.
void gfxDrawGlyphMask(const uint8_t* mask, int32_t x, int32_t y, uint16_t colour);
// The glyph at (x + 1, y + 1) in the shadow colour, then at (x, y) in colour.
void gfxDrawGlyphMaskShadow(const uint8_t* mask, int32_t x, int32_t y, uint16_t colour, uint16_t shadow);
void gfxDrawGlyphMaskTwoColour(const uint8_t* mask, int32_t x, int32_t y, uint16_t colour, uint16_t second);

// ============================================================================
// Isometric tiles (gfx_iso.cpp)
// ============================================================================
// A tile at (draw_x, draw_y) with the vertical clip state v: CLIP_TOP draws only the lower half
// at draw_y, CLIP_BOTTOM only the upper half. The cut routines draw the right part (columns
// 30..57, column 30 at draw_x) or the left part (columns 0..27). Every row is also kept inside
// the clip rectangle. With tint_mask not 0 the plain forms pass to their tinted twins.

void gfxDrawIsoTile(const uint8_t* tile, int32_t v);
void gfxDrawIsoTileClipLeft(const uint8_t* tile, int32_t v);
void gfxDrawIsoTileClipRight(const uint8_t* tile, int32_t v);
void gfxDrawIsoTileTinted(const uint8_t* tile, int32_t v);
void gfxDrawIsoTileClipLeftTinted(const uint8_t* tile, int32_t v);
void gfxDrawIsoTileClipRightTinted(const uint8_t* tile, int32_t v);
// Every tile of a k x k footprint whose top tile box has its corner at (draw_x, draw_y), each
// clipped on its own; returns 58. Leaves the draw state of the last tile.
int32_t gfxDrawFootprint2(const uint8_t* footprint);
int32_t gfxDrawFootprint3(const uint8_t* footprint);
int32_t gfxDrawFootprint4(const uint8_t* footprint);
int32_t gfxDrawFootprint5(const uint8_t* footprint);

// ============================================================================
// Image drawing (gfx_draw.cpp)
// ============================================================================

extern int32_t last_image;   // number and position of the latest gfxDrawImage call
extern int32_t last_image_x;
extern int32_t last_image_y;
// The part of a picture wider than the screen that is shown, set by the screen showing it.
extern int32_t picture_view_x;
extern int32_t picture_view_y;
extern int32_t picture_view_width;
extern int32_t picture_view_height;
// The screens' names for the same four values.
inline int32_t& picture_crop_x = picture_view_x;
inline int32_t& picture_crop_y = picture_view_y;
inline int32_t& picture_crop_width = picture_view_width;
inline int32_t& picture_crop_height = picture_view_height;

// Draws image n (1..9999) with its box's top-left corner at (x, y) (for a footprint: the top
// tile's box) and returns the visible width; 0 when n is out of range, the image has no data,
// is wholly clipped or its external file cannot be read. Leaves the image's size in draw_width
// and draw_height.
int32_t gfxDrawImage(int32_t n, int32_t x, int32_t y);
// The same for enemy_images 1..800 (only run-length sprites draw).
int32_t gfxDrawEnemyImage(int32_t n, int32_t x, int32_t y);
// The part of an isometric image above its footprint, for the footprint drawn at (x, y).
void gfxDrawImageTop(int32_t n, int32_t x, int32_t y);
// The first two pixels of image n at (x, y) and (x + 1, y) (the minimap's dots).
void gfxDrawImageDot(int32_t n, int32_t x, int32_t y);
// ANDs mask into the back buffer under every opaque pixel of image n at (x, y); visible width or 0.
int32_t gfxTintImage(int32_t n, int32_t x, int32_t y, uint16_t mask);

// ============================================================================
// Display routines of the display code (gfx_display.h has them all)
// ============================================================================

// Copies the back buffer to the screen, at most once every 50 ms unless forced is 1.
void gfxPresent(int32_t forced);
