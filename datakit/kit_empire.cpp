// kit_empire.cpp: writes the empire files "qz.emp" and "qz2.emp": forty empires of our own making,
// each with the player's city, three to five trade cities on land and sea routes with their
// route markers, goods, opening costs and amount levels, and by turns a city that trades once the
// empire expands, Roman cities, a distant-battle city with the armies' paths, a city that
// vanishes and an invasion path.
#include "datakit/kit.h"

#include "datakit/kit_images.h"
#include "sim/emp.h"
#include "sim/store.h"

#include <cstring>
#include <memory>

namespace {

struct kit_empire_file {
  empire_header headers[EMP_EMPIRES];
  empire_object objects[EMP_EMPIRES][EMP_OBJECTS];
};
static_assert(sizeof(kit_empire_file) == EMP_FILE_SIZE);

// A trade partner: its name (item of text group 21), whether ships serve it, and its goods.
struct kit_trade_city {
  uint8_t name;
  uint8_t sea;
  uint8_t sells[5]; // 0 ends the list
  uint8_t buys[4];
};

// clang-format off
const kit_trade_city kit_trade_cities[] = {
    {1, 0, {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_OLIVES, RESOURCE_TIMBER}, {RESOURCE_POTTERY, RESOURCE_OIL, RESOURCE_WINE}},   // Capua
    {2, 1, {RESOURCE_FRUIT, RESOURCE_MEAT, RESOURCE_IRON, RESOURCE_MARBLE}, {RESOURCE_WINE, RESOURCE_FURNITURE, RESOURCE_WEAPONS}},   // Carthago
    {3, 1, {RESOURCE_WINE, RESOURCE_OIL, RESOURCE_POTTERY, RESOURCE_MARBLE}, {RESOURCE_WHEAT, RESOURCE_CLAY, RESOURCE_TIMBER}},       // Athenae
    {4, 0, {RESOURCE_VINES, RESOURCE_CLAY, RESOURCE_FURNITURE}, {RESOURCE_WHEAT, RESOURCE_OLIVES, RESOURCE_IRON}},                   // Massilia
    {5, 1, {RESOURCE_WHEAT, RESOURCE_FRUIT, RESOURCE_OIL, RESOURCE_POTTERY}, {RESOURCE_IRON, RESOURCE_TIMBER, RESOURCE_WEAPONS}},     // Alexandria
    {6, 0, {RESOURCE_MEAT, RESOURCE_TIMBER, RESOURCE_IRON}, {RESOURCE_WINE, RESOURCE_POTTERY}},                                      // Lugdunum
    {7, 1, {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_VINES, RESOURCE_WINE}, {RESOURCE_MARBLE, RESOURCE_FURNITURE}},             // Syracusae
    {8, 0, {RESOURCE_CLAY, RESOURCE_WEAPONS, RESOURCE_FURNITURE}, {RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_MEAT}},             // Mediolanum
    {9, 1, {RESOURCE_OIL, RESOURCE_OLIVES, RESOURCE_MARBLE, RESOURCE_POTTERY}, {RESOURCE_IRON, RESOURCE_WEAPONS}},                   // Antiochia
    {10, 0, {RESOURCE_IRON, RESOURCE_TIMBER, RESOURCE_MARBLE}, {RESOURCE_WHEAT, RESOURCE_WINE, RESOURCE_OIL}},                       // Tarraco
};
// clang-format on
constexpr int KIT_TRADE_CITIES = sizeof(kit_trade_cities) / sizeof(kit_trade_cities[0]);

// What the player's city can make itself, by empire (rotating): raw materials and food.
const uint8_t kit_own_goods[][6] = {
    {RESOURCE_WHEAT, RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_CLAY, RESOURCE_TIMBER, RESOURCE_OLIVES},
    {RESOURCE_WHEAT, RESOURCE_MEAT, RESOURCE_VINES, RESOURCE_CLAY, RESOURCE_IRON, RESOURCE_MARBLE},
    {RESOURCE_VEGETABLES, RESOURCE_FRUIT, RESOURCE_OLIVES, RESOURCE_VINES, RESOURCE_TIMBER, RESOURCE_CLAY},
    {RESOURCE_WHEAT, RESOURCE_FRUIT, RESOURCE_MEAT, RESOURCE_IRON, RESOURCE_TIMBER, RESOURCE_MARBLE},
};

constexpr uint8_t KIT_NAME_ROME = 0;
constexpr uint8_t KIT_NAME_OWN_FIRST = 11; // 11..20: the player's cities
constexpr uint8_t KIT_NAME_BATTLE = 21;
constexpr uint8_t KIT_NAME_VANISHING = 22;
constexpr uint8_t KIT_NAME_NO_TRADE = 23;
constexpr uint8_t KIT_NAME_ROMAN = 24;

// Where the trade partners lie from the player's city.
const int16_t kit_partner_offsets[6][2] = {{-460, -200}, {420, -240}, {480, 170}, {-420, 230}, {60, -330}, {-40, 330}};

struct kit_empire_builder {
  empire_object* objects;
  const uint16_t* firsts;
  int count = 0;

