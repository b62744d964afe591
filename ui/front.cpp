// front.cpp: the front-end screens' services (the timed picture is a least form: it opens its
// window only).
#include "ui/front.h"

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "ui/ui_window.h"

void frontShowPicture(int32_t, int32_t, int32_t) {
  window_id = WINDOW_TIMED_PICTURE;
  full_redraw = 1;
}

void frontDrawLoadingPicture(int32_t step) {
  if (step < 0 || step > 3)
    return;
  if (step == 0)
    gfxClearScreen();
  gfxDrawImage(image_groups[IMAGE_GROUP_LOADING] + step, screen_offset_x, screen_offset_y);
}
