// undo.cpp: construction undo (least form: nothing to undo yet).
#include "map/undo.h"

void undoTick() {}
