// fig_walker.cpp: caravan donkeys, protesters, criminals, rioters, fishing boats and the roaming
// service walkers (least form: the donkeys follow their caravan, the roaming service walkers and
// the school child roam and serve; the others do nothing yet).
#include "figures/fig_local.h"

#include "map/bld.h"

constexpr int32_t SERVICE_ROAM_MAX = 384;
constexpr int32_t SCHOOL_CHILD_ROAM_MAX = 96;

// One tick of a roaming service walker of the image group.
static void figServiceRoamer(int32_t group) {
  figRoamerPrepare(SERVICE_ROAM_MAX, 0);
  figRoamerUpdate(1);
  figSetWalkImage(group);
}

void figDonkeyUpdate() {
  const int32_t id = current_figure;
  figure& f = figures[id];
  f.ghost = 0;
  f.route_mode = 3;
  f.cart_image = 0;
  figFrameStep(id);
  const int32_t leader = f.leader;
  const figure* l = figIdValid(leader) ? &figures[leader] : nullptr;
  if (!l || l->state != FIGURE_STATE_ALIVE || l->action == FIGURE_ACTION_DYING ||
      (l->type != FIGURE_TRADE_CARAVAN && l->type != FIGURE_TRADE_CARAVAN_DONKEY)) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  figFollowStep(id, leader, 1);
  if (l->ghost)
    f.ghost = 1;
  figWalkerImage(id, 130, 1);
}
void figProtesterUpdate() {}
void figCriminalUpdate() {}
void figRioterUpdate() {}
void figFishingBoatUpdate() {}
void figMarketTraderUpdate() { figServiceRoamer(106); }
void figPriestUpdate() { figServiceRoamer(91); }
void figTeacherUpdate() { figServiceRoamer(231); }
void figBarberUpdate() { figServiceRoamer(116); }
void figBathWorkerUpdate() { figServiceRoamer(88); }
void figDoctorUpdate() { figServiceRoamer(228); }
void figWorkerUpdate() {}

void figSchoolChildUpdate() {
  figure& f = figures[current_figure];
  f.route_mode = 1;
  f.draw_fine = 0;
  f.roam_max = SCHOOL_CHILD_ROAM_MAX;
  int32_t b = f.agent_for;
  if (!bldIdValid(b) || buildings[b].alive != BUILDING_STATE_IN_USE || buildings[b].type != BUILDING_SCHOOL) {
    f.state = FIGURE_STATE_REMOVE;
    return;
  }
  f.frame = (uint8_t)(f.frame + 1 >= 12 ? 0 : f.frame + 1);
  if (f.action == FIGURE_ACTION_ROAMING) {
    f.ghost = 0;
    f.roam_done += 1;
    if (f.roam_done >= f.roam_max)
      f.state = FIGURE_STATE_REMOVE;
    figRoamStep(current_figure, 2);
  }
  figSetWalkImage(105);
}

int figRioterDamage(int32_t id) {
  (void)id;
  return 0;
}
