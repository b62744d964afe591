// test_city_build.cpp: building in the city window of a kit game on "coast60.map", in both kit
// languages, by the mouse alone through the whole frame (sysFrame: the window's drawing, its
// mouse routing, the warnings): a road dragged over ten tiles with its preview and cost label,
// a right click that cancels, housing plots, a prefecture, a reservoir with its aqueduct, a
// building without a road and its warning, and the red preview of an invalid site, each type
// chosen on the side panel and its build menu; the charges and records are checked against the
// simulation. QZ_SCENE_DIR=DIR keeps the frames there as
// city_build_<language>_<step>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/gfx_display.h"
#include "engine/snd.h"
#include "engine/snd_local.h"
#include "map/map.h"
#include "map/model.h"
#include "platform/plat_headless.h"
#include "platform/plat_sound.h"
#include "sim/city.h"
#include "sim/scn.h"
#include "ui/side.h"
#include "ui/side_build.h"
#include "ui/ui_construction.h"
#include "ui_fixture.h"
#include "ui/warn.h"
#include "view/ghost.h"
#include "view/view.h"

namespace {

struct Tile {
  int x, y;
};

class CityBuild : public uit::KitCityTest, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    KitCityTest::SetUp();
    startCity(GetParam(), "coast60.map");
  }

  // The view over the tile: the camera centred there, then the mouse off the map edges.
  void lookAt(Tile t) {
    viewCentreOn(mapOffset(t.x, t.y));
    mouse_at_edge = 0;
    frame(300, 300, 0);
  }
  // The middle of the tile on screen for the last frame's camera.
  Tile screenOf(Tile t) {
    EXPECT_EQ(viewFindGridOffset(mapOffset(t.x, t.y)), 1);
    return {view_origin_x + 60 * (map_query_x - view_camera_column) - ((map_query_y & 1) ? 30 : 0) + 29,
            view_origin_y + 15 * (map_query_y - view_camera_row) - 15 + 15};
  }
  // The mouse moved onto the tile; the frame after it draws what lies under it (a frame draws
  // before it reads the mouse).
  void hover(Tile t) {
    const Tile s = screenOf(t);
    frame(s.x, s.y, 0);
    ASSERT_EQ(map_view.over_ptr, mapOffset(t.x, t.y)) << t.x << "," << t.y;
    frame(s.x, s.y, 0);
  }
  // A press on one tile, the button held over each tile of the way, the release on the last.
  void drag(std::vector<Tile> way) {
    hover(way.front());
    Tile s = screenOf(way.front());
    frame(s.x, s.y, 1);
    for (const Tile& t : way) {
      s = screenOf(t);
      frame(s.x, s.y, 1);
    }
    frame(s.x, s.y, 1); // the label of the last tile's plan
    keep("drag");
    frame(s.x, s.y, 0);
  }
  void click(Tile t) { drag({t}); }
  // The build menu's choice by the mouse: the category's button on the side panel (the mouse
  // rests on it a frame, then presses), then, when the category opens a menu, the type's row.
  void choose(int32_t type) {
    int menu = 0, index = -1;
    for (int m = 1; m <= SIDE_CATEGORIES && !menu; m++)
      for (int i = 0; i < BUILD_MENU_ITEMS; i++)
        if (build_menu_items[m - 1][i] == type) {
          menu = m;
          index = i;
          break;
        }
    ASSERT_GT(menu, 0) << type;
    const image_button& b = sidebar_build_buttons[menu - 1];
    const int bx = side_panel_x1 + b.x + b.width / 2, by = 24 + b.y + b.height / 2;
    frame(bx, by, 0);
    frame(bx, by, 1);
    frame(bx, by, 0);
    if (window_id == WINDOW_BUILD_MENU) {
      int row = 0;
      for (int item = sideNextAvailableItem(menu, -1); item >= 0 && item != index; item = sideNextAvailableItem(menu, item))
        row++;
      const int rx = side_panel_x1 - 258 + 128, ry = build_menu_y + BUILD_MENU_ROWS_TOP + 24 * row + 10;
      frame(rx, ry, 0);
      frame(rx, ry, 1);
      frame(rx, ry, 0);
    }
    ASSERT_EQ(window_id, WINDOW_CITY);
    ASSERT_EQ(construction_type, type);
  }
  // The first tile whose w x h area from it holds no terrain and no figure.
  Tile clearArea(int w, int h) {
    for (int y = 2; y + h < map_view.map_height - 2; y++)
      for (int x = 2; x + w < map_view.map_width - 2; x++) {
        bool clear = true;
        for (int dy = 0; dy < h && clear; dy++)
          for (int dx = 0; dx < w && clear; dx++) {
            const int g = mapOffset(x + dx, y + dy);
            clear = !(map_terrain[g] & TERRAIN_NOT_CLEAR) && !map_figure_id[g];
          }
        if (clear)
          return {x, y};
      }
    ADD_FAILURE() << "no clear area of " << w << " x " << h;
    return {0, 0};
  }
  int buildingsOfType(int type) {
    int n = 0;
    for (int id = 1; id < BUILDING_COUNT; id++)
      n += buildings[id].alive != BUILDING_STATE_UNUSED && buildings[id].type == type;
    return n;
  }
  int32_t treasury() { return cityPlayed().treasury; }
  void keep(const char* step) {
    if (const char* dir = std::getenv("QZ_SCENE_DIR")) {
      const std::string path = std::string(dir) + "/city_build_" + GetParam() + "_" + step + ".png";
      platWritePng(path.c_str(), screen().pixels.data(), 800, 600, 1600, 0x555);
      // The part around the mouse tile, three times enlarged.
      const int x0 = std::clamp(pick_screen_x - 60, 0, 800 - 240), y0 = std::clamp(pick_screen_y - 70, 0, 600 - 120);
      std::vector<uint16_t> big(720 * 360);
      for (int y = 0; y < 360; y++)
        for (int x = 0; x < 720; x++)
          big[(size_t)y * 720 + (size_t)x] = screen().at(x0 + x / 3, y0 + y / 3);
      const std::string zoom = std::string(dir) + "/city_build_" + GetParam() + "_" + step + "_zoom.png";
      platWritePng(zoom.c_str(), big.data(), 720, 360, 1440, 0x555);
    }
  }
};

