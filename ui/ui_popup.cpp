// ui_popup.cpp: the yes-or-no question (least form: it is not drawn yet; the answer comes from
// the caller of uiPopupAnswer).
#include "ui/ui_popup.h"

int32_t popup_result = 0;
int32_t ui_popup_text = 0;
static void (*ui_popup_callback)() = nullptr;

void uiOpenPopup(int32_t text, void (*callback)(), int32_t buttons) {
  (void)buttons;
  ui_popup_text = text;
  ui_popup_callback = callback;
}

int uiPopupOpen() { return ui_popup_text != 0; }

void uiPopupAnswer(int32_t yes) {
  if (!ui_popup_text)
    return;
  void (*callback)() = ui_popup_callback;
  ui_popup_text = 0;
  ui_popup_callback = nullptr;
  popup_result = yes == 1 ? 1 : 0;
  if (callback)
    callback();
}
