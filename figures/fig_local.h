// fig_local.h: the figure module's own declarations: the behaviour handlers of figure_handlers
// grouped by the file that holds them, and the steps the behaviours share.
#pragma once

#include <cstdint>

#include "engine/gfx_image.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"

// ---- fig_types.cpp ----
void figEmptyAct(); // the handler of the types without a behaviour: does nothing

// ---- fig_serve.cpp ----
extern int32_t serve_peak; // the highest damage or tax multiplier noted by the last area pass

// ---- fig_civic.cpp: migrants, homeless people, labour seekers, civic walkers, the roaming core ----
constexpr int32_t DEATH_FRAME_COUNT = 72;
extern const uint8_t death_frames[DEATH_FRAME_COUNT]; // dying picture by timer / 2
extern const int8_t cart_offsets[8][2];               // cart pixel offset by relative direction
extern int32_t hostile_search_distance;               // weighted distance of the last hostile found
void figMeleeFight(int32_t id); // one tick of fighting (action 150)
void figDyingStep(int32_t id);  // one tick of dying (action 149)

// The steps below run for nearly every figure on every tick: they are inline, so that a handler's
// plain tick makes no calls.
constexpr int32_t FIGURE_FRAMES_WALKING = 12;
constexpr int32_t FIGURE_DEATH_IMAGE_OFFSET = 96;

// Frame + 1, back to 0 after 11.
inline void figFrameStep(int32_t id) {
  figure& f = figures[id];
  f.frame = static_cast<uint8_t>(f.frame + 1 >= FIGURE_FRAMES_WALKING ? 0 : f.frame + 1);
}
// A direction 0..7 relative to the view orientation.
inline int32_t figRelativeDirection(int32_t direction) {
  int32_t r = direction - map_view.map_rotation;
  return r < 0 ? r + 8 : r;
}
// While fighting (150) or dying (149) the figure runs that step instead of its own work: 1 then.
inline int figFightOrDie(int32_t id) {
  uint8_t action = figures[id].action;
  if (action == FIGURE_ACTION_FIGHTING) {
    figMeleeFight(id);
    return 1;
  }
  if (action == FIGURE_ACTION_DYING) {
    figDyingStep(id);
    return 1;
  }
  return 0;
}
// The common image rule: the group's picture by relative direction and frame (the last walking
// direction while the direction holds a result, when use_last_direction is 1); the dying picture
// while dying.
inline void figWalkerImage(int32_t id, int32_t group, int32_t use_last_direction) {
  figure& f = figures[id];
  if (f.action == FIGURE_ACTION_DYING) {
    int32_t i = f.timer / 2;
    i = i < 0 ? 0 : i >= DEATH_FRAME_COUNT ? DEATH_FRAME_COUNT - 1 : i;
    f.image = static_cast<int16_t>(image_groups[group] + FIGURE_DEATH_IMAGE_OFFSET + death_frames[i]);
    return;
  }
  int32_t d = f.direction;
  if (use_last_direction && d >= 8)
    d = f.last_direction;
  f.image = static_cast<int16_t>(image_groups[group] + figRelativeDirection(d) + 8 * f.frame);
}
// The prefect's searches: 1 when it was sent to a fire or after a hostile.
int figPrefectSeekFire(int32_t id);
int figPrefectSeekHostile(int32_t id);
// The nearest hostile not yet chased, by weighted tile distance (hostile_search_distance); 0 none.
int32_t figFindNearestHostile(int32_t x, int32_t y);
void figImmigrantUpdate();
void figEmigrantUpdate();
void figHomelessUpdate();
void figLaborSeekerUpdate();
void figTaxCollectorUpdate();
void figEngineerUpdate();
void figPrefectUpdate();
// The link check of a building's walker: state 2 when the building in agent_for is not in use or
// its agent (subagent when use_subagent is 1) does not name the figure.
inline void figCheckLink(int32_t id, int32_t use_subagent) {
  figure& f = figures[id];
  int32_t b = f.agent_for;
  if (!bldIdValid(b) || buildings[b].alive != BUILDING_STATE_IN_USE) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  int32_t link = use_subagent ? buildings[b].subagent : buildings[b].agent;
  if (link != id)
    f.state = FIGURE_STATE_REMOVE;
}
// The preamble of a roaming walker: roads only, drawn from its tile, the type's roaming length,
// the link check and the frame step.
inline void figRoamerPrepare(int32_t roam_max, int32_t use_subagent) {
  figure& f = figures[current_figure];
  f.route_mode = 1;
  f.draw_fine = 0;
  f.roam_max = static_cast<int16_t>(roam_max);
  figCheckLink(current_figure, use_subagent);
  figFrameStep(current_figure);
}
// The roaming core: roams until roam_max ticks have passed, then walks back to its building's
// road and vanishes into it.
void figRoamerUpdateFull(int32_t steps);
// Fast paths: a roamer short of its roaming length only counts the tick and roams on; one walking
// back within its tile, with a direction (no movement result), only moves on.
inline void figRoamerUpdate(int32_t steps) {
  figure& f = figures[current_figure];
  if (f.action == FIGURE_ACTION_ROAMING && f.roam_done + 1 < f.roam_max) {
    f.ghost = 0;
    f.roam_done += 1;
    figRoamStep(current_figure, steps);
    return;
  }
  if (f.action == FIGURE_ACTION_RETURNING && steps == 1 && f.direction < 8 &&
      f.tile_progress + 1 < FIGURE_TILE_STEPS) {
    figMoveWithinTile(f, 1);
    roam_start_walk = 0;
    return;
  }
  figRoamerUpdateFull(steps);
}
// The walking image of the common rule for the figure in current_figure: the type's group, the
// direction relative to the view (the last walking one while the direction holds a result) and
// the frame; the dying picture while dying.
inline void figSetWalkImage(int32_t group) { figWalkerImage(current_figure, group, 1); }

