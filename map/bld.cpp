// bld.cpp: the buildings table: creation, freeing, the weekly sweep, ruins, part lists and the
// orientation-dependent images.
#include "map/bld.h"

#include <cstring>

#include "engine/gfx_image.h"
#include "engine/util.h"
#include "figures/form.h"
#include "map/con_line.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_query.h"
#include "map/map_terrain.h"
#include "map/model.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/pop.h"
#include "sim/store.h"
#include "ui/warn.h"

building buildings[BUILDING_COUNT];

static_assert(offsetof(building, alive) == 0);
static_assert(offsetof(building, grid_offset) == 8);
static_assert(offsetof(building, formation_id) == 72);
static_assert(offsetof(building, inventory) == 74);
static_assert(offsetof(building, service_access) == 90);
static_assert(offsetof(building, treasury_share) == 116);
static_assert(offsetof(building, problem) == 127);

int32_t building_creation_counter = 0;
int32_t buildings_ever = 0;
int32_t last_building = 0;
int32_t building_lost_count = 0;
uint32_t building_records_epoch = 0;

// Remainder of v / 4 in 0..3, also for negative v.
static int32_t bldMod4(int32_t v) { return ((v % 4) + 4) % 4; }

// The resource produced by a type (0 for every type that produces nothing).
static uint8_t bldOutputResource(int32_t type) {
  if (type >= BUILDING_WHEAT_FARM && type <= BUILDING_MEAT_FARM)
    return static_cast<uint8_t>(type - BUILDING_WHEAT_FARM + 1);
  switch (type) {
  case BUILDING_QUARRY: return 12;
  case BUILDING_MINE: return 9;
  case BUILDING_TIMBER: return 10;
  case BUILDING_CLAY: return 11;
  case BUILDING_WINE_WORKSHOP: return 7;
  case BUILDING_OIL_WORKSHOP: return 8;
  case BUILDING_WEAPONS_WORKSHOP: return 13;
  case BUILDING_FURNITURE_WORKSHOP: return 14;
  case BUILDING_POTTERY_WORKSHOP: return 15;
  default: return 0;
  }
}

// The raw material kind a workshop works (its sub_type); 0 for other types.
static int16_t bldWorkshopRawKind(int32_t type) {
  switch (type) {
  case BUILDING_WINE_WORKSHOP: return 2;
  case BUILDING_OIL_WORKSHOP: return 1;
  case BUILDING_WEAPONS_WORKSHOP: return 3;
  case BUILDING_FURNITURE_WORKSHOP: return 4;
  case BUILDING_POTTERY_WORKSHOP: return 5;
  default: return 0;
  }
}

int32_t bldCreate(int32_t owner, int32_t type, int32_t x, int32_t y) {
  int32_t id = 1;
  while (id < BUILDING_COUNT && (buildings[id].alive != BUILDING_STATE_UNUSED || undoHoldsBuilding(id)))
    id++;
  if (id >= BUILDING_COUNT) {
    warnShow(65, 0, 0);
    return 0;
  }
  building& b = buildings[id];
  const building_properties_row& properties = modelProperties(type);
  b.alive = BUILDING_STATE_CREATED;
  b.owner = static_cast<uint8_t>(owner);
  b.reserved_02 = (owner >= 0 && owner < CITY_RECORD_COUNT) ? city_records[owner].reserved_00005 : 0;
  b.type = static_cast<int16_t>(type);
  b.size = static_cast<uint8_t>(properties.size);
  b.creation_sequence = static_cast<int16_t>(building_creation_counter);
  // The records keep the low 16 bits; the counter goes on counting them within 0..INT32_MAX.
  building_creation_counter = static_cast<int32_t>((static_cast<uint32_t>(building_creation_counter) + 1u) & 0x7fffffffu);
  b.happiness = 50;
  b.rome = 0;

  int32_t level = type - BUILDING_HOUSE_0;
  b.house_size = level < 0 || level > 19 ? 0 : level < 10 ? 1 : level < 14 ? 2 : level < 18 ? 3 : 4;
  b.sub_type = static_cast<int16_t>(b.house_size ? level : 0);
  b.output_resource = bldOutputResource(type);
  if (bldWorkshopRawKind(type))
    b.sub_type = bldWorkshopRawKind(type);
  if (type == BUILDING_GRANARY)
    b.inventory[1] = 2400; // free space

  b.x = static_cast<uint8_t>(x);
  b.y = static_cast<uint8_t>(y);
  int32_t offset = mapOffset(x, y);
  b.grid_offset = static_cast<int16_t>(offset);
  b.random_value = mapOffsetValid(offset) ? map_random[offset] & 0x7f : 0;
  b.figure_roam_direction = b.random_value & 6;
  b.fire_proof = static_cast<uint8_t>(properties.fire_proof);
  b.near_water = static_cast<uint8_t>(mapFindWaterAdjacent(x, y, b.size) ? 1 : 0);
  return id;
}

