// coast_maps.h: the kit's coast map made ready for the coast town (town_script.h): without its
// wolves, and with a distant battle on an empire whose armies' routes are long enough for one.
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "figures/mil.h"
#include "qz_test.h"
#include "sim/emp.h"
#include "sim/save.h"

namespace qzt {

// The kit's coast map with its herd points unset, as "calm.map" in the folder: the wolves that
// graze by the town and the fort would bite the people and the horsemen.
inline bool writeCalmCoastMap(const fs::path& dir, scenario* out = nullptr) {
  std::vector<uint8_t> map = readFile(dir / "coast60.map");
  if (map.size() != sizeof(save_map_image))
    return false;
  auto* s = reinterpret_cast<scenario*>(map.data() + offsetof(save_map_image, scn));
  std::memset(&s->herd_points, 0xff, sizeof(s->herd_points)); // every x and y -1
  if (out)
    *out = *s;
  writeFile(dir / "calm.map", map.data(), map.size());
  return true;
}

// The calm coast map as "battle.map", its scenario on empire 1 of the kit (which has a
// distant-battle city) with both armies' routes made six steps long in the folder's empire file,
// and a distant battle of an enemy of the strength at the first month of the second year.
inline bool writeBattleMap(const fs::path& dir, int16_t enemy_strength = 200) {
  std::vector<uint8_t> emp = readFile(dir / EMP_FILE_CUSTOM);
  std::vector<uint8_t> map = readFile(dir / "coast60.map");
  if (emp.size() != static_cast<size_t>(EMP_FILE_SIZE) || map.size() != sizeof(save_map_image))
    return false;
  auto* objects = reinterpret_cast<empire_object*>(emp.data() + EMP_HEADER_SIZE + EMP_BLOCK_SIZE);
  for (uint8_t kind : {EMPIRE_OBJECT_ARMY_STEP, EMPIRE_OBJECT_ENEMY_STEP}) {
    int steps = 0, last = -1;
    for (int i = 0; i < EMP_OBJECTS; i++)
      if (objects[i].in_use && objects[i].kind == kind)
        steps++, last = i;
    if (last < 0)
      return false;
    for (int i = 0; i < EMP_OBJECTS && steps < 6; i++)
      if (!objects[i].in_use && !objects[i].kind)
        objects[i] = objects[last], steps++;
  }
  writeFile(dir / EMP_FILE_CUSTOM, emp.data(), emp.size());
  auto* s = reinterpret_cast<scenario*>(map.data() + offsetof(save_map_image, scn));
  std::memset(&s->herd_points, 0xff, sizeof(s->herd_points));
  s->empire_index = 1;
  s->army_route_length = 6; // as the editor numbers the routes when it writes the map
  s->enemy_route_length = 6;
  s->invasion_type[0] = INVASION_TYPE_DISTANT_BATTLE;
  s->invasion_year[0] = 1;
  s->invasion_month[0] = 0;
  s->invasion_amount[0] = enemy_strength;
  writeFile(dir / "battle.map", map.data(), map.size());
  return true;
}

} // namespace qzt
