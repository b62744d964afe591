// ed_popup.cpp: the editor's two small popups: the numeric keypad (window 14) and the list
// choice (window 15). Both write straight into the field they were opened on and go back to
// the window that opened them.
#include "editor/ed.h"

#include "engine/gfx.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "sim/emp.h"
#include "sim/scn.h"
#include "ui/side.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "view/view.h"

#include <iterator>

// Runs two popups whose whole state is the globals below, so each kind can be open only once at a
// time. An open function stores the position, the target pointer and the calling window, then
// makes the popup the current window; the handle and draw functions work from those globals until
// a pick, OK, cancel or right press goes back. The field is written only by OK or a pick, and the
// pointer must stay valid until then. Some modes start a further step after the write, such as
// loading a template or making a blank map.
int32_t keypad_pos[2];
// The size of the field in bytes, 1, 2 or 4; it selects which of the three target pointers is
// written.
int32_t keypad_width = 4;
uint8_t* keypad_target8;
int16_t* keypad_target16;
int32_t* keypad_target32;
int32_t keypad_mode;
int32_t keypad_value;
int32_t keypad_digits;
int32_t keypad_max = 99999;

int32_t list_choice_pos[2];
int32_t list_choice_rows;
int32_t list_choice_text_group;
uint8_t* list_choice_target8;
int16_t* list_choice_target16;
int32_t* list_choice_target32;
int32_t list_choice_width = 4;
int32_t list_choice_mode;
// Set to 20 whenever the list opens, takes a pick or is left by a right press; the popup code here
// does not read it.
int32_t editor_click_guard;
int32_t editor_empire_pick;

constexpr uint16_t POPUP_TEXT = 0x30E2;
constexpr uint16_t POPUP_HOVERED = 0x02BF;
constexpr uint16_t POPUP_VALUE = 0xF800;
constexpr int32_t CLICK_GUARD_FRAMES = 20;
constexpr int32_t LIST_TWO_COLUMNS = 40;

#define KEY(x1, y1, digit) {x1, y1, (x1) + 25, (y1) + 25, edKeypadDigit, uiNoAction, BUTTON_CLICK_RELEASE, digit, 0}
// Position in the table matters: the ten digits come first, then OK and cancel, and the drawing
// code takes hovered_button 1 to 10 as digits, 11 as OK and 12 as cancel.
const generic_button keypad_buttons[KEYPAD_BUTTONS] = {
    KEY(5, 35, 1),  KEY(35, 35, 2),  KEY(65, 35, 3),  KEY(5, 65, 4), KEY(35, 65, 5), KEY(65, 65, 6),
    KEY(5, 95, 7),  KEY(35, 95, 8),  KEY(65, 95, 9),  KEY(5, 125, 0),
    {35, 125, 90, 150, edKeypadOk, uiNoAction, BUTTON_CLICK_RELEASE, 1, 0},
    {5, 155, 120, 180, edKeypadCancel, uiNoAction, BUTTON_CLICK_RELEASE, 1, 0},
};
#undef KEY
static_assert(std::size(keypad_buttons) == KEYPAD_BUTTONS);

