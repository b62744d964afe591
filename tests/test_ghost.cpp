// test_ghost.cpp: the construction preview over a fixture map with an image set made in memory,
// each image a tile of a colour of its own that the green tint changes: what is drawn where,
// green or as green and red marks, for the general footprint preview and each type with a
// preview of its own, with the tile under the mouse picked from the view as the city window does.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "con_fixture.h"
#include "engine/gfx.h"
#include "engine/sys.h"
#include "figures/fig.h"
#include "gfx_test.h"
#include "map/map_footprint.h"
#include "map/map_terrain.h"
#include "sim/city.h"
#include "view/ghost.h"
#include "view/view.h"

namespace {

using qzt::fixtureGroup;

constexpr int SET_SIZE = 4000;
constexpr uint16_t BG = 0x7FFF;
constexpr uint16_t GREEN_MARK = BG & GHOST_TINT_GREEN;
constexpr uint16_t RED_MARK = BG & GHOST_TINT_RED;
constexpr int MARK_LEFT = 27, MARK_TOP = 13; // the stencil's square in the tile's box

// The colour of image n: ten bits of the green mask spread from n, and a bit the green tint takes
// away, so that a tinted image, an untinted one and the two marks all differ.
uint16_t colourOf(int n) {
  static const int bits[10] = {0, 1, 5, 6, 7, 8, 9, 10, 11, 12};
  const int v = n % 1021 + 1;
  uint16_t c = 0x4000;
  for (int i = 0; i < 10; i++)
    if (v & (1 << i))
      c |= (uint16_t)(1u << bits[i]);
  return c;
}
uint16_t green(int n) { return colourOf(n) & GHOST_TINT_GREEN; }

// Images that are run-length sprites (the stencil tints only those): the mark stencil, the water
// of reservoirs, fountains and baths, the bridge pieces.
bool isSprite(int n) {
  return n == fixtureGroup(21) || n == fixtureGroup(25) + 1 || n == fixtureGroup(54) + 1 ||
         n == fixtureGroup(185) - 1 || (n >= fixtureGroup(164) && n < fixtureGroup(164) + 14);
}

void installImages() {
  static std::unique_ptr<gfxt::ImageSet> set;
  if (!set) {
    set = std::make_unique<gfxt::ImageSet>();
    for (int n = 1; n < SET_SIZE; n++) {
      const uint16_t c = colourOf(n);
      if (n == fixtureGroup(21)) {
        // The mark stencil: a 4 x 4 square at the tile's middle, so that marks never overlap.
        std::vector<uint16_t> px(58 * 30, GFX_KEY);
        for (int r = MARK_TOP; r < MARK_TOP + 4; r++)
          for (int col = MARK_LEFT; col < MARK_LEFT + 4; col++)
            px[r * 58 + col] = 0x0001;
        set->addRle(58, 30, px);
      } else if (isSprite(n)) {
        set->addRle(20, 10, std::vector<uint16_t>(200, c));
      } else {
        image rec{};
        rec.width = ISO_TILE_WIDTH;
        rec.height = ISO_TILE_HEIGHT;
        rec.type = IMAGE_TYPE_ISOMETRIC;
        set->add(rec, gfxt::tileBytes([c](int, int) { return c; }));
      }
    }
    // Where the water images of the reservoir, the fountain and the baths go.
    set->index.images[fixtureGroup(25)].anim_offset_x = 70;
    set->index.images[fixtureGroup(25)].anim_offset_y = -40;
    set->index.images[fixtureGroup(54)].anim_offset_x = 12;
    set->index.images[fixtureGroup(54)].anim_offset_y = -12;
    set->index.images[fixtureGroup(185)].anim_offset_x = 34;
    set->index.images[fixtureGroup(185)].anim_offset_y = -14;
  }
  set->install();
}

struct Point {
  int x, y;
  bool operator<(const Point& o) const { return x != o.x ? x < o.x : y < o.y; }
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

class Ghost : public ::testing::Test {
protected:
  std::unique_ptr<gfxt::Surface> surface;

