// city_emperor.h: the emperor's favour, his handling of a city in debt and the army he sends
// against a city out of favour.
#pragma once

#include <cstdint>

constexpr int32_t EMPEROR_ARMY_WEEKS = 192;   // weeks from a warning to the army, and its stay
constexpr int32_t EMPEROR_FAVOUR_ANGRY = 10;  // at or below: a warning and then an army
constexpr int32_t EMPEROR_FAVOUR_WAIT = 22;   // from here the army waits
constexpr int32_t EMPEROR_FAVOUR_CONTENT = 35; // from here the army withdraws
constexpr int32_t EMPEROR_DEBT_MONTHS = 12;   // months in a debt stage before the next

// ---- city_emperor.cpp ----

// The one way to change the emperor's favour: favour + delta, kept within 0..100.
void cityChangeFavour(int32_t delta);
// Favour = min(favour, cap).
void cityCapFavour(int32_t cap);
// Tick 4: the stages of a city in debt, then the emperor's army (its warning, its countdown,
// its launch, its waiting and withdrawal, and the favour regained when it was beaten).
void cityUpdateEmperor();
// The emperor's army on the map falls back (formations of his legionaries waver); the first
// time for an army, message 21.
void cityEmperorArmyWithdraw();
// The emperor's army on the map holds where it stands.
void cityEmperorArmyHold();
