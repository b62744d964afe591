// bench_sim.cpp: simulation ticks on blank maps of every size class (the empty-map baselines),
// and on the developed city: "scripts/city_script.py city160" (written by the build) grown for
// its ten years on the kit's coast160 map before the timed ticks.
#include <benchmark/benchmark.h>

#include "bench/bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "figures/fig.h"
#include "platform/plat.h"
#include "sim/qzsim.h"
#include "sim/scn.h"
#include "sim/sim.h"

static void BM_SimTickBlankMap(benchmark::State& state) {
  scnStartBlankMission((int)state.range(0)); // outside the timed loop
  for (auto _ : state)
    qzsimTick();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimTickBlankMap)->DenseRange(0, SCN_SIZE_CLASSES - 1);

// ---- the developed city ----

namespace {

using bench_clock = std::chrono::steady_clock;

double benchThreadCpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// The time the tick's building jobs (the steps of the week's schedule and of the week, month and
// year ends) took, summed by the trace hook; the rest of a tick is the figures' update.
double bench_step_seconds = 0;

void benchTimeStep(const sim_step* step) {
  auto start = bench_clock::now();
  step->run();
  bench_step_seconds += std::chrono::duration<double>(bench_clock::now() - start).count();
}

int benchFiguresOnMap() {
  int n = 0;
  for (int32_t id = 1; id < FIGURE_COUNT; id++)
    n += figures[id].state != FIGURE_STATE_FREE;
  return n;
}


} // namespace

// Ticks of the developed city. Counters: the slowest tick by the clock and by the thread's own
// time (which a busy machine's other work leaves out), the buildings and figures on the map, and
// per tick the nanoseconds of the building jobs per building and of the rest (the figures'
// update) per figure.
static void BM_SimTickDevelopedCity(benchmark::State& state) {
#ifndef QZ_HAVE_CITY160
  state.SkipWithError("the build found no Python 3 to write the city's script");
  return;
#else
  std::string failed = benchStartDevelopedCity(); // outside the timed loop
  if (!failed.empty()) {
    state.SkipWithError(failed.c_str());
    return;
  }
  qzsim_report report{};
  qzsimFillReport(&report);
  const double buildings = report.buildings;
  double ticks = 0, seconds = 0, slowest = 0, slowest_cpu = 0, figure_sum = 0, figure_samples = 0;
  bench_step_seconds = 0;
  sim_step_trace = benchTimeStep;
  for (auto _ : state) {
    double cpu_start = benchThreadCpuSeconds();
    auto start = bench_clock::now();
    qzsimTick();
    double s = std::chrono::duration<double>(bench_clock::now() - start).count();
    double cpu = benchThreadCpuSeconds() - cpu_start;
    state.SetIterationTime(s);
    ticks += 1;
    seconds += s;
    slowest = std::max(slowest, s);
    slowest_cpu = std::max(slowest_cpu, cpu);
    if (static_cast<long>(ticks) % 50 == 0) {
      figure_sum += benchFiguresOnMap();
      figure_samples += 1;
    }
  }
  sim_step_trace = nullptr;
  double figures_on_map = figure_samples > 0 ? figure_sum / figure_samples : benchFiguresOnMap();
  state.SetItemsProcessed(state.iterations());
  state.counters["slowest_tick_ms"] = 1e3 * slowest;
  state.counters["slowest_tick_cpu_ms"] = 1e3 * slowest_cpu;
  state.counters["buildings"] = buildings;
  state.counters["figures"] = figures_on_map;
  if (ticks > 0) {
    state.counters["us_per_tick"] = 1e6 * seconds / ticks;
    state.counters["ns_per_building"] = 1e9 * bench_step_seconds / ticks / std::max(buildings, 1.0);
    state.counters["ns_per_figure"] = 1e9 * (seconds - bench_step_seconds) / ticks / std::max(figures_on_map, 1.0);
  }
#endif
}
BENCHMARK(BM_SimTickDevelopedCity)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);
