// bld.h: the buildings table: the 128-byte building record, its states and types, creation,
// freeing, the weekly sweep, ruins, multi-part buildings and the oriented images.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// The records are saved and loaded byte for byte as one block.
static_assert(std::endian::native == std::endian::little, "building records are stored little-endian");

// ---- building_state: the values of building.alive ----
enum building_state : uint8_t {
  BUILDING_STATE_UNUSED = 0,            // free record
  BUILDING_STATE_IN_USE = 1,            // standing building
  BUILDING_STATE_REMOVE = 2,            // the sweep removes its footprint and frees it
  BUILDING_STATE_CREATED = 3,           // just created; the sweep makes it 1
  BUILDING_STATE_RUBBLE = 4,            // rubble already on the map; the sweep frees it
  BUILDING_STATE_DELETED = 5,           // already gone from the map; the sweep frees it
  BUILDING_STATE_DELETED_BY_PLAYER = 6, // marked by clear land, still undoable
};

// ---- building_type (also the values of construction_type) ----
enum building_type : int16_t {
  BUILDING_NONE = 0,
  BUILDING_MENU_FARMS = 2, // 2, 3, 4, 96, 97 only open build submenus
  BUILDING_MENU_RAW_MATERIALS = 3,
  BUILDING_MENU_WORKSHOPS = 4,
  BUILDING_ROAD = 5, // 5..9, 38, 39, 82, 83 are constructions without records
  BUILDING_WALL = 6,
  BUILDING_RESERVOIR_PAIR = 7,
  BUILDING_AQUADUCT = 8,
  BUILDING_CLEAR_LAND = 9,
  BUILDING_HOUSE_0 = 10, // house levels 0..19 are types 10..29
  BUILDING_HOUSE_19 = 29,
  BUILDING_AMPITHEATRE = 30,
  BUILDING_THEATRE = 31,
  BUILDING_HIPPODROME = 32,
  BUILDING_COLLOSEUM = 33,
  BUILDING_GLAD_PIT = 34,
  BUILDING_LION_PIT = 35,
  BUILDING_ART_PIT = 36,
  BUILDING_CHAR_PIT = 37,
  BUILDING_PLAZA = 38,
  BUILDING_PARK = 39,
  BUILDING_FORT_LEGIONARIES = 40, // 40, 44, 45 create a fort (57) and its ground (54)
  BUILDING_SMALL_STATUE = 41,
  BUILDING_MEDIUM_STATUE = 42,
  BUILDING_LARGE_STATUE = 43,
  BUILDING_FORT_JAVELIN = 44,
  BUILDING_FORT_MOUNTED = 45,
  BUILDING_CLINIC = 46,
  BUILDING_HOSPITAL = 47,
  BUILDING_BATHS = 48,
  BUILDING_BARBER = 49,
  BUILDING_RESERVED_50 = 50,
  BUILDING_SCHOOL = 51,
  BUILDING_ACADEMY = 52,
  BUILDING_LIBRARY = 53,
  BUILDING_FORT_GROUND = 54,
  BUILDING_PREFECTURE = 55,
  BUILDING_ARCH = 56,
  BUILDING_FORT = 57,
  BUILDING_GATEHOUSE = 58,
  BUILDING_TOWER = 59,
  BUILDING_SMALL_TEMPLE_FARM = 60,
  BUILDING_SMALL_TEMPLE_SHIP = 61,
  BUILDING_SMALL_TEMPLE_COMM = 62,
  BUILDING_SMALL_TEMPLE_WAR = 63,
  BUILDING_SMALL_TEMPLE_LOVE = 64,
  BUILDING_LARGE_TEMPLE_FARM = 65,
  BUILDING_LARGE_TEMPLE_SHIP = 66,
  BUILDING_LARGE_TEMPLE_COMM = 67,
  BUILDING_LARGE_TEMPLE_WAR = 68,
  BUILDING_LARGE_TEMPLE_LOVE = 69,
  BUILDING_MARKET = 70,
  BUILDING_GRANARY = 71,
  BUILDING_WAREHOUSE = 72,
  BUILDING_WAREHOUSE_SPACE = 73,
  BUILDING_SHIPYARD = 74,
  BUILDING_DOCK = 75,
  BUILDING_WHARF = 76,
  BUILDING_SMALL_GOV_PALACE = 77,
  BUILDING_MEDIUM_GOV_PALACE = 78,
  BUILDING_LARGE_GOV_PALACE = 79,
  BUILDING_MISSION = 80,
  BUILDING_ENG_POST = 81,
  BUILDING_LOW_BRIDGE = 82,
  BUILDING_SHIP_BRIDGE = 83,
  BUILDING_SENATE_UNUSED = 84,
  BUILDING_SENATE = 85,
  BUILDING_FORUM = 86,
  BUILDING_FORUM_UNUSED = 87,
  BUILDING_NATIVE_HUT = 88,
  BUILDING_NATIVE_MEETING = 89,
  BUILDING_RESEVOIR = 90,
  BUILDING_FOUNTAIN = 91,
  BUILDING_WELL = 92,
  BUILDING_NATIVE_CROPS = 93,
  BUILDING_MIL_ACAD = 94,
  BUILDING_BARRACKS = 95,
  BUILDING_MENU_SMALL_TEMPLES = 96,
  BUILDING_MENU_LARGE_TEMPLES = 97,
  BUILDING_ORACLE = 98,
  BUILDING_BURNING_RUIN = 99,
  BUILDING_WHEAT_FARM = 100,
  BUILDING_VEG_FARM = 101,
  BUILDING_FIGS_FARM = 102,
  BUILDING_OLIVES_FARM = 103,
  BUILDING_VINES_FARM = 104,
  BUILDING_MEAT_FARM = 105,
  BUILDING_QUARRY = 106,
  BUILDING_MINE = 107,
  BUILDING_TIMBER = 108,
  BUILDING_CLAY = 109,
  BUILDING_WINE_WORKSHOP = 110,
  BUILDING_OIL_WORKSHOP = 111,
  BUILDING_WEAPONS_WORKSHOP = 112,
  BUILDING_FURNITURE_WORKSHOP = 113,
  BUILDING_POTTERY_WORKSHOP = 114,
  // 115 is never used; 116..133 are the editor's tool ids, which create no records.
};

