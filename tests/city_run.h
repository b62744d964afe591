// city_run.h: the program run headless from start-up by clicks: the script that goes through the
// start-up videos, the setup picture and the main menu's custom scenario row to the city of
// coast60.map, and the captured frames read back.
#pragma once

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace qzt {

struct Capture {
  uint32_t w = 0, h = 0;
  std::vector<uint8_t> rgb;
  bool ok() const { return !rgb.empty(); }
  const uint8_t* at(int x, int y) const { return rgb.data() + ((size_t)y * w + x) * 3; }
  // The block of w x h pixels at (x, y) equals the block at (x2, y2) of another capture.
  bool same(int x, int y, const Capture& o, int x2, int y2, int bw, int bh) const {
    for (int j = 0; j < bh; j++)
      for (int i = 0; i < bw; i++)
        if (std::memcmp(at(x + i, y + j), o.at(x2 + i, y2 + j), 3) != 0)
          return false;
    return true;
  }
  // Pixels of the rectangle bright enough to be the top bar's light texts.
  int light(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1 && x < (int)w; x++) {
        const uint8_t* p = at(x, y);
        n += p[0] + p[1] > 400;
      }
    return n;
  }
};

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

// Clicks only: the logo video, the introduction and the credits end at a click, the setup
// picture leads to the main menu, whose third row opens the scenario list; coast60 (its third
// file) is chosen and started by the start button. The city window stands from frame 162.
#define TO_THE_CITY                                                                                                 \
  "20 ldown 400 300", "22 lup 400 300",    /* the logo video ends */                                               \
      "40 ldown 400 300", "42 lup 400 300", /* the introduction */                                                 \
      "60 ldown 400 300", "62 lup 400 300", /* the credits */                                                      \
      "80 ldown 400 300", "82 lup 400 300", /* the setup picture: the main menu */                                 \
      "100 click 400 252",                  /* its third row: the scenario list */                                 \
      "120 move 200 320", "130 click 200 320", /* coast60, the list's third file */                                \
      "150 move 690 510", "160 ldown 690 510", "163 lup 690 510" /* the start button */

} // namespace qzt
