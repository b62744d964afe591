// ovl_catalogue.cpp: the catalogue of overlays: one row per overlay id with the buildings it
// keeps upright, the animations it keeps, the walkers it shows and what its columns measure;
// the lookups the frame and the tooltips use.
#include <cctype>
#include <iterator>

#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/model.h"
#include "sim/city.h"
#include "sim/house.h"
#include "sim/store.h"
#include "view/ovl.h"

// Holds a table with one row per overlay id and answers the frame's questions from it: whether a
// building stands upright, is animated or carries a column, and whether a figure is shown. Small
// functions, pointed to by the rows, measure a building for its column or narrow the listed
// walkers. ovlColumnHeight and ovlFigureShown look up the row, apply its lists and filters and
// only then call these functions, which therefore rely on checks already made. Most lookups get
// their overlay from the caller, while ovlFigureShown reads the current one from map_style.
int32_t map_style;
int32_t map_style_previous;

namespace {

// ---- column heights: -1 when the building's value is absent ----

int32_t religionHeight(const overlay_row&, const building& b) { return b.religion > 0 ? b.religion * 17 / 10 : -1; }
// A risk of 1 to 9 gives height 0, which still shows the column's foot; only a risk of 0 or less
// gives no column.
int32_t fireHeight(const overlay_row&, const building& b) { return b.fire_risk > 0 ? b.fire_risk / 10 : -1; }
// Damage is scaled by 20, so 200 fills the column, while fire risk fills it at 100.
int32_t damageHeight(const overlay_row&, const building& b) { return b.damage > 0 ? b.damage / 20 : -1; }
// Scaled by 10: a value of 100 is a full column, and 1 to 9 show the foot alone.
int32_t entertainmentHeight(const overlay_row&, const building& b) {
  return b.entertainment > 0 ? b.entertainment / 10 : -1;
}

// Unhappiness: the lower the happiness below 50, the taller.
int32_t crimeHeight(const overlay_row&, const building& b) {
  const int32_t h = b.happiness;
  // A content house has no column at all, so only houses below 50 stand out.
  if (h >= 50)
    return -1;
  // Tested first because 0 would also pass the "<= 10" step below and get 8 instead of the full
  // 10.
  if (h == 0)
    return 10;
  // Steps rather than a scale: happiness 10 gives 8, 11 gives 6, 35 gives 2 and 49 gives 1.
  return h <= 10 ? 8 : h <= 20 ? 6 : h <= 30 ? 4 : h <= 40 ? 2 : 1;
}

// Days of access left to the row's service (96 just after a walker passed).
int32_t accessHeight(const overlay_row& row, const building& b) {
  // Rows that are no access overlay hold -1 here. The test keeps the index inside service_access.
  if (row.access_service < 0 || row.access_service >= HOUSE_SERVICES)
    return -1;
  const int32_t days = b.service_access[row.access_service];
  // 96 days give 9, and the last 9 days give 0, the foot alone. The column vanishes only when the
  // access has run out.
  return days ? days / 10 : -1;
}

// Maps the three education levels to clearly different heights; level 0 and anything unexpected
// give no column.
int32_t educationHeight(const overlay_row&, const building& b) {
  switch (b.education) {
  case 1: return 2;
  case 2: return 5;
  case 3: return 8;
  default: return -1;
  }
}

// The taxes of the year, halved, at the city's rate: a full column at 250 denarii.
int32_t taxHeight(const overlay_row&, const building& b) {
  // The halving comes before the rate is applied, and both steps are in whole numbers. A result of
  // 50 gives height 2, and 1 to 24 gives the foot alone.
  const int32_t t = utilPercentOf(b.tax_income / 2, cityPlayed().tax_rate);
  return t > 0 ? t / 25 : -1;
}

// Food against people: none above twice as much food as people, tallest with none.
int32_t foodHeight(const overlay_row&, const building& b) {
  // An empty house would make people the zero divisor of the ratio below. House levels whose model
  // asks for no food types have nothing to measure.
  if (b.pop <= 0 || modelHouse(b.sub_type).food_types == 0)
    return -1;
  // Adds up the four food slots of the house's inventory, which must lie side by side from
  // HOUSE_GOOD_FOOD_FIRST.
  int32_t food = 0;
  for (int i = 0; i < 4; i++)
    food += b.inventory[HOUSE_GOOD_FOOD_FIRST + i];
  const int32_t p = utilPercentRatio(food, b.pop);
  if (p > 200)
    return -1;
  // Here a taller column means less food: 60 people with 30 food have a ratio of 50 and get 5,
  // with 60 food they get 1, and with none 10.
  return p >= 100 ? 1 : p >= 1 ? 5 : 10;
}

// The houses the building's labour seekers passed, of at most 300.
int32_t reachHeight(const overlay_row&, const building& b) {
  // Passing 150 houses gives 50 percent and height 5. More than 300 would exceed 10, which
  // ovlColumnHeight cuts off.
  return b.acc > 0 ? utilPercentRatio(b.acc, 300) / 10 : -1;
}

// ---- walker rules ----

// The venue an entertainer plays for: its home while it roams or returns, else where it heads.
int32_t entertainerVenueType(const figure& f) {
  // The figure has two building links and its action decides which one counts. Reading the wrong
  // one would show an entertainer in the overlay of another venue.
  const int32_t id = f.action == FIGURE_ACTION_ENTERTAINER_ROAMING || f.action == FIGURE_ACTION_ENTERTAINER_RETURNING
                         ? f.agent_for
                         : f.target_building;
  // A figure whose link is not a valid building gets BUILDING_NONE, which matches none of the
  // venue rules below.
  return bldIdValid(id) ? buildings[id].type : static_cast<int32_t>(BUILDING_NONE);
}

// The row lists actors alone, and actors may also play at an amphitheatre; this keeps the ones
// bound for a theatre.
int theatreWalker(const figure& f) { return entertainerVenueType(f) == BUILDING_THEATRE; }
// Applied to both actors and gladiators, as the row lists the two types.
int amphitheatreWalker(const figure& f) { return entertainerVenueType(f) == BUILDING_AMPITHEATRE; }
int colosseumWalker(const figure& f) {
  // Lion tamers pass without a look at their venue. Gladiators must belong to or be heading for a
  // colosseum, so those of an amphitheatre stay hidden.
  return f.type == FIGURE_LION_TAMER || entertainerVenueType(f) == BUILDING_COLLOSEUM;
}

// Cart pushers show only while they carry food.
int foodWalker(const figure& f) {
  // The other types in the row's walker list need no further test; only cart pushers depend on
  // their load.
  if (f.type != FIGURE_CART_PUSHER)
    return 1;
  return f.resource == RESOURCE_WHEAT || f.resource == RESOURCE_VEGETABLES || f.resource == RESOURCE_FRUIT ||
         f.resource == RESOURCE_MEAT;
}

// Labour seekers of a building with a problem; cart pushers waiting with nowhere to go.
int problemWalker(const figure& f) {
  // The id is checked before it indexes buildings. The problem marker read here is the one
  // ovlProblemsTop sets while the tops are drawn.
  if (f.type == FIGURE_LABOR_SEEKER)
    return bldIdValid(f.agent_for) && buildings[f.agent_for].problem != 0;
  // No type test is needed, since the row lists only labour seekers and cart pushers. A cart
  // pusher needs both the just created action and a nonzero service_peak.
  return f.action == FIGURE_ACTION_CART_CREATED && f.service_peak != 0;
}

// ---- rows ----

constexpr overlay_row groupRow(int32_t id, const char* name) {
  // Every other field keeps its default, so a group row has no upright types, walkers or columns,
  // and ovlFindByName passes over it.
  return {.id = id, .name = name, .kind = OVERLAY_KIND_GROUP};
}

// An overlay of columns on houses measuring days of access to one service.
constexpr overlay_row accessRow(int32_t id, const char* name, overlay_upright upright0, overlay_upright upright1,
                                int16_t walker, int (*rule)(const figure&), int32_t service) {
  // Overlays with one building type pass {} as the second upright entry; its type 0 ends the list.
  // accessHeight finds its slot through access_service, so the two fields belong together.
  return {.id = id,
          .name = name,
          .kind = OVERLAY_KIND_OVERLAY,
          .upright = {upright0, upright1},
          .walkers = {walker},
          .walker_rule = rule,
          .column_on = OVERLAY_COLUMN_HOUSES,
          .column_height = accessHeight,
          .column_set = 0,
          .access_service = service};
}

constexpr overlay_upright up(int32_t type, int32_t size) {
  // The casts are required: a braced initializer does not accept a narrowing from a 32-bit
  // parameter to int16_t.
  return {static_cast<int16_t>(type), static_cast<int16_t>(size)};
}

} // namespace

