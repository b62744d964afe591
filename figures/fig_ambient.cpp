// fig_ambient.cpp: the figures that mark or enliven the map: flags on the scenario's map points,
// flotsam drifting down the river, seagulls over the fishing grounds, shipwrecks, and the sheep,
// wolves and zebras of the herds.
#include "figures/fig_local.h"

#include "editor/ed.h"
#include "engine/gfx_image.h"
#include "engine/util.h"
#include "figures/form.h"
#include "map/map.h"
#include "map/map_query.h"
#include "sim/city.h"
#include "sim/scn.h"

// Actions of this file's figures.
enum ambient_action : uint8_t {
  // Flotsam runs through these three in a loop: waiting, drifting, done, then waiting again. Its
  // timer counts down while it waits and up while it drifts.
  ACTION_FLOTSAM_WAITING = 128,
  ACTION_FLOTSAM_DRIFTING = 129,
  ACTION_FLOTSAM_DONE = 130,
  // Sheep, wolves and zebras all alternate between these two through figHerdSteps.
  ACTION_HERD_GRAZING = 196,
  ACTION_HERD_WALKING = 197,
  // figHerdSteps does not know this action and returns 0 for it, which is how figWolfAct knows to
  // run the chase itself.
  ACTION_WOLF_CHASING = 199,
};

constexpr int32_t GROUP_FLAG_POLE = 139;
constexpr int32_t GROUP_FLAG = 140;
constexpr int32_t GROUP_FLAG_WATER = 127; // flags of the fishing and herd points
// Indexed by the flotsam's kind, the low two bits of its resource.
constexpr int32_t GROUP_FLOTSAM[4] = {153, 154, 155, 156};
// Replaces the group of kind 0 while that piece has service_peak set.
constexpr int32_t GROUP_FLOTSAM_SPECIAL = 242;
constexpr int32_t GROUP_SEAGULLS = 206;
constexpr int32_t GROUP_WRECK = 226;
constexpr int32_t GROUP_SHEEP = 233;
constexpr int32_t GROUP_WOLF = 234;
constexpr int32_t GROUP_ZEBRA = 235;

// Any timer below this value means the wreck has not yet looked for water.
constexpr int16_t WRECK_PLACED = 1000; // a wreck's timer from the tick it found its water
constexpr int16_t WRECK_REMOVED_AFTER = 2000;
constexpr int32_t WOLF_PREY_RADIUS = 6;

// The seagulls' circle around their fishing point.
static const int8_t seagull_circle[9][2] = {{0, 0}, {0, -2}, {-2, 0}, {1, 2}, {2, 0}, {-3, 1}, {4, -3}, {-2, 4}, {0, 0}};

// The sheep's grazing pictures by timer & 63 (-1: the picture before the first).
static const int8_t graze_frames[64] = {
    0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,  3,  3,  3,  3,  3,  3,  3,  3,  3,  3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 5, 5, -1, -1, -1, -1, -1, -1, -1, -1};

// The flotsam's pictures by kind; -1 shows nothing.
static const int8_t flotsam_frames_0[12] = {0, 1, 2, 3, 4, 4, 4, 3, 2, 1, 0, 0};
// Kinds 1 and 2 share this table; the kind still picks a different image group.
static const int8_t flotsam_frames_1[24] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 3, 2, 1, 0, 0, 1, 1, 2, 2, 1, 1, 0, 0, 0};
// Kind 3 shows for the first ten frames and is hidden for the other fourteen.
static const int8_t flotsam_frames_3[24] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// The goal is stored in bytes, so callers must pass coordinates from 0 to 255: -2 would turn into
// 254. Only the goal changes here; a figure already under way also needs figRouteFree to drop its
// old route.
static void figSetDestination(figure& f, int32_t x, int32_t y) {
  f.dest_x = static_cast<uint8_t>(x);
  f.dest_y = static_cast<uint8_t>(y);
}

