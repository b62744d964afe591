// test_scenario.cpp: the scenario record's layout, the blank scenario, the checks a scenario from
// a file must pass, and starting games from the kit's maps and from blank maps.
#include <gtest/gtest.h>

#include "engine/util.h"
#include "map/map.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/event.h"
#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim_fixture.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Holds the scenario record to a fixed binary layout, then checks its blank form, its refusal
// rules and the state a game starts with. The record tests work on local scenario values, while
// the start tests call scnStartMission or scnStartBlankMission and read what those leave in the
// globals: the active scenario, the played city, the date and the map grids. Those globals carry
// over from one start to the next, so values are read only after a start that must succeed, or
// compared around one that must fail. Maps with special values are made by copying a kit map into
// the test's own folder, changing its scenario and starting it by its new name.
struct scn_field {
  const char* name;
  size_t offset;
  size_t size;
  // The two numbers before this are typed in by hand; this one and the next are measured by the
  // compiler, and the layout test compares the pairs.
  size_t actual_offset;
  size_t actual_size;
};

// One argument gives the name, the offset and the size, so a row cannot print one field and
// measure another.
#define SCN_FIELD(f, off, bytes) {#f, off, bytes, offsetof(scenario, f), sizeof(scenario::f)}
// The x and y lists of a point set are separate arrays and are measured apart: herd_points.x takes
// 8 bytes from 1016, so herd_points.y must begin at 1024.
#define SCN_SUBFIELD(f, sub, off, bytes) {#f "." #sub, off, bytes, offsetof(scenario, f.sub), sizeof(scenario::f.sub)}

