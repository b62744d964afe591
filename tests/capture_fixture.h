// capture_fixture.h: the frames a headless run captured, read back as 8-bit RGB.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace qzt {

struct Capture {
  uint32_t w = 0, h = 0;
  std::vector<uint8_t> rgb;
  bool ok() const { return !rgb.empty(); }
  const uint8_t* at(int x, int y) const { return rgb.data() + ((size_t)y * w + x) * 3; }
};

// The capture, empty when it cannot be read.
inline Capture readCapture(const std::filesystem::path& path) {
  Capture c;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return c;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_read_info(png, info);
    c.w = png_get_image_width(png, info);
    c.h = png_get_image_height(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
      c.rgb.resize((size_t)c.w * c.h * 3);
      for (uint32_t y = 0; y < c.h; y++)
        png_read_row(png, c.rgb.data() + (size_t)y * c.w * 3, nullptr);
    }
  } else {
    c.rgb.clear();
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return c;
}

// The capture of the frame, or of the last frame before it that presented.
inline Capture captureAt(const std::filesystem::path& dir, int frame) {
  for (int f = frame; f >= 0; f--) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", f);
    if (std::filesystem::exists(dir / name))
      return readCapture(dir / name);
  }
  return {};
}

} // namespace qzt
