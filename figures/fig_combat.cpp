// fig_combat.cpp: melee (engagement, the fight step with its damage and bonuses, its end),
// dying, the missiles' flight and hits, the death and hit sounds with the war cries, and the
// tile queries of the legions.
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "engine/snd.h"
#include "engine/sys_settings.h"
#include "figures/form.h"
#include "map/map.h"
#include "map/route.h"
#include "sim/city.h"
#include "view/view.h"

// Runs close combat from first contact to removal, and the flight and hits of missiles.
// figMeleeEngage ties two figures together through their foe fields, after which each one runs
// figMeleeFight for itself and strikes when its own attack_frame is full. Blows and missile hits
// meet in figTakeDamage, which hands over to figKill once the type's maximum is exceeded;
// figDyingStep then counts down to removal. Hit and death sounds draw on counters in the played
// city's record, so fighters share them. Searches of a tile follow tile_next from figure to
// figure.
constexpr int32_t TILE_LIST_WALK_MAX = 999;
constexpr uint8_t ATTACK_FRAME_BLOW = 24;      // a blow when the counter reaches this
constexpr uint8_t ATTACK_FRAME_UNARMED = 12;   // blows on the unarmed come twice as often
constexpr uint8_t FIGHT_STEP_IN = 5;           // fine steps a fighter takes into the tile
constexpr int16_t DYING_TICKS = 128;
constexpr int32_t MISSILE_LIFE = 120;
constexpr int32_t MISSILE_SPEED = 4;
constexpr int32_t MISSILE_IMAGE_GROUP = 198;

// ============================================================================
// Engagement
// ============================================================================

static int figClass(const figure& f) { return figure_properties[f.type < FIGURE_TYPE_COUNT ? f.type : 0].figure_class; }

// 1 when an attacker of class a may attack the candidate.
static int figMayAttack(int32_t a, const figure& candidate) {
  int32_t c = figClass(candidate);
  // A native counts as a foe only while it is attacking; at other times soldiers pass it by.
  if (a == FIGURE_CLASS_ARMED)
    return c == FIGURE_CLASS_HOSTILE || c == FIGURE_CLASS_CRIMINAL || c == FIGURE_CLASS_ANIMAL ||
           (c == FIGURE_CLASS_NATIVE && candidate.action == FIGURE_ACTION_NATIVE_ATTACKING);
  if (a == FIGURE_CLASS_HOSTILE)
    return c == FIGURE_CLASS_CITIZEN || c == FIGURE_CLASS_ARMED || c == FIGURE_CLASS_CRIMINAL ||
           c == FIGURE_CLASS_ANIMAL;
  return 0;
}

