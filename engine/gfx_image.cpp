// gfx_image.cpp: the image index and data of the climates, the enemy sets and the empire
// picture: reading and checking, the start-up sequence, data offsets and the 5-6-5 conversion.
#include "engine/gfx_image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_local.h"
#include "engine/gfx_pending.h"
#include "engine/log.h"
#include "engine/sys_display.h"
#include "engine/sys_settings.h"

// Loads image indexes and pixel data, checks them, and keeps the live copies that drawing uses. A
// climate or enemy load reads its files into scratch records and a temporary heap block, walks
// them with checkImages, and copies them over the live tables and graphics_buffer when the walk
// passes, so a failed switch leaves the previous set in place. The prepare functions then walk the
// records again in the same order to assign offsets and convert pixels in place. graphics_buffer
// must exist before any data load, which sysLoadGraphics arranges at start-up.
image_index_file image_index;
image enemy_images[ENEMY_IMAGE_COUNT];
uint8_t* graphics_buffer = nullptr;
int32_t climate_current = -1;
int32_t enemy_set_current = -1;
int32_t gfx_main_data_ready = 0;
int32_t gfx_enemy_data_ready = 0;

// Shared by start-up and climate switches, so its contents last only until the next index read.
static image_index_file index_scratch;           // an index being read and checked
static image enemy_scratch[ENEMY_IMAGE_COUNT];   // enemy records being read and checked

// ============================================================================
// Checks
// ============================================================================

int64_t gfxCheckRle(const uint8_t* data, size_t length, int32_t width, int32_t rows) {
  // A zero width or zero rows reads nothing and gives 0. With width 5 and one row, the bytes FF 03
  // 02 plus four pixel bytes skip 3 columns, take 2 literal pixels and return 7.
  if (width < 0 || rows < 0)
    return -1;
  size_t pos = 0;
  for (int32_t r = 0; r < rows; r++) {
    int32_t col = 0;
    while (col < width) {
      // Also guarantees pos < length below, so the unsigned length - pos cannot wrap.
      if (pos >= length)
        return -1;
      const uint8_t code = data[pos];
      if (code == RLE_SKIP) {
        if (length - pos < 2)
          return -1;
        // A skip of 0 is accepted: the column stays, but pos still moves by 2, so the loop ends at
        // the latest when the data runs out.
        col += data[pos + 1];
        pos += 2;
      } else if (code >= 1 && code <= RLE_LITERAL_MAX) {
        // The code byte plus two bytes a pixel: a literal of 3 needs 7 bytes.
        const size_t need = 1 + 2 * (size_t)code;
        if (length - pos < need)
          return -1;
        col += code;
        pos += need;
      } else {
        return -1;
      }
      // A run may not spill into the next row; drawing relies on rows ending exactly at the width.
      if (col > width)
        return -1;
    }
  }
  return (int64_t)pos;
}

