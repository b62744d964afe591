// pop.h: people by age and the changes to the city's population.
#pragma once

#include <cstdint>

// Takes k people of destroyed or ruined houses out of the city.
void popRemoveLost(int32_t city, int32_t k);
// Sends k people out of a house at (x, y) as one homeless walker bound for a new home.
void popSendHomeless(int32_t city, int32_t x, int32_t y, int32_t k);
