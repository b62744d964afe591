// god.h: the five gods of the city: moods, wrath, blessings and festivals.
#pragma once

constexpr int GOD_COUNT = 5;

// ---- god.cpp ----

// Resets the gods of the played city record: target moods and moods 50; wrath, blessing and curse
// flags, months since festival and the gods-angry cooldown 0. Called by cityInit.
void godReset();
