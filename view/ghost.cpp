// ghost.cpp: the construction preview and its cost label (least forms: nothing is drawn; the
// planner's marked tiles show through the ground layer, and the cost is consumed as the label
// would).
#include "view/ghost.h"

#include "map/con.h"

void ghostDraw() {}

void ghostDrawCost() { construction_cost = 0; }
