// ui_popup.cpp: the confirmation popup window: opening, drawing, its buttons and its close.
#include "ui/ui_popup.h"

#include "engine/gfx.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

constexpr uint16_t POPUP_TEXT = 0x30E2;
constexpr int32_t POPUP_WIDTH = POPUP_WIDTH_TILES * UI_TILE;
constexpr int32_t POPUP_WRAP_WIDTH = 420; // a message this wide or wider is wrapped

int32_t popup_text_id;
ui_handler popup_callback;
int32_t popup_button_count;
uint8_t popup_result;
uint8_t popup_return_window;
int32_t popup_x, popup_y;

image_button popup_buttons[POPUP_BUTTONS] = {
    {.x = 192, .y = 100, .width = 34, .height = 34, .type = IMAGE_BUTTON_CLICK, .image_group = 96, .image_offset = 0,
     .on_left = uiPopupOk, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0, .hover_countdown = 0,
     .param1 = 1, .param2 = 0},
    {.x = 256, .y = 100, .width = 34, .height = 34, .type = IMAGE_BUTTON_CLICK, .image_group = 96, .image_offset = 4,
     .on_left = uiPopupCancel, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0, .hover_countdown = 0,
     .param1 = 0, .param2 = 0},
};

// Counts the popups opened, so that a close can tell whether its callback opened another.
static uint32_t popup_serial;

void uiOpenPopup(int32_t text_id, ui_handler callback, int32_t button_count) {
  // A second question over an open one takes its place; going back to the popup window itself
  // would show the popup again after it closed.
  if (window_id != WINDOW_CONFIRM_POPUP)
    popup_return_window = window_id;
  popup_x = screen_offset_x + 80;
  popup_y = screen_offset_y + 80;
  window_id = WINDOW_CONFIRM_POPUP;
  popup_result = 0;
  popup_callback = callback;
  popup_text_id = text_id;
  popup_button_count = button_count < 0 ? 0 : button_count > POPUP_BUTTONS ? POPUP_BUTTONS : button_count;
  popup_serial++;
  full_redraw = 1;
}

void uiDrawPopup() {
  uiDrawPanel(popup_x, popup_y, POPUP_WIDTH_TILES, POPUP_HEIGHT_TILES);
  txtDrawGameCentered(POPUP_TEXT_GROUP, popup_text_id, popup_x, popup_y + 20, POPUP_WIDTH, txtFont(FONT_LARGE_TIGHT),
                      POPUP_TEXT);
  const int32_t font = txtFont(FONT_SMALL_PLAIN);
  if (txtGameWidth(POPUP_TEXT_GROUP, popup_text_id + 1, font) < POPUP_WRAP_WIDTH)
    txtDrawGameCentered(POPUP_TEXT_GROUP, popup_text_id + 1, popup_x, popup_y + 60, POPUP_WIDTH, font, POPUP_TEXT);
  else
    txtDrawGameWrapped(POPUP_TEXT_GROUP, popup_text_id + 1, popup_x + 30, popup_y + 60, POPUP_WRAP_WIDTH, font,
                       POPUP_TEXT);
}

void uiDrawPopupButtons() {
  if (popup_button_count)
    uiDrawImageButtons(popup_x, popup_y, popup_buttons, popup_button_count);
  else
    txtDrawGameCentered(13, 1, popup_x, popup_y + 128, POPUP_WIDTH, txtFont(FONT_SMALL_PLAIN), POPUP_TEXT);
}

// Runs the callback, then returns to popup_return_window, unless the callback asked a new
// question, which then stays up.
static void closePopup() {
  const uint32_t serial = popup_serial;
  if (popup_callback)
    popup_callback();
  full_redraw = 1;
  if (popup_serial == serial)
    window_id = popup_return_window;
}

void uiHandlePopup() {
  redraw = 1;
  if (uiHandleImageButtons(popup_x, popup_y, popup_buttons, popup_button_count))
    return;
  if (popup_button_count == 0 && mouse_right_released) {
    popup_result = 0;
    closePopup();
  }
}

void uiPopupOk() {
  popup_result = 1;
  closePopup();
}

void uiPopupCancel() {
  popup_result = 0;
  closePopup();
}

int uiPopupOpen() { return window_id == WINDOW_CONFIRM_POPUP; }

int32_t uiPopupQuestion() { return uiPopupOpen() ? popup_text_id : 0; }

void uiPopupAnswer(int32_t yes) {
  if (!uiPopupOpen())
    return;
  if (yes == 1)
    uiPopupOk();
  else
    uiPopupCancel();
}

void uiPopupReset() {
  if (uiPopupOpen())
    window_id = popup_return_window;
  popup_callback = nullptr;
  popup_text_id = 0;
  popup_button_count = 0;
}
