// trade.cpp: what the city may trade with the cities of the empire, the prices, the amount
// levels of the routes, the records of the traders and the weekly sending of caravans and ships.
#include "sim/trade.h"

#include <cstring>

#include "figures/fig.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/event.h"
#include "sim/msg.h"
#include "sim/scn.h"

// Decides what the played city may buy and sell, and sends out the figures that carry the trade.
// tradeSpawnTraders creates a caravan or ship when a city's level, worked out from route_limits,
// leaves a free trader place. tradeCanExport and tradeCanImport test a load against the city's
// stock and the route's remaining allowance. tradeCountLoad uses up that allowance until
// tradeResetTraded clears it, while the tradeRecord functions keep each trader's own tally in
// traders. Route amounts for the map's city objects are held separately, as levels in bit masks.
trade_price trade_prices[RESOURCE_COUNT];
// The rows must stay in the order of the resource ids, as prices are looked up by id.
const trade_price trade_default_prices[RESOURCE_COUNT] = {
    {0, 0},     // none
    {28, 22},   // wheat
    {38, 30},   // vegetables
    {38, 30},   // fruit
    {42, 34},   // olives
    {44, 36},   // vines
    {44, 36},   // meat
    {215, 160}, // wine
    {180, 140}, // oil
    {60, 40},   // iron
    {50, 35},   // timber
    {40, 30},   // clay
    {200, 140}, // marble
    {250, 180}, // weapons
    {200, 150}, // furniture
    {180, 140}, // pottery
};
// Used as a ring: trader_next is the record to hand out next.
trader traders[TRADER_COUNT];
int32_t trader_next;
// Both tables are indexed by route and resource, so a city's route_id has to be checked against
// EMP_ROUTES before use.
int32_t route_limits[EMP_ROUTES][RESOURCE_COUNT];
int32_t route_traded[EMP_ROUTES][RESOURCE_COUNT];
int32_t trade_exportable[RESOURCE_COUNT];
int32_t trade_importable[RESOURCE_COUNT];
int32_t no_dock_message_weeks;

void tradeResetPrices() { std::memcpy(trade_prices, trade_default_prices, sizeof(trade_prices)); }

// ============================================================================
// What may be traded
// ============================================================================

static int tradeResourceOk(int32_t r) { return r > RESOURCE_NONE && r < RESOURCE_COUNT; }
// Slot 0 is not a city. The export and import tests use it, or any other invalid slot, to mean no
// particular trade partner.
static int tradeSlotOk(int32_t slot) { return slot > 0 && slot < EMPIRE_CITY_COUNT; }

static city_record* tradeCity(int32_t city) {
  return city >= 0 && city < CITY_RECORD_COUNT ? &city_records[city] : nullptr;
}

// 1 while the route of the trade city in slot may still trade the resource this year.
static int tradeRouteHasRoom(int32_t slot, int32_t r) {
  int32_t route = empire_cities[slot].route_id;
  // A route with limit 15 has room at 14 traded loads and none at 15. A limit of 0 never has room.
  return route < EMP_ROUTES && route_traded[route][r] < route_limits[route][r];
}

int tradeCanExport(int32_t city, int32_t slot, int32_t resource) {
  city_record* c = tradeCity(city);
  if (!c || !tradeResourceOk(resource))
    return 0;
  // These tests apply only to a valid slot. Without one, the answer depends on the city's own
  // stock and trade setting alone.
  if (tradeSlotOk(slot) && (!tradeRouteHasRoom(slot, resource) || !empire_cities[slot].buys[resource]))
    return 0;
  // The stock must be above the amount to keep: with export_over at 5, a stock of 5 exports
  // nothing and a stock of 6 may.
  return c->warehouse_stock[resource] > c->export_over[resource] && c->trade_status[resource] == TRADE_STATUS_EXPORT;
}

