// sys_input.cpp: the mouse sampled once per frame, the button changes kept for the frames that
// see them, the click latch, the cursor and edge scrolling.
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/sys.h"
#include "engine/util.h"

int16_t mouse_client_x, mouse_client_y;
uint8_t mouse_buttons;
uint8_t mouse_click_latch;
int32_t key_left, key_right, key_up, key_down;
int32_t cursor_screen_x, cursor_screen_y;
int32_t mouse_x, mouse_y;
uint8_t mouse_left_down, mouse_right_down;
uint8_t mouse_left_pressed, mouse_left_released, mouse_right_pressed, mouse_right_released;
uint8_t mouse_movement;
int32_t mouse_at_edge;
plat_cursor cursor_current;

// The button changes the window procedure took since a frame last read the mouse, oldest
// first: the buttons held after each change and where it happened. Each frame takes one, so a
// press and its release between two frames reach two frames, as if the frames had been quick
// enough to see each of them.
struct mouse_button_change {
  uint8_t buttons;
  int16_t x, y;
};
constexpr int MOUSE_CHANGES_MAX = 32;
static mouse_button_change mouse_changes[MOUSE_CHANGES_MAX];
static int mouse_change_first, mouse_change_count;

void sysQueueMouseButtons() {
  if (mouse_change_count == MOUSE_CHANGES_MAX)
    return; // the frames stand still: what is held now is read once they have caught up
  mouse_changes[(mouse_change_first + mouse_change_count) % MOUSE_CHANGES_MAX] = {mouse_buttons, mouse_client_x,
                                                                                    mouse_client_y};
  mouse_change_count++;
}

void sysForgetMouseButtons() {
  mouse_buttons = 0;
  mouse_change_first = mouse_change_count = 0;
}

void sysReadMouse() {
  platGetCursorPos(&cursor_screen_x, &cursor_screen_y);
  int32_t client_x = mouse_client_x, client_y = mouse_client_y;
  uint8_t buttons = mouse_buttons;
  if (mouse_change_count) {
    const mouse_button_change& c = mouse_changes[mouse_change_first];
    buttons = c.buttons;
    client_x = c.x;
    client_y = c.y;
    mouse_change_first = (mouse_change_first + 1) % MOUSE_CHANGES_MAX;
    mouse_change_count--;
  } else if (mouse_at_edge) {
    // Pressed against the screen edge the mouse sends no move messages; in full screen the
    // desktop and the client area coincide.
    mouse_client_x = static_cast<int16_t>(cursor_screen_x);
    mouse_client_y = static_cast<int16_t>(cursor_screen_y);
    client_x = mouse_client_x;
    client_y = mouse_client_y;
  }
  int32_t previous_x = mouse_x, previous_y = mouse_y;
  uint8_t previous_left = mouse_left_down, previous_right = mouse_right_down;
  mouse_movement = 0;
  int32_t sx = utilPercentRatio(surface_width, client_rect.right - client_rect.left);
  int32_t sy = utilPercentRatio(surface_height, client_rect.bottom - client_rect.top);
  mouse_x = utilPercentOf(client_x, sx);
  mouse_y = utilPercentOf(client_y, sy);
  mouse_left_pressed = mouse_left_released = mouse_right_pressed = mouse_right_released = 0;
  mouse_right_down = (buttons >> 1) & 1;
  mouse_left_down = buttons & 1;
  if (mouse_x != previous_x || mouse_y != previous_y)
    mouse_movement = 1;
  if (mouse_left_down != previous_left) {
    mouse_movement = 1;
    if (mouse_left_down) {
      mouse_left_pressed = 1;
      mouse_click_latch = 1;
    } else {
      mouse_left_released = 1;
    }
  }
  if (mouse_right_down != previous_right) {
    mouse_movement = 1;
    if (mouse_right_down)
      mouse_right_pressed = 1;
    else
      mouse_right_released = 1;
  }
}

void sysResetFrameInput() { mouse_click_latch = 0; }

void sysSetCursor(int32_t n) {
  cursor_current = cursor_handles[n == 1 || n == 2 ? n : 0];
  platSetCursor(cursor_current);
}

int sysMouseInRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  return x <= mouse_x && mouse_x < x + width && y <= mouse_y && mouse_y < y + height;
}

int sysScrollDirection() {
  if (!sysScrollDue())
    return 8;
  mouse_at_edge = 0;
  bool left = cursor_screen_x <= 0 || key_left;
  bool right = cursor_screen_x >= desktop_width - 1 || key_right;
  bool up = cursor_screen_y <= 0 || key_up;
  bool down = cursor_screen_y >= desktop_height - 1 || key_down;
  if (left || right || up || down)
    mouse_at_edge = 1;
  key_left = key_right = key_up = key_down = 0;
  if (left && up)
    return 7;
  if (left && down)
    return 5;
  if (right && up)
    return 1;
  if (right && down)
    return 3;
  if (left)
    return 6;
  if (up)
    return 0;
  if (down)
    return 4;
  if (right)
    return 2;
  return 8;
}
