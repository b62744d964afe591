// snd.h: sound: DirectSound-style effects and the two streamed channels (music 0, speech 1).
#pragma once

#include <cstdint>

constexpr int SOUND_EFFECT_ROWS = 158;     // rows of the effect name tables
constexpr int SOUND_EFFECT_NAME_SIZE = 32; // bytes per name
// Effect slot n plays row n - 1; "null.wav" marks a row without a sound.
extern const char sound_effect_names[SOUND_EFFECT_ROWS][SOUND_EFFECT_NAME_SIZE];
// The same with the building, house and landscape ambiences left out (23 MB or less).
extern const char sound_effect_names_low[SOUND_EFFECT_ROWS][SOUND_EFFECT_NAME_SIZE];

// ---- snd.cpp ----
int sndInit();     // 1 when sound stands, else 0 (the game then plays silently)
int sndShutdown(); // stops both channels, frees the effects; 1
// Loads count effects from the name table; 1, or 0 when a buffer cannot be made.
int sndLoadEffects(const char (*names)[SOUND_EFFECT_NAME_SIZE], int32_t count);
void sndStreamStop(int32_t channel);
// Streams the file on channel 0 (music) or 1 (speech), once (loop 0) or looping: 0 started (or
// sound off for that channel), 1 the file cannot be set up, 2 it cannot be started.
int sndStreamStart(const char* file, int32_t channel, int32_t loop);
// Plays effect n (1..158) once.
void sndPlayEffect(int32_t n);