// Moves the figure onto tile (x, y) at the fine offset from its corner, in that tile's list; a
// point off the map takes it off the map.
static void figPutOnTile(int32_t id, int32_t x, int32_t y, int32_t fine) {
  figure& f = figures[id];
  // Removal gets only the id, so it has to run while the figure still holds its old tile. In the
  // same way the new position must be complete before figTileAdd.
  figTileRemove(id);
  f.x = static_cast<uint8_t>(x);
  f.y = static_cast<uint8_t>(y);
  f.grid_offset = mapInside(x, y) ? static_cast<int16_t>(mapOffset(x, y)) : static_cast<int16_t>(-1);
  f.fine_x = static_cast<int16_t>(FIGURE_TILE_STEPS * x + fine);
  f.fine_y = static_cast<int16_t>(FIGURE_TILE_STEPS * y + fine);
  figTileAdd(id);
}

// Values from 8 up are states of the walk and not facings, so the last real facing is used for the
// picture in their place.
static int32_t figRelativeWalkDirection(const figure& f) {
  return figRelativeDirection(f.direction >= 8 ? f.last_direction : f.direction);
}

// ============================================================================
// Map flags
// ============================================================================

// The map point flag n (1..25) marks, and the picture of its flag.
static scenario_point figMapFlagPoint(int32_t n, int32_t* picture) {
  // The flags read the editor's scenario in every case, whatever the editor mode, unlike the
  // flotsam.
  const scenario& s = scenario_edit;
  scenario_point none = {-1, -1};
  if (n == 1) {
    *picture = image_groups[GROUP_FLAG] + 0;
    return s.earthquake_point;
  }
  if (n == 2) {
    *picture = image_groups[GROUP_FLAG] + 2;
    return s.entry_point;
  }
  if (n == 3) {
    *picture = image_groups[GROUP_FLAG] + 3;
    return s.exit_point;
  }
  // Flags 4 to 11 map to invasion points 0 to 7, so flag 6 marks point 2.
  if (n >= 4 && n <= 11) {
    *picture = image_groups[GROUP_FLAG] + 1;
    return {s.invasion_points.x[n - 4], s.invasion_points.y[n - 4]};
  }
  if (n == 12) {
    *picture = image_groups[GROUP_FLAG] + 4;
    return s.river_entry;
  }
  if (n == 13) {
    *picture = image_groups[GROUP_FLAG] + 5;
    return s.river_exit;
  }
  // Flags 14 to 21 map to fishing points 0 to 7.
  if (n >= 14 && n <= 21) {
    *picture = image_groups[GROUP_FLAG_WATER] + 3;
    return {s.fishing_points.x[n - 14], s.fishing_points.y[n - 14]};
  }
  // Flags 22 to 25 map to herd points 0 to 3.
  if (n >= 22 && n <= 25) {
    *picture = image_groups[GROUP_FLAG_WATER] + 4;
    return {s.herd_points.x[n - 22], s.herd_points.y[n - 22]};
  }
  *picture = 0;
  // An unknown flag number gives picture 0 and a point off the map.
  return none;
}

void figMapFlagAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.frame = static_cast<uint8_t>(f.frame + 1 >= 16 ? 0 : f.frame + 1);
  // The frame runs from 0 to 15 and each pole picture lasts two ticks, which gives eight pictures.
  f.image = static_cast<int16_t>(image_groups[GROUP_FLAG_POLE] + f.frame / 2);
  int32_t picture = 0;
  // The flag's number is kept in resource. The point is looked up and the figure placed again on
  // every call, so a flag follows its point when that is changed.
  scenario_point p = figMapFlagPoint(f.resource, &picture);
  figPutOnTile(id, p.x, p.y, 7);
  f.cart_image = static_cast<int16_t>(picture);
}

// ============================================================================
// Flotsam
// ============================================================================

static const scenario& figPlayedScenario() { return editor_mode ? scenario_edit : scenario_active; }

// The wait before the next drift: the longer the last drift, the shorter the wait.
static int16_t figFlotsamDelay(int32_t drifted) {
  // The count is of ticks on which the piece moved. A drift of 250 falls in the second band and
  // waits 50 to 65 ticks, while one of 40 waits at least 300. The random part keeps pieces from
  // setting off in step.
  if (drifted >= 400)
    return static_cast<int16_t>(random_7bit & 7);
  if (drifted >= 200)
    return static_cast<int16_t>(50 + (random_7bit & 15));
  if (drifted >= 100)
    return static_cast<int16_t>(100 + (random_7bit & 31));
  if (drifted >= 50)
    return static_cast<int16_t>(200 + (random_7bit & 63));
  return static_cast<int16_t>(300 + random_7bit);
}

