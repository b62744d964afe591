// plat_backend.h: inside the platform layer: the interface each backend fills, and the
// common core's state and helpers that the backends call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plat.h"
#include "plat_headless.h"

// ============================================================================
// The backend interface (one table per backend, chosen by platInit)
// ============================================================================

struct plat_window_rec;
struct plat_wave_format;

// The output of the sound device (plat_sound.cpp mixes, the driver plays).
struct plat_sound_driver {
  // Opens the output in the format (PCM, 1 or 2 channels, 8 or 16 bits); 1 on success, 0 when
  // the machine has no usable device. Called without the sound lock held.
  int (*open)(const plat_wave_format* format);
  void (*close)(); // called without the sound lock held
  // 1: no device thread; the output is mixed on demand up to the backend's clock.
  int virtual_clock;
};

struct plat_backend {
  const char* name;
  int (*start)(); // 1 on success; writes the reason of a failure to stderr
  void (*stop)();
  int virtual_clock;     // 1: the clock moves only when the backend advances it
  uint64_t (*clock_ms)(); // milliseconds since start

  // Called when nothing waits in the queue: move what is pending into it without blocking
  // (the headless backend runs a frame step here).
  void (*refill)();
  // Blocks until a message waits, or a message was sent to the window meanwhile.
  void (*wait)();
  // Another thread posted a message: end a wait (may be null).
  void (*wake)();

  // The desktop in pixels and bits per pixel, and the primary surface's layout (0x555 ...).
  void (*desktop)(int32_t* w, int32_t* h, int32_t* bpp);
  uint32_t (*pixel_format)();
  int (*mode_offered)(int32_t w, int32_t h);
  void (*mode_set)(int32_t w, int32_t h); // the screen now shows the mode
  void (*mode_restore)();                 // back to the desktop

  int (*window_open)(const plat_window_rec* win); // 1 on success
  void (*window_close)();
  void (*window_apply)(const plat_window_rec* win); // style, position or size changed

  // Shows a picture: the part of the primary surface that the window covers.
  void (*present)(const uint16_t* pixels, int32_t w, int32_t h, int32_t pitch_bytes, uint32_t layout);

  plat_cursor (*cursor_load)(int resource);
  void (*cursor_set)(plat_cursor cursor);
  void (*cursor_pos)(int32_t* x, int32_t* y);
  // 1 yes, 0 no; the labels of the two buttons are never null.
  int (*message_box)(const char* text, const char* caption, const char* yes_label, const char* no_label);
  uint64_t (*available_memory)();
  const plat_sound_driver* sound;
  // The frame the backend counts (the headless frame step); null: the core counts the times the
  // program asked for a message when none waited.
  uint32_t (*frame_number)();
};

extern const plat_backend plat_backend_headless;
#if QZ_HAVE_SDL
extern const plat_backend plat_backend_sdl;
#endif

// The running backend; null before platInit.
extern const plat_backend* plat_be;

// ============================================================================
// plat_window.cpp: the window record and the message queue
// ============================================================================

constexpr int PLAT_CAPTION_MAX = 128;

struct plat_window_rec {
  plat_window id;       // 0: no window
  int class_index;
  uint32_t style;       // current style
  uint32_t frame_style; // the style the frame was laid out with (platSetWindowPos adopts style)
  char caption[PLAT_CAPTION_MAX];
  int32_t x, y, w, h;   // outer rectangle on the screen
  int visible;          // shown (created with PLAT_WS_VISIBLE, or given it later)
  int invalid;          // a paint is due
  int iconic;           // minimised
  int maximized;
};

extern plat_window_rec plat_win;
extern uint32_t plat_idle_passes; // platPeekMessage calls that found nothing: the program's frames
extern plat_window plat_foreground;
extern uint32_t plat_send_count; // messages sent so far (ends a backend's wait)

// Frame thickness around the client area for a style (left, top, right, bottom).
void platFrameInsets(uint32_t style, int32_t* l, int32_t* t, int32_t* r, int32_t* b);
// Client size and origin on the screen of the window.
void platClientSize(int32_t* w, int32_t* h);
void platClientOrigin(int32_t* x, int32_t* y);
// 1 when a message or a paint waits.
int platCoreHasWaiting();
// Posts to the window (to the quit message when there is no window).
void platCorePostCloseRequest();
// Input from the backend: posted to the window at the back of the queue.
void platCorePostInput(uint32_t message, uintptr_t wparam, intptr_t lparam);
// Window events from the backend: each changes the record and sends what changed.
void platCoreActivate(int active);
void platCoreMinimize();
void platCoreRestore();
void platCoreResized(int32_t client_w, int32_t client_h, int maximized);
void platCoreMoved(int32_t client_x, int32_t client_y);
// Moves the window over the whole screen (a display mode was set).
void platCoreCoverScreen(int32_t w, int32_t h);
// Forgets the window, classes and queue (shut-down, without messages).
void platWindowReset();
// Removes and returns the first waiting message (a paint when nothing waits and the window
// is invalid, which stays until the window is validated); 0 when none.
int platCoreTakeMessage(plat_msg* out);
// Puts the messages back at the front of the queue, in their order.
void platCoreRequeue(const plat_msg* messages, size_t count);