// ---- fig_walker.cpp: donkeys, protesters, criminals, rioters, fishing boats, roaming services ----
void figDonkeyUpdate();
void figProtesterUpdate();
void figCriminalUpdate();
void figRioterUpdate();
void figFishingBoatUpdate();
void figMarketTraderUpdate();
void figPriestUpdate();
void figSchoolChildUpdate();
void figTeacherUpdate(); // teachers and librarians
void figBarberUpdate();
void figBathWorkerUpdate();
void figDoctorUpdate(); // doctors and surgeons
void figWorkerUpdate();
// The rioter's pass at a tile corner: 1 when it set a building on fire.
int figRioterDamage(int32_t id);

// ---- fig_market.cpp: market buyers, porters, patricians, missionaries ----
void figMarketBuyerUpdate();
void figPorterUpdate();
// At the supplier: the buyer takes food (slots 0..3) from a granary or goods (4..7) from a
// warehouse and porters follow it with the loads. 1 when it took some, 0 when there was none.
int figBuyerTakeFood(int32_t buyer, int32_t market, int32_t supplier);
int figBuyerTakeGoods(int32_t buyer, int32_t supplier);
void figPatricianUpdate();
void figMissionaryUpdate();

// ---- fig_cart.cpp: cart pushers and warehousemen ----
void figCartPusherUpdate();
void figWarehousemanUpdate();

// ---- fig_combat.cpp: melee, missiles, deaths, battle sounds ----
void figArrowAct();
void figJavelinAct();
void figBoltAct();
void figSpearAct();
// Starts melee between the attacker and the first suitable figure of the tile list from first.
void figMeleeEngage(int32_t attacker, int32_t first);
void figMeleeEnd(int32_t id);   // the fight is over: the saved action resumes, the route is dropped
// The figure starts dying: its death sound, the war cry of the last of its side, its
// formation's morale loss.
void figKill(int32_t id);
// 1 when direction a is within one step of direction b (of eight).
int figFacingClose(int32_t a, int32_t b);
// The death sound of the type (and the war cries); the hit sound of an attacker of the type.
// Each returns the sound effect played, 0 for none.
int32_t figDeathSound(int32_t type);
int32_t figHitSound(int32_t type);
// The war cry streamed when the last enemy or the last legion soldier dies: its file, or nullptr.
const char* figWarCry(int32_t type);
// Counts one use of a battle sound counter of city_record.hit_sound_counters; 1 when the sound
// is due (the counter then starts again at reset).
int figSoundCountdown(int32_t counter, int32_t reset);
// The figure a missile hits on its tile: an enemy (javelins, bolts) or a citizen (arrows,
// spears); 0 none.
int32_t figMissileHitEnemy(int32_t missile);
int32_t figMissileHitCitizen(int32_t missile);

