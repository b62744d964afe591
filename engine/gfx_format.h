// gfx_format.h: the image files on disk: index header, bitmap names, the 64-byte image record,
// pixel layouts of the image data, buffer regions and file names; shared by loader and data kit.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

static_assert(std::endian::native == std::endian::little, "image files are read and written whole");

// ============================================================================
// Bounds
// ============================================================================

constexpr int IMAGE_COUNT = 10000;        // records of an index; image 0 is reserved as "none"
constexpr int IMAGE_GROUP_COUNT = 300;    // image_groups entries
constexpr int IMAGE_BITMAP_COUNT = 100;   // bitmap name records
constexpr int IMAGE_BITMAP_NAME_MAX = 200; // bytes of one bitmap record, name NUL-terminated
constexpr int ENEMY_IMAGE_COUNT = 801;    // enemy_images records; 0 reserved, 1..800 used

constexpr int32_t IMAGE_DATA_START = 4;   // image data begins at byte 4 of a data file

// ============================================================================
// The image index file (".sg2"), 660,680 bytes
// ============================================================================

struct image_index_header {
  uint8_t reserved_00[32];                    // +0x00
  int32_t data_length;                        // +0x20 expected length of the main data file
  uint8_t reserved_24[44];                    // +0x24
  uint16_t image_groups[IMAGE_GROUP_COUNT];   // +0x50 first image number of each group
};
static_assert(sizeof(image_index_header) == 680);
static_assert(offsetof(image_index_header, data_length) == 0x20);
static_assert(offsetof(image_index_header, image_groups) == 0x50);

struct image_bitmap {
  char name[IMAGE_BITMAP_NAME_MAX];           // +0x00 source picture name with extension; rest reserved
};
static_assert(sizeof(image_bitmap) == 200);

enum image_type : uint8_t {
  IMAGE_TYPE_PLAIN = 0,       // plain keyed pixels, or run-length coded when is_rle
  IMAGE_TYPE_DOT = 2,         // small opaque image; whole: two pixels and one below
  IMAGE_TYPE_BLOCK16 = 10,    // opaque 16x16 block
  IMAGE_TYPE_BLOCK24 = 12,    // opaque 24x24 block
  IMAGE_TYPE_BLOCK32 = 13,    // opaque 32x32 block
  IMAGE_TYPE_MONO = 20,       // run-length shape drawn in draw_colour (font glyphs)
  IMAGE_TYPE_ISOMETRIC = 30,  // diamond footprint of 1..5 tiles, optionally a run-length top
};

// One image, the same in the main index and the enemy indexes.
struct image {
  int32_t data_offset;        // +0x00 in memory: byte offset in its buffer region; external:
                              //       offset in its own file + 1; 0 or less: no pixels
  int32_t data_length;        // +0x04 bytes of pixel data
  int32_t footprint_length;   // +0x08 bytes of the footprint part of an isometric image with a top
  uint8_t reserved_0c[8];     // +0x0c
  int16_t width;              // +0x14 pixels; footprints are 58, 118, 178, 238 or 298 wide
  int16_t height;             // +0x16 rows
  uint8_t reserved_18[6];     // +0x18
  int16_t anim_frames;        // +0x1e animation frames that follow the image
  uint8_t reserved_20[2];     // +0x20
  int16_t anim_offset_x;      // +0x22 position of the frames relative to the base image
  int16_t anim_offset_y;      // +0x24
  uint8_t reserved_26[10];    // +0x26
  uint8_t anim_reverse;       // +0x30 the animation runs forward and back
  uint8_t reserved_31;        // +0x31
  uint8_t type;               // +0x32 image_type
  uint8_t is_rle;             // +0x33 the pixel data is run-length coded
  uint8_t is_external;        // +0x34 the pixels live in a file named after the bitmap
  uint8_t has_top;            // +0x35 isometric image with a run-length part above its footprint
  uint8_t reserved_36[2];     // +0x36
  uint8_t bitmap;             // +0x38 index 0..99 of its image_bitmap
  uint8_t reserved_39;        // +0x39
  uint8_t anim_speed;         // +0x3a animation timer index, 0 not animated
  uint8_t reserved_3b;        // +0x3b
  uint8_t anim_frame;         // +0x3c current frame (kept at run time by the empire map)
  uint8_t reserved_3d[3];     // +0x3d
};
static_assert(sizeof(image) == 64);
static_assert(offsetof(image, data_offset) == 0x00);
static_assert(offsetof(image, data_length) == 0x04);
static_assert(offsetof(image, footprint_length) == 0x08);
static_assert(offsetof(image, width) == 0x14);
static_assert(offsetof(image, height) == 0x16);
static_assert(offsetof(image, anim_frames) == 0x1e);
static_assert(offsetof(image, anim_offset_x) == 0x22);
static_assert(offsetof(image, anim_offset_y) == 0x24);
static_assert(offsetof(image, anim_reverse) == 0x30);
static_assert(offsetof(image, type) == 0x32);
static_assert(offsetof(image, is_rle) == 0x33);
static_assert(offsetof(image, is_external) == 0x34);
static_assert(offsetof(image, has_top) == 0x35);
static_assert(offsetof(image, bitmap) == 0x38);
static_assert(offsetof(image, anim_speed) == 0x3a);
static_assert(offsetof(image, anim_frame) == 0x3c);

