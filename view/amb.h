// amb.h: ambient city sounds: what the city view counts of the buildings it draws, and the sound
// chosen after each frame; the choice of the music track.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the ambient channels are saved raw");

// ============================================================================
// The ambient channels
// ============================================================================
// One channel per kind of building that sounds (houses by class, each venue, temple, workshop,
// farm and so on), counting the buildings of its kind drawn in the frames in which it stays on
// screen. Saved raw in the game (8,960 bytes); a new game and a load set them up afresh.

constexpr int AMB_CHANNEL_RECORDS = 70;  // record 0 is never used; 64..69 stay zero
constexpr int AMB_CHANNEL_FIRST = 1;
constexpr int AMB_CHANNEL_LAST = 63;     // the channels set up with a sound
constexpr int AMB_SOUND_VARIANTS = 8;
constexpr int AMB_BUILDING_TYPES = 120;  // building types 0..119 that may lead to a channel
constexpr int32_t AMB_THRESHOLD = 200;       // counts before a channel may play
constexpr int32_t AMB_INTERVAL_MS = 30000;   // least time between two sounds of a channel
constexpr int32_t AMB_SPACING_MS = 2000;     // least time between any two ambient sounds
constexpr int32_t AMB_PART_COUNT_MIN = 10;   // a part's count above this pans the sound there
constexpr int32_t AMB_PART_LEFT = 0, AMB_PART_CENTRE = 2, AMB_PART_RIGHT = 4;

struct amb_channel {
  int32_t seen;              // +0x00 1 when a building of the channel was counted in this frame
  int32_t count;             // +0x04 counted over the consecutive frames in which it was seen
  int32_t threshold;         // +0x08 count needed before the channel may play
  int32_t third_counts[5];   // +0x0c counts by screen part: 0 left, 2 centre, 4 right
  int32_t variant;           // +0x20 index in sound_ids of the sound played last
  int32_t variant_count;     // +0x24 sound ids in use (1)
  int32_t sound_ids[AMB_SOUND_VARIANTS]; // +0x28 entry 0 is set
  int32_t set_up;            // +0x48 1 after initialisation, never read
  int32_t times_played;      // +0x4c
  int32_t last_played_ms;    // +0x50 clock of its last sound (initialisation time at first)
  int32_t interval_ms;       // +0x54
  int32_t ready;             // +0x58 1 in the frame in which it may play
  int32_t unused[9];         // +0x5c
};
static_assert(sizeof(amb_channel) == 128);
static_assert(offsetof(amb_channel, count) == 0x04);
static_assert(offsetof(amb_channel, threshold) == 0x08);
static_assert(offsetof(amb_channel, third_counts) == 0x0c);
static_assert(offsetof(amb_channel, variant) == 0x20);
static_assert(offsetof(amb_channel, variant_count) == 0x24);
static_assert(offsetof(amb_channel, sound_ids) == 0x28);
static_assert(offsetof(amb_channel, set_up) == 0x48);
static_assert(offsetof(amb_channel, times_played) == 0x4c);
static_assert(offsetof(amb_channel, last_played_ms) == 0x50);
static_assert(offsetof(amb_channel, interval_ms) == 0x54);
static_assert(offsetof(amb_channel, ready) == 0x58);
static_assert(offsetof(amb_channel, unused) == 0x5c);

extern amb_channel amb_channels[AMB_CHANNEL_RECORDS];
extern int32_t amb_last_play_ms;  // clock of the last ambient sound of any channel
extern int32_t amb_current_sound; // sound id of the last play attempt
// The channel of each building type, 0 none.
extern const int32_t amb_channel_by_building_type[AMB_BUILDING_TYPES];
// The sound id of each channel 1..63 (entry 0 unused).
extern const int32_t amb_channel_sounds[AMB_CHANNEL_LAST + 1];

// ============================================================================
// Music
// ============================================================================

enum music_track : int32_t {
  MUSIC_NONE = 0, // nothing chosen: the next choice starts a track
  MUSIC_ROME1 = 1,
  MUSIC_ROME2 = 2,
  MUSIC_ROME3 = 3,
  MUSIC_ROME4 = 4,
  MUSIC_ROME5 = 5,
  MUSIC_COMBAT_LONG = 6,
  MUSIC_COMBAT_SHORT = 7,
};
constexpr int MUSIC_TRACKS = 8;
constexpr int32_t MUSIC_HOLDOFF_UPDATES = 10; // weekly updates that keep a newly chosen track
constexpr int32_t MUSIC_COMBAT_LONG_FROM = 32; // enemies and imperial soldiers on the map
extern const char* const music_track_files[MUSIC_TRACKS]; // by track; null for MUSIC_NONE
extern int32_t music_current; // the track playing, MUSIC_NONE after a reset
extern int32_t music_holdoff; // updates still to be skipped after a change

// ---- amb.cpp ----

// Sets up every channel with its sound, threshold and interval, timed from the clock now.
// At a new game and after a load.
void ambInit();
// The ground layer counts each draw tile of a building it draws, in part 0 (left margin), 2
// (middle) or 4 (right margin) of the view. Buildings not in use, types without a channel and
// the four venues while enemies are in the city or without employees count nothing.
void ambCountBuilding(int32_t building_id, int32_t part);
void ambCountPark(); // a park tile drawn by the ground layer (the park's channel, middle part)
void ambHalveCounts(); // every scroll step: the part counts cleared, the counts halved
// Once per frame after the present: the channels seen long enough become ready; at most one
// sound every 2 seconds, from the ready channel that waited longest, panned to its side.
void ambUpdate();
// Weekly (and after a reset): skips while the hold-off runs or music is off; otherwise starts
// the track that fits the played city looping on the music channel when it is not the one
// playing, and holds it for the next 10 updates.
void ambMusicUpdate();
void ambMusicReset(); // forgets the track and the hold-off
