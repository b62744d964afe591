// help.cpp: the message and help window (least forms: no topic opens yet, so the window is
// never entered; its routines draw nothing and a right release leaves it).
#include "ui/help.h"

#include "engine/sys.h"
#include "ui/ui_window.h"

uint8_t help_return_window;
int32_t help_has_video;

void helpOpenTopic(int32_t, int32_t) {}

void helpClose() {
  help_has_video = 0;
  window_id = help_return_window;
  full_redraw = 1;
}

void helpDrawWindow() {}
void helpDrawButtons() {}

void helpHandleMouse() {
  if (mouse_right_released)
    helpClose();
}
