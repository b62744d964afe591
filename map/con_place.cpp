// con_place.cpp: the construction preview's plan and cost, and the placement with its ordered
// checks, the footprints of single buildings and the charge.
#include "map/con.h"

#include <iterator>

#include "editor/ed.h"
#include "engine/gfx_image.h"
#include "engine/util.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "map/bld.h"
#include "map/con_line.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_query.h"
#include "map/map_terrain.h"
#include "map/map_water.h"
#include "map/model.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/fin.h"
#include "sim/store.h"
#include "ui/side_build.h"
#include "ui/warn.h"

// Carries out the building tools twice over: conPreviewCost plans and prices what the mouse
// covers, and conPlace makes it real. Both hand the line and area types to the same routines, with
// first argument 1 to plan and 0 to build, while single buildings go through conPreviewSingle or
// conPlaceSingle. A plan may change the map grids, so a failed check goes through conFail, which
// takes the plan back before the warning shows. conPlace runs its checks before it writes, and
// takes marble and charges construction_last_cost only after the placement succeeded. The steps
// share the globals construction_cost, construction_tiles, bridge_length and the shore_fit values,
// so their order matters.
constexpr int32_t CON_TREASURY_FLOOR = -5000; // no construction at or below this treasury

// ============================================================================
// Shared pieces
// ============================================================================

void conClearPlanMarks() { utilAndBytes(map_bitfields, MAP_GRID_CELLS, 0xaf); }

// Relies on the large temple types being consecutive values; a type inserted between the two ends
// would count as a large temple.
static int conIsLargeTemple(int32_t type) {
  return type >= BUILDING_LARGE_TEMPLE_FARM && type <= BUILDING_LARGE_TEMPLE_LOVE;
}
// Tests the tool's type. conPlaceSingle stores the record as BUILDING_FORT, so pass the type being
// placed, not the one read from a building.
static int conIsFort(int32_t type) {
  return type == BUILDING_FORT_LEGIONARIES || type == BUILDING_FORT_JAVELIN || type == BUILDING_FORT_MOUNTED;
}
static int conIsFarm(int32_t type) { return type >= BUILDING_WHEAT_FARM && type <= BUILDING_MEAT_FARM; }

// A city out of range yields 0, which lies above CON_TREASURY_FLOOR and would pass the treasury
// test; conPlace therefore replaces a bad index before it asks.
static int32_t conTreasury(int32_t city) {
  return city >= 0 && city < CITY_RECORD_COUNT ? city_records[city].treasury : 0;
}

// The tile under the mouse turned into the top-left tile of a side n footprint at the rotation.
static void conShiftByRotation(int32_t rotation, int32_t n, int32_t* x, int32_t* y) {
  // Only the axes that the rotation turns round move. With n = 3 and the mouse on (10, 10),
  // rotation 2 gives (8, 10), rotation 4 gives (8, 8), rotation 6 gives (10, 8), and rotation 0
  // keeps (10, 10).
  switch (rotation) {
  case 2: *x = *x + 1 - n; break;
  case 4: *x = *x + 1 - n; *y = *y + 1 - n; break;
  case 6: *y = *y + 1 - n; break;
  default: break;
  }
}

void conCancelPlan(int32_t type) {
  // Each case restores just the grids its plan touches, so a planning routine that starts to
  // change another grid needs its restore added here.
  switch (type) {
  case BUILDING_ROAD:
  case BUILDING_WALL:
  case BUILDING_RESERVOIR_PAIR: // the planned joining aqueduct
  case BUILDING_AQUADUCT:
    undoRestoreTerrain();
    undoRestoreImages();
    break;
  case BUILDING_PLAZA:
  case BUILDING_PARK:
    undoRestoreTerrain();
    undoRestoreBitfields();
    undoRestoreImages();
    break;
  case BUILDING_CLEAR_LAND:
    // The plan cleared the terrain and marked buildings as deleted by the player.
    undoClearList();
    undoRestoreTerrain();
    undoRestoreImages();
    break;
  case BUILDING_LOW_BRIDGE:
  case BUILDING_SHIP_BRIDGE:
    // Length 0 means no crossing, so conPreviewCost stops multiplying the price by a bridge that
    // is no longer planned.
    bridge_length = 0;
    break;
  default:
    break;
  }
  // Runs for every type, also for those without a case above.
  conClearPlanMarks();
}

// Shows warning n for a failed placement after taking its plan off the map.
static void conFail(int32_t type, int32_t n) {
  conCancelPlan(type);
  warnShow(n, 0, 0);
}