void bldUnlink(int32_t id) {
  if (!bldIdValid(id))
    return;
  building& b = buildings[id];
  // The references held in the record are dropped with the others, so that a second unlink of
  // the same record (a ruin freed later) cannot free a slot that was handed out again.
  // A freed slot names no building, as the relink after a load leaves it.
  if (b.storage_id > 0 && b.storage_id < STORAGE_SETTING_COUNT) {
    storage_settings[b.storage_id].in_use = 0;
    storage_settings[b.storage_id].building_id = 0;
  }
  b.storage_id = 0;
  if (city_index < 0 || city_index >= CITY_RECORD_COUNT)
    return;
  city_record& city = city_records[city_index];
  switch (b.type) {
  case BUILDING_SENATE:
    if (city.senate_grid_offset == b.grid_offset) {
      city.senate_x = city.senate_y = 0;
      city.senate_grid_offset = 0;
      city.senate_placed = 0;
    }
    break;
  case BUILDING_DOCK:
    city.nof_docks--;
    break;
  case BUILDING_BARRACKS:
    if (city.barracks_grid_offset == b.grid_offset) {
      city.barracks_x = city.barracks_y = 0;
      city.barracks_grid_offset = 0;
      city.barracks_building_id = 0;
    }
    break;
  case BUILDING_RESERVED_50:
    if (city.reserved50_grid_offset == b.grid_offset) {
      city.reserved50_x = city.reserved50_y = 0;
      city.reserved50_grid_offset = 0;
      city.reserved50_placed = 0;
    }
    break;
  case BUILDING_FORT:
    formDelete(b.formation_id);
    b.formation_id = 0;
    break;
  case BUILDING_HIPPODROME:
    city.hippodrome_placed = 0;
    break;
  default:
    break;
  }
}

void bldFree(int32_t id) {
  if (!bldIdValid(id))
    return;
  bldUnlink(id);
  std::memset(&buildings[id], 0, sizeof(building));
}

// A few lists of the records of a type, the oldest replaced when another type is asked for.
namespace {
struct bld_type_list {
  int16_t ids[BUILDING_COUNT];
  int32_t count;
  int32_t type;
  int32_t creation_counter;
  uint32_t epoch;
  uint32_t used;
  int valid;
};
constexpr int32_t BLD_TYPE_LISTS = 4;
bld_type_list bld_type_lists[BLD_TYPE_LISTS];
uint32_t bld_type_clock = 0;
} // namespace

int32_t bldListOfType(int32_t type, const int16_t** ids) {
  bld_type_clock++;
  bld_type_list* oldest = &bld_type_lists[0];
  for (bld_type_list& l : bld_type_lists) {
    if (l.valid && l.type == type && l.creation_counter == building_creation_counter &&
        l.epoch == building_records_epoch) {
      l.used = bld_type_clock;
      *ids = l.ids;
      return l.count;
    }
    if (!l.valid || l.used < oldest->used)
      oldest = &l;
  }
  oldest->count = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++)
    if (buildings[id].type == type)
      oldest->ids[oldest->count++] = static_cast<int16_t>(id);
  oldest->type = type;
  oldest->creation_counter = building_creation_counter;
  oldest->epoch = building_records_epoch;
  oldest->used = bld_type_clock;
  oldest->valid = 1;
  *ids = oldest->ids;
  return oldest->count;
}

void bldClearAll() {
  std::memset(buildings, 0, sizeof(buildings));
  buildings_ever = 0;
  building_creation_counter = 0;
  building_records_epoch++;
}