// The loads of the resource below which the city imports more.
static int32_t tradeImportNeed(const city_record& c, int32_t r) {
  switch (r) {
  case RESOURCE_MARBLE:
  case RESOURCE_WEAPONS: return 10;
  // Raw materials follow the active workshops that use them: 3 active oil workshops give a limit
  // of 8 loads, and none still gives 2.
  case RESOURCE_OLIVES: return 2 * industry_active[RESOURCE_OIL] + 2;
  case RESOURCE_VINES: return 2 * industry_active[RESOURCE_WINE] + 2;
  case RESOURCE_IRON: return 2 * industry_active[RESOURCE_WEAPONS] + 2;
  case RESOURCE_TIMBER: return 2 * industry_active[RESOURCE_FURNITURE] + 2;
  case RESOURCE_CLAY: return 2 * industry_active[RESOURCE_POTTERY] + 2;
  default: // foods, wine, oil, furniture and pottery: by the city's size
    // The steps fall at the round numbers themselves: 1,999 people give 10 loads, 2,000 give 20
    // and 6,000 give 40.
    return c.population < 2000 ? 10 : c.population < 4000 ? 20 : c.population < 6000 ? 30 : 40;
  }
}

int tradeCanImport(int32_t city, int32_t slot, int32_t resource) {
  city_record* c = tradeCity(city);
  if (!c || !tradeResourceOk(resource))
    return 0;
  if (tradeSlotOk(slot) && (!empire_cities[slot].sells[resource] || !tradeRouteHasRoom(slot, resource)))
    return 0;
  // Importing stops as soon as the stock reaches the need, so a need of 10 allows the last import
  // at 9.
  return c->trade_status[resource] == TRADE_STATUS_IMPORT && c->warehouse_stock[resource] < tradeImportNeed(*c, resource);
}

// 1 when a trade city (open ones only, or any) has the resource in the list.
static int tradeAnyCityLists(int32_t resource, int open_only, int sells) {
  if (!tradeResourceOk(resource))
    return 0;
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++) {
    const empire_city& c = empire_cities[slot];
    if (c.in_use && c.city_kind == EMPIRE_CITY_TRADE && (c.is_open || !open_only) &&
        (sells ? c.sells[resource] : c.buys[resource]))
      return 1;
  }
  return 0;
}

int tradeOpenCitySells(int32_t resource) { return tradeAnyCityLists(resource, 1, 1); }
int tradeOpenCityBuys(int32_t resource) { return tradeAnyCityLists(resource, 1, 0); }
int tradeAnyCitySells(int32_t resource) { return tradeAnyCityLists(resource, 0, 1); }

// The raw material of the five workshop goods, 0 for anything else.
static int32_t tradeRawOf(int32_t resource) {
  switch (resource) {
  case RESOURCE_WINE: return RESOURCE_VINES;
  case RESOURCE_OIL: return RESOURCE_OLIVES;
  case RESOURCE_WEAPONS: return RESOURCE_IRON;
  case RESOURCE_FURNITURE: return RESOURCE_TIMBER;
  case RESOURCE_POTTERY: return RESOURCE_CLAY;
  default: return 0;
  }
}

// Tells whether the resource can be had at all, with sellers choosing which trade cities count.
// Only a workshop good asks sellers, and then about its raw material: pottery passes if clay is
// sold. Failing that, and for all other resources, the city's own entry in the empire decides.
static int tradeCanObtainWith(int32_t resource, int (*sellers)(int32_t)) {
  if (!tradeResourceOk(resource))
    return 0;
  int32_t raw = tradeRawOf(resource);
  if (raw && sellers(raw))
    return 1;
  // What the city makes itself: the goods its own entry of the empire lists.
  int32_t made = raw ? raw : resource;
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++)
    if (empire_cities[slot].in_use && empire_cities[slot].city_kind == EMPIRE_CITY_OURS && empire_cities[slot].sells[made])
      return 1;
  return 0;
}

// Counts only trade cities whose route is open; the variant below also counts those not yet
// opened.
int tradeCanObtain(int32_t resource) { return tradeCanObtainWith(resource, tradeOpenCitySells); }
int tradeCanObtainAny(int32_t resource) { return tradeCanObtainWith(resource, tradeAnyCitySells); }

