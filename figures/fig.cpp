// fig.cpp: the figure table: creation, deletion with its back-links, the per-tile lists, names
// and the per-tick update of every figure.
#include "figures/fig.h"

#include <bit>
#include <cstring>
#include <iterator>

#include "engine/util.h"
#include "figures/fig_local.h"
#include "figures/form.h"
#include "map/bld.h"
#include "map/map.h"
#include "sim/city.h"
#include "sim/emp.h"
#include "sim/trade.h"

figure figures[FIGURE_COUNT];
uint64_t figure_live_bits[FIGURE_LIVE_WORDS];

int32_t current_figure;
int32_t Figs;
int32_t figure_serial;
int32_t figures_ever;
int32_t name_counters[FIGURE_NAME_COUNTERS];

// Longest walk along a tile list: every figure once, so a damaged list cannot hold a loop open.
constexpr int32_t FIGURE_TILE_WALK_MAX = FIGURE_COUNT;
constexpr uint8_t FIGURE_TILE_INDEX_MAX = 20;

// ============================================================================
// The update
// ============================================================================

// The handlers by every value a type byte can hold, the types past the table's end taking row
// 0's: the update calls through it without a bounds test and the row's size for each figure.
struct figure_dispatch_table {
  figure_handler at[256];
  figure_dispatch_table() {
    for (int32_t t = 0; t < 256; t++)
      at[t] = figure_handlers[t < FIGURE_TYPE_COUNT ? t : 0].handler;
  }
};
static const figure_dispatch_table figure_dispatch;

void figUpdateAll() {
  city_record& c = cityPlayed();
  c.rioters_in_city = 0;
  c.enemies_in_city = 0;
  c.natives_attacking = 0;
  c.animals_in_city = 0;
  c.imperial_soldiers_in_city = 0;
  c.soldiers_in_city = 0;
  c.horses_racing = 0;
  if (c.hostiles_timer > 0)
    c.hostiles_timer -= 1;
  Figs = 0;
  // By blocks of 64 records: a block none of which is in use when the pass reaches it is passed
  // at once (the table's free end above the highest figure, as a rule). Its bits are read when
  // the pass gets there, so that figures created ahead of the pass still run in it.
  for (int32_t block = 0; block < FIGURE_LIVE_WORDS; block++) {
    if (figure_live_bits[block] == 0)
      continue;
    const int32_t end = block * 64 + 64 < FIGURE_COUNT ? block * 64 + 64 : FIGURE_COUNT;
    for (int32_t id = block == 0 ? 1 : block * 64; id < end; id++) {
      figure& f = figures[id];
      if (f.state == FIGURE_STATE_FREE)
        continue;
      current_figure = id;
      if (f.targeted_by != 0) {
        int32_t chaser = f.targeted_by;
        if (!figIdValid(chaser) || figures[chaser].state != FIGURE_STATE_ALIVE ||
            figures[chaser].target_figure != id)
          f.targeted_by = 0;
      }
      Figs += 1;
      figure_dispatch.at[f.type]();
      if (f.state == FIGURE_STATE_REMOVE)
        figDelete(id);
    }
  }
}

// ============================================================================
// Creation and deletion
// ============================================================================

int32_t figCreate(int32_t ruler, int32_t type, int32_t x, int32_t y, int32_t direction) {
  if (type < 0 || type >= FIGURE_TYPE_COUNT)
    return 0;
  // The lowest clear bit of the records in use (record 0 and the bits past 999 count as used).
  int32_t id = FIGURE_COUNT;
  for (int32_t w = 0; w < FIGURE_LIVE_WORDS; w++) {
    uint64_t free_bits = ~figure_live_bits[w];
    if (w == 0)
      free_bits &= ~uint64_t{1};
    if (free_bits != 0) {
      id = (w << 6) + std::countr_zero(free_bits);
      break;
    }
  }
  if (id >= FIGURE_COUNT)
    return 0;
  figure& f = figures[id];
  std::memset(&f, 0, sizeof(f));
  f.state = FIGURE_STATE_ALIVE;
  figure_live_bits[id >> 6] |= uint64_t{1} << (id & 63);
  f.ruler = (uint8_t)ruler;
  f.type = (uint8_t)type;
  f.draw_fine = 0;
  f.friendly = 1;
  f.serial = (int16_t)figure_serial;
  // The records keep the low 16 bits; the counter goes on counting them within 0..INT32_MAX.
  figure_serial = (int32_t)(((uint32_t)figure_serial + 1u) & 0x7fffffffu);
  f.direction = (uint8_t)direction;
  f.x = f.last_x = f.dest_x = f.home_x = (uint8_t)x;
  f.y = f.last_y = f.dest_y = f.home_y = (uint8_t)y;
  // A figure off the playable block has no tile: it joins no list until it walks onto the map.
  f.grid_offset = mapInside(x, y) ? (int16_t)mapOffset(x, y) : (int16_t)-1;
  f.fine_x = (int16_t)(FIGURE_TILE_STEPS * x);
  f.fine_y = (int16_t)(FIGURE_TILE_STEPS * y);
  f.tile_progress = FIGURE_TILE_STEPS;
  f.speech_cycle = f.speech_count = (uint8_t)(random_7bit & 3);
  figAssignName(id);
  figTileAdd(id);
  if (type == FIGURE_TRADE_CARAVAN || type == FIGURE_TRADE_SHIP)
    tradeNewTrader(id);
  if (id > figures_ever)
    figures_ever = id;
  return id;
}

