// fig_enemy.cpp: the invading soldiers (waiting hidden, advancing to their places around the
// formation's goal, shooting, chasing legion soldiers, retreating) with their pictures, and the
// rebel gladiators of a revolt.
#include "figures/fig_local.h"

#include <iterator>

#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "map/map.h"
#include "map/route.h"
#include "sim/city.h"
#include "sim/event.h"

// Drives the invading soldiers and the rebel gladiators, one figure per call, taken from
// current_figure. For a soldier, figEnemySoldierAct sets the speed, figEnemyAct runs the step of
// its action, and the picture is chosen last from the resulting state. Waiting is the hub: from
// there a soldier advances to its place or chases legion soldiers, and both lead back to it. The
// formation steers this through its goal, layout and melee_timer. Rebels have a loop of their own
// between waiting and attacking, and share the melee and dying steps.
constexpr int16_t ADVANCE_RETRY_TICKS = 50;
constexpr int32_t ENEMY_SHOOT_RANGE = 10;
constexpr int32_t CITIZENS_SHOT_BELOW = 4; // soldiers in the city below which citizens are shot at too
constexpr uint8_t ATTACK_FRAME_LAST = 100;
// Counted down once per tick by every archer in its shooting cycle, so it measures archer ticks,
// not arrows.
constexpr uint8_t ARROW_SOUND_SHOTS = 10;
// One count is used per chasing soldier and tick: ten soldiers on the same counter use up 200 in
// 20 ticks.
constexpr uint8_t MARCH_SOUND_STEPS = 200;
constexpr int32_t SOUND_HORSES = 23;
// These two numbers must agree with HIT_MARCHING and HIT_HORSES of the hit_counter list in
// fig_combat.cpp, because both files index the same array.
constexpr int32_t HIT_MARCHING = 3; // counters of city_record.hit_sound_counters
constexpr int32_t HIT_HORSES = 4;
constexpr int32_t GROUP_IMPERIAL = 236;
constexpr int32_t GROUP_GLADIATOR = 111;
constexpr int16_t REBEL_HOSTILE_TICKS = 10;

static int figIsShooter(int32_t type) {
  return type == FIGURE_ENEMY_SPEAR_THROWER || type == FIGURE_ENEMY_CAMEL || type == FIGURE_ENEMY_JAVELIN_THROWER ||
         type == FIGURE_ENEMY_HORSE_ARCHER;
}

// The offset of the soldier's place in its formation's layout.
static void figEnemySlotOffset(const formation& f, int32_t slot, int32_t* dx, int32_t* dy) {
  // An unknown layout or a slot past the last member falls back to entry 0, so the table is not
  // read beyond its end.
  int32_t l = f.layout >= 0 && f.layout < FORMATION_LAYOUT_COUNT ? f.layout : 0;
  int32_t s = slot < FORMATION_MEMBERS ? slot : 0;
  *dx = formation_layouts[l][s][0];
  *dy = formation_layouts[l][s][1];
}

// The soldier's place around the formation's goal, kept on the map.
static void figEnemyPlace(const figure& e, const formation& f, int32_t* x, int32_t* y) {
  // The offsets are signed but kept in unsigned bytes: -2 is stored as 254 and the cast turns it
  // back into -2. With the goal at 1 that gives -1, which the clamp below moves to 0.
  int32_t px = f.goal_x + static_cast<int8_t>(e.slot_x), py = f.goal_y + static_cast<int8_t>(e.slot_y);
  *x = px < 0 ? 0 : px >= map_view.map_width ? map_view.map_width - 1 : px;
  *y = py < 0 ? 0 : py >= map_view.map_height ? map_view.map_height - 1 : py;
}

// True for every way a walk can end, success or not. Callers that must tell arrival from failure
// test the direction themselves.
static int figMoveDone(const figure& f) {
  return f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_REROUTE ||
         f.direction == FIGURE_DIRECTION_LOST;
}

// The first soldier of a formation to appear sounds its army's march on the speech channel.
static void figEnemyMarchCall(const formation& f) {
  const char* file = f.layout == LAYOUT_TRIBE ? "wavs\\drums.wav" : f.layout == LAYOUT_MOUNTED ? "wavs\\horn2.wav"
                                                                                               : "wavs\\horn1.wav";
  sndStreamStart(file, 1, 0);
}