// ---- the building record: 128 bytes, little-endian, saved raw ----
// Bytes +74..+115 are read differently by building kind; the three views of the union name
// each kind's fields at their offsets.
struct building {
  uint8_t alive;                  // +0 building_state
  uint8_t owner;                  // +1 index of the owning city record
  uint8_t reserved_02;            // +2 byte +5 of the owner's city record; nothing reads it
  uint8_t size;                   // +3 footprint side in tiles, 1..5
  uint8_t house_is_merged;        // +4 houses: 2x2 formed from four 1x1 houses
  uint8_t house_size;             // +5 0 for buildings that are not houses; houses 1..4
  uint8_t x;                      // +6 map x of the top-left tile
  uint8_t y;                      // +7 map y of the top-left tile
  int16_t grid_offset;            // +8 grid offset of the top-left tile
  int16_t type;                   // +10 building_type
  int16_t sub_type;               // +12 houses: level; workshops: raw material; gatehouses, arches: orientation
  uint8_t roadnet;                // +14 road network of the road access tile
  uint8_t reserved_0f;            // +15
  int16_t creation_sequence;      // +16 building_creation_counter at creation
  int16_t acc;                    // +18 labour access
  int16_t rel;                    // +20 labour access in percent of its category
  int16_t pop;                    // +22 houses: people living there
  int16_t spare_room;             // +24 houses: room for more people
  int16_t rome;                   // +26 routing distance of the road access from the entry, 0 none
  int16_t max_pop;                // +28 houses: most people ever held
  int16_t no_contact_with_rome;   // +30 houses: road-access checks without a connection
  uint8_t road_access_x;          // +32
  uint8_t road_access_y;          // +33
  int16_t agent;                  // +34 figure id of the building's walker, 0 none
  int16_t subagent;               // +36 a second walker
  int16_t immigrant;              // +38 houses: immigrant on the way
  int16_t tax_income;             // +40 houses: taxes this year; burning ruins: the prefect sent
  uint8_t figure_spawn_delay;     // +42
  uint8_t reserved_2b;            // +43
  uint8_t figure_roam_direction;  // +44 0, 2, 4 or 6
  uint8_t water_sup;              // +45 houses, fountains: fountain water; reservoirs: 1 or 2
  uint8_t water_dep;              // +46 never written
  uint8_t reserved_2f;            // +47
  int16_t prev_part_id;           // +48 previous part of a multi-part building, 0 for the first
  int16_t next_part_id;           // +50 next part, 0 for the last
  int16_t goods;                  // +52 stock of one kind
  uint8_t reserved_36;            // +54
  uint8_t well_sup;               // +55 houses: a well reaches the house
  int16_t employees;              // +56
  uint8_t labor_category;         // +58
  uint8_t output_resource;        // +59 resource produced, set at creation
  uint8_t has_road_access;        // +60 warehouses: 1 at the main building, 2 around the block
  uint8_t crime_state;            // +61 houses: 2 once the house produced a criminal
  int16_t damage;                 // +62 collapse risk
  int16_t fire_risk;              // +64
  int16_t fire_duration;          // +66 burning ruins: runs of the fire job burnt
  uint8_t fire_proof;             // +68 from building_properties; 1 for ruins
  uint8_t random_value;           // +69 map_random of the top-left tile & 0x7f
  uint8_t tax_cvr;                // +70 tax-collector coverage left
  uint8_t reserved_47;            // +71
  int16_t formation_id;           // +72 forts and fort grounds: the legion
  union {
    struct {                      // houses, granaries, producers and workshops
      int16_t inventory[8];       // +74 houses: four foods, wine, oil, furniture, pottery; granaries:
                                  //     free space [1], food r at [1 + r]; producers: progress [0]
      uint8_t service_access[18]; // +90 houses: service access left by service
      uint8_t house_no_room;      // +108 houses: the last enlargement found no room
      uint8_t food_kinds_eaten;   // +109
      int8_t entertainment;       // +110 houses: service levels
      int8_t education;           // +111
      int8_t health;              // +112
      int8_t religion;            // +113
      uint8_t devolve_delay;      // +114
      uint8_t evolve_hint;        // +115
    };
    struct {                      // markets, venues, workshops, shore buildings
      int16_t dock_worker;        // +74 docks: the docker handling a load
      int16_t market_stock[8];    // +76 markets: wheat, vegetables, fruit, meat, wine, oil, furniture, pottery
      int16_t market_demand[4];   // +92 markets: pottery, furniture, oil, wine
      uint8_t shows;              // +100 venues: shows playing
      uint8_t show1_days;         // +101 venues
      uint8_t show2_days;         // +102 venues
      uint8_t play_index;         // +103 venues
      uint8_t shore_orientation;  // +104 shipyards, docks, wharves: side facing the water 0..3
      uint8_t spare_raw_shown;    // +105 workshops
      uint8_t market_fetch_item;  // +106 markets: item the next buyer fetches
      uint8_t production_stopped_weeks; // +107 farms
      int16_t dockers[3];         // +108 docks: the three docker figures
      int16_t ship_id;            // +114 docks, wharves: the ship or boat that reserved it
    };
    struct {                      // docks and farms
      uint8_t reserved_4a_view3[27]; // +74
      uint8_t dock_busy;          // +101 docks
      uint8_t reserved_66_view3;  // +102
      uint8_t production_doubled_weeks; // +103 farms
      uint8_t reserved_68_view3[12]; // +104
    };
  };
  int32_t treasury_share;         // +116 senates, forums: the part of the treasury shown there
  uint8_t hunger_months;          // +120 houses: passes without food, 0..3
  uint8_t ruin_cause;             // +121 burning ruins: 0 fire, 1 plague
  int8_t desirability;            // +122 highest desirability over the footprint with its bonuses
  uint8_t undo_mark;              // +123 marked for deletion by clear land
  uint8_t near_water;             // +124 water touched the footprint at creation
  uint8_t storage_id;             // +125 granaries, warehouses: storage_setting slot, 0 none
  uint8_t happiness;              // +126 houses: 50 at creation; huts: calm counter
  uint8_t problem;                // +127 problem marker of the problems overlay
};
static_assert(sizeof(building) == 128);

