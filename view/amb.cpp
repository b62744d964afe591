// amb.cpp: ambient city sounds and the music choice (least forms: silent; nothing is counted
// and no track is chosen).
#include "view/amb.h"

int32_t music_current;

void ambUpdate() {}
void ambCountBuilding(int32_t, int32_t) {}
void ambCountPark() {}
void ambHalveCounts() {}
void ambMusicReset() { music_current = MUSIC_NONE; }
void ambMusicUpdate() {}
