// test_info_panels.cpp: every building type and house level placed on a fixture city and opened
// by a right click: the panel chosen (title group, help topic, box height), its workers line,
// stocks, taxes and evolution hint against the records; the state texts of the storage, market
// and industry panels; the house panel's lines and the worst neighbour.
#include "info_fixture.h"

#include "engine/util.h"
#include "map/model.h"
#include "map/map_footprint.h"
#include "sim/house.h"

namespace {

using qzt::InfoTest;
using qzt::InfoTrace;

// The panel of each building type: title group, help topic, box height in blocks, and whether
// it ends with the workers line.
struct panel_case {
  int type;
  // The text group whose title the drawing trace must report. Different types may share one: 41,
  // 42, 43 and 56 all expect 80, so a matching group alone doesn't identify the type, and the test
  // compares the building id as well.
  int group;
  // The topic is compared after the draw, because the list of a panel may set it only while
  // drawing. Several rows expect 0, so zero is a valid expectation here and not a row to be
  // skipped.
  int help;
  int height;
  // True demands exactly one workers count in the trace; false demands that there is none, so a
  // workers line appearing on a panel that should lack it fails the test as well.
  bool workers;
};

// Types are raw numbers, one row each. The house levels and the types 50, 54 and 73 are left out
// because their expectations differ: they have tests of their own below. A type added here must be
// one that opens with exactly one box and, with 3 of 8 workers, shows 37 percent.
constexpr panel_case PANELS[] = {
    {30, 71, 72, 19, true},   {31, 72, 71, 18, true},   {32, 73, 74, 18, true},   {33, 74, 73, 18, true},
    {34, 75, 75, 16, true},   {35, 76, 75, 16, true},   {36, 77, 75, 16, true},   {37, 78, 75, 16, true},
    {41, 80, 79, 16, false},  {42, 80, 79, 16, false},  {43, 80, 79, 16, false},  {46, 81, 65, 16, true},
    {47, 82, 66, 16, true},   {48, 83, 64, 16, true},   {49, 84, 63, 16, true},   {51, 85, 68, 16, true},
    {52, 86, 69, 16, true},   {53, 87, 70, 16, true},   {55, 88, 86, 16, true},   {56, 80, 79, 22, false},
    {57, 89, 87, 16, false},  {58, 90, 85, 16, false},  {59, 91, 85, 16, true},   {60, 92, 67, 16, true},
    {61, 93, 67, 16, true},   {62, 94, 67, 16, true},   {63, 95, 67, 16, true},   {64, 96, 67, 16, true},
    {65, 92, 67, 16, true},   {66, 93, 67, 16, true},   {67, 94, 67, 16, true},   {68, 95, 67, 16, true},
    {69, 96, 67, 16, true},   {70, 97, 2, 16, true},    {71, 98, 3, 16, true},    {72, 99, 4, 22, true},
    {74, 100, 82, 16, true},  {75, 101, 83, 16, true},  {76, 102, 84, 16, true},  {77, 103, 78, 16, false},
    {78, 103, 78, 16, false}, {79, 103, 78, 16, false}, {80, 134, 8, 16, false},  {81, 104, 81, 16, true},
    {85, 105, 77, 18, true},  {86, 106, 76, 16, true},
    {88, 131, 0, 16, false},  {89, 132, 0, 16, false},  {90, 107, 59, 16, false}, {91, 108, 61, 14, false},
    {92, 109, 62, 14, false}, {93, 133, 0, 16, false},  {94, 135, 88, 16, true},  {95, 136, 37, 16, true},
    {98, 110, 67, 16, false}, {99, 111, 0, 16, false},  {100, 112, 89, 22, true}, {101, 113, 90, 22, true},
    {102, 114, 90, 22, true}, {103, 115, 91, 22, true}, {104, 116, 91, 22, true}, {105, 117, 90, 22, true},
    {106, 118, 95, 22, true}, {107, 119, 93, 22, true}, {108, 120, 94, 22, true}, {109, 121, 92, 22, true},
    {110, 122, 96, 16, true}, {111, 123, 97, 16, true}, {112, 124, 98, 16, true}, {113, 125, 99, 16, true},
    {114, 126, 1, 16, true},
};

// Adds one helper to the common fixture. Tests that need a clean city for each case go through
// open() or repeat its reset; the others keep one city and alter or remove their buildings between
// cases.
class InfoPanels : public InfoTest {
protected:
  // A fresh fixture city with the building of the type at (18, 18) and a road along row 17;
  // 3 of its model's 8 workers.
  int32_t open(int type) {
    // The test framework sets a fixture up once per test, not once per loop round, so the reset is
    // done by hand. TearDown comes first to end the city SetUp made before; the last SetUp of the
    // loop is then matched by the framework's own TearDown.
    TearDown();
    SetUp();
    road(10, 17, 30, 17);
    // The last two arguments are the workers employed and the workers the model asks for. The
    // building stands directly below the road, which is what keeps the missing-road text out of
    // the panels. It has to be placed before the click, which looks up what stands on the tile.
    const int32_t id = place(type, 18, 18, 3, 8);
    rightClick(18, 18);
    return id;
  }
};

TEST_F(InfoPanels, EveryBuildingTypeOpensItsPanelWithItsWorkers) {
  for (const panel_case& c : PANELS) {
    SCOPED_TRACE(c.type);
    const int32_t id = open(c.type);
    ASSERT_EQ(window_id, WINDOW_BUILDING_INFO);
    EXPECT_EQ(info_window.kind, INFO_KIND_BUILDING);
    EXPECT_EQ(info_window.building_id, id);
    EXPECT_EQ(info_window.height_blocks, c.height);
    // 3 of 8 workers is 37.5 percent, and the fraction is dropped: 300 / 8 gives 37.
    EXPECT_EQ(info_window.worker_percent, 37);
    const InfoTrace& t = draw();
    EXPECT_EQ(t.titleGroup(), c.group);
    EXPECT_EQ(info_window.help_topic, c.help);
    EXPECT_EQ(t.boxes(), 1);
    EXPECT_FALSE(t.text(69, 25)) << "the road is next to it";
    if (c.workers) {
      // Comparing the whole list, not just looking for a 3, also proves that the workers count is
      // drawn only once. The model's 8 is a plain number in the trace, so it is searched for
      // separately among all numbers drawn.
      EXPECT_EQ(t.counts(8, 12), std::vector<int>{3});
      const std::vector<int> numbers = t.numbers();
      EXPECT_NE(std::find(numbers.begin(), numbers.end(), 8), numbers.end()) << "the model's workers";
      EXPECT_TRUE(t.text(69, 0));
    } else {
      EXPECT_TRUE(t.counts(8, 12).empty());
    }
  }
}

TEST_F(InfoPanels, TheWorkersLineSaysWhyWorkersAreMissing) {
  // One staffing situation of a building whose model asks for 8 workers. The reasons have a
  // precedence, which the cases pin: an empty city is named even with an access of 50, and low
  // access is named even when the category has workers allocated.
  struct workers_case {
    int employees, access, population, allocated;
    int item; // second line of group 69, 0 none
  };
  // Access is tested on both sides of its limit: a full building with 40 gets no second line, with
  // 39 it gets item 20. Allocation decides only once access is good: with 50 it is item 19 for 5
  // allocated workers and item 18 for none.
  const workers_case cases[] = {
      {8, 40, 100, 0, 0},  // full and reached
      {8, 39, 100, 0, 20}, // full, but few live near
      {3, 50, 0, 0, 16},   // nobody in the city
      {3, 0, 100, 0, 17},  // no labour access
      {3, 20, 100, 5, 20}, // little labour access
      {3, 50, 100, 5, 19}, // its category gets workers
      {3, 50, 100, 0, 18}, // its category gets none
  };
  road(10, 17, 30, 17);
  const int32_t id = place(BUILDING_CLINIC, 18, 18, 0, 8);
  for (const workers_case& c : cases) {
    SCOPED_TRACE(c.item);
    buildings[id].employees = static_cast<int16_t>(c.employees);
    buildings[id].acc = static_cast<int16_t>(c.access);
    // The building's category and the city record filled two lines below must use the same index,
    // 4, or the allocated workers would belong to a category the panel doesn't look at for this
    // building.
    buildings[id].labor_category = 4;
    cityPlayed().population = c.population;
    cityPlayed().labor_categories[4].allocated = c.allocated;
    rightClick(18, 18);
    const InfoTrace& t = draw();
    std::vector<int> items = t.items(69);
    EXPECT_EQ(items.front(), 0);
    // Items come in drawing order: the first is the line's own text, the second the reason. A list
    // of one item means no reason was given and is read as 0, the value the cases use for that.
    EXPECT_EQ(items.size() > 1 ? items[1] : 0, c.item);
  }
}

TEST_F(InfoPanels, TypesWithoutAPanelDrawNoBox) {
  // The window still opens for these types and a click is not ignored; only the drawing leaves out
  // the box. Checking the window first keeps an unopened panel from passing as an empty one.
  for (int type : {50, 54, 73}) {
    SCOPED_TRACE(type);
    open(type);
    ASSERT_EQ(window_id, WINDOW_BUILDING_INFO);
    EXPECT_EQ(draw().boxes(), 0);
  }
}

TEST_F(InfoPanels, PartsShowTheirMainBuilding) {
  // A fort ground shows its fort with the fort's legion; a warehouse space its warehouse.
  road(10, 17, 30, 17);
  const int32_t fort = place(BUILDING_FORT, 18, 18);
  // The legion is set on the fort alone. The click lands on the ground, one tile inside its
  // corner, so the 3 expected in the window can only be reached by following prev_part_id back to
  // the fort.
  buildings[fort].formation_id = 3;
  const int32_t ground = place(BUILDING_FORT_GROUND, 21, 18);
  buildings[ground].prev_part_id = static_cast<int16_t>(fort);
  rightClick(22, 19);
  EXPECT_EQ(info_window.building_id, fort);
  EXPECT_EQ(info_window.formation_id, 3);
  EXPECT_EQ(draw().titleGroup(), 89);

  const int32_t warehouse = place(BUILDING_WAREHOUSE, 25, 18);
  buildings[warehouse].size = 1;
  const int32_t space = place(BUILDING_WAREHOUSE_SPACE, 26, 18);
  // The space points back to its warehouse and the warehouse forward to the space, so the chain is
  // whole in both directions. The click on the space must follow the backward link.
  buildings[space].prev_part_id = static_cast<int16_t>(warehouse);
  buildings[warehouse].next_part_id = static_cast<int16_t>(space);
  rightClick(26, 18);
  EXPECT_EQ(info_window.building_id, warehouse);
  EXPECT_EQ(draw().titleGroup(), 99);
}

TEST_F(InfoPanels, EveryHouseLevelShowsItsPeopleTaxesAndHint) {
  for (int level = 0; level < 20; level++) {
    SCOPED_TRACE(level);
    TearDown();
    SetUp();
    road(10, 17, 30, 17);
    const int32_t id = place(BUILDING_HOUSE_0 + level, 18, 18);
    building& b = buildings[id];
    b.house_size = b.size;
    b.sub_type = static_cast<int16_t>(level);
    b.pop = static_cast<int16_t>(5 + level);
    // Levels 0, 1, 2 give -1, 0, 1 and the pattern repeats, so overcrowded, exactly full and roomy
    // houses all occur. The panel shows the size of the difference without its sign, hence the 1
    // expected below for both -1 and 1; for 0 the second number is something else and isn't
    // checked.
    b.spare_room = static_cast<int16_t>(level % 3 - 1); // -1, 0, 1
    b.tax_cvr = 10;
    b.tax_income = static_cast<int16_t>(100 + 10 * level);
    b.inventory[0] = static_cast<int16_t>(level);
    // 40 can't be mistaken for the other values set here: the occupants run from 5 to 24 and
    // inventory[0] from 0 to 19. Finding it among the numbers therefore shows that the goods row
    // was drawn.
    b.inventory[7] = 40;
    rightClick(18, 18);
    ASSERT_EQ(window_id, WINDOW_BUILDING_INFO);
    EXPECT_EQ(info_window.height_blocks, 22);
    const InfoTrace& t = draw();
    EXPECT_EQ(t.titleGroup(), 29);
    EXPECT_EQ(t.titleItem(), level);
    EXPECT_EQ(info_window.help_topic, 56);
    const std::vector<int> numbers = t.numbers();
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(numbers[0], 5 + level) << "the occupants";
    if (b.spare_room != 0) {
      EXPECT_EQ(numbers[1], 1);
    }
    EXPECT_EQ(t.text(127, 21), b.spare_room < 0);
    EXPECT_EQ(t.text(127, 22), b.spare_room > 0);
    // The panel works from half the recorded income. At level 4 the record holds 140, so the
    // expected amount is utilPercentOf(70, 10).
    EXPECT_EQ(t.counts(8, 0), std::vector<int>{utilPercentOf((100 + 10 * level) / 2, 10)});
    // The hint the simulation computed at the opening.
    ASSERT_NE(b.evolve_hint, 62);
    // The hint's text is item 40 plus the hint, so hint 30 is item 70. It must be the last line of
    // the group for back() to find it. Hint 62 is ruled out just above because it draws item 103
    // after its own item 102.
    EXPECT_EQ(t.items(127).back(), 40 + b.evolve_hint);
    // The goods row: pottery first.
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 40), numbers.end());
  }
}