static void figFlotsamImage(figure& f) {
  int32_t kind = f.resource & 3;
  // The frame wraps at the length of the kind's table, 12 for kind 0 and 24 for the rest, so it
  // stays a valid index.
  f.frame = static_cast<uint8_t>(f.frame + 1 >= (kind == 0 ? 12 : 24) ? 0 : f.frame + 1);
  // With flotsam switched off in the editor the pieces go on moving but show no picture.
  if (editor_mode && !scenario_edit.flotsam_enabled) {
    f.image = 0;
    return;
  }
  int32_t frame = kind == 0 ? flotsam_frames_0[f.frame % 12] : kind == 3 ? flotsam_frames_3[f.frame % 24]
                                                                          : flotsam_frames_1[f.frame % 24];
  if (frame < 0) {
    f.image = 0;
    return;
  }
  int32_t group = kind == 0 && f.service_peak ? GROUP_FLOTSAM_SPECIAL : GROUP_FLOTSAM[kind];
  f.image = static_cast<int16_t>(image_groups[group] + frame);
}

void figFlotsamAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.water_mode = 2;
  const scenario& s = figPlayedScenario();
  // Without a river exit nothing advances: action, timer and picture all stay as they are.
  if (s.river_exit.x == -1 || s.river_exit.y == -1)
    return; // no river to drift down
  // Reset on every call; the waiting and done steps set ghost again below, so it is 0 only while
  // drifting.
  f.ghost = 0;
  f.cart_image = 0;
  f.route_mode = 0;
  switch (f.action) {
  case ACTION_FLOTSAM_WAITING:
    f.ghost = 1;
    f.timer -= 1;
    if (f.timer <= 0) {
      f.action = ACTION_FLOTSAM_DRIFTING;
      f.timer = 0;
      city_record& c = cityPlayed();
      // The city's flag is used up by the first piece of kind 0 that ends its wait, so one request
      // marks one piece. The mark lasts until that piece's drift is done.
      if (c.flotsam_special && (f.resource & 3) == 0) {
        f.service_peak = 1;
        c.flotsam_special = 0;
      }
      figSetDestination(f, s.river_exit.x, s.river_exit.y);
    }
    break;
  case ACTION_FLOTSAM_DRIFTING:
    // The toggle lets the piece step on every second call only, which halves its speed. The timer
    // counts just those steps, so 100 on the timer means about 200 calls.
    f.drift_toggle ^= 1;
    if (f.drift_toggle) {
      f.timer += 1;
      figWalkStep(id, 1);
      // Both arriving and losing the way end the drift, so a stuck piece also returns to the river
      // entry.
      if (f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_LOST)
        f.action = ACTION_FLOTSAM_DONE;
    }
    break;
  case ACTION_FLOTSAM_DONE:
    f.ghost = 1;
    f.service_peak = 0;
    f.action = ACTION_FLOTSAM_WAITING;
    // The timer still holds the length of the finished drift here and is overwritten with the next
    // wait.
    f.timer = figFlotsamDelay(f.timer);
    // The old route ends at the river exit and must go before the piece starts again from the
    // entry.
    figRouteFree(id);
    f.tile_progress = FIGURE_TILE_STEPS;
    figPutOnTile(id, s.river_entry.x, s.river_entry.y, 0);
    break;
  default: break;
  }
  figFlotsamImage(f);
}

// ============================================================================
// Seagulls and wrecks
// ============================================================================

void figSeagullsAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.route_mode = 0;
  f.ghost = 0;
  f.draw_fine = 1;
  // Odd and even ids use separate picture runs: odd ones 54 ticks over pictures 0 to 17, even ones
  // 72 ticks over pictures 18 to 41, three ticks each.
  int odd = id & 1;
  f.frame = static_cast<uint8_t>(f.frame + 1 >= (odd ? 54 : 72) ? 0 : f.frame + 1);
  // The bird moves only on frames divisible by 4. When figLineMove reports the leg finished, the
  // next point of the circle is taken.
  if ((f.frame & 3) == 0 && figLineMove(id, 1)) {
    // tile_progress serves here as the index into seagull_circle, 0 to 8, and not as progress
    // across a tile.
    int32_t i = f.tile_progress + 1;
    if (i > 8)
      i = 0;
    f.tile_progress = static_cast<uint8_t>(i);
    // Each leg starts from the bird's present fine position and ends at an offset in whole tiles
    // from its home.
    figLineInit(id, f.fine_x, f.fine_y, FIGURE_TILE_STEPS * (f.home_x + seagull_circle[i][0]),
                FIGURE_TILE_STEPS * (f.home_y + seagull_circle[i][1]), 0);
  }
  f.image = static_cast<int16_t>(image_groups[GROUP_SEAGULLS] + f.frame / 3 + (odd ? 0 : 18));
}

void figWreckAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  f.ghost = 0;
  f.climb_ticks = 0;
  f.water_mode = 1;
  f.frame = static_cast<uint8_t>(f.frame + 1 >= 128 ? 0 : f.frame + 1);
  if (f.timer < WRECK_PLACED) {
    // It settles once, on open water nearby when there is some.
    if (mapFindOpenWaterNear(id))
      figPutOnTile(id, map_query_x, map_query_y, 7);
    // Set even when no water was found, so the search is never repeated. The timer then counts
    // from 1001 and the wreck is removed once it reaches 2001.
    f.timer = WRECK_PLACED;
  }
  f.timer += 1;
  if (f.timer > WRECK_REMOVED_AFTER)
    f.state = FIGURE_STATE_REMOVE;
  // Eight pictures of 16 ticks each.
  f.image = static_cast<int16_t>(image_groups[GROUP_WRECK] + f.frame / 16);
}

// ============================================================================
// Herd animals
// ============================================================================

// The animal's place around its herd's grazing point, kept on the map.
static void figHerdSetPlace(figure& f) {
  // An animal without a valid formation keeps the destination it had.
  if (f.formation <= 0 || f.formation >= FORMATION_COUNT)
    return;
  const formation& h = formations[f.formation];
  const int32_t* offset = formation_layouts[LAYOUT_HERD][f.formation_slot % FORMATION_MEMBERS];
  int32_t x = h.goal_x + offset[0];
  int32_t y = h.goal_y + offset[1];
  // Clamped before the goal is stored in bytes: a herd at x 1 with an offset of -3 gives -2, which
  // becomes 0.
  x = x < 0 ? 0 : x >= map_view.map_width ? map_view.map_width - 1 : x;
  y = y < 0 ? 0 : y >= map_view.map_height ? map_view.map_height - 1 : y;
  figSetDestination(f, x, y);
}

// Back to grazing where it stands.
static void figHerdGraze(int32_t id) {
  figure& f = figures[id];
  // The walk has left a state such as arrived or lost in direction; the last facing replaces it.
  f.direction = f.last_direction;
  f.action = ACTION_HERD_GRAZING;
  // Starting between 0 and 31 by id spreads the herd out, so its animals do not all set off on the
  // same tick.
  f.timer = static_cast<int16_t>(id & 31);
}

// The herd steps every animal shares: 1 when the action was one of them.
static int figHerdSteps(int32_t id, int32_t graze_ticks, int32_t speed) {
  figure& f = figures[id];
  switch (f.action) {
  case ACTION_HERD_GRAZING:
    f.timer += 1;
    // With a limit of 400, animal 37 starts at 5 and sets off on its 396th grazing tick.
    if (f.timer > graze_ticks) {
      f.timer = static_cast<int16_t>(id & 31);
      f.action = ACTION_HERD_WALKING;
      figHerdSetPlace(f);
      f.roam_done = 0;
    }
    return 1;
  case ACTION_HERD_WALKING:
    figWalkStep(id, speed);
    if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_LOST)
      figHerdGraze(id);
    else if (f.direction == FIGURE_DIRECTION_REROUTE)
      figRouteFree(id);
    return 1;
  case FIGURE_ACTION_DYING: figDyingStep(id); return 1;
  case FIGURE_ACTION_FIGHTING: figMeleeFight(id); return 1;
  default: return 0;
  }
}

// The per-tick start of every herd animal, with its frame count.
static void figHerdPrepare(figure& f, int32_t frames) {
  // Adds one per call, dying animals included, so a second call in the same tick would count the
  // animal twice.
  cityPlayed().animals_in_city += 1;
  f.route_mode = 5;
  f.draw_fine = 0;
  f.ghost = 0;
  f.frame = static_cast<uint8_t>(f.frame + 1 >= frames ? 0 : f.frame + 1);
}

