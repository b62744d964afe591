// sys_winproc.cpp: the main window's procedure: activation, painting, closing, the mouse messages,
// and the keyboard map with its hot keys.
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/log.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "engine/vid.h"
#include "editor/ed.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "info/adv.h"
#include "info/info.h"
#include "map/bld.h"
#include "sim/city.h"
#include "ui/opt.h"
#include "ui/side.h"
#include "ui/ui_input.h"
#include "ui/ui_window.h"
#include "ui/warn.h"
#include "view/ovl.h"
#include "view/view.h"

// Turns window messages into changes of shared global state: the open window, the map overlay, the
// camera, mouse position and buttons, and the redraw and quit flags. sysWindowProc receives each
// message and hands keys to keyDown, keyCharacter or keySystem, which call the sysKey functions or
// the display key helpers. The sysKey functions test window_id first, so a key that acts on the
// city map can do nothing on another screen. A changed picture is mostly just flagged through
// full_redraw. Messages then go on to platDefWindowProc, except Escape, which ends here.
int32_t key_ctrl;
int32_t key_shift;
// Slot sysKeyNextLegion stopped at last; 0 after a search that found none, which makes the next
// search begin at slot 1.
int32_t legion_cursor = 1;
// 0 idle, 1 after the sequence key on a well's info window, 2 after it on a message window; see
// keySystem.
int32_t hidden_sequence_stage;

// ============================================================================
// Hot keys
// ============================================================================

// The legion target mode gives way to the city window before most hot keys act.
static void leaveLegionTarget() {
  if (window_id == WINDOW_LEGION_TARGET)
    window_id = WINDOW_CITY;
}

// Toggles an overlay and keeps map_style_previous ready for the space key, which swaps the two.
// With fire shown, F gives style 0 and previous fire, so space brings fire back; F on the plain
// map gives style fire and previous 0.
void sysKeyOverlay(int32_t overlay) {
  leaveLegionTarget();
  if (window_id != WINDOW_CITY)
    return;
  if (map_style == overlay) {
    map_style_previous = overlay;
    map_style = 0;
  } else {
    map_style_previous = 0;
    map_style = overlay;
  }
  full_redraw = 1;
}

// The key of the advisor already on show closes the screen; another advisor's key switches to it
// directly. advOpen takes its choice from button_param1, so that must be set before the call.
void sysKeyAdvisor(int32_t advisor) {
  leaveLegionTarget();
  if (window_id == WINDOW_ADVISORS && advisor_current == advisor) {
    window_id = WINDOW_CITY;
    full_redraw = 1;
  } else if (window_id == WINDOW_ADVISORS || window_id == WINDOW_CITY) {
    button_param1 = advisor;
    advOpen();
  }
}

void sysKeyNextLegion() {
  if (window_id != WINDOW_CITY)
    return;
  int32_t start = legion_cursor >= 1 && legion_cursor <= FORMATION_LEGION_LAST ? legion_cursor : 0;
  int32_t found = 0;
  for (int32_t i = 1; i <= FORMATION_LEGION_LAST; i++) {
    // Walks the slots as a ring from the one after start, with numbers kept in
    // 1..FORMATION_LEGION_LAST. From start 3 the first try is (3 + 1 - 1) % last + 1 = 4 when last
    // is above 3. The last try is start itself, so a lone legion is found again on each press.
    int32_t slot = (start + i - 1) % FORMATION_LEGION_LAST + 1;
    const formation& f = formations[slot];
    if (f.in_use && f.is_legion && !f.is_herd) {
      found = slot;
      break;
    }
  }
  legion_cursor = found;
  if (found) {
    const formation& f = formations[found];
    // Map cells are numbered row by row with 162 to a row: x 5, y 2 lies 2 * 162 + 5 = 329 past
    // map_start.
    viewCentreOn(map_view.map_start + f.y * 162 + f.x);
    full_redraw = 1;
  }
}

void sysKeyGoToBookmark(int32_t n) {
  leaveLegionTarget();
  if (window_id != WINDOW_CITY || n < 0 || n >= CAMERA_BOOKMARK_COUNT)
    return;
  const camera_bookmark& b = camera_bookmarks[n];
  if (b.x < 0)
    return;
  // The sum is made in 64 bits so that a large stored y cannot overflow before the sign test. A
  // bookmark whose cell number would be negative leaves the camera where it is.
  if (static_cast<int64_t>(map_view.map_start) + static_cast<int64_t>(b.y) * 162 + b.x < 0)
    return;
  map_view.camera_x = b.x;
  map_view.camera_y = b.y;
  // Must follow both assignments, since it is the new position that has to be clamped to the
  // current view.
  viewClampCamera();
  full_redraw = 1;
}

