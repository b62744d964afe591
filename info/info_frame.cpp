// info_frame.cpp: what the information window does every frame: the buttons that follow the
// mouse, the routing of the mouse to the window's tables, the help and close buttons, and the
// special orders of granaries and warehouses.
#include "engine/sys.h"
#include "info/adv.h"
#include "info/info.h"
#include "info/info_local.h"
#include "map/bld.h"
#include "sim/city.h"
#include "sim/store.h"
#include "ui/help.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

// ============================================================================
// Button tables
// ============================================================================

constexpr int32_t INFO_ORDERS_BUTTONS_Y = 432; // the help and close buttons while the list is open
// Top of the emptying button, and also the origin against which infoHandleMouse tests
// storage_flag_button and storage_flag_buttons.
constexpr int32_t INFO_FLAG_BUTTON_Y = 436;    // the emptying button of the list
// Must stay at INFO_FLAG_BUTTON_Y - 22 (436 - 22 = 414), because the second box of
// storage_flag_buttons starts 22 above that origin. Changing one without the other parts the
// picture from its hit box.
constexpr int32_t INFO_TRADE_BUTTON_Y = 414;   // the trade-warehouse button above it
// infoDrawOrderRows puts the text of row i at 82 + 22 * i and its border 4 higher, so the first
// border also starts at 78.
constexpr int32_t INFO_ORDER_ROWS_Y = 78;      // the list's rows (hit boxes)

// Positions are relative to the origin from infoButtonsY; infoHandleMouse works out the same
// origin for itself in its two branches, so both must change together.
image_button info_window_buttons[2] = {
    {.x = 14, .y = 0, .width = 27, .height = 27, .type = IMAGE_BUTTON_CLICK, .image_group = 134, .image_offset = 0,
     .on_left = infoShowHelp, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0, .hover_countdown = 0,
     .param1 = 0, .param2 = 0},
    {.x = 424, .y = 3, .width = 24, .height = 24, .type = IMAGE_BUTTON_CLICK, .image_group = 134, .image_offset = 4,
     .on_left = infoCloseOrdersOrWindow, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
     .hover_countdown = 0, .param1 = 0, .param2 = 0},
};

// The origin is 40 above the foot of the box, so with y = -38 the button sits 78 above the foot.
// It is drawn and tested only when info_window.advisor_button is 1.
image_button info_advisor_button[1] = {
    {.x = 350, .y = -38, .width = 28, .height = 28, .type = IMAGE_BUTTON_CLICK, .image_group = 199, .image_offset = 9,
     .on_left = advOpen, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0, .hover_countdown = 0,
     .param1 = 4, .param2 = 0},
};

// Coordinates are relative to the origin passed with the table, which lets one record serve
// wherever the panel stands.
#define INFO_PRESS(x1_, y1_, x2_, y2_, handler, p1)                                                               \
  {.x1 = x1_, .y1 = y1_, .x2 = x2_, .y2 = y2_, .on_left = handler, .on_right = uiNoAction,                       \
   .click_kind = BUTTON_CLICK_PRESS, .param1 = p1, .param2 = 0}

// The 304 matches the drawn width, (width_blocks - 10) * 16, for a panel 29 blocks wide: 19 * 16 =
// 304.
const generic_button storage_orders_button[1] = {INFO_PRESS(0, 0, 304, 20, infoOpenOrders, 0)};
const generic_button storage_orders_button_2[1] = {INFO_PRESS(0, 0, 304, 20, infoOpenOrders, 0)};

// Row k covers 22 pixels and passes k + 1, which infoCycleGoodOrder turns back into an index. Row
// 3, for example, spans 66 to 88 below the origin and passes 4.
#define INFO_ORDER_ROW(k) INFO_PRESS(0, 22 * (k), 210, 22 * (k) + 22, infoCycleGoodOrder, (k) + 1)
const generic_button storage_order_buttons[INFO_ORDER_ROWS] = {
    INFO_ORDER_ROW(0),  INFO_ORDER_ROW(1),  INFO_ORDER_ROW(2),  INFO_ORDER_ROW(3), INFO_ORDER_ROW(4),
    INFO_ORDER_ROW(5),  INFO_ORDER_ROW(6),  INFO_ORDER_ROW(7),  INFO_ORDER_ROW(8), INFO_ORDER_ROW(9),
    INFO_ORDER_ROW(10), INFO_ORDER_ROW(11), INFO_ORDER_ROW(12), INFO_ORDER_ROW(13), INFO_ORDER_ROW(14),
};

