// fig_trade.cpp: trade caravans and trade ships (least form: they do nothing yet).
#include "figures/fig_local.h"

void figCaravanAct() {}
void figTradeShipAct() {}
