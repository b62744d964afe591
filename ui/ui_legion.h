// ui_legion.h: the legion orders of the city window: picking a legion on the map and the
// legion target window that waits for its destination.
#pragma once

#include <cstdint>

extern int32_t selected_legion; // the legion waiting for a target in WINDOW_LEGION_TARGET

// ---- ui_legion.cpp ----
// A left press on the map of the city window: when a soldier or standard of a legion at home
// stands on the tile under the mouse, that legion waits for its target in the legion target
// window and 1 is returned; otherwise 0 (the press then starts a construction).
int32_t uiLegionPick();
// A left press in the legion target window: the selected legion is sent to the tile under the
// mouse, or home when the tile is its own fort, and the city window returns. Nothing happens
// while the legion is away at a distant battle or held by the war god's wrath.
void uiLegionOrder();
// The mouse of the legion target window: the minimap, scrolling, a right release back to the
// city, and the left press that gives the order.
void uiHandleLegionTarget();
