// mil.h: invasions and the military checks other subsystems ask.
#pragma once

#include <cstdint>

constexpr int32_t ENEMY_KIND_IMPERIAL = 11; // the emperor's own legions

extern int16_t invasion_counter; // number of the last invasion, 1..32000; saved with the game

// ---- mil.cpp ----
// The building attackers go for first: the earliest type of the general target list in use (the
// lowest id on equal rank); a warehouse stands for its first storage space. Its tile into
// map_query_x, map_query_y; 0 when none matches.
int32_t milPickPriorityTarget();
// Launches an invasion of the enemy kind with amount soldiers at invasion point entry (8 random),
// attacking by the attack kind, for the invasion list entry. Returns the entry tile's grid
// offset, or -1 when nothing was launched.
int32_t milInvasionStart(int32_t enemy_kind, int32_t amount, int32_t entry, int32_t attack_kind, int32_t list_index);
void milInvasionLaunchFull(); // a full-size invasion of the scenario's enemy
// 1 when an enemy soldier in play stands within 12 tiles on both axes of (x1, y1) or of (x2, y2).
int milEnemyNearPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// ---- mil_native.cpp: native buildings, their land and restlessness ----
// Creates the native huts, meeting places and crops from the native images of a map just read
// (the scenario's stored image bases name them); other building images on tiles without a
// building are cleared. Each hut belongs to its nearest meeting place.
void milNativesInit();
// Weekly (tick 6): native land is laid anew around every hut and meeting place whose calm counter
// stands at 100 (the others' counters rise by one); a building of the city on it makes the
// natives restless for two weeks.
void milNativesUpdate();