void sysKeySetBookmark(int32_t n) {
  leaveLegionTarget();
  if (window_id != WINDOW_CITY || n < 0 || n >= CAMERA_BOOKMARK_COUNT)
    return;
  camera_bookmarks[n] = {map_view.camera_x, map_view.camera_y};
}

void sysKeyGameSpeed(int32_t slower) {
  if (window_id != WINDOW_CITY)
    return;
  // optGameSpeedStep reads the direction from button_param1, as it would for a button: 1 slower, 0
  // faster.
  button_param1 = slower;
  optGameSpeedStep();
}

// ============================================================================
// Display keys
// ============================================================================

static void keyRecentre(plat_window window) {
  if (settings.fullscreen)
    return;
  plat_rect outer = {0, 0, surface_width, surface_height};
  // outer starts as the bare drawing surface and is adjusted for the window's style, so the size
  // passed below includes the frame. The position uses the screen size alone: a 1024x768 desktop
  // with an 800x600 screen gives 112, 84.
  platAdjustWindowRect(&outer, platGetWindowStyle(window));
  platSetWindowPos(window, (desktop_width - screen_width) / 2, (desktop_height - screen_height) / 2,
                   outer.right - outer.left, outer.bottom - outer.top, PLAT_POS_NOZORDER | PLAT_POS_NOACTIVATE);
}

static void keyToggleFullscreen() {
  // The setting changes before the teardown and restart, so gfxRestart already sees the new mode.
  // gfx_restarting marks the whole span between them.
  settings.fullscreen = settings.fullscreen ? 0 : 1;
  gfx_restarting = 1;
  gfxEnd(1);
  gfxRestart();
  gfx_restarting = 0;
  full_redraw = 1;
}

// The order matters: graphics end first, then the size and the buffers that depend on it change,
// and only then does gfxRestart build on the new size. optCheckResolution runs once gfx_restarting
// is down again.
static void keyResolution(int32_t n) {
  gfx_restarting = 1;
  gfxEnd(1);
  sysSetResolution(n);
  sysResizeBuffers();
  warnResetSlots();
  gfxRestart();
  gfx_restarting = 0;
  optCheckResolution();
  full_redraw = 1;
}

// The quit question over the window; a yes ends the loop after this pass.
static void keyQuitQuestion(plat_window window) {
  vidStopByUser();
  txtGet(5, 1);
  // Each txtGet overwrites text_current, so the pointer is copied before the next lookup. The
  // copies stay good because they point into the loaded strings, not into a shared scratch buffer.
  const char* question = text_current;
  txtGet(5, 0);
  const char* caption = text_current;
  txtGet(5, 98);
  const char* yes_label = text_current;
  txtGet(5, 99);
  const char* no_label = text_current;
  int yes = platMessageBoxYesNo(window, question, caption, yes_label, no_label);
  // The box takes the input while it is open, so a button release may never arrive here;
  // forgetting the buttons keeps one from seeming held down.
  sysForgetMouseButtons();
  if (yes) {
    quit_request = 1;
    full_redraw = 1;
  }
}

// Returns 0 when the key must not reach the default handling (Escape).
static int keyDown(plat_window window, uint32_t key) {
  // Arrow keys nudge an empire object by 1, or by 8 with Control held. The directions passed below
  // run clockwise in even numbers: 0 up, 2 right, 4 down, 6 left.
  int32_t step = key_ctrl ? 8 : 1;
  switch (key) {
  case PLAT_VK_BACK: uiInputBackspace(); break;
  case PLAT_VK_RETURN: uiInputPressEnter(); break;
  case PLAT_VK_SHIFT: key_shift = 1; break;
  case PLAT_VK_CONTROL: key_ctrl = 1; break;
  case PLAT_VK_ESCAPE: keyQuitQuestion(window); return 0;
  case PLAT_VK_END:
    uiInputCursorEnd();
    if (window_id == WINDOW_CITY) {
      button_param1 = 1;
      sideRotateView();
    }
    break;
  case PLAT_VK_HOME:
    uiInputCursorHome();
    if (window_id == WINDOW_CITY) {
      button_param1 = 0;
      sideRotateView();
    }
    break;
  case PLAT_VK_LEFT:
    uiInputCursorLeft();
    edEmpireNudgeObject(6, step);
    key_left = 1;
    break;
  case PLAT_VK_UP:
    // Text fields are a single line to the cursor keys, so up acts as left and down as right.
    uiInputCursorLeft();
    edEmpireNudgeObject(0, step);
    key_up = 1;
    break;
  case PLAT_VK_RIGHT:
    uiInputCursorRight();
    edEmpireNudgeObject(2, step);
    key_right = 1;
    break;
  case PLAT_VK_DOWN:
    uiInputCursorRight();
    edEmpireNudgeObject(4, step);
    key_down = 1;
    break;
  case PLAT_VK_INSERT: uiInputToggleInsert(); break;
  case PLAT_VK_DELETE: uiInputDelete(); break;
  case PLAT_VK_F1 + 0:
  case PLAT_VK_F1 + 1:
  case PLAT_VK_F1 + 2:
  case PLAT_VK_F1 + 3:
    // The key's distance from F1 is the bookmark index: F3 gives 2. Control stores the camera
    // there, the plain key goes to it.
    if (key_ctrl)
      sysKeySetBookmark(static_cast<int32_t>(key - PLAT_VK_F1));
    else
      sysKeyGoToBookmark(static_cast<int32_t>(key - PLAT_VK_F1));
    break;
  case PLAT_VK_F1 + 4: keyRecentre(window); break;
  case PLAT_VK_F1 + 5: keyToggleFullscreen(); break;
  case PLAT_VK_F1 + 6: keyResolution(1); break;
  case PLAT_VK_F1 + 7: keyResolution(2); break;
  case PLAT_VK_F1 + 8: keyResolution(3); break;
  default: break;
  }
  return 1;
}

