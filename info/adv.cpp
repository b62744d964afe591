// adv.cpp: the advisors (least form: the window opens on the advisor, drawing nothing yet).
#include "info/adv.h"

#include "ui/ui_window.h"

int32_t advisor_current;

void advOpen() {
  if (button_param1 < 1 || button_param1 > 12)
    return;
  advisor_current = button_param1;
  window_id = WINDOW_ADVISORS;
  full_redraw = 1;
}
