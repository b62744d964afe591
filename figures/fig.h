// fig.h: the figure table (every walker, soldier, enemy, animal, boat, missile and marker on the
// map): the 128-byte record, the types and their properties, creation and deletion, the per-tile
// lists, names, the per-tick update, movement and routes, the weekly walker spawning and the
// services walkers give the buildings they pass.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The records are saved and loaded byte for byte as one block.
static_assert(std::endian::native == std::endian::little, "figure records are stored little-endian");

// ---- figure_state: the values of figure.state ----
enum figure_state : uint8_t {
  FIGURE_STATE_FREE = 0,   // slot free
  FIGURE_STATE_ALIVE = 1,  // in play
  FIGURE_STATE_REMOVE = 2, // deleted by figUpdateAll right after its own handler has run
};

// ---- figure_type: the index of figure_handlers, figure_properties and the speech voices ----
enum figure_type : uint8_t {
  FIGURE_NONE = 0,
  FIGURE_IMMIGRANT = 1,
  FIGURE_EMIGRANT = 2,
  FIGURE_HOMELESS = 3,
  FIGURE_CART_PUSHER = 4,
  FIGURE_LABOR_SEEKER = 5,
  FIGURE_EXPLOSION = 6,
  FIGURE_TAX_COLLECTOR = 7,
  FIGURE_ENGINEER = 8,
  FIGURE_WAREHOUSEMAN = 9,
  FIGURE_PREFECT = 10,
  FIGURE_FORT_JAVELIN = 11,
  FIGURE_FORT_MOUNTED = 12,
  FIGURE_FORT_LEGIONARY = 13,
  FIGURE_FORT_STANDARD = 14,
  FIGURE_ACTOR = 15,
  FIGURE_GLADIATOR = 16,
  FIGURE_LION_TAMER = 17,
  FIGURE_CHARIOTEER = 18,
  FIGURE_TRADE_CARAVAN = 19,
  FIGURE_TRADE_SHIP = 20,
  FIGURE_TRADE_CARAVAN_DONKEY = 21,
  FIGURE_PROTESTER = 22,
  FIGURE_CRIMINAL = 23,
  FIGURE_RIOTER = 24,
  FIGURE_FISHING_BOAT = 25,
  FIGURE_MARKET_TRADER = 26,
  FIGURE_PRIEST = 27,
  FIGURE_SCHOOL_CHILD = 28,
  FIGURE_TEACHER = 29,
  FIGURE_LIBRARIAN = 30,
  FIGURE_BARBER = 31,
  FIGURE_BATHHOUSE_WORKER = 32,
  FIGURE_DOCTOR = 33,
  FIGURE_SURGEON = 34,
  FIGURE_WORKER = 35,
  FIGURE_MAP_FLAG = 36,
  FIGURE_FLOTSAM = 37,
  FIGURE_DOCKER = 38,
  FIGURE_MARKET_BUYER = 39,
  FIGURE_PATRICIAN = 40,
  FIGURE_NATIVE = 41,
  FIGURE_TOWER_SENTRY = 42,
  FIGURE_ENEMY_SPEAR_THROWER = 43, // 43..53: enemy soldiers of the invading armies
  FIGURE_ENEMY_CLUBMAN = 44,
  FIGURE_ENEMY_SWORDSMAN = 45,
  FIGURE_ENEMY_CAMEL = 46,
  FIGURE_ENEMY_ELEPHANT = 47,
  FIGURE_ENEMY_HORSEMAN = 48,
  FIGURE_ENEMY_WARRIOR = 49,
  FIGURE_ENEMY_BLADESMAN = 50,
  FIGURE_ENEMY_JAVELIN_THROWER = 51,
  FIGURE_ENEMY_HORSE_ARCHER = 52,
  FIGURE_ENEMY_AXEMAN = 53,
  FIGURE_REBEL_GLADIATOR = 54,
  FIGURE_IMPERIAL_JAVELIN = 55, // property rows and names only; never created
  FIGURE_IMPERIAL_MOUNTED = 56,
  FIGURE_IMPERIAL_LEGIONARY = 57,
  FIGURE_NATIVE_TRADER = 58,
  FIGURE_ARROW = 59,
  FIGURE_JAVELIN = 60,
  FIGURE_BOLT = 61,
  FIGURE_BALLISTA = 62,
  FIGURE_UNUSED_63 = 63,
  FIGURE_MISSIONARY = 64,
  FIGURE_SEAGULLS = 65,
  FIGURE_DELIVERY_BOY = 66,
  FIGURE_WRECK = 67,
  FIGURE_SHEEP = 68,
  FIGURE_WOLF = 69,
  FIGURE_ZEBRA = 70,
  FIGURE_SPEAR = 71,
  FIGURE_HIPPODROME_HORSE = 72,
  FIGURE_UNUSED_73 = 73, // 73..79 unused
  FIGURE_UNUSED_74 = 74,
  FIGURE_UNUSED_75 = 75,
  FIGURE_UNUSED_76 = 76,
  FIGURE_UNUSED_77 = 77,
  FIGURE_UNUSED_78 = 78,
  FIGURE_UNUSED_79 = 79,
};
constexpr int32_t FIGURE_TYPE_COUNT = 80;
constexpr int32_t FIGURE_ENEMY_FIRST = 43; // enemy soldiers 43..57 (the rebel 54 among them)
constexpr int32_t FIGURE_ENEMY_LAST = 57;