// Rows are in offset order, and where fields touch, offset plus size gives the next offset:
// request_year at 14 with 40 bytes ends where request_resource starts, at 54. Bytes without a row,
// such as 2 and 3, are held in place only by the offsets after them.
const scn_field scn_fields[] = {
    SCN_FIELD(start_year, 0, 2),
    SCN_FIELD(empire_index, 4, 2),
    SCN_FIELD(size_class_value, 10, 2),
    SCN_FIELD(request_year, 14, 40),
    SCN_FIELD(request_resource, 54, 40),
    SCN_FIELD(request_amount, 94, 40),
    SCN_FIELD(request_deadline, 134, 40),
    SCN_FIELD(invasion_year, 174, 40),
    SCN_FIELD(invasion_type, 214, 40),
    SCN_FIELD(invasion_amount, 254, 40),
    SCN_FIELD(invasion_entry, 294, 40),
    SCN_FIELD(invasion_attack, 334, 40),
    SCN_FIELD(funds, 376, 4),
    SCN_FIELD(enemy_set, 380, 2),
    SCN_FIELD(map_width, 388, 4),
    SCN_FIELD(map_height, 392, 4),
    SCN_FIELD(map_start, 396, 4),
    SCN_FIELD(map_row_skip, 400, 4),
    SCN_FIELD(brief, 404, 64),
    SCN_FIELD(description, 468, 500),
    SCN_FIELD(request_can_comply_shown, 990, 20),
    SCN_FIELD(picture, 1010, 2),
    SCN_FIELD(open_play, 1012, 2),
    SCN_FIELD(custom_rank, 1014, 2),
    SCN_SUBFIELD(herd_points, x, 1016, 8),
    SCN_SUBFIELD(herd_points, y, 1024, 8),
    SCN_FIELD(demand_change_year, 1032, 40),
    SCN_FIELD(demand_change_month, 1072, 20),
    SCN_FIELD(demand_change_resource, 1092, 20),
    SCN_FIELD(demand_change_route, 1112, 20),
    SCN_FIELD(demand_change_rise, 1132, 20),
    SCN_FIELD(price_change_year, 1152, 40),
    SCN_FIELD(price_change_month, 1192, 20),
    SCN_FIELD(price_change_resource, 1212, 20),
    SCN_FIELD(price_change_amount, 1232, 20),
    SCN_FIELD(price_change_rise, 1252, 20),
    SCN_FIELD(gladiator_revolt_enabled, 1272, 4),
    SCN_FIELD(gladiator_revolt_year_offset, 1276, 4),
    SCN_FIELD(dated_event_enabled, 1280, 4),
    SCN_FIELD(dated_event_year_offset, 1284, 4),
    SCN_FIELD(random_events, 1288, 28),
    SCN_SUBFIELD(fishing_points, x, 1316, 16),
    SCN_SUBFIELD(fishing_points, y, 1332, 16),
    SCN_FIELD(request_favour, 1348, 20),
    SCN_FIELD(invasion_month, 1368, 20),
    SCN_FIELD(request_month, 1388, 20),
    SCN_FIELD(request_state, 1408, 20),
    SCN_FIELD(request_visible, 1428, 20),
    SCN_FIELD(request_months_left, 1448, 20),
    SCN_FIELD(rome_supplies_wheat, 1468, 4),
    SCN_FIELD(allowed_buildings, 1472, 100),
    SCN_FIELD(goal_culture, 1572, 4),
    SCN_FIELD(goal_prosperity, 1576, 4),
    SCN_FIELD(goal_peace, 1580, 4),
    SCN_FIELD(goal_favour, 1584, 4),
    SCN_FIELD(goal_enabled, 1588, 4),
    SCN_FIELD(time_limit_enabled, 1592, 4),
    SCN_FIELD(time_limit_years, 1596, 4),
    SCN_FIELD(survival_enabled, 1600, 4),
    SCN_FIELD(survival_years, 1604, 4),
    SCN_FIELD(earthquake_severity, 1608, 4),
    SCN_FIELD(earthquake_year_offset, 1612, 4),
    SCN_FIELD(population_goal_enabled, 1616, 4),
    SCN_FIELD(population_goal, 1620, 4),
    SCN_FIELD(earthquake_point, 1624, 4),
    SCN_FIELD(entry_point, 1628, 4),
    SCN_FIELD(exit_point, 1632, 4),
    SCN_SUBFIELD(invasion_points, x, 1636, 16),
    SCN_SUBFIELD(invasion_points, y, 1652, 16),
    SCN_FIELD(river_entry, 1668, 4),
    SCN_FIELD(river_exit, 1672, 4),
    SCN_FIELD(rescue_loan, 1676, 4),
    SCN_FIELD(milestone_years, 1680, 12),
    SCN_FIELD(image_bases, 1692, 12),
    SCN_FIELD(climate, 1704, 1),
    SCN_FIELD(flotsam_enabled, 1705, 1),
    SCN_FIELD(empire_expansion, 1708, 4),
    SCN_FIELD(empire_expansion_year_offset, 1712, 4),
    SCN_FIELD(army_route_length, 1716, 1),
    SCN_FIELD(enemy_route_length, 1717, 1),
    SCN_FIELD(open_play_text, 1718, 1),
};

// Map files are copied byte for byte into a struct that contains this record, so a field that
// moves would read its neighbour's bytes from existing maps.
TEST(ScenarioRecord, LayoutFieldByField) {
  // Catches growth after the last listed field, which no row of the table would show.
  EXPECT_EQ(sizeof(scenario), 1720u);
  for (const scn_field& f : scn_fields) {
    // EXPECT rather than ASSERT lets one run name every field that an inserted member has shifted.
    EXPECT_EQ(f.actual_offset, f.offset) << f.name;
    EXPECT_EQ(f.actual_size, f.size) << f.name;
  }
}

