// qzsim_military.cpp: the runner's report of the military: soldiers and enemies on the map, the
// legions and the invading armies.
#include "sim/qzsim.h"

#include <cstdio>

#include "figures/fig.h"
#include "figures/form.h"
#include "figures/mil.h"

void qzsimMilitaryResults(std::string* out) {
  int32_t soldiers = 0, enemies = 0, dying = 0;
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    const figure& f = figures[id];
    if (f.state != FIGURE_STATE_ALIVE)
      continue;
    int soldier = f.type >= FIGURE_FORT_JAVELIN && f.type <= FIGURE_FORT_LEGIONARY;
    int enemy = f.type >= FIGURE_ENEMY_FIRST && f.type <= FIGURE_ENEMY_LAST;
    if (!soldier && !enemy)
      continue;
    // A dying figure still has the alive state, so this test comes first: a dying legionary adds
    // one to dying and nothing to soldiers.
    if (f.action == FIGURE_ACTION_DYING)
      dying++;
    else if (soldier)
      soldiers++;
    else
      enemies++;
  }
  char text[256];
  std::snprintf(text, sizeof(text),
                ", \"military\": {\"soldiers\": %d, \"enemies\": %d, \"dying\": %d, \"invasions\": %d, "
                "\"legions\": [",
                soldiers, enemies, dying, invasion_counter);
  *out += text;
  const char* sep = "";
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    const formation& f = formations[id];
    if (!f.in_use || !f.is_legion)
      continue;
    // The legion number printed is the index into formations. A script's "legion N" goes through
    // formLegionByIndex instead, so N need not equal it.
    std::snprintf(text, sizeof(text),
                  "%s{\"legion\": %d, \"type\": %d, \"members\": %d, \"morale\": %d, \"at_fort\": %d, "
                  "\"trained\": %d, \"point\": [%d, %d]}",
                  sep, id, f.figure_type, f.member_count, f.morale, f.at_fort, f.trained, f.x, f.y);
    *out += text;
    // Set only after an object is written, so skipped records leave no stray comma.
    sep = ", ";
  }
  *out += "], \"armies\": [";
  // Without this reset, a city with any legion would start the armies list with a comma, which is
  // not valid JSON.
  sep = "";
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    const formation& f = formations[id];
    // What remains after legions and herds are left out is reported as an army, including one with
    // no members while its record is in use.
    if (!f.in_use || f.is_legion || f.is_herd)
      continue;
    std::snprintf(text, sizeof(text),
                  "%s{\"formation\": %d, \"type\": %d, \"members\": %d, \"morale\": %d, \"routed\": %d, "
                  "\"wavering\": %d, \"point\": [%d, %d], \"goal\": [%d, %d]}",
                  sep, id, f.figure_type, f.member_count, f.morale, f.routed, f.wavering, f.x, f.y, f.goal_x,
                  f.goal_y);
    *out += text;
    sep = ", ";
  }
  *out += "]}";
}
