// fig_civic.cpp: migrants, homeless people, the labour seeker, the civic walkers and the roaming
// core that the roaming walkers share (least form: the roaming core and the labour seeker walk;
// the immigrant, emigrant, homeless, tax collector, engineer and prefect do nothing yet).
#include "figures/fig_local.h"

#include "engine/gfx_image.h"
#include "engine/sys_settings.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/map_query.h"

constexpr int32_t FIGURE_FRAMES_WALKING = 12;
constexpr int32_t LABOR_SEEKER_ROAM_MAX = 384;
constexpr int32_t LABOR_SEEKER_IMAGE_GROUP = 57;

void figImmigrantUpdate() {}
void figEmigrantUpdate() {}
void figHomelessUpdate() {}
void figTaxCollectorUpdate() {}
void figEngineerUpdate() {}
void figPrefectUpdate() {}

void figCheckLink(int32_t id, int32_t use_subagent) {
  figure& f = figures[id];
  int32_t b = f.agent_for;
  if (!bldIdValid(b) || buildings[b].alive != BUILDING_STATE_IN_USE) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  int32_t link = use_subagent ? buildings[b].subagent : buildings[b].agent;
  if (link != id)
    f.state = FIGURE_STATE_REMOVE;
}

void figRoamerPrepare(int32_t roam_max, int32_t use_subagent) {
  figure& f = figures[current_figure];
  f.route_mode = 1;
  f.draw_fine = 0;
  f.roam_max = (int16_t)roam_max;
  figCheckLink(current_figure, use_subagent);
  f.frame += 1;
  if (f.frame >= FIGURE_FRAMES_WALKING)
    f.frame = 0;
}

void figRoamerUpdate(int32_t steps) {
  int32_t id = current_figure;
  figure& f = figures[id];
  if (f.action == FIGURE_ACTION_ROAMING) {
    f.ghost = 0;
    f.roam_done += 1;
    if (f.roam_done >= f.roam_max) {
      const building& b = buildings[bldIdValid(f.agent_for) ? f.agent_for : 0];
      if (!bldIdValid(f.agent_for) || !mapHasRoadWithin(b.x, b.y, b.size, 2)) {
        f.state = FIGURE_STATE_REMOVE;
      } else {
        f.action = FIGURE_ACTION_RETURNING;
        f.dest_x = (uint8_t)map_query_x;
        f.dest_y = (uint8_t)map_query_y;
        figRouteFree(id);
        f.roam_done = 0;
      }
    }
    figRoamStep(id, steps);
  } else if (f.action == FIGURE_ACTION_RETURNING) {
    figWalkStep(id, steps);
    if (f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_LOST)
      f.state = FIGURE_STATE_REMOVE;
  }
}

void figSetWalkImage(int32_t group) {
  figure& f = figures[current_figure];
  int32_t d = f.direction < 8 ? f.direction : f.last_direction & 7;
  int32_t r = d - map_view.map_rotation;
  if (r < 0)
    r += 8;
  f.image = (int16_t)(image_groups[group] + r + 8 * f.frame);
}

void figLaborSeekerUpdate() {
  figRoamerPrepare(LABOR_SEEKER_ROAM_MAX, 1);
  figRoamerUpdate(1);
  figSetWalkImage(LABOR_SEEKER_IMAGE_GROUP);
}
