// city_favour.cpp: the one change of the emperor's favour.
#include "sim/city.h"
#include "sim/city_rating.h"

void cityChangeFavour(int32_t delta) {
  city_record& c = cityPlayed();
  int64_t favour = static_cast<int64_t>(c.rating_favour) + delta;
  c.rating_favour = favour < 0 ? 0 : favour > 100 ? 100 : static_cast<int32_t>(favour);
}