void bldSweepStates() {
  int footprint_gone = 0, wall_piece_gone = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    building& b = buildings[id];
    switch (b.alive) {
    case BUILDING_STATE_CREATED:
      b.alive = BUILDING_STATE_IN_USE;
      break;
    case BUILDING_STATE_REMOVE:
    case BUILDING_STATE_DELETED_BY_PLAYER:
      if (b.type == BUILDING_GATEHOUSE || b.type == BUILDING_TOWER)
        wall_piece_gone = 1;
      mapRemoveBuilding(id, b.x, b.y);
      bldFree(id);
      footprint_gone = 1;
      break;
    case BUILDING_STATE_RUBBLE:
      if (b.house_size > 0)
        popRemoveLost(city_index, b.pop);
      bldFree(id);
      break;
    case BUILDING_STATE_DELETED:
      // A deleted record left the map merged into another house or as a ruin on water, and
      // was unlinked then: a second unlink would count a dock out twice.
      std::memset(&b, 0, sizeof(building));
      break;
    default:
      break;
    }
  }
  if (wall_piece_gone)
    mapUpdateWallImages();
  if (footprint_gone) {
    routeBuildWalkerGrid();
    routeBuildLandGrid();
  }
}

void bldUpdateHighestId() {
  last_building = 0;
  for (int32_t id = BUILDING_COUNT - 1; id > 0; id--) {
    if (buildings[id].alive != BUILDING_STATE_UNUSED) {
      last_building = id;
      break;
    }
  }
  if (last_building > buildings_ever)
    buildings_ever = last_building;
}

void bldCheckPosition(int32_t id) {
  if (!bldIdValid(id))
    return;
  building& b = buildings[id];
  b.house_no_room = 0;
  int32_t offset = mapOffset(b.x, b.y);
  if (b.grid_offset == offset && mapOffsetValid(offset) && map_building_id[offset] == id)
    return;
  for (int32_t y = 0; y < map_view.map_height; y++) {
    for (int32_t x = 0; x < map_view.map_width; x++) {
      offset = mapOffset(x, y);
      if (mapOffsetValid(offset) && map_building_id[offset] == id) {
        b.grid_offset = static_cast<int16_t>(offset);
        b.x = static_cast<uint8_t>(x);
        b.y = static_cast<uint8_t>(y);
        return;
      }
    }
  }
  b.alive = BUILDING_STATE_RUBBLE;
  building_lost_count = utilAddSaturated(building_lost_count, 1);
}

// Image of a ruin on the tile: the burnt hovel for the two lowest house levels, else one of four
// ruins chosen by the tile's random byte.
static int32_t bldRuinImage(int low_house, int32_t offset) {
  if (low_house)
    return image_groups[119];
  return image_groups[120] + 9 * (map_random[offset] & 3);
}

// Makes a ruin record a burning 1x1 ruin of the given cause on its tile.
static void bldSetBurning(building& b, int32_t cause) {
  b.tax_income = 0; // no prefect sent yet
  b.fire_duration = static_cast<int16_t>((b.random_value & 7) + 1);
  b.fire_proof = 1;
  b.ruin_cause = static_cast<uint8_t>(cause);
}

