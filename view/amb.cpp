// amb.cpp: ambient city sounds (least form: silent; nothing is counted).
#include "view/amb.h"

void ambUpdate() {}
void ambCountBuilding(int32_t, int32_t) {}
void ambCountPark() {}
void ambHalveCounts() {}
