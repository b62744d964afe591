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
  (void)x;
  (void)y;
  if (city < 0 || city >= CITY_RECORD_COUNT)
    return;
  // The homeless walker comes with the figures; the people leave the houses' count here.
  city_records[city].people_homeless += k;
}
