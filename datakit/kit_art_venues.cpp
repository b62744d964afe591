// kit_art_venues.cpp: stub
#include "datakit/kit_art_build.h"

build_design buildVenueDesign(int) { return nullptr; }
