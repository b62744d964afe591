// adv_labor.cpp: the labour advisor: the nine categories with what they need and have, the
// employment and wage lines with the wage arrows, and the priority dialog that renumbers the
// categories' hiring priorities.
#include <iterator>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/txt.h"
#include "info/adv_local.h"
#include "sim/city.h"
#include "sim/fin.h"
#include "sim/labor.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

namespace {

constexpr int32_t TEXT = 50;                  // the labour advisor's texts
constexpr int32_t GROUP_PRIORITY_MARK = 94;
constexpr int32_t IMAGE_ARROW_LOWER = 17;     // the arrows' pictures (their pressed ones + 1)
constexpr int32_t IMAGE_ARROW_RAISE = 15;
constexpr int32_t WAGE_MAX = 100;
constexpr uint16_t COLOUR_RED = 0xF800;

// Button over row i, at the same y as the border advDrawLaborRows draws: row 0 covers y 77 to 99,
// row 8 covers 277 to 299. i travels as param1 and tells advLaborOpenPriority which category was
// clicked.
constexpr generic_button categoryButton(int32_t i) {
  return {40, static_cast<int16_t>(77 + 25 * i), 600, static_cast<int16_t>(99 + 25 * i), advLaborOpenPriority,
          uiNoAction, BUTTON_CLICK_PRESS, i, 0};
}

// k is the priority the button sets, handed on as param1. 0 is the wide bar that takes the
// priority away; from 1 up they are 27-pixel squares 32 apart, so k = 3 spans x 242 to 269. The
// rectangles must agree with those drawn by advDrawPriorityDialog and advDrawPriorityHover.
constexpr generic_button priorityButton(int32_t k) {
  if (k == 0)
    return {180, 256, 460, 281, advLaborSetPriority, uiNoAction, BUTTON_CLICK_PRESS, 0, 0};
  return {static_cast<int16_t>(178 + 32 * (k - 1)), 221, static_cast<int16_t>(205 + 32 * (k - 1)), 248,
          advLaborSetPriority, uiNoAction, BUTTON_CLICK_PRESS, k, 0};
}

// A category row of the city record, rows 0..8 only.
labor_category_row& category(int32_t i) { return cityPlayed().labor_categories[i]; }

} // namespace

// Row being edited, stored when the dialog opens and read back by advLaborSetPriority, since the
// dialog's buttons carry just the new priority.
int32_t priority_dialog_category;
// Highest number the open dialog offers; squares above it are greyed and get no clicks.
int32_t priority_dialog_max;
// Category indices in hiring order, rebuilt from scratch when a priority changes.
int32_t labor_priority_order[LABOR_CATEGORY_COUNT];

// Both arrows share one handler, which tells them apart by param1: 1 lowers the wage, anything
// else raises it.
arrow_button labor_wage_arrows[2] = {
    {.x = 158, .y = 354, .image = IMAGE_ARROW_LOWER, .size = 24, .handler = advLaborWageArrow,
     .press_countdown = 0, .repeat_count = 0, .kind = ARROW_BUTTON_REPEAT, .param1 = 1, .param2 = 0},
    {.x = 182, .y = 354, .image = IMAGE_ARROW_RAISE, .size = 24, .handler = advLaborWageArrow,
     .press_countdown = 0, .repeat_count = 0, .kind = ARROW_BUTTON_REPEAT, .param1 = 0, .param2 = 0},
};

const generic_button labor_category_buttons[LABOR_CATEGORY_COUNT] = {
    categoryButton(0), categoryButton(1), categoryButton(2), categoryButton(3), categoryButton(4),
    categoryButton(5), categoryButton(6), categoryButton(7), categoryButton(8),
};
static_assert(std::size(labor_category_buttons) == LABOR_CATEGORY_COUNT);

