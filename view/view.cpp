// view.cpp: the city view's saved state: the orientation, the camera bookmarks and the late
// figure pass counter.
#include "view/view.h"

int32_t view_orientation = 0;
int32_t late_figure_step;
camera_bookmark camera_bookmarks[CAMERA_BOOKMARK_COUNT] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
