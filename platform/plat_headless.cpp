// plat_headless.cpp: the headless backend: virtual clock and frames, the imaginary screen
// and its modes, presents kept in memory and captured as PNG files, answered message boxes,
// and the controls of plat_headless.h.
#include "plat_backend.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

// Runs the platform layer without a window, so that a program sees a screen, a clock and input
// that behave the same on each run. The table plat_backend_headless hands these functions to the
// core: platHlStart sets the defaults and reads the environment over them, platHlFrameStep moves
// the frame counter, the clock and the script together, and platHlWait repeats that step until
// something arrives. platHlPresent keeps a copy of the picture and may write it as a PNG. The
// platHeadless controls at the end read and change the same file-level variables, which
// platHlStart resets, so a setting made before the start is lost.
struct plat_mode_size {
  int32_t w, h;
};

constexpr uint64_t PLAT_HEADLESS_MEMORY = 256ull << 20; // reported free memory: fixed for determinism

static uint32_t plat_hl_frame;          // frames counted
static uint32_t plat_hl_frame_ms;       // virtual milliseconds per frame
static uint32_t plat_hl_frame_limit;    // 0: no limit
// Cleared by platHlStart and by platHeadlessSetFrameLimit, so a new limit begins again with a
// close request before the quit messages.
static int plat_hl_limit_close_sent;    // the close request for the frame limit went out
// Cleared by platHlStart alone: one run gets one such close request.
static int plat_hl_idle_close_sent;     // the close request for a hopeless wait went out
static int32_t plat_hl_desktop_w, plat_hl_desktop_h, plat_hl_desktop_bpp;
static uint32_t plat_hl_layout;
static std::vector<plat_mode_size> plat_hl_modes;
static std::deque<int> plat_hl_answers;
static int plat_hl_box_count;
static std::string plat_hl_last_box;
static uint32_t plat_hl_present_count;
// Rows lie w pixels apart without padding, whatever the pitch of the surface they came from.
static std::vector<uint16_t> plat_hl_present;
static int32_t plat_hl_present_w, plat_hl_present_h;
static std::string plat_hl_capture_dir;
// The frames whose presents are written, as inclusive ranges; none listed: every frame.
struct plat_hl_frame_range {
  uint32_t first, last;
};
static std::vector<plat_hl_frame_range> plat_hl_capture_frames;
static int plat_hl_capture_failed; // said once
static plat_cursor plat_hl_cursor;

static const char* const plat_hl_default_modes = "640x480,800x600,1024x768";

// Reads one size and stops at the end of the text or at a comma, so platHlParseModes can call it
// on each item of a list: "800x600,1024x768" gives 800 and 600. The outputs are written before the
// last check, so "640x480z" returns 0 with both already changed; callers therefore pass locals.
static int platHlParseSize(const char* s, int32_t* w, int32_t* h) {
  char* end = nullptr;
  long a = std::strtol(s, &end, 10);
  if (end == s || (*end != 'x' && *end != 'X'))
    return 0;
  const char* p = end + 1;
  long b = std::strtol(p, &end, 10);
  // Each side must be 1 to 8192. The lower bound also refuses the negative numbers that strtol
  // accepts.
  if (end == p || a < 1 || b < 1 || a > 8192 || b > 8192)
    return 0;
  *w = (int32_t)a;
  *h = (int32_t)b;
  return *end == 0 || *end == ',';
}

// The list is built in a local vector, so a bad item leaves *out as it was. "640x480,800x600"
// gives two entries: after the second no comma is found and the loop ends.
static int platHlParseModes(const char* text, std::vector<plat_mode_size>* out) {
  std::vector<plat_mode_size> modes;
  const char* p = text;
  while (*p) {
    plat_mode_size m;
    if (!platHlParseSize(p, &m.w, &m.h))
      return 0;
    modes.push_back(m);
    p = std::strchr(p, ',');
    if (!p)
      break;
    // Past a trailing comma p stands on the terminator and the loop ends, so "640x480," counts as
    // a list of one.
    p++;
  }
  if (modes.empty())
    return 0;
  *out = modes;
  return 1;
}

