// fig_dock.cpp: dockers (least form: they do nothing yet).
#include "figures/fig_local.h"

void figDockerAct() {}
