// save.h: saved games.
#pragma once

// ---- save.cpp ----
void saveRankStart(); // writes the rank's start save once per mission
