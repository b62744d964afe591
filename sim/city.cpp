// city.cpp: the city records.
#include "sim/city.h"

city_record city_records[CITY_RECORD_COUNT];
int32_t city_index = 0;
