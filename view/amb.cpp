// amb.cpp: ambient city sounds (the channels, the counts of the ground layer, the choice of one
// sound a frame and its pan) and the weekly choice of the music track.
#include "view/amb.h"

#include <cstring>
#include <iterator>

#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/bld.h"
#include "platform/plat.h"
#include "sim/city.h"

amb_channel amb_channels[AMB_CHANNEL_RECORDS];
int32_t amb_last_play_ms;
int32_t amb_current_sound;
int32_t music_current;
int32_t music_holdoff;

// ============================================================================
// Tables
// ============================================================================

const int32_t amb_channel_by_building_type[AMB_BUILDING_TYPES] = {
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  // 0..9: menus and constructions without records
    1,  1,  1,  1,  1,  1,  2,  2,  2,  2,  // 10..19: houses of levels 0..5, 6..9
    3,  3,  3,  3,  4,  4,  4,  4,  5,  5,  // 20..29: houses of levels 10..13, 14..17, 18, 19
    6,  7,  8,  9,  10, 11, 12, 13, 0,  14, // 30..39: the venues and their schools; plaza; park
    0,  0,  0,  0,  0,  0,  15, 16, 17, 18, // 40..49: forts' menu types, statues; clinic .. barber
    0,  19, 20, 21, 0,  22, 0,  23, 24, 24, // 50..59: school, academy, library; prefecture; fort; gatehouse, tower
    25, 26, 27, 28, 29, 25, 26, 27, 28, 29, // 60..69: small and large temples by god
    30, 31, 32, 0,  33, 34, 35, 36, 36, 36, // 70..79: market, granary, warehouse; shipyard, dock, wharf; palaces
    63, 37, 0,  0,  38, 38, 39, 39, 0,  0,  // 80..89: mission post, engineer's post; bridges; senates, forums; natives
    40, 0,  0,  0,  43, 0,  0,  0,  44, 45, // 90..99: reservoir; military academy; oracle, burning ruin
    46, 47, 48, 49, 50, 51, 52, 53, 54, 55, // 100..109: farms; quarry, mine, timber yard, clay pit
    56, 57, 58, 59, 60, 0,  0,  0,  0,  0,  // 110..119: workshops
};
static_assert(std::size(amb_channel_by_building_type) == AMB_BUILDING_TYPES);

const int32_t amb_channel_sounds[AMB_CHANNEL_LAST + 1] = {
    SOUND_NONE,          // 0: not used
    SOUND_HOUSE_SLUM1,   // 1
    SOUND_HOUSE_POOR1,   // 2
    SOUND_HOUSE_MID1,    // 3
    SOUND_HOUSE_GOOD1,   // 4
    SOUND_HOUSE_POSH1,   // 5
    SOUND_AMPITHEATRE,   // 6
    SOUND_THEATRE,       // 7
    SOUND_HIPPODROME,    // 8
    SOUND_COLLOSEUM,     // 9
    SOUND_GLAD_PIT,      // 10
    SOUND_LION_PIT,      // 11
    SOUND_ART_PIT,       // 12
    SOUND_CHAR_PIT,      // 13
    SOUND_GARDENS1,      // 14
    SOUND_CLINIC,        // 15
    SOUND_HOSPITAL,      // 16
    SOUND_BATHS,         // 17
    SOUND_BARBER,        // 18
    SOUND_SCHOOL,        // 19
    SOUND_ACADEMY,       // 20
    SOUND_LIBRARY,       // 21
    SOUND_PREFECTURE,    // 22
    SOUND_FORT1,         // 23
    SOUND_TOWER1,        // 24
    SOUND_TEMP_FARM,     // 25
    SOUND_TEMP_SHIP,     // 26
    SOUND_TEMP_COMM,     // 27
    SOUND_TEMP_WAR,      // 28
    SOUND_TEMP_LOVE,     // 29
    SOUND_MARKET1,       // 30
    SOUND_GRANARY1,      // 31
    SOUND_WAREHOUSE1,    // 32
    SOUND_SHIPYARD1,     // 33
    SOUND_DOCK1,         // 34
    SOUND_WHARF1,        // 35
    SOUND_PALACE,        // 36
    SOUND_ENG_POST,      // 37
    SOUND_SENATE,        // 38
    SOUND_FORUM,         // 39
    SOUND_RESEVOIR,      // 40
    SOUND_FOUNTAIN1,     // 41: no building type leads here
    SOUND_WELL1,         // 42: no building type leads here
    SOUND_MIL_ACAD,      // 43
    SOUND_ORACLE,        // 44
    SOUND_BURNING_RUIN,  // 45
    SOUND_WHEAT_FARM,    // 46
    SOUND_VEG_FARM,      // 47
    SOUND_FIGS_FARM,     // 48
    SOUND_OLIVES_FARM,   // 49
    SOUND_VINES_FARM,    // 50
    SOUND_MEAT_FARM,     // 51
    SOUND_QUARRY,        // 52
    SOUND_MINE,          // 53
    SOUND_LUMBER_MILL,   // 54
    SOUND_CLAY_PIT,      // 55
    SOUND_WINE_WORKSHOP, // 56
    SOUND_OIL_WORKSHOP,  // 57
    SOUND_WEAP_WORKSHOP, // 58
    SOUND_FURN_WORKSHOP, // 59
    SOUND_POTT_WORKSHOP, // 60
    SOUND_EMPTY_LAND1,   // 61: no building type leads here
    SOUND_RIVER,         // 62: no building type leads here
    SOUND_MISSION,       // 63
};
static_assert(std::size(amb_channel_sounds) == AMB_CHANNEL_LAST + 1);

