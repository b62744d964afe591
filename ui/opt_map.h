// opt_map.h: the editor's map file dialog (window 16), drawn like the game file dialog and
// sharing its list, rows, arrows and thumb.
#pragma once

#include <cstdint>

#include "ui/opt.h"
#include "ui/ui_button.h"

enum file_dialog_kind : uint8_t {
  FILE_DIALOG_SAVE = 0,
  FILE_DIALOG_LOAD = 1,
  FILE_DIALOG_DELETE = 2,
};
constexpr int32_t FILE_LIST_ROWS = 12;            // rows of the file dialogs
constexpr int32_t FILE_DIALOG_ERROR_FRAMES = 100; // drawings of the red title after a refusal
constexpr int32_t FILE_DIALOG_BUTTONS = 4;        // OK, cancel, up, down
constexpr int32_t FILE_DIALOG_TIP_BASE = 10;      // tooltip ids of those buttons: 10..13

extern uint8_t file_dialog_mode;         // file_dialog_kind
extern uint8_t file_dialog_error_frames; // drawings left of the red title

extern const generic_button file_list_buttons[FILE_LIST_ROWS];
extern image_button map_file_dialog_buttons[FILE_DIALOG_BUTTONS];

// ---- opt_map.cpp ----

// The shared list: param1 the row 0..11 puts its file's name into the open dialog's name field
// (the map name in window 16, else the saved-game name); param1 0 one row up, 1 one row down
// (with 13 files or more); the thumb dragged over the scroll bar (1 when it acted).
void optPickFile();
void optFileListScroll();
int32_t optFileListDrag();

void optDrawMapFileDialog();   // 16, background and foreground
void optHandleMapFileDialog(); // 16