TEST_F(InfoPanels, HouseLinesByTheirRecords) {
  road(10, 17, 30, 17);
  const int32_t id = place(BUILDING_HOUSE_0 + 3, 18, 18);
  building& b = buildings[id];
  b.house_size = 1;
  b.sub_type = 3;
  b.pop = 7;
  // With no food types required the food line has one fixed text, item 33, whatever the house has
  // in stock. That leaves happiness as the only thing that varies between the rounds.
  house_model[3].food_types = 0;
  struct mood {
    int happiness, item;
  };
  // The pairs 50 and 49, and 1 and 0, stand on the two sides of a change of text. The values 100
  // and 50 share item 26, so everything from 50 up is expected to read as the best mood.
  for (mood m : {mood{100, 26}, {50, 26}, {49, 27}, {40, 27}, {30, 28}, {20, 29}, {10, 30}, {1, 31}, {0, 32}}) {
    b.happiness = static_cast<uint8_t>(m.happiness);
    rightClick(18, 18);
    const InfoTrace& t = draw();
    EXPECT_TRUE(t.text(127, m.item)) << m.happiness;
    EXPECT_TRUE(t.text(127, 33)) << "a level that needs no food";
    EXPECT_TRUE(t.text(127, 23)) << "no tax collector came";
  }
  // Nobody lives there: the vacant plot, whatever the level.
  b.pop = 0;
  rightClick(18, 18);
  const InfoTrace& t = draw();
  // An occupied house takes its title from group 29 and its level; without occupants the title
  // group changes to 128, although the record still says level 3.
  EXPECT_EQ(t.titleGroup(), 128);
  EXPECT_TRUE(t.text(128, 1)) << "a road within two tiles";
  EXPECT_TRUE(t.text(70, 0)) << "nobody around";
}

