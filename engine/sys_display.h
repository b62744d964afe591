// sys_display.h: display routines of the start-up and window code used while loading.
#pragma once

// A line of text in a box in the middle of the screen while the graphics load; an empty text
// shows nothing.
void sysShowLoadingText(const char* text);
