// side_build.h: the side panel's build menu: the choice of a construction type and what the menu
// offers.
#pragma once

#include <cstdint>

// ---- side_build.cpp ----

// The build menu's choice: construction_type becomes the type, with its requirement flags and the
// free orientation of gatehouses and arches; no drag is under way.
void sideSelectBuildItem(int32_t type);
// Recomputes which build-menu items are offered.
void sideUpdateBuildAvailability();
