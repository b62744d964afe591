// mil.cpp: invasions (least form: no invasion is launched yet).
#include "figures/mil.h"

void milInvasionLaunchFull() {}