// ---- figure_action: the behaviour states that more than one module uses ----
enum figure_action : uint8_t {
  FIGURE_ACTION_NONE = 0,
  FIGURE_ACTION_CART_CREATED = 20,        // cart pushers leaving their producer
  FIGURE_ACTION_TAX_COLLECTOR_CREATED = 40,
  FIGURE_ACTION_WAREHOUSEMAN_CREATED = 50,
  FIGURE_ACTION_ENGINEER_CREATED = 60,
  FIGURE_ACTION_PREFECT_CREATED = 70,
  FIGURE_ACTION_SOLDIER_AT_FORT = 80,      // legion soldiers 80..89
  FIGURE_ACTION_SOLDIER_GOING_TO_FORT = 81,
  FIGURE_ACTION_SOLDIER_LEAVING = 82,      // walking back to the barracks to vanish
  FIGURE_ACTION_SOLDIER_GOING_TO_PLACE = 83,
  FIGURE_ACTION_SOLDIER_AT_STANDARD = 84,
  FIGURE_ACTION_SOLDIER_TO_ACADEMY = 85,
  FIGURE_ACTION_SOLDIER_MOPPING_UP = 86,
  FIGURE_ACTION_SOLDIER_TO_BATTLE = 87,    // leaving for a distant battle
  FIGURE_ACTION_SOLDIER_RETURNING = 88,    // home from a distant battle
  FIGURE_ACTION_SOLDIER_AWAY = 89,         // at a distant battle
  FIGURE_ACTION_ENTERTAINER_AT_PIT = 90,  // performers waiting at their pit
  FIGURE_ACTION_ENTERTAINER_ROAMING = 94, // performers roaming from their venue
  FIGURE_ACTION_ENTERTAINER_RETURNING = 95,
  FIGURE_ACTION_ROAMING = 125,            // the roaming core of the service walkers
  FIGURE_ACTION_RETURNING = 126,
  FIGURE_ACTION_DOCKER_CREATED = 132,
  FIGURE_ACTION_BUYER_GOING = 145,        // market buyers heading for their supplier
  FIGURE_ACTION_BUYER_RETURNING = 146,
  FIGURE_ACTION_RETREATING = 148,         // soldiers and enemies of a broken formation
  FIGURE_ACTION_DYING = 149,              // every type that can fight
  FIGURE_ACTION_FIGHTING = 150,
  FIGURE_ACTION_ENEMY_WAITING = 151,      // enemy soldiers 151..154: waiting for orders
  FIGURE_ACTION_ENEMY_IN_PLACE = 152,
  FIGURE_ACTION_ENEMY_ADVANCING = 153,
  FIGURE_ACTION_ENEMY_CHASING = 154,      // after legion soldiers
  FIGURE_ACTION_NATIVE_WAITING = 158,     // natives and rebel gladiators
  FIGURE_ACTION_NATIVE_ATTACKING = 159,
  FIGURE_ACTION_NATIVE_TRADER_CREATED = 162,
  FIGURE_ACTION_BALLISTA_READY = 180,
  FIGURE_ACTION_BOAT_AT_SHIPYARD = 190,
  FIGURE_ACTION_HORSE_RACING = 200,
};