void bldToRuin(int32_t id, int32_t cause) {
  if (!bldIdValid(id) || buildings[id].alive == BUILDING_STATE_UNUSED)
    return;
  building& b = buildings[id];
  b.fire_risk = 0;
  b.damage = 0;
  undo_valid = 0;
  int low_house = b.type == BUILDING_HOUSE_0 || b.type == BUILDING_HOUSE_0 + 1;
  if (b.house_size > 0 && b.pop > 0)
    popRemoveLost(city_index, b.pop);
  b.pop = 0;
  b.house_size = 0;
  b.output_resource = 0;
  b.rome = 0;
  bldUnlink(id);

  int32_t x = b.x, y = b.y;
  int32_t size = b.size < 1 ? 1 : b.size > 5 ? 5 : b.size;
  int shore = b.type == BUILDING_SHIPYARD || b.type == BUILDING_DOCK || b.type == BUILDING_WHARF;
  mapRemoveBuilding(id, x, y);

  int32_t origin = mapOffset(x, y);
  if (!mapOffsetValid(origin))
    return;
  if (map_terrain[origin] & TERRAIN_WATER) {
    b.alive = BUILDING_STATE_DELETED;
  } else {
    b.type = BUILDING_BURNING_RUIN;
    b.size = 1;
    bldSetBurning(b, cause);
    mapAddBuilding(id, x, y, 1, 1, bldRuinImage(low_house, origin), TERRAIN_BUILDING);
  }

  // The other tiles in growing squares: (1,0), (1,1), (0,1), (2,0), (2,1), (2,2), (1,2), (0,2), ...
  for (int32_t k = 1; k < size; k++) {
    for (int32_t i = 0; i < 2 * k + 1; i++) {
      int32_t c = i <= k ? k : 2 * k - i;
      int32_t r = i <= k ? i : k;
      int32_t offset = mapOffset(x + c, y + r);
      if (!mapOffsetValid(offset) || (map_terrain[offset] & TERRAIN_WATER))
        continue;
      int32_t ruin = bldCreate(city_index, BUILDING_BURNING_RUIN, x + c, y + r);
      if (!ruin)
        continue; // no record left: the tile stays without a ruin
      mapAddBuilding(ruin, x + c, y + r, 1, 1, bldRuinImage(low_house, offset), TERRAIN_BUILDING);
      bldSetBurning(buildings[ruin], cause);
    }
  }
  if (shore)
    routeBuildWaterGrid();
}

int32_t bldFirstPart(int32_t id) {
  for (int32_t step = 0; step < 9; step++) {
    if (!bldIdValid(id))
      return 0;
    int32_t prev = buildings[id].prev_part_id;
    if (prev <= 0)
      return id;
    id = prev;
  }
  return 0;
}

// Image of a hippodrome part at view rotation r.
static int32_t bldHippodromeImage(int32_t part, int32_t r) {
  static const int32_t forward[3] = {0, 2, 4}, backward[3] = {4, 2, 0};
  int32_t index = ((part % 3) + 3) % 3;
  switch (r) {
  case 0: return image_groups[214] + forward[index];
  case 4: return image_groups[214] + backward[index];
  case 6: return image_groups[213] + forward[index];
  default: return image_groups[213] + backward[index];
  }
}

void bldUpdateOrientedImages() {
  static const int32_t dock_groups[4] = {78, 168, 169, 170};
  int32_t r = map_view.map_rotation & 6;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    // Rubble and deleted records are no longer on the map: rewriting them would leave a
    // footprint behind that no record owns once the sweep frees them.
    if (b.alive == BUILDING_STATE_UNUSED || b.alive == BUILDING_STATE_RUBBLE || b.alive == BUILDING_STATE_DELETED)
      continue;
    int32_t d = bldMod4(b.shore_orientation - r / 2);
    int turned = r == 2 || r == 6;
    switch (b.type) {
    case BUILDING_HIPPODROME:
      mapAddBuilding(id, b.x, b.y, b.size, b.size, bldHippodromeImage(b.sub_type, r), TERRAIN_BUILDING);
      break;
    case BUILDING_ARCH: {
      int32_t step = (b.sub_type == 1) == turned ? 2 : 0;
      mapAddBuilding(id, b.x, b.y, b.size, b.size, image_groups[205] + step, TERRAIN_BUILDING);
      conArchRoads(b.x, b.y, b.sub_type);
      break;
    }
    case BUILDING_GATEHOUSE: {
      int32_t step = (b.sub_type == 1) == turned ? 2 : 1;
      mapAddBuilding(id, b.x, b.y, b.size, b.size, image_groups[17] + step, TERRAIN_BUILDING | TERRAIN_GATEHOUSE);
      conGatehouseRoads(b.x, b.y, b.sub_type);
      break;
    }
    case BUILDING_SHIPYARD:
      mapAddShoreBuilding2(id, b.x, b.y, image_groups[77] + d);
      break;
    case BUILDING_DOCK:
      mapAddShoreBuilding3(id, b.x, b.y, image_groups[dock_groups[d]]);
      break;
    case BUILDING_WHARF:
      mapAddShoreBuilding2(id, b.x, b.y, image_groups[79] + d);
      break;
    default:
      break;
    }
  }
}
