// map_road.cpp: road network labels, the buildings' road access and the entry-exit repair.
#include "map/map_road.h"

#include <algorithm>
#include <cstring>

#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_footprint.h"
#include "map/map_query.h"
#include "map/map_terrain.h"
#include "map/route.h"
#include "map/undo.h"
#include "sim/city.h"
#include "sim/city_fire.h"
#include "sim/msg.h"
#include "sim/pop.h"
#include "ui/warn.h"
#include "view/view.h"

// ============================================================================
// Road networks
// ============================================================================

constexpr int32_t MAP_ROAD_PASS_STEPS = 30; // labelling steps per pass number (a debug view shows them)

// Working storage of the labelling. Networks are numbered in discovery order with ids that may
// exceed a byte; the tiles' byte labels are settled once every network is known.
static uint16_t map_road_id[MAP_GRID_CELLS];      // network id of each tile being labelled, 0 none
static int32_t map_road_size[MAP_GRID_CELLS + 1]; // tiles of each network by id
static int32_t map_road_order[MAP_GRID_CELLS];    // network ids, largest first
static uint8_t map_road_label[MAP_GRID_CELLS + 1]; // byte label of each network by id
static int16_t map_road_queue[MAP_GRID_CELLS];
static int32_t map_road_pass = 1;
static int32_t map_road_steps = 0;

// 1 when a tile with this walker value carries the network on: roads and what walkers treat as
// road (warehouses, gatehouses, the open tiles of granaries and arches), and ramps.
static inline int mapRoadJoins(int32_t offset) {
  uint8_t v = map_routing_walker[offset];
  return v <= 1 || (v == ROUTE_ROUGH && (map_terrain[offset] & TERRAIN_ACCESS_RAMP));
}

static inline void mapRoadMark(int32_t offset, int32_t id) {
  map_road_id[offset] = static_cast<uint16_t>(id);
  map_road_network[offset] = static_cast<uint8_t>(std::min(id, MAP_ROAD_NETWORK_LABELS));
  map_road_network_pass[offset] = static_cast<uint8_t>(map_road_pass);
}

int32_t mapFloodRoadNetwork(int32_t grid_offset, int32_t id) {
  if (!mapOffsetValid(grid_offset) || id <= 0 || id > UINT16_MAX)
    return 0;
  static const int32_t steps[4] = {-MAP_GRID_SIZE, 1, MAP_GRID_SIZE, -1};
  // A tile is labelled as it joins, so it is queued at most once and the ring, which holds
  // every grid cell, never drops a tile of a large network.
  int32_t head = 0, tail = 0;
  int32_t size = 1;
  int32_t current = grid_offset;
  mapRoadMark(current, id);
  for (int32_t visited = 0; visited < MAP_GRID_CELLS; visited++) {
    mapRoadMark(current, id);
    int32_t next = -1;
    for (int32_t step : steps) {
      int32_t n = current + step;
      if (map_road_id[n] != 0 || !mapRoadJoins(n))
        continue;
      mapRoadMark(n, id);
      size++;
      if (next < 0) {
        next = n;
        if (++map_road_steps > MAP_ROAD_PASS_STEPS) {
          map_road_steps = 0;
          map_road_pass++;
        }
      } else {
        map_road_queue[tail] = static_cast<int16_t>(n);
        tail = tail + 1 == MAP_GRID_CELLS ? 0 : tail + 1;
      }
    }
    if (next < 0) {
      if (head == tail)
        break;
      next = map_road_queue[head];
      head = head + 1 == MAP_GRID_CELLS ? 0 : head + 1;
    }
    current = next;
  }
  return size;
}

// Enters a network into the list of the largest: before the first smaller one, so a network as
// large as a listed one goes after it; the tenth falls off.
static void mapRoadListInsert(city_road_network* list, int32_t id, int32_t size) {
  for (int32_t i = 0; i < MAP_ROAD_NETWORKS_LISTED; i++) {
    if (list[i].size >= size)
      continue;
    for (int32_t j = MAP_ROAD_NETWORKS_LISTED - 1; j > i; j--)
      list[j] = list[j - 1];
    list[i] = {id, size};
    return;
  }
}