// A shooter waiting in its place shoots at legion soldiers (and at citizens while the city has
// few soldiers).
static void figEnemyShoot(int32_t id, formation& f) {
  // Works in two overlapping counts: reload decides when a new target is sought, and attack_frame
  // runs the shooting picture from 1 up to 100 and back to 0. It is called only for a shooter that
  // is still waiting.
  figure& e = figures[id];
  e.reload += 1;
  if (e.reload > figure_properties[e.type].reload) {
    e.reload = 0;
    // The target search may pick citizens only while fewer than 4 soldiers are in the city.
    int allowed = cityPlayed().soldiers_in_city < CITIZENS_SHOT_BELOW;
    if (figFindEnemyMissileTarget(id, ENEMY_SHOOT_RANGE, allowed)) {
      e.attack_frame = 1;
      // The search leaves the target's tile in map_query_x and map_query_y. The launch below reads
      // them again in the same call, so no other map query may come in between.
      e.direction = static_cast<uint8_t>(routeDirection8Coarse(e.x, e.y, map_query_x, map_query_y));
    } else {
      e.attack_frame = 0;
    }
  }
  if (e.attack_frame == 0)
    return;
  int kind = f.enemy_kind;
  int arrows = kind == 4 || kind == 5 || kind == 9 || kind == 10;
  // The frame is 1 only in the tick the target was found, as the last line moves it on to 2. That
  // gives one missile per cycle.
  if (e.attack_frame == 1) {
    figLaunchMissile(id, e.x, e.y, map_query_x, map_query_y, arrows ? FIGURE_ARROW : FIGURE_SPEAR);
    f.fired_timer = FORMATION_TIMER_FULL;
  }
  if (arrows) {
    city_record& c = cityPlayed();
    if (c.arrow_sound_counter > 1) {
      c.arrow_sound_counter -= 1;
    } else {
      c.arrow_sound_counter = ARROW_SOUND_SHOTS;
      sndPlayEffect(SOUND_ARROW);
    }
  }
  e.attack_frame = static_cast<uint8_t>(e.attack_frame + 1 > ATTACK_FRAME_LAST ? 0 : e.attack_frame + 1);
}

static void figEnemyWait(int32_t id, formation& f) {
  figure& e = figures[id];
  figTileRecountIndex(id);
  e.frame = 0;
  figRouteFree(id);
  // The timer is not set again here: once it has run out, the place is checked on every tick, and
  // the soldier moves off as soon as the formation's goal shifts.
  e.timer -= 1;
  if (e.timer <= 0) {
    // Only the soldier in slot 0 sounds the call, and only while still hidden, so the formation is
    // heard once. This must come before ghost is cleared.
    if (e.ghost && e.formation_slot == 0)
      figEnemyMarchCall(f);
    e.ghost = 0;
    // A formation in melee goes straight to the chase; otherwise the soldier heads for its place,
    // or stays if it already stands there.
    if (f.melee_timer > 0) {
      e.action = FIGURE_ACTION_ENEMY_CHASING;
    } else {
      int32_t x, y;
      figEnemyPlace(e, f, &x, &y);
      e.dest_x = static_cast<uint8_t>(x);
      e.dest_y = static_cast<uint8_t>(y);
      if (e.x != x || e.y != y)
        e.action = FIGURE_ACTION_ENEMY_ADVANCING;
    }
  }
  // The action is tested again because the steps above may just have changed it; a soldier setting
  // off does not shoot.
  if (e.action == FIGURE_ACTION_ENEMY_WAITING && figIsShooter(e.type))
    figEnemyShoot(id, f);
}

