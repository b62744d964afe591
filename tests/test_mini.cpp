// test_mini.cpp: the minimap on fixture maps of every size class with an image set whose dots
// name their image: the placement that follows the camera on large maps, the view rectangle at
// the camera's limits, terrain, building and figure dots with their colours, the large images
// from beside the area, and a press on a dot centring the view on its tile in all four
// orientations, through the side panel and the legion target window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx.h"
#include "engine/sys.h"
#include "figures/fig.h"
#include "gfx_test.h"
#include "map_fixture.h"
#include "qz_test.h"
#include "sim/sim.h"
#include "ui/side.h"
#include "ui/ui_legion.h"
#include "ui/ui_window.h"
#include "view/mini.h"
#include "view/view.h"

namespace {

using qzt::fixtureGroup;

constexpr int SET_SIZE = 2600; // past the fixture's group 152
constexpr uint16_t BG = 0x0001;
constexpr int COLUMNS = 73, ROWS = 111;

// The colour of image n: the high bit set, so never a figure colour or the background.
uint16_t colourOf(int n) { return (uint16_t)(0x8000 | n); }

// Every image a 2 x 1 dot of its colour; the building groups' + 1..+ 4 squares of 2 (k + 1).
void installDots() {
  static std::unique_ptr<gfxt::ImageSet> set;
  if (!set) {
    set = std::make_unique<gfxt::ImageSet>();
    for (int n = 1; n < SET_SIZE; n++) {
      int side = 0;
      for (int g : {148, 149})
        if (n > fixtureGroup(g) && n <= fixtureGroup(g) + 4)
          side = 2 * (n - fixtureGroup(g) + 1);
      if (side)
        set->addPlain(side, side, std::vector<uint16_t>((size_t)side * side, colourOf(n)));
      else
        set->addPlain(2, 1, {colourOf(n), colourOf(n)});
    }
  }
  set->install();
}

struct Tile {
  int x, y;
};

class Minimap : public ::testing::Test {
protected:
  std::unique_ptr<gfxt::Surface> surface;
  int left = 0, top = 0;

  void SetUp() override {
    surface = std::make_unique<gfxt::Surface>(1024, 768, BG);
    installDots();
    map(40);
  }
  void TearDown() override {
    surface.reset();
    std::memset(&image_index, 0, sizeof image_index);
    std::memset(figures, 0, sizeof figures);
    figLiveRebuild();
    view_orientation = 0;
    map_view = map_view_state{};
    std::memset(map_image_id, 0, sizeof map_image_id);
    viewClearGrid();
    mouse_x = mouse_y = 0;
    mouse_left_pressed = mouse_right_pressed = 0;
    mouse_at_edge = 0;
    minimap_refresh_due = 0;
    minimap_rect = {};
    window_id = 0;
    gfxSetScreenSize(800, 600);
  }