  void SetUp() override {
    surface = std::make_unique<gfxt::Surface>(1024, 768, BG);
    installImages();
    reset(0);
  }
  void TearDown() override {
    surface.reset();
    std::memset(&image_index, 0, sizeof image_index);
    gfx_main_data_ready = 0;
    std::memset(map_figure_id, 0, sizeof map_figure_id);
    std::memset(figures, 0, sizeof figures);
    figLiveRebuild();
    viewClearGrid();
    view_orientation = 0;
    map_view = map_view_state{};
    mouse_at_edge = 0;
    now_ms = 0;
    construction_type = building_in_progress = plan_drawn = construction_cost = 0;
    gfxSetScreenSize(800, 600);
  }

  // A 40 x 40 fixture map at the rotation, the 1024 layout with the camera over its middle.
  void reset(int rotation) {
    qzt::conFixtureReset(40);
    setRotation(rotation);
  }
  void setRotation(int rotation) {
    view_orientation = map_view.map_rotation = rotation;
    gfxSetScreenSize(1024, 768);
    viewLayoutSidebarCollapsed();
    viewBuildGrid(rotation);
    centreOn(20, 20);
  }
  void centreOn(int x, int y) {
    viewCentreOn(mapOffset(x, y));
    view_camera_column = map_view.camera_x;
    view_camera_row = map_view.camera_y;
    mouse_at_edge = 0; // the centring counts as a scroll
  }
  // The corner of the tile's image box on screen.
  Point screenOf(int x, int y) {
    EXPECT_EQ(viewFindGridOffset(mapOffset(x, y)), 1);
    return {view_origin_x + 60 * (map_query_x - view_camera_column) - ((map_query_y & 1) ? 30 : 0),
            view_origin_y + 15 * (map_query_y - view_camera_row) - 15};
  }
  // The mouse over the middle of tile (x, y), picked as the city window does; returns P.
  Point hover(int x, int y) {
    const Point p = screenOf(x, y);
    mouse_x = p.x + 29;
    mouse_y = p.y + 15;
    uiUpdateMouseTile();
    plan_drawn = 0; // as the city window's mouse routine does every frame
    EXPECT_EQ(map_view.over_ptr, mapOffset(x, y));
    EXPECT_EQ(map_view.over_x, x);
    EXPECT_EQ(map_view.over_y, y);
    EXPECT_EQ(pick_screen_x, p.x);
    EXPECT_EQ(pick_screen_y - 15, p.y);
    return p;
  }
  // The type chosen in the build menu, the mouse over (x, y) and one preview drawn.
  Point preview(int type, int x, int y) {
    sideSelectBuildItem(type);
    const Point p = hover(x, y);
    draw();
    return p;
  }
  void draw() {
    std::fill(surface->pixels.begin(), surface->pixels.end(), BG);
    ghostDraw();
    EXPECT_EQ(tint_mask, 0);
  }
  uint16_t at(Point p, int dx = 29, int dy = 15) const { return surface->at(p.x + dx, p.y + dy); }
  // The tile boxes' corners holding a mark of the colour (the stencil's square found).
  std::set<Point> marks(uint16_t colour) const {
    std::set<Point> found;
    for (int y = 1; y < surface->h; y++)
      for (int x = 1; x < surface->w; x++)
        if (surface->at(x, y) == colour && surface->at(x - 1, y) != colour && surface->at(x, y - 1) != colour)
          found.insert({x - MARK_LEFT, y - MARK_TOP});
    return found;
  }
  // The screen corners of footprint tiles 0 .. count - 1 from P.
  static std::set<Point> tiles(Point p, int count) {
    std::set<Point> s;
    for (int k = 0; k < count; k++)
      s.insert({p.x + ghost_tile_pixel_offsets[k].x, p.y + ghost_tile_pixel_offsets[k].y});
    return s;
  }
  int count(uint16_t colour) const {
    int n = 0;
    for (uint16_t px : surface->pixels)
      n += px == colour;
    return n;
  }
};

// ============================================================================
// Footprints and the general preview
// ============================================================================

TEST_F(Ghost, FootprintTilesAreTheTilesThePlacementCoversInEveryRotation) {
  for (int rotation : {0, 2, 4, 6}) {
    SCOPED_TRACE("rotation " + std::to_string(rotation));
    reset(rotation);
    qzt::conBuild(BUILDING_HOSPITAL, 20, 20);
    std::set<int> placed, previewed;
    for (int o = 0; o < MAP_GRID_CELLS; o++)
      if (map_building_id[o])
        placed.insert(o);
    for (int k = 0; k < 9; k++)
      previewed.insert(mapOffset(20, 20) + ghost_tile_grid_offsets[rotation / 2][k]);
    EXPECT_EQ(placed, previewed);
  }
}

TEST_F(Ghost, APlaceableBuildingIsItsImageTintedGreenAtTheMouseTile) {
  const Point p = preview(BUILDING_PREFECTURE, 20, 20);
  EXPECT_EQ(at(p), green(fixtureGroup(64)));
  EXPECT_EQ(count(RED_MARK), 0);
}

TEST_F(Ghost, TheTreasuryRuleTurnsEveryPreviewIntoRedMarks) {
  struct row {
    int32_t treasury;
    bool red;
  } rows[] = {{-5000, true}, {-4999, false}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.treasury);
    city_records[1].treasury = r.treasury;
    const Point p = preview(BUILDING_HOSPITAL, 20, 20);
    if (r.red)
      EXPECT_EQ(marks(RED_MARK), tiles(p, 9));
    else
      EXPECT_EQ(at(p), green(fixtureGroup(70)));
  }
}

TEST_F(Ghost, AWalkerOnTheFootprintMarksItsTileRedAndTheOthersGreen) {
  qzt::placeEnemy(5, 21, 20);
  map_figure_id[mapOffset(21, 20)] = 5;
  const Point p = preview(BUILDING_HOSPITAL, 20, 20);
  std::set<Point> all = tiles(p, 9);
  const Point walker = {p.x + ghost_tile_pixel_offsets[2].x, p.y + ghost_tile_pixel_offsets[2].y}; // (21, 20)
  EXPECT_EQ(marks(RED_MARK), std::set<Point>{walker});
  all.erase(walker);
  EXPECT_EQ(marks(GREEN_MARK), all);
}

TEST_F(Ghost, RequirementsTowerOnWallsAndFarmsNearMeadow) {
  // A tower on four wall tiles is green; with one of them clear its four marks are red.
  qzt::mapFixtureTerrain(20, 20, 2, 2, TERRAIN_WALL);
  Point p = preview(BUILDING_TOWER, 20, 20);
  EXPECT_EQ(at(p), green(fixtureGroup(17)));
  map_terrain[mapOffset(21, 21)] = 0;
  p = preview(BUILDING_TOWER, 20, 20);
  EXPECT_EQ(marks(RED_MARK), tiles(p, 4));
  // Meadow one tile beyond a farm's 3 x 3 is enough; two tiles beyond is not.
  reset(0);
  map_terrain[mapOffset(23, 20)] = TERRAIN_MEADOW;
  p = preview(BUILDING_WHEAT_FARM, 20, 20);
  EXPECT_EQ(at(p), green(fixtureGroup(37)));
  EXPECT_EQ(at(p, 29 + ghost_tile_pixel_offsets[8].x, 15 + ghost_tile_pixel_offsets[8].y), green(fixtureGroup(37) + 1));
  map_terrain[mapOffset(23, 20)] = 0;
  map_terrain[mapOffset(24, 20)] = TERRAIN_MEADOW;
  p = preview(BUILDING_WHEAT_FARM, 20, 20);
  EXPECT_EQ(marks(RED_MARK), tiles(p, 9));
}

TEST_F(Ghost, AFreeGatehouseTurnsEveryOneAndAHalfSecondsMirroredInRotationTwo) {
  for (int rotation : {0, 2}) {
    SCOPED_TRACE(rotation);
    reset(rotation);
    now_ms = 1000;
    const Point p = preview(BUILDING_GATEHOUSE, 20, 20); // choice at 1000: orientation 1
    const int first = rotation == 0 ? 0 : 1;
    EXPECT_EQ(at(p), green(fixtureGroup(17) + 1 + first));
    now_ms = 2500; // not more than 1500 later
    draw();
    EXPECT_EQ(at(p), green(fixtureGroup(17) + 1 + first));
    now_ms = 2501;
    draw();
    EXPECT_EQ(construction_free_orientation, 2);
    EXPECT_EQ(at(p), green(fixtureGroup(17) + 2 - first));
  }
}

TEST_F(Ghost, ASecondSenateOrBarracksShowsRedMarksOverAFreeSite) {
  city_records[1].senate_placed = 1;
  Point p = preview(BUILDING_SENATE, 20, 20);
  EXPECT_EQ(marks(RED_MARK), tiles(p, ghost_tiles_per_size[modelProperties(BUILDING_SENATE).size]));
  count_barracks = 1;
  p = preview(BUILDING_BARRACKS, 20, 20);
  EXPECT_EQ(marks(RED_MARK), tiles(p, ghost_tiles_per_size[modelProperties(BUILDING_BARRACKS).size]));
  count_barracks = 0;
}

TEST_F(Ghost, NothingWhileThePlanIsOnTheMapTheViewScrollsOrNoTileIsUnderTheMouse) {
  sideSelectBuildItem(BUILDING_PREFECTURE);
  hover(20, 20);
  plan_drawn = 1;
  draw();
  EXPECT_EQ(count(BG), 1024 * 768);
  plan_drawn = 0;
  mouse_at_edge = 1;
  draw();
  EXPECT_EQ(count(BG), 1024 * 768);
  mouse_at_edge = 0;
  map_view.over_ptr = 0;
  draw();
  EXPECT_EQ(count(BG), 1024 * 768);
}

TEST_F(Ghost, TheCostLabelTurnsRedOnceTheTreasuryCannotPayIt) {
  hover(20, 20);
  struct row {
    int32_t cost;
    uint16_t colour;
  } rows[] = {{qzt::FIXTURE_FUNDS, 0xFAC1}, {qzt::FIXTURE_FUNDS + 1, 0xF800}};
  for (const row& r : rows) {
    construction_cost = r.cost;
    draw_colour = 0;
    ghostDrawCost();
    EXPECT_EQ(draw_colour, r.colour) << r.cost;
    EXPECT_EQ(construction_cost, 0); // consumed; the drag plans it again next frame
    EXPECT_EQ(clip_right, screen_width);
  }
  // Off the map nothing is drawn and the cost stays.
  map_view.over_ptr = 0;
  construction_cost = 5;
  ghostDrawCost();
  EXPECT_EQ(construction_cost, 5);
}

// ============================================================================
// The special previews
// ============================================================================

TEST_F(Ghost, RoadJoinsItsNeighboursIsRedOverARoadAndCrossesAnAqueduct) {
  // Plain ground with a road to the east only: the east-west piece.
  map_terrain[mapOffset(21, 20)] = TERRAIN_ROAD;
  Point p = preview(BUILDING_ROAD, 20, 20);
  EXPECT_EQ(at(p), green(fixtureGroup(112) + 1));
  map_terrain[mapOffset(20, 21)] = TERRAIN_ROAD; // a road to the south too: the first piece
  p = preview(BUILDING_ROAD, 20, 20);
  EXPECT_EQ(at(p), green(fixtureGroup(112)));
  p = preview(BUILDING_ROAD, 21, 20); // over the road itself
  EXPECT_EQ(marks(RED_MARK), tiles(p, 1));
  // Over a straight aqueduct the crossing image.
  reset(0);
  qzt::conBuild(BUILDING_AQUADUCT, 15, 20, 25, 20);
  std::memset(map_routing_distance, 0, sizeof map_routing_distance); // no flood under way
  ASSERT_TRUE(map_terrain[mapOffset(20, 20)] & TERRAIN_AQUADUCT);
  ASSERT_EQ(routeAqueductCanCross(mapOffset(20, 20)), 1);
  p = preview(BUILDING_ROAD, 20, 20);
  EXPECT_EQ(at(p), green(fixtureGroup(19) + routeAqueductImageOffset(mapOffset(20, 20))));
  EXPECT_NE(at(p), green(fixtureGroup(112)));
}

TEST_F(Ghost, AqueductOverARoadNeedsExactlyTwoRoadNeighbours) {
  qzt::mapFixtureTerrain(20, 15, 1, 10, TERRAIN_ROAD); // a north-south road
  Point p = preview(BUILDING_AQUADUCT, 20, 20);
  // North of the tile is road: offset 3, unpaved (+21).
  EXPECT_EQ(at(p), green(fixtureGroup(19) + 3 + 21));
  map_desirability[mapOffset(20, 20)] = 10; // the road looks paved
  draw();
  EXPECT_EQ(at(p), green(fixtureGroup(19) + 3 + 13));
  map_terrain[mapOffset(21, 20)] = TERRAIN_ROAD; // a third road neighbour
  draw();
  EXPECT_EQ(marks(RED_MARK), tiles(p, 1));
  // On open ground the aqueduct image of its shape; while dragging a plan without cost is red.
  p = preview(BUILDING_AQUADUCT, 10, 10);
  EXPECT_EQ(at(p), green(fixtureGroup(19) + pattern_image_offset + 15));
  building_in_progress = 1;
  construction_cost = 0;
  draw();
  EXPECT_EQ(marks(RED_MARK), tiles(p, 1));
}

TEST_F(Ghost, ReservoirIsCentredOnItsTileAtBothEndsOfTheDragAndFillsBesideWater) {
  Point p = preview(BUILDING_RESERVOIR_PAIR, 20, 20);
  const Point top = {p.x, p.y - 30};
  EXPECT_EQ(at(top), green(fixtureGroup(25)));
  // With water within two tiles the filling image is drawn and tinted over it.
  map_terrain[mapOffset(22, 22)] = TERRAIN_WATER;
  draw();
  EXPECT_EQ(at(top, 70 - 60 + 5, -40 - 30 + 90 + 5), green(fixtureGroup(25) + 1));
  // While dragging, both ends; a plan that costs nothing is red at both.
  building_in_progress = 1;
  construction_cost = 12;
  drag_start_screen_x = p.x - 120;
  drag_start_screen_y = p.y;
  draw();
  EXPECT_EQ(at(top), green(fixtureGroup(25)));
  EXPECT_EQ(at({p.x - 120, p.y - 30}), green(fixtureGroup(25)));
  construction_cost = 0;
  draw();
  std::set<Point> red = tiles(top, 9);
  const std::set<Point> start = tiles({p.x - 120, p.y - 30}, 9);
  red.insert(start.begin(), start.end());
  EXPECT_EQ(marks(RED_MARK), red);
  // Not dragging, over a building: red.
  building_in_progress = 0;
  map_terrain[mapOffset(20, 21)] = TERRAIN_BUILDING;
  draw();
  EXPECT_EQ(marks(RED_MARK), tiles(top, 9));
}

TEST_F(Ghost, FountainIsGreenAnywhereAndShowsItsWaterInReservoirRange) {
  map_terrain[mapOffset(20, 20)] = TERRAIN_WATER; // even on water: the placement decides
  Point p = preview(BUILDING_FOUNTAIN, 20, 20);
  EXPECT_EQ(at(p), green(fixtureGroup(54)));
  EXPECT_EQ(at(p, 12 + 5, -12 + 5), BG);
  map_terrain[mapOffset(20, 20)] |= TERRAIN_RESERVOIR_RANGE;
  draw();
  EXPECT_EQ(at(p, 12 + 5, -12 + 5), green(fixtureGroup(54) + 1));
  city_records[1].treasury = -5000;
  draw();
  EXPECT_EQ(marks(RED_MARK), tiles(p, 1));
}

TEST_F(Ghost, BathsWaterComesFromTheTilesEastAndSouthInMapTermsInRotationTwo) {
  reset(2);
  // In rotation 2 the footprint runs west of the mouse tile; the tile east of it is not part of it.
  map_terrain[mapOffset(21, 20)] = TERRAIN_RESERVOIR_RANGE;
  Point p = preview(BUILDING_BATHS, 20, 20);
  EXPECT_EQ(at(p), green(fixtureGroup(185)));
  EXPECT_EQ(at(p, 34 + 5, -14 + 5), green(fixtureGroup(185) - 1));
  map_terrain[mapOffset(21, 20)] = 0;
  map_terrain[mapOffset(19, 20)] = TERRAIN_RESERVOIR_RANGE; // in the footprint, but west
  draw();
  EXPECT_EQ(at(p), green(fixtureGroup(185)));
  EXPECT_EQ(at(p, 34 + 5, -14 + 5), BG);
  // A blocked tile: its mark red, the other three green.
  map_terrain[mapOffset(19, 20)] = TERRAIN_TREE;
  draw();
  EXPECT_EQ(marks(RED_MARK).size(), 1u);
  EXPECT_EQ(marks(GREEN_MARK).size(), 3u);
}

class GhostBridge : public Ghost {
protected:
  // A river running north-south: land up to x 19, water from x 20 to 19 + width, land beyond;
  // a crossing from x 20 is width tiles long.
  void river(int width) {
    for (int y = 0; y < 40; y++)
      for (int x = 20; x < 20 + width; x++)
        map_terrain[mapOffset(x, y)] = TERRAIN_WATER;
  }
};

TEST_F(GhostBridge, LowBridgePiecesLieAlongTheCrossingWithTheirImages) {
  river(5);
  const Point p = preview(BUILDING_LOW_BRIDGE, 20, 20);
  ASSERT_EQ(bridge_length, 5);
  ASSERT_EQ(bridge_direction, 2); // east, drawn down-right in rotation 0
  ASSERT_EQ(bridge_piece_count, 5);
  const int b = fixtureGroup(164);
  const int want_image[5] = {b + 0, b + 1, b + 1, b + 1, b + 2};
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    const ghost_bridge_piece& piece = bridge_piece_list[i];
    EXPECT_EQ(piece.image, want_image[i]);
    const int dx = i == 0 ? -1 : i == 4 ? 7 : 5, dy = i == 0 ? -8 : i == 4 ? -20 : -21;
    EXPECT_EQ(piece.x, p.x + 29 * i + dx);
    EXPECT_EQ(piece.y, p.y + 15 * i + dy);
    EXPECT_EQ(surface->at(piece.x + 10, piece.y + 5), green(piece.image));
  }
}

