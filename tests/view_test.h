// view_test.h: where the city view puts a tile on screen, for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include "gfx_test.h"
#include "map/map.h"
#include "ui/side.h"
#include "view/view.h"

namespace viewt {

// The city window's layout at the current screen size with the side panel expanded, the view's
// grid in the first orientation and the camera clamped where a started map put it, as the game
// has them after a map starts.
inline void layOutExpandedCity() {
  sideSetPositions();
  viewLayoutSidebarExpanded();
  viewBuildGrid(0);
  viewClampCamera();
  view_camera_column = map_view.camera_x;
  view_camera_row = map_view.camera_y;
}

// The corner of the tile's image box on screen for the current camera.
inline void tileCorner(int x, int y, int* sx, int* sy) {
  ASSERT_EQ(viewFindGridOffset(mapOffset(x, y)), 1);
  *sx = view_origin_x + 60 * (map_query_x - map_view.camera_x) - ((map_query_y & 1) ? 30 : 0);
  *sy = view_origin_y + 15 * (map_query_y - map_view.camera_y) - 15;
}

// The pixel at the middle of the tile's diamond.
inline uint16_t centreOf(const gfxt::Surface& surface, int x, int y) {
  int sx = 0, sy = 0;
  tileCorner(x, y, &sx, &sy);
  return surface.at(sx + 29, sy + 15);
}

} // namespace viewt
