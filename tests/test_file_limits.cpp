// test_file_limits.cpp: every value of the settings files ("qz.inf", "qzmap.inf",
// "Vorlan3.ini"), of the building model and of the map files swept through its limits: a
// value the game never keeps falls back or is refused with one line, and what is taken keeps
// the start-up, the main menu and a running city sound (under the sanitizers a signed
// overflow stops the run).
#include <gtest/gtest.h>

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/sys_settings.h"
#include "map/bld.h"
#include "map/model.h"
#include "qz_test.h"
#include "save_fixture.h"
#include "sim/city.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim/save_local.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim_fixture.h"
#include "town_script.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using namespace savet;

// One field of a record on disk: its offset, the width of one element and the elements.
struct file_field {
  const char* name;
  size_t offset;
  int width;
  int count;
};

// A field's values of the sweep: a byte 0 too, as a missing flag or letter.
std::vector<int64_t> limitsOf(int width) {
  std::vector<int64_t> v = sweepLimits(width);
  if (width == 1)
    v.insert(v.begin(), 0);
  return v;
}

void putField(uint8_t* record, const file_field& f, int64_t v) {
  for (int e = 0; e < f.count; e++)
    for (int i = 0; i < f.width; i++)
      record[f.offset + (size_t)e * f.width + i] = (uint8_t)((uint64_t)v >> (8 * i));
}

#define SETTINGS_FIELD(f)                                                                                          \
  file_field {                                                                                                     \
    #f, offsetof(settings_record, f), (int)sizeof(std::remove_all_extents_t<decltype(settings_record::f)>),      \
        (int)(sizeof(settings_record::f) / sizeof(std::remove_all_extents_t<decltype(settings_record::f)>))       \
  }
const file_field settings_fields[] = {
    SETTINGS_FIELD(colour_depth),     SETTINGS_FIELD(fullscreen),        SETTINGS_FIELD(paused),
    SETTINGS_FIELD(reserved_09),      SETTINGS_FIELD(cd_drive),          SETTINGS_FIELD(effects_on),
    SETTINGS_FIELD(music_on),         SETTINGS_FIELD(speech_on),         SETTINGS_FIELD(reserved_0e),
    SETTINGS_FIELD(resolution),       SETTINGS_FIELD(game_speed),        SETTINGS_FIELD(scroll_speed),
    SETTINGS_FIELD(player_name),      SETTINGS_FIELD(debug_grid),        SETTINGS_FIELD(reserved_40),
    SETTINGS_FIELD(last_advisor),     SETTINGS_FIELD(career_mission_id), SETTINGS_FIELD(tooltip_level),
    SETTINGS_FIELD(career_favour),    SETTINGS_FIELD(career_savings),    SETTINGS_FIELD(career_rank),
    SETTINGS_FIELD(custom_play),      SETTINGS_FIELD(city_sounds_on),    SETTINGS_FIELD(warnings_on),
    SETTINGS_FIELD(autosave_monthly), SETTINGS_FIELD(options_item_flag), SETTINGS_FIELD(effects_volume),
    SETTINGS_FIELD(music_volume),     SETTINGS_FIELD(speech_volume),     SETTINGS_FIELD(city_sounds_volume),
    SETTINGS_FIELD(reserved_7c),      SETTINGS_FIELD(ram_mb),            SETTINGS_FIELD(reserved_84),
    SETTINGS_FIELD(reserved_88),      SETTINGS_FIELD(confirmed_resolution), SETTINGS_FIELD(reserved_90),
    SETTINGS_FIELD(career_mission_savings), SETTINGS_FIELD(victory_video_toggle), SETTINGS_FIELD(difficulty),
    SETTINGS_FIELD(gods_enabled),
};
#undef SETTINGS_FIELD

#define VIEW_FIELD(f) file_field{#f, offsetof(map_view_state, f), 4, 1}
const file_field map_view_fields[] = {
    VIEW_FIELD(map_template), VIEW_FIELD(camera_x),  VIEW_FIELD(camera_y),     VIEW_FIELD(over_ptr),
    VIEW_FIELD(over_x),       VIEW_FIELD(over_y),    VIEW_FIELD(map_width),    VIEW_FIELD(map_height),
    VIEW_FIELD(map_start),    VIEW_FIELD(map_row_skip), VIEW_FIELD(map_rotation), VIEW_FIELD(drag_over_ptr),
};
#undef VIEW_FIELD

// The files one start of the program finds besides the data set.
struct start_files {
  std::string what;
  std::vector<uint8_t> settings; // "qz.inf", none when empty
  std::vector<uint8_t> map_view; // "qzmap.inf"
  std::string ini;               // "Vorlan3.ini"
};