// ---- figure_class: column class of figure_properties ----
enum figure_class : uint8_t {
  FIGURE_CLASS_NONE = 0,     // takes no part in fights
  FIGURE_CLASS_CITIZEN = 1,
  FIGURE_CLASS_ARMED = 2,    // the city's armed figures
  FIGURE_CLASS_HOSTILE = 3,  // enemies and wolves
  FIGURE_CLASS_CRIMINAL = 4,
  FIGURE_CLASS_NATIVE = 5,
  FIGURE_CLASS_ANIMAL = 6,
};

// ---- directions and movement results (figure.direction after a step routine) ----
constexpr uint8_t FIGURE_DIRECTION_ARRIVED = 8;   // the route is used up or the figure is at its destination
constexpr uint8_t FIGURE_DIRECTION_REROUTE = 9;   // the next tile cannot be entered; replace the route
constexpr uint8_t FIGURE_DIRECTION_LOST = 10;     // no route and not at the destination
constexpr uint8_t FIGURE_DIRECTION_ATTACKING = 11; // an enemy hitting the building, wall or gatehouse ahead

constexpr int32_t FIGURE_TILE_STEPS = 15; // fine steps across one tile

// ---- the figure record: 128 bytes, little-endian, saved raw ----
struct figure {
  uint8_t slot_retries;     // +0 soldiers: failed tries to reach their place, 0..168
  uint8_t frame;            // +1 animation frame
  uint8_t absolute_images;  // +2 1 = image is an absolute number of the enemy or native set
  uint8_t drift_toggle;     // +3 flotsam: moves on every other tick
  int16_t image;            // +4 image to draw, chosen every tick
  int16_t cart_image;       // +6 cart or load drawn with the figure, 0 none
  int16_t tile_next;        // +8 next figure in the same tile's list, 0 ends it
  uint8_t type;             // +10 figure_type
  uint8_t resource;         // +11 resource carried; markers, flotsam and horses: their sub-kind
  uint8_t draw_fine;        // +12 1 = drawn at its fine position
  uint8_t friendly;         // +13 1 for the city's side, 0 for invaders
  uint8_t state;            // +14 figure_state
  uint8_t ruler;            // +15 owner: the city record index
  uint8_t saved_action;     // +16 action resumed when a fight ends
  uint8_t direction;        // +17 step direction 0..7, or a movement result 8..11
  uint8_t last_direction;   // +18 last walking direction 0..7
  uint8_t facing;           // +19 toward an opponent or an attacked tile
  uint8_t x;                // +20 tile
  uint8_t y;                // +21
  uint8_t last_x;           // +22 tile before the last tile change
  uint8_t last_y;           // +23
  uint8_t missile_height;   // +24 missiles: drawing height
  uint8_t damage;           // +25 damage taken
  int16_t grid_offset;      // +26 grid offset of the tile; negative = off the map, in no tile list
  uint8_t dest_x;           // +28 destination tile
  uint8_t dest_y;           // +29
  int16_t dest_grid_offset; // +30 soldiers: destination grid offset
  uint8_t home_x;           // +32 creation tile
  uint8_t home_y;           // +33
  uint8_t slot_x;           // +34 soldiers: the place in the formation layout
  uint8_t slot_y;           // +35
  uint8_t reserved_24[2];   // +36 zero
  int16_t timer;            // +38 wait and progress counter of the behaviour
  uint8_t action;           // +40 figure_action: the state of the behaviour
  uint8_t tile_progress;    // +41 0..15 steps across the tile; lifetime of missiles and debris
  int16_t route_slot;       // +42 route slot owned, 0 none
  int16_t route_pos;        // +44 next step of the route; roamers count tiles walked here
  int16_t route_len;        // +46 steps of the route
  uint8_t indoor_ticks;     // +48 straight-line movers: 8 while over a building, then counted down
  uint8_t on_road;          // +49 1 on a road tile (set at every tile change)
  int16_t roam_max;         // +50 roamers: distance after which they turn home
  int16_t roam_done;        // +52 roamers: distance roamed so far
  uint8_t roam_started;     // +54 1 once the roamer reached its roaming start
  uint8_t roam_ticks;       // +55 roamers: tiles entered, mixed into the junction choice
  uint8_t roam_turn_mode;   // +56 2 turns clockwise, 254 counter-clockwise
  uint8_t roam_turn_count;  // +57 junctions before a new turn mode; 255 = choose at the next straight road
  int16_t fine_x;           // +58 position in fifteenths of a tile
  int16_t fine_y;           // +60
  int16_t line_to_x;        // +62 straight-line target in fifteenths
  int16_t line_to_y;        // +64
  int16_t line_dx;          // +66 straight line: steps left along x
  int16_t line_dy;          // +68 straight line: steps left along y
  int16_t line_err;         // +70 straight line: error term
  uint8_t line_axis;        // +72 straight line: major axis, 1 x, 2 y
  uint8_t steps_per_tick;   // +73 straight-line movers: steps per tick
  int16_t agent_for;        // +74 building that sent the figure; a missile's launcher figure
  int16_t immigrant_to;     // +76 immigrants and homeless: the house they are bound for
  int16_t target_building;  // +78 building the figure heads for
  int16_t formation;        // +80 formation of a soldier, enemy, herd animal or standard
  uint8_t formation_slot;   // +82 place index in the formation layout
  uint8_t seeking_slot;     // +83 soldiers: 1 while the soldier belongs at its fort
  uint8_t people;           // +84 people carried by migrants; loads carried by carts
  uint8_t ghost;            // +85 1 = not drawn by the ordinary figure pass
  uint8_t service_peak;     // +86 value reported by the last service pass
  uint8_t reserved_57;      // +87 zero
  int16_t leader;           // +88 figure this one follows
  uint8_t attack_frame;     // +90 attack animation counter
  uint8_t reload;           // +91 general countdown: missile reload, search delays
  int8_t cart_dx;           // +92 pixel offset of the cart image
  int8_t cart_dy;           // +93
  uint8_t trade_city;       // +94 traders: empire_city index, 0 none
  uint8_t loads_sold;       // +95 traders
  int16_t name;             // +96 entry of the game text's group 65, 0 none
  uint8_t route_mode;       // +98 land route kind for figRouteFind
  uint8_t loads_bought;     // +99 traders: loads bought; carts: loads carried
  uint8_t water_mode;       // +100 0 land, 1 boat, 2 flotsam
  uint8_t climb_ticks;      // +101 bridge crossing countdown
  uint8_t height;           // +102 drawing height above the ground
  uint8_t height_goal;      // +103 height being climbed to
  uint8_t buy_item;         // +104 market buyers: what is fetched; warehousemen: the good fetched
  uint8_t ship_idle;        // +105 moored ships: ticks without a working docker
  uint8_t speech_cycle;     // +106 speech rotation counter
  uint8_t phrase;           // +107 chosen speech phrase 0..19, 255 silent
  uint8_t speech_count;     // +108 second speech rotation counter
  uint8_t trader;           // +109 traders record id
  uint8_t search_timer;     // +110 delay between searches for enemies
  uint8_t reserved_6f;      // +111 zero
  int16_t target_figure;    // +112 figure being chased or shot at
  int16_t targeted_by;      // +114 figure chasing this one; kept consistent by figUpdateAll
  int16_t serial;           // +116 creation number (wraps at 16 bits)
  int16_t target_serial;    // +118 serial of target_figure when it was chosen
  uint8_t tile_index;       // +120 figures ahead of this one in its tile's list, at most 20
  uint8_t foe_count;        // +121 melee opponents 0..2
  int16_t foe1;             // +122
  int16_t foe2;             // +124
  int16_t foe;              // +126 current melee opponent
};
static_assert(sizeof(figure) == 128);

