// gfx_draw.cpp: drawing images by number: the blitter for each kind, storage and clip state;
// external images and pictures shown through a view; enemy images, tops, dots and tints.
#include "engine/gfx.h"

#include <cstdio>
#include <cstring>

#include "engine/file.h"
#include "engine/gfx_image.h"
#include "engine/gfx_local.h"
#include "engine/gfx_pending.h"
#include "engine/log.h"

// Draws numbered images into the back buffer. The usual path rejects numbers without pixels, puts
// position and size into the shared draw_ globals, runs the clip step, then picks a blitter by
// image type, storage and clip state. The blitters receive little more than a data pointer, so the
// globals must be set first, and each such draw overwrites the state left by the one before.
// Loaded images come from regions of graphics_buffer. External ones are read from disk into
// screen_copy_buffer at each draw, and pictures wider than the surface are shown through the
// picture view.
int32_t last_image = 0;
int32_t last_image_x = 0;
int32_t last_image_y = 0;
// The view is a rectangle in picture pixels, not screen pixels. It must be set before a picture
// wider than the surface is drawn; with a width or height of 0, the initial value, drawPictureView
// draws nothing.
int32_t picture_view_x = 0;
int32_t picture_view_y = 0;
int32_t picture_view_width = 0;
int32_t picture_view_height = 0;

static void setDrawState(const image& img, int32_t x, int32_t y) {
  draw_x = x;
  draw_y = y;
  draw_width = img.width;
  draw_height = img.height;
}

// Needs draw_x, draw_y and the draw size to be set already. Both axes are clipped before either is
// tested, so neither clip state is left over from an earlier image.
static bool clipHidden() {
  gfxClipX();
  gfxClipY();
  return draw_clip_x == CLIP_HIDDEN || draw_clip_y == CLIP_HIDDEN;
}

// Works only for uncoded pixels, where each row takes exactly 2 * draw_width bytes. With a width
// of 40, 3 skipped rows and 5 skipped columns, the data starts 2 * (3 * 40 + 5) = 250 bytes in.
static const uint8_t* firstVisiblePixel(const uint8_t* data) {
  return data + 2 * ((size_t)draw_skip_rows * (size_t)draw_width + (size_t)draw_skip_columns);
}
static const uint8_t* firstVisibleRow(const uint8_t* data) {
  return data + 2 * (size_t)draw_skip_rows * (size_t)draw_width;
}

// The blitters get the unshifted start of the data: run-length rows differ in byte length, so the
// first visible row can't be found by multiplication as it is for plain pixels.
static void blitRleByState(const uint8_t* data) {
  if (draw_clip_x == CLIP_LEFT)
    gfxBlitRleClipLeft(data);
  else if (draw_clip_x == CLIP_RIGHT)
    gfxBlitRleClipRight(data);
  else
    gfxBlitRle(data);
}

// Has to choose by the same clip state as blitRleByState, so that the tint covers the same pixels
// as the image under it.
static void tintRleByState(const uint8_t* data, uint16_t mask) {
  if (draw_clip_x == CLIP_LEFT)
    gfxTintRleClipLeft(data, mask);
  else if (draw_clip_x == CLIP_RIGHT)
    gfxTintRleClipRight(data, mask);
  else
    gfxTintRle(data, mask);
}

static void blitKeyedByState(const uint8_t* data) {
  if (draw_clip_x == CLIP_LEFT || draw_clip_x == CLIP_RIGHT)
    gfxBlitKeyedClipped(firstVisiblePixel(data));
  else
    gfxBlitKeyed(firstVisibleRow(data));
}

// ============================================================================
// External images
// ============================================================================

