// labor.h: labour: the nine categories of working buildings, the weekly count of what they need,
// the share-out of the workforce by the player's priorities and a fixed order, and the staffing
// of every building by its labour access.
#pragma once

#include <cstdint>

// ---- labor_category: the categories of building types ----
enum labor_category : int32_t {
  LABOR_NONE = -1, // houses and every type that takes no workers
  LABOR_INDUSTRY_COMMERCE = 0,
  LABOR_FOOD = 1,
  LABOR_ENGINEERING = 2,
  LABOR_WATER = 3,
  LABOR_PREFECTURES = 4,
  LABOR_MILITARY = 5,
  LABOR_ENTERTAINMENT = 6,
  LABOR_HEALTH_EDUCATION = 7,
  LABOR_GOVERNMENT_RELIGION = 8,
};
constexpr int32_t LABOR_CATEGORY_COUNT = 9;  // categories a building can have
constexpr int32_t LABOR_ROWS = 10;           // rows of city_record.labor_categories; the tenth is unused
constexpr uint8_t LABOR_CATEGORY_UNSET = 255; // building.labor_category of a type without one
constexpr int32_t LABOR_PRIORITY_MAX = 9;

// One step of the default order: the category and the most workers it takes per pass.
struct labor_order_step {
  int32_t category;
  int32_t quantum;
};
extern const labor_order_step labor_default_order[LABOR_CATEGORY_COUNT];

// Category of a building type; LABOR_NONE for types without workers and for any value that is
// not a type.
int32_t laborCategoryOfType(int32_t type);

extern int32_t water_staff_round_robin; // building id where the next fountain pass starts (not saved)

// ---- labor.cpp ----

// 1 when the building is a farm, raw-material site or workshop whose output the player has
// switched off (city_record.industry_mothballed).
int laborIsMothballed(int32_t building_id);

// Tick 12: every building but towers loses one point of labour access, down to 0.
void laborDecayAccess();
// Tick 25, in order: the needs of each category, the allocation with the unemployment figures
// and the shortage message, the buildings' shares, the fountains, the other buildings.
void laborCountNeeds();
void laborUpdateUnemployment();
// Shares the workforce over the categories (priorities first, then the default order) and sets
// the employment totals. The labour advisor runs it after a priority changes, followed by the
// three staffing steps.
void laborAllocate();
void laborSetBuildingPercent();
void laborAssignWaterWorkers();
void laborAssignWorkers();