// ============================================================================
// Amount levels
// ============================================================================

// The city object whose levels may be read and set: a city of kind 2..5.
static empire_object* tradeLevelObject(int32_t object) {
  if (object < 0 || object >= EMP_OBJECTS)
    return nullptr;
  empire_object& o = empire_objects[object];
  if (o.kind != EMPIRE_OBJECT_CITY || o.city_kind < EMPIRE_CITY_TRADE || o.city_kind > EMPIRE_CITY_DISTANT_BATTLE)
    return nullptr;
  return &o;
}

// Mask 0 stands for level 3, mask 1 for level 2 and mask 2 for level 1, with one bit for each
// resource. If several masks have the bit, the highest level wins. A 0 means either no level or an
// object or resource that is not valid.
int32_t tradeRouteAmountLevel(int32_t object, int32_t resource) {
  const empire_object* o = tradeLevelObject(object);
  if (!o || !tradeResourceOk(resource))
    return 0;
  const uint16_t bit = static_cast<uint16_t>(1u << resource);
  for (int k = 0; k < 3; k++)
    if (o->amount_level_masks[k] & bit)
      return 3 - k;
  return 0;
}

void tradeSetRouteAmountLevel(int32_t object, int32_t resource, int32_t level) {
  empire_object* o = tradeLevelObject(object);
  if (!o || !tradeResourceOk(resource))
    return;
  const uint16_t bit = static_cast<uint16_t>(1u << resource);
  // The bit is cleared in all three masks first, so a resource has at most one level. A level
  // outside 1..3 therefore just removes it.
  for (uint16_t& mask : o->amount_level_masks)
    mask = static_cast<uint16_t>(mask & ~bit);
  if (level >= 1 && level <= 3)
    o->amount_level_masks[3 - level] |= bit;
}

void tradeNormaliseAmountLevels() {
  for (int32_t i = 0; i < EMP_OBJECTS; i++) {
    if (!empire_objects[i].in_use || empire_objects[i].kind != EMPIRE_OBJECT_CITY)
      continue;
    // Whether the city has any level is settled before anything is written. Tested inside the
    // second loop, the first level set there would change the branch taken for the remaining
    // resources.
    int any = 0;
    for (int32_t r = 1; r < RESOURCE_COUNT; r++)
      any |= tradeRouteAmountLevel(i, r) > 0;
    for (int32_t r = 1; r < RESOURCE_COUNT; r++) {
      // A city without levels gets the middle one for all resources; a city with some loses those
      // for goods it neither sells nor buys.
      if (!any)
        tradeSetRouteAmountLevel(i, r, 2);
      else if (!empObjectSells(i, r) && !empObjectBuys(i, r))
        tradeSetRouteAmountLevel(i, r, 0);
    }
  }
}

// ============================================================================
// Trader records
// ============================================================================

void tradeClearTraders() {
  std::memset(traders, 0, sizeof(traders));
  trader_next = 0;
}

// Gives the figure the next record, cleared. After the last record it starts again at 0 and
// overwrites the oldest, so a figure still holding that number would then share the record with
// the new one.
void tradeNewTrader(int32_t figure_id) {
  if (!figIdValid(figure_id))
    return;
  // Brings an index outside the table back to 0 before it is used.
  if (trader_next < 0 || trader_next >= TRADER_COUNT)
    trader_next = 0;
  figures[figure_id].trader = (uint8_t)trader_next;
  std::memset(&traders[trader_next], 0, sizeof(trader));
  trader_next = trader_next + 1 >= TRADER_COUNT ? 0 : trader_next + 1;
}

// The record of a trader figure, null when it has none.
static trader* tradeRecordOf(int32_t figure_id) {
  if (!figIdValid(figure_id) || figures[figure_id].trader >= TRADER_COUNT)
    return nullptr;
  return &traders[figures[figure_id].trader];
}

