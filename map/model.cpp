// model.cpp: the building and house model tables and the fixed building properties.
#include "map/model.h"

#include <iterator>

building_model_row building_model[MODEL_BUILDING_ROWS];
house_model_row house_model[MODEL_HOUSE_ROWS];

static_assert(sizeof(building_model_row) == 4 * MODEL_BUILDING_COLUMNS);
static_assert(sizeof(house_model_row) == 4 * MODEL_HOUSE_COLUMNS);

// By building type: {footprint side, fire-proof, preview image group, preview image offset}.
const building_properties_row building_properties[MODEL_PROPERTY_ROWS] = {
    {0, 0, 0, 0}, // 0 BUILDING_NONE
    {0, 0, 0, 0}, // 1 never used
    {0, 0, 0, 0}, // 2 BUILDING_MENU_FARMS
    {0, 0, 0, 0}, // 3 BUILDING_MENU_RAW_MATERIALS
    {0, 0, 0, 0}, // 4 BUILDING_MENU_WORKSHOPS
    {1, 0, 112, 0}, // 5 BUILDING_ROAD
    {1, 0, 24, 26}, // 6 BUILDING_WALL
    {1, 0, 0, 0}, // 7 BUILDING_RESERVOIR_PAIR
    {1, 0, 19, 2}, // 8 BUILDING_AQUADUCT
    {0, 0, 0, 0}, // 9 BUILDING_CLEAR_LAND
    {1, 0, 0, 0}, // 10 BUILDING_HOUSE_0
    {1, 0, 0, 0}, // 11 house level 1
    {1, 0, 0, 0}, // 12 house level 2
    {1, 0, 0, 0}, // 13 house level 3
    {1, 0, 0, 0}, // 14 house level 4
    {1, 0, 0, 0}, // 15 house level 5
    {1, 0, 0, 0}, // 16 house level 6
    {1, 0, 0, 0}, // 17 house level 7
    {1, 0, 0, 0}, // 18 house level 8
    {1, 0, 0, 0}, // 19 house level 9
    {2, 0, 0, 0}, // 20 house level 10
    {2, 0, 0, 0}, // 21 house level 11
    {2, 0, 0, 0}, // 22 house level 12
    {2, 0, 0, 0}, // 23 house level 13
    {3, 0, 0, 0}, // 24 house level 14
    {3, 0, 0, 0}, // 25 house level 15
    {3, 0, 0, 0}, // 26 house level 16
    {3, 0, 0, 0}, // 27 house level 17
    {4, 0, 0, 0}, // 28 house level 18
    {4, 0, 0, 0}, // 29 BUILDING_HOUSE_19
    {3, 0, 45, 0}, // 30 BUILDING_AMPITHEATRE
    {2, 0, 46, 0}, // 31 BUILDING_THEATRE
    {5, 0, 213, 0}, // 32 BUILDING_HIPPODROME
    {5, 0, 48, 0}, // 33 BUILDING_COLLOSEUM
    {3, 0, 49, 0}, // 34 BUILDING_GLAD_PIT
    {3, 0, 50, 0}, // 35 BUILDING_LION_PIT
    {3, 0, 51, 0}, // 36 BUILDING_ART_PIT
    {3, 0, 52, 0}, // 37 BUILDING_CHAR_PIT
    {1, 1, 58, 0}, // 38 BUILDING_PLAZA
    {1, 1, 59, 0}, // 39 BUILDING_PARK
    {3, 1, 66, 0}, // 40 BUILDING_FORT_LEGIONARIES
    {1, 1, 61, 0}, // 41 BUILDING_SMALL_STATUE
    {2, 1, 61, 1}, // 42 BUILDING_MEDIUM_STATUE
    {3, 1, 61, 2}, // 43 BUILDING_LARGE_STATUE
    {3, 1, 66, 0}, // 44 BUILDING_FORT_JAVELIN
    {3, 1, 66, 0}, // 45 BUILDING_FORT_MOUNTED
    {1, 0, 68, 0}, // 46 BUILDING_CLINIC
    {3, 0, 70, 0}, // 47 BUILDING_HOSPITAL
    {2, 0, 185, 0}, // 48 BUILDING_BATHS
    {1, 0, 67, 0}, // 49 BUILDING_BARBER
    {3, 0, 66, 0}, // 50 BUILDING_RESERVED_50
    {2, 0, 41, 0}, // 51 BUILDING_SCHOOL
    {3, 0, 43, 0}, // 52 BUILDING_ACADEMY
    {2, 0, 42, 0}, // 53 BUILDING_LIBRARY
    {4, 1, 66, 1}, // 54 BUILDING_FORT_GROUND
    {1, 0, 64, 0}, // 55 BUILDING_PREFECTURE
    {3, 1, 205, 0}, // 56 BUILDING_ARCH
    {3, 1, 66, 0}, // 57 BUILDING_FORT
    {2, 1, 17, 1}, // 58 BUILDING_GATEHOUSE
    {2, 1, 17, 0}, // 59 BUILDING_TOWER
    {2, 0, 71, 0}, // 60 BUILDING_SMALL_TEMPLE_FARM
    {2, 0, 72, 0}, // 61 BUILDING_SMALL_TEMPLE_SHIP
    {2, 0, 73, 0}, // 62 BUILDING_SMALL_TEMPLE_COMM
    {2, 0, 74, 0}, // 63 BUILDING_SMALL_TEMPLE_WAR
    {2, 0, 75, 0}, // 64 BUILDING_SMALL_TEMPLE_LOVE
    {3, 0, 71, 1}, // 65 BUILDING_LARGE_TEMPLE_FARM
    {3, 0, 72, 1}, // 66 BUILDING_LARGE_TEMPLE_SHIP
    {3, 0, 73, 1}, // 67 BUILDING_LARGE_TEMPLE_COMM
    {3, 0, 74, 1}, // 68 BUILDING_LARGE_TEMPLE_WAR
    {3, 0, 75, 1}, // 69 BUILDING_LARGE_TEMPLE_LOVE
    {2, 0, 22, 0}, // 70 BUILDING_MARKET
    {3, 0, 99, 0}, // 71 BUILDING_GRANARY
    {1, 1, 82, 0}, // 72 BUILDING_WAREHOUSE
    {1, 1, 82, 0}, // 73 BUILDING_WAREHOUSE_SPACE
    {2, 0, 77, 0}, // 74 BUILDING_SHIPYARD
    {3, 0, 78, 0}, // 75 BUILDING_DOCK
    {2, 0, 79, 0}, // 76 BUILDING_WHARF
    {3, 0, 85, 0}, // 77 BUILDING_SMALL_GOV_PALACE
    {4, 0, 86, 0}, // 78 BUILDING_MEDIUM_GOV_PALACE
    {5, 0, 87, 0}, // 79 BUILDING_LARGE_GOV_PALACE
    {2, 1, 184, 0}, // 80 BUILDING_MISSION
    {1, 1, 81, 0}, // 81 BUILDING_ENG_POST
    {1, 1, 0, 0}, // 82 BUILDING_LOW_BRIDGE
    {1, 1, 0, 0}, // 83 BUILDING_SHIP_BRIDGE
    {0, 0, 0, 0}, // 84 BUILDING_SENATE_UNUSED
    {5, 0, 62, 0}, // 85 BUILDING_SENATE
    {2, 0, 63, 0}, // 86 BUILDING_FORUM
    {0, 0, 0, 0}, // 87 BUILDING_FORUM_UNUSED
    {1, 1, 183, 0}, // 88 BUILDING_NATIVE_HUT
    {2, 1, 183, 2}, // 89 BUILDING_NATIVE_MEETING
    {3, 1, 25, 0}, // 90 BUILDING_RESEVOIR
    {1, 1, 54, 0}, // 91 BUILDING_FOUNTAIN
    {1, 1, 23, 0}, // 92 BUILDING_WELL
    {1, 1, 100, 0}, // 93 BUILDING_NATIVE_CROPS
    {3, 0, 201, 0}, // 94 BUILDING_MIL_ACAD
    {3, 0, 166, 0}, // 95 BUILDING_BARRACKS
    {0, 0, 0, 0}, // 96 BUILDING_MENU_SMALL_TEMPLES
    {0, 0, 0, 0}, // 97 BUILDING_MENU_LARGE_TEMPLES
    {2, 0, 76, 0}, // 98 BUILDING_ORACLE
    {1, 1, 0, 0}, // 99 BUILDING_BURNING_RUIN
    {3, 0, 37, 0}, // 100 BUILDING_WHEAT_FARM
    {3, 0, 37, 0}, // 101 BUILDING_VEG_FARM
    {3, 0, 37, 0}, // 102 BUILDING_FIGS_FARM
    {3, 0, 37, 0}, // 103 BUILDING_OLIVES_FARM
    {3, 0, 37, 0}, // 104 BUILDING_VINES_FARM
    {3, 0, 37, 0}, // 105 BUILDING_MEAT_FARM
    {2, 0, 38, 0}, // 106 BUILDING_QUARRY
    {2, 0, 39, 0}, // 107 BUILDING_MINE
    {2, 0, 65, 0}, // 108 BUILDING_TIMBER
    {2, 0, 40, 0}, // 109 BUILDING_CLAY
    {2, 0, 44, 0}, // 110 BUILDING_WINE_WORKSHOP
    {2, 0, 122, 0}, // 111 BUILDING_OIL_WORKSHOP
    {2, 0, 123, 0}, // 112 BUILDING_WEAPONS_WORKSHOP
    {2, 0, 124, 0}, // 113 BUILDING_FURNITURE_WORKSHOP
    {2, 0, 125, 0}, // 114 BUILDING_POTTERY_WORKSHOP
    {0, 0, 0, 0}, // 115 never used
    {1, 1, 0, 0}, // 116 editor tool
    {1, 1, 0, 0}, // 117 editor tool
    {1, 1, 0, 0}, // 118 editor tool
    {1, 1, 0, 0}, // 119 editor tool
    {1, 1, 0, 0}, // 120 editor tool
    {1, 1, 0, 0}, // 121 editor tool
    {1, 1, 0, 0}, // 122 editor tool
    {1, 1, 0, 0}, // 123 editor tool
    {1, 1, 0, 0}, // 124 editor tool
    {1, 1, 0, 0}, // 125 editor tool
    {1, 1, 0, 0}, // 126 editor tool
    {1, 1, 0, 0}, // 127 editor tool
    {1, 1, 0, 0}, // 128 editor tool
    {2, 1, 216, 0}, // 129 editor tool
    {1, 1, 0, 0}, // 130 editor tool
};
static_assert(std::size(building_properties) == MODEL_PROPERTY_ROWS);

const building_model_row& modelBuilding(int32_t type) {
  static const building_model_row none{};
  return type >= 0 && type < MODEL_BUILDING_ROWS ? building_model[type] : none;
}

const house_model_row& modelHouse(int32_t level) {
  static const house_model_row none{};
  return level >= 0 && level < MODEL_HOUSE_ROWS ? house_model[level] : none;
}

const building_properties_row& modelProperties(int32_t type) {
  static const building_properties_row none{};
  return type >= 0 && type < MODEL_PROPERTY_ROWS ? building_properties[type] : none;
}
