// target_model.cpp: fuzz target of the building model: the input is "qz_model.txt". A model that
// loads runs a town of the runner (plots, wells, temples, markets, services and workshops, two
// months old) through a month end, after constructions of several kinds priced by the model.
#include "fuzz/fuzz.h"

#include "map/model.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim/sim.h"
#include "tests/town_script.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> town; // the town, saved 60 ticks before a month end

// Constructions on the town's free edges: lines, areas and buildings of each size.
const char* const builds = "treasury 100000000\n"
                           "build road 0 59 59 59\nbuild housing 1 57 8 58\nbuild prefecture 12 57\n"
                           "build market 14 56\nbuild reservoir 20 56\nbuild aqueduct 23 57 30 57\n"
                           "build clear 40 57 45 58\nbuild park 50 57\nbuild wall 0 0 20 0\n"
                           "build senate 52 54\nbuild fort_legionaries 2 40\n";

void buildTown() {
  const std::string script = qzt::townScript();
  fuzzWriteFile("town.txt", reinterpret_cast<const uint8_t*>(script.data()), script.size());
  fuzzWriteFile("builds.txt", reinterpret_cast<const uint8_t*>(builds), std::strlen(builds));
  static qzsim_options options;
  options = qzsim_options{};
  std::snprintf(options.data_dir, sizeof options.data_dir, "%s", fuzzPath("").c_str());
  std::snprintf(options.script, sizeof options.script, "%s", fuzzPath("town.txt").c_str());
  options.blank_class = 1;
  char error[512];
  if (!qzsimReadScript(options.script, error, sizeof error) || !qzsimStart(options) ||
      !qzsimRunScript(error, sizeof error))
    fuzzFail("the town cannot be built");
  for (int t = 0; t < 2 * 800 - 60; t++)
    qzsimTick();
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!saveWriteGameToMemory(&data, &size))
    fuzzFail("the town cannot be saved");
  town.assign(data, data + size);
  if (!qzsimReadScript(fuzzPath("builds.txt").c_str(), error, sizeof error))
    fuzzFail(error);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("model", false);
  buildTown();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzNextInput();
  fuzzWriteFile("qz_model.txt", data, size);
  if (!modelLoad())
    return 0;
  if (!saveLoadGameFromMemory(town.data(), town.size(), 0, "town"))
    fuzzFail("the town does not load with a model that loaded");
  char error[512];
  qzsimRunScript(error, sizeof error); // a refused construction is no finding
  for (int t = 0; t < 100; t++)
    qzsimTick();
  return 0;
}