static void figEnemyAdvance(int32_t id, formation& f) {
  figure& e = figures[id];
  e.timer -= 1;
  // The goal can move during the walk, so the place is worked out afresh every 50 ticks and the
  // old route dropped. A soldier coming from waiting arrives with its timer run out and does this
  // on its first step.
  if (e.timer <= 0) {
    e.timer = ADVANCE_RETRY_TICKS;
    int32_t x, y;
    figEnemyPlace(e, f, &x, &y);
    e.dest_x = static_cast<uint8_t>(x);
    e.dest_y = static_cast<uint8_t>(y);
    if (e.x == x && e.y == y) {
      e.action = FIGURE_ACTION_ENEMY_WAITING;
      return;
    }
    e.target_building = f.goal_building;
    figRouteFree(id);
  }
  figWalkStep(id, e.steps_per_tick);
  // Blocked or lost soldiers also go back to waiting. What is left of the 50 ticks then serves as
  // a pause before the next try.
  if (figMoveDone(e))
    e.action = FIGURE_ACTION_ENEMY_WAITING;
}

static void figEnemyChase(int32_t id, formation& f) {
  figure& e = figures[id];
  // When the formation's melee has cooled down the soldier still makes this one step, and returns
  // to waiting at the end.
  int back_to_waiting = f.melee_timer <= 0;
  if (e.type == FIGURE_ENEMY_HORSEMAN || e.type == FIGURE_ENEMY_HORSE_ARCHER) {
    // Riders and foot soldiers have separate counters; camels and elephants chase without either
    // sound.
    if (figSoundCountdown(HIT_HORSES, MARCH_SOUND_STEPS))
      sndPlayEffect(SOUND_HORSES);
  } else if (e.type != FIGURE_ENEMY_CAMEL && e.type != FIGURE_ENEMY_ELEPHANT) {
    if (figSoundCountdown(HIT_MARCHING, MARCH_SOUND_STEPS))
      sndPlayEffect(SOUND_MARCHING);
  }
  if (e.target_figure && !figTargetValid(id))
    e.target_figure = 0;
  if (e.target_figure == 0) {
    int32_t target = figFindNearestSoldier(e.x, e.y);
    if (!target) {
      e.action = FIGURE_ACTION_ENEMY_WAITING;
      // With no soldier to chase, the wait lasts 50 ticks before anything else is tried.
      e.timer = ADVANCE_RETRY_TICKS;
      return;
    }
    figChase(id, target);
  }
  figWalkStep(id, e.steps_per_tick);
  if (e.direction == FIGURE_DIRECTION_ARRIVED) {
    // The target may have moved on since the route was made, so arrival only renews the
    // destination with its present tile.
    if (figIdValid(e.target_figure)) {
      e.dest_x = figures[e.target_figure].x;
      e.dest_y = figures[e.target_figure].y;
    }
    figRouteFree(id);
  } else if (e.direction == FIGURE_DIRECTION_REROUTE || e.direction == FIGURE_DIRECTION_LOST) {
    e.action = FIGURE_ACTION_ENEMY_WAITING;
    e.target_figure = 0;
  }
  // The test of the action leaves alone a soldier that has already changed it above.
  if (back_to_waiting && e.action == FIGURE_ACTION_ENEMY_CHASING)
    e.action = FIGURE_ACTION_ENEMY_WAITING;
}

void figEnemyAct(int32_t id) {
  figure& e = figures[id];
  cityPlayed().enemies_in_city += 1;
  e.route_mode = 2;
  if (!formIdValid(e.formation) || !formations[e.formation].in_use) {
    // A soldier without an army walks off the map.
    if (e.action != FIGURE_ACTION_FIGHTING && e.action != FIGURE_ACTION_DYING)
      e.action = FIGURE_ACTION_RETREATING;
  }
  // Stands in for the missing army so that the code below always has a formation to refer to. It
  // is shared by all such soldiers and starts zeroed, which means layout 0.
  static formation none = {};
  formation& f = formIdValid(e.formation) && formations[e.formation].in_use ? formations[e.formation] : none;
  int32_t dx, dy;
  figEnemySlotOffset(f, e.formation_slot, &dx, &dy);
  // Refreshed before the switch because figEnemyPlace, used when waiting and advancing, reads
  // these bytes and casts them back to signed.
  e.slot_x = static_cast<uint8_t>(dx);
  e.slot_y = static_cast<uint8_t>(dy);
  switch (e.action) {
  case FIGURE_ACTION_FIGHTING:
    figMeleeFight(id);
    break;
  case FIGURE_ACTION_DYING:
    figDyingStep(id);
    break;
  case FIGURE_ACTION_RETREATING:
    e.dest_x = e.home_x;
    e.dest_y = e.home_y;
    figWalkStep(id, e.steps_per_tick);
    // Any end of the walk removes the soldier, so one that cannot reach its home tile does not
    // linger on the map.
    if (figMoveDone(e))
      e.state = FIGURE_STATE_REMOVE;
    break;
  case FIGURE_ACTION_ENEMY_WAITING:
    figEnemyWait(id, f);
    break;
  case FIGURE_ACTION_ENEMY_IN_PLACE:
    figTileRecountIndex(id);
    break;
  case FIGURE_ACTION_ENEMY_ADVANCING:
    figEnemyAdvance(id, f);
    break;
  case FIGURE_ACTION_ENEMY_CHASING:
    figEnemyChase(id, f);
    break;
  default:
    break;
  }
}

