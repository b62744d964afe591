// opt.h: the options dialogs, the keep-resolution prompt and the file dialogs: their services
// and window routines.
#pragma once

#include <cstdint>

extern uint8_t file_dialog_return_window; // where the game file dialog goes back to

// ---- opt.cpp ----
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
void optDrawMapFileDialog();            // 16, background and foreground
void optHandleMapFileDialog();          // 16: a right press returns to the city
void optDrawKeepResolutionBackground(); // 62
void optDrawKeepResolution();           // 62
void optHandleKeepResolution();         // 62
void optDrawDifficulty();               // 69
void optHandleDifficulty();             // 69: a right release returns to the city