struct image_index_file {
  image_index_header header;                 // +0
  image_bitmap bitmaps[IMAGE_BITMAP_COUNT];  // +680
  image images[IMAGE_COUNT];                 // +20,680; record 0 is never used
};
static_assert(sizeof(image_index_file) == 660680);
static_assert(offsetof(image_index_file, bitmaps) == 680);
static_assert(offsetof(image_index_file, images) == 20680);

constexpr size_t IMAGE_INDEX_BYTES = sizeof(image_index_file);
constexpr size_t IMAGE_RECORDS_OFFSET = offsetof(image_index_file, images);
constexpr size_t ENEMY_INDEX_BYTES = ENEMY_IMAGE_COUNT * sizeof(image); // 51,264 bytes read

// ============================================================================
// Pixel data
// ============================================================================
// Pixels are 16-bit little-endian 5-5-5 values (red 14..10, green 9..5, blue 4..0) in the files.

constexpr uint16_t GFX_KEY = 0xF81F; // transparent pixel of plain images, in both layouts

// Run-length rows: codes whose pixel counts sum exactly to the image width.
constexpr uint8_t RLE_SKIP = 0xFF;   // followed by a count byte n: n transparent pixels
constexpr int RLE_LITERAL_MAX = 16;  // a code c of 1..16 is followed by c pixels

// Isometric tiles: 30 rows of a 58-pixel diamond, packed without gaps.
constexpr int ISO_TILE_WIDTH = 58;
constexpr int ISO_TILE_HEIGHT = 30;
constexpr int ISO_HALF_ROWS = 15;
constexpr int ISO_TILE_PIXELS = 900;
constexpr int ISO_TILE_BYTES = 1800;
constexpr int ISO_LEFT_PART_END = 28;   // the left part is columns 0..27
constexpr int ISO_RIGHT_PART_START = 30; // the right part is columns 30..57

// Pixels in row r (0..29) of a tile and its first column.
constexpr int isoRowPixels(int r) { return r < ISO_HALF_ROWS ? 4 * r + 2 : 4 * (29 - r) + 2; }
constexpr int isoRowFirstColumn(int r) { return r < ISO_HALF_ROWS ? 28 - 2 * r : 2 * (r - 15); }
// Width of a footprint of k x k tiles (k = 1..5), and k for a width (0 when none).
constexpr int isoFootprintWidth(int k) { return 60 * k - 2; }
constexpr int isoFootprintTiles(int width) {
  return width == 58 ? 1 : width == 118 ? 2 : width == 178 ? 3 : width == 238 ? 4 : width == 298 ? 5 : 0;
}
// Position of tile i of diamond row r of a k x k footprint relative to the footprint's top tile
// box; the tiles are stored row by row from the top, each row from left to right.
constexpr int isoRowTiles(int k, int r) { return (r < 2 * k - 2 - r ? r : 2 * k - 2 - r) + 1; }
constexpr int isoTileX(int k, int r, int i) { return -30 * (isoRowTiles(k, r) - 1) + 60 * i; }
constexpr int isoTileY(int r) { return 15 * r; }

