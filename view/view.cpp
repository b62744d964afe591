// view.cpp: the city view's state and camera services (least forms: the camera moves to what it
// is given and is not clamped; the layouts and scrolling change nothing yet).
#include "view/view.h"

#include "engine/sys_settings.h"

int32_t view_orientation = 0;
int32_t late_figure_step;
camera_bookmark camera_bookmarks[CAMERA_BOOKMARK_COUNT] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};

void viewCentreOn(int32_t grid_offset) {
  map_view.camera_x = grid_offset % 162;
  map_view.camera_y = grid_offset / 162;
}

void viewClampCamera() {}
void viewLayoutSidebarCollapsed() {}
void viewLayoutSidebarExpanded() {}

void viewClearBookmarks() {
  for (camera_bookmark& b : camera_bookmarks)
    b = {-1, -1};
}

void viewScroll(int32_t) {}
void viewDrawCityAtCamera() {}
