// ui_button.cpp: generic, image and arrow buttons: hit tests, hover and press states, the
// arrows' auto-repeat, drawing, and the shared handlers.
#include "ui/ui_button.h"

#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "ui/help.h"
#include "ui/ui_window.h"

// Turns the mouse state into button actions for tables supplied by the callers. The handle
// functions scan a table in order, put the entry's parameters in button_param1 and button_param2,
// call its handler and return its index plus 1, while the find functions only report what is under
// the mouse. Image and arrow buttons keep their hover, press and repeat state as counters in the
// table entries; the handle functions count them down once per call and the draw functions choose
// the picture from them, so a table has to be handled regularly for its buttons to come back up.
int32_t button_repeat_count;
int32_t hovered_button;
int32_t hovered_button2;
int32_t hovered_button3;
int32_t hovered_image_button;
int32_t hovered_arrow_button;
int32_t hit_mouse_x;
int32_t hit_mouse_y;
// The time of the last repeat tick, shared by the arrow buttons of all tables.
uint32_t arrow_repeat_clock;

// Steps 8, 14, 19, 23, 26, 29, 32, 34, 36, 39 and 40 to 46.
const uint8_t arrow_repeat_pattern[ARROW_REPEAT_STEPS] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 0, // 0..9
    0, 0, 0, 0, 1, 0, 0, 0, 0, 1, // 10..19
    0, 0, 0, 1, 0, 0, 1, 0, 0, 1, // 20..29
    0, 0, 1, 0, 1, 0, 1, 0, 0, 1, // 30..39
    1, 1, 1, 1, 1, 1, 1, 0,       // 40..47
};

constexpr int32_t SOUND_ICON = 3;           // "wavs\icon1.wav": an image button's click
constexpr uint8_t IMAGE_HOVER_FRAMES = 2;   // one frame of grace after the mouse leaves
// Refreshed on each call while the arrow is held, so it only runs out after the button is let go
// or the mouse leaves.
constexpr uint8_t ARROW_PRESS_FRAMES = 3;

namespace {

int mouseIn(int32_t left, int32_t top, int32_t width, int32_t height) {
  // The right and bottom edges are outside: left 10 and width 24 cover 10 to 33, so touching
  // buttons share no pixel.
  return left <= mouse_x && mouse_x < left + width && top <= mouse_y && mouse_y < top + height;
}

// The control tooltip is placed from this position.
void noteHit() {
  hit_mouse_x = mouse_x;
  hit_mouse_y = mouse_y;
}

void run(ui_handler handler, int32_t param1, int32_t param2) {
  // Handlers take no arguments, so the parameters must be set before the call. They are set even
  // when there is no handler.
  button_param1 = param1;
  button_param2 = param2;
  if (handler)
    handler();
}

int genericContains(int32_t x, int32_t y, const generic_button& b) {
  return mouseIn(x + b.x1, y + b.y1, b.x2 - b.x1, b.y2 - b.y1);
}

int imageContains(int32_t x, int32_t y, const image_button& b) { return mouseIn(x + b.x, y + b.y, b.width, b.height); }

int arrowContains(int32_t x, int32_t y, const arrow_button& b) { return mouseIn(x + b.x, y + b.y, b.size, b.size); }

} // namespace

// ============================================================================
// Generic buttons
// ============================================================================

int32_t uiFindButton(int32_t x, int32_t y, const generic_button* table, int32_t count) {
  // Where buttons overlap, the earlier entry wins.
  for (int32_t i = 0; i < count; i++) {
    if (genericContains(x, y, table[i])) {
      noteHit();
      return i + 1;
    }
  }
  return 0;
}

int32_t uiHandleButtons(int32_t x, int32_t y, const generic_button* table, int32_t count) {
  const int left_press = mouse_left_pressed || mouse_click_latch;
  for (int32_t i = 0; i < count; i++) {
    const generic_button& b = table[i];
    if (!genericContains(x, y, b))
      continue;
    // An entry under the mouse whose click kind does not match is skipped with continue, so a
    // later overlapping entry can still take the click.
    ui_handler handler = nullptr;
    switch (b.click_kind) {
    case BUTTON_CLICK_PRESS:
      if (left_press)
        handler = b.on_left;
      else if (mouse_right_pressed)
        handler = b.on_right;
      else
        continue;
      break;
    case BUTTON_CLICK_RELEASE:
      if (mouse_left_released)
        handler = b.on_left;
      else if (mouse_right_released)
        handler = b.on_right;
      else
        continue;
      break;
    case BUTTON_CLICK_LEFT:
      if (!left_press)
        continue;
      handler = b.on_left;
      break;
    default:
      continue;
    }
    // A click on a button without a handler is still reported as that button's.
    run(handler, b.param1, b.param2);
    return i + 1;
  }
  return 0;
}

