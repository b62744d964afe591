// test_view_overlay.cpp: the overlay frame and catalogue on a fixture map with an image set made
// in memory: the catalogue's table, columns and their heights, flat and upright buildings, farms
// in every orientation, the water, natives, desirability and problems overlays, the walkers each
// overlay shows, the kept animations, and the return to the normal frame.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/model.h"
#include "map_fixture.h"
#include "qz_test.h"
#include "sim/city.h"
#include "sim/house.h"
#include "sim/store.h"
#include "view/anim.h"
#include "view/ovl.h"
#include "view/view.h"
#include "view_overlay_fixture.h"
#include "view_test.h"

namespace {

using namespace ovlt;

// The colour a frame starts from, so a pixel still equal to BG was not drawn on. The column test
// relies on this when it checks that nothing lies above the cap.
constexpr uint16_t BG = 0x0000;

// Fixture for the overlay tests. A test places buildings or edits map arrays, chooses an overlay
// through map_style, calls frame(), and then compares pixels with the colour of the image expected
// on a tile. The city, map, figure and view state are globals, so SetUp builds them through reset
// and TearDown clears them again.
class Overlay : public ::testing::Test {
protected:
  std::unique_ptr<gfxt::Surface> surface;

  void SetUp() override {
    surface = std::make_unique<gfxt::Surface>(1024, 768, BG);
    reset(0);
  }
  // The map arrays, figures, buildings, view state and timers outlive the fixture object, so
  // whatever stayed here would be seen by the next test in the same process.
  void TearDown() override {
    surface.reset();
    std::memset(&image_index, 0, sizeof image_index);
    gfx_main_data_ready = 0;
    std::memset(map_image_id, 0, sizeof map_image_id);
    std::memset(map_figure_id, 0, sizeof map_figure_id);
    std::memset(map_sprite, 0, sizeof map_sprite);
    viewClearGrid();
    figClearAll();
    bldClearAll();
    view_orientation = 0;
    map_view = map_view_state{};
    map_style = map_style_previous = 0;
    now_ms = 0;
    animTimersReset();
    gfxSetScreenSize(800, 600);
  }

