// sys_main.cpp: start-up in its fixed order, the message loop, the idle pass and shut-down.
#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_local.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "engine/util.h"
#include "editor/ed.h"
#include "map/model.h"
#include "map/route.h"
#include "sim/scn.h"
#include "ui/menu.h"
#include "ui/side.h"
#include "ui/ui_window.h"

uint8_t game_loop_running;
uint8_t quit_request;
int32_t app_active;
int32_t app_suspended;
plat_window main_window;
plat_cursor cursor_handles[CURSOR_COUNT];
int32_t present_calibration_ms;
int32_t sys_start_in_editor;

static const char* const LOG_HEADER = "Debug and status report on ";

int sysCreateWindow(void*) {
  fileTakeStartDirectory();
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  sysSetScreenGlobals(settings.resolution);
  platScreenSize(&desktop_width, &desktop_height);
  // WinMain has started the log with this line already, so that the lines of the settings
  // files follow the header rather than take its place.
  if (!log_started)
    logWrite(LOG_HEADER);
  platComInit();
  if (!platRegisterClass("WinKRWClass", sysWindowProc, 141))
    return 0;
  cursor_handles[0] = platLoadCursor(102);
  cursor_handles[1] = platLoadCursor(136);
  cursor_handles[2] = platLoadCursor(130);
  txtGet(9, 0);
  const char* caption = text_current ? text_current : "";
  plat_window window = platCreateWindow("WinKRWClass", caption, PLAT_WS_POPUP | PLAT_WS_VISIBLE | PLAT_WS_SYSMENU,
                                        0, 0, desktop_width, desktop_height);
  if (!window)
    return 0;
  main_window = window;
  platUpdateWindow(main_window);
  platSetFocus(main_window);
  dd_front = nullptr;
  dd_back = nullptr;
  dd_object = 0;
  dd_clipper = nullptr;
  return gfxRestart();
}

void sysCalibrateTiming() {
  uint32_t start = platTimeMs();
  gfxPresent(1);
  gfxPresent(1);
  gfxPresent(1);
  present_calibration_ms = static_cast<int32_t>(platTimeMs() - start);
}

int sysIdle() {
  bool lost = (dd_front && platSurfaceIsLost(dd_front) == PLAT_DDERR_SURFACELOST) ||
              (dd_back && platSurfaceIsLost(dd_back) == PLAT_DDERR_SURFACELOST);
  if (lost && !gfxRestoreSurfaces()) {
    sysPause();
    return 0;
  }
  // A display that failed to restart has no back buffer: no frame may draw until an
  // activation rebuilds it.
  if (!display_started || !back_buffer) {
    sysPause();
    return 0;
  }
  if (quit_request == 1)
    return 0;
  sysFrame();
  return 1;
}

void sysShutdown() {
  sysWriteSettingsFiles();
  logWrite("OK :removed manmades=", nullptr, manmade_removed_count + 1);
  gfxFreeScreenCopyBuffer();
  gfxFreeGraphicsBuffer();
}

void sysExit() {
  platComUninit();
  logWrite("OK :Exited Normally  ");
}

int sysMessageLoop() {
  plat_msg msg;
  for (;;) {
    if (platPeekMessage(&msg)) {
      if (!platGetMessage(&msg)) {
        sysShutdown();
        sysExit();
        return static_cast<int>(msg.wparam);
      }
      platTranslateMessage(&msg);
      platDispatchMessage(&msg);
    } else if (app_suspended || !app_active) {
      platWaitMessage();
    } else {
      sysIdle();
    }
    if (quit_request == 1) {
      platPostMessage(main_window, PLAT_MSG_CLOSE, 0, 0);
      quit_request = 0;
    }
  }
}

// A failure after the display started: log, write the settings files, the last lines.
static int endWithShutdown(const char* line) {
  logWrite(line);
  sysShutdown();
  sysExit();
  return SYS_START_FAILED;
}

int WinMain(void* instance, void*, const char*, int) {
  game_loop_running = 0;
  // Every run's log begins with its header line, also when the settings files log first.
  logWrite(LOG_HEADER);
  sysSettingsInit();
  if (!txtLoad("qz.eng", "qz_mm.eng")) {
    logWrite("ERR:Exited QZ, 'qz.eng' or 'qz_mm.eng' files not found or too large.");
    return SYS_START_FAILED;
  }
  sysDefaultNames();
  logWrite("OK :Game text loaded.");
  if (!txtLoadFont()) {
    logWrite("ERR:Exited QZ, font file not found.");
    return SYS_START_FAILED;
  }
  logWrite("OK : Load Chinese font O.K.");
  txtLoadSystemFont(); // without it the loading line and the questions use the platform's font
  if (!sysCreateWindow(instance)) {
    logWrite("ERR:Exited QZ, couldn't start direct draw.");
    platComUninit();
    return SYS_START_FAILED;
  }
  logWrite("OK :Direct draw initialised.");
  switch (sysLoadGraphics()) {
  case 0: break;
  case 1: return endWithShutdown("ERR:Exited QZ, insufficient memory to run.");
  case 2: return endWithShutdown("ERR:Exited QZ, Could not find main 'dat' file.");
  default: return endWithShutdown("ERR:Exited QZ, Could not find 'the_empire.dat' file.");
  }
  logWrite("OK :QZ setup.");
  if (!modelLoad())
    return endWithShutdown("ERR:Exited QZ, could not load model.");
  sndInit();
  sndLoadEffects(settings.ram_mb > SETTINGS_LOW_MEMORY_MB ? sound_effect_names : sound_effect_names_low,
                 SOUND_EFFECT_ROWS);
  logWrite("OK :Direct sound initialised.");
  editor_mode = 0;
  editor_side_panel = 0;
  editor_brush_size = 2;
  editor_tool_code = 0;
  scnResetSessionUi();
  sideSetPositions();
  menuInitItemTexts();
  if (sys_start_in_editor)
    edStart();
  else
    window_id = WINDOW_LOGO_VIDEO;
  full_redraw = 1;
  sysCalibrateTiming();
  game_loop_running = 1;
  logWrite("OK :Launching game loop.");
  return sysMessageLoop();
}
