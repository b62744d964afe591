// ui_legion.h: the legion orders of the city window: picking a legion on the map and the
// legion target window that waits for its destination.
#pragma once

#include <cstdint>

extern int32_t selected_legion; // the legion waiting for a target in WINDOW_LEGION_TARGET

// ---- ui_legion.cpp ---- (least forms: no legion is picked yet)
// A left press on the map: 1 when it picked a legion and entered the legion target window.
int32_t uiLegionPick();
// The mouse of the legion target window: a press on the minimap (side panel expanded) moves
// the view; a right release returns to the city.
void uiHandleLegionTarget();
