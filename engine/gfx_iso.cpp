// gfx_iso.cpp: isometric tiles (whole, cut in half at a clip edge, tinted) and the footprints
// of 2x2 to 5x5 tiles drawn tile by tile.
#include "engine/gfx.h"

#include <array>
#include <cstring>

namespace {

// Pixel offset of each row inside the packed tile.
constexpr std::array<int, ISO_TILE_HEIGHT + 1> makeRowOffsets() {
  // A running sum: entry r is the number of pixels in the rows before r, and the extra last entry
  // is the size of the whole tile.
  std::array<int, ISO_TILE_HEIGHT + 1> t{};
  for (int r = 0; r < ISO_TILE_HEIGHT; r++)
    t[r + 1] = t[r] + isoRowPixels(r);
  return t;
}
constexpr auto row_offsets = makeRowOffsets();
// Clipping at the top starts reading at ISO_HALF_ROWS, so the build fails if the halves stop being
// equal or the rows stop filling the tile.
static_assert(row_offsets[ISO_HALF_ROWS] == ISO_TILE_PIXELS / 2);
static_assert(row_offsets[ISO_TILE_HEIGHT] == ISO_TILE_PIXELS);

// Names the part that remains visible, so a tile clipped on the left is drawn as ISO_RIGHT_PART.
enum iso_part { ISO_WHOLE, ISO_RIGHT_PART, ISO_LEFT_PART };

// The pitch is in bytes while back_buffer steps in 16-bit pixels, hence the halving.
inline uint16_t* destRow(int32_t y) { return back_buffer + (ptrdiff_t)y * (back_buffer_pitch / 2); }

// The whole tile with every row on the surface inside the clip rectangle: one straight copy per
// row, with the row sizes fixed at compile time.
template <int R> inline void copyRows(const uint8_t* tile, uint16_t* d, int32_t stride) {
  // Ends the recursion: at R equal to ISO_TILE_HEIGHT the body is discarded and no further copy is
  // instantiated.
  if constexpr (R < ISO_TILE_HEIGHT) {
    std::memcpy(d + isoRowFirstColumn(R), tile + 2 * row_offsets[R], 2 * isoRowPixels(R));
    copyRows<R + 1>(tile, d + stride, stride);
  }
}

void drawTile(const uint8_t* tile, int32_t v, iso_part part, bool tinted) {
  const uint16_t mask = tint_mask;
  if (!back_buffer || v == CLIP_HIDDEN)
    return;
  // The clip rectangle may reach past the surface, so its overlap with the surface is what bounds
  // the writes.
  const int32_t left = clip_left > 0 ? clip_left : 0;
  const int32_t right = clip_right < surface_width ? clip_right : surface_width;
  const int32_t top = clip_top > 0 ? clip_top : 0;
  const int32_t bottom = clip_bottom < surface_height ? clip_bottom : surface_height;
  const int32_t stride = back_buffer_pitch / 2;

  // The fast path tests nothing per row, so the whole tile must lie inside the bounds and need no
  // tint.
  if (part == ISO_WHOLE && v == CLIP_NONE && !tinted && draw_x >= left && draw_x + ISO_TILE_WIDTH <= right &&
      draw_y >= top && draw_y + ISO_TILE_HEIGHT <= bottom) {
    copyRows<0>(tile, destRow(draw_y) + draw_x, stride);
    return;
  }

  int r0 = 0, r1 = ISO_TILE_HEIGHT, y0 = draw_y;
  if (v == CLIP_TOP) {
    r0 = ISO_HALF_ROWS; // the lower half starts at draw_y, moved to the clip top
    y0 = draw_y - ISO_HALF_ROWS;
  } else if (v == CLIP_BOTTOM) {
    r1 = ISO_HALF_ROWS;
  }
  // c0 and c1 are tile columns, and x0 is where column 0 would fall on the surface, even if that
  // is off to the left.
  int c0 = 0, c1 = ISO_TILE_WIDTH, x0 = draw_x;
  if (part == ISO_RIGHT_PART) {
    c0 = ISO_RIGHT_PART_START;
    x0 = draw_x - ISO_RIGHT_PART_START; // column 30 at draw_x
  } else if (part == ISO_LEFT_PART) {
    c1 = ISO_LEFT_PART_END;
  }
  // Keep every row and column inside the clip rectangle.
  if (c0 < left - x0)
    c0 = left - x0;
  if (c1 > right - x0)
    c1 = right - x0;
  for (int r = r0; r < r1; r++) {
    const int32_t y = y0 + r;
    if (y < top || y >= bottom)
      continue;
    const int first = isoRowFirstColumn(r);
    // The row's own span cut to the visible columns; a narrow row may have nothing left.
    int from = first > c0 ? first : c0;
    int to = first + isoRowPixels(r) < c1 ? first + isoRowPixels(r) : c1;
    if (from >= to)
      continue;
    // Skips the earlier rows, then the from - first pixels cut off this row, at two bytes a pixel.
    const uint8_t* s = tile + 2 * (row_offsets[r] + from - first);
    uint16_t* d = destRow(y) + x0 + from;
    if (!tinted) {
      std::memcpy(d, s, 2 * (size_t)(to - from));
    } else {
      for (int i = 0; i < to - from; i++) {
        uint16_t p;
        // Tile bytes may be unaligned for 16-bit reads, so each pixel is copied out before
        // masking.
        std::memcpy(&p, s + 2 * i, 2);
        d[i] = p & mask;
      }
    }
  }
}

// Walks 2k - 1 rows of tiles, three for k = 2, taking tiles from the data in drawing order. The
// origin is saved first because the loop reuses draw_x and draw_y for the clip routines; they are
// not put back afterwards.
int32_t drawFootprint(const uint8_t* footprint, int k) {
  const int32_t x = draw_x, y = draw_y;
  int t = 0;
  for (int r = 0; r <= 2 * k - 2; r++) {
    const int m = isoRowTiles(k, r);
    // t advances in the loop header, so a hidden tile skipped by continue still uses up its place
    // in the data.
    for (int i = 0; i < m; i++, t++) {
      draw_x = x + isoTileX(k, r, i);
      draw_y = y + isoTileY(r);
      draw_width = ISO_TILE_WIDTH;
      draw_height = ISO_TILE_HEIGHT;
      gfxClipX();
      gfxClipY();
      if (draw_clip_x == CLIP_HIDDEN || draw_clip_y == CLIP_HIDDEN)
        continue;
      const uint8_t* tile = footprint + (size_t)ISO_TILE_BYTES * t;
      if (draw_clip_x == CLIP_LEFT)
        gfxDrawIsoTileClipLeft(tile, draw_clip_y);
      else if (draw_clip_x == CLIP_RIGHT)
        gfxDrawIsoTileClipRight(tile, draw_clip_y);
      else
        gfxDrawIsoTile(tile, draw_clip_y);
    }
  }
  return ISO_TILE_WIDTH;
}

} // namespace

