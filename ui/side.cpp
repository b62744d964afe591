// side.cpp: the side panel and the top bar (least forms: nothing is drawn yet; the view turns).
#include "ui/side.h"

#include "engine/sys_settings.h"
#include "map/undo.h"
#include "map/con_line.h"
#include "map/map_terrain.h"
#include "ui/ui_window.h"
#include "ui/warn.h"
#include "view/view.h"

uint8_t sidebar_collapsed;

void sideSetPositions() {}
void sideDrawTopBar(int) {}
void sideDrawMessageCount(int) {}
void sideUndoButton() {
  undoPerform();
  full_redraw = 1;
}

void sideRotateView() {
  if (button_param1 == 1)
    viewRotateClockwise();
  else
    viewRotateCounterclockwise();
  map_view.map_rotation = view_orientation;
  viewClampCamera();
  warnShow(1, 0, 0);
  rotation_last_step = button_param1 == 1 ? 1 : 0;
  mapRefreshAll();
  full_redraw = 1;
}
