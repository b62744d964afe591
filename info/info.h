// info.h: the building information window that a right click on the city opens: its state,
// the opening on a tile, its window routines and the panels by what the tile holds.
#pragma once

#include <cstdint>

#include "ui/ui_button.h"

constexpr int INFO_FIGURES_MAX = 7; // figures listed for the clicked tile

// ---- info_kind: the values of info_window.kind ----
enum info_kind : int32_t {
  INFO_KIND_NONE = 0,     // only before the first opening
  INFO_KIND_TERRAIN = 1,  // a tile without a building the window describes, with its walkers
  INFO_KIND_BUILDING = 2,
  INFO_KIND_LEGION = 4,   // a soldier or standard stood on or around the tile
};

// ---- info_terrain: the values of info_window.terrain_kind ----
enum info_terrain : int32_t {
  INFO_TERRAIN_TREES = 1,
  INFO_TERRAIN_ROCK = 2,
  INFO_TERRAIN_WATER = 3,
  INFO_TERRAIN_SHRUB = 4,
  INFO_TERRAIN_CRACK = 5,      // an earthquake crack
  INFO_TERRAIN_ROAD = 6,
  INFO_TERRAIN_AQUEDUCT = 7,
  INFO_TERRAIN_RUBBLE = 8,
  INFO_TERRAIN_WALL = 9,
  INFO_TERRAIN_CLEAR = 10,     // also a bridge piece over dry land
  INFO_TERRAIN_BRIDGE = 11,
  INFO_TERRAIN_GARDEN = 12,
  INFO_TERRAIN_PLAZA = 13,
  INFO_TERRAIN_ENTRY_FLAG = 14,
  INFO_TERRAIN_EXIT_FLAG = 15,
};

// What the open window shows. Filled afresh at every opening; nothing clears it when the window
// closes. The tooltips read its kind and building; the speech routines write the speech fields.
struct info_window_state {
  int32_t kind;               // info_kind
  int32_t terrain_kind;       // info_terrain, while kind is INFO_KIND_TERRAIN
  int32_t building_id;        // building shown, after parts were redirected to their main building
  int32_t formation_id;       // legion of a fort or of the soldier found
  int32_t legion_order_level; // 3 untrained legionaries, 4 trained legionaries, 5 other soldiers
  int32_t figure_ids[INFO_FIGURES_MAX]; // figures found on and around the tile, 0 past the count
  int32_t figure_count;       // entries used in figure_ids, 0..7
  int32_t selected_figure;    // index into figure_ids of the figure whose details show
  int32_t figure_list_shown;  // 1 once the portrait row was drawn: the portrait buttons answer
  int32_t x, y;               // screen position of the box's top-left corner
  int32_t width_blocks;       // box size in 16-pixel blocks (the width is always 29)
  int32_t height_blocks;
  int32_t help_topic;         // help topic of the panel on show, 0 none
  int32_t has_road_access;    // 1 when the building shown has a road next to it
  int32_t worker_percent;     // employees in percent of the workers the model asks for
  int32_t orders_open;        // 1 while the special-orders list of a granary or warehouse is open
  int32_t rubble_type;        // map_rubble_type of the tile
  int32_t aqueduct_water;     // map_aqueduct of the tile: nonzero while water flows
  int32_t terrain_bit_80;     // the tile's reservoir-range bit: 0 or 0x80
  int32_t warehouse_fullness; // storeWarehouseFullness of a warehouse: 0 not full, 1 full, 2 all used
  int32_t barracks_demand;    // nonzero while soldiers are wanted (barracks only)
  int32_t worst_neighbour;    // a house's panel: the building found lowering the area, 0 none
  int32_t speech_row;         // the voice of the figure played last
  int32_t speech_phrase;      // the phrase chosen or played last; -1 for a silent figure
  int32_t advisor_button;     // 1 while the panel offers the ratings-advisor button (the senate)
};
extern info_window_state info_window;
// 1 from an opening until the first panel draw that plays its sound; later redraws are silent.
extern int32_t info_sound_pending;

