// undo.h: the one-step undo of the last construction.
#pragma once

#include <cstdint>

constexpr int UNDO_BUILDING_MAX = 50;
extern int32_t undo_valid;  // an undo capture is in progress or complete
extern int32_t undo_ready;  // the last construction can be undone
extern int32_t undo_buildings;                      // entries in the list
extern int16_t undo_building_ids[UNDO_BUILDING_MAX]; // listed building ids, 0 = free entry

// 1 when building id is listed for undo and its record must not be reused; else 0.
int undoHoldsBuilding(int32_t id);

// Counts the undo window down, once per tick.
void undoTick();
