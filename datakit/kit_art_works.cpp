// kit_art_works.cpp: stub
#include "datakit/kit_art_build.h"

build_design buildWorksDesign(int) { return nullptr; }
