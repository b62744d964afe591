// side_build.h: the side panel's build menu: the choice of a construction type and what the menu
// offers.
#pragma once

#include <cstdint>

// ---- side_build.cpp ----

extern int32_t last_build_choice_ms; // now_ms at the last choice; the preview turns gatehouses and arches 1500 ms after it

// The build menu's choice: construction_type becomes the type, with its requirement flags and the
// free orientation of gatehouses and arches; no drag is under way.
void sideSelectBuildItem(int32_t type);
// Recomputes which build-menu items are offered.
void sideUpdateBuildAvailability();
