// plat_pattern.cpp: shows a test pattern through the platform layer in a row of display
// set-ups given on the command line, for looking at a backend and for the display test.
//
//   plat_pattern [--backend NAME] [--hold MS] [--ready FILE] STEP...
//   STEP: WxH:full (a full-screen display mode) or WxH:window (a centred window)
//
// Each step shows the pattern for --hold milliseconds (default 2000). With --ready, a step
// writes FILE ("INDEX W H full|window CLIENT_X CLIENT_Y") once its picture stands and waits
// until FILE is removed (at most 30 s) before the next step. Exit code 0 when every step was
// shown, 1 when one could not be set up, 2 for a bad command line.
#include "platform/plat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>

struct pattern_step {
  int32_t w, h;
  int fullscreen;
};

static plat_window pattern_window;
static int pattern_closed;

static intptr_t patternProc(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == PLAT_MSG_CLOSE)
    pattern_closed = 1;
  if (message == PLAT_MSG_DESTROY) {
    pattern_window = 0;
    platPostQuitMessage(0);
  }
  return platDefWindowProc(window, message, wparam, lparam);
}

// The pattern's colours in 8-bit RGB: eight bars over the top three quarters, then a grey
// strip, with corner marks of orange.
const uint8_t pattern_bars[8][3] = {
    {255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0}, {255, 0, 255}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0},
};

static uint16_t patternColour(const uint8_t rgb[3], uint32_t rm, uint32_t gm, uint32_t bm) {
  auto channel = [](uint8_t v, uint32_t mask) {
    int shift = 0, bits = 0;
    while (!((mask >> shift) & 1))
      shift++;
    while ((mask >> (shift + bits)) & 1)
      bits++;
    return ((uint32_t)v >> (8 - bits)) << shift;
  };
  return (uint16_t)(channel(rgb[0], rm) | channel(rgb[1], gm) | channel(rgb[2], bm));
}

static void patternDraw(plat_surface* back, int32_t w, int32_t h) {
  uint32_t rm, gm, bm;
  platSurfacePixelMasks(back, &rm, &gm, &bm);
  for (int i = 0; i < 8; i++) {
    plat_rect r{w * i / 8, 0, w * (i + 1) / 8, h * 3 / 4};
    platSurfaceFill(back, &r, patternColour(pattern_bars[i], rm, gm, bm));
  }
  const uint8_t grey[3] = {128, 128, 128}, orange[3] = {255, 128, 0};
  plat_rect strip{0, h * 3 / 4, w, h};
  platSurfaceFill(back, &strip, patternColour(grey, rm, gm, bm));
  const plat_rect corners[4] = {{0, 0, 16, 16}, {w - 16, 0, w, 16}, {0, h - 16, 16, h}, {w - 16, h - 16, w, h}};
  for (const plat_rect& c : corners)
    platSurfaceFill(back, &c, patternColour(orange, rm, gm, bm));
}

// Runs on the timer thread: wakes the loop.
static void patternTick(uint32_t, void* user) { platPostMessage((plat_window)(uintptr_t)user, PLAT_MSG_USER, 0, 0); }

static int patternParseStep(const char* s, pattern_step* out) {
  char mode[16] = {0};
  int w = 0, h = 0;
  if (std::sscanf(s, "%dx%d:%15s", &w, &h, mode) != 3 || w <= 0 || h <= 0)
    return 0;
  if (std::strcmp(mode, "full") != 0 && std::strcmp(mode, "window") != 0)
    return 0;
  *out = pattern_step{w, h, std::strcmp(mode, "full") == 0};
  return 1;
}

static int fileExists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

// Handles messages and presents the back surface about every 20 ms until the step is done.
static void patternRun(plat_surface* primary, plat_surface* back, const pattern_step& step, uint32_t hold_ms,
                       const char* ready, int index) {
  uint32_t start = platTimeMs(), last = start - 100;
  int written = 0;
  char label[64];
  std::snprintf(label, sizeof label, "%dx%d %s", step.w, step.h, step.fullscreen ? "full screen" : "window");
  for (;;) {
    plat_msg m;
    while (platPeekMessage(&m)) {
      if (!platGetMessage(&m))
        return;
      platTranslateMessage(&m);
      platDispatchMessage(&m);
    }
    if (pattern_closed || !pattern_window)
      return;
    uint32_t now = platTimeMs();
    if (now - last >= 20) {
      last = now;
      if (platSurfaceIsLost(primary) != PLAT_OK)
        platSurfaceRestore(primary);
      plat_rect client{};
      platGetClientRect(pattern_window, &client);
      int32_t cx = 0, cy = 0;
      platClientToScreen(pattern_window, &cx, &cy);
      plat_rect to{cx, cy, cx + client.right, cy + client.bottom};
      platSurfaceBlit(primary, &to, back, nullptr);
      int32_t tw, th;
      platScreenTextExtent(label, &tw, &th);
      platScreenTextOut(cx + (client.right - tw) / 2, cy + client.bottom * 7 / 8 - th / 2, label);
    }
    uint32_t shown = now - start;
    if (ready) {
      if (!written && shown >= 500) {
        int32_t cx = 0, cy = 0;
        platClientToScreen(pattern_window, &cx, &cy);
        std::string tmp = std::string(ready) + ".tmp";
        FILE* f = std::fopen(tmp.c_str(), "w");
        if (f) {
          std::fprintf(f, "%d %d %d %s %d %d\n", index, step.w, step.h, step.fullscreen ? "full" : "window", cx, cy);
          std::fclose(f);
          std::rename(tmp.c_str(), ready);
        }
        written = 1;
      }
      if ((written && !fileExists(ready)) || shown > 30000)
        return;
    } else if (shown >= hold_ms) {
      return;
    }
    platWaitMessage(); // the tick timer ends each wait
  }
}

