// ui_construction.h: the mouse control of construction in the city window: the tile under the
// mouse, the press that starts a construction, the drag that plans it, the release that places
// it, the cancel, and the answers to the clear-land questions.
#pragma once

#include <cstdint>

// The construction drag; all 0 while none is under way.
extern int32_t drag_start_x, drag_start_y; // tile of the press (map coordinates)
extern int32_t drag_end_x, drag_end_y;     // tile of the last drag frame
extern int32_t construction_start_offset;  // grid offset of the press tile; its screen position is noted by the ground layer
extern int32_t elevation_click_level;      // map_elevation of the press tile (the editor's raise and lower compare with it)

// ---- ui_construction.cpp ----
// The press, drag and release take the tile under the mouse (map_view.over_x, over_y as the
// city window's routing passes it); a position over no tile is passed as x below 0.

// The tile under the mouse from the view lattice into map_view's over_ptr, over_x and over_y
// (all 0 when the mouse is over no tile); every frame of the city window before the map.
void uiUpdateMouseTile();
// Left press on the map: start and end tile become the tile and the undo capture begins; the drag
// starts only when the capture accepts the press (nothing happens off the map or while paused).
// Line constructions prepare their route flood from the start tile.
void uiConstructionPress(int32_t x, int32_t y);
// Left button held: the end tile follows the mouse and the plan is recomputed (its marks, cost
// and plan_drawn) every frame. A right click during the drag cancels it as uiCancelConstruction.
void uiConstructionDrag(int32_t x, int32_t y);
// Left release: the build sound, then the placement from the start tile to the end tile of the
// last drag frame (the release position itself is not used; over no tile, the tile last dragged
// over stands in for the mouse tile). The type stays chosen.
void uiConstructionRelease(int32_t x, int32_t y);
// Right click: the chosen type and any drag are dropped (a plan written into the map is taken
// off again); back to the city window with a full redraw. 1 when a type was chosen (or the window
// was not the city), 0 when there was nothing to cancel.
int32_t uiCancelConstruction();
// Popup callbacks of the two clear-land questions: the answer (1 yes, -1 otherwise) is stored and
// the saved rectangle is cleared as it says.
void uiClearLandFortAnswer();
void uiClearLandBridgeAnswer();
