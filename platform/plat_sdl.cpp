// plat_sdl.cpp: the SDL2 backend: a real window whose picture is streamed from the primary
// surface into a texture, full-screen display modes emulated by whole-number scaling with black
// borders, keyboard and mouse delivered as window messages, the real clock, cursors and
// message boxes.
#include "plat_backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <unistd.h>

// Connects one SDL window to the platform core through the function table at the end. platSdlStart
// must succeed first; platSdlWindowOpen then makes the window and renderer, and platSdlPresent
// copies each 16-bit picture into the texture and draws it. In the other direction platSdlRefill
// and platSdlWait take SDL events and platSdlHandle turns them into core calls and posted
// messages. The variables here are shared by all of these, and plat_sdl_fullscreen decides how
// sizes, positions and mouse coordinates are treated.
static SDL_Window* plat_sdl_window;
static SDL_Renderer* plat_sdl_renderer;
static SDL_Texture* plat_sdl_texture;
// Size of the texture now held, 0 by 0 when there is none; a picture of another size makes
// platSdlPresent build a new one.
static int32_t plat_sdl_texture_w, plat_sdl_texture_h;
static uint32_t plat_sdl_layout;        // 0x565 or 0x555
static int32_t plat_sdl_desktop_w, plat_sdl_desktop_h;
static int plat_sdl_fullscreen;         // a display mode is emulated
// Meaningful only while plat_sdl_fullscreen is set; leaving the mode does not clear them.
static int32_t plat_sdl_mode_w, plat_sdl_mode_h;
static int plat_sdl_shown;              // the window was shown (at its first present)
static uint64_t plat_sdl_start_ticks;
static uint32_t plat_sdl_wake_event;    // event type that only ends a wait
// Changed by button events and sent along with each mouse message, moves included.
static uint32_t plat_sdl_buttons;       // PLAT_MK_* held
// Filled on first request by platSdlCursorLoad and owned here until platSdlStop.
static SDL_Cursor* plat_sdl_cursors[3]; // arrow, cross, other

// The emulated modes: each is shown centred on the whole display, enlarged by whole numbers.
static const struct {
  int32_t w, h;
} plat_sdl_modes[] = {{640, 480}, {800, 600}, {1024, 768}};

// ============================================================================
// Start and stop
// ============================================================================

static int platSdlStart() {
  plat_sdl_layout = 0x565;
  const char* v = std::getenv("QZ_PIXEL_FORMAT");
  // An empty variable counts as unset and keeps 565. An unsupported value fails before SDL is
  // started, so there is nothing to undo.
  if (v && *v) {
    if (std::strcmp(v, "555") == 0)
      plat_sdl_layout = 0x555;
    else if (std::strcmp(v, "565") != 0) {
      std::fprintf(stderr, "platform: QZ_PIXEL_FORMAT=\"%s\": the SDL backend shows 555 or 565\n", v);
      return 0;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "platform: SDL could not start: %s\n", SDL_GetError());
    return 0;
  }
  SDL_DisplayMode dm;
  if (SDL_GetDesktopDisplayMode(0, &dm) != 0) {
    std::fprintf(stderr, "platform: SDL finds no display: %s\n", SDL_GetError());
    // SDL is already running at this point, so a failed start has to shut it down itself.
    SDL_Quit();
    return 0;
  }
  plat_sdl_desktop_w = dm.w;
  plat_sdl_desktop_h = dm.h;
  // platSdlHandle has no case for this type, so the event does nothing except make SDL_WaitEvent
  // return.
  plat_sdl_wake_event = SDL_RegisterEvents(1);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Characters are worked out from the key events in platSdlKey, so SDL's separate text events are
  // not needed.
  SDL_StopTextInput();
  plat_sdl_start_ticks = SDL_GetTicks64();
  plat_sdl_fullscreen = 0;
  plat_sdl_shown = 0;
  plat_sdl_buttons = 0;
  return 1;
}

