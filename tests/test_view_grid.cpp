// test_view_grid.cpp: the view lattice in all four orientations (map cell to lattice cell,
// lattice cell to screen), picking the tile under the mouse at the diamonds' edges, the layouts,
// and the camera: clamping per map size and screen width, scrolling, centring, rotating and the
// bookmarks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/gfx.h"
#include "engine/sys.h"
#include "map_fixture.h"
#include "view/view.h"

namespace {

// A map of the given side whose playable tiles show image 100 (outside cells keep image 0),
// the lattice built for the orientation and the 1024-pixel layout with the side panel collapsed.
void viewFixture(int side, int orientation = 0, int width = 1024) {
  qzt::mapFixtureReset(side);
  for (int y = 0; y < side; y++)
    for (int x = 0; x < side; x++)
      map_image_id[mapOffset(x, y)] = 100;
  gfxSetScreenSize(width, width == 1024 ? 768 : width == 800 ? 600 : 480);
  viewLayoutSidebarCollapsed();
  view_orientation = orientation;
  map_view.map_rotation = orientation;
  viewBuildGrid(orientation);
}

// Where the tile of lattice cell (column, row) has its image's corner, with the camera cell at
// (camera_column, camera_row).
void cellScreen(int column, int row, int* x, int* y) {
  *x = view_origin_x + 60 * (column - view_camera_column) - ((row & 1) ? 30 : 0);
  *y = view_origin_y + 15 * (row - view_camera_row) - 15;
}

class ViewGrid : public ::testing::Test {
protected:
  void TearDown() override {
    view_orientation = 0;
    map_view = map_view_state{};
    std::memset(map_image_id, 0, sizeof map_image_id);
    viewClearGrid();
    mouse_x = mouse_y = 0;
    mouse_at_edge = 0;
    gfxSetScreenSize(800, 600);
  }
};

TEST_F(ViewGrid, EachOrientationPlacesTheMapCellsOnTheLattice) {
  // Grid offset 163 (x 1, y 1) and its lattice cell in each orientation.
  const struct {
    int orientation, row, column;
  } cases[] = {{0, 3, 82}, {2, 164, 1}, {4, 321, 82}, {6, 164, 160}};
  for (const auto& c : cases) {
    SCOPED_TRACE("orientation " + std::to_string(c.orientation));
    viewFixture(160, c.orientation);
    EXPECT_EQ(viewCellAt(c.column, c.row), 163);
    EXPECT_EQ(viewFindGridOffset(163), 1);
    EXPECT_EQ(map_query_x, c.column);
    EXPECT_EQ(map_query_y, c.row);
    // Every playable tile has its own cell, with the column's parity opposite to the row's...
    std::set<int> seen;
    int playable = 0;
    for (int cell = 0; cell < VIEW_GRID_CELLS; cell++) {
      const int v = view_grid[cell];
      if (viewCellIsVoid(v))
        continue;
      playable++;
      EXPECT_TRUE(seen.insert(v).second) << "offset " << v << " twice";
    }
    EXPECT_EQ(playable, 160 * 160);
    // ...and the map's neighbours stand 30 pixels apart across and 15 down the screen, turning
    // with the orientation: a step of +x goes right and down at 0, right and up at 2, left and
    // up at 4, left and down at 6.
    const int sx[4] = {30, 30, -30, -30}, sy[4] = {15, -15, -15, 15};
    for (int g : {mapOffset(10, 20), mapOffset(80, 80), mapOffset(150, 3)}) {
      ASSERT_EQ(viewFindGridOffset(g), 1);
      int ax, ay, bx, by;
      cellScreen(map_query_x, map_query_y, &ax, &ay);
      ASSERT_EQ(viewFindGridOffset(g + 1), 1);
      cellScreen(map_query_x, map_query_y, &bx, &by);
      EXPECT_EQ(bx - ax, sx[c.orientation / 2]);
      EXPECT_EQ(by - ay, sy[c.orientation / 2]);
    }
  }
}

TEST_F(ViewGrid, CellsOutsideTheMapAreVoidAndCannotBeFound) {
  viewFixture(40);
  image_groups[1] = 7;
  viewBuildGrid(0);
  EXPECT_EQ(viewCellAt(0, 0), VIEW_VOID + 7);
  EXPECT_TRUE(viewCellIsVoid(viewCellAt(0, 0)));
  EXPECT_EQ(viewCellAt(-1, 0), VIEW_VOID);
  EXPECT_EQ(viewCellAt(0, VIEW_GRID_ROWS), VIEW_VOID);
  map_query_x = map_query_y = 5;
  EXPECT_EQ(viewFindGridOffset(0), 0); // the grid's corner lies outside a 40 x 40 map
  EXPECT_EQ(map_query_x, 0);
  EXPECT_EQ(map_query_y, 0);
  viewBuildGrid(3); // not an orientation: everything void
  EXPECT_EQ(viewFindGridOffset(mapOffset(5, 5)), 0);
}

TEST_F(ViewGrid, PickingTheCentreOfEveryVisibleDiamondFindsItsTile) {
  for (int orientation : {0, 2, 4, 6}) {
    SCOPED_TRACE("orientation " + std::to_string(orientation));
    viewFixture(160, orientation);
    view_camera_column = 70;
    view_camera_row = 150;
    int checked = 0;
    for (int row = view_camera_row; row < view_camera_row + view_rows_down; row++)
      for (int column = view_camera_column; column < view_camera_column + view_tiles_across; column++) {
        const int g = viewCellAt(column, row);
        int x, y;
        cellScreen(column, row, &x, &y);
        // The diamond's centre and points just inside its four corners.
        const int probes[5][2] = {{29, 15}, {28, 1}, {2, 15}, {56, 15}, {28, 29}};
        for (const auto& p : probes) {
          mouse_x = x + p[0];
          mouse_y = y + p[1];
          if (mouse_x < view_origin_x || mouse_x >= view_origin_x + 60 * view_tiles_across ||
              mouse_y < view_origin_y || mouse_y >= view_origin_y + 15 * view_rows_down)
            continue;
          ASSERT_EQ(viewPickTile(), g) << "cell " << column << "," << row << " at +" << p[0] << ",+" << p[1];
          checked++;
        }
      }
    EXPECT_GT(checked, 3000);
  }
}

TEST_F(ViewGrid, PickingAtTheHalfCellEdgesAndTheViewLimits) {
  viewFixture(160);
  view_camera_column = 70;
  view_camera_row = 150;
  // Row 0 and half column 0 (both even): the corner of the half cell picks that row and column,
  // one pixel lower lies below the falling diagonal: the next row.
  mouse_x = view_origin_x;
  mouse_y = view_origin_y;
  EXPECT_EQ(viewPickTile(), viewCellAt(70, 150));
  EXPECT_EQ(pick_screen_x, view_origin_x);
  EXPECT_EQ(pick_screen_y, view_origin_y);
  mouse_y = view_origin_y + 1;
  EXPECT_EQ(viewPickTile(), viewCellAt(70, 151));
  EXPECT_EQ(pick_screen_x, view_origin_x - 30);
  EXPECT_EQ(pick_screen_y, view_origin_y + 15);
  // Half column 1 of an even row: below the rising diagonal lies the next row's next column.
  mouse_x = view_origin_x + 30 + 28;
  mouse_y = view_origin_y + 14;
  EXPECT_EQ(viewPickTile(), viewCellAt(71, 151));
  // Exactly on the right and the bottom limits nothing is picked.
  mouse_x = view_origin_x + 60 * view_tiles_across;
  mouse_y = view_origin_y + 20;
  EXPECT_EQ(viewPickTile(), 0);
  mouse_x = view_origin_x + 10;
  mouse_y = view_origin_y + 15 * view_rows_down;
  EXPECT_EQ(viewPickTile(), 0);
  mouse_y = view_origin_y - 1;
  EXPECT_EQ(viewPickTile(), 0);
}

TEST_F(ViewGrid, PickingOverTheOutsideOrPastTheLatticeFindsNothing) {
  viewFixture(40);
  view_camera_column = 0;
  view_camera_row = 0; // the lattice's corner lies far outside a 40 x 40 map
  mouse_x = view_origin_x + 100;
  mouse_y = view_origin_y + 40;
  pick_screen_x = pick_screen_y = -1;
  EXPECT_EQ(viewPickTile(), 0);
  EXPECT_EQ(pick_screen_x, view_origin_x + 90); // below the rising diagonal: row 3, column 2
  EXPECT_EQ(pick_screen_y, view_origin_y + 45);
  // A camera at the bottom of the largest map reaches a row past the lattice's last.
  viewFixture(160);
  view_camera_column = 80;
  view_camera_row = VIEW_GRID_ROWS - view_rows_down + 1;
  mouse_x = view_origin_x + 10;
  mouse_y = view_origin_y + 15 * view_rows_down - 1;
  EXPECT_EQ(viewPickTile(), 0);
}

TEST_F(ViewGrid, LayoutsByScreenWidthAndPanel) {
  const struct {
    int width, collapsed, expanded, rows;
  } cases[] = {{640, 10, 8, 31}, {800, 12, 10, 39}, {1024, 16, 14, 50}, {1280, 8, 8, 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE("width " + std::to_string(c.width));
    gfxSetScreenSize(c.width, 480);
    viewLayoutSidebarCollapsed();
    EXPECT_EQ(viewTilesAcross(), c.collapsed);
    EXPECT_EQ(viewGetRowsDown(), c.rows);
    EXPECT_EQ(view_right_x, c.collapsed * 60 - 2);
    EXPECT_EQ(view_bottom_y, 24 + (c.rows - 1) * 15);
    viewLayoutSidebarExpanded();
    EXPECT_EQ(viewGetTilesAcross(), c.expanded);
    EXPECT_EQ(viewWidthPixels(), 60 * c.expanded);
    EXPECT_EQ(view_camera_column, 81);
    EXPECT_EQ(view_camera_row, 162);
  }
  viewLayoutPortrait();
  EXPECT_EQ(viewTilesAcross(), 5);
  EXPECT_EQ(viewRowsDown(), 15);
  EXPECT_EQ(view_origin_x, 0);
  EXPECT_EQ(view_origin_y, 24);
  EXPECT_EQ(view_tile_width_and_half, 87);
  EXPECT_EQ(view_tile_double_height, 60);
}

// ============================================================================
// The camera
// ============================================================================

TEST_F(ViewGrid, ClampKeepsTheCameraOverTheMapForEverySizeAndScreen) {
  for (int side : {40, 60, 80, 100, 120, 160})
    for (int width : {640, 800, 1024}) {
      SCOPED_TRACE("side " + std::to_string(side) + " width " + std::to_string(width));
      viewFixture(side, 0, width);
      const int a = (165 - side) / 2, b = (323 - 2 * side) / 2;
      const int low_x = a - 1, high_x = 165 - a - view_tiles_across;
      const int low_y = b & ~1, high_y = (327 - b - view_rows_down) & ~1;
      map_view.camera_x = -50;
      map_view.camera_y = -51;
      EXPECT_EQ(viewClampCamera(), low_y);
      EXPECT_EQ(map_view.camera_x, high_x < low_x ? high_x : low_x); // a map narrower than the view
      map_view.camera_x = 500;
      map_view.camera_y = 501;
      viewClampCamera();
      EXPECT_EQ(map_view.camera_x, high_x);
      EXPECT_EQ(map_view.camera_y, high_y);
      EXPECT_EQ(map_view.camera_y % 2, 0);
    }
  // The largest map: columns 1 up to 163 - across; rows held at 1 and made even to 0.
  viewFixture(160);
  map_view.camera_x = 0;
  map_view.camera_y = 0;
  viewClampCamera();
  EXPECT_EQ(map_view.camera_x, 1);
  EXPECT_EQ(map_view.camera_y, 0);
  map_view.camera_x = 200;
  map_view.camera_y = 400;
  viewClampCamera();
  EXPECT_EQ(map_view.camera_x, 163 - 16);
  EXPECT_EQ(map_view.camera_y, 326 - 50);
}

TEST_F(ViewGrid, ScrollStepsOneColumnOrFourRowsAndStopsAtTheEdges) {
  viewFixture(160);
  const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dy[8] = {-4, -4, 0, 4, 4, 4, 0, -4};
  for (int d = 0; d < 8; d++) {
    map_view.camera_x = 60;
    map_view.camera_y = 140;
    viewScroll(d);
    EXPECT_EQ(map_view.camera_x, 60 + dx[d]) << d;
    EXPECT_EQ(map_view.camera_y, 140 + dy[d]) << d;
  }
  map_view.camera_x = 61;
  map_view.camera_y = 141; // not clamped yet: direction 8 leaves everything as it is
  viewScroll(8);
  EXPECT_EQ(map_view.camera_y, 141);
  viewScroll(9); // no direction: only the clamp
  EXPECT_EQ(map_view.camera_x, 61);
  EXPECT_EQ(map_view.camera_y, 140);
  map_view.camera_y = 0;
  viewScroll(0); // at the top already
  EXPECT_EQ(map_view.camera_y, 0);
}

TEST_F(ViewGrid, CentringPutsTheTileInTheMiddleOrAsNearAsTheClampAllows) {
  viewFixture(160);
  const int g = mapOffset(80, 80);
  viewCentreOn(g);
  EXPECT_EQ(mouse_at_edge, 1);
  ASSERT_EQ(viewFindGridOffset(g), 1);
  EXPECT_EQ(map_view.camera_x, map_query_x - 8);
  EXPECT_EQ(map_view.camera_y, (map_query_y - 25) & ~1);
  // Near the map's edge the clamp wins.
  viewCentreOn(mapOffset(0, 0));
  EXPECT_EQ(map_view.camera_y, 0);
  // An offset of no playable tile moves nothing.
  map_view.camera_x = 50;
  map_view.camera_y = 100;
  mouse_at_edge = 0;
  viewCentreOn(0);
  EXPECT_EQ(map_view.camera_x, 50);
  EXPECT_EQ(map_view.camera_y, 100);
  EXPECT_EQ(mouse_at_edge, 0);
}

TEST_F(ViewGrid, RotationsKeepTheCentreTileAndComeBackAfterFourTurns) {
  viewFixture(160);
  for (int direction = 0; direction < 2; direction++) {
    view_orientation = 0;
    viewBuildGrid(0);
    map_view.camera_x = 60;
    map_view.camera_y = 140;
    viewClampCamera();
    const int centre = viewCellAt(map_view.camera_x + 8, map_view.camera_y + 25);
    ASSERT_FALSE(viewCellIsVoid(centre));
    for (int turn = 0; turn < 4; turn++) {
      direction ? viewRotateClockwise() : viewRotateCounterclockwise();
      const int expect = direction ? (6 - 2 * turn) % 8 : 2 * (turn + 1) % 8;
      EXPECT_EQ(view_orientation, expect);
      // The lattice was rebuilt and the centre tile is within the correction of the middle.
      ASSERT_EQ(viewFindGridOffset(centre), 1);
      EXPECT_NEAR(map_query_x - (map_view.camera_x + 8), 0, 1) << "turn " << turn;
      EXPECT_NEAR(map_query_y - (map_view.camera_y + 25), 0, 2) << "turn " << turn;
    }
    EXPECT_EQ(view_orientation, 0);
  }
  // A void centre keeps the camera as it was (the lattice is still rebuilt).
  viewFixture(40);
  map_view.camera_x = 2;
  map_view.camera_y = 4;
  viewRotateCounterclockwise();
  EXPECT_EQ(view_orientation, 2);
  EXPECT_EQ(map_view.camera_x, 2);
  EXPECT_EQ(map_view.camera_y, 4);
  EXPECT_EQ(viewFindGridOffset(mapOffset(5, 5)), 1);
}

} // namespace
