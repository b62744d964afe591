// info_storage.cpp: the panels of the buildings that hold or make goods: the market, the
// granary, the warehouse, the farms, the raw-material sites and the workshops.
#include <iterator>

#include "engine/util.h"
#include "figures/fig.h"
#include "info/info.h"
#include "info/info_local.h"
#include "map/bld.h"
#include "sim/city.h"
#include "sim/scn.h"
#include "sim/store.h"

// One row per building type 70..114 that this file draws (the others are 0).
struct info_store_row {
  int16_t type;
  // Null marks a type this file doesn't draw; infoDrawStoragePanel tests this field and no other
  // to turn such a row down.
  const char* wav;
  int16_t help;
  int16_t group;    // G: the panel's text group
  // Also picks the title icon and the industry_mothballed entry in infoDrawProducer, so it must be
  // the resource number, not a slot.
  int16_t produces; // resource made, 0 for the stores
  // Being nonzero is also what makes infoDrawProducer treat the row as a workshop.
  int16_t raw;      // a workshop's raw material, 0 otherwise
};

// The file name is glued to the folder by literal concatenation, so it must be a string literal,
// not a variable.
#define STORE_ROW(t, file, topic, g, made, material)                                                              \
  {.type = t, .wav = "wavs\\" file, .help = topic, .group = g, .produces = made, .raw = material}
// Fills a gap in the type range, so that a row can be found by plain subtraction instead of a
// search.
#define NOT_STORED(t) {.type = t, .wav = nullptr, .help = 0, .group = 0, .produces = 0, .raw = 0}

constexpr int32_t STORE_FIRST_TYPE = BUILDING_MARKET;
constexpr info_store_row info_store_rows[] = {
    STORE_ROW(70, "market.wav", 2, 97, 0, 0),                  // market
    STORE_ROW(71, "granary.wav", 3, 98, 0, 0),                 // granary
    STORE_ROW(72, "warehouse.wav", 4, 99, 0, 0),               // warehouse
    NOT_STORED(73), NOT_STORED(74), NOT_STORED(75), NOT_STORED(76), NOT_STORED(77), NOT_STORED(78),
    NOT_STORED(79), NOT_STORED(80), NOT_STORED(81), NOT_STORED(82), NOT_STORED(83), NOT_STORED(84),
    NOT_STORED(85), NOT_STORED(86), NOT_STORED(87), NOT_STORED(88), NOT_STORED(89), NOT_STORED(90),
    NOT_STORED(91), NOT_STORED(92), NOT_STORED(93), NOT_STORED(94), NOT_STORED(95), NOT_STORED(96),
    NOT_STORED(97), NOT_STORED(98), NOT_STORED(99),
    STORE_ROW(100, "wheat_farm.wav", 89, 112, 1, 0),           // wheat farm
    STORE_ROW(101, "veg_farm.wav", 90, 113, 2, 0),             // vegetable farm
    STORE_ROW(102, "figs_farm.wav", 90, 114, 3, 0),            // fruit farm
    STORE_ROW(103, "olives_farm.wav", 91, 115, 4, 0),          // olive farm
    STORE_ROW(104, "vines_farm.wav", 91, 116, 5, 0),           // vine farm
    STORE_ROW(105, "meat_farm.wav", 90, 117, 6, 0),            // meat farm
    STORE_ROW(106, "quarry.wav", 95, 118, 12, 0),              // quarry
    STORE_ROW(107, "mine.wav", 93, 119, 9, 0),                 // mine
    STORE_ROW(108, "timber.wav", 94, 120, 10, 0),              // timber yard
    STORE_ROW(109, "clay.wav", 92, 121, 11, 0),                // clay pit
    STORE_ROW(110, "wine_workshop.wav", 96, 122, 7, 5),        // wine workshop
    STORE_ROW(111, "oil_workshop.wav", 97, 123, 8, 4),         // oil workshop
    STORE_ROW(112, "weapons_workshop.wav", 98, 124, 13, 9),    // weapons workshop
    STORE_ROW(113, "furniture_workshop.wav", 99, 125, 14, 10), // furniture workshop
    STORE_ROW(114, "pottery_workshop.wav", 1, 126, 15, 11),    // pottery workshop
};
// 114 - 70 + 1 = 45 rows. Together with the order check below, this keeps the index in
// infoDrawStoragePanel inside the table.
static_assert(std::size(info_store_rows) == BUILDING_POTTERY_WORKSHOP - STORE_FIRST_TYPE + 1);

