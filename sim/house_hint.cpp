// house_hint.cpp: the reason code the building information window shows for a house: what makes
// it devolve or keeps it from evolving.
#include "sim/house.h"

#include "info/info.h"
#include "map/bld.h"
#include "map/model.h"
#include "sim/city.h"

enum house_hint_code : int32_t {
  HINT_DEVOLVE_DESIRABILITY = 0,
  HINT_TOP_LEVEL = 60,
  HINT_NEXT_ALL_MET = 61,
  HINT_BAD_NEIGHBOUR = 62,
  HINT_NO_ROOM = 64,
  HINT_OWN_SECOND_WINE = 65,
  HINT_NEXT_SECOND_WINE = 66,
  HINT_EVOLVE_DESIRABILITY = 30,
  HINT_NEXT_BASE = 30, // the next level's codes are the own level's plus 30
};

// The first unmet need of the row as its own-level code plus base, or -1 when every need is met.
// The tests are those of houseCheckNeeds; a rule naming needs 1, 2 or 3 skips larger needs.
static int32_t houseHintNeeds(const building& b, const house_model_row& row, int32_t base, int32_t wine_code) {
  const city_record& c = cityPlayed();
  int school = b.service_access[HOUSE_SERVICE_SCHOOL] > 0;
  int library = b.service_access[HOUSE_SERVICE_LIBRARY] > 0;
  int clinic = b.service_access[HOUSE_SERVICE_CLINIC] > 0;
  int barber = b.service_access[HOUSE_SERVICE_BARBER] > 0;
  int baths = b.service_access[HOUSE_SERVICE_BATHS] > 0;

  if (row.water == 1 && !b.water_sup && !b.well_sup)
    return base + 1;
  if (row.water == 2 && !b.water_sup)
    return base + 2;
  if (b.entertainment < row.entertainment) {
    if (b.entertainment == 0)
      return base + 3;
    int32_t need = row.entertainment;
    return base + (need < 10 ? 4 : need < 25 ? 5 : need < 50 ? 6 : need < 80 ? 7 : 8);
  }
  int32_t foods = 0;
  for (int32_t f = 0; f < 4; f++)
    foods += b.inventory[HOUSE_GOOD_FOOD_FIRST + f] > 0;
  if (foods < row.food_types && row.food_types >= 1 && row.food_types <= 3)
    return base + 8 + row.food_types;
  if (b.education < row.education) {
    if (row.education == 1)
      return base + 14;
    if (row.education == 2 && school)
      return base + 15;
    if (row.education == 2 && library)
      return base + 16;
    if (row.education == 3)
      return base + 17;
  }
  if (baths < row.bathhouse)
    return base + 18;
  if (b.inventory[HOUSE_GOOD_POTTERY] < row.pottery)
    return base + 19;
  if (b.religion < row.religion && row.religion >= 1 && row.religion <= 3)
    return base + 19 + row.religion;
  if (barber < row.barber)
    return base + 23;
  if (b.health < row.health) {
    if (row.health == 1)
      return base + 24;
    return base + (clinic ? 25 : 26);
  }
  if (b.inventory[HOUSE_GOOD_OIL] < row.oil)
    return base + 27;
  if (b.inventory[HOUSE_GOOD_FURNITURE] < row.furniture)
    return base + 28;
  if (row.wine != 0 && b.inventory[HOUSE_GOOD_WINE] <= 0)
    return base + 29;
  if (row.wine >= 2 && c.wine_sources < 2)
    return wine_code;
  return -1;
}

// The hint's code for the house of the level.
static int32_t houseHintCode(const building& b, int32_t level) {
  const house_model_row& row = modelHouse(level);
  if (b.desirability <= row.devolve_des)
    return HINT_DEVOLVE_DESIRABILITY;
  int32_t code = houseHintNeeds(b, row, 0, HINT_OWN_SECOND_WINE);
  if (code >= 0)
    return code;
  if (level >= HOUSE_LEVELS - 1)
    return HINT_TOP_LEVEL;
  if (b.desirability < row.evolve_des)
    return info_window.worst_neighbour ? HINT_BAD_NEIGHBOUR : HINT_EVOLVE_DESIRABILITY;
  code = houseHintNeeds(b, modelHouse(level + 1), HINT_NEXT_BASE, HINT_NEXT_SECOND_WINE);
  if (code >= 0)
    return code;
  return b.house_no_room ? HINT_NO_ROOM : HINT_NEXT_ALL_MET;
}

void houseEvolveHint(int32_t id) {
  if (!bldIdValid(id))
    return;
  building& b = buildings[id];
  b.evolve_hint = static_cast<uint8_t>(houseHintCode(b, b.sub_type));
}