// The bar for 0 has to stay first: the dialog shortens the table by passing a smaller count, which
// drops the highest priorities and keeps the bar.
const generic_button labor_priority_buttons[LABOR_PRIORITY_MAX + 1] = {
    priorityButton(0), priorityButton(1), priorityButton(2), priorityButton(3), priorityButton(4),
    priorityButton(5), priorityButton(6), priorityButton(7), priorityButton(8), priorityButton(9),
};
static_assert(std::size(labor_priority_buttons) == LABOR_PRIORITY_MAX + 1);

// ============================================================================
// The page
// ============================================================================

void advDrawLabor() {
  advBeginPage(ADVISOR_LABOR, 1);
  const city_record& c = cityPlayed();
  advText(TEXT, 21, 60, 56, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT, 22, 170, 56, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT, 23, 400, 56, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT, 24, 500, 56, txtFont(FONT_SMALL_TOOLTIP));

  // Each piece starts at the x the one before returned, so the line closes up whatever the width
  // of the numbers; the extra 18 sets the unemployed part apart.
  int32_t x = advNumber(c.workers_employed, " ", 32, 320, txtFont(FONT_SMALL_PLAIN));
  x = advText(TEXT, 12, x, 320, txtFont(FONT_SMALL_PLAIN)) + 18;
  x = advNumber(c.workers_unemployed, " ", x, 320, txtFont(FONT_SMALL_PLAIN));
  x = advText(TEXT, 13, x, 320, txtFont(FONT_SMALL_PLAIN));
  advNumber(c.unemployment_percent, "%)", x, 320, txtFont(FONT_SMALL_PLAIN));

  uiDrawInnerPanel(advisor_origin_x + 64, advisor_origin_y + 350, 32, 2);
  advText(TEXT, 14, 70, 359, txtFont(FONT_NORMAL_CREAM));
  x = advNumber(c.wages, " ", 230, 359, txtFont(FONT_NORMAL_CREAM));
  x = advText(TEXT, 15, x, 359, txtFont(FONT_NORMAL_CREAM));
  x = advText(TEXT, 18, x, 359, txtFont(FONT_NORMAL_CREAM));
  advNumber(c.wages_rome, " Dn)", x, 359, txtFont(FONT_NORMAL_CREAM));

  x = advText(TEXT, 19, 64, 390, txtFont(FONT_SMALL_PLAIN));
  advNumber(c.wages_estimate, " Dn", x, 390, txtFont(FONT_SMALL_PLAIN));
}

void advDrawLaborRows() {
  uiDrawInnerPanel(advisor_origin_x + 32, advisor_origin_y + 70, 36, 15);
  for (int32_t i = 0; i < LABOR_CATEGORY_COUNT; i++) {
    const labor_category_row& row = category(i);
    const int32_t y = 77 + 25 * i;
    uiDrawButtonBorder(advisor_origin_x + 40, advisor_origin_y + y, 560, 22, hovered_button == i + 1);
    // Priority 0 means the category has none, so neither mark nor number is drawn.
    if (row.priority > 0) {
      gfxDrawImage(image_groups[GROUP_PRIORITY_MARK], advisor_origin_x + 70, advisor_origin_y + y + 3);
      advNumber(row.priority, "", 90, y + 5, txtFont(FONT_NORMAL_CREAM));
    }
    advText(TEXT, i + 1, 170, y + 5, txtFont(FONT_NORMAL_CREAM));
    advNumber(row.needed, "", 410, y + 5, txtFont(FONT_NORMAL_CREAM));
    advNumber(row.allocated, "", 510, y + 5, row.allocated == row.needed ? txtFont(FONT_NORMAL_CREAM) : txtFont(FONT_NORMAL_RED));
  }
}

void advDrawLaborForeground() {
  uiDrawArrowButtons(advisor_origin_x, advisor_origin_y, labor_wage_arrows, 2);
  // The rows are drawn here and not in advDrawLabor because their hover border has to follow the
  // mouse between full redraws.
  advDrawLaborRows();
}

