// save.h: saved games ("*.sav", "last.sav", the rank start saves and the games inside the career
// mission packs): the fixed ordered list of raw and compressed blocks; and map files ("*.map"):
// the twelve raw blocks of the terrain grids, the random registers, the camera and the editable
// scenario.
#pragma once

#include "sim/scn.h"
#include "sim/sim.h"

#include <cstddef>
#include <cstdint>

constexpr int SAVE_GRID_CELLS = 162 * 162;
constexpr int SAVE_MAP_BLOCKS = 12;
constexpr int SAVE_MAP_FILE_SIZE = 211692;
constexpr int SAVE_IMAGE_LIMIT = 10000;       // image numbers a map tile may hold: 0..9999
constexpr int SAVE_CAMERA_COLUMNS = 165;      // the view grid's columns and half-tile rows
constexpr int SAVE_CAMERA_ROWS = 325;

// ============================================================================
// Map files
// ============================================================================

// A map file as it lies on disk: the twelve blocks back to back, little-endian.
#pragma pack(push, 1)
struct save_map_image {
  int16_t image_id[SAVE_GRID_CELLS];  // +0x00000 map_image_id
  uint8_t edge[SAVE_GRID_CELLS];      // +0x0cd08 map_edge
  uint16_t terrain[SAVE_GRID_CELLS];  // +0x1338c map_terrain
  uint8_t bitfields[SAVE_GRID_CELLS]; // +0x20094 map_bitfields
  uint8_t random[SAVE_GRID_CELLS];    // +0x26718 map_random
  uint8_t elevation[SAVE_GRID_CELLS]; // +0x2cd9c map_elevation
  uint32_t random_a;                  // +0x33420
  uint32_t random_b;                  // +0x33424
  int32_t camera_x;                   // +0x33428 map_view.camera_x
  int32_t camera_y;                   // +0x3342c map_view.camera_y
  scenario scn;                       // +0x33430 scenario_edit
  int32_t reserved;                   // +0x33ae8
};
#pragma pack(pop)
static_assert(sizeof(save_map_image) == SAVE_MAP_FILE_SIZE);
static_assert(offsetof(save_map_image, edge) == 52488);
static_assert(offsetof(save_map_image, terrain) == 78732);
static_assert(offsetof(save_map_image, bitfields) == 131220);
static_assert(offsetof(save_map_image, random) == 157464);
static_assert(offsetof(save_map_image, elevation) == 183708);
static_assert(offsetof(save_map_image, random_a) == 209952);
static_assert(offsetof(save_map_image, camera_y) == 209964);
static_assert(offsetof(save_map_image, scn) == 209968);
static_assert(offsetof(save_map_image, reserved) == 211688);

// One block of a map file: where it lives in the game and where in the file.
struct save_map_block {
  const char* name;
  void* live;      // the game's global
  size_t offset;   // in save_map_image
  size_t length;
};
extern const save_map_block save_map_blocks[SAVE_MAP_BLOCKS]; // in file order

extern int32_t map_file_reserved; // the reserved last value of the map file last read

// Before a map file is written: the first native hut, meeting place and crops images go into
// scenario_edit (their image groups come from the image index).
extern const sim_step save_store_image_bases_step;

// ---- save_map.cpp ----

// Writes the map file: the image bases into scenario_edit, then the twelve blocks, through a
// temporary name so a failed write keeps the previous file. 0, or 1 when it cannot be written.
int saveWriteMap(const char* name);
// Reads the map file into the grids, the random registers, the camera and scenario_edit, then
// loads the scenario's empire. 0, or 1 when the file cannot be read or fails a check (one log
// line; nothing is changed).
int saveReadMap(const char* name);

// Reads and checks a map file into image without touching the game. 1 when it can be used; 0
// after one log line saying why.
int saveLoadMapImage(const char* name, save_map_image* image);
// Puts a checked image into the game's globals (the grids, registers, camera, scenario_edit).
void saveApplyMapImage(const save_map_image* image);
// Gathers the game's blocks into an image as saveWriteMap writes them.
void saveGatherMapImage(save_map_image* image);

// ============================================================================
// Saved games
// ============================================================================

constexpr int32_t SAVE_VERSION = 102;          // written in row 1; reading does not look at it
constexpr int SAVE_GAME_BLOCKS = 299;          // rows of the saved game's table
constexpr uint32_t SAVE_RAW_MARKER = 0x80000000u; // a compressed row stored raw
constexpr int32_t SAVE_BLOCK_MAX = 600000;     // longest block the compressed rows handle
constexpr int SAVE_NAME_BLOCK_SIZE = 64;       // row 25: bytes 32..63 carry the player's name
constexpr int SAVE_NAME_OFFSET = 32;
constexpr int SAVE_MAP_NAME_SIZE = 65;         // row 224: the map name field's buffer
constexpr int SAVE_RANK_NAMES = 12;
constexpr int SAVE_MISSION_PACKS = 5;
constexpr int SAVE_CAREER_MISSIONS = 22;       // mission ids 0..21: the packs' offset tables