// ovlRow uses the id as the index and never compares .id, so each row must stand at the position
// of its id, group rows included. A row added or moved out of order would give every later overlay
// its neighbour's rules. Fields left out keep the defaults of overlay_row, where null or 0 means
// that the feature is off.
const overlay_row overlay_rows[OVERLAY_ID_COUNT] = {
    {.id = OVERLAY_NONE, .name = "No overlay", .kind = OVERLAY_KIND_NONE}, // 0
    groupRow(1, "Risks"),
    {.id = OVERLAY_WATER, // 2
     .name = "Water",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_RESEVOIR, 3), up(BUILDING_FOUNTAIN, 1), up(BUILDING_WELL, 1)},
     .animated = {BUILDING_RESEVOIR, BUILDING_FOUNTAIN},
     .ground = ovlWaterGround,
     .top = ovlWaterTop},
    groupRow(3, "Entertainment"),
    {.id = OVERLAY_RELIGION, // 4
     .name = "Religion",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_SMALL_TEMPLE_FARM, 2), up(BUILDING_SMALL_TEMPLE_SHIP, 2), up(BUILDING_SMALL_TEMPLE_COMM, 2),
                 up(BUILDING_SMALL_TEMPLE_WAR, 2), up(BUILDING_SMALL_TEMPLE_LOVE, 2), up(BUILDING_ORACLE, 2)},
     .walkers = {FIGURE_PRIEST},
     .column_on = OVERLAY_COLUMN_HOUSES,
     .column_height = religionHeight,
     .column_set = 0},
    groupRow(5, "Education"),
    groupRow(6, "Health"),
    groupRow(7, "Administration"),
    {.id = OVERLAY_FIRE, // 8
     .name = "Fire",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_PREFECTURE, 1), up(BUILDING_BURNING_RUIN, 1)},
     .animated = {BUILDING_PREFECTURE, BUILDING_BURNING_RUIN},
     .walkers = {FIGURE_PREFECT},
     .column_on = OVERLAY_COLUMN_ALL,
     .column_height = fireHeight,
     .column_set = 1},
    {.id = OVERLAY_DAMAGE, // 9
     .name = "Damage",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_ENG_POST, 1)},
     .animated = {BUILDING_ENG_POST},
     .walkers = {FIGURE_ENGINEER},
     .column_on = OVERLAY_COLUMN_ALL,
     .column_height = damageHeight,
     .column_set = 1},
    {.id = OVERLAY_CRIME, // 10
     .name = "Crime",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_PREFECTURE, 1), up(BUILDING_BURNING_RUIN, 1)},
     .animated = {BUILDING_PREFECTURE, BUILDING_BURNING_RUIN},
     .walkers = {FIGURE_PREFECT, FIGURE_PROTESTER, FIGURE_CRIMINAL, FIGURE_RIOTER},
     .column_on = OVERLAY_COLUMN_HOUSES,
     .column_height = crimeHeight,
     .column_set = 1},
    {.id = OVERLAY_ENTERTAINMENT, // 11
     .name = "Entertainment",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_THEATRE, 2), up(BUILDING_AMPITHEATRE, 3), up(BUILDING_GLAD_PIT, 3), up(BUILDING_LION_PIT, 3),
                 up(BUILDING_ART_PIT, 3), up(BUILDING_CHAR_PIT, 3), up(BUILDING_HIPPODROME, 5),
                 up(BUILDING_COLLOSEUM, 5)},
     .walkers = {FIGURE_ACTOR, FIGURE_GLADIATOR, FIGURE_LION_TAMER, FIGURE_CHARIOTEER},
     .column_on = OVERLAY_COLUMN_HOUSES,
     .column_height = entertainmentHeight,
     .column_set = 0},
    accessRow(OVERLAY_THEATRE, "Theatres", up(BUILDING_THEATRE, 2), up(BUILDING_ART_PIT, 3), FIGURE_ACTOR, theatreWalker,
              HOUSE_SERVICE_THEATRE), // 12
    {.id = OVERLAY_AMPITHEATRE, // 13
     .name = "Amphitheatres",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_AMPITHEATRE, 3), up(BUILDING_GLAD_PIT, 3), up(BUILDING_ART_PIT, 3)},
     .walkers = {FIGURE_ACTOR, FIGURE_GLADIATOR},
     .walker_rule = amphitheatreWalker,
     .column_on = OVERLAY_COLUMN_HOUSES,
     .column_height = accessHeight,
     .column_set = 0,
     .access_service = HOUSE_SERVICE_AMPHITHEATRE_1},
    {.id = OVERLAY_COLLOSEUM, // 14
     .name = "Colosseum",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_COLLOSEUM, 5), up(BUILDING_GLAD_PIT, 3), up(BUILDING_LION_PIT, 3)},
     .walkers = {FIGURE_GLADIATOR, FIGURE_LION_TAMER},
     .walker_rule = colosseumWalker,
     .column_on = OVERLAY_COLUMN_HOUSES,
     .column_height = accessHeight,
     .column_set = 0,
     .access_service = HOUSE_SERVICE_COLOSSEUM_1},
    accessRow(OVERLAY_HIPPODROME, "Hippodrome", up(BUILDING_HIPPODROME, 5), up(BUILDING_CHAR_PIT, 3),
              FIGURE_CHARIOTEER, nullptr, HOUSE_SERVICE_HIPPODROME), // 15
    {.id = OVERLAY_EDUCATION, // 16
     .name = "Education",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_SCHOOL, 2), up(BUILDING_LIBRARY, 2), up(BUILDING_ACADEMY, 3)},
     .walkers = {FIGURE_SCHOOL_CHILD, FIGURE_TEACHER, FIGURE_LIBRARIAN},
     .column_on = OVERLAY_COLUMN_HOUSES,
     .column_height = educationHeight,
     .column_set = 0},
    accessRow(OVERLAY_SCHOOL, "Schools", up(BUILDING_SCHOOL, 2), {}, FIGURE_SCHOOL_CHILD, nullptr,
              HOUSE_SERVICE_SCHOOL), // 17
    accessRow(OVERLAY_LIBRARY, "Libraries", up(BUILDING_LIBRARY, 2), {}, FIGURE_LIBRARIAN, nullptr,
              HOUSE_SERVICE_LIBRARY), // 18
    accessRow(OVERLAY_ACADEMY, "Academies", up(BUILDING_ACADEMY, 3), {}, FIGURE_TEACHER, nullptr,
              HOUSE_SERVICE_ACADEMY), // 19
    accessRow(OVERLAY_BARBER, "Barbers", up(BUILDING_BARBER, 1), {}, FIGURE_BARBER, nullptr,
              HOUSE_SERVICE_BARBER), // 20
    accessRow(OVERLAY_BATHS, "Baths", up(BUILDING_BATHS, 2), {}, FIGURE_BATHHOUSE_WORKER, nullptr,
              HOUSE_SERVICE_BATHS), // 21
    accessRow(OVERLAY_CLINIC, "Doctors", up(BUILDING_CLINIC, 1), {}, FIGURE_DOCTOR, nullptr,
              HOUSE_SERVICE_CLINIC), // 22
    accessRow(OVERLAY_HOSPITAL, "Hospitals", up(BUILDING_HOSPITAL, 3), {}, FIGURE_SURGEON, nullptr,
              HOUSE_SERVICE_HOSPITAL), // 23
    {.id = OVERLAY_TAX_INCOME, // 24
     .name = "Tax income",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_FORUM, 2), up(BUILDING_SENATE, 5)},
     .walkers = {FIGURE_TAX_COLLECTOR},
     .column_on = OVERLAY_COLUMN_HOUSES,
     .column_height = taxHeight,
     .column_set = 0},
    {.id = OVERLAY_FOOD_STOCKS, // 25
     .name = "Food stocks",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_MARKET, 2), up(BUILDING_WHARF, 2), up(BUILDING_GRANARY, 3)},
     .animated = {BUILDING_GRANARY, BUILDING_MARKET},
     .walkers = {FIGURE_FISHING_BOAT, FIGURE_MARKET_TRADER, FIGURE_MARKET_BUYER, FIGURE_DELIVERY_BOY, FIGURE_CART_PUSHER},
     .walker_rule = foodWalker,
     .column_on = OVERLAY_COLUMN_HOUSES,
     .column_height = foodHeight,
     .column_set = 1},
    {.id = OVERLAY_DESIRABILITY, // 26
     .name = "Desirability",
     .kind = OVERLAY_KIND_OVERLAY,
     .ground = ovlDesirabilityGround,
     .top = ovlDesirabilityTop,
     .every_cell = 1},
    {.id = OVERLAY_SERVICE_REACH, // 27
     .name = "Service reach",
     .kind = OVERLAY_KIND_OVERLAY,
     .walkers = {FIGURE_LABOR_SEEKER},
     .column_on = OVERLAY_COLUMN_NON_HOUSES,
     .column_height = reachHeight,
     .column_set = 0},
    {.id = OVERLAY_NATIVES, // 28
     .name = "Native lands",
     .kind = OVERLAY_KIND_OVERLAY,
     .upright = {up(BUILDING_NATIVE_HUT, 1), up(BUILDING_MISSION, 2), up(BUILDING_NATIVE_MEETING, 2)},
     .walkers = {FIGURE_NATIVE, FIGURE_MISSIONARY},
     .ground = ovlNativesGround,
     .top = ovlNativesTop},
    {.id = OVERLAY_PROBLEMS, // 29
     .name = "Problems",
     .kind = OVERLAY_KIND_OVERLAY,
     .walkers = {FIGURE_LABOR_SEEKER, FIGURE_CART_PUSHER},
     .walker_rule = problemWalker,
     .top_drawer = ovlProblemsTop},
};
static_assert(std::size(overlay_rows) == OVERLAY_ID_COUNT);

