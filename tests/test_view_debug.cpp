// test_view_debug.cpp: the debug tile values and the debug panels with the kit's images and text:
// nothing is drawn while their switches are off; with a switch on the numbers show over the
// tiles (red when negative) and each panel draws in its place, the figure and building panels
// following the tile under the mouse. QZ_SCENE_DIR=DIR writes the city with every display on as
// DIR/debug_displays.png.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/file.h"
#include "engine/gfx_pending.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "figures/fig.h"
#include "gfx_test.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/route.h"
#include "map_fixture.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "qz_test.h"
#include "sim/city.h"
#include "ui/dbg.h"
#include "ui/ui_panel.h"
#include "view/ovl.h"
#include "view/view.h"

namespace {

// Draws the city view and the debug panels into an off-screen surface and judges them by counting
// pixels, either of one colour or in one rectangle. SetUp loads the kit's images and text, lays
// out a plain 40 x 40 map and centres the view on tile 20, 20. A test then turns on switches,
// places the mouse, clears the surface, draws and counts. Switches, map, figures and camera are
// globals shared by the whole program, so TearDown puts back what later tests rely on.
class Debug : public ::testing::Test {
protected:
  qzt::ScratchDir root{"qz-debug"};
  std::string saved_cwd;
  std::unique_ptr<gfxt::Surface> surface;
  uint16_t kit_groups[IMAGE_GROUP_COUNT];

  void SetUp() override {
    char cwd[FILE_PATH_MAX];
    platGetcwd(cwd, sizeof cwd);
    saved_cwd = cwd;
    ASSERT_TRUE(qzt::copyKitData(root.path()));
    // The working directory must change before the start directory is taken and before the
    // graphics and text are loaded by relative name.
    ASSERT_EQ(platChdir(root.str().c_str()), 1);
    ASSERT_EQ(fileTakeStartDirectory(), 1);
    log_started = 0;
    surface = std::make_unique<gfxt::Surface>(1024, 768, 0);
    climate_current = -1;
    ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
    ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
    // Keeps the loaded image groups across the map fixture's reset, so that image_groups[3] below
    // still means the kit's picture.
    std::memcpy(kit_groups, image_groups, sizeof kit_groups);
    qzt::mapFixtureReset(40);
    std::memcpy(image_groups, kit_groups, sizeof kit_groups);
    figClearAll();
    // Cleared along with the figures, so that no tile points at a figure that is gone.
    std::memset(map_figure_id, 0, sizeof map_figure_id);
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++) {
        map_image_id[mapOffset(x, y)] = (int16_t)image_groups[3];
        map_edge[mapOffset(x, y)] = EDGE_DRAW_TILE;
      }
    viewLayoutSidebarCollapsed();
    viewBuildGrid(0);
    viewCentreOn(mapOffset(20, 20));
    ui_anim_state[UI_ANIM_GENERIC] = 100; // the main menu has been drawn
    allOff();
  }
  void TearDown() override {
    allOff();
    // Kind 16 reads the desirability grid. The tile value test counts on it without setting it, so
    // a test that changes the kind must not leave it changed.
    debug_tile_value_kind = 16;
    surface.reset();
    // Leaves the scratch directory before the root member is destroyed, which happens after
    // TearDown.
    platChdir(saved_cwd.c_str());
    start_directory[0] = 0;
    log_started = 0;
    gfxFreeGraphicsBuffer();
    gfxFreeScreenCopyBuffer();
    // The index is emptied with the buffers, so it does not go on describing pictures that were
    // freed.
    std::memset(&image_index, 0, sizeof image_index);
    climate_current = -1;
    viewClearGrid();
    figClearAll();
  }
  static void allOff() {
    debug_city_info = debug_figure_info = debug_network_info = 0;
    debug_evolve_info = debug_building_info = debug_city_values = 0;
    debug_watched_figure = 0;
  }
  // 0 stands for "nothing drawn" here, and both countNot(0) and changedIn rely on that.
  void clear() { std::fill(surface->pixels.begin(), surface->pixels.end(), 0); }
  // viewFindGridOffset leaves the tile's column and row in map_query_x and map_query_y. A column
  // is 60 pixels wide, a row 15 high, and odd rows sit 30 to the left: 5 columns right of the
  // camera, on row 13 with the camera at row 4, gives 270 across and 120 down from the origin. The
  // position comes back through pointers because ASSERT needs a void function, and a failure ends
  // this function only.
  void tileScreen(int x, int y, int* sx, int* sy) {
    ASSERT_EQ(viewFindGridOffset(mapOffset(x, y)), 1);
    *sx = view_origin_x + 60 * (map_query_x - map_view.camera_x) - ((map_query_y & 1) ? 30 : 0);
    *sy = view_origin_y + 15 * (map_query_y - map_view.camera_y) - 15;
  }
  // Pixels of the colour where a tile's number is printed.
  int numberPixels(int x, int y, uint16_t colour) {
    int sx = 0, sy = 0;
    tileScreen(x, y, &sx, &sy);
    int n = 0;
    for (int py = sy + 10; py < sy + 26; py++)
      for (int px = sx + 24; px < sx + 60; px++)
        n += surface->at(px, py) == colour;
    return n;
  }
  // The right and bottom bounds are exclusive.
  int changedIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++)
        n += surface->at(x, y) != 0;
    return n;
  }
  // The mouse on the tile's middle, the view as the last frame left it.
  void mouseOver(int x, int y) {
    // The panels are often drawn without a city frame before them, so the camera position that
    // such a frame would leave is set by hand.
    view_camera_column = map_view.camera_x;
    view_camera_row = map_view.camera_y;
    int sx = 0, sy = 0;
    tileScreen(x, y, &sx, &sy);
    mouse_x = sx + 29;
    mouse_y = sy + 15;
  }
};

