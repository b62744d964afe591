// kit_maps.cpp: writes one map file of our own making per map size class, and a harbour map: grass,
// meadow, trees, rock, a river or a coast, a raised plateau, the entry and exit points and the
// scenario settings.
#include "datakit/kit.h"

#include "datakit/kit_images.h"
#include "datakit/kit_text.h"
#include "engine/gfx_image.h"
#include "map/map.h"
#include "map/map_terrain.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "view/view.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace {

// A map's scenario name and description are the texts "kit/map/FILE/brief" and
// "kit/map/FILE/description" of the text tables, in the data set's language.
struct kit_map_kind {
  const char* file;        // the map file's name
  int32_t size_class;      // 0..5
  int32_t coast;           // 1 the sea along the west edge, 0 a river from north to south
  int32_t funds;
  int32_t start_year;
  uint8_t climate;         // 0 central, 1 northern, 2 desert
  int16_t enemy_set;
  int16_t picture;
  int16_t custom_rank;
  int32_t population_goal;
  int32_t harbour;         // 1 a coast with a sheltered bay and a mole, ships coming and going by sea
};

const kit_map_kind kit_maps[] = {
    {"river40", 0, 0, 5000, -500, 0, 0, 0, 0, 500, 0},
    {"coast60", 1, 1, 6000, -450, 1, 1, 1, 1, 1000, 0},
    {"river80", 2, 0, 7500, -400, 0, 2, 2, 2, 2000, 0},
    {"coast100", 3, 1, 9000, -350, 2, 3, 3, 3, 3500, 0},
    {"river120", 4, 0, 12000, -300, 1, 4, 4, 4, 5000, 0},
    {"coast160", 5, 1, 15000, -250, 0, 5, 5, 5, 8000, 0},
    {"seaport80", 2, 1, 9000, -350, 0, 6, 6, 2, 2500, 1},
};

// A small deterministic generator of the kit's own, so every run writes the same maps.
struct kit_random {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

struct kit_map {
  save_map_image image;
  int32_t side;
  int32_t start;

  int32_t offset(int32_t x, int32_t y) const { return start + x + MAP_GRID_SIZE * y; }
  uint16_t& terrain(int32_t x, int32_t y) { return image.terrain[offset(x, y)]; }
  int inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < side && y < side; }
};

// Column of the river at row y: a slow bend around a third of the width.
int32_t kitRiverX(int32_t side, int32_t y) {
  int32_t base = side / 3;
  int32_t period = side / 2 > 8 ? side / 2 : 8;
  int32_t phase = y % period;
  int32_t swing = side / 16 + 1;
  int32_t bend = phase < period / 2 ? phase : period - phase; // 0 .. period / 2
  return base - swing + (bend * 2 * swing) / (period / 2);
}

// Width of the sea at row y along the west edge.
int32_t kitCoastWidth(int32_t side, int32_t y) {
  int32_t base = side / 7 + 2;
  return base + ((y / 5) % 3) - 1;
}

// The harbour map's water: the sea along the west edge, a bay cut into the land from it with
// straight shores for docks and wharves, and a mole of land running into the bay from its south
// shore, so that shore buildings face every way.
struct kit_harbour {
  int32_t top, bottom, east;   // the bay's first and last rows and its first land column
  int32_t mole_x0, mole_x1;    // the mole's columns; it runs north from the bay's south shore
  int32_t mole_top;
};

kit_harbour kitHarbour(int32_t side) {
  kit_harbour h;
  h.top = side * 3 / 8;
  h.bottom = side * 9 / 16;
  h.east = side * 2 / 5;
  h.mole_x0 = side / 7 + 6;
  h.mole_x1 = h.mole_x0 + 4;
  h.mole_top = h.top + 7;
  return h;
}

int kitHarbourWater(int32_t side, int32_t x, int32_t y) {
  const kit_harbour h = kitHarbour(side);
  if (x < kitCoastWidth(side, y))
    return 1;
  if (y < h.top || y > h.bottom || x >= h.east)
    return 0;
  return !(x >= h.mole_x0 && x <= h.mole_x1 && y >= h.mole_top);
}

// No wood, rock or shrub by the bay: its shores are the city's quays.
void kitClearHarbourShores(kit_map* m) {
  const kit_harbour h = kitHarbour(m->side);
  for (int32_t y = h.top - 8; y <= h.bottom + 8; y++)
    for (int32_t x = 0; x < h.east + 8; x++)
      if (m->inside(x, y) && !(m->terrain(x, y) & TERRAIN_WATER))
        m->terrain(x, y) = (uint16_t)(m->terrain(x, y) & TERRAIN_MEADOW);
}

