// kit_images.cpp: the kit's image writer: numbers the groups of the manifest, makes their images
// and encodes them into the climates' index and data files, the external picture files, the
// empire picture and the ten enemy sets.
//
// Contributing the images of a group from another kit writer (the text kit's fonts, later the
// refined art of a subsystem):
//   1. Write a producer, void (const kit_group_row& row, int climate, std::vector<kit_image>* out), that
//      appends exactly row.count images for the row; it is called once per manifest row of the
//      group (row.first is the first offset the row covers, row.width and row.height its size).
//   2. Add a row {group, producer, "who"} to kit_image_contributors (kit_image_contributors.cpp).
//   3. When the group needs other counts, kinds or sizes, change its rows in the manifest
//      (kit_image_manifest.cpp) and say there what reads the images.
// Images are boxes of 5-5-5 pixels with GFX_KEY transparent; this file encodes them by their
// type (plain, run-length, mono, isometric footprint with its top) in all three climates.
#include "datakit/kit_images.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "datakit/kit.h"
#include "datakit/kit_art.h"
#include "datakit/kit_art_figures.h"
#include "datakit/kit_bytes.h"

// ============================================================================
// Encoders
// ============================================================================

std::vector<uint8_t> kitEncodeRle(const std::vector<uint16_t>& pixels, int width, int height, int first_row,
                                  int rows) {
  if (rows < 0)
    rows = height - first_row;
  kit_bytes b;
  for (int y = first_row; y < first_row + rows; y++) {
    const uint16_t* row = pixels.data() + (size_t)y * width;
    int x = 0;
    while (x < width) {
      int n = 0;
      if (row[x] == GFX_KEY) {
        while (x + n < width && n < 255 && row[x + n] == GFX_KEY)
          n++;
        kitPut8(&b, RLE_SKIP);
        kitPut8(&b, (uint32_t)n);
      } else {
        while (x + n < width && n < RLE_LITERAL_MAX && row[x + n] != GFX_KEY)
          n++;
        kitPut8(&b, (uint32_t)n);
        for (int i = 0; i < n; i++)
          kitPut16(&b, row[x + i]);
      }
      x += n;
    }
  }
  return b.data;
}

std::vector<uint8_t> kitEncodeFootprint(const std::vector<uint16_t>& pixels, int width, int height) {
  const int k = isoFootprintTiles(width);
  kit_bytes b;
  for (int r = 0; r <= 2 * k - 2; r++)
    for (int i = 0; i < isoRowTiles(k, r); i++) {
      const int tx = 30 * (k - 1) + isoTileX(k, r, i), ty = height - 30 * k + isoTileY(r);
      for (int tr = 0; tr < ISO_TILE_HEIGHT; tr++)
        for (int j = 0; j < isoRowPixels(tr); j++) {
          const int x = tx + isoRowFirstColumn(tr) + j, y = ty + tr;
          uint16_t v = x >= 0 && y >= 0 && x < width && y < height ? pixels[(size_t)y * width + x] : 0;
          kitPut16(&b, v == GFX_KEY ? 0 : v); // tiles are opaque
        }
    }
  return b.data;
}

std::vector<uint8_t> kitEncodeImage(const kit_image& img, int32_t* footprint_length) {
  *footprint_length = 0;
  if (img.width <= 0 || img.height <= 0)
    return {};
  if (img.type == IMAGE_TYPE_ISOMETRIC && isoFootprintTiles(img.width) > 0) {
    const int k = isoFootprintTiles(img.width);
    std::vector<uint8_t> bytes = kitEncodeFootprint(img.pixels, img.width, img.height);
    const int top_rows = img.height - 15 * k - 1;
    if (img.has_top && top_rows > 0) {
      *footprint_length = (int32_t)bytes.size();
      std::vector<uint8_t> top = kitEncodeRle(img.pixels, img.width, img.height, 0, top_rows);
      bytes.insert(bytes.end(), top.begin(), top.end());
    }
    return bytes;
  }
  if (img.rle || img.type == IMAGE_TYPE_MONO)
    return kitEncodeRle(img.pixels, img.width, img.height);
  kit_bytes b;
  for (uint16_t p : img.pixels)
    kitPut16(&b, p);
  return b.data;
}

// ============================================================================
// Art by row
// ============================================================================

