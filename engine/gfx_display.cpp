// gfx_display.cpp: starting and stopping the display, its surfaces and pixel layout, and the present.
#include "engine/gfx_display.h"

#include <algorithm>
#include <iterator>

#include "engine/gfx.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_local.h"
#include "engine/sys_settings.h"
#include "ui/ui_window.h"
#include "ui/warn.h"

// Brings the display up and down and copies finished frames to the screen. gfxBegin sets the mode
// or window through gfxDirectDrawStart and then has gfxCreateSurfaces make the surfaces, publish
// back_buffer and detect the pixel layout; gfxEnd undoes this, and gfxRestart runs both while
// keeping the display object. Drawing goes into the back surface, and gfxPresent copies it to the
// front one. The surface pointers, dd_object, display_started and gfx_restarting record how far
// the display has come, and releasing depends on them. The screen and surface sizes must be set
// before gfxBegin.
int32_t dd_object;
plat_surface* dd_front;
plat_surface* dd_back;
plat_clipper* dd_clipper;
int32_t display_started;
// While this is 1, gfxPresent returns at once, so no frame is copied between the release of the
// old surfaces and the creation of new ones. It is cleared only after a successful restart.
int32_t gfx_restarting;
// A one-shot request: when nonzero, the next gfxPresent skips the wait for the interval and clears
// it.
uint8_t present_forced;
// Milliseconds gathered since the last present, compared with PRESENT_INTERVAL_MS.
int32_t present_wait_ms;
uint32_t elapsed_last_ms;
// In full screen this is the part of the back surface that gfxPresent shows; in a window it is the
// target area on the front surface.
plat_rect client_rect;
int32_t window_x, window_y;
int32_t desktop_width, desktop_height;

// The known display results in ascending order; a number c stands for 0x8876xxxx with low bits c.
static constexpr plat_result RESULT_E_FAIL = PLAT_E_FAIL;
static constexpr plat_result RESULT_E_INVALIDARG = PLAT_E_INVALIDARG;
static constexpr plat_result RESULT_E_OUTOFMEMORY = PLAT_E_OUTOFMEMORY;
static constexpr plat_result RESULT_E_NOTIMPL = PLAT_E_NOTIMPL;
#define DD(c) platDisplayError(c)
// The position in this table is the error number that gets logged: DD(5) gives 1 and RESULT_E_FAIL
// gives 6. Adding or removing an entry renumbers all those after it.
static const plat_result display_results[] = {
    DD(5),   DD(10),  DD(20),  DD(40),  DD(55),  RESULT_E_FAIL, DD(90),  DD(95),  DD(100), DD(110),
    DD(120), DD(130), RESULT_E_INVALIDARG, DD(145), DD(150), DD(160), DD(170), DD(180), DD(205), DD(210),
    DD(212), DD(215), DD(220), DD(222), DD(225), DD(230), DD(240), DD(250), DD(255), DD(260),
    DD(280), DD(290), DD(310), DD(316), DD(317), DD(320), DD(330), DD(335), DD(340), DD(350),
    DD(360), RESULT_E_OUTOFMEMORY, DD(380), DD(382), DD(384), DD(387), DD(400), DD(410), DD(420), DD(430),
    DD(435), DD(440), DD(450), DD(460), DD(470), DD(480), DD(490), RESULT_E_NOTIMPL, DD(510), DD(520),
    DD(537), DD(540), DD(560), DD(561), DD(562), DD(563), DD(564), DD(565), DD(566), DD(567),
    DD(568), DD(569), DD(570), DD(571), DD(572), DD(573), DD(574), DD(575), DD(576), DD(577),
    DD(578), DD(579), DD(580), DD(581), DD(582), DD(583), DD(584), DD(585), DD(586), DD(587),
    DD(588), DD(589), DD(590), DD(591), DD(592), DD(620), DD(640), DD(660), DD(680),
};
#undef DD
// Keeps the known results at 1 to 99, so that 100 can stand for a result not in the table.
static_assert(std::size(display_results) == 99);

int32_t gfxDirectDrawErrorIndex(plat_result result) {
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(display_results)); i++)
    if (display_results[i] == result)
      return i + 1;
  return 100;
}

// A failure line carrying a display result shows its error index (the log prints number - 1).
static void logDisplayError(const char* message, plat_result result) {
  logWrite(message, nullptr, gfxDirectDrawErrorIndex(result));
}

// ============================================================================
// Start and stop
// ============================================================================

int gfxRestart() {
  gfx_restarting = 1;
  // The 0 keeps the display object alive, so gfxDirectDrawStart finds dd_object set and does not
  // create it again.
  gfxEnd(0);
  if (!gfxBegin()) {
    logWrite("ERR:gfxBegin failed.");
    return 0;
  }
  gfxClearSurfaces();
  gfx_restarting = 0;
  app_active = 1;
  full_redraw = 1;
  return 1;
}