TEST_F(Debug, TileValuesShowWhileAPanelIsOnInRedWhenNegative) {
  map_desirability[mapOffset(18, 20)] = 12;
  map_desirability[mapOffset(20, 20)] = -7;
  viewDrawCityAtCamera();
  // The picture with every switch off, compared below to show that the other three switches add
  // nothing to the tiles.
  const uint64_t plain = surface->hash();
  EXPECT_EQ(numberPixels(18, 20, GFX_COLOUR_LIGHT), 0);
  // Each switch is tried alone and turned off again at the end of its pass, so one cannot hide the
  // failure of another.
  for (int32_t* flag : {&debug_building_info, &debug_evolve_info, &debug_figure_info}) {
    *flag = 1;
    clear();
    viewDrawCityAtCamera();
    EXPECT_GT(numberPixels(18, 20, GFX_COLOUR_LIGHT), 0) << "12";
    EXPECT_EQ(numberPixels(18, 20, GFX_COLOUR_RED), 0);
    EXPECT_GT(numberPixels(20, 20, GFX_COLOUR_RED), 0) << "-7 in red";
    EXPECT_EQ(numberPixels(22, 20, GFX_COLOUR_LIGHT) + numberPixels(22, 20, GFX_COLOUR_RED), 0) << "0 prints nothing";
    *flag = 0;
  }
  // In an overlay too; the network and city switches do not show them.
  debug_network_info = debug_city_info = debug_city_values = 1;
  clear();
  viewDrawCityAtCamera();
  EXPECT_EQ(surface->hash(), plain);
  debug_figure_info = 1;
  map_style = OVERLAY_DESIRABILITY;
  clear();
  viewDrawCityAtCamera();
  EXPECT_GT(numberPixels(20, 20, GFX_COLOUR_RED), 0);
  map_style = OVERLAY_NONE;
  // The terrain word of a gatehouse reads negative: its magnitude in red.
  debug_tile_value_kind = 1;
  map_terrain[mapOffset(24, 20)] = TERRAIN_GATEHOUSE | TERRAIN_BUILDING;
  map_terrain[mapOffset(26, 20)] = TERRAIN_TREE;
  clear();
  viewDrawCityAtCamera();
  EXPECT_GT(numberPixels(24, 20, GFX_COLOUR_RED), 0);
  EXPECT_GT(numberPixels(26, 20, GFX_COLOUR_LIGHT), 0);
  // One past the last valid index. The figure switch is still on, so the number can only be
  // missing because of the kind.
  debug_tile_value_kind = DEBUG_TILE_VALUE_KINDS; // no such kind
  clear();
  viewDrawCityAtCamera();
  EXPECT_EQ(numberPixels(24, 20, GFX_COLOUR_RED), 0);
}

