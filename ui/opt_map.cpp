// opt_map.cpp: the editor's map file dialog (window 16): the map files of the game folder in the
// file dialogs' list of twelve rows with its arrows and thumb, the typed map name, and the
// editor's load and save by that name.
#include "ui/opt_map.h"

#include "editor/ed.h"
#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "engine/util.h"
#include "ui/front.h"
#include "ui/side.h"
#include "ui/ui_input.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

#include <cstring>
#include <iterator>

constexpr int32_t GROUP_DIALOG_BUTTONS = 96;
constexpr int32_t GROUP_FILE_TEXT = 43;
constexpr uint16_t FILE_TEXT = 0x30E2;
constexpr uint16_t FILE_ERROR_TEXT = 0xF800;
constexpr int32_t ROW_HEIGHT = 16;
constexpr int32_t ROW_TEXT_WIDTH = 288; // from the rows' x 160 to their right edge
constexpr int32_t THUMB_SPAN = 130;     // pixels the thumb travels

#define FILE_BUTTON(bx, by, offset, handler, param)                                                                 \
  {.x = bx, .y = by, .width = 34, .height = 34, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_DIALOG_BUTTONS,    \
   .image_offset = offset, .on_left = handler, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,         \
   .hover_countdown = 0, .param1 = param, .param2 = 0}
image_button map_file_dialog_buttons[FILE_DIALOG_BUTTONS] = {
    FILE_BUTTON(344, 335, 0, edMapFileOk, 1),        // OK
    FILE_BUTTON(392, 335, 4, edMapFileOk, 0),        // cancel
    FILE_BUTTON(464, 120, 8, optFileListScroll, 0),  // up
    FILE_BUTTON(464, 300, 12, optFileListScroll, 1), // down
};
#undef FILE_BUTTON
static_assert(std::size(map_file_dialog_buttons) == FILE_DIALOG_BUTTONS);

// ============================================================================
// Window 16
// ============================================================================

void optDrawMapFileDialog() {
  // A full redraw first puts the editor's city back, so that the menu the dialog was chosen
  // from does not stay on screen.
  if (full_redraw)
    sideDrawCityBackground();
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  redraw = 1;
  uiDrawPanel(ox + 128, oy + 40, 24, 21);
  uiDrawInnerPanel(ox + 144, oy + 80, 20, 2);
  uiDrawInnerPanel(ox + 144, oy + 120, 20, 13);
  const int32_t title_font = txtFont(FONT_LARGE_TIGHT);
  if (file_dialog_error_frames > 0) {
    txtDrawGameCentered(GROUP_FILE_TEXT, 2, ox + 160, oy + 50, 304, title_font, FILE_ERROR_TEXT);
    file_dialog_error_frames--;
  } else {
    const int32_t title = file_dialog_mode == FILE_DIALOG_LOAD ? 4 : 3;
    txtDrawGameCentered(GROUP_FILE_TEXT, title, ox + 160, oy + 50, 304, title_font, FILE_TEXT);
  }
  txtDrawGame(GROUP_FILE_TEXT, 5, ox + 224, oy + 342, txtFont(FONT_SMALL_PLAIN), FILE_TEXT);
  char shown[FILE_LIST_ENTRY];
  for (int32_t r = 1; r <= FILE_LIST_ROWS; r++) {
    const int32_t index = file_list_scroll + r - 1;
    if (index < 0 || index >= file_list_rows || index >= file_list_count || index >= FILE_LIST_MAX)
      break;
    const int32_t font = txtFont(hovered_button == r ? FONT_NORMAL_CREAM : FONT_NORMAL_BROWN);
    frontFitText(file_list[index], shown, sizeof shown, ROW_TEXT_WIDTH, font);
    txtDraw(shown, ox + 160, oy + 114 + ROW_HEIGHT * r, font, FILE_TEXT);
  }
  uiDrawImageButtons(ox, oy, map_file_dialog_buttons, FILE_DIALOG_BUTTONS);
  uiInputResetCaret();
  txtDraw(text_field_map_name, ox + 160, oy + 90, txtFont(FONT_NORMAL_CREAM), FILE_TEXT);
  uiDrawTextCursor(ox + 160, oy + 91, 0xFFBB);
  optDrawFileListThumb(ox + 472, oy + 145, THUMB_SPAN, FILE_LIST_ROWS);
}

void optHandleMapFileDialog() {
  uiInputActivate(TEXT_FIELD_MAP_NAME);
  if (text_enter_pressed) { // Enter in the name field is OK
    text_enter_pressed = 0;
    button_param1 = 1;
    edMapFileOk();
    return;
  }
  if (uiLeaveOnRightPress(WINDOW_CITY))
    return;
  const int32_t ox = screen_offset_x, oy = screen_offset_y;
  hovered_button = uiFindButton(ox, oy, file_list_buttons, FILE_LIST_ROWS);
  if (uiHandleButtons(ox, oy, file_list_buttons, FILE_LIST_ROWS))
    return;
  uiFindImageButton(ox, oy, map_file_dialog_buttons, FILE_DIALOG_BUTTONS, FILE_DIALOG_TIP_BASE);
  if (uiHandleImageButtons(ox, oy, map_file_dialog_buttons, FILE_DIALOG_BUTTONS))
    return;
  optFileListDrag();
}
