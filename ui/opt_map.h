// opt_map.h: the editor's map file dialog (window 16), drawn like the game file dialog and
// sharing its list, rows, arrows and thumb.
#pragma once

#include <cstdint>

#include "ui/opt.h"
#include "ui/ui_button.h"

extern image_button map_file_dialog_buttons[FILE_DIALOG_BUTTONS];

void optDrawMapFileDialog();   // 16, background and foreground
void optHandleMapFileDialog(); // 16