const char* const music_track_files[MUSIC_TRACKS] = {
    nullptr,                  // MUSIC_NONE
    "wavs\\rome1.wav",        // MUSIC_ROME1
    "wavs\\rome2.wav",        // MUSIC_ROME2
    "wavs\\rome3.wav",        // MUSIC_ROME3
    "wavs\\rome4.wav",        // MUSIC_ROME4
    "wavs\\rome5.wav",        // MUSIC_ROME5
    "wavs\\Combat_Long.wav",  // MUSIC_COMBAT_LONG
    "wavs\\Combat_short.wav", // MUSIC_COMBAT_SHORT
};
static_assert(std::size(music_track_files) == MUSIC_TRACKS);

// ============================================================================
// The channels
// ============================================================================

// Milliseconds from then to now on the wrapping 32-bit clock.
static int32_t ambSince(int32_t then, uint32_t now) {
  return static_cast<int32_t>(now - static_cast<uint32_t>(then));
}

void ambInit() {
  const int32_t t = static_cast<int32_t>(platTimeMs());
  amb_last_play_ms = t;
  std::memset(amb_channels, 0, sizeof amb_channels);
  for (int i = 1; i < AMB_CHANNEL_RECORDS; i++)
    amb_channels[i].last_played_ms = t;
  for (int i = AMB_CHANNEL_FIRST; i <= AMB_CHANNEL_LAST; i++) {
    amb_channel& c = amb_channels[i];
    c.threshold = AMB_THRESHOLD;
    c.variant_count = 1;
    c.sound_ids[0] = amb_channel_sounds[i];
    c.set_up = 1;
    c.interval_ms = AMB_INTERVAL_MS;
  }
}

static void ambCount(int32_t channel, int32_t part) {
  amb_channel& c = amb_channels[channel];
  c.seen = 1;
  c.count++;
  if (part >= 0 && part < static_cast<int32_t>(std::size(c.third_counts)))
    c.third_counts[part]++;
}

static int ambIsVenue(int32_t type) { return type >= BUILDING_AMPITHEATRE && type <= BUILDING_COLLOSEUM; }

void ambCountBuilding(int32_t building_id, int32_t part) {
  if (!bldIdValid(building_id))
    return;
  const building& b = buildings[building_id];
  if (b.alive != BUILDING_STATE_IN_USE || b.type < 0 || b.type >= AMB_BUILDING_TYPES)
    return;
  const int32_t channel = amb_channel_by_building_type[b.type];
  if (channel == 0)
    return;
  // A venue sounds only while it plays: staffed and with no enemies in the city.
  if (ambIsVenue(b.type) && (cityPlayed().enemies_in_city > 0 || b.employees <= 0))
    return;
  ambCount(channel, part);
}

