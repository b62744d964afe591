// town_script.h: the script of the runner's town on a blank 60 x 60 map ("scripts/city_script.py
// town" writes the same): plots, wells, temples, markets, prefects, engineers, clinics and
// workshops.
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

} // namespace qzt
