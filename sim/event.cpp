// event.cpp: scenario events (least forms: no event is scheduled yet).
#include "sim/event.h"

void eventEarthquakeTick() {}
void eventGladiatorRevoltTick() {}
void eventDatedTick() {}