void kitArtForRow(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  switch (row.kind) {
  case KIT_ART_TILE:
    kitArtTiles(row, climate, out);
    break;
  case KIT_ART_BLOCK:
    kitArtBlocks(row, climate, out);
    break;
  case KIT_ART_FIGURE:
    kitArtFigures(row, out);
    break;
  case KIT_ART_SPRITE:
    kitArtSprites(row, out);
    break;
  case KIT_ART_EXTERNAL:
    kitArtExternal(row, out);
    break;
  case KIT_ART_FONT:
    kitArtFonts(row, out);
    break;
  case KIT_ART_ANIM:
    kitArtAnimFrames(row, out);
    break;
  default:
    kitArtInterface(row, out);
    break;
  }
}

// The images of a row: from its group's contributor when it has one, else placeholder art.
static bool rowImages(const kit_group_row& row, int climate, std::vector<kit_image>* out) {
  const size_t before = out->size();
  const kit_image_contributor* who = nullptr;
  for (int i = 0; i < kit_image_contributor_count; i++)
    if (kit_image_contributors[i].group == row.group)
      who = &kit_image_contributors[i];
  if (who)
    who->producer(row, climate, out);
  else
    kitArtForRow(row, climate, out);
  if (out->size() - before != (size_t)row.count) {
    std::fprintf(stderr, "qzkit: group %d at %d made %zu images, not %d (%s)\n", row.group, row.first,
                 out->size() - before, row.count, who ? who->who : "placeholder art");
    return false;
  }
  return true;
}

// ============================================================================
// Files
// ============================================================================

namespace {

const char* const climate_stems[CLIMATE_COUNT] = {"qz", "qz_north", "qz_south"};

struct picture_file {
  int bitmap = 0;            // index in the bitmap names
  kit_bytes pixels;          // 5-5-5 pixels of its pictures, one after another
  int32_t first_length = -1; // bytes of its first picture, -1 while it has none
};

// Pictures in files of their own, by bitmap name; built once, shared by the climates.
struct external_set {
  std::map<std::string, picture_file> files;
  std::vector<std::string> names = {"qz.bmp"}; // bitmap 0 names the main data
  std::map<int, image> placed;                  // records by image number, shared by the climates
};

int bitmapIndex(external_set* ext, const std::string& name) {
  auto found = ext->files.find(name);
  if (found != ext->files.end())
    return found->second.bitmap;
  picture_file f;
  f.bitmap = (int)ext->names.size();
  ext->names.push_back(name);
  ext->files[name] = std::move(f);
  return ext->files[name].bitmap;
}

// Stores the external image's pixels (or finds the shared picture); fills its record.
bool placeExternal(external_set* ext, const kit_image& img, image* rec) {
  const int bitmap = bitmapIndex(ext, img.external_bitmap);
  if (bitmap >= IMAGE_BITMAP_COUNT) {
    std::fprintf(stderr, "qzkit: too many picture files\n");
    return false;
  }
  picture_file& f = ext->files[img.external_bitmap];
  const int32_t length = 2 * img.width * img.height;
  int32_t offset;
  if (img.shared && f.first_length >= 0) {
    offset = 0;
  } else {
    if ((int32_t)img.pixels.size() != img.width * img.height) {
      std::fprintf(stderr, "qzkit: picture of %s has no pixels\n", img.external_bitmap.c_str());
      return false;
    }
    offset = (int32_t)kitSize(&f.pixels);
    for (uint16_t p : img.pixels)
      kitPut16(&f.pixels, p);
    if (f.first_length < 0)
      f.first_length = length;
  }
  rec->is_external = 1;
  rec->bitmap = (uint8_t)bitmap;
  rec->data_offset = offset + 1;
  rec->data_length = length;
  return true;
}

// The 5-6-5 copy of 5-5-5 pixel bytes.
std::vector<uint8_t> to565(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out = bytes;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    uint16_t p = (uint16_t)(out[i] | out[i + 1] << 8);
    if (p != GFX_KEY)
      p = (uint16_t)(((p & 0xFFE0) << 1) | (p & 0x1F));
    out[i] = (uint8_t)p;
    out[i + 1] = (uint8_t)(p >> 8);
  }
  return out;
}

std::string fileStem(const std::string& bitmap) { return bitmap.substr(0, bitmap.find('.')); }

// Encodes the images of one set into an index and a data file image.
struct encoded_set {
  std::unique_ptr<image_index_file> index = std::make_unique<image_index_file>();
  kit_bytes data;
};

