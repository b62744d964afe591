// fig_soldier.cpp: the legion soldier and its standard (least form: they do nothing yet).
#include "figures/fig_local.h"

void figSoldierAct() {}
void figStandardAct() {}