// The file of an external image: its bitmap's name with the extension replaced. 0 when the
// name does not fit.
static int externalName(const image& img, const char* extension, char* out, size_t capacity) {
  // bitmap is a byte read from the index file and can hold up to 255, while there are only 100
  // names.
  if (img.bitmap >= IMAGE_BITMAP_COUNT)
    return 0;
  const char* name = image_bitmaps[img.bitmap].name;
  const char* dot = std::strchr(name, '.');
  const size_t stem = dot ? (size_t)(dot - name) : std::strlen(name);
  // The 5 extra bytes are the dot, three extension letters and the terminating NUL, which the
  // 4-byte copy below brings along. A stem of 2 letters thus needs 7 bytes.
  if (stem == 0 || stem + 5 > capacity)
    return 0;
  std::memcpy(out, name, stem);
  out[stem] = '.';
  std::memcpy(out + stem + 1, extension, 4);
  return 1;
}

// Any display format other than 5-6-5 falls back to the 5-5-5 extension, so the other two table
// entries are not used here.
static const char* displayExtension() {
  return pixel_format_extensions[display_format == PIXEL_FORMAT_565 ? PIXEL_FORMAT_565 : PIXEL_FORMAT_555];
}

// Run-length data needs its own converter because count bytes stand between the pixels and must
// not be changed as if they were colours.
static void convertRead(const image& img, uint8_t* data, int64_t bytes) {
  if (img.is_rle)
    gfxConvertRle565(data, (int32_t)bytes);
  else
    gfxConvertPlain565(data, (int32_t)bytes);
}

// Expects the draw state to be set by gfxDrawImage. Returns 0 when nothing is drawn, the full
// image width for run-length images and the visible width for plain ones.
static int32_t drawExternal(int32_t n, const image& img) {
  if (!screen_copy_buffer || img.data_length <= 0)
    return 0;
  if ((size_t)img.data_length > screen_copy_buffer_bytes) {
    // Remembers the last number reported, so an image drawn every frame logs one line instead of
    // flooding the log.
    static int32_t reported = 0;
    if (reported != n) {
      reported = n;
      char text[32];
      std::snprintf(text, sizeof text, "%d", (int)n);
      logWrite("ERR:External image larger than the screen copy buffer: ", text);
    }
    return 0;
  }
  char name[FILE_NAME_MAX];
  if (!externalName(img, displayExtension(), name, sizeof name))
    return 0;
  // External records store the file offset plus 1, which keeps 0 free to mean "no pixels"; a
  // stored 1 is byte 0 of the file.
  const int64_t offset = (int64_t)img.data_offset - 1;
  int64_t bytes = fileReadPart(name, screen_copy_buffer, (size_t)img.data_length, offset);
  bool convert = false;
  if (bytes <= 0) {
    externalName(img, pixel_format_extensions[PIXEL_FORMAT_555], name, sizeof name);
    bytes = fileReadPart(name, screen_copy_buffer, (size_t)img.data_length, offset);
    if (bytes <= 0)
      return 0;
    convert = true;
  }
  const bool rle = img.is_rle && img.type == IMAGE_TYPE_PLAIN;
  // A short read still gives a positive count, so the data is checked before any blitter walks it.
  // A plain 640x480 image needs 614,400 bytes; run-length data must pass gfxCheckRle against the
  // image size.
  if (rle ? gfxCheckRle(screen_copy_buffer, (size_t)bytes, img.width, img.height) < 0
          : 2 * (int64_t)img.width * img.height > bytes)
    return 0;
  if (convert)
    convertRead(img, screen_copy_buffer, bytes);
  if (clipHidden())
    return 0;
  if (rle) {
    blitRleByState(screen_copy_buffer);
    return img.width;
  }
  blitKeyedByState(screen_copy_buffer);
  return draw_visible_width;
}

