// target_settings.cpp: fuzz target of the settings files: the input is "qz.inf", "qzmap.inf" and
// "Vorlan3.ini" (fuzzSplit), read as at start-up. The view state is read over that of the kit's
// 160 x 160 map and the city view drawn from it, and a blank scenario is played for a week with
// the settings read.
#include "fuzz/fuzz.h"

#include "engine/sys_settings.h"
#include "sim/qzsim.h"
#include "sim/scn.h"
#include "view/view.h"

namespace {

map_view_state kit_view; // the view state of the kit's map once started

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("settings", true);
  if (!scnStartMission("coast160"))
    fuzzFail("the kit's map does not start");
  kit_view = map_view;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  const std::vector<fuzz_part> files = fuzzSplit(data, size, 3);
  fuzzWriteFile("qz.inf", files[0].data, files[0].size);
  fuzzWriteFile("qzmap.inf", files[1].data, files[1].size);
  fuzzWriteFile("Vorlan3.ini", files[2].data, files[2].size);
  sysSettingsInit();
  sysDefaultNames();
  map_view = kit_view;
  sysReadMapViewFile(); // as the start-up reads it, over the state before
  viewBuildGrid(view_orientation);
  viewClampCamera();
  viewDrawCityAtCamera();
  settings.custom_play = 2;
  scnStartBlankMission(0);
  for (int t = 0; t < 50; t++)
    qzsimTick();
  return 0;
}
