// side_build.cpp: the build menus: their items, the availability of each item (the scenario's
// allowed buildings, the arches earned, the first career missions' stages, what the city can
// produce or import), the category buttons' states, the opening of a menu and the choice of a
// construction type.
#include "ui/side_build.h"

#include "editor/ed.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/bld.h"
#include "map/con.h"
#include "map/map.h"
#include "sim/city.h"
#include "sim/house.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim/trade.h"
#include "ui/side.h"
#include "ui/ui_construction.h"
#include "ui/ui_window.h"

#include <cstring>
#include <iterator>

// Keeps one flag per menu item and turns a picked item into a construction type or an editor tool.
// sideUpdateBuildAvailability fills the flags; counting, row placement and the category buttons
// read them through sideNextAvailableItem, so the buttons need updating after the flags. A
// category click goes to sideOpenBuildMenu, which sets the open menu, its row count and its top. A
// press found by sideHandleBuildMenu becomes an item index in button_param1, and
// sideSelectBuildItem reads that together with build_menu_current. The steps communicate through
// these globals, so their order matters.
int32_t build_availability[BUILD_MENUS][BUILD_MENU_ITEMS];
int32_t build_menu_current;
int32_t build_menu_item_count;
int32_t build_menu_y;
int32_t last_build_choice_ms;

// Indexed directly by the row count, 0 to 30, hence one entry more than a menu has items. Up to 24
// rows, more rows mean the same or a higher top: 4 rows start from 258, 8 rows from 162. Negative
// tops still leave the first row on screen, since rows begin 110 below: -78 puts it at 32.
const int32_t build_menu_y_by_count[BUILD_MENU_ITEMS + 1] = {
    0,   322, 306, 274, 258, 226, 210, 178, 162, 130, 114, 82,  66,  34,  18,  -14,
    -30, -46, -62, -78, -78, -94, -94, -110, -110, 162, 162, 162, 162, 162, 162,
};

