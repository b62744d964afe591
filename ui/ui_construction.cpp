// ui_construction.cpp: the construction mouse of the city window: the tile under the mouse, the
// press, drag, release and cancel of a construction, and the clear-land answers.
#include "ui/ui_construction.h"

#include "editor/ed.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "ui/ui_popup.h"
#include "ui/ui_window.h"
#include "view/view.h"

int32_t drag_start_x = 0, drag_start_y = 0;
int32_t drag_end_x = 0, drag_end_y = 0;
int32_t construction_start_offset = 0;
int32_t elevation_click_level = 0;

// The editor's tools whose drag plans as the game's constructions do (road, native buildings).
static int uiEditorToolPlans(int32_t type) {
  return type == BUILDING_ROAD || type == BUILDING_NATIVE_HUT || type == BUILDING_NATIVE_MEETING ||
         type == BUILDING_NATIVE_CROPS;
}

void uiUpdateMouseTile() {
  map_view.over_ptr = viewPickTile();
  map_view.over_x = 0;
  map_view.over_y = 0;
  if (!map_view.over_ptr)
    return;
  const int32_t d = map_view.over_ptr - map_view.map_start;
  map_view.over_x = d % MAP_GRID_SIZE;
  map_view.over_y = d / MAP_GRID_SIZE;
}

void uiConstructionPress(int32_t x, int32_t y) {
  if (settings.paused || x < 0 || !mapInside(x, y))
    return;
  drag_start_x = drag_end_x = x;
  drag_start_y = drag_end_y = y;
  construction_start_offset = mapOffset(x, y);
  elevation_click_level = map_elevation[construction_start_offset];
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
  // The editor's tools act in every frame the button is held, this first one too, so that a
  // click alone paints or places.
  if (editor_mode && !uiEditorToolPlans(construction_type))
    edApplyTool(x, y);
}

void uiConstructionDrag(int32_t x, int32_t y) {
  // The city window routes a held left button here first: a right click meanwhile cancels.
  if (building_in_progress == 1 && mouse_right_released) {
    uiCancelConstruction();
    return;
  }
  if (building_in_progress != 1 || x < 0 || !mapInside(x, y))
    return;
  map_view.drag_over_ptr = mapOffset(x, y);
  drag_end_x = x;
  drag_end_y = y;
  if (!editor_mode || uiEditorToolPlans(construction_type))
    conPreviewCost(drag_start_x, drag_start_y, x, y, construction_type);
  else
    edApplyTool(x, y);
}

void uiConstructionRelease(int32_t x, int32_t y) {
  (void)y;
  if (editor_mode) {
    routeBuildWaterGrid();
    if (edIsElevationTool(construction_type)) {
      edElevationDone();
      building_in_progress = 0;
      return;
    }
  }
  if (building_in_progress != 1)
    return;
  building_in_progress = 0;
  if (x < 0) // released off the map: the plan ends where the drag last was
    map_view.over_ptr = map_view.drag_over_ptr;
  if (construction_type > 0)
    sndRestartEffect(SOUND_BUILD1);
  if (editor_mode && edIsTool(construction_type))
    return; // the tool did its work while the button was held
  conPlace(city_index, map_view.map_rotation, drag_start_x, drag_start_y, drag_end_x, drag_end_y, construction_type);
}

int32_t uiCancelConstruction() {
  const int32_t cancelled = window_id != WINDOW_CITY || construction_type != 0;
  // The line and area plans were written into the live grids; a cancelled drag takes them off.
  if (building_in_progress == 1)
    conCancelPlan(construction_type);
  window_id = WINDOW_CITY;
  construction_type = 0;
  building_in_progress = 0;
  drag_start_x = drag_start_y = drag_end_x = drag_end_y = 0;
  full_redraw = 1;
  return cancelled;
}

void uiClearLandFortAnswer() {
  clear_land_fort_answer = popup_result == 1 ? 1 : -1;
  conClearLandAfterAnswer();
}

void uiClearLandBridgeAnswer() {
  clear_land_bridge_answer = popup_result == 1 ? 1 : -1;
  conClearLandAfterAnswer();
}
