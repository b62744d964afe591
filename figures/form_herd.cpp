// form_herd.cpp: the animal herds (their growth, grazing moves, flight and the scatter that
// construction causes) and the figures a scenario start places: map flags, seagulls, herds and
// flotsam.
#include "figures/form.h"

#include <cstring>
#include <iterator>

#include "editor/ed.h"
#include "engine/snd.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "figures/fig_local.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/scn.h"

constexpr uint8_t ACTION_HERD_GRAZING = 196; // herd animals: set off for their place around the goal
// Given only to members of an attacked herd that find prey. Sheep and zebras never get it, because
// formUpdateHerds clears the attack for kinds that ignore it.
constexpr uint8_t ACTION_WOLF_CHASING = 199;
constexpr uint8_t ACTION_FLOTSAM_DRIFTING = 128;
constexpr int16_t HERD_MOVE_TIMER = 401;
constexpr int32_t HERD_SCATTER_DISTANCE = 6;
// Must stay above the largest delay in herd_kinds, which is 20. The next update then makes 51, and
// the scattered herd looks for a new place at once.
constexpr int16_t HERD_SCATTERED = 50;
constexpr int32_t WOLF_SPAWN_UPDATES = 32;
constexpr uint16_t WOLF_SPAWN_BLOCKERS = 0xd73f; // any terrain but roads, meadow and the ranges
constexpr int32_t PREY_RADIUS = 6;
constexpr uint8_t WOLF_HOWL_MOVES = 12;
constexpr int32_t MAP_FLAG_COUNT = 25;
constexpr int32_t FLOTSAM_COUNT = 20;

// What each herd kind does after a move (by figure type 68, 69, 70).
struct herd_kind_row {
  int32_t type;
  int32_t ignores_attacks; // sheep and zebras do not stand still when attacked
  int16_t delay;           // updates between moves
  int32_t distance;        // tiles of one move
  int32_t quiet;           // the move point may be only loosely undesirable
};
static const herd_kind_row herd_kinds[] = {
    {FIGURE_SHEEP, 1, 20, 8, 0},
    {FIGURE_WOLF, 0, 6, 16, 1},
    {FIGURE_ZEBRA, 1, 4, 20, 0},
};

// Returns null for a type without a row; formUpdateHerds leaves such a herd where it is.
static const herd_kind_row* formHerdKind(int32_t type) {
  for (const herd_kind_row& row : herd_kinds)
    if (row.type == type)
      return &row;
  return nullptr;
}

// A tile moved d tiles in direction dir (0 north, 2 east, 4 south, 6 west, odd diagonal).
static void formStepTiles(int32_t dir, int32_t d, int32_t* x, int32_t* y) {
  *x += direction_xy[dir & 7][0] * d;
  *y += direction_xy[dir & 7][1] * d;
}

// Tries up to four points d tiles from x, y and returns 1 at the first that mapFindQuietSpot
// accepts. The caller then takes the spot from map_query_x and map_query_y.
int formHerdFindMovePoint(int32_t id, int32_t quiet, int32_t x, int32_t y, int32_t d, int32_t flee) {
  int32_t dir;
  // Zero means no flight, so only 1 to 7 fix the first direction. A fleeing herd also accepts a
  // loosely undesirable spot, whatever its kind.
  if (flee > 0 && flee < 8) {
    dir = flee;
    quiet = 1;
  } else {
    // The mask leaves 0, 2, 4 or 6, a straight direction. Adding the id lets herds differ on the
    // same random number: id 3 with random 10 gives 13 & 6 = 4, south.
    dir = (id + random_7bit) & 6;
  }
  for (int32_t attempt = 0; attempt < 4; attempt++) {
    int32_t cx = x, cy = y;
    formStepTiles(dir, d, &cx, &cy);
    // Keeps the point one tile inside the map edge: a zebra herd at x 5 going 20 tiles west gets
    // -15, which becomes 1.
    cx = cx < 1 ? 1 : cx > map_view.map_width - 2 ? map_view.map_width - 2 : cx;
    cy = cy < 1 ? 1 : cy > map_view.map_height - 2 ? map_view.map_height - 2 : cy;
    if (mapFindQuietSpot(cx, cy, quiet))
      return 1;
    // A quarter turn clockwise, so a start at 4 tries 4, 6, 0, 2 and a flight toward 3 tries 3, 5,
    // 7, 1.
    dir = (dir + 2) & 7;
  }
  return 0;
}