// Unlisted entries are zero, and that zero is what ends a menu, so a zero placed between two items
// would hide those after it. An item's position here is also its index in build_availability, and
// position + 1 is what travels in button_param1.
const int32_t build_menu_items[BUILD_MENUS][BUILD_MENU_ITEMS] = {
    {BUILDING_HOUSE_0}, // 1: housing plots
    {BUILDING_CLEAR_LAND}, // 2
    {BUILDING_ROAD}, // 3
    {BUILDING_RESERVOIR_PAIR, BUILDING_AQUADUCT, BUILDING_FOUNTAIN, BUILDING_WELL}, // 4: water
    {BUILDING_BARBER, BUILDING_BATHS, BUILDING_CLINIC, BUILDING_HOSPITAL}, // 5: health
    {BUILDING_MENU_SMALL_TEMPLES, BUILDING_MENU_LARGE_TEMPLES, BUILDING_ORACLE}, // 6: religion
    {BUILDING_SCHOOL, BUILDING_ACADEMY, BUILDING_LIBRARY, BUILDING_MISSION}, // 7: education
    {BUILDING_THEATRE, BUILDING_AMPITHEATRE, BUILDING_COLLOSEUM, BUILDING_HIPPODROME, BUILDING_GLAD_PIT,
     BUILDING_LION_PIT, BUILDING_ART_PIT, BUILDING_CHAR_PIT}, // 8: entertainment
    {BUILDING_FORUM, BUILDING_SENATE, BUILDING_SMALL_GOV_PALACE, BUILDING_MEDIUM_GOV_PALACE,
     BUILDING_LARGE_GOV_PALACE, BUILDING_SMALL_STATUE, BUILDING_MEDIUM_STATUE, BUILDING_LARGE_STATUE,
     BUILDING_ARCH}, // 9: administration
    {BUILDING_PARK, BUILDING_PLAZA, BUILDING_ENG_POST, BUILDING_LOW_BRIDGE, BUILDING_SHIP_BRIDGE, BUILDING_SHIPYARD,
     BUILDING_DOCK, BUILDING_WHARF}, // 10: engineering
    {BUILDING_WALL, BUILDING_TOWER, BUILDING_GATEHOUSE, BUILDING_PREFECTURE, BUILDING_FORT, BUILDING_MIL_ACAD,
     BUILDING_BARRACKS}, // 11: security
    {BUILDING_MENU_FARMS, BUILDING_MENU_RAW_MATERIALS, BUILDING_MENU_WORKSHOPS, BUILDING_MARKET, BUILDING_GRANARY,
     BUILDING_WAREHOUSE}, // 12: industry and commerce
    {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, // 13: every house level
    {1, 2, 3, 4, 5},                     // 14: editor
    {1, 2},                              // 15: editor
    {1, 2, 3},                           // 16: editor
    {1, 2, 3, 4, 5, 6, 7, 8},            // 17: editor
    {1, 2},                              // 18: editor
    {1, 2, 3},                           // 19: editor
    {BUILDING_WHEAT_FARM, BUILDING_VEG_FARM, BUILDING_FIGS_FARM, BUILDING_OLIVES_FARM, BUILDING_VINES_FARM,
     BUILDING_MEAT_FARM}, // 20: farms
    {BUILDING_CLAY, BUILDING_QUARRY, BUILDING_MINE, BUILDING_TIMBER}, // 21: raw materials
    {BUILDING_WINE_WORKSHOP, BUILDING_OIL_WORKSHOP, BUILDING_WEAPONS_WORKSHOP, BUILDING_FURNITURE_WORKSHOP,
     BUILDING_POTTERY_WORKSHOP}, // 22: workshops
    {60, 61, 62, 63, 64},                // 23: small temples
    {65, 66, 67, 68, 69},                // 24: large temples
    {BUILDING_FORT_LEGIONARIES, BUILDING_FORT_JAVELIN, BUILDING_FORT_MOUNTED}, // 25: forts
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, // 26: editor
    {},                                  // 27
    {},                                  // 28
    {},                                  // 29
    {},                                  // 30
};
static_assert(std::size(build_menu_items) == BUILD_MENUS);

#define BUILD_ROW(k) {0, 24 * (k), 256, 24 * (k) + 20, sideSelectBuildItem, uiNoAction, BUTTON_CLICK_PRESS, (k) + 1, 0}
// The last but one field holds the row number from 1. It equals the item's number only while no
// earlier item is hidden, which is why sideHandleBuildMenu works out the item itself before
// calling the handler.
const generic_button build_menu_item_buttons[BUILD_MENU_ITEMS] = {
    BUILD_ROW(0),  BUILD_ROW(1),  BUILD_ROW(2),  BUILD_ROW(3),  BUILD_ROW(4),  BUILD_ROW(5),
    BUILD_ROW(6),  BUILD_ROW(7),  BUILD_ROW(8),  BUILD_ROW(9),  BUILD_ROW(10), BUILD_ROW(11),
    BUILD_ROW(12), BUILD_ROW(13), BUILD_ROW(14), BUILD_ROW(15), BUILD_ROW(16), BUILD_ROW(17),
    BUILD_ROW(18), BUILD_ROW(19), BUILD_ROW(20), BUILD_ROW(21), BUILD_ROW(22), BUILD_ROW(23),
    BUILD_ROW(24), BUILD_ROW(25), BUILD_ROW(26), BUILD_ROW(27), BUILD_ROW(28), BUILD_ROW(29),
};
#undef BUILD_ROW

// The availability default changes at this menu: lower menus start with their items off, this one
// and the later ones with their items on.
constexpr int32_t MENU_HOUSE_LEVELS = 13;
// Nested menus are numbered from here in the order farms, raw materials, workshops, small temples,
// large temples, forts. sideSelectBuildItem adds fixed offsets to it, so these rows of
// build_menu_items must keep their order.
constexpr int32_t MENU_FIRST_NESTED = 20;

// ============================================================================
// Counting
// ============================================================================

int32_t sideIsEditorMenu(int32_t menu) { return (menu >= 14 && menu <= 19) || menu == 26; }

// Menu numbers start at 1 while the tables start at 0; this check guards the menu - 1 indexing.
static int32_t menuValid(int32_t menu) { return menu >= 1 && menu <= BUILD_MENUS; }

// Walks forward from the index after the given one and stops at the menu's terminating entry
// before looking at its flag, so flags set beyond a menu's end have no effect. An invalid menu
// gives -1 as well, which callers see as an empty menu.
int32_t sideNextAvailableItem(int32_t menu, int32_t after) {
  if (!menuValid(menu))
    return -1;
  // Starting from -1 gives index 0; anything lower is raised to 0, so the array is not read before
  // its start.
  for (int32_t i = after + 1 < 0 ? 0 : after + 1; i < BUILD_MENU_ITEMS; i++) {
    if (build_menu_items[menu - 1][i] <= 0)
      return -1;
    if (build_availability[menu - 1][i])
      return i;
  }
  return -1;
}

// Restarts the search from each found index until -1 comes back. An invalid or empty menu counts
// 0.
int32_t sideCountAvailable(int32_t menu) {
  int32_t count = 0;
  for (int32_t i = sideNextAvailableItem(menu, -1); i >= 0; i = sideNextAvailableItem(menu, i))
    count++;
  return count;
}

// ============================================================================
// Availability
// ============================================================================

// The scenario's allowed-building entry that decides a type, -1 for a type without one.
static int32_t allowedEntry(int32_t type) {
  switch (type) {
  case BUILDING_MENU_FARMS: return 1;
  case BUILDING_MENU_RAW_MATERIALS: return 2;
  case BUILDING_MENU_WORKSHOPS: return 3;
  case BUILDING_ROAD: return 4;
  case BUILDING_WALL: return 5;
  case BUILDING_RESERVOIR_PAIR:
  case BUILDING_AQUADUCT:
  case BUILDING_FOUNTAIN: return 6;
  case BUILDING_AMPITHEATRE: return 8;
  case BUILDING_THEATRE: return 9;
  case BUILDING_HIPPODROME: return 10;
  case BUILDING_COLLOSEUM: return 11;
  case BUILDING_GLAD_PIT: return 12;
  case BUILDING_LION_PIT: return 13;
  case BUILDING_ART_PIT: return 14;
  case BUILDING_CHAR_PIT: return 15;
  case BUILDING_PARK: return 16;
  case BUILDING_PLAZA: return 17;
  case BUILDING_SMALL_STATUE:
  case BUILDING_MEDIUM_STATUE:
  case BUILDING_LARGE_STATUE: return 18;
  case BUILDING_CLINIC: return 19;
  case BUILDING_HOSPITAL: return 20;
  case BUILDING_BATHS: return 21;
  case BUILDING_BARBER: return 22;
  case BUILDING_SCHOOL: return 23;
  case BUILDING_ACADEMY: return 24;
  case BUILDING_LIBRARY: return 25;
  case BUILDING_PREFECTURE: return 26;
  case BUILDING_FORT: return 27;
  case BUILDING_GATEHOUSE: return 28;
  case BUILDING_TOWER: return 29;
  case BUILDING_MENU_SMALL_TEMPLES: return 30;
  case BUILDING_MENU_LARGE_TEMPLES: return 31;
  case BUILDING_MARKET: return 32;
  case BUILDING_GRANARY: return 33;
  case BUILDING_WAREHOUSE: return 34;
  case BUILDING_DOCK: return 36;
  case BUILDING_SHIPYARD:
  case BUILDING_WHARF: return 37;
  case BUILDING_SMALL_GOV_PALACE:
  case BUILDING_MEDIUM_GOV_PALACE:
  case BUILDING_LARGE_GOV_PALACE: return 38;
  case BUILDING_ENG_POST: return 39;
  case BUILDING_SENATE: return 40;
  case BUILDING_FORUM: return 41;
  case BUILDING_WELL: return 42;
  case BUILDING_ORACLE: return 43;
  case BUILDING_MISSION: return 44;
  case BUILDING_LOW_BRIDGE:
  case BUILDING_SHIP_BRIDGE: return 45;
  case BUILDING_BARRACKS: return 46;
  case BUILDING_MIL_ACAD: return 47;
  case BUILDING_RESERVED_50: return 48;
  default: return -1;
  }
}

// The value the scenario, the houses and the arches give an item; base when none decides it.
static int32_t scenarioValue(int32_t type, int32_t base) {
  if ((type >= BUILDING_HOUSE_0 && type <= BUILDING_HOUSE_19) || type == BUILDING_CLEAR_LAND)
    return 1;
  const int32_t k = allowedEntry(type);
  if (k >= 0)
    return scenario_active.allowed_buildings[k] != 0;
  // One arch may be built per battle won: with 2 won and 1 built the arch is offered, with 2 and 2
  // it is not.
  if (type == BUILDING_ARCH) {
    const city_record& c = cityPlayed();
    return c.battles_won > c.arches_built;
  }
  return base;
}

// The types a stage of the first two career missions offers, besides houses and clear land.
struct tutorial_stage {
  int32_t rank;
  const int32_t* seen; // the stage holds while this flag is 0
  const int32_t* also; // and, for the first stage of rank 0, while this one is 0 too
  int32_t types[24];   // ends at its first 0
};

// The lists grow by nesting: each later one of rank 1 contains the one before it, so a type added
// to STAGE_1A appears in the four stages of that rank.
#define STAGE_0A BUILDING_ROAD, BUILDING_WELL
#define STAGE_1A                                                                                                    \
  BUILDING_ROAD, BUILDING_WELL, BUILDING_PREFECTURE, BUILDING_ENG_POST, BUILDING_GRANARY, BUILDING_MENU_FARMS,     \
      BUILDING_MARKET, BUILDING_SENATE, BUILDING_MENU_SMALL_TEMPLES
#define STAGE_1B STAGE_1A, BUILDING_RESERVOIR_PAIR, BUILDING_AQUADUCT, BUILDING_FOUNTAIN
#define STAGE_1C STAGE_1B, BUILDING_PARK, BUILDING_ART_PIT, BUILDING_THEATRE, BUILDING_BATHS, BUILDING_SCHOOL

// The flags are held by address so that currentStage reads their present values. The first stage
// has two, and either of them becoming nonzero ends it.
static const tutorial_stage tutorial_stages[] = {
    {0, &tutorial_first_fire, &tutorial_first_riot, {STAGE_0A}},
    {0, &tutorial_first_collapse, nullptr, {STAGE_0A, BUILDING_PREFECTURE, BUILDING_MARKET}},
    {0, &tutorial_goal_reached, nullptr,
     {STAGE_0A, BUILDING_PREFECTURE, BUILDING_ENG_POST, BUILDING_MARKET, BUILDING_SENATE}},
    {1, &tutorial_granary_filled, nullptr, {STAGE_1A}},
    {1, &tutorial_population_250, nullptr, {STAGE_1B}},
    {1, &tutorial_population_450, nullptr, {STAGE_1C}},
    {1, &tutorial_goods_stored, nullptr,
     {STAGE_1C, BUILDING_MENU_RAW_MATERIALS, BUILDING_MENU_WORKSHOPS, BUILDING_WAREHOUSE, BUILDING_FORUM,
      BUILDING_AMPITHEATRE, BUILDING_GLAD_PIT}},
};
#undef STAGE_0A
#undef STAGE_1A
#undef STAGE_1B
#undef STAGE_1C

// The stage of the first two career missions that holds now, or null.
static const tutorial_stage* currentStage() {
  if (career_rank != 0 && career_rank != 1)
    return nullptr;
  for (const tutorial_stage& s : tutorial_stages) {
    if (s.rank != career_rank)
      continue;
    if (*s.seen == 0 && (!s.also || *s.also == 0))
      return &s;
  }
  return nullptr;
}

// The stage must not be null. Houses and clear land pass without being listed, so they stay
// buildable in each stage.
static int32_t stageOffers(const tutorial_stage* stage, int32_t type) {
  if ((type >= BUILDING_HOUSE_0 && type <= BUILDING_HOUSE_19) || type == BUILDING_CLEAR_LAND)
    return 1;
  for (int32_t t : stage->types) {
    // Tested before the comparison, so the empty type 0 of an unused menu slot is not taken for a
    // match with the terminator.
    if (t == 0)
      return 0;
    if (t == type)
      return 1;
  }
  return 0;
}

// The resource a farm or raw-material site produces (tradeCanObtain), or a workshop makes
// (tradeCanObtainAny); 0 for other types.
static int32_t producedResource(int32_t type) {
  static const int32_t farms[] = {1, 2, 3, 4, 5, 6};    // 100 wheat .. 105 meat
  static const int32_t raw[] = {12, 9, 10, 11};         // 106 marble, iron, timber, clay
  if (type >= BUILDING_WHEAT_FARM && type <= BUILDING_MEAT_FARM)
    return farms[type - BUILDING_WHEAT_FARM];
  if (type >= BUILDING_QUARRY && type <= BUILDING_CLAY)
    return raw[type - BUILDING_QUARRY];
  return 0;
}

// Kept apart from producedResource because the caller puts a different question to the trade code
// for these goods. The index is again the offset in the range: weapons are at offset 2 and give
// good 13.
static int32_t workshopGood(int32_t type) {
  static const int32_t goods[] = {7, 8, 13, 14, 15}; // 110 wine, oil, weapons, furniture, pottery
  if (type >= BUILDING_WINE_WORKSHOP && type <= BUILDING_POTTERY_WORKSHOP)
    return goods[type - BUILDING_WINE_WORKSHOP];
  return 0;
}

// Rewrites the whole table on each call, so no flag survives from an earlier state. Each entry
// gets its menu's default, then the scenario's value if the stage permits the item, and last the
// resource checks, which can only switch it off.
void sideUpdateBuildAvailability() {
  const tutorial_stage* stage = currentStage();
  for (int32_t m = 1; m <= BUILD_MENUS; m++) {
    // Without a rule or a stage's permission, an item of menus 1 to 12 stays off. In the later
    // menus it stays on, because the nested ones are reached through a parent item that has
    // already been checked.
    const int32_t base = m >= MENU_HOUSE_LEVELS ? 1 : 0;
    for (int32_t i = 0; i < BUILD_MENU_ITEMS; i++) {
      int32_t& entry = build_availability[m - 1][i];
      entry = base;
      // The editor's menus hold tool numbers: no building rule applies to them.
      if (sideIsEditorMenu(m))
        continue;
      const int32_t t = build_menu_items[m - 1][i];
      // A stage narrows the scenario's choice and does not widen it: an item the stage lists still
      // needs its allowed-building entry to be nonzero.
      if (!stage || stageOffers(stage, t))
        entry = scenarioValue(t, base);
      // Comes after the scenario's value, because a later assignment would undo the 0. Types
      // without a resource give r = 0 and skip the trade check.
      if (const int32_t r = producedResource(t); r && !tradeCanObtain(r))
        entry = 0;
      if (const int32_t g = workshopGood(t); g && !tradeCanObtainAny(g))
        entry = 0;
    }
  }
}

void sideEnableAllBuildItems() {
  for (auto& menu : build_availability)
    for (int32_t& entry : menu)
      entry = 1;
}

// The button's param1 is its menu number, the same value sideOpenBuildMenu receives. Both panels
// are updated together, so collapsing or expanding the sidebar does not bring back stale states.
void sideUpdateBuildButtons() {
  for (int32_t k = 0; k < SIDE_CATEGORIES; k++) {
    sidebar_build_buttons[k].enabled = sideCountAvailable(sidebar_build_buttons[k].param1) > 0 ? 1 : 0;
    sidebar_collapsed_build_buttons[k].enabled =
        sideCountAvailable(sidebar_collapsed_build_buttons[k].param1) > 0 ? 1 : 0;
  }
}

// ============================================================================
// Opening and choosing
// ============================================================================

// The open menu becomes menu, with its rows and top.
static void showMenu(int32_t menu) {
  build_menu_current = menu;
  build_menu_item_count = sideCountAvailable(menu);
  build_menu_y = build_menu_y_by_count[build_menu_item_count];
}

// The menu has to be set through showMenu before the immediate choice, since sideSelectBuildItem
// looks the item up in build_menu_current. For menus 1 to 3 that choice also puts window_id back
// to the city, so their one-row menu does not stay open.
void sideOpenBuildMenu() {
  window_id = WINDOW_BUILD_MENU;
  int32_t menu = button_param1;
  // With evolution frozen the housing button leads to the list of house levels. Menu 13 is outside
  // the range 1 to 3 below, so the player picks a level from the open list.
  if (menu == 1 && evolution_frozen == 1)
    menu = MENU_HOUSE_LEVELS;
  showMenu(menu);
  if (menu >= 1 && menu <= 3) {
    button_param1 = 1;
    sideSelectBuildItem();
  }
  full_redraw = 1;
}

// Hover is worked out before the press is tested, so the highlight follows the mouse without a
// click. The row count is that of the last showMenu, while the items are looked up afresh from the
// flags.
int32_t sideHandleBuildMenu() {
  const int32_t x = editor_mode != 1 && sidebar_collapsed ? side_panel_collapsed_x : side_panel_x1;
  const int32_t ox = x - 258, oy = build_menu_y + BUILD_MENU_ROWS_TOP;
  const int32_t rows = build_menu_item_count < BUILD_MENU_ITEMS ? build_menu_item_count : BUILD_MENU_ITEMS;
  hovered_button = uiFindButton(ox, oy, build_menu_item_buttons, rows);
  if (!mouse_left_pressed)
    return 0;
  int32_t item = -1;
  // Steps through rows and available items together to find the item behind a row. In the health
  // menu with the baths unavailable, row 1 (counting from 0) holds item 2, so button_param1
  // becomes 3 and the clinic is chosen.
  for (int32_t k = 0; k < rows; k++) {
    item = sideNextAvailableItem(build_menu_current, item);
    if (item < 0)
      break;
    const generic_button& b = build_menu_item_buttons[k];
    // The left and top edges belong to the row, the right and bottom ones do not. Rows are 20 high
    // at a spacing of 24, so a press in the 4 pixels between two rows chooses nothing.
    if (mouse_x >= ox + b.x1 && mouse_x < ox + b.x2 && mouse_y >= oy + b.y1 && mouse_y < oy + b.y2) {
      button_param1 = item + 1;
      sideSelectBuildItem();
      // Leaving at once matters: the choice may have replaced build_menu_current with a nested
      // menu, and going on would test the same press against its rows.
      return item + 1;
    }
  }
  return 0;
}

// The editor's menus by row: menu 14 the brush size (the tool stays), the others the tool code,
// its construction type and, for the points, the point's number.
static void chooseEditorTool(int32_t menu, int32_t row) {
  struct tool {
    int32_t code, type;
  };
  static const tool menu15[] = {{15, 127}, {16, 128}};
  static const tool menu16[] = {{11, 123}, {12, 124}, {9, 129}};
  static const tool menu18[] = {{18, 130}, {19, 131}};
  static const tool menu19[] = {{21, 88}, {22, 89}, {23, 93}};
  window_id = WINDOW_CITY;
  if (menu == 14) {
    if (row >= 1 && row <= EDITOR_BRUSHES)
      editor_brush_size = row - 1;
    return;
  }
  tool t = {0, 0};
  if (menu == 15 && row >= 1 && row <= 2) {
    t = menu15[row - 1];
  } else if (menu == 16 && row >= 1 && row <= 3) {
    t = menu16[row - 1];
  } else if (menu == 17 && row >= 1 && row <= 8) {
    t = {13, 126};
    editor_invasion_point_index = row;
  } else if (menu == 18 && row >= 1 && row <= 2) {
    t = menu18[row - 1];
  } else if (menu == 19 && row >= 1 && row <= 3) {
    t = menu19[row - 1];
  } else if (menu == 26 && row >= 1 && row <= 8) {
    t = {24, 132};
    editor_fishing_point_index = row;
  } else if (menu == 26 && row >= 9 && row <= 12) {
    t = {25, 133};
    editor_herd_point_index = row - 8;
  }
  editor_tool_code = t.code;
  construction_type = t.type;
}

// Resolves the row in button_param1 against the open menu. The requirement flags are cleared
// before the branches, so an editor tool or a nested menu does not inherit those of the previous
// construction.
void sideSelectBuildItem() {
  last_build_choice_ms = static_cast<int32_t>(now_ms);
  construction_needs_meadow = construction_needs_rock = construction_needs_trees = 0;
  construction_needs_water = construction_needs_wall = 0;
  construction_free_orientation = 0;
  map_view.over_ptr = 0;
  const int32_t menu = build_menu_current;
  if (!menuValid(menu))
    return;
  if (sideIsEditorMenu(menu)) {
    chooseEditorTool(menu, button_param1);
  } else {
    const int32_t index = button_param1 - 1;
    // An index outside the table becomes type 0, which ends up as no construction instead of a
    // read past the array.
    const int32_t type = index >= 0 && index < BUILD_MENU_ITEMS ? build_menu_items[menu - 1][index] : 0;
    int32_t nested = 0;
    switch (type) {
    case BUILDING_MENU_FARMS: nested = MENU_FIRST_NESTED; break;
    case BUILDING_MENU_RAW_MATERIALS: nested = MENU_FIRST_NESTED + 1; break;
    case BUILDING_MENU_WORKSHOPS: nested = MENU_FIRST_NESTED + 2; break;
    case BUILDING_MENU_SMALL_TEMPLES: nested = MENU_FIRST_NESTED + 3; break;
    case BUILDING_MENU_LARGE_TEMPLES: nested = MENU_FIRST_NESTED + 4; break;
    case BUILDING_FORT: nested = MENU_FIRST_NESTED + 5; break;
    default: break;
    }
    if (nested) {
      // window_id is left alone, so the menu window goes on with the nested rows. The zero type
      // means nothing is selected until a row of that menu is clicked.
      showMenu(nested);
      construction_type = 0;
    } else {
      sideSelectBuildItem(type);
      window_id = WINDOW_CITY;
    }
  }
  building_in_progress = 0;
  drag_start_x = drag_start_y = drag_end_x = drag_end_y = 0;
  full_redraw = 1;
}

// Can be called without a menu, so it resets the flags and the drag itself. It touches neither
// window_id nor full_redraw; a caller that needs them changed must do so, as the overload above
// does.
void sideSelectBuildItem(int32_t type) {
  construction_type = type;
  last_build_choice_ms = static_cast<int32_t>(now_ms);
  construction_needs_meadow = construction_needs_rock = construction_needs_trees = 0;
  construction_needs_water = construction_needs_wall = 0;
  construction_free_orientation = 0;
  // The chain sets at most one site requirement, and types not named here keep them all at 0.
  // Orientation is tested separately because it is not a site requirement.
  if (type >= BUILDING_WHEAT_FARM && type <= BUILDING_MEAT_FARM)
    construction_needs_meadow = 1;
  else if (type == BUILDING_QUARRY || type == BUILDING_MINE)
    construction_needs_rock = 1;
  else if (type == BUILDING_TIMBER)
    construction_needs_trees = 1;
  else if (type == BUILDING_CLAY)
    construction_needs_water = 1;
  else if (type == BUILDING_TOWER)
    construction_needs_wall = 1;
  if (type == BUILDING_GATEHOUSE || type == BUILDING_ARCH)
    construction_free_orientation = 1;
  building_in_progress = 0;
  drag_start_x = drag_start_y = drag_end_x = drag_end_y = 0;
}
