// city_health.h: the city's health with plague, and the happiness of its houses.
#pragma once

#include <cstdint>

#include "engine/sys_settings.h"

constexpr int32_t CITY_TAX_RATES = 26;       // tax_happiness_table covers rates 0..25
extern const int8_t tax_happiness_table[CITY_TAX_RATES]; // happiness by tax rate
extern const uint8_t small_city_happiness[5];            // happiness of a city below 300 people by difficulty

// 1 in a career game while the career rank is below rank (the first missions are spared much).
inline int cityCareerBelowRank(int32_t rank) { return game_type == 0 && career_rank < rank; }

// ---- city_health.cpp ----

// Month end, first of the monthly work: health moves 2 toward the share of healthy people; below
// 40 plague may strike and turn houses into ruins.
void cityUpdateHealth();
// Weeks 0 and 8: the census, then every house's happiness from taxes, wages, unemployment, food
// and the class mix, the city's average, its message and the main reason of discontent.
void cityUpdateHappiness();
// Health + delta, kept within 0..100.
void cityChangeHealth(int32_t delta);
// Every inhabited house's happiness + delta, kept within 0..100.
void cityAddHappiness(int32_t delta);
// Every house's happiness lowered to at most cap (kept within 0..100).
void cityCapHappiness(int32_t cap);
// The class modifier 0..-6 from the share of people in houses of levels 0 and 1.
int32_t cityHappinessClassPenalty();
