// scn_start.cpp: starting a game: the reset of all game state, loading a scenario's map for
// play, the scenario's start values and the governor of a custom scenario.
#include "sim/scn.h"

#include "editor/ed.h"
#include "engine/file.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "map/map_terrain.h"
#include "map/des.h"
#include "map/route.h"
#include "sim/career.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/event.h"
#include "sim/msg.h"
#include "sim/save.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "sim/sim.h"
#include "ui/dbg.h"
#include "ui/side.h"
#include "ui/side_build.h"
#include "ui/ui_input.h"
#include "ui/warn.h"
#include "view/amb.h"
#include "view/anim.h"
#include "view/view.h"

#include <cstdio>
#include <cstring>

// The settings' difficulty, held to 0..4 (the settings file may hold anything).
static int scnDifficulty() {
  int32_t d = settings.difficulty;
  return d < 0 ? 0 : d >= SCN_DIFFICULTIES ? SCN_DIFFICULTIES - 1 : d;
}

// name + ".map", with any extension of name replaced.
static void scnMapFileName(const char* name, char* out, size_t capacity) {
  char base[FILE_PATH_MAX];
  std::snprintf(base, sizeof(base), "%s", name ? name : "");
  char* dot = std::strrchr(base, '.');
  if (dot && !std::strchr(dot, '\\') && !std::strchr(dot, '/'))
    *dot = 0;
  std::snprintf(out, capacity, "%s.map", base);
}

int scnFileExists(const char* name) {
  char file[FILE_PATH_MAX + 8];
  scnMapFileName(name, file, sizeof(file));
  return fileExists(file);
}

// ============================================================================
// The interface reset of each game
// ============================================================================

static void scnViewOrientation0() { view_orientation = 0; }
static void scnSidebarOpen() { sidebar_collapsed = 0; }
static void scnMapRotation0() { map_view.map_rotation = 0; }

static void scnCameraStart() {
  map_view.camera_x = 76;
  map_view.camera_y = 152;
}

static const sim_step scn_session_ui_steps[] = {
    {"mission_result = 0", [] { mission_result = 0; }},
    {"dbgPanelsOff", dbgPanelsOff},
    {"desBuildRingTables", mapInitRingTables},
    {"view_orientation = 0", scnViewOrientation0},
    {"viewBuildGrid(0)", [] { viewBuildGrid(0); }},
    {"sidebar_collapsed = 0", scnSidebarOpen},
    {"viewLayoutSidebar", [] { sidebar_collapsed ? viewLayoutSidebarCollapsed() : viewLayoutSidebarExpanded(); }},
    {"scnCameraStart", scnCameraStart},
    {"map_view.map_rotation = 0", scnMapRotation0},
    {"viewClampCamera", [] { viewClampCamera(); }},
    {"utilRandomInit", utilRandomInit},
    {"uiInputDefineFields", uiInputDefineFields},
    {"warnResetSlots", warnResetSlots},
};

void scnResetSessionUi() { simRunSteps(scn_session_ui_steps); }

// ============================================================================
// Loading a map for play
// ============================================================================

// In the editor the map flags show the points instead (the flags of play would mark the map).
static void scnPlaceFlags() {
  if (!editor_mode)
    mapPlaceEntryExitFlags(0);
}

static void scnMapViewFromScenario() {
  map_view.map_width = scenario_edit.map_width;
  map_view.map_height = scenario_edit.map_height;
  map_view.map_start = scenario_edit.map_start;
  map_view.map_row_skip = scenario_edit.map_row_skip;
}

