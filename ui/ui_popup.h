// ui_popup.h: the confirmation popup: a title and a message from text group 5 over the current
// window, with an OK and a cancel button or with none, and the caller's callback.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

constexpr int32_t POPUP_TEXT_GROUP = 5;  // title: item popup_text_id; message: the item after it
constexpr int32_t POPUP_WIDTH_TILES = 30;
constexpr int32_t POPUP_HEIGHT_TILES = 10;
constexpr int32_t POPUP_BUTTONS = 2;

extern int32_t popup_text_id;      // the title's item in text group 5
extern ui_handler popup_callback;  // runs when the popup closes
extern int32_t popup_button_count; // 2 (OK and cancel) or 0 (none: a right release closes it)
extern uint8_t popup_result;       // 1 after OK; 0 after cancel or a close without buttons
extern uint8_t popup_return_window; // restored after the callback; a callback may change it
extern int32_t popup_x, popup_y;   // the popup's origin
extern image_button popup_buttons[POPUP_BUTTONS]; // OK, cancel (relative to the origin)

// ---- ui_popup.cpp ----

// Opens the popup over the current window: question text_id with button_count buttons (0 or
// 2); callback (may be null) runs when it closes. A popup opened while one is shown replaces
// its question and callback and keeps its return window.
void uiOpenPopup(int32_t text_id, ui_handler callback, int32_t button_count);
void uiDrawPopup();        // background of WINDOW_CONFIRM_POPUP: panel, title, message
void uiDrawPopupButtons(); // foreground: the buttons, or the hint to click on
void uiHandlePopup();      // mouse
void uiPopupOk();          // popup_result 1, callback, back to popup_return_window
void uiPopupCancel();      // popup_result 0, callback, back

// Scripted runs and tests: 1 while the popup is the current window.
int uiPopupOpen();
// The question shown while the popup is open, else 0.
int32_t uiPopupQuestion();
// Answers the open popup as its OK (yes 1) or cancel button would; nothing when none is open.
void uiPopupAnswer(int32_t yes);
// Drops an open popup without its callback (test fixtures).
void uiPopupReset();
