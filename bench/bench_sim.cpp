// bench_sim.cpp: simulation ticks on blank maps of every size class (the empty-map baselines that
// the city benchmarks measure against).
#include <benchmark/benchmark.h>

#include "sim/qzsim.h"
#include "sim/scn.h"

static void BM_SimTickBlankMap(benchmark::State& state) {
  scnStartBlankMission((int)state.range(0)); // outside the timed loop
  for (auto _ : state)
    qzsimTick();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimTickBlankMap)->DenseRange(0, SCN_SIZE_CLASSES - 1);