// ============================================================================
// Pictures
// ============================================================================

// How a type's fighting picture is drawn.
enum enemy_fight_style : uint8_t {
  FIGHT_SWING = 0,       // A + r, then the swing rows from attack frame 12
  FIGHT_NO_SWING = 1,    // A + r only
  FIGHT_BY_FRAME = 2,    // A + r + 8 x (frame / 2)
  FIGHT_WALKING = 3,     // the walking picture
};

// Picture bases in the enemy image set by figure type and the enemy kinds they serve.
struct enemy_image_row {
  uint8_t type;
  uint16_t kinds; // bit k: enemy kind k
  int16_t walk, attack, shoot, die;
  uint8_t fight;
};
constexpr uint16_t ALL_KINDS = 0x0fff;
// A type may have several rows as long as their kinds differ, as the warrior has for kinds 0, 1
// and 4. A shoot value of 0 means there are no shooting pictures. The mask 1 << 5 | 1 << 6 | 1 <<
// 9 is 608 and serves kinds 5, 6 and 9.
static const enemy_image_row enemy_images_by_type[] = {
    {FIGURE_ENEMY_SPEAR_THROWER, 1 << 5 | 1 << 6 | 1 << 7 | 1 << 8, 601, 745, 697, 793, FIGHT_SWING},
    {FIGURE_ENEMY_CLUBMAN, 1 << 5 | 1 << 6 | 1 << 9, 449, 545, 0, 593, FIGHT_SWING},
    {FIGURE_ENEMY_SWORDSMAN, 1 << 7 | 1 << 8 | 1 << 10, 449, 545, 0, 593, FIGHT_SWING},
    {FIGURE_ENEMY_CAMEL, ALL_KINDS, 601, 601, 697, 745, FIGHT_NO_SWING},
    {FIGURE_ENEMY_ELEPHANT, ALL_KINDS, 601, 601, 0, 705, FIGHT_WALKING},
    {FIGURE_ENEMY_HORSEMAN, ALL_KINDS, 601, 697, 0, 745, FIGHT_BY_FRAME},
    {FIGURE_ENEMY_WARRIOR, 1 << 0, 297, 393, 0, 441, FIGHT_SWING},
    {FIGURE_ENEMY_WARRIOR, 1 << 1, 449, 593, 0, 641, FIGHT_SWING},
    {FIGURE_ENEMY_WARRIOR, 1 << 4, 449, 545, 0, 593, FIGHT_SWING},
    {FIGURE_ENEMY_BLADESMAN, 1 << 2 | 1 << 3, 449, 545, 0, 593, FIGHT_SWING},
    {FIGURE_ENEMY_JAVELIN_THROWER, 1 << 1, 449, 593, 545, 641, FIGHT_SWING},
    {FIGURE_ENEMY_HORSE_ARCHER, ALL_KINDS, 601, 601, 697, 745, FIGHT_NO_SWING},
    {FIGURE_ENEMY_AXEMAN, 1 << 2, 601, 697, 0, 745, FIGHT_SWING},
};

