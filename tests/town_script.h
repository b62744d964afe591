// town_script.h: the scripts of the runner's cities ("scripts/city_script.py town" and "city160"
// write the same): the town of plots, wells, temples, markets, prefects, engineers, clinics and
// workshops on a blank 60 x 60 map, and the developed city of a blank 160 x 160 map.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

namespace qzt {

// Three streets of plots between five cross streets, wells behind the plots, a temple of each god
// and markets; prefects, engineers and clinics that keep fire, collapse and plague away, and two
// rows of workshops that give the people work (the town of "scripts/city_script.py town").
inline std::string townScript() {
  std::string s = "treasury 1000000\nbuild road 0 30 59 30\n";
  char line[160];
  for (int x : {10, 20, 30, 40, 50}) {
    std::snprintf(line, sizeof(line), "build road %d 6 %d 54\n", x, x);
    s += line;
  }
  for (int y : {12, 48}) {
    std::snprintf(line, sizeof(line), "build road 4 %d 56 %d\n", y, y);
    s += line;
  }
  for (int y : {12, 30, 48}) {
    for (int x : {11, 21, 31, 41}) {
      std::snprintf(line, sizeof(line), "build housing %d %d %d %d\nbuild housing %d %d %d %d\n", x, y - 2, x + 8,
                    y - 1, x, y + 1, x + 8, y + 2);
      s += line;
    }
    for (int x : {13, 17, 23, 27, 33, 37, 43, 47}) {
      std::snprintf(line, sizeof(line), "build well %d %d\nbuild well %d %d\n", x, y - 3, x, y + 3);
      s += line;
    }
  }
  const char* services[] = {"small_temple_farm", "small_temple_ship", "small_temple_commerce",
                            "small_temple_war",  "small_temple_love", "market"};
  int i = 0;
  for (int y : {20, 38})
    for (int x : {11, 21, 31, 41}) {
      std::snprintf(line, sizeof(line), "build %s %d %d\n", services[i++ % 6], x, y);
      s += line;
    }
  const struct {
    int y;
    const char* keeper;
  } keepers[] = {{17, "prefecture"}, {24, "engineers_post"}, {35, "prefecture"}, {42, "engineers_post"}};
  for (const auto& k : keepers)
    for (int x : {9, 19, 29, 39, 49}) {
      std::snprintf(line, sizeof(line), "build %s %d %d\n", k.keeper, x, k.y);
      s += line;
    }
  for (int y : {20, 38})
    for (int x : {9, 51}) {
      std::snprintf(line, sizeof(line), "build clinic %d %d\n", x, y);
      s += line;
    }
  for (int y : {3, 56}) {
    std::snprintf(line, sizeof(line), "build road 4 %d 56 %d\n", y, y);
    s += line;
    for (int x : {10, 20, 30, 40, 50}) {
      std::snprintf(line, sizeof(line), "build road %d %d %d %d\n", x, std::min(y, 6), x, std::max(y, 54));
      s += line;
    }
    for (int x = 4; x < 55; x += 3) {
      std::snprintf(line, sizeof(line), "build pottery_workshop %d %d\n", x, y == 3 ? 1 : 57);
      s += line;
    }
  }
  return s;
}

// The developed city of a blank 160 x 160 map: streets every 10 tiles; the first year each block
// gets its plots, wells, a prefect or an engineer and a temple, then the whole blocks are built
// and the city grows for grow_ticks (86400, ten game years less the first, in the runner's script).
inline std::string city160Script(long grow_ticks = 86400) {
  static const char* const one_tile[] = {"prefecture", "engineers_post", "barber", "clinic"};
  static const char* const two_tile[] = {"small_temple_farm", "small_temple_ship", "small_temple_commerce",
                                         "small_temple_war",  "small_temple_love", "market",
                                         "school",            "library",           "baths",
                                         "theatre"};
  static const char* const keepers[] = {"prefecture", "engineers_post"};
  std::string s = "treasury 5000000\n";
  char line[160];
  for (int k = 5; k <= 155; k += 10) {
    std::snprintf(line, sizeof(line), "build road 1 %d 159 %d\nbuild road %d 1 %d 158\n", k, k, k, k);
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
  std::snprintf(line, sizeof(line), "ticks %ld\n", grow_ticks);
  return s + first + "ticks 9600\n" + blocks + line;
}

} // namespace qzt