TEST_F(InfoPanels, TheWorstNeighbourIsNamedInTheHint) {
  // Every level gets the same limits: a desirability from -100 holds the house and 50 is needed to
  // rise. The other requirements are cleared, so desirability is what keeps the house from
  // evolving, and the hint can only be about that.
  for (int t = 0; t < MODEL_HOUSE_ROWS; t++) {
    house_model[t] = house_model_row{};
    house_model[t].devolve_des = -100;
    house_model[t].evolve_des = 50;
    house_model[t].max_people = 10;
  }
  road(5, 17, 35, 17);
  const int32_t id = place(BUILDING_HOUSE_0 + 2, 18, 18);
  buildings[id].house_size = 1;
  buildings[id].sub_type = 2;
  // The house must be occupied, or the vacant plot panel would open and no evolution hint would be
  // drawn.
  buildings[id].pop = 5;
  // Values at distance d: -10 + 2 (d - 1) within the range of 4.
  auto bad = [](int type, int value, int range) {
    building_model[type].des_value = value;
    building_model[type].des_step_size = 2;
    building_model[type].des_range = range;
  };
  // The prefecture gives -10 at distance 1 and -10 + 2 * 3 = -4 at distance 4, its last tile. Even
  // that weak value must be found, since it is still below zero.
  bad(BUILDING_PREFECTURE, -10, 4);
  bad(BUILDING_ENG_POST, -12, 3);
  bad(BUILDING_HOUSE_0 + 1, -20, 6);
  // The lowest value of all four. At (20, 20) it would be worse than the lower house's -20 + 2 =
  // -18, so when it isn't named the reason is its higher level and not its value.
  bad(BUILDING_HOUSE_0 + 5, -30, 6);
  struct neighbour_case {
    int type, x, y;
    bool found;
  };
  const neighbour_case cases[] = {
      {BUILDING_PREFECTURE, 22, 18, true},   // at its range
      {BUILDING_PREFECTURE, 23, 18, false},  // one tile beyond
      {BUILDING_PREFECTURE, 19, 19, true},   // next to it: the full value
      {BUILDING_HOUSE_0 + 1, 20, 20, true},  // a lower house counts
      {BUILDING_HOUSE_0 + 5, 20, 20, false}, // a higher one never
  };
  for (const neighbour_case& c : cases) {
    SCOPED_TRACE(c.x * 100 + c.type);
    const int32_t n = place(c.type, c.x, c.y);
    if (buildings[n].type >= BUILDING_HOUSE_0 && buildings[n].type <= BUILDING_HOUSE_19) {
      buildings[n].house_size = 1;
    }
    rightClick(18, 18);
    // The click does the search and stores the neighbour's building id, with 0 for none; the
    // drawing only turns the result into text. Both are checked: the stored id and hint, then the
    // lines made from them.
    EXPECT_EQ(info_window.worst_neighbour, c.found ? n : 0);
    const InfoTrace& t = draw();
    if (c.found) {
      EXPECT_EQ(buildings[id].evolve_hint, 62);
      EXPECT_TRUE(t.text(127, 102));
      EXPECT_TRUE(t.text(41, c.type)) << "the neighbour's name";
      EXPECT_TRUE(t.text(127, 103));
    } else {
      EXPECT_EQ(buildings[id].evolve_hint, 30);
      EXPECT_TRUE(t.text(127, 70));
    }
    // Each case must see one neighbour only, so this one goes before the next is placed. It is
    // taken off the map by its id first and its record is freed afterwards.
    mapRemoveBuilding(n, c.x, c.y);
    bldFree(n);
  }
  // Of two in reach the lower value wins; the first to reach it keeps a tie.
  const int32_t far = place(BUILDING_ENG_POST, 20, 18); // -12 + 2 = -10
  // Both buildings come to -10 at the house: this one at distance 1, the other at distance 2 with
  // -12 + 2. The later placed one wins, so the order of placing doesn't settle a tie.
  const int32_t near = place(BUILDING_PREFECTURE, 19, 18); // -10
  rightClick(18, 18);
  EXPECT_EQ(info_window.worst_neighbour, near);
  (void)far;
}

