// god.cpp: the gods' state in the city record.
#include "sim/god.h"

#include "sim/city.h"

#include <cstring>

void godReset() {
  // cityInit runs before a game sets city_index, so the reset names the played record itself.
  city_record& c = city_records[CITY_PLAYED];
  for (int g = 0; g < GOD_COUNT; g++) {
    c.god_target_mood[g] = 50;
    c.god_mood[g] = 50;
    c.god_wrath[g] = 0;
    c.god_blessing_done[g] = 0;
    c.god_small_curse_done[g] = 0;
    c.god_months_since_festival[g] = 0;
  }
  std::memset(c.reserved_17005, 0, sizeof(c.reserved_17005));
  c.gods_angry_cooldown = 0;
}
