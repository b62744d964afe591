// plat_core.cpp: backend selection and start-up, the clock, faults, and the small system
// queries (screen, cursor, message box, screen text, memory).
#include "plat_backend.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <strings.h>

// Runs one backend at a time through plat_be, a table of functions that is null while nothing is
// started. Calls that go through it check it first and fall back to 0, an empty string or doing
// nothing. platInit picks the table, clears leftover state, starts the backend, opens the optional
// log and starts the timer engine last; platShutdown takes this down again. The fault counters are
// atomic, while the rest of the state here is plain statics.
const plat_backend* plat_be = nullptr;

static std::thread::id plat_main_thread;
static FILE* plat_screen_log; // QZ_WINDOW_LOG: one line each time the program's screen changes
uint32_t plat_idle_passes;

// Centres the picture at the largest whole factor that fits both ways and returns that factor. For
// 640x480 in 1920x1080 the factors are 3 and 2, so it takes 2: 1280x960 at left 320, top 60. A
// return of 0 means the picture was shrunk, or a size was not positive and dst is the whole
// output.
int32_t platFitPicture(int32_t out_w, int32_t out_h, int32_t pic_w, int32_t pic_h, plat_rect* dst) {
  *dst = plat_rect{0, 0, out_w, out_h};
  if (pic_w <= 0 || pic_h <= 0 || out_w <= 0 || out_h <= 0)
    return 0;
  int32_t scale = out_w / pic_w < out_h / pic_h ? out_w / pic_w : out_h / pic_h;
  int32_t w = pic_w * scale, h = pic_h * scale;
  if (scale == 0) { // shrunk: the largest rectangle of the picture's shape
    // Compares the two shapes by cross-multiplying, in 64 bits so that the products cannot
    // overflow. For 640x480 in 500x300, 240000 > 192000: the output is the wider shape, so the
    // height fills it and w = 300 * 640 / 480 = 400.
    if ((int64_t)out_w * pic_h > (int64_t)out_h * pic_w) {
      h = out_h;
      w = (int32_t)((int64_t)out_h * pic_w / pic_h);
    } else {
      w = out_w;
      h = (int32_t)((int64_t)out_w * pic_h / pic_w);
    }
  }
  dst->left = (out_w - w) / 2;
  dst->top = (out_h - h) / 2;
  dst->right = dst->left + w;
  dst->bottom = dst->top + h;
  return scale;
}

// The last screen text and where it went.
static char plat_screen_text[256];
static int32_t plat_screen_text_x, plat_screen_text_y;

// Faults: remaining firings per fault (-1 always, 0 off).
static std::atomic<int> plat_faults[PLAT_FAULT_COUNT];

// Indexed by fault value, so the order must match the enum. A missing entry would be a null
// pointer that platFaultByName hands to strcasecmp.
static const char* const plat_fault_names[PLAT_FAULT_COUNT] = {
    "create",      // PLAT_FAULT_DISPLAY_CREATE
    "cooperative", // PLAT_FAULT_COOPERATIVE
    "setmode",     // PLAT_FAULT_SET_MODE
    "primary",     // PLAT_FAULT_CREATE_PRIMARY
    "offscreen",   // PLAT_FAULT_CREATE_OFFSCREEN
    "lockprimary", // PLAT_FAULT_LOCK_PRIMARY
    "clipper",     // PLAT_FAULT_CLIPPER
    "restore",     // PLAT_FAULT_RESTORE
    "fill",        // PLAT_FAULT_FILL
    "class",       // PLAT_FAULT_REGISTER_CLASS
    "window",      // PLAT_FAULT_CREATE_WINDOW
    "sound",       // PLAT_FAULT_SOUND_CREATE
    "soundcoop",   // PLAT_FAULT_SOUND_COOPERATIVE
    "soundprimary", // PLAT_FAULT_SOUND_PRIMARY
    "soundformat", // PLAT_FAULT_SOUND_FORMAT
    "soundbuffer", // PLAT_FAULT_SOUND_BUFFER
    "soundlock",   // PLAT_FAULT_SOUND_LOCK
    "timerperiod", // PLAT_FAULT_TIMER_PERIOD
};

// Asks whether this fault fires now, and uses up one firing if it does: with a count of 2, two
// calls return 1 and the third returns 0.
int platFault(plat_fault fault) {
  if (fault < 0 || fault >= PLAT_FAULT_COUNT)
    return 0;
  int n = plat_faults[fault].load();
  while (n != 0) {
    if (n < 0)
      return 1;
    // A failed exchange reloads n with the current count, so the loop tests again for 0 or
    // negative. Two threads therefore cannot both take the last firing.
    if (plat_faults[fault].compare_exchange_weak(n, n - 1))
      return 1;
  }
  return 0;
}

void platFaultReset() {
  for (auto& f : plat_faults)
    f = 0;
}

// Must follow platInit, which clears the counters before it starts the backend. Any count below -1
// becomes -1, firing without end.
void platHeadlessSetFault(plat_fault fault, int count) {
  if (fault >= 0 && fault < PLAT_FAULT_COUNT)
    plat_faults[fault] = count < -1 ? -1 : count;
}

int platFaultByName(const char* name) {
  for (int i = 0; i < PLAT_FAULT_COUNT; i++)
    if (strcasecmp(name, plat_fault_names[i]) == 0)
      return i;
  return -1;
}

int platOnMainThread() { return std::this_thread::get_id() == plat_main_thread; }

// ============================================================================
// Backend
// ============================================================================

