// info.cpp: the building information window (its state; the window is a least form: nothing
// opens it yet, it draws nothing and a right release leaves it).
#include "info/info.h"

#include "ui/ui_window.h"

info_window_state info_window;

void infoOpenForTile() {}
void infoDrawBackground() {}
void infoDrawForeground() {}
void infoHandleMouse() { uiLeaveOnRightRelease(WINDOW_CITY); }
