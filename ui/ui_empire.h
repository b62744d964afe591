// ui_empire.h: the empire map screen's window routines.
#pragma once

// ---- ui_empire.cpp ---- (least forms: the empire screen is not built; nothing opens it)
void uiDrawEmpireInfoPanel(); // 20: background
void uiDrawEmpireWindow();    // 20: the map, frame and buttons, every frame
void uiHandleEmpireMouse();   // 20
