// save_after.cpp: what a loaded game rebuilds because a saved game does not store it: the
// empire, the map geometry and view, the passability grids, the road network labels and the
// walker flood from the entry, and the interface state of a game. Nothing of it changes a
// stored value but the ambient sound channels (timed by the clock of the run that saved them,
// so set up afresh) or takes an action that only a tick takes, so the game goes on as if never
// saved.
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

#include <cstring>
#include <iterator>

namespace {

void saveLoadEmpire() {
  empire_index = scenario_active.empire_index;
  empLoad(settings.custom_play != 0 ? 1 : 0);
}

// The steps of the legions' and the enemy's routes are numbered in the empire just read; the
// lengths of the two routes stay the saved scenario's, which the battle under way counts on.
void saveNumberArmyRoutes() {
  const uint8_t army = scenario_active.army_route_length, enemy = scenario_active.enemy_route_length;
  milNumberRomanRoute(1);
  milNumberEnemyRoute(1);
  scenario_active.army_route_length = army;
  scenario_active.enemy_route_length = enemy;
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

// The road network labels of the map, which the file does not hold. The list of the largest
// networks in the city record is the file's: the week's labelling wrote it, and the grid agrees
// with it unless roads changed since.
void saveLabelRoadNetworks() {
  city_record& c = cityPlayed();
  city_road_network kept[std::size(c.road_networks)];
  std::memcpy(kept, c.road_networks, sizeof(kept));
  mapLabelRoadNetworks();
  std::memcpy(c.road_networks, kept, sizeof(kept));
}

// The walker flood from the entry that the week's road access job leaves behind; the buildings'
// road access itself is stored, and only that job counts the houses cut off and acts on them.
void saveFloodFromEntry() {
  const city_record& c = cityPlayed();
  routeFloodWalker(c.entry_x, c.entry_y, -1, -1);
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
    {"milNumberRomanRoute(1), milNumberEnemyRoute(1)", saveNumberArmyRoutes},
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
    {"mapLabelRoadNetworks (the grid)", saveLabelRoadNetworks},
    {"routeFloodWalker from the entry", saveFloodFromEntry},
    {"storeListGranariesWithFood", storeListGranariesWithFood},
    {"popRestoreHouseList", popRestoreHouseList},
    {"sideUpdateBuildAvailability", sideUpdateBuildAvailability},
    {"sideUpdateBuildButtons", sideUpdateBuildButtons},
    {"msgResetProblemCycle", msgResetProblemCycle},
    {"ambInit", ambInit},
    {"ambMusicReset", ambMusicReset},
    {"undo_valid = 0, map_style = 0", saveInterfaceState},
    {"briefing scenario started = 1", [] { briefing_mission_started = 1; }},
    {"gfxLoadClimate(climate)", [] { gfxLoadClimate(scenario_active.climate); }},
    {"gfxLoadEnemySet(enemy_set)", [] { gfxLoadEnemySet(scenario_active.enemy_set); }},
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