// The untinted entry points also tint while tint_mask is nonzero.
void gfxDrawIsoTile(const uint8_t* tile, int32_t v) { drawTile(tile, v, ISO_WHOLE, tint_mask != 0); }
void gfxDrawIsoTileClipLeft(const uint8_t* tile, int32_t v) { drawTile(tile, v, ISO_RIGHT_PART, tint_mask != 0); }
void gfxDrawIsoTileClipRight(const uint8_t* tile, int32_t v) { drawTile(tile, v, ISO_LEFT_PART, tint_mask != 0); }
// Forces the masking path even when tint_mask is 0, where every pixel drawn becomes 0.
void gfxDrawIsoTileTinted(const uint8_t* tile, int32_t v) { drawTile(tile, v, ISO_WHOLE, true); }
void gfxDrawIsoTileClipLeftTinted(const uint8_t* tile, int32_t v) { drawTile(tile, v, ISO_RIGHT_PART, true); }
void gfxDrawIsoTileClipRightTinted(const uint8_t* tile, int32_t v) { drawTile(tile, v, ISO_LEFT_PART, true); }

int32_t gfxDrawFootprint2(const uint8_t* footprint) { return drawFootprint(footprint, 2); }
int32_t gfxDrawFootprint3(const uint8_t* footprint) { return drawFootprint(footprint, 3); }
int32_t gfxDrawFootprint4(const uint8_t* footprint) { return drawFootprint(footprint, 4); }
int32_t gfxDrawFootprint5(const uint8_t* footprint) { return drawFootprint(footprint, 5); }
