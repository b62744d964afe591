// sys_display.h: pause and foreground, resolution changes and the screen-sized buffers, the
// elapsed-time clock, available memory and the loading text.
#pragma once

#include <cstdint>

// Logs "OK :Paused.  ", suspends the loop (it only waits for messages) and invalidates the window.
void sysPause();
// Resumes the loop when the main window is in the foreground.
void sysCheckForeground();
// 1, 2 or 3 (640x480, 800x600, 1024x768): the setting, the screen globals, the window's size.
void sysSetResolution(int32_t n);
// After a resolution change: side panel positions, the screen copy buffer, the view layout.
void sysResizeBuffers();
uint32_t sysElapsedMs();          // milliseconds since the previous call
uint64_t sysAvailableMemory();    // available physical memory in bytes
// A line of text in a box in the middle of the screen while the graphics load; an empty text
// shows nothing.
void sysShowLoadingText(const char* text);