// Copies rows of a picture view opaque to (x, y), as much of it as lies on the surface: rows of
// cols pixels, source rows stride pixels apart.
static void copyView(const uint8_t* source, int32_t stride, int32_t cols, int32_t rows, int32_t x, int32_t y) {
  // c0 and r0 count the columns and rows cut off at the left and top, while cols and rows become
  // end bounds in view coordinates. With x = -10 and 100 columns on a 640-pixel surface, c0 is 10,
  // drawing starts at column 0 and 90 columns remain.
  int32_t c0 = x < 0 ? -x : 0, r0 = y < 0 ? -y : 0;
  if (x + cols > surface_width)
    cols = surface_width - x;
  if (y + rows > surface_height)
    rows = surface_height - y;
  if (c0 >= cols || r0 >= rows || !back_buffer)
    return;
  draw_x = x + c0;
  draw_y = y + r0;
  draw_visible_width = cols - c0;
  draw_visible_rows = rows - r0;
  // Bytes from the end of one visible row to the start of the next. A 2000-pixel stride with 90
  // visible columns gives 2 * 1910 = 3820.
  draw_src_skip = 2 * (stride - draw_visible_width);
  draw_dst_skip = 2 * (surface_width - draw_visible_width);
  gfxBlitRaw(source + 2 * ((size_t)r0 * (size_t)stride + (size_t)c0));
}

static int32_t drawPictureView(const image& img, int32_t x, int32_t y) {
  const int32_t vw = picture_view_width, vh = picture_view_height;
  const int32_t vx = picture_view_x, vy = picture_view_y;
  const int32_t width = img.width;
  if (vw <= 0 || vh <= 0 || vx < 0 || vy < 0 || width <= 0)
    return 0;
  // In the empire windows the picture is taken from its region of graphics_buffer, so scrolling
  // needs no disk read. The result is vw even if clamping leaves nothing to copy.
  if (window_id == WINDOW_EMPIRE || window_id == WINDOW_ED_EMPIRE) {
    if (!graphics_buffer)
      return 0;
    // The picture's rows are width pixels long; the view must lie inside the region.
    const int64_t picture_rows = (int64_t)(GFX_EMPIRE_REGION_BYTES / 2) / width;
    // Cutting the view at the picture's right edge keeps rows from running on into the next one,
    // and cutting at the last row keeps reads inside the region: 4,000,000 bytes at a width of
    // 2000 hold 1000 rows.
    int32_t cols = vw, rows = vh;
    if ((int64_t)vx + cols > width)
      cols = width - vx;
    if ((int64_t)vy + rows > picture_rows)
      rows = (int32_t)(picture_rows - vy);
    if (cols > 0 && rows > 0) {
      const uint8_t* source = graphics_buffer + GFX_EMPIRE_REGION + 2 * ((size_t)vy * (size_t)width + (size_t)vx);
      copyView(source, width, cols, rows, x, y);
    }
    return vw;
  }
  if (!screen_copy_buffer)
    return 0;
  char name[FILE_NAME_MAX];
  if (!externalName(img, displayExtension(), name, sizeof name))
    return 0;
  const size_t row_bytes = 2 * (size_t)vw;
  // Byte position of the view's top left pixel. For a 2000-pixel picture viewed at (100, 50) it is
  // 2 * (50 * 2000 + 100) = 200,200.
  const int64_t offset = 2 * ((int64_t)vy * width + vx);
  int64_t bytes = fileReadRows(name, screen_copy_buffer, screen_copy_buffer_bytes, row_bytes, vh, offset,
                               2 * (size_t)width);
  if (bytes <= 0) {
    externalName(img, pixel_format_extensions[PIXEL_FORMAT_555], name, sizeof name);
    bytes = fileReadRows(name, screen_copy_buffer, screen_copy_buffer_bytes, row_bytes, vh, offset,
                         2 * (size_t)width);
    if (bytes <= 0)
      return 0;
    gfxConvertPlain565(screen_copy_buffer, (int32_t)bytes);
  }
  // Only whole rows are shown after a short read: with 1280 bytes per row, 5000 bytes give 3. The
  // rows lie packed in the buffer, so the stride is vw and not the picture's width.
  const int32_t rows = (int32_t)((size_t)bytes / row_bytes);
  copyView(screen_copy_buffer, vw, vw, rows < vh ? rows : vh, x, y);
  return vw;
}