static int patternStep(const pattern_step& step, uint32_t hold_ms, const char* ready, int index) {
  platDisplayRelease();
  if (platDisplayCreate() != PLAT_OK)
    return 0;
  int32_t dw, dh;
  if (step.fullscreen) {
    platSetWindowStyle(pattern_window, PLAT_WS_POPUP | PLAT_WS_VISIBLE);
    if (platDisplaySetCooperative(pattern_window, 1) != PLAT_OK) {
      std::fprintf(stderr, "plat_pattern: no exclusive display\n");
      return 0;
    }
    if (platDisplaySetMode(step.w, step.h, 16) != PLAT_OK) {
      std::fprintf(stderr, "plat_pattern: the mode %dx%d is refused\n", step.w, step.h);
      return 0;
    }
  } else {
    if (platDisplaySetCooperative(pattern_window, 0) != PLAT_OK)
      return 0;
    platScreenSize(&dw, &dh);
    uint32_t style = PLAT_WS_OVERLAPPEDWINDOW | PLAT_WS_VISIBLE;
    platSetWindowStyle(pattern_window, style);
    plat_rect r{0, 0, step.w, step.h};
    platAdjustWindowRect(&r, style);
    platSetWindowPos(pattern_window, (dw - step.w) / 2, (dh - step.h) / 2, r.right - r.left, r.bottom - r.top,
                     PLAT_POS_NOZORDER);
  }
  plat_surface *primary = nullptr, *back = nullptr;
  if (platSurfaceCreatePrimary(&primary) != PLAT_OK ||
      platSurfaceCreateOffscreen(step.w, step.h, 1, &back) != PLAT_OK) {
    std::fprintf(stderr, "plat_pattern: no surfaces\n");
    return 0;
  }
  if (!step.fullscreen) {
    plat_clipper* clipper = nullptr;
    if (platClipperCreate(&clipper) != PLAT_OK || platClipperSetWindow(clipper, pattern_window) != PLAT_OK ||
        platClipperAttach(clipper, primary) != PLAT_OK)
      return 0;
  }
  patternDraw(back, step.w, step.h);
  platSurfaceFill(primary, nullptr, 0);
  patternRun(primary, back, step, hold_ms, ready, index);
  return 1;
}

int main(int argc, char** argv) {
  const char* backend = "sdl";
  const char* ready = nullptr;
  uint32_t hold_ms = 2000;
  std::vector<pattern_step> steps;
  for (int i = 1; i < argc; i++) {
    pattern_step s;
    if (std::strcmp(argv[i], "--backend") == 0 && i + 1 < argc)
      backend = argv[++i];
    else if (std::strcmp(argv[i], "--ready") == 0 && i + 1 < argc)
      ready = argv[++i];
    else if (std::strcmp(argv[i], "--hold") == 0 && i + 1 < argc)
      hold_ms = (uint32_t)std::strtoul(argv[++i], nullptr, 10);
    else if (patternParseStep(argv[i], &s))
      steps.push_back(s);
    else {
      std::fprintf(stderr, "usage: plat_pattern [--backend NAME] [--hold MS] [--ready FILE] WxH:full|WxH:window...\n");
      return 2;
    }
  }
  if (steps.empty())
    steps.push_back(pattern_step{800, 600, 0});
  if (!platInit(backend))
    return 1;
  int32_t dw, dh;
  platScreenSize(&dw, &dh);
  if (!platRegisterClass("PatternClass", patternProc, 0) ||
      !(pattern_window = platCreateWindow("PatternClass", "plat_pattern", PLAT_WS_POPUP | PLAT_WS_VISIBLE, 0, 0, dw, dh))) {
    platShutdown();
    return 1;
  }
  uint32_t tick = platTimerStart(20, patternTick, (void*)(uintptr_t)pattern_window);
  int ok = 1;
  for (size_t i = 0; i < steps.size() && ok && !pattern_closed && pattern_window; i++) {
    ok = patternStep(steps[i], hold_ms, ready, (int)i);
    if (ok)
      std::printf("shown %dx%d %s\n", steps[i].w, steps[i].h, steps[i].fullscreen ? "full" : "window");
  }
  std::fflush(stdout);
  platTimerStop(tick);
  if (pattern_window)
    platDestroyWindow(pattern_window);
  platDisplayRelease();
  platShutdown();
  return ok ? 0 : 1;
}