static void platSdlStop() {
  // The cursors are freed while SDL still runs. The loop variable is a reference to the pointer so
  // that the slot itself is cleared and a later start creates the cursor afresh.
  for (SDL_Cursor*& c : plat_sdl_cursors) {
    if (c)
      SDL_FreeCursor(c);
    c = nullptr;
  }
  SDL_Quit();
}

static uint64_t platSdlClock() { return SDL_GetTicks64() - plat_sdl_start_ticks; }

// ============================================================================
// Coordinates
// ============================================================================

// Where the picture of a mode lies in the window (see platFitPicture).
static SDL_Rect platSdlPictureRect(int32_t out_w, int32_t out_h, int32_t pic_w, int32_t pic_h, int* whole) {
  plat_rect r;
  int32_t scale = platFitPicture(out_w, out_h, pic_w, pic_h, &r);
  // A scale of 0 or less means that no whole-number enlargement was found; platSdlPresent then
  // picks the smoothing filter.
  if (whole)
    *whole = scale > 0;
  return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// Window coordinates to client coordinates (the mode's pixels in full screen).
static void platSdlToClient(int32_t wx, int32_t wy, int32_t* cx, int32_t* cy) {
  *cx = wx;
  *cy = wy;
  // In a window the two coordinate systems are the same, so the values stored above stand.
  if (!plat_sdl_fullscreen || !plat_sdl_window)
    return;
  int ww, wh;
  SDL_GetWindowSize(plat_sdl_window, &ww, &wh);
  SDL_Rect box = platSdlPictureRect(ww, wh, plat_sdl_mode_w, plat_sdl_mode_h, nullptr);
  // An empty box would make the divisions below divide by zero.
  if (box.w <= 0 || box.h <= 0)
    return;
  // With the picture 1280 wide at x 320 and a mode 640 wide, window x 960 gives (960 - 320) * 640
  // / 1280 = 320. A point in the left border, x 100, gives -110 and is clamped to 0, so the result
  // stays inside the mode. The product is taken in 64 bits to avoid overflow.
  int32_t x = (int32_t)((int64_t)(wx - box.x) * plat_sdl_mode_w / box.w);
  int32_t y = (int32_t)((int64_t)(wy - box.y) * plat_sdl_mode_h / box.h);
  *cx = x < 0 ? 0 : x >= plat_sdl_mode_w ? plat_sdl_mode_w - 1 : x;
  *cy = y < 0 ? 0 : y >= plat_sdl_mode_h ? plat_sdl_mode_h - 1 : y;
}

// Packs x into the low and y into the high 16 bits, negatives in two's complement: x -1 and y 2
// give 0x0002FFFF. Going through uint32_t keeps a negative y from spreading into the upper half of
// a 64-bit intptr_t.
static intptr_t platSdlPoint(int32_t x, int32_t y) {
  return (intptr_t)(uint32_t)(((uint32_t)(uint16_t)(int16_t)y << 16) | (uint16_t)(int16_t)x);
}

// ============================================================================
// Keys
// ============================================================================

static uint32_t platSdlVirtualKey(SDL_Keycode k) {
  // Letters give their capital's code whatever Shift or Caps Lock says; those are applied later,
  // when platSdlKey asks for the character.
  if (k >= SDLK_a && k <= SDLK_z)
    return 'A' + (uint32_t)(k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9)
    return '0' + (uint32_t)(k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return PLAT_VK_F1 + (uint32_t)(k - SDLK_F1);
  // SDL numbers the keypad digits 1 to 9 in a row with 0 after the 9, so 0 has its own case below.
  // Keypad digits share the codes of the main row.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return '1' + (uint32_t)(k - SDLK_KP_1);
  switch (k) {
  case SDLK_KP_0: return '0';
  case SDLK_BACKSPACE: return PLAT_VK_BACK;
  case SDLK_TAB: return PLAT_VK_TAB;
  case SDLK_RETURN:
  case SDLK_KP_ENTER: return PLAT_VK_RETURN;
  // The left and right keys of a modifier share one code, so the receiver cannot tell them apart.
  case SDLK_LSHIFT:
  case SDLK_RSHIFT: return PLAT_VK_SHIFT;
  case SDLK_LCTRL:
  case SDLK_RCTRL: return PLAT_VK_CONTROL;
  case SDLK_LALT:
  case SDLK_RALT: return PLAT_VK_MENU;
  case SDLK_PAUSE: return PLAT_VK_PAUSE;
  case SDLK_ESCAPE: return PLAT_VK_ESCAPE;
  case SDLK_SPACE: return PLAT_VK_SPACE;
  case SDLK_PAGEUP: return PLAT_VK_PRIOR;
  case SDLK_PAGEDOWN: return PLAT_VK_NEXT;
  case SDLK_END: return PLAT_VK_END;
  case SDLK_HOME: return PLAT_VK_HOME;
  case SDLK_LEFT: return PLAT_VK_LEFT;
  case SDLK_UP: return PLAT_VK_UP;
  case SDLK_RIGHT: return PLAT_VK_RIGHT;
  case SDLK_DOWN: return PLAT_VK_DOWN;
  case SDLK_INSERT: return PLAT_VK_INSERT;
  case SDLK_DELETE: return PLAT_VK_DELETE;
  case SDLK_SEMICOLON: return PLAT_VK_OEM_1;
  case SDLK_EQUALS: return PLAT_VK_OEM_PLUS;
  case SDLK_COMMA: return PLAT_VK_OEM_COMMA;
  case SDLK_MINUS: return PLAT_VK_OEM_MINUS;
  case SDLK_PERIOD: return PLAT_VK_OEM_PERIOD;
  case SDLK_SLASH: return PLAT_VK_OEM_2;
  case SDLK_BACKQUOTE: return PLAT_VK_OEM_3;
  case SDLK_LEFTBRACKET: return PLAT_VK_OEM_4;
  case SDLK_BACKSLASH: return PLAT_VK_OEM_5;
  case SDLK_RIGHTBRACKET: return PLAT_VK_OEM_6;
  case SDLK_QUOTE: return PLAT_VK_OEM_7;
  // Zero tells platSdlKey to drop the key.
  default: return 0;
  }
}

// A key with Alt held (or F10) is a system key, as the window procedure expects.
static void platSdlKey(const SDL_KeyboardEvent& e) {
  uint32_t vk = platSdlVirtualKey(e.keysym.sym);
  if (!vk)
    return;
  uint16_t mod = e.keysym.mod;
  int alt = (mod & KMOD_ALT) != 0, shift = (mod & KMOD_SHIFT) != 0, ctrl = (mod & KMOD_CTRL) != 0;
  int caps = (mod & KMOD_CAPS) != 0;
  // The Alt key is named on its own because the modifiers of its release may no longer include
  // Alt; its down and up must both be system messages.
  int sys = alt || vk == PLAT_VK_F10 || vk == PLAT_VK_MENU;
  uint32_t lp = 1u | (alt ? (uint32_t)PLAT_KEY_ALT : 0u);
  if (e.type == SDL_KEYDOWN) {
    // The character is worked out now, from the modifiers held at this event, and travels in lp
    // beside the key. PLAT_KEY_HAS_CHAR is set even when the character is 0. With Alt held, Ctrl
    // is passed as not pressed.
    uint32_t ch = platKeyCharacter(vk, shift, alt ? 0 : ctrl, caps);
    lp |= PLAT_KEY_HAS_CHAR | ((ch & 0xFF) << PLAT_KEY_CHAR_SHIFT) | (e.repeat ? (uint32_t)PLAT_KEY_WAS_DOWN : 0u);
    platCorePostInput(sys ? PLAT_MSG_SYSKEYDOWN : PLAT_MSG_KEYDOWN, vk, (intptr_t)lp);
  } else {
    // A release carries no character.
    lp |= PLAT_KEY_WAS_DOWN | PLAT_KEY_RELEASED;
    platCorePostInput(sys ? PLAT_MSG_SYSKEYUP : PLAT_MSG_KEYUP, vk, (intptr_t)lp);
  }
}

// ============================================================================
// Events
// ============================================================================

static void platSdlWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
  case SDL_WINDOWEVENT_SHOWN:
  case SDL_WINDOWEVENT_EXPOSED:
    // Nothing is drawn here; the window is only marked for repainting.
    platInvalidateWindow(plat_win.id, 1);
    break;
  case SDL_WINDOWEVENT_MOVED:
    // In full screen the moves come from covering the display. Passing them on would overwrite the
    // windowed placement that platSdlModeRestore applies again.
    if (!plat_sdl_fullscreen)
      platCoreMoved(e.data1, e.data2);
    break;
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    // SDL sends this event for sizes set by the program as well as by the user. Full-screen sizes
    // are kept out for the same reason as the moves above.
    if (!plat_sdl_fullscreen && plat_sdl_window)
      platCoreResized(e.data1, e.data2, (SDL_GetWindowFlags(plat_sdl_window) & SDL_WINDOW_MAXIMIZED) != 0);
    break;
  case SDL_WINDOWEVENT_MINIMIZED:
    platCoreMinimize();
    break;
  case SDL_WINDOWEVENT_MAXIMIZED:
  // SDL reports RESTORED on leaving either the minimized or the maximized state and gives no size
  // with it, so the size is asked for.
  case SDL_WINDOWEVENT_RESTORED:
    platCoreRestore();
    if (!plat_sdl_fullscreen && plat_sdl_window) {
      int w, h;
      SDL_GetWindowSize(plat_sdl_window, &w, &h);
      platCoreResized(w, h, e.event == SDL_WINDOWEVENT_MAXIMIZED);
    }
    break;
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    platCoreActivate(1);
    break;
  case SDL_WINDOWEVENT_FOCUS_LOST:
    platCoreActivate(0);
    break;
  default:
    break;
  }
}