// More networks than a byte holds: the 254 largest (the earlier found first among equals) keep
// labels 1..254 of their own, all smaller ones share 255, and the list names the labels.
static void mapRoadRelabel(int32_t count, city_road_network* list) {
  for (int32_t i = 0; i < count; i++)
    map_road_order[i] = i + 1;
  std::sort(map_road_order, map_road_order + count, [](int32_t a, int32_t b) {
    return map_road_size[a] != map_road_size[b] ? map_road_size[a] > map_road_size[b] : a < b;
  });
  for (int32_t rank = 0; rank < count; rank++)
    map_road_label[map_road_order[rank]] =
        static_cast<uint8_t>(rank < MAP_ROAD_NETWORK_LABELS - 1 ? rank + 1 : MAP_ROAD_NETWORK_LABELS);
  for (int32_t offset = 0; offset < MAP_GRID_CELLS; offset++)
    if (map_road_id[offset] != 0)
      map_road_network[offset] = map_road_label[map_road_id[offset]];
  for (int32_t i = 0; i < MAP_ROAD_NETWORKS_LISTED; i++)
    if (list[i].size > 0)
      list[i].id = map_road_label[list[i].id];
}

static void mapLabelRoadNetworksWhole(city_record& c);

// What the labelling reads and what it wrote, kept from the last one. The labels depend only on
// the map's size, the walker grid and the road and ramp bits of the terrain: while those are as
// they were and the labels and the list still hold what it wrote, labelling again would write
// the same, and is skipped.
namespace {

constexpr uint64_t MAP_ROAD_READ_BITS4 = 0x0001000100010001ull * (TERRAIN_ROAD | TERRAIN_ACCESS_RAMP);
static_assert(MAP_GRID_CELLS % 4 == 0);

struct map_road_kept_labels {
  int valid;
  int32_t width, height, start;
  uint64_t terrain[MAP_GRID_CELLS / 4]; // the road and ramp bits of four tiles a word
  uint8_t walker[MAP_GRID_CELLS];
  uint8_t network[MAP_GRID_CELLS];
  uint8_t pass[MAP_GRID_CELLS];
  city_road_network list[MAP_ROAD_NETWORKS_LISTED];
  int32_t end_pass, end_steps;
};
map_road_kept_labels map_road_kept;

int mapRoadLabelsKept(const city_record& c) {
  const map_road_kept_labels& k = map_road_kept;
  if (!k.valid || k.width != map_view.map_width || k.height != map_view.map_height || k.start != map_view.map_start)
    return 0;
  if (std::memcmp(k.walker, map_routing_walker, sizeof(k.walker)) != 0 ||
      std::memcmp(k.network, map_road_network, sizeof(k.network)) != 0 ||
      std::memcmp(k.pass, map_road_network_pass, sizeof(k.pass)) != 0 ||
      std::memcmp(k.list, c.road_networks, sizeof(k.list)) != 0)
    return 0;
  // The differences gathered without a branch per word.
  uint64_t differ = 0;
  for (int32_t w = 0; w < MAP_GRID_CELLS / 4; w++) {
    uint64_t terrain4;
    std::memcpy(&terrain4, &map_terrain[4 * w], sizeof(terrain4));
    differ |= (terrain4 & MAP_ROAD_READ_BITS4) ^ k.terrain[w];
  }
  return differ == 0;
}

void mapRoadKeepLabels(const city_record& c) {
  map_road_kept_labels& k = map_road_kept;
  k.width = map_view.map_width;
  k.height = map_view.map_height;
  k.start = map_view.map_start;
  for (int32_t w = 0; w < MAP_GRID_CELLS / 4; w++) {
    uint64_t terrain4;
    std::memcpy(&terrain4, &map_terrain[4 * w], sizeof(terrain4));
    k.terrain[w] = terrain4 & MAP_ROAD_READ_BITS4;
  }
  std::memcpy(k.walker, map_routing_walker, sizeof(k.walker));
  std::memcpy(k.network, map_road_network, sizeof(k.network));
  std::memcpy(k.pass, map_road_network_pass, sizeof(k.pass));
  std::memcpy(k.list, c.road_networks, sizeof(k.list));
  k.end_pass = map_road_pass;
  k.end_steps = map_road_steps;
  k.valid = 1;
}

} // namespace

void mapLabelRoadNetworks() {
  city_record& c = cityPlayed();
  if (mapRoadLabelsKept(c)) {
    map_road_pass = map_road_kept.end_pass;
    map_road_steps = map_road_kept.end_steps;
    return;
  }
  mapLabelRoadNetworksWhole(c);
  mapRoadKeepLabels(c);
}

