// undo.h: the one-step undo of the last construction: the grid snapshots taken at the press and
// the list of the building records a construction created or deleted.
#pragma once

#include <cstdint>

#include "map/bld.h"
#include "map/map.h"

constexpr int UNDO_BUILDING_MAX = 50;
constexpr int32_t UNDO_WINDOW_TICKS = 500; // ticks after a placement while it can be undone
extern int32_t undo_valid;  // 1 while the snapshot can still be used; every cancellation sets 0
extern int32_t undo_ready;  // the last construction can be undone
extern int32_t undo_window; // ticks left to undo
extern int32_t undo_cost;   // the amount charged by the last placement
extern int32_t undo_construction_type;               // construction_type at the press
extern int32_t undo_buildings;                       // entries in the list
extern int16_t undo_building_ids[UNDO_BUILDING_MAX]; // listed building ids, 0 = free entry
extern building undo_building_copies[UNDO_BUILDING_MAX]; // each record as it was when listed

// The grids as they were at the press. The saved game keeps the aqueduct and sprite copies.
extern int16_t map_image_id_backup[MAP_GRID_CELLS];
extern uint16_t map_terrain_backup[MAP_GRID_CELLS];
extern uint8_t map_aqueduct_backup[MAP_GRID_CELLS];
extern uint8_t map_bitfields_backup[MAP_GRID_CELLS];
extern uint8_t map_edge_backup[MAP_GRID_CELLS];
extern uint8_t map_sprite_backup[MAP_GRID_CELLS];

// Grid offsets of the tiles the last placement changed (and for clear land the footprints of the
// buildings it deleted), collected when it became ready: an undo puts back these tiles only, so
// what the city did elsewhere in the meantime stays.
extern int16_t undo_touched[MAP_GRID_CELLS];
extern int32_t undo_touched_count;

// ---- undo.cpp ----

// At a construction press: starts a new capture and snapshots the grids. 0 refuses the press (a
// building waits for removal at the next sweep).
int undoBegin();
// Empties the list; buildings that clear land marked as deleted go back into use.
void undoClearList();
// Lists a record that the construction creates or deletes, with a copy of it. 1 when listed; 0
// for id 0, an id listed already, or a full list (undo then becomes impossible).
int undoAddBuilding(int32_t id);
// 1 when building id is listed for undo and its record must not be reused; else 0.
int undoHoldsBuilding(int32_t id);
// At the end of a successful placement: the undo window of 500 ticks opens for
// construction_last_cost; the tiles the placement changed are noted.
void undoSetReady();
// Every simulation tick: counts the undo window down and cancels the undo when the window ran
// out, an earthquake cracks the ground, a listed building changed, or something moved onto the
// tiles the undo would put back.
void undoTick();
// The side panel's undo button: refunds the charge and takes the construction back: the tiles it
// touched are as at the press again, its new buildings are off the map (unlinked, their records
// freed by the next sweep) and the buildings a clear land deleted stand again. Nothing without a
// ready and valid undo.
void undoPerform();
// Writes the footprint of a building brought back by undo and puts it back in use.
void undoRestoreBuilding(int32_t id);
// Copies map_image_id back from the snapshot on every playable tile without a building.
void undoRestoreImages();
// Copies the grids named back from their snapshots (the plans of lines and areas start so).
void undoRestoreTerrain();    // map_terrain and map_aqueduct
void undoRestoreBitfields();  // map_bitfields and map_edge
void undoRestoreSprites();    // map_sprite