#define ROW(i, x, p) {x, 4 + 20 * (i), (x) + 190, 22 + 20 * (i), edListChoicePick, uiNoAction, BUTTON_CLICK_RELEASE, p, 0}
#define LEFT(i) ROW(i, 5, i)
#define RIGHT(i) ROW(i, 205, (i) + 20)
// The left column fills slots 0 to 19 and the right 20 to 39, with param1 equal to the slot. A
// list of 16 rows uses just the first 16.
const generic_button select_list_buttons[SELECT_LIST_BUTTONS] = {
    LEFT(0),   LEFT(1),   LEFT(2),   LEFT(3),   LEFT(4),   LEFT(5),   LEFT(6),   LEFT(7),   LEFT(8),   LEFT(9),
    LEFT(10),  LEFT(11),  LEFT(12),  LEFT(13),  LEFT(14),  LEFT(15),  LEFT(16),  LEFT(17),  LEFT(18),  LEFT(19),
    RIGHT(0),  RIGHT(1),  RIGHT(2),  RIGHT(3),  RIGHT(4),  RIGHT(5),  RIGHT(6),  RIGHT(7),  RIGHT(8),  RIGHT(9),
    RIGHT(10), RIGHT(11), RIGHT(12), RIGHT(13), RIGHT(14), RIGHT(15), RIGHT(16), RIGHT(17), RIGHT(18), RIGHT(19),
};
// The raw materials, wine and oil left out: none, wheat, vegetables, fruit, olives, vines, meat,
// iron, timber, clay, marble.
const generic_button select_list_short_buttons[SELECT_LIST_SHORT_BUTTONS] = {
    ROW(0, 5, 0), ROW(1, 5, 1), ROW(2, 5, 2), ROW(3, 5, 3),   ROW(4, 5, 4),   ROW(5, 5, 5),
    ROW(6, 5, 6), ROW(7, 5, 9), ROW(8, 5, 10), ROW(9, 5, 11), ROW(10, 5, 12),
};
#undef LEFT
#undef RIGHT
#undef ROW
static_assert(std::size(select_list_buttons) == SELECT_LIST_BUTTONS);
static_assert(std::size(select_list_short_buttons) == SELECT_LIST_SHORT_BUTTONS);

// ============================================================================
// Numeric keypad
// ============================================================================

void edKeypadOpen(int32_t x, int32_t y, int32_t width, uint8_t* target8, int16_t* target16, int32_t* target32,
                  int32_t mode) {
  keypad_pos[0] = x;
  keypad_pos[1] = y;
  keypad_width = width;
  keypad_target8 = target8;
  keypad_target16 = target16;
  keypad_target32 = target32;
  keypad_mode = mode;
  // Must be read before window_id changes below, or the keypad would return to itself.
  keypad_return_window = window_id;
  keypad_value = 0;
  keypad_digits = 0;
  // Reset on each open to 255, 32767 or, for four bytes, five nines, so a tighter edKeypadLimit
  // has to be set afterwards.
  keypad_max = width == 1 ? UINT8_MAX : width == 2 ? INT16_MAX : 99999;
  window_id = WINDOW_ED_KEYPAD;
  full_redraw = 1;
}

void edKeypadDigit() {
  // Three or five digits keep the running number at 99999 or less, within an int32_t. The field's
  // own range is enforced only when storing, so 300 can be typed for a byte and is stored as 255.
  // Leading zeros use up digits too.
  const int32_t limit = keypad_width == 1 ? 3 : 5;
  if (keypad_digits >= limit || button_param1 < 0 || button_param1 > 9)
    return;
  keypad_value = keypad_value * 10 + button_param1;
  keypad_digits++;
  full_redraw = 1;
  sndRestartEffect(SOUND_BUILD1);
}

void edKeypadLimit(int32_t max) { keypad_max = max < 0 ? 0 : max; }

// The typed number, held to the field's range, into the target of the keypad's width; a
// negative field keeps its sign.
static void storeValue() {
  if (keypad_value > keypad_max)
    keypad_value = keypad_max;
  // The sign is read before the field is overwritten. The keypad has no minus key, so a field at
  // -5 with 12 typed becomes -12; typing 0 stores 0, and the sign is gone for the next entry.
  int negative = 0;
  if (keypad_width == 2 && keypad_target16)
    negative = *keypad_target16 < 0;
  else if (keypad_width == 4 && keypad_target32)
    negative = *keypad_target32 < 0;
  if (keypad_width == 1 && keypad_target8) {
    *keypad_target8 = static_cast<uint8_t>(keypad_value);
  } else if (keypad_width == 2 && keypad_target16) {
    int16_t v = static_cast<int16_t>(keypad_value);
    if ((v < 0 && !negative) || (v > 0 && negative))
      v = static_cast<int16_t>(-v);
    *keypad_target16 = v;
  } else if (keypad_width == 4 && keypad_target32) {
    int32_t v = keypad_value;
    if ((v < 0 && !negative) || (v > 0 && negative))
      v = -v;
    *keypad_target32 = v;
  }
}

