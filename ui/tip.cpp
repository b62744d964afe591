// tip.cpp: tooltips (least forms: no tooltip ever rises).
#include "ui/tip.h"

int32_t tooltip_text;
uint8_t tooltip_window;

void tipUpdateHover() {}
void tipBuildOverlayText() {}
void tipDraw() {}
void tipClose() { tooltip_text = 0; }