int32_t advLaborMouse() {
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, labor_category_buttons, LABOR_CATEGORY_COUNT);
  // A row that takes the mouse ends the routine, so the same click cannot also reach the wage
  // arrows.
  if (uiHandleButtons(advisor_origin_x, advisor_origin_y, labor_category_buttons, LABOR_CATEGORY_COUNT))
    return 1;
  uiFindArrowButton(advisor_origin_x, advisor_origin_y, labor_wage_arrows, 2, 10);
  return uiHandleArrowButtons(advisor_origin_x, advisor_origin_y, labor_wage_arrows, 2);
}

void advLaborWageArrow() {
  city_record& c = cityPlayed();
  // One step, then a clamp: at 100 a raise gives 101 and is held at 100, at 0 a cut gives -1 and
  // is held at 0.
  int32_t wages = c.wages + (button_param1 == 1 ? -1 : 1);
  c.wages = wages < 0 ? 0 : wages > WAGE_MAX ? WAGE_MAX : wages;
  // The money figures are worked out after the new wage is stored. The full redraw is needed
  // because the wage and its estimate are printed by advDrawLabor, not by the foreground.
  finEstimateWages();
  finUpdateTotals();
  finEstimateTribute();
  full_redraw = 1;
}

// ============================================================================
// The priority dialog
// ============================================================================

void advLaborOpenPriority() {
  const int32_t chosen = button_param1;
  if (chosen < 0 || chosen >= LABOR_CATEGORY_COUNT)
    return;
  priority_dialog_category = chosen;
  int32_t in_use = 0;
  for (int32_t i = 0; i < LABOR_CATEGORY_COUNT; i++)
    in_use += category(i).priority > 0;
  // A category without a priority may take one new number at the end; one that has a number can
  // only trade places. With three in use, clicking a ranked category offers 1 to 3 and an unranked
  // one 1 to 4.
  priority_dialog_max = in_use >= LABOR_PRIORITY_MAX || category(chosen).priority > 0 ? in_use : in_use + 1;
  if (priority_dialog_max > LABOR_PRIORITY_MAX)
    priority_dialog_max = LABOR_PRIORITY_MAX;
  window_id = WINDOW_LABOR_PRIORITY;
  full_redraw = 1;
}

void advDrawPriorityDialog() {
  const int32_t ox = advisor_origin_x, oy = advisor_origin_y;
  uiDrawPanel(ox + 160, oy + 176, 20, 9);
  txtDrawGameCentered(TEXT, 25, ox + 160, oy + 185, 320, txtFont(FONT_LARGE_TIGHT), ADV_TEXT_COLOUR);
  for (int32_t i = 0; i < LABOR_PRIORITY_MAX; i++) {
    gfxDrawRect(ox + 178 + 32 * i, oy + 221, 27, 27, ADV_TEXT_COLOUR);
    txtDrawGameCentered(TEXT, 27 + i, ox + 178 + 32 * i, oy + 224, 27, txtFont(FONT_LARGE_TIGHT), ADV_TEXT_COLOUR);
    // Square i stands for priority i + 1. With a maximum of 4, i = 4 and up are greyed, which are
    // priorities 5 and above; the grey stays one pixel inside the outline.
    if (i >= priority_dialog_max)
      gfxGreyRect(ox + 179 + 32 * i, oy + 222, 25, 25, 1);
  }
  gfxDrawRect(ox + 180, oy + 256, 280, 25, ADV_TEXT_COLOUR);
  txtDrawGameCentered(TEXT, 26, ox + 180, oy + 263, 280, txtFont(FONT_SMALL_PLAIN), ADV_TEXT_COLOUR);
  txtDrawGameCentered(13, 3, ox + 160, oy + 296, 320, txtFont(FONT_SMALL_TOOLTIP), ADV_TEXT_COLOUR);
}

