// ui_input.h: the text input fields: six numbered slots, each bound to a text buffer of its
// owner, the one active field that receives the keys the window procedure passes on, and the
// blinking text cursor.
//
// A byte of 0x80 or above is half of a double-byte character (as the text drawing reads it):
// such a pair is typed as two character messages, lead byte first, and is inserted, deleted and
// stepped over as one character. The cursor is a byte position that always stands between two
// characters; the limits count bytes, so a double-byte character takes two of them.
#pragma once

#include <cstdint>

enum text_field_slot : int32_t {
  TEXT_FIELD_NONE = 0,
  TEXT_FIELD_PLAYER_NAME = 1,
  TEXT_FIELD_SAVE_NAME = 2,
  TEXT_FIELD_MAP_NAME = 4,
  TEXT_FIELD_SCENARIO_SHORT = 5,
  TEXT_FIELD_SCENARIO_LONG = 6,
};
constexpr int32_t TEXT_FIELD_SLOTS = 7; // slots 1..6; 0 is none and 3 is never defined

// One slot's definition and editing state.
struct text_field {
  char* buffer;            // the zero-terminated text, owned by the caller; null: not defined
  int32_t capacity;        // bytes of the buffer
  int32_t cursor;          // byte position of the cursor, 0..length, never inside a character
  int32_t length;          // bytes before the first zero byte
  int32_t max_chars;       // the most bytes the field takes (at most capacity - 2)
  int32_t max_width;       // the widest the text may be, in pixels of the font
  int32_t font;            // the font the width is measured in (an image number)
  uint8_t no_punctuation;  // nonzero: , . ? ! are refused
};
extern text_field text_fields[TEXT_FIELD_SLOTS];

extern char text_field_save_name[64]; // buffer of the saved-game name field
extern char text_field_map_name[64];  // buffer of the map name field
extern int32_t active_text_field;     // the slot that receives keys, 0 none
extern uint8_t text_insert_mode;      // 1 insert, 0 overwrite; Insert flips it
extern int32_t text_enter_pressed;    // set by Enter; the field's owner reads and clears it
extern int32_t text_field_state;      // the last cursor check: 0 normal, 1 past the end, 2 full
extern uint8_t text_pending_lead;     // the lead byte of a double-byte character typed so far, 0 none
extern int32_t cursor_blink_on;       // 1 while the cursor shows
extern uint32_t cursor_blink_ms;      // when it last turned on or off

// ---- ui_input.cpp ----

// Defines a slot over a buffer of capacity bytes: the limits (max_chars is held to capacity -
// 2, so an insert always finds room for the text and its zero byte), cursor and length 0,
// text_field_state 0 and the caret's line 0. Nothing for a slot outside 1..6 or a null buffer.
void uiInputDefineField(int32_t slot, char* buffer, int32_t capacity, int32_t max_chars, int32_t max_width,
                        int32_t no_punctuation, int32_t font);
// The definitions of every game: player name (1), saved-game name (2), map name (4), the
// editable scenario's brief (5) and description (6).
void uiInputDefineFields();
// The scenario fields 5 and 6 alone, bound to scenario_edit again after a map is read.
void uiInputDefineScenarioFields();
// Makes the slot active and counts its length. A text longer than the field takes is cut at
// the last whole character that fits; a cursor beyond the text moves to its end. Windows call
// it every frame, so the length follows the buffer.
void uiInputActivate(int32_t slot);

// The keys (each acts on the active field; with none active nothing happens).
void uiInputTypeChar(int32_t character); // every character message: filtered, then inserted
void uiInputPutChar(int32_t character);  // one single-byte character at the cursor, unfiltered
void uiInputPressEnter();
void uiInputBackspace();
void uiInputDelete();
void uiInputToggleInsert();
void uiInputCursorLeft();
void uiInputCursorRight();
void uiInputCursorHome();
void uiInputCursorEnd();
// Keeps the cursor inside the field and sets text_field_state.
void uiInputClampCursor();

// Drawing a field: uiInputResetCaret right before the text is drawn with txtDraw (which then
// records where the cursor stands), then uiDrawTextCursor with the text's x and its y + 1.
void uiInputResetCaret();
// The blinking cursor (400 ms on, 200 ms off): an I-beam in insert mode, a bar under the
// character in overwrite mode; nothing while no field is active.
void uiDrawTextCursor(int32_t x, int32_t y, uint16_t colour);
