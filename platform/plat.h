// plat.h: the game's only door to the machine: windows and messages, display surfaces,
// clock and timers, files with the program's path rules, and small system queries.
//
// The interface follows the operations the game was designed against (a window with a
// procedure fed by a message queue, a primary and an off-screen 16-bit surface, a
// millisecond clock with periodic timers), implemented by two backends chosen at start:
// "sdl" (a real window) and "headless" (no window, virtual clock, scripted input,
// captured presents). Game code never asks which backend runs.
#pragma once

#include <cstddef>
#include <cstdint>

// ============================================================================
// Backend
// ============================================================================

// Starts the named backend ("sdl" or "headless") with fresh state (a running backend is shut
// down first). 1 on success, 0 for an unknown name or when the backend cannot start (it then
// writes the reason to stderr). The headless backend reads its environment here
// (plat_headless.h).
int platInit(const char* backend);
// Starts the backend named by the environment variable QZ_PLATFORM ("sdl" when unset).
int platInitFromEnv();
// Stops timers, closes the window system. Safe to call twice.
void platShutdown();
// "sdl" or "headless"; "" before platInit.
const char* platBackendName();
// The program tells which of its screens is current now (its own number for it), each time
// that changes. With QZ_WINDOW_LOG=FILE set at platInit, every backend writes "FRAME SCREEN" to
// FILE (made afresh): FRAME is the headless frame, or for the SDL backend the times the program
// asked for a message when none waited (its frames so far).
void platNoteScreen(int32_t screen);

// ============================================================================
// Clock and periodic timers
// ============================================================================

// Milliseconds since the backend started; wraps at 2^32 like a 32-bit tick counter.
uint32_t platTimeMs();

typedef void (*plat_timer_proc)(uint32_t timer_id, void* user);
// Starts a periodic timer. Callbacks of all timers run serialised on one timer thread;
// the first comes one period after the start. Returns an id above 0, or 0 on failure.
uint32_t platTimerStart(uint32_t period_ms, plat_timer_proc proc, void* user);
// Stops a timer; when its callback is running, waits until it has returned. Never call
// from inside a callback of the same timer.
void platTimerStop(uint32_t timer_id);
// Requests and releases a timer resolution; 1 granted, 0 refused.
int platTimerPeriodBegin(uint32_t ms);
void platTimerPeriodEnd(uint32_t ms);

// ============================================================================
// Windows and messages
// ============================================================================

typedef uint32_t plat_window;  // 0 is no window
typedef uintptr_t plat_cursor; // 0 is no cursor

enum plat_message_id : uint32_t {
  PLAT_MSG_NONE = 0,
  PLAT_MSG_CREATE,        // sent inside platCreateWindow
  PLAT_MSG_DESTROY,       // sent inside platDestroyWindow
  PLAT_MSG_MOVE,          // lparam: client origin, x low 16 bits, y high 16 bits (signed)
  PLAT_MSG_SIZE,          // wparam: plat_size_kind; lparam: client width low, height high
  PLAT_MSG_PAINT,         // produced by peek/get when the queue is empty and the window is invalid
  PLAT_MSG_CLOSE,         // close request (close button, Alt+F4 through the default handling)
  PLAT_MSG_QUIT,          // wparam: exit code; ends platGetMessage
  PLAT_MSG_ACTIVATEAPP,   // wparam: 1 activated, 0 deactivated
  PLAT_MSG_DISPLAYCHANGE, // wparam: bits per pixel; lparam: width low, height high
  PLAT_MSG_KEYDOWN,       // wparam: virtual key; lparam: plat_key_bits
  PLAT_MSG_KEYUP,         // wparam: virtual key; lparam: plat_key_bits
  PLAT_MSG_CHAR,          // wparam: character (from platTranslateMessage), control characters included
  PLAT_MSG_SYSKEYDOWN,    // wparam: virtual key pressed with Alt held (or F10); lparam bit 29: Alt held
  PLAT_MSG_SYSKEYUP,      // wparam: virtual key; lparam: plat_key_bits
  PLAT_MSG_SYSCHAR,       // wparam: character typed with Alt held
  PLAT_MSG_MOUSEMOVE,     // lparam: client x low 16 bits, y high 16 bits (signed); wparam: buttons
  PLAT_MSG_LBUTTONDOWN,   // lparam and wparam as for PLAT_MSG_MOUSEMOVE (buttons after the change)
  PLAT_MSG_LBUTTONUP,
  PLAT_MSG_RBUTTONDOWN,
  PLAT_MSG_RBUTTONUP,
  PLAT_MSG_USER = 0x400,  // first id free for the program's own messages
};

