// ui_legion.cpp: the legion orders (least forms: the map press never picks a legion; the
// target window only moves the view from the minimap and gives way on a right release).
#include "ui/ui_legion.h"

#include "engine/sys.h"
#include "ui/side.h"
#include "ui/ui_window.h"
#include "ui/warn.h"

int32_t selected_legion;

int32_t uiLegionPick() { return 0; }

void uiHandleLegionTarget() {
  if (!sidebar_collapsed) {
    sideMinimapHover();
    if (sideMinimapClick(1))
      return;
  }
  if (mouse_right_released) {
    window_id = WINDOW_CITY;
    warnResetSlots();
    full_redraw = 1;
  }
}