// After the grids are read: the derived images, flags, natives, camera and passability.
static const sim_step scn_map_setup_steps[] = {
    {"mapUpdateElevationImages(whole map)", [] { mapUpdateElevationImages(0, 0, map_view.map_width - 1, map_view.map_height - 1); }},
    {"mapUpdateWaterImages(whole map)", [] { mapUpdateWaterImages(0, 0, map_view.map_width - 1, map_view.map_height - 1); }},
    {"mapUpdateCrackImages(whole map)", [] { mapUpdateCrackImages(0, 0, map_view.map_width - 1, map_view.map_height - 1); }},
    {"mapUpdateRockImages", mapUpdateRockImages},
    {"mapPlaceEntryExitFlags(0)", scnPlaceFlags},
    {"mapUpdateGrassImages(whole map)", [] { mapUpdateGrassImages(0, 0, map_view.map_width - 1, map_view.map_height - 1); }},
    {"mapUpdateMeadowImages(whole map)", [] { mapUpdateMeadowImages(0, 0, map_view.map_width - 1, map_view.map_height - 1); }},
    {"mapUpdateRoadImages", mapUpdateRoadImages},
    {"mapUpdatePlazaImages(whole map)", [] { mapUpdatePlazaImages(0, 0, map_view.map_width - 1, map_view.map_height - 1, 1); }},
    {"mapUpdateWallImages", mapUpdateWallImages},
    {"mapUpdateAqueductImages(whole map)", [] { mapUpdateAqueductImages(0, 0, map_view.map_width - 1, map_view.map_height - 1, 0); }},
    {"milNativesInit", milNativesInit},
    {"viewClampCamera", [] { viewClampCamera(); }},
    {"routeBuildWalkerGrid", routeBuildWalkerGrid},
    {"routeBuildWaterGrid", routeBuildWaterGrid},
    {"routeBuildLandGrid", routeBuildLandGrid},
    {"routeBuildWallGrid", routeBuildWallGrid},
};

// Puts a checked map file into the game: the grids, scenario_edit and the map view.
static void scnLoadMapApply(const save_map_image* image) {
  mapClearGrids();
  saveApplyMapImage(image);
  empire_index = scenario_edit.empire_index;
  empLoad(1);
  static const sim_step after_read[] = {
      {"tradeNormaliseAmountLevels", tradeNormaliseAmountLevels},
  };
  simRunSteps(after_read);
  scnMapViewFromScenario();
  mapMarkOutsideArea(); // a file's outside cells may hold anything; they are outside all the same
  static const sim_step bind_view[] = {
      {"uiInputDefineScenarioFields", uiInputDefineScenarioFields},
      {"viewBuildGrid", [] { viewBuildGrid(view_orientation); }},
  };
  simRunSteps(bind_view);
}

static save_map_image scn_image; // the map file being started, read and checked in full first

int scnLoadMap() {
  char file[FILE_PATH_MAX + 8];
  scnMapFileName(scenario_file_name, file, sizeof(file));
  if (!saveLoadMapImage(file, &scn_image))
    return 0;
  scnLoadMapApply(&scn_image);
  simRunSteps(scn_map_setup_steps);
  return 1;
}

// ============================================================================
// The start of play
// ============================================================================

static void scnSetEntryAndExit() {
  scenario& s = scenario_active;
  city_record& c = cityPlayed();
  if (s.entry_point.x == -1 || s.entry_point.y == -1) {
    s.entry_point.x = (int16_t)(s.map_width - 1);
    s.entry_point.y = (int16_t)(s.map_height / 2);
  }
  c.entry_x = (uint8_t)s.entry_point.x;
  c.entry_y = (uint8_t)s.entry_point.y;
  c.entry_grid_offset = (int16_t)(s.map_start + s.entry_point.x + 162 * s.entry_point.y);
  if (s.exit_point.x == -1 || s.exit_point.y == -1)
    s.exit_point = s.entry_point;
  c.exit_x = (uint8_t)s.exit_point.x;
  c.exit_y = (uint8_t)s.exit_point.y;
  c.exit_grid_offset = (int16_t)(s.map_start + s.exit_point.x + 162 * s.exit_point.y);
}

