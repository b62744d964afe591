// adv_local.h: what the advisors' files share: the table of the twelve pages and the drawing
// helpers every page uses.
#pragma once

#include <cstdint>

#include "info/adv.h"

// One advisor's page: what window 7 draws and routes for it.
struct adv_page_row {
  int32_t advisor;      // the row's advisor (the table is in advisor order, row 0 none)
  const char* name;     // the advisor's enumerator, for tests
  int32_t text_group;   // its texts; item 0 the title
  int32_t height;       // the page's height in 16-pixel blocks
  void (*body)();       // drawn on a full redraw, after the frame
  void (*foreground)(); // every frame, after the help button
  int32_t (*mouse)();   // the page's buttons; nonzero when they took the frame's mouse
};
extern const adv_page_row adv_pages[ADVISOR_COUNT + 1];

// ---- adv.cpp ----

// The common start of a page: the origin, its size, the large panel, the advisor's icon and,
// with title 1, item 0 of its text group as the title.
void advBeginPage(int32_t advisor, int32_t title);
// The list bullet (first image of group 158) at (x, y) of the page.
void advDrawBullet(int32_t x, int32_t y);
// Draws a game text at the page position (x, y) and returns the x after it.
int32_t advText(int32_t group, int32_t item, int32_t x, int32_t y, int32_t font);
// Draws a number (no prefix) with its suffix at (x, y) and returns the x after it.
int32_t advNumber(int32_t value, const char* suffix, int32_t x, int32_t y, int32_t font);
// Draws a count (the number and its word) at (x, y) and returns the x after it.
int32_t advCount(int32_t group, int32_t item, int32_t value, int32_t x, int32_t y, int32_t font);
// A page that is not built yet: nothing over the frame, no help button.
void advDrawPageNotBuilt();
void advNoForeground();
int32_t advNoMouse();

// ---- the pages' mouse routines ----
int32_t advLaborMouse();
int32_t advMilitaryMouse();
int32_t advRatingsMouse();
int32_t advPopulationMouse();
int32_t advEntertainmentMouse();
int32_t advFinancialMouse();
int32_t advTradeMouse();
int32_t advImperialMouse();
void advDrawFinanceArrows();
void advDrawLaborForeground();
