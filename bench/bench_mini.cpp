// bench_mini.cpp: the minimap of the side panel (73 x 111 cells) with the kit's images: a
// developed city on the 160 x 160 kit map in each orientation with the camera in the middle,
// beside the minimap of a blank 160 x 160 map (the empty-map baseline). The kit's data set is
// copied into a temporary folder first (QZ_KITDATA names another data set than the build's).
#include <benchmark/benchmark.h>

#include "bench/bench.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/bld.h"
#include "map/map.h"
#include "platform/plat.h"
#include "sim/qzsim.h"
#include "sim/scn.h"
#include "ui/side.h"
#include "ui/ui_window.h"
#include "view/mini.h"
#include "view/view.h"

namespace {

namespace fs = std::filesystem;

constexpr int W = 1024, H = 768;
std::vector<uint16_t> screen(static_cast<size_t>(W) * H);
fs::path data_dir;
bool city_ready = false;

bool setUpImages() {
  static int ready = -1;
  if (ready >= 0)
    return ready == 1;
  ready = 0;
  if (!benchLoadImages("mini", screen, W, H, &data_dir))
    return false;
  ready = 1;
  return true;
}

// Blocks of housing, services and workshops between roads eight tiles apart over the middle of
// the map, run for a while so that walkers are out.
bool startDevelopedCity() {
  std::string s = "treasury 2000000\n";
  char line[256];
  for (int y = 40; y <= 120; y += 8) {
    std::snprintf(line, sizeof line, "build road 16 %d 136 %d\n", y, y);
    s += line;
  }
  for (int x = 16; x <= 136; x += 8) {
    std::snprintf(line, sizeof line, "build road %d 40 %d 120\n", x, x);
    s += line;
  }
  static const char* const kinds[] = {"prefecture", "market", "small_temple_farm", "school", "pottery_workshop"};
  int k = 0;
  for (int y = 40; y < 120; y += 8)
    for (int x = 16; x < 136; x += 8, k++) {
      std::snprintf(line, sizeof line, "build housing %d %d %d %d\nbuild %s %d %d\nbuild well %d %d\n", x + 1, y + 1,
                    x + 7, y + 3, kinds[k % 5], x + 2, y + 5, x + 6, y + 6);
      s += line;
    }
  s += "ticks 1000\n";
  const fs::path script = data_dir / "bench_mini_city.txt";
  FILE* f = std::fopen(script.string().c_str(), "wb");
  if (!f)
    return false;
  std::fwrite(s.data(), 1, s.size(), f);
  std::fclose(f);
  static qzsim_options options;
  options = qzsim_options{};
  std::snprintf(options.data_dir, sizeof options.data_dir, "%s", data_dir.string().c_str());
  std::snprintf(options.map_file, sizeof options.map_file, "%s", (data_dir / "coast160.map").string().c_str());
  std::snprintf(options.script, sizeof options.script, "%s", script.string().c_str());
  options.blank_class = -1;
  char error[1024];
  return qzsimReadScript(options.script, error, sizeof error) && qzsimStart(options) &&
         qzsimRunScript(error, sizeof error);
}

// The expanded panel's layout, the view turned to the orientation and centred on the map's
// middle, as the city frame leaves the camera for the minimap.
void setUpView(int orientation) {
  gfxSetScreenSize(W, H);
  back_buffer = screen.data();
  sidebar_collapsed = 0;
  sideSetPositions();
  viewLayoutSidebarExpanded();
  while (view_orientation != orientation) {
    button_param1 = 0;
    sideRotateView();
  }
  viewCentreOn(mapOffset(80, 80));
  view_camera_column = map_view.camera_x;
  view_camera_row = map_view.camera_y;
}

void runMinimap(benchmark::State& state) {
  for (auto _ : state) {
    miniDraw(side_panel_x1 + 8, 59, 73, 111);
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_MinimapBlankMap(benchmark::State& state) {
  if (!setUpImages()) {
    state.SkipWithError("the kit's data set could not be loaded");
    return;
  }
  scnStartBlankMission(5);
  city_ready = false;
  setUpView(0);
  runMinimap(state);
}

void BM_MinimapDevelopedCity(benchmark::State& state) {
  if (!setUpImages() || (!city_ready && !(city_ready = startDevelopedCity()))) {
    state.SkipWithError("the kit's data set could not be loaded or the city not started");
    return;
  }
  gfxLoadClimate(scenario_active.climate);
  setUpView(static_cast<int>(state.range(0)));
  int standing = 0;
  for (int i = 1; i < BUILDING_COUNT; i++)
    standing += buildings[i].alive == BUILDING_STATE_IN_USE;
  state.counters["buildings"] = standing;
  runMinimap(state);
}

} // namespace

BENCHMARK(BM_MinimapBlankMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinimapDevelopedCity)->Arg(0)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);
