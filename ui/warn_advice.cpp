// warn_advice.cpp: the placement advice: warnings about what a new building will lack.
#include "ui/warn.h"

#include "editor/ed.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"
#include "map/model.h"
#include "engine/util.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/store.h"
#include "sim/trade.h"

// Decides which advice a newly placed building earns, by comparing its type with the city's
// population, working counts, stocks, trade and terrain, and raises it through warnShow. Nearly
// all checks first ask warnMayAdvise, so the first one to post a warning silences those called
// after it, and the order of the calls sets which advice wins. The road check alone ignores
// warning_posted and can add its warning to another. It is limited by this counter instead, which
// nothing here sets back. No check returns a result, so the caller cannot be stopped by one.
int32_t warn_road_access_shown = 0;

// 1 when an advice check that skips after a warning may run.
static int warnMayAdvise() { return !editor_mode && !warning_posted; }

void warnCheckHousing(int32_t type) {
  // Only the type BUILDING_HOUSE_0 gets this advice; other types leave before the city record is
  // read.
  if (!warnMayAdvise() || type != BUILDING_HOUSE_0)
    return;
  const city_record& c = cityPlayed();
  // Below 200 people the advice stays away however much room is empty. Above that the ratio of
  // people to capacity decides: read as a whole percentage, 950 people for 1000 places give 95 and
  // warn, while 960 give 96 and do not.
  if (c.population >= 200 && utilPercentRatio(c.population, c.tot_cap) < 96)
    warnShow(18, 0, 0);
}

void warnCheckWorkers(int32_t type) {
  // A well is left out by type, whatever its laborers figure in the model says.
  if (!warnMayAdvise() || type == BUILDING_WELL)
    return;
  // Both conditions must hold: the building itself employs at least one laborer, and the city is
  // short of 10 or more workers. A shortage of 9 stays silent. Posting 17 here also suppresses the
  // supply advice of the later checks, so a granary can get 17 and never reach the market check.
  if (modelBuilding(type).laborers >= 1 && cityPlayed().workers_needed > 9)
    warnShow(17, 0, 0);
}

void warnCheckGranary(int32_t type) {
  // One working market is enough to keep this quiet; the test looks at the count for the whole
  // city, not at the distance to the granary.
  if (warnMayAdvise() && type == BUILDING_GRANARY && count_market_working <= 0)
    warnShow(19, 0, 0);
}

void warnCheckTheatre(int32_t type) {
  // The count is of working suppliers, so one that stands but does not work still leaves the
  // theatre with the advice.
  if (warnMayAdvise() && type == BUILDING_THEATRE && count_art_pit_working <= 0)
    warnShow(44, 0, 0);
}

void warnCheckAmphitheatre(int32_t type) {
  // Same pattern as the theatre, with its own count and warning number; a single working supplier
  // anywhere in the city silences it.
  if (warnMayAdvise() && type == BUILDING_AMPITHEATRE && count_glad_pit_working <= 0)
    warnShow(45, 0, 0);
}

void warnCheckColosseum(int32_t type) {
  // The new building's position is not passed in, so only the citywide count can matter here.
  if (warnMayAdvise() && type == BUILDING_COLLOSEUM && count_lion_pit_working <= 0)
    warnShow(46, 0, 0);
}

void warnCheckHippodrome(int32_t type) {
  // This concerns supply only; the hippodrome's road is tested separately in warnCheckRoadAccess
  // through its own lookup.
  if (warnMayAdvise() && type == BUILDING_HIPPODROME && count_char_pit_working <= 0)
    warnShow(47, 0, 0);
}

void warnCheckFortBarracks(int32_t type) {
  // The three fort types are named one by one here, while warnCheckRoadAccess takes them as a
  // range of the enumeration. A new fort type has to be considered in both places.
  int fort = type == BUILDING_FORT_LEGIONARIES || type == BUILDING_FORT_JAVELIN || type == BUILDING_FORT_MOUNTED;
  if (warnMayAdvise() && fort && count_barracks_working <= 0)
    warnShow(42, 0, 0);
}

void warnCheckBarracksWeapons(int32_t type) {
  // Only weapons counted in the warehouse stock matter: a working weapons workshop with nothing
  // stored yet does not prevent the warning.
  if (warnMayAdvise() && type == BUILDING_BARRACKS && cityPlayed().warehouse_stock[RESOURCE_WEAPONS] <= 0)
    warnShow(43, 0, 0);
}

void warnCheckTowerOnWall(int32_t type, int32_t x, int32_t y, int32_t size) {
  // The whole footprint of size by size tiles from x, y must carry the wall flag, so a tower with
  // even one tile off the wall is warned about.
  if (warnMayAdvise() && type == BUILDING_TOWER && !mapAllTilesHaveFlag(x, y, size, 0, TERRAIN_WALL))
    warnShow(41, 0, 0);
}

void warnCheckReservoirWater(int32_t type, int32_t x, int32_t y) {
  if (!warnMayAdvise())
    return;
  // The footprint is fixed by type because the caller passes no size: 1 for a fountain, 2 for
  // baths. Other types fall through without a warning.
  if (type == BUILDING_FOUNTAIN) {
    if (!mapAreaHasFlag(x, y, 1, TERRAIN_RESERVOIR_RANGE))
      warnShow(38, 0, 0);
  } else if (type == BUILDING_BATHS) {
    if (!mapAreaHasFlag(x, y, 2, TERRAIN_RESERVOIR_RANGE))
      warnShow(38, 0, 0);
  }
}

