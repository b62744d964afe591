// test_ed_map.cpp: map files through the editor's map file dialog: a map edited at every edge and
// corner of the playable block, for every map size, is saved, passes the loader's checks and
// reads back as it was; so does a scenario with every keypad field typed at its most and the
// four event lists full; a name with a folder in it and a missing file are refused with the
// dialog's notice and nothing written or changed.
#include "ed_fixture.h"
#include "sim_fixture.h"

#include <vector>

#include "sim/save.h"
#include "ui/opt_map.h"
#include "ui/ui_input.h"

namespace {

using namespace edt;

class EdMap : public EditorTest {
public:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    EditorTest::SetUp();
  }
  // OK in the dialog opened in the mode, on the name typed.
  void ok(void (*open)(), const char* name) {
    open();
    ASSERT_EQ(window_id, WINDOW_ED_MAP_FILE);
    std::snprintf(text_field_map_name, sizeof text_field_map_name, "%s", name);
    button_param1 = 1;
    edMapFileOk();
  }
  simt::GameFolder folder_;
};

struct Grids {
  std::vector<uint16_t> terrain;
  std::vector<uint8_t> elevation;
  scenario s;
};
Grids grids() {
  Grids g{std::vector<uint16_t>(map_terrain, map_terrain + MAP_GRID_CELLS),
          std::vector<uint8_t>(map_elevation, map_elevation + MAP_GRID_CELLS), scenario_edit};
  return g;
}

TEST_F(EdMap, AMapEditedAtEveryEdgeOfEverySizeIsSavedAndReadsBack) {
  for (int size_class = 0; size_class < SCN_SIZE_CLASSES; size_class++) {
    SCOPED_TRACE("size class " + std::to_string(size_class));
    edMakeBlankMap(size_class);
    const int32_t w = map_view.map_width, h = map_view.map_height;
    const int32_t edges[8][2] = {{0, 0},         {w - 1, 0},     {0, h - 1},     {w - 1, h - 1},
                                 {w / 2, 0},     {0, h / 2},     {w - 1, h / 2}, {w / 2, h - 1}};
    tool(EDITOR_TOOL_EARTHQUAKE_POINT, EDITOR_CODE_EARTHQUAKE_POINT);
    click(0, 0);
    tool(EDITOR_TOOL_ENTRY_POINT, EDITOR_CODE_ENTRY_POINT);
    click(0, h / 2);
    tool(EDITOR_TOOL_EXIT_POINT, EDITOR_CODE_EXIT_POINT);
    click(w - 1, h / 2);
    for (int i = 0; i < 8; i++) {
      editor_invasion_point_index = i + 1;
      tool(EDITOR_TOOL_INVASION_POINT, EDITOR_CODE_INVASION_POINT);
      click(edges[i][0], edges[i][1]);
      editor_herd_point_index = i % 4 + 1;
      tool(EDITOR_TOOL_HERD_POINT, EDITOR_CODE_HERD_POINT);
      click(edges[i][0], edges[i][1]);
    }
    // Every tool at the corners and the middles of the edges.
    const int32_t brushes[] = {EDITOR_TOOL_TREES, EDITOR_TOOL_ROCKS, EDITOR_TOOL_SHRUB, EDITOR_TOOL_MEADOW,
                               EDITOR_TOOL_ROAD,  EDITOR_TOOL_GRASS, EDITOR_TOOL_RAISE_LAND, EDITOR_TOOL_WATER};
    for (int i = 0; i < 8; i++) {
      const int32_t type = brushes[i];
      tool(type, type == EDITOR_TOOL_ROAD ? EDITOR_CODE_ROAD : type == EDITOR_TOOL_RAISE_LAND ? EDITOR_CODE_RAISE_LAND : 0,
           4);
      click(edges[i][0], edges[i][1]);
    }
    tool(EDITOR_TOOL_RAISE_LAND, EDITOR_CODE_RAISE_LAND);
    click(w - 1, h - 1);
    tool(EDITOR_TOOL_LOWER_LAND, EDITOR_CODE_LOWER_LAND);
    click(w - 1, h - 1);
    tool(EDITOR_TOOL_ACCESS_RAMP, EDITOR_CODE_ACCESS_RAMP);
    click(w - 2, h - 2);
    // The water at the middle of the bottom edge takes a fishing point and both river points.
    editor_fishing_point_index = 8;
    tool(EDITOR_TOOL_FISHING_POINT, EDITOR_CODE_FISHING_POINT);
    click(w / 2, h - 1);
    tool(EDITOR_TOOL_RIVER_ENTRY, EDITOR_CODE_RIVER_ENTRY);
    click(w / 2, h - 1);
    tool(EDITOR_TOOL_RIVER_EXIT, EDITOR_CODE_RIVER_EXIT);
    click(w / 2 + 1, h - 1);
    ASSERT_EQ(scenario_edit.river_exit.x, w / 2 + 1);
    ASSERT_EQ(scenario_edit.entry_point.y, h / 2);
    ASSERT_EQ(scenario_edit.invasion_points.x[7], w / 2);

    const std::string name = "edge" + std::to_string(size_class);
    ok(edOpenSaveMap, name.c_str());
    ASSERT_EQ(window_id, WINDOW_CITY) << "the save was refused";
    const Grids saved = grids(); // the save puts the native buildings' image numbers in the scenario
    EXPECT_STREQ(text_field_map_name, name.c_str());
    static save_map_image image;
    ASSERT_TRUE(saveLoadMapImage((name + ".map").c_str(), &image)) << "the loader refused the map";

    edMakeBlankMap(size_class == 0 ? 5 : 0);
    ok(edOpenLoadMap, name.c_str());
    ASSERT_EQ(window_id, WINDOW_CITY) << "the load was refused";
    const Grids loaded = grids();
    EXPECT_EQ(map_view.map_width, w);
    EXPECT_EQ(loaded.elevation, saved.elevation);
    EXPECT_EQ(std::memcmp(&loaded.s, &saved.s, sizeof(scenario)), 0);
    for (int32_t y = 0; y < h; y++)
      for (int32_t x = 0; x < w; x++) {
        // What derives from the elevation (the cliff marks) is chosen again at the load.
        const int32_t g = mapOffset(x, y);
        ASSERT_EQ(loaded.terrain[g] & ~TERRAIN_ELEVATION, saved.terrain[g] & ~TERRAIN_ELEVATION) << x << "," << y;
      }
  }
}

