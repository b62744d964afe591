// plat_headless.h: controls of the headless backend for tests and scripted runs.
//
// The headless backend has no window: a virtual clock, input from a script, every present
// kept in memory (and written as a PNG file when a capture folder is set), and faults that
// can be injected into the display.
//
// Frames and the clock. The virtual clock starts at 0 and moves only in frame steps and
// through platHeadlessAdvanceMs. A frame step happens whenever the program asks for a message
// and nothing waits (no message and no paint due):
//   - platPeekMessage with nothing waiting runs one frame step, then looks again;
//   - platWaitMessage and platGetMessage with nothing waiting run frame steps until a message
//     waits or a message was sent to the window (an activation, say); when nothing can come
//     any more (no script events left and no frame limit) they post a close request to the
//     window instead, and a quit message if the program waits again after that, so a run
//     never hangs.
// One frame step: the frame counter goes up by one (the first frame is frame 1), the clock
// advances by the frame step (QZ_FRAME_MS) with every timer callback that falls due run on
// the timer thread before the step goes on, then the script events of frames up to and
// including the new frame take effect in line order. With a frame limit of N, the step that
// would start frame N + 1 posts a close request instead (the counter stays at N), and each
// such step after it posts a quit message.
//
// Environment read at platInit("headless") (a malformed value fails platInit with one line
// on stderr):
//   QZ_SCRIPT=FILE     input script (format below); a bad line fails the whole script
//   QZ_CAPTURE=DIR     write each present as DIR/frame_NNNNNN.png (the frame number, 0 before
//                      the first frame; the last present of a frame wins); the folder is made
//   QZ_WINDOW_LOG=FILE write "FRAME SCREEN" to FILE (made afresh) each time the program
//                      notes another current screen (platNoteScreen, plat.h), FRAME the frame
//                      counter (read by platInit for every backend)
//   QZ_FRAMES=N        after N frames the window gets a close request
//   QZ_FRAME_MS=N      virtual milliseconds per frame (default 10)
//   QZ_DESKTOP=WxH     desktop size (default 1280x1024), QZ_DESKTOP_BPP=N (default 16)
//   QZ_PIXEL_FORMAT=F  primary surface layout: 555, 565, 556 or 655 (default 565); off-screen
//                      surfaces share it
//   QZ_MODES=WxH,...   display modes the screen offers at 16 bits (default 640x480,800x600,1024x768)
//   QZ_FAULTS=F[=N],.. faults to inject, each N times (default once; -1 always)
//   QZ_SOUND=on|none   whether the machine has a sound device (default on)
//   QZ_SOUND_CAPTURE=FILE  keep the mixed sound output and write it as a WAV file when the
//                      device is released
//
// Script: one event a line, "FRAME VERB ARGS", '#' starts a comment (outside double quotes).
// FRAME is the frame at whose start the event takes effect; events of frames already past
// take effect at the next frame step. Verbs (names are case-insensitive):
//   key NAME | keydown NAME | keyup NAME     a key (press and release for "key"); NAME is a
//                                            letter, digit, F1..F12, ESC, ENTER, BACK, TAB,
//                                            SPACE, LEFT, RIGHT, UP, DOWN, HOME, END, INSERT,
//                                            DELETE, SHIFT, CTRL, '[', ']', '-', '='. The
//                                            character typed follows SHIFT and CTRL held by
//                                            keydown ("key a" types 'a', with SHIFT held 'A')
//   alt NAME                                 the key pressed and released with Alt held:
//                                            SYSKEYDOWN (lparam bit 29) that translates into a
//                                            SYSCHAR, then SYSKEYUP
//   text STRING                              each character of STRING (the rest of the line,
//                                            or a double-quoted string) as a key press that
//                                            types exactly that character
//   move X Y | ldown X Y | lup X Y | rdown X Y | rup X Y
//                                            mouse in client coordinates; the cursor follows
//   click X Y | rclick X Y                   press at this frame, release at the next frame
//   cursor X Y                               cursor on the screen without a move message
//                                            (it starts in the middle of the desktop and is
//                                            kept inside the screen)
//   answer yes|no                            queues the answer of a following message box
//   activate 0|1                             the window loses or gains the foreground
//                                            (PLAT_MSG_ACTIVATEAPP sent when that changes)
//   minimize                                 PLAT_MSG_SIZE minimised, then deactivation
//   restore                                  activation, PLAT_MSG_SIZE restored, a paint due
//   lose                                     every surface reports itself lost
//   fault NAME [N]                           inject a fault (names below)
//   close                                    a close request, as from the close button
// Input events are posted to the queue; window events send their messages at once.
#pragma once

#include <cstdint>

#include "plat.h"
#include "plat_sound.h"

