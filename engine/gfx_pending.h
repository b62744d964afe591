// gfx_pending.h: routines and values of the text and screens modules that the image loading
// and drawing use, declared here until those modules provide them (see gfx_pending.cpp).
#pragma once

#include <cstdint>

// Text: txtGet (group, index) points text_current at that game text.
extern const char* text_current;
void txtGet(int32_t group, int32_t index);

// Screens: the current window and the two that show the empire picture from memory.
extern uint8_t window_id;
constexpr uint8_t WINDOW_EMPIRE = 20;
constexpr uint8_t WINDOW_ED_EMPIRE = 21;
// Loading picture step 0..3 at the centred area; step 0 clears the screen first.
void frontDrawLoadingPicture(int32_t step);
