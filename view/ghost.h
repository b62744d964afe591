// ghost.h: the construction preview drawn over the city view, and its cost label.
#pragma once

// ---- ghost.cpp ----
// The preview of the chosen construction at the tile under the mouse; called by the city frame
// after the building layers and before the late figures.
void ghostDraw();
// The cost label beside the preview; consumes construction_cost. Called by the city window's
// foreground after the city view and the side panel.
void ghostDrawCost();
