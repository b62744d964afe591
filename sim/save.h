// save.h: saved games, and map files ("*.map"): the twelve raw blocks of the terrain grids, the
// random registers, the camera and the editable scenario.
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

// ---- save.cpp ----
void saveRankStart(); // writes the rank's start save once per mission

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

// ---- save.cpp ----

// After a tick: writes the rank's start save once per mission.
void saveRankStart();