// The first requirement flag that is set, tested at the footprint (x, y): 0 when it holds or none
// is set, else the warning it fails with.
static int32_t conRequirementWarning(int32_t x, int32_t y) {
  // The flags are tried in this order and the first one set decides alone: with both meadow and
  // rock set, a site that passes the meadow test returns 0 and rock is not looked at.
  if (construction_needs_meadow)
    return mapHasFlagWithin(x, y, 3, 1, TERRAIN_MEADOW) ? 0 : 20;
  if (construction_needs_rock)
    return mapHasFlagWithin(x, y, 2, 1, TERRAIN_ROCK) ? 0 : 22;
  if (construction_needs_trees)
    return mapHasFlagWithin(x, y, 2, 1, TERRAIN_TREE | TERRAIN_SHRUB) ? 0 : 23;
  if (construction_needs_water)
    return mapHasFlagWithin(x, y, 2, 3, TERRAIN_WATER) ? 0 : 21;
  // The wall test asks for the flag on all the tiles, where the four tests above are content with
  // one match within reach.
  if (construction_needs_wall)
    return mapAllTilesHaveFlag(x, y, 2, 0, TERRAIN_WALL) ? 0 : 49;
  return 0;
}

// Needed beside conRequirementWarning because that returns 0 both when the requirement holds and
// when there is none.
static int conAnyRequirement() {
  return construction_needs_meadow || construction_needs_rock || construction_needs_trees || construction_needs_water ||
         construction_needs_wall;
}

// Building records free for a placement (the undo list holds none at a press).
static int32_t conFreeRecords(int32_t needed) {
  // Counting stops at needed, so the result is capped there and only tells whether there are
  // enough. Ids start at 1 because 0 stands for no building. With needed 0 the result is 0, which
  // passes a "less than needed" test.
  int32_t free_records = 0;
  for (int32_t id = 1; id < BUILDING_COUNT && free_records < needed; id++)
    if (buildings[id].alive == BUILDING_STATE_UNUSED && !undoHoldsBuilding(id))
      free_records++;
  return free_records;
}

// Records a placement of several buildings takes.
static int32_t conRecordsNeeded(int32_t type) {
  // These counts must match what the writers create: a warehouse is its own record plus 8 spaces,
  // a hippodrome 3 parts, a fort the fort plus its ground. Reservoir pairs are counted in
  // conPlaceLineOrArea instead.
  if (type == BUILDING_WAREHOUSE)
    return 9;
  if (type == BUILDING_HIPPODROME)
    return 3;
  if (conIsFort(type))
    return 2;
  return 1;
}

// ============================================================================
// The preview
// ============================================================================

// The line and area types, whose cost is the unit cost times the tiles counted.
static int conIsTileCounted(int32_t type) {
  // Bridges, aqueducts and reservoir pairs are left out because their cost comes from
  // bridge_length or construction_cost; conPlace has to name them separately.
  return type == BUILDING_ROAD || type == BUILDING_WALL || type == BUILDING_CLEAR_LAND || type == BUILDING_HOUSE_0 ||
         type == BUILDING_PLAZA || type == BUILDING_PARK;
}

// Re-picks the aqueduct images of the whole map.
static void conUpdateAllAqueducts() {
  mapUpdateAqueductImages(0, 0, map_view.map_width - 1, map_view.map_height - 1, 0);
}

static void conPreviewSingle(int32_t x2, int32_t y2, int32_t type) {
  const city_record& city = cityPlayed();
  // Works on the mouse tile as it is, without conShiftByRotation. A return before any drawing call
  // leaves the building without a ghost, while the unit cost set by conPreviewCost stays.
  switch (type) {
  case BUILDING_GATEHOUSE:
    // 0xffbf leaves out terrain bit 0x40, so tiles with that bit do not count as taken;
    // conPlaceSingle uses the same mask for gatehouses and arches.
    conGhostAreaFree(2, x2, y2, 0xffbf, 0);
    return;
  case BUILDING_ARCH:
    conGhostAreaFree(3, x2, y2, 0xffbf, 0);
    return;
  case BUILDING_WAREHOUSE:
    conGhostAreaFree(3, x2, y2, 0xffff, 0);
    return;
  case BUILDING_HIPPODROME:
    // The three squares start at x2, x2 + 5 and x2 + 10. They have the same size and so shift
    // alike at a rotation, which keeps the steps of 5 valid for every view.
    if (conAreaFree(5, x2, y2, 0xffff) && conAreaFree(5, x2 + 5, y2, 0xffff) && conAreaFree(5, x2 + 10, y2, 0xffff))
      conGhostAreaFree(5, x2, y2, 0xffff, 0);
    return;
  case BUILDING_SHIPYARD:
  case BUILDING_WHARF:
    // The fit routines return 0 when the shore suits the building.
    if (conFitShore2(x2, y2, 1) == 0)
      plan_drawn = 1;
    return;
  case BUILDING_DOCK:
    if (conFitShore3(x2, y2, 1) == 0)
      plan_drawn = 1;
    return;
  default:
    break;
  }
  if (conIsFort(type)) {
    // Six legions are the limit, the same one conCheckSite enforces with >= 6.
    if (legion_count > 5)
      return;
    // The ground lies at (+3, -1) from the fort's top-left tile after each area's own shift.
    static const int32_t ground_step[4][2] = {{3, -1}, {4, -1}, {4, 0}, {3, 0}};
    // Rotations 0, 2, 4, 6 pick rows 0 to 3. The rows differ because the fort shifts by 2 and the
    // larger ground by 3: at rotation 4 both axes shift, so the ground needs one extra tile on
    // each, and (3, -1) becomes (4, 0).
    const auto& step = ground_step[(map_view.map_rotation / 2) & 3];
    if (conAreaFree(3, x2, y2, 0xffff) && conAreaFree(4, x2 + step[0], y2 + step[1], 0xffff))
      conGhostAreaFree(3, x2, y2, 0xffff, 0);
    return;
  }
  if (conAnyRequirement()) {
    conRequirementWarning(x2, y2); // the preview shows the requirement, not the site
    return;
  }
  if ((type == BUILDING_SENATE && city.senate_placed) || (type == BUILDING_BARRACKS && count_barracks > 0) ||
      (type == BUILDING_RESERVED_50 && city.reserved50_placed))
    return;
  conGhostAreaFree(construction_size, x2, y2, 0xffff, 0);
}

