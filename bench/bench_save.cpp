// bench_save.cpp: a save and a load of the 160 x 160 cities, grown outside the timed loops: the
// saved game made in memory, written as a file, and read, checked and rebuilt from the file;
// for a blank 160 x 160 map (0, the empty-map baseline), the grid city of tests/town_script.h
// (1), and the developed city on the kit's coast160 map ("scripts/city_script.py city160", 2). The kit's data set is copied into a temporary
// folder first (QZ_KITDATA names another data set than the build's).
#include <benchmark/benchmark.h>

#include "bench/bench.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "sim/qzsim.h"
#include "sim/save.h"
#include "tests/town_script.h"

namespace {

namespace fs = std::filesystem;

fs::path data_dir;
int city_built = -1; // the state the folder holds: -1 none, 0 the blank map, 1 the city


// The game of the benchmark: the developed city (city 1) or the blank map (0), started and run
// in a copy of the kit's data set, then saved as "bench.sav". False when it cannot be set up.
bool setUpGame(int city) {
  if (city_built == city)
    return true;
  if (city == 2) {
#ifdef QZ_HAVE_CITY160
    if (!benchStartDevelopedCity().empty())
      return false;
    data_dir = fs::current_path();
    if (saveWriteGame("bench.sav") != 0)
      return false;
    city_built = city;
    return true;
#else
    return false;
#endif
  }
  if (data_dir.empty()) {
    data_dir = benchDataCopy("save");
    if (data_dir.empty())
      return false;
  }
  static qzsim_options options;
  options = qzsim_options{};
  std::snprintf(options.data_dir, sizeof options.data_dir, "%s", data_dir.string().c_str());
  options.blank_class = 5;
  char error[1024];
  if (city) {
    const fs::path script = data_dir / "city160.txt";
    FILE* f = std::fopen(script.string().c_str(), "wb");
    if (!f)
      return false;
    const std::string text = qzt::city160Script();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::snprintf(options.script, sizeof options.script, "%s", script.string().c_str());
    if (!qzsimReadScript(options.script, error, sizeof error))
      return false;
  }
  if (!qzsimStart(options) || (city && !qzsimRunScript(error, sizeof error)))
    return false;
  if (saveWriteGame("bench.sav") != 0)
    return false;
  city_built = city;
  return true;
}

void BM_SaveInMemory(benchmark::State& state) {
  if (!setUpGame(static_cast<int>(state.range(0))))
    return state.SkipWithError("no game: the kit's data set is missing");
  size_t bytes = 0;
  for (auto _ : state) {
    const uint8_t* data = nullptr;
    if (!saveWriteGameToMemory(&data, &bytes))
      return state.SkipWithError("the save failed");
    benchmark::DoNotOptimize(data);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_SaveToFile(benchmark::State& state) {
  if (!setUpGame(static_cast<int>(state.range(0))))
    return state.SkipWithError("no game: the kit's data set is missing");
  for (auto _ : state)
    if (saveWriteGame("bench.sav") != 0)
      return state.SkipWithError("the save failed");
}

void BM_LoadFromFile(benchmark::State& state) {
  if (!setUpGame(static_cast<int>(state.range(0))))
    return state.SkipWithError("no game: the kit's data set is missing");
  for (auto _ : state)
    if (saveReadGame("bench.sav") != 0)
      return state.SkipWithError("the load failed");
}

} // namespace

// Argument 0: the blank 160 x 160 map; 1: the grid city; 2: the developed city (each built once).
BENCHMARK(BM_SaveInMemory)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInMemory)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInMemory)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile)->Arg(2)->Unit(benchmark::kMillisecond);
