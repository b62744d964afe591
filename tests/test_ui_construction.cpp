// test_ui_construction.cpp: the construction mouse on a fixture map: the tile under the mouse
// from the view, what the press records, a press that starts nothing, the release that places
// the plan of the last drag frame (also off the map), and the cancel.
#include <gtest/gtest.h>

#include "con_fixture.h"
#include "engine/gfx.h"
#include "engine/sys.h"
#include "ui/ui_window.h"
#include "view/view.h"

namespace {

class UiConstruction : public ::testing::Test {
protected:
  void SetUp() override {
    qzt::conFixtureReset(40);
    gfxSetScreenSize(1024, 768);
    viewLayoutSidebarCollapsed();
    viewBuildGrid(0);
    viewCentreOn(mapOffset(20, 20));
    view_camera_column = map_view.camera_x;
    view_camera_row = map_view.camera_y;
    mouse_at_edge = 0;
  }
  void TearDown() override {
    viewClearGrid();
    map_view = map_view_state{};
    construction_type = building_in_progress = 0;
    window_id = 0;
    gfxSetScreenSize(800, 600);
  }
  // The mouse over the middle of tile (x, y).
  void mouseOver(int x, int y) {
    ASSERT_EQ(viewFindGridOffset(mapOffset(x, y)), 1);
    mouse_x = view_origin_x + 60 * (map_query_x - view_camera_column) - ((map_query_y & 1) ? 30 : 0) + 29;
    mouse_y = view_origin_y + 15 * (map_query_y - view_camera_row);
  }
};

TEST_F(UiConstruction, TheTileUnderTheMouseCountsFromTheFirstPlayableTile) {
  mouseOver(14, 24);
  uiUpdateMouseTile();
  EXPECT_EQ(map_view.over_ptr, mapOffset(14, 24));
  EXPECT_EQ(map_view.over_x, 14);
  EXPECT_EQ(map_view.over_y, 24);
  // Beyond the view's right edge: no tile.
  mouse_x = view_origin_x + view_tiles_across * 60;
  uiUpdateMouseTile();
  EXPECT_EQ(map_view.over_ptr, 0);
  EXPECT_EQ(map_view.over_x, 0);
  EXPECT_EQ(map_view.over_y, 0);
}

TEST_F(UiConstruction, ThePressRecordsTheStartTileAndItsElevation) {
  map_elevation[mapOffset(12, 14)] = 3;
  sideSelectBuildItem(BUILDING_PREFECTURE);
  uiConstructionPress(12, 14);
  EXPECT_EQ(building_in_progress, 1);
  EXPECT_EQ(drag_start_x, 12);
  EXPECT_EQ(drag_end_y, 14);
  EXPECT_EQ(construction_start_offset, mapOffset(12, 14));
  EXPECT_EQ(elevation_click_level, 3);
  // Paused, or off the map, a press starts nothing and its release places nothing.
  uiCancelConstruction();
  settings.paused = 1;
  sideSelectBuildItem(BUILDING_PREFECTURE);
  uiConstructionPress(12, 14);
  uiConstructionRelease(12, 14);
  settings.paused = 0;
  uiConstructionPress(-1, 0);
  uiConstructionRelease(-1, 0);
  EXPECT_EQ(building_in_progress, 0);
  EXPECT_EQ(qzt::recordsInUse(), 0);
}

TEST_F(UiConstruction, TheReleasePlacesThePlanOfTheLastDragFrame) {
  const int32_t before = city_records[1].treasury;
  sideSelectBuildItem(BUILDING_ROAD);
  uiConstructionPress(10, 10);
  uiConstructionDrag(15, 10);
  // Released elsewhere, and then off the map: the road ends where the drag was last.
  uiConstructionRelease(18, 10);
  for (int x = 10; x <= 18; x++)
    EXPECT_EQ((map_terrain[mapOffset(x, 10)] & TERRAIN_ROAD) != 0, x <= 15) << x;
  EXPECT_EQ(city_records[1].treasury, before - 6 * qzt::fixtureCost(BUILDING_ROAD));
  uiConstructionPress(10, 12);
  uiConstructionDrag(13, 12);
  uiConstructionRelease(-1, -1);
  EXPECT_EQ(map_view.over_ptr, mapOffset(13, 12));
  EXPECT_TRUE(map_terrain[mapOffset(13, 12)] & TERRAIN_ROAD);
  EXPECT_EQ(construction_type, BUILDING_ROAD); // still chosen
}

TEST_F(UiConstruction, CancelDropsTheTypeAndSaysWhetherThereWasOne) {
  window_id = WINDOW_CITY;
  EXPECT_EQ(uiCancelConstruction(), 0);
  sideSelectBuildItem(BUILDING_ROAD);
  uiConstructionPress(10, 10);
  uiConstructionDrag(14, 10);
  EXPECT_EQ(uiCancelConstruction(), 1);
  EXPECT_EQ(construction_type, 0);
  EXPECT_EQ(drag_start_x + drag_end_x, 0);
  EXPECT_FALSE(map_terrain[mapOffset(12, 10)] & TERRAIN_ROAD);
  window_id = WINDOW_ADVISORS;
  EXPECT_EQ(uiCancelConstruction(), 1);
  EXPECT_EQ(window_id, WINDOW_CITY);
}

} // namespace
