// emp.cpp: the empire file with its checks, the trade cities built from the city objects, the
// queries on routes and objects, and the empire's expansion.
#include "sim/emp.h"

#include "engine/file.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "figures/fig.h"
#include "sim/city.h"
#include "sim/event.h"
#include "sim/msg.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim/trade.h"

#include <cstring>

// Reads one empire from its file, checks it, and turns its city objects into the trade cities and
// route limits the game works with. empire_index must be set before empLoad, and empBuildCities
// needs the objects that empLoad leaves in empire_objects. The queries then search these shared
// tables by object or route, with slot 0 meaning none. empExpand later changes a city and its
// object together. The file's bytes go straight into the structs without swapping, which is why
// the byte order is asserted here.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the empire blocks are read whole");

empire_header empire_headers[EMP_EMPIRES];
empire_object empire_objects[EMP_OBJECTS];
empire_city empire_cities[EMPIRE_CITY_COUNT];
int32_t empire_index;
int32_t empire_scroll_x;
int32_t empire_scroll_y;
int32_t empire_object_count;

// The image groups of the city pictures.
constexpr int32_t EMP_GROUP_OWN_CITY = 174;

// ============================================================================
// Reading and checking
// ============================================================================

// One log line naming the first bad value of an empire file: the field and the object (+ 1).
static int empRefuse(const char* field, int32_t object) {
  // Objects are logged from 1; the header passes -1 and so logs 0. Returning 0 lets the caller
  // refuse and log in one statement.
  logWrite("ERR:Empire file has a bad ", field, object + 1);
  return 0;
}

static int empInRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// An image number: 0 none, else 1..9999.
static int empImageOk(int32_t image) { return empInRange(image, 0, EMP_IMAGE_MAX); }

int empCheckEmpire(const empire_header* header, const empire_object* objects) {
  // The scroll position may equal the full map size, whereas object positions below must stay one
  // less.
  if (!empInRange(header->scroll_x, 0, EMP_MAP_WIDTH) || !empInRange(header->scroll_y, 0, EMP_MAP_HEIGHT))
    return empRefuse("scroll position", -1);
  for (int32_t i = 0; i < EMP_OBJECTS; i++) {
    const empire_object& o = objects[i];
    // The mark is checked before free objects are skipped, so a value above 2 is refused and not
    // taken for an object in use.
    if (o.in_use > 2)
      return empRefuse("in-use mark", i);
    if (!o.in_use)
      continue; // nothing reads a free object
    switch (o.kind) {
    // The kinds are listed one by one because they have gaps: an object in use with kind 0 or 2 is
    // refused.
    case EMPIRE_OBJECT_CITY:
    case EMPIRE_OBJECT_INVASION_STEP:
    case EMPIRE_OBJECT_LAND_ROUTE:
    case EMPIRE_OBJECT_SEA_ROUTE:
    case EMPIRE_OBJECT_ARMY_STEP:
    case EMPIRE_OBJECT_ENEMY_STEP: break;
    default: return empRefuse("object kind", i);
    }
    if (!empInRange(o.x, 0, EMP_MAP_WIDTH - 1) || !empInRange(o.y, 0, EMP_MAP_HEIGHT - 1))
      return empRefuse("position", i);
    if (!empInRange(o.expanded_x, 0, EMP_MAP_WIDTH - 1) || !empInRange(o.expanded_y, 0, EMP_MAP_HEIGHT - 1))
      return empRefuse("expanded position", i);
    if (!empInRange(o.width, 0, EMP_MAP_WIDTH) || !empInRange(o.height, 0, EMP_MAP_HEIGHT))
      return empRefuse("image size", i);
    if (!empImageOk(o.image_id) || !empImageOk(o.expanded_image_id))
      return empRefuse("image", i);
    if (o.city_kind > EMPIRE_CITY_KIND_MAX)
      return empRefuse("city kind", i);
    if (o.trade_open > 1)
      return empRefuse("open flag", i);
    if (o.trade_cost < 0)
      return empRefuse("opening cost", i);
    if (o.linked_object >= EMP_OBJECTS)
      return empRefuse("linked object", i);
    // The goods later index tables of RESOURCE_COUNT entries. 0 passes, as it marks an empty
    // entry.
    for (uint8_t r : o.sells)
      if (r >= RESOURCE_COUNT)
        return empRefuse("good sold", i);
    for (uint8_t r : o.buys)
      if (r >= RESOURCE_COUNT)
        return empRefuse("good bought", i);
    // A route beyond the last is kept back to the last route when the cities are built.
  }
  return 1;
}

