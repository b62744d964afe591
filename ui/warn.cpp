// warn.cpp: on-screen warnings: raising one into a free slot, drawing and expiring them, and
// the reset of the slots.
#include "ui/warn.h"

#include "editor/ed.h"
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

warning_slot warning_slots[WARNING_SLOT_COUNT];
warning_position warning_slot_positions[WARNING_SLOT_COUNT] = {{0, 30}, {0, 55}, {0, 80}, {0, 105}, {0, 130}};
int32_t warnings_shown = 0;
int32_t warning_posted = 0;

constexpr int32_t WARN_MEASURE_FONT = FONT_SMALL_PLAIN; // the font the box width is measured in
constexpr int32_t WARN_TEXT_FONT = FONT_NORMAL_CREAM;
constexpr uint16_t WARN_TEXT_COLOUR = 0x30E2;
constexpr int32_t WARN_ORNAMENT_GROUP = 134, WARN_ORNAMENT_OFFSET = 15;
constexpr int32_t WARN_KEEP_WINDOW = 18;    // the one window besides the city that keeps the warnings
constexpr int32_t WARN_PAUSED_DROP = 70;    // pixels lower while the paused banner shows
constexpr int32_t WARN_SIDE_PANEL_SPAN = 180; // the boxes centre on (screen width - this) / 2

// Copies the text into the slot, cut before the byte limit at a character boundary (never
// between the two bytes of a double-byte character).
static void warnCopyText(warning_slot& slot, const char* text) {
  int32_t n = 0;
  while (text[n]) {
    const int32_t step = (static_cast<uint8_t>(text[n]) >= 0x80 && text[n + 1]) ? 2 : 1;
    if (n + step > WARNING_TEXT_BYTES - 1)
      break;
    n += step;
  }
  for (int32_t i = 0; i < n; i++)
    slot.text[i] = text[i];
  slot.text[n] = 0;
  slot.text_length = static_cast<int16_t>(n);
}

void warnShow(int32_t n, int32_t a, int32_t b) {
  (void)a;
  (void)b;
  if (!settings.warnings_on || (n == 2 && editor_mode))
    return;
  for (int32_t i = 0; i < WARNING_SLOT_COUNT; i++) {
    warning_slot& slot = warning_slots[i];
    if (slot.in_use)
      continue;
    ui_anim_state[UI_ANIM_WARNING_FIRST + i] = 0;
    slot.in_use = 1;
    slot.warning_id = static_cast<int16_t>(n);
    warning_posted = 1;
    if (n == 1)
      txtGet(17, map_view.map_rotation);
    else
      txtGet(19, n - 2);
    const char* text = text_current ? text_current : "";
    const int32_t w = txtWidth(text, txtFont(WARN_MEASURE_FONT));
    slot.width = static_cast<int16_t>(w <= 100 ? 200 : w <= 200 ? 300 : w <= 300 ? 400 : 460);
    slot.shown_at = static_cast<int32_t>(now_ms);
    warnCopyText(slot, text);
    return;
  }
}

void warnResetSlots() {
  for (int32_t i = 0; i < WARNING_SLOT_COUNT; i++) {
    ui_anim_state[UI_ANIM_WARNING_FIRST + i] = 0;
    warning_slots[i].in_use = 0;
    warning_slot_positions[i].x = (screen_width - WARN_SIDE_PANEL_SPAN) / 2;
    warning_slots[i].x = static_cast<int16_t>(warning_slot_positions[i].x);
    warning_slots[i].y = static_cast<int16_t>(warning_slot_positions[i].y);
  }
}

void warnDrawAll() {
  if (window_id != WINDOW_CITY && window_id != WARN_KEEP_WINDOW)
    warnResetSlots();
  warnings_shown = 0;
  for (int32_t i = 0; i < WARNING_SLOT_COUNT; i++) {
    warning_slot& slot = warning_slots[i];
    if (!slot.in_use)
      continue;
    warnings_shown++;
    const int32_t anim = UI_ANIM_WARNING_FIRST + i;
    const int32_t w = slot.width, left = slot.x - w / 2;
    const int32_t y = slot.y + (settings.paused ? WARN_PAUSED_DROP : 0);
    uiDrawLabelStrip(anim, left + 1, y, w / 16 + 1, 0, 0);
    if (ui_anim_state[anim] > 40) {
      if (w < 460) {
        const int32_t ornament = image_groups[WARN_ORNAMENT_GROUP] + WARN_ORNAMENT_OFFSET;
        gfxDrawImage(ornament, left + 2, y + 2);
        gfxDrawImage(ornament, slot.x + w / 2 - 30, y + 2);
      }
      txtDrawCentered(slot.text, left + 1, y + 4, w, txtFont(WARN_TEXT_FONT), WARN_TEXT_COLOUR);
    }
    if (uiAnimDone(anim)) {
      ui_anim_state[anim] += 4;
      present_forced = 1;
    }
    if (static_cast<int32_t>(now_ms) - slot.shown_at > WARNING_SHOWN_MS)
      slot.in_use = 0;
  }
}
