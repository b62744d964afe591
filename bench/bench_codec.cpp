// bench_codec.cpp: the save codec on the blocks a saved game packs, taken from the runner's grown
// 160 x 160 grid city (tests/town_script.h): implode and
// explode of each block by this program's layer and by StormLib (the reference peer), with the
// packed sizes, and the save and load of the whole city. The city is grown once (some seconds)
// from a copy of the kit's data set (QZ_KITDATA names another one).
#include <benchmark/benchmark.h>

#include "bench/bench.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/file.h"
#include "platform/plat.h"
#include "platform/plat_compress.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "tests/town_script.h"
#if QZ_HAVE_STORM
#include "tests/storm_peer.h"
#endif

namespace {

namespace fs = std::filesystem;

struct packed_block {
  std::string name;
  std::vector<uint8_t> raw, ours, storm;
};

struct grown_city {
  bool ok = false;
  fs::path dir;
  std::vector<packed_block> blocks;
  std::vector<uint8_t> saved; // the whole saved game
};

// Runs body in the city's folder and comes back to the folder the benchmarks were in.
template <class F> bool inCityFolder(const fs::path& dir, F body) {
  char before[FILE_PATH_MAX];
  platGetcwd(before, sizeof before);
  if (!platChdir(dir.string().c_str()) || !fileTakeStartDirectory())
    return false;
  bool ok = body();
  platChdir(before);
  fileTakeStartDirectory();
  return ok;
}

bool growCity(grown_city& c) {
  c.dir = benchDataCopy("codec");
  if (c.dir.empty() || !platInit("headless"))
    return false;
  const fs::path script = c.dir / "city160.txt";
  FILE* f = std::fopen(script.string().c_str(), "wb");
  if (!f)
    return false;
  const std::string text = qzt::city160Script();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return inCityFolder(c.dir, [&] {
    static qzsim_options options;
    options = qzsim_options{};
    std::snprintf(options.data_dir, sizeof options.data_dir, "%s", c.dir.string().c_str());
    std::snprintf(options.script, sizeof options.script, "%s", script.string().c_str());
    options.blank_class = 5;
    char error[1024];
    if (!qzsimReadScript(options.script, error, sizeof error) || !qzsimStart(options) ||
        !qzsimRunScript(error, sizeof error))
      return false;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!saveWriteGameToMemory(&data, &size))
      return false;
    c.saved.assign(data, data + size);
    return true;
  });
}

// The city grown once, its packed blocks imploded by both sides.
const grown_city& city() {
  static grown_city c;
  static bool tried = false;
  if (tried)
    return c;
  tried = true;
  if (!growCity(c))
    return c;
  for (const save_block& b : save_game_blocks) {
    if (!b.compressed)
      continue;
    packed_block p;
    p.name = b.name;
    p.raw.assign(static_cast<const uint8_t*>(b.data), static_cast<const uint8_t*>(b.data) + b.length);
    p.ours.resize(p.raw.size() + p.raw.size() / 4 + 64);
    size_t n = 0;
    platImplode(p.raw.data(), p.raw.size(), p.ours.data(), p.ours.size(), &n, PLAT_IMPLODE_DICT_BITS_4096);
    p.ours.resize(n);
#if QZ_HAVE_STORM
    p.storm = stormpeer::stormImplode(p.raw);
#endif
    c.blocks.push_back(std::move(p));
  }
  c.ok = true;
  return c;
}

const packed_block* blockOf(benchmark::State& state) {
  const grown_city& c = city();
  if (!c.ok) {
    state.SkipWithError("the kit's data set could not be copied or the city not grown");
    return nullptr;
  }
  return &c.blocks[(size_t)state.range(0)];
}

void sizeCounters(benchmark::State& state, const packed_block& b) {
  state.counters["raw"] = (double)b.raw.size();
  state.counters["packed"] = (double)b.ours.size();
  if (!b.storm.empty())
    state.counters["storm_packed"] = (double)b.storm.size();
}

void BM_ImplodeOurs(benchmark::State& state) {
  const packed_block* b = blockOf(state);
  if (!b)
    return;
  std::vector<uint8_t> out(b->raw.size() + b->raw.size() / 4 + 64);
  for (auto _ : state) {
    size_t n = 0;
    platImplode(b->raw.data(), b->raw.size(), out.data(), out.size(), &n, PLAT_IMPLODE_DICT_BITS_4096);
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)b->raw.size());
  sizeCounters(state, *b);
}

