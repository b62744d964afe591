// bench_figures.cpp: the figure update of 999 roaming walkers on a 160x160 road grid, beside the
// empty-map baseline; one route flood per figure (over the road grid and over open land); the
// weekly walker pass of a city of 999 service buildings. Every benchmark reports the heap
// allocations its timed loop made ("allocs", expected 0).
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench.h"
#include "engine/gfx_image.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_terrain.h"
#include "map/model.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "view/view.h"

constexpr int BENCH_SIDE = 160;
constexpr int BENCH_ROAD_EVERY = 4; // a road on every fourth row and column: 3x3 blocks between

template <class F> static void benchFigLoop(benchmark::State& state, F body) {
  long before = benchAllocationCount();
  for (auto _ : state)
    body();
  state.counters["allocs"] = static_cast<double>(benchAllocationCount() - before);
}

// An empty 160x160 map of clear land, no buildings, no figures, free route slots.
static void benchFigMap() {
  for (int g = 0; g < IMAGE_GROUP_COUNT; g++)
    image_groups[g] = static_cast<uint16_t>(1000 + 10 * g);
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  view_orientation = 0;
  map_view = map_view_state{};
  mapSetPlayableBlock(BENCH_SIDE, BENCH_SIDE);
  mapClearGrids();
  bldClearAll();
  last_building = 0;
  std::memset(city_records, 0, sizeof(city_records));
  city_index = 1;
  std::memset(building_model, 0, sizeof(building_model));
  undo_buildings = 0;
  figClearAll();
  figRoutesClear();
}

static void benchFigGrids() {
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  routeBuildWaterGrid();
  routeBuildWallGrid();
}

// The road grid; with buildings, a staffed barber on the north edge of each of the first `shops`
// blocks (a road runs past its north side) and a lived-in house below it.
static void benchRoadGrid(int shops) {
  benchFigMap();
  for (int y = 0; y < BENCH_SIDE; y++)
    for (int x = 0; x < BENCH_SIDE; x++)
      if (x % BENCH_ROAD_EVERY == 0 || y % BENCH_ROAD_EVERY == 0)
        map_terrain[mapOffset(x, y)] |= TERRAIN_ROAD;
  building_model[BUILDING_BARBER].laborers = 5;
  const int blocks = BENCH_SIDE / BENCH_ROAD_EVERY;
  for (int i = 0; i < shops && i < blocks * blocks; i++) {
    int bx = 1 + BENCH_ROAD_EVERY * (i % blocks), by = 1 + BENCH_ROAD_EVERY * (i / blocks);
    int32_t shop = bldCreate(1, BUILDING_BARBER, bx + 1, by);
    buildings[shop].alive = BUILDING_STATE_IN_USE;
    buildings[shop].employees = 5;
    buildings[shop].acc = 200;
    mapAddBuilding(shop, bx + 1, by, 1, 1, 900, TERRAIN_BUILDING);
    int32_t house = bldCreate(1, BUILDING_HOUSE_0 + 3, bx + 1, by + 1);
    buildings[house].alive = BUILDING_STATE_IN_USE;
    buildings[house].pop = 8;
    mapAddBuilding(house, bx + 1, by + 1, 1, 1, 901, TERRAIN_BUILDING);
  }
  bldUpdateHighestId();
  benchFigGrids();
}

static void BM_FiguresEmptyMapBaseline(benchmark::State& state) {
  benchFigMap();
  benchFigGrids();
  benchFigLoop(state, [] { figUpdateAll(); });
}
BENCHMARK(BM_FiguresEmptyMapBaseline)->Unit(benchmark::kMicrosecond);

