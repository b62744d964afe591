// target_career.cpp: fuzz target of career mission packs: the input is "mission1.pak"; the first
// missions its table holds are loaded from it (at most three an input) and played for a week.
#include "fuzz/fuzz.h"

#include "engine/sys_settings.h"
#include "sim/qzsim.h"
#include "sim/save.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("career", false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  fuzzWriteFile("mission1.pak", data, size);
  int loads = 0;
  for (int32_t id = 0; id < SAVE_CAREER_MISSIONS && loads < 3; id++) {
    if ((size_t)(4 * id + 4) > size)
      break;
    if (data[4 * id] == 0 && data[4 * id + 1] == 0 && data[4 * id + 2] == 0 && data[4 * id + 3] == 0)
      continue;
    loads++;
    settings.career_mission_id = id;
    if (!saveLoadCareerMission(0))
      continue;
    for (int t = 0; t < 50; t++)
      qzsimTick();
  }
  return 0;
}
