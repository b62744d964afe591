// snd.h: sound: effects loaded whole by sound id and played once, the two streamed channels
// (music 0, speech 1) that a timer refills every 480 ms, their volumes, and the WAV reader.
// Without a sound device every entry point returns at once and the game plays silently.
#pragma once

#include <cstdint>

#include "platform/plat_sound.h"

// Sound ids: effect slot n plays row n - 1 of the name tables; 0 is "none", and ids without a
// name below are rows of "null.wav".
enum sound_id : int32_t {
  SOUND_NONE = 0,
  SOUND_PANEL1 = 1,
  SOUND_PANEL3 = 2,
  SOUND_ICON1 = 3,
  SOUND_BUILD1 = 4,
  SOUND_EXPLOD1 = 5,
  SOUND_FANFARE = 6,
  SOUND_FANFARE2 = 7,
  SOUND_ARROW = 10,
  SOUND_ARROW_HIT = 11,
  SOUND_AXE = 12,
  SOUND_BALLISTA = 13,
  SOUND_BALLISTA_HIT_GROUND = 14,
  SOUND_BALLISTA_HIT_PERSON = 15,
  SOUND_CLUB = 16,
  SOUND_CAMEL1 = 17,
  SOUND_ELEPHANT = 18,
  SOUND_ELEPHANT_HIT = 19,
  SOUND_ELEPHANT_DIE = 20,
  SOUND_HORSE = 21,
  SOUND_HORSE2 = 22,
  SOUND_HORSE_MOV = 23,
  SOUND_JAVELIN = 24,
  SOUND_LION_ATTACK = 25,
  SOUND_LION_DIE = 26,
  SOUND_MARCHING = 27,
  SOUND_HOUSE_SLUM1 = 30,
  SOUND_HOUSE_POOR1 = 34,
  SOUND_HOUSE_MID1 = 38,
  SOUND_HOUSE_GOOD1 = 42,
  SOUND_HOUSE_POSH1 = 46,
  SOUND_AMPITHEATRE = 50,
  SOUND_THEATRE = 51,
  SOUND_HIPPODROME = 52,
  SOUND_COLLOSEUM = 53,
  SOUND_GLAD_PIT = 54,
  SOUND_LION_PIT = 55,
  SOUND_ART_PIT = 56,
  SOUND_CHAR_PIT = 57,
  SOUND_GARDENS1 = 58,
  SOUND_CLINIC = 62,
  SOUND_HOSPITAL = 63,
  SOUND_BATHS = 64,
  SOUND_BARBER = 65,
  SOUND_SCHOOL = 66,
  SOUND_ACADEMY = 67,
  SOUND_LIBRARY = 68,
  SOUND_PREFECTURE = 69,
  SOUND_FORT1 = 70,
  SOUND_TOWER1 = 74,
  SOUND_TEMP_FARM = 78,
  SOUND_TEMP_SHIP = 79,
  SOUND_TEMP_COMM = 80,
  SOUND_TEMP_WAR = 81,
  SOUND_TEMP_LOVE = 82,
  SOUND_MARKET1 = 83,
  SOUND_GRANARY1 = 87,
  SOUND_WAREHOUSE1 = 89,
  SOUND_SHIPYARD1 = 91,
  SOUND_DOCK1 = 93,
  SOUND_WHARF1 = 95,
  SOUND_PALACE = 97,
  SOUND_ENG_POST = 98,
  SOUND_SENATE = 99,
  SOUND_FORUM = 100,
  SOUND_RESEVOIR = 101,
  SOUND_FOUNTAIN1 = 102,
  SOUND_WELL1 = 106,
  SOUND_MIL_ACAD = 110,
  SOUND_ORACLE = 111,
  SOUND_BURNING_RUIN = 112,
  SOUND_WHEAT_FARM = 113,
  SOUND_VEG_FARM = 114,
  SOUND_FIGS_FARM = 115,
  SOUND_OLIVES_FARM = 116,
  SOUND_VINES_FARM = 117,
  SOUND_MEAT_FARM = 118,
  SOUND_QUARRY = 119,
  SOUND_MINE = 120,
  SOUND_LUMBER_MILL = 121,
  SOUND_CLAY_PIT = 122,
  SOUND_WINE_WORKSHOP = 123,
  SOUND_OIL_WORKSHOP = 124,
  SOUND_WEAP_WORKSHOP = 125,
  SOUND_FURN_WORKSHOP = 126,
  SOUND_POTT_WORKSHOP = 127,
  SOUND_EMPTY_LAND1 = 128,
  SOUND_RIVER = 132,
  SOUND_MISSION = 133,
  SOUND_SWORD = 140,
  SOUND_SWORD_SWING = 141,
  SOUND_SWORD_LIGHT = 142,
  SOUND_SPEAR_ATTACK = 143,
  SOUND_WOLF_ATTACK = 144,
  SOUND_WOLF_DIE = 145,
  SOUND_DIE1 = 146,
  SOUND_DIE2 = 147,
  SOUND_DIE4 = 148,
  SOUND_DIE10 = 149,
  SOUND_DIE3 = 150,
  SOUND_DIE5 = 151,
  SOUND_DIE8 = 152,
  SOUND_DIE9 = 153,
  SOUND_SHEEP_DIE = 154,
  SOUND_ZEBRA_DIE = 155,
  SOUND_WOLF_HOWL = 156,
  SOUND_FIRE_SPLASH = 157,
  SOUND_FORMATION_SHIELD = 158,
};