TEST(ScenarioRecord, BlankScenarioOfEverySizeClass) {
  const int sides[] = {40, 60, 80, 100, 120, 160};
  // Offset of tile (0, 0) in a grid whose rows are 162 cells wide. An 80 wide map leaves a margin
  // of (162 - 80) / 2 = 41, and 41 rows down plus 41 cells in is 41 * 163 = 6683.
  const int starts[] = {9943, 8313, 6683, 5053, 3423, 163};
  const int values[] = {10, 20, 30, 40, 50, 70};
  for (int c = 0; c < SCN_SIZE_CLASSES; c++) {
    scenario s;
    // Filled with a pattern so that a checked field which scnBlankRecord fails to set shows up,
    // instead of passing on a lucky zero.
    std::memset(&s, 0x5A, sizeof(s));
    scnBlankRecord(&s, c);
    EXPECT_EQ(s.map_width, sides[c]) << c;
    EXPECT_EQ(s.map_height, sides[c]) << c;
    EXPECT_EQ(s.map_start, starts[c]) << c;
    // The cells to step over from the end of one map row to the start of the next: 80 map cells
    // plus 82 skipped make one grid row of 162.
    EXPECT_EQ(s.map_row_skip, 162 - sides[c]) << c;
    EXPECT_EQ(s.map_start, ((162 - sides[c]) / 2) * 163) << "centred in the grids, class " << c;
    EXPECT_EQ(s.size_class_value, values[c]) << c;
    EXPECT_EQ(s.reserved_00c, values[c]) << c;
    EXPECT_EQ(scnSizeClassOfSide(sides[c]), c);
    EXPECT_EQ(scnCheckRecord(&s), 1) << c;
  }
  scenario s;
  // Class 3 is the 100 x 100 map; the values below are checked for this one class.
  scnBlankRecord(&s, 3);
  EXPECT_EQ(s.funds, 1000);
  EXPECT_EQ(s.start_year, -500);
  EXPECT_EQ(s.rescue_loan, 500);
  EXPECT_EQ(s.milestone_years[0], 10);
  EXPECT_EQ(s.milestone_years[2], 30);
  for (int16_t a : s.allowed_buildings)
    EXPECT_EQ(a, 1);
  EXPECT_EQ(s.goal_culture, 10);
  EXPECT_EQ(s.goal_favour, 10);
  for (uint8_t e : s.goal_enabled)
    EXPECT_EQ(e, 1);
  // A coordinate of -1 means the point is not set. scnCheckRecord accepts it, and starting a game
  // replaces an unset entry or exit with a default.
  EXPECT_EQ(s.entry_point.x, -1);
  EXPECT_EQ(s.exit_point.y, -1);
  EXPECT_EQ(s.river_exit.x, -1);
  // The last element of each point list is read, which shows that the fill reaches the end of the
  // array.
  EXPECT_EQ(s.herd_points.y[3], -1);
  EXPECT_EQ(s.fishing_points.x[7], -1);
  EXPECT_EQ(s.invasion_points.y[7], -1);
  EXPECT_EQ(s.request_deadline[19], 5);
  EXPECT_EQ(s.request_favour[0], 8);
  EXPECT_EQ(s.invasion_entry[5], 8);
  EXPECT_EQ(s.time_limit_enabled, 0);
  EXPECT_EQ(s.population_goal_enabled, 0);
  // A side that belongs to no class gives -1, not the nearest class.
  EXPECT_EQ(scnSizeClassOfSide(50), -1);
}

