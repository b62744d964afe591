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
  optDrawFileDialog(file_dialog_mode == FILE_DIALOG_LOAD ? 4 : 3, map_file_dialog_buttons, text_field_map_name);
}

void optHandleMapFileDialog() {
  optHandleFileDialog(TEXT_FIELD_MAP_NAME, edMapFileOk, WINDOW_CITY, map_file_dialog_buttons);
}
