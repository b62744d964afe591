// test_view_draw.cpp: the city frame on a fixture map with an image set made in memory, each
// image in a colour of its own: the water steps, the red mark of clear land, planned tiles, the
// traversal's margins, the animation timers and frames, bridges, gatehouse roofs, the senate's
// bars, figure positions and carts, the late pass and the close-up, and the frame of a small
// fixture city in four orientations against golden hashes (QZ_REGEN_GOLDEN=1 rewrites them;
// QZ_SCENE_DIR=DIR writes the frames as DIR/view_city_o0.png .. view_city_o6.png).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/gfx.h"
#include "engine/sys.h"
#include "figures/fig.h"
#include "gfx_test.h"
#include "view_test.h"
#include "map/map_footprint.h"
#include "map/model.h"
#include "map_fixture.h"
#include "platform/plat_headless.h"
#include "qz_test.h"
#include "view/anim.h"
#include "view/ovl.h"
#include "view/view.h"

namespace {

using qzt::fixtureGroup;

constexpr int SET_SIZE = 4000;
constexpr uint16_t BG = 0x0000;

// The colour of image n (never the transparent key, never the background).
uint16_t colourOf(int n) { return (uint16_t)(((unsigned)n * 7919u) % 0x7FFEu + 1u); }

struct sprite_shape {
  int w, h, ax, ay; // size and anchor
};

// Fixture images: a 58 x 30 tile for every number, but for these.
const std::map<int, sprite_shape>& spriteShapes() {
  static const std::map<int, sprite_shape> shapes = [] {
    std::map<int, sprite_shape> m;
    for (int d = 0; d < 8; d++)
      m[fixtureGroup(57) + d] = {10, 20, 5, 18}; // a walker, anchored at its feet
    m[fixtureGroup(97)] = {12, 8, 0, 0};          // a cart
    m[fixtureGroup(198)] = {6, 6, 3, 3};          // a missile
    for (int i = 0; i < 14; i++)
      m[fixtureGroup(164) + i] = {20, 10, 0, 0};  // bridge pieces
    m[fixtureGroup(248)] = {30, 20, 0, 0};        // gatehouse roofs
    m[fixtureGroup(248) + 1] = {30, 20, 0, 0};
    for (int i = 1; i <= 4; i++)
      m[fixtureGroup(62) + i] = {4, 12, 0, 0};    // senate bars
    m[fixtureGroup(22) + 1] = {8, 8, 0, 0};       // market frames
    m[fixtureGroup(22) + 2] = {8, 8, 0, 0};
    return m;
  }();
  return shapes;
}

struct block_shape {
  int k, height; // height: of the whole image, at least the footprint's 30 k
  bool top;
};
// Buildings: a k x k footprint, with a top up to the image's height.
const std::map<int, block_shape>& blockShapes() {
  static const std::map<int, block_shape> shapes = {
      {fixtureGroup(22), {2, 70, true}},      // market, animated: frames +1, +2
      {fixtureGroup(40), {3, 130, true}},     // a 3 x 3 block
      {fixtureGroup(17) + 1, {2, 60, false}}, // a flat 2 x 2 (a gatehouse without a top)
  };
  return shapes;
}

std::vector<uint8_t> solidTile(uint16_t c) {
  return gfxt::tileBytes([c](int, int) { return c; });
}

void installFixtureImages() {
  static std::unique_ptr<gfxt::ImageSet> set;
  if (!set) {
    set = std::make_unique<gfxt::ImageSet>();
    for (int n = 1; n < SET_SIZE; n++) {
      const uint16_t c = colourOf(n);
      if (auto s = spriteShapes().find(n); s != spriteShapes().end()) {
        std::vector<uint16_t> px((size_t)s->second.w * s->second.h, c);
        const int id = set->addRle(s->second.w, s->second.h, px);
        set->index.images[id].anim_offset_x = (int16_t)s->second.ax;
        set->index.images[id].anim_offset_y = (int16_t)s->second.ay;
      } else if (auto b = blockShapes().find(n); b != blockShapes().end()) {
        const int k = b->second.k, w = 60 * k - 2, h = b->second.height;
        std::vector<uint8_t> bytes;
        for (int t = 0; t < k * k; t++) {
          const std::vector<uint8_t> tile = solidTile(c);
          bytes.insert(bytes.end(), tile.begin(), tile.end());
        }
        image rec{};
        rec.width = (int16_t)w;
        rec.height = (int16_t)h;
        rec.type = IMAGE_TYPE_ISOMETRIC;
        const int top_rows = h - 15 * k - 1;
        if (b->second.top && top_rows > 0) {
          rec.has_top = 1;
          rec.footprint_length = (int32_t)bytes.size();
          const std::vector<uint8_t> top = gfxt::rleBytes(std::vector<uint16_t>((size_t)w * top_rows, c), w, top_rows);
          bytes.insert(bytes.end(), top.begin(), top.end());
        }
        set->add(rec, bytes);
      } else {
        image rec{};
        rec.width = ISO_TILE_WIDTH;
        rec.height = ISO_TILE_HEIGHT;
        rec.type = IMAGE_TYPE_ISOMETRIC;
        set->add(rec, solidTile(c));
      }
    }
    image& market = set->index.images[fixtureGroup(22)];
    market.anim_frames = 2;
    market.anim_offset_x = 30;
    market.anim_offset_y = 10;
  }
  set->install();
}

class ViewDraw : public ::testing::Test {
protected:
  std::unique_ptr<gfxt::Surface> surface;