TEST(ScenarioRecord, ChecksRefuseEveryValueThatIndexesATableOrTheGrids) {
  struct bad_case {
    const char* what;
    std::function<void(scenario&)> spoil;
  };
  // The cases spoil an 80 x 80 record, where a coordinate may be 0 to 79 or -1. Hence 80 is the
  // first value past the edge and -2 the first below the unset mark. The table indexes work alike:
  // 40 is refused for the empire because 39 is the last.
  const bad_case cases[] = {
      {"width of no size class", [](scenario& s) { s.map_width = s.map_height = 50; }},
      {"width and height differ", [](scenario& s) { s.map_height = 60; }},
      {"start not centred", [](scenario& s) { s.map_start += 1; }},
      {"row skip", [](scenario& s) { s.map_row_skip = 0; }},
      {"empire 40", [](scenario& s) { s.empire_index = 40; }},
      {"empire -1", [](scenario& s) { s.empire_index = -1; }},
      {"enemy set 20", [](scenario& s) { s.enemy_set = 20; }},
      {"climate 3", [](scenario& s) { s.climate = 3; }},
      {"picture 16", [](scenario& s) { s.picture = 16; }},
      {"rank 11", [](scenario& s) { s.custom_rank = 11; }},
      {"rank -1", [](scenario& s) { s.custom_rank = -1; }},
      {"entry x past the edge", [](scenario& s) { s.entry_point = {80, 3}; }},
      {"entry y -2", [](scenario& s) { s.entry_point = {3, -2}; }},
      {"exit y past the edge", [](scenario& s) { s.exit_point = {3, 80}; }},
      {"earthquake point", [](scenario& s) { s.earthquake_point = {200, 0}; }},
      {"river exit", [](scenario& s) { s.river_exit = {0, 999}; }},
      {"herd point", [](scenario& s) { s.herd_points.x[2] = 90; }},
      {"fishing point", [](scenario& s) { s.fishing_points.y[7] = -5; }},
      {"invasion point", [](scenario& s) { s.invasion_points.x[0] = 81; }},
      {"request resource 18", [](scenario& s) { s.request_resource[4] = 18; }},
      {"invasion type 5", [](scenario& s) { s.invasion_type[0] = 5; }},
      {"invasion entry 9", [](scenario& s) { s.invasion_entry[19] = 9; }},
      {"invasion attack 5", [](scenario& s) { s.invasion_attack[1] = 5; }},
      {"demand change route 20", [](scenario& s) { s.demand_change_route[3] = 20; }},
      {"demand change resource 16", [](scenario& s) { s.demand_change_resource[3] = 16; }},
      {"price change resource 16", [](scenario& s) { s.price_change_resource[0] = 16; }},
  };
  simt::GameFolder folder;
  for (const bad_case& c : cases) {
    scenario s;
    scnBlankRecord(&s, 2); // 80 x 80
    // Proves the record passes before it is spoiled, so the refusal that follows can only come
    // from the change.
    ASSERT_EQ(scnCheckRecord(&s), 1);
    c.spoil(s);
    EXPECT_EQ(scnCheckRecord(&s), 0) << c.what;
  }
  // The count is exact: a record that breaks several rules at once, such as the one of width 50,
  // still logs one line, and the valid records log none.
  EXPECT_EQ(folder.errors().size(), std::size(cases)) << "one log line per refusal";
  // The edges themselves and -1 are fine.
  scenario s;
  scnBlankRecord(&s, 2);
  // From here each value is the last one allowed, one below a value refused above: 79 against 80,
  // rank 10 against 11, empire 39 against 40, entry 8 against 9.
  s.entry_point = {79, 0};
  s.exit_point = {0, 79};
  s.herd_points.x[0] = 79;
  s.custom_rank = 10;
  s.empire_index = 39;
  s.invasion_entry[0] = 8;
  EXPECT_EQ(scnCheckRecord(&s), 1);
}

// ---- starting games ----

// The treasury the difficulty gives a scenario's funds.
int32_t scaledFunds(int32_t funds, int difficulty_level) {
  // Indexed by difficulty, which must be 0 to 4 here. Funds of 1000 become 2000 at level 1 and 750
  // at level 4; the division drops any fraction.
  const int32_t percent[] = {300, 200, 150, 100, 75};
  return funds * percent[difficulty_level] / 100;
}

