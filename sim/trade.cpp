// trade.cpp: trade (least form: the trade cities come with the empire model; nothing is
// obtainable yet).
#include "sim/trade.h"

int tradeCanObtain(int32_t resource) {
  (void)resource;
  return 0;
}

int tradeCanObtainAny(int32_t resource) {
  (void)resource;
  return 0;
}