  void SetUp() override {
    surface = std::make_unique<gfxt::Surface>(1024, 768, BG);
    installFixtureImages();
    reset(0);
  }
  void TearDown() override {
    surface.reset();
    std::memset(&image_index, 0, sizeof image_index);
    gfx_main_data_ready = 0;
    std::memset(map_image_id, 0, sizeof map_image_id);
    viewClearGrid();
    figClearAll();
    std::memset(map_figure_id, 0, sizeof map_figure_id);
    building_model[BUILDING_GRANARY] = building_model_row{};
    view_orientation = 0;
    map_view = map_view_state{};
    map_style = 0;
    now_ms = 0;
    water_anim_last_ms = 0;
    animTimersReset();
    gfxSetScreenSize(800, 600);
  }

  // A 40 x 40 map of grass tiles, each its own draw tile, at the orientation, the 1024 layout,
  // the camera on the map's middle.
  void reset(int orientation) {
    qzt::mapFixtureReset(40);
    figClearAll();
    std::memset(map_figure_id, 0, sizeof map_figure_id);
    view_orientation = orientation;
    map_view.map_rotation = orientation;
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++) {
        map_image_id[mapOffset(x, y)] = (int16_t)fixtureGroup(3);
        map_edge[mapOffset(x, y)] = EDGE_DRAW_TILE;
      }
    gfxSetScreenSize(1024, 768);
    viewLayoutSidebarCollapsed();
    viewBuildGrid(orientation);
    viewCentreOn(mapOffset(20, 20));
    view_camera_column = map_view.camera_x;
    view_camera_row = map_view.camera_y;
    map_style = 0;
    now_ms = 0;
    water_anim_last_ms = 0;
    animTimersReset();
  }
  void frame() {
    std::fill(surface->pixels.begin(), surface->pixels.end(), BG);
    viewDrawCityAtCamera();
  }
  void tileScreen(int x, int y, int* sx, int* sy) { viewt::tileCorner(x, y, sx, sy); }
  uint16_t centreOf(int x, int y) { return viewt::centreOf(*surface, x, y); }
  int count(uint16_t colour) const { return surface->count(colour); }
  // A building record of the type on its tile(s).
  int32_t building(int32_t id, int32_t type, int32_t x, int32_t y, int32_t size, int32_t image) {
    building_state_reset(id);
    buildings[id].alive = BUILDING_STATE_IN_USE;
    buildings[id].type = (int16_t)type;
    buildings[id].size = (uint8_t)size;
    buildings[id].x = (uint8_t)x;
    buildings[id].y = (uint8_t)y;
    buildings[id].grid_offset = (int16_t)mapOffset(x, y);
    mapAddBuilding(id, x, y, size, size, image, TERRAIN_BUILDING);
    return id;
  }
  static void building_state_reset(int32_t id) { std::memset(&buildings[id], 0, sizeof(::building)); }
  int32_t walker(int32_t type, int32_t x, int32_t y, int32_t direction) {
    const int32_t id = figCreate(1, type, x, y, direction);
    figures[id].image = (int16_t)fixtureGroup(57);
    figures[id].tile_progress = 15;
    return id;
  }
};

