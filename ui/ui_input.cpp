// ui_input.cpp: the text input fields: definitions, the character filter, insert and overwrite,
// the editing and cursor keys on whole characters, and the blinking cursor.
#include "ui/ui_input.h"

#include <cstring>

#include "engine/gfx.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "sim/scn.h"

text_field text_fields[TEXT_FIELD_SLOTS];
char text_field_save_name[64];
char text_field_map_name[64];
int32_t active_text_field;
uint8_t text_insert_mode;
int32_t text_enter_pressed;
int32_t text_field_state;
uint8_t text_pending_lead;
static int32_t pending_lead_slot; // the field the pending lead byte was typed into
int32_t cursor_blink_on;
uint32_t cursor_blink_ms;

constexpr int32_t CURSOR_SHOWN_MS = 400;
constexpr int32_t CURSOR_HIDDEN_MS = 200;

// ============================================================================
// Definitions
// ============================================================================

void uiInputDefineField(int32_t slot, char* buffer, int32_t capacity, int32_t max_chars, int32_t max_width,
                        int32_t no_punctuation, int32_t font) {
  if (slot <= 0 || slot >= TEXT_FIELD_SLOTS || !buffer || capacity < 2)
    return;
  text_field& f = text_fields[slot];
  f.buffer = buffer;
  f.capacity = capacity;
  f.max_chars = max_chars < capacity - 2 ? max_chars : capacity - 2;
  f.max_width = max_width;
  f.font = font;
  f.no_punctuation = no_punctuation ? 1 : 0;
  f.cursor = 0;
  f.length = 0;
  text_field_state = 0;
  caret_y = 0;
}

void uiInputDefineScenarioFields() {
  uiInputDefineField(TEXT_FIELD_SCENARIO_SHORT, scenario_edit.brief, sizeof scenario_edit.brief,
                     SCN_BRIEF_EDITABLE, 280, 0, txtFont(FONT_NORMAL_PLAIN));
  uiInputDefineField(TEXT_FIELD_SCENARIO_LONG, scenario_edit.description, sizeof scenario_edit.description,
                     SCN_DESCRIPTION_SIZE, 400, 0, txtFont(FONT_NORMAL_PLAIN));
}

void uiInputDefineFields() {
  uiInputDefineField(TEXT_FIELD_PLAYER_NAME, settings.player_name, sizeof settings.player_name, 25, 200, 0,
                     txtFont(FONT_NORMAL_PLAIN));
  uiInputDefineField(TEXT_FIELD_SAVE_NAME, text_field_save_name, sizeof text_field_save_name, 32, 280, 1,
                     txtFont(FONT_NORMAL_CREAM));
  uiInputDefineField(TEXT_FIELD_MAP_NAME, text_field_map_name, sizeof text_field_map_name, 32, 280, 1,
                     txtFont(FONT_NORMAL_CREAM));
  uiInputDefineScenarioFields();
  active_text_field = 0;
}

// ============================================================================
// Characters
// ============================================================================

// The field that receives keys, or null.
static text_field* activeField() {
  if (active_text_field <= 0 || active_text_field >= TEXT_FIELD_SLOTS)
    return nullptr;
  text_field* f = &text_fields[active_text_field];
  return f->buffer ? f : nullptr;
}

// Bytes of the character at position p of the text: 2 for a byte of 0x80 or above followed by
// another byte (the text drawing's reading), else 1; 0 at the end.
static int32_t charBytes(const text_field& f, int32_t p) {
  if (p >= f.length)
    return 0;
  const uint8_t c = (uint8_t)f.buffer[p];
  return c >= 0x80 && p + 1 < f.length ? 2 : 1;
}

// Start of the character before position p (0 at the start).
static int32_t charBefore(const text_field& f, int32_t p) {
  int32_t start = 0;
  for (int32_t q = 0; q < p;) {
    start = q;
    q += charBytes(f, q);
  }
  return start;
}

// The character boundary at or before position p.
static int32_t boundaryAtOrBefore(const text_field& f, int32_t p) {
  int32_t q = 0;
  while (q < p) {
    const int32_t n = charBytes(f, q);
    if (n == 0 || q + n > p)
      break;
    q += n;
  }
  return q;
}

void uiInputActivate(int32_t slot) {
  active_text_field = slot;
  text_field* f = activeField();
  if (!f) {
    active_text_field = 0;
    return;
  }
  // The length as the buffer holds it, never beyond the buffer.
  int32_t n = 0;
  while (n < f->capacity - 1 && f->buffer[n])
    n++;
  f->buffer[n] = 0;
  f->length = n;
  // A text longer than the field takes (a name from a file, a changed definition) is cut at
  // the last whole character that fits.
  if (f->length > f->max_chars) {
    f->length = f->max_chars > 0 ? boundaryAtOrBefore(*f, f->max_chars) : 0;
    f->buffer[f->length] = 0;
  }
  if (f->cursor > f->length)
    f->cursor = f->length;
  if (f->cursor < 0)
    f->cursor = 0;
  f->cursor = boundaryAtOrBefore(*f, f->cursor);
}

void uiInputClampCursor() {
  text_field_state = 0;
  text_field* f = activeField();
  if (!f)
    return;
  const int32_t width = txtWidth(f->buffer, f->font);
  if (f->cursor > f->length) {
    f->cursor = f->length;
    text_field_state = 1;
  }
  if (f->cursor >= f->max_chars) {
    f->cursor = boundaryAtOrBefore(*f, f->max_chars);
    text_field_state = 2;
  }
  if (width >= f->max_width)
    text_field_state = 2;
  if (f->cursor < 0)
    f->cursor = 0;
}

