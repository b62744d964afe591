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

struct plat_mode_size {
  int32_t w, h;
};

constexpr uint64_t PLAT_HEADLESS_MEMORY = 256ull << 20; // reported free memory: fixed for determinism

static uint32_t hl_frame;          // frames counted
static uint32_t hl_frame_ms;       // virtual milliseconds per frame
static uint32_t hl_frame_limit;    // 0: no limit
static int hl_limit_close_sent;    // the close request for the frame limit went out
static int hl_idle_close_sent;     // the close request for a hopeless wait went out
static int32_t hl_desktop_w, hl_desktop_h, hl_desktop_bpp;
static uint32_t hl_layout;
static std::vector<plat_mode_size> hl_modes;
static std::deque<int> hl_answers;
static int hl_box_count;
static std::string hl_last_box;
static uint32_t hl_present_count;
static std::vector<uint16_t> hl_present;
static int32_t hl_present_w, hl_present_h;
static std::string hl_capture_dir;
static int hl_capture_failed; // said once
static plat_cursor hl_cursor;

static const char* const hl_default_modes = "640x480,800x600,1024x768";

static int hlParseSize(const char* s, int32_t* w, int32_t* h) {
  char* end = nullptr;
  long a = std::strtol(s, &end, 10);
  if (end == s || (*end != 'x' && *end != 'X'))
    return 0;
  const char* p = end + 1;
  long b = std::strtol(p, &end, 10);
  if (end == p || a < 1 || b < 1 || a > 8192 || b > 8192)
    return 0;
  *w = (int32_t)a;
  *h = (int32_t)b;
  return *end == 0 || *end == ',';
}

static int hlParseModes(const char* text, std::vector<plat_mode_size>* out) {
  std::vector<plat_mode_size> modes;
  const char* p = text;
  while (*p) {
    plat_mode_size m;
    if (!hlParseSize(p, &m.w, &m.h))
      return 0;
    modes.push_back(m);
    p = std::strchr(p, ',');
    if (!p)
      break;
    p++;
  }
  if (modes.empty())
    return 0;
  *out = modes;
  return 1;
}

static int hlParseUint(const char* s, unsigned long lo, unsigned long hi, uint32_t* out) {
  char* end = nullptr;
  if (!*s || *s == '-')
    return 0;
  unsigned long v = std::strtoul(s, &end, 10);
  if (*end || v < lo || v > hi)
    return 0;
  *out = (uint32_t)v;
  return 1;
}

static int hlParseLayout(const char* s, uint32_t* out) {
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
static int hlParseFaults(const char* text) {
  std::string all(text);
  size_t start = 0;
  while (start <= all.size()) {
    size_t comma = all.find(',', start);
    std::string item = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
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
        if (end == item.c_str() + eq + 1 || *end || n < -1 || n > 1000000000)
          return 0;
        count = (int)n;
      }
      platHeadlessSetFault((plat_fault)fault, count);
    }
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  return 1;
}

static int hlEnvFail(const char* name, const char* value, const char* want) {
  std::fprintf(stderr, "platform: %s=\"%s\": %s\n", name, value, want);
  return 0;
}

// Reads the environment over the defaults; 0 (with one line on stderr) for a bad value.
static int hlReadEnvironment() {
  const char* v;
  if ((v = std::getenv("QZ_FRAME_MS")) && *v && !hlParseUint(v, 1, 1000000, &hl_frame_ms))
    return hlEnvFail("QZ_FRAME_MS", v, "want milliseconds from 1");
  if ((v = std::getenv("QZ_FRAMES")) && *v && !hlParseUint(v, 0, 0xFFFFFFFFul, &hl_frame_limit))
    return hlEnvFail("QZ_FRAMES", v, "want a frame count");
  if ((v = std::getenv("QZ_DESKTOP")) && *v) {
    int32_t w, h;
    if (!hlParseSize(v, &w, &h) || std::strchr(v, ','))
      return hlEnvFail("QZ_DESKTOP", v, "want WxH");
    hl_desktop_w = w;
    hl_desktop_h = h;
  }
  if ((v = std::getenv("QZ_DESKTOP_BPP")) && *v) {
    uint32_t bpp;
    if (!hlParseUint(v, 1, 32, &bpp))
      return hlEnvFail("QZ_DESKTOP_BPP", v, "want bits per pixel, 1 to 32");
    hl_desktop_bpp = (int32_t)bpp;
  }
  if ((v = std::getenv("QZ_PIXEL_FORMAT")) && *v && !hlParseLayout(v, &hl_layout))
    return hlEnvFail("QZ_PIXEL_FORMAT", v, "want 555, 565, 556 or 655");
  if ((v = std::getenv("QZ_MODES")) && *v && !hlParseModes(v, &hl_modes))
    return hlEnvFail("QZ_MODES", v, "want WxH,WxH,...");
  if ((v = std::getenv("QZ_FAULTS")) && *v && !hlParseFaults(v))
    return hlEnvFail("QZ_FAULTS", v, "want NAME[=N],... with names of plat_fault");
  if ((v = std::getenv("QZ_CAPTURE")) && *v) {
    std::error_code ec;
    std::filesystem::create_directories(v, ec);
    if (!std::filesystem::is_directory(v, ec))
      return hlEnvFail("QZ_CAPTURE", v, "cannot make that folder");
    hl_capture_dir = v;
  }
  if ((v = std::getenv("QZ_SCRIPT")) && *v && !platHeadlessLoadScript(v))
    return 0;
  return 1;
}