// Receives characters rather than key codes, so letters come in either case and both are listed.
// The text field has been offered the same character already; only the window_id tests hold the
// hot keys back.
static void keyCharacter(uint32_t ch) {
  switch (ch) {
  case '[': sysKeyGameSpeed(1); break;
  case ']': sysKeyGameSpeed(0); break;
  case ' ':
    leaveLegionTarget();
    if (window_id == WINDOW_CITY) {
      int32_t style = map_style;
      map_style = map_style_previous;
      map_style_previous = style;
      full_redraw = 1;
    }
    break;
  case 'P':
  case 'p':
    leaveLegionTarget();
    if (window_id == WINDOW_CITY) {
      settings.paused = settings.paused ? 0 : 1;
      warnResetSlots();
    }
    break;
  case 'F': case 'f': sysKeyOverlay(OVERLAY_FIRE); break;
  case 'D': case 'd': sysKeyOverlay(OVERLAY_DAMAGE); break;
  case 'C': case 'c': sysKeyOverlay(OVERLAY_CRIME); break;
  case 'T': case 't': sysKeyOverlay(OVERLAY_PROBLEMS); break;
  case 'W': case 'w': sysKeyOverlay(OVERLAY_WATER); break;
  // The keys 0, - and = continue the digit row after 9, giving advisors 10 to 12.
  case '0': sysKeyAdvisor(10); break;
  case '-': sysKeyAdvisor(11); break;
  case '=': sysKeyAdvisor(12); break;
  case 'L': case 'l': sysKeyNextLegion(); break;
  default:
    if (ch >= '1' && ch <= '9')
      sysKeyAdvisor(static_cast<int32_t>(ch - '0'));
    break;
  }
}

// The system keys: Alt with X asks the quit question; the hidden combinations.
static void keySystem(plat_window window, uint32_t key) {
  if (key == 'X') {
    // Posted rather than asked here, so the question opens from a later message and shares the
    // Escape path in keyDown.
    platPostMessage(window, PLAT_MSG_KEYDOWN, PLAT_VK_ESCAPE, 0);
  } else if (key == SYS_HIDDEN_KEY_MONEY) {
    city_records[city_index].treasury += 1000;
    // The same sum is kept apart, so the added money can be told from what the city earned.
    city_records[city_index].hidden_funds_added += 1000;
  } else if (key == SYS_HIDDEN_KEY_SEQUENCE || key == SYS_HIDDEN_KEY_SEQUENCE_ALT) {
    int32_t b = info_window.building_id;
    // The range test on b comes before buildings[b] is read. Pressing the key in a window that
    // fits neither step sets the stage back to 0.
    if (window_id == WINDOW_BUILDING_INFO && b > 0 && b < BUILDING_COUNT && buildings[b].type == BUILDING_WELL) {
      hidden_sequence_stage = 1;
    } else if (window_id == WINDOW_MESSAGE && hidden_sequence_stage >= 1) {
      hidden_sequence_stage = 2;
      milInvasionLaunchFull();
    } else {
      hidden_sequence_stage = 0;
    }
  } else if (key == SYS_HIDDEN_KEY_WIN || key == SYS_HIDDEN_KEY_WIN_ALT) {
    // Either stage is enough; the invasion need not have been launched.
    if (hidden_sequence_stage != 0)
      forced_win = 1;
  }
}

// ============================================================================
// The procedure
// ============================================================================

static void updateClientRect(plat_window window) {
  if (settings.fullscreen) {
    int32_t w = 0, h = 0;
    platScreenSize(&w, &h);
    client_rect = {0, 0, w, h};
    return;
  }
  plat_rect r = {0, 0, 0, 0};
  platGetClientRect(window, &r);
  // Moves both corners from client to screen coordinates: an 800x600 area at 100, 50 becomes 100,
  // 50, 900, 650. The work is done on a local, so client_rect never holds half-converted values.
  platClientToScreen(window, &r.left, &r.top);
  platClientToScreen(window, &r.right, &r.bottom);
  client_rect = r;
}