static const enemy_image_row* figEnemyImageRow(int32_t type, int32_t kind) {
  // The kind is checked against 0..15 before the shift, since shifting by a negative or too large
  // amount is undefined.
  for (const enemy_image_row& row : enemy_images_by_type)
    if (row.type == type && kind >= 0 && kind < 16 && (row.kinds & (1u << kind)))
      return &row;
  return nullptr;
}

static int32_t figDeathFrame(const figure& e) {
  // Each death frame lasts two ticks; after the last one the index stays there until the figure is
  // removed.
  int32_t i = e.timer / 2;
  i = i < 0 ? 0 : i >= DEATH_FRAME_COUNT ? DEATH_FRAME_COUNT - 1 : i;
  return death_frames[i];
}

// The view direction of an enemy: its facing while fighting, else its direction.
static int32_t figEnemyViewDirection(const figure& e) {
  // Values of 8 and above in direction are states of the walk, not directions, so last_direction
  // is used for them.
  int32_t d = e.action == FIGURE_ACTION_FIGHTING ? e.facing : e.direction < 8 ? e.direction : e.last_direction;
  return figRelativeDirection(d & 7);
}

static void figEnemyImage(int32_t id) {
  figure& e = figures[id];
  // The order of the cases below is a ranking: dying outranks fighting, which outranks an attack
  // on the way, then shooting, then walking.
  int32_t kind = formIdValid(e.formation) ? formations[e.formation].enemy_kind : 0;
  const enemy_image_row* row = figEnemyImageRow(e.type, kind);
  if (!row)
    return; // no pictures of this type for the army's kind: the picture stays
  int32_t r = figEnemyViewDirection(e);
  int32_t image;
  if (e.action == FIGURE_ACTION_DYING) {
    image = row->die + figDeathFrame(e);
  } else if (e.action == FIGURE_ACTION_FIGHTING) {
    switch (row->fight) {
    case FIGHT_NO_SWING:
      image = row->attack + r;
      break;
    case FIGHT_BY_FRAME:
      image = row->attack + r + 8 * (e.frame / 2);
      break;
    case FIGHT_WALKING:
      image = row->walk + r + 8 * e.frame;
      break;
    default:
      // The eight directions of a row lie side by side and each swing row lasts two ticks. At
      // attack frame 17 the row is (17 - 12) / 2 = 2, so 16 is added; below 12 the fighter holds
      // the first row.
      image = row->attack + r + (e.attack_frame < 12 ? 0 : 8 * ((e.attack_frame - 12) / 2));
      break;
    }
  } else if (e.direction == FIGURE_DIRECTION_ATTACKING) {
    image = row->attack + r + 8 * (e.frame / 2);
  } else if (e.action == FIGURE_ACTION_ENEMY_WAITING && row->shoot) {
    int32_t i = e.attack_frame / 2 < THROW_FRAME_COUNT ? e.attack_frame / 2 : THROW_FRAME_COUNT - 1;
    image = row->shoot + r + 8 * throw_frames[i];
  } else {
    image = row->walk + r + 8 * e.frame;
  }
  e.image = static_cast<int16_t>(image);
}

// The emperor's legionaries wear the city's legionary pictures.
static void figImperialImage(int32_t id) {
  figure& e = figures[id];
  // Swings start at the base and walking at 48: the blow counter is at most 23 when drawn, which
  // gives row 5, so six rows of eight come first.
  int32_t base = image_groups[GROUP_IMPERIAL];
  int32_t r = figEnemyViewDirection(e);
  if (e.action == FIGURE_ACTION_DYING)
    e.image = static_cast<int16_t>(base + 152 + figDeathFrame(e));
  else if (e.action == FIGURE_ACTION_FIGHTING)
    e.image = static_cast<int16_t>(base + r + (e.attack_frame < 12 ? 0 : 8 * ((e.attack_frame - 12) / 2)));
  else
    e.image = static_cast<int16_t>(base + r + 8 * e.frame + 48);
}