TEST_P(CityBuild, ARoadDraggedOverTenTilesShowsItsCostAndIsCharged) {
  const Tile a = clearArea(12, 3);
  lookAt({a.x + 5, a.y + 1});
  choose(BUILDING_ROAD);
  const int32_t before = treasury();
  const int32_t cost = 10 * modelBuilding(BUILDING_ROAD).cost;
  std::vector<Tile> way;
  for (int i = 0; i < 10; i++)
    way.push_back({a.x + i, a.y + 1});
  // Held over the tenth tile: the plan is marked on the map and costs ten roads.
  hover(way.front());
  Tile s = screenOf(way.front());
  frame(s.x, s.y, 1);
  for (const Tile& t : way) {
    s = screenOf(t);
    frame(s.x, s.y, 1);
  }
  EXPECT_EQ(building_in_progress, 1);
  EXPECT_EQ(construction_cost, cost);
  EXPECT_EQ(plan_drawn, 1); // the plan is drawn on the map, not as the one-tile preview
  for (const Tile& t : way)
    EXPECT_TRUE(map_terrain[mapOffset(t.x, t.y)] & TERRAIN_ROAD);
  frame(s.x, s.y, 1);
  keep("road");
  const std::vector<uint16_t> labelled = screen().pixels;
  EXPECT_EQ(treasury(), before);
  frame(s.x, s.y, 0);
  // The cost label beside the mouse tile's right corner, gone once nothing is dragged.
  frame(s.x, s.y, 0);
  int label = 0;
  for (int y = pick_screen_y - 15; y < pick_screen_y + 5; y++)
    for (int x = pick_screen_x + 58; x < pick_screen_x + 118; x++)
      label += labelled[(size_t)y * 800 + (size_t)x] != screen().at(x, y);
  EXPECT_GT(label, 30);
  EXPECT_EQ(building_in_progress, 0);
  EXPECT_EQ(treasury(), before - cost);
  EXPECT_EQ(topbar_last_funds, before - cost); // the top bar shows the new treasury
  EXPECT_EQ(cityPlayed().ledger_construction_this_year, cost);
  for (const Tile& t : way)
    EXPECT_TRUE(map_terrain[mapOffset(t.x, t.y)] & TERRAIN_ROAD);
  EXPECT_FALSE(map_terrain[mapOffset(a.x + 10, a.y + 1)] & TERRAIN_ROAD);
  // The build sound plays, and the road stays chosen.
  uint32_t status = 0;
  ASSERT_NE(sound_effects[SOUND_BUILD1], nullptr);
  platSoundBufferGetStatus(sound_effects[SOUND_BUILD1], &status);
  EXPECT_TRUE(status & PLAT_SOUND_STATUS_PLAYING);
  EXPECT_EQ(construction_type, BUILDING_ROAD);
}