// Row k is building type 70 + k's; producers name what they make.
constexpr int infoStoreRowsInOrder() {
  for (int32_t k = 0; k < (int32_t)std::size(info_store_rows); k++) {
    const info_store_row& r = info_store_rows[k];
    // The gap rows 73..99 lie below the wheat farm, so their zero produces passes; only workshops
    // must also name a raw material.
    if (r.type != STORE_FIRST_TYPE + k || (r.type >= BUILDING_WHEAT_FARM && r.produces == 0) ||
        (r.type >= BUILDING_WINE_WORKSHOP && r.raw == 0))
      return 0;
  }
  return 1;
}
static_assert(infoStoreRowsInOrder(), "a row of info_store_rows is out of order");

static int32_t X() { return info_window.x; }
static int32_t Y() { return info_window.y; }
// Height of the box in pixels, at 16 per block. Texts placed at Y() + B() - k keep their distance
// from the bottom edge whatever the window's height.
static int32_t B() { return 16 * info_window.height_blocks; }

// Common opening of the panels here. The box has to come before any text or icon, since it is
// painted over the same area.
static void infoStoreStart(const info_store_row& row) {
  info_window.help_topic = row.help;
  infoPlaySound(row.wav);
  infoBox();
}

static void infoWorkersBlock() {
  infoInnerPanel(X() + 16, Y() + 136, 27, 4);
  infoDrawWorkers(Y() + 142);
}

// ============================================================================
// Market
// ============================================================================