// Walks the tile's list from first and ties the attacker to the first candidate that may be
// attacked and has fewer than two foes. The attacker takes one foe, while a figure already in a
// fight can accept a second attacker.
void figMeleeEngage(int32_t attacker, int32_t first) {
  if (!figIdValid(attacker))
    return;
  figure& a = figures[attacker];
  int32_t a_class = figClass(a);
  // Only the armed and the hostile attack (figMayAttack is 0 for a citizen): the others, most of
  // the figures entering a tile, need not walk the tile's list.
  if ((a_class != FIGURE_CLASS_ARMED && a_class != FIGURE_CLASS_HOSTILE) || a.action == FIGURE_ACTION_FIGHTING)
    return;
  int32_t cur = first;
  // The step limit and the test for a figure that links to itself keep a damaged list from looping
  // for ever.
  for (int32_t step = 0; step < TILE_LIST_WALK_MAX && figIdValid(cur); step++) {
    figure& b = figures[cur];
    int32_t next = b.tile_next;
    if (cur != attacker && b.state == FIGURE_STATE_ALIVE && b.action != FIGURE_ACTION_DYING &&
        figMayAttack(a_class, b) && b.foe_count < 2) {
      // The current action is saved because figMeleeEnd restores it. The early return for a figure
      // already fighting protects this: a second save would store the fighting action itself, and
      // the fight could never be left.
      a.saved_action = a.action;
      a.action = FIGURE_ACTION_FIGHTING;
      a.foe = a.foe1 = static_cast<int16_t>(cur);
      a.foe_count = 1;
      // From 12 the counter needs 12 more ticks to reach 24, while a newly engaged foe starts at 0
      // and needs 24.
      a.attack_frame = ATTACK_FRAME_UNARMED; // the attacker strikes first
      // A foe standing on its destination is faced by its tile, any other by its last_x and
      // last_y.
      int on_destination = b.x == b.dest_x && b.y == b.dest_y;
      int32_t d = on_destination ? routeDirection8(a.last_x, a.last_y, b.x, b.y)
                                 : routeDirection8(a.last_x, a.last_y, b.last_x, b.last_y);
      // A result of 8 or more is not one of the eight directions and becomes 0, so facing stays
      // within 0..7.
      a.facing = static_cast<uint8_t>(d >= 8 ? 0 : d);
      // Only a foe not yet fighting is turned round and has its action saved. One already engaged
      // keeps its facing and its blow counter, which is what lets a second attacker strike it from
      // behind.
      if (b.action != FIGURE_ACTION_FIGHTING) {
        b.saved_action = b.action;
        b.action = FIGURE_ACTION_FIGHTING;
        b.attack_frame = 0;
        // Adding 4 of 8 directions gives the opposite one: an attacker facing 6 makes the foe face
        // (6 + 4) & 7 = 2.
        b.facing = static_cast<uint8_t>((a.facing + 4) & 7);
      }
      if (b.foe_count == 0) {
        b.foe1 = b.foe = static_cast<int16_t>(attacker);
        b.foe_count = 1;
      } else {
        // The second attacker goes into foe2 alone; foe still names the one being fought, and
        // figMeleeFight switches over when that one falls.
        b.foe2 = static_cast<int16_t>(attacker);
        b.foe_count = 2;
      }
      return;
    }
    if (next == cur)
      break;
    cur = next;
  }
}

// ============================================================================
// The fight
// ============================================================================

// 1 while the figure can still be fought: in play and not dying.
static int figStillStanding(int32_t id) {
  return figIdValid(id) && figures[id].state == FIGURE_STATE_ALIVE && figures[id].action != FIGURE_ACTION_DYING;
}

// True when two directions are equal or neighbours. The mask makes the difference wrap round: 0
// and 7 give (0 - 7) & 7 = 1, which is close, while 0 and 4 give 4, which is not.
int figFacingClose(int32_t a, int32_t b) {
  int32_t d = (a - b) & 7;
  return d == 0 || d == 1 || d == 7;
}

// Clears the figure's own foes and returns it to the action saved at engagement. The route is
// dropped as well; the former foes are not touched and find out in their own figMeleeFight.
void figMeleeEnd(int32_t id) {
  figure& f = figures[id];
  f.foe_count = 0;
  f.foe = f.foe1 = f.foe2 = 0;
  f.action = f.saved_action;
  figRouteFree(id);
}

// The formation of a figure when it names one, else nullptr.
static formation* figFormationOf(const figure& f) {
  // The in_use test matters because a figure may still carry the number of a formation that has
  // been given up.
  return formIdValid(f.formation) && formations[f.formation].in_use ? &formations[f.formation] : nullptr;
}

// The attacker's melee attack against t, with the bonuses from behind and of the shield wall.
static int32_t figMeleeAttack(int32_t id, const figure& t) {
  const figure& f = figures[id];
  int32_t attack = figure_properties[f.type].attack;
  if (f.type == FIGURE_WOLF) {
    static const int32_t wolf_attack[3] = {2, 4, 6};
    // With a difficulty outside 0..2 the wolf keeps the attack of its properties entry, so the
    // table is not read out of bounds.
    if (difficulty >= 0 && difficulty <= 2)
      attack = wolf_attack[difficulty];
  }
  const formation* own = figFormationOf(f);
  int legionaries = own && own->figure_type == FIGURE_FORT_LEGIONARY;
  // Facing nearly the same way as a target that is busy with someone else means standing behind
  // it. Legionaries are left out here and earn their bonus from the formation below instead.
  if (t.foe != id && figFacingClose(f.facing, t.facing) && !legionaries) {
    attack += 4;
    sndPlayEffect(SOUND_SWORD_SWING);
  }
  if (own && own->in_place && legionaries && figFacingClose(f.facing, own->facing))
    attack += 4;
  return attack;
}