int gfxBegin() {
  if (!gfxDirectDrawStart()) {
    logWrite("ERR:GFX DirectDraw not enabled.");
    return 0;
  }
  logWrite("OK :GFX DirectDraw enabled.");
  if (!gfxCreateSurfaces()) {
    logWrite("ERR:GFX could't create flipping surface.");
    // display_started is still 0 here and gfxEnd would do nothing, so whatever was created before
    // the failure is released directly, the display object included.
    gfxReleaseSurfaces(1);
    return 0;
  }
  display_started = 1;
  return 1;
}

void gfxEnd(int release_object) {
  // The flag makes a second call, or a call before a successful gfxBegin, do nothing.
  if (display_started) {
    gfxReleaseSurfaces(release_object);
    display_started = 0;
  }
}

// Full screen: tries the mode, then 800x600, then 640x480, re-placing the warning slots each time.
static int setDisplayMode() {
  plat_result r = platDisplaySetMode(surface_width, surface_height, 16);
  // Each pass changes the resolution before the retry, so the sizes passed to platDisplaySetMode
  // are read again. Fallback 2 is tried, then 1; when both fail, r still holds the last error for
  // the log below.
  for (int32_t fallback = 2; r != PLAT_OK && fallback >= 1; fallback--) {
    sysSetResolution(fallback);
    sysResizeBuffers();
    warnResetSlots();
    r = platDisplaySetMode(surface_width, surface_height, 16);
  }
  if (r != PLAT_OK) {
    logDisplayError("ERR:DD SetMode failed err :", r);
    return 0;
  }
  logWrite("OK :DD Set resolution.");
  return 1;
}

int gfxDirectDrawStart() {
  int32_t bits = 16, planes = 1, colours = -1;
  platScreenColours(&bits, &planes, &colours);
  // A colour count of -1 is taken as 16-bit depth whatever the other two values are. Otherwise 8
  // bits on 1 plane gives 8, which rules out a window further down.
  settings.colour_depth = colours == -1 ? 16 : bits * planes;
  platScreenSize(&desktop_width, &desktop_height);
  // A window needs a desktop wider than the game screen; at equal width, such as 800 on 800, full
  // screen is forced. The warning appears only if a window had been asked for.
  if (screen_width >= desktop_width) {
    if (settings.fullscreen == 0)
      warnShow(57, 0, 0);
    settings.fullscreen = 1;
  }
  // A window shares the desktop's colour depth while the back buffer holds 16-bit pixels, so any
  // other depth forces full screen. The test above may already have done so, in which case the
  // warning is not shown twice.
  if (settings.fullscreen == 0 && settings.colour_depth != 16) {
    warnShow(57, 0, 0);
    logWrite("OK :DD 256 cols switching to full screen.");
    settings.fullscreen = 1;
  }
  if (!dd_object) {
    plat_result r = platDisplayCreate();
    if (r != PLAT_OK) {
      logDisplayError("ERR:DD Enable error level:", r);
      return 0;
    }
    // Set before the cooperative level is requested, so that a release after a failure there still
    // knows the object exists.
    dd_object = 1;
    r = platDisplaySetCooperative(main_window, settings.fullscreen);
    if (r != PLAT_OK) {
      logDisplayError("ERR:DD Not setCooperative Level :", r);
      return 0;
    }
    logWrite("OK :DD SetCooperative Level.");
  }
  uint32_t style = platGetWindowStyle(main_window);
  if (settings.fullscreen) {
    style = (style & ~(PLAT_WS_CAPTION | PLAT_WS_THICKFRAME)) | PLAT_WS_POPUP | PLAT_WS_VISIBLE;
    platSetWindowStyle(main_window, style);
    if (!setDisplayMode())
      return 0;
  } else {
    style = (style & ~PLAT_WS_POPUP) | PLAT_WS_OVERLAPPEDWINDOW;
    platSetWindowStyle(main_window, style);
    plat_rect outer = {0, 0, surface_width, surface_height};
    // Grows the client size to the outer window size. Left and top can turn negative, so the size
    // is taken as a difference: borders of 4 and a 20-pixel caption would give -4 to 644, a width
    // of 648.
    platAdjustWindowRect(&outer, style);
    // Centres by the client size, not counting the borders: an 800x600 screen on a 1024x768
    // desktop gives 112 and 84.
    window_x = (desktop_width - screen_width) / 2;
    window_y = (desktop_height - screen_height) / 2;
    platSetWindowPos(main_window, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     PLAT_POS_NOMOVE | PLAT_POS_NOZORDER | PLAT_POS_NOACTIVATE);
    // The flags make this call ignore its zero position and size, so only the window's place in
    // the stacking order changes. The calls before and after it set the size and the position.
    platSetWindowPos(main_window, 0, 0, 0, 0,
                     PLAT_POS_NOMOVE | PLAT_POS_NOSIZE | PLAT_POS_NOACTIVATE | PLAT_POS_NOTOPMOST);
    platSetWindowPos(main_window, window_x, window_y, 0, 0,
                     PLAT_POS_NOSIZE | PLAT_POS_NOZORDER | PLAT_POS_NOACTIVATE);
    logWrite("OK :DD Kept resolution.");
  }
  return 1;
}