void advDrawPriorityBackground() {
  // The origin comes first because what follows is placed from it. The page is painted before the
  // dialog, which covers its middle.
  advisor_origin_x = screen_offset_x;
  advisor_origin_y = screen_offset_y;
  advDrawFrame();
  advDrawLabor();
  advDrawLaborRows();
  advDrawPriorityDialog();
}

void advDrawPriorityHover() {
  const int32_t ox = advisor_origin_x, oy = advisor_origin_y;
  // Just the outlines are redrawn, red under the mouse. The bar is hovered_button 1, so the square
  // for priority i + 1 is i + 2.
  for (int32_t i = 0; i < LABOR_PRIORITY_MAX; i++)
    gfxDrawRect(ox + 178 + 32 * i, oy + 221, 27, 27, hovered_button == i + 2 ? COLOUR_RED : ADV_TEXT_COLOUR);
  gfxDrawRect(ox + 180, oy + 256, 280, 25, hovered_button == 1 ? COLOUR_RED : ADV_TEXT_COLOUR);
}

void advHandlePriorityDialog() {
  if (uiLeaveOnRightRelease(WINDOW_ADVISORS))
    return;
  // The bar for 0 adds one to the count. With a maximum of 4, five buttons are live and the greyed
  // squares neither light up nor click.
  const int32_t live = priority_dialog_max + 1;
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, labor_priority_buttons, live);
  uiHandleButtons(advisor_origin_x, advisor_origin_y, labor_priority_buttons, live);
}

void advLaborSetPriority() {
  // The window is switched back before the checks, so the dialog closes even when the choice is
  // out of range or changes nothing.
  window_id = WINDOW_ADVISORS;
  full_redraw = 1;
  const int32_t p = button_param1;
  const int32_t edited = priority_dialog_category;
  if (p < 0 || p > LABOR_PRIORITY_MAX || edited < 0 || edited >= LABOR_CATEGORY_COUNT)
    return;
  const int32_t old = category(edited).priority;
  if (p == old)
    return;
  // Moving up (taking a priority, or a smaller number) goes in front of the holder of the same
  // number; moving down (giving it up, or a larger number) goes behind it.
  const int32_t direction = (old == 0 && p > 0) || (p > 0 && p < old) ? 1 : -1;
  // Stored before sorting, so for a moment two categories may share a number. With A 1, B 2, C 3,
  // giving C 1 sorts to C, A, B; giving A 3 sorts to B, C, A.
  category(edited).priority = p;
  for (int32_t i = 0; i < LABOR_CATEGORY_COUNT; i++)
    labor_priority_order[i] = i;
  // Bubble sort of the indices by priority; as many passes as entries is enough for any starting
  // order. Categories without a priority never move forward and are passed by ranked ones, so they
  // end up behind them.
  for (int32_t pass = 0; pass < LABOR_CATEGORY_COUNT; pass++) {
    for (int32_t j = 1; j < LABOR_CATEGORY_COUNT; j++) {
      const int32_t cur = labor_priority_order[j], prev = labor_priority_order[j - 1];
      const int32_t pc = category(cur).priority, pp = category(prev).priority;
      if (pc <= 0)
        continue;
      const bool swap = pp <= 0 || pp > pc ||
                        (pp == pc && ((cur == edited && direction == 1) || (prev == edited && direction == -1)));
      if (swap) {
        labor_priority_order[j] = prev;
        labor_priority_order[j - 1] = cur;
      }
    }
  }
  // Ranked categories now stand in front, so numbering by position gives 1, 2, 3 and so on with no
  // gap or duplicate. If the holder of 2 gave it up, the old 3 becomes 2. Zeros stay zero.
  for (int32_t k = 0; k < LABOR_CATEGORY_COUNT; k++) {
    labor_category_row& row = category(labor_priority_order[k]);
    if (row.priority > 0)
      row.priority = k + 1;
  }
  // These run after the renumbering, so they work from the final priorities and not from the
  // shared number the edit can create.
  laborAllocate();
  laborSetBuildingPercent();
  laborAssignWaterWorkers();
  laborAssignWorkers();
}