// ============================================================================
// The ground layer
// ============================================================================

TEST_F(ViewDraw, WaterStepsAtMostOnceEvery61MillisecondsAndAtOnceWhenTheClockGoesBack) {
  const int g = mapOffset(20, 20), w0 = image_groups[5];
  map_image_id[g] = (int16_t)(w0 + 5);
  now_ms = 1000;
  frame();
  EXPECT_EQ(map_image_id[g], w0); // the last image wraps to the first
  EXPECT_EQ(centreOf(20, 20), colourOf(w0));
  now_ms = 1030;
  frame();
  EXPECT_EQ(map_image_id[g], w0);
  EXPECT_EQ(water_anim_step, 0);
  now_ms = 1061;
  frame();
  EXPECT_EQ(map_image_id[g], w0 + 1);
  now_ms = 900;
  frame();
  EXPECT_EQ(map_image_id[g], w0 + 2);
  EXPECT_EQ(water_anim_last_ms, 900);
  // A close-up takes no timing decision of its own: it steps only after a frame that did.
  viewDrawCityCloseUp(map_view.camera_x, map_view.camera_y, map_view.map_start, 0);
  EXPECT_EQ(map_image_id[g], w0 + 3);
  now_ms = 920;
  frame();
  EXPECT_EQ(map_image_id[g], w0 + 3);
  now_ms = 5000;
  viewDrawCityCloseUp(map_view.camera_x, map_view.camera_y, map_view.map_start, 0);
  EXPECT_EQ(map_image_id[g], w0 + 3);
}

TEST_F(ViewDraw, ClearLandMarksOnlyItsBuildingRedAndPlannedTilesShowGroup20) {
  building(5, BUILDING_WELL, 20, 20, 1, fixtureGroup(23));
  buildings[5].undo_mark = 1;
  map_bitfields[mapOffset(22, 20)] |= MAP_BIT_PLANNED;
  frame();
  EXPECT_EQ(centreOf(20, 20), colourOf(fixtureGroup(23)) & 0xF863);
  EXPECT_EQ(centreOf(21, 20), colourOf(fixtureGroup(3)));
  EXPECT_EQ(centreOf(22, 20), colourOf(fixtureGroup(20)));
  EXPECT_EQ(tint_mask, 0);
  // The clip is the whole screen again after the frame.
  EXPECT_EQ(clip_left, 0);
  EXPECT_EQ(clip_right, 1024);
  EXPECT_EQ(clip_bottom, 768);
}

TEST_F(ViewDraw, ABuildingInTheLeftMarginStillShowsItsPartInTheView) {
  // The 3 x 3 building's draw tile two lattice columns left of the view.
  const int row = view_camera_row + 20, column = view_camera_column - 2;
  const int g = viewCellAt(column, row);
  ASSERT_FALSE(viewCellIsVoid(g));
  const int x = g % MAP_GRID_SIZE - map_view.map_start % MAP_GRID_SIZE;
  const int y = g / MAP_GRID_SIZE - map_view.map_start / MAP_GRID_SIZE;
  building(7, BUILDING_ACADEMY, x, y - 2, 3, fixtureGroup(40)); // orientation 0 draws from (0, 2)
  ASSERT_TRUE(map_edge[g] & EDGE_DRAW_TILE);
  frame();
  const int sy = view_origin_y + 15 * (row - view_camera_row) - 15;
  EXPECT_EQ(surface->at(view_origin_x + 10, sy + 15), colourOf(fixtureGroup(40)));
  EXPECT_EQ(surface->at(view_origin_x + 10, sy - 40), colourOf(fixtureGroup(40))); // its top
}