void empRebaseImages() {
  int32_t b = 0;
  for (const empire_object& o : empire_objects)
    if (o.in_use && o.kind == EMPIRE_OBJECT_CITY && o.city_kind == EMPIRE_CITY_OURS) {
      // The first own city shows which image numbering the file was made with. The value is copied
      // before the loop below changes that same object.
      b = o.image_id;
      break;
    }
  // Without an image index loaded there is nothing to move the images to.
  const int32_t a = image_groups[EMP_GROUP_OWN_CITY];
  // Nothing moves without an own city image, and nothing moves when the numbers already agree, so
  // a second call is harmless.
  if (b <= 0 || a <= 0 || a == b)
    return;
  for (empire_object& o : empire_objects) {
    if (!o.in_use)
      continue;
    // An image moved out of the numbers images can have shows nothing rather than another picture.
    auto shift = [&](int16_t& image) {
      // 0 means no image and must stay 0; shifting it would give the object a picture.
      if (image == 0)
        return;
      // Worked out in 32 bits so that a result beyond int16_t is caught by the range check before
      // it is narrowed. With b = 900 and a = 950, image 910 becomes 960.
      int32_t moved = image + a - b;
      image = static_cast<int16_t>(empImageOk(moved) ? moved : 0);
    };
    shift(o.image_id);
    shift(o.expanded_image_id);
  }
}

int empLoad(int32_t file_flag) {
  const char* name = file_flag ? EMP_FILE_CUSTOM : EMP_FILE_CAREER;
  // Cleared before anything can fail, so each failing return below leaves no objects of an earlier
  // empire.
  std::memset(empire_objects, 0, sizeof(empire_objects));
  if (empire_index < 0 || empire_index >= EMP_EMPIRES) {
    logWrite("ERR:Empire index out of range ", name, empire_index >= 0 ? empire_index + 1 : 0);
    return 0;
  }
  // The file is read into these buffers first, and the shared tables are written only after the
  // checks. They are static to keep about 14 KB off the stack.
  static empire_header header[EMP_EMPIRES];
  static empire_object objects[EMP_OBJECTS];
  int64_t got = fileReadPart(name, header, sizeof(header), 0);
  if (got == 0)
    return 0; // no empire file: no trade cities
  int64_t size = fileSize(name);
  // Each empire has a block of its own behind the header: index 2 starts at 1280 + 2 * 12800 =
  // 26880.
  int64_t offset = EMP_HEADER_SIZE + (int64_t)EMP_BLOCK_SIZE * empire_index;
  // The whole file must be exactly 1280 + 40 * 12800 = 513280 bytes, and both reads must return in
  // full; a short read is refused like a wrong length.
  if (size != EMP_FILE_SIZE || got != (int64_t)sizeof(header) ||
      fileReadPart(name, objects, sizeof(objects), offset) != (int64_t)sizeof(objects)) {
    logWrite("ERR:Empire file has the wrong length ", name, size >= 0 && size < INT32_MAX ? (int32_t)size + 1 : 0);
    return 0;
  }
  if (!empCheckEmpire(&header[empire_index], objects))
    return 0;
  std::memcpy(empire_headers, header, sizeof(header));
  std::memcpy(empire_objects, objects, sizeof(objects));
  // Runs after the copy because it works on empire_objects itself, not on the buffer.
  empRebaseImages();
  return 1;
}

void empTakeHeaderScroll() {
  if (empire_index < 0 || empire_index >= EMP_EMPIRES)
    return;
  empire_scroll_x = empire_headers[empire_index].scroll_x;
  empire_scroll_y = empire_headers[empire_index].scroll_y;
}

