// city160_script.h: the script of the runner's developed city on a blank 160 x 160 map
// ("scripts/city_script.py city160" writes the same with the growing ticks 9600 and 86400).
#pragma once

#include <cstdio>
#include <string>

namespace qzt {

// Streets every 10 tiles; each 9 x 9 block gets plots with wells and a keeper first, then its
// services. first_ticks run between the two, grow_ticks after them.
inline std::string city160Script(int first_ticks = 9600, int grow_ticks = 86400) {
  static const char* const one_tile[] = {"prefecture", "engineers_post", "barber", "clinic"};
  static const char* const two_tile[] = {"small_temple_farm", "small_temple_ship", "small_temple_commerce",
                                         "small_temple_war",  "small_temple_love", "market",
                                         "school",            "library",           "baths",
                                         "theatre"};
  static const char* const keepers[] = {"prefecture", "engineers_post"};
  char line[160];
  std::string s = "treasury 5000000\n";
  for (int v = 5; v < 156; v += 10) {
    std::snprintf(line, sizeof(line), "build road 1 %d 159 %d\nbuild road %d 1 %d 158\n", v, v, v, v);
    s += line;
  }
  s += "build road 155 80 159 80\n";
  std::string first, blocks;
  int i = 0;
  for (int by = 5; by < 95; by += 10)
    for (int bx = 5; bx < 105; bx += 10) {
      char houses[160];
      std::snprintf(houses, sizeof(houses), "build housing %d %d %d %d\nbuild well %d %d\nbuild well %d %d\n", bx + 3,
                    by + 1, bx + 9, by + 1, bx + 4, by + 2, bx + 8, by + 2);
      std::snprintf(line, sizeof(line), "build %s %d %d\n", keepers[(i + by / 10) % 2], bx + 1, by + 1);
      first += line;
      first += houses;
      std::snprintf(line, sizeof(line), "build %s %d %d\n", two_tile[i % 5], bx + 1, by + 5);
      first += line;
      std::snprintf(line, sizeof(line), "build %s %d %d\n", one_tile[i % 4], bx + 1, by + 1);
      blocks += line;
      blocks += houses;
      std::snprintf(line, sizeof(line), "build %s %d %d\nbuild %s %d %d\n", two_tile[i % 10], bx + 1, by + 5,
                    one_tile[(i + 1) % 4], bx + 9, by + 5);
      blocks += line;
      for (int k = 0; k < 7; k++) {
        std::snprintf(line, sizeof(line), "build %s %d %d\n", one_tile[(i + k) % 4], bx + 2 + k, by + 9);
        blocks += line;
      }
      i++;
    }
  s += first;
  std::snprintf(line, sizeof(line), "ticks %d\n", first_ticks);
  s += line;
  s += blocks;
  std::snprintf(line, sizeof(line), "ticks %d\n", grow_ticks);
  s += line;
  return s;
}

} // namespace qzt
