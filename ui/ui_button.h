// ui_button.h: the widget layer: generic, image and arrow button records, the hover and
// parameter globals, and the find, handle and draw routines every window's tables go through.
#pragma once

#include <cstdint>

// A button's action: no arguments; the acting record's parameters are in button_param1 and
// button_param2 (ui_window.h) when it runs.
using ui_handler = void (*)();

// ============================================================================
// Records
// ============================================================================

// When a generic button acts.
enum button_click_kind : uint8_t {
  BUTTON_CLICK_PRESS = 1,   // a left press (or the click latch) runs on_left, a right press on_right
  BUTTON_CLICK_RELEASE = 3, // a left release runs on_left, a right release on_right
  BUTTON_CLICK_LEFT = 4,    // a left press or the click latch only
};

// An invisible clickable box; the window draws its picture. Tables are constant.
struct generic_button {
  int16_t x1, y1;        // top-left corner relative to the table origin (inside)
  int16_t x2, y2;        // bottom-right corner (outside)
  ui_handler on_left;
  ui_handler on_right;   // uiNoAction in nearly every table
  uint8_t click_kind;    // button_click_kind
  int32_t param1;
  int32_t param2;
};

enum image_button_type : int16_t {
  IMAGE_BUTTON_TOGGLE = 2, // stays pressed until another toggle of its table acts
  IMAGE_BUTTON_CLICK = 4,  // acts on a left press or a right release
  IMAGE_BUTTON_HOLD = 6,   // acts on a left press and in every frame the left button is held
};

// press_countdown of an image button in the frame it acted; it counts down from there.
constexpr uint8_t IMAGE_BUTTON_PRESS_FRAMES = 20;

// A button that draws itself: the normal picture at image_offset of its group, hovered + 1,
// pressed + 2, disabled + 3. Tables are writable: the countdowns live in the records.
struct image_button {
  int16_t x, y;           // top-left corner relative to the table origin
  int16_t width, height;  // hit box
  int16_t type;           // image_button_type
  uint16_t image_group;
  uint16_t image_offset;
  ui_handler on_left;
  ui_handler on_right;    // uiNoAction, or uiButtonHelp
  uint8_t enabled;        // 0: disabled picture, never hovered, never acts
  uint8_t press_countdown; // 20 when it acts; the pressed picture shows while nonzero
  uint8_t hover_countdown; // 2 in each frame the mouse is over it; hovered while nonzero
  int32_t param1;
  int32_t param2;
};

constexpr uint8_t ARROW_BUTTON_REPEAT = 4; // the one arrow kind: acts on a press, repeats while held
constexpr int ARROW_REPEAT_STEPS = 48;     // repeat steps 0..47
constexpr uint32_t ARROW_REPEAT_TICK_MS = 30;

// A small square that repeats its action while held; image + 1 is its pressed picture.
struct arrow_button {
  int16_t x, y;            // top-left corner relative to the table origin
  uint16_t image;          // image number of the normal picture
  int16_t size;            // side of the square hit box
  ui_handler handler;      // run on the press and on each repeat
  uint8_t press_countdown; // 3 after a press and while held
  uint8_t repeat_count;    // repeat step 0..47 of the press in progress
  uint8_t kind;            // ARROW_BUTTON_REPEAT
  int32_t param1;
  int32_t param2;
};

// ============================================================================
// Globals
// ============================================================================

extern int32_t button_repeat_count;  // the arrow's repeat_count at its handler's call (0 on the press)
// 1-based index of the hovered record of a window's generic tables, 0 none; the window
// manager stores uiFindButton's result in one of them.
extern int32_t hovered_button;
extern int32_t hovered_button2;
extern int32_t hovered_button3;
// Tooltip base plus 0-based index of the hovered image or arrow button, 0 none; cleared at the
// start of every frame's mouse routing.
extern int32_t hovered_image_button;
extern int32_t hovered_arrow_button;
extern int32_t hit_mouse_x;          // the mouse at the last find or hit that found a record
extern int32_t hit_mouse_y;
extern uint32_t arrow_repeat_clock;  // clock of the last 30 ms repeat tick, one for all arrow tables
// 1 at the repeat steps at which a held arrow fires (only steps 8..47 are read).
extern const uint8_t arrow_repeat_pattern[ARROW_REPEAT_STEPS];

// ============================================================================
// Routines (a count of 0 or less: nothing is found, drawn or run, and the result is 0)
// ============================================================================

// 1-based index of the first record whose box holds the mouse (the mouse goes to hit_mouse_x
// and hit_mouse_y); 0 when none.
int32_t uiFindButton(int32_t x, int32_t y, const generic_button* table, int32_t count);
// The first record under the mouse whose click kind matches this frame's mouse acts: its
// parameters are stored and its handler runs. Its 1-based index, or 0 when none acted.
int32_t uiHandleButtons(int32_t x, int32_t y, const generic_button* table, int32_t count);

// Draws the table while redraw or full_redraw is set.
void uiDrawImageButtons(int32_t x, int32_t y, image_button* table, int32_t count);
// Counts the press and hover states down, marks the enabled record under the mouse hovered,
// and lets the hovered record act on this frame's mouse. The acting record's 1-based index;
// else 1 when only a hover state changed; else 0.
int32_t uiHandleImageButtons(int32_t x, int32_t y, image_button* table, int32_t count);
// hovered_image_button = base + the 0-based index of the first record under the mouse,
// enabled or not; nothing when none.
void uiFindImageButton(int32_t x, int32_t y, const image_button* table, int32_t count, int32_t base);
// Counts the press states of the click and hold records down (redraw when one runs out).
void uiTickImageButtons(image_button* table, int32_t count);
// Releases every pressed toggle of the table (redraw).
void uiReleaseToggleGroup(image_button* table, int32_t count);

// Draws the table, every frame.
void uiDrawArrowButtons(int32_t x, int32_t y, arrow_button* table, int32_t count);
// Press and auto-repeat (clocked every 30 ms); the 1-based index of the record whose handler
// ran, or 0.
int32_t uiHandleArrowButtons(int32_t x, int32_t y, arrow_button* table, int32_t count);
// hovered_arrow_button = base + the 0-based index of the first record under the mouse.
void uiFindArrowButton(int32_t x, int32_t y, const arrow_button* table, int32_t count, int32_t base);

// Does nothing: the right action of nearly every button and the filler of handler slots.
void uiNoAction();
// Opens help topic button_param2 and asks a full redraw.
void uiButtonHelp();