void conPreviewCost(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type) {
  // Cleared first, so that no tool, or a treasury at the floor, leaves a price of 0 and no plan.
  construction_cost = 0;
  if (type == 0)
    return;
  if (cityPlayed().treasury <= CON_TREASURY_FLOOR)
    return;
  conClearPlanMarks();
  const int32_t unit_cost = modelBuilding(type).cost;
  // The price of one unit is the starting value. It stands for single buildings; the cases below
  // replace it where the price depends on length or tiles.
  construction_cost = unit_cost;
  construction_size = modelProperties(type).size;
  switch (type) {
  case BUILDING_CLEAR_LAND: conClearLandConfirm(1, x1, y1, x2, y2); break;
  case BUILDING_RESERVOIR_PAIR:
    conReservoirs(1, x1, y1, x2, y2);
    aqueduct_plan_links = 1;
    conUpdateAllAqueducts();
    plan_drawn = 0;
    return;
  case BUILDING_WALL: conWallLine(1, x1, y1, x2, y2); break;
  case BUILDING_ROAD: conRoadLine(1, x1, y1, x2, y2); break;
  case BUILDING_PLAZA: conPlaza(1, x1, y1, x2, y2); break;
  case BUILDING_PARK: conParks(1, x1, y1, x2, y2); break;
  case BUILDING_HOUSE_0: conHousingPlots(1, x1, y1, x2, y2); break;
  case BUILDING_LOW_BRIDGE:
  case BUILDING_SHIP_BRIDGE:
    // Prices the crossing already found and starts no search. A length of 0 or 1 keeps the price
    // of one unit; conPlaceLineOrArea refuses those same lengths.
    if (bridge_length >= 2)
      construction_cost = utilMulSaturated(unit_cost, bridge_length);
    return;
  case BUILDING_AQUADUCT:
    conAqueductLine(1, x1, y1, x2, y2);
    conUpdateAllAqueducts();
    // The result of conAqueductLine is not read here; a cost above 0 is what tells that there is a
    // line to show.
    plan_drawn = construction_cost > 0; // the planned line shows on the map
    return;
  default:
    conPreviewSingle(x2, y2, type);
    return;
  }
  // Only the cases that left the switch by break get here. Zero tiles give a cost of 0, and a
  // negative count keeps the unit cost.
  if (conIsTileCounted(type) && construction_tiles >= 0)
    construction_cost = utilMulSaturated(unit_cost, construction_tiles);
  if (construction_tiles > 0)
    plan_drawn = 1; // the line or area is drawn on the map
}

// ============================================================================
// Footprints of single buildings
// ============================================================================