static void scnSetFunds() {
  city_record& c = cityPlayed();
  int64_t funds = (int64_t)scenario_active.funds * difficulty_percent[scnDifficulty()] / 100;
  c.treasury = funds > INT32_MAX ? INT32_MAX : funds < INT32_MIN ? INT32_MIN : (int32_t)funds;
  c.ledger_balance_last_year = scenario_active.funds;
}

static void scnSetMissionEndYear() {
  const scenario& s = scenario_active;
  int32_t years = s.time_limit_enabled ? s.time_limit_years : s.survival_enabled ? s.survival_years : 1000000;
  mission_end_year = scnYearAfter(s.start_year, years);
}

// The seagulls, herds and flotsam at the river entry; river traffic only with both river points.
static void scnCreateAmbient() {
  const scenario& s = scenario_active;
  int river = s.river_entry.x != -1 && s.river_entry.y != -1 && s.river_exit.x != -1 && s.river_exit.y != -1;
  figCreateAmbient(s.river_entry.x, s.river_entry.y, river);
}

// After the map: the start values of the city, the events, the empire and the graphics.
static void scnBeginPlay() {
  static const sim_step river_and_routes[] = {
      {"figCreateAmbient(river entry)", scnCreateAmbient},
      {"routeBuildWalkerGrid", routeBuildWalkerGrid},
      {"routeBuildWaterGrid", routeBuildWaterGrid},
      {"routeBuildLandGrid", routeBuildLandGrid},
      {"routeBuildWallGrid", routeBuildWallGrid},
  };
  simRunSteps(river_and_routes);
  scnSetEntryAndExit();
  scnSetFunds();
  year = scenario_active.start_year;
  eventInitScenario();
  scnSetMissionEndYear();
  empire_index = scenario_active.empire_index;
  empLoad(1);
  static const sim_step empire_steps[] = {
      {"tradeResetPrices", tradeResetPrices},
      // The empire was read again: its amount levels as the map's reading normalised them.
      {"tradeNormaliseAmountLevels", tradeNormaliseAmountLevels},
      {"empBuildCities", empBuildCities},
      {"tradeClearTraders", tradeClearTraders},
      {"milInvasionWarningsInit", milInvasionWarningsInit},
      {"milFindBattleCity", milFindBattleCity},
      {"empFindBattleCity", empFindBattleCity},
      {"eventRequestsPickMonths", eventRequestsPickMonths},
      {"eventInitDemandMonths", eventInitDemandMonths},
      {"eventInitPriceMonths", eventInitPriceMonths},
      {"empTakeHeaderScroll", empTakeHeaderScroll},
  };
  simRunSteps(empire_steps);
  simRunSteps(sim_build_menu_refresh_steps, sim_build_menu_refresh_step_count);
  static const sim_step graphics_steps[] = {
      {"gfxLoadClimate(climate)", [] { gfxLoadClimate(scenario_active.climate); }},
      {"gfxLoadEnemySet(enemy_set)", [] { gfxLoadEnemySet(scenario_active.enemy_set); }},
  };
  simRunSteps(graphics_steps);
}

static void scnCopyName(const char* name) {
  std::snprintf(scenario_file_name, sizeof(scenario_file_name), "%s", name ? name : "");
  char* dot = std::strrchr(scenario_file_name, '.');
  if (dot && !std::strchr(dot, '\\') && !std::strchr(dot, '/'))
    *dot = 0;
}

// scnStart on a map file already read and checked.
static void scnStartFromImage(const char* name, const save_map_image* image) {
  city_index = CITY_PLAYED;
  scnCopyName(name);
  scnLoadMapApply(image);
  // The flags and the other derived state are built from the scenario being started.
  std::memcpy(&scenario_active, &scenario_edit, sizeof(scenario_active));
  simRunSteps(scn_map_setup_steps);
  scnBeginPlay();
}

int scnStart(const char* name) {
  char file[FILE_PATH_MAX + 8];
  scnMapFileName(name, file, sizeof(file));
  if (!saveLoadMapImage(file, &scn_image))
    return 0;
  scnStartFromImage(name, &scn_image);
  return 1;
}