// The building a walker of this type is linked from, cleared where it still names the walker.
static void figUnlinkBuilding(int32_t id) {
  const figure& f = figures[id];
  int32_t b = f.agent_for;
  if (!bldIdValid(b))
    return;
  building& bl = buildings[b];
  switch (f.type) {
  case FIGURE_LABOR_SEEKER:
  case FIGURE_MARKET_BUYER:
    if (bl.subagent == id)
      bl.subagent = 0;
    break;
  case FIGURE_BALLISTA: // a tower keeps its ballista in tax_income
    if (bl.tax_income == id)
      bl.tax_income = 0;
    break;
  case FIGURE_DOCKER:
    for (int16_t& d : bl.dockers)
      if (d == id)
        d = 0;
    break;
  case FIGURE_EXPLOSION:
  case FIGURE_FORT_STANDARD:
  case FIGURE_PATRICIAN:
  case FIGURE_ARROW:
  case FIGURE_JAVELIN:
  case FIGURE_BOLT:
  case FIGURE_SEAGULLS:
  case FIGURE_DELIVERY_BOY:
  case FIGURE_SHEEP:
  case FIGURE_WOLF:
  case FIGURE_ZEBRA:
  case FIGURE_SPEAR:
    break; // no building names these figures
  default:
    if (bl.agent == id)
      bl.agent = 0;
    break;
  }
}

void figDelete(int32_t id) {
  if (!figIdValid(id))
    return;
  figure& f = figures[id];
  if (f.type == FIGURE_IMPERIAL_LEGIONARY)
    cityPlayed().emperor_army_losses += 1;
  figUnlinkBuilding(id);
  if (f.trade_city != 0 && f.trade_city < EMPIRE_CITY_COUNT) {
    empire_city& ec = empire_cities[f.trade_city];
    ec.trader_pending = 0;
    for (int16_t& t : ec.trader_figure_ids)
      if (t == id) {
        t = 0;
        break;
      }
  }
  if (bldIdValid(f.immigrant_to) && buildings[f.immigrant_to].immigrant == id)
    buildings[f.immigrant_to].immigrant = 0;
  figRouteFree(id);
  figTileRemove(id);
  std::memset(&f, 0, sizeof(f));
  figure_live_bits[id >> 6] &= ~(uint64_t{1} << (id & 63));
}

void figLiveRebuild() {
  std::memset(figure_live_bits, 0, sizeof(figure_live_bits));
  for (int32_t id = 1; id < FIGURE_COUNT; id++)
    if (figures[id].state != FIGURE_STATE_FREE)
      figure_live_bits[id >> 6] |= uint64_t{1} << (id & 63);
}

void figClearAll() {
  std::memset(figures, 0, sizeof(figures));
  std::memset(figure_live_bits, 0, sizeof(figure_live_bits));
  figures_ever = 0;
  ship_lost_reported = 0;
  boat_lost_message_countdown = 0; // a new game's first lost boat is reported
}

void figSinkShips() {
  for (int32_t id = 1; id < FIGURE_COUNT; id++) {
    figure& f = figures[id];
    if (f.state != FIGURE_STATE_ALIVE || (f.type != FIGURE_TRADE_SHIP && f.type != FIGURE_FISHING_BOAT))
      continue;
    int32_t b = f.type == FIGURE_TRADE_SHIP ? f.target_building : f.agent_for;
    if (bldIdValid(b))
      buildings[b].ship_id = 0;
    f.agent_for = 0;
    f.type = FIGURE_WRECK;
    f.timer = 0;
  }
}

int figTargetValid(int32_t id) {
  if (!figIdValid(id))
    return 0;
  const figure& f = figures[id];
  int32_t t = f.target_figure;
  if (!figIdValid(t))
    return 0;
  const figure& target = figures[t];
  return target.state == FIGURE_STATE_ALIVE && target.action != FIGURE_ACTION_DYING &&
         target.serial == f.target_serial;
}

// ============================================================================
// Tile lists
// ============================================================================