static void mapLabelRoadNetworksWhole(city_record& c) {
  std::memset(c.road_networks, 0, sizeof(c.road_networks));
  std::memset(map_road_network, 0, sizeof(map_road_network));
  std::memset(map_road_network_pass, 0, sizeof(map_road_network_pass));
  std::memset(map_road_id, 0, sizeof(map_road_id));
  map_road_pass = 1;
  map_road_steps = 0;
  int32_t count = 0;
  for (int32_t y = 0; y < map_view.map_height; y++) {
    int32_t offset = mapOffset(0, y);
    for (int32_t x = 0; x < map_view.map_width; x++, offset++) {
      // Four tiles without a road are passed with one test of their terrain words read whole
      // (the floods write only the network grids, never the terrain).
      if (x + 4 <= map_view.map_width) {
        uint64_t terrain4;
        std::memcpy(&terrain4, &map_terrain[offset], sizeof(terrain4));
        if (!(terrain4 & (0x0001000100010001ull * TERRAIN_ROAD))) {
          x += 3;
          offset += 3;
          continue;
        }
      }
      if (!(map_terrain[offset] & TERRAIN_ROAD) || map_road_id[offset] != 0)
        continue;
      count++;
      map_road_size[count] = mapFloodRoadNetwork(offset, count);
      mapRoadListInsert(c.road_networks, count, map_road_size[count]);
    }
  }
  if (count > MAP_ROAD_NETWORK_LABELS)
    mapRoadRelabel(count, c.road_networks);
}

// ============================================================================
// Road access
// ============================================================================

constexpr int32_t MAP_HOUSE_CUT_OFF_CHECKS = 8; // checks a house survives with a road cut off from the entry
constexpr int32_t MAP_HOUSE_NO_ROAD_CHECKS = 4; // checks it survives with no road within 2 tiles

// A house: its distance from the entry by the nearest road within 2 tiles, or the count of
// checks without contact, after which it is removed. Returns 1 when the house has just been cut
// off from the entry (its first check without contact).
static int mapHouseRoadAccess(int32_t id) {
  building& b = buildings[id];
  if (mapHasRoadWithin(b.x, b.y, b.size, 2)) {
    int32_t d = map_routing_distance[map_current_offset];
    if (d != 0) {
      b.rome = static_cast<int16_t>(d);
      b.no_contact_with_rome = 0;
      return 0;
    }
    int fresh = b.no_contact_with_rome == 0;
    if (++b.no_contact_with_rome > MAP_HOUSE_CUT_OFF_CHECKS) {
      b.rome = 0;
      b.no_contact_with_rome = 0;
      // The people cannot reach another house: they leave the city's count with the house.
      popRemoveLost(city_index, b.pop);
      b.pop = 0;
      b.alive = BUILDING_STATE_REMOVE;
    }
    return fresh;
  }
  b.rome = 0;
  if (++b.no_contact_with_rome > MAP_HOUSE_NO_ROAD_CHECKS) {
    if (b.pop > 0) {
      popSendHomeless(city_index, b.x, b.y, b.pop);
      b.pop = 0;
      b.no_contact_with_rome = 0;
    }
    b.alive = BUILDING_STATE_REMOVE;
  }
  return 0;
}

// Any other building: its road access tile on the routed network, its network and distance.
static void mapBuildingRoadAccess(int32_t id) {
  building& b = buildings[id];
  city_record& c = cityPlayed();
  int32_t r;
  switch (b.type) {
  case BUILDING_WAREHOUSE:
    if (c.first_warehouse_id == 0)
      c.first_warehouse_id = id;
    b.rome = 0;
    r = mapFindRoadAccessRouted(b.x, b.y, 3);
    break;
  case BUILDING_HIPPODROME:
    b.rome = 0;
    r = mapFindRoadAccessRoutedHippodrome(b.x, b.y, 5);
    break;
  case BUILDING_WAREHOUSE_SPACE: {
    int32_t first = bldFirstPart(id);
    if (first > 0) {
      const building& main = buildings[first];
      b.roadnet = main.roadnet;
      b.rome = main.rome;
      b.road_access_x = main.road_access_x;
      b.road_access_y = main.road_access_y;
    }
    return;
  }
  default:
    b.rome = 0;
    r = mapFindRoadAccessRouted(b.x, b.y, b.size);
    break;
  }
  if (r <= 0 || !mapOffsetValid(r - 1))
    return;
  b.roadnet = map_road_network[r - 1];
  b.rome = map_routing_distance[r - 1];
  b.road_access_x = static_cast<uint8_t>(map_query_x);
  b.road_access_y = static_cast<uint8_t>(map_query_y);
}