// t's melee defence, with the shield wall of a legion standing in place.
static int32_t figMeleeDefence(const figure& t) {
  int32_t defence = figure_properties[t.type].defence;
  const formation* own = figFormationOf(t);
  // The formation helps only while the soldier faces nearly the same way as it does: 7 in the
  // tight layout, 4 in either line, nothing in other layouts. Turned away, the soldier loses 4
  // whatever the layout.
  if (own && own->in_place && (own->figure_type == FIGURE_FORT_LEGIONARY || own->figure_type == FIGURE_IMPERIAL_LEGIONARY)) {
    if (figFacingClose(t.facing, own->facing)) {
      if (own->layout == LAYOUT_TIGHT)
        defence += 7;
      else if (own->layout == LAYOUT_LINE_X || own->layout == LAYOUT_LINE_Y)
        defence += 4;
    } else {
      defence -= 4;
    }
  }
  return defence;
}

// Only starts the dying: the state is left alone, so the figure stays in play until figDyingStep
// removes it. Searches for foes and victims therefore test the action as well as the state.
void figKill(int32_t id) {
  figure& t = figures[id];
  t.action = FIGURE_ACTION_DYING;
  t.timer = 0;
  figDeathSound(t.type);
  if (formIdValid(t.formation))
    formMoraleLoss(t.formation);
}

// Adds damage to the figure; past its maximum it dies. 1 when it died.
static int figTakeDamage(int32_t id, int32_t damage, int cap_at_max) {
  figure& t = figures[id];
  int32_t max = figure_properties[t.type].max_damage;
  // A defence higher than the attack gives negative damage, which counts as 0 and never heals.
  int32_t total = t.damage + (damage > 0 ? damage : 0);
  // Damage equal to the maximum is survived. With a maximum of 90 and 85 already taken, 5 more
  // leaves the figure alive at 90, while 10 more kills it, stored as 95 for a blow or as 91 when
  // cap_at_max is set.
  if (total > max) {
    // The byte keeps the count: a blow past the maximum never wraps it round.
    t.damage = static_cast<uint8_t>(cap_at_max || total > 255 ? (max + 1 > 255 ? 255 : max + 1) : total);
    figKill(id);
    return 1;
  }
  t.damage = static_cast<uint8_t>(total);
  return 0;
}

// One tick of a fight for one side: settle into the tile, make sure a foe is left, then count
// towards the next blow. A foe killed here is noticed on the next tick, when figStillStanding
// fails for it.
void figMeleeFight(int32_t id) {
  figure& f = figures[id];
  if (f.tile_progress <= FIGHT_STEP_IN) {
    f.tile_progress += 1;
    figMoveFine(id);
  }
  if (f.foe_count == 0) {
    figMeleeEnd(id);
    return;
  }
  if (f.foe_count == 1) {
    if (!figStillStanding(f.foe)) {
      figMeleeEnd(id);
      return;
    }
  } else if (!figStillStanding(f.foe)) {
    // The current foe of two is down, so the other takes its place and the fight shrinks to one
    // foe, which frees a place for a new attacker.
    int32_t other = f.foe == f.foe1 ? f.foe2 : f.foe1;
    if (!figStillStanding(other)) {
      figMeleeEnd(id);
      return;
    }
    f.foe = static_cast<int16_t>(other);
    f.foe1 = static_cast<int16_t>(other);
    f.foe2 = 0;
    f.foe_count = 1;
  }
  f.attack_frame += 1;
  if (f.attack_frame < ATTACK_FRAME_BLOW)
    return;
  int32_t target = f.foe;
  figure& t = figures[target];
  int32_t t_class = figClass(t);
  // Against citizens and criminals the counter restarts at 12 instead of 0, so the next blow comes
  // after 12 ticks rather than 24.
  f.attack_frame = (t_class == FIGURE_CLASS_CITIZEN || t_class == FIGURE_CLASS_CRIMINAL) ? ATTACK_FRAME_UNARMED : 0;
  int32_t damage = figMeleeAttack(id, t) - figMeleeDefence(t);
  // A killing blow makes no hit sound, since figKill has already played the death sound.
  if (!figTakeDamage(target, damage, 0))
    figHitSound(f.type);
}

