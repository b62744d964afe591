// amb.h: ambient city sounds: what the city view counts of the buildings it draws, and the sound
// chosen after each frame.
#pragma once

#include <cstdint>

// ---- amb.cpp ----
void ambUpdate(); // at most one ambient city sound; every frame after the present
// The ground layer counts each draw tile of a building it draws, in part 0 (left margin), 2
// (middle) or 4 (right margin) of the view.
void ambCountBuilding(int32_t building_id, int32_t part);
void ambCountPark(); // a park tile drawn by the ground layer (middle part)
void ambHalveCounts(); // every scroll step
