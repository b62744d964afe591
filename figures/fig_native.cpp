// fig_native.cpp: natives and native traders (least form: they do nothing yet).
#include "figures/fig_local.h"

void figNativeAct() {}
void figNativeTraderAct() {}
