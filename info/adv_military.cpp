// adv_military.cpp: the military advisor: the legions with their strength and morale, the
// go-to, return-to-fort and empire-service buttons of each, and the lines on soldiers, threats
// and distant battles.
#include <iterator>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/txt.h"
#include "figures/form.h"
#include "figures/mil.h"
#include "info/adv_local.h"
#include "map/map.h"
#include "sim/city.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"
#include "view/view.h"

namespace {

constexpr int32_t TEXT = 51;
constexpr int32_t TEXT_LEGIONS = 138; // legion names by number, soldier kinds, morale words
constexpr int32_t GROUP_STANDARDS = 127;
constexpr int32_t GROUP_ORDERS = 222; // go to, return, at the fort, in service, not in service
constexpr int32_t ROWS = FORMATION_LEGION_LAST;
// Left edges of the three buttons in a row, used both for the click table and for drawing, so the
// two stay together.
constexpr int32_t BUTTON_X[3] = {400, 480, 560};

// k counts from 1 and is passed as param1. The top is 6 below the row's own top at 77 + 44 * (k -
// 1), so row 1 has its buttons at y 83 to 113 and row 6 at 303 to 333.
constexpr generic_button legionButton(int32_t k, int32_t column) {
  return {static_cast<int16_t>(BUTTON_X[column]), static_cast<int16_t>(83 + 44 * (k - 1)),
          static_cast<int16_t>(BUTTON_X[column] + 30), static_cast<int16_t>(113 + 44 * (k - 1)),
          column == 0   ? advMilitaryGoToLegion
          : column == 1 ? advMilitaryReturnLegion
                        : advMilitaryToggleEmpireService,
          uiNoAction, BUTTON_CLICK_PRESS, k, 0};
}

// The formation of the k-th legion (1..6), 0 when there is none.
int32_t legionOfRow(int32_t k) {
  // Row numbers arrive here from button_param1 too, so a bad row and an invalid formation both
  // become 0, and callers need a single test.
  if (k < 1 || k > ROWS)
    return 0;
  const int32_t id = formLegionByIndex(k);
  return formIdValid(id) ? id : 0;
}

// The clamp keeps three buttons per legion within military_legion_buttons and the rows within the
// panel.
int32_t legionRows() {
  const int32_t n = formLegionCount();
  return n < 0 ? 0 : n > ROWS ? ROWS : n;
}

} // namespace

// Rows on show, refreshed by both drawing routines; advMilitaryMouse uses it to decide how many
// buttons are live.
int32_t advisor_legion_count;

// Laid out row by row, so row k, column b is index 3 * (k - 1) + b. The hover test in
// advDrawMilitaryButtons depends on this order.
const generic_button military_legion_buttons[3 * ROWS] = {
    legionButton(1, 0), legionButton(1, 1), legionButton(1, 2), legionButton(2, 0), legionButton(2, 1),
    legionButton(2, 2), legionButton(3, 0), legionButton(3, 1), legionButton(3, 2), legionButton(4, 0),
    legionButton(4, 1), legionButton(4, 2), legionButton(5, 0), legionButton(5, 1), legionButton(5, 2),
    legionButton(6, 0), legionButton(6, 1), legionButton(6, 2),
};
static_assert(std::size(military_legion_buttons) == 3 * ROWS);

static void statusLine(int32_t y) { advDrawBullet(100, y + 1); }