int gfxCheckImageData(const image& img, const uint8_t* data, size_t length, const char** why) {
  const int32_t w = img.width, h = img.height;
  if (w < 0 || h < 0) {
    *why = "negative size";
    return 0;
  }
  if (img.type == IMAGE_TYPE_ISOMETRIC) {
    // Without a top, all the data counts as footprint; with one, footprint_length marks where the
    // run-length part begins.
    size_t footprint = length;
    if (img.has_top) {
      if (img.footprint_length < 0 || (size_t)img.footprint_length > length) {
        *why = "footprint past its data";
        return 0;
      }
      footprint = (size_t)img.footprint_length;
    }
    const int k = isoFootprintTiles(w);
    if (k == 0)
      return 1; // such widths draw nothing
    // A footprint of k holds k * k packed tiles, so k = 2 needs four times ISO_TILE_BYTES.
    if ((size_t)k * k * ISO_TILE_BYTES > footprint) {
      *why = "footprint shorter than its tiles";
      return 0;
    }
    // The top has the rows left above the footprint: k = 2 and h = 50 give 50 - 30 - 1 = 19. With
    // zero or fewer rows there is no run-length data to check.
    const int32_t top_rows = h - 15 * k - 1;
    if (img.has_top && top_rows > 0 && gfxCheckRle(data + footprint, length - footprint, w, top_rows) < 0) {
      *why = "bad run-length top";
      return 0;
    }
    return 1;
  }
  if (img.is_rle) {
    if (img.type != IMAGE_TYPE_PLAIN && img.type != IMAGE_TYPE_MONO) {
      *why = "run-length flag on a kind drawn plain";
      return 0;
    }
    if (w > 0 && h > 0 && gfxCheckRle(data, length, w, h) < 0) {
      *why = "bad run-length data";
      return 0;
    }
    return 1;
  }
  if (img.type == IMAGE_TYPE_MONO) {
    *why = "mono image not run-length";
    return 0;
  }
  // 0 stands for a kind without a fixed size, which skips the square test.
  const int32_t block = img.type == IMAGE_TYPE_BLOCK16   ? 16
                        : img.type == IMAGE_TYPE_BLOCK24 ? 24
                        : img.type == IMAGE_TYPE_BLOCK32 ? 32
                                                         : 0;
  if (block && (w != block || h != block)) {
    *why = "block of the wrong size";
    return 0;
  }
  if (img.type == IMAGE_TYPE_DOT && (w < 2 || h < 2)) {
    *why = "dot smaller than 2x2";
    return 0;
  }
  // Widened to 64 bits before multiplying, since a large width times height would overflow 32 bits
  // and could seem to fit.
  if (2 * (uint64_t)w * (uint64_t)h > length) {
    *why = "pixels past its data";
    return 0;
  }
  return 1;
}

static void logImageFault(const char* what, const char* file, int32_t n, const char* why) {
  // snprintf cuts a long file name to fit and still terminates the text.
  char text[160];
  std::snprintf(text, sizeof text, "%s image %d: %s", file, (int)n, why);
  logWrite(what, text);
}

// Lays out the data of records first..last from byte 4 and checks each against the loaded
// bytes. main: every kind is checked; otherwise (an enemy set) only what its drawing reads.
static int checkImages(const image* records, int first, int last, const uint8_t* data, size_t loaded, bool main,
                       const char* file) {
  // Held in 64 bits so that adding a 32-bit length cannot wrap before it is compared with the
  // loaded size. The sum must advance exactly as in gfxPrepareImages and gfxPrepareEnemyImages, or
  // the bytes checked here are not the bytes later converted.
  int64_t running = IMAGE_DATA_START;
  for (int n = first; n <= last; n++) {
    const image& img = records[n];
    const char* why = nullptr;
    if (img.data_length < 0 || img.footprint_length < 0) {
      why = "negative length";
    } else if (img.is_external) {
      // External images take no space in this file, so a valid one leaves running unchanged.
      if (img.bitmap >= IMAGE_BITMAP_COUNT)
        why = "bitmap out of range";
      else
        continue;
    } else if (img.data_length > 0 && running + img.data_length > (int64_t)loaded) {
      // With 10 bytes loaded, a first image of 6 bytes fits after the 4-byte start and one of 7 is
      // rejected.
      why = "data past the end of the file";
    } else if (img.data_length > 0 || img.width > 0 || img.height > 0) {
      // The clamp matters for an image with a size but no data when the file is shorter than the
      // start offset: the pointer stays within the block and room is 0, so a kind that needs
      // pixels fails its check.
      const uint8_t* p = data + (running <= (int64_t)loaded ? running : (int64_t)loaded);
      const size_t room = running <= (int64_t)loaded ? (size_t)img.data_length : 0;
      if (main)
        gfxCheckImageData(img, p, room, &why);
      else if (img.type == IMAGE_TYPE_PLAIN && img.is_rle && img.width > 0 && img.height > 0 &&
               gfxCheckRle(p, room, img.width, img.height) < 0)
        why = "bad run-length data";
    }
    // One bad image rejects the whole file, and the log names the first one found.
    if (why) {
      logImageFault("ERR:Image data rejected: ", file, n, why);
      return 0;
    }
    running += img.data_length;
  }
  return 1;
}

// ============================================================================
// Files
// ============================================================================

