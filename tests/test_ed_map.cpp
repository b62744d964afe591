// test_ed_map.cpp: map files through the editor's map file dialog: a map edited at every edge and
// corner of the playable block, for every map size, is saved, passes the loader's checks and
// reads back as it was; a name with a folder in it and a missing file are refused with the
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
protected:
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
