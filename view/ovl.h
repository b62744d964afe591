// ovl.h: the city overlays: the overlay ids, the current and previous overlay, the catalogue of
// what each overlay shows (upright buildings, animations, walkers, columns, its own ground
// colours) and the overlay frame's layers.
#pragma once

#include <cstdint>

struct building;
struct figure;

// Overlay n is named by text group 14, item n. The items 1, 3, 5, 6 and 7 name the overlay
// menu's group rows, which are no overlay and are never stored in map_style.
enum overlay_id : int32_t {
  OVERLAY_NONE = 0,
  OVERLAY_WATER = 2,
  OVERLAY_RELIGION = 4,
  OVERLAY_FIRE = 8,
  OVERLAY_DAMAGE = 9,
  OVERLAY_CRIME = 10,
  OVERLAY_ENTERTAINMENT = 11,
  OVERLAY_THEATRE = 12,
  OVERLAY_AMPITHEATRE = 13,
  OVERLAY_COLLOSEUM = 14,
  OVERLAY_HIPPODROME = 15,
  OVERLAY_EDUCATION = 16,
  OVERLAY_SCHOOL = 17,
  OVERLAY_LIBRARY = 18,
  OVERLAY_ACADEMY = 19,
  OVERLAY_BARBER = 20,
  OVERLAY_BATHS = 21,
  OVERLAY_CLINIC = 22,
  OVERLAY_HOSPITAL = 23,
  OVERLAY_TAX_INCOME = 24,
  OVERLAY_FOOD_STOCKS = 25,
  OVERLAY_DESIRABILITY = 26,
  OVERLAY_SERVICE_REACH = 27, // offered by no menu row or key; drawn whole when map_style holds it
  OVERLAY_NATIVES = 28,
  OVERLAY_PROBLEMS = 29,
};
constexpr int32_t OVERLAY_ID_COUNT = 30; // ids and menu group items 0..29

extern int32_t map_style;          // the current overlay_id, 0 none: the normal frame
extern int32_t map_style_previous; // the overlay a hot key switched off (the space key brings it back)

// ============================================================================
// The catalogue (ovl_catalogue.cpp)
// ============================================================================

enum overlay_kind : uint8_t {
  OVERLAY_KIND_NONE = 0,    // item 0: no overlay
  OVERLAY_KIND_GROUP = 1,   // a group row of the overlay menu, only opening a submenu
  OVERLAY_KIND_OVERLAY = 2, // an overlay the frame draws
};

// The buildings a column stands on (columns never stand on the overlay's upright buildings).
enum overlay_column_on : uint8_t {
  OVERLAY_COLUMN_NONE = 0,       // no columns
  OVERLAY_COLUMN_HOUSES = 1,     // houses (building.house_size nonzero)
  OVERLAY_COLUMN_ALL = 2,        // every building
  OVERLAY_COLUMN_NON_HOUSES = 3, // every building that is not a house
};

struct overlay_upright {
  int16_t type; // building type kept standing; 0 ends the list
  int16_t size; // its footprint side
};

constexpr int32_t OVERLAY_UPRIGHT_MAX = 8;
constexpr int32_t OVERLAY_ANIMATED_MAX = 3;
constexpr int32_t OVERLAY_WALKERS_MAX = 6;

// One overlay, or one group row of the menu, by id. The lists end at their first 0.
struct overlay_row {
  int32_t id;
  const char* name;  // the English item of text group 14; qzshot's --overlay name
  overlay_kind kind;
  overlay_upright upright[OVERLAY_UPRIGHT_MAX] = {}; // types standing upright; every other building lies flat
  int16_t animated[OVERLAY_ANIMATED_MAX] = {};  // types whose animation frames still run
  int16_t walkers[OVERLAY_WALKERS_MAX] = {};    // figure types drawn; every other figure is hidden
  int (*walker_rule)(const figure& f) = nullptr; // narrows the listed types (1 shown); null: all shown
  overlay_column_on column_on = OVERLAY_COLUMN_NONE;
  // The column's height in segments for a building it stands on, -1 when the value is absent.
  int32_t (*column_height)(const overlay_row& row, const building& b) = nullptr;
  int32_t column_set = 0;      // 0 the service colours, 1 the risk colours
  int32_t access_service = -1; // the house_service slot of an access overlay, -1 for others
  // The overlay's own ground and top routines of a cell (x, y the cell's screen position, the
  // cell in view_draw_cell): water, natives, desirability. Null: the common terrain rules.
  void (*ground)(int32_t x, int32_t y) = nullptr;
  void (*top)(int32_t x, int32_t y) = nullptr;
  uint8_t every_cell = 0; // 1: ground and top take every map cell, not only draw tiles
  // The top drawer of a building's draw tile; null: the columns of column_on (the problems
  // overlay has its own).
  void (*top_drawer)(int32_t building_id, int32_t x, int32_t y) = nullptr;
};

extern const overlay_row overlay_rows[OVERLAY_ID_COUNT]; // by id

// The row of an id; ids outside 0..29 get the row of no overlay.
const overlay_row& ovlRow(int32_t id);
// The overlay of a name as the overlay menu lists it (its English text, case and the
// separators space, '_' and '-' not counting: "tax income", "Tax_Income"); -1 for no overlay's
// name (group rows included).
int32_t ovlFindByName(const char* name);
// 1 when the overlay keeps the building upright: its type and size are in the overlay's list,
// or, in the problems overlay, its marker is set and it is not 4x4.
int ovlKeepsUpright(const overlay_row& row, const building& b);
// 1 when the overlay animates the building type.
int ovlAnimates(const overlay_row& row, int32_t type);
// The column height the overlay gives the building (0..10), or -1 when it draws none on it:
// not a building it puts columns on, upright, or its value is absent.
int32_t ovlColumnHeight(int32_t overlay, int32_t building_id);
// 1 when the current overlay shows the figure (viewDrawFigure in overlay mode).
int ovlFigureShown(int32_t figure_id);

// ============================================================================
// The overlay frame (ovl.cpp)
// ============================================================================

// The ground layer of the whole view for the current camera, in place of the normal one.
void ovlDrawGround();
// Row by row: the figures the overlay shows, the tops and columns, the kept animations and the
// bridges, in place of the normal building and figure pass.
void ovlDrawTops();
// One building from its draw tile at screen position (x, y), flat or upright by the overlay's
// rules; water_state 0, 8 (reservoir range), 16 (fountain range) or 24 (both) shifts the flat
// tiles' colour. Id 0 draws nothing.
void ovlDrawBuildingFlat(int32_t building_id, int32_t x, int32_t y, int32_t water_state);
// A column of height segments (clamped to 0..10) on the tile at (x, y), in colour set 0 or 1.
// Height 0 shows the foot alone.
void ovlDrawColumn(int32_t height, int32_t x, int32_t y, int32_t set);

// ---- ovl_ground.cpp: the overlays' own ground and top routines, and the problems overlay ----
void ovlWaterGround(int32_t x, int32_t y);
void ovlWaterTop(int32_t x, int32_t y);
void ovlNativesGround(int32_t x, int32_t y);
void ovlNativesTop(int32_t x, int32_t y);
void ovlDesirabilityGround(int32_t x, int32_t y);
void ovlDesirabilityTop(int32_t x, int32_t y);
// The desirability band 0..9 of a value (below -10 band 0 .. 25 and above band 9).
int32_t ovlDesirabilityBand(int32_t desirability);
// Marks the building's problem (building.problem 1) by the overlay's own checks, then draws its
// upper part when the marker is set. Houses are skipped.
void ovlProblemsTop(int32_t building_id, int32_t x, int32_t y);
