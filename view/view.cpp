// view.cpp: the city view's state shared with the map.
#include "view/view.h"

int32_t view_orientation = 0;