bool encodeInto(encoded_set* set, int n, const kit_image& img, external_set* ext) {
  image& rec = set->index->images[n];
  rec = image{};
  if (img.width <= 0 || img.height <= 0)
    return true; // an unused record
  rec.width = img.width;
  rec.height = img.height;
  rec.type = img.type;
  rec.anim_frames = img.anim_frames;
  rec.anim_offset_x = img.anim_offset_x;
  rec.anim_offset_y = img.anim_offset_y;
  rec.anim_speed = img.anim_speed;
  rec.anim_reverse = img.anim_reverse;
  if (!img.external_bitmap.empty()) {
    auto done = ext->placed.find(n);
    if (done != ext->placed.end()) {
      rec = done->second;
      return true;
    }
    if (!placeExternal(ext, img, &rec))
      return false;
    ext->placed[n] = rec;
    return true;
  }
  int32_t footprint = 0;
  const std::vector<uint8_t> bytes = kitEncodeImage(img, &footprint);
  rec.is_rle = (img.rle || img.type == IMAGE_TYPE_MONO) && img.type != IMAGE_TYPE_ISOMETRIC;
  rec.has_top = footprint > 0;
  rec.footprint_length = footprint;
  rec.data_offset = (int32_t)kitSize(&set->data);
  rec.data_length = (int32_t)bytes.size();
  kitPutBytes(&set->data, bytes.data(), bytes.size());
  return true;
}

bool writeSet(const std::filesystem::path& outdir, const std::string& stem, encoded_set* set) {
  set->index->header.data_length = (int32_t)kitSize(&set->data);
  if (kitSize(&set->data) > (stem.rfind("qz", 0) == 0 ? GFX_CLIMATE_REGION_BYTES : GFX_ENEMY_REGION_BYTES)) {
    std::fprintf(stderr, "qzkit: %s.555 is larger than its buffer region\n", stem.c_str());
    return false;
  }
  return kitWriteFile(outdir, (stem + ".sg2").c_str(), set->index.get(), sizeof(image_index_file)) &&
         kitWriteFile(outdir, (stem + ".555").c_str(), set->data.data.data(), set->data.data.size());
}

// The main image set of one climate.
bool writeClimate(const std::filesystem::path& outdir, int climate, external_set* ext,
                  std::map<int, std::vector<kit_image>>* shared_rows) {
  encoded_set set;
  kitPutZeros(&set.data, IMAGE_DATA_START);
  int next = 1;
  kitImageGroupFirsts(set.index->header.image_groups);
  for (int g = 0; g < IMAGE_GROUP_COUNT; g++) {
    const int size = kitGroupSize(g);
    if (size == 0)
      continue;
    if (next + size > IMAGE_COUNT) {
      std::fprintf(stderr, "qzkit: the image groups need more than %d images\n", IMAGE_COUNT - 1);
      return false;
    }
    std::vector<kit_image> images((size_t)size);
    for (int r = 0; r < kit_group_row_count; r++) {
      const kit_group_row& row = kit_group_rows[r];
      if (row.group != g)
        continue;
      // Only the ground (and the trees and buildings standing on its grass) depends on the
      // climate; other rows are made once.
      const bool by_climate = row.kind == KIT_ART_TILE || (row.kind == KIT_ART_BLOCK && kitArtBlockByClimate(row));
      std::vector<kit_image> made;
      auto cached = shared_rows->find(r);
      if (!by_climate && cached != shared_rows->end()) {
        made = cached->second;
      } else {
        if (!rowImages(row, climate, &made))
          return false;
        if (!by_climate)
          (*shared_rows)[r] = made;
      }
      for (int i = 0; i < row.count; i++)
        images[(size_t)(row.first + i)] = made[(size_t)i];
    }
    const size_t before = kitSize(&set.data);
    for (int i = 0; i < size; i++)
      if (!encodeInto(&set, next + i, images[(size_t)i], ext))
        return false;
    if (climate == 0 && std::getenv("QZKIT_VERBOSE"))
      std::fprintf(stderr, "group %3d: images %4d..%4d, %8zu bytes\n", g, next, next + size - 1,
                   kitSize(&set.data) - before);
    next += size;
  }
  for (size_t b = 0; b < ext->names.size() && b < (size_t)IMAGE_BITMAP_COUNT; b++)
    std::snprintf(set.index->bitmaps[b].name, IMAGE_BITMAP_NAME_MAX, "%s", ext->names[b].c_str());
  return writeSet(outdir, climate_stems[climate], &set);
}

