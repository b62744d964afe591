// fig_market.cpp: market buyers, porters, patricians and missionaries (least form: they do
// nothing yet).
#include "figures/fig_local.h"

void figMarketBuyerUpdate() {}
void figPorterUpdate() {}
void figPatricianUpdate() {}
void figMissionaryUpdate() {}