// 999 barbers roaming the road grid, each already past its roaming start (so no route is
// flooded) and far from the end of its roam; one tick of the figure update per iteration.
static void BM_Roaming999Walkers160(benchmark::State& state) {
  benchRoadGrid(FIGURE_COUNT - 1);
  for (int32_t shop = 1; shop <= last_building; shop++) {
    const building& b = buildings[shop];
    if (b.type != BUILDING_BARBER)
      continue;
    int32_t id = figCreate(1, FIGURE_BARBER, b.x, b.y - 1, 0); // the road north of the shop
    figure& f = figures[id];
    f.action = FIGURE_ACTION_ROAMING;
    f.agent_for = (int16_t)shop;
    buildings[shop].agent = (int16_t)id;
    figRoamStart(id);
    f.roam_started = 1;
    f.roam_done = -30000; // far from home time
  }
  // Now and then the roams are wound back, so that no walker ever turns home (a cost of one
  // store per walker every 10000 ticks).
  int ticks = 0;
  benchFigLoop(state, [&ticks] {
    figUpdateAll();
    if (++ticks == 10000) {
      ticks = 0;
      for (figure& f : figures)
        f.roam_done = -30000;
    }
  });
  int live = 0;
  for (int id = 1; id < FIGURE_COUNT; id++)
    live += figures[id].state == FIGURE_STATE_ALIVE && figures[id].route_slot == 0;
  state.counters["walkers"] = live;
  state.counters["free_slots"] = figRoutesCountFree();
}
BENCHMARK(BM_Roaming999Walkers160)->Unit(benchmark::kMicrosecond);

// One route found for one figure across the whole map: the flood and the path into a slot.
static void BM_RouteFloodPerFigureRoads160(benchmark::State& state) {
  benchRoadGrid(0);
  int32_t id = figCreate(1, FIGURE_NONE, 0, 0, 0);
  figures[id].route_mode = 1;
  figures[id].dest_x = 156;
  figures[id].dest_y = 156;
  benchFigLoop(state, [id] {
    figRouteFree(id);
    figRouteFind(id);
    benchmark::DoNotOptimize(figures[id].route_len);
  });
  state.counters["steps"] = figures[id].route_len;
}
BENCHMARK(BM_RouteFloodPerFigureRoads160)->Unit(benchmark::kMicrosecond);

static void BM_RouteFloodPerFigureOpenLand160(benchmark::State& state) {
  benchFigMap();
  benchFigGrids();
  int32_t id = figCreate(1, FIGURE_NONE, 0, 0, 0);
  figures[id].route_mode = 0;
  figures[id].dest_x = 159;
  figures[id].dest_y = 159;
  benchFigLoop(state, [id] {
    figRouteFree(id);
    figRouteFind(id);
    benchmark::DoNotOptimize(figures[id].route_len);
  });
  state.counters["steps"] = figures[id].route_len;
}
BENCHMARK(BM_RouteFloodPerFigureOpenLand160)->Unit(benchmark::kMicrosecond);

// The weekly pass over 999 staffed barbers whose walkers are out; and the pass in which each of
// them sends a new walker (its roam start included), with the walkers' deletion afterwards.
static void BM_SpawnPass999WalkersOut(benchmark::State& state) {
  benchRoadGrid(FIGURE_COUNT - 1);
  for (int32_t shop = 1; shop <= last_building; shop++)
    if (buildings[shop].type == BUILDING_BARBER) {
      int32_t id = figCreate(1, FIGURE_BARBER, buildings[shop].x, buildings[shop].y - 1, 0);
      figures[id].agent_for = (int16_t)shop;
      buildings[shop].agent = (int16_t)id;
    }
  benchFigLoop(state, [] { figSpawnBuildingWalkers(); });
}
BENCHMARK(BM_SpawnPass999WalkersOut)->Unit(benchmark::kMicrosecond);

static void BM_SpawnPass999Sending(benchmark::State& state) {
  benchRoadGrid(FIGURE_COUNT - 1);
  benchFigLoop(state, [] {
    for (int32_t shop = 1; shop <= last_building; shop++)
      buildings[shop].figure_spawn_delay = 3;
    figSpawnBuildingWalkers();
    for (int32_t id = 1; id < FIGURE_COUNT; id++)
      if (figures[id].state != FIGURE_STATE_FREE)
        figDelete(id);
  });
}
BENCHMARK(BM_SpawnPass999Sending)->Unit(benchmark::kMicrosecond);