// Reads an index whole into the scratch copy; 1 when it has the full length.
static int readIndex(const char* name, image_index_file* out) {
  size_t length = 0;
  if (!fileReadAll(name, out, sizeof(image_index_file), &length))
    return 0;
  if (length != sizeof(image_index_file)) {
    logWrite("ERR:Image index too short: ", name);
    return 0;
  }
  // Forces a terminator into each name, so a full field in the file cannot make string functions
  // run on into the next record.
  for (image_bitmap& b : out->bitmaps)
    b.name[IMAGE_BITMAP_NAME_MAX - 1] = 0;
  return 1;
}

// Reads a data file whole into fresh heap memory of at most capacity bytes; null when it cannot
// be read or is larger. The caller frees it.
static uint8_t* readData(const char* name, size_t capacity, size_t* length) {
  const int64_t size = fileSize(name);
  if (size > (int64_t)capacity) {
    logWrite("ERR:Image data larger than its buffer: ", name);
    return nullptr;
  }
  // At least one byte is requested because malloc(0) may return null, which would look like a lack
  // of memory.
  uint8_t* data = static_cast<uint8_t*>(std::malloc(size > 0 ? (size_t)size : 1));
  if (!data)
    return nullptr;
  *length = 0;
  if (!fileReadAll(name, data, size > 0 ? (size_t)size : 0, length)) {
    std::free(data);
    return nullptr;
  }
  return data;
}

// Keeps an existing buffer, so a second start-up does not leak it or drop its contents. calloc
// makes regions that are not yet loaded read as zeros.
static int allocGraphicsBuffer() {
  if (!graphics_buffer)
    graphics_buffer = static_cast<uint8_t*>(std::calloc(GRAPHICS_BUFFER_BYTES, 1));
  return graphics_buffer != nullptr;
}

// The ready flags fall together with the buffer, so they do not announce data that has been freed.
void gfxFreeGraphicsBuffer() {
  std::free(graphics_buffer);
  graphics_buffer = nullptr;
  gfx_main_data_ready = 0;
  gfx_enemy_data_ready = 0;
}

// Reads the climate's data file and checks it against the index; on success the data replaces
// the climate region and the index is laid out and converted.
static int loadClimateData(const image_index_file& index, const char* data_name) {
  if (!graphics_buffer)
    return 0;
  size_t loaded = 0;
  uint8_t* data = readData(data_name, GFX_CLIMATE_REGION_BYTES, &loaded);
  if (!data)
    return 0;
  // The checks run on the temporary block, before the live index or the buffer is touched.
  if (!checkImages(index.images, 1, IMAGE_COUNT - 1, data, loaded, true, data_name)) {
    std::free(data);
    return 0;
  }
  // sysLoadGraphics passes image_index itself, and memcpy must not be given overlapping source and
  // destination.
  if (&index != &image_index)
    std::memcpy(&image_index, &index, sizeof image_index);
  std::memcpy(graphics_buffer + GFX_CLIMATE_REGION, data, loaded);
  std::free(data);
  // Must follow the copy, since it converts inside graphics_buffer. It may run only once per copy:
  // converting 5-6-5 pixels again would shift their colours a second time.
  gfxPrepareImages();
  gfx_main_data_ready = 1;
  return 1;
}

// ============================================================================
// Start-up and switches
// ============================================================================

static void loadingStep(int32_t step, int32_t text) {
  frontDrawLoadingPicture(step);
  // txtGet leaves its result in text_current, so it has to run before the text is shown. The text
  // is put out on both sides of the present.
  txtGet(11, text);
  sysShowLoadingText(text_current);
  gfxPresent(1);
  sysShowLoadingText(text_current);
}

int gfxLoadImageIndex() {
  if (!readIndex(index_file_names[1], &index_scratch))
    return 0;
  // Start-up commits the index on its length alone; the records are checked later, in
  // loadClimateData.
  std::memcpy(&image_index, &index_scratch, sizeof image_index);
  return 1;
}

