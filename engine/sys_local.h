// sys_local.h: what the files of the sys module share among themselves.
#pragma once

#include <cstdint>

// The screen globals for a resolution (1 640x480, 2 800x600, 3 1024x768, anything else 640x480):
// screen and surface size, the offsets of the centred 640x480 area, the pitch, the clip rectangle.
void sysSetScreenGlobals(int32_t resolution);

// The win/lose check at the end of a tick: evaluates the scenario's goals against the city and
// acts on the outcome (mission_result, the lost message and picture, the won window and videos).
void sysMissionCheck();