// The figure's tile when it is on the grids, else -1.
static int32_t figListedOffset(const figure& f) {
  return mapOffsetValid(f.grid_offset) ? f.grid_offset : -1;
}

void figTileAdd(int32_t id) {
  if (!figIdValid(id))
    return;
  figure& f = figures[id];
  int32_t offset = figListedOffset(f);
  if (offset < 0)
    return;
  f.tile_next = 0;
  int32_t first = map_figure_id[offset];
  if (!figIdValid(first)) {
    map_figure_id[offset] = (int16_t)id;
    f.tile_index = 0;
    return;
  }
  int32_t last = first;
  int32_t ahead = 1;
  for (int32_t step = 0; step < FIGURE_TILE_WALK_MAX; step++) {
    if (last == id)
      return; // already listed: adding it again would close a loop
    int32_t next = figures[last].tile_next;
    if (!figIdValid(next) || next == last)
      break;
    last = next;
    ahead++;
  }
  figures[last].tile_next = (int16_t)id;
  f.tile_index = (uint8_t)(ahead < FIGURE_TILE_INDEX_MAX ? ahead : FIGURE_TILE_INDEX_MAX);
}

void figTileRemove(int32_t id) {
  if (!figIdValid(id))
    return;
  figure& f = figures[id];
  int32_t offset = figListedOffset(f);
  if (offset >= 0) {
    int32_t first = map_figure_id[offset];
    if (first == id) {
      map_figure_id[offset] = f.tile_next;
    } else {
      int32_t prev = first;
      for (int32_t step = 0; step < FIGURE_TILE_WALK_MAX && figIdValid(prev); step++) {
        int32_t next = figures[prev].tile_next;
        if (next == id) {
          figures[prev].tile_next = f.tile_next;
          break;
        }
        if (next == prev)
          break;
        prev = next;
      }
    }
  }
  f.tile_next = 0;
}

void figTileRecountIndex(int32_t id) {
  if (!figIdValid(id))
    return;
  figure& f = figures[id];
  int32_t offset = figListedOffset(f);
  if (offset < 0)
    return;
  int32_t ahead = 0;
  int32_t cur = map_figure_id[offset];
  for (int32_t step = 0; step < FIGURE_TILE_WALK_MAX && figIdValid(cur) && cur != id; step++) {
    ahead++;
    int32_t next = figures[cur].tile_next;
    if (next == cur)
      break;
    cur = next;
  }
  f.tile_index = (uint8_t)(ahead < FIGURE_TILE_INDEX_MAX ? ahead : FIGURE_TILE_INDEX_MAX);
}

int32_t figTileCount(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  int32_t count = 0;
  int32_t cur = map_figure_id[grid_offset];
  while (figIdValid(cur) && count < FIGURE_TILE_WALK_MAX) {
    count++;
    int32_t next = figures[cur].tile_next;
    if (next == cur)
      break;
    cur = next;
  }
  return count;
}

// ============================================================================
// Names
// ============================================================================

// One block of names in the game text's group 65 with the counter that rotates through it.
struct figure_name_block {
  int16_t first; // first entry
  int16_t size;  // entries
};

// Counters 0..18 by block; 19 and 20 are kept (and saved) but no block uses them.
enum figure_name_counter : int32_t {
  NAME_TAX_COLLECTOR = 0,
  NAME_ENGINEER,
  NAME_PREFECT,   // prefects, sentries and enemies of kind 7
  NAME_JAVELIN,   // 11 and 55
  NAME_MOUNTED,   // 12 and 56
  NAME_LEGIONARY, // 13 and 57
  NAME_ACTOR,
  NAME_GLADIATOR,
  NAME_LION_TAMER,
  NAME_CHARIOTEER,
  NAME_NATIVE,    // natives, native traders and enemies of the other kinds
  NAME_ENEMY_8,
  NAME_ENEMY_9,
  NAME_ENEMY_1_5_10,
  NAME_CARAVAN,   // 19 and 21
  NAME_SHIP,      // 20 and 25
  NAME_MARKET,    // 26, 32, 39
  NAME_CLERGY,    // 27, 29, 30, 33, 34, 40, 64
  NAME_CITIZEN,   // every other named type
  NAME_NONE,      // no name
};