// ============================================================================
// Storage, market and industry
// ============================================================================

TEST_F(InfoPanels, GranaryWarehouseAndMarketShowTheirStocks) {
  road(10, 17, 40, 17);
  const int32_t granary = place(BUILDING_GRANARY, 12, 18, 12, 12);
  buildings[granary].storage_id = static_cast<uint8_t>(storeAllocSettingsFor(granary));
  // Slot 1 holds the free space, not a food. The panel prints it as it stands next to the sum of
  // the foods, 300 + 100 + 100 = 500.
  buildings[granary].inventory[1] = 1900;
  buildings[granary].inventory[2] = 300; // wheat
  buildings[granary].inventory[3] = 100; // vegetables
  buildings[granary].inventory[7] = 100; // meat
  rightClick(12, 18);
  const InfoTrace& g = draw();
  EXPECT_EQ(g.counts(8, 16), (std::vector<int>{500, 1900}));
  EXPECT_EQ(g.numbers(), (std::vector<int>{300, 100, 0, 100, 12})) << "wheat, vegetables, fruit, meat, workers";
  EXPECT_TRUE(g.text(98, 5)) << "the orders button";

  // When Rome supplies the wheat, one text takes the place of the stock and space amounts. The
  // flag is scenario-wide, so it is cleared again before the market is tested.
  scenario_active.rome_supplies_wheat = 1;
  rightClick(12, 18);
  const InfoTrace& rome = draw();
  EXPECT_TRUE(rome.text(98, 4));
  EXPECT_TRUE(rome.counts(8, 16).empty());
  scenario_active.rome_supplies_wheat = 0;

  const int32_t market = place(BUILDING_MARKET, 16, 18, 5, 5);
  buildings[market].market_stock[4] = 7; // wine
  buildings[market].market_stock[7] = 9; // pottery
  rightClick(16, 18);
  const InfoTrace& m = draw();
  EXPECT_TRUE(m.text(97, 4)) << "no food";
  // With no food in stock a text replaces the four food numbers, leaving the four goods and the
  // workers. One unit in slot 1 brings all four back, and the list grows from five numbers to
  // nine.
  EXPECT_EQ(m.numbers(), (std::vector<int>{9, 0, 0, 7, 5})) << "pottery, furniture, oil, wine, workers";
  buildings[market].market_stock[1] = 4;
  rightClick(16, 18);
  EXPECT_EQ(draw().numbers(), (std::vector<int>{0, 4, 0, 0, 9, 0, 0, 7, 5}));
  buildings[market].employees = 0;
  rightClick(16, 18);
  EXPECT_TRUE(draw().text(97, 2));
}