// ============================================================================
// Animations
// ============================================================================

TEST_F(ViewDraw, TimerIFiresAtMostOnceEvery20ITimesMilliseconds) {
  animTimersReset();
  now_ms = 0;
  animTimersUpdate();
  EXPECT_EQ(anim_timer_fired[0], 1);
  EXPECT_EQ(anim_timer_fired[50], 0);
  now_ms = 999;
  animTimersUpdate();
  EXPECT_EQ(anim_timer_fired[0], 1);
  EXPECT_EQ(anim_timer_fired[49], 1);
  EXPECT_EQ(anim_timer_fired[50], 0);
  now_ms = 1000;
  animTimersUpdate();
  EXPECT_EQ(anim_timer_fired[50], 1);
  EXPECT_EQ(anim_timer_fired[1], 0); // fired at 999, one millisecond ago
  now_ms = 1500;
  animTimersUpdate();
  EXPECT_EQ(anim_timer_fired[50], 0);
  now_ms = 2300; // a slow frame stretches the period: counted from 2300 now
  animTimersUpdate();
  EXPECT_EQ(anim_timer_fired[50], 1);
  EXPECT_EQ(anim_timer_last_ms[50], 2300);
}

// Steps the frame of the building on g n times with its timer firing; the frames it returned.
std::string frames(int image, int g, int n) {
  std::string out;
  for (int i = 0; i < n; i++) {
    anim_timer_fired[images[image].anim_speed] = 1;
    const int32_t f = animBuildingFrame(image, g);
    out += std::to_string(f) + (map_sprite[g] & 0x80 ? "b" : "") + " ";
  }
  return out;
}

TEST_F(ViewDraw, BuildingFramesLoopRunBackAndForthAndFollowTheirTimer) {
  const int img = fixtureGroup(22), g = mapOffset(10, 10);
  building(3, BUILDING_MARKET, 10, 10, 2, img);
  buildings[3].employees = 5;
  images[img].anim_frames = 3;
  images[img].anim_speed = 4;
  EXPECT_EQ(frames(img, g, 5), "1 2 3 1 2 ");
  images[img].anim_reverse = 1;
  map_sprite[g] = 0;
  EXPECT_EQ(frames(img, g, 8), "1 2 3 3b 2b 1b 1 2 ");
  // Without its timer the frame stays.
  std::memset(anim_timer_fired, 0, sizeof anim_timer_fired);
  EXPECT_EQ(animBuildingFrame(img, g), 2);
  EXPECT_EQ(animBuildingFrame(img, g), 2);
  // Idle: no frame, and the stored one is kept.
  buildings[3].employees = 0;
  EXPECT_EQ(frames(img, g, 1), "0 ");
  EXPECT_EQ(map_sprite[g], 2);
  images[img].anim_reverse = 0;
  images[img].anim_frames = 2;
}

TEST_F(ViewDraw, IdleRulesByBuildingType) {
  const int img = fixtureGroup(22), g = mapOffset(10, 10);
  building(3, BUILDING_GRANARY, 10, 10, 1, img);
  building_model[BUILDING_GRANARY].laborers = 20;
  buildings[3].employees = 19;
  EXPECT_EQ(frames(img, g, 1), "0 "); // one worker short
  buildings[3].employees = 20;
  EXPECT_EQ(frames(img, g, 1), "1 ");
  buildings[3].type = BUILDING_DOCK; // an idle dock and an idle quarry show frame 1
  map_sprite[g] = 2;
  EXPECT_EQ(frames(img, g, 1), "1 ");
  EXPECT_EQ(map_sprite[g], 1);
  buildings[3].type = BUILDING_QUARRY;
  buildings[3].employees = 0;
  map_sprite[g] = 2;
  EXPECT_EQ(frames(img, g, 1), "1 ");
  buildings[3].type = BUILDING_FOUNTAIN; // workers but no water
  buildings[3].employees = 4;
  EXPECT_EQ(frames(img, g, 1), "0 ");
  buildings[3].water_sup = 1;
  EXPECT_EQ(frames(img, g, 1), "2 ");
}

