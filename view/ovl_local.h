// ovl_local.h: what the overlay frame's files share: image groups, the plain ground, images at
// a footprint offset, the farm anchor tiles and the granary's pieces.
#pragma once

#include <cstdint>

#include "engine/gfx_image.h"
#include "map/bld.h"
#include "map/map.h"
#include "view/ovl.h"
#include "view/view.h"

constexpr int32_t OVL_GROUP_PLAIN = 10;      // plain ground by map_random & 7
constexpr int32_t OVL_GROUP_FLAT = 20;       // the 32 flat tiles: water state + 4 for a house + tile kind
constexpr int32_t OVL_GROUP_WAREHOUSE = 82;  // +17 the mark over a warehouse
constexpr int32_t OVL_GROUP_GRANARY = 99;    // +1 upper piece, +2..+5 the grain heaps
constexpr int32_t OVL_GROUP_COLUMN = 103;    // cap, segment, foot; the risk set 9 further
constexpr int32_t OVL_GROUP_BAND = 135;      // desirability bands 0..9; +1 native land

constexpr int32_t OVL_WATER_RESERVOIR = 8;   // water states added to a flat tile
constexpr int32_t OVL_WATER_FOUNTAIN = 16;

// Terrain of the tiles the water, natives and desirability overlays draw as they are.
constexpr uint16_t OVL_WATER_KEEP_MASK = 0x1777;
constexpr uint16_t OVL_NATIVES_KEEP_MASK = 0x1637;
constexpr uint16_t OVL_DESIRABILITY_KEEP_MASK = 0x1677;

inline int ovlIsFarm(int32_t type) { return type >= BUILDING_WHEAT_FARM && type <= BUILDING_MEAT_FARM; }

// The map_edge values (draw tile bit included) of a farm's 3x3 anchor and of its farmhouse's
// anchor at the current map rotation.
uint8_t ovlFarmAnchorEdge();
uint8_t ovlFarmhouseAnchorEdge();

// The plain ground of view_draw_cell at (x, y).
void ovlDrawPlainGround(int32_t x, int32_t y);
// The tile's own image (map_image_id of view_draw_cell) at the footprint offset of its size
// code; top 1 draws its upper part instead. A code that draws nothing draws nothing.
void ovlDrawOwnImage(int32_t x, int32_t y, int top);
// The building behind view_draw_cell, or null.
const building* ovlCellBuilding();
// The granary's upper piece and grain heaps by its free space; the heap furthest right is
// drawn at (x + last_dx, y + last_dy) (the problems overlay places it a pixel apart).
void ovlDrawGranaryPieces(const building& b, int32_t image_number, int32_t x, int32_t y, int32_t last_dx,
                          int32_t last_dy);
