// ui_empire.cpp: the empire map screen (least forms: it draws nothing and ignores the mouse).
#include "ui/ui_empire.h"

void uiDrawEmpireInfoPanel() {}
void uiDrawEmpireWindow() {}
void uiHandleEmpireMouse() {}
