// anim.h: the city view's animation timers and the animation frame of a building.
#pragma once

#include <cstdint>

constexpr int ANIM_TIMER_COUNT = 51; // timer i fires at most once per 20 x i ms; timer 0 every frame

extern int32_t anim_timer_last_ms[ANIM_TIMER_COUNT]; // now_ms when timer i last fired
extern uint8_t anim_timer_fired[ANIM_TIMER_COUNT];   // 1 when timer i fired in this frame

// ---- anim.cpp ----
void animTimersUpdate(); // advances the timers from now_ms; first thing in every frame
void animTimersReset();  // clears the last-fire times and the fired flags (a new game)
// Advances the animation frame (kept in map_sprite, bit 7 while running backwards) of the
// building drawn on the grid offset with the base image, when its image's timer fired, and
// returns it; 0 when no frame is drawn (an idle building keeps its stored frame).
int32_t animBuildingFrame(int32_t image, int32_t grid_offset);
