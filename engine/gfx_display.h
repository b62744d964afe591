// gfx_display.h: the display: primary and back surface, full screen or windowed, pixel layout,
// lost surfaces, and presenting the back buffer.
#pragma once

#include <cstdint>

#include "engine/gfx.h" // the screen globals this display sets
#include "platform/plat.h"

extern int32_t dd_object;           // 1 while the display object exists (kept across restarts)
extern plat_surface* dd_front;      // the primary surface
extern plat_surface* dd_back;       // the back surface: surface_width x surface_height, system memory
extern plat_clipper* dd_clipper;    // windowed only: clips the front surface to the window
extern int32_t display_started;     // 1 from a successful gfxBegin until gfxEnd
extern int32_t gfx_restarting;      // 1 while the display is rebuilt: nothing is presented
extern uint8_t present_forced;      // the next present happens at once
extern int32_t present_wait_ms;     // milliseconds gathered since the last present
extern uint32_t elapsed_last_ms;    // clock at the previous sysElapsedMs
extern plat_rect client_rect;       // screen rectangle of the client area (the screen in full screen)
extern int32_t window_x, window_y;  // window position in windowed mode
extern int32_t desktop_width, desktop_height; // the desktop (or display mode) size

constexpr int PRESENT_INTERVAL_MS = 50; // an unforced present waits this long after the last

// ---- gfx_display.cpp ----

// The display object and both surfaces; 1 when they stand.
int gfxBegin();
// Releases the surfaces and, with release_object, the display object too.
void gfxEnd(int release_object);
// gfxEnd without the flag, gfxBegin, clear; 1 on success (then app_active and full_redraw are 1).
// On failure gfx_restarting stays 1 until a caller clears it.
int gfxRestart();
// The display object, cooperative level, window style and display mode or window placement.
int gfxDirectDrawStart();
// Primary and back surface, clipper, pixel layout; back_buffer points at the back surface.
int gfxCreateSurfaces();
plat_surface* gfxCreateOffscreen(int32_t width, int32_t height, int system_memory);
int gfxReleaseSurfaces(int release_object);
int gfxClearSurfaces();
// 1 when both surfaces were restored.
int gfxRestoreSurfaces();
// Copies the back buffer to the screen when 50 ms have gathered, or at once when forced.
void gfxPresent(int forced);
// 1-based position of a display result in the list of known results; 100 for any other.
int32_t gfxDirectDrawErrorIndex(plat_result result);