// Image of a single building's footprint; 0 for the types written by a routine of their own.
static int32_t conFootprintImage(int32_t type) {
  // One row per type from 30 upward with a plain footprint: {type, group, offset}.
  static const int16_t plain[][3] = {
      {BUILDING_AMPITHEATRE, 45, 0},  {BUILDING_THEATRE, 46, 0},      {BUILDING_COLLOSEUM, 48, 0},
      {BUILDING_GLAD_PIT, 49, 0},     {BUILDING_LION_PIT, 50, 0},     {BUILDING_ART_PIT, 51, 0},
      {BUILDING_CHAR_PIT, 52, 0},     {BUILDING_SMALL_STATUE, 61, 0}, {BUILDING_MEDIUM_STATUE, 61, 1},
      {BUILDING_LARGE_STATUE, 61, 2}, {BUILDING_CLINIC, 68, 0},       {BUILDING_HOSPITAL, 70, 0},
      {BUILDING_BATHS, 185, 0},       {BUILDING_BARBER, 67, 0},       {BUILDING_SCHOOL, 41, 0},
      {BUILDING_ACADEMY, 43, 0},      {BUILDING_LIBRARY, 42, 0},      {BUILDING_PREFECTURE, 64, 0},
      {BUILDING_MARKET, 22, 0},       {BUILDING_GRANARY, 99, 0},      {BUILDING_SMALL_GOV_PALACE, 85, 0},
      {BUILDING_MEDIUM_GOV_PALACE, 86, 0}, {BUILDING_LARGE_GOV_PALACE, 87, 0}, {BUILDING_MISSION, 184, 0},
      {BUILDING_ENG_POST, 81, 0},     {BUILDING_FORUM, 63, 0},        {BUILDING_FOUNTAIN, 54, 0},
      {BUILDING_WELL, 23, 0},         {BUILDING_MIL_ACAD, 201, 0},    {BUILDING_ORACLE, 76, 0},
      {BUILDING_QUARRY, 38, 0},       {BUILDING_MINE, 39, 0},         {BUILDING_TIMBER, 65, 0},
      {BUILDING_CLAY, 40, 0},         {BUILDING_WINE_WORKSHOP, 44, 0}, {BUILDING_OIL_WORKSHOP, 122, 0},
      {BUILDING_WEAPONS_WORKSHOP, 123, 0}, {BUILDING_FURNITURE_WORKSHOP, 124, 0}, {BUILDING_POTTERY_WORKSHOP, 125, 0},
      {BUILDING_SENATE, 62, 0},       {BUILDING_BARRACKS, 166, 0},    {BUILDING_RESERVED_50, 166, 0},
      {BUILDING_NATIVE_MEETING, 183, 2}, {BUILDING_NATIVE_CROPS, 100, 0},
  };
  if (type > BUILDING_HOUSE_0 && type <= 23) {
    // Two levels share an image group, the odd one 2 images further on: level 3 uses group 27,
    // image 2.
    int32_t level = type - BUILDING_HOUSE_0;
    return image_groups[26 + level / 2] + (level & 1 ? 2 : 0);
  }
  // Again two types share a group, here one image apart: type 27 uses group 34, image 1.
  if (type >= 24 && type <= BUILDING_HOUSE_19)
    return image_groups[33 + (type - 24) / 2] + (type & 1 ? 1 : 0);
  // Small and large temples share groups 71 onward in the same order of gods; the large one is the
  // next image of the group.
  if (type >= BUILDING_SMALL_TEMPLE_FARM && type <= BUILDING_SMALL_TEMPLE_LOVE)
    return image_groups[71 + type - BUILDING_SMALL_TEMPLE_FARM];
  if (conIsLargeTemple(type))
    return image_groups[71 + type - BUILDING_LARGE_TEMPLE_FARM] + 1;
  // The low bit of random_7bit picks one of two images, so two huts may look different.
  if (type == BUILDING_NATIVE_HUT)
    return image_groups[183] + (random_7bit & 1);
  for (const auto& row : plain)
    if (row[0] == type)
      return image_groups[row[1]] + row[2];
  // A type without a row of its own (not offered by the build menu) shows its preview image.
  const building_properties_row& p = modelProperties(type);
  return image_groups[p.image_group] + p.image_offset;
}

// Lists a newly created record for undo and chains it after prev (0 for the first part).
static void conChainPart(int32_t id, int32_t prev) {
  // Comes before the test of prev, so a first part is listed for undo too. With prev 0 it returns
  // before linking, which keeps record 0 untouched.
  undoAddBuilding(id);
  if (!prev)
    return;
  buildings[prev].next_part_id = static_cast<int16_t>(id);
  buildings[id].prev_part_id = static_cast<int16_t>(prev);
}

// Image of hippodrome part 0..2 at the rotation.
static int32_t conHippodromeImage(int32_t part, int32_t rotation) {
  // The parts are stored in order of rising x whatever the view, so the image order is reversed
  // for rotations 2 and 4. Part 0 at rotation 4 takes image 4 of group 214, the one part 2 has at
  // rotation 0.
  static const int32_t forward[3] = {0, 2, 4};
  static const int32_t backward[3] = {4, 2, 0};
  switch (rotation) {
  case 0: return image_groups[214] + forward[part];
  case 4: return image_groups[214] + backward[part];
  case 2: return image_groups[213] + backward[part];
  default: return image_groups[213] + forward[part];
  }
}

static void conWriteWarehouse(int32_t city, int32_t id, int32_t x, int32_t y) {
  // The record id covers only the corner tile; the other eight tiles of the 3x3 square are records
  // of their own.
  mapAddBuilding(id, x, y, 1, 1, image_groups[82], TERRAIN_BUILDING);
  buildings[id].storage_id = static_cast<uint8_t>(storeAllocSettingsFor(id));
  // Every tile of the 3x3 square but (0, 0), row by row. This is also the order of the part chain,
  // which starts at id.
  static const int32_t spaces[8][2] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  int32_t prev = id;
  for (const auto& space : spaces) {
    int32_t part = bldCreate(city, BUILDING_WAREHOUSE_SPACE, x + space[0], y + space[1]);
    if (!part)
      break; // cannot happen: the free records were counted before anything was written
    conChainPart(part, prev);
    mapAddBuilding(part, x + space[0], y + space[1], 1, 1, image_groups[83], TERRAIN_BUILDING);
    prev = part;
  }
}