TEST_P(CityBuild, ARightClickCancelsThePlanAndTheType) {
  const Tile a = clearArea(8, 3);
  lookAt(a);
  choose(BUILDING_ROAD);
  const int32_t before = treasury();
  hover(a);
  Tile s = screenOf(a);
  frame(s.x, s.y, 1);
  s = screenOf({a.x + 5, a.y});
  frame(s.x, s.y, 1);
  EXPECT_TRUE(map_terrain[mapOffset(a.x + 3, a.y)] & TERRAIN_ROAD); // the plan, laid in the grid
  frame(s.x, s.y, 3); // the right button too
  frame(s.x, s.y, 1); // right released while the left is held
  EXPECT_EQ(construction_type, 0);
  EXPECT_EQ(building_in_progress, 0);
  frame(s.x, s.y, 0);
  for (int i = 0; i <= 5; i++) {
    EXPECT_FALSE(map_terrain[mapOffset(a.x + i, a.y)] & TERRAIN_ROAD) << i;
    EXPECT_FALSE(map_bitfields[mapOffset(a.x + i, a.y)] & MAP_BIT_PLANNED) << i;
  }
  EXPECT_EQ(treasury(), before);
  // With nothing dragged, a right click drops the chosen type.
  choose(BUILDING_PREFECTURE);
  frame(s.x, s.y, 2);
  frame(s.x, s.y, 0);
  EXPECT_EQ(construction_type, 0);
  EXPECT_EQ(buildingsOfType(BUILDING_PREFECTURE), 0);
}

TEST_P(CityBuild, HousingAPrefectureAndAReservoirWithItsAqueduct) {
  const Tile a = clearArea(12, 10);
  lookAt({a.x + 4, a.y + 3});
  choose(BUILDING_ROAD);
  drag({{a.x, a.y}, {a.x + 8, a.y}});
  // Housing plots on the two rows below the road.
  choose(BUILDING_HOUSE_0);
  int32_t before = treasury();
  drag({{a.x, a.y + 1}, {a.x + 2, a.y + 2}, {a.x + 3, a.y + 2}});
  EXPECT_EQ(buildingsOfType(BUILDING_HOUSE_0), 8);
  EXPECT_EQ(treasury(), before - 8 * modelBuilding(BUILDING_HOUSE_0).cost);
  // A prefecture beside the road: no warning of a missing road.
  choose(BUILDING_PREFECTURE);
  before = treasury();
  click({a.x + 5, a.y + 1});
  const int id = map_building_id[mapOffset(a.x + 5, a.y + 1)];
  ASSERT_GT(id, 0);
  EXPECT_EQ(buildings[id].type, BUILDING_PREFECTURE);
  EXPECT_EQ(treasury(), before - modelBuilding(BUILDING_PREFECTURE).cost);
  for (const warning_slot& w : warning_slots)
    EXPECT_FALSE(w.in_use && w.warning_id == 11);
  // A reservoir centred on one tile, then an aqueduct from the middle of its east side.
  lookAt({a.x + 5, a.y + 7});
  const Tile r = {a.x + 2, a.y + 7};
  choose(BUILDING_RESERVOIR_PAIR);
  before = treasury();
  click(r);
  const int reservoir = map_building_id[mapOffset(r.x, r.y)];
  ASSERT_GT(reservoir, 0);
  EXPECT_EQ(buildings[reservoir].type, BUILDING_RESEVOIR);
  EXPECT_EQ(buildings[reservoir].x, r.x - 1);
  EXPECT_EQ(treasury(), before - modelBuilding(BUILDING_RESEVOIR).cost);
  choose(BUILDING_AQUADUCT);
  before = treasury();
  drag({{r.x + 2, r.y}, {r.x + 5, r.y}, {r.x + 7, r.y}});
  for (int x = r.x + 2; x <= r.x + 7; x++)
    EXPECT_TRUE(map_terrain[mapOffset(x, r.y)] & TERRAIN_AQUADUCT) << x;
  EXPECT_EQ(treasury(), before - 6 * modelBuilding(BUILDING_AQUADUCT).cost);
}