// An enemy set: 800 run-length figures of the nation (kit_art_enemies.cpp).
bool writeEnemySet(const std::filesystem::path& outdir, const char* stem, uint16_t colour) {
  (void)colour;
  encoded_set set;
  kitPutZeros(&set.data, IMAGE_DATA_START);
  external_set none; // enemy sets have no pictures of their own
  for (int n = 1; n < ENEMY_IMAGE_COUNT; n++) {
    kit_canvas c = kitEnemyFrame(stem, n);
    if (!encodeInto(&set, n, kitFigureImage(c), &none))
      return false;
  }
  return writeSet(outdir, stem, &set);
}

} // namespace

// The manifest's rules: rows in group order, offsets rising without overlap inside a group,
// sizes that suit their kind, and all groups within the image table. Names the offending row.
static bool checkManifest() {
  int total = 0;
  for (int r = 0; r < kit_group_row_count; r++) {
    const kit_group_row& row = kit_group_rows[r];
    const char* fault = nullptr;
    if (row.group <= 0 || row.group >= IMAGE_GROUP_COUNT || row.count <= 0 || row.first < 0)
      fault = "group, first or count out of range";
    else if (r > 0 && (row.group < kit_group_rows[r - 1].group ||
                       (row.group == kit_group_rows[r - 1].group &&
                        row.first < kit_group_rows[r - 1].first + kit_group_rows[r - 1].count)))
      fault = "out of order or overlapping the row before";
    else if (row.kind == KIT_ART_BLOCK && (row.width < 1 || row.width > 5 || row.height < 0))
      fault = "a block must be 1 to 5 tiles";
    else if (row.kind == KIT_ART_TILE && (row.width != ISO_TILE_WIDTH || row.height != ISO_TILE_HEIGHT))
      fault = "a tile must be 58 x 30";
    else if (row.kind != KIT_ART_BLOCK && row.kind != KIT_ART_FONT && (row.width <= 0 || row.height <= 0))
      fault = "no size";
    else if (row.kind == KIT_ART_EXTERNAL && 2 * row.width * row.height > 1024 * 768 * 2 &&
             row.width <= 1024)
      fault = "an external picture larger than the screen copy buffer";
    if (fault) {
      std::fprintf(stderr, "qzkit: manifest row of group %d at %d: %s\n", row.group, row.first, fault);
      return false;
    }
  }
  for (int g = 0; g < IMAGE_GROUP_COUNT; g++)
    total += kitGroupSize(g);
  if (total > IMAGE_COUNT - 1) {
    std::fprintf(stderr, "qzkit: the manifest needs %d images, more than %d\n", total, IMAGE_COUNT - 1);
    return false;
  }
  return true;
}

int kitWriteImages(const std::filesystem::path& outdir) {
  if (!checkManifest())
    return 0;
  external_set ext;
  std::map<int, std::vector<kit_image>> shared_rows;
  // Climate 0 first: it places the external pictures, which the other climates share.
  for (int climate = 0; climate < CLIMATE_COUNT; climate++)
    if (!writeClimate(outdir, climate, &ext, &shared_rows))
      return 0;
  for (const auto& [name, file] : ext.files) {
    const std::string stem = fileStem(name);
    const std::vector<uint8_t>& px = file.pixels.data;
    const std::vector<uint8_t> px565 = to565(px);
    if (!kitWriteFile(outdir, (stem + ".555").c_str(), px.data(), px.size()) ||
        !kitWriteFile(outdir, (stem + ".565").c_str(), px565.data(), px565.size()))
      return 0;
  }
  // The ten enemy nations; sets that share a name share the file.
  struct nation {
    const char* stem;
    uint16_t colour;
  };
  static const nation nations[] = {
      {"goths", kitRgb(14, 20, 8)},   {"etruscan", kitRgb(22, 12, 4)},  {"carthage", kitRgb(20, 8, 20)},
      {"greek", kitRgb(4, 12, 26)},   {"egyptians", kitRgb(26, 22, 8)}, {"persians", kitRgb(24, 4, 12)},
      {"phoenician", kitRgb(16, 4, 24)}, {"celts", kitRgb(4, 18, 10)},  {"gaul", kitRgb(18, 18, 4)},
      {"north african", kitRgb(26, 16, 8)},
  };
  for (const nation& n : nations)
    if (!writeEnemySet(outdir, n.stem, n.colour))
      return 0;
  // The figures' contact sheet, for a look at them.
  if (const char* sheet = std::getenv("QZKIT_FIGURE_SHEET"))
    if (*sheet && !kitWriteFigureSheet(sheet))
      return 0;
  return 1;
}