static int platHlParseUint(const char* s, unsigned long lo, unsigned long hi, uint32_t* out) {
  char* end = nullptr;
  // strtoul would turn "-1" into a huge positive number instead of failing, so a leading minus is
  // refused first.
  if (!*s || *s == '-')
    return 0;
  unsigned long v = std::strtoul(s, &end, 10);
  // Anything left after the digits fails the whole value, and *out keeps its default.
  if (*end || v < lo || v > hi)
    return 0;
  *out = (uint32_t)v;
  return 1;
}

// "N", "A-B" or "N-" (from N on), joined by commas.
static int platHlParseFrameRanges(const char* s, std::vector<plat_hl_frame_range>* out) {
  // Unlike the mode list, the output is filled item by item, so after a failure it holds the
  // ranges before the bad one. "3,10-12,20-" gives 3 to 3, 10 to 12, and 20 to UINT32_MAX.
  out->clear();
  std::string text(s);
  size_t start = 0;
  // With <= a trailing comma yields one more, empty item, which platHlParseUint then refuses.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t dash = item.find('-');
    uint32_t first = 0, last = UINT32_MAX;
    if (dash == std::string::npos) {
      if (!platHlParseUint(item.c_str(), 0, UINT32_MAX, &first))
        return 0;
      last = first;
    } else {
      if (!platHlParseUint(item.substr(0, dash).c_str(), 0, UINT32_MAX, &first))
        return 0;
      std::string tail = item.substr(dash + 1);
      // An empty tail leaves last at UINT32_MAX, which is how "N-" stays open. A reversed range
      // such as "7-3" is refused.
      if (!tail.empty() && (!platHlParseUint(tail.c_str(), 0, UINT32_MAX, &last) || last < first))
        return 0;
    }
    out->push_back({first, last});
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return 1;
}

// Whether the presents of the frame are written.
static int platHlCaptured(uint32_t frame) {
  if (plat_hl_capture_frames.empty())
    return 1;
  // Both ends count, and the first match decides, so the ranges may overlap or come in any order.
  for (const plat_hl_frame_range& r : plat_hl_capture_frames)
    if (frame >= r.first && frame <= r.last)
      return 1;
  return 0;
}

// The layout code is the text read as hexadecimal, "565" giving 0x565 and not decimal 565, so a
// table is used rather than the number parser.
static int platHlParseLayout(const char* s, uint32_t* out) {
  static const struct {
    const char* name;
    uint32_t code;
  } layouts[] = {{"555", 0x555}, {"565", 0x565}, {"556", 0x556}, {"655", 0x655}};
  for (auto& l : layouts)
    if (std::strcmp(s, l.name) == 0) {
      *out = l.code;
      return 1;
    }
  return 0;
}

