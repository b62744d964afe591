// gfx_display.cpp: the display's screen globals.
#include "engine/gfx_display.h"

int32_t screen_width = 0;
int32_t screen_height = 0;
uint8_t* screen_copy_buffer = nullptr;
