// adv.cpp: the advisors' window: opening and its refusals, the statistics refreshed first, the
// background picture and the bar of advisor buttons, the help button, the page table and the
// routing of drawing and mouse to the current page.
#include "info/adv.h"

#include <iterator>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "figures/form.h"
#include "info/adv_local.h"
#include "sim/city_count.h"
#include "sim/city_rating.h"
#include "sim/fin.h"
#include "sim/labor.h"
#include "sim/sim.h"
#include "sim/store.h"
#include "ui/help.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "ui/warn.h"

namespace {

constexpr int32_t GROUP_ADVISOR_ICONS = 128;  // icons 0..11, the return button 12; highlighted + 13
constexpr int32_t GROUP_ADVISOR_PICTURE = 136; // the 1024 x 768 background picture
constexpr int32_t GROUP_ADVISOR_PIECES = 95;   // + 13: the bar's backing strip
constexpr int32_t GROUP_HELP_BUTTON = 134;
constexpr int32_t GROUP_BULLET = 158;
constexpr int32_t BAR_Y = 440;                 // the bar's table origin below the page origin

} // namespace

// Handlers and drawing test this against 1..ADVISOR_COUNT before using it as an index, so 0 is a
// valid idle value that selects no page, help topic or lit icon.
int32_t advisor_current;
int32_t advisor_origin_x;
int32_t advisor_origin_y;
int32_t advisor_panel_width;
int32_t advisor_panel_height;