  static int16_t clampX(int32_t x) { return static_cast<int16_t>(x < 20 ? 20 : x > EMP_MAP_WIDTH - 60 ? EMP_MAP_WIDTH - 60 : x); }
  static int16_t clampY(int32_t y) { return static_cast<int16_t>(y < 20 ? 20 : y > EMP_MAP_HEIGHT - 60 ? EMP_MAP_HEIGHT - 60 : y); }

  // A placed object of the kind at (x, y) showing the first image of the group.
  empire_object& add(uint8_t kind, int32_t x, int32_t y, int group) {
    empire_object& o = objects[count++];
    std::memset(&o, 0, sizeof(o));
    o.kind = kind;
    o.in_use = 2;
    o.x = o.expanded_x = clampX(x);
    o.y = o.expanded_y = clampY(y);
    o.width = 40;
    o.height = 40;
    o.image_id = o.expanded_image_id = static_cast<int16_t>(firsts[group]);
    return o;
  }

  empire_object& city(uint8_t city_kind, uint8_t name, int32_t x, int32_t y) {
    static const int groups[7] = {176, 174, 175, 176, 223, 176, 223};
    empire_object& o = add(EMPIRE_OBJECT_CITY, x, y, groups[city_kind]);
    o.city_kind = city_kind;
    o.name_id = name;
    return o;
  }

  // Three markers along the way from (x0, y0) to the city object.
  void routeMarkers(int city_index, int sea) {
    const empire_object c = objects[city_index];
    const empire_object& own = objects[0];
    for (int k = 1; k <= 3; k++) {
      empire_object& m = add(sea ? EMPIRE_OBJECT_SEA_ROUTE : EMPIRE_OBJECT_LAND_ROUTE, own.x + (c.x - own.x) * k / 4,
                             own.y + (c.y - own.y) * k / 4, sea ? 182 : 181);
      m.route_id = c.route_id;
      m.linked_object = static_cast<uint8_t>(city_index);
      m.name_id = c.name_id;
    }
  }