// Shared end of all mouse events: window coordinates become client coordinates, and the held
// buttons go with them. A button event must therefore update plat_sdl_buttons before calling this.
static void platSdlMouse(uint32_t message, int32_t wx, int32_t wy) {
  int32_t x, y;
  platSdlToClient(wx, wy, &x, &y);
  platCorePostInput(message, plat_sdl_buttons, platSdlPoint(x, y));
}

static void platSdlHandle(const SDL_Event& e) {
  switch (e.type) {
  // Closing is passed on as a request; the event loop does not end here.
  case SDL_QUIT:
    platCorePostCloseRequest();
    break;
  case SDL_WINDOWEVENT:
    platSdlWindowEvent(e.window);
    break;
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    platSdlKey(e.key);
    break;
  case SDL_AUDIODEVICEREMOVED:
    // Removal of a recording device does not concern the sound output.
    if (!e.adevice.iscapture)
      platSdlSoundDeviceRemoved(e.adevice.which);
    break;
  case SDL_MOUSEMOTION:
    platSdlMouse(PLAT_MSG_MOUSEMOVE, e.motion.x, e.motion.y);
    break;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    int down = e.type == SDL_MOUSEBUTTONDOWN;
    uint32_t bit = e.button.button == SDL_BUTTON_LEFT    ? (uint32_t)PLAT_MK_LBUTTON
                   : e.button.button == SDL_BUTTON_RIGHT ? (uint32_t)PLAT_MK_RBUTTON
                                                         : 0u;
    // Buttons other than left and right produce no message and leave the held set unchanged.
    if (!bit)
      break;
    // Done before posting, so a down message includes its own button and an up message no longer
    // does.
    plat_sdl_buttons = down ? plat_sdl_buttons | bit : plat_sdl_buttons & ~bit;
    uint32_t message = bit == PLAT_MK_LBUTTON ? (down ? PLAT_MSG_LBUTTONDOWN : PLAT_MSG_LBUTTONUP)
                                              : (down ? PLAT_MSG_RBUTTONDOWN : PLAT_MSG_RBUTTONUP);
    platSdlMouse(message, e.button.x, e.button.y);
    break;
  }
  default:
    break;
  }
}

