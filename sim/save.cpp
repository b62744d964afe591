// save.cpp: saved games (the start save of a rank comes with the saved games).
#include "sim/save.h"

void saveRankStart() {}