constexpr int SOUND_EFFECT_ROWS = 158;      // rows of the effect name tables
constexpr int SOUND_EFFECT_SLOTS = 160;     // effect slots 1..160 (slot 0 never used)
constexpr int SOUND_EFFECT_NAME_SIZE = 32;  // bytes per name
constexpr const char* SOUND_NULL_NAME = "null.wav"; // a row without a sound
// Effect slot n plays row n - 1.
extern const char sound_effect_names[SOUND_EFFECT_ROWS][SOUND_EFFECT_NAME_SIZE];
// The same with the building, house and landscape ambiences and some battle sounds left out
// (for 23 MB of memory or less); it names 36 files.
extern const char sound_effect_names_low[SOUND_EFFECT_ROWS][SOUND_EFFECT_NAME_SIZE];

constexpr int32_t STREAM_MUSIC = 0;  // streamed channel of the music
constexpr int32_t STREAM_SPEECH = 1; // streamed channel of speech, narrations and calls
constexpr int STREAM_CHANNEL_COUNT = 2;
constexpr int32_t SOUND_PAN_LEFT = 0;  // sndPlayEffectPanned: hard left
constexpr int32_t SOUND_PAN_RIGHT = 4; // hard right; any other value is centred

// ---- snd.cpp ----

// Opens the sound device at the priority level with its primary buffer in 22,050 Hz, 8-bit
// stereo. 1 when sound stands (also when it stood already), else 0 with a log line: the game
// then plays silently.
int sndInit();
// 1 while the sound device stands (the video player plays its sound tracks on it).
int sndDeviceReady();
// Stops both channels, frees the effects, releases the device and logs the two stop counters.
// Always 1; nothing without sound.
int sndShutdown();
// Frees every effect slot, then loads row i of the table (up to count, at most 160 rows) into
// slot i + 1, skipping "null.wav" rows; a file missing everywhere leaves its slot empty (one
// log line). 1, or 0 when a buffer cannot be made (the rows after it stay unloaded). Then
// sets slots 1..30 to the effects volume and 31..150 to the city sounds volume.
int sndLoadEffects(const char (*names)[SOUND_EFFECT_NAME_SIZE], int32_t count);
// Plays effect id once unless it is playing already; interface sounds (the effects switch).
// 1 when it started.
int sndPlayEffect(int32_t id);
// The same for city sounds (the city sounds switch), panned SOUND_PAN_LEFT, SOUND_PAN_RIGHT or
// centred. 1 when it started.
int sndPlayEffectPanned(int32_t id, int32_t pan);
// Stops effect id and plays it again from its start (the effects switch). 1 when it started.
int sndRestartEffect(int32_t id);
// 1 when slot id holds a sound.
int sndEffectLoaded(int32_t id);
void sndFreeEffect(int32_t id);
// Volume of streamed channel 0 or 1 (when its buffer exists), and of the loaded effect slots
// first..last, from a percentage 0..100: 0 is silent, else 70 + 30 x percent / 100 percent of
// the range down to -100 dB (100 gives full volume, 50 gives -15 dB).
void sndSetStreamVolume(int32_t percent, int32_t channel);
void sndSetEffectsVolume(int32_t percent, int32_t first, int32_t last);
// The device result as the small number the failure log lines show: 1..14, 0 for others.
int32_t sndErrorNumber(plat_result result);

// ---- snd_stream.cpp ----

// Streams the WAV file on channel 0 (music) or 1 (speech), once or looping, stopping what
// the channel played. 0 started (or sound off, or that channel switched off), 1 the file
// cannot be set up ("ERR:Cannot setup stream "), 2 it cannot be started ("ERR:Cannot start
// stream "). Main thread only.
int sndStreamStart(const char* file, int32_t channel, int32_t loop);
// Stops the channel: waits until the timer callback has left it, kills its timer, stops its
// buffer and closes its file. Nothing when it does not stream. Main thread only.
void sndStreamStop(int32_t channel);

// ---- snd_wav.cpp: the WAV reader ----
// Files are RIFF "WAVE" files with a "fmt " chunk and a "data" chunk; every chunk must lie
// inside its parent and the file. The format record is allocated here (with its extra bytes
// after it) and freed by sndWavClose, or by the caller with std::free after sndWavLoad.

// Opens the file (by the working directory, then once in the CD root) and reads its format.
// 0, or 1 cannot be opened, 2 no RIFF chunk, 3 not "RIFF" with form "WAVE", 4 no "fmt "
// chunk, 5 a "fmt " chunk under 16 bytes, 6 its 16 bytes cannot be read, 7 no count of extra
// bytes, 8 no memory, 9 the extra bytes cannot be read or overrun the chunk, 10 the chunk
// cannot be left, 11 a PCM format whose values disagree. On failure nothing stays open.
int sndWavOpen(const char* name, plat_mmio** file, plat_wave_format** format, plat_mmio_chunk* riff);
// Finds the "data" chunk inside the RIFF chunk and leaves the file at its start; the chunk's
// size then counts down what sndWavRead has not read. 0, or nonzero with the log line
// "ERR:WAV start read data.".
int sndWavStartData(plat_mmio* file, plat_mmio_chunk* data, const plat_mmio_chunk* riff);
// Reads min(count, bytes left in the data chunk) bytes into dst and lowers the chunk's
// remaining size by that. 0 with the bytes in *got, or 2 the read failed, 3 the file ended
// early, with *got 0.
int sndWavRead(plat_mmio* file, uint32_t count, uint8_t* dst, plat_mmio_chunk* data, uint32_t* got);
// Frees the format and closes the file; both pointers become null.
void sndWavClose(plat_mmio** file, plat_wave_format** format);
// Reads the whole sound: 0 with the data's size, its format and the data (the caller frees
// both with std::free), or 1 the file cannot be opened, 2 it has no data chunk of at least 4
// bytes and one block, 3 no memory, 4 the data cannot be read, 5 it is not PCM. On failure
// nothing is kept.
int sndWavLoad(const char* name, uint32_t* size, plat_wave_format** format, uint8_t** data);