static void platSdlRefill() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    platSdlHandle(e);
}

static void platSdlWait() {
  // Waiting ends when a message is waiting or plat_send_count has moved from this value. An event
  // that changes neither, such as an unmapped key, sends the loop back to sleep.
  uint32_t sends = plat_send_count;
  while (!platCoreHasWaiting() && plat_send_count == sends) {
    SDL_Event e;
    // A failed wait returns to the caller, since trying again could spin without end.
    if (!SDL_WaitEvent(&e))
      return;
    platSdlHandle(e);
    platSdlRefill();
  }
}

// Makes platSdlWait test its conditions again; whatever should end the wait has to be in place
// before this call. SDL copies the event into its queue and allows pushing from other threads.
static void platSdlWake() {
  SDL_Event e;
  SDL_zero(e);
  e.type = plat_sdl_wake_event;
  SDL_PushEvent(&e);
}

// ============================================================================
// Screen and window
// ============================================================================

static void platSdlDesktop(int32_t* w, int32_t* h, int32_t* bpp) {
  *w = plat_sdl_desktop_w;
  *h = plat_sdl_desktop_h;
  *bpp = 16; // the primary surface is 16-bit whatever the real desktop holds
}

static uint32_t platSdlPixelFormat() { return plat_sdl_layout; }

