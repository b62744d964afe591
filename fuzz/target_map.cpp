// target_map.cpp: fuzz target of map files: the input is "fuzz.map", started as a custom scenario
// (read, checked, the terrain images and grids rebuilt) and, when it starts, played for a week.
#include "fuzz/fuzz.h"

#include "sim/qzsim.h"
#include "sim/scn.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("map", false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  fuzzWriteFile("fuzz.map", data, size);
  if (!scnStartMission("fuzz"))
    return 0;
  for (int t = 0; t < 50; t++)
    qzsimTick();
  return 0;
}
