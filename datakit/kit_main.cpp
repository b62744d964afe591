// kit_main.cpp: qzkit OUTDIR: writes a complete data set into OUTDIR.
#include <cstdio>

#include "datakit/kit_model.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qzkit OUTDIR\n");
    return 2;
  }
  if (!kitWriteModel(argv[1]))
    return 1;
  return 0;
}
