// plat_headless.h: controls of the headless backend for tests and scripted runs.
//
// The headless backend has no window: a virtual clock, input from a script, every present
// kept in memory (and written as a PNG file when a capture folder is set), and faults that
// can be injected into the display. A frame is one pass in which the program found the
// queue empty: each such peek advances the frame counter and the virtual clock by the
// frame step before the program runs its frame.
//
// Environment read at platInit("headless"):
//   QZ_SCRIPT=FILE     input script (format below)
//   QZ_CAPTURE=DIR     write each present as DIR/frame_NNNNNN.png (frame number)
//   QZ_FRAMES=N        after N frames the window gets a close request
//   QZ_FRAME_MS=N      virtual milliseconds per frame (default 10)
//   QZ_DESKTOP=WxH     desktop size (default 1280x1024), QZ_DESKTOP_BPP=N (default 16)
//   QZ_PIXEL_FORMAT=F  primary surface layout: 555, 565, 556 or 655 (default 565)
//   QZ_MODES=WxH,...   display modes the screen offers (default 640x480,800x600,1024x768)
//   QZ_FAULTS=F[=N],.. faults to inject, each N times (default once; -1 always)
//
// Script: one event a line, "FRAME VERB ARGS", '#' starts a comment. FRAME is the frame
// number at whose start the event is queued. Verbs:
//   key NAME | keydown NAME | keyup NAME     a key (press and release for "key"); NAME is a
//                                            letter, digit, F1..F12, ESC, ENTER, BACK, TAB,
//                                            SPACE, LEFT, RIGHT, UP, DOWN, HOME, END, INSERT,
//                                            DELETE, SHIFT, CTRL, '[', ']', '-', '='
//   alt NAME                                 the key pressed with Alt held (a system key)
//   text STRING                              the characters of STRING, each as a key press
//   move X Y | ldown X Y | lup X Y | rdown X Y | rup X Y | click X Y | rclick X Y
//                                            mouse in client coordinates
//   cursor X Y                               cursor on the screen without a move message
//   answer yes|no                            the answer of the next message box
//   activate 0|1 | minimize | restore        activation and window state
//   lose                                     every surface reports itself lost
//   fault NAME [N]                           inject a fault (names below)
//   close                                    a close request, as from the close button
#pragma once

#include <cstdint>

#include "plat.h"

enum plat_fault : int {
  PLAT_FAULT_DISPLAY_CREATE = 0, // "create": the display object cannot be created
  PLAT_FAULT_COOPERATIVE,        // "cooperative"
  PLAT_FAULT_SET_MODE,           // "setmode": refuses a mode change
  PLAT_FAULT_CREATE_PRIMARY,     // "primary"
  PLAT_FAULT_CREATE_OFFSCREEN,   // "offscreen"
  PLAT_FAULT_LOCK_PRIMARY,       // "lockprimary"
  PLAT_FAULT_CLIPPER,            // "clipper"
  PLAT_FAULT_RESTORE,            // "restore": restoring a lost surface fails
  PLAT_FAULT_FILL,               // "fill"
  PLAT_FAULT_REGISTER_CLASS,     // "class"
  PLAT_FAULT_CREATE_WINDOW,      // "window"
  PLAT_FAULT_COUNT
};

// Advances the virtual clock and runs the timer callbacks that fall due, on the timer
// thread, before it returns.
void platHeadlessAdvanceMs(uint32_t ms);
// Frames counted so far.
uint32_t platHeadlessFrame();
void platHeadlessSetFrameMs(uint32_t ms);
// After this many frames the window gets a close request (0: never).
void platHeadlessSetFrameLimit(uint32_t frames);

// Queues one script line as if read from a script file. 1 when it parsed.
int platHeadlessScriptLine(const char* line);
// Reads a whole script file. 1 on success.
int platHeadlessLoadScript(const char* host_path);

void platHeadlessSetDesktop(int32_t w, int32_t h, int32_t bits_per_pixel);
// 0x555, 0x565, 0x556 or 0x655.
void platHeadlessSetPixelFormat(uint32_t code);
// "WxH,WxH,..."; null restores the default list.
void platHeadlessSetModes(const char* modes);
// The fault fires on its next count uses (-1: always, 0: off).
void platHeadlessSetFault(plat_fault fault, int count);
// Every surface reports itself lost until restored.
void platHeadlessLoseSurfaces();
// The answer of the next message boxes, in order (1 yes, 0 no); without one the answer is no.
void platHeadlessQueueAnswer(int yes);
// Message boxes shown so far, and the text of the last one.
int platHeadlessMessageBoxCount();
const char* platHeadlessLastMessageBox();

// Presents so far, and the last presented picture (pixels in the primary's layout).
uint32_t platHeadlessPresentCount();
const uint16_t* platHeadlessLastPresent(int32_t* w, int32_t* h);
// Folder for PNG captures of every present (null: none).
void platHeadlessSetCaptureDir(const char* host_path);
// Writes 16-bit pixels of the given layout (0x555 or 0x565) as an RGB PNG. 1 on success.
int platWritePng(const char* host_path, const uint16_t* pixels, int32_t w, int32_t h,
                 int32_t pitch_bytes, uint32_t layout_code);
// The cursor last set, and where the screen text was last written.
plat_cursor platHeadlessCurrentCursor();
