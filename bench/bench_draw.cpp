// bench_draw.cpp: drawing a full 1024 x 768 city screen of isometric tiles, building footprints
// and run-length sprites, beside a plain copy of the screen's bytes (the baseline) and clearing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/gfx_local.h"

namespace {

constexpr int W = 1024, H = 768;

std::vector<uint16_t> back(W* H);
std::vector<uint16_t> source(W* H);
int first_tile = 0, first_sprite = 0, building = 0;
constexpr int TILES = 16, SPRITES = 16;

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back((uint8_t)v);
  out.push_back((uint8_t)(v >> 8));
}

// An image set in memory: 16 ground tiles, 16 walker-sized run-length sprites, a 3x3 building.
void setUp() {
  static bool done = false;
  if (done)
    return;
  done = true;
  gfxSetScreenSize(W, H);
  back_buffer = back.data();
  if (!graphics_buffer)
    graphics_buffer = static_cast<uint8_t*>(std::calloc(GRAPHICS_BUFFER_BYTES, 1));
  std::vector<uint8_t> data(IMAGE_DATA_START, 0);
  int n = 1;
  auto add = [&](image rec, const std::vector<uint8_t>& bytes) {
    rec.data_length = (int32_t)bytes.size();
    image_index.images[n] = rec;
    data.insert(data.end(), bytes.begin(), bytes.end());
    return n++;
  };
  for (int t = 0; t < TILES; t++) {
    std::vector<uint8_t> bytes;
    for (int p = 0; p < ISO_TILE_PIXELS; p++)
      put16(bytes, (uint16_t)(t * 2000 + p));
    image rec{};
    rec.width = ISO_TILE_WIDTH;
    rec.height = ISO_TILE_HEIGHT;
    rec.type = IMAGE_TYPE_ISOMETRIC;
    const int id = add(rec, bytes);
    if (t == 0)
      first_tile = id;
  }
  for (int s = 0; s < SPRITES; s++) {
    // 20 x 30: a figure-like shape, transparent at the sides, literal runs up to 14 pixels.
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 30; y++) {
      const int half = 3 + (y % 10) / 2 + (s & 3);
      const int lead = 10 - half;
      bytes.push_back(RLE_SKIP);
      bytes.push_back((uint8_t)lead);
      for (int done = 0; done < 2 * half;) {
        const int run = 2 * half - done < RLE_LITERAL_MAX ? 2 * half - done : RLE_LITERAL_MAX;
        bytes.push_back((uint8_t)run);
        for (int i = 0; i < run; i++)
          put16(bytes, (uint16_t)(s * 500 + y * 20 + done + i));
        done += run;
      }
      bytes.push_back(RLE_SKIP);
      bytes.push_back((uint8_t)(20 - lead - 2 * half));
    }
    image rec{};
    rec.width = 20;
    rec.height = 30;
    rec.is_rle = 1;
    const int id = add(rec, bytes);
    if (s == 0)
      first_sprite = id;
  }
  std::vector<uint8_t> bytes;
  for (int p = 0; p < 9 * ISO_TILE_PIXELS; p++)
    put16(bytes, (uint16_t)p);
  image rec{};
  rec.width = (int16_t)isoFootprintWidth(3);
  rec.height = 90;
  rec.type = IMAGE_TYPE_ISOMETRIC;
  building = add(rec, bytes);
  std::memcpy(graphics_buffer, data.data(), data.size());
  gfxPrepareImages();
  gfx_main_data_ready = 1;
  for (size_t i = 0; i < source.size(); i++)
    source[i] = (uint16_t)i;
}

// One city frame: the tile lattice over the whole screen (cut at its edges), a building every
// few cells, and about 500 walkers.
int drawFrame() {
  int drawn = 0;
  for (int r = 0; r < H / 15 + 3; r++)
    for (int c = 0; c < W / 60 + 2; c++)
      drawn += gfxDrawImage(first_tile + (r * 7 + c) % TILES, c * 60 - (r & 1 ? 30 : 0), r * 15 - 15) > 0;
  for (int r = 0; r < 6; r++)
    for (int c = 0; c < 6; c++)
      drawn += gfxDrawImage(building, 90 + c * 170, 40 + r * 120) > 0;
  for (int i = 0; i < 500; i++)
    drawn += gfxDrawImage(first_sprite + i % SPRITES, (i * 97) % (W + 20) - 10, (i * 53) % (H + 20) - 10) > 0;
  return drawn;
}

void BM_DrawCityScreen(benchmark::State& state) {
  setUp();
  int drawn = 0;
  for (auto _ : state) {
    drawn = drawFrame();
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  state.counters["images"] = drawn;
  state.SetBytesProcessed((int64_t)state.iterations() * W * H * 2);
}
BENCHMARK(BM_DrawCityScreen)->Unit(benchmark::kMicrosecond);

// The baseline: copying the same number of bytes as the screen holds.
void BM_PlainCopyOfTheScreen(benchmark::State& state) {
  setUp();
  for (auto _ : state) {
    std::memcpy(back.data(), source.data(), (size_t)W * H * 2);
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed((int64_t)state.iterations() * W * H * 2);
}
BENCHMARK(BM_PlainCopyOfTheScreen)->Unit(benchmark::kMicrosecond);

void BM_ClearScreen(benchmark::State& state) {
  setUp();
  for (auto _ : state) {
    gfxClearScreen();
    benchmark::DoNotOptimize(back.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearScreen)->Unit(benchmark::kMicrosecond);

} // namespace