// The defaults the program writes, as files to spoil.
std::vector<uint8_t> defaultSettingsFile() {
  settings_record s;
  sysSettingsDefaults(&s);
  std::vector<uint8_t> b(SETTINGS_FILE_SIZE);
  sysSettingsEncode(&s, b.data());
  return b;
}
std::vector<uint8_t> playedMapViewFile() {
  map_view_state v = {};
  v.camera_x = 73;
  v.camera_y = 126;
  v.map_width = v.map_height = 60;
  v.map_start = 8313;
  v.map_row_skip = 102;
  v.map_rotation = 2;
  std::vector<uint8_t> b(MAP_VIEW_FILE_SIZE);
  sysMapViewEncode(&v, b.data());
  return b;
}

std::vector<start_files> settingsCases() {
  std::vector<start_files> out;
  const std::vector<uint8_t> settings = defaultSettingsFile(), view = playedMapViewFile();
  const std::string ini = "RAM=64\nCDDrive=D\n";
  for (const file_field& f : settings_fields)
    for (int64_t v : limitsOf(f.width)) {
      start_files c{std::string("qz.inf ") + f.name + " = " + std::to_string(v), settings, view, ini};
      putField(c.settings.data(), f, v);
      out.push_back(c);
    }
  for (const file_field& f : map_view_fields)
    for (int64_t v : limitsOf(f.width)) {
      start_files c{std::string("qzmap.inf ") + f.name + " = " + std::to_string(v), settings, view, ini};
      putField(c.map_view.data(), f, v);
      out.push_back(c);
    }
  for (const char* text : {"RAM=-2147483648\n", "RAM=2147483647\n", "RAM=99999999999999999999\n", "RAM=-1\n",
                           "RAM=\n", "CDDrive=\xff\n", "CDDrive=\x80\n", "CDDrive=\n", "=\n", ""})
    out.push_back({std::string("Vorlan3.ini ") + text, settings, view, text});
  return out;
}

// A folder for one start: the data set's files linked, the case's settings files written.
void prepareStartFolder(const qzt::fs::path& dir, const start_files& c) {
  qzt::fs::create_directories(dir);
  for (const auto& e : qzt::fs::directory_iterator(qzt::fs::path(QZ_BIN_DIR) / "kitdata")) {
    qzt::fs::path link = dir / e.path().filename();
    if (!qzt::fs::exists(qzt::fs::symlink_status(link)))
      qzt::fs::create_symlink(e.path(), link);
  }
  for (const char* name : {"qz.inf", "qzmap.inf", "Vorlan3.ini", "status.txt"})
    qzt::fs::remove(dir / name);
  if (!c.settings.empty())
    qzt::writeFile(dir / "qz.inf", c.settings.data(), c.settings.size());
  if (!c.map_view.empty())
    qzt::writeFile(dir / "qzmap.inf", c.map_view.data(), c.map_view.size());
  if (!c.ini.empty())
    qzt::writeText(dir / "Vorlan3.ini", c.ini);
}

// The program started headless with each case's settings files, eight at a time: past the
// three videos into the main menu, until the window closes. Every start ends normally.
TEST(FileLimits, SettingsFilesAtTheirLimitsStartTheGameAndReachTheMenu) {
  qzt::ScratchDir scratch("qz-settings-limits");
  qzt::writeText(scratch / "skip.txt", "50 key ESC\n120 key ESC\n200 key ESC\n260 click 320 240\n");
  const std::vector<start_files> cases = settingsCases();
  constexpr size_t SLOTS = 8;
  struct running {
    int pid = -1;
    size_t index = 0;
  } slots[SLOTS];
  auto finish = [&](running& r) {
    int status = 0;
    waitpid(r.pid, &status, 0);
    const qzt::fs::path dir = scratch / ("slot" + std::to_string(&r - slots));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << cases[r.index].what << ": " << qzt::readText(dir / "out.txt") << qzt::readText(dir / "status.txt");
    EXPECT_EQ(qzt::readText(dir / "out.txt").find("runtime error"), std::string::npos)
        << cases[r.index].what << ": " << qzt::readText(dir / "out.txt");
    std::string log = qzt::readText(dir / "status.txt");
    EXPECT_NE(log.find("OK :Exited Normally"), std::string::npos) << cases[r.index].what << ": " << log;
    r.pid = -1;
  };
  size_t next = 0;
  while (next < cases.size()) {
    for (size_t s = 0; s < SLOTS && next < cases.size(); s++) {
      if (slots[s].pid >= 0)
        finish(slots[s]);
      const qzt::fs::path dir = scratch / ("slot" + std::to_string(s));
      prepareStartFolder(dir, cases[next]);
      slots[s].index = next++;
      slots[s].pid = qzt::spawn({qzt::binary("qz")}, dir,
                                {{"QZ_PLATFORM", "headless"},
                                 {"QZ_FRAMES", "400"},
                                 {"QZ_SCRIPT", (scratch / "skip.txt").string()}},
                                dir / "out.txt", 120);
      ASSERT_GT(slots[s].pid, 0);
    }
  }
  for (running& r : slots)
    if (r.pid >= 0)
      finish(r);
}