// Only marks the herds within reach of x, y; the move itself is ordered by the next
// formUpdateHerds.
void formHerdsScatter(int32_t x, int32_t y) {
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    if (!f.in_use || !f.is_herd || f.member_count == 0)
      continue;
    if (utilTileDistance(x, y, f.x, f.y) > HERD_SCATTER_DISTANCE)
      continue;
    f.herd_timer = HERD_SCATTERED;
    // Measured from the disturbance to the herd, so it points away from it. A result of 8 or more
    // is no direction and is stored as 0.
    int32_t d = routeDirection8(x, y, f.x, f.y);
    f.flee_direction = static_cast<uint8_t>(d < 8 ? d : 0);
  }
}

// A wolf herd below its size grows by one wolf every 32 updates while its home is open land.
static void formHerdGrow(int32_t id) {
  formation& f = formations[id];
  if (f.figure_type != FIGURE_WOLF || f.member_count >= f.member_max)
    return;
  // Counts 1 to 32 return below and the 33rd goes on to the attempt.
  f.herd_spawn_timer += 1;
  if (f.herd_spawn_timer <= WOLF_SPAWN_UPDATES)
    return;
  // Reset before the tests below, so a blocked home or a failed figCreate costs another full wait.
  f.herd_spawn_timer = 0;
  // mapInside has to come first, since the offset of a tile outside the map must not index
  // map_terrain.
  if (!mapInside(f.home_x, f.home_y) || (map_terrain[mapOffset(f.home_x, f.home_y)] & WOLF_SPAWN_BLOCKERS))
    return;
  int32_t wolf = figCreate(1, FIGURE_WOLF, f.home_x, f.home_y, 0);
  if (!wolf)
    return;
  figures[wolf].action = ACTION_HERD_GRAZING;
  figures[wolf].formation = static_cast<int16_t>(id);
  // The low bits of the id spread the timers over 0 to 31, so animals made together do not act in
  // step: wolf 70 starts at 6.
  figures[wolf].timer = static_cast<int16_t>(wolf & 31);
}

// Sends every member off toward the new goal; attacked members first look for prey to bite.
static void formHerdSendMembers(int32_t id, int32_t attacked) {
  formation& f = formations[id];
  for (int16_t member : f.members) {
    if (!figIdValid(member))
      continue;
    figure& m = figures[member];
    // Animals in a fight or dying keep their action; a new order would break it off.
    if (m.action == FIGURE_ACTION_FIGHTING || m.action == FIGURE_ACTION_DYING)
      continue;
    if (attacked) {
      int32_t prey = figFindPreyNear(m.x, m.y, PREY_RADIUS);
      // The chase is recorded on both figures, and the wolf's old route is freed because it led to
      // another place. The continue keeps the grazing order below from replacing the chase.
      if (prey) {
        m.action = ACTION_WOLF_CHASING;
        m.dest_x = figures[prey].x;
        m.dest_y = figures[prey].y;
        m.target_figure = static_cast<int16_t>(prey);
        figures[prey].targeted_by = static_cast<int16_t>(member);
        m.target_serial = figures[prey].serial;
        figRouteFree(member);
        continue;
      }
    }
    m.timer = HERD_MOVE_TIMER;
    m.action = ACTION_HERD_GRAZING;
  }
}

