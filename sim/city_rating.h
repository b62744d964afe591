// city_rating.h: the four ratings (culture, prosperity, peace, the emperor's favour) with their
// explanations, and the governor's gifts to the emperor.
#pragma once

#include <cstdint>

// ---- city_rating.cpp ----

// Every month end after the monthly work (yearly 1 at a year end): culture, favour and the
// housing average; at a year end also prosperity and peace.
void cityUpdateRatings(int32_t yearly);
// The rating passes one by one (cityUpdateRatings runs them in this order).
void cityCalcCulture();
void cityCalcFavour(int32_t yearly);
void cityCalcHousingAverage();
void cityCalcProsperity();
void cityCalcPeace();
// The explanation index of each rating, recomputed (the ratings advisor may call them too).
void cityCultureReason();
void cityProsperityReason();
void cityPeaceReason();
void cityFavourReason();
// The emperor's rescue: prosperity - 3 (not below 0), explanation 8.
void cityProsperityDebtPenalty();
// Prices the three gifts from the governor's savings S: S / 8 + 20, S / 4 + 50, S / 2 + 100.
void cityCalcGiftSizes();
// Sends the gift of city_record.gift_size_chosen when the savings cover it: favour by the gifts
// already sent this year, the cost taken from the savings.
void citySendGift();

// cityChangeFavour, the one way the emperor's favour changes, is in sim/city_emperor.h.
