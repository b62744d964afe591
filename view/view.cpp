// view.cpp: the city view's state.
#include "view/view.h"

int32_t view_orientation;
int32_t late_figure_step;

void viewCentreOn(int32_t grid_offset) {
  (void)grid_offset; // the camera comes with the city view
}