int platInit(const char* backend) {
  // A running backend is shut down before the new name is checked, so an unknown name leaves none
  // running.
  if (plat_be)
    platShutdown();
  const plat_backend* be = nullptr;
  if (backend && std::strcmp(backend, "headless") == 0)
    be = &plat_backend_headless;
#if QZ_HAVE_SDL
  else if (backend && std::strcmp(backend, "sdl") == 0)
    be = &plat_backend_sdl;
#endif
  if (!be) {
    std::fprintf(stderr, "platform: unknown backend \"%s\"\n", backend ? backend : "");
    return 0;
  }
  plat_main_thread = std::this_thread::get_id();
  platFaultReset();
  platVirtualReset();
  // Set before start() so that code reached from there already sees the backend; a failed start
  // clears it again.
  plat_be = be;
  if (!be->start()) {
    plat_be = nullptr;
    return 0;
  }
  plat_idle_passes = 0;
  const char* log = std::getenv("QZ_WINDOW_LOG");
  // The backend is already running here, so a log that cannot be opened must stop it. The timer
  // engine has not started yet and needs no undoing.
  if (log && *log && !(plat_screen_log = std::fopen(log, "w"))) {
    std::fprintf(stderr, "platform: QZ_WINDOW_LOG=\"%s\": cannot write that file\n", log);
    be->stop();
    plat_be = nullptr;
    return 0;
  }
  platTimerEngineStart();
  return 1;
}

int platInitFromEnv() {
  const char* name = std::getenv("QZ_PLATFORM");
  return platInit(name && *name ? name : "sdl");
}

void platShutdown() {
  if (!plat_be)
    return;
  // The timer engine started last and stops first. The resets run before stop(), while plat_be is
  // still set, so they can still reach the backend.
  platTimerEngineStop();
  platSoundReset();
  platSurfaceReset();
  platWindowReset();
  platSystemFontReset();
  plat_be->stop();
  plat_be = nullptr;
  platFaultReset();
  plat_screen_text[0] = 0;
  if (plat_screen_log)
    std::fclose(plat_screen_log);
  plat_screen_log = nullptr;
}

const char* platBackendName() { return plat_be ? plat_be->name : ""; }

// ============================================================================
// Clock
// ============================================================================

uint32_t platTimeMs() { return plat_be ? (uint32_t)plat_be->clock_ms() : 0; }

// ============================================================================
// Screen, cursor, message box, memory
// ============================================================================

void platScreenSize(int32_t* w, int32_t* h) {
  int32_t bpp;
  platCurrentScreen(w, h, &bpp);
}

void platScreenColours(int32_t* bits_per_pixel, int32_t* planes, int32_t* colour_count) {
  int32_t w, h, bpp;
  platCurrentScreen(&w, &h, &bpp);
  if (bits_per_pixel)
    *bits_per_pixel = bpp;
  if (planes)
    *planes = 1;
  // Above 8 bits there is no palette size to give, so the count is -1; 8 bits give 256.
  if (colour_count)
    *colour_count = bpp > 8 ? -1 : (1 << bpp);
}

void platScreenTextExtent(const char* text, int32_t* w, int32_t* h) {
  if (w)
    *w = platTextWidth(text);
  if (h)
    *h = platTextLineHeight();
}

const char* platHeadlessLastScreenText(int32_t* x, int32_t* y) {
  if (x)
    *x = plat_screen_text_x;
  if (y)
    *y = plat_screen_text_y;
  return plat_screen_text;
}

// The text goes straight onto the primary surface's pixels and is shown at once (a present).
void platScreenTextOut(int32_t x, int32_t y, const char* text) {
  if (!plat_be || !text)
    return;
  // Kept before the surface is looked up, so the last text can be read back even when nothing
  // could be drawn. Text beyond 255 bytes is cut.
  std::snprintf(plat_screen_text, sizeof plat_screen_text, "%s", text);
  plat_screen_text_x = x;
  plat_screen_text_y = y;
  plat_surface* primary = platPrimarySurface();
  if (!primary)
    return;
  int32_t w, h;
  uint32_t layout;
  uint16_t* pixels = platSurfacePixels(primary, &w, &h, &layout);
  if (!pixels)
    return;
  platTextDraw(pixels, w, h, w * 2, layout, x, y, text, 0x000000, 0xFFFFFF);
  platPresentPrimary(primary);
}

plat_cursor platLoadCursor(int resource) { return plat_be ? plat_be->cursor_load(resource) : 0; }

void platSetCursor(plat_cursor cursor) {
  if (plat_be)
    plat_be->cursor_set(cursor);
}

void platGetCursorPos(int32_t* x, int32_t* y) {
  int32_t cx = 0, cy = 0;
  if (plat_be)
    plat_be->cursor_pos(&cx, &cy);
  if (x)
    *x = cx;
  if (y)
    *y = cy;
}

int platMessageBoxYesNo(plat_window owner, const char* text, const char* caption, const char* yes_label,
                        const char* no_label) {
  (void)owner;
  if (!plat_be)
    return 0;
  return plat_be->message_box(text ? text : "", caption ? caption : "", yes_label && *yes_label ? yes_label : "Yes",
                              no_label && *no_label ? no_label : "No")
             ? 1
             : 0;
}

uint64_t platAvailableMemory() { return plat_be ? plat_be->available_memory() : 0; }

// "FRAME SCREEN", written out at once so that the log stands however the run ends.
void platNoteScreen(int32_t screen) {
  if (!plat_screen_log || !plat_be)
    return;
  // A backend may leave frame_number null; the idle pass counter then stands in for the frame.
  const uint32_t frame = plat_be->frame_number ? plat_be->frame_number() : plat_idle_passes;
  std::fprintf(plat_screen_log, "%u %d\n", (unsigned)frame, (int)screen);
  std::fflush(plat_screen_log);
}

void platComInit() {}
void platComUninit() {}
