// info_figure.cpp: the walkers listed by the information window: their small portraits cut
// out of the live city, the portrait row, the picked walker's details by figure type, and the
// picking.
#include <cstring>
#include <iterator>

#include "engine/gfx.h"
#include "engine/sys_settings.h"
#include "figures/fig.h"
#include "figures/form.h"
#include "figures/speech.h"
#include "info/info.h"
#include "info/info_local.h"
#include "map/bld.h"
#include "map/map.h"
#include "sim/emp.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "ui/side.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "view/view.h"

// ============================================================================
// Tables
// ============================================================================

constexpr int32_t PORTRAIT_SIDE = 48;     // pixels of a small portrait
// A portrait takes 48 x 48 pixels of 2 bytes, 4608 bytes, and leaves 392 unused. A side above 50
// would need more than 5000 and make neighbouring slots overlap.
constexpr int32_t PORTRAIT_STRIDE = 5000; // bytes between two portraits in the screen copy buffer
constexpr int32_t PORTRAIT_GROUP = 190;   // the large portraits: the v-th image of the group

// The large portrait of each figure type, counted from 1 (the enemies take theirs by their army).
static const uint8_t figure_portrait_images[FIGURE_TYPE_COUNT] = {
    8,  13, 13, 9,  4,  13, 8,  16, 7,  4,  // 0..9
    18, 42, 26, 41, 8,  1,  33, 10, 11, 25, // 10..19
    8,  25, 15, 15, 15, 60, 12, 14, 5,  52, // 20..29
    52, 2,  3,  6,  6,  13, 8,  8,  17, 12, // 30..39
    58, 21, 50, 8,  8,  8,  28, 30, 23, 8,  // 40..49
    8,  8,  34, 39, 33, 43, 27, 48, 63, 8,  // 50..59
    8,  8,  8,  8,  53, 8,  38, 62, 54, 55, // 60..69
    56, 8,  8,  8,  8,  8,  8,  8,  8,  8,  // 70..79
};
static_assert(std::size(figure_portrait_images) == FIGURE_TYPE_COUNT);

// An enemy soldier's portrait by its type and its army's enemy kind.
static int32_t infoEnemyPortrait(const figure& f) {
  // One figure type serves armies of several kinds, so the type alone does not settle the
  // portrait: a clubman of kind 6 gets 47. Pairs not listed fall back to 8.
  const int32_t kind = infoFormation(f.formation).enemy_kind;
  switch (f.type) {
  case FIGURE_ENEMY_SPEAR_THROWER:
    return kind == 5 ? 44 : kind == 6 ? 46 : kind == 7 ? 32 : kind == 8 ? 36 : 8;
  case FIGURE_ENEMY_CLUBMAN: return kind == 5 ? 45 : kind == 6 ? 47 : kind == 9 ? 29 : 8;
  case FIGURE_ENEMY_SWORDSMAN: return kind == 7 ? 31 : kind == 8 ? 37 : kind == 10 ? 22 : 8;
  case FIGURE_ENEMY_WARRIOR: return kind == 0 ? 21 : kind == 1 ? 20 : kind == 4 ? 35 : 8;
  case FIGURE_ENEMY_BLADESMAN: return kind == 2 ? 40 : kind == 3 ? 24 : 8;
  case FIGURE_ENEMY_JAVELIN_THROWER: return kind == 1 ? 20 : 8;
  default: return 8;
  }
}

// Turns an inventory slot, such as a market buyer's buy_item, into its resource. Slots outside 0
// to 7 give 0 instead of reading past the array.
int32_t infoInventoryResource(int32_t slot) {
  static const int32_t resources[8] = {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_MEAT,
                                       RESOURCE_WINE,  RESOURCE_OIL,        RESOURCE_FURNITURE, RESOURCE_POTTERY};
  return slot >= 0 && slot < 8 ? resources[slot] : 0;
}

// Click areas for the portrait row, relative to the window: button 2 spans x 146 to 196. They
// exist whatever the number of walkers, so infoSelectFigure rejects the unused ones. Their spacing
// of 60 has to match infoDrawFigureList.
const generic_button info_choice_buttons[INFO_FIGURES_MAX] = {
#define INFO_CHOICE(i)                                                                                            \
  {.x1 = 26 + 60 * (i), .y1 = 46, .x2 = 76 + 60 * (i), .y2 = 96, .on_left = infoSelectFigure,                    \
   .on_right = uiNoAction, .click_kind = BUTTON_CLICK_PRESS, .param1 = (i), .param2 = 0}
    INFO_CHOICE(0), INFO_CHOICE(1), INFO_CHOICE(2), INFO_CHOICE(3), INFO_CHOICE(4), INFO_CHOICE(5), INFO_CHOICE(6),
#undef INFO_CHOICE
};

