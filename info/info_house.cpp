// info_house.cpp: the house panel (people, taxes, mood, food and goods, and why the house does
// not evolve), the vacant plot with the walkers around it, and the search for the neighbour that
// spoils a house's desirability.
#include <algorithm>

#include "engine/gfx.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/speech.h"
#include "info/info.h"
#include "info/info_local.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/store.h"

// The evolution hint that names the worst neighbour.
constexpr int32_t HINT_BAD_NEIGHBOUR = 62;

// ============================================================================
// The worst neighbour
// ============================================================================

void infoFindWorstNeighbour() {
  // Cleared before any early return, so 0 means that no neighbour was found.
  info_window.worst_neighbour = 0;
  const int32_t id = info_window.building_id;
  if (!bldIdValid(id))
    return;
  const building& house = buildings[id];
  const int32_t hx = house.x, hy = house.y;
  // Scans up to 6 tiles each way from the house's own tile, cut at the map's edges: with hx = 3
  // the columns run from 0 to 9.
  const int32_t x0 = std::max(hx - 6, 0), x1 = std::min(hx + 6, map_view.map_width - 1);
  const int32_t y0 = std::max(hy - 6, 0), y1 = std::min(hy + 6, map_view.map_height - 1);
  // Starting from 0 means only a negative effect can win. The comparison below is strict, so on a
  // tie the first building met, row by row, is kept.
  int32_t lowest = 0;
  for (int32_t y = y0; y <= y1; y++) {
    for (int32_t x = x0; x <= x1; x++) {
      const int32_t g = mapOffset(x, y);
      if (!mapOffsetValid(g))
        continue;
      const int32_t other = map_building_id[g];
      if (!bldIdValid(other) || other == id)
        continue;
      const building& b = buildings[other];
      // Another house counts only when its type is lower than this one's; a house of equal or
      // higher type is passed over. Buildings with house_size 0 are not compared by type.
      if (b.alive != BUILDING_STATE_IN_USE || (b.house_size != 0 && b.type >= house.type))
        continue;
      const building_model_row& m = modelBuilding(b.type);
      int32_t v = m.des_value;
      if (v >= 0)
        continue;
      // Distance is measured to the tile being scanned, not to the building's origin, so a large
      // building is weighed once for each of its tiles in the square and its worst value stands.
      const int32_t d = utilTileDistance(x, y, hx, hy);
      if (d > m.des_range)
        continue;
      // The full value holds up to distance 1, then one step is added per further tile. With a
      // value of -10, a step of 2 and distance 3, the result is -10 + 2 * 2 = -6.
      if (d > 1)
        v += m.des_step_size * (d - 1);
      if (v < lowest) {
        lowest = v;
        info_window.worst_neighbour = other;
      }
    }
  }
}

// ============================================================================
// The lines of the inner panel
// ============================================================================

static int32_t X() { return info_window.x; }
static int32_t Y() { return info_window.y; }

static void infoDrawHouseOccupants(const building& b, int32_t y_line) {
  infoGroupImage(134, 13, X() + 34, y_line + 4);
  infoLineStart(X() + 50, y_line + 14, FONT_SMALL_BOLD);
  infoLineNumber(b.pop, '@', " ");
  infoLineText(127, 20);
  // Negative spare room is shown as a positive number of people too many: -3 prints 3. Zero prints
  // nothing further.
  if (b.spare_room < 0) {
    infoLineNumber(-b.spare_room, '@', " ");
    infoLineText(127, 21);
  } else if (b.spare_room > 0) {
    infoLineText(127, 22);
    infoLineNumber(b.spare_room, '@', " ");
  }
}

static void infoDrawHouseTaxIncome(const building& b, int32_t y_line) {
  infoLineStart(X() + 36, y_line, FONT_SMALL_BOLD);
  // Without tax coverage the line is only a notice, and no amount is worked out.
  if (b.tax_cvr == 0) {
    infoLineText(127, 23);
    return;
  }
  infoLineText(127, 24);
  // The stored income is halved in whole numbers before the rate is applied, so 201 counts as 100.
  infoLineCount(8, 0, utilPercentOf(b.tax_income / 2, cityPlayed().tax_rate));
  infoLineText(127, 25);
}

static void infoDrawHouseMood(const building& b, int32_t y_line) {
  const int32_t h = b.happiness;
  // Bands are 10 points wide and tested from the top: 34 fails 50 and 40 and gives item 28, while
  // 0 or less gives 32.
  const int32_t item = h >= 50 ? 26 : h >= 40 ? 27 : h >= 30 ? 28 : h >= 20 ? 29 : h >= 10 ? 30 : h >= 1 ? 31 : 32;
  infoText(127, item, X() + 36, y_line, FONT_SMALL_BOLD);
}

