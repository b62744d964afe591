// ghost.cpp: the construction preview (least form: nothing is drawn; the planner's marked tiles
// show through the ground layer).
#include "view/ghost.h"

void ghostDraw() {}