// ============================================================================
// Portraits
// ============================================================================

static uint8_t* infoPortraitSlot(int32_t i) {
  // The whole slot must lie in the buffer: i = 6 needs 35000 bytes. Without a buffer, with too
  // small a one or with a bad index the result is nullptr, and the callers skip that portrait's
  // pixels.
  const size_t end = (size_t)PORTRAIT_STRIDE * (size_t)(i + 1);
  if (!screen_copy_buffer || i < 0 || i >= INFO_FIGURES_MAX || screen_copy_buffer_bytes < end)
    return nullptr;
  return screen_copy_buffer + (size_t)PORTRAIT_STRIDE * (size_t)i;
}

// Copies the 48 x 48 block at (x, y), moved onto the screen where it overhangs, into or out of
// the portrait slot.
static void infoPortraitBlock(uint8_t* slot, int32_t x, int32_t y, int save) {
  // The far edges are handled first and 0 last, so the start never gets negative, even on a screen
  // smaller than the block. On a screen 1024 wide, x = 1000 becomes 976.
  if (x > screen_width - PORTRAIT_SIDE)
    x = screen_width - PORTRAIT_SIDE;
  if (y > screen_height - PORTRAIT_SIDE)
    y = screen_height - PORTRAIT_SIDE;
  draw_x = x < 0 ? 0 : x;
  draw_y = y < 0 ? 0 : y;
  // The width is passed in units of four pixels, here 12, the height in rows.
  draw_width = PORTRAIT_SIDE / 4;
  draw_height = PORTRAIT_SIDE;
  // Bytes in one row of the portrait. The pitch less these 96 is the distance from the end of one
  // row in the back buffer to the start of the next.
  const int32_t row = PORTRAIT_SIDE * 2;
  if (save)
    gfxSaveRect(slot, back_buffer_pitch - row, 0);
  else
    gfxRestoreRect(slot, back_buffer_pitch - row, 0);
}

// Borrows the main view: camera and layout are changed for the close-up and put back afterwards.
// An early return in between would leave the player's view moved.
void infoRenderPortrait(int32_t grid_offset, int32_t figure_id) {
  const int32_t camera_x = map_view.camera_x, camera_y = map_view.camera_y;
  // The lookup leaves the tile's position in map_query_x and map_query_y. The camera starts 2
  // columns and 6 rows before it, which keeps the tile away from the corner, and is then clamped.
  if (viewFindGridOffset(grid_offset)) {
    map_view.camera_x = map_query_x - 2;
    map_view.camera_y = map_query_y - 6;
    viewClampCamera();
    viewLayoutPortrait();
    viewDrawCityCloseUp(map_view.camera_x, map_view.camera_y, map_view.map_start, figure_id);
  }
  map_view.camera_x = camera_x;
  map_view.camera_y = camera_y;
  if (sidebar_collapsed == 1)
    viewLayoutSidebarCollapsed();
  else
    viewLayoutSidebarExpanded();
}

void infoRenderPortraits() {
  if (info_window.figure_count <= 0)
    return;
  for (int32_t i = 0; i < info_window.figure_count && i < INFO_FIGURES_MAX; i++) {
    uint8_t* slot = infoPortraitSlot(i);
    if (!slot)
      continue;
    // Clears the pixels of an earlier window, so a walker that is not found leaves an empty
    // portrait and not somebody else's.
    std::memset(slot, 0, PORTRAIT_STRIDE);
    const int32_t id = info_window.figure_ids[i];
    // Both still at -1 after the close-up means that the walker was not drawn. A single negative
    // coordinate is accepted, because infoPortraitBlock moves the block onto the screen.
    portrait_figure_x = portrait_figure_y = -1;
    infoRenderPortrait(infoFigure(id).grid_offset, id);
    if (portrait_figure_x >= 0 || portrait_figure_y >= 0)
      infoPortraitBlock(slot, portrait_figure_x, portrait_figure_y, 1);
  }
  // The close-ups went through the same back buffer, so the normal view has to be drawn over them.
  viewDrawCityAtCamera();
}

// ============================================================================
// The portrait row
// ============================================================================

static int32_t X() { return info_window.x; }
static int32_t Y() { return info_window.y; }

// Gives 0 for a selection outside the array; it does not compare with figure_count.
static int32_t infoSelectedId() {
  const int32_t sel = info_window.selected_figure;
  return sel >= 0 && sel < INFO_FIGURES_MAX ? info_window.figure_ids[sel] : 0;
}

