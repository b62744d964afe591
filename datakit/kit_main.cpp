// kit_main.cpp: qzkit OUTDIR: writes a complete data set into OUTDIR.
#include <cstdio>

#include "datakit/kit_text.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qzkit OUTDIR\n");
    return 2;
  }
  return kitWriteText(argv[1]);
}