// ============================================================================
// Backend
// ============================================================================

static int hlStart() {
  hl_frame = 0;
  hl_frame_ms = 10;
  hl_frame_limit = 0;
  hl_limit_close_sent = hl_idle_close_sent = 0;
  hl_desktop_w = 1280;
  hl_desktop_h = 1024;
  hl_desktop_bpp = 16;
  hl_layout = 0x565;
  hlParseModes(hl_default_modes, &hl_modes);
  hl_answers.clear();
  hl_box_count = 0;
  hl_last_box.clear();
  hl_present_count = 0;
  hl_present.clear();
  hl_present_w = hl_present_h = 0;
  hl_capture_dir.clear();
  hl_capture_failed = 0;
  hl_cursor = 0;
  platScriptReset();
  if (!hlReadEnvironment()) {
    platScriptReset();
    return 0;
  }
  return 1;
}

static void hlStop() {
  platScriptReset();
  hl_answers.clear();
  hl_present.clear();
  hl_present.shrink_to_fit();
}

static uint64_t hlClock() { return platVirtualNow(); }

// One frame step: the frame counter and the clock advance, then the frame's script events
// take effect. At the frame limit a close request goes out instead, then quit messages.
static void hlFrameStep() {
  if (hl_frame_limit && hl_frame >= hl_frame_limit) {
    if (!hl_limit_close_sent) {
      hl_limit_close_sent = 1;
      platCorePostCloseRequest();
    } else {
      platPostQuitMessage(0);
    }
    return;
  }
  hl_frame++;
  platTimerAdvanceVirtual(hl_frame_ms);
  platScriptRun(hl_frame);
}

// Frames pass while the program waits; when nothing can come any more (no script events
// left and no frame limit) the window gets a close request, and a quit message after that.
static void hlWait() {
  uint32_t sends = plat_send_count;
  while (!platCoreHasWaiting() && plat_send_count == sends) {
    if (hl_frame_limit || platScriptPending()) {
      hlFrameStep();
    } else if (!hl_idle_close_sent) {
      hl_idle_close_sent = 1;
      platCorePostCloseRequest();
    } else {
      platPostQuitMessage(0);
    }
  }
}

static void hlDesktop(int32_t* w, int32_t* h, int32_t* bpp) {
  *w = hl_desktop_w;
  *h = hl_desktop_h;
  *bpp = hl_desktop_bpp;
}

static uint32_t hlPixelFormat() { return hl_layout; }

static int hlModeOffered(int32_t w, int32_t h) {
  for (const plat_mode_size& m : hl_modes)
    if (m.w == w && m.h == h)
      return 1;
  return 0;
}

static void hlModeSet(int32_t, int32_t) {}
static void hlModeRestore() {}
static int hlWindowOpen(const plat_window_rec*) { return 1; }
static void hlWindowClose() {}
static void hlWindowApply(const plat_window_rec*) {}

static void hlPresent(const uint16_t* pixels, int32_t w, int32_t h, int32_t pitch_bytes, uint32_t layout) {
  hl_present_count++;
  hl_present.resize((size_t)w * (size_t)h);
  for (int32_t y = 0; y < h; y++)
    std::memcpy(&hl_present[(size_t)y * w], (const uint8_t*)pixels + (size_t)y * pitch_bytes, (size_t)w * 2);
  hl_present_w = w;
  hl_present_h = h;
  if (hl_capture_dir.empty())
    return;
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06u.png", hl_frame);
  std::string path = (std::filesystem::path(hl_capture_dir) / name).string();
  if (!platWritePng(path.c_str(), hl_present.data(), w, h, w * 2, layout) && !hl_capture_failed) {
    hl_capture_failed = 1;
    std::fprintf(stderr, "platform: cannot write the capture \"%s\"\n", path.c_str());
  }
}