TEST_F(GhostBridge, ShipBridgesNeedFiveTilesAndRaiseTheirSpanByLength) {
  river(4); // four tiles: too short for a ship bridge
  Point p = preview(BUILDING_SHIP_BRIDGE, 20, 20);
  ASSERT_EQ(bridge_length, 4);
  EXPECT_EQ(marks(GREEN_MARK), std::set<Point>{p});
  EXPECT_EQ(marks(RED_MARK), (std::set<Point>{{p.x + 3 * 29, p.y + 3 * 15}}));
  // Twelve tiles: the span on tile 5; eight tiles: no span at all.
  struct row {
    int width, length, span;
  } rows[] = {{12, 12, 5}, {8, 8, -1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.length);
    reset(0);
    river(r.width);
    preview(BUILDING_SHIP_BRIDGE, 20, 20);
    ASSERT_EQ(bridge_length, r.length);
    int spans = 0;
    for (int k = 0; k < bridge_piece_count; k++)
      if (bridge_piece_list[k].image == fixtureGroup(164) + 12) {
        spans++;
        EXPECT_EQ(bridge_piece_list[k].x, p.x + 29 * r.span + 7);
      }
    EXPECT_EQ(spans, r.span < 0 ? 0 : 1);
    // No piece on the second and the last tile.
    EXPECT_EQ(bridge_piece_count, r.length - 2);
  }
}