TEST_F(InfoPanels, TheWarehouseShowsItsLoadsCartAndFullness) {
  qzt::figEntryExit(0, 17, 39, 17);
  road(0, 17, 39, 17);
  // Built by the construction code instead of placed as a bare record, so that the loads added
  // below have storage spaces to go to. The id isn't returned here and is read back from the map
  // tile.
  qzt::conBuild(BUILDING_WAREHOUSE, 20, 18);
  construction_type = 0; // a type still chosen would take the right click
  bldSweepStates();       // just created: in use
  const int32_t w = map_building_id[mapOffset(20, 18)];
  ASSERT_EQ(buildings[w].type, BUILDING_WAREHOUSE);
  buildings[w].employees = 6;
  building_model[BUILDING_WAREHOUSE].laborers = 6;
  storeAddLoad(1, w, RESOURCE_TIMBER);
  storeAddLoad(1, w, RESOURCE_TIMBER);
  storeAddLoad(1, w, RESOURCE_POTTERY);
  rightClick(20, 18);
  EXPECT_EQ(info_window.building_id, w);
  const InfoTrace& t = draw();
  std::vector<int> loads = t.numbers();
  // The first 15 numbers are the loads of resources 1 to 15 in order, so resource r is at index r
  // - 1. Cutting the list there drops the numbers drawn later, such as the workers.
  loads.resize(15);
  std::vector<int> expected(15, 0);
  expected[RESOURCE_TIMBER - 1] = storeWarehouseAmount(w, RESOURCE_TIMBER);
  expected[RESOURCE_POTTERY - 1] = storeWarehouseAmount(w, RESOURCE_POTTERY);
  // The expected list is filled by the same storage functions the game uses. This fixed 2 makes
  // sure the timber really arrived; two lists of zeros would otherwise agree.
  EXPECT_EQ(expected[RESOURCE_TIMBER - 1], 2);
  EXPECT_EQ(loads, expected);
  EXPECT_TRUE(t.text(99, 15)) << "staffed, no cart out";
  EXPECT_FALSE(t.text(99, 13));
  // A cart out; a warehouse without road access still shows its workers, cart and fullness.
  const int32_t cart = qzt::figAt(FIGURE_WAREHOUSEMAN, 5, 17, 51, w);
  figures[cart].resource = RESOURCE_TIMBER;
  buildings[w].agent = static_cast<int16_t>(cart);
  // These two are changed in the open window without a new click, so the next draw shows exactly
  // this state. The cart, by contrast, is found through the warehouse's agent field set above.
  info_window.has_road_access = 0;
  info_window.warehouse_fullness = 1;
  const InfoTrace& off = draw();
  EXPECT_TRUE(off.text(69, 25));
  EXPECT_TRUE(off.text(99, 17));
  EXPECT_TRUE(off.text(99, 13));
  EXPECT_EQ(off.counts(8, 12), std::vector<int>{6});
}