static plat_cursor hlCursorLoad(int resource) {
  if (resource == PLAT_CURSOR_ARROW || resource == PLAT_CURSOR_CROSS || resource == PLAT_CURSOR_OTHER)
    return (plat_cursor)resource;
  return 0;
}

static void hlCursorSet(plat_cursor cursor) { hl_cursor = cursor; }
static void hlCursorPos(int32_t* x, int32_t* y) { platScriptCursor(x, y); }

static int hlMessageBox(const char* text, const char*) {
  hl_box_count++;
  hl_last_box = text;
  if (hl_answers.empty())
    return 0;
  int yes = hl_answers.front();
  hl_answers.pop_front();
  return yes;
}

static uint64_t hlAvailableMemory() { return PLAT_HEADLESS_MEMORY; }

const plat_backend plat_backend_headless = {
    .name = "headless",
    .start = hlStart,
    .stop = hlStop,
    .virtual_clock = 1,
    .clock_ms = hlClock,
    .refill = hlFrameStep,
    .wait = hlWait,
    .wake = nullptr,
    .desktop = hlDesktop,
    .pixel_format = hlPixelFormat,
    .mode_offered = hlModeOffered,
    .mode_set = hlModeSet,
    .mode_restore = hlModeRestore,
    .window_open = hlWindowOpen,
    .window_close = hlWindowClose,
    .window_apply = hlWindowApply,
    .present = hlPresent,
    .cursor_load = hlCursorLoad,
    .cursor_set = hlCursorSet,
    .cursor_pos = hlCursorPos,
    .message_box = hlMessageBox,
    .available_memory = hlAvailableMemory,
};

// ============================================================================
// Controls
// ============================================================================

static int hlRunning() { return plat_be == &plat_backend_headless; }

void platHeadlessAdvanceMs(uint32_t ms) {
  if (hlRunning())
    platTimerAdvanceVirtual(ms);
}

uint32_t platHeadlessFrame() { return hl_frame; }

int platHeadlessMessageWaiting() { return platCoreHasWaiting(); }

void platHeadlessSetFrameMs(uint32_t ms) { hl_frame_ms = ms; }

void platHeadlessSetFrameLimit(uint32_t frames) {
  hl_frame_limit = frames;
  hl_limit_close_sent = 0;
}

void platHeadlessSetDesktop(int32_t w, int32_t h, int32_t bits_per_pixel) {
  if (w < 1 || h < 1 || bits_per_pixel < 1 || bits_per_pixel > 32)
    return;
  int changed = w != hl_desktop_w || h != hl_desktop_h || bits_per_pixel != hl_desktop_bpp;
  hl_desktop_w = w;
  hl_desktop_h = h;
  hl_desktop_bpp = bits_per_pixel;
  if (changed && hlRunning())
    platCoreDesktopChanged();
}

void platHeadlessSetPixelFormat(uint32_t code) {
  if (code == 0x555 || code == 0x565 || code == 0x556 || code == 0x655)
    hl_layout = code;
}

void platHeadlessSetModes(const char* modes) {
  if (!hlParseModes(modes ? modes : hl_default_modes, &hl_modes))
    std::fprintf(stderr, "platform: display modes \"%s\": want WxH,WxH,...\n", modes);
}

void platHeadlessLoseSurfaces() { platLoseAllSurfaces(); }

void platHeadlessPushAnswer(int yes) { hl_answers.push_back(yes ? 1 : 0); }
void platHeadlessQueueAnswer(int yes) { platHeadlessPushAnswer(yes); }
int platHeadlessMessageBoxCount() { return hl_box_count; }
const char* platHeadlessLastMessageBox() { return hl_last_box.c_str(); }

uint32_t platHeadlessPresentCount() { return hl_present_count; }

const uint16_t* platHeadlessLastPresent(int32_t* w, int32_t* h) {
  if (w)
    *w = hl_present_w;
  if (h)
    *h = hl_present_h;
  return hl_present.empty() ? nullptr : hl_present.data();
}

void platHeadlessSetCaptureDir(const char* host_path) {
  hl_capture_dir = host_path ? host_path : "";
  hl_capture_failed = 0;
}

plat_cursor platHeadlessCurrentCursor() { return hl_cursor; }
