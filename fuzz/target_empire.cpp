// target_empire.cpp: fuzz target of the empire files: the input is "qz2.emp" (the file of custom
// scenarios). A blank scenario is started on it (its empire 0 read and the trade cities built)
// and played for a week; then the empire the input's first byte names is read too.
#include "fuzz/fuzz.h"

#include "sim/emp.h"
#include "sim/qzsim.h"
#include "sim/scn.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("empire", false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  fuzzWriteFile("qz2.emp", data, size);
  scnStartBlankMission(1);
  for (int t = 0; t < 50; t++)
    qzsimTick();
  empire_index = size ? data[0] % EMP_EMPIRES : 0;
  if (empLoad(1)) {
    empBuildCities();
    empFindBattleCity();
  }
  return 0;
}