void formUpdateHerds() {
  for (int32_t id = 1; id < FORMATION_COUNT; id++) {
    formation& f = formations[id];
    // Empty herds are skipped before formHerdGrow is called, so a wolf herd without a member left
    // does not grow again here.
    if (!f.in_use || !f.is_herd || f.is_legion || f.member_count == 0)
      continue;
    formHerdGrow(id);
    int32_t attacked = 0;
    for (int16_t member : f.members)
      if (figIdValid(member) && figures[member].action == FIGURE_ACTION_FIGHTING)
        attacked++;
    // Being shot at counts as an attack even when no member is fighting.
    if (f.shot_timer > 0)
      attacked = 1;
    int32_t first = f.members[0];
    // The herd's position follows its first member; while that one is missing or not alive, the
    // last known tile stays.
    if (figIdValid(first) && figures[first].state == FIGURE_STATE_ALIVE) {
      f.x = figures[first].x;
      f.y = figures[first].y;
    }
    const herd_kind_row* kind = formHerdKind(f.figure_type);
    if (!kind)
      continue;
    if (kind->ignores_attacks)
      attacked = 0;
    // Puts the timer past the delay, so an attacked wolf herd gives orders on every update instead
    // of waiting for its turn.
    if (attacked)
      f.herd_timer = static_cast<int16_t>(kind->delay + 1);
    // With a delay of 20, sheep pass the test below when the timer reaches 21; wolves pass it at 7
    // and zebras at 5.
    f.herd_timer += 1;
    if (f.herd_timer <= kind->delay)
      continue;
    f.herd_timer = 0;
    if (attacked) {
      // The goal becomes the herd's own tile, so wolves that find no prey gather where they are.
      f.goal_x = f.x;
      f.goal_y = f.y;
    } else {
      // When no point is found the flight direction is kept, and the herd tries it again after
      // another full delay.
      if (!formHerdFindMovePoint(id, kind->quiet, f.x, f.y, kind->distance, f.flee_direction))
        continue;
      f.flee_direction = 0;
      // The point found is only the centre of the search; the goal is the spot formFindSpot leaves
      // in formation_spot_x and formation_spot_y.
      if (!formFindSpot(id, map_query_x, map_query_y))
        continue;
      f.goal_x = static_cast<uint8_t>(formation_spot_x);
      f.goal_y = static_cast<uint8_t>(formation_spot_y);
      if (f.figure_type == FIGURE_WOLF) {
        city_record& c = cityPlayed();
        // The countdown belongs to the city, so the moves of all wolf herds count together and
        // every twelfth one howls. The test keeps a countdown of 0 from going negative.
        if (c.wolf_howl_countdown > 0)
          c.wolf_howl_countdown -= 1;
        if (c.wolf_howl_countdown == 0) {
          c.wolf_howl_countdown = WOLF_HOWL_MOVES;
          sndPlayEffect(SOUND_WOLF_HOWL);
        }
      }
    }
    formHerdSendMembers(id, attacked);
  }
}

// ============================================================================
// The figures of a scenario start
// ============================================================================

void figCreateMapFlags() {
  // Removes every figure, so this has to run before figCreateAmbient or its animals and flotsam
  // would be lost.
  figClearAll();
  // No figure is left, so no tile list or route may name one.
  std::memset(map_figure_id, 0, sizeof(map_figure_id));
  figRoutesClear();
  formArmyTrackingReset();
  for (int32_t n = 1; n <= MAP_FLAG_COUNT; n++) {
    // Flags start off the map at -1, -1, and resource holds the number that tells them apart.
    int32_t id = figCreate(1, FIGURE_MAP_FLAG, -1, -1, 0);
    if (id)
      figures[id].resource = static_cast<uint8_t>(n);
  }
}