// A rough disc of terrain bits around (cx, cy) on tiles that are still clear.
void kitBlob(kit_map* m, kit_random* r, int32_t cx, int32_t cy, int32_t radius, uint16_t bits) {
  for (int32_t y = cy - radius; y <= cy + radius; y++) {
    for (int32_t x = cx - radius; x <= cx + radius; x++) {
      if (!m->inside(x, y))
        continue;
      int32_t dx = x - cx, dy = y - cy;
      int32_t rough = (int32_t)(r->next() % 3);
      if (dx * dx + dy * dy > radius * radius + rough * radius)
        continue;
      uint16_t& t = m->terrain(x, y);
      if ((t & TERRAIN_NOT_CLEAR) == 0)
        t = (uint16_t)((t & ~TERRAIN_MEADOW) | bits);
    }
  }
}

// Meadow on the clear tiles within reach of water.
void kitMeadows(kit_map* m, int32_t reach) {
  for (int32_t y = 0; y < m->side; y++) {
    for (int32_t x = 0; x < m->side; x++) {
      if ((m->terrain(x, y) & TERRAIN_NOT_CLEAR) != 0)
        continue;
      int near = 0;
      for (int32_t dy = -reach; dy <= reach && !near; dy++)
        for (int32_t dx = -reach; dx <= reach && !near; dx++)
          near = m->inside(x + dx, y + dy) && (m->terrain(x + dx, y + dy) & TERRAIN_WATER) != 0;
      if (near)
        m->terrain(x, y) |= TERRAIN_MEADOW;
    }
  }
}

// A raised plateau: height 1 inside a square, with cliff tiles on its rim and a ramp on its west
// side.
void kitPlateau(kit_map* m, int32_t x0, int32_t y0, int32_t size) {
  for (int32_t y = y0; y < y0 + size; y++) {
    for (int32_t x = x0; x < x0 + size; x++) {
      if (!m->inside(x, y) || (m->terrain(x, y) & TERRAIN_WATER))
        continue;
      m->image.elevation[m->offset(x, y)] = 1;
      int rim = x == x0 || y == y0 || x == x0 + size - 1 || y == y0 + size - 1;
      if (rim) {
        uint16_t& t = m->terrain(x, y);
        t = (uint16_t)((t & ~(TERRAIN_TREE | TERRAIN_ROCK | TERRAIN_SHRUB | TERRAIN_MEADOW)) | TERRAIN_ELEVATION);
      }
    }
  }
  int32_t ramp_y = y0 + size / 2;
  if (m->inside(x0, ramp_y)) {
    uint16_t& t = m->terrain(x0, ramp_y);
    t = (uint16_t)((t & ~TERRAIN_ELEVATION) | TERRAIN_ACCESS_RAMP);
  }
}

void kitClearAround(kit_map* m, int32_t cx, int32_t cy, int32_t radius) {
  for (int32_t y = cy - radius; y <= cy + radius; y++)
    for (int32_t x = cx - radius; x <= cx + radius; x++)
      if (m->inside(x, y) && !(m->terrain(x, y) & TERRAIN_WATER)) {
        m->terrain(x, y) = 0;
        m->image.elevation[m->offset(x, y)] = 0;
      }
}

// The picture of every tile as the game's own terrain routines choose it for the kit's image
// numbering, so the map opens showing trees, shrubs, shores and cliffs (a game start re-picks
// most kinds, but keeps the trees and shrubs a map file brings).
void kitMapImages(kit_map* m) {
  save_map_image& im = m->image;
  uint16_t saved_groups[GFX_IMAGE_GROUPS];
  std::memcpy(saved_groups, image_groups, sizeof(saved_groups));
  const map_view_state saved_view = map_view;
  const int32_t saved_orientation = view_orientation;
  uint16_t firsts[IMAGE_GROUP_COUNT];
  kitImageGroupFirsts(firsts);
  for (int g = 0; g < GFX_IMAGE_GROUPS && g < IMAGE_GROUP_COUNT; g++)
    image_groups[g] = firsts[g];
  mapSetPlayableBlock(m->side, m->side);
  map_view.map_rotation = 0;
  view_orientation = 0;
  std::memcpy(map_terrain, im.terrain, sizeof(map_terrain));
  std::memcpy(map_image_id, im.image_id, sizeof(map_image_id));
  std::memcpy(map_edge, im.edge, sizeof(map_edge));
  std::memcpy(map_bitfields, im.bitfields, sizeof(map_bitfields));
  std::memcpy(map_random, im.random, sizeof(map_random));
  std::memcpy(map_elevation, im.elevation, sizeof(map_elevation));
  std::memset(map_building_id, 0, sizeof(map_building_id));
  std::memset(map_figure_id, 0, sizeof(map_figure_id));
  std::memset(map_aqueduct, 0, sizeof(map_aqueduct));
  std::memset(map_sprite, 0, sizeof(map_sprite));
  std::memset(map_desirability, 0, sizeof(map_desirability));
  const int32_t last = m->side - 1;
  mapUpdateElevationImages(0, 0, last, last);
  mapUpdateWaterImages(0, 0, last, last);
  mapUpdateCrackImages(0, 0, last, last);
  mapUpdateRockImages();
  mapUpdateTreeImages(0, 0, last, last);
  mapUpdateShrubImages(0, 0, last, last);
  mapUpdateGrassImages(0, 0, last, last);
  mapUpdateMeadowImages(0, 0, last, last);
  mapUpdateRubbleImages(0, 0, last, last);
  std::memcpy(im.terrain, map_terrain, sizeof(map_terrain));
  std::memcpy(im.image_id, map_image_id, sizeof(map_image_id));
  std::memcpy(im.edge, map_edge, sizeof(map_edge));
  std::memcpy(im.bitfields, map_bitfields, sizeof(map_bitfields));
  std::memcpy(image_groups, saved_groups, sizeof(saved_groups));
  map_view = saved_view;
  view_orientation = saved_orientation;
}