void warnCheckReservoir(int32_t type) {
  // A reservoir draws one of two warnings whenever advice may run: 40 if at least one watered
  // reservoir is counted, 39 if there is none. The later checks that skip after a warning then
  // stay quiet if it found a free slot.
  if (warnMayAdvise() && type == BUILDING_RESEVOIR)
    warnShow(count_resevoir_watered > 0 ? 40 : 39, 0, 0);
}

// A workshop of the type that works raw into good: when no producer of the raw material works
// and neither is stored, the lack_warning; then one warning on the trade in the raw material.
static void warnCheckWorkshop(int32_t type, int32_t workshop, int32_t raw, int32_t good, int32_t lack_warning,
                              int32_t buy_warning) {
  // The permission is asked once, at entry. The first warnShow below sets warning_posted, and
  // asking again after it would suppress the second warning about trade.
  if (!warnMayAdvise() || type != workshop)
    return;
  const city_record& c = cityPlayed();
  // Any one of three things ends the check: an active producer of the raw material, raw material
  // in stock, or finished goods in stock. Stored weapons alone therefore silence the iron advice.
  if (industry_active[raw] > 0 || c.warehouse_stock[raw] > 0 || c.warehouse_stock[good] > 0)
    return;
  warnShow(lack_warning, 0, 0);
  // With status 1 the player gets the lack warning alone, since the trade in the material is
  // already set up.
  if (c.trade_status[raw] == 1)
    return; // it is being imported
  // The tests run from the nearest remedy to the most distant, and only one branch fires. For a
  // weapons workshop without iron the pair is 26 and then 32, 33 or 31. The second warning takes
  // another slot, so it is lost when the first filled the last free one.
  if (tradeCanObtain(raw))
    warnShow(32, 0, 0); // it could be imported but is not
  else if (tradeCanObtainAny(raw))
    warnShow(buy_warning, 0, 0); // it can be bought once a route opens
  else
    warnShow(31, 0, 0); // it cannot be had at all
}

// The five wrappers differ only in their data: workshop type, raw material, finished good, then
// the lack and buy warnings. The raw material must come before the good, because its producers and
// trade are what the shared check examines.
void warnCheckWeaponsWorkshop(int32_t type) {
  warnCheckWorkshop(type, BUILDING_WEAPONS_WORKSHOP, RESOURCE_IRON, RESOURCE_WEAPONS, 26, 33);
}
void warnCheckWineWorkshop(int32_t type) {
  warnCheckWorkshop(type, BUILDING_WINE_WORKSHOP, RESOURCE_VINES, RESOURCE_WINE, 27, 34);
}
void warnCheckOilWorkshop(int32_t type) {
  warnCheckWorkshop(type, BUILDING_OIL_WORKSHOP, RESOURCE_OLIVES, RESOURCE_OIL, 28, 35);
}
// Furniture uses 30 and 37 while pottery, called after it, uses 29 and 36, so the warning numbers
// do not follow the order of these functions. In each pair the buy warning is the lack warning
// plus 7.
void warnCheckFurnitureWorkshop(int32_t type) {
  warnCheckWorkshop(type, BUILDING_FURNITURE_WORKSHOP, RESOURCE_TIMBER, RESOURCE_FURNITURE, 30, 37);
}
void warnCheckPotteryWorkshop(int32_t type) {
  warnCheckWorkshop(type, BUILDING_POTTERY_WORKSHOP, RESOURCE_CLAY, RESOURCE_POTTERY, 29, 36);
}

void warnCheckRoadAccess(int32_t type, int32_t x, int32_t y, int32_t size) {
  // Besides housing, three ranges of types are exempt, both ends included. They rest on the order
  // of the building enumeration: a type inserted between two ends would silently lose its road
  // advice.
  if (editor_mode || type == BUILDING_HOUSE_0 || (type >= BUILDING_FORT_LEGIONARIES && type <= BUILDING_FORT_MOUNTED) ||
      (type >= BUILDING_ARCH && type <= BUILDING_GATEHOUSE) || (type >= BUILDING_RESEVOIR && type <= BUILDING_WELL))
    return;
  // The size passed in is not used for two types: the hippodrome has its own lookup, and a
  // warehouse is first tried with size 1.
  int has_road = type == BUILDING_HIPPODROME   ? mapFindRoadAccessHippodrome(x, y)
                 : type == BUILDING_WAREHOUSE ? mapFindRoadAccess(x, y, 1)
                                              : mapFindRoadAccess(x, y, size);
  // A warehouse gets a second try with size 3, and success in either try counts as road access.
  if (!has_road && type == BUILDING_WAREHOUSE)
    has_road = mapFindRoadAccess(x, y, 3);
  // The counter lets the advice through at 0, 1 and 2; from 3 on it stays silent for every
  // building type.
  if (!has_road && warn_road_access_shown < 3) {
    warn_road_access_shown++;
    warnShow(11, 0, 0);
  }
}