void ambCountPark() { ambCount(amb_channel_by_building_type[BUILDING_PARK], AMB_PART_CENTRE); }

void ambHalveCounts() {
  for (int i = 1; i < AMB_CHANNEL_RECORDS; i++) {
    amb_channel& c = amb_channels[i];
    std::memset(c.third_counts, 0, sizeof c.third_counts);
    c.count /= 2;
  }
}

static void ambClearCounts(amb_channel& c) {
  c.count = 0;
  std::memset(c.third_counts, 0, sizeof c.third_counts);
}

// The side of the screen its buildings stood on: the centre first, then left, then right.
static int32_t ambPan(const amb_channel& c) {
  if (c.third_counts[AMB_PART_CENTRE] > AMB_PART_COUNT_MIN)
    return AMB_PART_CENTRE;
  if (c.third_counts[AMB_PART_LEFT] > AMB_PART_COUNT_MIN)
    return AMB_PART_LEFT;
  if (c.third_counts[AMB_PART_RIGHT] > AMB_PART_COUNT_MIN)
    return AMB_PART_RIGHT;
  return AMB_PART_CENTRE;
}

void ambUpdate() {
  const uint32_t now = now_ms;
  for (int i = 1; i < AMB_CHANNEL_RECORDS; i++) {
    amb_channel& c = amb_channels[i];
    c.ready = 0;
    if (c.seen == 1) {
      c.seen = 0;
      if (c.count >= c.threshold && ambSince(c.last_played_ms, now) >= c.interval_ms)
        c.ready = 1;
    } else {
      ambClearCounts(c); // not on screen in this frame: the run of frames starts again
    }
  }
  if (ambSince(amb_last_play_ms, now) < AMB_SPACING_MS)
    return;
  int chosen = 0;
  int32_t longest = 0;
  for (int i = 1; i < AMB_CHANNEL_RECORDS; i++) {
    const int32_t waited = ambSince(amb_channels[i].last_played_ms, now);
    if (amb_channels[i].ready && waited > longest) {
      chosen = i;
      longest = waited;
    }
  }
  if (chosen == 0)
    return;
  amb_channel& c = amb_channels[chosen];
  // The next loaded variant; after eight misses the last one tried plays (or stays silent).
  const int32_t variants = c.variant_count >= 1 && c.variant_count <= AMB_SOUND_VARIANTS ? c.variant_count : 1;
  for (int tries = 0; tries < AMB_SOUND_VARIANTS; tries++) {
    c.variant = c.variant + 1 >= variants || c.variant < 0 ? 0 : c.variant + 1;
    amb_current_sound = c.sound_ids[c.variant];
    if (sndEffectLoaded(amb_current_sound))
      break;
  }
  sndPlayEffectPanned(amb_current_sound, ambPan(c));
  c.last_played_ms = static_cast<int32_t>(now);
  amb_last_play_ms = static_cast<int32_t>(now);
  ambClearCounts(c);
  c.times_played++;
}

// ============================================================================
// Music
// ============================================================================

static int32_t ambMusicChoose(int32_t soldiers_on_map, int32_t population) {
  if (soldiers_on_map >= MUSIC_COMBAT_LONG_FROM)
    return MUSIC_COMBAT_LONG;
  if (soldiers_on_map != 0)
    return MUSIC_COMBAT_SHORT;
  if (population < 1000)
    return MUSIC_ROME1;
  if (population < 2000)
    return MUSIC_ROME2;
  if (population < 5000)
    return MUSIC_ROME3;
  if (population < 7000)
    return MUSIC_ROME4;
  return MUSIC_ROME5;
}

void ambMusicUpdate() {
  if (music_holdoff > 0) {
    music_holdoff--;
    return;
  }
  if (!settings.music_on)
    return;
  const city_record& city = cityPlayed();
  const int32_t track = ambMusicChoose(city.enemies_in_city + city.imperial_soldiers_in_city, city.population);
  if (track == music_current)
    return;
  sndStreamStop(STREAM_MUSIC);
  sndStreamStart(music_track_files[track], STREAM_MUSIC, 1);
  music_current = track;
  music_holdoff = MUSIC_HOLDOFF_UPDATES;
}

void ambMusicReset() {
  music_current = MUSIC_NONE;
  music_holdoff = 0;
}