constexpr int32_t FIGURE_COUNT = 1000; // record 0 is never handed out (line-of-sight scratch); ids 1..999
constexpr int32_t FIGURE_BLOCK_SIZE = FIGURE_COUNT * (int32_t)sizeof(figure); // 128,000 bytes saved
extern figure figures[FIGURE_COUNT];

// 1 when id names a record of the table (1..999).
inline int figIdValid(int32_t id) { return id > 0 && id < FIGURE_COUNT; }

// ---- figure_properties: one row per figure type ----
struct figure_properties_row {
  uint8_t figure_class;    // figure_class
  uint8_t max_damage;
  uint8_t attack;
  uint8_t defence;
  uint8_t missile_defence;
  uint8_t missile_attack;
  uint8_t range;           // read by nothing: callers use their own ranges
  uint8_t reload;
  uint8_t reserved[2];     // zero
};
static_assert(sizeof(figure_properties_row) == 10);
extern const figure_properties_row figure_properties[FIGURE_TYPE_COUNT];

// A behaviour handler: runs one tick of the figure in current_figure.
using figure_handler = void (*)();
struct figure_handler_row {
  uint8_t type;           // figure_type of the row
  const char* name;       // the handler's name, for tests and the debug panel
  figure_handler handler;
};
extern const figure_handler_row figure_handlers[FIGURE_TYPE_COUNT];

