// mil.h: invasions and the military checks other subsystems ask.
#pragma once

#include <cstdint>

constexpr int32_t ENEMY_KIND_IMPERIAL = 11; // the emperor's own legions

extern int16_t invasion_counter; // number of the last invasion, 1..32000; saved with the game

// ---- mil.cpp ----
// Launches an invasion of the enemy kind with amount soldiers at invasion point entry (8 random),
// attacking by the attack kind, for the invasion list entry. Returns the entry tile's grid
// offset, or -1 when nothing was launched.
int32_t milInvasionStart(int32_t enemy_kind, int32_t amount, int32_t entry, int32_t attack_kind, int32_t list_index);
void milInvasionLaunchFull(); // a full-size invasion of the scenario's enemy
// The war god's invasion for the career mission (least form: no invasion is launched yet). 1 when
// one was launched.
int milInvasionForMission();
// Targets of rioters, riots and rebels: the building in use whose type stands earliest in
// general_target_list (the lowest id on equal rank); a warehouse gives its first storage space
// (id + 1, x + 1). Its tile goes to map_query_x, map_query_y. 0 when no building matches.
int32_t milPickPriorityTarget();
constexpr int32_t MIL_GENERAL_TARGETS = 82;
extern const int16_t general_target_list[MIL_GENERAL_TARGETS]; // building types, most wanted first
// 1 when an enemy soldier in play stands within 12 tiles on both axes of (x1, y1) or of (x2, y2).
int milEnemyNearPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
