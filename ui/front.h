// front.h: the front-end screens' services other modules call.
#pragma once

#include <cstdint>

// ---- front.cpp ----
// Opens the timed picture window in the mode, going on to next_window after ms milliseconds.
void frontShowPicture(int32_t mode, int32_t next_window, int32_t ms);
// Loading picture step 0..3 at the centred area; step 0 clears the screen first; other steps
// draw nothing.
void frontDrawLoadingPicture(int32_t step);