// Adds one load to the trader's tally at the current price, so later price changes do not alter
// the value already recorded. The count for each resource is a byte and goes from 255 back to 0.
void tradeRecordImport(int32_t figure_id, int32_t resource) {
  trader* t = tradeRecordOf(figure_id);
  if (!t || !tradeResourceOk(resource))
    return;
  t->imports += 1;
  t->imported[resource] = static_cast<uint8_t>(t->imported[resource] + 1);
  t->import_value += trade_prices[resource].import_price;
}

void tradeRecordExport(int32_t figure_id, int32_t resource) {
  trader* t = tradeRecordOf(figure_id);
  if (!t || !tradeResourceOk(resource))
    return;
  t->exports += 1;
  t->exported[resource] = static_cast<uint8_t>(t->exported[resource] + 1);
  t->export_value += trade_prices[resource].export_price;
}

// Counts one load against the route. The limit is not tested here, so tradeCanImport or
// tradeCanExport has to be asked beforehand.
void tradeCountLoad(int32_t slot, int32_t resource) {
  if (!tradeSlotOk(slot) || !tradeResourceOk(resource) || empire_cities[slot].route_id >= EMP_ROUTES)
    return;
  route_traded[empire_cities[slot].route_id][resource] += 1;
}

void tradeResetTraded() {
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++) {
    const empire_city& c = empire_cities[slot];
    // Routes that are not open keep their counts.
    if (!c.in_use || !c.is_open || c.route_id >= EMP_ROUTES)
      continue;
    for (int32_t r = 1; r < RESOURCE_COUNT; r++)
      route_traded[c.route_id][r] = 0;
  }
}

// ============================================================================
// Sending traders
// ============================================================================

int32_t tradeCityLevel(int32_t slot) {
  if (!tradeSlotOk(slot))
    return 0;
  const empire_city& c = empire_cities[slot];
  if (c.route_id >= EMP_ROUTES)
    return 0;
  int32_t sum = 0, count = 0;
  for (int32_t r = 1; r < RESOURCE_COUNT; r++) {
    if (!c.sells[r] && !c.buys[r])
      continue;
    int32_t limit = route_limits[c.route_id][r];
    // Limits of 15 and 25 give 1 and 2, and (3 + 2 - 1) / 2 makes level 2. A traded good with
    // another limit adds 0 but is still counted, which lowers the average.
    sum += limit == 15 ? 1 : limit == 25 ? 2 : limit == 40 ? 3 : 0;
    count++;
  }
  return count == 0 ? 0 : (sum + count - 1) / count;
}

// The first free place of the trade city's first level trader places, -1 when none. A place
// naming a figure that is no longer its trader counts as free.
static int32_t tradeFreeTraderPlace(empire_city& c, int32_t slot, int32_t level) {
  for (int32_t k = 0; k < level && k < 3; k++) {
    int32_t id = c.trader_figure_ids[k];
    if (id == 0)
      return k;
    const figure* f = figIdValid(id) ? &figures[id] : nullptr;
    // A stored id may by now belong to a different figure, so being alive is not enough: it must
    // also be a caravan or ship of this very city.
    if (!f || f->state != FIGURE_STATE_ALIVE || f->trade_city != slot ||
        (f->type != FIGURE_TRADE_CARAVAN && f->type != FIGURE_TRADE_SHIP)) {
      // Places are freed here, when a new one is sought, so a trader's end does not need to be
      // reported to the city.
      c.trader_figure_ids[k] = 0;
      return k;
    }
  }
  return -1;
}

// Only -1 in both coordinates means that the scenario has no river entry.
static int tradeHasRiverEntry() { return scenario_active.river_entry.x != -1 || scenario_active.river_entry.y != -1; }