// Indexed directly by advisor number, so the order must follow the enum. advShowHelp returns
// before entry 0 could be used.
const int32_t advisor_help_topics[ADVISOR_COUNT + 1] = {0, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

// ============================================================================
// The page table
// ============================================================================

const adv_page_row adv_pages[ADVISOR_COUNT + 1] = {
    {.advisor = ADVISOR_NONE, .name = "ADVISOR_NONE", .text_group = 0, .height = 0, .body = advDrawPageNotBuilt,
     .foreground = advNoForeground, .mouse = advNoMouse}, // 0
    {.advisor = ADVISOR_LABOR, .name = "ADVISOR_LABOR", .text_group = 50, .height = 26, .body = advDrawLabor,
     .foreground = advDrawLaborForeground, .mouse = advLaborMouse}, // 1
    {.advisor = ADVISOR_MILITARY, .name = "ADVISOR_MILITARY", .text_group = 51, .height = 26,
     .body = advDrawMilitary, .foreground = advDrawMilitaryButtons, .mouse = advMilitaryMouse}, // 2
    {.advisor = ADVISOR_IMPERIAL, .name = "ADVISOR_IMPERIAL", .text_group = 52, .height = 27,
     .body = advDrawImperial, .foreground = advDrawImperialButtons, .mouse = advImperialMouse}, // 3
    {.advisor = ADVISOR_RATINGS, .name = "ADVISOR_RATINGS", .text_group = 53, .height = 27, .body = advDrawRatings,
     .foreground = advDrawRatingsButtons, .mouse = advRatingsMouse}, // 4
    {.advisor = ADVISOR_TRADE, .name = "ADVISOR_TRADE", .text_group = 54, .height = 27, .body = advDrawTrade,
     .foreground = advDrawTradeRows, .mouse = advTradeMouse}, // 5
    {.advisor = ADVISOR_POPULATION, .name = "ADVISOR_POPULATION", .text_group = 55, .height = 27,
     .body = advDrawPopulation, .foreground = advDrawPopulationButtons, .mouse = advPopulationMouse}, // 6
    {.advisor = ADVISOR_HEALTH, .name = "ADVISOR_HEALTH", .text_group = 56, .height = 18, .body = advDrawHealth,
     .foreground = advNoForeground, .mouse = advNoMouse}, // 7
    {.advisor = ADVISOR_EDUCATION, .name = "ADVISOR_EDUCATION", .text_group = 57, .height = 16,
     .body = advDrawEducation, .foreground = advNoForeground, .mouse = advNoMouse}, // 8
    {.advisor = ADVISOR_ENTERTAINMENT, .name = "ADVISOR_ENTERTAINMENT", .text_group = 58, .height = 23,
     .body = advDrawEntertainment, .foreground = advDrawFestivalButton, .mouse = advEntertainmentMouse}, // 9
    {.advisor = ADVISOR_RELIGION, .name = "ADVISOR_RELIGION", .text_group = 59, .height = 17,
     .body = advDrawReligion, .foreground = advNoForeground, .mouse = advNoMouse}, // 10
    {.advisor = ADVISOR_FINANCIAL, .name = "ADVISOR_FINANCIAL", .text_group = 60, .height = 26,
     .body = advDrawFinancial, .foreground = advDrawFinanceArrows, .mouse = advFinancialMouse}, // 11
    {.advisor = ADVISOR_CHIEF, .name = "ADVISOR_CHIEF", .text_group = 61, .height = 23, .body = advDrawChief,
     .foreground = advNoForeground, .mouse = advNoMouse}, // 12
};
static_assert(std::size(adv_pages) == ADVISOR_COUNT + 1);

// Rows are found by position and not by their advisor field, so they must stay in enum order. A
// number out of range gives row 0, whose three routines are harmless fillers, so callers can call
// through the row without testing for null.
static const adv_page_row& advCurrentPage() {
  return advisor_current >= 1 && advisor_current <= ADVISOR_COUNT ? adv_pages[advisor_current] : adv_pages[0];
}

// A zero height makes both advDrawWindowButtons and advHandleWindowMouse pass over the help
// button, so it is neither drawn nor clickable.
void advDrawPageNotBuilt() { advisor_panel_height = 0; }
void advNoForeground() {}
int32_t advNoMouse() { return 0; }

// ============================================================================
// Button tables
// ============================================================================

static constexpr generic_button barButton(int32_t i) {
  // Buttons are 40 pixels wide at a pitch of 48: i = 2 spans x 108 to 148 and carries parameter 3.
  // The last, i = 12, carries 0, which advSelectBarButton takes as the return to the city. These
  // positions must agree with the icons drawn by advDrawFrame.
  return {static_cast<int16_t>(12 + 48 * i), 1, static_cast<int16_t>(52 + 48 * i), 41, advSelectBarButton,
          uiNoAction, BUTTON_CLICK_PRESS, i < ADVISOR_COUNT ? i + 1 : 0, 0};
}

generic_button advisor_bar_buttons[ADVISOR_BAR_BUTTONS] = {
    barButton(0), barButton(1), barButton(2), barButton(3),  barButton(4),  barButton(5), barButton(6),
    barButton(7), barButton(8), barButton(9), barButton(10), barButton(11), barButton(12),
};
static_assert(std::size(advisor_bar_buttons) == ADVISOR_BAR_BUTTONS);

// The position is relative to a point two 16-pixel blocks above the panel's bottom edge, which the
// drawing and the mouse routine each work out from advisor_panel_height.
image_button advisor_help_button[1] = {
    {.x = 11, .y = -7, .width = 27, .height = 27, .type = IMAGE_BUTTON_CLICK, .image_group = GROUP_HELP_BUTTON,
     .image_offset = 0, .on_left = advShowHelp, .on_right = uiNoAction, .enabled = 1, .press_countdown = 0,
     .hover_countdown = 0, .param1 = 0, .param2 = 0},
};

// ============================================================================
// Opening, switching, help, the refresh
// ============================================================================

// The first two career missions keep the advisors closed: a warning and 1.
static int32_t advRefused() {
  // Only game type 0 is subject to the refusals; other types skip both rank tests.
  if (game_type != 0)
    return 0;
  if (career_rank == 0) {
    warnShow(ADV_WARNING_RANK0, 0, 0);
    return 1;
  }
  // The second mission opens the advisors as soon as tutorial_population_250 is set; from rank 2
  // on nothing is refused.
  if (career_rank == 1 && !tutorial_population_250) {
    warnShow(ADV_WARNING_NEEDS_250, 0, 0);
    return 1;
  }
  return 0;
}

// Shared end of both ways in. It tests neither the range nor the refusals, so callers must do that
// first. The statistics are recomputed before the redraw is requested, so that the page is drawn
// from fresh figures.
static void advShow(int32_t advisor) {
  window_id = WINDOW_ADVISORS;
  advisor_current = advisor;
  advRefreshStatistics();
  full_redraw = 1;
}

void advOpen() {
  // The range is tested before the refusal, so a bad parameter does nothing at all and shows no
  // warning.
  const int32_t advisor = button_param1;
  if (advisor < 1 || advisor > ADVISOR_COUNT)
    return;
  if (advRefused()) {
    // A refused opening from the message window also closes the message; from any other window the
    // player stays where they are.
    if (window_id == WINDOW_MESSAGE) {
      helpClose();
      window_id = WINDOW_CITY;
      full_redraw = 1;
    }
    return;
  }
  // Stored only once the opening is accepted, so a refused attempt leaves the remembered advisor
  // unchanged.
  settings.last_advisor = advisor;
  advShow(advisor);
}

void advSidebarButton() {
  if (advRefused())
    return;
  // The stored value may be 0 or out of range, and the labour advisor then stands in for it.
  const int32_t last = settings.last_advisor;
  advShow(last >= 1 && last <= ADVISOR_COUNT ? last : ADVISOR_LABOR);
}

void advSelectBarButton() {
  const int32_t advisor = button_param1;
  if (advisor >= 1 && advisor <= ADVISOR_COUNT) {
    advisor_current = advisor;
    settings.last_advisor = advisor;
  } else {
    // advisor_current and the stored advisor are left alone, so the side panel's button later
    // reopens the page that was showing.
    window_id = WINDOW_CITY;
  }
  full_redraw = 1;
}

void advShowHelp() {
  if (advisor_current < 1 || advisor_current > ADVISOR_COUNT)
    return;
  helpOpenTopic(advisor_help_topics[advisor_current], 0);
  full_redraw = 1;
}

// Called from advShow only on opening. Moving along the bar or returning through advBackToAdvisor
// does not run it again, so a handler that changes an input must update the affected figures
// itself.
void advRefreshStatistics() {
  laborAllocate();
  laborSetBuildingPercent();
  laborAssignWaterWorkers();
  laborAssignWorkers();
  finEstimateTaxes();
  finEstimateWages();
  finCopyInterest();
  finCopySalary();
  finUpdateTotals();
  finEstimateTribute();
  cityAdvisorStatusCodes();
  cityUpdateCoverage();
  storeGranaryStatsIfDirty();
  formRecountAll();
  cityCultureReason();
  cityProsperityReason();
  cityPeaceReason();
  cityFavourReason();
}

// advisor_current is untouched, so the page that opened the dialog comes back.
void advBackToAdvisor() {
  window_id = WINDOW_ADVISORS;
  full_redraw = 1;
}

// ============================================================================
// Drawing
// ============================================================================

void advDrawFrame() {
  // The crop takes the middle of the 1024 x 768 picture: an 800 x 600 screen starts at (112, 84),
  // a 640 x 480 one at (192, 144).
  picture_crop_x = (1024 - screen_width) / 2;
  picture_crop_width = screen_width;
  picture_crop_y = (768 - screen_height) / 2;
  picture_crop_height = screen_height;
  // Only the value 1 repaints the background; the strip and icons below are repainted on every
  // call.
  if (full_redraw == 1)
    gfxDrawImage(image_groups[GROUP_ADVISOR_PICTURE], 0, 0);
  gfxDrawImage(image_groups[GROUP_ADVISOR_PIECES] + 13, screen_offset_x, screen_offset_y + 432);
  for (int32_t i = 0; i < ADVISOR_BAR_BUTTONS; i++) {
    // Icon i belongs to advisor i + 1. With advisor 5 current, icon 4 is drawn as image 4 + 13 =
    // 17. The return button, i = 12, never matches a valid advisor and so stays plain.
    const int32_t highlighted = i == advisor_current - 1 ? 13 : 0;
    gfxDrawImage(image_groups[GROUP_ADVISOR_ICONS] + i + highlighted, screen_offset_x + 12 + 48 * i,
                 screen_offset_y + 441);
  }
}

void advBeginPage(int32_t advisor, int32_t title) {
  // The number is used unchecked and must be 1..12: 0 would put the icon one image before its
  // group. Sizes are in 16-pixel blocks, so width 40 is 640 pixels, and the tallest pages, at 27,
  // end at 432, exactly where the bar's strip begins.
  const adv_page_row& page = adv_pages[advisor];
  advisor_origin_x = screen_offset_x;
  advisor_origin_y = screen_offset_y;
  advisor_panel_width = 40;
  advisor_panel_height = page.height;
  uiDrawPanel(advisor_origin_x, advisor_origin_y, advisor_panel_width, advisor_panel_height);
  gfxDrawImage(image_groups[GROUP_ADVISOR_ICONS] + advisor - 1, advisor_origin_x + 10, advisor_origin_y + 10);
  // With title 0 the panel and icon are still drawn, but the heading is left out.
  if (title)
    txtDrawGame(page.text_group, 0, advisor_origin_x + 60, advisor_origin_y + 12, txtFont(FONT_LARGE_TIGHT),
                ADV_TEXT_COLOUR);
}

void advDrawBullet(int32_t x, int32_t y) {
  gfxDrawImage(image_groups[GROUP_BULLET], advisor_origin_x + x, advisor_origin_y + y);
}

int32_t advText(int32_t group, int32_t item, int32_t x, int32_t y, int32_t font) {
  // Cleared first so that the result measures this text alone. The returned x is relative to the
  // page origin, not the screen, so it can be passed straight on as the x of the next piece:
  // starting at 60 with an advance of 45 gives 105.
  text_advance = 0;
  txtDrawGame(group, item, advisor_origin_x + x, advisor_origin_y + y, font, ADV_TEXT_COLOUR);
  return x + text_advance;
}

int32_t advNumber(int32_t value, const char* suffix, int32_t x, int32_t y, int32_t font) {
  text_advance = 0;
  txtDrawNumber(value, '@', suffix, advisor_origin_x + x, advisor_origin_y + y, font, ADV_TEXT_COLOUR);
  return x + text_advance;
}

int32_t advCount(int32_t group, int32_t item, int32_t value, int32_t x, int32_t y, int32_t font) {
  txtDrawCount(group, item, value, advisor_origin_x + x, advisor_origin_y + y, font, ADV_TEXT_COLOUR);
  return x + text_advance;
}

void advDrawPage() {
  // Set before anything is drawn, because the button and mouse routines place themselves by this
  // origin even when no page body runs.
  advisor_origin_x = screen_offset_x;
  advisor_origin_y = screen_offset_y;
  advDrawFrame();
  if (advisor_current < 1 || advisor_current > ADVISOR_COUNT)
    return;
  advCurrentPage().body();
}

void advDrawWindowButtons() {
  // For a height of 26 the origin is 16 x 24 = 384 below the page's top, and the button's own y of
  // -7 puts it at 377. The mouse routine must use the same formula, or clicks would miss the
  // picture.
  if (advisor_panel_height > 0)
    uiDrawImageButtons(advisor_origin_x, advisor_origin_y + 16 * (advisor_panel_height - 2), advisor_help_button, 1);
  advCurrentPage().foreground();
}

void advHandleWindowMouse() {
  const int32_t bar_y = advisor_origin_y + BAR_Y;
  // The hover is recorded before clicks are handled, so it is up to date even when the routine
  // returns early.
  hovered_button2 = uiFindButton(screen_offset_x, bar_y, advisor_bar_buttons, ADVISOR_BAR_BUTTONS);
  // The bar's handler may have changed advisor_current or the window, so returning here keeps the
  // same click from reaching the newly selected page.
  if (uiHandleButtons(screen_offset_x, bar_y, advisor_bar_buttons, ADVISOR_BAR_BUTTONS))
    return;
  if (advisor_panel_height > 0) {
    const int32_t help_y = advisor_origin_y + 16 * (advisor_panel_height - 2);
    uiFindImageButton(advisor_origin_x, help_y, advisor_help_button, 1, 10);
    if (uiHandleImageButtons(advisor_origin_x, help_y, advisor_help_button, 1))
      return;
  }
  // Tested before the page's own mouse routine, so a right release that leaves for the city is
  // never seen by the page.
  if (uiLeaveOnRightRelease(WINDOW_CITY))
    return;
  advCurrentPage().mouse();
}
