// god.h: the five gods of the city: moods, wrath, blessings and festivals, and the gods' blows
// to the city's storage.
#pragma once

#include <cstdint>

enum god_id : int32_t {
  GOD_FARM = 0,
  GOD_SHIP = 1,
  GOD_COMM = 2,
  GOD_WAR = 3,
  GOD_LOVE = 4,
};
constexpr int GOD_COUNT = 5;

// ---- god.cpp ----

// Resets the gods of the played city record: target moods and moods 50; wrath, blessing and curse
// flags, months since festival and the gods-angry cooldown 0. Called by cityInit.
void godReset();
// Tick 1 (monthly 1): the target moods from coverage, temples and festivals; with 1 also the
// moods and wrath of the week and, in week 0, the monthly blessings and wrath. With 0 only the
// target moods are recomputed.
void godUpdate(int32_t monthly);
// After every month end: the festival cooldowns, and a planned festival held when its time comes.
void godUpdateFestival();
// The god to show: the one with the highest wrath, else the one with the lowest mood below 40.
// Sets city_record.god_shown (1..5, 0 none); 1 when one was found.
int godPickMostAngry();

// ---- god_effect.cpp ----

// The fullest granary or warehouse: with severity 1 it burns; otherwise a warehouse loses 16
// loads and a granary 1600 units of food.
void godDamageStorage(int32_t severity);
// The granary with the least food receives six loads each of wheat, vegetables, fruit and meat,
// as far as its room allows.
void godFillGranary();
// The first building of the type in use becomes rubble; its grid offset, 0 when none.
int32_t godDestroyFirstOfType(int32_t type);