// ============================================================================
// A new game
// ============================================================================

static void scnPlayedFlags() {
  city_index = CITY_PLAYED;
  city_record& c = cityPlayed();
  c.in_use = 1;
  c.played_flag = 1;
}

// Every reset of a new game before the scenario starts.
static void scnResetGame() {
  static const sim_step first_steps[] = {
      {"mission_result = 0, forced_win = 0", [] { mission_result = 0, forced_win = 0; }},
      {"construction_type = 0", [] { construction_type = 0; }},
  };
  simRunSteps(first_steps);
  cityInit();
  scnPlayedFlags();
  static const sim_step reset_steps[] = {
      {"msgClearAll", msgClearAll},
      {"scnResetSessionUi", scnResetSessionUi},
      {"animTimersReset", animTimersReset},
      {"ambInit", ambInit},
      {"ambMusicReset", ambMusicReset},
      {"sideEnableAllBuildItems", sideEnableAllBuildItems},
      {"bldClearAll", bldClearAll},
      {"storeClearSettings", storeClearSettings},
      {"figClearAll", figClearAll},
      // The creation counter starts afresh too: a new game does not depend on the one before.
      {"figure_serial = 0", [] { figure_serial = 0; }},
      {"formArmyTrackingReset", formArmyTrackingReset},
      {"figNamesInit", figNamesInit},
      {"formClearAll", formClearAll},
      {"figRoutesClear", figRoutesClear},
      {"routeResetCounters", routeResetCounters},
      {"simResetCalendar", simResetCalendar},
      {"saveClearHeld", saveClearHeld},
  };
  simRunSteps(reset_steps);
}

// After the scenario started: the played flags once more and the game's name block.
static void scnFinishGame() {
  scnPlayedFlags();
  city_reserved_bytes[1] = 1;
  static const sim_step last_steps[] = {
      {"saveCopyPlayerName", saveCopyPlayerName},
      {"empFindBattleCity", empFindBattleCity},
  };
  simRunSteps(last_steps);
}

int scnInitGame(const char* name) {
  char file[FILE_PATH_MAX + 8];
  scnMapFileName(name, file, sizeof(file));
  if (!saveLoadMapImage(file, &scn_image))
    return 0;
  scnResetGame();
  scnStartFromImage(name, &scn_image);
  scnFinishGame();
  return 1;
}

void scnInitBlankGame(int size_class) {
  scnResetGame();
  city_index = CITY_PLAYED;
  scnNewBlank(size_class);
  std::memcpy(&scenario_active, &scenario_edit, sizeof(scenario_active));
  scnBeginPlay();
  scnFinishGame();
}

// ============================================================================
// The governor: a career mission or a custom scenario
// ============================================================================

