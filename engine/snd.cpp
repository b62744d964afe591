// snd.cpp: sound (least forms: no device is opened, so the game plays silently).
#include "engine/snd.h"

const char sound_effect_names[SOUND_EFFECT_ROWS][SOUND_EFFECT_NAME_SIZE] = {};
const char sound_effect_names_low[SOUND_EFFECT_ROWS][SOUND_EFFECT_NAME_SIZE] = {};

int sndInit() { return 0; }
int sndShutdown() { return 1; }
int sndLoadEffects(const char (*)[SOUND_EFFECT_NAME_SIZE], int32_t) { return 1; }
void sndStreamStop(int32_t) {}
int sndStreamStart(const char*, int32_t, int32_t) { return 0; }
void sndPlayEffect(int32_t) {}