TEST_F(InfoPanels, ProducersStateTheirProblem) {
  road(10, 17, 40, 17);
  struct producer_case {
    int type, employees, goods, blight, mothballed, progress;
    int text;    // item of the panel's group
    int percent; // the production line's number
  };
  // The rows also fix which problem is named first: a mothballed farm without workers says it is
  // switched off, and a staffed workshop without clay names the clay. Blight counts from 5 up. The
  // percentages show different full amounts: 100 is half for the wheat farm, 200 is half for the
  // pottery workshop.
  const producer_case cases[] = {
      {BUILDING_WHEAT_FARM, 8, 0, 0, 0, 100, 6, 50},     // fully staffed
      {BUILDING_WHEAT_FARM, 8, 0, 5, 0, 0, 11, 0},       // blighted
      {BUILDING_WHEAT_FARM, 8, 0, 4, 0, 0, 6, 0},        // blight timer of 4 or less: its staffing
      {BUILDING_MEAT_FARM, 0, 0, 0, 0, 20, 5, 10},       // no workers
      {BUILDING_MEAT_FARM, 0, 0, 0, 1, 0, 4, 0},         // switched off, even without workers
      {BUILDING_POTTERY_WORKSHOP, 8, 0, 0, 0, 200, 11, 50}, // workers but no clay
      {BUILDING_POTTERY_WORKSHOP, 0, 2, 0, 0, 0, 5, 0},  // clay but no workers
      {BUILDING_POTTERY_WORKSHOP, 4, 2, 0, 0, 0, 8, 0},  // half staffed
  };
  for (const producer_case& c : cases) {
    SCOPED_TRACE(c.type * 100 + c.text);
    const int32_t id = place(c.type, 18, 18, c.employees, 8);
    building& b = buildings[id];
    b.goods = static_cast<int16_t>(c.goods);
    b.production_stopped_weeks = static_cast<uint8_t>(c.blight);
    b.inventory[0] = static_cast<int16_t>(c.progress);
    // The index of the product in the city's mothball list. The flag belongs to the whole industry
    // and not to this building, which is why it is set back to 0 at the end of the round.
    const int32_t made = c.type == BUILDING_POTTERY_WORKSHOP ? RESOURCE_POTTERY : c.type == BUILDING_MEAT_FARM ? 6 : 1;
    cityPlayed().industry_mothballed[made] = static_cast<int16_t>(c.mothballed);
    rightClick(18, 18);
    const InfoTrace& t = draw();
    const int group = t.titleGroup();
    EXPECT_TRUE(t.text(group, c.text));
    EXPECT_TRUE(t.text(group, 2) && t.text(group, 3)) << "the production line";
    EXPECT_EQ(t.numbers().front(), c.percent);
    if (c.type == BUILDING_POTTERY_WORKSHOP) {
      EXPECT_EQ(t.counts(8, 10), std::vector<int>{c.goods});
    }
    cityPlayed().industry_mothballed[made] = 0;
    mapRemoveBuilding(id, 18, 18);
    bldFree(id);
  }
}

