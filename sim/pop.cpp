// pop.cpp: population changes.
#include "sim/pop.h"

#include "sim/city.h"

void popRemoveLost(int32_t city, int32_t k) {
  if (city < 0 || city >= CITY_RECORD_COUNT)
    return;
  // The people of each age are taken out with the age table.
  city_records[city].people_lost += k;
}

void popSendHomeless(int32_t city, int32_t x, int32_t y, int32_t k) {
  (void)x; // the homeless walker comes with the figures; the people are counted as homeless
  (void)y;
  if (city < 0 || city >= CITY_RECORD_COUNT || k <= 0)
    return;
  city_records[city].people_homeless += k;
}
