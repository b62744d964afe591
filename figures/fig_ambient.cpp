// fig_ambient.cpp: map flags, flotsam, seagulls, wrecks and herd animals (least form: they do
// nothing yet).
#include "figures/fig_local.h"

void figMapFlagAct() {}
void figFlotsamAct() {}
void figSeagullsAct() {}
void figWreckAct() {}
void figSheepAct() {}
void figWolfAct() {}
void figZebraAct() {}