TEST(ScenarioStart, EveryKitMapStartsWithItsValues) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  for (const simt::kit_map_name& m : simt::kit_map_names) {
    ASSERT_EQ(scnStartMission(m.name), 1) << m.name;
    const scenario& s = scenario_active;
    const city_record& c = cityPlayed();
    EXPECT_EQ(city_index, 1);
    EXPECT_EQ(c.in_use, 1);
    EXPECT_EQ(c.played_flag, 1);
    EXPECT_EQ(city_reserved_bytes[1], 1);
    EXPECT_EQ(map_view.map_width, m.side) << m.name;
    EXPECT_EQ(map_view.map_start, s.map_start) << m.name;
    EXPECT_EQ(std::string(scenario_file_name), m.name);
    // Equal only at difficulty 3, where the scale is 100 percent; at level 4 the treasury would
    // hold three quarters of the funds.
    EXPECT_EQ(c.treasury, s.funds) << "difficulty 3 keeps the funds, " << m.name;
    EXPECT_EQ(c.ledger_balance_last_year, s.funds);
    EXPECT_EQ(year, s.start_year);
    EXPECT_EQ(tick, 0);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(c.entry_x, s.entry_point.x);
    // A step down is 162 cells whatever the map's side, because every map lies inside the same
    // grid.
    EXPECT_EQ(c.entry_grid_offset, s.map_start + s.entry_point.x + 162 * s.entry_point.y);
    EXPECT_EQ(c.exit_y, s.exit_point.y);
    // With neither limit enabled the end year is still set, but a million years after the start.
    EXPECT_EQ(mission_end_year, s.start_year + 1000000) << "no time limit and no survival";
    EXPECT_EQ(c.rating_favour, 50);
    EXPECT_EQ(c.rank, s.custom_rank);
    EXPECT_EQ(c.salary_rank, s.custom_rank);
    EXPECT_EQ(c.salary_amount, salary_by_rank[s.custom_rank]);
    EXPECT_EQ(c.personal_savings, 0);
    EXPECT_EQ(tutorial_goal_reached, 1);
    // The flags stand next to the entry and exit of the scenario being started.
    ASSERT_NE(entry_flag_offset, 0) << m.name;
    // Tested as a bit, since a terrain cell can hold other flags beside rock.
    EXPECT_NE(map_terrain[entry_flag_offset] & TERRAIN_ROCK, 0);
    // The flag stands near the point and not on it, so up to 9 tiles of distance are accepted, on
    // one axis for each flag.
    EXPECT_LE(std::abs(entry_flag_x - s.entry_point.x), 9);
    EXPECT_LE(std::abs(exit_flag_y - s.exit_point.y), 9);
    // Every cell outside the block is marked.
    EXPECT_EQ(map_terrain[0], TERRAIN_OUTSIDE);
    // The first and last grid cells are outside on every size, because even the 160 wide map
    // starts at offset 163 and leaves a border one cell wide.
    EXPECT_EQ(map_terrain[MAP_GRID_CELLS - 1], TERRAIN_OUTSIDE);
  }
}

TEST(ScenarioStart, TreasuryScalesByDifficulty) {
  simt::GameFolder folder;
  for (int d = 0; d < 5; d++) {
    settings.difficulty = d;
    ASSERT_EQ(scnStartMission("river80"), 1);
    EXPECT_EQ(cityPlayed().treasury, scaledFunds(scenario_active.funds, d)) << "difficulty " << d;
    // The ledger keeps the scenario's own figure while the treasury is scaled, so the two differ
    // at every level but 3.
    EXPECT_EQ(cityPlayed().ledger_balance_last_year, scenario_active.funds);
    const int32_t favour[] = {70, 60, 50, 50, 40};
    EXPECT_EQ(cityPlayed().rating_favour, favour[d]);
  }
  settings.difficulty = 9; // a settings file may hold anything: held to the last difficulty
  ASSERT_EQ(scnStartMission("river80"), 1);
  // 9 would index past the five levels; the start must use level 4, which gives 75 percent.
  EXPECT_EQ(cityPlayed().treasury, scaledFunds(scenario_active.funds, 4));
}

// Writes a copy of a kit map with its scenario changed.
void writeChangedMap(const simt::GameFolder& folder, const char* from, const char* to,
                     const std::function<void(save_map_image&)>& change) {
  std::vector<uint8_t> bytes = qzt::readFile(folder / (std::string(from) + ".map"));
  // A failed ASSERT here leaves only this helper; the calling test runs on without the new map.
  ASSERT_EQ(bytes.size(), sizeof(save_map_image));
  // Static keeps a whole map image off the stack. The copy below overwrites all of it, so nothing
  // is left from an earlier call.
  static save_map_image image;
  std::memcpy(&image, bytes.data(), sizeof(image));
  change(image);
  qzt::writeFile(folder / (std::string(to) + ".map"), &image, sizeof(image));
}