void figEnemySoldierAct() {
  int32_t id = current_figure;
  figure& e = figures[id];
  // The frame advances before the action runs, so that figEnemyWait can set it back to 0 for a
  // soldier standing still.
  figFrameStep(id);
  e.cart_image = 0;
  switch (e.type) {
  case FIGURE_ENEMY_HORSEMAN:
  case FIGURE_ENEMY_HORSE_ARCHER:
    e.steps_per_tick = 3;
    break;
  case FIGURE_ENEMY_WARRIOR:
  case FIGURE_ENEMY_JAVELIN_THROWER:
    e.steps_per_tick = 2;
    break;
  default:
    e.steps_per_tick = 1;
    break;
  }
  if (e.type == FIGURE_IMPERIAL_LEGIONARY)
    cityPlayed().imperial_soldiers_in_city += 1;
  figEnemyAct(id);
  if (e.type == FIGURE_IMPERIAL_LEGIONARY) {
    // The flag goes with the source of the number: 0 for pictures counted from an image group, 1
    // for the fixed numbers of the enemy table.
    e.absolute_images = 0;
    figImperialImage(id);
  } else {
    e.absolute_images = 1;
    figEnemyImage(id);
  }
}

// ============================================================================
// Rebel gladiators
// ============================================================================

void figRebelAct() {
  int32_t id = current_figure;
  figure& g = figures[id];
  g.route_mode = 0;
  g.draw_fine = 0;
  int32_t wrap = g.action == FIGURE_ACTION_FIGHTING ? 16 : 12;
  g.frame = static_cast<uint8_t>(g.frame + 1 >= wrap ? 0 : g.frame + 1);
  // When revolt_state is 2 the rebel starts dying without figKill, so there is no death sound. The
  // action test keeps the timer from being set back each tick, which would hold it in its dying
  // for ever.
  if (revolt_state == 2 && g.action != FIGURE_ACTION_DYING) {
    g.action = FIGURE_ACTION_DYING;
    g.timer = 0;
    g.direction = 0;
  }
  switch (g.action) {
  case FIGURE_ACTION_FIGHTING:
    figMeleeFight(id);
    break;
  case FIGURE_ACTION_DYING:
    figDyingStep(id);
    break;
  case FIGURE_ACTION_NATIVE_ATTACKING:
    g.route_mode = 2;
    cityPlayed().hostiles_timer = REBEL_HOSTILE_TICKS;
    figWalkStep(id, 1);
    if (figMoveDone(g))
      g.action = FIGURE_ACTION_NATIVE_WAITING;
    break;
  case FIGURE_ACTION_NATIVE_WAITING:
    g.frame = 0;
    g.timer += 1;
    // The low two bits of the id spread the pauses so that rebels do not all choose in the same
    // tick. Id 7 gives a limit of 13, so it moves on its fourteenth tick.
    if (g.timer > 10 + (id & 3)) {
      g.timer = 0;
      g.action = FIGURE_ACTION_NATIVE_ATTACKING;
      int32_t target = milPickPriorityTarget();
      if (target) {
        // milPickPriorityTarget leaves the tile to walk to in map_query_x and map_query_y, so
        // these are read straight after it.
        g.dest_x = static_cast<uint8_t>(map_query_x);
        g.dest_y = static_cast<uint8_t>(map_query_y);
        g.target_building = static_cast<int16_t>(target);
        figRouteFree(id);
      } else {
        g.state = FIGURE_STATE_REMOVE;
      }
    }
    break;
  default:
    break;
  }
  int32_t base = image_groups[GROUP_GLADIATOR];
  int attacking = g.action == FIGURE_ACTION_FIGHTING || g.direction == FIGURE_DIRECTION_ATTACKING;
  int32_t d = attacking ? g.facing : g.direction < 8 ? g.direction : g.last_direction;
  int32_t r = figRelativeDirection(d & 7);
  // Walking uses 12 frames of 8 directions, pictures 0 to 95, so the death pictures follow at 96
  // and the attack pictures at 104.
  if (g.action == FIGURE_ACTION_DYING)
    g.image = static_cast<int16_t>(base + 96 + figDeathFrame(g));
  else if (attacking)
    g.image = static_cast<int16_t>(base + r + 8 * (g.frame / 2) + 104);
  else
    g.image = static_cast<int16_t>(base + r + 8 * g.frame);
}