// ---- fig_soldier.cpp: the legion soldier and its standard ----
constexpr int32_t THROW_FRAME_COUNT = 51;
extern const uint8_t throw_frames[THROW_FRAME_COUNT]; // throwing picture by attack_frame / 2
void figSoldierAct();
void figStandardAct();
// A standing legionary offers melee to the first figure of each of the eight tiles around him.
void figEngageNeighbours(int32_t id);

// ---- fig_enemy.cpp: enemy soldiers and rebels ----
void figEnemySoldierAct(); // types 43..53 and 57
void figRebelAct();
// The step every enemy soldier shares, after its handler's preparation.
void figEnemyAct(int32_t id);

// ---- fig_target.cpp: target searches of soldiers, sentries, ballistae, enemies and wolves ----
extern int32_t search_distance; // distance of the best target of the last missile search
// The nearest legion soldier nobody chases yet, else the first legion soldier; 0 none.
int32_t figFindNearestSoldier(int32_t x, int32_t y);
// For wolves: the nearest prey, already chased ones at double distance, within the radius; 0 none.
int32_t figFindPreyNear(int32_t x, int32_t y, int32_t radius);
// For legion soldiers mopping up: the nearest enemy, rioter or attacking native within the
// radius (chased ones at double distance), else the first such figure anywhere; 0 none.
int32_t figFindHostileNear(int32_t x, int32_t y, int32_t radius);
// For the city's shooters: the nearest enemy, attacking native or herd animal closer than the
// range and in sight; its tile in map_query_x, map_query_y; 0 none.
int32_t figFindMissileTarget(int32_t shooter, int32_t range);
// For enemy shooters: legion soldiers, and other figures of the city at distance + 5 when
// citizens_allowed; the same result.
int32_t figFindEnemyMissileTarget(int32_t shooter, int32_t range, int32_t citizens_allowed);
// Points the chaser at the target: destination, target_figure, the target's targeted_by and the
// serial, and a new route.
void figChase(int32_t chaser, int32_t target);

// ---- fig_ent.cpp: entertainers and race horses ----
void figEntertainerAct(); // types 15..18
void figHorseAct();
// Mode 0 puts the horse on its start tile, 1 sets the next waypoint as its straight-line target,
// 2 its finishing tile.
void figHorsePlace(int32_t id, int32_t mode);

// ---- fig_dock.cpp: dockers ----
void figDockerAct();
// A job for the docker in current_figure at its dock: 1 when it got one (import: from the moored
// ship to a warehouse with room; export: from a warehouse to the ship).
int figDockerImportJob(int32_t dock);
int figDockerExportJob(int32_t dock);

// ---- fig_ambient.cpp: map flags, flotsam, seagulls, wrecks, herd animals ----
void figMapFlagAct();
void figFlotsamAct();
void figSeagullsAct();
void figWreckAct();
void figSheepAct();
void figWolfAct();
void figZebraAct();

// ---- fig_sentry.cpp: tower sentries and ballistae ----
void figSentryAct();
void figBallistaAct();

// ---- fig_native.cpp: natives and native traders ----
void figNativeAct();
void figNativeTraderAct();

// ---- fig_trade.cpp: trade caravans and trade ships ----
void figCaravanAct();
void figTradeShipAct();
// 1 when the moored ship must leave: its dock is gone, not a dock, without workers, or taken by
// another ship.
int figShipMustLeave(int32_t ship);
// 1 when the ship is done: its dock cannot serve it, or its dockers stood idle on ten of its ticks.
int figShipTradingDone(int32_t ship);
