// bench_routing.cpp: the floods, the weekly desirability pass, the road labelling and the
// entry-exit repair on the largest map, each beside an empty-map baseline. Every benchmark
// reports the heap allocations its timed loop made ("allocs", expected 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "bench/bench.h"
#include "engine/gfx_image.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/des.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_road.h"
#include "map/model.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "view/view.h"

// ---- allocation counting over the whole program ----

static std::atomic<long> bench_allocations{0};

// Out of line, so the compiler sees only the replaced pair and never a malloc matched with delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  bench_allocations++;
  if (void* p = std::malloc(size ? size : 1))
    return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

long benchAllocationCount() { return bench_allocations.load(); }

// Runs the timed loop of body and reports the allocations made inside it.
template <class F> static void benchLoop(benchmark::State& state, F body) {
  long before = bench_allocations.load();
  for (auto _ : state)
    body(state);
  state.counters["allocs"] = static_cast<double>(bench_allocations.load() - before);
}

// ---- maps ----

// An empty 160x160 map of clear land with its grids built.
static void benchMap() {
  for (int g = 0; g < IMAGE_GROUP_COUNT; g++)
    image_groups[g] = static_cast<uint16_t>(1000 + 10 * g);
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  view_orientation = 0;
  map_view = map_view_state{};
  mapSetPlayableBlock(160, 160);
  mapClearGrids();
  bldClearAll();
  last_building = 0;
  std::memset(city_records, 0, sizeof(city_records));
  city_index = 1;
  std::memset(figures, 0, sizeof(figures));
  figLiveRebuild();
  std::memset(building_model, 0, sizeof(building_model));
  undo_buildings = 0;
}

static void benchBuildGrids() {
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  routeBuildWaterGrid();
  routeBuildWallGrid();
}

static void benchFill(uint16_t terrain) {
  for (int y = 0; y < 160; y++)
    for (int x = 0; x < 160; x++)
      map_terrain[mapOffset(x, y)] = terrain;
}

// ---- floods ----

static void BM_WalkerFloodBlockedBaseline(benchmark::State& state) {
  benchMap();
  benchFill(TERRAIN_TREE);
  benchBuildGrids();
  benchLoop(state, [](benchmark::State&) { benchmark::DoNotOptimize(routeFloodWalker(80, 80, -1, -1)); });
}
BENCHMARK(BM_WalkerFloodBlockedBaseline)->Unit(benchmark::kMicrosecond);

static void BM_WalkerFloodOpen160(benchmark::State& state) {
  benchMap();
  benchBuildGrids();
  benchLoop(state, [](benchmark::State&) { benchmark::DoNotOptimize(routeFloodWalker(0, 0, -1, -1)); });
  state.counters["tiles"] = 160 * 160;
}
BENCHMARK(BM_WalkerFloodOpen160)->Unit(benchmark::kMicrosecond);

static void BM_WalkerPathAcross160(benchmark::State& state) {
  benchMap();
  benchBuildGrids();
  benchLoop(state, [](benchmark::State&) {
    routeFloodWalker(0, 0, 159, 159);
    benchmark::DoNotOptimize(routeBuildPath(8, 1, 0, 0, 159, 159));
  });
}
BENCHMARK(BM_WalkerPathAcross160)->Unit(benchmark::kMicrosecond);

static void BM_WaterFloodAllWater160(benchmark::State& state) {
  benchMap();
  benchFill(TERRAIN_WATER);
  benchBuildGrids();
  benchLoop(state, [](benchmark::State&) { benchmark::DoNotOptimize(routeFloodWater(80, 80)); });
}
BENCHMARK(BM_WaterFloodAllWater160)->Unit(benchmark::kMicrosecond);

static void BM_LandFloodOpen160(benchmark::State& state) {
  benchMap();
  benchBuildGrids();
  benchLoop(state, [](benchmark::State&) { benchmark::DoNotOptimize(routeFloodLand(0, 0, 159, 159, 0, 25000)); });
}
BENCHMARK(BM_LandFloodOpen160)->Unit(benchmark::kMicrosecond);

static void BM_BuildAllGrids160(benchmark::State& state) {
  benchMap();
  benchLoop(state, [](benchmark::State&) { benchBuildGrids(); });
}
BENCHMARK(BM_BuildAllGrids160)->Unit(benchmark::kMicrosecond);

// ---- desirability ----

static void BM_DesirabilityEmptyBaseline(benchmark::State& state) {
  benchMap();
  benchLoop(state, [](benchmark::State&) {
    desUpdate();
    desAddTerrain();
  });
}
BENCHMARK(BM_DesirabilityEmptyBaseline)->Unit(benchmark::kMicrosecond);