TEST(ScenarioStart, DefaultEntryIsTheMiddleOfTheEastEdgeAndExitTheEntry) {
  simt::GameFolder folder;
  writeChangedMap(folder, "river40", "noentry", [](save_map_image& m) {
    // Each point has one good coordinate and one -1. A single -1 makes the whole point unset, so
    // the 12 and the 5 are dropped too.
    m.scn.entry_point = {-1, 12};
    m.scn.exit_point = {5, -1};
  });
  ASSERT_EQ(scnStartMission("noentry"), 1);
  // On a map of side 40 the default is x = 40 - 1 = 39 and y = 40 / 2 = 20.
  EXPECT_EQ(scenario_active.entry_point.x, 39);
  EXPECT_EQ(scenario_active.entry_point.y, 20);
  EXPECT_EQ(scenario_active.exit_point.x, 39);
  EXPECT_EQ(scenario_active.exit_point.y, 20);
  const city_record& c = cityPlayed();
  EXPECT_EQ(c.entry_x, 39);
  EXPECT_EQ(c.entry_y, 20);
  EXPECT_EQ(c.exit_x, 39);
  EXPECT_EQ(c.exit_grid_offset, 9943 + 39 + 162 * 20);
  EXPECT_EQ(scenario_edit.entry_point.x, -1) << "only the played copy takes the default";
}

TEST(ScenarioStart, MissionEndYearAndDatedEvents) {
  simt::GameFolder folder;
  writeChangedMap(folder, "coast60", "limits", [](save_map_image& m) {
    m.scn.start_year = 100;
    m.scn.time_limit_enabled = 1;
    m.scn.time_limit_years = 15;
    m.scn.survival_enabled = 1;
    m.scn.survival_years = 30;
    m.scn.earthquake_severity = 2;
    m.scn.earthquake_year_offset = 4;
    m.scn.earthquake_point = {10, 11};
    m.scn.gladiator_revolt_year_offset = 2;
    m.scn.dated_event_year_offset = 7;
    m.scn.request_resource[3] = 16;
    m.scn.request_deadline[3] = 3;
    m.scn.demand_change_year[0] = 2;
    m.scn.price_change_year[19] = 1;
  });
  ASSERT_EQ(scnStartMission("limits"), 1);
  // The limit ends in 100 + 15 = 115 and survival in 100 + 30 = 130; with both enabled the time
  // limit decides.
  EXPECT_EQ(mission_end_year, 115) << "the time limit comes before survival";
  EXPECT_EQ(quake_year, 104);
  EXPECT_EQ(quake_step_delay, 8);
  // One random value v drew the months and the steps.
  int32_t v7 = quake_month - 2;
  EXPECT_GE(v7, 0);
  EXPECT_LE(v7, 7);
  // The draws share the low bits of one value. If v7 is 5, the quake comes in month 7, the steps
  // less 100 end in binary 101, the revolt starts in month 3 + (5 & 3) = 4 and ends in 7, and the
  // dated event falls in month 6.
  EXPECT_EQ((quake_max_steps - 100) & 7, v7);
  EXPECT_EQ(revolt_month - 3, v7 & 3);
  EXPECT_EQ(revolt_end_month, revolt_month + 3);
  EXPECT_EQ(dated_event_month - 1, v7);
  EXPECT_EQ(revolt_year, 102);
  EXPECT_EQ(dated_event_year, 107);
  // Two different branches are sampled, one coordinate each, and both must lie on the earthquake
  // point (10, 11).
  EXPECT_EQ(quake_branches[3].x, 10);
  EXPECT_EQ(quake_branches[0].y, 11);
  EXPECT_EQ(quake_state, 0);
  EXPECT_GE(scenario_active.request_month[3], 2);
  EXPECT_LE(scenario_active.request_month[3], 9);
  // The deadline is given in years and counted down in months: 3 * 12 = 36.
  EXPECT_EQ(scenario_active.request_months_left[3], 36);
  EXPECT_EQ(scenario_active.request_month[4], 0) << "a request without a resource draws no month";
  // A demand change draws its month when its year is set; slot 1 has no year and stays at 0.
  EXPECT_GE(scenario_active.demand_change_month[0], 2);
  EXPECT_EQ(scenario_active.demand_change_month[1], 0);
  EXPECT_GE(scenario_active.price_change_month[19], 2);

  writeChangedMap(folder, "coast60", "survive", [](save_map_image& m) {
    m.scn.start_year = -10;
    m.scn.survival_enabled = 1;
    m.scn.survival_years = 30;
  });
  ASSERT_EQ(scnStartMission("survive"), 1);
  // Survival alone sets the end: -10 + 30 = 20, a plain sum across year 0.
  EXPECT_EQ(mission_end_year, 20);
}

