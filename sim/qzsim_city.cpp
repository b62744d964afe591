// qzsim_city.cpp: the city's standing as JSON members of the runner's report: the four ratings,
// health and happiness, the hazards met so far, the service coverage and the gods' moods.
#include "sim/qzsim.h"

#include <cstdio>

#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/city_fire.h"

void qzsimCityResults(std::string* out) {
  const city_record& c = cityPlayed();
  char text[1024];
  std::snprintf(text, sizeof(text),
                ", \"ratings\": {\"culture\": %d, \"prosperity\": %d, \"peace\": %d, \"favour\": %d}"
                ", \"health\": %d, \"health_target\": %d, \"happiness\": %d"
                ", \"hazards\": {\"fires\": %d, \"collapses\": %d, \"riots\": %d, \"burning_ruins\": %d}"
                ", \"coverage\": {\"theatre\": %d, \"religion\": %d, \"school\": %d, \"library\": %d, "
                "\"academy\": %d, \"hospital\": %d}"
                ", \"god_moods\": [%d, %d, %d, %d, %d]",
                c.rating_culture, c.rating_prosperity, c.rating_peace, c.rating_favour, c.health, c.health_target,
                c.happiness, fires_total, collapses_total, riots_total, burning_ruins_count, coverage_theatre,
                c.religion_coverage, coverage_school, coverage_library, coverage_academy, coverage_hospital,
                c.god_mood[0], c.god_mood[1], c.god_mood[2], c.god_mood[3], c.god_mood[4]);
  *out += text;
}
