// fig_local.h: the figure module's own declarations: the behaviour handlers of figure_handlers
// grouped by the file that holds them, and the steps the behaviours share.
#pragma once

#include <cstdint>

#include "figures/fig.h"

// ---- fig_types.cpp ----
void figEmptyAct(); // the handler of the types without a behaviour: does nothing

// ---- fig_serve.cpp ----
extern int32_t serve_peak; // the highest damage or tax multiplier noted by the last area pass

// ---- fig_civic.cpp: migrants, homeless people, labour seekers, civic walkers, the roaming core ----
constexpr int32_t DEATH_FRAME_COUNT = 72;
extern const uint8_t death_frames[DEATH_FRAME_COUNT]; // dying picture by timer / 2
extern const int8_t cart_offsets[8][2];               // cart pixel offset by relative direction
extern int32_t hostile_search_distance;               // weighted distance of the last hostile found
// Frame + 1, back to 0 after 11.
void figFrameStep(int32_t id);
// A direction 0..7 relative to the view orientation.
int32_t figRelativeDirection(int32_t direction);
// While fighting (150) or dying (149) the figure runs that step instead of its own work: 1 then.
int figFightOrDie(int32_t id);
// The common image rule: the group's picture by relative direction and frame (the last walking
// direction while the direction holds a result, when use_last_direction is 1); the dying picture
// while dying.
void figWalkerImage(int32_t id, int32_t group, int32_t use_last_direction);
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
void figCheckLink(int32_t id, int32_t use_subagent);
// The preamble of a roaming walker: roads only, drawn from its tile, the type's roaming length,
// the link check and the frame step.
void figRoamerPrepare(int32_t roam_max, int32_t use_subagent);
// The roaming core: roams until roam_max ticks have passed, then walks back to its building's
// road and vanishes into it.
void figRoamerUpdate(int32_t steps);
// The walking image of the common rule: the type's group, the direction relative to the view
// and the frame.
void figSetWalkImage(int32_t group);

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

// ---- fig_combat.cpp: melee, missiles, deaths ----
void figArrowAct();
void figJavelinAct();
void figBoltAct();
void figSpearAct();
// Starts melee between the attacker and the first suitable figure of the tile list from first.
void figMeleeEngage(int32_t attacker, int32_t first);
void figMeleeFight(int32_t id); // one tick of fighting (action 150)
void figDyingStep(int32_t id);  // one tick of dying (action 149)

// ---- fig_soldier.cpp: the legion soldier and its standard ----
void figSoldierAct();
void figStandardAct();

// ---- fig_enemy.cpp: enemy soldiers and rebels, the target searches ----
void figEnemySoldierAct(); // types 43..53 and 57
void figRebelAct();
extern int32_t search_distance; // distance of the best target found by the last search
// For the city's shooters: the nearest enemy soldier, attacking native or herd animal closer
// than the range and in sight of the shooter's tile; its tile into map_query_x, map_query_y.
// 0 when there is none.
int32_t figFindMissileTarget(int32_t shooter, int32_t range);
// For wolves: the nearest figure they hunt within the radius of (x, y) (one already chased
// counts at double distance); 0 when there is none.
int32_t figFindPreyNear(int32_t x, int32_t y, int32_t radius);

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