// ============================================================================
// Image drawing
// ============================================================================

static bool validNumber(int32_t n) { return n >= 1 && n < IMAGE_COUNT && images[n].data_offset > 0; }

// The number and position are recorded before any check, so last_image can hold a number that was
// rejected.
int32_t gfxDrawImage(int32_t n, int32_t x, int32_t y) {
  last_image = n;
  last_image_x = x;
  last_image_y = y;
  if (!validNumber(n))
    return 0;
  const image& img = images[n];
  setDrawState(img, x, y);
  if (img.is_external) {
    if (img.width <= surface_width)
      return drawExternal(n, img);
    return drawPictureView(img, x, y);
  }
  if (!gfx_main_data_ready || !graphics_buffer)
    return 0;
  const uint8_t* data = graphics_buffer + GFX_CLIMATE_REGION + img.data_offset;
  const int type = img.type;
  // The stored height of an isometric image can include its top, so the height is replaced by that
  // of the diamond before clipping. Larger footprints are drawn by their own functions and return
  // before the clip step here, with the draw size set back to the whole image.
  if (type == IMAGE_TYPE_ISOMETRIC) {
    const int k = isoFootprintTiles(img.width);
    if (k == 1)
      draw_height = ISO_TILE_HEIGHT;
    else if (img.width == 26)
      draw_height = 14;
    else if (img.width == 10)
      draw_height = 6;
    if (k >= 2) {
      int32_t result = k == 2 ? gfxDrawFootprint2(data)
                       : k == 3 ? gfxDrawFootprint3(data)
                       : k == 4 ? gfxDrawFootprint4(data)
                                : gfxDrawFootprint5(data);
      draw_width = img.width;
      draw_height = img.height;
      return result;
    }
  }
  if (clipHidden())
    return 0;
  const bool inside = draw_clip_x == CLIP_NONE && draw_clip_y == CLIP_NONE;
  const bool cut_side = draw_clip_x == CLIP_LEFT || draw_clip_x == CLIP_RIGHT;
  switch (type) {
  case IMAGE_TYPE_PLAIN:
    if (img.is_rle) {
      blitRleByState(data);
      if (tint_mask)
        tintRleByState(data, tint_mask);
    } else {
      blitKeyedByState(data);
    }
    break;
  case IMAGE_TYPE_ISOMETRIC:
    if (img.width == ISO_TILE_WIDTH) {
      if (draw_clip_x == CLIP_LEFT)
        gfxDrawIsoTileClipLeft(data, draw_clip_y);
      else if (draw_clip_x == CLIP_RIGHT)
        gfxDrawIsoTileClipRight(data, draw_clip_y);
      else
        gfxDrawIsoTile(data, draw_clip_y);
    }
    // Widths 26 and 10 end up here; their visible width is still returned.
    break; // other widths draw nothing
  case IMAGE_TYPE_MONO:
    if (draw_clip_x == CLIP_LEFT)
      gfxMonoRleClipLeft(data);
    else if (draw_clip_x == CLIP_RIGHT)
      gfxMonoRleClipRight(data);
    else
      gfxMonoRle(data);
    break;
  case IMAGE_TYPE_DOT:
  case IMAGE_TYPE_BLOCK16:
  case IMAGE_TYPE_BLOCK24:
  case IMAGE_TYPE_BLOCK32:
    // The fixed-size blitters are used only when the whole image is visible; a block cut at any
    // edge goes through the keyed ones, which start at the first visible data.
    if (inside) {
      if (type == IMAGE_TYPE_DOT)
        gfxBlitDot(data);
      else if (type == IMAGE_TYPE_BLOCK16)
        gfxBlitBlock16(data);
      else if (type == IMAGE_TYPE_BLOCK24)
        gfxBlitBlock24(data);
      else
        gfxBlitBlock32(data);
    } else {
      blitKeyedByState(data);
    }
    break;
  default:
    if (inside)
      gfxBlitRaw(data);
    else if (cut_side)
      gfxBlitKeyedClipped(firstVisiblePixel(data));
    else
      gfxBlitKeyed(firstVisibleRow(data));
    break;
  }
  return draw_visible_width;
}