// The granary's list has this single button; a warehouse uses the pair below, whose param1 tells
// infoStorageButton which one was pressed.
const generic_button storage_flag_button[1] = {INFO_PRESS(0, 0, 304, 20, infoToggleEmptying, 0)};
// Row 1 reaches down into row 0's box; row 0 is tested first, so row 1 answers above it only.
const generic_button storage_flag_buttons[2] = {
    INFO_PRESS(0, 0, 304, 20, infoStorageButton, 0),
    INFO_PRESS(0, -22, 304, 20, infoStorageButton, 1),
};

// ============================================================================
// The storage building shown
// ============================================================================

static int32_t infoShownType() { return infoBuilding(info_window.building_id).type; }

// The kind is tested first, so building_id is looked up only when the window shows a building.
static int infoIsStorageShown() {
  if (info_window.kind != INFO_KIND_BUILDING)
    return 0;
  const int32_t t = infoShownType();
  return t == BUILDING_GRANARY || t == BUILDING_WAREHOUSE;
}

// The orders slot of the building shown; null when it holds none.
static storage_setting* infoSetting() {
  // Slot 0 counts as no slot, and the upper bound keeps a bad id out of the array. Callers must
  // handle null: drawing then shows every good as accepted, and the handlers change nothing.
  const int32_t s = infoBuilding(info_window.building_id).storage_id;
  return s > 0 && s < STORAGE_SETTING_COUNT ? &storage_settings[s] : nullptr;
}

// The goods the orders list shows for the building shown, and how many.
static const int32_t* infoOrderList(int32_t* count) {
  // Any type other than a warehouse gets the food list. The count is passed on unchecked, so
  // callers bound it themselves or use infoOrderRows.
  if (infoShownType() == BUILDING_WAREHOUSE) {
    *count = trade_resource_count;
    return trade_resource_list;
  }
  *count = food_resource_count;
  return food_resource_list;
}

// Drawing and hit testing both take their row count from here, so they agree. A negative count
// becomes 0, and a long list is cut to INFO_ORDER_ROWS so that storage_order_buttons is not read
// past its end.
static int32_t infoOrderRows() {
  int32_t n = 0;
  infoOrderList(&n);
  return n < 0 ? 0 : n > INFO_ORDER_ROWS ? INFO_ORDER_ROWS : n;
}

// ============================================================================
// Drawing
// ============================================================================

void infoDrawOrdersBackground() {
  // The list stands at fixed heights and takes only x from the window; info_window.y is not used
  // while it is open.
  const int32_t x = info_window.x;
  const int warehouse = infoShownType() == BUILDING_WAREHOUSE;
  uiDrawPanel(x, 32, 29, 28);
  infoTextCentred(warehouse ? 99 : 98, warehouse ? 3 : 6, x, 42, INFO_BOX_WIDTH, FONT_LARGE_TIGHT);
  infoInnerPanel(x + 16, 74, 27, 21);
  // Stored for infoShowHelp, which reads the topic when the help button is pressed.
  info_window.help_topic = warehouse ? 4 : 3;
}

static void infoDrawOrderRows(int warehouse) {
  const int32_t x = info_window.x;
  int32_t n = 0;
  const int32_t* list = infoOrderList(&n);
  const storage_setting* s = infoSetting();
  const int32_t rows = infoOrderRows();
  for (int32_t i = 0; i < rows; i++) {
    const int32_t r = list[i];
    const int32_t yi = 82 + 22 * i;
    infoResourceIcon(r, x + 32, yi - 4);
    infoResourceIcon(r, x + 408, yi - 4);
    infoText(23, r, x + 72, yi, FONT_NORMAL_CREAM);
    // Rows report their hover in hovered_button2, counted from 1, so they do not light the
    // emptying and trade buttons, which use hovered_button.
    uiDrawButtonBorder(x + 180, yi - 4, 210, 22, hovered_button2 == i + 1);
    // Without a settings slot, or with a resource number outside 1 to RESOURCE_COUNT - 1, the row
    // shows as accepting and resource_state is not indexed.
    const int32_t state = s && r > 0 && r < RESOURCE_COUNT ? (int32_t)s->resource_state[r] : (int32_t)STORAGE_ACCEPT;
    if (state == STORAGE_REFUSE) {
      infoText(99, 8, x + 230, yi + 1, FONT_NORMAL_RED);
    } else if (state == STORAGE_GET) {
      infoGroupImage(134, 12, x + 186, yi - 1);
      infoText(99, warehouse ? 9 : 10, x + 230, yi + 1, FONT_NORMAL_CREAM);
    } else {
      infoText(99, 7, x + 230, yi + 1, FONT_NORMAL_CREAM);
    }
  }
}

