// ui_window.cpp: the window manager's state and its per-frame routines (least forms: the windows
// themselves are not drawn yet; the background request is taken so the frame goes on, and the
// city window scrolls the view at the screen edges and by the arrow keys).
#include "ui/ui_window.h"

#include "engine/sys.h"
#include "map/con.h"
#include "view/view.h"

uint8_t window_id;
uint8_t full_redraw;
uint8_t redraw;
int32_t button_param1;
int32_t button_param2;

void uiDrawWindowBackground(int force) {
  if (force == 1 || full_redraw)
    full_redraw = 0;
}

void uiDrawWindowForeground() {}

void uiHandleWindowMouse() {
  construction_fits = 0; // the preview of this frame marks it again
  if (window_id == WINDOW_CITY)
    viewScroll(sysScrollDirection());
}

void uiCloseToCity() {
  window_id = WINDOW_CITY;
  full_redraw = 1;
}