void advDrawMilitary() {
  advBeginPage(ADVISOR_MILITARY, 1);
  const city_record& c = cityPlayed();
  advText(TEXT, 1, 390, 43, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT, 2, 390, 58, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT, 3, 470, 43, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT, 4, 470, 58, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT, 5, 550, 43, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT, 6, 550, 58, txtFont(FONT_SMALL_TOOLTIP));
  advText(TEXT_LEGIONS, 36, 290, 58, txtFont(FONT_SMALL_TOOLTIP));
  advisor_legion_count = legionRows();
  const int32_t has = advisor_legion_count > 0;

  if (has) {
    statusLine(348);
    int32_t x = advCount(8, 46, c.legion_soldiers, 120, 348, txtFont(FONT_SMALL_PLAIN));
    x = advText(TEXT, 7, x, 348, txtFont(FONT_SMALL_PLAIN));
    advCount(8, 48, c.legions_count, x, 348, txtFont(FONT_SMALL_PLAIN));
  }
  // Without legions the soldiers' line is left out and the remaining two move up 10 pixels.
  const int32_t threat_y = has ? 368 : 358;
  statusLine(threat_y);
  // The first condition that holds picks the text, so imperial soldiers in the city hide enemies,
  // and enemies hide a mere warning.
  const int32_t threat = c.imperial_soldiers_in_city ? 11 : c.enemies_in_city ? 10 : milInvasionWarningActive() ? 9 : 8;
  advText(TEXT, threat, 120, threat_y, txtFont(FONT_SMALL_PLAIN));
  const int32_t battle_y = has ? 388 : 378;
  statusLine(battle_y);
  // Tested from the latest stage back: a returning army wins over one on its way, and that over an
  // approaching enemy. 12 is the text when none of the counters runs.
  const int32_t battle = c.battle_return_months ? 15 : c.battle_army_months ? 14 : c.battle_enemy_months ? 13 : 12;
  advText(TEXT, battle, 120, battle_y, txtFont(FONT_SMALL_PLAIN));

  uiDrawInnerPanel(advisor_origin_x + 32, advisor_origin_y + 70, 36, 17);
  if (!has) {
    txtDrawGameWrapped(TEXT, 16, advisor_origin_x + 64, advisor_origin_y + 200, 496, txtFont(FONT_NORMAL_BROWN),
                       ADV_TEXT_COLOUR);
    return;
  }
  for (int32_t k = 1; k <= advisor_legion_count; k++) {
    const int32_t id = legionOfRow(k);
    // A row without a valid formation is left blank, not closed up, because the buttons find their
    // legion by row position.
    if (!id)
      continue;
    const formation& f = formations[id];
    const int32_t y = 77 + 44 * (k - 1);
    uiDrawButtonBorder(advisor_origin_x + 38, advisor_origin_y + y, 560, 40, 0);
    gfxDrawImage(image_groups[GROUP_STANDARDS] + f.number, advisor_origin_x + 48, advisor_origin_y + y + 5);
    advText(TEXT_LEGIONS, f.number, 100, y + 6, txtFont(FONT_NORMAL_CREAM));
    const int32_t x = advNumber(f.member_count, " ", 100, y + 23, txtFont(FONT_NORMAL_BROWN));
    advText(TEXT_LEGIONS, f.figure_type == 13 ? 33 : f.figure_type == 11 ? 35 : 34, x, y + 23, txtFont(FONT_NORMAL_BROWN));
    // Clamped so that the word stays within 21 texts: morale 0 gives item 37, 63 gives 12 + 37 =
    // 49 and 100 gives 57.
    const int32_t morale = f.morale < 0 ? 0 : f.morale > 100 ? 100 : f.morale;
    txtDrawGameCentered(TEXT_LEGIONS, morale / 5 + 37, advisor_origin_x + 240, advisor_origin_y + y + 14, 150,
                        txtFont(FONT_NORMAL_BROWN), ADV_TEXT_COLOUR);
    // The second and third pictures show the legion's present state, so they change after a click
    // only once the page is redrawn.
    const int32_t pictures[3] = {0, f.at_fort ? 2 : 1, f.empire_service ? 3 : 4};
    for (int32_t b = 0; b < 3; b++) {
      uiDrawButtonBorder(advisor_origin_x + BUTTON_X[b], advisor_origin_y + y + 6, 30, 30, 0);
      gfxDrawImage(image_groups[GROUP_ORDERS] + pictures[b], advisor_origin_x + BUTTON_X[b] + 3,
                   advisor_origin_y + y + 9);
    }
  }
}

// Draws just the borders over the finished page, to move the highlight without repainting pictures
// and text. The offset of 6 matches the button table.
void advDrawMilitaryButtons() {
  advisor_legion_count = legionRows();
  for (int32_t k = 1; k <= advisor_legion_count; k++) {
    const int32_t y = 77 + 44 * (k - 1) + 6;
    for (int32_t b = 0; b < 3; b++)
      uiDrawButtonBorder(advisor_origin_x + BUTTON_X[b], advisor_origin_y + y, 30, 30,
                         hovered_button == 3 * (k - 1) + b + 1);
  }
}

int32_t advMilitaryMouse() {
  // Rows without a legion get no live buttons. The count is the one from the last drawing.
  const int32_t count = 3 * advisor_legion_count;
  hovered_button = uiFindButton(advisor_origin_x, advisor_origin_y, military_legion_buttons, count);
  return uiHandleButtons(advisor_origin_x, advisor_origin_y, military_legion_buttons, count);
}

void advMilitaryGoToLegion() {
  const int32_t id = legionOfRow(button_param1);
  if (!id)
    return;
  const formation& f = formations[id];
  viewCentreOn(mapOffset(f.x, f.y));
  // Leaves the advisors for the city view, already centred on the legion's tile.
  window_id = WINDOW_CITY;
  full_redraw = 1;
}

void advMilitaryReturnLegion() {
  const int32_t id = legionOfRow(button_param1);
  // A legion away at a distant battle cannot be called back from here; the click does nothing.
  if (!id || formations[id].at_distant_battle)
    return;
  formLegionReturnToFort(id);
  full_redraw = 1;
}

void advMilitaryToggleEmpireService() {
  const int32_t id = legionOfRow(button_param1);
  if (!id)
    return;
  formations[id].empire_service = formations[id].empire_service ? 0 : 1;
  // The recount follows the flag change so that it sees the new value; the redraw then swaps the
  // service picture.
  formRecountAll();
  full_redraw = 1;
}
