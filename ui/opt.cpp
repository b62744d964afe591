// opt.cpp: the options dialogs' services. The game speed step is whole; the keep-resolution
// prompt is a least form (its window does not exist yet, so a new resolution is kept).
#include "ui/opt.h"

#include "editor/ed.h"
#include "engine/sys_settings.h"
#include "ui/ui_window.h"

void optCheckResolution() {}

void optGameSpeedStep() {
  if (editor_mode)
    return;
  int32_t speed = settings.game_speed;
  speed += button_param1 == 1 ? -10 : 10;
  if (speed < 10)
    speed = 10;
  if (speed > 100)
    speed = 100;
  settings.game_speed = speed;
  full_redraw = 1;
}