constexpr int32_t BUILDING_COUNT = 2000; // record 0 is never used; ids 1..1999 are handed out
extern building buildings[BUILDING_COUNT];

extern int32_t building_creation_counter; // the next creation sequence number
extern int32_t buildings_ever;            // highest id ever in use
extern int32_t last_building;             // highest id now in use: the bound of per-building loops
extern int32_t building_lost_count;       // buildings the position check did not find
// Counts the changes to the records that bldCreate does not make: all cleared, a game loaded, a
// record put back by an undo. With building_creation_counter it tells lists of records when to
// look again.
extern uint32_t building_records_epoch;

// The ids, rising, of the records whose type was the given one when the list was made; made
// again after any creation or change of building_records_epoch. Only records created with a type
// take it (houses and ruins change type: their types are not to be listed). Callers test each
// record they read.
int32_t bldListOfType(int32_t type, const int16_t** ids);

// 1 when id names a record of the table (1..1999).
inline int bldIdValid(int32_t id) { return id > 0 && id < BUILDING_COUNT; }

// Takes the first free record that the undo list does not hold and fills it for a building of
// the type with its top-left tile at (x, y). The caller writes the footprint. Returns the id, or
// 0 (after warning 65) when no record is free.
int32_t bldCreate(int32_t owner, int32_t type, int32_t x, int32_t y);
// bldUnlink, then zeroes the record.
void bldFree(int32_t id);
// Drops the references that other records (city, storage, formation) hold to the building.
void bldUnlink(int32_t id);
// Zeroes every record, buildings_ever and building_creation_counter (new game).
void bldClearAll();
// The weekly sweep: 3 becomes 1; 2, 4, 5 and 6 are removed and freed.
void bldSweepStates();
// Sets last_building and raises buildings_ever.
void bldUpdateHighestId();
// Finds a house whose top-left tile moved; one lost from the map turns into rubble (state 4).
void bldCheckPosition(int32_t id);
// Destroys a building into burning ruins, one per dry tile (cause 0 fire, 1 plague).
void bldToRuin(int32_t id, int32_t cause);
// Id of the first part of the building's part list, or 0 after 9 steps without reaching it.
int32_t bldFirstPart(int32_t id);
// Re-picks the orientation-dependent images (hippodromes, arches, gatehouses, shore buildings).
void bldUpdateOrientedImages();