// ============================================================================
// Trade cities
// ============================================================================

static int empObjectValid(int32_t object) { return object >= 0 && object < EMP_OBJECTS; }

int empObjectSells(int32_t object, int32_t resource) {
  // Resource 0 is turned away because empty list entries hold 0 and would match it.
  if (!empObjectValid(object) || resource <= 0)
    return 0;
  for (uint8_t r : empire_objects[object].sells)
    if (r == resource)
      return 1;
  return 0;
}

int empObjectBuys(int32_t object, int32_t resource) {
  if (!empObjectValid(object) || resource <= 0)
    return 0;
  for (uint8_t r : empire_objects[object].buys)
    if (r == resource)
      return 1;
  return 0;
}

int32_t empIsSeaRoute(int32_t route) {
  for (const empire_object& o : empire_objects) {
    // Cities share route numbers with their markers, so other kinds are passed over until a marker
    // is found. A route without markers counts as a land route.
    if (!o.in_use || o.route_id != route)
      continue;
    if (o.kind == EMPIRE_OBJECT_SEA_ROUTE)
      return 1;
    if (o.kind == EMPIRE_OBJECT_LAND_ROUTE)
      return 0;
  }
  return 0;
}

// The limit of a route for an amount level 0..3.
static int32_t empLimitOfLevel(int32_t level) {
  switch (level) {
  case 1: return 15;
  case 2: return 25;
  case 3: return 40;
  default: return 0;
  }
}

void empBuildCities() {
  std::memset(empire_cities, 0, sizeof(empire_cities));
  // Routes no city of this empire uses keep nothing of an earlier game.
  std::memset(route_limits, 0, sizeof(route_limits));
  std::memset(route_traded, 0, sizeof(route_traded));
  // Slot 0 stays empty because the queries return 0 for none. The loop ends when slots 1..40 are
  // filled; further city objects get no trade city.
  int32_t slot = 1;
  for (int32_t i = 0; i < EMP_OBJECTS && slot < EMPIRE_CITY_COUNT; i++) {
    empire_object& o = empire_objects[i];
    if (!o.in_use || o.kind != EMPIRE_OBJECT_CITY)
      continue;
    // The object itself is corrected, before its route indexes the limits below, so that object
    // and trade city agree.
    if (o.route_id >= EMP_ROUTES)
      o.route_id = EMP_ROUTES - 1;
    empire_city& c = empire_cities[slot++];
    c.in_use = 1;
    c.city_kind = o.city_kind;
    c.name_id = o.name_id;
    c.route_id = o.route_id;
    c.is_open = o.trade_open;
    c.cost_to_open = o.trade_cost;
    c.is_sea_trade = static_cast<int16_t>(empIsSeaRoute(o.route_id));
    // A future trade city counts as trading here: its goods and limits are filled now, so
    // empExpand only has to change its kind.
    const int trades = o.city_kind != EMPIRE_CITY_NONE && o.city_kind != EMPIRE_CITY_NO_TRADE &&
                       o.city_kind != EMPIRE_CITY_DISTANT_BATTLE && o.city_kind != EMPIRE_CITY_VANISHES;
    for (int32_t r = 1; r < RESOURCE_COUNT; r++) {
      if (!trades)
        continue;
      c.sells[r] = static_cast<uint8_t>(empObjectSells(i, r));
      c.buys[r] = static_cast<uint8_t>(empObjectBuys(i, r));
      // The limits belong to the route, not the city. If two trading cities share a route, the
      // later object's amounts stand.
      route_limits[o.route_id][r] = empLimitOfLevel(tradeRouteAmountLevel(i, r));
      route_traded[o.route_id][r] = 0;
    }
    c.reserved_28 = 10;
    c.trader_timer = 4;
    c.trader_pending = 0;
    // The link back to the object, used by empCityOfObject and empExpand.
    c.object_index = static_cast<int16_t>(i);
  }
}