static void conWriteHippodrome(int32_t city, int32_t id, int32_t x, int32_t y, int32_t rotation) {
  city_records[city].hippodrome_placed = 1;
  // sub_type holds the part and the axis of the view: 0 to 2 for rotations 0 and 4, 3 to 5 for 2
  // and 6. Part 1 at rotation 6 is stored as 4.
  int32_t sub_base = (rotation == 2 || rotation == 6) ? 3 : 0;
  int32_t prev = 0;
  for (int32_t part = 0; part < 3; part++) {
    // Part 0 is the record conPlaceSingle created; the others follow along x, so x = 20 gives
    // parts at 20, 25 and 30.
    int32_t part_id = part == 0 ? id : bldCreate(city, BUILDING_HIPPODROME, x + 5 * part, y);
    if (!part_id)
      break; // cannot happen: the free records were counted first
    // Part 0 is skipped because conPlaceSingle has already listed it for undo.
    if (part)
      conChainPart(part_id, prev);
    buildings[part_id].sub_type = static_cast<int16_t>(sub_base + part);
    mapAddBuilding(part_id, x + 5 * part, y, 5, 5, conHippodromeImage(part, rotation), TERRAIN_BUILDING);
    prev = part_id;
  }
}

static void conWriteFort(int32_t city, int32_t type, int32_t id, int32_t x, int32_t y) {
  mapAddBuilding(id, x, y, 3, 3, image_groups[66], TERRAIN_BUILDING);
  // (x, y) is already the top-left tile here, so one offset serves all rotations. The 4x4 ground
  // covers rows y - 1 to y + 2, next to the fort's columns. conCheckSite tests this same square.
  int32_t ground = bldCreate(city, BUILDING_FORT_GROUND, x + 3, y - 1);
  // The record's type no longer tells the three forts apart, so this value, stored in sub_type and
  // in the formation, is what does.
  int32_t soldier = type == BUILDING_FORT_LEGIONARIES ? 13 : type == BUILDING_FORT_JAVELIN ? 11 : 12;
  buildings[id].sub_type = static_cast<int16_t>(soldier);
  int32_t legion = formCreateLegion(id);
  buildings[id].formation_id = static_cast<int16_t>(legion);
  // The index is tested before formations is written, as the legion may be 0 or out of range;
  // formation_id gets the value either way.
  if (legion > 0 && legion < FORMATION_COUNT)
    formations[legion].figure_type = static_cast<int16_t>(soldier);
  if (!ground)
    return; // cannot happen: the free records were counted first
  conChainPart(ground, id);
  // Fort and ground carry the same legion, so it can be reached from either record.
  buildings[ground].formation_id = static_cast<int16_t>(legion);
  mapAddBuilding(ground, x + 3, y - 1, 4, 4, image_groups[66] + 1, TERRAIN_BUILDING);
}

// Records the location of the city's one senate, barracks or type 50 building.
static void conRecordSingleton(uint8_t* rx, uint8_t* ry, int16_t* offset, int32_t* building_id, int32_t id,
                               int32_t x, int32_t y) {
  // Offset 0 means nothing is recorded yet. Once it is set, a later building leaves all four
  // values as they are, so they keep describing one and the same building.
  if (*offset != 0)
    return;
  *rx = static_cast<uint8_t>(x);
  *ry = static_cast<uint8_t>(y);
  *offset = static_cast<int16_t>(mapOffset(x, y));
  *building_id = id;
}

