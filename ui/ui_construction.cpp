// ui_construction.cpp: the construction mouse of the city window.
#include "ui/ui_construction.h"

#include "editor/ed.h"
#include "engine/sys_settings.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "ui/ui_window.h"

int32_t construction_start_x = 0, construction_start_y = 0;
int32_t construction_end_x = 0, construction_end_y = 0;

void uiConstructionPress(int32_t x, int32_t y) {
  if (settings.paused || x < 0 || !mapInside(x, y))
    return;
  construction_start_x = construction_end_x = x;
  construction_start_y = construction_end_y = y;
  if (!undoBegin())
    return;
  building_in_progress = 1;
  switch (construction_type) {
  case BUILDING_ROAD: routeFloodConstruction(x, y, 0); break;
  case BUILDING_WALL: routeFloodWallConstruction(x, y); break;
  case BUILDING_AQUADUCT:
  case BUILDING_RESERVOIR_PAIR: routeFloodConstruction(x, y, 1); break;
  default: break;
  }
}

void uiConstructionDrag(int32_t x, int32_t y) {
  if (building_in_progress != 1 || x < 0 || !mapInside(x, y))
    return;
  construction_end_x = x;
  construction_end_y = y;
  map_view.drag_over_ptr = mapOffset(x, y);
  if (!editor_mode)
    conPreviewCost(construction_start_x, construction_start_y, x, y, construction_type);
}

void uiConstructionRelease(int32_t x, int32_t y) {
  if (building_in_progress != 1)
    return;
  building_in_progress = 0;
  if (x >= 0 && mapInside(x, y)) {
    construction_end_x = x;
    construction_end_y = y;
  }
  // The construction sound (effect 4) comes with the sound effects.
  conPlace(city_index, map_view.map_rotation, construction_start_x, construction_start_y, construction_end_x,
           construction_end_y, construction_type);
}

int32_t uiCancelConstruction() {
  const int32_t cancelled = window_id != WINDOW_CITY || construction_type != 0;
  // The line and area plans were written into the live grids; a cancelled drag takes them off.
  if (building_in_progress == 1)
    conCancelPlan(construction_type);
  window_id = WINDOW_CITY;
  construction_type = 0;
  building_in_progress = 0;
  construction_start_x = construction_start_y = construction_end_x = construction_end_y = 0;
  full_redraw = 1;
  return cancelled;
}

// The tile under the mouse comes from the view grid, which is not built yet: no tile lies under
// the mouse so far.
void uiUpdateMouseTile() {
  map_view.over_ptr = 0;
  map_view.over_x = 0;
  map_view.over_y = 0;
}
