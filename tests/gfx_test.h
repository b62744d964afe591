// gfx_test.h: fixtures of the drawing tests: a small back buffer, run-length and diamond packing
// of test pixels, and image sets built in memory (installed directly or written as files).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/gfx_local.h"

namespace gfxt {

// A back buffer of exactly w x h pixels (so the sanitizers see every stray write), with the
// draw state reset. Restores "no display" when it goes.
struct Surface {
  std::vector<uint16_t> pixels;
  int w, h;
  Surface(int width, int height, uint16_t fill = 0) : pixels((size_t)width * height, fill), w(width), h(height) {
    gfxSetScreenSize(width, height);
    back_buffer = pixels.data();
    display_format = PIXEL_FORMAT_555;
    display_format_code = 0x555;
    tint_mask = 0;
    draw_colour = 0;
    draw_x = draw_y = 0;
    draw_width = draw_height = 0;
  }
  ~Surface() {
    back_buffer = nullptr;
    display_format = PIXEL_FORMAT_555;
    display_format_code = 0x555;
    tint_mask = 0;
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  uint16_t at(int x, int y) const { return pixels[(size_t)y * w + x]; }
  int count(uint16_t colour) const {
    int n = 0;
    for (uint16_t p : pixels)
      n += p == colour;
    return n;
  }
  int countNot(uint16_t background) const {
    int n = 0;
    for (uint16_t p : pixels)
      n += p != background;
    return n;
  }
  // Every pixel differing from the background lies inside the rectangle [x0, x1) x [y0, y1).
  bool changedOnlyInside(uint16_t background, int x0, int y0, int x1, int y1) const {
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (at(x, y) != background && (x < x0 || x >= x1 || y < y0 || y >= y1))
          return false;
    return true;
  }
  uint64_t hash() const {
    uint64_t v = 1469598103934665603ull;
    for (uint16_t p : pixels) {
      v = (v ^ (p & 0xFF)) * 1099511628211ull;
      v = (v ^ (p >> 8)) * 1099511628211ull;
    }
    return v;
  }
};

inline void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back((uint8_t)v);
  out.push_back((uint8_t)(v >> 8));
}

// Plain pixel bytes.
inline std::vector<uint8_t> plainBytes(const std::vector<uint16_t>& pixels) {
  std::vector<uint8_t> out;
  for (uint16_t p : pixels)
    put16(out, p);
  return out;
}

// Run-length rows: GFX_KEY pixels become skip codes, others literals of at most 16.
inline std::vector<uint8_t> rleBytes(const std::vector<uint16_t>& pixels, int w, int h) {
  std::vector<uint8_t> out;
  for (int y = 0; y < h; y++) {
    int x = 0;
    while (x < w) {
      int n = 0;
      if (pixels[(size_t)y * w + x] == GFX_KEY) {
        while (x + n < w && n < 255 && pixels[(size_t)y * w + x + n] == GFX_KEY)
          n++;
        out.push_back(RLE_SKIP);
        out.push_back((uint8_t)n);
      } else {
        while (x + n < w && n < RLE_LITERAL_MAX && pixels[(size_t)y * w + x + n] != GFX_KEY)
          n++;
        out.push_back((uint8_t)n);
        for (int i = 0; i < n; i++)
          put16(out, pixels[(size_t)y * w + x + i]);
      }
      x += n;
    }
  }
  return out;
}

// One packed tile whose pixel at (column, row) is colour(column, row).
inline std::vector<uint8_t> tileBytes(const std::function<uint16_t(int, int)>& colour) {
  std::vector<uint8_t> out;
  for (int r = 0; r < ISO_TILE_HEIGHT; r++)
    for (int i = 0; i < isoRowPixels(r); i++)
      put16(out, colour(isoRowFirstColumn(r) + i, r));
  return out;
}

// Whether (column, row) of the 58x30 box belongs to the diamond.
inline bool inDiamond(int c, int r) {
  return r >= 0 && r < ISO_TILE_HEIGHT && c >= isoRowFirstColumn(r) && c < isoRowFirstColumn(r) + isoRowPixels(r);
}

// An image set assembled in image-number order, as the loader lays it out.
struct ImageSet {
  image_index_file index{};
  std::vector<uint8_t> data = std::vector<uint8_t>(IMAGE_DATA_START, 0);
  int next = 1;

  // Adds the next image with its record and bytes; returns its number.
  int add(image rec, const std::vector<uint8_t>& bytes) {
    rec.data_offset = (int32_t)data.size();
    rec.data_length = (int32_t)bytes.size();
    const size_t at = data.size();
    data.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
    index.images[next] = rec;
    return next++;
  }
  int addPlain(int w, int h, const std::vector<uint16_t>& pixels, uint8_t type = IMAGE_TYPE_PLAIN) {
    image rec{};
    rec.width = (int16_t)w;
    rec.height = (int16_t)h;
    rec.type = type;
    return add(rec, plainBytes(pixels));
  }
  int addRle(int w, int h, const std::vector<uint16_t>& pixels, uint8_t type = IMAGE_TYPE_PLAIN) {
    image rec{};
    rec.width = (int16_t)w;
    rec.height = (int16_t)h;
    rec.type = type;
    rec.is_rle = 1;
    return add(rec, rleBytes(pixels, w, h));
  }
  // An external image: its pixels stay out of the data; the caller writes its file.
  int addExternal(int w, int h, int bitmap, int32_t file_offset, int32_t length, bool rle = false) {
    image rec{};
    rec.width = (int16_t)w;
    rec.height = (int16_t)h;
    rec.is_external = 1;
    rec.is_rle = rle;
    rec.bitmap = (uint8_t)bitmap;
    rec.data_offset = file_offset + 1;
    rec.data_length = length;
    index.images[next] = rec;
    return next++;
  }
  void setBitmap(int b, const char* name) { std::strncpy(index.bitmaps[b].name, name, IMAGE_BITMAP_NAME_MAX - 1); }
  void finish() { index.header.data_length = (int32_t)data.size(); }

  // Puts the set into the live table and buffer as a successful load would.
  void install() {
    finish();
    if (!graphics_buffer)
      graphics_buffer = static_cast<uint8_t*>(std::calloc(GRAPHICS_BUFFER_BYTES, 1));
    std::memcpy(&image_index, &index, sizeof index);
    std::memcpy(graphics_buffer, data.data(), data.size());
    gfxPrepareImages();
    gfx_main_data_ready = 1;
  }
};

} // namespace gfxt
