// ghost.cpp: the construction preview's cost label (least form: the label is not drawn yet;
// the cost is consumed as the label would).
#include "view/ghost.h"

#include "map/con.h"

void ghostDrawCost() { construction_cost = 0; }
