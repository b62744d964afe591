// ui_construction.h: the mouse control of construction in the city window: the press that starts
// a construction, the drag that previews it, the release that places it, the cancel.
#pragma once

#include <cstdint>

// The drag's start and end tiles (map coordinates).
extern int32_t construction_start_x, construction_start_y;
extern int32_t construction_end_x, construction_end_y;

// ---- ui_construction.cpp ----
// Each takes the map tile under the mouse; a position over no tile is passed as x below 0.

// Left press: the drag starts on the tile when the undo capture accepts the press.
void uiConstructionPress(int32_t x, int32_t y);
// Left button held: the drag end follows the mouse and the plan is previewed.
void uiConstructionDrag(int32_t x, int32_t y);
// Left release: the construction sound and the placement (over no tile, the last tile dragged
// over stands in).
void uiConstructionRelease(int32_t x, int32_t y);
// Right click: the construction is dropped, and a plan written into the map is taken off again;
// back to the city window with a full redraw. 1 when a type was chosen (or the window was not
// the city), 0 when there was nothing to cancel.
int32_t uiCancelConstruction();
// The tile under the mouse into map_view's over_ptr, over_x and over_y (0 when none).
void uiUpdateMouseTile();
