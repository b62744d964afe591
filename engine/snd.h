// snd.h: sound: effects and the two streamed channels (music 0, speech 1).
#pragma once

#include <cstdint>

// ---- snd_effect.cpp ----
// Plays effect n (1..158) once.
void sndPlayEffect(int32_t n);
