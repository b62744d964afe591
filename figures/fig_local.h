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

// ---- fig_enemy.cpp: enemy soldiers and rebels ----
void figEnemySoldierAct(); // types 43..53 and 57
void figRebelAct();

// ---- fig_ent.cpp: entertainers and race horses ----
void figEntertainerAct(); // types 15..18
void figHorseAct();

// ---- fig_dock.cpp: dockers ----
void figDockerAct();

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