void figDyingStep(int32_t id) {
  figure& f = figures[id];
  if (f.timer < 0)
    f.timer = 0;
  f.timer += 1;
  if (f.timer >= DYING_TICKS) {
    // The timer is held at 127 so that pictures worked out from it stay on the last death frame.
    f.timer = DYING_TICKS - 1;
    f.state = FIGURE_STATE_REMOVE;
  }
}

// ============================================================================
// Sounds
// ============================================================================

const char* figWarCry(int32_t type) {
  const city_record& c = cityPlayed();
  const char* cry = nullptr;
  if (type >= FIGURE_ENEMY_FIRST && type <= FIGURE_ENEMY_LAST && c.enemies_in_city == 1)
    cry = "wavs\\Army_war_cry.wav";
  else if (type >= FIGURE_FORT_JAVELIN && type <= FIGURE_FORT_LEGIONARY && c.soldiers_in_city == 1)
    cry = "wavs\\barbarian_war_cry.wav";
  if (cry)
    sndStreamStart(cry, 1, 0);
  return cry;
}

// Advances one of the two death sound rotations (0..3) and returns its new value.
static int32_t figDeathRotation(int32_t which) {
  uint8_t& counter = cityPlayed().death_sound_rotation[which];
  counter = static_cast<uint8_t>(counter + 1 >= 4 ? 0 : counter + 1);
  return counter;
}

int32_t figDeathSound(int32_t type) {
  int32_t sound = 0;
  switch (type) {
  case FIGURE_WOLF:
    sound = 145;
    break;
  case FIGURE_SHEEP:
    sound = 154;
    break;
  case FIGURE_ZEBRA:
    sound = 155;
    break;
  case FIGURE_LION_TAMER:
    sound = 26;
    break;
  case FIGURE_ENEMY_HORSEMAN:
  case FIGURE_ENEMY_HORSE_ARCHER:
    sound = 22;
    break;
  case FIGURE_ENEMY_CAMEL:
    sound = 17;
    break;
  case FIGURE_ENEMY_ELEPHANT:
    sound = 20;
    break;
  // Traders die without a sound of their own, yet the call to figWarCry below is still reached.
  case FIGURE_TRADE_CARAVAN:
  case FIGURE_TRADE_CARAVAN_DONKEY:
  case FIGURE_NATIVE_TRADER:
    break;
  default: {
    int fighter = (type >= FIGURE_PREFECT && type <= FIGURE_FORT_LEGIONARY) || type == FIGURE_GLADIATOR ||
                  (type >= FIGURE_NATIVE && type <= FIGURE_ENEMY_SWORDSMAN) ||
                  (type >= FIGURE_ENEMY_WARRIOR && type <= FIGURE_ENEMY_JAVELIN_THROWER) ||
                  (type >= FIGURE_ENEMY_AXEMAN && type <= FIGURE_IMPERIAL_LEGIONARY);
    // Fighters rotate through sounds 146 to 149 and everyone else through 150 to 153, each group
    // with its own counter.
    sound = fighter ? 146 + figDeathRotation(0) : 150 + figDeathRotation(1);
    break;
  }
  }
  if (sound)
    sndPlayEffect(sound);
  figWarCry(type);
  return sound;
}

// The hit sound counters of city_record.hit_sound_counters.
enum hit_counter : int32_t {
  HIT_SWORDS = 0,
  HIT_SPEARS = 1,
  HIT_CLUBS = 2,
  HIT_MARCHING = 3,
  HIT_HORSES = 4,
  // Used as a toggle between two sounds, not as a countdown.
  HIT_ELEPHANT = 5,
  HIT_AXES = 6,
  HIT_WOLVES = 7,
};

// Counts one blow on the counter; 1 when it ran out (it then starts again at reset).
int figSoundCountdown(int32_t counter, int32_t reset) {
  uint8_t& c = cityPlayed().hit_sound_counters[counter];
  // With reset 8, one blow sounds and sets 8, the next seven count down to 1 in silence, and the
  // eighth sounds again. A counter of 0 sounds at once.
  if (c > 1) {
    c -= 1;
    return 0;
  }
  c = static_cast<uint8_t>(reset);
  return 1;
}