// The same settings read in the test's process, then a game started on a kit map as the
// settings say (a career mission, or the custom scenario) and run; its state passes the load's
// check, so its saved game loads.
TEST(FileLimits, SettingsFilesAtTheirLimitsKeepAGameAndItsSavesSound) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  gfxSetScreenSize(800, 600);
  ASSERT_TRUE(gfxAllocScreenCopyBuffer());
  ASSERT_TRUE(modelLoad());
  for (const start_files& c : settingsCases()) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"qz.inf", "qzmap.inf", "Vorlan3.ini"})
      qzt::fs::remove(folder / name);
    if (!c.settings.empty())
      qzt::writeFile(folder / "qz.inf", c.settings.data(), c.settings.size());
    if (!c.map_view.empty())
      qzt::writeFile(folder / "qzmap.inf", c.map_view.data(), c.map_view.size());
    qzt::writeText(folder / "Vorlan3.ini", c.ini);
    sysSettingsInit();
    sysReadMapViewFile();
    if (!scnStartMission("river40"))
      continue; // a career mission the packs do not hold: nothing started
    for (int t = 0; t < sweep_ticks; t++)
      qzsimTick();
    EXPECT_TRUE(saveCheckRunningGame("the running game")) << folder.errors().back();
  }
}

// ============================================================================
// The building model
// ============================================================================

// The kit's model file with one column of one section (buildings or houses) set to v in every
// row.
std::string modelWithColumn(const std::string& kit, bool houses, int column, const std::string& v) {
  std::string out;
  bool in_houses = false, started = false;
  size_t at = 0;
  while (at < kit.size()) {
    size_t end = kit.find('\n', at);
    if (end == std::string::npos)
      end = kit.size();
    std::string line = kit.substr(at, end - at);
    at = end + 1;
    if (line.find("ALL BUILDINGS") != std::string::npos)
      started = true;
    if (line.find("ALL HOUSES") != std::string::npos)
      in_houses = true;
    if (started && in_houses == houses && !line.empty() && line[0] == '{') {
      // The values lie between the brace and the comma after the last one.
      std::vector<std::string> values;
      size_t p = 1;
      for (size_t comma; (comma = line.find(',', p)) != std::string::npos; p = comma + 1)
        values.push_back(line.substr(p, comma - p));
      if (column < (int)values.size())
        values[column] = " " + v;
      std::string row = "{";
      for (const std::string& value : values)
        row += value + ",";
      line = row + line.substr(p);
    }
    out += line + "\n";
  }
  return out;
}

// The construction script the model's costs are paid through after the ticks: lines, areas and
// buildings of several sizes over the town, and the whole map cleared.
const char* const model_constructions = "build road 0 0 59 0\n"
                                        "build wall 0 59 59 59\n"
                                        "build aqueduct 0 58 59 58\n"
                                        "build housing 0 1 3 57\n"
                                        "build clear 0 0 59 59\n"
                                        "build hippodrome 10 10\n"
                                        "build prefecture 30 30\n"
                                        "build plaza 0 0 59 0\n"
                                        "build park 40 40 59 59\n";

