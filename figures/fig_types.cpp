// fig_types.cpp: the behaviour handler and the property row of each of the 80 figure types.
#include "figures/fig.h"

#include <iterator>

#include "figures/fig_local.h"

// Ties each figure type to its behaviour and its combat numbers through two constant tables laid
// out in type order. The handler table pairs a type with a function that takes no arguments, so a
// handler such as figDonkeyUpdate finds its figure through the shared current_figure, which must
// be set before the call. Types that behave alike share one handler, as the three fort soldiers do
// with figSoldierAct, and types with no behaviour get the empty function here instead of a null
// pointer. The property table is read by position, as formRecountAll does when it adds up
// max_damage.
void figEmptyAct() {}

// One row per type, in type order: the type, the handler's name and the handler.
const figure_handler_row figure_handlers[FIGURE_TYPE_COUNT] = {
    {FIGURE_NONE, "figEmptyAct", figEmptyAct},
    {FIGURE_IMMIGRANT, "figImmigrantUpdate", figImmigrantUpdate},
    {FIGURE_EMIGRANT, "figEmigrantUpdate", figEmigrantUpdate},
    {FIGURE_HOMELESS, "figHomelessUpdate", figHomelessUpdate},
    {FIGURE_CART_PUSHER, "figCartPusherUpdate", figCartPusherUpdate},
    {FIGURE_LABOR_SEEKER, "figLaborSeekerUpdate", figLaborSeekerUpdate},
    {FIGURE_EXPLOSION, "figExplosionAct", figExplosionAct},
    {FIGURE_TAX_COLLECTOR, "figTaxCollectorUpdate", figTaxCollectorUpdate},
    {FIGURE_ENGINEER, "figEngineerUpdate", figEngineerUpdate},
    {FIGURE_WAREHOUSEMAN, "figWarehousemanUpdate", figWarehousemanUpdate},
    {FIGURE_PREFECT, "figPrefectUpdate", figPrefectUpdate},
    {FIGURE_FORT_JAVELIN, "figSoldierAct", figSoldierAct},
    {FIGURE_FORT_MOUNTED, "figSoldierAct", figSoldierAct},
    {FIGURE_FORT_LEGIONARY, "figSoldierAct", figSoldierAct},
    {FIGURE_FORT_STANDARD, "figStandardAct", figStandardAct},
    {FIGURE_ACTOR, "figEntertainerAct", figEntertainerAct},
    {FIGURE_GLADIATOR, "figEntertainerAct", figEntertainerAct},
    {FIGURE_LION_TAMER, "figEntertainerAct", figEntertainerAct},
    {FIGURE_CHARIOTEER, "figEntertainerAct", figEntertainerAct},
    {FIGURE_TRADE_CARAVAN, "figCaravanAct", figCaravanAct},
    {FIGURE_TRADE_SHIP, "figTradeShipAct", figTradeShipAct},
    {FIGURE_TRADE_CARAVAN_DONKEY, "figDonkeyUpdate", figDonkeyUpdate},
    {FIGURE_PROTESTER, "figProtesterUpdate", figProtesterUpdate},
    {FIGURE_CRIMINAL, "figCriminalUpdate", figCriminalUpdate},
    {FIGURE_RIOTER, "figRioterUpdate", figRioterUpdate},
    {FIGURE_FISHING_BOAT, "figFishingBoatUpdate", figFishingBoatUpdate},
    {FIGURE_MARKET_TRADER, "figMarketTraderUpdate", figMarketTraderUpdate},
    {FIGURE_PRIEST, "figPriestUpdate", figPriestUpdate},
    {FIGURE_SCHOOL_CHILD, "figSchoolChildUpdate", figSchoolChildUpdate},
    {FIGURE_TEACHER, "figTeacherUpdate", figTeacherUpdate},
    {FIGURE_LIBRARIAN, "figTeacherUpdate", figTeacherUpdate},
    {FIGURE_BARBER, "figBarberUpdate", figBarberUpdate},
    {FIGURE_BATHHOUSE_WORKER, "figBathWorkerUpdate", figBathWorkerUpdate},
    {FIGURE_DOCTOR, "figDoctorUpdate", figDoctorUpdate},
    {FIGURE_SURGEON, "figDoctorUpdate", figDoctorUpdate},
    {FIGURE_WORKER, "figWorkerUpdate", figWorkerUpdate},
    {FIGURE_MAP_FLAG, "figMapFlagAct", figMapFlagAct},
    {FIGURE_FLOTSAM, "figFlotsamAct", figFlotsamAct},
    {FIGURE_DOCKER, "figDockerAct", figDockerAct},
    {FIGURE_MARKET_BUYER, "figMarketBuyerUpdate", figMarketBuyerUpdate},
    {FIGURE_PATRICIAN, "figPatricianUpdate", figPatricianUpdate},
    {FIGURE_NATIVE, "figNativeAct", figNativeAct},
    {FIGURE_TOWER_SENTRY, "figSentryAct", figSentryAct},
    {FIGURE_ENEMY_SPEAR_THROWER, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_ENEMY_CLUBMAN, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_ENEMY_SWORDSMAN, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_ENEMY_CAMEL, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_ENEMY_ELEPHANT, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_ENEMY_HORSEMAN, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_ENEMY_WARRIOR, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_ENEMY_BLADESMAN, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_ENEMY_JAVELIN_THROWER, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_ENEMY_HORSE_ARCHER, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_ENEMY_AXEMAN, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_REBEL_GLADIATOR, "figRebelAct", figRebelAct},
    {FIGURE_IMPERIAL_JAVELIN, "figEmptyAct", figEmptyAct},
    {FIGURE_IMPERIAL_MOUNTED, "figEmptyAct", figEmptyAct},
    {FIGURE_IMPERIAL_LEGIONARY, "figEnemySoldierAct", figEnemySoldierAct},
    {FIGURE_NATIVE_TRADER, "figNativeTraderAct", figNativeTraderAct},
    {FIGURE_ARROW, "figArrowAct", figArrowAct},
    {FIGURE_JAVELIN, "figJavelinAct", figJavelinAct},
    {FIGURE_BOLT, "figBoltAct", figBoltAct},
    {FIGURE_BALLISTA, "figBallistaAct", figBallistaAct},
    {FIGURE_UNUSED_63, "figEmptyAct", figEmptyAct},
    {FIGURE_MISSIONARY, "figMissionaryUpdate", figMissionaryUpdate},
    {FIGURE_SEAGULLS, "figSeagullsAct", figSeagullsAct},
    {FIGURE_DELIVERY_BOY, "figPorterUpdate", figPorterUpdate},
    {FIGURE_WRECK, "figWreckAct", figWreckAct},
    {FIGURE_SHEEP, "figSheepAct", figSheepAct},
    {FIGURE_WOLF, "figWolfAct", figWolfAct},
    {FIGURE_ZEBRA, "figZebraAct", figZebraAct},
    {FIGURE_SPEAR, "figSpearAct", figSpearAct},
    {FIGURE_HIPPODROME_HORSE, "figHorseAct", figHorseAct},
    {FIGURE_UNUSED_73, "figEmptyAct", figEmptyAct},
    {FIGURE_UNUSED_74, "figEmptyAct", figEmptyAct},
    {FIGURE_UNUSED_75, "figEmptyAct", figEmptyAct},
    {FIGURE_UNUSED_76, "figEmptyAct", figEmptyAct},
    {FIGURE_UNUSED_77, "figEmptyAct", figEmptyAct},
    {FIGURE_UNUSED_78, "figEmptyAct", figEmptyAct},
    {FIGURE_UNUSED_79, "figEmptyAct", figEmptyAct},
};