TEST_P(CityBuild, ABuildingWithoutARoadShowsItsWarningForFifteenSeconds) {
  const Tile a = clearArea(3, 3);
  lookAt(a);
  choose(BUILDING_PREFECTURE);
  click({a.x + 1, a.y + 1});
  ASSERT_GT(map_building_id[mapOffset(a.x + 1, a.y + 1)], 0);
  const warning_slot& w = warning_slots[0];
  ASSERT_EQ(w.in_use, 1);
  EXPECT_EQ(w.warning_id, 11);
  txtGet(19, 9);
  EXPECT_STREQ(w.text, text_current);
  // The box opens over a few frames, then its text is drawn.
  for (int i = 0; i < 9; i++)
    frame(300, 300, 0);
  const std::vector<uint16_t> box = screen().pixels; // state 40: the strip, no text yet
  for (int i = 0; i < 6; i++)
    frame(300, 300, 0);
  keep("warning");
  EXPECT_EQ(warnings_shown, 1);
  EXPECT_GT(ui_anim_state[UI_ANIM_WARNING_FIRST], 40);
  int text = 0;
  for (int y = w.y + 4; y < w.y + 20; y++)
    for (int x = w.x - w.width / 2 + 30; x < w.x + w.width / 2 - 30; x++)
      text += box[(size_t)y * 800 + (size_t)x] != screen().at(x, y);
  EXPECT_GT(text, 20);
  const std::vector<uint16_t> shown = screen().pixels;
  // Still there just before its 15 seconds are up, gone after them.
  frame(300, 300, 0, 15000 - 16 * 20);
  EXPECT_EQ(w.in_use, 1);
  frame(300, 300, 0, 40);
  EXPECT_EQ(w.in_use, 0);
  frame(300, 300, 0);
  EXPECT_EQ(warnings_shown, 0);
  int box_left = 0;
  for (int y = w.y; y < w.y + 20; y++)
    for (int x = w.x - w.width / 2 + 1; x < w.x + w.width / 2; x++)
      box_left += shown[(size_t)y * 800 + (size_t)x] == screen().at(x, y);
  EXPECT_LT(box_left, w.width * 20 / 4); // the view shows again where the box was
}

TEST_P(CityBuild, InvalidSitesPreviewRedValidOnesGreen) {
  // A tile with trees or rock next to a clear tile.
  Tile blocked = {-1, -1}, free_tile = {-1, -1};
  for (int y = 5; y < map_view.map_height - 5 && blocked.x < 0; y++)
    for (int x = 5; x < map_view.map_width - 5 && blocked.x < 0; x++)
      if ((map_terrain[mapOffset(x, y)] & (TERRAIN_TREE | TERRAIN_ROCK)) && !(map_terrain[mapOffset(x + 2, y)] & TERRAIN_NOT_CLEAR)) {
        blocked = {x, y};
        free_tile = {x + 2, y};
      }
  ASSERT_GE(blocked.x, 0);
  lookAt(blocked);
  // The frame without a preview, then the same frame with the prefecture chosen.
  hover(blocked);
  frame(screenOf(blocked).x, screenOf(blocked).y, 0);
  const std::vector<uint16_t> plain = screen().pixels;
  choose(BUILDING_PREFECTURE);
  frame(screenOf(blocked).x, screenOf(blocked).y, 0); // the mouse comes back from the panel
  frame(screenOf(blocked).x, screenOf(blocked).y, 0);
  keep("red");
  const Tile c = screenOf(blocked);
  int red = 0;
  for (int dy = -6; dy <= 6; dy++)
    for (int dx = -12; dx <= 12; dx++) {
      const size_t i = (size_t)(c.y + dy) * 800 + (size_t)(c.x + dx);
      red += screen().pixels[i] == (plain[i] & GHOST_TINT_RED);
    }
  EXPECT_EQ(red, 25 * 13);
  // Over the free tile the prefecture's own picture, tinted green.
  hover(free_tile);
  keep("green");
  const Tile f = screenOf(free_tile);
  EXPECT_EQ(screen().at(f.x, f.y) & ~GHOST_TINT_GREEN, 0);
  EXPECT_NE(screen().at(f.x, f.y), plain[(size_t)f.y * 800 + (size_t)f.x] & GHOST_TINT_GREEN);
}

INSTANTIATE_TEST_SUITE_P(Languages, CityBuild, ::testing::Values("zh", "en"));

} // namespace
