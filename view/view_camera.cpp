// view_camera.cpp: the camera over the view lattice: scrolling, the clamp to the map diamond,
// centring on a tile, the two rotations that keep the centre tile, and the bookmarks.
#include "view/view.h"

#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/map.h"
#include "view/amb.h"

void viewDrawCityAtCamera() { viewDrawCity(map_view.camera_x, map_view.camera_y, map_view.map_start); }

// Camera steps by screen direction 0..7: one column is 60 pixels, four rows are 60 pixels.
static const int32_t scroll_steps[8][2] = {
    {0, -4}, {1, -4}, {1, 0}, {1, 4}, {0, 4}, {-1, 4}, {-1, 0}, {-1, -4},
};

void viewScroll(int32_t direction) {
  if (direction == 8)
    return;
  if (direction >= 0 && direction < 8) {
    map_view.camera_x += scroll_steps[direction][0];
    map_view.camera_y += scroll_steps[direction][1];
  }
  ambHalveCounts();
  viewClampCamera();
}

int32_t viewClampCamera() {
  const int32_t a = (165 - map_view.map_width) / 2;
  if (map_view.camera_x < a - 1)
    map_view.camera_x = a - 1;
  // Second, so that it wins when the view is wider than the map.
  if (map_view.camera_x + view_tiles_across > 165 - a)
    map_view.camera_x = 165 - a - view_tiles_across;
  const int32_t b = (323 - 2 * map_view.map_height) / 2;
  if (map_view.camera_y < b)
    map_view.camera_y = b;
  if (map_view.camera_y + view_rows_down > 327 - b)
    map_view.camera_y = 327 - b - view_rows_down;
  map_view.camera_y &= ~1;
  return map_view.camera_y;
}

void viewCentreOn(int32_t grid_offset) {
  if (!viewFindGridOffset(static_cast<int16_t>(grid_offset)))
    return; // not a tile of the map: the view stays where it is
  map_view.camera_x = map_query_x - view_tiles_across / 2;
  map_view.camera_y = (map_query_y - view_rows_down / 2) & ~1;
  mouse_at_edge = 1;
  viewClampCamera();
}

// Turns to the new orientation keeping the tile in the middle of the view where there is one;
// counterclockwise and clockwise turns correct the camera differently into orientations 0 and 4.
static void viewRotateTo(int32_t orientation, int counterclockwise) {
  const int32_t centre =
      viewCellAt(map_view.camera_x + view_tiles_across / 2, map_view.camera_y + view_rows_down / 2);
  view_orientation = orientation;
  viewBuildGrid(orientation);
  if (viewCellIsVoid(centre) || !viewFindGridOffset(centre))
    return;
  map_view.camera_x = map_query_x - view_tiles_across / 2;
  map_view.camera_y = map_query_y - view_rows_down / 2;
  if (orientation == 0 || orientation == 4) {
    if (counterclockwise)
      map_view.camera_x += 1;
    else
      map_view.camera_y += 2;
  }
}

void viewRotateCounterclockwise() { viewRotateTo(view_orientation >= 6 ? 0 : view_orientation + 2, 1); }

void viewRotateClockwise() { viewRotateTo(view_orientation <= 0 ? 6 : view_orientation - 2, 0); }

void viewClearBookmarks() {
  for (camera_bookmark& b : camera_bookmarks)
    b = {-1, -1};
}