// ============================================================================
// Image buttons
// ============================================================================

void uiDrawImageButtons(int32_t x, int32_t y, image_button* table, int32_t count) {
  // Nothing is drawn without a redraw request, which is why the countdown functions set redraw
  // when a button comes back up.
  if (!redraw && !full_redraw)
    return;
  for (int32_t i = 0; i < count; i++) {
    const image_button& b = table[i];
    // A group beyond the table counts as base 0, so image_offset is then the image number itself.
    int32_t image = (b.image_group < GFX_IMAGE_GROUPS ? image_groups[b.image_group] : 0) + b.image_offset;
    // The four pictures follow each other: plain, hovered, pressed, disabled. Disabled outranks
    // pressed, and pressed outranks hovered.
    if (!b.enabled) {
      image += 3;
    } else if (b.press_countdown) {
      image += 2;
      if (b.press_countdown == IMAGE_BUTTON_PRESS_FRAMES)
        present_forced = 1;
    } else if (b.hover_countdown) {
      image += 1;
    }
    gfxDrawImage(image, x + b.x, y + b.y);
  }
}

void uiTickImageButtons(image_button* table, int32_t count) {
  for (int32_t i = 0; i < count; i++) {
    image_button& b = table[i];
    // Toggles are left out, so a pressed one stays down until uiReleaseToggleGroup.
    if ((b.type == IMAGE_BUTTON_CLICK || b.type == IMAGE_BUTTON_HOLD) && b.press_countdown) {
      if (--b.press_countdown == 0)
        redraw = 1;
    }
  }
}

void uiReleaseToggleGroup(image_button* table, int32_t count) {
  for (int32_t i = 0; i < count; i++) {
    image_button& b = table[i];
    if (b.type == IMAGE_BUTTON_TOGGLE && b.press_countdown) {
      b.press_countdown = 0;
      redraw = 1;
    }
  }
}

// Returns the pressed button's index plus 1; without a press, it returns 1 if a hover began or
// ended and 0 otherwise. A result of 1 can therefore mean either a hover change or the first
// button.
int32_t uiHandleImageButtons(int32_t x, int32_t y, image_button* table, int32_t count) {
  if (count <= 0)
    return 0;
  // Counting down before the clicks are read gives a new press its full length.
  uiTickImageButtons(table, count);
  int32_t changed = 0;
  for (int32_t i = 0; i < count; i++) {
    image_button& b = table[i];
    // A button that stays under the mouse goes from 2 to 1 and back to 2 with no change reported.
    // After the mouse leaves, the first call gives 1 and the second gives 0, which is reported.
    if (b.hover_countdown && --b.hover_countdown == 0)
      changed = 1;
    if (b.enabled && imageContains(x, y, b)) {
      noteHit();
      if (!b.hover_countdown)
        changed = 1;
      b.hover_countdown = IMAGE_HOVER_FRAMES;
    }
  }
  int32_t hovered = -1;
  for (int32_t i = 0; i < count && hovered < 0; i++)
    if (table[i].enabled && table[i].hover_countdown)
      hovered = i;
  if (hovered < 0)
    return changed;
  image_button& b = table[hovered];
  // A hold button acts on each call while the left button is down; the others act once, on a left
  // press or a right release.
  const int event = b.type == IMAGE_BUTTON_HOLD ? mouse_left_pressed || mouse_left_down
                                                : mouse_left_pressed || mouse_right_released;
  if (!event)
    return changed;
  // Must come before this button's own countdown is set, or the release would clear it too.
  if (b.type == IMAGE_BUTTON_TOGGLE)
    uiReleaseToggleGroup(table, count);
  button_param1 = b.param1;
  button_param2 = b.param2;
  b.press_countdown = IMAGE_BUTTON_PRESS_FRAMES;
  ui_handler handler;
  if (mouse_left_pressed) {
    sndPlayEffect(SOUND_ICON);
    handler = b.on_left;
  } else if (mouse_right_released) {
    handler = b.on_right;
  } else {
    handler = b.on_left; // a hold button still held
  }
  if (handler)
    handler();
  return hovered + 1;
}

