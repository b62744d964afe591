// view_city.cpp: the city frame in its order of layers, the close-up of a portrait, the ground
// layer of every visible cell and the animated water it steps in the map.
#include "view/view.h"

#include "engine/gfx.h"
#include "engine/sys.h"
#include "map/bld.h"
#include "map/map.h"
#include "ui/ui_construction.h"
#include "view/amb.h"
#include "view/ghost.h"
#include "view/ovl.h"
#include "view/view_local.h"

int32_t view_draw_row, view_draw_column, view_draw_cell;
int32_t water_anim_last_ms;
int32_t water_anim_step;
int32_t drag_start_screen_x, drag_start_screen_y;

constexpr int32_t WATER_ANIM_IMAGES = 6;   // the open water images from group 5's first
constexpr int32_t WATER_ANIM_PERIOD_MS = 60; // water steps once it is more than this old

// ============================================================================
// Footprints
// ============================================================================

int viewFootprintOffset(int32_t size_code, int32_t* dx, int32_t* dy) {
  const int32_t k = viewSizeStep(size_code);
  if (k < 0)
    return 0;
  *dx = 30 * k;
  *dy = -15 * k;
  return 1;
}

int32_t viewSizeStep(int32_t size_code) {
  switch (size_code) {
  case 0: return 0;
  case MAP_BIT_SIZE_2X2: return 1;
  case MAP_BIT_SIZE_3X3: return 2;
  case MAP_BIT_SIZE_4X4: return 3;
  case MAP_BIT_SIZE_5X5: return 4;
  default: return -1;
  }
}

// ============================================================================
// The frame
// ============================================================================

static void viewClipToView() {
  clip_left = view_left_x;
  clip_top = view_top_y;
  clip_right = view_right_x;
  clip_bottom = view_bottom_y;
}

static void viewClipToScreen() {
  clip_left = 0;
  clip_top = 0;
  clip_right = screen_width;
  clip_bottom = screen_height;
}

void viewDrawCity(int32_t camera_column, int32_t camera_row, int32_t map_start) {
  (void)map_start;
  view_camera_column = camera_column;
  view_camera_row = camera_row;
  viewClipToView();
  // At most one water image per 61 ms whatever the frame rate; a clock that went back restarts.
  water_anim_step = 0;
  const int32_t since = static_cast<int32_t>(now_ms) - water_anim_last_ms;
  if (since > WATER_ANIM_PERIOD_MS || since < 0) {
    water_anim_last_ms = static_cast<int32_t>(now_ms);
    water_anim_step = 1;
  }
  if (map_style == OVERLAY_NONE) {
    viewDrawGround();
    viewDrawBuildingsAndFigures(0);
    ghostDraw();
    viewDrawLateFigures(0);
  } else {
    ovlDrawGround();
    ovlDrawTops();
    ghostDraw();
    viewDrawLateFigures(VIEW_FIGURE_MODE_OVERLAY);
  }
  viewDebugDrawGrid();
  viewClipToScreen();
}

void viewDrawCityCloseUp(int32_t camera_column, int32_t camera_row, int32_t map_start, int32_t figure_id) {
  (void)map_start;
  view_camera_column = camera_column;
  view_camera_row = camera_row;
  viewClipToView();
  viewDrawGround();
  viewDrawBuildingsAndFigures(figure_id);
  viewDrawLateFigures(0);
  viewClipToScreen();
}

// ============================================================================
// The ground layer
// ============================================================================

// The ambient sounds' part of the view for the traversal's column index.
static int32_t viewAmbientPart(int32_t index) {
  if (index < 4)
    return 0;
  return index >= view_tiles_across + 3 ? 4 : 2;
}

static void viewDrawGroundCell(int32_t value, int32_t x, int32_t y, int32_t index, int32_t drag_start) {
  if (value == drag_start) {
    drag_start_screen_x = x;
    drag_start_screen_y = y;
  }
  if (viewCellIsVoid(value)) {
    gfxDrawImage(value - VIEW_VOID, x, y);
    return;
  }
  const int32_t g = value;
  if (!(map_edge[g] & EDGE_DRAW_TILE))
    return; // drawn from its footprint's draw tile
  const int32_t id = map_building_id[g];
  if (id != 0) {
    if (bldIdValid(id) && buildings[id].undo_mark)
      tint_mask = VIEW_TINT_RED;
    ambCountBuilding(id, viewAmbientPart(index));
  }
  int32_t image = map_image_id[g];
  if (map_terrain[g] & TERRAIN_PARK)
    ambCountPark();
  if (map_bitfields[g] & MAP_BIT_PLANNED)
    image = image_groups[20];
  const int32_t code = map_bitfields[g] & MAP_BIT_SIZE_MASK;
  if (code == 0) {
    const int32_t w0 = image_groups[5];
    if (water_anim_step && image >= w0 && image < w0 + WATER_ANIM_IMAGES) {
      image = image == w0 + WATER_ANIM_IMAGES - 1 ? w0 : image + 1;
      map_image_id[g] = static_cast<int16_t>(image);
    }
    gfxDrawImage(image, x, y);
  } else {
    int32_t dx, dy;
    if (viewFootprintOffset(code, &dx, &dy))
      gfxDrawImage(image, x + dx, y + dy);
  }
  tint_mask = 0;
}

void viewDrawGround() {
  // The tile where the construction drag began: its screen position is noted for the preview.
  const int32_t drag_start = construction_start_offset;
  viewEachRow([&](int32_t row, int32_t y, int32_t first_x) {
    viewEachCell(row, y, first_x, [&](int32_t value, int32_t x, int32_t cell_y, int32_t index) {
      viewDrawGroundCell(value, x, cell_y, index, drag_start);
    });
  });
}