TEST_F(Ghost, FortAndItsGroundByRotationAndASeventhFortAllRed) {
  struct row {
    int rotation;
    int gx, gy;
  } rows[] = {{0, 120, 30}, {2, 90, -75}, {4, -120, -60}, {6, -90, 45}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.rotation);
    reset(r.rotation);
    legion_count = 5;
    Point p = preview(BUILDING_FORT_LEGIONARIES, 20, 20);
    EXPECT_EQ(at(p), green(fixtureGroup(66)));
    EXPECT_EQ(at({p.x + r.gx, p.y + r.gy}), green(fixtureGroup(66) + 1));
    legion_count = 6;
    draw();
    std::set<Point> all = tiles(p, 9);
    const std::set<Point> ground = tiles({p.x + r.gx, p.y + r.gy}, 16);
    all.insert(ground.begin(), ground.end());
    EXPECT_EQ(marks(RED_MARK), all);
    EXPECT_EQ(marks(GREEN_MARK).size(), 0u);
  }
  legion_count = 0;
  // A tree under the ground: its mark red, the rest green.
  reset(0);
  map_terrain[mapOffset(23, 19)] = TERRAIN_TREE;
  preview(BUILDING_FORT_LEGIONARIES, 20, 20);
  EXPECT_EQ(marks(RED_MARK).size(), 1u);
  EXPECT_EQ(marks(GREEN_MARK).size(), 24u);
}

