// snd_effect.cpp: playing sound effects (least form: the game is silent until sound stands).
#include "engine/snd.h"

void sndPlayEffect(int32_t n) { (void)n; }