// One row of the saved game's table: a global array, record or value of the simulation.
struct save_block {
  const char* name; // the global's name
  void* data;       // the global
  uint32_t length;  // bytes
  uint8_t compressed;
};
extern const save_block save_game_blocks[SAVE_GAME_BLOCKS]; // in file order

// The raw bytes of all rows together, and the longest file a saved game can be: every
// compressed row stored raw after its 4-byte word.
size_t saveGameRawBytes();
size_t saveGameMaxFileBytes();

// Blocks of the table whose owners are not built yet: the save module keeps their bytes, so a
// saved game holds them as the file lays them out. A new game clears them (saveClearHeld).
struct save_held_blocks {
  int32_t debug_panel_counter;
  int32_t population_graph_layout; // 0..5
  int32_t reserved_74;
  int32_t empire_selected_object;
  uint8_t building_list[1000];     // the list of the well coverage, the walker pass and the natives
  int32_t reserved_194, reserved_197;
  int32_t building_counter_222;    // a building counter the calendar reset clears
  int32_t reserved_tail[69];
};
extern save_held_blocks save_held;

extern int32_t save_version;     // row 1: SAVE_VERSION, or what the file last read held
extern uint8_t game_loaded;      // 0 while a saved game is being read, 1 after
extern uint8_t save_name_block[SAVE_NAME_BLOCK_SIZE]; // row 25
extern char save_map_name[SAVE_MAP_NAME_SIZE];        // row 224, staged from the map name field
extern const char* const rank_save_names[SAVE_RANK_NAMES];    // by career rank
extern const char* const mission_pack_names[SAVE_MISSION_PACKS];

// ---- save_blocks.cpp ----

// New game: zeroes the held blocks (their owners would reset them).
void saveClearHeld();
// The player's name into bytes 32..63 of the name block (at most 31 characters, terminated).
void saveCopyPlayerName();
// Copies the live values that a row stages (the map name field) into their row's bytes.
void saveStageRows();

// ---- save_game.cpp ----

// Packs length bytes into dst, at most capacity packed bytes. The packed length, or 0 when it
// failed or would not fit (logged as the compression library reports it).
int32_t saveCompress(const void* src, int32_t length, void* dst, int32_t capacity);
// Unpacks a packed block into exactly length bytes. 1, or 0 with the reason in *why.
int saveDecompress(const void* src, int32_t packed_length, void* dst, int32_t length, const char** why);

// The whole saved game of the running state in memory: into the module's file buffer, which
// stays valid until the next save or load. Sets save_version and the name block first. 1, with
// the bytes and their count; 0 only when the table does not fit its buffer.
int saveWriteGameToMemory(const uint8_t** data, size_t* size);
// Writes the saved game through a temporary name beside it, so a failed write keeps the
// previous file. 0, or 1 when the file cannot be written.
int saveWriteGame(const char* name);
// Reads a saved game. Every block is read and checked in a scratch copy first; a missing,
// truncated, oversized or damaged file gets one log line and leaves the running game as it
// was. On success the blocks replace the game, the music stops, the derived state is rebuilt
// (saveAfterLoad), the storage settings are relinked and the player's name comes back from
// the name block. 0, or 1 when it cannot be loaded.
int saveReadGame(const char* name);
// The same from a saved game in memory: allow_trailing lets bytes follow the last block (a game
// inside a mission pack). what names the source in the log line. 1 when loaded, 0 refused.
int saveLoadGameFromMemory(const uint8_t* data, size_t size, int allow_trailing, const char* what);
// Rebuilds everything a saved game does not store (also after a career mission), changing no
// stored value and taking no action of a tick: a game loaded and saved again is the same file.
void saveAfterLoad();
// Loads mission career_mission_id from pack 0..4: 1 when loaded; 0 when the pack cannot be
// read, holds no entry for the mission, or its game is damaged or another mission's (nothing is
// changed; a damaged or wrong game is logged).
int saveLoadCareerMission(int32_t pack);
// After a tick: writes the rank's start save once per mission, never over an existing file.
void saveRankStart();
// Month end with the monthly autosave on: writes "last.sav".
void saveAutosave();
// Removes the saved game, lists "*.sav" again and puts the file dialog's list at its top. 0, or 1
// when it cannot be removed.
int saveDeleteGame(const char* name);
