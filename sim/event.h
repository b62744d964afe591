// event.h: the scenario's dated events.
#pragma once

// ---- event.cpp ----
void eventEarthquakeTick();
void eventGladiatorRevoltTick();
void eventDatedTick();
