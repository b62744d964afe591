// ui_input.h: the text input fields: the default name buffers and the editing routines the
// window procedure calls for the keys it does not take itself.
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

extern char text_field_save_name[64]; // buffer of the saved-game name field
extern char text_field_map_name[64];  // buffer of the map name field
extern int32_t active_text_field;     // the slot that receives keys, 0 none

// ---- ui_input.cpp ---- (each acts on the active field; with none active nothing happens)
void uiInputTypeChar(int32_t character);
void uiInputPressEnter();
void uiInputBackspace();
void uiInputDelete();
void uiInputToggleInsert();
void uiInputCursorLeft();
void uiInputCursorRight();
void uiInputCursorHome();
void uiInputCursorEnd();