// The buttons of a granary or warehouse: the orders button under the panel, or the list's
// emptying and trade-warehouse buttons and its rows.
static void infoDrawStorageButtons() {
  const int32_t x = info_window.x, y = info_window.y;
  // Sizes are counted in 16-pixel blocks. A panel 29 blocks wide gives w = 304, the width of the
  // hit boxes in the tables above.
  const int32_t w = (info_window.width_blocks - 10) * 16, bottom = y + 16 * info_window.height_blocks;
  const int warehouse = infoShownType() == BUILDING_WAREHOUSE;
  if (!info_window.orders_open) {
    // The same x + 80 and foot - 34 are used as the origin in infoHandleMouse; move both or the
    // press lands beside the picture.
    uiDrawButtonBorder(x + 80, bottom - 34, w, 20, hovered_button == 1);
    infoTextCentred(warehouse ? 99 : 98, warehouse ? 2 : 5, x + 80, bottom - 30, w, FONT_SMALL_PLAIN);
    return;
  }
  const storage_setting* s = infoSetting();
  // A building without a settings slot is shown as not emptying.
  const int emptying = s && s->empty_all;
  uiDrawButtonBorder(x + 80, INFO_FLAG_BUTTON_Y, w, 20, hovered_button == 1);
  if (warehouse) {
    if (emptying) {
      infoTextCentred(99, 5, x + 80, 440, w, FONT_SMALL_PLAIN);
      infoTextCentred(99, 6, x + 80, 458, w, FONT_SMALL_TOOLTIP);
    } else {
      infoTextCentred(99, 4, x + 80, 440, w, FONT_SMALL_PLAIN);
    }
    uiDrawButtonBorder(x + 80, INFO_TRADE_BUTTON_Y, w, 20, hovered_button == 2);
    // The city keeps one id for the trade warehouse, so at most one warehouse shows the text for
    // being it.
    const int trade = cityPlayed().first_warehouse_id == info_window.building_id;
    infoTextCentred(99, trade ? 11 : 12, x + 80, 418, w, FONT_SMALL_PLAIN);
  } else if (emptying) {
    infoTextCentred(98, 8, x + 80, 440, w, FONT_SMALL_PLAIN);
    infoTextCentred(98, 9, x + 80, 416, w, FONT_SMALL_PLAIN);
  } else {
    infoTextCentred(98, 7, x + 80, 440, w, FONT_SMALL_PLAIN);
  }
  infoDrawOrderRows(warehouse);
}

// The help and close buttons' origin: at the list's foot while it is open, else at the box's.
static int32_t infoButtonsY() {
  return info_window.orders_open ? INFO_ORDERS_BUTTONS_Y : info_window.y + 16 * info_window.height_blocks - 40;
}

// The legion's orders and the storage buttons are drawn here as well as the image buttons, because
// their borders depend on the hover that infoHandleMouse records.
void infoDrawForeground() {
  if (info_window.kind == INFO_KIND_LEGION)
    infoDrawLegionOrders(info_window.formation_id);
  else if (infoIsStorageShown())
    infoDrawStorageButtons();
  uiDrawImageButtons(info_window.x, infoButtonsY(), info_window_buttons, 2);
  if (info_window.advisor_button == 1)
    uiDrawImageButtons(info_window.x, info_window.y + 16 * info_window.height_blocks - 40, info_advisor_button, 1);
}

// ============================================================================
// Mouse
// ============================================================================

// Finds the hovered record of a table into *hovered, then lets it act; 1 when one acted.
static int infoButtons(int32_t x, int32_t y, const generic_button* table, int32_t count, int32_t* hovered) {
  *hovered = uiFindButton(x, y, table, count);
  return uiHandleButtons(x, y, table, count) != 0;
}

