// fig_ent.cpp: entertainers and race horses (least form: they do nothing yet).
#include "figures/fig_local.h"

void figEntertainerAct() {}
void figHorseAct() {}
