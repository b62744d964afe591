// test_ed_panel.cpp: the editor's side panel: which tool or menu each tool button takes, the
// editor's build menus (brush sizes, points by number), the page tabs dropping the tool, and the
// tool box's lines by which points are set.
#include "ed_fixture.h"
#include "sim_fixture.h"

#include <string>
#include <vector>

#include "engine/txt.h"
#include "ui/side_build.h"

namespace {

using namespace edt;

// The cases here drive global state (window_id, construction_type, button_param1) that one button
// press leaves behind for the next, so the looping tests set it afresh for each case.
class EdPanel : public EditorTest {};

TEST_F(EdPanel, EachToolButtonTakesItsToolOrOpensItsMenu) {
  sideUpdateBuildAvailability();
  struct Case {
    // In each row one of type and menu is 0, and a nonzero menu decides which set of checks runs
    // below.
    int32_t code;
    int32_t type; // the tool taken at once, or 0
    int32_t menu; // the build menu opened, or 0
  } cases[] = {
      {EDITOR_CODE_GRASS, EDITOR_TOOL_GRASS, 0}, {EDITOR_CODE_WATER, EDITOR_TOOL_WATER, 0},
      {EDITOR_CODE_ROAD, EDITOR_TOOL_ROAD, 0},   {EDITOR_CODE_EARTHQUAKE_POINT, EDITOR_TOOL_EARTHQUAKE_POINT, 0},
      {EDITOR_CODE_BRUSH, 0, 14},                {EDITOR_CODE_ENTRY_EXIT, 0, 15},
      {EDITOR_CODE_ELEVATION, 0, 16},            {EDITOR_CODE_INVASION_POINT, 0, 17},
      {EDITOR_CODE_RIVER, 0, 18},                {EDITOR_CODE_NATIVES, 0, 19},
      {EDITOR_CODE_FISHING_POINT, 0, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // An opened menu leaves WINDOW_BUILD_MENU behind, and a taken tool stays in construction_type.
    // Without this reset a button that did nothing could pass on what the previous case left.
    window_id = WINDOW_CITY;
    construction_type = 0;
    button_param1 = c.code;
    edToolButton();
    if (c.menu) {
      EXPECT_EQ(window_id, WINDOW_BUILD_MENU);
      EXPECT_EQ(build_menu_current, c.menu);
      EXPECT_GT(build_menu_item_count, 0);
    } else {
      EXPECT_EQ(window_id, WINDOW_CITY);
      EXPECT_EQ(construction_type, c.type);
      EXPECT_EQ(editor_tool_code, c.code);
    }
  }
}

TEST_F(EdPanel, TheEditorsMenusSetTheBrushOrTheToolWithItsPointNumber) {
  // Rows count from 1 but brush sizes from 0, so row 5 of menu 14 gives brush 4. Menu 26 holds two
  // kinds of point: row 3 is fishing point 3, while row 11 is herd point 3, its number being the
  // row less 8. A null index means the row sets no point number to check.
  struct Case {
    int32_t menu, row;
    int32_t type, code, brush;
    int32_t* index;
    int32_t index_value;
  } cases[] = {
      {14, 5, EDITOR_TOOL_TREES, EDITOR_CODE_TREES, 4, nullptr, 0}, // the brush alone changes
      {15, 2, EDITOR_TOOL_EXIT_POINT, EDITOR_CODE_EXIT_POINT, 2, nullptr, 0},
      {16, 3, EDITOR_TOOL_ACCESS_RAMP, EDITOR_CODE_ACCESS_RAMP, 2, nullptr, 0},
      {17, 6, EDITOR_TOOL_INVASION_POINT, EDITOR_CODE_INVASION_POINT, 2, &editor_invasion_point_index, 6},
      {26, 3, EDITOR_TOOL_FISHING_POINT, EDITOR_CODE_FISHING_POINT, 2, &editor_fishing_point_index, 3},
      {26, 11, EDITOR_TOOL_HERD_POINT, EDITOR_CODE_HERD_POINT, 2, &editor_herd_point_index, 3},
      {19, 1, BUILDING_NATIVE_HUT, 21, 2, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.menu) + "/" + std::to_string(c.row));
    // Trees with brush 2 is the known start: menu 14 must keep the trees and change the brush, and
    // the other menus must change the tool and keep brush 2.
    tool(EDITOR_TOOL_TREES, EDITOR_CODE_TREES, 2);
    window_id = WINDOW_BUILD_MENU;
    build_menu_current = c.menu;
    button_param1 = c.row;
    sideSelectBuildItem();
    EXPECT_EQ(window_id, WINDOW_CITY);
    EXPECT_EQ(construction_type, c.type);
    EXPECT_EQ(editor_tool_code, c.code);
    EXPECT_EQ(editor_brush_size, c.brush);
    if (c.index) {
      EXPECT_EQ(*c.index, c.index_value);
    }
  }
}

TEST_F(EdPanel, ThePageTabsDropTheTool) {
  tool(EDITOR_TOOL_TREES, EDITOR_CODE_TREES);
  button_param1 = 1;
  edSidePanelMode();
  EXPECT_EQ(editor_side_panel, 1);
  EXPECT_EQ(construction_type, 0);
  // The tool is taken again because the first tab press has already dropped it; otherwise the
  // second check for 0 would prove nothing.
  tool(EDITOR_TOOL_TREES, EDITOR_CODE_TREES);
  button_param1 = 0;
  edSidePanelMode();
  EXPECT_EQ(editor_side_panel, 0);
  EXPECT_EQ(construction_type, 0);
}

// The strings the tool box draws, by their line (y).
std::vector<std::pair<int32_t, std::string>> drawn;
// Appends one entry per string drawn, in drawing order, with a null string kept as an empty one.
void record(const char* s, int32_t, int32_t y, int32_t) { drawn.push_back({y, s ? s : ""}); }

TEST_F(EdPanel, TheToolBoxCountsOnlyWholePointsAndShowsTheEarthquakeOnlyWithASeverity) {
  simt::GameFolder folder;
  ASSERT_TRUE(folder.ok());
  ASSERT_TRUE(txtLoad("qz.eng", "qz_mm.eng"));
  // The expected texts come from the loaded language file, and each is copied at once because
  // text_current is a global that the next txtGet sets again.
  auto item = [](int32_t i) {
    txtGet(44, i);
    return std::string(text_current ? text_current : "");
  };
  // Joins the strings drawn at one y, so a line drawn in several parts compares as one text. An
  // empty result means no visible text was drawn there.
  auto line = [](int32_t y) {
    std::string s;
    for (auto& [dy, text] : drawn)
      if (dy == y)
        s += text;
    return s;
  };
  txt_draw_observer = record;
  scenario& s = scenario_edit;
  s.earthquake_point = {5, 5}; // set, but without a severity no line
  s.invasion_points.x[0] = 3;  // x alone: not a point
  // record only appends, so the list is emptied before each draw; otherwise line(253) would join
  // the texts of two draws.
  drawn.clear();
  edDrawToolInfo();
  EXPECT_EQ(line(211), "");
  EXPECT_EQ(line(253), item(63));
  EXPECT_EQ(line(225), item(59));

  s.earthquake_severity = 1;
  s.invasion_points.y[0] = 0;
  s.entry_point = {0, 4};
  drawn.clear();
  edDrawToolInfo();
  EXPECT_EQ(line(211), item(58));
  EXPECT_EQ(line(253), item(64));
  EXPECT_EQ(line(225), item(60));

  // Slots 1 to 4 stay unset, so the count cannot stop at the first gap: (3, 0), (7, 7) and (8, 8)
  // make the 3 expected below.
  s.invasion_points.x[5] = s.invasion_points.y[5] = 7;
  s.invasion_points.x[6] = s.invasion_points.y[6] = 8;
  drawn.clear();
  edDrawToolInfo();
  EXPECT_EQ(line(253), "@3 " + item(65));
  // The observer is a global that outlives this test, so it is cleared to keep later draws from
  // being recorded.
  txt_draw_observer = nullptr;
}

} // namespace