// ============================================================================
// Opening and the box (info.cpp)
// ============================================================================

// A right release over the city with no construction to cancel: classifies the tile under the
// mouse (map_view's over_ptr, over_x, over_y) and opens window 9 over it. 1 when it opened; 0
// off the map, in the editor, while warnings show (they are cleared) or when the tile names a
// freed building (back to the city).
int32_t infoOpenForTile();
// Height class 0..4 of the box for the current info_window (22, 16, 18, 19 or 14 blocks).
int32_t infoGetHeightClass();

// Window 9's routines (the window table names them).
void infoDrawBackground(); // the panel over the city (info_building.cpp)
void infoDrawForeground(); // the buttons that follow the mouse, every frame (info_frame.cpp)
void infoHandleMouse();    // info_frame.cpp

// ============================================================================
// The frame, the mouse and the special orders (info_frame.cpp)
// ============================================================================

constexpr int32_t INFO_ORDER_ROWS = 15; // rows of the special-orders list
extern image_button info_window_buttons[2];   // help, close
extern image_button info_advisor_button[1];   // the ratings advisor (senate panels)
extern const generic_button storage_orders_button[1];   // granary: opens the orders list
extern const generic_button storage_orders_button_2[1]; // warehouse: opens the orders list
extern const generic_button storage_order_buttons[INFO_ORDER_ROWS];
extern const generic_button storage_flag_button[1];     // granary: emptying
extern const generic_button storage_flag_buttons[2];    // warehouse: emptying, trade warehouse

// Button handlers; they read button_param1 and set full_redraw.
void infoOpenOrders();
void infoCycleGoodOrder();   // the row's good: accept, refuse, get, accept
void infoToggleEmptying();
void infoStorageButton();    // 1: the city's trade warehouse; 0: emptying
void infoShowHelp();         // the panel's help topic, topic 10 when it set none
void infoCloseOrdersOrWindow();

// ============================================================================
// Building panels (info_building.cpp)
// ============================================================================

// The workers line of the building shown, its top at y_line.
void infoDrawWorkers(int32_t y_line);

// ============================================================================
// House panel (info_house.cpp)
// ============================================================================

// The building within 6 tiles of the house shown that lowers its desirability most.
void infoFindWorstNeighbour();

// ============================================================================
// Figure portraits and details (info_figure.cpp)
// ============================================================================

extern const generic_button info_choice_buttons[INFO_FIGURES_MAX];
// The resource of a house's inventory slot 0..7; 0 for any other slot.
int32_t infoInventoryResource(int32_t slot);
void infoSelectFigure(); // a portrait button: its figure is selected and speaks

// ============================================================================
// Legion panel and orders (info_legion.cpp)
// ============================================================================

extern const generic_button legion_formation_buttons[5];
extern const generic_button legion_return_button[1];
void infoSetLegionFormation(); // button_param1 0..4
void infoLegionReturnToFort();

// ============================================================================
// What the panels draw, for tests
// ============================================================================

// One drawing step of a panel: a game text (group, item), a number or a count (value, with the
// count's group and item), an image (value = image number) or a box (value = width, item = height,
// both in blocks).
enum info_trace_kind : int32_t {
  INFO_TRACE_TEXT = 1,
  INFO_TRACE_NUMBER = 2,
  INFO_TRACE_COUNT = 3,
  INFO_TRACE_IMAGE = 4,
  INFO_TRACE_PANEL = 5,
};
struct info_trace_entry {
  int32_t kind;
  int32_t group;
  int32_t item;
  int32_t value;
  int32_t x, y;
  int32_t font; // texts, numbers and counts: the font offset
  int32_t mode; // texts: 0 at a point, 1 centred in value pixels, 2 wrapped within value pixels
};
// Called with every drawing step of the window while set; null in the game.
extern void (*info_trace)(const info_trace_entry& entry);