// A ship at the river entry, or a caravan leader at the map entry with two donkeys behind it.
static int32_t tradeCreateTrader(const city_record& c, int32_t slot, int sea) {
  if (sea) {
    int32_t ship = figCreate(city_index, FIGURE_TRADE_SHIP, scenario_active.river_entry.x, scenario_active.river_entry.y, 0);
    if (ship) {
      figures[ship].action = 110;
      figures[ship].trade_city = static_cast<uint8_t>(slot);
      figures[ship].timer = 10;
    }
    return ship;
  }
  int32_t leader = figCreate(city_index, FIGURE_TRADE_CARAVAN, c.entry_x, c.entry_y, 0);
  if (!leader)
    return 0;
  figures[leader].action = 100;
  figures[leader].trade_city = static_cast<uint8_t>(slot);
  figures[leader].timer = 10;
  int32_t ahead = leader;
  // The donkeys form a chain: the first follows the leader and the second follows the first. If
  // one cannot be created, the caravan goes on with those it has.
  for (int k = 0; k < 2; k++) {
    int32_t donkey = figCreate(city_index, FIGURE_TRADE_CARAVAN_DONKEY, c.entry_x, c.entry_y, 0);
    if (!donkey)
      break;
    figures[donkey].leader = static_cast<int16_t>(ahead);
    figures[donkey].action = 100;
    ahead = donkey;
  }
  return leader;
}

// Makes one pass over the trade cities and creates at most one trader. The city's counters are set
// first, then the cuts in trade run down, then each open city is tested in slot order.
void tradeSpawnTraders() {
  city_record& c = cityPlayed();
  c.sea_trade_cities = 0;
  c.land_trade_cities = 0;
  // The city's own wine counts as one source however many producers there are; each open city
  // selling wine adds one more while wine is set to import.
  c.wine_sources = industry_total[RESOURCE_WINE] > 0 ? 1 : 0;
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++) {
    const empire_city& e = empire_cities[slot];
    if (e.in_use && e.is_open && e.city_kind == EMPIRE_CITY_TRADE && e.sells[RESOURCE_WINE] &&
        c.trade_status[RESOURCE_WINE] == TRADE_STATUS_IMPORT)
      c.wine_sources += 1;
  }
  // The cuts are lowered before the cities are tested, so a cut with 1 week left no longer blocks
  // this pass.
  if (c.sea_trade_cut_weeks > 0)
    c.sea_trade_cut_weeks -= 1;
  if (c.land_trade_cut_weeks > 0)
    c.land_trade_cut_weeks -= 1;
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++) {
    empire_city& e = empire_cities[slot];
    if (!e.in_use || !e.is_open || e.city_kind != EMPIRE_CITY_TRADE)
      continue;
    const int sea = e.is_sea_trade != 0;
    if (sea) {
      if (c.nof_docks <= 0) {
        // The message is posted only when the countdown has run out, so the player is not told
        // again on every pass. The countdown is shared by all sea routes.
        if (no_dock_message_weeks <= 0) {
          eventPostPopup(MESSAGE_NO_WORKING_DOCK, 0, 0);
          no_dock_message_weeks = TRADE_NO_DOCK_WEEKS;
        } else {
          no_dock_message_weeks -= 1;
        }
        continue;
      }
      if (!tradeHasRiverEntry())
        continue;
      c.sea_trade_cities += 1;
    } else {
      c.land_trade_cities += 1;
    }
    int32_t level = tradeCityLevel(slot);
    if (level <= 0 || e.trader_pending)
      continue;
    int32_t place = tradeFreeTraderPlace(e, slot, level);
    if (place < 0)
      continue;
    // The timer runs only while a trader place is free. At 4 it holds the city back for four
    // passes, and the fifth may send a trader.
    if (e.trader_timer > 0) {
      e.trader_timer -= 1;
      continue;
    }
    // The timer is restarted before the cut and the creation are tried, so a trader held back by
    // either waits the full interval again.
    e.trader_timer = sea ? 30 : 4;
    if (sea ? c.sea_trade_cut_weeks > 0 : c.land_trade_cut_weeks > 0)
      continue;
    int32_t id = tradeCreateTrader(c, slot, sea);
    if (!id)
      continue;
    e.trader_figure_ids[place] = static_cast<int16_t>(id);
    // Cities in later slots are not reached in this pass, and their timers stand still.
    return; // one trader a pass
  }
}
