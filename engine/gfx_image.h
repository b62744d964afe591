// gfx_image.h: the image table and its files: the climate's index and data, the enemy sets, the
// empire picture, the graphics buffer, loading at start-up and the 5-6-5 conversion.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/gfx_format.h"

// ============================================================================
// Image records (gfx_image.cpp)
// ============================================================================

// The current climate's index, read whole. Replaced only by a load that passed its checks.
extern image_index_file image_index;
// Images 1..9999 of the current climate; image 0 is reserved as "none". After a load every
// image's data_offset is its byte offset in graphics_buffer (externals keep their file offset + 1).
inline image (&images)[IMAGE_COUNT] = image_index.images;
// First image number of each of the 300 groups: callers draw image_groups[g] + offset.
inline uint16_t (&image_groups)[IMAGE_GROUP_COUNT] = image_index.header.image_groups;
constexpr int GFX_IMAGE_GROUPS = IMAGE_GROUP_COUNT; // the same bound under the name callers use
// Source picture names; an external image's file is its bitmap's name with the display's extension.
inline image_bitmap (&image_bitmaps)[IMAGE_BITMAP_COUNT] = image_index.bitmaps;

// The loaded enemy set: records 1..800 (0 unused), data offsets relative to the enemy region.
extern image enemy_images[ENEMY_IMAGE_COUNT];

// 17,000,000 bytes from start-up to exit: the climate's data at 0, the enemy set's at
// 12,100,000 and the empire picture at 13,000,000 (GFX_*_REGION). Null until allocated.
extern uint8_t* graphics_buffer;

extern int32_t climate_current;   // 0..2, the climate whose data is loaded; -1 before the first
extern int32_t enemy_set_current; // 0..19, the enemy set loaded last; -1 before the first

// ============================================================================
// Loading (gfx_image.cpp)
// ============================================================================

// Results of sysLoadGraphics.
enum gfx_load_result : int32_t {
  GFX_LOAD_OK = 0,
  GFX_LOAD_NO_MEMORY = 1,  // a buffer could not be allocated
  GFX_LOAD_NO_MAIN = 2,    // "qz.sg2" or "qz.555" missing or unusable, or enemy set 0 failed
  GFX_LOAD_NO_EMPIRE = 3,  // "The_empire.555" missing or unusable
};

// Start-up: the index "qz.sg2", the view state "qzmap.inf", both buffers, climate 0, the
// empire picture and enemy set 0, with a loading picture and text between the steps. Returns
// a gfx_load_result; its caller ends the program on anything but 0.
int32_t sysLoadGraphics();
// The index "qz.sg2" alone, read and checked as sysLoadGraphics reads it: image_groups and the
// image records take the game's own numbers, for the programs that run the game without
// drawing it. 1, or 0 when the file is missing or too short (logged).
int gfxLoadImageIndex();
// Switches to climate 0..2 unless it is current: 0 done or already current, 2 when a file is
// missing or fails its checks (a logged line says why; the loaded set stays).
int32_t gfxLoadClimate(int32_t climate);
// Loads enemy set 0..19 (also when it is the current one): 0 done, 2 the data file is missing
// or bad, 3 the index is missing or bad; on failure the loaded set stays.
int32_t gfxLoadEnemySet(int32_t set);

// Lay out the data offsets of the loaded images from byte 4 in image order and convert their
// pixels for a 5-6-5 display (the loads run them; the data must have passed its checks).
void gfxPrepareImages();
void gfxPrepareEnemyImages();

// 5-5-5 to 5-6-5 conversion in place of length bytes; nothing unless display_format is
// PIXEL_FORMAT_565. Plain data keeps GFX_KEY; run-length data converts its literal pixels.
void gfxConvertPlain565(uint8_t* data, int32_t length);
void gfxConvertRle565(uint8_t* data, int32_t length);

// Checks rows rows of run-length data of the given width inside length bytes: only the skip
// code 0xFF n and literals 1..16, each row summing exactly to the width. Returns the bytes the
// rows take, or -1 when they are invalid or do not fit.
int64_t gfxCheckRle(const uint8_t* data, size_t length, int32_t width, int32_t rows);

// Frees graphics_buffer (at exit).
void gfxFreeGraphicsBuffer();