TEST_F(ViewDraw, TheWineWorkshopTreadsUntil95PercentThenFillsItsBarrels) {
  const int img = fixtureGroup(22), g = mapOffset(10, 10);
  building(3, BUILDING_WINE_WORKSHOP, 10, 10, 2, img);
  buildings[3].employees = 5;
  buildings[3].goods = 1;
  images[img].anim_frames = 12;
  buildings[3].inventory[0] = 0;
  EXPECT_EQ(frames(img, g, 1), "0 ");
  buildings[3].inventory[0] = 8; // 2 %
  EXPECT_EQ(frames(img, g, 1), "1 ");
  buildings[3].inventory[0] = 380; // 95 %
  EXPECT_EQ(frames(img, g, 6), "4 5 6 7 8 4 ");
  buildings[3].inventory[0] = 384; // 96 %
  EXPECT_EQ(frames(img, g, 5), "9 10 11 12 12 ");
  buildings[3].goods = 0; // nothing to press: no frame
  EXPECT_EQ(frames(img, g, 1), "0 ");
  images[img].anim_frames = 2;
}

TEST_F(ViewDraw, AnimatedBuildingsDrawTheirFrameAtTheFramesOffset) {
  const int img = fixtureGroup(22);
  building(3, BUILDING_MARKET, 20, 20, 2, img);
  buildings[3].employees = 5;
  animTimersUpdate(); // timer 0 fires in every frame
  frame();
  // The draw tile (0, 1) at orientation 0; frame 1 at + (30, 10 - 70 + 30 + 15).
  int sx, sy;
  tileScreen(20, 21, &sx, &sy);
  EXPECT_EQ(surface->at(sx + 30, sy + 10 - 70 + 45), colourOf(img + 1));
  EXPECT_EQ(count(colourOf(img + 1)), 64);
}

// ============================================================================
// Bridges, roofs and bars
// ============================================================================

TEST_F(ViewDraw, BridgePiecesOverWaterAStalePieceOnLandIsErased) {
  const int g = mapOffset(20, 20), land = mapOffset(22, 20), marked = mapOffset(24, 20);
  map_terrain[g] = map_terrain[marked] = TERRAIN_WATER;
  map_sprite[g] = 5;      // low bridge middle: image +4 at (0, -21)
  map_sprite[land] = 5;   // left on land
  map_sprite[marked] = 5;
  map_bitfields[marked] |= MAP_BIT_DELETED;
  frame();
  int sx, sy;
  tileScreen(20, 20, &sx, &sy);
  EXPECT_EQ(surface->at(sx + 1, sy - 20), colourOf(fixtureGroup(164) + 4));
  EXPECT_EQ(map_sprite[land], 0);
  tileScreen(24, 20, &sx, &sy);
  EXPECT_EQ(surface->at(sx + 1, sy - 20), colourOf(fixtureGroup(164) + 4) & 0xF863);
  EXPECT_EQ(tint_mask, 0);
}

TEST_F(ViewDraw, AGatehouseRoofIsDrawnOnceFromOneTileInEveryOrientation) {
  for (int orientation : {0, 2, 4, 6}) {
    SCOPED_TRACE("orientation " + std::to_string(orientation));
    reset(orientation);
    building(4, BUILDING_GATEHOUSE, 20, 20, 2, fixtureGroup(17) + 1);
    buildings[4].sub_type = 1;
    mapUpdateDrawTiles();
    frame();
    const int along = orientation == 0 || orientation == 4;
    EXPECT_EQ(count(colourOf(fixtureGroup(248) + (along ? 0 : 1))), 600);
    EXPECT_EQ(count(colourOf(fixtureGroup(248) + (along ? 1 : 0))), 0);
  }
}

