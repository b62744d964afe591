// ui_window.cpp: the window manager: the three per-frame dispatchers over the window table,
// the start-up videos and the front end's table-level routing, and the dialogs' close.
#include "ui/ui_window.h"

#include "engine/gfx.h"
#include "engine/sys.h"
#include "engine/vid.h"
#include "map/con.h"
#include "ui/front.h"
#include "ui/help.h"
#include "ui/tip.h"
#include "ui/ui_button.h"
#include "ui/ui_input.h"
#include "ui/ui_menu.h"
#include "ui/ui_window_local.h"

// Each of the three dispatchers looks up window_table by window_id, so a routine changes screens
// by writing window_id and setting full_redraw. That request waits until the background dispatcher
// next draws, while redraw lasts only to the end of the next foreground pass.
uint8_t window_id;
uint8_t full_redraw;
uint8_t redraw;
int32_t button_param1;
int32_t button_param2;

// ============================================================================
// Dispatchers
// ============================================================================

// The window the platform was last told is current (none before the first frame).
static int32_t window_noted = -1;

void uiDrawWindowBackground(int force) {
  if (window_id != window_noted) {
    window_noted = window_id;
    platNoteScreen(window_id);
  }
  if (force)
    full_redraw = 1;
  if (!full_redraw)
    return;
  const uint8_t id = tooltip_text ? tooltip_window : window_id;
  if (id < WINDOW_COUNT)
    window_table[id].background();
  // Cleared after the call, so a request raised inside a background routine is dropped. An id of
  // 70 or more draws nothing but still uses up the request.
  full_redraw = 0;
}

void uiDrawWindowForeground() {
  if (window_id < WINDOW_COUNT) {
    const window_row& row = window_table[window_id];
    if (row.buttons_every_frame)
      redraw = 1;
    row.foreground();
  }
  redraw = 0;
}

void uiHandleWindowMouse() {
  hit_mouse_x = mouse_x;
  hit_mouse_y = mouse_y;
  active_text_field = 0;
  // Hover results start each frame at 0, so a window that does no hit test cannot inherit those of
  // the window before it.
  hovered_image_button = 0;
  hovered_arrow_button = 0;
  hovered_menu_title = 0;
  plan_drawn = 0; // the preview of this frame marks it again
  if (window_id < WINDOW_COUNT)
    window_table[window_id].mouse();
}

int32_t uiCloseToCity() {
  window_id = WINDOW_CITY;
  full_redraw = 1;
  return 1;
}

int32_t uiLeaveOnRightRelease(uint8_t window) {
  if (!mouse_right_released)
    return 0;
  window_id = window;
  full_redraw = 1;
  return 1;
}

// Closing on the press leaves the matching release to the new window. The city ignores it, because
// right_press_seen is set only by a press that uiCityMouse itself saw.
int32_t uiLeaveOnRightPress(uint8_t window) {
  if (!mouse_right_pressed)
    return 0;
  window_id = window;
  full_redraw = 1;
  return 1;
}

// ============================================================================
// Videos and the front end's first screens
// ============================================================================

static void startVideo(const char* name, int32_t width, int32_t height, int32_t next_window) {
  video_request = 2;
  gfxClearScreen();
  // Centres the picture: 500 x 292 on a 1024 x 768 screen starts at (262, 238).
  vidPlay(name, (screen_width - width) / 2, (screen_height - height) / 2, 1, next_window);
}

// No button is tested here, so the video starts on the first call.
void uiLogoVideoMouse() { startVideo("smk\\logo.smk", 500, 292, WINDOW_INTRO_VIDEO); }
void uiIntroVideoMouse() { startVideo("smk\\intro.smk", 500, 292, WINDOW_CREDITS_VIDEO); }
void uiCreditsVideoMouse() { startVideo("smk\\credits.smk", 640, 480, WINDOW_SETUP_PICTURE); }

void uiVideoForeground() {
  vidFrame(0);
  if (help_has_video)
    helpDrawButtons();
}

void uiVideoMouse() {
  // With a help video, clicks go to the help's own handler and do not stop the video here.
  if (help_has_video)
    helpHandleMouse();
  else if (mouse_right_released || mouse_left_released)
    vidStopByUser();
}

void uiSetupPictureMouse() {
  if (mouse_right_released || mouse_left_released) {
    window_id = WINDOW_MAIN_MENU;
    full_redraw = 1;
  }
}

void uiMainMenuMouse() {
  // Both calls need the same origin, table and count, or the hovered entry and the clicked one
  // could differ.
  hovered_button = uiFindButton(screen_offset_x, screen_offset_y, main_menu_buttons, MAIN_MENU_OFFERED);
  uiHandleButtons(screen_offset_x, screen_offset_y, main_menu_buttons, MAIN_MENU_OFFERED);
}