// lparam of the key messages: bits 0-15 repeat count (1), bits 16-23 the character the key
// types under the modifiers of the moment (0: none; valid only while PLAT_KEY_HAS_CHAR is
// set, else platTranslateMessage derives it from the virtual key alone), then the flags.
enum plat_key_bits : uint32_t {
  PLAT_KEY_CHAR_SHIFT = 16,
  PLAT_KEY_HAS_CHAR = 1u << 25,
  PLAT_KEY_ALT = 1u << 29,      // Alt held
  PLAT_KEY_WAS_DOWN = 1u << 30, // the key was already down (auto-repeat; set on every key-up)
  PLAT_KEY_RELEASED = 1u << 31, // key-up
};

// wparam of the mouse messages: the buttons held.
enum plat_mouse_buttons : uint32_t {
  PLAT_MK_LBUTTON = 0x1,
  PLAT_MK_RBUTTON = 0x2,
};

enum plat_size_kind : uint32_t {
  PLAT_SIZE_RESTORED = 0,
  PLAT_SIZE_MINIMIZED = 1,
  PLAT_SIZE_MAXIMIZED = 2,
};

// Virtual keys: letters and digits are their upper-case ASCII codes.
enum plat_vkey : uint32_t {
  PLAT_VK_BACK = 0x08,
  PLAT_VK_TAB = 0x09,
  PLAT_VK_RETURN = 0x0D,
  PLAT_VK_SHIFT = 0x10,
  PLAT_VK_CONTROL = 0x11,
  PLAT_VK_MENU = 0x12, // Alt
  PLAT_VK_PAUSE = 0x13,
  PLAT_VK_ESCAPE = 0x1B,
  PLAT_VK_SPACE = 0x20,
  PLAT_VK_PRIOR = 0x21,
  PLAT_VK_NEXT = 0x22,
  PLAT_VK_END = 0x23,
  PLAT_VK_HOME = 0x24,
  PLAT_VK_LEFT = 0x25,
  PLAT_VK_UP = 0x26,
  PLAT_VK_RIGHT = 0x27,
  PLAT_VK_DOWN = 0x28,
  PLAT_VK_INSERT = 0x2D,
  PLAT_VK_DELETE = 0x2E,
  PLAT_VK_F1 = 0x70, // F2..F12 follow in order
  PLAT_VK_F4 = 0x73,
  PLAT_VK_F10 = 0x79,
  PLAT_VK_F12 = 0x7B,
  PLAT_VK_OEM_1 = 0xBA,      // ';' and ':'
  PLAT_VK_OEM_PLUS = 0xBB,   // '=' and '+'
  PLAT_VK_OEM_COMMA = 0xBC,  // ',' and '<'
  PLAT_VK_OEM_MINUS = 0xBD,  // '-' and '_'
  PLAT_VK_OEM_PERIOD = 0xBE, // '.' and '>'
  PLAT_VK_OEM_2 = 0xBF,      // '/' and '?'
  PLAT_VK_OEM_3 = 0xC0,      // '`' and '~'
  PLAT_VK_OEM_4 = 0xDB,      // '[' and '{'
  PLAT_VK_OEM_5 = 0xDC,      // '\\' and '|'
  PLAT_VK_OEM_6 = 0xDD,      // ']' and '}'
  PLAT_VK_OEM_7 = 0xDE,      // quote and double quote
};

