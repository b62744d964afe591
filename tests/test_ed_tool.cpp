// test_ed_tool.cpp: the editor's tools on the map through the construction mouse: the brushes'
// diamonds (also clipped at a corner), each brush's rule at a tile, buildings under a brush,
// raise, lower and the ramp against the stroke's level, and where each map point is taken.
#include "ed_fixture.h"

#include <cstdlib>

#include "map/map_footprint.h"
#include "map/map_terrain.h"

namespace {

using namespace edt;

// The suite adds nothing to EditorTest beyond its own name. The tests choose a tool with tool(),
// work it with click(), which ends in a release, and then read the map arrays or scenario_edit
// directly. State lives in globals, so each table-driven test calls editorOn(0) at the head of
// every round.
class EdTool : public EditorTest {};

TEST_F(EdTool, EachBrushPaintsItsDiamondAndACornerOnlyThePartInsideTheMap) {
  // A brush of size b covers the tiles with |dx| + |dy| <= b, which is 2b(b + 1) + 1 of them: size
  // 2 gives 2 * 2 * 3 + 1 = 13.
  const int tiles[EDITOR_BRUSHES] = {1, 5, 13, 25, 41};
  for (int brush = 0; brush < EDITOR_BRUSHES; brush++) {
    SCOPED_TRACE("brush " + std::to_string(brush));
    // Without a new start the trees of the smaller brush would still stand and be counted with
    // those of the next.
    editorOn(0);
    tool(EDITOR_TOOL_TREES, EDITOR_CODE_TREES, brush);
    click(20, 20);
    // This count takes in the whole map, so it rules out stray trees beyond the window from 10 to
    // 30 that the loop below checks tile by tile.
    EXPECT_EQ(countTerrain(TERRAIN_TREE), tiles[brush]);
    for (int y = 10; y <= 30; y++)
      for (int x = 10; x <= 30; x++)
        ASSERT_EQ((terrainAt(x, y) & TERRAIN_TREE) != 0, std::abs(x - 20) + std::abs(y - 20) <= brush) << x << "," << y;
    // At the corner only the quarter with x, y >= 0 lies on the map.
    tool(EDITOR_TOOL_WATER, EDITOR_CODE_WATER, brush);
    click(0, 0);
    // With x, y >= 0 and x + y <= b the rows hold b + 1, b, ... 1 tiles: size 4 leaves 5 + 4 + 3 +
    // 2 + 1 = 15. The trees around (20, 20) reach no nearer than 16, so they do not disturb the
    // water.
    EXPECT_EQ(countTerrain(TERRAIN_WATER), (brush + 1) * (brush + 2) / 2);
  }
  editorOn(0);
  tool(EDITOR_TOOL_ROAD, EDITOR_CODE_ROAD, 4); // the road brush is always one tile
  click(20, 20);
  EXPECT_EQ(countTerrain(TERRAIN_ROAD), 1);
  // Roads go through the same construction mouse as buildings, so the release must not leave a
  // building record behind.
  EXPECT_EQ(buildingsInUse(), 0) << "the release built something";
}

TEST_F(EdTool, EachBrushRuleAtOneTile) {
  // Before and after are whole terrain words, so a rule that drops or adds one bit too many fails.
  // In the first row 0x4701 loses only the bit 0x0001 and becomes 0x4700.
  struct Case {
    const char* what;
    int32_t type;
    uint16_t before;
    uint8_t elevation;
    uint16_t after;
  } cases[] = {
      {"grass keeps aqueduct, elevation, ramp and wall", EDITOR_TOOL_GRASS, 0x4701, 0, 0x4700},
      {"grass clears meadow and road", EDITOR_TOOL_GRASS, 0x0840, 0, 0},
      {"trees replace water", EDITOR_TOOL_TREES, TERRAIN_WATER, 0, TERRAIN_TREE},
      {"trees leave a wood alone", EDITOR_TOOL_TREES, TERRAIN_TREE | TERRAIN_MEADOW, 0, TERRAIN_TREE | TERRAIN_MEADOW},
      {"rocks replace trees", EDITOR_TOOL_ROCKS, TERRAIN_TREE, 0, TERRAIN_ROCK},
      {"shrub replaces rocks", EDITOR_TOOL_SHRUB, TERRAIN_ROCK, 0, TERRAIN_SHRUB},
      {"meadow replaces a road", EDITOR_TOOL_MEADOW, TERRAIN_ROAD, 0, TERRAIN_MEADOW},
      {"a road replaces shrub", EDITOR_TOOL_ROAD, TERRAIN_SHRUB, 0, TERRAIN_ROAD},
      {"water floods low trees", EDITOR_TOOL_WATER, TERRAIN_TREE, 0, TERRAIN_WATER},
      {"water leaves raised land dry", EDITOR_TOOL_WATER, TERRAIN_TREE, 1, TERRAIN_TREE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editorOn(0);
    // The tile is written directly, which allows mixtures such as tree with meadow without relying
    // on the other brushes.
    terrainAt(10, 10) = c.before;
    elevationAt(10, 10) = c.elevation;
    // All tools but the road get the grass code here, so the different results come from the tool
    // type alone. Size 0 keeps the stroke to the one tile under test.
    tool(c.type, c.type == EDITOR_TOOL_ROAD ? EDITOR_CODE_ROAD : EDITOR_CODE_GRASS, 0);
    click(10, 10);
    EXPECT_EQ(terrainAt(10, 10), c.after);
    // Raised land decides whether water is taken, but none of these brushes may change the height
    // itself.
    EXPECT_EQ(elevationAt(10, 10), c.elevation);
  }
}

TEST_F(EdTool, ABuildingUnderABrushTileIsRemovedAndFreed) {
  const int32_t id = bldCreate(city_index, BUILDING_NATIVE_HUT, 11, 10);
  // Id 0 stands for "no building" in map_building_id, so a failed creation would make the later
  // check for 0 pass without proof.
  ASSERT_GT(id, 0);
  // The record alone is not on the map: this call ties its id and the building bit to the tile,
  // which is how the brush can meet it.
  mapAddBuilding(id, 11, 10, 1, 1, 500, TERRAIN_BUILDING);
  tool(EDITOR_TOOL_GRASS, EDITOR_CODE_GRASS, 1); // the 5-tile cross reaches (11, 10)
  click(10, 10);
  // A removal has three parts that must agree: the id on the grid, the terrain bit and the record.
  // An id left on the grid would point to a record that is already free.
  EXPECT_EQ(map_building_id[mapOffset(11, 10)], 0);
  EXPECT_EQ(terrainAt(11, 10) & TERRAIN_BUILDING, 0);
  EXPECT_EQ(buildings[id].alive, BUILDING_STATE_UNUSED);
}

// Raise and lower work on the 3 x 3 square of the stroke's tiles at the level of the first one.
TEST_F(EdTool, RaiseLowerAndTheRampByTheStrokesLevel) {
  // A stroke takes its level from the tile where it is pressed and keeps it while dragging. With
  // the press at (11, 10) on level 1, raise lifts the east column from 1 to 2, then reaches (10,
  // 10) at level 0 and leaves it there.
  struct Case {
    const char* what;
    int32_t type;
    uint8_t centre, east;        // elevations of (10, 10) and of the column x 11 before
    uint16_t centre_bits;        // terrain of (10, 10) before
    int pressed_x;               // the stroke begins at (pressed_x, 10) and drags to (10, 10)
    uint8_t centre_after, east_after;
    uint16_t centre_bits_after;
  } cases[] = {
      {"raise lifts flat land by one", EDITOR_TOOL_RAISE_LAND, 0, 0, 0, 10, 1, 1, 0},
      {"raise keeps trees, drops water and road", EDITOR_TOOL_RAISE_LAND, 0, 0, 0x45, 10, 1, 1, 0x01},
      {"raise from a higher first tile leaves lower land", EDITOR_TOOL_RAISE_LAND, 0, 1, 0, 11, 0, 2, 0},
      {"raise stops at level 5", EDITOR_TOOL_RAISE_LAND, 5, 5, 0, 10, 5, 5, 0},
      {"raise leaves a cliff tile", EDITOR_TOOL_RAISE_LAND, 1, 1, TERRAIN_ELEVATION, 10, 1, 2, TERRAIN_ELEVATION},
      {"lower takes land down by one", EDITOR_TOOL_LOWER_LAND, 2, 2, 0, 10, 1, 1, 0},
      {"lower at level 0 only clears the cliff", EDITOR_TOOL_LOWER_LAND, 0, 0, TERRAIN_ELEVATION, 10, 0, 0, 0},
      {"lower turns a ramp into a cliff, then lowers it", EDITOR_TOOL_LOWER_LAND, 1, 1, TERRAIN_ACCESS_RAMP, 10, 0, 0,
       0},
      {"lower from another level turns a ramp into a cliff only", EDITOR_TOOL_LOWER_LAND, 1, 2, TERRAIN_ACCESS_RAMP,
       11, 1, 1, TERRAIN_ELEVATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editorOn(0);
    // Only columns 10 and 11 get the heights of the case; the others stay at 0, so the 3 x 3
    // square also touches land of another level.
    for (int y = 8; y <= 12; y++) {
      for (int x = 8; x <= 12; x++)
        elevationAt(x, y) = x == 10 ? c.centre : x == 11 ? c.east : 0;
    }
    terrainAt(10, 10) = c.centre_bits;
    tool(c.type, c.type == EDITOR_TOOL_RAISE_LAND ? EDITOR_CODE_RAISE_LAND : EDITOR_CODE_LOWER_LAND);
    // The tool's own work, before the release smooths the slopes.
    uiConstructionPress(c.pressed_x, 10);
    // When the press was at x 10 the drag covers the same square again. The expected change is
    // still one level, not two, because the tiles no longer stand at the level of the stroke.
    uiConstructionDrag(10, 10);
    EXPECT_EQ(elevationAt(10, 10), c.centre_after);
    EXPECT_EQ(elevationAt(11, 10), c.east_after);
    // The cliff bit is left out on both sides, so this compares the remaining bits: 0x45 must come
    // down to 0x01. In the ramp rows both sides come to 0.
    EXPECT_EQ(terrainAt(10, 10) & ~TERRAIN_ELEVATION, c.centre_bits_after & ~TERRAIN_ELEVATION);
    EXPECT_EQ(terrainAt(10, 10) & TERRAIN_ACCESS_RAMP, 0);
    uiConstructionRelease(10, 10);
    // The stroke has to be closed before the next round, or its level and state would run on into
    // another case.
    EXPECT_EQ(building_in_progress, 0);
  }
}

TEST_F(EdTool, TheReleaseSmoothsATowerDownToOneAboveItsNeighbours) {
  elevationAt(20, 20) = 3;
  tool(EDITOR_TOOL_LOWER_LAND, EDITOR_CODE_LOWER_LAND);
  click(5, 5); // a stroke elsewhere at level 0: only the release's smoothing reaches the tower
  // All neighbours stand at 0, so 0 + 1 = 1 is the most the tower may keep: one release takes it
  // down two levels, from 3.
  EXPECT_EQ(elevationAt(20, 20), 1);
}

TEST_F(EdTool, TheRampFitsOnlyAtACliff) {
  tool(EDITOR_TOOL_ACCESS_RAMP, EDITOR_CODE_ACCESS_RAMP);
  click(10, 10);
  EXPECT_EQ(countTerrain(TERRAIN_ACCESS_RAMP), 0) << "a ramp on flat land";
  // A plateau from row 11 south: its first row is the cliff, the ramp climbs it from row 10.
  for (int y = 11; y < 40; y++)
    for (int x = 0; x < 40; x++)
      elevationAt(x, y) = 1;
  // Heights written straight into the array do not mark a cliff. This call derives the cliff bit
  // from them, and the assertion after it makes sure the ramp has something to fit to.
  mapUpdateElevationImages(0, 0, 39, 39);
  ASSERT_TRUE(terrainAt(10, 11) & TERRAIN_ELEVATION);
  click(10, 10);
  for (int y = 10; y <= 11; y++)
    for (int x = 10; x <= 11; x++)
      EXPECT_TRUE(terrainAt(x, y) & TERRAIN_ACCESS_RAMP) << x << "," << y;
  // The clicked tile is the upper left of a 2 x 2 ramp. The total of 4 shows that the refused
  // click on flat land and the rest of the plateau added none.
  EXPECT_EQ(countTerrain(TERRAIN_ACCESS_RAMP), 4);
}

TEST_F(EdTool, WhereEachMapPointIsTaken) {
  // Entry, exit and invasion points need an edge tile, 0 or 39 on this map; the earthquake,
  // fishing and herd points are also taken inside. The terrain column then decides between tiles
  // that are equally well placed.
  struct Case {
    const char* what;
    int32_t type;
    int32_t x, y;
    uint16_t terrain;
    bool taken;
  } cases[] = {
      {"entry on a clear edge tile", EDITOR_TOOL_ENTRY_POINT, 0, 5, 0, true},
      {"entry on a road at the edge", EDITOR_TOOL_ENTRY_POINT, 0, 5, TERRAIN_ROAD, true},
      {"entry on meadow at the edge", EDITOR_TOOL_ENTRY_POINT, 39, 5, TERRAIN_MEADOW, true},
      {"entry inside the map", EDITOR_TOOL_ENTRY_POINT, 5, 5, 0, false},
      {"entry on trees at the edge", EDITOR_TOOL_ENTRY_POINT, 0, 5, TERRAIN_TREE, false},
      {"exit on water at the edge", EDITOR_TOOL_EXIT_POINT, 5, 39, TERRAIN_WATER, false},
      {"exit on the bottom edge", EDITOR_TOOL_EXIT_POINT, 5, 39, 0, true},
      {"invasion point on the top edge", EDITOR_TOOL_INVASION_POINT, 7, 0, 0, true},
      {"invasion point inside", EDITOR_TOOL_INVASION_POINT, 7, 1, 0, false},
      {"earthquake inside on grass", EDITOR_TOOL_EARTHQUAKE_POINT, 20, 20, 0, true},
      {"earthquake on rock", EDITOR_TOOL_EARTHQUAKE_POINT, 20, 20, TERRAIN_ROCK, false},
      {"fishing in the middle of the map", EDITOR_TOOL_FISHING_POINT, 20, 20, TERRAIN_WATER, true},
      {"fishing on grass", EDITOR_TOOL_FISHING_POINT, 20, 20, 0, false},
      {"herd inside on grass", EDITOR_TOOL_HERD_POINT, 20, 20, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editorOn(0);
    // The indices count from 1 while the scenario's arrays count from 0, so 3, 2 and 4 here are
    // read back below as elements 2, 1 and 3.
    editor_invasion_point_index = 3;
    editor_fishing_point_index = 2;
    editor_herd_point_index = 4;
    terrainAt(c.x, c.y) = c.terrain;
    tool(c.type, 0);
    click(c.x, c.y);
    const scenario& s = scenario_edit;
    // An unset point holds -1, the same value p starts with, so a refused click is seen as x still
    // being -1.
    scenario_point p = {-1, -1};
    switch (c.type) {
    case EDITOR_TOOL_ENTRY_POINT: p = s.entry_point; break;
    case EDITOR_TOOL_EXIT_POINT: p = s.exit_point; break;
    case EDITOR_TOOL_INVASION_POINT: p = {s.invasion_points.x[2], s.invasion_points.y[2]}; break;
    case EDITOR_TOOL_EARTHQUAKE_POINT: p = s.earthquake_point; break;
    case EDITOR_TOOL_FISHING_POINT: p = {s.fishing_points.x[1], s.fishing_points.y[1]}; break;
    case EDITOR_TOOL_HERD_POINT: p = {s.herd_points.x[3], s.herd_points.y[3]}; break;
    default: break;
    }
    if (c.taken) {
      EXPECT_EQ(p.x, c.x);
      EXPECT_EQ(p.y, c.y);
    } else {
      EXPECT_EQ(p.x, -1);
    }
    EXPECT_EQ(terrainAt(c.x, c.y), c.terrain) << "a point changed the tile";
  }
}

TEST_F(EdTool, ARiverPointNeedsAnEdgeTileWithWaterOnFourSides) {
  // A pond of three columns and five rows against the west edge. It gives one tile for each rule:
  // inside, at the pond's north end, and on the edge with water to north, south and east.
  for (int y = 4; y <= 8; y++)
    for (int x = 0; x <= 2; x++)
      terrainAt(x, y) = TERRAIN_WATER;
  tool(EDITOR_TOOL_RIVER_EXIT, 19);
  click(1, 6); // water all round, but not on the edge
  EXPECT_EQ(scenario_edit.river_exit.x, -1);
  click(0, 4); // on the edge, grass to the north
  EXPECT_EQ(scenario_edit.river_exit.x, -1);
  click(0, 6); // the outside to the west counts as water
  EXPECT_EQ(scenario_edit.river_exit.x, 0);
  EXPECT_EQ(scenario_edit.river_exit.y, 6);
  tool(EDITOR_TOOL_RIVER_ENTRY, 18);
  // (0, 7) still has water to the south at (0, 8), so the entry passes the same rule as the exit
  // one tile further north.
  click(0, 7);
  EXPECT_EQ(scenario_edit.river_entry.y, 7);
  int flotsam = 0;
  // Figure 0 is not counted, and a slot counts only when it is in use and of the flotsam type.
  for (int i = 1; i < FIGURE_COUNT; i++)
    flotsam += figures[i].state != FIGURE_STATE_FREE && figures[i].type == FIGURE_FLOTSAM;
  EXPECT_GT(flotsam, 0) << "the river entry brings its flotsam";
}

} // namespace

namespace {

using namespace edt;

TEST_F(EdTool, NativeBuildingsArePlacedAsBuildingsAndABrushTakesThemAway) {
  // Here the tool is a building type, not one of the EDITOR_TOOL values, so the click must end in
  // a real building record.
  tool(BUILDING_NATIVE_HUT, 21);
  click(10, 10);
  ASSERT_EQ(buildingsInUse(), 1) << "no hut was placed";
  int32_t hut_tiles = 0;
  for (int y = 5; y <= 15; y++)
    for (int x = 5; x <= 15; x++)
      hut_tiles += map_building_id[mapOffset(x, y)] != 0;
  // The number of tiles is left open; what matters is that the record was also tied to the map.
  EXPECT_GT(hut_tiles, 0);
  // Size 4 reaches every tile within four steps of the click. The record and the terrain bits must
  // both be gone afterwards, so no part of the hut stays behind.
  tool(EDITOR_TOOL_GRASS, EDITOR_CODE_GRASS, 4);
  click(10, 10);
  EXPECT_EQ(buildingsInUse(), 0);
  EXPECT_EQ(countTerrain(TERRAIN_BUILDING), 0);
}

} // namespace
