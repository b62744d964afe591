// opt.h: the options dialogs, the keep-resolution prompt and the file dialogs: their services
// and window routines.
#pragma once

#include <cstdint>

extern uint8_t file_dialog_return_window; // where the game file dialog goes back to

// The file lists of the file dialogs and the scenario list (over file_list).
extern int32_t file_list_rows;     // files listed
extern int32_t file_list_scroll;   // the first file shown
extern int32_t file_list_selected; // the file last chosen in the scenario list (kept between visits)
extern int32_t file_list_is_maps;  // 1 while the list holds map files

// ---- opt.cpp ----
// The list's thumb for rows shown at a time, with more files than that: the scroll bar's thumb
// image at x, and at y moved down span pixels at the end of the list.
void optDrawFileListThumb(int32_t x, int32_t y, int32_t span, int32_t rows_shown);
// Opens the keep-resolution prompt when the resolution is above the confirmed one and above 1.
void optCheckResolution();
// button_param1 0 raises, 1 lowers the game speed by 10 within 10..100 (not in the editor).
void optGameSpeedStep();

// Window routines (the window table names them). Least forms: they draw nothing, and each
// dialog's mouse only closes it the way the dialog closes (a right release or press).
void optDrawDisplayOptions();           // 10
void optHandleDisplayOptions();         // 10: a right release returns to the city
void optDrawSoundOptions();             // 11
void optHandleSoundOptions();           // 11: a right release returns to the city
void optDrawSpeedOptions();             // 12
void optHandleSpeedOptions();           // 12: a right release returns to the city
void optDrawGameFileDialog();           // 13, background and foreground
void optHandleGameFileDialog();         // 13: a right press goes back to file_dialog_return_window
void optDrawKeepResolutionBackground(); // 62
void optDrawKeepResolution();           // 62
void optHandleKeepResolution();         // 62
void optDrawDifficulty();               // 69
void optHandleDifficulty();             // 69: a right release returns to the city
