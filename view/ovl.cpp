// ovl.cpp: the city overlays (least form: the overlay frame draws the normal layers and shows
// every figure, until the catalogue of overlays stands).
#include "view/ovl.h"

#include "view/view.h"

int32_t map_style;
int32_t map_style_previous;

void ovlDrawGround() { viewDrawGround(); }
void ovlDrawTops() { viewDrawBuildingsAndFigures(VIEW_FIGURE_MODE_OVERLAY); }
int ovlFigureShown(int32_t) { return 1; }
