// fig_enemy.cpp: enemy soldiers and rebel gladiators (least form: they do nothing yet).
#include "figures/fig_local.h"

void figEnemySoldierAct() {}
void figRebelAct() {}
