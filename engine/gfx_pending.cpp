// gfx_pending.cpp: least forms of routines that other modules own and that image loading and
// drawing call, until those modules provide them; delete each one when its owner lands.
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/gfx_pending.h"
#include "engine/sys_display.h"

// Display: presenting belongs to the display code; nothing to show without it.
void gfxPresent(int32_t) {}

// Display: the loading text belongs to the display code (it writes onto the screen itself).
void sysShowLoadingText(const char*) {}

// Text: no game text loaded; every item is empty.
const char* text_current = "";
void txtGet(int32_t, int32_t) { text_current = ""; }

// Screens: the current window, and the loading pictures of the front-end screens.
uint8_t window_id = 0;

void frontDrawLoadingPicture(int32_t step) {
  if (step < 0 || step > 3)
    return;
  if (step == 0)
    gfxClearScreen();
  gfxDrawImage(image_groups[IMAGE_GROUP_LOADING] + step, screen_offset_x, screen_offset_y);
}