void BM_ExplodeOurs(benchmark::State& state) {
  const packed_block* b = blockOf(state);
  if (!b)
    return;
  std::vector<uint8_t> out(b->raw.size());
  for (auto _ : state) {
    size_t n = 0;
    platExplode(b->ours.data(), b->ours.size(), out.data(), out.size(), &n);
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)b->raw.size());
  sizeCounters(state, *b);
}

#if QZ_HAVE_STORM
void BM_ImplodeStorm(benchmark::State& state) {
  const packed_block* b = blockOf(state);
  if (!b)
    return;
  std::vector<uint8_t> out(b->raw.size() + b->raw.size() / 2 + 64);
  for (auto _ : state)
    benchmark::DoNotOptimize(stormpeer::stormImplode(b->raw.data(), b->raw.size(), out.data(), out.size()));
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)b->raw.size());
  sizeCounters(state, *b);
}

void BM_ExplodeStorm(benchmark::State& state) {
  const packed_block* b = blockOf(state);
  if (!b)
    return;
  std::vector<uint8_t> out(b->raw.size());
  bool ok = false;
  for (auto _ : state)
    benchmark::DoNotOptimize(stormpeer::stormExplode(b->storm.data(), b->storm.size(), out.data(), out.size(), &ok));
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)b->raw.size());
  sizeCounters(state, *b);
}
#endif

// The packed bytes of all the blocks together, by both sides (no timing to speak of).
void BM_PackedTotal(benchmark::State& state) {
  const grown_city& c = city();
  if (!c.ok) {
    state.SkipWithError("the kit's data set could not be copied or the city not grown");
    return;
  }
  double raw = 0, ours = 0, storm = 0;
  for (const packed_block& b : c.blocks) {
    raw += (double)b.raw.size();
    ours += (double)b.ours.size();
    storm += (double)b.storm.size();
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(ours);
  state.counters["raw"] = raw;
  state.counters["packed"] = ours;
  state.counters["storm_packed"] = storm;
  state.counters["saved_game"] = (double)c.saved.size();
}

// A save of the whole city into memory (what a save writes, without the file).
void BM_SaveGrownCity160(benchmark::State& state) {
  const grown_city& c = city();
  if (!c.ok || !inCityFolder(c.dir, [&] { return saveLoadGameFromMemory(c.saved.data(), c.saved.size(), 0, "bench") == 1; })) {
    state.SkipWithError("the city could not be grown or loaded");
    return;
  }
  for (auto _ : state) {
    const uint8_t* data = nullptr;
    size_t size = 0;
    benchmark::DoNotOptimize(saveWriteGameToMemory(&data, &size));
  }
}

// A load of the whole city from memory: the checks, the unpacking and the rebuild.
void BM_LoadGrownCity160(benchmark::State& state) {
  const grown_city& c = city();
  if (!c.ok) {
    state.SkipWithError("the city could not be grown");
    return;
  }
  inCityFolder(c.dir, [&] {
    for (auto _ : state)
      benchmark::DoNotOptimize(saveLoadGameFromMemory(c.saved.data(), c.saved.size(), 0, "bench"));
    return true;
  });
}

// One benchmark per packed block of the table, named after the block.
template <class F> void perBlock(const char* name, F fn) {
  int index = 0;
  for (const save_block& b : save_game_blocks)
    if (b.compressed)
      benchmark::RegisterBenchmark((std::string(name) + "/" + b.name).c_str(), fn)->Arg(index++)->Unit(benchmark::kMicrosecond);
}

const int registered = [] {
  perBlock("BM_ImplodeOurs", BM_ImplodeOurs);
#if QZ_HAVE_STORM
  perBlock("BM_ImplodeStorm", BM_ImplodeStorm);
#endif
  perBlock("BM_ExplodeOurs", BM_ExplodeOurs);
#if QZ_HAVE_STORM
  perBlock("BM_ExplodeStorm", BM_ExplodeStorm);
#endif
  benchmark::RegisterBenchmark("BM_PackedTotal", BM_PackedTotal)->Iterations(1);
  benchmark::RegisterBenchmark("BM_SaveGrownCity160", BM_SaveGrownCity160)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_LoadGrownCity160", BM_LoadGrownCity160)->Unit(benchmark::kMillisecond);
  return 0;
}();

} // namespace
