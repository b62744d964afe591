// mil.h: invasions.
#pragma once

// ---- mil.cpp ----
void milInvasionLaunchFull(); // a full-size invasion of the scenario's enemy