// Writes the footprint of a single building created as id at its top-left tile (x, y).
static void conWriteFootprint(int32_t city, int32_t type, int32_t id, int32_t x, int32_t y, int32_t n,
                              int32_t orientation, int32_t rotation) {
  city_record& c = city_records[city];
  building& b = buildings[id];
  if (conIsFarm(type)) {
    // Each farm type has 5 images in group 100: the third type, index 2, starts at image 10.
    mapAddFarm(id, x, y, image_groups[100] + 5 * (type - BUILDING_WHEAT_FARM), 0);
    return;
  }
  if (conIsFort(type)) {
    conWriteFort(city, type, id, x, y);
    return;
  }
  // Each named case writes the whole footprint and returns. Only the default goes on to the plain
  // mapAddBuilding below, so a new case ending in break would have its footprint written a second
  // time.
  switch (type) {
  case BUILDING_WAREHOUSE: conWriteWarehouse(city, id, x, y); return;
  case BUILDING_HIPPODROME: conWriteHippodrome(city, id, x, y, rotation); return;
  case BUILDING_GATEHOUSE:
    mapAddBuilding(id, x, y, n, n, image_groups[17] + orientation, TERRAIN_BUILDING | TERRAIN_GATEHOUSE);
    b.sub_type = static_cast<int16_t>(orientation);
    bldUpdateOrientedImages();
    // The road bits go in before the image updates, which have to pick road and plaza images that
    // fit the new roads.
    conGatehouseRoads(x, y, orientation);
    mapUpdateRoadImagesAround(x, y, 5);
    mapUpdatePlazaImages(0, 0, map_view.map_width - 1, map_view.map_height - 1, 1);
    mapUpdateWallImagesAround(x, y, 5);
    return;
  case BUILDING_TOWER:
    // Takes bit 0x4000 off the tiles under the tower, the bit that the mask 0xbfff in
    // conPlaceSingle lets it stand on.
    mapAndFlagsAround(x, y, 2, 0, 0xbfff);
    mapAddBuilding(id, x, y, n, n, image_groups[17], TERRAIN_BUILDING | TERRAIN_GATEHOUSE);
    mapUpdateWallImagesAround(x, y, 5);
    return;
  case BUILDING_ARCH:
    mapAddBuilding(id, x, y, n, n, image_groups[205] + orientation - 1, TERRAIN_BUILDING);
    b.sub_type = static_cast<int16_t>(orientation);
    bldUpdateOrientedImages();
    conArchRoads(x, y, orientation);
    mapUpdateRoadImagesAround(x, y, 5);
    mapUpdatePlazaImages(0, 0, map_view.map_width - 1, map_view.map_height - 1, 1);
    c.arches_built++;
    sideUpdateBuildAvailability();
    // Drops the tool after one arch: conPlace and conPreviewCost do nothing for type 0.
    construction_type = 0;
    return;
  case BUILDING_SHIPYARD:
  case BUILDING_WHARF:
    // shore_fit_variant and shore_fit_orientation belong to the fit check in conCheckSite, so no
    // other shore fit may run between that check and this write.
    mapAddShoreBuilding2(id, x, y, image_groups[type == BUILDING_SHIPYARD ? 77 : 79] + shore_fit_variant);
    b.shore_orientation = static_cast<uint8_t>(shore_fit_orientation);
    return;
  case BUILDING_DOCK: {
    static const int32_t dock_groups[4] = {78, 168, 169, 170};
    // The & 3 keeps the index inside the four-entry table.
    mapAddShoreBuilding3(id, x, y, image_groups[dock_groups[shore_fit_variant & 3]]);
    b.shore_orientation = static_cast<uint8_t>(shore_fit_orientation);
    c.nof_docks++;
    return;
  }
  default: break;
  }
  mapAddBuilding(id, x, y, n, n, conFootprintImage(type), TERRAIN_BUILDING);
  switch (type) {
  case BUILDING_GRANARY: b.storage_id = static_cast<uint8_t>(storeAllocSettingsFor(id)); break;
  case BUILDING_SENATE:
    c.senate_placed = 1;
    conRecordSingleton(&c.senate_x, &c.senate_y, &c.senate_grid_offset, &c.senate_building_id, id, x, y);
    break;
  case BUILDING_BARRACKS:
    // Barracks have no placed flag like the senate's; the limit of one is tested through
    // count_barracks.
    conRecordSingleton(&c.barracks_x, &c.barracks_y, &c.barracks_grid_offset, &c.barracks_building_id, id, x, y);
    break;
  case BUILDING_RESERVED_50:
    c.reserved50_placed = 1;
    conRecordSingleton(&c.reserved50_x, &c.reserved50_y, &c.reserved50_grid_offset, &c.reserved50_building_id, id, x,
                       y);
    break;
  default: break;
  }
}

// ============================================================================
// The placement
// ============================================================================

// The placement advice, each showing at most a warning and never stopping the placement.
static void conPlacementAdvice(int32_t type, int32_t x, int32_t y, int32_t n) {
  // Called after the site checks and before bldCreate, so a refused site gets no advice and the
  // checks see the city without the new building.
  warnCheckHousing(type);
  warnCheckWorkers(type);
  warnCheckGranary(type);
  warnCheckTheatre(type);
  warnCheckAmphitheatre(type);
  warnCheckColosseum(type);
  warnCheckHippodrome(type);
  warnCheckFortBarracks(type);
  warnCheckBarracksWeapons(type);
  warnCheckTowerOnWall(type, x, y, n);
  warnCheckReservoirWater(type, x, y);
  warnCheckWeaponsWorkshop(type);
  warnCheckWineWorkshop(type);
  warnCheckOilWorkshop(type);
  warnCheckFurnitureWorkshop(type);
  warnCheckPotteryWorkshop(type);
  warnCheckRoadAccess(type, x, y, n);
}

// Creates one reservoir centred on (cx, cy).
static void conCreateReservoir(int32_t city, int32_t cx, int32_t cy) {
  // Turns the centre into the top-left tile of the 3x3 footprint: centre (20, 20) covers 19 to 21
  // on both axes.
  int32_t id = bldCreate(city, BUILDING_RESEVOIR, cx - 1, cy - 1);
  undoAddBuilding(id);
  if (!id)
    return;
  mapAddBuilding(id, cx - 1, cy - 1, 3, 3, image_groups[25], TERRAIN_BUILDING);
  map_aqueduct[mapOffset(cx - 1, cy - 1)] = 0;
}

