// town_script.h: the scripts of the runner's cities: the town on a blank 60 x 60 map (plots,
// wells, temples, markets, prefects, engineers, clinics and workshops; "scripts/city_script.py
// town" writes the same), the grid city on a blank 160 x 160 map that the save and codec tests
// and benchmarks grow, and the farming towns of the coast map, with a fort and without.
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

// The grid city on a blank 160 x 160 map: streets every 10 tiles; in each 9 x 9 block a 1x1
// service and 7 plots along the street above with two wells behind them, a 2x2 service on the
// street to the left, a 1x1 service on the right and seven below. For first_ticks only the
// plots, a keeper and a temple; then the whole blocks, and grow_ticks of growth (by default
// ten game years in all).
inline std::string city160Script(long grow_ticks = 86400, long first_ticks = 9600) {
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
  char first_line[40];
  std::snprintf(first_line, sizeof(first_line), "ticks %ld\n", first_ticks);
  std::snprintf(line, sizeof(line), "ticks %ld\n", grow_ticks);
  return s + first + first_line + blocks + line;
}

// The farming town of the coast map (roads from the entry, plots, wells, temples, markets), a
// street north of it with a fort of mounted soldiers, a barracks by the houses, and prefects
// and engineers to keep them from burning and falling down; a year of peace raises the legion.
inline std::string coastTownScript() {
  std::string s =
      "treasury 100000\n"
      "build road 59 30 57 30\n"
      "build road 57 31 57 40\n"
      "build road 14 40 56 40\n"
      "build road 14 48 56 48\n"
      "build road 24 56 56 56\n"
      "build road 24 41 24 55\n"
      "build road 34 41 34 55\n"
      "build road 44 41 44 55\n"
      "build wheat_farm 14 41\n"
      "build wheat_farm 14 45\n"
      "build granary 18 41\n"
      "build market 22 41\n";
  for (int x0 : {25, 35, 45}) {
    for (int y : {41, 46, 49, 54})
      s += "build housing " + std::to_string(x0) + " " + std::to_string(y) + " " + std::to_string(x0 + 8) + " " +
           std::to_string(y + 1) + "\n";
    for (int wx : {x0 + 2, x0 + 6})
      for (int wy : {43, 45, 51, 53})
        s += "build well " + std::to_string(wx) + " " + std::to_string(wy) + "\n";
  }
  s += "build small_temple_farm 25 44\n"
       "build small_temple_ship 35 44\n"
       "build small_temple_commerce 45 44\n"
       "build market 45 52\n"
       "build road 40 30 56 30\n"
       "build fort_mounted 44 32\n"
       "build barracks 54 41\n"
       "build prefecture 55 39\n"
       "build engineers_post 56 39\n"
       "build prefecture 40 29\n"
       "build engineers_post 45 29\n"
       "ticks 19200\n";
  return s;
}

// The farming town of the kit's "coast60.map": two wheat farms on the meadow by the sea, a
// granary and a market on the street from the entry, three blocks of plots with wells and
// temples, and a second market among them; prefects, engineers and a clinic keep fire, collapse
// and plague away, and the gods of war and love have their temples too.
inline std::string farmTownScript() {
  std::string s =
      "build road 59 30 57 30\n"
      "build road 57 31 57 40\n"
      "build road 14 40 56 40\n"
      "build road 14 48 56 48\n"
      "build road 24 56 56 56\n"
      "build road 24 41 24 55\n"
      "build road 34 41 34 55\n"
      "build road 44 41 44 55\n"
      "build wheat_farm 14 41\n"
      "build wheat_farm 14 45\n"
      "build granary 18 41\n"
      "build market 22 41\n";
  for (int x0 : {25, 35, 45}) {
    for (int y : {41, 46, 49, 54})
      s += "build housing " + std::to_string(x0) + " " + std::to_string(y) + " " + std::to_string(x0 + 8) + " " +
           std::to_string(y + 1) + "\n";
    for (int wx : {x0 + 2, x0 + 6})
      for (int wy : {43, 45, 51, 53})
        s += "build well " + std::to_string(wx) + " " + std::to_string(wy) + "\n";
  }
  s += "build small_temple_farm 25 44\n"
       "build small_temple_ship 35 44\n"
       "build small_temple_commerce 45 44\n"
       "build market 45 52\n"
       "build prefecture 17 47\n"
       "build engineers_post 18 47\n"
       "build clinic 19 47\n"
       "build small_temple_war 20 46\n"
       "build small_temple_love 22 46\n"
       "build prefecture 33 44\n"
       "build engineers_post 43 44\n"
       "build engineers_post 33 52\n"
       "build prefecture 43 52\n";
  return s;
}

} // namespace qzt