void infoDrawFigureList() {
  infoInnerPanel(X() + 16, Y() + 40, 27, 12);
  if (info_window.figure_count > 0) {
    for (int32_t i = 0; i < info_window.figure_count && i < INFO_FIGURES_MAX; i++) {
      // The frame of 52 holds the 48 pixel portrait placed 2 pixels in, so 2 pixels stay free on
      // each side.
      uiDrawButtonBorder(X() + 25 + 60 * i, Y() + 45, 52, 52, i == info_window.selected_figure);
      if (uint8_t* slot = infoPortraitSlot(i))
        infoPortraitBlock(slot, X() + 27 + 60 * i, Y() + 47, 0);
    }
    infoDrawFigureDetails(infoSelectedId());
  } else {
    infoTextCentred(70, 0, X(), Y() + 120, INFO_BOX_WIDTH, FONT_SMALL_BOLD);
  }
  info_window.figure_list_shown = 1;
}

void infoSelectFigure() {
  if (button_param1 < 0 || button_param1 >= INFO_FIGURES_MAX || button_param1 >= info_window.figure_count)
    return;
  // Stored before the speech call, which takes no argument and so can learn of the picked walker
  // only from shared state.
  info_window.selected_figure = button_param1;
  speechPlayForFigure();
  full_redraw = 1;
}

// ============================================================================
// Details
// ============================================================================

static void infoPortraitAndName(const figure& f, int32_t v) {
  // v counts from 1 as in the table, the group's images from 0.
  infoGroupImage(PORTRAIT_GROUP, v - 1, X() + 28, Y() + 112);
  infoText(65, f.name, X() + 90, Y() + 108, FONT_LARGE_TALL);
}

// The type name at (x + 92, y + 139); returns where the text ended.
static int32_t infoTypeName(const figure& f) {
  infoLineStart(X() + 92, Y() + 139, FONT_SMALL_BOLD);
  infoLineText(64, f.type);
  return infoLineX();
}

static void infoPhrase() {
  // Each voice takes 21 items, and voices start at 1: voice 1 phrase 0 is item 1, voice 2 phrase 0
  // is item 22. A negative phrase or a voice out of range draws nothing.
  const int32_t row = info_window.speech_row, p = info_window.speech_phrase;
  if (p < 0 || row < 1 || row >= SPEECH_VOICES)
    return;
  infoTextWrapped(130, 21 * row + p - 20, X() + 90, Y() + 160, 320, FONT_SMALL_BOLD);
}

static int32_t infoBuildingType(int32_t id) { return infoBuilding(id).type; }

static void infoCartDetails(const figure& f) {
  infoPortraitAndName(f, figure_portrait_images[f.type]);
  const int32_t end = infoTypeName(f);
  // A docker in its created state gets neither the cargo icon nor the route line, whatever its
  // fields hold.
  const int idle = f.action == FIGURE_ACTION_DOCKER_CREATED;
  if (!idle && f.resource != 0)
    infoResourceIcon(f.resource, end, Y() + 135);
  infoPhrase();
  if (f.agent_for == 0 || idle)
    return;
  infoLineStart(X() + 40, Y() + 200, FONT_SMALL_BOLD);
  // The direction decides which building is named first: agent_for for the listed actions,
  // target_building for all others.
  switch (f.action) {
  case 27:
  case 53:
  case 56:
  case 59:
  case 134:
  case 137:
  case 138:
    infoLineText(129, 16);
    infoLineText(41, infoBuildingType(f.agent_for));
    infoLineText(129, 14);
    infoLineText(41, infoBuildingType(f.target_building));
    break;
  default:
    infoLineText(129, 15);
    infoLineText(41, infoBuildingType(f.target_building));
    infoLineText(129, 14);
    infoLineText(41, infoBuildingType(f.agent_for));
    break;
  }
}

// A row of resource icons after a text at (x + 40, y + dy): with amounts (loads[r] > 0) or,
// without, every resource whose flag is set.
static void infoResourceRow(int32_t group, int32_t item, int32_t dy, const uint8_t* values, int amounts) {
  infoLineStart(X() + 40, Y() + dy, FONT_SMALL_BOLD);
  infoLineText(group, item);
  // x moves along the row, past the text, past each amount and 25 pixels for each icon. Resources
  // at 0 take no room.
  int32_t x = infoLineX();
  for (int32_t r = RESOURCE_WHEAT; r < RESOURCE_COUNT; r++) {
    if (values[r] == 0)
      continue;
    if (amounts) {
      infoLineStart(x, Y() + dy, FONT_SMALL_BOLD);
      infoLineNumber(values[r], '@', " ");
      x = infoLineX();
      infoResourceIcon(r, x, Y() + dy - 3);
    } else {
      infoResourceIcon(r, x, Y() + dy - 3);
    }
    x += 25;
  }
}

