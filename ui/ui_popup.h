// ui_popup.h: the yes-or-no question over the current window.
#pragma once

#include <cstdint>

extern int32_t popup_result;  // the answer to the last question: 1 yes, anything else no
extern int32_t ui_popup_text; // the question being asked, 0 none

// Asks question text with the given number of buttons; when it is answered, popup_result is set
// and the callback runs.
void uiOpenPopup(int32_t text, void (*callback)(), int32_t buttons);
// 1 while a question waits for its answer.
int uiPopupOpen();
// Answers the waiting question (1 yes, 0 no) and runs its callback; nothing when none waits.
void uiPopupAnswer(int32_t yes);
