// save.cpp: saved games (least form: no start save is written yet).
#include "sim/save.h"

void saveRankStart() {}