void edKeypadOk() {
  // Comes first because the modes below read numbers the keypad may have just written. With no
  // digit typed it stores 0.
  storeValue();
  if (keypad_mode == KEYPAD_MODE_TEMPLATE) {
    // The number counts from 1 and becomes an index from 0: 1 loads template 0, while 0 becomes -1
    // and loads nothing. The camera moves only after a load that succeeded.
    editor_template_number--;
    if (editor_template_number >= 0 && editor_template_number < MAP_TEMPLATES &&
        edLoadTemplate(editor_template_number)) {
      map_view.camera_x = 76;
      map_view.camera_y = 152;
      viewClampCamera();
    }
  } else if (keypad_mode == KEYPAD_MODE_EMPIRE) {
    empSelect(editor_empire_pick - 1);
  }
  window_id = keypad_return_window;
  full_redraw = 1;
}

void edKeypadCancel() {
  window_id = keypad_return_window;
  full_redraw = 1;
}

void edDrawKeypadWindow() {
  const int32_t x = keypad_pos[0], y = keypad_pos[1];
  uiDrawPanel(x - 16, y - 16, 8, 14);
  gfxFillRect(x, y, 96, 30, POPUP_TEXT);
  const int32_t large = txtFont(FONT_LARGE_PLAIN);
  // Tests the digit count and not the value, so a typed 0 shows while an untouched keypad stays
  // blank.
  if (keypad_digits > 0)
    txtDrawNumberCentered(keypad_value, 0, "", x - 8, y + 3, 96, large, POPUP_VALUE);
  for (int32_t k = 0; k < 10; k++) {
    const generic_button& b = keypad_buttons[k];
    const uint16_t colour = hovered_button == k + 1 ? POPUP_HOVERED : POPUP_TEXT;
    gfxDrawRect(x + b.x1, y + b.y1, 25, 25, colour);
    const char digit[2] = {static_cast<char>('0' + b.param1), 0};
    txtDrawCentered(digit, x + b.x1, y + b.y1 + 3, 25, large, colour);
  }
  const int32_t font = txtFont(FONT_NORMAL_PLAIN);
  const uint16_t ok = hovered_button == 11 ? POPUP_HOVERED : POPUP_TEXT;
  gfxDrawRect(x + 35, y + 125, 55, 25, ok);
  txtDrawGameCentered(44, 16, x + 35, y + 131, 55, font, ok);
  const uint16_t cancel = hovered_button == 12 ? POPUP_HOVERED : POPUP_TEXT;
  gfxDrawRect(x + 5, y + 155, 85, 25, cancel);
  txtDrawGameCentered(44, 17, x + 5, y + 161, 85, font, cancel);
}

void edHandleKeypad() {
  if (uiLeaveOnRightPress(keypad_return_window))
    return;
  hovered_button = uiFindButton(keypad_pos[0], keypad_pos[1], keypad_buttons, KEYPAD_BUTTONS);
  uiHandleButtons(keypad_pos[0], keypad_pos[1], keypad_buttons, KEYPAD_BUTTONS);
}

// ============================================================================
// List choice
// ============================================================================

void edListChoiceOpen(int32_t x, int32_t y, int32_t rows, int32_t text_group, uint8_t* target8, int16_t* target16,
                      int32_t* target32, int32_t mode, int32_t width) {
  list_choice_pos[0] = x;
  list_choice_pos[1] = y;
  // Holds the row count to the table in use, because the mouse code passes it on as the number of
  // buttons to test.
  const int32_t most = mode == LIST_MODE_RESOURCES ? SELECT_LIST_SHORT_BUTTONS : SELECT_LIST_BUTTONS;
  list_choice_rows = rows < 0 ? 0 : rows > most ? most : rows;
  list_choice_text_group = text_group;
  list_choice_target8 = target8;
  list_choice_target16 = target16;
  list_choice_target32 = target32;
  list_choice_mode = mode;
  list_choice_width = width;
  list_choice_return_window = window_id;
  editor_click_guard = CLICK_GUARD_FRAMES;
  window_id = WINDOW_ED_LIST_CHOICE;
  full_redraw = 1;
}