TEST_F(Debug, EveryTileValueKindReadsItsGridAtTheTile) {
  const int32_t g = mapOffset(10, 10);
  std::set<std::string> reads;
  for (const debug_tile_value& k : debug_tile_values) {
    // Stops the test on null, because building a std::string from a null pointer is undefined.
    ASSERT_NE(k.read, nullptr);
    EXPECT_TRUE(reads.insert(k.read).second) << k.read << " twice";
  }
  map_building_id[g] = 7;
  buildings[7].pop = 23;
  buildings[7].damage = -4;
  // As a signed byte 0xFE is 254 - 256 = -2, the value expected from kind 9.
  map_routing_walker[g] = 0xFE;
  map_desirability[g] = -3;
  // The indexes are positions in the table, so reordering its rows breaks these checks as well as
  // any saved kind number such as the 16 in TearDown.
  EXPECT_EQ(debug_tile_values[0].value(g), 7);
  EXPECT_EQ(debug_tile_values[15].value(g), 23);
  EXPECT_EQ(debug_tile_values[14].value(g), -4);
  EXPECT_EQ(debug_tile_values[9].value(g), -2) << "routing grids read signed";
  EXPECT_EQ(debug_tile_values[16].value(g), -3);
  map_building_id[g] = 0;
  EXPECT_EQ(debug_tile_values[15].value(g), 0) << "no building reads record 0";
}

TEST_F(Debug, EachPanelDrawsOnlyWhileItsSwitchIsOn) {
  struct panel_case {
    const char* name;
    int32_t* flag;
    void (*draw)();
    int x0, y0, x1, y1; // where it draws
  };
  // Four of the panels move down with this offset, while the city block and the city values stay
  // at fixed rows.
  const int oy = 2 * screen_offset_y;
  const panel_case panels[] = {
      {"city block", &debug_city_info, dbgDrawCityInfo, 0, 78, 600, 320},
      {"figure info", &debug_figure_info, dbgDrawFigureInfo, 0, oy + 220, 192, oy + 460},
      {"network info", &debug_network_info, dbgDrawNetworkInfo, 0, oy + 220, 192, oy + 460},
      {"evolve info", &debug_evolve_info, dbgDrawEvolveInfo, 0, oy + 220, 192, oy + 460},
      {"building info", &debug_building_info, dbgDrawBuildingInfo, 0, oy + 156, 192, oy + 460},
      {"city values", &debug_city_values, dbgDrawCityValues, 0, 58, 300, 100},
  };
  cityPlayed().in_use = 1;
  cityPlayed().population = 1234;
  cityPlayed().happiness = 57;
  mouseOver(20, 20);
  for (const panel_case& p : panels) {
    SCOPED_TRACE(p.name);
    clear();
    // Draws all six with every switch off, which also proves that the pass before turned its own
    // switch off.
    for (const panel_case& q : panels)
      q.draw();
    EXPECT_EQ(surface->countNot(0), 0) << "every switch off";
    *p.flag = 1;
    p.draw();
    const int drawn = surface->countNot(0);
    EXPECT_GT(drawn, 0);
    // The count inside the rectangle equals the count on the whole surface, so nothing was drawn
    // outside it. The check above rules out passing with 0 on both sides.
    EXPECT_EQ(changedIn(p.x0, p.y0, p.x1, p.y1), drawn) << "drawn in its place";
    *p.flag = 0;
  }
  debug_figure_info = debug_evolve_info = debug_building_info = 1;
  dbgPanelsOff();
  EXPECT_EQ(debug_figure_info + debug_evolve_info + debug_building_info, 0);
}