TEST_F(ViewDraw, TheSenatesCultureBarRisesHalfAPixelPerPoint) {
  for (int culture : {0, 100}) {
    reset(0);
    building(9, BUILDING_SENATE, 15, 15, 5, fixtureGroup(3));
    cityPlayed().rating_culture = culture;
    frame();
    int sx, sy;
    tileScreen(15, 19, &sx, &sy); // the draw tile (0, 4)
    const int top = sy + 44 - culture / 2;
    EXPECT_EQ(surface->at(sx + 138, top), colourOf(fixtureGroup(62) + 1)) << culture;
    EXPECT_NE(surface->at(sx + 138, top - 1), colourOf(fixtureGroup(62) + 1)) << culture;
  }
}

// ============================================================================
// Figures
// ============================================================================

TEST_F(ViewDraw, FigurePositionsByProgressDirectionCrowdingAndFineSteps) {
  const int id = walker(FIGURE_PREFECT, 20, 20, 1);
  figure& f = figures[id];
  struct pos_case {
    const char* what;
    int rotation, direction, progress, height, index, fine, fine_x, fine_y, missile, type;
    int x, y;
  };
  // The tile at (100, 200); its centre (129, 215); the walker's anchor (5, 18).
  const pos_case cases[] = {
      {"entering, up-right: 56 left", 0, 1, 0, 0, 0, 0, 0, 0, 0, FIGURE_PREFECT, 100 - 56 + 24, 197},
      {"at progress 14: the centre", 0, 1, 14, 0, 0, 0, 0, 0, 0, FIGURE_PREFECT, 124, 197},
      {"at progress 15: the centre", 0, 1, 15, 0, 0, 0, 0, 0, 0, FIGURE_PREFECT, 124, 197},
      {"direction 3 at rotation 2", 2, 3, 0, 0, 0, 0, 0, 0, 0, FIGURE_PREFECT, 100 - 56 + 24, 197},
      {"direction 0, 10 steps to go", 0, 0, 4, 0, 0, 0, 0, 0, 0, FIGURE_PREFECT, 124 - 20, 197 + 10},
      {"arrived: no displacement", 0, 8, 0, 0, 0, 0, 0, 0, 0, FIGURE_PREFECT, 124, 197},
      {"on a wall, 12 high", 0, 1, 15, 12, 0, 0, 0, 0, 0, FIGURE_PREFECT, 124, 185},
      {"fifth in its tile", 0, 1, 15, 0, 5, 0, 0, 0, 0, FIGURE_PREFECT, 124, 181},
      {"ballista: no crowding", 0, 1, 15, 0, 5, 0, 0, 0, 0, FIGURE_BALLISTA, 124, 197},
      {"fine, orientation 0", 0, 0, 0, 0, 0, 1, 16, 3, 6, FIGURE_ARROW, 124 - 4, 197 + 4 - 6},
  };
  for (const pos_case& c : cases) {
    SCOPED_TRACE(c.what);
    map_view.map_rotation = c.rotation;
    f.direction = (uint8_t)c.direction;
    f.tile_progress = (uint8_t)c.progress;
    f.height = (uint8_t)c.height;
    f.tile_index = (uint8_t)c.index;
    f.draw_fine = (uint8_t)c.fine;
    f.fine_x = (int16_t)c.fine_x;
    f.fine_y = (int16_t)c.fine_y;
    f.missile_height = (uint8_t)c.missile;
    f.type = (uint8_t)c.type;
    int x = 0, y = 0;
    viewFigurePosition(id, 100, 200, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  EXPECT_EQ(figure_view_direction, 0);
  // Straight-line movers by the view orientation: fifteenths (1, 3) of the tile.
  const int expect[4][2] = {{-4, 4}, {8, 2}, {4, -4}, {-8, -2}};
  f.missile_height = 0;
  for (int o = 0; o < 4; o++) {
    view_orientation = 2 * o;
    int x = 0, y = 0;
    viewFigurePosition(id, 100, 200, &x, &y);
    EXPECT_EQ(x - 124, expect[o][0]) << o;
    EXPECT_EQ(y - 197, expect[o][1]) << o;
  }
}

TEST_F(ViewDraw, ACartBehindTheWalkerIsDrawnFirstInFrontOfItLast) {
  const int id = walker(FIGURE_CART_PUSHER, 20, 20, 2);
  figures[id].cart_image = (int16_t)fixtureGroup(97);
  figures[id].cart_dx = 0;
  int sx, sy, fx, fy;
  tileScreen(20, 20, &sx, &sy);
  viewFigurePosition(id, sx, sy, &fx, &fy);
  figures[id].cart_dy = -4; // behind: the walker covers the overlap
  frame();
  EXPECT_EQ(surface->at(fx + 2, fy + 1), colourOf(fixtureGroup(57)));
  EXPECT_EQ(surface->at(fx + 2, fy - 3), colourOf(fixtureGroup(97)));
  figures[id].cart_dy = 4; // in front: the cart covers it
  frame();
  EXPECT_EQ(surface->at(fx + 2, fy + 5), colourOf(fixtureGroup(97)));
  // Another type's cart image is not drawn.
  figures[id].type = FIGURE_PREFECT;
  frame();
  EXPECT_EQ(count(colourOf(fixtureGroup(97))), 0);
}

TEST_F(ViewDraw, TheLatePassAndTheCloseUpOfOneWalker) {
  const int a = walker(FIGURE_PREFECT, 20, 20, 2), b = walker(FIGURE_ENGINEER, 21, 20, 2);
  const int missile = walker(FIGURE_ARROW, 22, 20, 2);
  figures[missile].image = (int16_t)fixtureGroup(198);
  figures[missile].draw_fine = 1;
  figures[b].image = (int16_t)(fixtureGroup(57) + 1);
  // The late pass alone draws only the straight-line movers and the climbing walkers.
  std::fill(surface->pixels.begin(), surface->pixels.end(), BG);
  viewDrawLateFigures(0);
  EXPECT_EQ(count(colourOf(fixtureGroup(198))), 36);
  EXPECT_EQ(count(colourOf(fixtureGroup(57))), 0);
  figures[a].climb_ticks = 3;
  figures[a].ghost = 1; // climbing a bridge: drawn by the late pass whatever its ghost flag
  viewDrawLateFigures(0);
  EXPECT_EQ(count(colourOf(fixtureGroup(57))), 200);
  figures[a].climb_ticks = 0;
  figures[a].ghost = 0;
  // The close-up of a: b is not drawn, the missile is (twice: its row and the late pass).
  std::fill(surface->pixels.begin(), surface->pixels.end(), BG);
  viewDrawCityCloseUp(map_view.camera_x, map_view.camera_y, map_view.map_start, a);
  EXPECT_EQ(count(colourOf(fixtureGroup(57))), 200);
  EXPECT_EQ(count(colourOf(fixtureGroup(57) + 1)), 0);
  EXPECT_EQ(count(colourOf(fixtureGroup(198))), 36);
  int sx, sy, fx, fy;
  tileScreen(20, 20, &sx, &sy);
  viewFigurePosition(a, sx, sy, &fx, &fy);
  EXPECT_EQ(portrait_figure_x, fx);
  EXPECT_EQ(portrait_figure_y, fy);
  // A figure inside a building is not drawn by the per-tile pass.
  figures[b].ghost = 1;
  frame();
  EXPECT_EQ(count(colourOf(fixtureGroup(57) + 1)), 0);
}

TEST_F(ViewDraw, TheDockersCountedAtADockAreItsOwnIdleOrAtTheShip) {
  building(8, BUILDING_DOCK, 20, 20, 3, fixtureGroup(40));
  const int on = walker(FIGURE_DOCKER, 21, 21, 0), off = walker(FIGURE_DOCKER, 25, 25, 0);
  const int stranger = walker(FIGURE_DOCKER, 22, 22, 0);
  figures[on].action = 133;       // taking an import off the ship
  figures[off].action = 135;      // carrying it to a warehouse
  figures[stranger].action = 132; // idle, but not one of its three
  buildings[8].dockers[0] = (int16_t)on;
  buildings[8].dockers[1] = (int16_t)off;
  buildings[8].dockers[2] = 999; // a stale id
  EXPECT_EQ(figDockersAtDock(8), 1);
  figures[off].state = FIGURE_STATE_FREE;
  buildings[8].dockers[1] = 0;
  EXPECT_EQ(figDockersAtDock(8), 1);
  EXPECT_EQ(figDockersAtDock(0), 0);
  buildings[8].type = BUILDING_WHARF;
  EXPECT_EQ(figDockersAtDock(8), 0);
}

// ============================================================================
// A fixture city against its golden frames
// ============================================================================

std::string goldenPath() { return qzt::sourcePath("tests/golden/view_city_frames.txt"); }

TEST_F(ViewDraw, AFixtureCityInEachOrientationMatchesItsGoldenFrame) {
  std::ostringstream got;
  for (int orientation : {0, 2, 4, 6}) {
    reset(orientation);
    building(3, BUILDING_MARKET, 18, 18, 2, fixtureGroup(22));
    buildings[3].employees = 5;
    building(4, BUILDING_ACADEMY, 22, 17, 3, fixtureGroup(40));
    building(5, BUILDING_GATEHOUSE, 18, 22, 2, fixtureGroup(17) + 1);
    buildings[5].sub_type = 2;
    building(6, BUILDING_WELL, 21, 21, 1, fixtureGroup(23));
    buildings[6].undo_mark = 1;
    mapUpdateDrawTiles();
    for (int x = 15; x < 25; x++) {
      map_terrain[mapOffset(x, 25)] = TERRAIN_WATER;
      map_image_id[mapOffset(x, 25)] = (int16_t)(image_groups[5] + x % 6);
    }
    map_sprite[mapOffset(20, 25)] = 5;
    map_sprite[mapOffset(21, 25)] = 12;
    const int a = walker(FIGURE_PREFECT, 20, 20, 2);
    figures[a].tile_progress = 6;
    const int b = walker(FIGURE_CART_PUSHER, 20, 20, 4);
    figures[b].cart_image = (int16_t)fixtureGroup(97);
    figures[b].cart_dx = -6;
    figures[b].cart_dy = -3;
    walker(FIGURE_ENGINEER, 19, 21, 6);
    const int m = walker(FIGURE_ARROW, 21, 19, 0);
    figures[m].image = (int16_t)fixtureGroup(198);
    figures[m].draw_fine = 1;
    figures[m].fine_x = 7;
    figures[m].fine_y = 2;
    figures[m].missile_height = 9;
    for (int i = 0; i < 3; i++) {
      now_ms += 100;
      animTimersUpdate();
      frame();
    }
    if (const std::string dir = qzt::pictureFolder("QZ_SCENE_DIR"); !dir.empty()) { // a look at the frames
      const std::string path = dir + "/view_city_o" + std::to_string(orientation) + ".png";
      platWritePng(path.c_str(), surface->pixels.data(), 1024, 768, 2048, 0x555);
    }
    char line[64];
    std::snprintf(line, sizeof line, "orientation %d: %016llx\n", orientation, (unsigned long long)surface->hash());
    got << line;
  }
  if (std::getenv("QZ_REGEN_GOLDEN")) {
    qzt::writeText(goldenPath(), got.str());
    GTEST_SKIP() << "golden frames rewritten";
  }
  EXPECT_EQ(got.str(), qzt::readText(goldenPath()));
}

} // namespace
