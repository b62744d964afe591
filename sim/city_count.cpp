// city_count.cpp: the building counts (least form: the weekly count comes with the coverage).
#include "sim/city_count.h"

int32_t count_glad_pit_working = 0;
int32_t count_lion_pit_working = 0;
int32_t count_art_pit_working = 0;
int32_t count_char_pit_working = 0;
int32_t count_market_working = 0;
int32_t count_resevoir_watered = 0;
int32_t count_barracks = 0;
int32_t count_barracks_working = 0;
int32_t industry_total[RESOURCE_COUNT];
int32_t industry_active[RESOURCE_COUNT];