int32_t sysLoadGraphics() {
  gfx_main_data_ready = 0;
  if (!gfxLoadImageIndex())
    return GFX_LOAD_NO_MAIN;
  sysReadMapViewFile();
  const int copy_ok = gfxAllocScreenCopyBuffer();
  loadingStep(0, 0);
  const int buffer_ok = allocGraphicsBuffer();
  // Tested after the first loading picture, so that picture is requested even when an allocation
  // failed.
  if (!copy_ok || !buffer_ok)
    return GFX_LOAD_NO_MEMORY;
  loadingStep(1, 2);
  const char* data_name = graphics_file_names[1];
  const char* empire_name = graphics_file_names[0];
  if (!fileExists(data_name))
    return GFX_LOAD_NO_MAIN;
  if (!fileExists(empire_name))
    return GFX_LOAD_NO_EMPIRE;
  // A mismatch is only logged; whether the data is usable is decided image by image in
  // checkImages.
  if (fileSize(data_name) != image_index.header.data_length)
    logWrite("OK :CAUTION DAT file length does not match sg2 description.");
  if (!loadClimateData(image_index, data_name))
    return GFX_LOAD_NO_MAIN;
  // Makes a later gfxLoadClimate(0) return at once without reading the files again.
  climate_current = 0;
  loadingStep(2, 3);
  size_t empire_length = 0;
  uint8_t* empire = graphics_buffer + GFX_EMPIRE_REGION;
  if (!fileReadAll(empire_name, empire, GFX_EMPIRE_REGION_BYTES, &empire_length))
    return GFX_LOAD_NO_EMPIRE;
  // A short file leaves a tail that is zeroed, because the conversion below covers the whole
  // region.
  std::memset(empire + empire_length, 0, GFX_EMPIRE_REGION_BYTES - empire_length);
  gfxConvertPlain565(empire, (int32_t)GFX_EMPIRE_REGION_BYTES);
  if (gfxLoadEnemySet(0) != 0) {
    logWrite("ERR:Setup couldnt load default army set.");
    return GFX_LOAD_NO_MAIN;
  }
  loadingStep(3, 4);
  logWrite("OK :Setup loaded DAT files.");
  return GFX_LOAD_OK;
}

static void logOutOfRange(const char* what, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", (int)value);
  logWrite(what, text);
}

int32_t gfxLoadClimate(int32_t climate) {
  if (climate < 0 || climate >= CLIMATE_COUNT) {
    logOutOfRange("ERR:Climate out of range: ", climate);
    return 2;
  }
  if (climate == climate_current)
    return 0;
  // Entry 0 of graphics_file_names is the empire picture, so climate 0 uses entry 1 and climate 2
  // entry 3; the index names use the same shift.
  const char* data_name = graphics_file_names[climate + 1];
  if (!fileExists(data_name))
    return 2;
  if (!readIndex(index_file_names[climate + 1], &index_scratch))
    return 2;
  if (!loadClimateData(index_scratch, data_name))
    return 2;
  climate_current = climate;
  return 0;
}

int32_t gfxLoadEnemySet(int32_t set) {
  if (set < 0 || set >= ENEMY_SET_COUNT) {
    logOutOfRange("ERR:Enemy set out of range: ", set);
    return 2;
  }
  const char* data_name = enemy_graphics_names[set];
  const char* index_name = enemy_index_names[set];
  if (!fileExists(data_name))
    return 2;
  if (!fileExists(index_name))
    return 3;
  if (!graphics_buffer)
    return 2;
  size_t loaded = 0;
  uint8_t* data = readData(data_name, GFX_ENEMY_REGION_BYTES, &loaded);
  if (!data)
    return 2;
  // Reads the records alone, starting past the index header, and demands the full byte count. The
  // data block is already held here, so this failure has to free it.
  if (fileReadPart(index_name, enemy_scratch, ENEMY_INDEX_BYTES, IMAGE_RECORDS_OFFSET) != (int64_t)ENEMY_INDEX_BYTES) {
    logWrite("ERR:Enemy index too short: ", index_name);
    std::free(data);
    return 3;
  }
  if (!checkImages(enemy_scratch, 1, ENEMY_IMAGE_COUNT - 1, data, loaded, false, data_name)) {
    std::free(data);
    return 2;
  }
  // Everything that can fail is behind this point, so records and pixels change together.
  std::memcpy(enemy_images, enemy_scratch, sizeof enemy_images);
  std::memcpy(graphics_buffer + GFX_ENEMY_REGION, data, loaded);
  std::free(data);
  gfxPrepareEnemyImages();
  gfx_enemy_data_ready = 1;
  logWrite("OK :Setup loaded army files.");
  enemy_set_current = set;
  return 0;
}