static const figure_name_block name_blocks[] = {
    {132, 32}, // NAME_TAX_COLLECTOR
    {165, 32}, // NAME_ENGINEER
    {198, 32}, // NAME_PREFECT
    {231, 32}, // NAME_JAVELIN
    {264, 32}, // NAME_MOUNTED
    {297, 32}, // NAME_LEGIONARY
    {330, 32}, // NAME_ACTOR
    {363, 32}, // NAME_GLADIATOR
    {396, 16}, // NAME_LION_TAMER
    {413, 16}, // NAME_CHARIOTEER
    {430, 32}, // NAME_NATIVE
    {463, 32}, // NAME_ENEMY_8
    {496, 32}, // NAME_ENEMY_9
    {529, 32}, // NAME_ENEMY_1_5_10
    {562, 16}, // NAME_CARAVAN
    {579, 16}, // NAME_SHIP
    {99, 32},  // NAME_MARKET
    {66, 32},  // NAME_CLERGY
    {1, 64},   // NAME_CITIZEN
};
static_assert(std::size(name_blocks) == NAME_NONE);

int32_t figNameCounterEnd(int32_t counter) {
  if (counter < 0 || counter >= FIGURE_NAME_COUNTERS)
    return 0;
  // The counters without a block keep the start value figNamesInit gives them.
  return counter < NAME_NONE ? name_blocks[counter].size : 16;
}

// The name block of an enemy soldier by the enemy kind of its army.
static int32_t figEnemyNameBlock(int32_t enemy_kind) {
  switch (enemy_kind) {
  case 7:
    return NAME_PREFECT;
  case 8:
    return NAME_ENEMY_8;
  case 9:
    return NAME_ENEMY_9;
  case 1:
  case 5:
  case 10:
    return NAME_ENEMY_1_5_10;
  default:
    return NAME_NATIVE;
  }
}

static int32_t figNameBlock(const figure& f) {
  switch (f.type) {
  case FIGURE_TAX_COLLECTOR:
    return NAME_TAX_COLLECTOR;
  case FIGURE_ENGINEER:
    return NAME_ENGINEER;
  case FIGURE_PREFECT:
  case FIGURE_TOWER_SENTRY:
    return NAME_PREFECT;
  case FIGURE_FORT_JAVELIN:
  case FIGURE_IMPERIAL_JAVELIN:
    return NAME_JAVELIN;
  case FIGURE_FORT_MOUNTED:
  case FIGURE_IMPERIAL_MOUNTED:
    return NAME_MOUNTED;
  case FIGURE_FORT_LEGIONARY:
  case FIGURE_IMPERIAL_LEGIONARY:
    return NAME_LEGIONARY;
  case FIGURE_ACTOR:
    return NAME_ACTOR;
  case FIGURE_GLADIATOR:
    return NAME_GLADIATOR;
  case FIGURE_LION_TAMER:
    return NAME_LION_TAMER;
  case FIGURE_CHARIOTEER:
    return NAME_CHARIOTEER;
  case FIGURE_NATIVE:
  case FIGURE_NATIVE_TRADER:
    return NAME_NATIVE;
  case FIGURE_TRADE_CARAVAN:
  case FIGURE_TRADE_CARAVAN_DONKEY:
    return NAME_CARAVAN;
  case FIGURE_TRADE_SHIP:
  case FIGURE_FISHING_BOAT:
    return NAME_SHIP;
  case FIGURE_MARKET_TRADER:
  case FIGURE_BATHHOUSE_WORKER:
  case FIGURE_MARKET_BUYER:
    return NAME_MARKET;
  case FIGURE_PRIEST:
  case FIGURE_TEACHER:
  case FIGURE_LIBRARIAN:
  case FIGURE_DOCTOR:
  case FIGURE_SURGEON:
  case FIGURE_PATRICIAN:
  case FIGURE_MISSIONARY:
    return NAME_CLERGY;
  case FIGURE_EXPLOSION:
  case FIGURE_FORT_STANDARD:
  case FIGURE_UNUSED_63:
  case FIGURE_SEAGULLS:
  case FIGURE_HIPPODROME_HORSE:
    return NAME_NONE;
  default:
    break;
  }
  if (f.type >= FIGURE_ENEMY_SPEAR_THROWER && f.type <= FIGURE_ENEMY_AXEMAN) {
    int32_t kind = f.formation > 0 && f.formation < FORMATION_COUNT ? formations[f.formation].enemy_kind : 0;
    return figEnemyNameBlock(kind);
  }
  return NAME_CITIZEN;
}

void figNamesInit() {
  for (int32_t& counter : name_counters) {
    utilRandomNext();
    counter = random_7bit & 15;
  }
}

void figAssignName(int32_t id) {
  if (!figIdValid(id))
    return;
  figure& f = figures[id];
  int32_t block = figNameBlock(f);
  if (block == NAME_NONE)
    return;
  const figure_name_block& nb = name_blocks[block];
  int32_t& counter = name_counters[block];
  if (counter < 0 || counter >= nb.size)
    counter = 0; // a counter from a saved game outside its block starts the block again
  f.name = (int16_t)(nb.first + counter);
  counter += 1;
  if (counter >= nb.size)
    counter = 0;
}