TEST(ScenarioStart, MissingOrBadMapFileLeavesTheGameAsItWas) {
  simt::GameFolder folder;
  ASSERT_EQ(scnStartMission("river80"), 1);
  // The game is moved well past its start, so a failed call that restarted it would change the
  // hash.
  for (int i = 0; i < 1234; i++)
    qzsimTick();
  uint64_t before = qzsimStateHash();
  scenario edit_before = scenario_edit;
  // The file has the full size and fails only on its record, while the two byte file below fails
  // before a record can be read.
  writeChangedMap(folder, "river40", "badclimate", [](save_map_image& m) { m.scn.climate = 7; });
  qzt::writeFile(folder / "short.map", "xx", 2);
  for (const char* name : {"nothere", "badclimate", "short"}) {
    EXPECT_EQ(scnStartMission(name), 0) << name;
    EXPECT_EQ(scnInitGame(name), 0) << name;
    EXPECT_EQ(scnStart(name), 0) << name;
    EXPECT_EQ(qzsimStateHash(), before) << name;
    // The edit copy is compared byte by byte on its own, so the test does not depend on whether
    // the state hash covers it.
    EXPECT_EQ(std::memcmp(&scenario_edit, &edit_before, sizeof(scenario)), 0) << name;
  }
  EXPECT_EQ(scnFileExists("river80"), 1);
  EXPECT_EQ(scnFileExists("nothere"), 0);
}

TEST(ScenarioStart, EmpireOfTheScenarioIsRead) {
  simt::GameFolder folder;
  // Makes sure the file is whole at first, so that the shorter one written later really is cut.
  ASSERT_EQ(qzt::fs::file_size(folder / "qz2.emp"), (uintmax_t)EMP_FILE_SIZE);
  ASSERT_EQ(scnStartMission("river40"), 1);
  EXPECT_EQ(empire_index, scenario_active.empire_index);
  EXPECT_EQ(empire_objects[0].in_use, 2);
  EXPECT_EQ(empire_objects[0].kind, 1);
  EXPECT_EQ(empire_objects[0].city_kind, 1) << "the player's own city";
  EXPECT_EQ(empire_cities[1].object_index, 0) << "the trade cities are built from the objects";
  EXPECT_EQ(empire_cities[2].city_kind, EMPIRE_CITY_TRADE);
  EXPECT_EQ(empire_scroll_x, 400);
  EXPECT_EQ(empire_scroll_y, 130);
  // A cut empire file leaves no objects and says so; the game still starts.
  std::vector<uint8_t> bytes = qzt::readFile(folder / "qz2.emp");
  // The header stays complete and the cut falls 100 bytes into what follows it.
  bytes.resize(EMP_HEADER_SIZE + 100);
  qzt::writeFile(folder / "qz2.emp", bytes.data(), bytes.size());
  size_t errors = folder.errors().size();
  ASSERT_EQ(scnStartMission("river40"), 1);
  // The first start left 2 here, so 0 shows that the old objects were cleared and not kept.
  EXPECT_EQ(empire_objects[0].in_use, 0);
  EXPECT_EQ(empire_cities[1].in_use, 0);
  EXPECT_GT(folder.errors().size(), errors);
}

TEST(ScenarioStart, BlankGameOfEverySize) {
  simt::GameFolder folder;
  for (int c = 0; c < SCN_SIZE_CLASSES; c++) {
    ASSERT_EQ(scnStartBlankMission(c), 1);
    int side = scenario_size_table[c].side;
    EXPECT_EQ(map_view.map_width, side);
    EXPECT_EQ(map_view.map_row_skip, 162 - side);
    EXPECT_EQ(cityPlayed().treasury, 1000);
    EXPECT_EQ(year, -500);
    // The blank record has no entry point, so this is the default again: x 159 and y 80 on the 160
    // map.
    EXPECT_EQ(scenario_active.entry_point.x, side - 1);
    EXPECT_EQ(scenario_active.entry_point.y, side / 2);
    EXPECT_EQ(map_terrain[map_view.map_start - 1], TERRAIN_OUTSIDE) << "the cell west of tile (0, 0)";
    EXPECT_EQ(map_terrain[map_view.map_start], 0) << "tile (0, 0) is grass";
  }
}

} // namespace