// Falling back to row 0 spares callers a null check. That row has empty lists and no functions, so
// it keeps nothing upright, shows no walkers and gives no columns.
const overlay_row& ovlRow(int32_t id) { return overlay_rows[id >= 0 && id < OVERLAY_ID_COUNT ? id : 0]; }

// Walks both strings side by side, skipping separators in each, and accepts a row only when both
// end together. So "tax" does not match "Tax income", while "taxincome" gives 24.
int32_t ovlFindByName(const char* name) {
  if (!name)
    return -1;
  auto separator = [](char c) { return c == ' ' || c == '_' || c == '-'; };
  for (const overlay_row& row : overlay_rows) {
    // Needed for more than tidiness: "Entertainment" and "Education" name both a group row and an
    // overlay, and the group rows come first. Without the skip the search would return 3 instead
    // of 11.
    if (row.kind == OVERLAY_KIND_GROUP)
      continue;
    const char* a = name;
    const char* b = row.name;
    for (;;) {
      // Separators are skipped before the end test, so trailing ones do not prevent a match.
      while (separator(*a))
        a++;
      while (separator(*b))
        b++;
      // The casts matter because std::tolower is undefined for negative values, which a plain char
      // outside ASCII can have.
      if (!*a || !*b || std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
        break;
      a++;
      b++;
    }
    // The loop also stops at a mismatch, where at least one string still has characters left. An
    // empty name ends at once against a row name that has not ended, so it finds nothing.
    if (!*a && !*b)
      return row.id;
  }
  return -1;
}

int ovlKeepsUpright(const overlay_row& row, const building& b) {
  // The problems row has an empty upright list, so its buildings stand by their marker alone. A
  // marked 4x4 building stays flat, as ovlDrawBuildingFlat has no upright drawing for that size.
  if (row.id == OVERLAY_PROBLEMS && b.problem != 0 && b.size != 4)
    return 1;
  // The entertainment row fills all eight entries and so has no closing 0; there the array's bound
  // ends the loop.
  for (const overlay_upright& u : row.upright) {
    if (u.type == 0)
      break;
    // Both must agree: a building of a listed type with another footprint lies flat.
    if (u.type == b.type && u.size == b.size)
      return 1;
  }
  return 0;
}

int ovlAnimates(const overlay_row& row, int32_t type) {
  // The 0 test comes first, so a type of 0 never counts as animated, even though unused entries
  // are 0.
  for (int16_t t : row.animated) {
    if (t == 0)
      break;
    if (t == type)
      return 1;
  }
  return 0;
}

int32_t ovlColumnHeight(int32_t overlay, int32_t building_id) {
  const overlay_row& row = ovlRow(overlay);
  // The validity test must stay first, since the last condition already indexes buildings.
  if (!bldIdValid(building_id) || !row.column_height || ovlKeepsUpright(row, buildings[building_id]))
    return -1;
  const building& b = buildings[building_id];
  const int house = b.house_size != 0;
  // This filter runs before the height function, so functions of the house overlays, such as
  // foodHeight, only ever see houses.
  if ((row.column_on == OVERLAY_COLUMN_HOUSES && !house) || (row.column_on == OVERLAY_COLUMN_NON_HOUSES && house) ||
      row.column_on == OVERLAY_COLUMN_NONE)
    return -1;
  const int32_t h = row.column_height(row, b);
  // Brings every negative result to -1 and caps the rest: a fire risk of 120 gives 12 and is drawn
  // as 10.
  return h < 0 ? -1 : h > 10 ? 10 : h;
}

int ovlFigureShown(int32_t figure_id) {
  if (!figIdValid(figure_id))
    return 0;
  // Unlike the other lookups this one takes no row or overlay id, so its answer changes as soon as
  // map_style does.
  const overlay_row& row = ovlRow(map_style);
  const figure& f = figures[figure_id];
  for (int16_t t : row.walkers) {
    if (t == 0)
      break;
    // The rule sees only types from the row's list, which is why some rules do not test the type
    // themselves. A type that is not listed is hidden without asking the rule.
    if (t == f.type)
      return row.walker_rule ? row.walker_rule(f) : 1;
  }
  return 0;
}