// QZ_FAULTS=NAME[=N],...
static int platHlParseFaults(const char* text) {
  std::string all(text);
  size_t start = 0;
  while (start <= all.size()) {
    size_t comma = all.find(',', start);
    std::string item = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Empty items are skipped, so doubled or trailing commas do no harm here.
    if (!item.empty()) {
      size_t eq = item.find('=');
      std::string name = item.substr(0, eq);
      int fault = platFaultByName(name.c_str());
      if (fault < 0)
        return 0;
      int count = 1;
      if (eq != std::string::npos) {
        char* end = nullptr;
        long n = std::strtol(item.c_str() + eq + 1, &end, 10);
        // "NAME=" without a number is refused because end has not moved. -1 is the lowest count,
        // meaning always.
        if (end == item.c_str() + eq + 1 || *end || n < -1 || n > 1000000000)
          return 0;
        count = (int)n;
      }
      // Each fault is set as soon as its item parses, so those ahead of a bad item are already set
      // when 0 is returned.
      platHeadlessSetFault((plat_fault)fault, count);
    }
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return 1;
}

// Returns 0 so that platHlReadEnvironment can report and fail in one statement.
static int platHlEnvFail(const char* name, const char* value, const char* want) {
  std::fprintf(stderr, "platform: %s=\"%s\": %s\n", name, value, want);
  return 0;
}

// Reads the environment over the defaults; 0 (with one line on stderr) for a bad value.
static int platHlReadEnvironment() {
  const char* v;
  // Here and below, a variable that is unset or empty keeps the default from platHlStart.
  if ((v = std::getenv("QZ_FRAME_MS")) && *v && !platHlParseUint(v, 1, 1000000, &plat_hl_frame_ms))
    return platHlEnvFail("QZ_FRAME_MS", v, "want milliseconds from 1");
  if ((v = std::getenv("QZ_FRAMES")) && *v && !platHlParseUint(v, 0, 0xFFFFFFFFul, &plat_hl_frame_limit))
    return platHlEnvFail("QZ_FRAMES", v, "want a frame count");
  if ((v = std::getenv("QZ_DESKTOP")) && *v) {
    int32_t w, h;
    // platHlParseSize would accept "800x600,640x480" and stop at the comma; the strchr refuses a
    // list where one size is wanted.
    if (!platHlParseSize(v, &w, &h) || std::strchr(v, ','))
      return platHlEnvFail("QZ_DESKTOP", v, "want WxH");
    plat_hl_desktop_w = w;
    plat_hl_desktop_h = h;
  }
  if ((v = std::getenv("QZ_DESKTOP_BPP")) && *v) {
    uint32_t bpp;
    if (!platHlParseUint(v, 1, 32, &bpp))
      return platHlEnvFail("QZ_DESKTOP_BPP", v, "want bits per pixel, 1 to 32");
    plat_hl_desktop_bpp = (int32_t)bpp;
  }
  if ((v = std::getenv("QZ_PIXEL_FORMAT")) && *v && !platHlParseLayout(v, &plat_hl_layout))
    return platHlEnvFail("QZ_PIXEL_FORMAT", v, "want 555, 565, 556 or 655");
  if ((v = std::getenv("QZ_MODES")) && *v && !platHlParseModes(v, &plat_hl_modes))
    return platHlEnvFail("QZ_MODES", v, "want WxH,WxH,...");
  if ((v = std::getenv("QZ_FAULTS")) && *v && !platHlParseFaults(v))
    return platHlEnvFail("QZ_FAULTS", v, "want NAME[=N],... with names of plat_fault");
  if ((v = std::getenv("QZ_CAPTURE")) && *v) {
    std::error_code ec;
    // The error_code forms do not throw on a file system error. Success is judged by whether the
    // folder is there afterwards, so one that already exists is fine.
    std::filesystem::create_directories(v, ec);
    if (!std::filesystem::is_directory(v, ec))
      return platHlEnvFail("QZ_CAPTURE", v, "cannot make that folder");
    plat_hl_capture_dir = v;
  }
  if ((v = std::getenv("QZ_CAPTURE_FRAMES")) && *v && !platHlParseFrameRanges(v, &plat_hl_capture_frames))
    return platHlEnvFail("QZ_CAPTURE_FRAMES", v, "want N, A-B or N-, joined by commas");
  if (!platHeadlessSoundStart())
    return 0;
  // platHeadlessLoadScript prints its own reason, so nothing more is said here.
  if ((v = std::getenv("QZ_SCRIPT")) && *v && !platHeadlessLoadScript(v))
    return 0;
  return 1;
}

// ============================================================================
// Backend
// ============================================================================

static int platHlStart() {
  // Defaults come first, then the environment over them, then the cursor, which needs the final
  // desktop size.
  plat_hl_frame = 0;
  plat_hl_frame_ms = 10;
  plat_hl_frame_limit = 0;
  plat_hl_limit_close_sent = plat_hl_idle_close_sent = 0;
  plat_hl_desktop_w = 1280;
  plat_hl_desktop_h = 1024;
  plat_hl_desktop_bpp = 16;
  plat_hl_layout = 0x565;
  platHlParseModes(plat_hl_default_modes, &plat_hl_modes);
  plat_hl_answers.clear();
  plat_hl_box_count = 0;
  plat_hl_last_box.clear();
  plat_hl_present_count = 0;
  plat_hl_present.clear();
  plat_hl_present_w = plat_hl_present_h = 0;
  plat_hl_capture_dir.clear();
  plat_hl_capture_frames.clear();
  plat_hl_capture_failed = 0;
  plat_hl_cursor = 0;
  // Has to come before the environment is read, since QZ_SCRIPT fills the event queue that this
  // empties.
  platScriptReset();
  if (!platHlReadEnvironment()) {
    platScriptReset();
    return 0;
  }
  // With the default desktop of 1280x1024 this is 640, 512. platScriptReset had left the cursor at
  // 0, 0.
  platScriptPlaceCursor(plat_hl_desktop_w / 2, plat_hl_desktop_h / 2); // away from the screen's edges
  return 1;
}

// Frees the picture and drops queued events and answers. The counters and the last box text stay,
// so a test can still read them after the backend has stopped.
static void platHlStop() {
  platScriptReset();
  plat_hl_answers.clear();
  plat_hl_present.clear();
  plat_hl_present.shrink_to_fit();
}

static uint64_t platHlClock() { return platVirtualNow(); }

static uint32_t platHlFrameNumber() { return plat_hl_frame; }

// One frame step: the frame counter and the clock advance, then the frame's script events
// take effect. At the frame limit a close request goes out instead, then quit messages.
static void platHlFrameStep() {
  // With a limit of 3, frames 1 to 3 pass; the next step finds the counter at 3 and sends the
  // close request, later ones quit messages. The test is >= because the limit can be lowered below
  // the current frame while running.
  if (plat_hl_frame_limit && plat_hl_frame >= plat_hl_frame_limit) {
    if (!plat_hl_limit_close_sent) {
      plat_hl_limit_close_sent = 1;
      platCorePostCloseRequest();
    } else {
      platPostQuitMessage(0);
    }
    return;
  }
  // The counter moves before the clock, so timer callbacks run by the advance already see the new
  // frame number, and script events see the new time.
  plat_hl_frame++;
  platTimerAdvanceVirtual(plat_hl_frame_ms);
  platScriptRun(plat_hl_frame);
}

// Frames pass while the program waits; when nothing can come any more (no script events
// left and no frame limit) the window gets a close request, and a quit message after that.
static void platHlWait() {
  // A message sent directly to the window never sits in the queue, so a change of this count is
  // the second way out of the loop.
  uint32_t sends = plat_send_count;
  while (!platCoreHasWaiting() && plat_send_count == sends) {
    // A frame limit alone is enough to keep stepping, because platHlFrameStep posts the close
    // request itself once the limit is reached.
    if (plat_hl_frame_limit || platScriptPending()) {
      platHlFrameStep();
    } else if (!plat_hl_idle_close_sent) {
      plat_hl_idle_close_sent = 1;
      platCorePostCloseRequest();
    } else {
      platPostQuitMessage(0);
    }
  }
}

static void platHlDesktop(int32_t* w, int32_t* h, int32_t* bpp) {
  *w = plat_hl_desktop_w;
  *h = plat_hl_desktop_h;
  *bpp = plat_hl_desktop_bpp;
}

static uint32_t platHlPixelFormat() { return plat_hl_layout; }

// Only an exact size matches; nothing is rounded to a nearby mode.
static int platHlModeOffered(int32_t w, int32_t h) {
  for (const plat_mode_size& m : plat_hl_modes)
    if (m.w == w && m.h == h)
      return 1;
  return 0;
}

// No real screen or window stands behind these calls, so they do nothing, and opening a window
// succeeds.
static void platHlModeSet(int32_t, int32_t) {}
static void platHlModeRestore() {}
static int platHlWindowOpen(const plat_window_rec*) { return 1; }
static void platHlWindowClose() {}
static void platHlWindowApply(const plat_window_rec*) {}

static void platHlPresent(const uint16_t* pixels, int32_t w, int32_t h, int32_t pitch_bytes, uint32_t layout) {
  // Counts each call, whether or not the picture is written to a file.
  plat_hl_present_count++;
  // May move the buffer, which is why a pointer from platHeadlessLastPresent holds only until the
  // next present.
  plat_hl_present.resize((size_t)w * (size_t)h);
  // Copies row by row to drop the padding. The pitch is in bytes: with w 640 and a pitch of 1300,
  // row 2 starts at source byte 2600 but at pixel 1280 of the copy.
  for (int32_t y = 0; y < h; y++)
    std::memcpy(&plat_hl_present[(size_t)y * w], (const uint8_t*)pixels + (size_t)y * pitch_bytes, (size_t)w * 2);
  plat_hl_present_w = w;
  plat_hl_present_h = h;
  if (plat_hl_capture_dir.empty() || !platHlCaptured(plat_hl_frame))
    return;
  char name[32];
  // The name depends on the frame alone, so a later present in the same frame replaces the file.
  // The longest name, with ten digits, takes 21 bytes with its terminator.
  std::snprintf(name, sizeof name, "frame_%06u.png", plat_hl_frame);
  std::string path = (std::filesystem::path(plat_hl_capture_dir) / name).string();
  // The pitch is w * 2 because the packed copy is written, not the caller's pixels.
  if (!platWritePng(path.c_str(), plat_hl_present.data(), w, h, w * 2, layout) && !plat_hl_capture_failed) {
    plat_hl_capture_failed = 1;
    std::fprintf(stderr, "platform: cannot write the capture \"%s\"\n", path.c_str());
  }
}

// A known cursor resource serves as its own handle; for other numbers the result is 0.
static plat_cursor platHlCursorLoad(int resource) {
  if (resource == PLAT_CURSOR_ARROW || resource == PLAT_CURSOR_CROSS || resource == PLAT_CURSOR_OTHER)
    return (plat_cursor)resource;
  return 0;
}

static void platHlCursorSet(plat_cursor cursor) { plat_hl_cursor = cursor; }
// The cursor stays on the screen, as a smaller display mode pulls it in.
static void platHlCursorPos(int32_t* x, int32_t* y) {
  int32_t w, h, bpp;
  platScriptCursor(x, y);
  // Only the returned values are clamped, not the script's stored position: on an 800x600 screen a
  // stored x of 1000 reads as 799, and as 1000 again once the screen is wide enough.
  platCurrentScreen(&w, &h, &bpp);
  *x = *x < 0 ? 0 : *x >= w ? w - 1 : *x;
  *y = *y < 0 ? 0 : *y >= h ? h - 1 : *y;
}

// The box is drawn and shown (a capture keeps it); the answer comes from the script's queue.
static int platHlMessageBox(const char* text, const char* caption, const char* yes_label, const char* no_label) {
  plat_hl_box_count++;
  plat_hl_last_box = text;
  platShowMessageBox(text, caption, yes_label, no_label);
  // An empty queue answers no. Otherwise each box uses up one answer, oldest first.
  if (plat_hl_answers.empty())
    return 0;
  int yes = plat_hl_answers.front();
  plat_hl_answers.pop_front();
  return yes;
}

static uint64_t platHlAvailableMemory() { return PLAT_HEADLESS_MEMORY; }

// refill makes a single frame step, while wait repeats such steps until there is something to
// handle.
const plat_backend plat_backend_headless = {
    .name = "headless",
    .start = platHlStart,
    .stop = platHlStop,
    .virtual_clock = 1,
    .clock_ms = platHlClock,
    .refill = platHlFrameStep,
    .wait = platHlWait,
    .wake = nullptr,
    .desktop = platHlDesktop,
    .pixel_format = platHlPixelFormat,
    .mode_offered = platHlModeOffered,
    .mode_set = platHlModeSet,
    .mode_restore = platHlModeRestore,
    .window_open = platHlWindowOpen,
    .window_close = platHlWindowClose,
    .window_apply = platHlWindowApply,
    .present = platHlPresent,
    .cursor_load = platHlCursorLoad,
    .cursor_set = platHlCursorSet,
    .cursor_pos = platHlCursorPos,
    .message_box = platHlMessageBox,
    .available_memory = platHlAvailableMemory,
    .sound = &plat_sound_headless,
    .frame_number = platHlFrameNumber,
};

// ============================================================================
// Controls
// ============================================================================

static int platHlRunning() { return plat_be == &plat_backend_headless; }

// Moves time without a frame, so no script event takes effect. Ignored while another backend runs.
void platHeadlessAdvanceMs(uint32_t ms) {
  if (platHlRunning())
    platTimerAdvanceVirtual(ms);
}

uint32_t platHeadlessFrame() { return plat_hl_frame; }

int platHeadlessMessageWaiting() { return platCoreHasWaiting(); }

void platHeadlessSetFrameMs(uint32_t ms) { plat_hl_frame_ms = ms; }

void platHeadlessSetFrameLimit(uint32_t frames) {
  plat_hl_frame_limit = frames;
  plat_hl_limit_close_sent = 0;
}

// A value out of range rejects the whole call, leaving all three settings alone.
void platHeadlessSetDesktop(int32_t w, int32_t h, int32_t bits_per_pixel) {
  if (w < 1 || h < 1 || bits_per_pixel < 1 || bits_per_pixel > 32)
    return;
  // Compared before the new values are stored; setting the same desktop again notifies nobody.
  int changed = w != plat_hl_desktop_w || h != plat_hl_desktop_h || bits_per_pixel != plat_hl_desktop_bpp;
  plat_hl_desktop_w = w;
  plat_hl_desktop_h = h;
  plat_hl_desktop_bpp = bits_per_pixel;
  if (changed && platHlRunning())
    platCoreDesktopChanged();
}

// Other codes are ignored and the layout in use stays.
void platHeadlessSetPixelFormat(uint32_t code) {
  if (code == 0x555 || code == 0x565 || code == 0x556 || code == 0x655)
    plat_hl_layout = code;
}

void platHeadlessSetModes(const char* modes) {
  // A bad list leaves the current modes in place. The message never prints a null, since null
  // selects the default list, which parses.
  if (!platHlParseModes(modes ? modes : plat_hl_default_modes, &plat_hl_modes))
    std::fprintf(stderr, "platform: display modes \"%s\": want WxH,WxH,...\n", modes);
}

void platHeadlessLoseSurfaces() { platLoseAllSurfaces(); }

// Stores exactly 1 or 0, whatever nonzero value stands for yes.
void platHeadlessPushAnswer(int yes) { plat_hl_answers.push_back(yes ? 1 : 0); }
void platHeadlessQueueAnswer(int yes) { platHeadlessPushAnswer(yes); }
int platHeadlessMessageBoxCount() { return plat_hl_box_count; }
// The pointer refers to the stored string, so it should be copied before another box is shown or
// the backend restarts.
const char* platHeadlessLastMessageBox() { return plat_hl_last_box.c_str(); }

uint32_t platHeadlessPresentCount() { return plat_hl_present_count; }

// Either pointer may be null. Before the first present the size is 0 by 0.
const uint16_t* platHeadlessLastPresent(int32_t* w, int32_t* h) {
  if (w)
    *w = plat_hl_present_w;
  if (h)
    *h = plat_hl_present_h;
  return plat_hl_present.empty() ? nullptr : plat_hl_present.data();
}

// Null and "" both turn captures off. The folder is not created here, as it is for QZ_CAPTURE.
void platHeadlessSetCaptureDir(const char* host_path) {
  plat_hl_capture_dir = host_path ? host_path : "";
  // Lets a write failure in the new folder be reported again.
  plat_hl_capture_failed = 0;
}

plat_cursor platHeadlessCurrentCursor() { return plat_hl_cursor; }