int gfxCreateSurfaces() {
  int fullscreen = settings.fullscreen != 0;
  logWrite(fullscreen ? "OK :DD Creating one Vram only." : "OK :DD Creating one Vram and one system surface.");
  plat_result r = platSurfaceCreatePrimary(&dd_front);
  if (r != PLAT_OK) {
    dd_front = nullptr;
    logDisplayError(fullscreen ? "ERR:DD CreateSurface failed2:" : "ERR:DD CreateSurface failed3:", r);
    return 0;
  }
  uint16_t* pixels = nullptr;
  int32_t pitch = 0;
  // Only a trial lock: failure is logged and start-up goes on, because the front surface is filled
  // and blitted to here but not written through a pointer.
  r = platSurfaceLock(dd_front, &pixels, &pitch);
  if (r == PLAT_OK) {
    platSurfaceUnlock(dd_front);
    logWrite("OK :DD can lock primary surface ");
  } else {
    logDisplayError("ERR:DD surface lock error:", r);
  }
  dd_back = gfxCreateOffscreen(surface_width, surface_height, 1);
  if (!dd_back) {
    logWrite("ERR:DD Cant create(W) backbuffer1.");
    return 0;
  }
  pixels = nullptr;
  if (platSurfaceLock(dd_back, &pixels, &pitch) != PLAT_OK || !pixels) {
    // Without its memory the back surface is of no use: nothing may draw into it.
    logWrite("ERR:DD Cant create(W) backbuffer1.");
    return 0;
  }
  // The pointer is kept after the unlock and used for all later drawing, so it depends on dd_back
  // keeping its memory in place until gfxReleaseSurfaces.
  back_buffer = pixels;
  platSurfaceUnlock(dd_back);
  // In a window the front surface is the whole desktop, and the clipper confines blits to the
  // visible part of main_window. Full screen has nothing to share and goes without. The failure
  // returns below leave the releasing to gfxBegin.
  if (!fullscreen) {
    if (platClipperCreate(&dd_clipper) != PLAT_OK) {
      dd_clipper = nullptr;
      logWrite("ERR:DD Cant create clipper.");
      return 0;
    }
    if (platClipperSetWindow(dd_clipper, main_window) != PLAT_OK) {
      logWrite("ERR:DD Cant set clipper window handle.");
      return 0;
    }
    if (platClipperAttach(dd_clipper, dd_front) != PLAT_OK) {
      logWrite("ERR:DD Cant attach clipper to front buffer.");
      return 0;
    }
  }
  logWrite(fullscreen ? "OK :DD Surface created." : "OK :DD Surfaces created and clipper attached.");
  uint32_t red = 0, green = 0, blue = 0;
  platSurfacePixelMasks(dd_front, &red, &green, &blue);
  // The six-bit channel tells the layouts apart: 0xFC00 is a six-bit red, 0x07E0 a six-bit green
  // and 0x003F a six-bit blue. Masks matching none of these count as 555.
  if (red == 0xFC00) {
    display_format = PIXEL_FORMAT_655;
    display_format_code = 0x655;
    logWrite("OK :DD surface_format is RGB 655.");
  } else if (green == 0x07E0) {
    display_format = PIXEL_FORMAT_565;
    display_format_code = 0x565;
    logWrite("OK :DD surface_format is RGB 565.");
  } else if (blue == 0x003F) {
    display_format = PIXEL_FORMAT_556;
    display_format_code = 0x556;
    logWrite("OK :DD surface_format is RGB 556.");
  } else {
    display_format = PIXEL_FORMAT_555;
    display_format_code = 0x555;
    logWrite("OK :DD surface_format is RGB 555.");
  }
  // The drawing code knows only 555 and 565, so the two rarer layouts are replaced here and later
  // code meets just those two values.
  if (display_format == PIXEL_FORMAT_556 || display_format == PIXEL_FORMAT_655) {
    logWrite("ERR:DD unsupported RGB format, trying RGB565 format");
    display_format = PIXEL_FORMAT_565;
    display_format_code = 0x565;
  }
  return 1;
}

