// gfx_display.h: the screen size and the screen-copy scratch buffer of the display.
#pragma once

#include <cstdint>

extern int32_t screen_width;        // pixels of the game screen
extern int32_t screen_height;
// screen_width x screen_height x 2 bytes of scratch memory, owned by the display; null until
// the graphics are loaded.
extern uint8_t* screen_copy_buffer;
