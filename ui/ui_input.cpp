// ui_input.cpp: the text input fields (least forms: no field is defined yet, so every key
// finds no active field and does nothing).
#include "ui/ui_input.h"

char text_field_save_name[64];
char text_field_map_name[64];
int32_t active_text_field;

void uiInputTypeChar(int32_t) {}
void uiInputPressEnter() {}
void uiInputBackspace() {}
void uiInputDelete() {}
void uiInputToggleInsert() {}
void uiInputCursorLeft() {}
void uiInputCursorRight() {}
void uiInputCursorHome() {}
void uiInputCursorEnd() {}
