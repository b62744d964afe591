// ed_template.cpp: the terrain templates of "qzmaps.bmp": 34 rectangles of an 8-bit bitmap, one
// pixel a tile, whose colour indices are terrain codes. A template becomes a new map, and a map
// of a template's size is written back into it.
#include "editor/ed.h"

#include "engine/file.h"
#include "engine/log.h"
#include "engine/sys_settings.h"
#include "map/map.h"
#include "map/map_terrain.h"
#include "sim/scn.h"
#include "ui/ui_window.h"

#include <cstdlib>
#include <iterator>

constexpr const char* TEMPLATE_FILE = "qzmaps.bmp";

// Tiles a side of each template, and its top-left pixel (column, row from the top).
static const int32_t template_sides[MAP_TEMPLATES] = {
    40,  40,  60,  60,  80,  80,  80,  80,  100, 100, 100, 100, 100, 100, 100, 120, 120,
    120, 120, 120, 120, 120, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160,
};
const int32_t map_template_origins[MAP_TEMPLATES][2] = {
    {2, 20},    {86, 20},   {179, 20},  {303, 20},  {426, 20},  {576, 20},  {740, 20},  {902, 20},  {4, 164},
    {143, 164}, {280, 164}, {417, 164}, {566, 164}, {703, 164}, {848, 164}, {4, 334},   {131, 334}, {260, 334},
    {387, 334}, {516, 334}, {643, 334}, {771, 334}, {4, 540},   {168, 540}, {331, 540}, {496, 540}, {660, 540},
    {824, 540}, {4, 770},   {168, 770}, {331, 770}, {496, 770}, {660, 770}, {824, 770},
};
static_assert(std::size(map_template_origins) == MAP_TEMPLATES);

static map_view_state templateRow(int32_t n) {
  const int32_t s = template_sides[n];
  map_view_state v{};
  v.map_template = n;
  v.map_width = s;
  v.map_height = s;
  v.map_start = (MAP_GRID_SIZE - s) / 2 * (MAP_GRID_SIZE + 1);
  v.map_row_skip = MAP_GRID_SIZE - s;
  return v;
}

map_view_state edTemplateRow(int32_t n) { return n >= 0 && n < MAP_TEMPLATES ? templateRow(n) : map_view_state{}; }

// ============================================================================
// The file
// ============================================================================

namespace {

uint32_t get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// The file read whole and checked, rows turned top-down: pixels() is row 0 at the top.
struct template_file {
  uint8_t* data = nullptr;
  size_t size = 0;
  uint32_t offset = 0;
  int32_t rows = 0;
  uint8_t* pixels() const { return data + offset; }
  ~template_file() { std::free(data); }
};

int refuse(const char* why) {
  logWrite(why, TEMPLATE_FILE);
  return 0;
}

// Reads and checks the file; 0 after one log line when it cannot be used.
int readTemplates(template_file* f) {
  const int64_t size = fileSize(TEMPLATE_FILE);
  if (size == 0 && !fileExists(TEMPLATE_FILE))
    return refuse("ERR:Terrain templates not found ");
  if (size > static_cast<int64_t>(TEMPLATE_FILE_MAX))
    return refuse("ERR:Terrain templates are too large ");
  f->data = static_cast<uint8_t*>(std::malloc(TEMPLATE_FILE_MAX));
  if (!f->data)
    return refuse("ERR:No memory for the terrain templates ");
  if (!fileReadAll(TEMPLATE_FILE, f->data, TEMPLATE_FILE_MAX, &f->size))
    return refuse("ERR:Could not read the terrain templates ");
  const uint8_t* b = f->data;
  if (f->size < 54 || b[0] != 'B' || b[1] != 'M')
    return refuse("ERR:Terrain templates are not a bitmap ");
  const uint32_t info = get32(b + 14), width = get32(b + 18), height = get32(b + 22);
  const uint32_t planes = b[26] | b[27] << 8, bits = b[28] | b[29] << 8, compression = get32(b + 30);
  if (info < 40 || planes != 1 || bits != 8 || compression != 0)
    return refuse("ERR:Terrain templates are not an uncompressed 8-bit bitmap ");
  if (width != TEMPLATE_ROW || height < TEMPLATE_ROWS_MIN || height > TEMPLATE_FILE_MAX / TEMPLATE_ROW)
    return refuse("ERR:Terrain templates have the wrong size ");
  f->offset = fileBmpDataOffset(b, f->size);
  if (f->offset < 54 || f->offset > f->size || f->size - f->offset < static_cast<size_t>(width) * height)
    return refuse("ERR:Terrain templates are truncated ");
  f->rows = static_cast<int32_t>(height);
  if (!fileBmpRotate(f->data, f->size))
    return refuse("ERR:Could not turn the rows of the terrain templates ");
  return 1;
}

// The terrain code of a tile's terrain word.
uint8_t codeOf(int32_t g) {
  switch (map_terrain[g]) {
  case TERRAIN_ROCK: return 16;
  case TERRAIN_TREE: return 11;
  case TERRAIN_SHRUB: return 9;
  case TERRAIN_WATER: return 4;
  case TERRAIN_ROAD: return 8;
  default: return (map_bitfields[g] & MAP_BIT_ALT_GRASS) ? 3 : 2;
  }
}

} // namespace

