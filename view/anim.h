// anim.h: the city view's animation timers.
#pragma once

// ---- anim.cpp ----
void animTimersUpdate(); // advances the timers from now_ms; first thing in every frame
