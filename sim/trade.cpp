// trade.cpp: trade (least form: the trade cities come with the empire model; nothing is
// obtainable yet).
#include "sim/trade.h"

#include "figures/fig.h"

int tradeCanObtain(int32_t resource) {
  (void)resource;
  return 0;
}

int tradeCanObtainAny(int32_t resource) {
  (void)resource;
  return 0;
}

int32_t trader_next;

void tradeNewTrader(int32_t figure_id) {
  // The records of what a trader bought and sold come with trade; the figure takes its number.
  if (!figIdValid(figure_id))
    return;
  if (trader_next < 0 || trader_next >= TRADER_COUNT)
    trader_next = 0;
  figures[figure_id].trader = (uint8_t)trader_next;
  trader_next = trader_next + 1 >= TRADER_COUNT ? 0 : trader_next + 1;
}
