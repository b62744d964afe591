// form.cpp: the formation records.
#include "figures/form.h"

#include "map/bld.h"
#include "sim/city.h"

formation formations[FORMATION_COUNT];

const int32_t formation_layouts[FORMATION_LAYOUT_COUNT][FORMATION_LAYOUT_PLACES][2] = {
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 0}, {-1, 1}, {0, -1}, {1, -1},
     {-1, -1}, {2, -1}, {2, 0}, {2, 1}, {0, 2}, {1, 2}, {-1, 2}, {2, 2}}, // 0
    {{0, 0}, {0, 1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-2, 0}, {-2, 1},
     {2, 0}, {2, 1}, {-3, 0}, {-3, 1}, {3, 0}, {3, 1}, {-4, 0}, {-4, 1}}, // 1
    {{0, 0}, {0, -1}, {0, 1}, {1, 0}, {1, -1}, {1, 1}, {0, -2}, {1, -2},
     {0, 2}, {1, 2}, {0, -3}, {1, -3}, {0, 3}, {1, 3}, {0, -4}, {1, -4}}, // 2
    {{0, 0}, {2, 0}, {-2, 0}, {1, 1}, {-1, 1}, {3, 1}, {-3, 1}, {4, 0},
     {-4, 0}, {5, 1}, {6, 0}, {-5, 1}, {-6, 0}, {7, 1}, {8, 0}, {-7, 1}}, // 3
    {{0, 0}, {0, -2}, {0, 2}, {1, -1}, {1, 1}, {1, -3}, {1, 3}, {0, -4},
     {0, 4}, {1, -5}, {0, -6}, {1, 5}, {0, 6}, {1, -7}, {0, -8}, {1, 7}}, // 4
    {{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1},
     {-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 0}}, // 5
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {1, 2}, {0, 2},
     {2, 2}, {3, 0}, {3, 1}, {3, 2}, {1, 3}, {2, 3}, {0, 3}, {3, 3}}, // 6: attack mode
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {1, 2}, {0, 2},
     {2, 2}, {3, 0}, {3, 1}, {3, 2}, {1, 3}, {2, 3}, {0, 3}, {3, 3}}, // 7: resting at the fort
    {{0, 0}, {1, -1}, {0, 1}, {0, 0}, {1, 0}, {-1, 1}, {2, 1}, {-1, -1},
     {1, -1}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {-1, 1}, {1, -2}, {-1, 1}}, // 8
    {{0, 0}, {2, 1}, {-1, -1}, {1, 1}, {1, 0}, {-1, 1}, {3, 1}, {-2, -1},
     {0, 2}, {-4, 0}, {-1, 3}, {0, 5}, {1, 4}, {4, 0}, {2, 3}, {-5, 2}}, // 9: herds
    {}, // 10: never stored
    {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {-2, 0}, {-2, 2}, {0, -2}, {2, -2},
     {-2, -2}, {4, -2}, {4, 0}, {4, 2}, {0, 4}, {2, 4}, {-2, 4}, {4, 4}}, // 11
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {1, 2}, {0, 2},
     {2, 2}, {3, 0}, {3, 1}, {3, 2}, {1, 3}, {2, 3}, {0, 3}, {3, 3}}, // 12
};
int32_t legion_count = 0;
int32_t army_formations_alive = 0; // counted by the armies' update

void formDelete(int32_t id) {
  // The standard and the soldiers come with the military; the record itself is freed here.
  if (id <= 0 || id >= FORMATION_COUNT || !formations[id].in_use)
    return;
  if (formations[id].is_legion && legion_count > 0)
    legion_count--;
  formations[id] = formation{};
}

int32_t formCreateLegion(int32_t fort_id) {
  // The standard, the soldiers and the recount come with the military; until then the record
  // is taken and counted so that the limit of six legions holds.
  for (int32_t slot = 1; slot < FORMATION_COUNT; slot++) {
    formation& f = formations[slot];
    if (f.in_use)
      continue;
    f = formation{};
    f.in_use = 1;
    f.is_legion = 1;
    f.ruler = static_cast<uint8_t>(city_index);
    f.number = static_cast<uint8_t>(slot - 1);
    f.at_fort = 1;
    f.fort = static_cast<int16_t>(fort_id);
    if (bldIdValid(fort_id)) {
      const building& b = buildings[fort_id];
      f.figure_type = b.sub_type;
      f.x = static_cast<uint8_t>(b.x + 3);
      f.y = static_cast<uint8_t>(b.y - 1);
    }
    legion_count++;
    return slot;
  }
  return 0;
}

void formHerdsScatter(int32_t x, int32_t y) {
  (void)x; // herds come with the military
  (void)y;
}

void formUpdateRecruitNeed(int32_t fort_id) {
  (void)fort_id; // legions recruit with the military
}

int formRecruitSoldier(int32_t barracks_id) {
  (void)barracks_id;
  return 0;
}

int formRecruitSentry(int32_t barracks_id) {
  (void)barracks_id;
  return 0;
}

int formAtDistantBattle(int32_t id) {
  (void)id;
  return 0;
}
