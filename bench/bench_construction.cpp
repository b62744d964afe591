// bench_construction.cpp: construction previews on the largest map: a road dragged from corner to
// corner, and clear land over the whole map (woods with a town of houses), with an empty-map
// clear land as the baseline.
#include <benchmark/benchmark.h>

#include <cstring>

#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/model.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "view/view.h"

// A 160 x 160 map; with woods, trees on every third tile and a 2x2 house on every tenth block.
static void benchSetUpMap(bool woods) {
  map_view = map_view_state{};
  view_orientation = 0;
  mapSetPlayableBlock(160, 160);
  mapClearGrids();
  bldClearAll();
  std::memset(city_records, 0, sizeof(city_records));
  city_index = 1;
  city_records[1].in_use = 1;
  city_records[1].treasury = 1000000;
  for (int t = 0; t < MODEL_BUILDING_ROWS; t++)
    building_model[t].cost = 1 + t % 7;
  if (woods) {
    for (int y = 0; y < 160; y++)
      for (int x = 0; x < 160; x++)
        if ((x + 2 * y) % 3 == 0)
          map_terrain[mapOffset(x, y)] = TERRAIN_TREE;
    for (int y = 4; y < 156; y += 10) {
      for (int x = 4; x < 156; x += 10) {
        int32_t id = bldCreate(1, BUILDING_HOUSE_0 + 10, x, y);
        if (!id)
          continue;
        mapAddBuilding(id, x, y, 2, 2, 100, TERRAIN_BUILDING);
        buildings[id].alive = BUILDING_STATE_IN_USE;
      }
    }
  }
  routeBuildWalkerGrid();
  construction_type = BUILDING_ROAD;
  undoBegin(); // the press: the snapshot every plan starts from
  building_in_progress = 1;
}

static void BM_RoadDragPreviewCornerToCorner(benchmark::State& state) {
  benchSetUpMap(false);
  for (auto _ : state) {
    conPreviewCost(0, 0, 159, 159, BUILDING_ROAD);
    benchmark::DoNotOptimize(construction_cost);
  }
  state.counters["tiles"] = construction_tiles;
}
BENCHMARK(BM_RoadDragPreviewCornerToCorner);

static void BM_ClearLandPreviewWholeMap(benchmark::State& state) {
  benchSetUpMap(state.range(0) != 0);
  construction_type = BUILDING_CLEAR_LAND;
  for (auto _ : state) {
    conPreviewCost(0, 0, 159, 159, BUILDING_CLEAR_LAND);
    benchmark::DoNotOptimize(construction_cost);
  }
  state.counters["tiles"] = construction_tiles;
}
BENCHMARK(BM_ClearLandPreviewWholeMap)->Arg(0)->Arg(1);
