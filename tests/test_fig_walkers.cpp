// test_fig_walkers.cpp: walkers through the simulation: a barber roams its roads, serves the
// houses in reach and comes home; successive walkers of one building set off in turn.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "fig_fixture.h"

namespace {

using namespace qzt;

TEST(WalkersExplore, Barber) {
  figFixtureReset(40);
  figRoad(2, 10, 37, 10);
  figRoad(2, 11, 2, 15);
  figRoad(3, 15, 30, 15);
  figEntryExit(2, 10, 30, 15);
  int32_t shop = figBuilding(BUILDING_BARBER, 20, 9);
  buildings[shop].figure_spawn_delay = 3;
  int32_t near = figHouse(0, 25, 12);
  int32_t beyond = figHouse(0, 25, 13);
  int32_t west = figHouse(0, 5, 11);
  int32_t id = 0;
  int lastx = -1, lasty = -1;
  for (int t = 0; t < 1000; t++) {
    int before = tick;
    figRunTicks(1);
    if (!id && buildings[shop].agent) { id = buildings[shop].agent; printf("spawn at run tick %d (tick %d) id %d at %d,%d dest %d,%d started %d\n", t, before, id, figures[id].x, figures[id].y, figures[id].dest_x, figures[id].dest_y, figures[id].roam_started); }
    if (id) {
      const figure& f = figures[id];
      if (f.state == 0) { printf("gone at %d\n", t); break; }
      if (f.x != lastx || f.y != lasty) { printf("t %d tile %d,%d action %d done %d\n", t, f.x, f.y, f.action, f.roam_done); lastx = f.x; lasty = f.y; }
    }
  }
  printf("near %d beyond %d west %d acc %d\n", buildings[near].service_access[9], buildings[beyond].service_access[9], buildings[west].service_access[9], buildings[shop].acc);
}

} // namespace
