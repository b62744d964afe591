// side.h: the side panel and the top bar: positions per resolution, drawing, rotation.
#pragma once

#include <cstdint>

extern uint8_t sidebar_collapsed; // 1 while the side panel is collapsed

// ---- side.cpp ----
void sideSetPositions();          // side panel x positions for the current screen_width
void sideDrawTopBar(int force);   // menu bar, funds, population and date (all with force 1)
void sideDrawMessageCount(int flag); // unread-message count and the undo/messages/problem buttons
void sideRotateView();            // button_param1: 0 orientation + 2, 1 orientation - 2
void sideUndoButton();            // takes the last construction back (when it can be), full redraw
