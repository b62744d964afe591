// amb.h: ambient city sounds: what the city view counts of the buildings it draws, and the sound
// chosen after each frame; the choice of the music track.
#pragma once

#include <cstdint>

enum music_track : int32_t {
  MUSIC_NONE = 0, // nothing chosen: the next choice starts a track
};
extern int32_t music_current; // the track playing, MUSIC_NONE after a reset

// ---- amb.cpp ----
void ambUpdate(); // at most one ambient city sound; every frame after the present
// The ground layer counts each draw tile of a building it draws, in part 0 (left margin), 2
// (middle) or 4 (right margin) of the view.
void ambCountBuilding(int32_t building_id, int32_t part);
void ambCountPark(); // a park tile drawn by the ground layer (middle part)
void ambHalveCounts(); // every scroll step
// The music (least forms): a reset forgets the track; the update chooses nothing yet.
void ambMusicReset();
void ambMusicUpdate();
