// capture_fixture.h: the frames a headless run captured, read back: the picture of a frame (or of
// the last frame before it that presented), pixel blocks compared between captures, and the
// windows of the window log.
#pragma once

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qz_test.h"

namespace capt {

namespace fs = std::filesystem;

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

inline Capture readCapture(const fs::path& path) {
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

// The capture file of the frame in the folder, or of the last frame before it that presented;
// empty when none did.
inline fs::path framePathAt(const fs::path& shots, int frame) {
  for (int f = frame; f >= 0; f--) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06d.png", f);
    if (fs::exists(shots / name))
      return shots / name;
  }
  return {};
}

// The capture of the frame in the folder, or of the last frame before it that presented.
inline Capture captureAt(const fs::path& shots, int frame) {
  const fs::path path = framePathAt(shots, frame);
  return path.empty() ? Capture{} : readCapture(path);
}

// The capture of the frame (as framePathAt finds it) copied as file into the folder the
// environment variable names, for a person to look at; nothing when the variable is unset.
inline void keepFrame(const fs::path& shots, int frame, const char* variable, const std::string& file) {
  const std::string folder = qzt::pictureFolder(variable);
  const fs::path path = framePathAt(shots, frame);
  if (!folder.empty() && !path.empty())
    fs::copy_file(path, fs::path(folder) / file, fs::copy_options::overwrite_existing);
}

// The window log's lines: the frame each window was first drawn in, and the window.
struct WindowLog {
  std::vector<int> frames, windows;
};
inline WindowLog readWindowLog(const fs::path& path) {
  WindowLog log;
  for (const std::string& line : qzt::readLines(path)) {
    int frame = 0, window = 0;
    if (std::sscanf(line.c_str(), "%d %d", &frame, &window) == 2) {
      log.frames.push_back(frame);
      log.windows.push_back(window);
    }
  }
  return log;
}

} // namespace capt