// Disabled buttons are found as well. Without a hit hovered_image_button keeps its value, so
// clearing it is up to the caller.
void uiFindImageButton(int32_t x, int32_t y, const image_button* table, int32_t count, int32_t base) {
  for (int32_t i = 0; i < count; i++) {
    if (imageContains(x, y, table[i])) {
      hovered_image_button = base + i;
      noteHit();
      return;
    }
  }
}

// ============================================================================
// Arrow buttons
// ============================================================================

void uiDrawArrowButtons(int32_t x, int32_t y, arrow_button* table, int32_t count) {
  for (int32_t i = 0; i < count; i++) {
    const arrow_button& b = table[i];
    int32_t image = b.image;
    if (b.press_countdown) {
      image++;
      // A pressed arrow asks for the frame to be presented, since this function does not wait for
      // a redraw request.
      present_forced = 1;
    }
    gfxDrawImage(image, x + b.x, y + b.y);
  }
}

int32_t uiHandleArrowButtons(int32_t x, int32_t y, arrow_button* table, int32_t count) {
  if (count <= 0)
    return 0;
  const uint32_t clock = platTimeMs();
  // Unsigned subtraction keeps the interval right when the millisecond clock wraps around.
  const int tick = clock - arrow_repeat_clock >= ARROW_REPEAT_TICK_MS;
  if (tick)
    arrow_repeat_clock = clock;
  for (int32_t i = 0; i < count; i++) {
    arrow_button& b = table[i];
    // Once the press runs out the repeat count goes back to 0, so the next hold starts from the
    // slow end of the pattern.
    if (b.press_countdown) {
      if (--b.press_countdown == 0)
        b.repeat_count = 0;
    } else {
      b.repeat_count = 0;
    }
  }
  for (int32_t i = 0; i < count; i++) {
    arrow_button& b = table[i];
    if (!arrowContains(x, y, b))
      continue;
    // A new press fires at once, without waiting for a tick.
    if (mouse_left_pressed || mouse_click_latch) {
      b.press_countdown = ARROW_PRESS_FRAMES;
      b.repeat_count = 0;
      button_repeat_count = 0;
      run(b.handler, b.param1, b.param2);
      return i + 1;
    }
    if (!mouse_left_down)
      return 0;
    // Renewed even between ticks, or the countdown would end and reset the repeat count during a
    // hold.
    b.press_countdown = ARROW_PRESS_FRAMES;
    if (!tick)
      return 0;
    int fire;
    // The first repeat comes at tick 8, then at 14 and 19, with shrinking gaps. Past the end of
    // the pattern the count is held at the last index and each tick fires.
    if (++b.repeat_count >= ARROW_REPEAT_STEPS) {
      b.repeat_count = ARROW_REPEAT_STEPS - 1;
      fire = 1;
    } else {
      fire = b.repeat_count >= 8 && arrow_repeat_pattern[b.repeat_count];
    }
    if (!fire)
      return 0;
    // Lets the handler see how long the arrow has been held; a fresh press passes 0.
    button_repeat_count = b.repeat_count;
    run(b.handler, b.param1, b.param2);
    return i + 1;
  }
  return 0;
}

void uiFindArrowButton(int32_t x, int32_t y, const arrow_button* table, int32_t count, int32_t base) {
  for (int32_t i = 0; i < count; i++) {
    if (arrowContains(x, y, table[i])) {
      // The tooltip code reads 0 as no arrow, so a base of 0 would hide the first entry from it.
      hovered_arrow_button = base + i;
      noteHit();
      return;
    }
  }
}

// ============================================================================
// Shared handlers
// ============================================================================

void uiNoAction() {}

void uiButtonHelp() {
  // The help topic is the button's second parameter, stored just before its handler is called.
  helpOpenTopic(button_param2, 0);
  full_redraw = 1;
}
