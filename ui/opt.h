// opt.h: the options dialogs' services the keys use.
#pragma once

// ---- opt.cpp ----
// Opens the keep-resolution prompt when the resolution is above the confirmed one and above 1.
void optCheckResolution();
// button_param1 0 raises, 1 lowers the game speed by 10 within 10..100 (not in the editor).
void optGameSpeedStep();