// Four resources with their amounts from the house's inventory slots, at y_row.
static void infoDrawStockRow(const building& b, const int32_t (&slots)[4], int32_t y_row) {
  static const int32_t xs[4] = {32, 142, 252, 362};
  for (int32_t i = 0; i < 4; i++) {
    infoResourceIcon(infoInventoryResource(slots[i]), X() + xs[i], y_row);
    infoNumber(b.inventory[slots[i]], '@', " ", X() + xs[i] + 32, y_row + 4, FONT_SMALL_BOLD);
  }
}

// ============================================================================
// Panels
// ============================================================================

void infoDrawHouse() {
  // Set before the vacant branch, so an empty plot opens the same help topic.
  info_window.help_topic = 56;
  infoPlaySound("wavs\\housing.wav");
  const building& b = infoBuilding(info_window.building_id);
  // A house without people is drawn entirely by infoDrawVacantLot, and nothing of the house panel
  // is drawn first.
  if (b.pop < 1) {
    infoDrawVacantLot();
    return;
  }
  infoBox();
  infoTitle(29, b.type - BUILDING_HOUSE_0, 10);
  infoInnerPanel(X() + 16, Y() + 148, 27, 10);
  infoDrawHouseOccupants(b, Y() + 154);
  infoDrawHouseTaxIncome(b, Y() + 194);
  infoDrawHouseMood(b, Y() + 214);
  // House levels that need no food get a sentence in place of the four food amounts, using the
  // same height.
  if (modelHouse(b.type - BUILDING_HOUSE_0).food_types == 0) {
    infoTextWrapped(127, 33, X() + 36, Y() + 234, 368, FONT_SMALL_BOLD);
  } else {
    static const int32_t foods[4] = {0, 1, 2, 3};
    infoDrawStockRow(b, foods, Y() + 234);
  }
  // Inventory slots in the order they appear from left to right, not in slot order.
  static const int32_t goods[4] = {7, 6, 5, 4};
  infoDrawStockRow(b, goods, Y() + 274);
  // This hint needs a building's name inside the sentence, so it is put together from pieces. It
  // relies on worst_neighbour, which infoFindWorstNeighbour must have filled for this house
  // beforehand.
  if (b.evolve_hint == HINT_BAD_NEIGHBOUR) {
    infoLineStart(X() + 32, Y() + 60, FONT_SMALL_PLAIN);
    infoLineText(127, 102);
    infoLineText(41, infoBuilding(info_window.worst_neighbour).type, GFX_COLOUR_RED);
    infoLineString(")");
    infoTextWrapped(127, 103, X() + 32, Y() + 76, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
  } else {
    // Hints index consecutive texts from item 40. Hint 62 would land on 102, the opening piece
    // used in the branch above.
    infoTextWrapped(127, 40 + b.evolve_hint, X() + 32, Y() + 70, INFO_WRAP_WIDTH, FONT_SMALL_PLAIN);
  }
}

void infoDrawVacantLot() {
  infoRenderPortraits();
  infoBox();
  infoTitle(128, 0, 8);
  infoTextCentred(13, 1, X(), Y() + 16 * info_window.height_blocks - 22, INFO_BOX_WIDTH, FONT_SMALL_PLAIN);
  const int32_t sel = info_window.selected_figure;
  // A selection outside the list falls back to figure id 0 instead of reading past figure_ids.
  const figure& f = infoFigure(sel >= 0 && sel < INFO_FIGURES_MAX ? info_window.figure_ids[sel] : 0);
  // The voice row and phrase of the selected walker are left in info_window; a type beyond the
  // table uses row 0.
  info_window.speech_row = speech_voice_by_type[f.type < FIGURE_TYPE_COUNT ? f.type : 0];
  info_window.speech_phrase = static_cast<int8_t>(f.phrase);
  infoDrawFigureList();
  const building& b = infoBuilding(info_window.building_id);
  // The text depends on whether a road lies within reach of the plot, tested with a distance of 2.
  const int32_t item = mapHasRoadWithin(b.x, b.y, 1, 2) ? 1 : 2;
  infoTextWrapped(128, item, X() + 32, Y() + 16 * info_window.height_blocks - 113, INFO_WRAP_WIDTH,
                  FONT_SMALL_PLAIN);
}
