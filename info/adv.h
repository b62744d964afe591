// adv.h: the advisors' services other modules call, and the window routines of the advisors
// and their dialogs.
#pragma once

#include <cstdint>

extern int32_t advisor_current; // the advisor shown, 0 before any

// ---- adv.cpp ----
void advOpen(); // opens the advisors' window on advisor button_param1 (1..12)

// ---- adv_trade.cpp ----
// The resources 1..15 the city can obtain, in increasing order, and the foods among them (wheat,
// vegetables, fruit, meat); rebuilt by advBuildResourceLists. Entries past the count are 0.
extern int32_t trade_resource_list[16];
extern int32_t trade_resource_count;
extern int32_t food_resource_list[16];
extern int32_t food_resource_count;
// Rebuilds both lists: a resource is listed when the city can obtain it (tradeCanObtain), when an
// open trade city sells it, or, for meat, when the scenario allows shipyards and wharves.
void advBuildResourceLists();

// Window routines (the window table names them). Least forms: the pages and dialogs draw
// nothing yet, and their mouse only closes them the way they close (a right release).
void advDrawPage();                    // 7
void advDrawWindowButtons();           // 7: the page's buttons, every frame
void advHandleWindowMouse();           // 7: a right release returns to the city
void advDrawRouteOpenedDialog();       // 38
void advDrawRouteOpenedButtons();      // 38
void advHandleRouteOpened();           // 38
void advDrawTradeResourceBackground(); // 40
void advDrawTradeResourceButtons();    // 40
void advHandleTradeResource();         // 40: a right release returns to the advisors
void advDrawPricesDialog();            // 41
void advHandlePricesDialog();          // 41: a right release returns to the advisors
void advDrawPriorityBackground();      // 42
void advDrawPriorityHover();           // 42
void advHandlePriorityDialog();        // 42: a right release returns to the advisors
void advDrawFestivalBackground();      // 43
void advDrawFestivalOptions();         // 43
void advHandleFestivalDialog();        // 43: a right release returns to the advisors
void advDrawSalaryBackground();        // 44
void advDrawSalaryDialog();            // 44
void advHandleSalaryDialog();          // 44: a right release returns to the advisors
void advDrawDonationBackground();      // 45
void advDrawDonationButtons();         // 45
void advHandleDonationDialog();        // 45: a right release returns to the advisors
void advDrawGiftBackground();          // 46
void advDrawGiftOptions();             // 46
void advHandleGiftDialog();            // 46: a right release returns to the advisors