// Faults and the result the failing call returns.
enum plat_fault : int {
  PLAT_FAULT_DISPLAY_CREATE = 0, // "create": platDisplayCreate, PLAT_DDERR_NODIRECTDRAWHW
  PLAT_FAULT_COOPERATIVE,        // "cooperative": platDisplaySetCooperative, PLAT_DDERR_GENERIC
  PLAT_FAULT_SET_MODE,           // "setmode": platDisplaySetMode refuses, PLAT_DDERR_UNSUPPORTEDMODE
  PLAT_FAULT_CREATE_PRIMARY,     // "primary": platSurfaceCreatePrimary, PLAT_DDERR_GENERIC
  PLAT_FAULT_CREATE_OFFSCREEN,   // "offscreen": platSurfaceCreateOffscreen, PLAT_E_OUTOFMEMORY
  PLAT_FAULT_LOCK_PRIMARY,       // "lockprimary": platSurfaceLock of a primary, PLAT_DDERR_SURFACEBUSY
  PLAT_FAULT_CLIPPER,            // "clipper": platClipperCreate, PLAT_DDERR_GENERIC
  PLAT_FAULT_RESTORE,            // "restore": platSurfaceRestore of a lost surface, PLAT_DDERR_WRONGMODE
  PLAT_FAULT_FILL,               // "fill": platSurfaceFill, PLAT_DDERR_GENERIC
  PLAT_FAULT_REGISTER_CLASS,     // "class": platRegisterClass returns 0
  PLAT_FAULT_CREATE_WINDOW,      // "window": platCreateWindow returns 0
  PLAT_FAULT_SOUND_CREATE,       // "sound": platSoundCreate, PLAT_DSERR_NODRIVER
  PLAT_FAULT_SOUND_COOPERATIVE,  // "soundcoop": platSoundSetCooperative, PLAT_E_FAIL
  PLAT_FAULT_SOUND_PRIMARY,      // "soundprimary": platSoundBufferCreate of the primary, PLAT_E_FAIL
  PLAT_FAULT_SOUND_FORMAT,       // "soundformat": platSoundBufferSetFormat, PLAT_DSERR_BADFORMAT
  PLAT_FAULT_SOUND_BUFFER,       // "soundbuffer": platSoundBufferCreate of a secondary, PLAT_E_OUTOFMEMORY
  PLAT_FAULT_SOUND_LOCK,         // "soundlock": platSoundBufferLock, PLAT_DSERR_INVALIDCALL
  PLAT_FAULT_TIMER_PERIOD,       // "timerperiod": platTimerPeriodBegin refuses
  PLAT_FAULT_COUNT
};

// The controls act on the running headless backend; platInit("headless") resets them to the
// defaults and the environment.

// Advances the virtual clock and runs the timer callbacks that fall due, on the timer
// thread, before it returns (each callback sees the clock at its due time). No frame passes.
void platHeadlessAdvanceMs(uint32_t ms);
// Frames counted so far.
uint32_t platHeadlessFrame();
void platHeadlessSetFrameMs(uint32_t ms);
// After this many frames the window gets a close request (0: never).
void platHeadlessSetFrameLimit(uint32_t frames);

// 1 when a message or a paint waits; unlike platPeekMessage it never runs a frame step.
int platHeadlessMessageWaiting();

// Queues one script line as if read from a script file. 1 when it parsed (blank and comment
// lines too); else 0 with the reason on stderr.
int platHeadlessScriptLine(const char* line);
// Reads a whole script file. 1 on success; a bad line queues nothing of the file and names
// the file and line on stderr.
int platHeadlessLoadScript(const char* host_path);

// The desktop; when it changes while no display mode is set, PLAT_MSG_DISPLAYCHANGE is sent.
void platHeadlessSetDesktop(int32_t w, int32_t h, int32_t bits_per_pixel);
// 0x555, 0x565, 0x556 or 0x655: the layout of surfaces created from now on.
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

// A present is a blit onto the primary surface, or screen text written onto it. The picture
// is the part of the primary surface that the window's client area covers (the whole
// primary without a window); a present while the window is minimised shows nothing and is
// not counted.
uint32_t platHeadlessPresentCount();
// The last presented picture, w x h pixels in the primary's layout with rows w pixels apart
// (null before the first present). Valid until the next present.
const uint16_t* platHeadlessLastPresent(int32_t* w, int32_t* h);
// Folder for PNG captures of every present (null: none).
void platHeadlessSetCaptureDir(const char* host_path);
// Writes 16-bit pixels of the given layout (0x555, 0x565, 0x556 or 0x655) as an 8-bit RGB PNG
// (each channel widened by repeating its high bits). Written under a temporary name and
// renamed over host_path. 1 on success.
int platWritePng(const char* host_path, const uint16_t* pixels, int32_t w, int32_t h,
                 int32_t pitch_bytes, uint32_t layout_code);
// Sound. The device has no output: while buffers play, the mixer runs on demand up to the
// virtual clock (at every sound call and when the device is released), so the play positions
// and the mixed output follow the clock exactly: a buffer started at time t has played
// floor((t' - t0) x rate / 1000) - floor((t - t0) x rate / 1000) output frames at time t',
// t0 being the time the output format was last set.
// Whether the machine has a sound device (platSoundCreate fails with PLAT_DSERR_NODRIVER
// without one); takes effect at the next platSoundCreate.
void platHeadlessSetSoundDevice(int present);
// Every sound buffer is lost (stopped; play and lock fail until restored).
void platHeadlessLoseSoundBuffers();
// Each platSoundBufferLock waits this many real milliseconds before it locks (a slow device);
// 0 none.
void platHeadlessSetSoundLockDelay(uint32_t ms);
// Starts keeping the mixed output from now (what was kept is dropped); with a host path the
// output is written there as a WAV file in the output's format when the device is released
// (under a temporary name, then renamed). The output kept restarts when the output format
// changes. Off with on 0.
void platHeadlessSetSoundCapture(int on, const char* host_path);
// The output kept so far (bytes in the output's format, described in *format when given).
// Valid until the next sound call.
const uint8_t* platHeadlessSoundCaptured(size_t* bytes, plat_wave_format* format);

// The cursor last set.
plat_cursor platHeadlessCurrentCursor();
// The last screen text and where it was written ("" before any).
const char* platHeadlessLastScreenText(int32_t* x, int32_t* y);
