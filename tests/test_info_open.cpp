// test_info_open.cpp: the opening of the information window on the fixture city: what a tile is
// classified as, when nothing opens, where the box stands, the walkers found on and around the
// tile and the legion they may belong to; the terrain panels and the walkers' details.
#include "info_fixture.h"

#include "figures/speech.h"
#include "sim/trade.h"

namespace {

using qzt::InfoTest;
using qzt::InfoTrace;

// ============================================================================
// Classification
// ============================================================================

TEST_F(InfoTest, EveryTerrainKindFromTheTileBits) {
  struct terrain_case {
    const char* name;
    uint16_t terrain;
    uint8_t bitfields;
    uint8_t sprite;
    int kind;
    int height;
  };
  const terrain_case cases[] = {
      {"trees", TERRAIN_TREE, 0, 0, INFO_TERRAIN_TREES, 22},
      {"rock", TERRAIN_ROCK, 0, 0, INFO_TERRAIN_ROCK, 22},
      {"water", TERRAIN_WATER, 0, 0, INFO_TERRAIN_WATER, 22},
      {"shrub", TERRAIN_SHRUB, 0, 0, INFO_TERRAIN_SHRUB, 22},
      {"crack", TERRAIN_ROCK, MAP_BIT_PLAZA_OR_CRACK, 0, INFO_TERRAIN_CRACK, 22},
      {"crack with a road bit", TERRAIN_ROCK | TERRAIN_ROAD, MAP_BIT_PLAZA_OR_CRACK, 0, INFO_TERRAIN_CRACK, 22},
      {"road", TERRAIN_ROAD, 0, 0, INFO_TERRAIN_ROAD, 22},
      {"aqueduct", TERRAIN_AQUADUCT, 0, 0, INFO_TERRAIN_AQUEDUCT, 14},
      {"rubble", TERRAIN_RUBBLE, 0, 0, INFO_TERRAIN_RUBBLE, 16},
      {"wall", TERRAIN_WALL, 0, 0, INFO_TERRAIN_WALL, 16},
      {"clear", 0, 0, 0, INFO_TERRAIN_CLEAR, 22},
      {"bridge over water", TERRAIN_WATER | TERRAIN_ROAD, 0, 3, INFO_TERRAIN_BRIDGE, 22},
      {"bridge piece on dry land", TERRAIN_ROAD, 0, 3, INFO_TERRAIN_CLEAR, 22},
      {"garden", TERRAIN_PARK, 0, 0, INFO_TERRAIN_GARDEN, 16},
      {"plaza", TERRAIN_ROAD, MAP_BIT_PLAZA_OR_CRACK, 0, INFO_TERRAIN_PLAZA, 22},
      {"marked, neither road nor rock", TERRAIN_SHRUB, MAP_BIT_PLAZA_OR_CRACK, 0, INFO_TERRAIN_SHRUB, 22},
  };
  for (const terrain_case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t g = mapOffset(20, 20);
    map_terrain[g] = c.terrain;
    map_bitfields[g] = c.bitfields;
    map_sprite[g] = c.sprite;
    info_window.terrain_kind = 0;
    rightClick(20, 20);
    ASSERT_EQ(window_id, WINDOW_BUILDING_INFO);
    EXPECT_EQ(info_window.kind, INFO_KIND_TERRAIN);
    EXPECT_EQ(info_window.terrain_kind, c.kind);
    EXPECT_EQ(info_window.height_blocks, c.height);
  }
  // The flags stand on rock tiles of their own.
  for (int flag = 0; flag < 2; flag++) {
    const int32_t g = mapOffset(21 + flag, 20);
    map_terrain[g] = TERRAIN_ROCK;
    (flag ? exit_flag_offset : entry_flag_offset) = g;
    rightClick(21 + flag, 20);
    EXPECT_EQ(info_window.terrain_kind, flag ? INFO_TERRAIN_EXIT_FLAG : INFO_TERRAIN_ENTRY_FLAG);
    const InfoTrace& t = draw();
    EXPECT_TRUE(t.text(70, flag ? 25 : 24));
    EXPECT_TRUE(t.text(70, flag ? 40 : 39));
  }
}

TEST_F(InfoTest, NothingOpensOffTheMapInTheEditorOrWhileWarningsShow) {
  // Off the map: the mouse over the side panel.
  uit::rightRelease(700, 300);
  window_id = WINDOW_CITY;
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CITY);
  map_view.over_ptr = 0;
  EXPECT_EQ(infoOpenForTile(), 0);
  // The first right click only dismisses the warnings.
  settings.warnings_on = 1;
  warnShow(11, 0, 0);
  warnings_shown = 1;
  rightClick(20, 20);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(warning_slots[0].in_use, 0);
  warnings_shown = 0;
  rightClick(20, 20);
  EXPECT_EQ(window_id, WINDOW_BUILDING_INFO);
  // The editor opens nothing; a chosen construction type is cancelled instead.
  editor_mode = 1;
  rightClick(20, 20);
  EXPECT_EQ(window_id, WINDOW_CITY);
  editor_mode = 0;
  sideSelectBuildItem(BUILDING_PREFECTURE);
  rightClick(20, 20);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(construction_type, 0);
}

