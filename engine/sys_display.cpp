// sys_display.cpp: pause and foreground, resolution changes and the screen-sized buffers, the
// elapsed-time clock and the loading text.
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_local.h"
#include "engine/sys_settings.h"
#include "ui/side.h"
#include "view/view.h"

// Keeps the picture size, the window and the screen-sized buffers in step, and holds the flag that
// makes the message loop wait. A change of resolution passes through sysSetResolution, which sets
// the globals before it measures the window from them; sysResizeBuffers then depends on those new
// sizes. A value other than 2 or 3 falls back to 640x480.
void sysSetScreenGlobals(int32_t resolution) {
  if (resolution == 2)
    gfxSetScreenSize(800, 600);
  else if (resolution == 3)
    gfxSetScreenSize(1024, 768);
  else
    gfxSetScreenSize(640, 480);
}

void sysPause() {
  logWrite("OK :Paused.  ");
  app_suspended = 1;
  platInvalidateWindow(main_window, 1);
}

void sysCheckForeground() {
  // The window is tested first, so a destroyed window, 0, cannot match a foreground query that
  // also gives 0.
  if (main_window && platGetForegroundWindow() == main_window)
    app_suspended = 0;
}

void sysSetResolution(int32_t n) {
  if (n < 1 || n > 3)
    return;
  settings.resolution = n;
  sysSetScreenGlobals(n);
  // Centres the picture on the desktop: 640 on a 1024 desktop gives 192. It is negative if the
  // desktop is smaller.
  window_x = (desktop_width - screen_width) / 2;
  window_y = (desktop_height - screen_height) / 2;
  plat_rect outer = {0, 0, screen_width, screen_height};
  platAdjustWindowRect(&outer, platGetWindowStyle(main_window));
  // Only the size changes here. The adjusted rectangle can start at negative coordinates, so width
  // and height are differences rather than right and bottom.
  platSetWindowPos(main_window, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   PLAT_POS_NOMOVE | PLAT_POS_NOZORDER | PLAT_POS_NOACTIVATE);
  platSetWindowPos(main_window, 0, 0, 0, 0,
                   PLAT_POS_NOMOVE | PLAT_POS_NOSIZE | PLAT_POS_NOACTIVATE | PLAT_POS_NOTOPMOST);
  platUpdateWindow(main_window);
  platSetFocus(main_window);
}

void sysResizeBuffers() {
  sideSetPositions();
  if (!gfxAllocScreenCopyBuffer())
    logWrite("ERR:Could not allocate the screen copy buffer.");
  if (sidebar_collapsed == 1)
    viewLayoutSidebarCollapsed();
  else
    viewLayoutSidebarExpanded();
  viewClampCamera();
}

uint32_t sysElapsedMs() {
  uint32_t now = platTimeMs();
  // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  uint32_t elapsed = now - elapsed_last_ms;
  elapsed_last_ms = now;
  return elapsed;
}

uint64_t sysAvailableMemory() { return platAvailableMemory(); }

void sysShowLoadingText(const char* text) {
  if (!text || !*text)
    return;
  int32_t tw = 0, th = 0;
  platScreenTextExtent(text, &tw, &th);
  int32_t y = (screen_height - th) / 2;
  if (screen_height != desktop_height)
    y -= 24;
  int32_t x = (screen_width - tw) / 2;
  if (back_buffer) {
    // One pixel larger on every side than the fill that follows, so a thin frame remains visible.
    gfxFillRect(x - 51, y - 21, tw + 102, th + 42, 0x30E2);
    gfxFillRect(x - 50, y - 20, tw + 100, th + 40, 0xFFFF);
  }
  // On the box wherever the window stands: its client area's place on the screen.
  platScreenTextOut(client_rect.left + x, client_rect.top + y, text);
}
