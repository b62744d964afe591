// ghost.h: the construction preview and its cost label.
#pragma once

// ---- ghost.cpp ----
// The cost label beside the preview; consumes construction_cost. Called by the city window's
// foreground after the city view and the side panel.
void ghostDrawCost();