static void infoDrawMarket(const info_store_row& row, const building& b) {
  infoStoreStart(row);
  infoTitle(row.group, 0, 10);
  // Column offsets shared by the food row and the goods row, so that both line up.
  static const int32_t xs[4] = {32, 142, 252, 362};
  // The first obstacle found hides the stock: no road access, then no employees. The workers block
  // below is drawn in all cases.
  if (!info_window.has_road_access) {
    infoText(69, 25, X() + 32, Y() + 56, FONT_SMALL_PLAIN);
  } else if (b.employees <= 0) {
    infoText(row.group, 2, X() + 32, Y() + 56, FONT_SMALL_PLAIN);
  } else {
    static const int32_t foods[4] = {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_MEAT};
    // One food in stock is enough to show all four, zeros included; text 4 replaces the row only
    // when all are empty. The goods row has no such text and shows its zeros.
    if (b.market_stock[0] || b.market_stock[1] || b.market_stock[2] || b.market_stock[3]) {
      for (int32_t i = 0; i < 4; i++) {
        infoResourceIcon(foods[i], X() + xs[i], Y() + 64);
        // Food slots follow the order of foods, not the resource number: meat is resource 6 but
        // sits in slot 3.
        infoNumber(b.market_stock[i], '@', " ", X() + xs[i] + 32, Y() + 70, FONT_SMALL_PLAIN);
      }
    } else {
      infoTextWrapped(row.group, 4, X() + 32, Y() + 48, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
    }
    // Pottery, furniture, oil and wine: stock slots 7, 6, 5 and 4.
    static const int32_t goods[4] = {RESOURCE_POTTERY, RESOURCE_FURNITURE, RESOURCE_OIL, RESOURCE_WINE};
    for (int32_t i = 0; i < 4; i++) {
      infoResourceIcon(goods[i], X() + xs[i], Y() + 104);
      infoNumber(b.market_stock[7 - i], '@', " ", X() + xs[i] + 32, Y() + 110, FONT_SMALL_PLAIN);
    }
  }
  infoWorkersBlock();
}

// ============================================================================
// Granary and warehouse
// ============================================================================

static void infoDrawGranary(const info_store_row& row, const building& b) {
  infoStoreStart(row);
  infoTitle(row.group, 0, 10);
  if (!info_window.has_road_access) {
    infoTextWrapped(69, 25, X() + 32, Y() + 40, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
  } else if (scenario_active.rome_supplies_wheat) {
    infoText(row.group, 4, X() + 32, Y() + 40, FONT_SMALL_PLAIN);
  } else {
    // Slot 1 holds the free space (2400 in a new granary), so the stored total starts at slot 2;
    // counting slot 1 would make an empty granary look full.
    int32_t stored = 0;
    for (int32_t i = 2; i <= 7; i++)
      stored += b.inventory[i];
    infoLineStart(X() + 34, Y() + 40, FONT_SMALL_PLAIN);
    infoLineText(row.group, 2);
    infoLineCount(8, 16, stored);
    infoLineStart(X() + 220, Y() + 40, FONT_SMALL_PLAIN);
    infoLineText(row.group, 3);
    infoLineCount(8, 16, b.inventory[1]);
    static const int32_t foods[4] = {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_MEAT};
    // Offsets run down the left column first: wheat over vegetables, then fruit over meat on the
    // right.
    static const int32_t at[4][2] = {{34, 68}, {34, 92}, {240, 68}, {240, 92}};
    for (int32_t i = 0; i < 4; i++) {
      const int32_t r = foods[i], x = X() + at[i][0], y = Y() + at[i][1];
      infoResourceIcon(r, x, y);
      infoLineStart(x + 34, y + 7, FONT_SMALL_PLAIN);
      // Resource r is kept in slot 1 + r, after the free space: wheat (1) in slot 2, meat (6) in
      // slot 7.
      infoLineNumber(b.inventory[1 + r], '@', " ");
      infoLineText(23, r);
    }
  }
  infoWorkersBlock();
}

static void infoDrawWarehouse(const info_store_row& row, const building& b) {
  infoStoreStart(row);
  infoTitle(row.group, 0, 10);
  if (!info_window.has_road_access) {
    infoText(69, 25, X() + 32, Y() + 56, FONT_SMALL_PLAIN);
  } else {
    for (int32_t r = RESOURCE_WHEAT; r < RESOURCE_COUNT; r++) {
      // Columns of five, filled downwards. For r = 7, 6 / 5 = 1 and 6 % 5 = 1 give x + 170, y +
      // 60.
      const int32_t x = X() + 20 + 150 * ((r - 1) / 5), y = Y() + 36 + 24 * ((r - 1) % 5);
      infoResourceIcon(r, x, y);
      infoLineStart(x + 24, y + 7, FONT_NORMAL_PLAIN);
      infoLineNumber(storeWarehouseAmount(info_window.building_id, r), '@', " ");
      infoLineText(23, r);
    }
  }
  // Lower and taller than infoWorkersBlock's panel, to clear the five resource rows and leave room
  // for the cart line under the workers.
  infoInnerPanel(X() + 16, Y() + 168, 27, 5);
  infoDrawWorkers(Y() + 173);
  const figure& cart = infoFigure(b.agent);
  // Agent 0 means no cart, and a set id counts only while its figure is alive. Otherwise text 15
  // appears if there is staff, and nothing if there is none.
  if (b.agent != 0 && cart.state == FIGURE_STATE_ALIVE) {
    infoResourceIcon(cart.resource, X() + 32, Y() + 220);
    infoTextWrapped(row.group, 17, X() + 64, Y() + 223, 368, FONT_SMALL_BOLD);
  } else if (b.employees > 0) {
    infoTextWrapped(row.group, 15, X() + 32, Y() + 223, INFO_WRAP_WIDTH, FONT_SMALL_BOLD);
  }
  // Values other than 1 and 2 print no notice.
  if (info_window.warehouse_fullness == 1 || info_window.warehouse_fullness == 2)
    infoTextWrapped(row.group, info_window.warehouse_fullness == 1 ? 13 : 14, X() + 32, Y() + B() - 93,
                    INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

// ============================================================================
// Producers
// ============================================================================

static void infoDrawProducer(const info_store_row& row, const building& b) {
  const int workshop = row.raw != 0;
  const int farm = b.type >= BUILDING_WHEAT_FARM && b.type <= BUILDING_MEAT_FARM;
  const int32_t g = row.group;
  infoStoreStart(row);
  infoGroupImage(129, row.produces, X() + 10, Y() + 10);
  infoTitle(g, 0, 10);
  infoLineStart(X() + 32, Y() + (workshop ? 40 : 44), FONT_SMALL_PLAIN);
  infoLineText(g, 2);
  // A full batch is 400 in a workshop and 200 elsewhere, so a progress of 100 reads 25% or 50%.
  infoLineNumber(utilPercentRatio(b.inventory[0], workshop ? 400 : 200), '@', "%");
  infoLineText(g, 3);
  if (workshop) {
    infoResourceIcon(row.raw, X() + 32, Y() + 56);
    infoLineStart(X() + 60, Y() + 60, FONT_SMALL_PLAIN);
    infoLineText(g, 12);
    infoLineCount(8, 10, b.goods < 1 ? 0 : b.goods);
  }
  // Each branch below must set item, which has no default; only the road text comes from another
  // group.
  int32_t group = g, item;
  // The first matching reason wins, so a mothballed industry is reported before missing staff, and
  // missing staff before missing raw material.
  if (!info_window.has_road_access) {
    group = 69, item = 25;
  } else if (cityPlayed().industry_mothballed[row.produces]) {
    item = 4;
  } else if (farm && b.production_stopped_weeks > 4) {
    // Same item number as the workshop without raw material below, but a different text, since
    // each type has its own group.
    item = 11;
  } else if (b.employees <= 0) {
    item = 5;
  } else if (workshop && b.goods <= 0) {
    item = 11;
  } else {
    const int32_t p = info_window.worker_percent;
    // Staffing in quarters: 100 or more gives item 6, 80 gives 7, 50 gives 8, 25 gives 9 and 24
    // gives 10.
    item = p >= 100 ? 6 : p >= 75 ? 7 : p >= 50 ? 8 : p >= 25 ? 9 : 10;
  }
  // A workshop's text starts 16 pixels lower, to clear its raw material line.
  infoTextWrapped(group, item, X() + 32, Y() + (workshop ? 86 : 70), INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
  infoWorkersBlock();
  if (!workshop)
    infoTextWrapped(g, 1, X() + 32, Y() + B() - 113, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
}

int32_t infoDrawStoragePanel(int32_t type) {
  if (type < STORE_FIRST_TYPE || type > BUILDING_POTTERY_WORKSHOP)
    return 0;
  // Safe to index only after the range test above: type 107 gives row 37, the mine.
  const info_store_row& row = info_store_rows[type - STORE_FIRST_TYPE];
  if (row.wav == nullptr)
    return 0;
  const building& b = infoBuilding(info_window.building_id);
  switch (type) {
  case BUILDING_MARKET: infoDrawMarket(row, b); break;
  case BUILDING_GRANARY:
  case BUILDING_WAREHOUSE:
    // An open orders list takes the place of the whole panel, yet the call still returns 1 because
    // the type was handled.
    if (info_window.orders_open) {
      infoDrawOrdersBackground();
      break;
    }
    if (type == BUILDING_GRANARY)
      infoDrawGranary(row, b);
    else
      infoDrawWarehouse(row, b);
    break;
  // Only types 100..114 get here: the gap rows have already returned and the three stores have
  // their own cases.
  default: infoDrawProducer(row, b); break;
  }
  return 1;
}
