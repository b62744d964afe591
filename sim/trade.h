// trade.h: trade with the cities of the empire.
#pragma once

#include <cstdint>

// ---- trade.cpp ----

// 1 when the city can obtain the resource: for wine, oil, weapons, furniture and pottery when an
// open trade city sells their raw material; otherwise when the city produces it itself.
int tradeCanObtain(int32_t resource);
// As tradeCanObtain, with trade cities whose route is not open yet counted.
int tradeCanObtainAny(int32_t resource);

constexpr int TRADER_COUNT = 100; // trader records, handed out in turn
extern int32_t trader_next;       // the next record to hand out, 0..99
// Gives a new trade caravan or ship its trader record: figure.trader = trader_next, which then
// moves on (wrapping at 100).
void tradeNewTrader(int32_t figure_id);