// One row per type: class, max_damage, attack, defence, missile_defence, missile_attack, range, reload, two zero bytes
const figure_properties_row figure_properties[FIGURE_TYPE_COUNT] = {
    {0, 0, 0, 0, 0, 0, 0, 0, {0, 0}}, // 0 FIGURE_NONE
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 1 FIGURE_IMMIGRANT
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 2 FIGURE_EMIGRANT
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 3 FIGURE_HOMELESS
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 4 FIGURE_CART_PUSHER
    {0, 0, 0, 0, 0, 0, 0, 0, {0, 0}}, // 5 FIGURE_LABOR_SEEKER
    {0, 0, 0, 0, 0, 0, 0, 0, {0, 0}}, // 6 FIGURE_EXPLOSION
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 7 FIGURE_TAX_COLLECTOR
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 8 FIGURE_ENGINEER
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 9 FIGURE_WAREHOUSEMAN
    {2, 50, 5, 0, 0, 0, 0, 0, {0, 0}}, // 10 FIGURE_PREFECT
    {2, 80, 4, 0, 0, 4, 10, 100, {0, 0}}, // 11 FIGURE_FORT_JAVELIN
    {2, 120, 8, 0, 0, 0, 0, 0, {0, 0}}, // 12 FIGURE_FORT_MOUNTED
    {2, 150, 10, 0, 0, 0, 0, 0, {0, 0}}, // 13 FIGURE_FORT_LEGIONARY
    {0, 0, 0, 0, 0, 0, 0, 0, {0, 0}}, // 14 FIGURE_FORT_STANDARD
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 15 FIGURE_ACTOR
    {2, 100, 9, 2, 0, 0, 0, 0, {0, 0}}, // 16 FIGURE_GLADIATOR
    {2, 100, 15, 0, 0, 0, 0, 0, {0, 0}}, // 17 FIGURE_LION_TAMER
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 18 FIGURE_CHARIOTEER
    {1, 10, 0, 0, 0, 0, 0, 0, {0, 0}}, // 19 FIGURE_TRADE_CARAVAN
    {0, 0, 0, 0, 0, 0, 0, 0, {0, 0}}, // 20 FIGURE_TRADE_SHIP
    {1, 10, 0, 0, 0, 0, 0, 0, {0, 0}}, // 21 FIGURE_TRADE_CARAVAN_DONKEY
    {4, 12, 0, 0, 0, 0, 0, 0, {0, 0}}, // 22 FIGURE_PROTESTER
    {4, 12, 0, 0, 0, 0, 0, 0, {0, 0}}, // 23 FIGURE_CRIMINAL
    {4, 12, 0, 0, 0, 0, 0, 0, {0, 0}}, // 24 FIGURE_RIOTER
    {0, 0, 0, 0, 0, 0, 0, 0, {0, 0}}, // 25 FIGURE_FISHING_BOAT
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 26 FIGURE_MARKET_TRADER
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 27 FIGURE_PRIEST
    {1, 10, 0, 0, 0, 0, 0, 0, {0, 0}}, // 28 FIGURE_SCHOOL_CHILD
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 29 FIGURE_TEACHER
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 30 FIGURE_LIBRARIAN
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 31 FIGURE_BARBER
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 32 FIGURE_BATHHOUSE_WORKER
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 33 FIGURE_DOCTOR
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 34 FIGURE_SURGEON
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 35 FIGURE_WORKER
    {0, 0, 0, 0, 0, 0, 0, 0, {0, 0}}, // 36 FIGURE_MAP_FLAG
    {0, 0, 0, 0, 0, 0, 0, 0, {0, 0}}, // 37 FIGURE_FLOTSAM
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 38 FIGURE_DOCKER
    {1, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 39 FIGURE_MARKET_BUYER
    {1, 10, 0, 0, 0, 0, 0, 0, {0, 0}}, // 40 FIGURE_PATRICIAN
    {5, 40, 6, 0, 0, 0, 0, 0, {0, 0}}, // 41 FIGURE_NATIVE
    {2, 50, 6, 0, 0, 6, 20, 50, {0, 0}}, // 42 FIGURE_TOWER_SENTRY
    {3, 70, 5, 0, 0, 4, 10, 70, {0, 0}}, // 43 FIGURE_ENEMY_SPEAR_THROWER
    {3, 90, 7, 0, 0, 0, 0, 0, {0, 0}}, // 44 FIGURE_ENEMY_CLUBMAN
    {3, 120, 12, 2, 2, 0, 0, 0, {0, 0}}, // 45 FIGURE_ENEMY_SWORDSMAN
    {3, 120, 7, 1, 0, 5, 10, 70, {0, 0}}, // 46 FIGURE_ENEMY_CAMEL
    {3, 200, 20, 5, 8, 6, 10, 70, {0, 0}}, // 47 FIGURE_ENEMY_ELEPHANT
    {3, 120, 15, 4, 4, 0, 0, 0, {0, 0}}, // 48 FIGURE_ENEMY_HORSEMAN
    {3, 90, 7, 1, 0, 0, 0, 0, {0, 0}}, // 49 FIGURE_ENEMY_WARRIOR
    {3, 110, 10, 1, 2, 0, 0, 0, {0, 0}}, // 50 FIGURE_ENEMY_BLADESMAN
    {3, 70, 5, 0, 0, 3, 10, 100, {0, 0}}, // 51 FIGURE_ENEMY_JAVELIN_THROWER
    {3, 100, 6, 1, 0, 4, 10, 70, {0, 0}}, // 52 FIGURE_ENEMY_HORSE_ARCHER
    {3, 120, 15, 2, 3, 0, 0, 0, {0, 0}}, // 53 FIGURE_ENEMY_AXEMAN
    {3, 100, 9, 2, 0, 0, 0, 0, {0, 0}}, // 54 FIGURE_REBEL_GLADIATOR
    {3, 90, 4, 0, 0, 4, 10, 100, {0, 0}}, // 55 FIGURE_IMPERIAL_JAVELIN
    {3, 100, 8, 0, 0, 0, 0, 0, {0, 0}}, // 56 FIGURE_IMPERIAL_MOUNTED
    {3, 150, 13, 2, 0, 0, 0, 0, {0, 0}}, // 57 FIGURE_IMPERIAL_LEGIONARY
    {5, 40, 0, 0, 0, 0, 0, 0, {0, 0}}, // 58 FIGURE_NATIVE_TRADER
    {0, 100, 0, 0, 0, 12, 0, 0, {0, 0}}, // 59 FIGURE_ARROW
    {0, 100, 0, 0, 0, 20, 0, 0, {0, 0}}, // 60 FIGURE_JAVELIN
    {0, 100, 0, 0, 0, 200, 0, 0, {0, 0}}, // 61 FIGURE_BOLT
    {0, 100, 0, 0, 0, 0, 15, 200, {0, 0}}, // 62 FIGURE_BALLISTA
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 63 FIGURE_UNUSED_63
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 64 FIGURE_MISSIONARY
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 65 FIGURE_SEAGULLS
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 66 FIGURE_DELIVERY_BOY
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 67 FIGURE_WRECK
    {6, 10, 0, 0, 0, 0, 0, 0, {0, 0}}, // 68 FIGURE_SHEEP
    {3, 80, 8, 0, 0, 0, 0, 0, {0, 0}}, // 69 FIGURE_WOLF
    {6, 20, 0, 0, 0, 0, 0, 0, {0, 0}}, // 70 FIGURE_ZEBRA
    {0, 100, 0, 0, 0, 10, 0, 0, {0, 0}}, // 71 FIGURE_SPEAR
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 72 FIGURE_HIPPODROME_HORSE
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 73 FIGURE_UNUSED_73
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 74 FIGURE_UNUSED_74
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 75 FIGURE_UNUSED_75
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 76 FIGURE_UNUSED_76
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 77 FIGURE_UNUSED_77
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 78 FIGURE_UNUSED_78
    {0, 100, 0, 0, 0, 0, 0, 0, {0, 0}}, // 79 FIGURE_UNUSED_79
};
// The array is declared with FIGURE_TYPE_COUNT as its bound, and std::size returns that bound, not
// the number of rows written out. One row too many is already a compile error by the language,
// while rows left off the end would be filled with zero values, a null handler among them. When a
// type is added, count the rows by hand and keep each one at the index equal to its type's value;
// the type and the handler's name stored in the row help to check this by eye.
static_assert(std::size(figure_handlers) == FIGURE_TYPE_COUNT);
// Property rows hold no type field, so only their position and the trailing comment tie them to a
// type. A row inserted or dropped in the middle shifts the numbers of each type after it, with no
// error from the compiler. For example, formRecountAll reads index 13 for a fort legionary and
// gets max_damage 150, so sixteen of them give their formation a damage_max_total of 2400. A type
// with the empty handler still needs its row: imperial javelins (55) do nothing in their handler,
// yet they are formation members and add 90 each to that total.
static_assert(std::size(figure_properties) == FIGURE_TYPE_COUNT);
