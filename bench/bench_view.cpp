// bench_view.cpp: one full city frame at 1024 x 768 (side panel collapsed) with the kit's
// images: a developed city on the 160 x 160 kit map in each orientation and in every overlay,
// beside the frame of a blank 160 x 160 map (the empty-map baseline). The kit's data set is copied into a temporary
// folder first (QZ_KITDATA names another data set than the build's).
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
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "platform/plat.h"
#include "sim/qzsim.h"
#include "sim/scn.h"
#include "ui/side.h"
#include "ui/ui_window.h"
#include "view/anim.h"
#include "view/ovl.h"
#include "view/view.h"

namespace {

namespace fs = std::filesystem;

constexpr int W = 1024, H = 768;
std::vector<uint16_t> screen(static_cast<size_t>(W) * H);
fs::path data_dir;
bool city_ready = false; // the developed city stands (built once for all orientations)

// The images loaded once, from a copy of the kit's data set; false when there is none.
bool setUpImages() {
  static int ready = -1;
  if (ready >= 0)
    return ready == 1;
  ready = 0;
  if (!benchLoadImages("view", screen, W, H, &data_dir))
    return false;
  ready = 1;
  return true;
}

// A developed quarter of the kit's 160 x 160 map: a grid of roads eight tiles apart whose blocks
// hold housing and every kind of service, storage and workshop, run until the walkers are out.
std::string cityScript() {
  static const char* const layouts[] = {
      "housing %d %d %d %d\nbuild market %d %d\nbuild prefecture %d %d\nbuild fountain %d %d\n",
      "granary %d %d\nbuild warehouse %d %d\nbuild engineers_post %d %d\nbuild well %d %d\n",
      "small_temple_farm %d %d\nbuild school %d %d\nbuild barber %d %d\nbuild clinic %d %d\n",
      "wine_workshop %d %d\nbuild oil_workshop %d %d\nbuild pottery_workshop %d %d\nbuild library %d %d\n",
      "amphitheatre %d %d\nbuild theatre %d %d\nbuild baths %d %d\nbuild prefecture %d %d\n",
  };
  std::string s = "treasury 2000000\n";
  char line[512];
  for (int y = 56; y <= 104; y += 8) {
    std::snprintf(line, sizeof line, "build road 32 %d 104 %d\n", y, y);
    s += line;
  }
  for (int x = 32; x <= 104; x += 8) {
    std::snprintf(line, sizeof line, "build road %d 56 %d 104\n", x, x);
    s += line;
  }
  int k = 0;
  for (int y = 56; y < 104; y += 8)
    for (int x = 32; x < 104; x += 8, k++) {
      const int layout = k % 5;
      if (layout == 0)
        std::snprintf(line, sizeof line, layouts[0], x + 1, y + 1, x + 7, y + 3, x + 1, y + 5, x + 4, y + 5, x + 6,
                      y + 6);
      else if (layout == 1)
        std::snprintf(line, sizeof line, layouts[1], x + 1, y + 1, x + 5, y + 1, x + 1, y + 6, x + 4, y + 6);
      else
        std::snprintf(line, sizeof line, layouts[layout], x + 1, y + 1, x + 5, y + 1, x + 1, y + 5, x + 4, y + 5);
      s += "build ";
      s += line;
    }
  s += "ticks 3000\n";
  return s;
}

bool startDevelopedCity() {
  const fs::path script = data_dir / "bench_city.txt";
  FILE* f = std::fopen(script.string().c_str(), "wb");
  if (!f)
    return false;
  const std::string text = cityScript();
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  static qzsim_options options;
  options = qzsim_options{};
  std::snprintf(options.data_dir, sizeof options.data_dir, "%s", data_dir.string().c_str());
  std::snprintf(options.map_file, sizeof options.map_file, "%s", (data_dir / "coast160.map").string().c_str());
  std::snprintf(options.script, sizeof options.script, "%s", script.string().c_str());
  options.blank_class = -1;
  char error[1024];
  if (!qzsimReadScript(options.script, error, sizeof error) || !qzsimStart(options) ||
      !qzsimRunScript(error, sizeof error))
    return false;
  gfxLoadClimate(scenario_active.climate);
  return true;
}

// The layout and the camera for the frames: the 1024 layout, the panel collapsed, the view
// turned to the orientation and centred on the tile.
void frameSetUp(int orientation, int x, int y) {
  gfxSetScreenSize(W, H);
  back_buffer = screen.data();
  sidebar_collapsed = 1;
  viewLayoutSidebarCollapsed();
  while (view_orientation != orientation) {
    button_param1 = 0;
    sideRotateView();
  }
  viewCentreOn(mapOffset(x, y));
}

void runFrames(benchmark::State& state) {
  for (auto _ : state) {
    now_ms += 16;
    animTimersUpdate();
    viewDrawCityAtCamera();
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ViewFrameDevelopedCity(benchmark::State& state) {
  if (!setUpImages() || (!city_ready && !(city_ready = startDevelopedCity()))) {
    state.SkipWithError("the kit's data set could not be loaded or the city not started");
    return;
  }
  frameSetUp(static_cast<int>(state.range(0)), 68, 80);
  int standing = 0, figures_out = 0;
  for (int i = 1; i < BUILDING_COUNT; i++)
    standing += buildings[i].alive == BUILDING_STATE_IN_USE;
  for (int i = 1; i < FIGURE_COUNT; i++)
    figures_out += figures[i].state != 0;
  state.counters["buildings"] = standing;
  state.counters["figures"] = figures_out;
  runFrames(state);
}

// The developed city in the overlay given (orientation 0); the problems overlay marks what it
// finds in its first frame.
void BM_ViewFrameOverlay(benchmark::State& state) {
  if (!setUpImages() || (!city_ready && !(city_ready = startDevelopedCity()))) {
    state.SkipWithError("the kit's data set could not be loaded or the city not started");
    return;
  }
  frameSetUp(0, 68, 80);
  map_style = static_cast<int32_t>(state.range(0));
  state.SetLabel(ovlRow(map_style).name);
  runFrames(state);
  map_style = OVERLAY_NONE;
}

void BM_ViewFrameBlankMap(benchmark::State& state) {
  if (!setUpImages()) {
    state.SkipWithError("the kit's data set could not be loaded");
    return;
  }
  scnStartBlankMission(5);
  city_ready = false;
  frameSetUp(0, 80, 80);
  runFrames(state);
}

} // namespace

BENCHMARK(BM_ViewFrameBlankMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewFrameDevelopedCity)->Arg(0)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewFrameOverlay)->Apply([](benchmark::internal::Benchmark* b) {
  for (const overlay_row& row : overlay_rows)
    if (row.kind == OVERLAY_KIND_OVERLAY)
      b->Arg(row.id);
})->Unit(benchmark::kMicrosecond);
