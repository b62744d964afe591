// ovl.cpp: the city overlays (the current and previous overlay; drawing comes with the view).
#include "view/ovl.h"

int32_t map_style;
int32_t map_style_previous;