// The scenario's name and description in the game's bytes. The name fits the editor's field
// for it, so the player can edit it there.
bool kitMapTexts(const kit_map_kind& kind, scenario* s) {
  const std::string prefix = std::string("map/") + kind.file;
  std::string brief, description;
  if (!kitTextOwn((prefix + "/brief").c_str(), &brief) || !kitTextOwn((prefix + "/description").c_str(), &description))
    return false;
  if (brief.size() >= (size_t)SCN_BRIEF_EDITABLE || description.size() >= sizeof(s->description)) {
    std::fprintf(stderr, "qzkit: the scenario name or description of %s is too long\n", kind.file);
    return false;
  }
  std::snprintf(s->brief, sizeof(s->brief), "%s", brief.c_str());
  std::snprintf(s->description, sizeof(s->description), "%s", description.c_str());
  return true;
}

void kitBuildMap(kit_map* m, const kit_map_kind& kind) {
  const scenario_size& z = scenario_size_table[kind.size_class];
  const int32_t n = z.side;
  m->side = n;
  m->start = z.start;
  save_map_image& im = m->image;
  std::memset(&im, 0, sizeof(im));
  kit_random r{0x51a7e000u + (uint32_t)kind.size_class * 7919u};

  // Outside the block every cell is marked as such; every cell has its random byte.
  for (int32_t i = 0; i < MAP_GRID_CELLS; i++) {
    int32_t x = i % MAP_GRID_SIZE - (MAP_GRID_SIZE - n) / 2;
    int32_t y = i / MAP_GRID_SIZE - (MAP_GRID_SIZE - n) / 2;
    im.terrain[i] = m->inside(x, y) ? 0 : TERRAIN_OUTSIDE;
    im.random[i] = (uint8_t)r.next();
  }

  // Water.
  for (int32_t y = 0; y < n; y++) {
    if (kind.harbour) {
      for (int32_t x = 0; x < n; x++)
        if (kitHarbourWater(n, x, y))
          m->terrain(x, y) |= TERRAIN_WATER;
    } else if (kind.coast) {
      for (int32_t x = 0; x < kitCoastWidth(n, y); x++)
        m->terrain(x, y) |= TERRAIN_WATER;
    } else {
      int32_t rx = kitRiverX(n, y);
      for (int32_t x = rx; x < rx + 2 + n / 60; x++)
        m->terrain(x, y) |= TERRAIN_WATER;
    }
  }
  kitMeadows(m, 2 + n / 40);

  // Woods, rocks and shrubs, by the map's size. Each centre draws its y before its x: the draws
  // are kept out of the argument list, whose order of evaluation differs between compilers.
  int32_t woods = 2 + n / 20, rocks = 1 + n / 30;
  for (int32_t i = 0; i < woods; i++) {
    int32_t cy = (int32_t)(r.next() % (uint32_t)n);
    int32_t cx = (int32_t)(r.next() % (uint32_t)n);
    kitBlob(m, &r, cx, cy, 2 + n / 25, TERRAIN_TREE);
  }
  for (int32_t i = 0; i < rocks; i++) {
    int32_t cy = (int32_t)(r.next() % (uint32_t)n);
    int32_t cx = n / 2 + (int32_t)(r.next() % (uint32_t)(n / 2));
    kitBlob(m, &r, cx, cy, 1 + n / 40, TERRAIN_ROCK);
  }
  for (int32_t i = 0; i < woods; i++) {
    int32_t cy = (int32_t)(r.next() % (uint32_t)n);
    int32_t cx = (int32_t)(r.next() % (uint32_t)n);
    kitBlob(m, &r, cx, cy, 1, TERRAIN_SHRUB);
  }
  kitPlateau(m, n / 2 + n / 8, n / 8, n / 5 + 2);
  if (kind.harbour)
    kitClearHarbourShores(m);

  // People come in at the middle of the east edge and leave at the south edge, on open land.
  scenario& s = im.scn;
  scnBlankRecord(&s, kind.size_class);
  s.entry_point = {(int16_t)(n - 1), (int16_t)(n / 2)};
  s.exit_point = {(int16_t)(n * 3 / 4), (int16_t)(n - 1)};
  kitClearAround(m, s.entry_point.x, s.entry_point.y, 3);
  kitClearAround(m, s.exit_point.x, s.exit_point.y, 3);

  for (int32_t y = 0; y < n; y++) {
    for (int32_t x = 0; x < n; x++) {
      int32_t o = m->offset(x, y);
      im.edge[o] = EDGE_DRAW_TILE;
      if ((im.terrain[o] & TERRAIN_NOT_CLEAR) == 0 && (im.random[o] & 1))
        im.bitfields[o] = MAP_BIT_ALT_GRASS;
    }
  }

  s.funds = kind.funds;
  s.start_year = (int16_t)kind.start_year;
  s.climate = kind.climate;
  s.enemy_set = kind.enemy_set;
  s.picture = kind.picture;
  s.custom_rank = kind.custom_rank;
  s.population_goal_enabled = 1;
  s.population_goal = kind.population_goal;
  s.goal_culture = 10 + 5 * kind.size_class;
  s.goal_prosperity = 10 + 5 * kind.size_class;
  s.goal_peace = 10 + 5 * kind.size_class;
  s.goal_favour = 20 + 5 * kind.size_class;
  for (int i = 0; i < SCN_RANDOM_EVENTS; i++)
    s.random_events[i] = 1;
  // Herds graze on the east side, fish swim in the water, invaders come from the north edge.
  s.herd_points.x[0] = (int16_t)(n - 4);
  s.herd_points.y[0] = (int16_t)(n / 3);
  s.herd_points.x[1] = (int16_t)(n - 8);
  s.herd_points.y[1] = (int16_t)(n * 3 / 4);
  int32_t water_x = kind.coast ? 1 : kitRiverX(n, n / 2);
  s.fishing_points.x[0] = (int16_t)water_x;
  s.fishing_points.y[0] = (int16_t)(n / 2);
  s.invasion_points.x[0] = (int16_t)(n * 3 / 4);
  s.invasion_points.y[0] = 0;
  s.invasion_points.x[1] = (int16_t)(n - 1);
  s.invasion_points.y[1] = (int16_t)(n / 5);
  if (kind.harbour) {
    // Ships come in and leave by the sea's west edge, north and south of the bay; fish swim
    // off the bay's mouth too.
    s.river_entry = {0, (int16_t)(n / 8)};
    s.river_exit = {0, (int16_t)(n - 1 - n / 8)};
    s.fishing_points.x[1] = 2;
    s.fishing_points.y[1] = (int16_t)(n / 4);
    s.fishing_points.x[2] = 2;
    s.fishing_points.y[2] = (int16_t)(n * 3 / 4);
  } else if (!kind.coast) {
    s.river_entry = {(int16_t)kitRiverX(n, 0), 0};
    s.river_exit = {(int16_t)kitRiverX(n, n - 1), (int16_t)(n - 1)};
    s.flotsam_enabled = 1;
  }

  im.random_a = 0x54657687u ^ (uint32_t)(kind.size_class * 0x01010101u);
  im.random_b = 0x72641663u ^ (uint32_t)(kind.size_class * 0x00f0f0f1u);
  im.camera_x = 76;
  im.camera_y = 152;
  im.reserved = 0;
  kitMapImages(m);
}

} // namespace

int kitWriteMaps(const std::filesystem::path& outdir) {
  auto map = std::make_unique<kit_map>();
  for (const kit_map_kind& kind : kit_maps) {
    kitBuildMap(map.get(), kind);
    if (!kitMapTexts(kind, &map->image.scn))
      return 0;
    if (!scnCheckRecord(&map->image.scn)) {
      std::fprintf(stderr, "qzkit: the scenario of %s fails its own checks\n", kind.file);
      return 0;
    }
    char name[64];
    std::snprintf(name, sizeof(name), "%s.map", kind.file);
    if (!kitWriteFile(outdir, name, &map->image, sizeof(map->image)))
      return 0;
  }
  return 1;
}