// ============================================================================
// plat_surface.cpp: display object, surfaces
// ============================================================================

// Forgets every surface and clipper and the display object (shut-down).
void platSurfaceReset();
// The newest primary surface (null when none), for the screen text.
plat_surface* platPrimarySurface();
// The part of the primary surface the window's client area covers.
plat_rect platWindowArea(const plat_surface* primary);
// Shows the window's part of the primary surface through the backend.
void platPresentPrimary(plat_surface* primary);
// Screen size of the moment: the display mode while one is set, else the desktop.
void platCurrentScreen(int32_t* w, int32_t* h, int32_t* bpp);
// The layout's masks (0x555, 0x565, 0x556, 0x655).
void platLayoutMasks(uint32_t layout, uint32_t* red, uint32_t* green, uint32_t* blue);
// Marks every surface lost.
void platLoseAllSurfaces();
// The desktop changed while no mode is set: tells the window.
void platCoreDesktopChanged();
// Surface pixels for the screen text (null when not a surface).
uint16_t* platSurfacePixels(plat_surface* s, int32_t* w, int32_t* h, uint32_t* layout);

// ============================================================================
// plat_timer.cpp: the timer thread
// ============================================================================

// Starts the timer engine on the clock of the running backend.
void platTimerEngineStart();
// Stops every timer and joins the timer thread.
void platTimerEngineStop();
// Virtual clock only: moves the clock to now + ms, running the callbacks that fall due (each
// with the clock at its due time) on the timer thread before it returns.
void platTimerAdvanceVirtual(uint32_t ms);
// Virtual clock in milliseconds.
uint64_t platVirtualNow();
void platVirtualReset();

// ============================================================================
// plat_sound.cpp: the sound device's buffers and mixer
// ============================================================================

// Mixes the playing buffers into bytes of output in the device's format (the device thread
// of a real driver calls it); silence without a device.
void platSoundMixOutput(uint8_t* out, uint32_t bytes);
// The device went away: every buffer is lost and stays lost until the device is released.
void platSoundDeviceLost();
// Releases the device (shut-down of the backend).
void platSoundReset();

extern const plat_sound_driver plat_sound_headless;
#if QZ_HAVE_SDL
extern const plat_sound_driver plat_sound_sdl;
// plat_sdl_sound.cpp: an audio device was removed (from the SDL event loop).
void platSdlSoundDeviceRemoved(uint32_t device);
#endif

// plat_headless_sound.cpp: the headless machine's sound: whether it has a device, the delay
// of each lock, and the capture of the mixed output.
int platHeadlessSoundPresent();
uint32_t platHeadlessSoundLockDelay();
// Resets the controls from the environment (QZ_SOUND, QZ_SOUND_CAPTURE); 0 with a line on
// stderr for a bad value.
int platHeadlessSoundStart();

// ============================================================================
// plat_font.cpp: the text of the machine's own output
// ============================================================================

constexpr int PLAT_FONT_CELL_W = 12; // built-in font: advance per character
constexpr int PLAT_FONT_CELL_H = 16; // built-in font: line height
// The next code point of a UTF-8 text, moving past it (0 at its end; U+FFFD for a byte
// sequence that is no character).
uint32_t platUtf8Next(const char** text);
// A colour 0xRRGGBB as a pixel of the layout (0x555, 0x565, 0x556, 0x655).
uint16_t platRgbPixel(uint32_t layout, uint32_t rgb);
// Line height and width in pixels of a UTF-8 text in the system font (the built-in font
// while none is set).
int32_t platTextLineHeight();
int32_t platTextWidth(const char* text);
// Draws a UTF-8 text with its line's top-left at (x, y) into 16-bit pixels of the layout,
// clipped to w x h: ink in the colour 0xRRGGBB, anti-aliased over what is there; with a
// paper colour (not -1) the text's box of one line is painted in it first.
void platTextDraw(uint16_t* pixels, int32_t w, int32_t h, int32_t pitch_bytes, uint32_t layout, int32_t x,
                  int32_t y, const char* text, uint32_t ink_rgb, int32_t paper_rgb);