static int platSdlModeOffered(int32_t w, int32_t h) {
  for (auto& m : plat_sdl_modes)
    if (m.w == w && m.h == h)
      return 1;
  return 0;
}

static void platSdlApplyWindowed(const plat_window_rec* win) {
  // In full screen the record's changes are not applied now; platSdlModeRestore applies the record
  // as it then stands.
  if (!plat_sdl_window || plat_sdl_fullscreen)
    return;
  int32_t cx, cy, cw, ch;
  platClientOrigin(&cx, &cy);
  platClientSize(&cw, &ch);
  SDL_SetWindowTitle(plat_sdl_window, win->caption);
  // The caption needs all bits of its mask set, while for the sizing frame one bit is enough.
  SDL_SetWindowBordered(plat_sdl_window, (win->frame_style & PLAT_WS_CAPTION) == PLAT_WS_CAPTION ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowResizable(plat_sdl_window, (win->frame_style & PLAT_WS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
  // SDL takes no size below 1, so an empty client area still gets one pixel.
  SDL_SetWindowSize(plat_sdl_window, cw > 0 ? cw : 1, ch > 0 ? ch : 1);
  // SDL positions the area inside the decorations, hence the client origin and not the frame's
  // corner.
  SDL_SetWindowPosition(plat_sdl_window, cx, cy);
}

// Full screen over the display the window is on; placed there first, since without a window
// manager the window keeps its position.
static void platSdlGoFullscreen() {
  SDL_Rect b;
  int display = SDL_GetWindowDisplayIndex(plat_sdl_window);
  // A negative index means that SDL could not tell the display, and the first one is used.
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &b) == 0) {
    SDL_SetWindowBordered(plat_sdl_window, SDL_FALSE);
    SDL_SetWindowPosition(plat_sdl_window, b.x, b.y);
    SDL_SetWindowSize(plat_sdl_window, b.w, b.h);
  }
  // The window is shown here without waiting for a picture, and the flag keeps platSdlPresent from
  // showing it again.
  SDL_ShowWindow(plat_sdl_window);
  plat_sdl_shown = 1;
  // The desktop variant leaves the display's real resolution alone; the mode exists only as
  // scaling in platSdlPresent.
  SDL_SetWindowFullscreen(plat_sdl_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

static void platSdlModeSet(int32_t w, int32_t h) {
  plat_sdl_fullscreen = 1;
  plat_sdl_mode_w = w;
  plat_sdl_mode_h = h;
  // A mode may be set before there is a window; platSdlWindowOpen then goes to full screen itself.
  if (plat_sdl_window)
    platSdlGoFullscreen();
}

static void platSdlModeRestore() {
  // Cleared first, because platSdlApplyWindowed does nothing while it is set.
  plat_sdl_fullscreen = 0;
  if (plat_sdl_window) {
    SDL_SetWindowFullscreen(plat_sdl_window, 0);
    platSdlApplyWindowed(&plat_win);
  }
}

static void platSdlDropTexture() {
  if (plat_sdl_texture)
    SDL_DestroyTexture(plat_sdl_texture);
  plat_sdl_texture = nullptr;
  plat_sdl_texture_w = plat_sdl_texture_h = 0;
}

static void platSdlWindowClose() {
  // The order matters: the texture belongs to the renderer, and the renderer to the window.
  platSdlDropTexture();
  if (plat_sdl_renderer)
    SDL_DestroyRenderer(plat_sdl_renderer);
  if (plat_sdl_window)
    SDL_DestroyWindow(plat_sdl_window);
  plat_sdl_renderer = nullptr;
  plat_sdl_window = nullptr;
  plat_sdl_shown = 0;
}

// The window starts hidden and shows with its first picture.
static int platSdlWindowOpen(const plat_window_rec* win) {
  int32_t l, t, r, b;
  platFrameInsets(win->frame_style, &l, &t, &r, &b);
  // The record holds the outer size. With an outer width of 648 and side insets of 4 each, the
  // client is 640 wide.
  int32_t cw = win->w - l - r, ch = win->h - t - b;
  uint32_t flags = SDL_WINDOW_HIDDEN;
  if ((win->frame_style & PLAT_WS_CAPTION) != PLAT_WS_CAPTION)
    flags |= SDL_WINDOW_BORDERLESS;
  if (win->frame_style & PLAT_WS_THICKFRAME)
    flags |= SDL_WINDOW_RESIZABLE;
  plat_sdl_window = SDL_CreateWindow(win->caption, win->x + l, win->y + t, cw > 0 ? cw : 1, ch > 0 ? ch : 1, flags);
  if (!plat_sdl_window) {
    std::fprintf(stderr, "platform: SDL could not open a window: %s\n", SDL_GetError());
    return 0;
  }
  plat_sdl_renderer = SDL_CreateRenderer(plat_sdl_window, -1, 0);
  // If no default renderer can be made, SDL's software renderer is tried before giving up.
  if (!plat_sdl_renderer)
    plat_sdl_renderer = SDL_CreateRenderer(plat_sdl_window, -1, SDL_RENDERER_SOFTWARE);
  if (!plat_sdl_renderer) {
    std::fprintf(stderr, "platform: SDL could not draw into the window: %s\n", SDL_GetError());
    // Also resets the pointers, so the other functions see that there is no window.
    platSdlWindowClose();
    return 0;
  }
  if (plat_sdl_fullscreen)
    platSdlGoFullscreen();
  return 1;
}

static void platSdlWindowApply(const plat_window_rec* win) { platSdlApplyWindowed(win); }

static void platSdlPresent(const uint16_t* pixels, int32_t w, int32_t h, int32_t pitch_bytes, uint32_t layout) {
  if (!plat_sdl_renderer || w <= 0 || h <= 0)
    return;
  if (!plat_sdl_texture || plat_sdl_texture_w != w || plat_sdl_texture_h != h) {
    // This zeroes the stored size too, so if creation fails the next present tries again.
    platSdlDropTexture();
    uint32_t format = layout == 0x555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    plat_sdl_texture = SDL_CreateTexture(plat_sdl_renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!plat_sdl_texture)
      return;
    plat_sdl_texture_w = w;
    plat_sdl_texture_h = h;
  }
  SDL_UpdateTexture(plat_sdl_texture, nullptr, pixels, pitch_bytes);
  // The first picture is already in the texture here, so the window does not appear before there
  // is something to draw.
  if (!plat_sdl_shown) {
    SDL_ShowWindow(plat_sdl_window);
    plat_sdl_shown = 1;
  }
  int ow, oh;
  SDL_GetRendererOutputSize(plat_sdl_renderer, &ow, &oh);
  // Full screen: whole-number pixels, or an even filter where the picture must shrink.
  int whole = 1;
  // In a window the picture is stretched over the whole output, even when the sizes differ.
  SDL_Rect dst = plat_sdl_fullscreen ? platSdlPictureRect(ow, oh, w, h, &whole) : SDL_Rect{0, 0, ow, oh};
  SDL_SetTextureScaleMode(plat_sdl_texture, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(plat_sdl_renderer, 0, 0, 0, 255);
  // Clearing to black makes the borders, since the copy covers only dst.
  SDL_RenderClear(plat_sdl_renderer);
  SDL_RenderCopy(plat_sdl_renderer, plat_sdl_texture, nullptr, &dst);
  SDL_RenderPresent(plat_sdl_renderer);
}

// ============================================================================
// Cursor, message box, memory
// ============================================================================

static plat_cursor platSdlCursorLoad(int resource) {
  int slot;
  SDL_SystemCursor shape;
  if (resource == PLAT_CURSOR_ARROW) {
    slot = 0;
    shape = SDL_SYSTEM_CURSOR_ARROW;
  } else if (resource == PLAT_CURSOR_CROSS) {
    slot = 1;
    shape = SDL_SYSTEM_CURSOR_CROSSHAIR;
  } else if (resource == PLAT_CURSOR_OTHER) {
    slot = 2;
    shape = SDL_SYSTEM_CURSOR_HAND;
  } else {
    return 0;
  }
  // Created once per slot and reused. After a failure the slot stays null, the caller gets 0 and
  // the next request tries again.
  if (!plat_sdl_cursors[slot])
    plat_sdl_cursors[slot] = SDL_CreateSystemCursor(shape);
  return (plat_cursor)plat_sdl_cursors[slot];
}

static void platSdlCursorSet(plat_cursor cursor) {
  SDL_SetCursor(cursor ? (SDL_Cursor*)cursor : SDL_GetDefaultCursor());
}

// The cursor on our screen: the mode's pixels in full screen, else the desktop, with the
// window's client area where our record places it.
static void platSdlCursorPos(int32_t* x, int32_t* y) {
  // The pointer's offset within the real window is added to the client origin of our record. With
  // the pointer at 500, the window at 300 and the record saying 310, the result is 510.
  int gx, gy;
  SDL_GetGlobalMouseState(&gx, &gy);
  *x = gx;
  *y = gy;
  if (!plat_sdl_window)
    return;
  int wx, wy;
  SDL_GetWindowPosition(plat_sdl_window, &wx, &wy);
  if (plat_sdl_fullscreen) {
    platSdlToClient(gx - wx, gy - wy, x, y);
    return;
  }
  int32_t cx, cy;
  platClientOrigin(&cx, &cy);
  *x = gx - wx + cx;
  *y = gy - wy + cy;
}

// Drawn in the window by the platform, so that it shows the game's language in the system
// font whatever fonts the X server has.
static int platSdlMessageBox(const char* text, const char* caption, const char* yes_label, const char* no_label) {
  return platRunMessageBox(text, caption, yes_label, no_label);
}

static uint64_t platSdlAvailableMemory() {
  // sysconf gives -1 for a value it does not know; the result is then 0.
  long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? (uint64_t)pages * (uint64_t)size : 0;
}

// C++ wants designated initializers in the order of the struct's members, so a new entry goes
// where plat_backend declares it.
const plat_backend plat_backend_sdl = {
    .name = "sdl",
    .start = platSdlStart,
    .stop = platSdlStop,
    .virtual_clock = 0,
    .clock_ms = platSdlClock,
    .refill = platSdlRefill,
    .wait = platSdlWait,
    .wake = platSdlWake,
    .desktop = platSdlDesktop,
    .pixel_format = platSdlPixelFormat,
    .mode_offered = platSdlModeOffered,
    .mode_set = platSdlModeSet,
    .mode_restore = platSdlModeRestore,
    .window_open = platSdlWindowOpen,
    .window_close = platSdlWindowClose,
    .window_apply = platSdlWindowApply,
    .present = platSdlPresent,
    .cursor_load = platSdlCursorLoad,
    .cursor_set = platSdlCursorSet,
    .cursor_pos = platSdlCursorPos,
    .message_box = platSdlMessageBox,
    .available_memory = platSdlAvailableMemory,
    .sound = &plat_sound_sdl,
    .frame_number = nullptr,
};
