// scn_blank.cpp: the blank scenario of each map size class and the empty map it starts on.
#include "sim/scn.h"

#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "map/map.h"
#include "map/map_terrain.h"
#include "map/route.h"
#include "sim/sim.h"
#include "view/view.h"

#include <cstdio>
#include <cstring>
#include <iterator>

// Builds a blank scenario and the empty map under it, for each of the six map sizes in this table.
// scnBlankRecord fills any record from a table row; scnNewBlank does so for scenario_edit, copies
// the size to map_view and then runs the steps that make the texts, grids, images, camera and
// route grids. scenario_active is left alone: scnInitBlankGame copies the record there afterwards.
// scnCheckRecord holds loaded maps to the same table.
const scenario_size scenario_size_table[SCN_SIZE_CLASSES] = {
    {.side = 40, .start = 9943, .row_skip = 122, .class_value = 10},
    {.side = 60, .start = 8313, .row_skip = 102, .class_value = 20},
    {.side = 80, .start = 6683, .row_skip = 82, .class_value = 30},
    {.side = 100, .start = 5053, .row_skip = 62, .class_value = 40},
    {.side = 120, .start = 3423, .row_skip = 42, .class_value = 50},
    {.side = 160, .start = 163, .row_skip = 2, .class_value = 70},
};
static_assert(std::size(scenario_size_table) == SCN_SIZE_CLASSES);

// Only an exact side matches: 80 gives class 2, 50 gives -1.
int scnSizeClassOfSide(int32_t side) {
  for (int i = 0; i < SCN_SIZE_CLASSES; i++)
    if (scenario_size_table[i].side == side)
      return i;
  return -1;
}

static void scnClearPoint(scenario_point* p) {
  p->x = -1;
  p->y = -1;
}

template <int N> static void scnClearPoints(scenario_points<N>* p) {
  for (int i = 0; i < N; i++) {
    p->x[i] = -1;
    p->y[i] = -1;
  }
}

void scnBlankRecord(scenario* s, int size_class) {
  if (size_class < 0 || size_class >= SCN_SIZE_CLASSES)
    size_class = 0;
  const scenario_size& z = scenario_size_table[size_class];
  // Zero already means "none" for the years of requests, invasions and changes, so only defaults
  // other than zero need setting below.
  std::memset(s, 0, sizeof(*s));
  s->map_width = z.side;
  s->map_height = z.side;
  // The block sits centred in a grid 162 tiles wide. For side 40 the margin is (162 - 40) / 2 = 61
  // tiles, so the start is 61 * 162 + 61 = 9943 and the row skip is 2 * 61 = 122.
  s->map_start = z.start;
  s->map_row_skip = z.row_skip;
  s->size_class_value = z.class_value;
  s->reserved_00c = z.class_value;
  s->funds = 1000;
  s->start_year = -500;
  s->rescue_loan = 500;
  s->milestone_years[0] = 10;
  s->milestone_years[1] = 20;
  s->milestone_years[2] = 30;
  for (int16_t& allowed : s->allowed_buildings)
    allowed = 1;
  s->goal_culture = 10;
  s->goal_prosperity = 10;
  s->goal_peace = 10;
  s->goal_favour = 10;
  for (uint8_t& enabled : s->goal_enabled)
    enabled = 1;
  // Points need -1 because the zeros from the memset would mean map tile (0, 0).
  scnClearPoints(&s->herd_points);
  scnClearPoints(&s->fishing_points);
  scnClearPoints(&s->invasion_points);
  scnClearPoint(&s->earthquake_point);
  scnClearPoint(&s->entry_point);
  scnClearPoint(&s->exit_point);
  scnClearPoint(&s->river_entry);
  scnClearPoint(&s->river_exit);
  for (int i = 0; i < SCN_REQUESTS; i++) {
    s->request_deadline[i] = 5;
    s->request_favour[i] = 8;
  }
  for (int i = 0; i < SCN_INVASIONS; i++) {
    s->invasion_type[i] = 0;
    // 8 is one past the last invasion point and means a random one.
    s->invasion_entry[i] = 8;
    s->invasion_attack[i] = 0;
  }
}

// The camera's place on a new map, before it is clamped to the map.
static void scnCameraStart() {
  map_view.camera_x = 76;
  map_view.camera_y = 152;
}

// The blank scenario's brief and description: game text group 44, items 37 and 38 (empty
// while no game text is loaded).
static void scnBlankTexts() {
  // The text is read through text_current, so it must be copied before the next txtGet. A null
  // pointer becomes an empty string, and snprintf cuts a long text to fit its field.
  txtGet(44, 37);
  std::snprintf(scenario_edit.brief, sizeof(scenario_edit.brief), "%s", text_current ? text_current : "");
  txtGet(44, 38);
  std::snprintf(scenario_edit.description, sizeof(scenario_edit.description), "%s", text_current ? text_current : "");
}

// The empty map of a blank scenario, after scenario_edit and the map view have its size.
static const sim_step scn_new_blank_steps[] = {
    {"scnBlankTexts", scnBlankTexts},
    {"mapClearGrids", mapClearGrids},
    {"mapFillBlankImages", mapFillBlankImages},
    {"viewBuildGrid", [] { viewBuildGrid(view_orientation); }},
    {"mapUpdateGrassImages(whole map)", [] { mapUpdateGrassImages(0, 0, map_view.map_width - 1, map_view.map_height - 1); }},
    {"scnCameraStart", scnCameraStart},
    {"viewClampCamera", [] { viewClampCamera(); }},
    {"routeBuildWalkerGrid", routeBuildWalkerGrid},
    {"routeBuildWaterGrid", routeBuildWaterGrid},
    {"routeBuildLandGrid", routeBuildLandGrid},
    {"routeBuildWallGrid", routeBuildWallGrid},
};

void scnNewBlank(int size_class) {
  scnBlankRecord(&scenario_edit, size_class);
  // The steps take the map's size from map_view, so it must be set before they run.
  map_view.map_width = scenario_edit.map_width;
  map_view.map_height = scenario_edit.map_height;
  map_view.map_start = scenario_edit.map_start;
  map_view.map_row_skip = scenario_edit.map_row_skip;
  simRunSteps(scn_new_blank_steps);
}
