// kit_templates.cpp: writes "qzmaps.bmp", the editor's terrain templates: an 8-bit bitmap 1000
// pixels wide and 930 rows high holding 34 maps of our own making, one pixel a tile, each pixel's
// colour index a terrain code (2 grass, 3 the other grass, 4 water, 8 road, 9 shrub, 11 trees,
// 16 rock). The rectangles stand where the editor looks for them.
#include "datakit/kit.h"

#include "datakit/kit_bytes.h"
#include "editor/ed.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t WIDTH = 1000;
constexpr int32_t HEIGHT = 930;

// The side of template n: two of 40, two of 60, four of 80, seven of 100 and of 120, twelve of 160.
int32_t templateSide(int32_t n) {
  if (n < 2)
    return 40;
  if (n < 4)
    return 60;
  if (n < 8)
    return 80;
  if (n < 15)
    return 100;
  if (n < 22)
    return 120;
  return 160;
}

struct painter {
  std::vector<uint8_t>& pixels; // top-down rows
  int32_t ox, oy, side;
  uint32_t seed;
  uint32_t next() {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  }
  void put(int32_t x, int32_t y, uint8_t code) {
    if (x >= 0 && y >= 0 && x < side && y < side)
      pixels[static_cast<size_t>(oy + y) * WIDTH + ox + x] = code;
  }
  void blob(int32_t cx, int32_t cy, int32_t r, uint8_t code) {
    for (int32_t y = -r; y <= r; y++)
      for (int32_t x = -r; x <= r; x++)
        if (x * x + y * y <= r * r && next() % 5 != 0)
          put(cx + x, cy + y, code);
  }
};

// A river from top to bottom or a lake, woods, rocks, shrub, patches of the other grass and a
// road from the west edge to the east edge.
void paintTemplate(std::vector<uint8_t>& pixels, int32_t n) {
  const int32_t side = templateSide(n);
  painter p{pixels, map_template_origins[n][0], map_template_origins[n][1], side, 977u * static_cast<uint32_t>(n + 1)};
  for (int32_t y = 0; y < side; y++)
    for (int32_t x = 0; x < side; x++)
      p.put(x, y, 2);
  const int32_t k = side / 20;
  for (int32_t i = 0; i < k; i++)
    p.blob(static_cast<int32_t>(p.next() % side), static_cast<int32_t>(p.next() % side), 2 + k / 2, 3);
  if (n % 2 == 0) {
    int32_t x = side / 3 + static_cast<int32_t>(p.next() % (side / 3));
    for (int32_t y = 0; y < side; y++) {
      x += static_cast<int32_t>(p.next() % 3) - 1;
      for (int32_t w = 0; w < 2 + side / 40; w++)
        p.put(x + w, y, 4);
    }
  } else {
    p.blob(side / 2, side / 3, side / 8, 4);
  }
  for (int32_t i = 0; i < k; i++)
    p.blob(static_cast<int32_t>(p.next() % side), static_cast<int32_t>(p.next() % side), 2 + k / 3, 11);
  for (int32_t i = 0; i < k / 2 + 1; i++)
    p.blob(static_cast<int32_t>(p.next() % side), static_cast<int32_t>(p.next() % side), 1 + k / 4, 16);
  for (int32_t i = 0; i < k / 2 + 1; i++)
    p.blob(static_cast<int32_t>(p.next() % side), static_cast<int32_t>(p.next() % side), 1 + k / 4, 9);
  const int32_t road_y = side * 2 / 3;
  for (int32_t x = 0; x < side; x++)
    p.put(x, road_y, 8);
}

} // namespace

int kitWriteTemplates(const std::filesystem::path& outdir) {
  std::vector<uint8_t> pixels(static_cast<size_t>(WIDTH) * HEIGHT, 0);
  for (int32_t n = 0; n < MAP_TEMPLATES; n++)
    paintTemplate(pixels, n);
  kit_bytes b;
  const uint32_t palette = 256 * 4, offset = 14 + 40 + palette, block = static_cast<uint32_t>(WIDTH) * HEIGHT;
  kitPut8(&b, 'B');
  kitPut8(&b, 'M');
  kitPut32(&b, offset + block);
  kitPut32(&b, 0);
  kitPut32(&b, offset);
  kitPut32(&b, 40);
  kitPut32(&b, WIDTH);
  kitPut32(&b, HEIGHT);
  kitPut16(&b, 1);
  kitPut16(&b, 8);
  kitPut32(&b, 0);
  kitPut32(&b, block);
  kitPut32(&b, 2835);
  kitPut32(&b, 2835);
  kitPut32(&b, 256);
  kitPut32(&b, 0);
  // The colours only make the file viewable; the editor reads the indices.
  for (int32_t i = 0; i < 256; i++) {
    const uint8_t g = static_cast<uint8_t>(i * 13);
    kitPut8(&b, g);
    kitPut8(&b, static_cast<uint8_t>(255 - g));
    kitPut8(&b, static_cast<uint8_t>(i * 7));
    kitPut8(&b, 0);
  }
  for (int32_t row = HEIGHT - 1; row >= 0; row--) // bottom row first
    for (int32_t x = 0; x < WIDTH; x++)
      kitPut8(&b, pixels[static_cast<size_t>(row) * WIDTH + x]);
  return kitWriteFile(outdir, "qzmaps.bmp", b.data.data(), b.data.size());
}