static void mousePosition(intptr_t lparam) {
  // The 16-bit casts keep the sign, since positions left of or above the client area are negative:
  // a low word of 0xFFF6 is x -10, not 65526.
  mouse_client_x = static_cast<int16_t>(lparam & 0xFFFF);
  mouse_client_y = static_cast<int16_t>((lparam >> 16) & 0xFFFF);
}

static void activate(plat_window window, uintptr_t wparam) {
  int active = wparam != 0 && platGetForegroundWindow() == window && !platIsIconic(window);
  app_active = active;
  logWrite(active ? "OK :Active.  " : "OK :Not active.  ");
  if (app_suspended && app_active) {
    // Restoring the surfaces is tried first; the full restart follows only if that fails and the
    // window is still in front.
    if (gfxRestoreSurfaces()) {
      sysCheckForeground();
    } else if (platGetForegroundWindow() == window) {
      logWrite("ERR:Re-initializing direct draw.  ");
      if (gfxRestart())
        sysCheckForeground();
    }
  }
  full_redraw = 1;
  present_forced = 1;
}

intptr_t sysWindowProc(plat_window window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
  case PLAT_MSG_DESTROY:
    vidClose();
    main_window = 0;
    gfxEnd(1);
    sndShutdown();
    // Comes last, so the message loop is told to end only after video, graphics and sound are shut
    // down.
    platPostQuitMessage(0);
    break;
  case PLAT_MSG_MOVE:
  case PLAT_MSG_SIZE:
    if (platIsIconic(window)) {
      sysPause();
    } else {
      sysCheckForeground();
      app_active = 1;
    }
    // Must precede gfxPresent, which copies to client_rect; otherwise the picture would go to the
    // window's old place.
    updateClientRect(window);
    gfxPresent(1);
    full_redraw = 1;
    present_forced = 1;
    break;
  case PLAT_MSG_PAINT:
    // Marks the window as painted; without this the system would keep sending paint messages.
    platValidateWindow(window);
    gfxPresent(1);
    present_forced = 1;
    break;
  case PLAT_MSG_CLOSE:
    quit_request = 3;
    break;
  case PLAT_MSG_ACTIVATEAPP:
    activate(window, wparam);
    break;
  case PLAT_MSG_DISPLAYCHANGE:
    desktop_width = static_cast<int32_t>(lparam & 0xFFFF);
    desktop_height = static_cast<int32_t>((lparam >> 16) & 0xFFFF);
    // In full screen the client area is the screen: a new mode may come without a size
    // message (the window already had the mode's size), and the present copies this area.
    if (settings.fullscreen)
      client_rect = {0, 0, desktop_width, desktop_height};
    break;
  case PLAT_MSG_KEYDOWN:
    if (!keyDown(window, static_cast<uint32_t>(wparam)))
      return 0;
    break;
  case PLAT_MSG_KEYUP:
    // Only the two modifiers are cleared here; the arrow flags set in keyDown are not touched.
    if (wparam == PLAT_VK_SHIFT)
      key_shift = 0;
    else if (wparam == PLAT_VK_CONTROL)
      key_ctrl = 0;
    break;
  case PLAT_MSG_CHAR:
    uiInputTypeChar(static_cast<int32_t>(wparam));
    keyCharacter(static_cast<uint32_t>(wparam));
    break;
  case PLAT_MSG_SYSKEYDOWN:
    keySystem(window, static_cast<uint32_t>(wparam));
    break;
  case PLAT_MSG_MOUSEMOVE:
    mousePosition(lparam);
    break;
  case PLAT_MSG_LBUTTONDOWN:
    mousePosition(lparam);
    // Bit 0 is the left button and bit 1 the right, so both held give 3 and releasing the left
    // leaves 2. Position and bits are updated before sysQueueMouseButtons so that it sees the
    // state of this event.
    mouse_buttons |= 1;
    sysQueueMouseButtons();
    break;
  case PLAT_MSG_LBUTTONUP:
    mousePosition(lparam);
    mouse_buttons &= static_cast<uint8_t>(~1u);
    sysQueueMouseButtons();
    break;
  case PLAT_MSG_RBUTTONDOWN:
    mousePosition(lparam);
    mouse_buttons |= 2;
    sysQueueMouseButtons();
    break;
  case PLAT_MSG_RBUTTONUP:
    mousePosition(lparam);
    mouse_buttons &= static_cast<uint8_t>(~2u);
    sysQueueMouseButtons();
    break;
  default:
    break;
  }
  return platDefWindowProc(window, message, wparam, lparam);
}