static void infoTraderDetails(const figure& shown) {
  const figure* t = &shown;
  // A donkey shows its caravan's data, so the leaders are followed: from a second donkey to the
  // first, then to the caravan. The limit of two steps also ends a circular chain.
  for (int32_t step = 0; step < 2 && t->type == FIGURE_TRADE_CARAVAN_DONKEY; step++)
    t = &infoFigure(t->leader);
  const int ship = t->type == FIGURE_TRADE_SHIP;
  // Stands in for a city index out of range, so the code below can read c without further tests;
  // no_trader does the same for the trader.
  static const empire_city no_city{};
  const empire_city& c = t->trade_city < EMPIRE_CITY_COUNT ? empire_cities[t->trade_city] : no_city;
  infoLineStart(X() + 40, Y() + 110, FONT_SMALL_BOLD);
  infoLineText(64, t->type);
  infoLineText(21, c.name_id);
  infoLineStart(X() + 40, Y() + 130, FONT_SMALL_BOLD);
  infoLineText(129, 1);
  infoLineCount(8, 10, ship ? TRADE_SHIP_LOADS : TRADE_LOADS_MAX);
  static const trader no_trader{};
  const trader& tr = t->trader < TRADER_COUNT ? traders[t->trader] : no_trader;
  const int traded = tr.imports != 0 || tr.exports != 0;
  int32_t k;
  if (ship) {
    k = t->action == 114 ? 6 : t->action == 112 ? 7 : t->action == 115 ? 8 : 9;
  } else {
    switch (t->action) {
    case 102: k = 10; break;
    case 103: k = traded ? 11 : 13; break;
    case 101: k = 12; break;
    default: k = 11; break;
    }
  }
  infoText(129, k, X() + 40, Y() + 150, FONT_SMALL_BOLD);
  // After a first trade the rows give amounts; before it they list what the city buys and sells,
  // where the values serve only as flags.
  if (traded) {
    infoResourceRow(129, 4, 170, tr.imported, 1);
    infoResourceRow(129, 5, 200, tr.exported, 1);
  } else {
    infoResourceRow(129, 2, 170, c.buys, 0);
    infoResourceRow(129, 3, 200, c.sells, 0);
  }
}

static void infoBuyerDetails(const figure& f) {
  infoPortraitAndName(f, figure_portrait_images[f.type]);
  infoTypeName(f);
  if (f.action == FIGURE_ACTION_BUYER_GOING || f.action == FIGURE_ACTION_BUYER_RETURNING) {
    // Continues the line that infoTypeName began, so no other line may be started in between.
    infoLineText(129, f.action == FIGURE_ACTION_BUYER_GOING ? 17 : 18);
    infoResourceIcon(infoInventoryResource(f.buy_item), infoLineX(), Y() + 135);
  }
  infoPhrase();
}

void infoDrawFigureDetails(int32_t figure_id) {
  uiDrawButtonBorder(X() + 24, Y() + 102, 416, 122, 0);
  const figure& f = infoFigure(figure_id);
  // The type indexes the portrait table, so a higher one leaves the frame empty.
  if (f.type >= FIGURE_TYPE_COUNT)
    return;
  switch (f.type) {
  case FIGURE_CART_PUSHER:
  case FIGURE_WAREHOUSEMAN:
  case FIGURE_DOCKER: infoCartDetails(f); break;
  case FIGURE_TRADE_CARAVAN:
  case FIGURE_TRADE_SHIP:
  case FIGURE_TRADE_CARAVAN_DONKEY: infoTraderDetails(f); break;
  case FIGURE_FISHING_BOAT:
  case FIGURE_WRECK:
  case FIGURE_SHEEP:
  case FIGURE_WOLF:
  case FIGURE_ZEBRA:
    infoGroupImage(PORTRAIT_GROUP, figure_portrait_images[f.type] - 1, X() + 28, Y() + 112);
    infoTypeName(f);
    break;
  case FIGURE_MARKET_BUYER: infoBuyerDetails(f); break;
  default:
    // Relies on the enemy types being numbered in one run: a type inserted between these two would
    // count as an enemy. Enemies get a text by the scenario's enemy set in place of type name and
    // phrase.
    if (f.type >= FIGURE_ENEMY_SPEAR_THROWER && f.type <= FIGURE_ENEMY_AXEMAN) {
      infoPortraitAndName(f, infoEnemyPortrait(f));
      infoText(37, scenario_active.enemy_set + 20, X() + 92, Y() + 149, FONT_SMALL_BOLD);
      break;
    }
    // Actions 74 and 75 override the table with portrait 19 for any type that reaches this branch.
    infoPortraitAndName(f, f.action == 74 || f.action == 75 ? 19 : figure_portrait_images[f.type]);
    infoTypeName(f);
    infoPhrase();
    break;
  }
}