void empFindBattleCity() {
  int32_t found = 0;
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++)
    if (empire_cities[slot].in_use && empire_cities[slot].city_kind == EMPIRE_CITY_DISTANT_BATTLE)
      found = slot;
  cityPlayed().battle_city = static_cast<uint8_t>(found);
}

int32_t empCityOfObject(int32_t object) {
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++)
    if (empire_cities[slot].in_use && empire_cities[slot].object_index == object)
      return slot;
  return 0;
}

int32_t empCityOfRoute(int32_t route) {
  // Slots were filled in object order, so the first match is the city whose object comes first.
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++)
    if (empire_cities[slot].in_use && empire_cities[slot].route_id == route)
      return slot;
  return 0;
}

int32_t empRouteOpen(int32_t route) {
  int32_t slot = empCityOfRoute(route);
  // 0 means either a closed route or one without a city; callers that must tell them apart need
  // empCityOfRoute.
  return slot ? empire_cities[slot].is_open : 0;
}

void empExpand() {
  const scenario& s = scenario_active;
  // An offset of 0 or less means this scenario has no expansion. The year test is "not before", so
  // a later year end still triggers it.
  if (s.empire_expansion == 1 || s.empire_expansion_year_offset <= 0 ||
      year < scnYearAfter(s.start_year, s.empire_expansion_year_offset))
    return;
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++) {
    empire_city& c = empire_cities[slot];
    if (!c.in_use)
      continue;
    int32_t kind;
    if (c.city_kind == EMPIRE_CITY_FUTURE_TRADE)
      kind = EMPIRE_CITY_TRADE;
    else if (c.city_kind == EMPIRE_CITY_VANISHES)
      kind = EMPIRE_CITY_NONE;
    else
      continue;
    c.city_kind = static_cast<uint8_t>(kind);
    // The trade city has already changed kind at this point; only the update of its map object is
    // skipped.
    if (!empObjectValid(c.object_index))
      continue;
    empire_object& o = empire_objects[c.object_index];
    o.city_kind = static_cast<uint8_t>(kind);
    // Only the picture for the time after the expansion is set; image_id keeps the earlier one.
    o.expanded_image_id = static_cast<int16_t>(image_groups[kind == EMPIRE_CITY_TRADE ? 175 : 176]);
  }
  // Set even when no city changed, so the expansion and its message come once.
  scenario_active.empire_expansion = 1;
  eventPostPopup(MESSAGE_EMPIRE_EXPANDS, 0, 0);
}

// ============================================================================
// The saved block
// ============================================================================

int empCheckCities(const empire_city* cities) {
  auto refuse = [](const char* field, int32_t slot) {
    logWrite("ERR:Saved trade city has a bad ", field, slot + 1);
    return 0;
  };
  // Slot 0 in use would be mistaken for "none" by each query that returns a slot.
  if (cities[0].in_use)
    return refuse("slot", 0);
  for (int32_t slot = 1; slot < EMPIRE_CITY_COUNT; slot++) {
    const empire_city& c = cities[slot];
    // Unused slots go through the same checks as used ones; a slot of zeros passes them all.
    if (c.in_use > 1)
      return refuse("in-use mark", slot);
    if (c.city_kind > EMPIRE_CITY_KIND_MAX)
      return refuse("city kind", slot);
    if (c.route_id >= EMP_ROUTES)
      return refuse("route", slot);
    // is_sea_trade is signed, so it needs the test below 0 that the unsigned is_open does not.
    if (c.is_open > 1 || c.is_sea_trade < 0 || c.is_sea_trade > 1)
      return refuse("flag", slot);
    if (c.object_index < 0 || c.object_index >= EMP_OBJECTS)
      return refuse("object", slot);
    for (int32_t r = 0; r < RESOURCE_COUNT; r++)
      if (c.buys[r] > 1 || c.sells[r] > 1)
        return refuse("goods list", slot);
    // Trader id 0 is accepted, as empBuildCities leaves the ids at 0.
    for (int16_t id : c.trader_figure_ids)
      if (id < 0 || id >= FIGURE_COUNT)
        return refuse("trader", slot);
  }
  return 1;
}
