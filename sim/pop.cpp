// pop.cpp: population changes.
#include "sim/pop.h"

#include "sim/city.h"

void popRemoveLost(int32_t city, int32_t k) {
  if (city < 0 || city >= CITY_RECORD_COUNT)
    return;
  // The people of each age are taken out with the age table.
  city_records[city].people_lost += k;
}
