// side.cpp: the side panel and the top bar (least forms: nothing is drawn yet).
#include "ui/side.h"

uint8_t sidebar_collapsed;

void sideSetPositions() {}
void sideDrawTopBar(int) {}
void sideDrawMessageCount(int) {}
void sideRotateView() {}