TEST_F(Ghost, HippodromePartsByRotationAndRedWhileOneStands) {
  struct row {
    int rotation, group;
    int offsets[3]; // of the parts at P, P + E, P + F
    int ex, ey, fx, fy;
  } rows[] = {{0, 214, {0, 2, 4}, 149, 75, 298, 150}, {2, 213, {4, 2, 0}, 148, -75, 298, -150}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.rotation);
    reset(r.rotation);
    const int x = r.rotation == 0 ? 5 : 20;
    centreOn(r.rotation == 0 ? 12 : 23, 22);
    Point p = preview(BUILDING_HIPPODROME, x, 20);
    EXPECT_EQ(at(p), green(fixtureGroup(r.group) + r.offsets[0]));
    EXPECT_EQ(at({p.x + r.ex, p.y + r.ey}), green(fixtureGroup(r.group) + r.offsets[1]));
    EXPECT_EQ(at({p.x + r.fx, p.y + r.fy}), green(fixtureGroup(r.group) + r.offsets[2]));
    city_records[1].hippodrome_placed = 1;
    draw();
    EXPECT_EQ(count(RED_MARK) > 0, true);
    EXPECT_EQ(count(GREEN_MARK), 0);
    EXPECT_EQ(marks(RED_MARK).size(), 75u);
    city_records[1].hippodrome_placed = 0;
  }
}