  // A size x size map of open land at the orientation on the 1024-pixel screen with the side
  // panel expanded, the camera centred on the map's middle.
  void map(int size, int orientation = 0) {
    qzt::mapFixtureReset(size);
    for (int y = 0; y < size; y++)
      for (int x = 0; x < size; x++) {
        map_image_id[mapOffset(x, y)] = 100;
        map_edge[mapOffset(x, y)] = EDGE_DRAW_TILE;
      }
    std::memset(figures, 0, sizeof figures);
    figLiveRebuild();
    view_orientation = orientation;
    map_view.map_rotation = orientation;
    viewBuildGrid(orientation);
    sidebar_collapsed = 0;
    sideSetPositions();
    viewLayoutSidebarExpanded();
    left = side_panel_x1 + 8;
    top = 59;
    centreOn({size / 2, size / 2});
  }
  // The camera centred on the tile, as the city frame then draws it.
  void centreOn(Tile t) {
    viewCentreOn(mapOffset(t.x, t.y));
    mouse_at_edge = 0;
    frameCamera();
  }
  void frameCamera() {
    view_camera_column = map_view.camera_x;
    view_camera_row = map_view.camera_y;
  }
  void draw() {
    std::fill(surface->pixels.begin(), surface->pixels.end(), BG);
    miniDraw(left, top, COLUMNS, ROWS);
  }
  // Where the dot of the tile lies after the last placement.
  void dotOf(int offset, int* x, int* y) {
    ASSERT_EQ(viewFindGridOffset(offset), 1);
    *x = left + 2 * (map_query_x - minimap_first_column) - (map_query_y & 1);
    *y = top + map_query_y - minimap_first_row;
  }
  uint16_t dotColour(Tile t) {
    int x = 0, y = 0;
    dotOf(mapOffset(t.x, t.y), &x, &y);
    EXPECT_EQ(surface->at(x, y), surface->at(x + 1, y)) << "a dot is two equal pixels";
    return surface->at(x, y);
  }
  void figureOn(int id, Tile t, int type, int action = 0) {
    figures[id].state = FIGURE_STATE_ALIVE;
    figures[id].type = (uint8_t)type;
    figures[id].action = (uint8_t)action;
    figures[id].tile_next = map_figure_id[mapOffset(t.x, t.y)];
    map_figure_id[mapOffset(t.x, t.y)] = (int16_t)id;
  }
  // A k x k building of the type whose draw tile is (x, y) at orientation 0 (the footprint's
  // x..x + k - 1, y - k + 1..y).
  void building(int id, int type, Tile t, int k, int house_size = 0) {
    buildings[id] = ::building{};
    buildings[id].alive = BUILDING_STATE_IN_USE;
    buildings[id].type = (int16_t)type;
    buildings[id].house_size = (uint8_t)house_size;
    const uint8_t codes[] = {0, 0, MAP_BIT_SIZE_2X2, MAP_BIT_SIZE_3X3, MAP_BIT_SIZE_4X4, MAP_BIT_SIZE_5X5};
    for (int dy = 0; dy < k; dy++)
      for (int dx = 0; dx < k; dx++) {
        const int g = mapOffset(t.x + dx, t.y - dy);
        map_terrain[g] = TERRAIN_BUILDING;
        map_building_id[g] = (int16_t)id;
        map_edge[g] = 0;
      }
    map_edge[mapOffset(t.x, t.y)] = EDGE_DRAW_TILE;
    map_bitfields[mapOffset(t.x, t.y)] = codes[k];
  }
  // The pixels of the colour in the minimap's part of the screen (and a margin around it).
  std::vector<std::pair<int, int>> find(uint16_t colour) {
    std::vector<std::pair<int, int>> at;
    for (int y = top - 8; y < top + ROWS + 8; y++)
      for (int x = left - 8; x < left + 2 * COLUMNS + 8; x++)
        if (surface->at(x, y) == colour)
          at.push_back({x, y});
    return at;
  }
  // A press on the screen point through the side panel's minimap routines: 1 when it moved the
  // view.
  int pressAt(int x, int y, bool right = false) {
    mouse_x = x;
    mouse_y = y;
    mouse_left_pressed = !right;
    mouse_right_pressed = right;
    sideMinimapHover();
    const int moved = sideMinimapClick(0);
    mouse_left_pressed = mouse_right_pressed = 0;
    return moved;
  }
};

TEST_F(Minimap, TheDotOfATileSitsWhereTheLatticePlacesIt) {
  // Tile (0, 0) of the 40 x 40 map is grid cell (61, 61): lattice row 123, column 82; the
  // minimap shows from column (165 - 73) / 2 = 46 and row (325 - 111) / 2 = 107 made even,
  // 106: the dot lies at 2 x 36 - 1 (an odd row) right of the minimap's corner and 17 below.
  draw();
  EXPECT_EQ(minimap_first_column, 46);
  EXPECT_EQ(minimap_first_row, 106);
  EXPECT_EQ(minimap_rect.x1, 846);
  EXPECT_EQ(minimap_rect.x2, 846 + 146);
  EXPECT_EQ(minimap_rect.y1, 59);
  EXPECT_EQ(minimap_rect.y2, 59 + 111);
  map_random[mapOffset(0, 0)] = 5;
  draw();
  EXPECT_EQ(surface->at(846 + 71, 59 + 17), colourOf(fixtureGroup(141) + 5));
  EXPECT_EQ(surface->at(846 + 72, 59 + 17), colourOf(fixtureGroup(141) + 5));
}

TEST_F(Minimap, ItFollowsTheCameraOnlyOnMapsLargerThanItself) {
  const struct {
    int size;
    bool columns, rows;
  } cases[] = {{40, false, false}, {60, false, true}, {80, true, true}, {160, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    map(c.size);
    for (Tile t : {Tile{0, 0}, Tile{c.size - 1, c.size - 1}, Tile{0, c.size - 1}, Tile{c.size - 1, 0}}) {
      centreOn(t);
      draw();
      if (!c.columns) {
        EXPECT_EQ(minimap_first_column, 46);
      }
      if (!c.rows) {
        EXPECT_EQ(minimap_first_row, 106);
      }
      EXPECT_EQ(minimap_first_row & 1, 0);
      // The view rectangle lies whole inside the minimap's area.
      const auto rect = find(MINI_VIEW_RECT);
      ASSERT_FALSE(rect.empty());
      for (auto [x, y] : rect) {
        EXPECT_GE(x, minimap_rect.x1);
        EXPECT_LT(x, minimap_rect.x2);
        EXPECT_GE(y, minimap_rect.y1);
        EXPECT_LT(y, minimap_rect.y2);
      }
    }
  }
}

TEST_F(Minimap, TheViewRectangleKeepsInsideAtTheCameraLimits) {
  map(160);
  const int width = 2 * view_tiles_across + 4;
  // At the left limit it starts at the minimap's left edge.
  map_view.camera_x = -100;
  viewClampCamera();
  frameCamera();
  draw();
  auto rect = find(MINI_VIEW_RECT);
  int min_x = 10000, max_x = 0;
  for (auto [x, y] : rect) {
    min_x = std::min(min_x, x);
    max_x = std::max(max_x, x);
  }
  EXPECT_EQ(min_x, left);
  EXPECT_EQ(max_x, left + width - 1);
  // At the right limit it would pass the right edge by 2 pixels: it moves 2 pixels left.
  map_view.camera_x = 1000;
  viewClampCamera();
  frameCamera();
  draw();
  rect = find(MINI_VIEW_RECT);
  min_x = 10000, max_x = 0;
  for (auto [x, y] : rect) {
    min_x = std::min(min_x, x);
    max_x = std::max(max_x, x);
  }
  EXPECT_EQ(max_x, left + 2 * COLUMNS - 1);
  EXPECT_EQ(max_x - min_x + 1, width);
}

TEST_F(Minimap, TerrainDotsByKindAndRandomValue) {
  const struct {
    uint16_t terrain;
    int random, group, offset;
  } cases[] = {
      {TERRAIN_WATER, 6, 142, 2},
      {TERRAIN_WATER | TERRAIN_ROAD, 1, 142, 1}, // the first match decides
      {TERRAIN_SHRUB, 3, 143, 3},
      {TERRAIN_TREE, 4, 143, 0},
      {TERRAIN_ROCK, 9, 145, 1},
      {TERRAIN_ELEVATION, 2, 145, 2},
      {TERRAIN_ROAD, 7, 147, 0},
      {TERRAIN_AQUADUCT, 7, 151, 0},
      {TERRAIN_WALL, 7, 150, 0},
      {TERRAIN_MEADOW, 5, 146, 1},
      {TERRAIN_RUBBLE, 13, 141, 5},
      {0, 7, 141, 7},
  };
  int x = 2;
  for (const auto& c : cases) {
    map_terrain[mapOffset(x, 10)] = c.terrain;
    map_random[mapOffset(x, 10)] = (uint8_t)c.random;
    x += 2;
  }
  draw();
  x = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE("terrain " + std::to_string(c.terrain));
    EXPECT_EQ(dotColour({x, 10}), colourOf(fixtureGroup(c.group) + c.offset));
    x += 2;
  }
  // Cells outside the map draw the outside dot: the minimap's top-left corner lies outside
  // the 40 x 40 diamond.
  EXPECT_EQ(surface->at(left, top), colourOf(fixtureGroup(152)));
}

TEST_F(Minimap, BuildingsDrawTheirDotOrTheirSizeImageFromTheDrawTile) {
  building(1, BUILDING_HOUSE_0, {5, 5}, 1, 1);
  building(2, BUILDING_PREFECTURE, {8, 8}, 1);
  building(3, BUILDING_RESEVOIR, {12, 14}, 3);
  building(4, BUILDING_HOUSE_0 + 4, {20, 20}, 2, 2);
  building(5, BUILDING_FORT_GROUND, {26, 26}, 1);
  map_random[mapOffset(26, 26)] = 3;
  draw();
  EXPECT_EQ(dotColour({5, 5}), colourOf(fixtureGroup(148)));
  EXPECT_EQ(dotColour({8, 8}), colourOf(fixtureGroup(149)));
  EXPECT_EQ(dotColour({26, 26}), colourOf(fixtureGroup(141) + 3)) << "a fort's ground is plain land";
  // The house's 2 x 2 image (4 x 4 pixels here) stands one row up from its draw tile's dot;
  // the rows after it draw their dots over what reaches below its footprint's tiles.
  int x, y;
  dotOf(mapOffset(20, 20), &x, &y);
  const uint16_t house = colourOf(fixtureGroup(148) + 1);
  EXPECT_EQ(surface->at(x, y - 1), house);
  EXPECT_EQ(surface->at(x + 3, y - 1), house);
  EXPECT_EQ(surface->at(x + 3, y), house);
  EXPECT_EQ(surface->at(x + 2, y + 1), house);
  EXPECT_NE(surface->at(x, y - 2), house);
  EXPECT_NE(surface->at(x, y + 1), house);
  EXPECT_NE(surface->at(x, y + 2), house);
  // The reservoir's 3 x 3 image is + 2 from the image before group 151, two rows up; the
  // footprint's tiles draw no dots of their own.
  dotOf(mapOffset(12, 14), &x, &y);
  EXPECT_EQ(surface->at(x, y - 2), colourOf(fixtureGroup(151) - 1 + 2));
  EXPECT_EQ(surface->at(x, y), BG);
  EXPECT_EQ(dotColour({13, 13}), BG);
}

TEST_F(Minimap, ALargeBuildingJustLeftOfTheAreaStillReachesIntoIt) {
  map(160);
  draw();
  // The lattice cells of the column just left of the minimap's first one, on even rows in the
  // middle: a 3 x 3 building there and a single tile two rows below.
  const int column = minimap_first_column - 1;
  const int row = minimap_first_row + 40;
  auto tileAt = [](int c, int r) {
    const int g = viewCellAt(c, r);
    EXPECT_FALSE(viewCellIsVoid(g));
    return Tile{g % MAP_GRID_SIZE - map_view.map_start % MAP_GRID_SIZE, g / MAP_GRID_SIZE - map_view.map_start / MAP_GRID_SIZE};
  };
  const Tile big = tileAt(column, row), small = tileAt(column, row + 10);
  building(1, BUILDING_PREFECTURE, big, 3);
  building(2, BUILDING_PREFECTURE, small, 1);
  draw();
  const uint16_t image = colourOf(fixtureGroup(149) + 2);
  // Its dot would lie at left - 2; the 6 x 6 image covers left .. left + 3 from 2 rows up.
  const int y = top + row - minimap_first_row;
  EXPECT_EQ(surface->at(left, y - 2), image);
  EXPECT_EQ(surface->at(left + 3, y), image);
  EXPECT_EQ(surface->at(left - 1, y), BG) << "clipped at the area's left edge";
  EXPECT_TRUE(find(colourOf(fixtureGroup(149))).empty()) << "a single tile outside shows nothing";
}

TEST_F(Minimap, FiguresOverrideTheirTileAndTakeTheirClassColours) {
  building(1, BUILDING_HOUSE_0, {5, 5}, 1, 1);
  figureOn(1, {5, 5}, FIGURE_ENEMY_FIRST + 3);
  figureOn(2, {7, 5}, FIGURE_FORT_JAVELIN); // first in the chain ...
  figureOn(3, {7, 5}, FIGURE_WOLF);         // ... behind the wolf put in front of it
  figureOn(5, {9, 5}, FIGURE_FORT_MOUNTED);
  figureOn(4, {9, 5}, FIGURE_IMMIGRANT); // a walker first in the chain: the soldier behind decides
  figureOn(6, {11, 5}, FIGURE_NATIVE, FIGURE_ACTION_NATIVE_ATTACKING);
  figureOn(7, {13, 5}, FIGURE_NATIVE);
  map_random[mapOffset(13, 5)] = 0;
  figureOn(8, {15, 5}, FIGURE_IMPERIAL_LEGIONARY);
  EXPECT_EQ(miniFigureClass(map_figure_id[mapOffset(7, 5)]), MINI_FIGURE_WOLF);
  EXPECT_EQ(miniFigureClass(map_figure_id[mapOffset(9, 5)]), MINI_FIGURE_SOLDIER);
  EXPECT_EQ(miniFigureClass(map_figure_id[mapOffset(13, 5)]), MINI_FIGURE_NONE);
  EXPECT_EQ(miniFigureClass(0), MINI_FIGURE_NONE);
  // A chain that loops ends at its bound.
  figures[9].type = FIGURE_IMMIGRANT;
  figures[9].tile_next = 9;
  EXPECT_EQ(miniFigureClass(9), MINI_FIGURE_NONE);
  const struct {
    int format, climate;
    uint16_t soldier, enemy;
  } cases[] = {
      {PIXEL_FORMAT_565, 0, 0xF000, 0x7800}, {PIXEL_FORMAT_565, 1, 0xF000, 0x181F},
      {PIXEL_FORMAT_565, 2, 0xF000, 0x080F}, {PIXEL_FORMAT_555, 0, 0x7800, 0x3C00},
      {PIXEL_FORMAT_555, 1, 0x7800, 0x0C1F}, {PIXEL_FORMAT_555, 2, 0x7800, 0x041F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("format " + std::to_string(c.format) + " climate " + std::to_string(c.climate));
    display_format = c.format;
    scenario_active.climate = (uint8_t)c.climate;
    draw();
    EXPECT_EQ(dotColour({5, 5}), c.enemy) << "an enemy in a house";
    EXPECT_EQ(dotColour({7, 5}), MINI_WOLF);
    EXPECT_EQ(dotColour({9, 5}), c.soldier);
    EXPECT_EQ(dotColour({11, 5}), c.enemy) << "an attacking native";
    EXPECT_EQ(dotColour({13, 5}), colourOf(fixtureGroup(141))) << "a native at peace";
    EXPECT_EQ(dotColour({15, 5}), c.enemy) << "the emperor's legionary";
  }
}

TEST_F(Minimap, ItDrawsOnlyInItsAreaAndLeavesTheClipOnTheScreen) {
  map(160);
  for (int y = 0; y < 160; y++)
    for (int x = 0; x < 160; x += 3)
      building(1 + (x + 160 * y) % 1900, BUILDING_PREFECTURE, {x, y}, 1);
  building(1950, BUILDING_FORUM, {40, 60}, 3);
  draw();
  // Odd rows put the first column's dot one pixel left of the area, under the panel's frame.
  EXPECT_TRUE(surface->changedOnlyInside(BG, left - 1, top, left + 2 * COLUMNS, top + ROWS));
  EXPECT_EQ(clip_left, 0);
  EXPECT_EQ(clip_top, 0);
  EXPECT_EQ(clip_right, 1024);
  EXPECT_EQ(clip_bottom, 768);
}

TEST_F(Minimap, APressOnADotCentresTheViewOnItsTileInEveryOrientationAndSize) {
  for (int size : {40, 60, 80, 100, 120, 160}) {
    for (int orientation : {0, 2, 4, 6}) {
      map(size, orientation);
      const map_view_state middle = map_view;
      const int c = size / 2;
      for (Tile t : {Tile{c - 15, c - 15}, Tile{c + 15, c - 15}, Tile{c - 15, c + 14}, Tile{c + 14, c + 14}}) {
        SCOPED_TRACE("size " + std::to_string(size) + " orientation " + std::to_string(orientation) + " tile " +
                     std::to_string(t.x) + "," + std::to_string(t.y));
        map_view = middle;
        const int g = mapOffset(t.x, t.y);
        map_figure_id[g] = 1; // the wolf marks the tile's dot
        figures[1].type = FIGURE_WOLF;
        std::fill(surface->pixels.begin(), surface->pixels.end(), BG);
        sideDrawMinimapFrame(1);
        map_figure_id[g] = 0;
        const auto dot = find(MINI_WOLF);
        ASSERT_EQ(dot.size(), 2u);
        ASSERT_EQ(dot[1].first, dot[0].first + 1);
        // Where centring on the tile puts the camera.
        const map_view_state before = map_view;
        viewCentreOn(g);
        const map_view_state centred = map_view;
        for (int i = 0; i < 2; i++) {
          map_view = before;
          EXPECT_EQ(pressAt(dot[i].first, dot[i].second, i == 1), 1);
          EXPECT_EQ(map_view.camera_x, centred.camera_x);
          EXPECT_EQ(map_view.camera_y, centred.camera_y);
          EXPECT_EQ(mouse_at_edge, 1) << "the minimap is redrawn next frame";
        }
        // The city view now shows the tile.
        ASSERT_EQ(viewFindGridOffset(g), 1);
        EXPECT_GE(map_query_x, map_view.camera_x);
        EXPECT_LT(map_query_x, map_view.camera_x + view_tiles_across);
        EXPECT_GE(map_query_y, map_view.camera_y);
        EXPECT_LT(map_query_y, map_view.camera_y + view_rows_down);
        // The pixel row above the dot picks a tile of the lattice row before.
        mouse_x = dot[0].first;
        mouse_y = dot[0].second - 1;
        const int above = miniPickTile(left, top, COLUMNS, ROWS);
        ASSERT_EQ(viewFindGridOffset(g), 1);
        const int row = map_query_y;
        ASSERT_NE(above, 0);
        ASSERT_EQ(viewFindGridOffset(above), 1);
        EXPECT_EQ(map_query_y, row - 1);
      }
    }
  }
}

TEST_F(Minimap, APressOutsideTheMapOrBesideTheMinimapMovesNothing) {
  sideDrawMinimapFrame(1);
  const map_view_state before = map_view;
  // The minimap's top-left corner is a void cell of the 40 x 40 map.
  EXPECT_EQ(pressAt(left, top), 0);
  // Beside the minimap: not hovered.
  EXPECT_EQ(pressAt(left - 3, top + 50), 0);
  EXPECT_EQ(minimap_hovered, 0);
  EXPECT_EQ(pressAt(left + 2 * COLUMNS, top + 50), 0);
  // Hovered over a dot but no press.
  mouse_x = left + 70;
  mouse_y = top + 50;
  sideMinimapHover();
  EXPECT_EQ(minimap_hovered, 1);
  EXPECT_EQ(sideMinimapClick(0), 0);
  EXPECT_EQ(map_view.camera_x, before.camera_x);
  EXPECT_EQ(map_view.camera_y, before.camera_y);
}

TEST_F(Minimap, TheSidePanelDrawsItWhenDue) {
  const struct {
    int force, refresh, edge, collapsed;
    bool drawn;
  } cases[] = {
      {0, 0, 0, 0, false}, {1, 0, 0, 0, true}, {0, 1, 0, 0, true},
      {0, 0, 1, 0, true},  {1, 1, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.force) + std::to_string(c.refresh) + std::to_string(c.edge) + std::to_string(c.collapsed));
    std::fill(surface->pixels.begin(), surface->pixels.end(), BG);
    minimap_refresh_due = c.refresh;
    mouse_at_edge = c.edge;
    sidebar_collapsed = (uint8_t)c.collapsed;
    sideDrawMinimapFrame(c.force);
    EXPECT_EQ(surface->at(left + 20, top + 20) != BG, c.drawn);
    EXPECT_EQ(minimap_refresh_due, c.collapsed ? c.refresh : 0) << "a collapsed panel keeps the request";
    if (c.drawn) {
      EXPECT_EQ(surface->at(left - 1, top - 1), 0x4208) << "the frame";
      EXPECT_EQ(surface->at(left + 145, top + 60), 0xC618);
    }
  }
}

TEST_F(Minimap, TheLegionTargetWindowMovesTheViewFromTheMinimap) {
  map(100);
  const Tile t{30, 70};
  map_figure_id[mapOffset(t.x, t.y)] = 1;
  figures[1].type = FIGURE_WOLF;
  centreOn({50, 50});
  sideDrawMinimapFrame(1);
  const auto dot = find(MINI_WOLF);
  ASSERT_EQ(dot.size(), 2u);
  window_id = WINDOW_LEGION_TARGET;
  const map_view_state before = map_view;
  mouse_x = dot[0].first;
  mouse_y = dot[0].second;
  mouse_left_pressed = 1;
  uiHandleLegionTarget();
  EXPECT_NE(map_view.camera_x, before.camera_x);
  EXPECT_EQ(window_id, WINDOW_LEGION_TARGET) << "the legion still waits for its target";
  // Collapsed, the panel shows no minimap to press.
  sidebar_collapsed = 1;
  map_view = before;
  uiHandleLegionTarget();
  EXPECT_EQ(map_view.camera_x, before.camera_x);
}

} // namespace