// The character a key types with the given modifiers (US layout), 0 when it types none.
// Letters give their lower or upper case, Ctrl with a letter gives 1..26, Backspace 8,
// Tab 9, Enter 13, Escape 27.
uint32_t platKeyCharacter(uint32_t vkey, int shift, int ctrl, int caps_lock);

// Window styles.
enum plat_window_style : uint32_t {
  PLAT_WS_POPUP = 0x80000000u,
  PLAT_WS_VISIBLE = 0x10000000u,
  PLAT_WS_CAPTION = 0x00C00000u,
  PLAT_WS_SYSMENU = 0x00080000u,
  PLAT_WS_THICKFRAME = 0x00040000u,
  PLAT_WS_MINIMIZEBOX = 0x00020000u,
  PLAT_WS_MAXIMIZEBOX = 0x00010000u,
  PLAT_WS_OVERLAPPEDWINDOW = 0x00CF0000u, // caption, system menu, sizing frame, both boxes
};

// platSetWindowPos flags.
enum plat_pos_flag : uint32_t {
  PLAT_POS_NOSIZE = 0x1,
  PLAT_POS_NOMOVE = 0x2,
  PLAT_POS_NOZORDER = 0x4,
  PLAT_POS_NOACTIVATE = 0x10,
  PLAT_POS_NOTOPMOST = 0x100, // also leave the topmost band
};

struct plat_rect {
  int32_t left;
  int32_t top;
  int32_t right;  // first column outside
  int32_t bottom; // first row outside
};

struct plat_msg {
  plat_window window;
  uint32_t message; // plat_message_id
  uintptr_t wparam;
  intptr_t lparam;
  uint32_t time_ms; // clock when posted
};