// Places the line and area types; 0 when the placement failed (its warning shown).
static int conPlaceLineOrArea(int32_t city, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type) {
  const int32_t unit_cost = modelBuilding(type).cost;
  // Each way out with 1 leaves the amount to charge in construction_last_cost. Cases that break
  // are priced by construction_tiles at the end; cases that return 1 have set their own amount.
  switch (type) {
  case BUILDING_WALL: conWallLine(0, x1, y1, x2, y2); break;
  case BUILDING_ROAD: conRoadLine(0, x1, y1, x2, y2); break;
  case BUILDING_PLAZA: conPlaza(0, x1, y1, x2, y2); break;
  case BUILDING_HOUSE_0: conHousingPlots(0, x1, y1, x2, y2); break;
  case BUILDING_PARK:
    conParks(0, x1, y1, x2, y2);
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    break;
  case BUILDING_LOW_BRIDGE:
  case BUILDING_SHIP_BRIDGE:
    // Searches for the crossing again from the release tile and rebuilds the route grids itself. A
    // failure leaves bridge_length 0, which the next test turns into warning 25.
    conBridgePlace(x2, y2, type == BUILDING_SHIP_BRIDGE);
    if (bridge_length <= 1) {
      conFail(type, 25);
      return 0;
    }
    construction_last_cost = utilMulSaturated(unit_cost, bridge_length);
    return 1;
  case BUILDING_AQUADUCT:
    if (!conAqueductLine(0, x1, y1, x2, y2)) {
      conFail(type, 2);
      return 0;
    }
    construction_last_cost = construction_cost;
    conUpdateAllAqueducts();
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    return 1;
  case BUILDING_RESERVOIR_PAIR: {
    if (!conReservoirs(0, x1, y1, x2, y2)) {
      conFail(type, 2);
      return 0;
    }
    // Only new reservoirs take a record: two new ends need 2, a new end joined to an existing one
    // needs 1.
    int32_t needed = (reservoir_start_state == 1) + (reservoir_end_state == 1);
    // Tested before either reservoir is created, so a pair is not left half built; conFail takes
    // the aqueduct laid by conReservoirs off again.
    if (conFreeRecords(needed) < needed) {
      conFail(type, 65);
      return 0;
    }
    if (reservoir_start_state == 1)
      conCreateReservoir(city, x1, y1);
    if (reservoir_end_state == 1)
      conCreateReservoir(city, x2, y2);
    if (reservoir_start_state == 0 && !mapAreaHasFlag(x1 - 2, y1 - 2, 5, TERRAIN_WATER))
      warnCheckReservoir(BUILDING_RESEVOIR);
    construction_last_cost = construction_cost;
    conUpdateAllAqueducts();
    routeBuildWalkerGrid();
    routeBuildLandGrid();
    return 1;
  }
  default: return 0;
  }
  construction_last_cost = utilMulSaturated(unit_cost, construction_tiles);
  return 1;
}

// The checks of the site and the limits of a single building at its top-left tile; 0 after the
// failing check's warning.
static int conCheckSite(int32_t city, int32_t type, int32_t x, int32_t y, int32_t n, uint16_t mask) {
  const city_record& c = city_records[city];
  // For shore buildings the fit routine replaces both the free-area test and the terrain
  // requirement, which the last branch applies to all other types.
  if (type == BUILDING_SHIPYARD || type == BUILDING_WHARF) {
    if (conFitShore2(x, y, 0) != 0) {
      conFail(type, 25);
      return 0;
    }
  } else if (type == BUILDING_DOCK) {
    if (conFitShore3(x, y, 0) != 0) {
      conFail(type, 25);
      return 0;
    }
    // Asked only once the shore fits, so warning 56 means a fitting site that mapDockReachable
    // refused.
    if (!mapDockReachable(x, y)) {
      conFail(type, 56);
      return 0;
    }
  } else {
    if (!mapAreaIsFree(x, y, n, n, mask, 0)) {
      conFail(type, 2);
      return 0;
    }
    int32_t requirement = conRequirementWarning(x, y);
    if (requirement) {
      conFail(type, requirement);
      return 0;
    }
  }
  if (conIsFort(type)) {
    if (!mapAreaIsFree(x + 3, y - 1, 4, 4, mask, 0)) {
      conFail(type, 2);
      return 0;
    }
    if (legion_count >= 6) {
      conFail(type, 52);
      return 0;
    }
  }
  if (type == BUILDING_HIPPODROME) {
    if (c.hippodrome_placed) {
      conFail(type, 4);
      return 0;
    }
    // The general test above covered the first square; these are the other two, at the offsets
    // conWriteHippodrome uses.
    if (!mapAreaIsFree(x + 5, y, 5, 5, mask, 0) || !mapAreaIsFree(x + 10, y, 5, 5, mask, 0)) {
      conFail(type, 2);
      return 0;
    }
  }
  if ((type == BUILDING_SENATE && c.senate_placed) || (type == BUILDING_BARRACKS && count_barracks > 0)) {
    conFail(type, 4);
    return 0;
  }
  // A placement of several records takes them all or none.
  int32_t needed = conRecordsNeeded(type);
  // Types with one record skip the count, since a failing bldCreate is handled in conPlaceSingle
  // before anything is written.
  if (needed > 1 && conFreeRecords(needed) < needed) {
    conFail(type, 65);
    return 0;
  }
  return 1;
}