// The flotsam of the river by index: its kind and its start delay.
struct flotsam_row {
  uint8_t kind;
  int16_t delay;
};
// Each delay goes into the timer of its own piece, so the rows need not be in order of time: the
// eleventh waits 70 although the tenth waits 600.
static const flotsam_row flotsam_rows[FLOTSAM_COUNT] = {
    {3, 10},  {1, 50},  {3, 100}, {2, 130}, {1, 200}, {3, 250}, {2, 400},  {3, 430},  {2, 500},  {1, 600},
    {3, 70},  {3, 750}, {2, 820}, {3, 830}, {3, 900}, {3, 980}, {1, 1010}, {2, 1030}, {0, 1200}, {1, 1300},
};
static_assert(std::size(flotsam_rows) == FLOTSAM_COUNT);

static void figCreateSeagulls() {
  const scenario& s = scenario_active;
  for (int32_t i = 0; i < SCN_FISHING_POINTS; i++) {
    // A point with x of 0 or less is unused.
    if (s.fishing_points.x[i] <= 0)
      continue;
    utilRandomNext();
    int32_t id = figCreate(1, FIGURE_SEAGULLS, s.fishing_points.x[i], s.fishing_points.y[i], 0);
    if (!id)
      continue;
    // Both values come from one random number, so that birds do not move in step: 45 gives frame
    // 13 and progress 5.
    figures[id].frame = static_cast<uint8_t>(random_7bit & 31);
    figures[id].tile_progress = static_cast<uint8_t>(random_7bit & 7);
  }
}

static void figCreateHerds() {
  const scenario& s = scenario_active;
  static const int32_t herd_types[SCN_CLIMATES] = {FIGURE_SHEEP, FIGURE_WOLF, FIGURE_ZEBRA};
  static const int32_t herd_sizes[SCN_CLIMATES] = {10, 8, 12};
  // The climate indexes both tables; a value past their end falls back to the first entry, sheep
  // in tens.
  int32_t climate = s.climate < SCN_CLIMATES ? s.climate : 0;
  int32_t type = herd_types[climate];
  for (int32_t i = 0; i < SCN_HERD_POINTS; i++) {
    int32_t x = s.herd_points.x[i], y = s.herd_points.y[i];
    if (x <= 0)
      continue;
    int32_t id = formCreateArmy(type, LAYOUT_HERD, 0, x, y);
    if (!id)
      continue;
    formation& f = formations[id];
    // formUpdateHerds passes over a formation without this mark. The timer of 24 is above every
    // delay, so the herd seeks its first move on its first update.
    f.is_herd = 1;
    f.herd_timer = 24;
    // This is also the size up to which formHerdGrow refills a wolf herd.
    f.member_max = static_cast<uint8_t>(herd_sizes[climate]);
    for (int32_t n = 0; n < herd_sizes[climate]; n++) {
      utilRandomNext();
      int32_t animal = figCreate(1, type, x, y, 0);
      if (!animal)
        break;
      figures[animal].action = ACTION_HERD_GRAZING;
      figures[animal].formation = static_cast<int16_t>(id);
      figures[animal].timer = static_cast<int16_t>(animal & 31);
    }
  }
}

static void figCreateFlotsam(int32_t river_x, int32_t river_y) {
  // Old pieces go first, so a repeated call replaces the flotsam instead of doubling it.
  for (int32_t id = 1; id < FIGURE_COUNT; id++)
    if (figures[id].state != FIGURE_STATE_FREE && figures[id].type == FIGURE_FLOTSAM)
      figDelete(id);
  for (const flotsam_row& row : flotsam_rows) {
    int32_t id = figCreate(1, FIGURE_FLOTSAM, river_x, river_y, 0);
    if (!id)
      break;
    figures[id].action = ACTION_FLOTSAM_DRIFTING;
    figures[id].resource = row.kind;
    figures[id].timer = row.delay;
  }
}

void figCreateAmbient(int32_t river_x, int32_t river_y, int32_t flotsam_wanted) {
  if (!editor_mode) {
    figCreateSeagulls();
    figCreateHerds();
  }
  // The editor shows flotsam even when the scenario has it switched off, but flotsam_wanted must
  // be set in both modes.
  if (flotsam_wanted && (editor_mode || scenario_active.flotsam_enabled))
    figCreateFlotsam(river_x, river_y);
}