// The career values back after a game was started or loaded, and the governor's favour,
// savings, rank and salary from them (a custom scenario's governor has no savings and the
// scenario's rank); then the tutorial steps by the career rank.
static void scnSetGovernor(int32_t saved_mission_id, int32_t saved_rank) {
  const int career = settings.custom_play == 0;
  settings.career_mission_id = saved_mission_id;
  settings.career_rank = saved_rank;
  settings.career_favour = start_favour_by_difficulty[scnDifficulty()];
  int32_t rank_slot = settings.career_rank < 0 ? 0 : settings.career_rank > 99 ? 99 : settings.career_rank;
  settings.career_savings = settings.career_mission_savings[rank_slot];
  city_record& c = cityPlayed();
  c.rating_favour = settings.career_favour;
  c.personal_savings = settings.career_savings;
  c.rank = settings.career_rank;
  c.salary_rank = settings.career_rank;
  if (!career) {
    c.personal_savings = 0;
    c.rank = scenario_active.custom_rank;
    c.salary_rank = scenario_active.custom_rank;
  }
  if (c.salary_rank > SCN_RANK_MAX)
    c.salary_rank = SCN_RANK_MAX;
  if (c.salary_rank < 0)
    c.salary_rank = 0;
  c.salary_amount = salary_by_rank[c.salary_rank];
  // Every step of the first missions counts as done, but in the career missions that teach
  // them (a custom scenario never runs the tutorial, whatever the player's career rank).
  tutorial_first_fire = 1;
  tutorial_first_riot = 1;
  tutorial_first_collapse = 1;
  tutorial_goal_reached = 1;
  tutorial_granary_filled = 1;
  tutorial_population_250 = 1;
  tutorial_population_450 = 1;
  tutorial_goods_stored = 1;
  tutorial_first_plague = 1;
  c.tutorial_fire_noted = 1;
  c.tutorial_plague_noted = 1;
  if (career && settings.career_rank == 0) {
    tutorial_first_fire = 0;
    tutorial_first_riot = 0;
    tutorial_first_collapse = 0;
    tutorial_goal_reached = 0;
    tutorial_granary_filled = 0;
    tutorial_population_250 = 0;
    tutorial_population_450 = 0;
    tutorial_goods_stored = 0;
    tutorial_goods_stored_year = 0;
    c.tutorial_fire_noted = 0;
    settings.career_mission_savings[0] = 0;
    settings.career_savings = 0;
    c.personal_savings = 0;
    settings.career_rank = 0;
  } else if (career && settings.career_rank == 1) {
    tutorial_granary_filled = 0;
    tutorial_population_250 = 0;
    tutorial_population_450 = 0;
    tutorial_goods_stored = 0;
    tutorial_goods_stored_year = 0;
  } else if (career && settings.career_rank == 2) {
    tutorial_first_plague = 0;
    c.tutorial_plague_noted = 0;
  }
  simRunSteps(sim_build_menu_refresh_steps, sim_build_menu_refresh_step_count);
  msgClearAll();
  if (career) {
    c.rating_favour = settings.career_favour;
    c.personal_savings = settings.career_savings;
    c.rank = settings.career_rank;
  }
}

// A career mission from the first mission pack that holds career_mission_id. The pack's game
// brings career rows of its own; the player's savings by rank and the game type are kept.
static int scnLoadCareerMission() {
  int32_t savings[100];
  std::memcpy(savings, settings.career_mission_savings, sizeof(savings));
  const int32_t game = settings.custom_play;
  saveCopyPlayerName();
  int loaded = 0;
  for (int32_t pack = 0; pack < SAVE_MISSION_PACKS && !loaded; pack++)
    loaded = saveLoadCareerMission(pack);
  if (!loaded) {
    logWrite("ERR:No mission pack holds the mission", nullptr, settings.career_mission_id + 1);
    return 0;
  }
  std::memcpy(settings.career_mission_savings, savings, sizeof(savings));
  settings.custom_play = game;
  city_record& c = cityPlayed();
  int64_t t = (int64_t)c.treasury * difficulty_percent[scnDifficulty()] / 100;
  c.treasury = t > INT32_MAX ? INT32_MAX : t < INT32_MIN ? INT32_MIN : (int32_t)t;
  saveCopyPlayerName();
  return 1;
}

int scnStartMission(const char* name) {
  const int32_t mission_id = settings.career_mission_id;
  const int32_t rank = settings.career_rank;
  if (settings.custom_play == 0) {
    // The mission's game brings its own camera bookmarks.
    if (!scnLoadCareerMission())
      return 0;
  } else {
    // A map that cannot be read starts nothing and leaves the caller's window as it is: the
    // scenario list stays open with the loader's log line.
    if (!scnInitGame(name))
      return 0;
    // Cleared once the start is certain, so a failed start changes nothing.
    viewClearBookmarks();
  }
  scnSetGovernor(mission_id, rank);
  return 1;
}

int scnStartBlankMission(int size_class) {
  const int32_t mission_id = settings.career_mission_id;
  const int32_t rank = settings.career_rank;
  scnInitBlankGame(size_class);
  scnSetGovernor(mission_id, rank);
  return 1;
}
