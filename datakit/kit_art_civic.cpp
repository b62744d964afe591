// kit_art_civic.cpp: stub
#include "datakit/kit_art_build.h"

build_design buildCivicDesign(int) { return nullptr; }