// ============================================================================
// The graphics buffer and its regions
// ============================================================================

constexpr size_t GRAPHICS_BUFFER_BYTES = 17000000;
constexpr size_t GFX_CLIMATE_REGION = 0;          // the current climate's data file
constexpr size_t GFX_CLIMATE_REGION_BYTES = 12100000;
constexpr size_t GFX_ENEMY_REGION = 12100000;     // the current enemy set's data file
constexpr size_t GFX_ENEMY_REGION_BYTES = 900000;
constexpr size_t GFX_EMPIRE_REGION = 13000000;    // "The_empire.555"
constexpr size_t GFX_EMPIRE_REGION_BYTES = 4000000;

constexpr int EMPIRE_PICTURE_WIDTH = 2000;
constexpr int EMPIRE_PICTURE_HEIGHT = 1000;

// ============================================================================
// Image groups the engine itself names
// ============================================================================

constexpr int IMAGE_GROUP_FONTS = 16;        // the ten image fonts, 134 glyphs each
constexpr int IMAGE_FONT_GLYPHS = 134;
constexpr int IMAGE_FONT_COUNT = 10;
constexpr int IMAGE_GROUP_EMPIRE = 47;       // first image: the 2000x1000 empire picture
constexpr int IMAGE_GROUP_LOADING = 251;     // the four loading pictures

// ============================================================================
// File names
// ============================================================================

constexpr int GFX_FILE_NAME_MAX = 40;
constexpr int CLIMATE_COUNT = 3;
constexpr int ENEMY_SET_COUNT = 20;

// Entries 1..3 for climates 0..2; entry 0 is not read.
inline constexpr char index_file_names[4][GFX_FILE_NAME_MAX] = {"qz.sg2", "qz.sg2", "qz_north.sg2",
                                                                "qz_south.sg2"};
// The row shared by 5-5-5 and 5-6-5 displays: the empire picture, then climates 0..2.
inline constexpr char graphics_file_names[4][GFX_FILE_NAME_MAX] = {"The_empire.555", "qz.555",
                                                                   "qz_north.555", "qz_south.555"};
inline constexpr char enemy_graphics_names[ENEMY_SET_COUNT][GFX_FILE_NAME_MAX] = {
    "goths.555",      // 0
    "etruscan.555",   // 1
    "etruscan.555",   // 2
    "carthage.555",   // 3
    "greek.555",      // 4
    "greek.555",      // 5
    "egyptians.555",  // 6
    "persians.555",   // 7
    "phoenician.555", // 8
    "celts.555",      // 9
    "celts.555",      // 10
    "celts.555",      // 11
    "gaul.555",       // 12
    "gaul.555",       // 13
    "goths.555",      // 14
    "goths.555",      // 15
    "goths.555",      // 16
    "phoenician.555", // 17
    "north african.555", // 18
    "phoenician.555", // 19
};
inline constexpr char enemy_index_names[ENEMY_SET_COUNT][GFX_FILE_NAME_MAX] = {
    "goths.sg2",      "etruscan.sg2",   "etruscan.sg2", "carthage.sg2",   "greek.sg2",
    "greek.sg2",      "egyptians.sg2",  "persians.sg2", "phoenician.sg2", "celts.sg2",
    "celts.sg2",      "celts.sg2",      "gaul.sg2",     "gaul.sg2",       "goths.sg2",
    "goths.sg2",      "goths.sg2",      "phoenician.sg2", "north african.sg2", "phoenician.sg2",
};
static_assert(std::size(enemy_graphics_names) == ENEMY_SET_COUNT);
static_assert(std::size(enemy_index_names) == ENEMY_SET_COUNT);

// Extensions of external picture files by pixel_format.
inline constexpr char pixel_format_extensions[4][4] = {"555", "556", "565", "655"};