// ============================================================================
// Offsets and conversion
// ============================================================================

void gfxPrepareImages() {
  // For lengths 100, external, 50 the offsets become 4, unchanged, 104.
  int32_t running = IMAGE_DATA_START;
  for (int n = 1; n < IMAGE_COUNT; n++) {
    image& img = images[n];
    if (img.is_external) {
      // An external image's zero offset becomes 1; other values stay as read.
      if (img.data_offset == 0)
        img.data_offset = 1;
      continue;
    }
    img.data_offset = running;
    running += img.data_length;
    if (img.data_length <= 0)
      continue;
    uint8_t* data = graphics_buffer + GFX_CLIMATE_REGION + img.data_offset;
    // The two parts are stored differently: plain tiles up to footprint_length, then run-length
    // rows. Plain conversion of the top would alter its code bytes.
    if (img.type == IMAGE_TYPE_ISOMETRIC && img.has_top) {
      gfxConvertPlain565(data, img.footprint_length);
      gfxConvertRle565(data + img.footprint_length, img.data_length - img.footprint_length);
    } else if (img.type == IMAGE_TYPE_ISOMETRIC || !img.is_rle) {
      gfxConvertPlain565(data, img.data_length);
    } else {
      gfxConvertRle565(data, img.data_length);
    }
  }
}

void gfxPrepareEnemyImages() {
  int32_t running = IMAGE_DATA_START;
  for (int n = 1; n < ENEMY_IMAGE_COUNT; n++) {
    image& img = enemy_images[n];
    if (img.is_external) {
      if (img.data_offset == 0)
        img.data_offset = 1;
      continue;
    }
    img.data_offset = running;
    running += img.data_length;
    if (img.data_length <= 0)
      continue;
    uint8_t* data = graphics_buffer + GFX_ENEMY_REGION + img.data_offset;
    // Enemy records are told apart by is_rle alone, without the isometric case of the climate
    // images.
    if (img.is_rle)
      gfxConvertRle565(data, img.data_length);
    else
      gfxConvertPlain565(data, img.data_length);
  }
}

// Moves the upper ten colour bits up by one and leaves blue in place, so green's new lowest bit is
// 0: 0x7FFF becomes 0xFFDF.
static inline uint16_t to565(uint16_t p) { return (uint16_t)(((p & 0xFFE0u) << 1) | (p & 0x1Fu)); }

void gfxConvertPlain565(uint8_t* data, int32_t length) {
  if (display_format != PIXEL_FORMAT_565 || !data)
    return;
  // An odd last byte is left alone. The pixels go through memcpy because data need not be aligned
  // for 16-bit access.
  for (int32_t i = 0; i + 1 < length; i += 2) {
    uint16_t p;
    std::memcpy(&p, data + i, 2);
    // The key must keep its exact value, or later comparisons with GFX_KEY would miss it.
    if (p != GFX_KEY) {
      p = to565(p);
      std::memcpy(data + i, &p, 2);
    }
  }
}

void gfxConvertRle565(uint8_t* data, int32_t length) {
  if (display_format != PIXEL_FORMAT_565 || !data)
    return;
  int32_t pos = 0;
  while (pos < length) {
    const uint8_t code = data[pos];
    // Skips carry no pixels, so code and count are stepped over unchanged and the run structure
    // survives the conversion.
    if (code == RLE_SKIP) {
      pos += 2;
      continue;
    }
    pos++;
    // The length test stops a literal that is cut off by the end of the data.
    for (int32_t i = 0; i < code && pos + 1 < length; i++, pos += 2) {
      uint16_t p;
      std::memcpy(&p, data + pos, 2);
      p = to565(p);
      std::memcpy(data + pos, &p, 2);
    }
  }
}