static int32_t figHerdDeathFrame(const figure& f) {
  // Each death picture lasts two ticks, so timer 7 gives entry 3. Past the end of the table the
  // last entry is held.
  int32_t i = f.timer / 2;
  return death_frames[i < 0 ? 0 : i >= DEATH_FRAME_COUNT ? DEATH_FRAME_COUNT - 1 : i];
}

void figSheepAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  figHerdPrepare(f, 6);
  // The result is not needed, as sheep have no action of their own; an unknown action just leaves
  // them in place.
  figHerdSteps(id, 400, 1);
  int32_t base = image_groups[GROUP_SHEEP];
  // Pictures lie in rows of eight, one per facing, so r picks the facing and multiples of 8 pick
  // the row. Death pictures ignore the facing.
  int32_t r = figRelativeWalkDirection(f);
  if (f.action == FIGURE_ACTION_DYING)
    f.image = static_cast<int16_t>(base + 104 + figHerdDeathFrame(f));
  else if (f.action == ACTION_HERD_GRAZING)
    f.image = static_cast<int16_t>((id & 3) ? base + r + 8 * (6 + graze_frames[f.timer & 63]) : base + r + 96);
  else
    f.image = static_cast<int16_t>(base + r + 8 * f.frame);
}

void figWolfAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  figHerdPrepare(f, 12);
  // The shared steps run first, and the chase only when they did not handle the action.
  if (!figHerdSteps(id, 400, 2) && f.action == ACTION_WOLF_CHASING) {
    figWalkStep(id, 2);
    if (f.direction == FIGURE_DIRECTION_REROUTE) {
      figRouteFree(id);
    } else if (f.direction == FIGURE_DIRECTION_LOST) {
      figHerdGraze(id);
    } else if (f.direction == FIGURE_DIRECTION_ARRIVED) {
      // Reaching the goal does not mean the prey is still there, so the wolf looks again within 6
      // tiles of where it stands. A result of 0 means none, and it goes back to grazing.
      int32_t prey = figFindPreyNear(f.x, f.y, WOLF_PREY_RADIUS);
      if (prey) {
        figure& p = figures[prey];
        figSetDestination(f, p.x, p.y);
        // Wolf and prey are linked both ways, and the prey's serial is kept beside its id because
        // an id alone does not tell one figure from a later one in the same slot.
        f.target_figure = static_cast<int16_t>(prey);
        p.targeted_by = static_cast<int16_t>(id);
        f.target_serial = p.serial;
        figRouteFree(id);
      } else {
        figHerdGraze(id);
      }
    }
  }
  // Walking takes rows 0 to 11, death starts at 96, fighting at 104 and grazing at 152. The attack
  // frame must stay below 24, or the fighting pictures run into the grazing ones.
  int32_t base = image_groups[GROUP_WOLF];
  int32_t r = figRelativeWalkDirection(f);
  if (f.action == FIGURE_ACTION_DYING)
    f.image = static_cast<int16_t>(base + 96 + figHerdDeathFrame(f));
  else if (f.action == FIGURE_ACTION_FIGHTING)
    f.image = static_cast<int16_t>(base + r + 8 * (f.attack_frame / 4) + 104);
  else if (f.action == ACTION_HERD_GRAZING)
    f.image = static_cast<int16_t>(base + r + 152);
  else
    f.image = static_cast<int16_t>(base + r + 8 * f.frame);
}

void figZebraAct() {
  int32_t id = current_figure;
  figure& f = figures[id];
  figHerdPrepare(f, 12);
  // Zebras graze for half as long as sheep and wolves, and walk at the wolf's speed.
  figHerdSteps(id, 200, 2);
  int32_t base = image_groups[GROUP_ZEBRA];
  // A grazing zebra has no pictures of its own and stands in the first walking frame.
  int32_t r = figRelativeWalkDirection(f);
  if (f.action == FIGURE_ACTION_DYING)
    f.image = static_cast<int16_t>(base + 96 + figHerdDeathFrame(f));
  else if (f.action == ACTION_HERD_GRAZING)
    f.image = static_cast<int16_t>(base + r);
  else
    f.image = static_cast<int16_t>(base + r + 8 * f.frame);
}
