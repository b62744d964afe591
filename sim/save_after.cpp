// save_after.cpp: what a loaded game rebuilds because a saved game does not store it: the
// empire, the map geometry and view, the passability grids, road networks and access, and the
// interface state of a game.
#include "sim/save.h"

#include "engine/gfx_image.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_road.h"
#include "map/map_terrain.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/msg.h"
#include "sim/pop.h"
#include "sim/store.h"
#include "ui/front.h"
#include "ui/side_build.h"
#include "view/amb.h"
#include "view/ovl.h"
#include "view/view.h"

namespace {

void saveLoadEmpire() {
  empire_index = scenario_active.empire_index;
  empLoad(settings.custom_play != 0 ? 1 : 0);
}

void saveMapGeometry() {
  map_view.map_width = scenario_active.map_width;
  map_view.map_height = scenario_active.map_height;
  map_view.map_start = scenario_active.map_start;
  map_view.map_row_skip = scenario_active.map_row_skip;
}

void saveViewOrientation() {
  if (view_orientation < 0 || view_orientation > 6)
    view_orientation = 0;
  map_view.map_rotation = view_orientation;
}

void saveInterfaceState() {
  undo_valid = 0;
  map_style = 0;
  map_style_previous = 0;
}

// The played city's one-time tutorial messages do not come again.
void saveTutorialNotes() {
  city_record& c = cityPlayed();
  c.tutorial_fire_noted = 1;
  c.tutorial_plague_noted = 1;
}

void saveMessageListReset() {
  message_list_scroll = 0;
  message_list_scroll_max = 0;
  settings.paused = 0;
}

static void saveBuildViewGrid() { viewBuildGrid(view_orientation); }
static void saveClampCamera() { viewClampCamera(); }

const sim_step save_after_load_steps[] = {
    {"utilRandomRestore", utilRandomRestore},
    {"empLoad(game_type != 0)", saveLoadEmpire},
    {"milNumberRomanRoute(1)", [] { milNumberRomanRoute(1); }},
    {"milNumberEnemyRoute(1)", [] { milNumberEnemyRoute(1); }},
    {"map geometry from scenario_active", saveMapGeometry},
    {"view_orientation within 0..6", saveViewOrientation},
    {"viewBuildGrid(view_orientation, 1)", saveBuildViewGrid},
    {"viewClampCamera", saveClampCamera},
    {"routeClearWalkerGrid", routeClearWalkerGrid},
    {"routeBuildWalkerGrid", routeBuildWalkerGrid},
    {"routeBuildWaterGrid", routeBuildWaterGrid},
    {"routeBuildLandGrid", routeBuildLandGrid},
    {"routeBuildWallGrid", routeBuildWallGrid},
    {"bldUpdateOrientedImages", bldUpdateOrientedImages},
    {"figRoutesValidate", figRoutesValidate},
    {"mapLabelRoadNetworks", mapLabelRoadNetworks},
    {"mapUpdateRoadAccess", mapUpdateRoadAccess},
    {"storeListGranariesWithFood", storeListGranariesWithFood},
    {"popRestoreHouseList", popRestoreHouseList},
    {"sideUpdateBuildAvailability", sideUpdateBuildAvailability},
    {"sideUpdateBuildButtons", sideUpdateBuildButtons},
    {"msgResetProblemCycle", msgResetProblemCycle},
    {"ambInit", simStepPending},
    {"ambMusicReset", ambMusicReset},
    {"undo_valid = 0, map_style = 0", saveInterfaceState},
    {"briefing scenario started = 1", [] { briefing_mission_started = 1; }},
    {"tutorial notes = 1", saveTutorialNotes},
    {"gfxLoadClimate(climate)", [] { gfxLoadClimate(scenario_active.climate); }},
    {"gfxLoadEnemySet(enemy_set)", [] { gfxLoadEnemySet(scenario_active.enemy_set); }},
    {"empFindBattleCity", empFindBattleCity},
    {"mapSetParksFromImages", mapSetParksFromImages},
    {"message list scroll reset, paused = 0", saveMessageListReset},
};

} // namespace

void saveAfterLoad() {
  // The rebuild's floods are no routing of the game: the counters keep the file's values.
  const int32_t kept_routings = routings, kept_routings_land = routings_land;
  simRunSteps(save_after_load_steps);
  routings = kept_routings;
  routings_land = kept_routings_land;
}