// Each column of each section at the limits of what the file can hold (in every row at once):
// the model loads or is refused with one line; loaded, the town runs a month end with it and
// pays for lines, areas and buildings, and its saved game loads.
TEST(FileLimits, ModelColumnsAtTheirLimitsKeepTheTownSound) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(startScriptCity(folder, qzt::townScript(), 1));
  while (!(month == 0 && week == 15 && tick == 20))
    qzsimTick();
  const bytes base = saveToMemory();
  const std::string kit = qzt::readText(folder / "qz_model.txt");
  qzt::writeText(folder / "build.txt", model_constructions);
  char error[512] = "";
  ASSERT_TRUE(qzsimReadScript((folder / "build.txt").string().c_str(), error, sizeof(error))) << error;
  for (bool houses : {false, true})
    for (int column = 0; column < (houses ? MODEL_HOUSE_COLUMNS : MODEL_BUILDING_COLUMNS); column++)
      for (const char* v : {"-99999999", "-1", "99999999", "123456789012"}) {
        SCOPED_TRACE(std::string(houses ? "house" : "building") + " column " + std::to_string(column) + " = " + v);
        qzt::writeText(folder / "qz_model.txt", modelWithColumn(kit, houses, column, v));
        const size_t errors = folder.errors().size();
        if (!modelLoad()) {
          EXPECT_EQ(folder.errors().size(), errors + 1);
          continue;
        }
        ASSERT_TRUE(loadFromMemory(base));
        for (int t = 0; t < sweep_ticks; t++)
          qzsimTick();
        ASSERT_TRUE(qzsimReadScript((folder / "build.txt").string().c_str(), error, sizeof(error))) << error;
        if (!qzsimRunScript(error, sizeof(error))) std::fprintf(stderr, "script: %s\n", error);
        for (int t = 0; t < sweep_ticks; t++)
          qzsimTick();
        EXPECT_TRUE(saveCheckRunningGame("the running game")) << folder.errors().back();
      }
  qzt::writeText(folder / "qz_model.txt", kit);
  ASSERT_TRUE(modelLoad());
}

// A model tax of 99,999,999 a person: the month's taxes of the town stop at the largest sum a
// treasury holds instead of wrapping into a debt.
TEST(FileLimits, AModelTaxOfNinetyNineMillionPaysTheLargestSum) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(startScriptCity(folder, qzt::townScript(), 1));
  while (!(month == 2 && week == 15 && tick == 40))
    qzsimTick();
  const std::string kit = qzt::readText(folder / "qz_model.txt");
  qzt::writeText(folder / "qz_model.txt", modelWithColumn(kit, true, 19, "99999999"));
  ASSERT_TRUE(modelLoad());
  // The town has no forum: its houses are given the tax collectors' visit.
  for (building& b : buildings)
    if (b.alive == BUILDING_STATE_IN_USE && b.house_size)
      b.tax_cvr = 50;
  const city_record& c = cityPlayed();
  const int32_t treasury = c.treasury;
  for (int t = 0; t < 20; t++)
    qzsimTick();
  EXPECT_EQ(c.tax_base_plebs_covered, INT32_MAX);
  EXPECT_EQ(c.taxes_plebs_this_year, INT32_MAX / 2 * int64_t{c.tax_rate} / 100);
  EXPECT_GT(c.treasury - treasury, c.taxes_plebs_this_year - 100) << "the month's taxes less its wages";
  qzt::writeText(folder / "qz_model.txt", kit);
  ASSERT_TRUE(modelLoad());
}

// ============================================================================
// Map files
// ============================================================================

// A scenario field: its elements are the integers it is made of (a point or a list of points
// as its 16-bit coordinates).
template <class T> constexpr int elementWidth() {
  using E = std::remove_all_extents_t<T>;
  if constexpr (std::is_integral_v<E>)
    return (int)sizeof(E);
  else
    return 2; // scenario_point, scenario_points<N>: 16-bit coordinates
}
#define SCN_FIELD(f)                                                                                             \
  file_field {                                                                                                   \
    #f, offsetof(save_map_image, scn) + offsetof(scenario, f), elementWidth<decltype(scenario::f)>(),           \
        (int)(sizeof(scenario::f) / elementWidth<decltype(scenario::f)>())                                       \
  }