// The keypad opened by a handler, all its digits typed as 9 (the keypad takes no more than its
// width allows), and OK.
void typeMost(void (*open)(), int32_t param = 0) {
  button_param1 = param;
  open();
  ASSERT_EQ(window_id, WINDOW_ED_KEYPAD);
  button_param1 = 9;
  for (int i = 0; i < 6; i++)
    edKeypadDigit();
  edKeypadOk();
}

// The list choice opened by a handler, row `row` picked.
void pick(void (*open)(), int32_t row) {
  open();
  ASSERT_EQ(window_id, WINDOW_ED_LIST_CHOICE);
  button_param1 = row;
  edListChoicePick();
}

// A map saved under the name and loaded back through the dialog after another map was made:
// the loader's checks pass and the scenario reads back byte for byte.
void saveAndReload(EdMap* t, const char* name) {
  t->ok(edOpenSaveMap, name);
  ASSERT_EQ(window_id, WINDOW_CITY) << "the save was refused";
  const scenario saved = scenario_edit; // the save puts the native buildings' image numbers in it
  static save_map_image image;
  ASSERT_TRUE(saveLoadMapImage((std::string(name) + ".map").c_str(), &image)) << "the loader refused the map";
  edMakeBlankMap(1);
  t->ok(edOpenLoadMap, name);
  ASSERT_EQ(window_id, WINDOW_CITY) << "the load was refused";
  EXPECT_EQ(std::memcmp(&scenario_edit, &saved, sizeof saved), 0);
}

TEST_F(EdMap, EveryKeypadFieldTypedAtItsMostIsSavedAndReadBack) {
  scenario& s = scenario_edit;
  window_id = WINDOW_ED_START_DATE;
  if (s.start_year > 0)
    edNegateStartYear(); // a year BC
  typeMost(edEditStartYear);
  window_id = WINDOW_ED_START_CONDITIONS;
  typeMost(edEditFunds);
  typeMost(edEditRescueLoan);
  for (int n = 0; n < 3; n++)
    typeMost(edEditMilestoneYear, n);
  window_id = WINDOW_ED_WIN_CRITERIA;
  typeMost(edEditOpenPlayText);
  for (int n = 0; n < 4; n++)
    typeMost(edEditGoal, n);
  typeMost(edEditTimeLimitYears);
  typeMost(edEditSurvivalYears);
  typeMost(edEditPopulationGoal);
  window_id = WINDOW_ED_SPECIAL_EVENTS;
  typeMost(edEditEarthquakeYear);
  typeMost(edEditGladiatorRevoltYear);
  typeMost(edEditDatedEventYear);
  for (int i : {0, 19}) {
    editor_request_index = editor_invasion_index = editor_demand_change_index = editor_price_change_index = i;
    window_id = WINDOW_ED_REQUEST;
    pick(edChooseRequestResource, 15);
    for (void (*f)() : {edEditRequestYear, edEditRequestAmount, edEditRequestDeadline, edEditRequestFavour})
      typeMost(f);
    window_id = WINDOW_ED_INVASION;
    pick(edChooseInvasionType, SCN_INVASION_TYPE_MAX - 1);
    pick(edChooseInvasionEntry, SCN_INVASION_POINTS);
    pick(edChooseInvasionAttack, SCN_INVASION_ATTACK_MAX);
    typeMost(edEditInvasionYear);
    typeMost(edEditInvasionAmount);
    window_id = WINDOW_ED_DEMAND_CHANGE;
    pick(edChooseDemandChangeResource, SCN_RESOURCE_MAX);
    typeMost(edEditDemandChangeYear);
    typeMost(edEditDemandChangeRoute);
    window_id = WINDOW_ED_PRICE_CHANGE;
    pick(edChoosePriceChangeResource, SCN_RESOURCE_MAX);
    typeMost(edEditPriceChangeYear);
    typeMost(edEditPriceChangeAmount);
  }
  EXPECT_EQ(s.start_year, -INT16_MAX) << "the magnitude held to 16 bits, the sign kept";
  EXPECT_EQ(s.funds, 99999);
  EXPECT_EQ(s.milestone_years[2], 99999);
  EXPECT_EQ(s.open_play_text, UINT8_MAX);
  EXPECT_EQ(s.goal_favour, 99999);
  EXPECT_EQ(s.request_year[19], INT16_MAX);
  EXPECT_EQ(s.request_deadline[19], 21) << "the most years whose months the game's byte counts";
  EXPECT_EQ(s.request_favour[19], UINT8_MAX);
  EXPECT_EQ(s.invasion_amount[19], INT16_MAX);
  EXPECT_EQ(s.demand_change_route[19], SCN_ROUTE_MAX);
  EXPECT_EQ(s.price_change_amount[19], UINT8_MAX);
  window_id = WINDOW_CITY;
  saveAndReload(this, "limits");
}

