// ghost.h: the construction preview drawn over the city view.
#pragma once

// ---- ghost.cpp ----
// The preview of the chosen construction at the tile under the mouse; called by the city frame
// after the building layers and before the late figures.
void ghostDraw();
