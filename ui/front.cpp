// front.cpp: the front-end screens (least form: the timed picture opens its window only).
#include "ui/front.h"

#include "ui/ui_window.h"

void frontShowPicture(int32_t, int32_t, int32_t) {
  window_id = WINDOW_TIMED_PICTURE;
  full_redraw = 1;
}
