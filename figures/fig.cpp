// fig.cpp: the figure table and the route slots.
#include "figures/fig.h"

figure figures[FIGURE_COUNT];
int16_t route_owners[ROUTE_SLOT_COUNT];
uint8_t route_directions[ROUTE_SLOT_COUNT][ROUTE_SLOT_STEPS];

void figUpdateAll() {} // the figure behaviours come with the figures

void figCreateExplosion(int32_t x, int32_t y, int32_t size) {
  // The debris figures come with the figure behaviours; until then nothing flies.
  (void)x;
  (void)y;
  (void)size;
}