void edListChoicePick() {
  // The value is param1 and not the row position; in the short table they differ, and the eighth
  // row stores 9.
  const int32_t value = button_param1;
  if (list_choice_width == 1 && list_choice_target8)
    *list_choice_target8 = static_cast<uint8_t>(value);
  else if (list_choice_width == 2 && list_choice_target16)
    *list_choice_target16 = static_cast<int16_t>(value);
  else if (list_choice_width == 4 && list_choice_target32)
    *list_choice_target32 = value;
  // Runs after the store, since the size tested here may be the field just written.
  if (list_choice_mode == LIST_MODE_NEW_MAP && editor_new_map_size >= 0 && editor_new_map_size < SCN_SIZE_CLASSES)
    edMakeBlankMap(editor_new_map_size);
  editor_click_guard = CLICK_GUARD_FRAMES;
  window_id = list_choice_return_window;
  full_redraw = 1;
}

void edDrawListChoiceWindow() {
  const int32_t x = list_choice_pos[0], y = list_choice_pos[1], n = list_choice_rows;
  if (n == LIST_TWO_COLUMNS && list_choice_return_window == WINDOW_ED_EMPIRE)
    uiDrawPanel(x, y, 26, 26);
  else
    uiDrawPanel(x, y, 13, (n * 20 + 24) / 16);
  const int32_t font = txtFont(FONT_NORMAL_PLAIN);
  const int32_t group = list_choice_text_group;
  // Exactly 40 rows are split in two columns, items 0 to 19 left and 20 to 39 right; the right
  // column's hover numbers start at 21 to match the table.
  if (n == LIST_TWO_COLUMNS) {
    for (int32_t i = 0; i < 20; i++) {
      const uint16_t left = hovered_button == i + 1 ? POPUP_HOVERED : POPUP_TEXT;
      const uint16_t right = hovered_button == i + 21 ? POPUP_HOVERED : POPUP_TEXT;
      gfxDrawRect(x + 5, y + 6 + 20 * i, 196, 18, left);
      txtDrawGameCentered(group, i, x + 5, y + 9 + 20 * i, 196, font, left);
      gfxDrawRect(x + 205, y + 6 + 20 * i, 196, 18, right);
      txtDrawGameCentered(group, i + 20, x + 205, y + 9 + 20 * i, 196, font, right);
    }
    return;
  }
  for (int32_t i = 0; i < n; i++) {
    const uint16_t colour = hovered_button == i + 1 ? POPUP_HOVERED : POPUP_TEXT;
    txtDrawGameCentered(group, i, x + 5, y + 11 + 20 * i, 196, font, colour);
  }
}

void edHandleListChoice() {
  if (mouse_right_pressed) {
    editor_click_guard = CLICK_GUARD_FRAMES;
    uiLeaveOnRightPress(list_choice_return_window);
    return;
  }
  // The table must follow the same mode test as edListChoiceOpen, which limited the rows to its
  // length.
  const generic_button* table = list_choice_mode == LIST_MODE_RESOURCES ? select_list_short_buttons : select_list_buttons;
  hovered_button = uiFindButton(list_choice_pos[0], list_choice_pos[1], table, list_choice_rows);
  uiHandleButtons(list_choice_pos[0], list_choice_pos[1], table, list_choice_rows);
}

// Under a popup: the picture of the editor window that opened it (the city with the attributes
// panel, or a settings dialog or event list over it), so the popup never stands on an empty
// screen (at the editor's start, or after a change of resolution).
void edDrawPopupBackground() {
  const uint8_t back = window_id == WINDOW_ED_KEYPAD ? keypad_return_window : list_choice_return_window;
  if (back == WINDOW_CITY) {
    sideDrawCityBackground();
    if (editor_side_panel == 1)
      edDrawAttributes();
    return;
  }
  // Only windows standing on the city picture are repainted; for others neither background nor
  // foreground is drawn here.
  if (window_table[back].background != sideDrawCityBackground)
    return;
  sideDrawCityBackground();
  // The popup and the window under it share hovered_button, so the popup's value is saved and put
  // back for its own drawing.
  const int32_t hovered = hovered_button;
  hovered_button = 0; // the window under the popup shows no hovered frame
  window_table[back].foreground();
  hovered_button = hovered;
}
