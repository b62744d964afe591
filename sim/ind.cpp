// ind.cpp: industry (least form: no producer has a load ready yet).
#include "sim/ind.h"

int indIsReady(int32_t building_id) {
  (void)building_id;
  return 0;
}

void indResetProduction(int32_t building_id) { (void)building_id; }