// The lists show all of their 20 entries at once and every row edits its own entry, so no list
// can grow past the record's 20: each is filled through its rows, latest year first, and the
// full lists sort, save and read back.
TEST_F(EdMap, FullEventListsSortSaveAndReadBack) {
  scenario& s = scenario_edit;
  const struct {
    void (*open)();
    uint8_t list_window;
    void (*choose)();
    void (*year)();
    void (*done)();
  } lists[] = {
      {edOpenRequest, WINDOW_ED_REQUESTS, edChooseRequestResource, edEditRequestYear, edRequestDone},
      {edOpenInvasion, WINDOW_ED_INVASIONS, edChooseInvasionType, edEditInvasionYear, edInvasionDone},
      {edOpenDemandChange, WINDOW_ED_DEMAND_CHANGES, edChooseDemandChangeResource, edEditDemandChangeYear,
       edDemandChangeDone},
      {edOpenPriceChange, WINDOW_ED_PRICE_CHANGES, edChoosePriceChangeResource, edEditPriceChangeYear,
       edPriceChangeDone},
  };
  for (const auto& l : lists)
    for (int i = 0; i < EDITOR_EVENT_ROWS; i++) {
      window_id = l.list_window;
      button_param1 = i;
      l.open();
      pick(l.choose, 1 + i % 3);
      button_param1 = 0;
      l.year();
      button_param1 = i < 9 ? 9 - i : 1; // years 9 .. 1, then 1 for the rest
      edKeypadDigit();
      edKeypadOk();
      l.done();
      ASSERT_EQ(window_id, l.list_window);
    }
  for (int i = 0; i < EDITOR_EVENT_ROWS; i++) {
    SCOPED_TRACE(i);
    // Year 1 for the 12 last made, in the order they were made, then 2 .. 9.
    const int year = i < 12 ? 1 : i - 10;
    EXPECT_EQ(s.request_year[i], year);
    EXPECT_EQ(s.invasion_year[i], year);
    EXPECT_EQ(s.demand_change_year[i], year);
    EXPECT_EQ(s.price_change_year[i], year);
    EXPECT_NE(s.request_resource[i], 0);
    EXPECT_NE(s.invasion_type[i], 0);
    EXPECT_NE(s.demand_change_resource[i], 0);
    EXPECT_NE(s.price_change_resource[i], 0);
  }
  window_id = WINDOW_CITY;
  saveAndReload(this, "full");
}

TEST_F(EdMap, ANameWithAFolderAndAMissingFileAreRefusedWithTheNotice) {
  ok(edOpenSaveMap, "sub/outside");
  EXPECT_EQ(window_id, WINDOW_ED_MAP_FILE);
  EXPECT_EQ(file_dialog_error_frames, FILE_DIALOG_ERROR_FRAMES);
  EXPECT_FALSE(std::filesystem::exists(folder_.path().parent_path() / "outside.map"));
  EXPECT_EQ(folder_.errors().size(), 1u);
  EXPECT_NE(folder_.errors().back().find("folder"), std::string::npos) << folder_.errors().back();

  tool(EDITOR_TOOL_TREES, EDITOR_CODE_TREES);
  click(10, 10);
  const Grids before = grids();
  ok(edOpenLoadMap, "nowhere");
  EXPECT_EQ(window_id, WINDOW_ED_MAP_FILE);
  EXPECT_EQ(file_dialog_error_frames, FILE_DIALOG_ERROR_FRAMES);
  EXPECT_EQ(grids().terrain, before.terrain);
  button_param1 = 0; // cancel
  edMapFileOk();
  EXPECT_EQ(window_id, WINDOW_CITY);
}

} // namespace
