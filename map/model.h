// model.h: the building model: costs, desirability and workers by building type and the needs
// and yields of the house levels (read from "qz_model.txt"), and the fixed building properties.
#pragma once

#include <cstdint>

constexpr int32_t MODEL_BUILDING_ROWS = 130; // building types 0..129
constexpr int32_t MODEL_BUILDING_COLUMNS = 8;
constexpr int32_t MODEL_HOUSE_ROWS = 20;     // house levels 0..19
constexpr int32_t MODEL_HOUSE_COLUMNS = 20;
constexpr int32_t MODEL_PROPERTY_ROWS = 131; // building types 0..130

// One row of building_model, the file's eight values in order.
struct building_model_row {
  int32_t cost;          // denarii; per tile for roads, walls, aqueducts, clear land, plazas, parks, plots, bridges
  int32_t des_value;     // desirability on the first ring around the footprint
  int32_t des_step;      // rings after which the value changes
  int32_t des_step_size; // added to the value every des_step rings
  int32_t des_range;     // rings; at most 6 are used
  int32_t laborers;      // workers the building needs
  int32_t unused_6;      // read, never used
  int32_t unused_7;
};

// One row of house_model, the file's twenty values in order.
struct house_model_row {
  int32_t devolve_des;    // desirability below which the house devolves
  int32_t evolve_des;     // desirability needed to evolve
  int32_t entertainment;  // entertainment level needed
  int32_t water;          // 1 well or fountain, 2 fountain
  int32_t religion;       // gods whose temples must reach the house
  int32_t education;      // 1..3
  int32_t unused_6;
  int32_t barber;
  int32_t bathhouse;
  int32_t health;         // 1..2
  int32_t food_types;     // kinds of food needed
  int32_t pottery;
  int32_t oil;
  int32_t furniture;
  int32_t wine;           // 2 = two kinds of wine
  int32_t unused_15;
  int32_t unused_16;
  int32_t prosperity;     // averaged over the houses for the prosperity rating
  int32_t max_people;     // people the house holds (four times as many when merged)
  int32_t tax_multiplier; // tax per person before difficulty and tax rate
};

// One row of the fixed building_properties table.
struct building_properties_row {
  int32_t size;         // footprint side in tiles
  int32_t fire_proof;
  int32_t image_group;  // the preview draws image_groups[image_group] + image_offset
  int32_t image_offset;
};

extern building_model_row building_model[MODEL_BUILDING_ROWS];
extern house_model_row house_model[MODEL_HOUSE_ROWS];
extern const building_properties_row building_properties[MODEL_PROPERTY_ROWS];

// Rows by type or level; a type or level without a row (the editor's tools 130..133 have no
// model row) yields a row of zeros, so every lookup by construction type is safe.
const building_model_row& modelBuilding(int32_t type);
const house_model_row& modelHouse(int32_t level);
const building_properties_row& modelProperties(int32_t type);

// Reads "qz_model.txt" into building_model and house_model through the screen-copy buffer.
// 1 when both tables were filled; 0 with a log line on failure, the tables left as they were.
int modelLoad();