// ============================================================================
// State texts of the other panels
// ============================================================================

TEST_F(InfoPanels, StateTextsFollowTheRecords) {
  struct state_case {
    const char* name;
    int type;
    // A plain function pointer, which lambdas without captures convert to. It changes the fresh
    // record after the building is placed with 3 of 8 workers and before the click, so an empty
    // one means the default staffing.
    void (*set)(building& b);
    bool road;
    std::vector<int> items; // items of the panel's group, or 69/25 as -25
  };
  // A missing road replaces the prefecture's state text altogether, so -25 stands alone there,
  // while the baths without a road show only their water text.
  const state_case cases[] = {
      {"clinic staffed", BUILDING_CLINIC, [](building&) {}, true, {3}},
      {"clinic empty", BUILDING_CLINIC, [](building& b) { b.employees = 0; }, true, {2}},
      {"baths dry, no road", BUILDING_BATHS, [](building& b) { b.water_sup = 0; }, false, {4}},
      {"baths watered", BUILDING_BATHS, [](building& b) { b.water_sup = 1; }, true, {3}},
      {"prefecture no road", BUILDING_PREFECTURE, [](building&) {}, false, {-25}},
      {"prefecture walker out", BUILDING_PREFECTURE, [](building& b) { b.agent = 5; }, true, {2, 7}},
      {"barracks empty", BUILDING_BARRACKS, [](building& b) { b.employees = 0; }, true, {2, 3}},
      {"barracks no demand", BUILDING_BARRACKS, [](building&) {}, true, {2, 4}},
      {"tower with sentry", BUILDING_TOWER, [](building& b) { b.agent = 9; }, true, {3}},
      {"fountain dry in range", BUILDING_FOUNTAIN, [](building& b) { b.water_sup = 0; }, true, {2}},
      {"fountain watered, no staff", BUILDING_FOUNTAIN, [](building& b) { b.water_sup = 1, b.employees = 0; }, true, {2}},
      {"reservoir dry", BUILDING_RESEVOIR, [](building&) {}, true, {3}},
      {"theatre playing", BUILDING_THEATRE, [](building& b) { b.shows = 1, b.show1_days = 4, b.play_index = 2; }, true,
       {3, 6}},
      {"amphitheatre both", BUILDING_AMPITHEATRE, [](building& b) { b.shows = 2, b.show1_days = 2, b.show2_days = 1; },
       true, {3, 8, 10}},
      {"colosseum lions", BUILDING_COLLOSEUM, [](building& b) { b.shows = 1, b.show2_days = 3; }, true, {4, 7, 10}},
      {"dock with ship", BUILDING_DOCK, [](building& b) { b.ship_id = 3; }, true, {3}},
      {"military academy short", BUILDING_MIL_ACAD, [](building&) {}, true, {1}},
  };
  for (const state_case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.road)
      road(10, 17, 30, 17);
    const int32_t id = place(c.type, 18, 18, 3, 8);
    c.set(buildings[id]);
    // Both fountain rows get the reservoir range on their tile, so what they test is the water
    // supply and the staff and not a fountain out of reach.
    if (c.type == BUILDING_FOUNTAIN)
      map_terrain[mapOffset(18, 18)] |= TERRAIN_RESERVOIR_RANGE;
    rightClick(18, 18);
    const InfoTrace& t = draw();
    const int group = t.titleGroup();
    // Reduces the trace to what the rows list: item 0, the title, is left out, and so are the
    // theatre's items from 7 up. The missing-road text belongs to group 69 and is put in front as
    // -25.
    std::vector<int> shown;
    for (int item : t.items(group))
      if (item != 0 && !(c.type == BUILDING_THEATRE && item >= 7))
        shown.push_back(item);
    if (t.text(69, 25))
      shown.insert(shown.begin(), -25);
    // Here the filtered list is thrown away and the group's items are taken whole, minus the
    // first, which is the title. A later item 0 would therefore show up for these two types, and a
    // -25 would not.
    if (c.type == BUILDING_FOUNTAIN || c.type == BUILDING_RESEVOIR)
      shown = t.items(group), shown.erase(shown.begin());
    EXPECT_EQ(shown, c.items);
  }
}

} // namespace