typedef intptr_t (*plat_window_proc)(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Registers a window class; 1 on success, 0 when the name is taken or empty.
int platRegisterClass(const char* class_name, plat_window_proc proc, int icon_resource);
// Creates a top-level window of a registered class at screen position x, y with the outer
// size w x h. Sends PLAT_MSG_CREATE before it returns (a procedure that answers it with -1
// refuses the window, which then gets PLAT_MSG_DESTROY); a window with PLAT_WS_VISIBLE then
// becomes the foreground window and gets, still inside the call, PLAT_MSG_ACTIVATEAPP (1),
// PLAT_MSG_SIZE and PLAT_MSG_MOVE, and is invalid (a paint follows when the queue empties).
// The frame around the client area follows the style (platAdjustWindowRect). Only one
// window exists at a time. Returns 0 on failure.
plat_window platCreateWindow(const char* class_name, const char* caption, uint32_t style,
                             int32_t x, int32_t y, int32_t w, int32_t h);
// Sends PLAT_MSG_DESTROY inside the call, then forgets the window and the messages posted to
// it. 1 on success, 0 for a window that does not exist.
int platDestroyWindow(plat_window window);
// The default handling: PLAT_MSG_CLOSE destroys the window; PLAT_MSG_SYSKEYDOWN of F4 sends
// PLAT_MSG_CLOSE; PLAT_MSG_PAINT validates the window. Everything else returns 0.
intptr_t platDefWindowProc(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// 1 and a copy of the first waiting message (not removed), else 0. A paint is produced when
// nothing else waits and the window is invalid.
int platPeekMessage(plat_msg* out);
// Removes and returns the first message, waiting for one; 0 for PLAT_MSG_QUIT, else 1.
int platGetMessage(plat_msg* out);
// For a key-down that types a character, posts PLAT_MSG_CHAR (PLAT_MSG_SYSCHAR for a system
// key) to the front of the queue. Control characters (Backspace 8, Enter 13, Escape 27) are
// typed too. Returns 1 when a character was posted.
int platTranslateMessage(const plat_msg* msg);
// Calls the window's procedure with the message and returns its result.
intptr_t platDispatchMessage(const plat_msg* msg);
// Blocks until a message waits.
void platWaitMessage();
// Queues a message for the window (at the back); window 0 queues it for no window. Any
// thread may post (a wait of the main thread then ends). 1 on success, 0 for a window that
// does not exist.
int platPostMessage(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Calls the window's procedure now and returns its result (main thread only); 0 for a window
// that does not exist.
intptr_t platSendMessage(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Queues PLAT_MSG_QUIT with the exit code (for no window, in order with the other messages).
void platPostQuitMessage(int exit_code);

uint32_t platGetWindowStyle(plat_window window);
// Changes the style; the frame changes with the next platSetWindowPos.
void platSetWindowStyle(plat_window window, uint32_t style);
// Grows a client rectangle into the outer rectangle for the style (no menu).
void platAdjustWindowRect(plat_rect* rect, uint32_t style);
// Moves and sizes the outer window; sends PLAT_MSG_SIZE and PLAT_MSG_MOVE inside the call
// for what changed. 1 on success.
int platSetWindowPos(plat_window window, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t flags);
// Client area: 0, 0, width, height (0, 0, 0, 0 while minimised). 0 for no such window.
int platGetClientRect(plat_window window, plat_rect* out);
// Converts a client-area point to screen coordinates.
void platClientToScreen(plat_window window, int32_t* x, int32_t* y);
int platIsIconic(plat_window window);
plat_window platGetForegroundWindow();
void platSetFocus(plat_window window);
// Sends PLAT_MSG_PAINT now when the window is invalid.
void platUpdateWindow(plat_window window);
// Marks the whole window invalid (a paint follows when the queue empties).
void platInvalidateWindow(plat_window window, int erase);
// Marks the window valid (the begin and end of painting).
void platValidateWindow(plat_window window);

// Size of the screen in pixels (the desktop, or the display mode while one is set).
void platScreenSize(int32_t* w, int32_t* h);
// The screen's bits per pixel, colour planes, and colour count (-1 for more than 256).
void platScreenColours(int32_t* bits_per_pixel, int32_t* planes, int32_t* colour_count);
// Measures and writes a line of UTF-8 text in the system font (see platSetSystemFont; without
// it the platform's own font of 12 x 16 pixels a character), black on white, straight onto the
// screen at screen position x, y: onto the primary surface, shown at once. The next present
// covers it.
void platScreenTextExtent(const char* text, int32_t* w, int32_t* h);
void platScreenTextOut(int32_t x, int32_t y, const char* text);
// The font of the screen text and the message boxes: the bytes of a system font file
// (platform/plat_sysfont.h), copied. 1 when they are sound; 0 leaves the font as it was.
int platSetSystemFont(const uint8_t* data, size_t size);

// Cursors named by resource number: 102 (the arrow), 136 (a cross) and 130 (a hand); 0 for
// any other resource.
plat_cursor platLoadCursor(int resource);
void platSetCursor(plat_cursor cursor);
// Cursor position on the screen.
void platGetCursorPos(int32_t* x, int32_t* y);

// A modal question with a yes and a no button (labelled "Yes" and "No" when the labels are
// null or empty), drawn over the window in the system font; 1 for yes, 0 for no.
int platMessageBoxYesNo(plat_window owner, const char* text, const char* caption, const char* yes_label = nullptr,
                        const char* no_label = nullptr);

// Available physical memory in bytes (a fixed 256 MiB under the headless backend).
uint64_t platAvailableMemory();

// COM set-up around the display and sound objects: nothing to do on this machine.
void platComInit();
void platComUninit();

// ============================================================================
// Display surfaces
// ============================================================================

// Results: PLAT_OK, or an error code in the display system's numbering: 0x8876xxxx with
// the low 16 bits naming the error, or one of the generic results.
typedef int32_t plat_result;
constexpr plat_result PLAT_OK = 0;
constexpr plat_result PLAT_E_FAIL = (plat_result)0x80004005u;
constexpr plat_result PLAT_E_INVALIDARG = (plat_result)0x80070057u;
constexpr plat_result PLAT_E_OUTOFMEMORY = (plat_result)0x8007000Eu;
constexpr plat_result PLAT_E_NOTIMPL = (plat_result)0x80004001u;
constexpr plat_result platDisplayError(uint32_t code) { return (plat_result)(0x88760000u | code); }
constexpr plat_result PLAT_DDERR_GENERIC = PLAT_E_FAIL;
constexpr plat_result PLAT_DDERR_NODIRECTDRAWHW = platDisplayError(520);
constexpr plat_result PLAT_DDERR_NOEXCLUSIVEMODE = platDisplayError(225);
constexpr plat_result PLAT_DDERR_SURFACELOST = platDisplayError(450);
constexpr plat_result PLAT_DDERR_SURFACEBUSY = platDisplayError(430);
constexpr plat_result PLAT_DDERR_UNSUPPORTEDMODE = platDisplayError(590);
constexpr plat_result PLAT_DDERR_NOCLIPPERATTACHED = platDisplayError(205);
constexpr plat_result PLAT_DDERR_WRONGMODE = platDisplayError(587);
constexpr plat_result PLAT_DDERR_NOTLOCKED = platDisplayError(584);
constexpr plat_result PLAT_DDERR_INVALIDRECT = platDisplayError(150);
constexpr plat_result PLAT_DDERR_NOCOOPERATIVELEVELSET = platDisplayError(212);
constexpr plat_result PLAT_DDERR_PRIMARYSURFACEALREADYEXISTS = platDisplayError(564);
constexpr plat_result PLAT_DDERR_NOTINITIALIZED = (plat_result)0x800401F0u; // no display object

struct plat_surface;
struct plat_clipper;

// The display object. Creating it twice is an error; release forgets its surfaces and
// clippers too (their handles are refused afterwards) and restores the desktop's mode.
plat_result platDisplayCreate();
void platDisplayRelease();
// Full screen takes the screen exclusively; windowed shares the desktop (and gives up a
// display mode that was set).
plat_result platDisplaySetCooperative(plat_window window, int fullscreen);
// Full screen only (else PLAT_DDERR_NOEXCLUSIVEMODE): switches the screen to w x h at bpp
// bits. A mode the screen lacks, or a depth other than 16, is refused with
// PLAT_DDERR_UNSUPPORTEDMODE and the screen stays as it was. On a change the surfaces are
// lost, PLAT_MSG_DISPLAYCHANGE is sent, the screen size reports the mode, and the window is
// placed over the whole screen (PLAT_MSG_SIZE and PLAT_MSG_MOVE for what changed).
plat_result platDisplaySetMode(int32_t w, int32_t h, int32_t bpp);
// Back to the desktop's own mode (done by platDisplayRelease too): the surfaces are lost and
// PLAT_MSG_DISPLAYCHANGE reports the desktop.
plat_result platDisplayRestoreMode();

// The primary surface covers the screen (the mode in full screen, the desktop in a
// window); a blit onto it shows pixels: the part the window's client area covers. Only one
// primary exists at a time; it needs the cooperative level. Off-screen surfaces are plain
// 16-bit memory whose pitch is exactly 2 x width bytes, in the primary's layout.
plat_result platSurfaceCreatePrimary(plat_surface** out);
plat_result platSurfaceCreateOffscreen(int32_t w, int32_t h, int system_memory, plat_surface** out);
void platSurfaceRelease(plat_surface* surface);
void platSurfaceSize(plat_surface* surface, int32_t* w, int32_t* h);
// Locks and returns the pixels; a lost surface cannot be locked (PLAT_DDERR_SURFACELOST), a
// locked one not again (PLAT_DDERR_SURFACEBUSY), and a locked surface takes no blit or fill.
// The memory never moves while the surface lives.
plat_result platSurfaceLock(plat_surface* surface, uint16_t** pixels, int32_t* pitch_bytes);
void platSurfaceUnlock(plat_surface* surface);
// PLAT_OK, or PLAT_DDERR_SURFACELOST after the screen was taken away.
plat_result platSurfaceIsLost(plat_surface* surface);
// Makes a lost surface usable again, keeping its memory and contents; PLAT_OK for one that
// was not lost. A primary made for another screen size cannot come back (PLAT_DDERR_WRONGMODE).
plat_result platSurfaceRestore(plat_surface* surface);
// Red, green and blue masks of the surface's 16-bit pixels (0x7C00, 0x03E0, 0x001F for 5-5-5).
void platSurfacePixelMasks(plat_surface* surface, uint32_t* red, uint32_t* green, uint32_t* blue);
// Copies (stretching when the sizes differ, nearest pixel) src_rect of src onto dst_rect of
// dst; null rectangles are the whole surface. The source rectangle must lie inside src and
// neither may be inverted (PLAT_DDERR_INVALIDRECT); the destination is clipped to dst, and
// on a primary with a clipper to the window's client area. Source and destination may be
// the same surface and overlap. A blit onto the primary surface is a present.
plat_result platSurfaceBlit(plat_surface* dst, const plat_rect* dst_rect, plat_surface* src, const plat_rect* src_rect);
// Fills the rectangle (null: the whole surface; clipped to it) with the 16-bit colour.
plat_result platSurfaceFill(plat_surface* surface, const plat_rect* rect, uint16_t colour);

plat_result platClipperCreate(plat_clipper** out);
plat_result platClipperSetWindow(plat_clipper* clipper, plat_window window);
plat_result platClipperAttach(plat_clipper* clipper, plat_surface* primary);
void platClipperRelease(plat_clipper* clipper);

// ============================================================================
// Files
// ============================================================================
// Paths are the program's own: '\' or '/' separate components, a leading "X:\" names the
// root of drive X (mapped to a host folder, see platSetDriveRoot), a leading '/' is a host
// path, and every component is matched case-insensitively against the host's names (an
// exact match first, else the first match in byte order). Relative paths resolve against
// the calling thread's working directory, which starts as the process's start directory;
// no call changes the process's own directory. "." and ".." are understood and never lead
// above a drive root. Creating a file or renaming onto a missing name creates the last
// component under its given name inside the matched folder. Files open untranslated.

enum plat_open_flag : uint32_t {
  PLAT_O_READ = 0x1,
  PLAT_O_WRITE = 0x2,
  PLAT_O_CREATE = 0x4, // create when missing
  PLAT_O_TRUNC = 0x8,  // truncate when present
  PLAT_O_APPEND = 0x10,
};

// A descriptor 0 or above, or -1 when the file cannot be opened (a folder is not opened).
int platFileOpen(const char* path, uint32_t flags);
// Returns the new position, or -1. whence: 0 start, 1 current, 2 end.
int64_t platFileSeek(int fd, int64_t offset, int whence);
// Bytes read or written, -1 on error. A read is short only at the end of the file.
int64_t platFileRead(int fd, void* buffer, uint64_t count);
int64_t platFileWrite(int fd, const void* buffer, uint64_t count);
int64_t platFileLength(int fd);
void platFileClose(int fd);
// 1 when from was renamed over to (replacing it), 0 on failure.
int platFileRename(const char* from, const char* to);
// 1 when the file was removed, 0 on failure.
int platFileRemove(const char* path);
// Changes the calling thread's working directory; 1 on success (the folder exists). An
// empty path fails; "X:\" fails while drive X has no mapping.
int platChdir(const char* path);
// The calling thread's working directory: "X:\..." inside a drive root it was changed to by
// its letter, else the host path. Either form is accepted by platChdir. out gets "" when
// the directory does not fit in size bytes (never a cut path).
void platGetcwd(char* out, size_t size);
// Maps drive letter X's root ("X:\", either case) to a host folder; null or "" removes the
// mapping. QZ_CD_ROOT in the environment maps every drive letter not mapped otherwise.
// Safe from any thread.
void platSetDriveRoot(char letter, const char* host_folder);

typedef void (*plat_dir_proc)(const char* name, void* user);
// Calls proc for each file (not folder) of the folder whose name matches the pattern ('*'
// and '?', case-insensitive; a trailing ".*" also matches names without a dot), in name
// order (case-insensitive, then byte order). A null or empty folder is the working
// directory. Returns the number of names, -1 when the folder cannot be read.
int platListDirectory(const char* folder, const char* pattern, plat_dir_proc proc, void* user);