// Uses the enemy table, region and ready flag, but the same shared draw state. Only run-length
// plain images put pixels on the surface; other types still return their visible width.
int32_t gfxDrawEnemyImage(int32_t n, int32_t x, int32_t y) {
  if (n < 1 || n >= ENEMY_IMAGE_COUNT || enemy_images[n].data_offset <= 0 || enemy_images[n].is_external)
    return 0;
  if (!gfx_enemy_data_ready || !graphics_buffer)
    return 0;
  const image& img = enemy_images[n];
  setDrawState(img, x, y);
  if (clipHidden())
    return 0;
  if (img.type == IMAGE_TYPE_PLAIN && img.is_rle)
    blitRleByState(graphics_buffer + GFX_ENEMY_REGION + img.data_offset);
  return draw_visible_width;
}

// Draws the part above a footprint, whose data begins footprint_length bytes in. x and y are those
// of the footprint's top tile. For a 2x2 image 100 rows high, the top starts at (x - 30, y - 40)
// and is 100 - 30 - 1 = 69 rows high.
void gfxDrawImageTop(int32_t n, int32_t x, int32_t y) {
  if (!validNumber(n) || !gfx_main_data_ready || !graphics_buffer)
    return;
  const image& img = images[n];
  const int k = isoFootprintTiles(img.width);
  if (!img.has_top || img.is_external || img.type != IMAGE_TYPE_ISOMETRIC || k == 0)
    return;
  const uint8_t* data = graphics_buffer + GFX_CLIMATE_REGION + img.data_offset + img.footprint_length;
  draw_width = img.width;
  draw_x = x - 30 * (k - 1);
  draw_y = y + 30 * k - img.height;
  draw_height = (int16_t)(img.height - 15 * k - 1);
  if (clipHidden())
    return;
  blitRleByState(data);
  if (tint_mask)
    tintRleByState(data, tint_mask);
}

void gfxDrawImageDot(int32_t n, int32_t x, int32_t y) {
  if (!validNumber(n) || !gfx_main_data_ready || !graphics_buffer)
    return;
  const image& img = images[n];
  // Two 16-bit pixels are read below, so at least 4 bytes must exist.
  if (img.is_external || img.data_length < 4)
    return;
  const uint8_t* data = graphics_buffer + GFX_CLIMATE_REGION + img.data_offset;
  uint16_t p0, p1;
  std::memcpy(&p0, data, 2);
  std::memcpy(&p1, data + 2, 2);
  gfxPutPixel(x, y, p0);
  gfxPutPixel(x + 1, y, p1);
}

// Lays mask over the image's shape without drawing its pixels. The mask comes from the caller;
// tint_mask plays no part here.
int32_t gfxTintImage(int32_t n, int32_t x, int32_t y, uint16_t mask) {
  if (!validNumber(n) || !gfx_main_data_ready || !graphics_buffer)
    return 0;
  const image& img = images[n];
  if (img.is_external || img.type == IMAGE_TYPE_ISOMETRIC)
    return 0; // no plain pixels in the buffer to take the shape from
  setDrawState(img, x, y);
  if (clipHidden())
    return 0;
  const uint8_t* data = graphics_buffer + GFX_CLIMATE_REGION + img.data_offset;
  if (img.is_rle)
    tintRleByState(data, mask);
  else if (draw_clip_x == CLIP_LEFT || draw_clip_x == CLIP_RIGHT)
    gfxTintKeyedClipped(firstVisiblePixel(data), mask);
  else
    gfxTintKeyed(firstVisibleRow(data), mask);
  return draw_visible_width;
}