// ============================================================================
// Loading and writing
// ============================================================================

void edDecodeTemplate(int32_t n, const uint8_t* pixels) {
  const int32_t ox = map_template_origins[n][0], oy = map_template_origins[n][1];
  for (int32_t row = 0; row < map_view.map_height; row++) {
    for (int32_t column = 0; column < map_view.map_width; column++) {
      const int32_t g = mapOffset(column, row);
      // The cleared grids scatter the other grass at random; a template says where it grows.
      map_bitfields[g] &= static_cast<uint8_t>(~MAP_BIT_ALT_GRASS);
      switch (pixels[static_cast<size_t>(oy + row) * TEMPLATE_ROW + ox + column]) {
      case 16: map_terrain[g] = TERRAIN_ROCK; break;
      case 11: map_terrain[g] = TERRAIN_TREE; break;
      case 9: map_terrain[g] = TERRAIN_SHRUB; break;
      case 4: map_terrain[g] = TERRAIN_WATER; break;
      case 8: map_terrain[g] = TERRAIN_ROAD; break;
      case 3: map_bitfields[g] |= MAP_BIT_ALT_GRASS; break;
      default: break; // plain grass
      }
    }
  }
}

int edLoadTemplate(int32_t n) {
  if (n < 0 || n >= MAP_TEMPLATES)
    return 0;
  template_file f;
  if (!readTemplates(&f))
    return 0; // the map stays as it was
  const int32_t side = template_sides[n];
  if (map_template_origins[n][1] + side > f.rows)
    return refuse("ERR:Terrain templates have too few rows for the template ");
  // A new map of the template's size: a blank scenario of that size, then the template's terrain.
  edMakeBlankMap(scnSizeClassOfSide(side));
  map_view = templateRow(n);
  mapClearGrids();
  edDecodeTemplate(n, f.pixels());
  const int32_t w = map_view.map_width - 1, h = map_view.map_height - 1;
  mapUpdateTreeImages(0, 0, w, h);
  mapUpdateWaterImages(0, 0, w, h);
  mapUpdateRockImages();
  mapUpdateShrubImages(0, 0, w, h);
  mapUpdateCrackImages(0, 0, w, h);
  mapUpdateRoadImages();
  mapUpdateGrassImages(0, 0, w, h);
  edMapChanged();
  return 1;
}

int edWriteTemplate(int32_t n) {
  if (n < 0 || n >= MAP_TEMPLATES)
    return 0;
  const int32_t side = template_sides[n];
  if (map_view.map_width != side || map_view.map_height != side) {
    logWrite("ERR:The map is not of its template's size, not written into ", TEMPLATE_FILE, n + 1);
    return 0;
  }
  template_file f;
  if (!readTemplates(&f))
    return 0;
  const int32_t ox = map_template_origins[n][0], oy = map_template_origins[n][1];
  if (oy + side > f.rows)
    return refuse("ERR:Terrain templates have too few rows for the template ");
  uint8_t* pixels = f.pixels();
  for (int32_t row = 0; row < side; row++)
    for (int32_t column = 0; column < side; column++)
      pixels[static_cast<size_t>(oy + row) * TEMPLATE_ROW + ox + column] = codeOf(mapOffset(column, row));
  if (!fileBmpRotate(f.data, f.size))
    return refuse("ERR:Could not turn the rows of the terrain templates ");
  if (!fileWriteAll(TEMPLATE_FILE, f.data, f.size))
    return refuse("ERR:Could not write the terrain templates ");
  return 1;
}

void edNewMapFromTemplate() {
  // The keypad keeps a negative field's sign: a number refused before (0 typed, stored as -1)
  // must not turn the next one negative.
  editor_template_number = 0;
  edKeypadOpen(200, 100, 4, nullptr, nullptr, &editor_template_number, KEYPAD_MODE_TEMPLATE);
}

void edSaveMapAsTemplate() {
  edWriteTemplate(map_view.map_template);
  full_redraw = 1;
}