// The exit is reached by the last walker flood.
static int mapExitReached() {
  int32_t exit = cityPlayed().exit_grid_offset;
  return mapOffsetValid(exit) && map_routing_distance[exit] != 0;
}

// Re-picks the images a repair may have changed and rebuilds the grids walkers and soldiers use.
static void mapRefreshAfterOpening() {
  mapUpdateWallImages();
  int32_t x1 = map_view.map_width - 1, y1 = map_view.map_height - 1;
  mapUpdateAqueductImages(0, 0, x1, y1, 0);
  mapUpdateGrassImages(0, 0, x1, y1);
  mapUpdateMeadowImages(0, 0, x1, y1);
  routeBuildWalkerGrid();
  routeBuildLandGrid();
  routeBuildWallGrid();
}

// Opens the first wall or aqueduct in the way, from the entry and then from the exit, up to
// the given number of tries. After every opening the images and grids are rebuilt before the
// walker flood from the entry looks again, and the repair stops as soon as the exit is reached:
// so the check sees the way just opened, and a wall across the only road loses one tile only.
// 1 once the exit is reached.
static int mapRepairEntryExit() {
  const city_record& c = cityPlayed();
  const int32_t ends[2][4] = {{c.entry_x, c.entry_y, c.exit_x, c.exit_y}, {c.exit_x, c.exit_y, c.entry_x, c.entry_y}};
  for (int32_t attempt = 0; attempt < MAP_ROAD_REPAIR_TRIES; attempt++) {
    for (const auto& e : ends) {
      routeFloodOpenBlocked(e[0], e[1], e[2], e[3]);
      mapRefreshAfterOpening();
      routeFloodWalker(c.entry_x, c.entry_y, -1, -1);
      if (mapExitReached()) {
        message_popup_wanted = 1;
        msgPost(116, 0, 0);
        undo_valid = 0;
        return 1;
      }
    }
  }
  return 0;
}

void mapUpdateRoadAccess() {
  city_record& c = cityPlayed();
  routeFloodWalker(c.entry_x, c.entry_y, -1, -1);
  int32_t cut_off = 0;
  int32_t last = std::min(last_building, BUILDING_COUNT - 1);
  for (int32_t id = 1; id <= last; id++) {
    building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE)
      continue;
    if (b.house_size > 0) {
      if (mapHouseRoadAccess(id))
        cut_off = id;
    } else {
      mapBuildingRoadAccess(id);
    }
  }
  if (mapExitReached()) {
    if (cut_off) {
      warnShow(63, 0, 0);
      warnShow(64, 0, 0);
      viewCentreOn(buildings[cut_off].grid_offset);
    }
    return;
  }
  if (c.population <= 0)
    return;
  if (!mapRepairEntryExit())
    mapDestroyNewestBuilding();
}

// ============================================================================
// The last resort
// ============================================================================

void mapDestroyNewestBuilding() {
  // The creation sequence is saved in 16 bits and wraps: the newest building is the one created
  // the fewest creations ago, counted back from the counter in the same 16 bits.
  const uint16_t newest_sequence = static_cast<uint16_t>(building_creation_counter - 1);
  int32_t chosen = 0;
  uint16_t chosen_age = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    if (b.alive != BUILDING_STATE_IN_USE && b.alive != BUILDING_STATE_CREATED)
      continue;
    uint16_t age = static_cast<uint16_t>(newest_sequence - static_cast<uint16_t>(b.creation_sequence));
    if (chosen == 0 || age < chosen_age) {
      chosen = id;
      chosen_age = age;
    }
  }
  if (chosen == 0)
    return;
  building& b = buildings[chosen];
  message_popup_wanted = 1;
  msgPost(80, 0, b.grid_offset);
  b.alive = BUILDING_STATE_RUBBLE;
  undo_valid = 0;
  mapRemoveBuildingToRubble(chosen, b.x, b.y, b.size, b.size);
  figCreateExplosion(b.x, b.y, b.size);
  cityDamageAllParts(chosen, 0);
  routeBuildWalkerGrid();
  routeBuildLandGrid();
}
