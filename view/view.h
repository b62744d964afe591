// view.h: the city view's state and camera services: orientation, centring, clamping, layout
// per side panel state, bookmarks, scrolling.
#pragma once

#include <cstdint>

extern int32_t view_orientation; // 0, 2, 4 or 6; saved with the game
extern int32_t late_figure_step; // five-step counter of the late figure pass

struct camera_bookmark {
  int32_t x; // camera x; below 0 the bookmark is unset
  int32_t y;
};
constexpr int CAMERA_BOOKMARK_COUNT = 4;
extern camera_bookmark camera_bookmarks[CAMERA_BOOKMARK_COUNT];

// ---- view.cpp ----
void viewCentreOn(int32_t grid_offset); // centres the camera on the tile and clamps it
void viewClampCamera();                 // keeps the camera inside the map diamond
void viewLayoutSidebarCollapsed();      // city view geometry for screen_width, panel collapsed
void viewLayoutSidebarExpanded();       // the same with the panel expanded
void viewClearBookmarks();              // marks the four bookmarks unset
void viewScroll(int32_t direction);     // one camera step in screen direction 0..7; 8 none
void viewDrawCityAtCamera();            // draws the city at the camera (least form: nothing yet)