// 5x5 buildings with the widest spread over two thirds of the map, parks over the rest; the
// grid is changed before each pass, so that the whole of it is rebuilt.
static void BM_DesirabilityLargeBuildingsAndParks(benchmark::State& state) {
  benchMap();
  building_model[BUILDING_COLLOSEUM] = {0, -8, 1, 1, 6, 0, 0, 0};
  building_model[BUILDING_PARK] = {0, 4, 1, -1, 4, 0, 0, 0};
  int placed = 0;
  for (int y = 0; y + 5 <= 106; y += 5)
    for (int x = 0; x + 5 <= 160; x += 5) {
      int32_t id = bldCreate(1, BUILDING_COLLOSEUM, x, y);
      if (!id)
        break;
      buildings[id].alive = BUILDING_STATE_IN_USE;
      mapAddBuilding(id, x, y, 5, 5, 900, TERRAIN_BUILDING);
      placed++;
    }
  bldUpdateHighestId();
  for (int y = 106; y < 160; y++)
    for (int x = 0; x < 160; x++)
      map_terrain[mapOffset(x, y)] = TERRAIN_PARK;
  benchLoop(state, [](benchmark::State&) {
    map_desirability[mapOffset(0, 0)] ^= 1;
    desUpdate();
    desAddTerrain();
  });
  state.counters["buildings"] = placed;
  state.counters["parks"] = 54 * 160;
}
BENCHMARK(BM_DesirabilityLargeBuildingsAndParks)->Unit(benchmark::kMicrosecond);

// ---- road networks and road access ----

static void BM_RoadLabelPaved160(benchmark::State& state) {
  benchMap();
  benchFill(TERRAIN_ROAD);
  benchBuildGrids();
  benchLoop(state, [](benchmark::State&) { mapLabelRoadNetworks(); });
}
BENCHMARK(BM_RoadLabelPaved160)->Unit(benchmark::kMicrosecond);

static void BM_RoadLabelChequer160(benchmark::State& state) {
  benchMap();
  for (int y = 0; y < 160; y++)
    for (int x = 0; x < 160; x++)
      if ((x + y) % 2 == 0)
        map_terrain[mapOffset(x, y)] = TERRAIN_ROAD;
  benchBuildGrids();
  benchLoop(state, [](benchmark::State&) { mapLabelRoadNetworks(); });
  state.counters["networks"] = 160 * 80;
}
BENCHMARK(BM_RoadLabelChequer160)->Unit(benchmark::kMicrosecond);

// A road from the entry at the left edge to the exit at the right, with a wall across it and a
// town of houses along it. Each run puts the wall tile back and lets the weekly job repair it.
static void BM_EntryExitRepair160(benchmark::State& state) {
  benchMap();
  for (int x = 0; x < 160; x++)
    map_terrain[mapOffset(x, 80)] = TERRAIN_ROAD;
  for (int x = 2; x < 150; x += 2)
    for (int y : {78, 82}) {
      int32_t id = bldCreate(1, BUILDING_HOUSE_0, x, y);
      buildings[id].alive = BUILDING_STATE_IN_USE;
      mapAddBuilding(id, x, y, 1, 1, 900, TERRAIN_BUILDING);
    }
  bldUpdateHighestId();
  city_record& c = cityPlayed();
  c.entry_x = 0;
  c.entry_y = 80;
  c.exit_x = 159;
  c.exit_y = 80;
  c.exit_grid_offset = static_cast<int16_t>(mapOffset(159, 80));
  c.population = 100;
  benchBuildGrids();
  int32_t gap = mapOffset(120, 80);
  benchLoop(state, [gap](benchmark::State& s) {
    s.PauseTiming();
    for (int y = 0; y < 160; y++)
      map_terrain[mapOffset(120, y)] = TERRAIN_WALL;
    routeBuildWalkerGrid();
    for (int32_t id = 1; id <= last_building; id++)
      buildings[id].no_contact_with_rome = 0;
    s.ResumeTiming();
    mapUpdateRoadAccess();
    benchmark::DoNotOptimize(map_terrain[gap]);
  });
  if (map_terrain[gap] & TERRAIN_WALL)
    state.SkipWithError("the wall was not opened");
}
BENCHMARK(BM_EntryExitRepair160)->Unit(benchmark::kMicrosecond);

static void BM_RoadAccessConnected160(benchmark::State& state) {
  benchMap();
  for (int x = 0; x < 160; x++)
    map_terrain[mapOffset(x, 80)] = TERRAIN_ROAD;
  for (int x = 2; x < 150; x += 2)
    for (int y : {78, 82}) {
      int32_t id = bldCreate(1, BUILDING_HOUSE_0, x, y);
      buildings[id].alive = BUILDING_STATE_IN_USE;
      mapAddBuilding(id, x, y, 1, 1, 900, TERRAIN_BUILDING);
    }
  bldUpdateHighestId();
  city_record& c = cityPlayed();
  c.entry_x = 0;
  c.entry_y = 80;
  c.exit_x = 159;
  c.exit_y = 80;
  c.exit_grid_offset = static_cast<int16_t>(mapOffset(159, 80));
  benchBuildGrids();
  benchLoop(state, [](benchmark::State&) { mapUpdateRoadAccess(); });
}
BENCHMARK(BM_RoadAccessConnected160)->Unit(benchmark::kMicrosecond);