// The type is that of the striker, not of the one struck. Several types share the HIT_SWORDS
// counter, so a mixed fight still sounds only once in eight of their blows.
int32_t figHitSound(int32_t type) {
  int32_t sound = 0;
  switch (type) {
  case FIGURE_FORT_LEGIONARY:
  case FIGURE_IMPERIAL_LEGIONARY:
    sound = figSoundCountdown(HIT_SWORDS, 8) ? 140 : 0;
    break;
  case FIGURE_FORT_MOUNTED:
  case FIGURE_ENEMY_SWORDSMAN:
  case FIGURE_ENEMY_HORSEMAN:
  case FIGURE_ENEMY_BLADESMAN:
  case FIGURE_ENEMY_HORSE_ARCHER:
  case FIGURE_REBEL_GLADIATOR:
    sound = figSoundCountdown(HIT_SWORDS, 8) ? SOUND_SWORD_SWING : 0;
    break;
  case FIGURE_FORT_JAVELIN:
    sound = figSoundCountdown(HIT_SWORDS, 8) ? 142 : 0;
    break;
  case FIGURE_ENEMY_SPEAR_THROWER:
  case FIGURE_ENEMY_JAVELIN_THROWER:
    sound = figSoundCountdown(HIT_SPEARS, 8) ? 143 : 0;
    break;
  case FIGURE_ENEMY_CLUBMAN:
  case FIGURE_ENEMY_WARRIOR:
    sound = figSoundCountdown(HIT_CLUBS, 8) ? 16 : 0;
    break;
  case FIGURE_ENEMY_AXEMAN:
    sound = figSoundCountdown(HIT_AXES, 8) ? 12 : 0;
    break;
  case FIGURE_WOLF:
    sound = figSoundCountdown(HIT_WOLVES, 4) ? 144 : 0;
    break;
  case FIGURE_ENEMY_CAMEL:
    sound = 17;
    break;
  case FIGURE_ENEMY_ELEPHANT: {
    uint8_t& toggle = cityPlayed().hit_sound_counters[HIT_ELEPHANT];
    sound = toggle ? 18 : 19;
    toggle = toggle ? 0 : 1;
    break;
  }
  case FIGURE_LION_TAMER:
    sound = 25;
    break;
  default:
    break;
  }
  if (sound)
    sndPlayEffect(sound);
  return sound;
}

// ============================================================================
// Missiles
// ============================================================================

static int figMissileVictimOk(const figure& v) { return v.state == FIGURE_STATE_ALIVE && v.action != FIGURE_ACTION_DYING; }

// The first figure on the missile's tile that passes the test, 0 none.
static int32_t figMissileScan(int32_t missile, int (*hit)(const figure& v)) {
  const figure& m = figures[missile];
  if (!mapOffsetValid(m.grid_offset))
    return 0;
  int32_t cur = map_figure_id[m.grid_offset];
  for (int32_t step = 0; step < TILE_LIST_WALK_MAX && figIdValid(cur); step++) {
    const figure& v = figures[cur];
    // The missile may itself be on the list of its tile, so it is skipped.
    if (cur != missile && figMissileVictimOk(v) && hit(v))
      return cur;
    if (v.tile_next == cur)
      break;
    cur = v.tile_next;
  }
  return 0;
}

static int figIsEnemyTarget(const figure& v) {
  return (v.type >= FIGURE_ENEMY_FIRST && v.type <= FIGURE_ENEMY_LAST) ||
         (v.type == FIGURE_NATIVE && v.action == FIGURE_ACTION_NATIVE_ATTACKING) ||
         (v.type >= FIGURE_SHEEP && v.type <= FIGURE_ZEBRA);
}

static int figIsCitizenTarget(const figure& v) {
  return v.type >= FIGURE_IMMIGRANT && v.type <= FIGURE_PATRICIAN && v.type != FIGURE_EXPLOSION &&
         v.type != FIGURE_FORT_STANDARD && v.type != FIGURE_MAP_FLAG && v.type != FIGURE_FLOTSAM;
}

int32_t figMissileHitEnemy(int32_t missile) { return figIdValid(missile) ? figMissileScan(missile, figIsEnemyTarget) : 0; }
int32_t figMissileHitCitizen(int32_t missile) {
  return figIdValid(missile) ? figMissileScan(missile, figIsCitizenTarget) : 0;
}