const file_field scenario_fields[] = {
    SCN_FIELD(start_year), SCN_FIELD(reserved_002), SCN_FIELD(empire_index), SCN_FIELD(reserved_006),
    SCN_FIELD(size_class_value), SCN_FIELD(reserved_00c), SCN_FIELD(request_year), SCN_FIELD(request_resource),
    SCN_FIELD(request_amount), SCN_FIELD(request_deadline), SCN_FIELD(invasion_year), SCN_FIELD(invasion_type),
    SCN_FIELD(invasion_amount), SCN_FIELD(invasion_entry), SCN_FIELD(invasion_attack), SCN_FIELD(reserved_176),
    SCN_FIELD(funds), SCN_FIELD(enemy_set), SCN_FIELD(reserved_17e), SCN_FIELD(map_width), SCN_FIELD(map_height),
    SCN_FIELD(map_start), SCN_FIELD(map_row_skip), SCN_FIELD(brief), SCN_FIELD(description),
    SCN_FIELD(reserved_3c8), SCN_FIELD(request_can_comply_shown), SCN_FIELD(picture), SCN_FIELD(open_play),
    SCN_FIELD(custom_rank), SCN_FIELD(herd_points), SCN_FIELD(demand_change_year), SCN_FIELD(demand_change_month),
    SCN_FIELD(demand_change_resource), SCN_FIELD(demand_change_route), SCN_FIELD(demand_change_rise),
    SCN_FIELD(price_change_year), SCN_FIELD(price_change_month), SCN_FIELD(price_change_resource),
    SCN_FIELD(price_change_amount), SCN_FIELD(price_change_rise), SCN_FIELD(gladiator_revolt_enabled),
    SCN_FIELD(gladiator_revolt_year_offset), SCN_FIELD(dated_event_enabled), SCN_FIELD(dated_event_year_offset),
    SCN_FIELD(random_events), SCN_FIELD(fishing_points), SCN_FIELD(request_favour), SCN_FIELD(invasion_month),
    SCN_FIELD(request_month), SCN_FIELD(request_state), SCN_FIELD(request_visible), SCN_FIELD(request_months_left),
    SCN_FIELD(rome_supplies_wheat), SCN_FIELD(allowed_buildings), SCN_FIELD(goal_culture),
    SCN_FIELD(goal_prosperity), SCN_FIELD(goal_peace), SCN_FIELD(goal_favour), SCN_FIELD(goal_enabled),
    SCN_FIELD(time_limit_enabled), SCN_FIELD(time_limit_years), SCN_FIELD(survival_enabled),
    SCN_FIELD(survival_years), SCN_FIELD(earthquake_severity), SCN_FIELD(earthquake_year_offset),
    SCN_FIELD(population_goal_enabled), SCN_FIELD(population_goal), SCN_FIELD(earthquake_point),
    SCN_FIELD(entry_point), SCN_FIELD(exit_point), SCN_FIELD(invasion_points), SCN_FIELD(river_entry),
    SCN_FIELD(river_exit), SCN_FIELD(rescue_loan), SCN_FIELD(milestone_years), SCN_FIELD(image_bases),
    SCN_FIELD(climate), SCN_FIELD(flotsam_enabled), SCN_FIELD(reserved_6aa), SCN_FIELD(empire_expansion),
    SCN_FIELD(empire_expansion_year_offset), SCN_FIELD(army_route_length), SCN_FIELD(enemy_route_length),
    SCN_FIELD(open_play_text), SCN_FIELD(reserved_6b7),
};
#undef SCN_FIELD
#define MAP_FIELD(f, w) file_field{#f, offsetof(save_map_image, f), w, (int)(sizeof(save_map_image::f) / w)}
const file_field map_fields[] = {
    MAP_FIELD(edge, 1),   MAP_FIELD(terrain, 2),  MAP_FIELD(bitfields, 1), MAP_FIELD(random, 1),
    MAP_FIELD(elevation, 1), MAP_FIELD(random_a, 4), MAP_FIELD(random_b, 4), MAP_FIELD(camera_x, 4),
    MAP_FIELD(camera_y, 4), MAP_FIELD(reserved, 4),
};
#undef MAP_FIELD

// Each value of a kit map's scenario and each of its other blocks at its limits (a list's
// elements, a grid's cells all at once): the map is refused with one line, or its scenario
// starts and runs with the emperor, the events and the walkers, and its state passes the load's
// check.
TEST(FileLimits, MapFileValuesAtTheirLimitsAreRefusedOrStartASoundGame) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  gfxSetScreenSize(800, 600);
  ASSERT_TRUE(gfxAllocScreenCopyBuffer());
  ASSERT_TRUE(modelLoad());
  const std::vector<uint8_t> kit = qzt::readFile(folder / "coast60.map");
  ASSERT_EQ(kit.size(), sizeof(save_map_image));
  std::vector<file_field> fields(std::begin(scenario_fields), std::end(scenario_fields));
  fields.insert(fields.end(), std::begin(map_fields), std::end(map_fields));
  int started = 0;
  for (const file_field& f : fields)
    for (int64_t v : limitsOf(f.width)) {
      SCOPED_TRACE(std::string(f.name) + " = " + std::to_string(v));
      std::vector<uint8_t> map = kit;
      putField(map.data(), f, v);
      qzt::writeFile(folder / "limits.map", map.data(), map.size());
      const size_t errors = folder.errors().size();
      if (!scnStartMission("limits")) {
        EXPECT_EQ(folder.errors().size(), errors + 1);
        continue;
      }
      started++;
      for (int t = 0; t < 2 * sweep_ticks; t++)
        qzsimTick();
      EXPECT_TRUE(saveCheckRunningGame("the running game")) << folder.errors().back();
    }
  EXPECT_GT(started, 0);
}

} // namespace
