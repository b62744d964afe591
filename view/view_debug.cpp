// view_debug.cpp: the debug tile values over the city view (least form: never shown).
#include "view/view.h"

void viewDebugDrawGrid() {}