// ============================================================================
// The table, the update, the tile lists and the names (fig.cpp)
// ============================================================================

constexpr int32_t FIGURE_NAME_COUNTERS = 21; // one per name block (19 used); saved with the game

extern int32_t current_figure; // the figure whose handler runs
extern int32_t Figs;           // handlers run in the current tick (the debug panel's " Figs")
extern int32_t figure_serial;  // creation counter 0..INT32_MAX, wrapping; saved with the game
extern int32_t figures_ever;   // highest id handed out since the table was cleared; not saved
extern int32_t name_counters[FIGURE_NAME_COUNTERS];

// The records in use by id: bit id of figure_live_bits is set while figures[id].state is not
// free (record 0 never). figCreate, figDelete, figClearAll and figReadBlock keep it, so that a
// creation finds the lowest free slot in 16 words instead of walking the records in use; code
// that writes records' states directly (a test's fixture) calls figLiveRebuild afterwards.
constexpr int32_t FIGURE_LIVE_WORDS = (FIGURE_COUNT + 63) / 64;
extern uint64_t figure_live_bits[FIGURE_LIVE_WORDS];
void figLiveRebuild(); // the bits again from the records' states

// Once per tick after the city simulation: clears the per-tick counts of the played city, then
// runs every figure's handler in id order and deletes those left in state 2. Figures created
// during the pass in higher slots run in the same pass.
void figUpdateAll();
// The lowest free slot as a new figure of the type at map tile (x, y) with the direction. A tile
// outside the playable block gives a figure off the map (negative grid offset, in no tile list).
// Returns the id, or 0 when all 999 slots are in use. The caller sets the action and the rest.
int32_t figCreate(int32_t ruler, int32_t type, int32_t x, int32_t y, int32_t direction);
// Unlinks the figure from its building, trade city, house, route slot and tile list and frees
// the record at once. Links of other records are cleared only where they name this figure.
void figDelete(int32_t id);
// Zeroes all 1000 records and figures_ever (new game), and the lost ship's and boats' message
// state. The tile grid and the routes are cleared by their owners.
void figClearAll();
// 1 once a ship that could not reach its dock was reported; a ship mooring clears it, and so
// does figClearAll.
extern int32_t ship_lost_reported;
// Sea god's wrath: every trade ship and fishing boat becomes a wreck; their dock or wharf is
// freed.
void figSinkShips();
// 1 when the figure's target_figure still names the same live figure, not dying.
int figTargetValid(int32_t id);
// The formation of the first legion soldier or standard (types 11..14) on the tile, 0 none.
int32_t figSoldierFormationAt(int32_t grid_offset);

// Tile lists: map_figure_id holds each tile's first figure and figure.tile_next the next.
// Figures off the map (negative grid offset) are never listed.
void figTileAdd(int32_t id);           // appended at the end; tile_index = figures ahead, at most 20
void figTileRemove(int32_t id);        // nothing when it is not in the list
void figTileRecountIndex(int32_t id);  // tile_index again from its place in the list
int32_t figTileCount(int32_t grid_offset); // members of the tile's list (a bounded walk)

// Names: entries of the game text's group 65.
void figNamesInit();           // new game: every counter random_7bit & 15, one random step before each
void figAssignName(int32_t id); // by the type (and an enemy's formation); called by figCreate
// Name counter n holds 0..figNameCounterEnd(n) - 1 (0 for a counter that does not exist).
int32_t figNameCounterEnd(int32_t counter);

// ============================================================================
// The saved block (fig_block.cpp)
// ============================================================================