plat_surface* gfxCreateOffscreen(int32_t width, int32_t height, int system_memory) {
  // The caller owns the surface returned and must release it; a null return has already been
  // logged.
  plat_surface* surface = nullptr;
  if (platSurfaceCreateOffscreen(width, height, system_memory, &surface) != PLAT_OK || !surface) {
    logWrite("ERR:DD ExtraSurface failed.");
    return nullptr;
  }
  return surface;
}

int gfxReleaseSurfaces(int release_object) {
  // Each pointer is tested and then nulled, so this works after a partly failed start and can be
  // repeated. The display object goes last, after everything made from it.
  if (dd_clipper) {
    platClipperRelease(dd_clipper);
    dd_clipper = nullptr;
  }
  if (dd_back) {
    platSurfaceRelease(dd_back);
    dd_back = nullptr;
  }
  if (dd_front) {
    platSurfaceRelease(dd_front);
    dd_front = nullptr;
  }
  // It pointed into the memory of dd_back, released above; null tells drawing code such as the
  // glyph painter that there is no surface.
  back_buffer = nullptr;
  if (release_object) {
    if (dd_object)
      platDisplayRelease();
    dd_object = 0;
    logWrite("OK :DD Released.");
  }
  return 1;
}

int gfxClearSurfaces() {
  platUpdateWindow(main_window);
  if (!dd_front || !dd_back)
    return 0;
  if (settings.fullscreen) {
    if (platSurfaceFill(dd_back, nullptr, 0) != PLAT_OK) {
      // The log prints the number less one, so this shows as 0 for the back surface and the call
      // below as 1 for the front.
      logWrite("ERR:DD Clearing Fill failed no:", nullptr, 0 + 1);
      return 0;
    }
    if (platSurfaceFill(dd_front, nullptr, 0) != PLAT_OK) {
      logWrite("ERR:DD Clearing Fill failed no:", nullptr, 1 + 1);
      return 0;
    }
    return 1;
  }
  // In a window only the client area is cleared, since the rest of the front surface belongs to
  // the desktop. The back surface is left as it is.
  plat_result r = platSurfaceFill(dd_front, &client_rect, 0);
  if (r != PLAT_OK) {
    logDisplayError("ERR:DD Clearing(W) Fill failed ddrval:", r);
    return 0;
  }
  return 1;
}

int gfxRestoreSurfaces() {
  // A missing surface counts as a failed restore, and the back surface is not tried once the front
  // one has failed.
  if (!dd_front || platSurfaceRestore(dd_front) != PLAT_OK) {
    logWrite("ERR:Can't restore front buffer.  ");
    return 0;
  }
  if (!dd_back || platSurfaceRestore(dd_back) != PLAT_OK) {
    logWrite("ERR:Can't restore back buffer.  ");
    return 0;
  }
  return 1;
}

// ============================================================================
// Presenting
// ============================================================================

void gfxPresent(int forced) {
  if (gfx_restarting)
    return;
  present_wait_ms += static_cast<int32_t>(sysElapsedMs());
  // Forcing raises the counter to the interval, so forced and timed presents share one path. Only
  // the value 1 forces through the parameter, while any nonzero present_forced does.
  if (forced == 1 || present_forced)
    present_wait_ms = PRESENT_INTERVAL_MS;
  if (present_wait_ms < PRESENT_INTERVAL_MS)
    return;
  // The counter restarts at 0 and drops the excess: with calls 20 ms apart it reads 20, 40, 60,
  // and the third call presents. Both resets come before the surface test, so a present without
  // surfaces also uses up the request.
  present_wait_ms = 0;
  present_forced = 0;
  if (!dd_front || !dd_back)
    return;
  if (settings.fullscreen) {
    // The client area, kept inside the back surface.
    plat_rect from = client_rect;
    // Left and top are clamped first because they become the lower bounds for right and bottom.
    // That keeps the size from going negative and gives std::clamp ordered bounds. On an 800-pixel
    // surface, -10 to 900 becomes 0 to 800.
    from.left = std::clamp(from.left, 0, surface_width);
    from.top = std::clamp(from.top, 0, surface_height);
    from.right = std::clamp(from.right, from.left, surface_width);
    from.bottom = std::clamp(from.bottom, from.top, surface_height);
    // The target has the same size as the clamped source, so the picture is copied without scaling
    // to the screen's top-left corner.
    plat_rect to = {0, 0, from.right - from.left, from.bottom - from.top};
    platSurfaceBlit(dd_front, &to, dd_back, &from);
  } else {
    // The source is always the full game screen, and client_rect decides where on the desktop it
    // appears.
    plat_rect from = {0, 0, screen_width, screen_height};
    platSurfaceBlit(dd_front, &client_rect, dd_back, &from);
  }
}
