// save_map.cpp: writing and reading map files, with the checks a map file must pass.
#include "sim/save.h"

#include "engine/file.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "map/map.h"
#include "sim/emp.h"

#include <cstring>
#include <iterator>

// Moves the edited map between the live globals and a map file, through a save_map_image whose
// layout save_map_blocks describes. Writing puts the native image numbers into scenario_edit,
// gathers every block into the image and writes it whole. Reading fills an image, checks it in
// full and only then copies it over the globals. Loading and applying are separate calls, so
// scnInitGame can refuse a bad file before it resets the running game.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "map file blocks are copied whole");

int32_t map_file_reserved;

// Rows stand in file order without gaps: the offset comes from the image struct, the length from
// the live object, and saveMapBlocksContiguous compares the two. A new block needs a row here and
// a member at the same place in the struct.
const save_map_block save_map_blocks[SAVE_MAP_BLOCKS] = {
    {"map_image_id", map_image_id, offsetof(save_map_image, image_id), sizeof(map_image_id)},
    {"map_edge", map_edge, offsetof(save_map_image, edge), sizeof(map_edge)},
    {"map_terrain", map_terrain, offsetof(save_map_image, terrain), sizeof(map_terrain)},
    {"map_bitfields", map_bitfields, offsetof(save_map_image, bitfields), sizeof(map_bitfields)},
    {"map_random", map_random, offsetof(save_map_image, random), sizeof(map_random)},
    {"map_elevation", map_elevation, offsetof(save_map_image, elevation), sizeof(map_elevation)},
    {"random_a", &random_a, offsetof(save_map_image, random_a), sizeof(random_a)},
    {"random_b", &random_b, offsetof(save_map_image, random_b), sizeof(random_b)},
    {"camera_x", &map_view.camera_x, offsetof(save_map_image, camera_x), sizeof(map_view.camera_x)},
    {"camera_y", &map_view.camera_y, offsetof(save_map_image, camera_y), sizeof(map_view.camera_y)},
    {"scenario_edit", &scenario_edit, offsetof(save_map_image, scn), sizeof(scenario_edit)},
    {"reserved", &map_file_reserved, offsetof(save_map_image, reserved), sizeof(map_file_reserved)},
};
static_assert(std::size(save_map_blocks) == SAVE_MAP_BLOCKS);

// scenario_edit is itself one of the blocks, so this must run before saveGatherMapImage or the
// file gets the old numbers.
static void saveStoreImageBases() {
  scenario_edit.image_bases[0] = image_groups[183];     // the first native hut
  scenario_edit.image_bases[1] = image_groups[183] + 2; // the meeting place
  scenario_edit.image_bases[2] = image_groups[100];     // the first native crops
}

const sim_step save_store_image_bases_step = {"saveStoreImageBases", saveStoreImageBases};

// Each block starts where the one before it ends, and the last ends at the file's end.
static int saveMapBlocksContiguous() {
  size_t offset = 0;
  for (const save_map_block& b : save_map_blocks) {
    // offset is the sum of the lengths so far, so a gap and an overlap both fail here.
    if (b.offset != offset) {
      logWrite("ERR:Map block out of place ", b.name, (int32_t)b.offset + 1);
      return 0;
    }
    offset += b.length;
  }
  return offset == SAVE_MAP_FILE_SIZE;
}

void saveGatherMapImage(save_map_image* image) {
  uint8_t* out = reinterpret_cast<uint8_t*>(image);
  for (const save_map_block& b : save_map_blocks)
    std::memcpy(out + b.offset, b.live, b.length);
}

void saveApplyMapImage(const save_map_image* image) {
  const uint8_t* in = reinterpret_cast<const uint8_t*>(image);
  for (const save_map_block& b : save_map_blocks)
    std::memcpy(b.live, in + b.offset, b.length);
  // scnCheckRecord does not look at the texts, so a file's brief may fill its field without a NUL;
  // the live copy is ended here.
  scnTerminateTexts(&scenario_edit);
}

// Returns 0 on success and 1 on failure, as saveReadMap does; saveLoadMapImage returns the
// opposite.
int saveWriteMap(const char* name) {
  simRunStep(save_store_image_bases_step);
  static save_map_image image;
  if (!saveMapBlocksContiguous())
    return 1;
  saveGatherMapImage(&image);
  fileRestoreDir();
  if (!fileWriteAll(name, &image, sizeof(image))) {
    logWrite("ERR:Could not write map file ", name);
    return 1;
  }
  return 0;
}

// The grids' values that index tables: every tile's image number.
static int saveCheckMapGrids(const save_map_image* image, const char* name) {
  // Cells outside the playable block are checked too. The log counts from 1, so a fault in cell 0
  // shows as 1.
  for (int i = 0; i < SAVE_GRID_CELLS; i++) {
    if (image->image_id[i] < 0 || image->image_id[i] >= SAVE_IMAGE_LIMIT) {
      logWrite("ERR:Map file has a bad tile image ", name, i + 1);
      return 0;
    }
  }
  if (image->camera_x < 0 || image->camera_x >= SAVE_CAMERA_COLUMNS || image->camera_y < 0 ||
      image->camera_y >= SAVE_CAMERA_ROWS) {
    logWrite("ERR:Map file has a bad camera position ", name);
    return 0;
  }
  return 1;
}

// On failure the image may already hold the file's bytes, so a caller must not apply it after a 0.
int saveLoadMapImage(const char* name, save_map_image* image) {
  fileRestoreDir();
  int64_t size = fileSize(name);
  // An empty file that exists passes this test and is refused below for its size.
  if (size == 0 && !fileExists(name)) {
    logWrite("ERR:Map file not found ", name);
    return 0;
  }
  if (size != SAVE_MAP_FILE_SIZE) {
    logWrite("ERR:Map file has the wrong size ", name, size < 0 || size > INT32_MAX - 1 ? 0 : (int32_t)size + 1);
    return 0;
  }
  size_t got = 0;
  if (!fileReadAll(name, image, sizeof(*image), &got) || got != sizeof(*image)) {
    logWrite("ERR:Could not read map file ", name);
    return 0;
  }
  if (!saveMapBlocksContiguous())
    return 0;
  if (!saveCheckMapGrids(image, name))
    return 0;
  if (!scnCheckRecord(&image->scn))
    return 0;
  return 1;
}

int saveReadMap(const char* name) {
  static save_map_image image;
  if (!saveLoadMapImage(name, &image))
    return 1;
  saveApplyMapImage(&image);
  // Must follow the apply, which brings in the scenario_edit this reads.
  empire_index = scenario_edit.empire_index;
  empLoad(1);
  return 0;
}