// Writes the 1000 records as the 128,000-byte block of a saved game.
void figWriteBlock(uint8_t* out);
// Checks a block read from a file: its size, every type below 80, every state 0..2, and every
// index field (route slot, trader, trade city, formation, building ids, figure links, grid
// offset, tile list link) in range; record 0 and free records must be all zero. 1 when it may be
// used, 0 after one log line naming the first bad record and field.
int figCheckBlock(const uint8_t* data, size_t size);
// figCheckBlock, then the records replace the table (free records are zeroed). 0, with the
// table untouched, when the check fails.
int figReadBlock(const uint8_t* data, size_t size);
// Clears map_figure_id and every tile_next and puts each figure on the map into its tile's list
// again, in id order (for a grid whose list heads do not match the records).
void figRebuildTileLists();

// ============================================================================
// Movement and routes (fig_move.cpp)
// ============================================================================

constexpr int32_t ROUTE_SLOT_COUNT = 600; // slots 1..599 used; slot 0 never
constexpr int32_t ROUTE_SLOT_STEPS = 500; // directions a slot's row holds (paths hold at most 499)
extern int16_t route_owners[ROUTE_SLOT_COUNT];                        // figure owning slot s, 0 free
extern uint8_t route_directions[ROUTE_SLOT_COUNT][ROUTE_SLOT_STEPS]; // directions 0..7 in walking order

extern int32_t roam_start_walk; // 1 while figRoamStep walks a figure to its roaming start

