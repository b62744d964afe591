// qzsim_main.cpp: qzsim, the headless city runner: its entry point.
#include "platform/plat.h"
#include "sim/qzsim.h"

#include <cstdio>

int main(int argc, char** argv) {
  static qzsim_options options;
  char error[512];
  if (!qzsimParseArgs(argc, argv, &options, error, sizeof(error))) {
    std::fprintf(stderr, "%s\n", error);
    // Exit code 2 marks a refused command line, before the platform starts; a backend that fails
    // to start gives 1, and otherwise qzsimRun decides.
    return 2;
  }
  if (!platInit("headless")) {
    std::fprintf(stderr, "qzsim: the headless backend could not start\n");
    return 1;
  }
  int code = qzsimRun(options);
  platShutdown();
  return code;
}
