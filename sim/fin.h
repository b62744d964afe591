// fin.h: finance: the treasury, taxes, wages, interest, salary, tribute and the ledger.
#pragma once

#include <cstdint>

// ---- fin.cpp ----

// Charges a construction: when the city record is the one in play and the editor is not
// running, the treasury loses amount and this year's construction line gains it.
void finChargeConstruction(int32_t city, int32_t amount);