  // A 40 x 40 map of grass, each tile its own draw tile, at the orientation; the 1024 layout
  // with the camera on the map's middle.
  void reset(int orientation) {
    // The map is reset before the loop below writes images and edges into it. A test may call
    // reset again in mid-run, as the farm test does for each orientation, and gets an empty city
    // each time.
    qzt::mapFixtureReset(40);
    installImages();
    bldClearAll();
    figClearAll();
    std::memset(map_figure_id, 0, sizeof map_figure_id);
    std::memset(map_sprite, 0, sizeof map_sprite);
    // The orientation is held in two places, which must agree with the argument given to
    // viewBuildGrid. drawTile reads view_orientation, so a mismatch would send the pixel checks to
    // the wrong tile of a large footprint.
    view_orientation = orientation;
    map_view.map_rotation = orientation;
    for (int y = 0; y < 40; y++)
      for (int x = 0; x < 40; x++) {
        map_image_id[mapOffset(x, y)] = (int16_t)GRASS;
        map_edge[mapOffset(x, y)] = EDGE_DRAW_TILE;
      }
    gfxSetScreenSize(1024, 768);
    // Layout, lattice and centring must run in this order: viewCentreOn looks the tile up in the
    // lattice and subtracts half the view's columns and rows, so it needs both to be set up
    // already.
    viewLayoutSidebarCollapsed();
    viewBuildGrid(orientation);
    viewCentreOn(mapOffset(20, 20));
    cityPlayed().tax_rate = 7;
    map_style = OVERLAY_NONE;
    now_ms = 0;
    animTimersReset();
  }
  void frame() {
    // Clears what the frame before has drawn. Without this, a test that switches overlays and
    // expects a count of 0 would still find colours left by the earlier overlay.
    std::fill(surface->pixels.begin(), surface->pixels.end(), BG);
    viewDrawCityAtCamera();
  }
  void tileScreen(int x, int y, int* sx, int* sy) { viewt::tileCorner(x, y, sx, sy); }
  uint16_t centreOf(int x, int y) { return viewt::centreOf(*surface, x, y); }
  int count(uint16_t colour) const { return surface->count(colour); }
  // The draw tile of an n x n footprint at (x, y) in the current orientation.
  void drawTile(int x, int y, int n, int* dx, int* dy) {
    *dx = (view_orientation == 4 || view_orientation == 6) ? x + n - 1 : x;
    *dy = (view_orientation == 0 || view_orientation == 6) ? y + n - 1 : y;
  }
  // Reads the column over an n x n footprint given by its lowest map x and y. The screen position
  // comes from the draw tile, which moves with the orientation: at orientation 0 a 2 x 2 building
  // at (14, 20) is read from (14, 21). A set of -1 in the result means that no column was found.
  column_seen columnOn(int x, int y, int n = 1) {
    int tx, ty, sx = 0, sy = 0;
    drawTile(x, y, n, &tx, &ty);
    tileScreen(tx, ty, &sx, &sy);
    return readColumn(*surface, sx, sy);
  }
  // Puts a building in use both in the building table and on the map. The record is zeroed first,
  // so risks, goods, staff and problem start at 0 and a test sets only what it needs, after this
  // call. By default the whole footprint shows GRASS + 1, a colour different from the grass around
  // it.
  int32_t place(int32_t id, int32_t type, int32_t x, int32_t y, int32_t size, int32_t image = GRASS + 1) {
    std::memset(&buildings[id], 0, sizeof(building));
    buildings[id].alive = BUILDING_STATE_IN_USE;
    buildings[id].type = (int16_t)type;
    buildings[id].size = (uint8_t)size;
    buildings[id].x = (uint8_t)x;
    buildings[id].y = (uint8_t)y;
    buildings[id].grid_offset = (int16_t)mapOffset(x, y);
    // Adds the footprint to the map with the building terrain bit. Tests that give a tile further
    // terrain afterwards must use |= to keep that bit.
    mapAddBuilding(id, x, y, size, size, image, TERRAIN_BUILDING);
    // last_building is only raised, so placing a lower id later does not shrink the range in use.
    if (id > last_building)
      last_building = id;
    return id;
  }
  // A house's level is stored twice, in the type and in sub_type: level 5 gives type
  // BUILDING_HOUSE_0 + 5 and sub_type 5. The house fields are filled after place, because place
  // zeroes the record.
  int32_t house(int32_t id, int32_t x, int32_t y, int32_t size = 1, int32_t level = 0) {
    place(id, BUILDING_HOUSE_0 + level, x, y, size);
    buildings[id].house_size = (uint8_t)size;
    buildings[id].sub_type = (int16_t)level;
    return id;
  }
};

// ============================================================================
// The catalogue
// ============================================================================

TEST_F(Overlay, TheCatalogueHoldsEveryIdOnceWithWhatItsKindNeeds) {
  // Only names of real overlays must be unique. A group heading may share its name with an
  // overlay, as "Entertainment" does, so headings are not inserted.
  std::set<std::string> names;
  // Each row's name is searched for as a whole line, "14/", the id, a space and the name, with a
  // line break on both sides. A name that is only the beginning of a longer text therefore does
  // not match.
  const std::string en = qzt::readText(qzt::sourcePath("datakit/text/en.txt"));
  for (int32_t id = 0; id < OVERLAY_ID_COUNT; id++) {
    const overlay_row& row = overlay_rows[id];
    SCOPED_TRACE("overlay row " + std::to_string(id) + " " + (row.name ? row.name : "(no name)"));
    // Rows are reached by index, so the id must equal the position. This and the name check are
    // assertions that stop the test, because the lines below build strings from the name.
    ASSERT_EQ(row.id, id);
    ASSERT_NE(row.name, nullptr);
    if (row.kind == OVERLAY_KIND_OVERLAY) {
      EXPECT_TRUE(names.insert(row.name).second) << "two overlays of one name";
    }
    // The name is the English game text the menu shows.
    EXPECT_NE(en.find("\n14/" + std::to_string(id) + " " + row.name + "\n"), std::string::npos);
    const int group = id == 1 || id == 3 || id == 5 || id == 6 || id == 7;
    EXPECT_EQ(row.kind, id == 0 ? OVERLAY_KIND_NONE : group ? OVERLAY_KIND_GROUP : OVERLAY_KIND_OVERLAY);
    if (row.kind != OVERLAY_KIND_OVERLAY) {
      // A group row's name finds no overlay, or the overlay of the same name ("Entertainment").
      const int32_t found = ovlFindByName(row.name);
      EXPECT_TRUE(id == 0 ? found == 0 : found == -1 || std::string(ovlRow(found).name) == row.name);
      // Rows that are no overlay have neither a column scale nor walkers, and a first walker entry
      // of 0 stands for an empty list. The remaining checks apply to overlays alone, hence the
      // continue.
      EXPECT_EQ(row.column_height, nullptr);
      EXPECT_EQ(row.walkers[0], 0);
      continue;
    }
    EXPECT_EQ(ovlFindByName(row.name), id);
    // An overlay draws its tops through its own routines, a drawer or its columns.
    EXPECT_TRUE(row.top || row.top_drawer || (row.column_height && row.column_on != OVERLAY_COLUMN_NONE));
    EXPECT_EQ(row.ground == nullptr, row.top == nullptr) << "a ground routine goes with a top routine";
    // Both sides are truth values: a row names a house service exactly when it has columns and its
    // id lies in 12 to 23 without 16. Other rows must hold a negative number there.
    EXPECT_EQ(row.access_service >= 0, row.column_height && id >= 12 && id <= 23 && id != 16);
    // Entries of type 0 are unused slots. For the others the size repeated in the catalogue has to
    // agree with the building model's size.
    for (const overlay_upright& u : row.upright) {
      if (u.type) {
        EXPECT_EQ(u.size, modelProperties(u.type).size) << "upright type " << u.type;
      }
    }
  }
  // The lookup ignores letter case and takes an underscore or a hyphen between words. A name that
  // belongs only to a group, an unknown name and an empty one all give -1.
  EXPECT_EQ(ovlFindByName("TAX_income"), OVERLAY_TAX_INCOME);
  EXPECT_EQ(ovlFindByName("entertainment"), OVERLAY_ENTERTAINMENT) << "the overlay, not the group row";
  EXPECT_EQ(ovlFindByName("Native-Lands"), OVERLAY_NATIVES);
  EXPECT_EQ(ovlFindByName("risks"), -1);
  EXPECT_EQ(ovlFindByName("wat"), -1);
  EXPECT_EQ(ovlFindByName(""), -1);
  // Ids on either side of the table fall back to row 0, the row without an overlay.
  EXPECT_EQ(ovlRow(99).id, 0);
  EXPECT_EQ(ovlRow(-1).id, 0);
}

// The edge cases of every column's scale, through the catalogue's heights.
TEST_F(Overlay, ColumnHeightsFollowEachOverlaysScale) {
  const int32_t h = house(1, 5, 5);
  const int32_t shop = place(2, BUILDING_POTTERY_WORKSHOP, 8, 5, 2);
  struct scale_case {
    int32_t overlay;
    void (*set)(building& b, int32_t v);
    int32_t value;
    // The height may be written here before the limit of 10 is applied; the comparison below caps
    // it.
    int32_t height; // -1 none
  };
  // The setters capture nothing, so they convert to the plain function pointer in scale_case. Each
  // one narrows the value to its field's own type, so the values in the table must fit that type.
  auto religion = [](building& b, int32_t v) { b.religion = (int8_t)v; };
  auto fire = [](building& b, int32_t v) { b.fire_risk = (int16_t)v; };
  auto damage = [](building& b, int32_t v) { b.damage = (int16_t)v; };
  auto happy = [](building& b, int32_t v) { b.happiness = (uint8_t)v; };
  auto fun = [](building& b, int32_t v) { b.entertainment = (int8_t)v; };
  auto school = [](building& b, int32_t v) { b.service_access[HOUSE_SERVICE_SCHOOL] = (uint8_t)v; };
  auto colosseum = [](building& b, int32_t v) { b.service_access[HOUSE_SERVICE_COLOSSEUM_1] = (uint8_t)v; };
  auto education = [](building& b, int32_t v) { b.education = (int8_t)v; };
  auto tax = [](building& b, int32_t v) { b.tax_income = (int16_t)v; };
  // The cases sit on both sides of the steps. A fire risk of 0 has no column, 9 rounds down to a
  // bare foot of height 0, and 10 gives 1. Crime runs the other way: happiness 50 gives no column,
  // 49 gives 1 and 0 gives the full 10.
  const scale_case cases[] = {
      {OVERLAY_RELIGION, religion, 0, -1}, {OVERLAY_RELIGION, religion, 1, 1}, {OVERLAY_RELIGION, religion, 2, 3},
      {OVERLAY_RELIGION, religion, 3, 5},  {OVERLAY_RELIGION, religion, 4, 6}, {OVERLAY_RELIGION, religion, 5, 8},
      {OVERLAY_FIRE, fire, 0, -1},         {OVERLAY_FIRE, fire, 9, 0},         {OVERLAY_FIRE, fire, 10, 1},
      {OVERLAY_FIRE, fire, 150, 10},       {OVERLAY_DAMAGE, damage, 19, 0},    {OVERLAY_DAMAGE, damage, 20, 1},
      {OVERLAY_DAMAGE, damage, 200, 10},   {OVERLAY_CRIME, happy, 50, -1},     {OVERLAY_CRIME, happy, 49, 1},
      {OVERLAY_CRIME, happy, 41, 1},       {OVERLAY_CRIME, happy, 40, 2},      {OVERLAY_CRIME, happy, 11, 6},
      {OVERLAY_CRIME, happy, 10, 8},       {OVERLAY_CRIME, happy, 1, 8},       {OVERLAY_CRIME, happy, 0, 10},
      {OVERLAY_ENTERTAINMENT, fun, 0, -1}, {OVERLAY_ENTERTAINMENT, fun, 5, 0}, {OVERLAY_ENTERTAINMENT, fun, 100, 10},
      {OVERLAY_SCHOOL, school, 0, -1},     {OVERLAY_SCHOOL, school, 9, 0},     {OVERLAY_SCHOOL, school, 96, 9},
      {OVERLAY_COLLOSEUM, colosseum, 96, 9}, {OVERLAY_EDUCATION, education, 0, -1}, {OVERLAY_EDUCATION, education, 1, 2},
      {OVERLAY_EDUCATION, education, 2, 5}, {OVERLAY_EDUCATION, education, 3, 8}, {OVERLAY_EDUCATION, education, 4, -1},
      {OVERLAY_TAX_INCOME, tax, 1, -1},    {OVERLAY_TAX_INCOME, tax, 1000, 1}, {OVERLAY_TAX_INCOME, tax, 8000, 11},
  };
  for (const scale_case& c : cases) {
    // The whole record is copied and put back after each case, so a value set for one overlay
    // cannot affect the next one's height.
    building saved = buildings[h];
    c.set(buildings[h], c.value);
    // Columns end at 10. A tax income of 8000 stands in the table as 11 and is expected as 10.
    EXPECT_EQ(ovlColumnHeight(c.overlay, h), std::min(c.height, 10))
        << ovlRow(c.overlay).name << " at " << c.value;
    buildings[h] = saved;
  }
  // Fire and damage stand on every building, the others on houses only.
  buildings[shop].fire_risk = 55;
  // On a house this happiness would give the tallest crime column, so the -1 below comes from the
  // building not being a house.
  buildings[shop].happiness = 0;
  EXPECT_EQ(ovlColumnHeight(OVERLAY_FIRE, shop), 5);
  EXPECT_EQ(ovlColumnHeight(OVERLAY_CRIME, shop), -1);
  // Service reach: the houses its labour seekers passed, of 300, on buildings but houses.
  buildings[shop].acc = 300;
  buildings[h].acc = 300;
  // The scale is tenths of 300, rounded down: 300 gives 10, while 29 is not yet a tenth and leaves
  // only the foot at 0.
  EXPECT_EQ(ovlColumnHeight(OVERLAY_SERVICE_REACH, shop), 10);
  EXPECT_EQ(ovlColumnHeight(OVERLAY_SERVICE_REACH, h), -1);
  buildings[shop].acc = 29;
  EXPECT_EQ(ovlColumnHeight(OVERLAY_SERVICE_REACH, shop), 0);
}

TEST_F(Overlay, FoodColumnsMeasureFoodAgainstPeopleOfLevelsThatEat) {
  int32_t eats = -1, fasts = -1;
  for (int level = 0; level < HOUSE_LEVELS; level++) {
    // The first level that needs food and the first that needs none are taken from the loaded
    // model, so the test does not depend on particular numbers in it.
    if (modelHouse(level).food_types > 0 && eats < 0)
      eats = level;
    if (modelHouse(level).food_types == 0 && fasts < 0)
      fasts = level;
  }
  // house_model is global, so the row that may be changed below is kept and restored at the end.
  const house_model_row saved = house_model[5];
  // With no model loaded no level needs food, so fasts has already been set to a level before this
  // one row is altered, and the two levels stay different.
  if (eats < 0) { // no model read: give one level a need of food
    eats = 5;
    house_model[eats].food_types = 1;
  }
  ASSERT_GE(fasts, 0);
  const int32_t h = house(1, 5, 5, 1, eats);
  // Columns are tall where food is short. For 10 people, no food gives 10 and 5 units give 5; from
  // 10 to 20 units, up to two each, it stays at 1, and 21 units remove the column. An empty house
  // has none, even without food.
  const struct {
    int16_t pop, food;
    int32_t height;
  } cases[] = {{10, 0, 10}, {10, 5, 5}, {10, 10, 1}, {10, 20, 1}, {10, 21, -1}, {0, 0, -1}};
  for (const auto& c : cases) {
    buildings[h].pop = c.pop;
    // The food is split over two inventory slots, so the height is right only if the slots are
    // added up. For 21 units the slots hold 10 and 11.
    buildings[h].inventory[0] = c.food / 2;
    buildings[h].inventory[3] = (int16_t)(c.food - c.food / 2);
    EXPECT_EQ(ovlColumnHeight(OVERLAY_FOOD_STOCKS, h), c.height) << c.pop << " people, " << c.food << " food";
  }
  // Only sub_type changes. Ten people without food would give a column of 10 at a level that eats,
  // so the expected -1 rests on the level's need alone.
  buildings[h].sub_type = (int16_t)fasts;
  buildings[h].pop = 10;
  buildings[h].inventory[0] = buildings[h].inventory[3] = 0;
  EXPECT_EQ(ovlColumnHeight(OVERLAY_FOOD_STOCKS, h), -1) << "a level that needs no food";
  house_model[5] = saved;
}

// ============================================================================
// Columns on screen
// ============================================================================

TEST_F(Overlay, ColumnPiecesStackOnTheFootWithTheCapOnTheHighestSegment) {
  const int x = 300, y = 400;
  // The heights cover the foot alone, a cap without whole segments, an ordinary column, the
  // tallest one, and a value above the limit, which must be drawn as 10.
  for (int h : {0, 1, 4, 10, 14}) {
    for (int set : {0, 1}) {
      SCOPED_TRACE("height " + std::to_string(h) + " set " + std::to_string(set));
      std::fill(surface->pixels.begin(), surface->pixels.end(), BG);
      ovlDrawColumn(h, x, y, set);
      // A colour set is nine images apart from the next: the first is the cap, +1 the segment and
      // +2 the foot. Set 1 therefore starts at COLUMN + 9.
      const int shown = std::min(h, 10), first = COLUMN + 9 * set;
      EXPECT_EQ(surface->at(x + 9 + FOOT_W / 2, y - 8 + FOOT_H - 1), colourOf(first + 2)) << "the foot";
      // The cap takes the place of the last segment. At height 4 there are three whole segments,
      // starting at y - 25, y - 15 and y - 5, and the exact pixel count also shows that no piece
      // covers another.
      EXPECT_EQ(count(colourOf(first + 1)), (shown > 1 ? shown - 1 : 0) * SEGMENT_W * SEGMENT_H) << "whole segments";
      if (shown == 0) {
        EXPECT_EQ(count(colourOf(first)), 0);
        continue;
      }
      // The cap's lower edge meets the top of the highest segment.
      EXPECT_EQ(surface->at(x + 5, y + 15 - 10 * shown - CAP_H), colourOf(first));
      // The row just above the cap is still background, so the column ends there.
      EXPECT_EQ(surface->at(x + 5, y + 15 - 10 * shown - CAP_H - 1), BG);
      if (shown > 1) {
        EXPECT_EQ(surface->at(x + 17, y + 15 - 10 * shown), colourOf(first + 1));
        EXPECT_EQ(surface->at(x + 17, y - 5 + SEGMENT_H - 1), colourOf(first + 1)) << "the lowest segment";
      }
    }
  }
}

TEST_F(Overlay, ColumnsStandOnHousesFromTheirValuesInTheirOverlaysColours) {
  house(1, 10, 20);
  buildings[1].fire_risk = 55;
  buildings[1].religion = 3;
  house(2, 14, 20, 2);
  buildings[2].fire_risk = 5;
  const int32_t shop = place(3, BUILDING_OIL_WORKSHOP, 18, 20, 2);
  // A risk of 120 would be 12 tenths, so this column tests the limit of 10 on screen as well.
  buildings[shop].fire_risk = 120;
  buildings[shop].religion = 5;
  const int32_t prefecture = place(4, BUILDING_PREFECTURE, 22, 20, 1, BLOCK1);
  // This risk would raise a column of 9 if the prefecture lay flat, so its absence below comes
  // from the building standing upright.
  buildings[prefecture].fire_risk = 90;
  map_style = OVERLAY_FIRE;
  frame();
  EXPECT_EQ(columnOn(10, 20).height, 5);
  EXPECT_EQ(columnOn(10, 20).set, 1);
  EXPECT_EQ(columnOn(14, 20, 2).height, 0) << "a risk of 5 shows the foot";
  EXPECT_EQ(columnOn(18, 20, 2).height, 10);
  EXPECT_EQ(columnOn(22, 20).set, -1) << "the prefecture stands upright and carries none";
  EXPECT_EQ(centreOf(22, 20), colourOf(BLOCK1));
  map_style = OVERLAY_RELIGION;
  frame();
  EXPECT_EQ(columnOn(10, 20).height, 5);
  EXPECT_EQ(columnOn(10, 20).set, 0);
  EXPECT_EQ(columnOn(14, 20, 2).set, -1);
  EXPECT_EQ(columnOn(18, 20, 2).set, -1) << "religion stands on houses only";
  // Turning the overlay off brings the normal frame back.
  map_style = OVERLAY_NONE;
  frame();
  // The hash covers the whole normal frame. Comparing it again after a fire frame shows that
  // drawing an overlay changes nothing in the map or the view that the normal frame depends on.
  const uint64_t normal = surface->hash();
  // Every column has a foot, and these are the foot pieces of the two colour sets: +2 for set 0
  // and 9 + 2 for set 1. Zero pixels of both means no column at all.
  EXPECT_EQ(count(colourOf(COLUMN + 2)) + count(colourOf(COLUMN + 11)), 0);
  EXPECT_EQ(centreOf(10, 20), colourOf(GRASS + 1)) << "the house's own image";
  map_style = OVERLAY_FIRE;
  frame();
  map_style = OVERLAY_NONE;
  frame();
  EXPECT_EQ(surface->hash(), normal);
}

// ============================================================================
// Flat and upright buildings
// ============================================================================

TEST_F(Overlay, FlatFootprintsLieAsTilesOfTheirKindsFromTheDrawTile) {
  struct flat_case {
    int32_t type, size, x, y;
    bool house;
  };
  const flat_case cases[] = {
      {BUILDING_WELL, 1, 8, 8, false},        {BUILDING_MARKET, 2, 12, 8, false}, {BUILDING_HOUSE_0 + 5, 2, 16, 8, true},
      {BUILDING_GRANARY, 3, 20, 8, false},    {BUILDING_FORT_GROUND, 4, 8, 20, false},
      {BUILDING_SENATE, 5, 16, 20, false},    {BUILDING_HOUSE_0 + 12, 4, 24, 20, true},
  };
  // place leaves the damage at 0, so no tall column covers the tile centres that are read below.
  map_style = OVERLAY_DAMAGE;
  int32_t id = 1;
  for (const flat_case& c : cases) {
    if (c.house)
      house(id, c.x, c.y, c.size, c.type - BUILDING_HOUSE_0);
    else
      place(id, c.type, c.x, c.y, c.size);
    id++;
  }
  frame();
  for (const flat_case& c : cases) {
    SCOPED_TRACE("a " + std::to_string(c.size) + "x" + std::to_string(c.size) + " of type " + std::to_string(c.type));
    // Tile (i, j) from the draw tile: 0 the top tile, 1 the upper-left edge, 2 the upper-right
    // edge, 3 inside (i runs towards the screen's upper right, j towards its lower right).
    const int n = c.size;
    for (int i = 0; i < n; i++)
      for (int j = 0; j < n; j++) {
        // The top tile also satisfies both edge conditions, so it has to be tested first. For the
        // 2 x 2 market at (12, 8), tile (12, 8) is kind 0, (12, 9) is 1, (13, 8) is 2 and (13, 9)
        // is 3. A one-tile building is kind 0, and houses use the same four kinds moved up by 4.
        const int kind = i == n - 1 && j == 0 ? 0 : j == 0 ? 1 : i == n - 1 ? 2 : 3;
        // At orientation 0 the draw tile is (x, y + n - 1); i steps up in map y, j steps in x.
        EXPECT_EQ(centreOf(c.x + j, c.y + n - 1 - i), colourOf(FLAT + kind + (c.house ? 4 : 0)))
            << "tile " << i << "," << j;
      }
  }
}

TEST_F(Overlay, UprightBuildingsKeepTheirImageAndTopWhileOthersLieFlat) {
  place(1, BUILDING_SCHOOL, 10, 20, 2, BLOCK2);
  place(2, BUILDING_ACADEMY, 14, 20, 3, BLOCK3);
  place(3, BUILDING_GATEHOUSE, 20, 20, 2, BLOCK2);
  for (int y = 20; y < 22; y++)
    for (int x = 20; x < 22; x++)
      map_terrain[mapOffset(x, y)] |= TERRAIN_ROAD;
  // Enough for a full column in the fire overlay, so the missing column below is due to the road
  // under the gatehouse.
  buildings[3].fire_risk = 100;
  int sx = 0, sy = 0;
  // (10, 21) is the school's draw tile. The point 60 right and 50 up of its corner lies above the
  // ground tiles, where only the upper part of the building's image paints.
  tileScreen(10, 21, &sx, &sy);
  map_style = OVERLAY_EDUCATION;
  frame();
  EXPECT_EQ(centreOf(10, 21), colourOf(BLOCK2));
  EXPECT_EQ(centreOf(14, 22), colourOf(BLOCK3));
  EXPECT_EQ(surface->at(sx + 60, sy - 50), colourOf(BLOCK2)) << "the school's top";
  map_style = OVERLAY_SCHOOL;
  frame();
  EXPECT_EQ(centreOf(10, 21), colourOf(BLOCK2));
  EXPECT_EQ(centreOf(14, 22), colourOf(FLAT + 1)) << "the academy lies flat for the schools";
  // A gatehouse is a road under a building: flat in every overlay, without a top or a column.
  map_style = OVERLAY_FIRE;
  frame();
  EXPECT_EQ(centreOf(10, 21), colourOf(FLAT + 1));
  EXPECT_NE(surface->at(sx + 60, sy - 50), colourOf(BLOCK2));
  EXPECT_EQ(centreOf(20, 21), colourOf(FLAT + 1));
  EXPECT_EQ(columnOn(20, 20, 2).set, -1);
  // The school and the gatehouse share this image, so a count of 0 covers both of them, ground
  // part and top.
  EXPECT_EQ(count(colourOf(BLOCK2)), 0);
}

TEST_F(Overlay, AFarmLiesFlatOnceInEveryOrientationAndStandsFieldByFieldWithAProblem) {
  for (int orientation : {0, 2, 4, 6}) {
    SCOPED_TRACE("orientation " + std::to_string(orientation));
    // Each orientation needs its own lattice and an empty map, since the farm of the round before
    // used the same id and place.
    reset(orientation);
    const int32_t farm = 1;
    buildings[farm] = building{};
    buildings[farm].alive = BUILDING_STATE_IN_USE;
    buildings[farm].type = BUILDING_WHEAT_FARM;
    buildings[farm].size = 3;
    buildings[farm].x = buildings[farm].y = 18;
    last_building = farm;
    // The farm goes on the map through its own routine, because it is made of a farmhouse and
    // separate field tiles instead of one image. Fields show GRASS + 20, which tells them from the
    // flat tiles.
    mapAddFarm(farm, 18, 18, GRASS + 20, 0);
    buildings[farm].fire_risk = 40;
    map_style = OVERLAY_FIRE;
    frame();
    // Nine flat tiles, drawn once: the top tile's colour covers exactly one tile's diamond.
    int tile_area = 0;
    // Adds up the row widths of one tile's diamond. If each part of the farm laid out its own 3 x
    // 3 flat footprint, the top tile's colour would cover more than this area.
    for (int r = 0; r < ISO_TILE_HEIGHT; r++)
      tile_area += isoRowPixels(r);
    EXPECT_EQ(count(colourOf(FLAT + 0)), tile_area);
    for (int y = 18; y < 21; y++)
      for (int x = 18; x < 21; x++)
        EXPECT_NE(centreOf(x, y), colourOf(GRASS + 20)) << "field " << x << "," << y;
    // One column, on the farm's anchor tile.
    EXPECT_EQ(columnOn(18, 18, 3).height, 4);
    // COLUMN + 9 is the cap of set 1. Exactly one cap's worth of pixels means that the farm's
    // other tiles carry no further columns.
    EXPECT_EQ(count(colourOf(COLUMN + 9)), CAP_W * CAP_H);
    // With a problem the problems overlay shows the farmhouse and the fields as they are.
    buildings[farm].problem = 2;
    map_style = OVERLAY_PROBLEMS;
    frame();
    EXPECT_EQ(count(colourOf(FLAT + 0)), 0);
    // Offsets of the five fields from the farm's corner: the row at y + 2 and the column at x + 2.
    // The farmhouse fills the remaining 2 x 2 tiles. They are map offsets, so they hold in every
    // orientation.
    static const int crops[5][2] = {{0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}};
    for (const auto& f : crops)
      EXPECT_EQ(centreOf(18 + f[0], 18 + f[1]), colourOf(GRASS + 20)) << "crop " << f[0] << "," << f[1];
  }
}

// ============================================================================
// Water, natives, desirability
// ============================================================================

TEST_F(Overlay, WaterShowsTheRangesInTheFlatColoursAndKeepsAqueductsButNotWalls) {
  const int32_t g1 = mapOffset(10, 20), g2 = mapOffset(11, 20), g3 = mapOffset(12, 20), g4 = mapOffset(13, 20);
  map_terrain[g1] = TERRAIN_RESERVOIR_RANGE;
  map_terrain[g2] = TERRAIN_FOUNTAIN_RANGE;
  map_terrain[g3] = TERRAIN_RESERVOIR_RANGE | TERRAIN_FOUNTAIN_RANGE;
  map_terrain[g4] = TERRAIN_WALL;
  map_image_id[g4] = (int16_t)(GRASS + 2);
  const int32_t g5 = mapOffset(14, 20);
  map_terrain[g5] = TERRAIN_AQUADUCT;
  map_image_id[g5] = (int16_t)(GRASS + 3);
  house(1, 16, 20);
  buildings[1].well_sup = 1; // reached by a well only
  house(2, 18, 20);
  // The range bits are added with |=, because an assignment would remove the building bit that
  // place has set and turn the house into open land.
  map_terrain[mapOffset(18, 20)] |= TERRAIN_RESERVOIR_RANGE | TERRAIN_FOUNTAIN_RANGE;
  place(3, BUILDING_CLINIC, 20, 20, 1);
  map_terrain[mapOffset(20, 20)] |= TERRAIN_RESERVOIR_RANGE;
  place(4, BUILDING_FOUNTAIN, 22, 20, 1, BLOCK1);
  map_style = OVERLAY_WATER;
  frame();
  // The offset adds a range and a kind of tile. The reservoir range counts 8, the fountain range
  // 16 and both together 24; open land adds 3, a one-tile house 4 and another one-tile building 0.
  // So 8 + 3 gives 11 here, and the clinic below gets 8 + 0.
  EXPECT_EQ(centreOf(10, 20), colourOf(FLAT + 11));
  EXPECT_EQ(centreOf(11, 20), colourOf(FLAT + 19));
  EXPECT_EQ(centreOf(12, 20), colourOf(FLAT + 27));
  // Plain ground has eight pictures, and the low three bits of the tile's random value pick one of
  // them, so the expected colour has to be worked out in the same way.
  EXPECT_EQ(centreOf(13, 20), colourOf(PLAIN + (map_random[g4] & 7))) << "walls vanish";
  EXPECT_EQ(centreOf(14, 20), colourOf(GRASS + 3)) << "aqueducts stay";
  EXPECT_EQ(centreOf(16, 20), colourOf(FLAT + 16 + 4)) << "a well counts as fountain range";
  EXPECT_EQ(centreOf(18, 20), colourOf(FLAT + 24 + 4));
  EXPECT_EQ(centreOf(20, 20), colourOf(FLAT + 8));
  EXPECT_EQ(centreOf(22, 20), colourOf(BLOCK1));
  EXPECT_EQ(centreOf(25, 20), colourOf(GRASS)) << "open land out of range";
  // Other overlays turn aqueducts into plain ground too.
  map_style = OVERLAY_FIRE;
  frame();
  EXPECT_EQ(centreOf(14, 20), colourOf(PLAIN + (map_random[g5] & 7)));
}

TEST_F(Overlay, NativesShowTheirLandAndKeepTheirBuildingsUpright) {
  // Added with |= so that the tile keeps the draw tile bit from reset.
  map_edge[mapOffset(10, 20)] |= EDGE_NATIVE_LAND;
  place(1, BUILDING_NATIVE_HUT, 12, 20, 1, BLOCK1);
  place(2, BUILDING_NATIVE_MEETING, 14, 20, 2, BLOCK2);
  place(3, BUILDING_CLINIC, 18, 20, 1);
  map_style = OVERLAY_NATIVES;
  frame();
  EXPECT_EQ(centreOf(10, 20), colourOf(BAND + 1));
  EXPECT_EQ(centreOf(12, 20), colourOf(BLOCK1));
  EXPECT_EQ(centreOf(14, 21), colourOf(BLOCK2));
  EXPECT_EQ(centreOf(18, 20), colourOf(FLAT + 0));
  int sx = 0, sy = 0;
  tileScreen(14, 21, &sx, &sy);
  EXPECT_EQ(surface->at(sx + 60, sy - 50), colourOf(BLOCK2)) << "the meeting place's top";
}

TEST_F(Overlay, DesirabilityBandsColourEveryTileButOpenLandOfNone) {
  // The pairs lie on both sides of each band's limits: -11 is still band 0 and -10 is band 1. Band
  // 3 is desirability 0 alone, and values from 25 up share band 9.
  const struct {
    int32_t d, band;
  } bands[] = {{-100, 0}, {-11, 0}, {-10, 1}, {-6, 1}, {-5, 2}, {-1, 2}, {0, 3}, {1, 4},
               {4, 4},    {5, 5},   {9, 5},   {10, 6}, {14, 6}, {15, 7}, {20, 8}, {24, 8}, {25, 9}, {100, 9}};
  for (const auto& b : bands)
    EXPECT_EQ(ovlDesirabilityBand(b.d), b.band) << "desirability " << b.d;
  map_desirability[mapOffset(10, 20)] = -11;
  map_desirability[mapOffset(11, 20)] = 24;
  house(1, 14, 20, 2);
  // The house's other tiles stay at 0, so two neighbouring tiles of one building must come out in
  // bands 3 and 9.
  map_desirability[mapOffset(15, 20)] = 30; // one tile of the house's footprint
  map_terrain[mapOffset(20, 20)] = TERRAIN_TREE;
  map_image_id[mapOffset(20, 20)] = (int16_t)(GRASS + 4);
  // On a tile that takes a colour this value would give band 6, but the tree has to keep its own
  // image.
  map_desirability[mapOffset(20, 20)] = 12;
  map_style = OVERLAY_DESIRABILITY;
  frame();
  EXPECT_EQ(centreOf(10, 20), colourOf(BAND + 0));
  EXPECT_EQ(centreOf(11, 20), colourOf(BAND + 8));
  EXPECT_EQ(centreOf(12, 20), colourOf(GRASS)) << "open land of desirability 0 keeps its image";
  EXPECT_EQ(centreOf(14, 20), colourOf(BAND + 3)) << "a building tile of 0 shows band 3";
  EXPECT_EQ(centreOf(15, 20), colourOf(BAND + 9)) << "each tile of a footprint by its own value";
  EXPECT_EQ(centreOf(20, 20), colourOf(GRASS + 4)) << "trees stay trees";
}

// ============================================================================
// Problems
// ============================================================================

TEST_F(Overlay, TheProblemsOverlayMarksWhatCannotWorkAndStandsItUpright) {
  const int32_t fountain = place(1, BUILDING_FOUNTAIN, 8, 20, 1, BLOCK1);
  const int32_t wine = place(2, BUILDING_WINE_WORKSHOP, 10, 20, 2, BLOCK2);
  const int32_t oil = place(3, BUILDING_OIL_WORKSHOP, 13, 20, 2, BLOCK2);
  const int32_t stocked = place(4, BUILDING_POTTERY_WORKSHOP, 16, 20, 2, BLOCK2);
  // Goods in stock are the only difference in state from the oil workshop above, which is marked
  // for having none.
  buildings[stocked].goods = 3;
  const int32_t clay = place(5, BUILDING_CLAY, 19, 20, 2, BLOCK2);
  const int32_t cart = figCreate(1, FIGURE_CART_PUSHER, 21, 21, 0);
  figures[cart].action = FIGURE_ACTION_CART_CREATED;
  figures[cart].service_peak = 1;
  // The pit is tied to its waiting cart through agent. The cart's action and its service_peak of 1
  // together make the case that marks the pit.
  buildings[clay].agent = (int16_t)cart;
  const int32_t home = house(6, 23, 20);
  buildings[home].pop = 5;
  const int32_t baths = place(7, BUILDING_BATHS, 25, 20, 2, BLOCK2);
  buildings[baths].water_sup = 1;
  const int32_t warehouse = place(8, BUILDING_WAREHOUSE, 28, 20, 1, BLOCK1);
  buildings[warehouse].problem = 2; // set by the walker job
  map_style = OVERLAY_PROBLEMS;
  // Drawing this overlay also writes the marks, so the problem fields can be checked only after a
  // frame. It sets 1, which differs from the 2 given to the warehouse by hand.
  frame();
  EXPECT_EQ(buildings[fountain].problem, 1) << "a fountain without water";
  EXPECT_EQ(buildings[wine].problem, 0) << "the wine workshop is not marked for its grapes";
  EXPECT_EQ(buildings[oil].problem, 1) << "a workshop without raw material";
  EXPECT_EQ(buildings[stocked].problem, 0);
  EXPECT_EQ(buildings[clay].problem, 1) << "a cart waiting with nowhere to go";
  EXPECT_EQ(buildings[home].problem, 0);
  EXPECT_EQ(buildings[baths].problem, 0);
  // Marked in the top layer: the upper part shows at once, the ground from the next frame on.
  EXPECT_EQ(centreOf(13, 21), colourOf(FLAT + 1));
  int sx = 0, sy = 0;
  tileScreen(13, 21, &sx, &sy);
  EXPECT_EQ(surface->at(sx + 60, sy - 50), colourOf(BLOCK2));
  EXPECT_EQ(centreOf(28, 20), colourOf(BLOCK1)) << "marked by the walker job before";
  EXPECT_GT(count(colourOf(WAREHOUSE + 17)), 0) << "the warehouse's mark";
  // The marks remain in the buildings, so this second frame finds them before it draws the ground.
  // The oil workshop's tile changes from flat to its own image, while the unmarked wine workshop
  // stays flat.
  frame();
  EXPECT_EQ(centreOf(13, 21), colourOf(BLOCK2));
  EXPECT_EQ(centreOf(10, 21), colourOf(FLAT + 1));
  EXPECT_EQ(centreOf(23, 20), colourOf(FLAT + 4));
  EXPECT_TRUE(ovlFigureShown(cart));
  // The same cart with this field at 0 is no longer shown, so being a cart pusher is not enough by
  // itself.
  figures[cart].service_peak = 0;
  EXPECT_FALSE(ovlFigureShown(cart));
}

// ============================================================================
// Walkers and animations
// ============================================================================

TEST_F(Overlay, EachOverlayShowsItsOwnWalkers) {
  const int32_t theatre = place(1, BUILDING_THEATRE, 8, 8, 2);
  const int32_t amphi = place(2, BUILDING_AMPITHEATRE, 12, 8, 3);
  const int32_t colosseum = place(3, BUILDING_COLLOSEUM, 16, 8, 5);
  const int32_t sick = place(4, BUILDING_CLAY, 24, 8, 2);
  buildings[sick].problem = 2;
  const int32_t market = place(5, BUILDING_MARKET, 28, 8, 2);
  struct walker_case {
    int32_t overlay;
    int32_t type;
    int32_t action;
    int32_t home, target; // agent_for, target_building
    int32_t resource;
    bool shown;
  };
  // walk is an action that is neither roaming nor returning, so for actors and gladiators the
  // target building decides. An actor from the theatre bound for the amphitheatre appears under
  // the theatre while roaming and under the amphitheatre while walking there.
  const int32_t roam = FIGURE_ACTION_ENTERTAINER_ROAMING, walk = 0;
  const walker_case cases[] = {
      {OVERLAY_WATER, FIGURE_PREFECT, walk, 0, 0, 0, false},
      {OVERLAY_FIRE, FIGURE_PREFECT, walk, 0, 0, 0, true},
      {OVERLAY_FIRE, FIGURE_ENGINEER, walk, 0, 0, 0, false},
      {OVERLAY_CRIME, FIGURE_CRIMINAL, walk, 0, 0, 0, true},
      {OVERLAY_CRIME, FIGURE_RIOTER, walk, 0, 0, 0, true},
      {OVERLAY_RELIGION, FIGURE_PRIEST, walk, 0, 0, 0, true},
      {OVERLAY_ENTERTAINMENT, FIGURE_CHARIOTEER, walk, 0, 0, 0, true},
      // Actors and gladiators by their venue: home while roaming, else where they go.
      {OVERLAY_THEATRE, FIGURE_ACTOR, roam, theatre, amphi, 0, true},
      {OVERLAY_THEATRE, FIGURE_ACTOR, walk, theatre, amphi, 0, false},
      {OVERLAY_AMPITHEATRE, FIGURE_ACTOR, walk, theatre, amphi, 0, true},
      {OVERLAY_AMPITHEATRE, FIGURE_GLADIATOR, FIGURE_ACTION_ENTERTAINER_RETURNING, amphi, colosseum, 0, true},
      {OVERLAY_COLLOSEUM, FIGURE_GLADIATOR, walk, amphi, colosseum, 0, true},
      {OVERLAY_COLLOSEUM, FIGURE_GLADIATOR, roam, amphi, colosseum, 0, false},
      {OVERLAY_COLLOSEUM, FIGURE_LION_TAMER, walk, 0, 0, 0, true},
      {OVERLAY_COLLOSEUM, FIGURE_ACTOR, walk, 0, colosseum, 0, false},
      {OVERLAY_HIPPODROME, FIGURE_CHARIOTEER, walk, 0, 0, 0, true},
      {OVERLAY_EDUCATION, FIGURE_LIBRARIAN, walk, 0, 0, 0, true},
      {OVERLAY_SCHOOL, FIGURE_LIBRARIAN, walk, 0, 0, 0, false},
      {OVERLAY_BATHS, FIGURE_BATHHOUSE_WORKER, walk, 0, 0, 0, true},
      {OVERLAY_TAX_INCOME, FIGURE_TAX_COLLECTOR, walk, 0, 0, 0, true},
      {OVERLAY_FOOD_STOCKS, FIGURE_CART_PUSHER, walk, 0, 0, RESOURCE_MEAT, true},
      {OVERLAY_FOOD_STOCKS, FIGURE_CART_PUSHER, walk, 0, 0, RESOURCE_POTTERY, false},
      {OVERLAY_FOOD_STOCKS, FIGURE_MARKET_BUYER, walk, market, 0, 0, true},
      {OVERLAY_SERVICE_REACH, FIGURE_LABOR_SEEKER, walk, 0, 0, 0, true},
      {OVERLAY_DESIRABILITY, FIGURE_LABOR_SEEKER, walk, 0, 0, 0, false},
      {OVERLAY_NATIVES, FIGURE_MISSIONARY, walk, 0, 0, 0, true},
      {OVERLAY_PROBLEMS, FIGURE_LABOR_SEEKER, walk, sick, 0, 0, true},
      {OVERLAY_PROBLEMS, FIGURE_LABOR_SEEKER, walk, market, 0, 0, false},
  };
  for (const walker_case& c : cases) {
    // Each case makes its own figure and deletes it afterwards, so walkers do not pile up and only
    // this one is asked about.
    const int32_t f = figCreate(1, c.type, 30, 30, 0);
    figures[f].action = (uint8_t)c.action;
    figures[f].agent_for = (int16_t)c.home;
    figures[f].target_building = (int16_t)c.target;
    figures[f].resource = (uint8_t)c.resource;
    map_style = c.overlay;
    EXPECT_EQ(ovlFigureShown(f) != 0, c.shown) << ovlRow(c.overlay).name << ": figure type " << c.type;
    figDelete(f);
  }
  // On screen: hidden walkers are not drawn at all.
  const int32_t prefect = figCreate(1, FIGURE_PREFECT, 20, 20, 0);
  // Nothing else on this map uses the image, so each pixel of its colour belongs to the prefect.
  figures[prefect].image = (int16_t)(GRASS + 30);
  figures[prefect].tile_progress = 15;
  map_style = OVERLAY_WATER;
  frame();
  EXPECT_EQ(count(colourOf(GRASS + 30)), 0);
  map_style = OVERLAY_FIRE;
  frame();
  EXPECT_GT(count(colourOf(GRASS + 30)), 0);
}

TEST_F(Overlay, OnlyTheOverlaysAnimatedTypesShowTheirFrames) {
  const int32_t prefecture = place(1, BUILDING_PREFECTURE, 12, 20, 1, BLOCK1);
  buildings[prefecture].employees = 4;
  map_sprite[mapOffset(12, 20)] = 1; // the frame shown while its timer rests
  // Both buildings show BLOCK1, so their frames come from the same images and only map_sprite
  // tells them apart: BLOCK1 + 1 is the prefecture's frame and BLOCK1 + 2 the market's.
  const int32_t shop = place(2, BUILDING_MARKET, 16, 20, 1, BLOCK1); // on one tile, sharing the image
  buildings[shop].employees = 4;
  map_sprite[mapOffset(16, 20)] = 2;
  map_style = OVERLAY_FIRE;
  frame();
  EXPECT_GT(count(colourOf(BLOCK1 + 1)), 0) << "the prefecture's frame";
  EXPECT_EQ(count(colourOf(BLOCK1 + 2)), 0) << "no market frame in the fire overlay";
  map_style = OVERLAY_FOOD_STOCKS;
  frame();
  EXPECT_EQ(count(colourOf(BLOCK1 + 1)), 0);
  EXPECT_GT(count(colourOf(BLOCK1 + 2)), 0);
  // The damage overlay animates neither type, so both frames must be gone although the buildings
  // still have staff and their sprite numbers.
  map_style = OVERLAY_DAMAGE;
  frame();
  EXPECT_EQ(count(colourOf(BLOCK1 + 1)) + count(colourOf(BLOCK1 + 2)), 0);
}

} // namespace
