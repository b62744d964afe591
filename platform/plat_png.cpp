// plat_png.cpp: writes 16-bit pixels as an 8-bit RGB PNG file through libpng (written under a
// temporary name beside the target, then renamed over it).
#include "plat_backend.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

// Widens a masked channel to 8 bits, repeating its high bits into the low ones.
static uint8_t platChannel8(uint16_t pixel, uint32_t mask) {
  if (!mask)
    return 0;
  // The mask must be one unbroken run of at most 8 bits. For 0xF800 the loops give shift 11 and
  // bits 5. A zero mask has returned above, since the first loop would not end on it.
  int shift = 0, bits = 0;
  while (!((mask >> shift) & 1))
    shift++;
  while ((mask >> (shift + bits)) & 1)
    bits++;
  uint32_t v = ((uint32_t)pixel & mask) >> shift;
  uint32_t out = v << (8 - bits);
  // A 5-bit value of 16 becomes 0x80, then gains 0x80 >> 5 = 4 and ends as 0x84; 31 ends as 0xFF,
  // so full intensity stays full.
  for (int filled = bits; filled < 8; filled += bits)
    out |= v << (8 - bits) >> filled;
  return (uint8_t)(out & 0xFF);
}

static int platPngWrite(FILE* f, const uint16_t* pixels, int32_t w, int32_t h, int32_t pitch_bytes, uint32_t layout) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png)
    return 0;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return 0;
  }
  std::vector<uint8_t> row((size_t)w * 3);
  // libpng reports its errors by jumping back here. The file stays open, since the caller closes
  // and removes it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 0;
  }
  uint32_t rm, gm, bm;
  platLayoutMasks(layout, &rm, &gm, &bm);
  // Each channel of every 16-bit value once, rather than of every pixel.
  std::vector<uint8_t> rgb((size_t)65536 * 3);
  for (uint32_t v = 0; v < 65536; v++) {
    rgb[v * 3 + 0] = platChannel8((uint16_t)v, rm);
    rgb[v * 3 + 1] = platChannel8((uint16_t)v, gm);
    rgb[v * 3 + 2] = platChannel8((uint16_t)v, bm);
  }
  png_init_io(png, f);
  // Level 1 and no row filter favour speed over size.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < h; y++) {
    // The pitch is in bytes and may exceed w * 2, so rows are stepped through a byte pointer.
    const uint16_t* src = (const uint16_t*)((const uint8_t*)pixels + (size_t)y * (size_t)pitch_bytes);
    for (int32_t x = 0; x < w; x++) {
      std::memcpy(&row[(size_t)x * 3], &rgb[(size_t)src[x] * 3], 3);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return 1;
}

int platWritePng(const char* host_path, const uint16_t* pixels, int32_t w, int32_t h, int32_t pitch_bytes,
                 uint32_t layout_code) {
  if (!host_path || !*host_path || !pixels || w <= 0 || h <= 0 || pitch_bytes < w * 2)
    return 0;
  if (layout_code != 0x555 && layout_code != 0x565 && layout_code != 0x556 && layout_code != 0x655)
    return 0;
  // Staying in the target's directory keeps the rename within one file system.
  std::string tmp = std::string(host_path) + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f)
    return 0;
  int ok = platPngWrite(f, pixels, w, h, pitch_bytes, layout_code);
  // Closing flushes the buffered rest, so a full disk may show itself only here; the file under
  // the target name is then left alone.
  if (std::fclose(f) != 0)
    ok = 0;
  if (ok && std::rename(tmp.c_str(), host_path) != 0)
    ok = 0;
  if (!ok)
    std::remove(tmp.c_str());
  return ok;
}
