// ui_legion.cpp: the legion orders given on the city map: a press on a soldier picks its legion,
// the next press on the map sends it there (or home when the tile is its own fort).
#include "ui/ui_legion.h"

#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "ui/side.h"
#include "ui/ui_construction.h"
#include "ui/ui_window.h"
#include "ui/warn.h"
#include "view/view.h"

int32_t selected_legion;

int32_t uiLegionPick() {
  if (map_view.over_ptr == 0)
    return 0;
  const int32_t legion = figSoldierFormationAt(map_view.over_ptr);
  if (!formIdValid(legion) || formations[legion].at_distant_battle)
    return 0;
  selected_legion = legion;
  window_id = WINDOW_LEGION_TARGET;
  full_redraw = 1;
  return 1;
}

void uiLegionOrder() {
  if (map_view.over_ptr == 0) {
    uiCloseToCity();
    return;
  }
  if (!formIdValid(selected_legion)) {
    uiCloseToCity();
    return;
  }
  const formation& legion = formations[selected_legion];
  if (legion.at_distant_battle || legion.wrath_timer != 0)
    return;
  if (milFortFormationAt(map_view.over_ptr) == selected_legion) {
    formLegionReturnToFort(selected_legion);
  } else {
    formLegionMoveTo(map_view.over_x, map_view.over_y, selected_legion);
    sndStreamStart("wavs\\cohort5.wav", 1, 0);
  }
  uiCloseToCity();
}

void uiHandleLegionTarget() {
  uiUpdateMouseTile();
  if (!sidebar_collapsed) {
    sideMinimapHover();
    if (sideMinimapClick(1))
      return;
  }
  viewScroll(sysScrollDirection());
  if (mouse_right_released) {
    window_id = WINDOW_CITY;
    warnResetSlots();
    full_redraw = 1;
    return;
  }
  uiUpdateMouseTile();
  if (mouse_left_pressed)
    uiLegionOrder();
}