// Puts one character of n bytes (1 or 2) at the cursor: inserted, or over the character there.
static void putBytes(const uint8_t* bytes, int32_t n) {
  text_field* f = activeField();
  if (!f)
    return;
  uiInputClampCursor();
  if (text_field_state == 2)
    return;
  const int32_t replaced = text_insert_mode ? 0 : charBytes(*f, f->cursor);
  const int32_t length = f->length - replaced + n;
  if (length > f->max_chars)
    return;
  char* at = f->buffer + f->cursor;
  std::memmove(at + n, at + replaced, (size_t)(f->length - f->cursor - replaced) + 1);
  std::memcpy(at, bytes, (size_t)n);
  f->length = length;
  f->cursor += n;
}

void uiInputPutChar(int32_t character) {
  const uint8_t c = (uint8_t)character;
  if (c == 0)
    return;
  putBytes(&c, 1);
}

// The single bytes a field takes: letters, digits, the space and the hyphen, and , . ? ! where
// punctuation is allowed.
static int singleByteAccepted(uint8_t c, const text_field& f) {
  if (c == ' ' || c == '-')
    return 1;
  if (c == ',' || c == '.' || c == '?' || c == '!')
    return !f.no_punctuation;
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void uiInputTypeChar(int32_t character) {
  const uint8_t c = (uint8_t)character;
  const text_field* f = activeField();
  if (!f) {
    text_pending_lead = 0;
    return;
  }
  if (text_pending_lead && pending_lead_slot != active_text_field)
    text_pending_lead = 0; // typed into another field
  if (text_pending_lead) {
    const uint8_t lead = text_pending_lead;
    text_pending_lead = 0;
    if (c >= 0x80) {
      // A pair is taken when it names a glyph of the font: the glyph font's characters.
      const int32_t glyph = (c & 0x7F) * 128 + (lead & 0x7F);
      if (glyph > 0 && glyph < TXT_GLYPHS) {
        const uint8_t pair[2] = {lead, c};
        putBytes(pair, 2);
      }
      uiInputClampCursor();
      return;
    }
    // A lead byte without its second byte is dropped; this byte stands on its own.
  }
  if (c >= 0x80) {
    text_pending_lead = c;
    pending_lead_slot = active_text_field;
    return;
  }
  if (singleByteAccepted(c, *f))
    uiInputPutChar(c);
  uiInputClampCursor();
}

// ============================================================================
// Editing and cursor keys
// ============================================================================

void uiInputPressEnter() { text_enter_pressed = 1; }

void uiInputDelete() {
  text_pending_lead = 0;
  text_field* f = activeField();
  if (!f)
    return;
  const int32_t n = charBytes(*f, f->cursor);
  if (n > 0) {
    char* at = f->buffer + f->cursor;
    std::memmove(at, at + n, (size_t)(f->length - f->cursor - n) + 1);
    f->length -= n;
  }
  uiInputClampCursor();
}

void uiInputBackspace() {
  text_pending_lead = 0;
  text_field* f = activeField();
  if (!f || f->cursor <= 0)
    return;
  f->cursor = charBefore(*f, f->cursor);
  uiInputDelete();
}

void uiInputToggleInsert() { text_insert_mode = text_insert_mode ? 0 : 1; }

void uiInputCursorLeft() {
  text_field* f = activeField();
  if (f && f->cursor > 0)
    f->cursor = charBefore(*f, f->cursor);
}

void uiInputCursorRight() {
  text_field* f = activeField();
  if (f && f->cursor < f->length)
    f->cursor += charBytes(*f, f->cursor);
}

void uiInputCursorHome() {
  text_field* f = activeField();
  if (f)
    f->cursor = 0;
}

void uiInputCursorEnd() {
  text_field* f = activeField();
  if (f)
    f->cursor = f->length;
}

// ============================================================================
// The cursor on screen
// ============================================================================

void uiInputResetCaret() {
  caret_x = caret_y = caret_char_width = 0;
  caret_found = 0;
  text_char_index = 0;
  text_advance = 0;
  text_line_y = 0;
  // The text drawing counts characters, a double-byte one once: the cursor's character index.
  text_caret_cursor = -1;
  const text_field* f = activeField();
  if (!f)
    return;
  int32_t index = 0;
  for (int32_t p = 0; p < f->cursor && p < f->length; p += charBytes(*f, p))
    index++;
  text_caret_cursor = index;
}

void uiDrawTextCursor(int32_t x, int32_t y, uint16_t colour) {
  const int found = caret_found && text_caret_cursor >= 0;
  text_caret_cursor = -1; // later texts of the frame record nothing
  if (!activeField() || !found)
    return;
  const int32_t since = (int32_t)(now_ms - cursor_blink_ms);
  if (!cursor_blink_on) {
    if (since < CURSOR_HIDDEN_MS)
      return;
    cursor_blink_on = 1;
    cursor_blink_ms = now_ms;
  } else if (since >= CURSOR_SHOWN_MS) {
    cursor_blink_on = 0;
    cursor_blink_ms = now_ms;
    return;
  }
  const int32_t cx = x + caret_x, cy = y + caret_y;
  if (text_insert_mode) {
    gfxDrawLine(cx - 3, cy - 3, cx + 1, cy - 3, colour);
    gfxDrawLine(cx - 1, cy - 3, cx - 1, cy + 13, colour);
    gfxDrawLine(cx - 3, cy + 14, cx + 1, cy + 14, colour);
  } else {
    gfxFillRect(cx, cy + 14, caret_char_width, 2, colour);
  }
}