  // Steps of a path of the kind from (x0, y0) to (x1, y1), numbered from 1.
  void path(uint8_t kind, int group, int steps, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t invasion_path) {
    for (int k = 1; k <= steps; k++) {
      empire_object& o = add(kind, x0 + (x1 - x0) * k / (steps + 1), y0 + (y1 - y0) * k / (steps + 1), group);
      if (kind == EMPIRE_OBJECT_INVASION_STEP) {
        o.invasion_path = invasion_path;
        o.invasion_step = static_cast<uint8_t>(k);
      } else {
        o.path_step = static_cast<uint8_t>(k);
      }
    }
  }
};

// The goods of a trade partner, with an amount level 1..3 for each.
void kitTradeGoods(empire_object& o, const kit_trade_city& t, int e, int k) {
  int n = 0;
  for (uint8_t r : t.sells)
    if (r)
      o.sells[n++] = r;
  n = 0;
  for (uint8_t r : t.buys)
    if (r)
      o.buys[n++] = r;
  for (int32_t r = 1; r < RESOURCE_COUNT; r++) {
    int traded = 0;
    for (uint8_t s : o.sells)
      traded |= s == r;
    for (uint8_t b : o.buys)
      traded |= b == r;
    if (!traded)
      continue;
    int level = (e + k + r) % 3 + 1;
    o.amount_level_masks[3 - level] = static_cast<uint16_t>(o.amount_level_masks[3 - level] | 1u << r);
  }
}

void kitBuildEmpire(kit_empire_file* f, int e, const uint16_t* firsts) {
  kit_empire_builder b{f->objects[e], firsts};
  const int32_t own_x = 700 + (e * 53) % 600, own_y = 350 + (e * 37) % 300;
  empire_object& own = b.city(EMPIRE_CITY_OURS, static_cast<uint8_t>(KIT_NAME_OWN_FIRST + e % 10), own_x, own_y);
  int n = 0;
  for (uint8_t r : kit_own_goods[e % 4])
    own.sells[n++] = r;

  const int partners = 3 + e % 3;
  int route = 1;
  for (int k = 0; k < partners; k++) {
    const kit_trade_city& t = kit_trade_cities[(e * 5 + k) % KIT_TRADE_CITIES];
    empire_object& c = b.city(EMPIRE_CITY_TRADE, t.name, own_x + kit_partner_offsets[k][0], own_y + kit_partner_offsets[k][1]);
    c.route_id = static_cast<uint8_t>(route++);
    c.trade_cost = static_cast<int16_t>(400 + 200 * ((e + k) % 6));
    kitTradeGoods(c, t, e, k);
    b.routeMarkers(b.count - 1, t.sea);
  }
  if (e % 2 == 0) { // a partner once the empire expands
    const kit_trade_city& t = kit_trade_cities[(e * 5 + partners) % KIT_TRADE_CITIES];
    empire_object& c = b.city(EMPIRE_CITY_FUTURE_TRADE, t.name, own_x + kit_partner_offsets[5][0], own_y + kit_partner_offsets[5][1]);
    c.route_id = static_cast<uint8_t>(route++);
    c.trade_cost = 1500;
    kitTradeGoods(c, t, e, partners);
    c.expanded_image_id = static_cast<int16_t>(firsts[175]);
    b.routeMarkers(b.count - 1, t.sea);
  }
  b.city(EMPIRE_CITY_NONE, KIT_NAME_ROME, 1000, 520);
  b.city(EMPIRE_CITY_NONE, KIT_NAME_ROMAN, own_x - 200, own_y + 80);
  if (e % 3 == 1) { // a distant battle, with the legions' way there and the enemy's
    const int32_t bx = e % 2 ? 1800 : 200, by = 150;
    b.city(EMPIRE_CITY_DISTANT_BATTLE, KIT_NAME_BATTLE, bx, by);
    b.path(EMPIRE_OBJECT_ARMY_STEP, 178, 4, own_x, own_y, bx, by, 0);
    b.path(EMPIRE_OBJECT_ENEMY_STEP, 224, 3, bx, 0, bx, by, 0);
  }
  if (e % 4 == 2)
    b.city(EMPIRE_CITY_VANISHES, KIT_NAME_VANISHING, own_x + 250, own_y + 250).expanded_image_id = static_cast<int16_t>(firsts[176]);
  if (e % 5 == 3)
    b.city(EMPIRE_CITY_NO_TRADE, KIT_NAME_NO_TRADE, own_x + 300, own_y - 100);
  b.path(EMPIRE_OBJECT_INVASION_STEP, 177, 3, e % 2 ? 40 : EMP_MAP_WIDTH - 60, 40, own_x, own_y, 1);

  empire_header& h = f->headers[e];
  h.scroll_x = static_cast<int16_t>(own_x > 300 ? own_x - 300 : 0);
  h.scroll_y = static_cast<int16_t>(own_y > 220 ? own_y - 220 : 0);
}

} // namespace

int kitWriteEmpires(const std::filesystem::path& outdir) {
  auto file = std::make_unique<kit_empire_file>();
  std::memset(file.get(), 0, sizeof(*file));
  uint16_t firsts[IMAGE_GROUP_COUNT];
  kitImageGroupFirsts(firsts);
  for (int e = 0; e < EMP_EMPIRES; e++)
    kitBuildEmpire(file.get(), e, firsts);
  return kitWriteFile(outdir, EMP_FILE_CAREER, file.get(), sizeof(*file)) &&
         kitWriteFile(outdir, EMP_FILE_CUSTOM, file.get(), sizeof(*file));
}