TEST_F(InfoTest, ATileNamingAFreedBuildingReturnsToTheCity) {
  const int32_t id = place(BUILDING_CLINIC, 20, 20);
  buildings[id].alive = BUILDING_STATE_UNUSED;
  rightClick(20, 20);
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(full_redraw, 1);
  map_building_id[mapOffset(20, 20)] = 3000; // beyond the table: the same
  rightClick(20, 20);
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(InfoTest, TheBoxStandsBySizeSidePanelAndClick) {
  map_view.over_ptr = mapOffset(20, 20);
  map_view.over_x = map_view.over_y = 20;
  struct box_case {
    int width, height, collapsed, mouse_y;
    int x, y;
  };
  const box_case cases[] = {
      {800, 600, 0, 312, 68, (37 - 22) * 16}, {800, 600, 0, 313, 68, 32}, {800, 600, 1, 100, 128, 240},
      {640, 480, 0, 400, 8, 32},              {640, 480, 1, 100, 68, 32}, {1024, 768, 0, 396, 188, 760 - 16 * 22},
      {1024, 768, 1, 397, 248, 32},
  };
  for (const box_case& c : cases) {
    SCOPED_TRACE(c.width * 10000 + c.mouse_y);
    gfxSetScreenSize(c.width, c.height);
    sidebar_collapsed = c.collapsed;
    mouse_y = c.mouse_y;
    ASSERT_EQ(infoOpenForTile(), 1);
    EXPECT_EQ(info_window.width_blocks, 29);
    EXPECT_EQ(info_window.x, c.x);
    EXPECT_EQ(info_window.y, c.y);
  }
  gfxSetScreenSize(800, 600);
}

// ============================================================================
// Walkers
// ============================================================================

TEST_F(InfoTest, SevenWalkersOfTheTileFirstThenAround) {
  road(10, 20, 30, 20);
  std::vector<int32_t> own;
  for (int i = 0; i < 8; i++)
    own.push_back(qzt::figAt(FIGURE_ENGINEER, 20, 20, FIGURE_ACTION_ROAMING));
  for (int i = 0; i < 3; i++)
    qzt::figAt(FIGURE_PREFECT, 21, 20, FIGURE_ACTION_ROAMING);
  rightClick(20, 20);
  EXPECT_EQ(info_window.figure_count, 7);
  for (int i = 0; i < 7; i++)
    EXPECT_EQ(info_window.figure_ids[i], own[i]) << i;
  EXPECT_EQ(info_window.selected_figure, 0);
  EXPECT_EQ(info_window.kind, INFO_KIND_TERRAIN);
  EXPECT_EQ(info_window.terrain_kind, INFO_TERRAIN_ROAD);
  // The row of seven portraits from x + 25 to x + 437.
  draw();
  EXPECT_EQ(info_window.figure_list_shown, 1);
}

TEST_F(InfoTest, MarkersMissilesAndTheDyingAreNotListed) {
  road(10, 20, 30, 20);
  for (int type : {FIGURE_MAP_FLAG, FIGURE_ARROW, FIGURE_EXPLOSION, FIGURE_SEAGULLS, FIGURE_HIPPODROME_HORSE})
    qzt::figAt(type, 20, 20);
  qzt::figAt(FIGURE_PREFECT, 20, 20, FIGURE_ACTION_DYING);
  figures[qzt::figAt(FIGURE_PREFECT, 20, 20)].state = FIGURE_STATE_REMOVE;
  const int32_t north = qzt::figAt(FIGURE_ENGINEER, 20, 19);
  const int32_t south = qzt::figAt(FIGURE_ENGINEER, 20, 21);
  const int32_t corner = qzt::figAt(FIGURE_ENGINEER, 19, 19);
  const int32_t east = qzt::figAt(FIGURE_ENGINEER, 21, 20);
  rightClick(20, 20);
  ASSERT_EQ(info_window.figure_count, 4);
  EXPECT_EQ(info_window.figure_ids[0], north);
  EXPECT_EQ(info_window.figure_ids[1], south);
  EXPECT_EQ(info_window.figure_ids[2], east);
  EXPECT_EQ(info_window.figure_ids[3], corner);
  EXPECT_EQ(info_window.figure_ids[4], 0);
}

TEST_F(InfoTest, ASoldierNextToAGranaryShowsItsLegion) {
  road(10, 17, 30, 17);
  place(BUILDING_GRANARY, 18, 18);
  struct legion_case {
    int soldiers;
    int trained;
    int level;
  };
  for (legion_case c : {legion_case{FIGURE_FORT_LEGIONARY, 1, 4}, {FIGURE_FORT_LEGIONARY, 0, 3},
                        {FIGURE_FORT_JAVELIN, 0, 5}, {FIGURE_FORT_MOUNTED, 1, 5}}) {
    SCOPED_TRACE(c.soldiers * 10 + c.trained);
    formClearAll();
    const int32_t legion = qzt::milLegion(c.soldiers, 5, 5);
    formations[legion].trained = static_cast<int16_t>(c.trained);
    for (int i = 1; i < FIGURE_COUNT; i++)
      if (figures[i].state)
        figDelete(i);
    const int32_t soldier = qzt::milFigure(c.soldiers, 21, 17, FIGURE_ACTION_SOLDIER_AT_STANDARD, legion);
    rightClick(20, 18);
    EXPECT_EQ(info_window.kind, INFO_KIND_LEGION);
    EXPECT_EQ(info_window.formation_id, legion);
    EXPECT_EQ(info_window.legion_order_level, c.level);
    EXPECT_EQ(info_window.height_blocks, 22);
    EXPECT_EQ(draw().titleGroup(), 138);
    figDelete(soldier);
  }
}

// ============================================================================
// Terrain panels
// ============================================================================

TEST_F(InfoTest, TerrainPanelsNameTheTileOrShowItsWalkers) {
  road(10, 20, 30, 20);
  // A road with nobody around: its title, the empty figure panel, no description.
  rightClick(15, 20);
  InfoTrace t = draw();
  EXPECT_EQ(info_window.help_topic, 57);
  EXPECT_EQ(t.items(70), (std::vector<int>{16, 0}));
  // A plaza with a walker: the shared panel with the walker, no title.
  map_bitfields[mapOffset(16, 20)] |= MAP_BIT_PLAZA_OR_CRACK;
  qzt::figAt(FIGURE_PREFECT, 16, 20, FIGURE_ACTION_ROAMING);
  rightClick(16, 20);
  t = draw();
  EXPECT_EQ(t.titleGroup(), -1);
  EXPECT_FALSE(t.anyOfGroup(137));
  EXPECT_TRUE(t.text(64, FIGURE_PREFECT));
  EXPECT_EQ(info_window.help_topic, 42);
  // An empty plaza has a panel of its own.
  map_bitfields[mapOffset(12, 20)] |= MAP_BIT_PLAZA_OR_CRACK;
  rightClick(12, 20);
  t = draw();
  EXPECT_EQ(t.titleGroup(), 137);
  EXPECT_TRUE(t.text(70, 0));
  EXPECT_TRUE(t.text(137, 1));
  // A garden keeps its own panel with a walker on it.
  map_terrain[mapOffset(25, 22)] = TERRAIN_PARK;
  qzt::figAt(FIGURE_PREFECT, 25, 22);
  rightClick(25, 22);
  t = draw();
  EXPECT_EQ(t.titleGroup(), 79);
  EXPECT_EQ(info_window.help_topic, 80);
  // A bridge over water, rubble of a named type, a dry aqueduct.
  map_terrain[mapOffset(27, 24)] = TERRAIN_WATER | TERRAIN_ROAD;
  map_sprite[mapOffset(27, 24)] = 2;
  rightClick(27, 24);
  t = draw();
  EXPECT_EQ(info_window.help_topic, 58);
  EXPECT_EQ(t.items(70), (std::vector<int>{21, 36, 0}));
  map_terrain[mapOffset(22, 23)] = TERRAIN_RUBBLE;
  map_rubble_type[mapOffset(22, 23)] = BUILDING_PREFECTURE;
  rightClick(22, 23);
  t = draw();
  EXPECT_TRUE(t.text(41, BUILDING_PREFECTURE));
  EXPECT_TRUE(t.text(140, 1));
  map_terrain[mapOffset(23, 25)] = TERRAIN_AQUADUCT;
  map_aqueduct[mapOffset(23, 25)] = 0;
  rightClick(23, 25);
  EXPECT_TRUE(draw().text(141, 2));
  // Clear land beside a road with a walker on it shows the walker.
  qzt::figAt(FIGURE_ENGINEER, 14, 20, FIGURE_ACTION_ROAMING);
  rightClick(14, 21);
  EXPECT_EQ(info_window.terrain_kind, INFO_TERRAIN_CLEAR);
  t = draw();
  EXPECT_TRUE(t.text(64, FIGURE_ENGINEER));
  EXPECT_TRUE(t.text(70, 35)) << "the description of open land";
}

// ============================================================================
// Walkers' details
// ============================================================================

TEST_F(InfoTest, WalkersDetailsByType) {
  road(10, 20, 30, 20);
  // A docker waiting at its dock shows neither its cargo nor its route.
  const int32_t dock = place(BUILDING_DOCK, 20, 21);
  const int32_t docker = qzt::figAt(FIGURE_DOCKER, 20, 20, FIGURE_ACTION_DOCKER_CREATED, dock);
  figures[docker].resource = RESOURCE_WINE;
  rightClick(20, 20);
  InfoTrace t = draw();
  EXPECT_TRUE(t.text(64, FIGURE_DOCKER));
  EXPECT_FALSE(t.text(129, 15));
  EXPECT_FALSE(t.text(129, 16));
  figures[docker].action = 27; // going home: the route from its dock
  figures[docker].target_building = static_cast<int16_t>(dock);
  rightClick(20, 20);
  t = draw();
  EXPECT_EQ(t.items(129), (std::vector<int>{16, 14}));
  figDelete(docker);

  // A caravan's donkey shows its leader; before trading, what its city buys and sells.
  empire_cities[2].in_use = 1;
  empire_cities[2].name_id = 1;
  empire_cities[2].buys[RESOURCE_POTTERY] = 1;
  empire_cities[2].sells[RESOURCE_WHEAT] = empire_cities[2].sells[RESOURCE_TIMBER] = 1;
  const int32_t caravan = qzt::figAt(FIGURE_TRADE_CARAVAN, 15, 20, 101);
  figures[caravan].trade_city = 2;
  const int32_t donkey = qzt::figAt(FIGURE_TRADE_CARAVAN_DONKEY, 16, 20);
  figures[donkey].leader = static_cast<int16_t>(caravan);
  rightClick(16, 20);
  info_window.selected_figure = info_window.figure_ids[0] == donkey ? 0 : 1;
  t = draw();
  EXPECT_TRUE(t.text(64, FIGURE_TRADE_CARAVAN));
  EXPECT_TRUE(t.text(21, 1));
  EXPECT_EQ(t.items(129), (std::vector<int>{1, 12, 2, 3}));
  EXPECT_EQ(t.counts(8, 10), std::vector<int>{8});
  EXPECT_TRUE(t.numbers().empty()) << "no amounts";
  // After trading: the loads with their amounts.
  trader& tr = traders[figures[caravan].trader];
  tr.imports = 3;
  tr.imported[RESOURCE_WHEAT] = 3;
  figures[caravan].action = 103;
  t = draw();
  EXPECT_EQ(t.items(129), (std::vector<int>{1, 11, 4, 5}));
  EXPECT_EQ(t.numbers(), std::vector<int>{3});
  // A donkey whose leader is itself does not loop.
  figures[donkey].leader = static_cast<int16_t>(donkey);
  draw();

  // A silent walker shows no phrase; a speaking one does.
  const int32_t native = qzt::figAt(FIGURE_NATIVE, 25, 20);
  rightClick(25, 20);
  EXPECT_EQ(info_window.speech_phrase, -1);
  EXPECT_FALSE(draw().anyOfGroup(130));
  figDelete(native);
  qzt::figAt(FIGURE_ENGINEER, 27, 20, FIGURE_ACTION_ROAMING);
  rightClick(27, 20);
  t = draw();
  ASSERT_GE(info_window.speech_phrase, 0);
  EXPECT_EQ(t.items(130), (std::vector<int>{21 * info_window.speech_row + info_window.speech_phrase - 20}));
}

TEST_F(InfoTest, PickingAPortraitSelectsItsWalker) {
  road(10, 20, 30, 20);
  qzt::figAt(FIGURE_ENGINEER, 20, 20, FIGURE_ACTION_ROAMING);
  const int32_t prefect = qzt::figAt(FIGURE_PREFECT, 21, 20, FIGURE_ACTION_ROAMING);
  rightClick(20, 20);
  draw();
  ASSERT_EQ(info_window.figure_count, 2);
  full_redraw = 0;
  press(info_window.x + 26 + 60 + 10, info_window.y + 60);
  EXPECT_EQ(info_window.selected_figure, 1);
  EXPECT_EQ(full_redraw, 1);
  EXPECT_EQ(info_window.speech_row, speech_voice_by_type[FIGURE_PREFECT]);
  EXPECT_TRUE(draw().text(64, FIGURE_PREFECT));
  // A press on the third place, where no portrait stands, picks nothing.
  press(info_window.x + 26 + 120 + 10, info_window.y + 60);
  EXPECT_EQ(info_window.selected_figure, 1);
  (void)prefect;
}

} // namespace