// Tests the tables in turn and mostly stops as soon as one has acted, since a handler may have
// switched the window or opened or closed the list. The hover numbers left behind, counted from 1
// with 0 for none, are what the drawing code uses to light borders.
void infoHandleMouse() {
  hovered_button = 0;
  // A right release leaves for the city at once, even with the list open, whereas the close button
  // shuts the list first.
  if (mouse_right_released) {
    window_id = WINDOW_CITY;
    full_redraw = 1;
    return;
  }
  const int32_t x = info_window.x, y = info_window.y, h = info_window.height_blocks;
  // With the list open, the rows and the two image buttons are tested at the list's fixed heights;
  // otherwise the origin follows the foot of the box.
  if (info_window.orders_open) {
    if (infoButtons(x + 180, INFO_ORDER_ROWS_Y, storage_order_buttons, infoOrderRows(), &hovered_button2))
      return;
    if (uiHandleImageButtons(x, INFO_ORDERS_BUTTONS_Y, info_window_buttons, 2)) {
      redraw = 1;
      return;
    }
  } else {
    const int32_t by = y + 16 * h - 40;
    if (uiHandleImageButtons(x, by, info_window_buttons, 2)) {
      redraw = 1;
      return;
    }
    if (info_window.advisor_button == 1 && uiHandleImageButtons(x, by, info_advisor_button, 1))
      redraw = 1;
  }
  if (info_window.kind == INFO_KIND_NONE)
    return;
  if (info_window.kind == INFO_KIND_LEGION) {
    // All five boxes are tested, even those the order level does not offer; infoDrawLegionOrders
    // clears the hover of those.
    if (infoButtons(x, y, legion_formation_buttons, 5, &hovered_button))
      return;
    // Centres the 18-block (288-pixel) return button. With 29 blocks, (29 - 18) * 16 / 2 = 88, the
    // offset infoDrawLegionOrders draws it at; 16 * (h - 3) is likewise its foot - 48.
    const int32_t rx = x + ((info_window.width_blocks - 18) * 16) / 2, ry = y + 16 * (h - 3);
    if (infoButtons(rx, ry, legion_return_button, 1, &hovered_button2))
      return;
  }
  if (info_window.figure_list_shown == 1 &&
      infoButtons(x, y, info_choice_buttons, info_window.figure_count, &hovered_button))
    return;
  if (!infoIsStorageShown())
    return;
  // A granary has no trade button, so its open list tests one box where a warehouse tests two.
  if (infoShownType() == BUILDING_GRANARY) {
    if (info_window.orders_open)
      infoButtons(x + 80, INFO_FLAG_BUTTON_Y, storage_flag_button, 1, &hovered_button);
    else
      infoButtons(x + 80, y + 16 * h - 34, storage_orders_button, 1, &hovered_button);
  } else if (info_window.orders_open) {
    infoButtons(x + 80, INFO_FLAG_BUTTON_Y, storage_flag_buttons, 2, &hovered_button);
  } else {
    infoButtons(x + 80, y + 16 * h - 34, storage_orders_button_2, 1, &hovered_button);
  }
}

// ============================================================================
// Handlers
// ============================================================================

void infoOpenOrders() {
  info_window.orders_open = 1;
  full_redraw = 1;
}

// Works on the storage_setting entry itself, so the new order holds at once and the full redraw
// shows it.
void infoCycleGoodOrder() {
  full_redraw = 1;
  storage_setting* s = infoSetting();
  int32_t n = 0;
  const int32_t* list = infoOrderList(&n);
  const int32_t k = button_param1 - 1;
  // param1 counts from 1, so 0 gives k = -1 and is refused. The index is checked against the
  // list's own length as well as the number of rows.
  if (!s || k < 0 || k >= n || k >= INFO_ORDER_ROWS)
    return;
  const int32_t r = list[k];
  if (r < 1 || r >= RESOURCE_COUNT)
    return;
  uint8_t& state = s->resource_state[r];
  // Goes round accept, refuse, get and back to accept; any other stored value also becomes accept.
  state = state == STORAGE_ACCEPT ? STORAGE_REFUSE : state == STORAGE_REFUSE ? STORAGE_GET : STORAGE_ACCEPT;
}

void infoToggleEmptying() {
  full_redraw = 1;
  if (storage_setting* s = infoSetting())
    s->empty_all = s->empty_all ? 0 : 1;
}

// param1 1 names this building the trade warehouse, replacing whichever held the role; pressing it
// again changes nothing. Any other value switches emptying.
void infoStorageButton() {
  full_redraw = 1;
  if (button_param1 == 1) {
    cityPlayed().first_warehouse_id = info_window.building_id;
    return;
  }
  if (storage_setting* s = infoSetting())
    s->empty_all = s->empty_all ? 0 : 1;
}

void infoShowHelp() {
  full_redraw = 1;
  // Topic 0 means the panel set none, and topic 10 is opened instead.
  helpOpenTopic(info_window.help_topic != 0 ? info_window.help_topic : 10, 0);
}

// Closes in two steps: the first press shuts the orders list and keeps the window, the next
// returns to the city.
void infoCloseOrdersOrWindow() {
  full_redraw = 1;
  if (info_window.orders_open)
    info_window.orders_open = 0;
  else
    window_id = WINDOW_CITY;
}