// Tile steps (dx, dy) by direction 0..7: N, NE, E, SE, S, SW, W, NW.
inline constexpr int8_t figure_step_dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int8_t figure_step_dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// The fine steps (dx, dy) by direction 0..7 as pairs of the records' fine_x, fine_y type: the
// compiler adds a pair to the two adjacent fields in one go.
inline constexpr int16_t figure_step_fine[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// One fine step in figure.direction, with the bridge height (figMoveFine).
inline void figMoveFineStep(figure& f) {
  if (f.direction < 8) {
    const int16_t(&step)[2] = figure_step_fine[f.direction];
    f.fine_x = static_cast<int16_t>(f.fine_x + step[0]);
    f.fine_y = static_cast<int16_t>(f.fine_y + step[1]);
  }
  // climb_ticks and height are adjacent bytes: one 16-bit read tests both.
  uint16_t climb_and_height;
  static_assert(offsetof(figure, height) == offsetof(figure, climb_ticks) + 1);
  std::memcpy(&climb_and_height, &f.climb_ticks, sizeof(climb_and_height));
  if (climb_and_height == 0)
    return; // on the ground and off any bridge, as nearly every walker is
  if (f.climb_ticks > 0) {
    f.climb_ticks -= 1;
    if (f.climb_ticks == 0) {
      f.ghost = 0;
    } else {
      f.ghost = 1; // the city view's second pass draws it on the bridge
      if (f.height < f.height_goal)
        f.height += 1;
      else if (f.height > f.height_goal)
        f.height -= 1;
    }
  } else if (f.height > 0) {
    f.height -= 1;
  }
}

// One or two fine steps (steps 1 or 2) that stay within the tile, as the walking loops take them.
inline void figMoveWithinTile(figure& f, int32_t steps) {
  f.tile_progress += 1;
  figMoveFineStep(f);
  if (steps == 2) {
    f.tile_progress += 1;
    figMoveFineStep(f);
  }
}

// figWalkStep's and figRoamStep's work from the step that reaches a tile corner on.
void figWalkSteps(int32_t id, int32_t steps);
void figRoamSteps(int32_t id, int32_t steps);

// Walks along the figure's route, finding one first when it has none: steps fine steps, deciding
// at every tile corner (service pass, next direction, next tile check). Afterwards
// figure.direction holds the direction or a movement result 8..11. A service pass that asks to
// stop (a rioter's fire) ends the walk at that corner.
// Fast path: on most ticks a walker of one or two steps a tick only moves on within its tile
// (fourteen of every fifteen at one step), which needs no call.
inline void figWalkStep(int32_t id, int32_t steps) {
  figure& f = figures[id];
  if ((steps == 1 || steps == 2) && f.tile_progress + steps < FIGURE_TILE_STEPS) {
    figMoveWithinTile(f, steps);
    roam_start_walk = 0;
    return;
  }
  figWalkSteps(id, steps);
}
// The route from the figure's tile to its destination into the lowest free slot; none when no
// slot is free or no path exists. Called by figWalkStep.
void figRouteFind(int32_t id);
// Releases the figure's slot (route_pos and route_len keep their values).
void figRouteFree(int32_t id);
void figRoutesClear();             // zeroes both route arrays (new game)
void figRoutesValidate();          // after a load: frees slots whose owner is gone or holds another slot
int32_t figRoutesCountFree();      // free slots among 1..599
// The next direction of the route (or a result 8 or 10) into figure.direction.
void figRouteNextDirection(int32_t id);
// Whether the tile in figure.direction may be entered; 9 or 11 into figure.direction when not.
void figCheckNextTile(int32_t id);
// Moves the figure one tile in figure.direction and refreshes its tile fields and lists.
void figEnterNextTile(int32_t id);
// One fine step in figure.direction, with the bridge height.
void figMoveFine(int32_t id);

// Points a new roaming walker at a road tile 8 tiles off its building, in the building's next
// roaming direction (north, east, south, west in turn).
void figRoamStart(int32_t id);
// The roaming move: to the roaming start first, then along the roads by the turn rules.
// Fast path: a roamer of one or two steps a tick that stays within its tile only moves on. On
// its way to the roaming start that is figWalkStep's fast path, after which a direction (no
// movement result) leaves it on its way.
inline void figRoamStep(int32_t id, int32_t steps) {
  figure& f = figures[id];
  if ((steps == 1 || steps == 2) && f.tile_progress + steps < FIGURE_TILE_STEPS &&
      (f.roam_started || f.direction < 8)) {
    figMoveWithinTile(f, steps);
    if (!f.roam_started)
      roam_start_walk = 0;
    return;
  }
  figRoamSteps(id, steps);
}
// Chooses the roaming walker's turn mode by the road nearest the way to its destination.
void figRoamChooseTurn(int32_t id);
// figFollowStep's work from the step that reaches a tile corner on.
void figFollowSteps(int32_t id, int32_t leader, int32_t steps);
// Walks in the footsteps of the leader.
// Fast path: one step that stays within the tile only moves on (hidden while at home), without
// a call.
inline void figFollowStep(int32_t id, int32_t leader, int32_t steps) {
  figure& f = figures[id];
  if (steps == 1 && figIdValid(leader) && f.tile_progress + 1 < FIGURE_TILE_STEPS) {
    if (f.x == f.home_x && f.y == f.home_y)
      f.ghost = 1;
    f.tile_progress += 1;
    figMoveFineStep(f);
    return;
  }
  figFollowSteps(id, leader, steps);
}
// Moves toward the end of the current tile without changing tile.
void figAdvanceInTile(int32_t id, int32_t steps);

// ============================================================================
// Straight lines, sight, debris and missiles (fig_line.cpp)
// ============================================================================

// A straight line between two fine positions (fifteenths of a tile), direction in 16 steps
// (missile images) or 8.
void figLineInit(int32_t id, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t sixteen_directions);
// Moves along the line; 1 when its end is reached. The tile follows the fine position, clamped
// to the playable block.
int figLineMove(int32_t id, int32_t steps);
// 1 when nothing blocks the line between two tiles (trees, walls, gatehouses, large buildings).
int figLineOfSight(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The debris burst of a building of footprint size 1..5 whose top-left tile is (x, y).
void figCreateExplosion(int32_t x, int32_t y, int32_t size);
// A missile of the type from tile (x, y) toward the target tile; its id, or 0 when the table is full.
int32_t figLaunchMissile(int32_t launcher, int32_t x, int32_t y, int32_t target_x, int32_t target_y, int32_t type);
// The behaviour of FIGURE_EXPLOSION.
void figExplosionAct();

// ============================================================================
// Walker spawning by building (fig_spawn.cpp)
// ============================================================================

extern int32_t patrician_sent;           // 1 once a patrician left a house in the current pass
extern int32_t sentry_request_countdown; // 2 after a tower lost its sentry; counted down each pass

// The weekly pass (tick 31): every building sends its walkers at the rate its staffing sets.
void figSpawnBuildingWalkers();
// 1 when building.agent names a figure in use of type_a or type_b that works for the building;
// otherwise the stale link is cleared and 0 is returned.
int figBuildingHasWalker(int32_t building_id, int32_t type_a, int32_t type_b);
// Keeps or sends the building's labour seeker from the road tile in map_query_x, map_query_y.
void figSpawnLaborSeeker(int32_t building_id);
// Staffing of a building in percent of the workers its model asks for; 0 when it asks for none.
int32_t figBuildingStaffing(int32_t building_id);
// Redraw the footprint in the image of its state (working or not; the desirability around).
void figUpdateBathsImage(int32_t building_id);
void figUpdateMarketImage(int32_t building_id);
void figUpdateSenateImage(int32_t building_id);
// The rows of the spawning table (one per building type, for the table's tests): the count, and
// row i's building type and spawner name.
int32_t figSpawnRowCount();
int32_t figSpawnRowType(int32_t i);
const char* figSpawnRowName(int32_t i);
// The venue an entertainer from (x, y) should walk to: the lowest distance plus weeks of show
// left among the reachable venues of type_a or type_b; 0 when there is none.
int32_t figFindVenue(int32_t x, int32_t y, int32_t type_a, int32_t type_b);
// The entertainer in current_figure has reached its target venue: the venue's show starts.
void figStartShow(int32_t id);

// ============================================================================
// Walker services (fig_serve.cpp)
// ============================================================================

constexpr int32_t FIGURE_SERVICE_WEEKS = 96; // what a service sets a house's access counter to
constexpr int32_t FIGURE_ACCESS_MAX = 300;   // cap of building.acc

// The service pass at a tile corner: by the walker's type, acts on the buildings of the 5 x 5
// tiles around it (9 x 9 for the missionary). 1 only when a rioter's pass asks its caller to
// stop. The second argument is not used.
int figServe(int32_t id, int32_t unused);
// Per-service routines over the area around (x, y): the number of house tiles with people.
int32_t figServeTheatre(int32_t x, int32_t y);
int32_t figServeAmphitheatre(int32_t x, int32_t y, int32_t shows);
int32_t figServeColosseum(int32_t x, int32_t y, int32_t shows);
int32_t figServeHippodrome(int32_t x, int32_t y);
int32_t figServeSchool(int32_t x, int32_t y);
int32_t figServeLibrary(int32_t x, int32_t y);
int32_t figServeAcademy(int32_t x, int32_t y);
int32_t figServeBarber(int32_t x, int32_t y);
int32_t figServeClinic(int32_t x, int32_t y);
int32_t figServeBaths(int32_t x, int32_t y);
int32_t figServeHospital(int32_t x, int32_t y);
int32_t figServeTemple(int32_t x, int32_t y, int32_t god);
int32_t figServeEngineer(int32_t x, int32_t y);
int32_t figServePrefect(int32_t x, int32_t y);
int32_t figServeTax(int32_t x, int32_t y);
int32_t figServeLaborSeeker(int32_t x, int32_t y);
int32_t figServeMarket(int32_t market, int32_t x, int32_t y);
int32_t figServeMissionary(int32_t x, int32_t y);
// The lowest building.happiness over the building tiles of the 5 x 5 area, from 100.
int32_t figAreaLowestHappiness(int32_t x, int32_t y);

// ============================================================================
// Behaviours other modules call (fig_walker.cpp, fig_dock.cpp, fig_sentry.cpp)
// ============================================================================

extern int32_t boat_lost_message_countdown; // fishing boats that may still get lost silently; 0 in a new game

// The dock's dockers in action 132 or 133 (idle or taking an import at the ship): 0..3, for the
// dock's picture; 0 for a building that is no dock.
int32_t figDockersAtDock(int32_t dock);
// What the dockers of the dock in the figure's target_building do, for a ship's speech: 1 when
// the dock is gone or no dock; else 2 for the first docker found carrying or handing an export,
// 1 for the first busy with an import, 0 when none is busy.
int32_t figDockWorkKind(int32_t id);

// Every tower sentry whose tile is no longer a walkable wall moves onto a wall tile up to 2 tiles
// away and heads home, or is put back into its tower. Called once the wall grid is rebuilt after
// walls changed: a tile destroyed, land cleared, a construction undone, the view turned.
void figSentriesRecheckWalls();
// Removes every sentry in play, not dying, within 1 tile of (x, y); called when a tile is destroyed.
void figSentriesRemoveNear(int32_t x, int32_t y);