// Places a single building released on (x, y); 0 when the placement failed.
static int conPlaceSingle(int32_t city, int32_t rotation, int32_t* x, int32_t* y, int32_t type) {
  // x and y come in as the mouse tile and go out as the top-left tile, which conPlace then uses to
  // scatter herds.
  int32_t n = modelProperties(type).size;
  // The footprint is 3x3 although the record itself covers one tile, so the size is set here for
  // the shift and the area check.
  if (type == BUILDING_WAREHOUSE)
    n = 3;
  construction_size = n;
  // Terrain bits missing from the mask do not block the site: 0x40 for gatehouses and arches,
  // 0x4000 for towers.
  uint16_t mask = 0xffff;
  if (type == BUILDING_GATEHOUSE || type == BUILDING_ARCH)
    mask = 0xffbf;
  else if (type == BUILDING_TOWER)
    mask = 0xbfff;
  // Must be worked out before the shift below, because both orientation functions expect the tile
  // under the mouse.
  int32_t orientation = 0;
  if (type == BUILDING_GATEHOUSE)
    orientation = conGatehouseOrientation(*x, *y);
  else if (type == BUILDING_ARCH)
    orientation = conArchOrientation(*x, *y);
  conShiftByRotation(rotation, n, x, y);
  if (type == BUILDING_GATEHOUSE || type == BUILDING_ARCH) {
    if (!mapAreaIsFree(*x, *y, n, n, mask, 0)) {
      conFail(type, 2);
      return 0;
    }
    // 0 means the roads fix no orientation, and construction_free_orientation then decides.
    if (orientation == 0)
      orientation = construction_free_orientation == 1 ? 1 : type == BUILDING_GATEHOUSE ? 2 : 3;
  }
  if (!conCheckSite(city, type, *x, *y, n, mask))
    return 0;
  conPlacementAdvice(type, *x, *y, n);
  // All three fort tools create the same record type; conWriteFootprint still gets the tool's
  // type, from which conWriteFort picks the soldier.
  int32_t id = bldCreate(city, conIsFort(type) ? BUILDING_FORT : type, *x, *y);
  undoAddBuilding(id);
  if (!id) {
    conCancelPlan(type); // bldCreate has shown warning 65
    return 0;
  }
  conWriteFootprint(city, type, id, *x, *y, n, orientation, rotation);
  // The route grids are rebuilt last, when the new footprint and its road bits are on the map.
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  routeBuildWallGrid();
  return 1;
}

void conPlace(int32_t city, int32_t rotation, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t type) {
  warning_posted = 0;
  construction_last_cost = 0;
  if (type == 0)
    return;
  if (city < 0 || city >= CITY_RECORD_COUNT)
    city = city_index;
  if (conTreasury(city) <= CON_TREASURY_FLOOR) {
    conFail(type, 3);
    return;
  }
  // Large temples and the oracle need 2 marble, so a stock of 0 or 1 is refused here; the loads
  // leave the store only after the placement succeeded.
  int16_t marble = city_records[city].warehouse_stock[RESOURCE_MARBLE];
  if ((conIsLargeTemple(type) || type == BUILDING_ORACLE) && marble < 2) {
    conFail(type, conIsLargeTemple(type) ? 15 : 16);
    return;
  }
  // Clearing land is the one tool still allowed with enemies near.
  if (type != BUILDING_CLEAR_LAND && milEnemyNearPoints(x1, y1, x2, y2)) {
    conFail(type, 50);
    return;
  }
  // The price of one unit, which stands for single buildings; the other branches overwrite it.
  construction_last_cost = modelBuilding(type).cost;

  int32_t x = x2, y = y2;
  if (type == BUILDING_CLEAR_LAND) {
    // A nonzero result means a question is waiting for the player, so this call charges nothing
    // and does not make undo ready.
    if (conClearLandConfirm(0, x1, y1, x2, y2)) {
      // The clearing runs, and is charged for what it clears, when the player answers.
      construction_last_cost = 0;
      formHerdsScatter(x, y);
      return;
    }
    construction_last_cost = utilMulSaturated(modelBuilding(type).cost, construction_tiles);
  } else if (conIsTileCounted(type) || type == BUILDING_LOW_BRIDGE || type == BUILDING_SHIP_BRIDGE ||
             type == BUILDING_AQUADUCT || type == BUILDING_RESERVOIR_PAIR) {
    if (!conPlaceLineOrArea(city, x1, y1, x2, y2, type))
      return;
  } else if (!conPlaceSingle(city, rotation, &x, &y, type)) {
    return;
  }

  // Reached only after a successful placement, since each failure above has returned; a refused
  // building therefore costs neither marble nor money.
  if (conIsLargeTemple(type) || type == BUILDING_ORACLE)
    storeRemoveLoads(city, RESOURCE_MARBLE, 2);
  formHerdsScatter(x, y);
  finChargeConstruction(city, construction_last_cost);
  // An arch does not make undo ready, as its placement also raised arches_built and changed what
  // the build menu offers.
  if (type != BUILDING_ARCH)
    undoSetReady();
}