class GhostShore : public Ghost {
protected:
  // Open water north of row 10 (y <= 9), land from row 10.
  void shore() { qzt::mapFixtureTerrain(0, 0, 40, 10, TERRAIN_WATER); }
};

TEST_F(GhostShore, ShipyardWharfAndDockFaceTheWaterOrShowRedMarks) {
  struct row {
    int type, group, tiles;
  } rows[] = {{BUILDING_SHIPYARD, 77, 4}, {BUILDING_WHARF, 79, 4}, {BUILDING_DOCK, 78, 9}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.type);
    reset(0);
    shore();
    Point p = preview(r.type, 10, 9); // water side to the north: orientation 0
    EXPECT_EQ(at(p), green(fixtureGroup(r.group)));
    p = preview(r.type, 10, 20); // inland
    EXPECT_EQ(marks(RED_MARK), tiles(p, r.tiles));
    city_records[1].treasury = -5000;
    p = preview(r.type, 10, 9);
    EXPECT_EQ(marks(RED_MARK), tiles(p, r.tiles));
  }
  // In rotation 2 the picture is the one the placement writes for the side seen from the view.
  reset(2);
  shore();
  centreOn(11, 12);
  const Point p = preview(BUILDING_SHIPYARD, 11, 9);
  EXPECT_EQ(at(p), green(fixtureGroup(77) + 3));
  qzt::conBuild(BUILDING_SHIPYARD, 11, 9);
  EXPECT_EQ(map_image_id[mapOffset(10, 9)], fixtureGroup(77) + 3);
}

TEST_F(Ghost, AccessRampFollowsTheSlopeAndIsRedWhereNoneFits) {
  editor_mode = 1;
  Point p = preview(129, 20, 20);
  EXPECT_EQ(marks(RED_MARK), tiles(p, 4));
  // A cliff along row 21 with the high ground south of it: the ramp climbs from row 20.
  for (int y = 21; y < 40; y++)
    for (int x = 0; x < 40; x++)
      map_elevation[mapOffset(x, y)] = 1;
  qzt::mapFixtureTerrain(0, 21, 40, 1, TERRAIN_ELEVATION);
  draw();
  ASSERT_EQ(mapFitAccessRamp(20, 20, 0), 0);
  EXPECT_EQ(at(p), green(fixtureGroup(216) + ramp_orientation));
  EXPECT_EQ(count(RED_MARK), 0);
  editor_mode = 0;
}

} // namespace
