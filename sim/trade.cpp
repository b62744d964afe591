// trade.cpp: trade (least form: the trade cities come with the empire model; nothing is
// obtainable yet, and no warehouse trades); the trader records.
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
  traders[trader_next] = trader{};
  trader_next = trader_next + 1 >= TRADER_COUNT ? 0 : trader_next + 1;
}

trader traders[TRADER_COUNT];

// The figure's trader record, or nullptr for a figure that has none.
static trader* tradeRecordOf(int32_t figure_id) {
  if (!figIdValid(figure_id) || figures[figure_id].trader >= TRADER_COUNT)
    return nullptr;
  return &traders[figures[figure_id].trader];
}

void tradeRecordImport(int32_t figure_id, int32_t resource) {
  // The values at the trade prices come with the price table.
  trader* t = tradeRecordOf(figure_id);
  if (!t)
    return;
  t->imports += 1;
  if (resource > 0 && resource < 16)
    t->imported[resource] += 1;
}

void tradeRecordExport(int32_t figure_id, int32_t resource) {
  trader* t = tradeRecordOf(figure_id);
  if (!t)
    return;
  t->exports += 1;
  if (resource > 0 && resource < 16)
    t->exported[resource] += 1;
}

int32_t tradeFindCaravanWarehouse(int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
int tradeWarehouseHasExport(int32_t, int32_t, int32_t, int32_t) { return 0; }
int tradeWarehouseTakesImport(int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t tradeCaravanBuy(int32_t, int32_t, int32_t) { return 0; }
int32_t tradeFindDockerImportWarehouse(int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
int32_t tradeFindDockerExportWarehouse(int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
int tradeDockerUnload(int32_t, int32_t, int32_t) { return 0; }
int tradeDockerLoad(int32_t, int32_t, int32_t) { return 0; }