// A shield wall of legionaries (or the emperor's legionaries) standing in place in layout 0.
static int figInTightWall(const figure& v, int32_t type) {
  const formation* f = figFormationOf(v);
  return v.type == type && f && f->in_place && f->layout == LAYOUT_TIGHT;
}

// One tick of a missile of the type: its flight, its hit and its image.
static void figMissileAct(int32_t type) {
  int32_t id = current_figure;
  figure& m = figures[id];
  m.draw_fine = 1;
  m.tile_progress += 1;
  // For a missile tile_progress counts its age in ticks, a limit for one that neither hits nor
  // arrives.
  if (m.tile_progress > MISSILE_LIFE) {
    m.state = FIGURE_STATE_REMOVE;
    return;
  }
  int reached = figLineMove(id, MISSILE_SPEED);
  int citizens = type == FIGURE_ARROW || type == FIGURE_SPEAR;
  // Tested after every move, so anyone suitable on the way is hit, not just the figure aimed at.
  // Arrows and spears look for citizens and soldiers, javelins and bolts for enemies and animals.
  int32_t victim = citizens ? figMissileHitCitizen(id) : figMissileHitEnemy(id);
  if (victim) {
    figure& v = figures[victim];
    int32_t damage = figure_properties[type].missile_attack - figure_properties[v.type].missile_defence;
    if (damage < 0)
      damage = 0;
    // The tight wall sets the damage to exactly 1, even where the defence had already brought it
    // to 0. Bolts match neither case and keep their full damage.
    if ((citizens && figInTightWall(v, FIGURE_FORT_LEGIONARY)) ||
        (type == FIGURE_JAVELIN && figInTightWall(v, FIGURE_IMPERIAL_LEGIONARY)))
      damage = 1;
    figTakeDamage(victim, damage, 1);
    // The formation hit learns which formation shot at it, with 0 when the launcher is gone. Bolts
    // leave no such trace.
    if (type != FIGURE_BOLT && formIdValid(v.formation) && formations[v.formation].in_use) {
      int32_t launcher = m.agent_for;
      formations[v.formation].shot_timer = FORMATION_TIMER_FULL;
      formations[v.formation].shot_by = static_cast<int16_t>(figIdValid(launcher) ? figures[launcher].formation : 0);
    }
    m.state = FIGURE_STATE_REMOVE;
    sndPlayEffect(type == FIGURE_ARROW ? 11 : type == FIGURE_BOLT ? 15 : 24);
  } else if (reached) {
    m.state = FIGURE_STATE_REMOVE;
    if (type == FIGURE_BOLT)
      sndPlayEffect(14);
  }
  // Missiles have 16 directions, two for each of the usual eight, hence the factor 2. Direction 1
  // at orientation 2 gives 1 - 4 = -3, which wraps to 13.
  int32_t r = m.direction - 2 * view_orientation;
  if (r < 0)
    r += 16;
  int32_t base = image_groups[MISSILE_IMAGE_GROUP];
  if (type == FIGURE_ARROW)
    base += 16;
  else if (type == FIGURE_BOLT)
    base += 32;
  m.image = static_cast<int16_t>(base + (r & 15));
}

void figArrowAct() { figMissileAct(FIGURE_ARROW); }
void figJavelinAct() { figMissileAct(FIGURE_JAVELIN); }
void figBoltAct() { figMissileAct(FIGURE_BOLT); }
void figSpearAct() { figMissileAct(FIGURE_SPEAR); }

// ============================================================================
// Tile queries
// ============================================================================

int32_t figSoldierFormationAt(int32_t grid_offset) {
  if (!mapOffsetValid(grid_offset))
    return 0;
  int32_t cur = map_figure_id[grid_offset];
  for (int32_t step = 0; step < TILE_LIST_WALK_MAX && figIdValid(cur); step++) {
    const figure& f = figures[cur];
    if (f.type >= FIGURE_FORT_JAVELIN && f.type <= FIGURE_FORT_STANDARD)
      return f.formation;
    if (f.tile_next == cur)
      break;
    cur = f.tile_next;
  }
  return 0;
}
