// mil_fixture.h: maps for the military tests: the figure fixture with the formations, army
// tracking, invasion state and danger map cleared; legions, soldiers and armies placed as the
// cases need, and the messages the military posts recorded.
#pragma once

#include <cstring>
#include <vector>

#include "editor/ed.h"
#include "engine/sys_settings.h"
#include "fig_fixture.h"
#include "figures/fig_local.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "sim/event.h"
#include "sim/msg.h"
#include "sim/scn.h"

namespace qzt {

struct posted_message {
  int32_t type, param1, param2;
  bool operator==(const posted_message&) const = default;
};
inline std::vector<posted_message> mil_messages;
inline void milRecordMessage(int32_t type, int32_t param1, int32_t param2) { mil_messages.push_back({type, param1, param2}); }

// The types of the messages posted since the fixture was reset.
inline std::vector<int32_t> postedTypes() {
  std::vector<int32_t> types;
  for (const posted_message& m : mil_messages)
    types.push_back(m.type);
  return types;
}

// A size x size map as figFixtureReset makes it, with no formations, no invasion, no warnings,
// no danger, difficulty 3 (full-size invasions), no invasion points and messages recorded.
inline void milFixtureReset(int size) {
  figFixtureReset(size);
  formClearAll();
  std::memset(&army_tracking, 0, sizeof(army_tracking));
  formArmyTrackingReset();
  std::memset(invasion_warnings, 0, sizeof(invasion_warnings));
  invasion_counter = 0;
  invasion_path_next = invasion_path_count = 0;
  std::memset(map_danger, 0, sizeof(map_danger));
  std::memset(empire_objects, 0, sizeof(empire_objects));
  difficulty = 3;
  editor_mode = 0;
  career_mission_id = 0;
  revolt_state = 0;
  message_popup_wanted = 0;
  scenario& s = scenario_active;
  for (int i = 0; i < SCN_INVASION_POINTS; i++)
    s.invasion_points.x[i] = s.invasion_points.y[i] = -1;
  s.entry_point = {0, static_cast<int16_t>(size / 2)};
  s.exit_point = {static_cast<int16_t>(size - 1), static_cast<int16_t>(size / 2)};
  mil_messages.clear();
  mil_message_trace = milRecordMessage;
}

// Places the units up front so the walking step offers no melee: a figure of the type on (x, y)
// with its action, in the formation.
inline int32_t milFigure(int type, int x, int y, int action, int formation = 0) {
  int32_t id = figCreate(type >= FIGURE_ENEMY_FIRST && type <= FIGURE_ENEMY_LAST ? 0 : 1, type, x, y, 0);
  figure& f = figures[id];
  f.action = static_cast<uint8_t>(action);
  f.formation = static_cast<int16_t>(formation);
  if (type >= FIGURE_ENEMY_FIRST && type <= FIGURE_ENEMY_LAST)
    f.friendly = 0;
  return id;
}

// A fort of records only: the building with the soldier type and its legion (no footprint).
inline int32_t milLegion(int soldier_type, int x, int y) {
  int32_t fort = bldCreate(1, BUILDING_FORT, x, y);
  buildings[fort].alive = BUILDING_STATE_IN_USE;
  buildings[fort].sub_type = static_cast<int16_t>(soldier_type);
  int32_t id = formCreateLegion(fort);
  buildings[fort].formation_id = static_cast<int16_t>(id);
  formations[id].member_max = FORMATION_MEMBERS;
  return id;
}

// n soldiers of the legion standing at the legion's point in action (their formation's members
// after the recount).
inline std::vector<int32_t> milSoldiers(int32_t legion, int n, int action) {
  std::vector<int32_t> ids;
  const formation& f = formations[legion];
  for (int i = 0; i < n; i++)
    ids.push_back(milFigure(f.figure_type, f.x, f.y, action, legion));
  formRecountAll();
  return ids;
}

// An army formation of n soldiers of the type at (x, y) in action 151, visible, of the invasion
// slot and enemy kind.
inline int32_t milArmy(int type, int n, int x, int y, int layout = LAYOUT_LINE_X, int slot = 0, int kind = 0) {
  int32_t id = formCreateArmy(type, layout, 0, x, y);
  formation& f = formations[id];
  f.invasion_slot = static_cast<uint8_t>(slot);
  f.enemy_kind = static_cast<uint8_t>(kind);
  for (int i = 0; i < n; i++)
    milFigure(type, x, y, FIGURE_ACTION_ENEMY_WAITING, id);
  formRecountAll();
  return id;
}

// Runs the figure pass n times (the tick job of the simulation left out).
inline void milRunFigures(int n) {
  for (int i = 0; i < n; i++)
    figUpdateAll();
}

} // namespace qzt