// Forgets the system font (shut-down): the built-in font stands in again.
void platSystemFontReset();

// ============================================================================
// plat_msgbox.cpp: the yes-or-no message box, drawn in the window
// ============================================================================

constexpr int PLAT_BOX_LINES = 8;         // lines of the question at most
constexpr int PLAT_BOX_LINE_BYTES = 256;  // bytes of one line at most
// A message box: its texts, where it stands in the client area and its buttons, and the
// state of the mouse and the keys over it.
struct plat_message_box {
  const char* caption;
  const char* yes_label;
  const char* no_label;
  char lines[PLAT_BOX_LINES][PLAT_BOX_LINE_BYTES]; // the question wrapped
  int32_t line_count;
  plat_rect box, yes, no;  // client coordinates
  int focus;               // the button Enter takes: 1 yes, 0 no
  int hover;               // the button under the mouse: 1, 0, or -1 none
  int pressed;             // the button the left button went down on: 1, 0, or -1
};
// Wraps the question and places the box in the middle of a client area of w x h.
void platMessageBoxLayout(plat_message_box* box, const char* text, const char* caption, const char* yes_label,
                          const char* no_label, int32_t client_w, int32_t client_h);
// Draws the box into pixels whose (ox, oy) is the client area's top-left.
void platMessageBoxDraw(const plat_message_box* box, uint16_t* pixels, int32_t w, int32_t h, int32_t pitch_bytes,
                        uint32_t layout, int32_t ox, int32_t oy);
// One message of the mouse or the keys: 1 answered yes, 0 answered no, -1 not yet (changed
// is set when the box must be drawn again). A click is a press and a release on one button;
// Enter and Space take the focused button, Y yes, Escape and N no; Tab and the arrows move
// the focus; repeats of a held key do nothing.
int platMessageBoxInput(plat_message_box* box, const plat_msg* msg, int* changed);
// Shows the box over the window's picture and waits for its answer, taking the window's
// messages meanwhile: the mouse and the key presses go to the box, a paint draws it again, a
// close request (or Alt+F4) answers no and stays queued, and every other message (key
// releases too) is queued again afterwards.
// 0 (no) without a window or a primary surface.
int platRunMessageBox(const char* text, const char* caption, const char* yes_label, const char* no_label);
// Draws the box over the window's picture on the primary surface and shows it (the headless
// backend, which answers from its queue).
void platShowMessageBox(const char* text, const char* caption, const char* yes_label, const char* no_label);

// ============================================================================
// plat_headless_script.cpp: the headless backend's script
// ============================================================================

// Forgets every queued script event and the script's key and button state.
void platScriptReset();
// 1 while script events wait for a later frame.
int platScriptPending();
// Applies the events queued for frames up to and including frame.
void platScriptRun(uint32_t frame);
// The cursor position the script left (screen coordinates), and placing it.
void platScriptCursor(int32_t* x, int32_t* y);
void platScriptPlaceCursor(int32_t x, int32_t y);
// Parses one line; 1 when it parsed (a blank or comment line too). On failure writes the
// reason into error.
int platScriptParseLine(const char* line, char* error, size_t error_size);
// Answers queued by the script for the next message boxes (plat_headless.cpp).
void platHeadlessPushAnswer(int yes);

// The cursor resources the program can load (the arrow and two others), 0 elsewhere.
constexpr int PLAT_CURSOR_ARROW = 102;
constexpr int PLAT_CURSOR_CROSS = 136;
constexpr int PLAT_CURSOR_OTHER = 130;

// ============================================================================
// plat_core.cpp: faults (set by the headless controls; never set under SDL)
// ============================================================================

// Where a picture of pic_w x pic_h pixels stands on a full screen of out_w x out_h: enlarged
// by the largest whole number that fits (1 when it fits as it is), centred, with black
// borders. Returns that number, or 0 when the picture is larger than the screen: then dst is
// the largest centred rectangle of the picture's shape, to be shown with an even filter.
int32_t platFitPicture(int32_t out_w, int32_t out_h, int32_t pic_w, int32_t pic_h, plat_rect* dst);

// 1 when the fault fires now (counting it down).
int platFault(plat_fault fault);
void platFaultReset();
// The fault named as in QZ_FAULTS; -1 for an unknown name.
int platFaultByName(const char* name);
// 1 when the calling thread is the one that started the backend.
int platOnMainThread();
