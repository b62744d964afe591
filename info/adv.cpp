// adv.cpp: the advisors (least forms: the window opens on the advisor and draws nothing yet;
// the advisors' window and its dialogs close as they would).
#include "info/adv.h"

#include "ui/ui_window.h"

int32_t advisor_current;

void advOpen() {
  if (button_param1 < 1 || button_param1 > 12)
    return;
  advisor_current = button_param1;
  window_id = WINDOW_ADVISORS;
  full_redraw = 1;
}

void advDrawPage() {}
void advDrawWindowButtons() {}
void advHandleWindowMouse() { uiLeaveOnRightRelease(WINDOW_CITY); }
void advDrawRouteOpenedDialog() {}
void advDrawRouteOpenedButtons() {}
void advHandleRouteOpened() {}
void advDrawTradeResourceBackground() {}
void advDrawTradeResourceButtons() {}
void advHandleTradeResource() { uiLeaveOnRightRelease(WINDOW_ADVISORS); }
void advDrawPricesDialog() {}
void advHandlePricesDialog() { uiLeaveOnRightRelease(WINDOW_ADVISORS); }
void advDrawPriorityBackground() {}
void advDrawPriorityHover() {}
void advHandlePriorityDialog() { uiLeaveOnRightRelease(WINDOW_ADVISORS); }
void advDrawFestivalBackground() {}
void advDrawFestivalOptions() {}
void advHandleFestivalDialog() { uiLeaveOnRightRelease(WINDOW_ADVISORS); }
void advDrawSalaryBackground() {}
void advDrawSalaryDialog() {}
void advHandleSalaryDialog() { uiLeaveOnRightRelease(WINDOW_ADVISORS); }
void advDrawDonationBackground() {}
void advDrawDonationButtons() {}
void advHandleDonationDialog() { uiLeaveOnRightRelease(WINDOW_ADVISORS); }
void advDrawGiftBackground() {}
void advDrawGiftOptions() {}
void advHandleGiftDialog() { uiLeaveOnRightRelease(WINDOW_ADVISORS); }
