// fin.cpp: finance (least form: only the construction charge is built yet).
#include "sim/fin.h"

#include "editor/ed.h"
#include "sim/city.h"

void finChargeConstruction(int32_t city, int32_t amount) {
  if (city < 0 || city >= CITY_RECORD_COUNT || editor_mode)
    return;
  city_record& c = city_records[city];
  if (c.in_use != 1)
    return;
  c.treasury -= amount;
  c.ledger_construction_this_year += amount;
}