TEST_F(Debug, TheFigureAndBuildingPanelsFollowTheTileUnderTheMouse) {
  const int32_t f = figCreate(1, FIGURE_PREFECT, 20, 20, 0);
  debug_figure_info = 1;
  mouseOver(20, 20);
  // Drawing the panel is also what updates the tile under the mouse and the watched figure, so it
  // has to be called after each mouse move.
  dbgDrawFigureInfo();
  EXPECT_EQ(map_view.over_ptr, mapOffset(20, 20));
  EXPECT_EQ(debug_watched_figure, f);
  mouseOver(22, 20); // a tile without figures: still watched
  dbgDrawFigureInfo();
  EXPECT_EQ(debug_watched_figure, f);
  // Beyond the 1024 x 768 surface, so no tile is found and the watched figure is dropped, unlike
  // over an empty tile.
  mouse_x = mouse_y = 2000; // off the map
  dbgDrawFigureInfo();
  EXPECT_EQ(debug_watched_figure, 0);
  debug_figure_info = 0;
  // The building panel: its record's lines in the value colour, red for a record not in use.
  std::memset(&buildings[5], 0, sizeof(building));
  buildings[5].alive = BUILDING_STATE_IN_USE;
  buildings[5].type = BUILDING_GRANARY;
  buildings[5].size = 3;
  // The 3 x 3 footprint covers tiles 10 to 12 both ways, so the mouse at 10, 11 is over the
  // building without being on its first tile.
  mapAddBuilding(5, 10, 10, 3, 3, image_groups[3], TERRAIN_BUILDING);
  debug_building_info = 1;
  // Clears and places the mouse again on each call, since the mouse was left off the map above and
  // the counts must come from one draw only.
  auto valueAndRed = [&](int* value, int* red) {
    clear();
    mouseOver(10, 11);
    dbgDrawBuildingInfo();
    *value = *red = 0;
    for (uint16_t p : surface->pixels) {
      *value += p == 0x3EFA;
      *red += p == GFX_COLOUR_RED;
    }
  };
  int value = 0, red = 0;
  valueAndRed(&value, &red);
  EXPECT_GT(value, 0);
  EXPECT_EQ(red, 0);
  // Only the state changes between the two draws, so the red pixels can come from nothing else.
  buildings[5].alive = BUILDING_STATE_REMOVE;
  valueAndRed(&value, &red);
  EXPECT_GT(red, 0) << "the number of a building not in use";
  // Removing the number from this one tile is enough, though the rest of the footprint still holds
  // it: the panel goes by the tile under the mouse.
  map_building_id[mapOffset(10, 11)] = 0;
  valueAndRed(&value, &red);
  EXPECT_EQ(value, 0) << "not over a building: the lines in the light colour";
}

TEST_F(Debug, EveryDisplayTogetherOverTheCity) {
  std::memset(&buildings[5], 0, sizeof(building));
  buildings[5].alive = BUILDING_STATE_IN_USE;
  buildings[5].type = BUILDING_GRANARY;
  buildings[5].size = 3;
  buildings[5].inventory[1] = 1800;
  mapAddBuilding(5, 20, 19, 3, 3, image_groups[3], TERRAIN_BUILDING);
  // The values run from -20 to 19 along the row, which gives red numbers left of column 20, none
  // on it and light ones to its right.
  for (int i = 0; i < 40; i++)
    map_desirability[mapOffset(i, 20)] = (int8_t)(i - 20);
  cityPlayed().in_use = 1;
  debug_city_info = debug_figure_info = debug_network_info = debug_evolve_info = debug_building_info = 1;
  debug_city_values = 1;
  // Tile 21, 21 lies in the granary's footprint, columns 20 to 22 and rows 19 to 21, so the
  // building panel has a record to show.
  mouseOver(21, 21);
  // The city comes first, because the panels are painted over it.
  viewDrawCityAtCamera();
  dbgDrawCityValues();
  dbgDrawCityInfo();
  dbgDrawEvolveInfo();
  dbgDrawBuildingInfo();
  dbgDrawFigureInfo();
  EXPECT_GT(surface->countNot(0), 0);
  // Without the variable no file is written. The fifth argument is the row length in bytes, two
  // for each 16-bit pixel.
  if (const char* dir = std::getenv("QZ_SCENE_DIR")) {
    const std::string path = std::string(dir) + "/debug_displays.png";
    EXPECT_EQ(platWritePng(path.c_str(), surface->pixels.data(), surface->w, surface->h, surface->w * 2, 0x555), 1);
  }
}

} // namespace
