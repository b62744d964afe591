// ed_settings.cpp: the scenario's settings in the editor: the attributes panel over the city
// view (short text, climate, enemy, picture, and the rows that open the dialogs), and the start
// conditions, start date, allowed buildings, win criteria and special events dialogs. Every
// control edits one field of scenario_edit through a toggle, a cycle, the keypad or a list.
#include "editor/ed.h"

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "sim/scn.h"
#include "ui/ui_input.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

#include <algorithm>
#include <iterator>

// Turns presses on fixed button tables into edits of scenario_edit, which the draw functions read
// back to show the result. A table holds positions relative to its dialog's origin: the dialog's
// edHandle function adds that origin and the screen offset, finds the hovered entry and runs its
// handler, while the edDraw function paints borders at the same pixels. The two sides share
// hovered_button, a table position counted from 1, so reordering a table means changing its
// drawing loop too. Toggles and cycles write their field at once and set full_redraw; number
// fields are handed to the keypad by pointer, and moving between dialogs is a change of window_id.
constexpr uint16_t SETTING_TEXT = 0x30E2;
constexpr uint16_t SETTING_HOVERED = 0xFAC1;
constexpr uint16_t SETTING_OFF = 0xF800;
constexpr uint16_t BRIEF_CURSOR = 0xFFBB;
// Text groups for the txtDrawGame calls, up to GROUP_BUILDING_ENTRIES; GROUP_PICTURES is
// different, an index into image_groups.
constexpr int32_t GROUP_ED = 44;
constexpr int32_t GROUP_YES_NO = 18;
constexpr int32_t GROUP_ERA = 20;
constexpr int32_t GROUP_RESOURCES = 23;
constexpr int32_t GROUP_RANKS = 32;
constexpr int32_t GROUP_INVASION_TYPES = 34;
constexpr int32_t GROUP_ENEMIES = 37;
constexpr int32_t GROUP_EVENTS = 38;
constexpr int32_t GROUP_SEVERITY = 40;
constexpr int32_t GROUP_BUILDING_ENTRIES = 67;
constexpr int32_t GROUP_PICTURES = 247;
constexpr int32_t RANKS_EDITABLE = 10; // ranks 0..9
// Severities run 0..3 and are used directly as the text number in GROUP_SEVERITY.
constexpr int32_t EARTHQUAKE_SEVERITIES = 4;

// ============================================================================
// Button tables
// ============================================================================

#define B(x1, y1, x2, y2, h, p) {x1, y1, x2, y2, h, uiNoAction, BUTTON_CLICK_PRESS, p, 0}
// Row k of the attributes panel, 250 by 30 pixels with a step of 40. edDrawAttributes paints the
// same row at 212, 76 + 40 * k, so the origin that goes with this table is 12, 40: row 2 is at y
// 116 here and 156 on the panel.
#define ATTR(k, h) B(200, 36 + 40 * (k), 450, 66 + 40 * (k), h, 0)
generic_button editor_attribute_buttons[EDITOR_ATTRIBUTE_BUTTONS] = {
    ATTR(0, edOpenStartConditions), ATTR(1, edCycleClimate),         ATTR(2, edOpenRequests),
    ATTR(3, edChooseEnemy),         ATTR(4, edOpenInvasions),        ATTR(5, edOpenAllowedBuildings),
    ATTR(6, edOpenWinCriteria),     ATTR(7, edOpenSpecialEvents),    ATTR(8, edOpenDemandChanges),
    ATTR(9, edOpenPriceChanges),
};
#undef ATTR
// The first arrow carries parameter 1, which edCyclePicture takes as one picture back; the second
// carries 0 and goes forward.
arrow_button editor_attribute_arrows[EDITOR_ATTRIBUTE_ARROWS] = {
    {8, 384, 19, 24, edCyclePicture, 0, 0, ARROW_BUTTON_REPEAT, 1, 0},
    {32, 384, 21, 24, edCyclePicture, 0, 0, ARROW_BUTTON_REPEAT, 0, 0},
};

// The rank button stands above these rows, so ROW(k) is table entry k + 1 counted from 0: ROW(0)
// is at y 76, one step of 40 below the rank's 36.
#define ROW(k, h, p) B(300, 76 + 40 * (k), 450, 106 + 40 * (k), h, p)
const generic_button editor_start_condition_buttons[EDITOR_START_CONDITION_BUTTONS] = {
    B(300, 36, 450, 66, edCycleRank, 0),
    ROW(0, edOpenStartDate, 0),
    ROW(1, edEditFunds, 0),
    ROW(2, edEditRescueLoan, 0),
    ROW(3, edToggleRomeSuppliesWheat, 0),
    ROW(4, edToggleFlotsam, 0),
    ROW(5, edEditMilestoneYear, 0),
    ROW(6, edEditMilestoneYear, 1),
    ROW(7, edEditMilestoneYear, 2),
};
#undef ROW

// The table order is fixed by edDrawStartDate, which tests hovered_button against 1 for the sign
// button and 2 for the year.
const generic_button editor_start_date_buttons[EDITOR_START_DATE_BUTTONS] = {
    B(30, 56, 130, 86, edNegateStartYear, 0),
    B(150, 56, 270, 86, edEditStartYear, 0),
};

// Entry n, from 1, fills columns of 16 downwards: n = 18 gives column 17 / 16 = 1 and row 17 % 16
// = 1, so its corner is 9 + 199 = 208, 50 + 20 = 70. The building number travels as the parameter.
#define E(n) B(9 + 199 * (((n) - 1) / 16), 50 + 20 * (((n) - 1) % 16), 199 + 199 * (((n) - 1) / 16), \
               68 + 20 * (((n) - 1) % 16), edToggleAllowedBuilding, n)
// Six runs of eight make entries 1..48, three full columns, with no entry for building 0.
#define E8(n) E(n), E(n + 1), E(n + 2), E(n + 3), E(n + 4), E(n + 5), E(n + 6), E(n + 7)
const generic_button editor_allowed_building_buttons[EDITOR_ALLOWED_BUILDING_BUTTONS] = {
    E8(1), E8(9), E8(17), E8(25), E8(33), E8(41),
};
#undef E8
#undef E

#define TOGGLE(y, h, p) B(300, y, 380, (y) + 30, h, p)
#define VALUE(y, h, p) B(400, y, 580, (y) + 30, h, p)
// Toggle and value alternate, so counted from 1 goal n has entries 2n + 1 and 2n + 2, followed by
// time limit 9 and 10, survival 11 and 12, population 13 and 14. Open play is drawn as the top row
// yet comes last, as 15 and 16; edDrawWinCriteria works out its entries from this order.
const generic_button editor_win_criteria_buttons[EDITOR_WIN_CRITERIA_BUTTONS] = {
    TOGGLE(100, edToggleGoal, 0),          VALUE(100, edEditGoal, 0),
    TOGGLE(140, edToggleGoal, 1),          VALUE(140, edEditGoal, 1),
    TOGGLE(180, edToggleGoal, 2),          VALUE(180, edEditGoal, 2),
    TOGGLE(220, edToggleGoal, 3),          VALUE(220, edEditGoal, 3),
    TOGGLE(260, edToggleTimeLimit, 0),     VALUE(260, edEditTimeLimitYears, 0),
    TOGGLE(300, edToggleSurvival, 0),      VALUE(300, edEditSurvivalYears, 0),
    TOGGLE(340, edTogglePopulationGoal, 0), VALUE(340, edEditPopulationGoal, 0),
    TOGGLE(60, edToggleOpenPlay, 0),       VALUE(60, edEditOpenPlayText, 0),
};
#undef TOGGLE
#undef VALUE

#define EVENT(k, h) B(200, 164 + 30 * (k), 300, 188 + 30 * (k), h, 0)
// The three events with a year take two entries each, 1 to 6 counted from 1; the seven without one
// follow singly as 7 to 13. edDrawSpecialEvents relies on this split.
const generic_button editor_special_event_buttons[EDITOR_SPECIAL_EVENT_BUTTONS] = {
    B(200, 74, 300, 98, edCycleEarthquakeSeverity, 0), B(310, 74, 460, 98, edEditEarthquakeYear, 0),
    B(200, 104, 300, 128, edToggleGladiatorRevolt, 0), B(310, 104, 460, 128, edEditGladiatorRevoltYear, 0),
    B(200, 134, 300, 158, edToggleDatedEvent, 0),      B(310, 134, 460, 158, edEditDatedEventYear, 0),
    EVENT(0, edToggleSeaTradeEvent),  EVENT(1, edToggleLandTradeEvent), EVENT(2, edToggleWagesUpEvent),
    EVENT(3, edToggleWagesDownEvent), EVENT(4, edToggleBadWaterEvent),  EVENT(5, edToggleMineEvent),
    EVENT(6, edToggleClayPitEvent),
};
#undef EVENT
#undef B
static_assert(std::size(editor_allowed_building_buttons) == EDITOR_ALLOWED_BUILDING_BUTTONS);
static_assert(std::size(editor_special_event_buttons) == EDITOR_SPECIAL_EVENT_BUTTONS);

// ============================================================================
// Handlers
// ============================================================================

static void goTo(uint8_t window) {
  // Only the window number changes here; the dialog being left needs no saving because its
  // controls edit scenario_edit itself.
  window_id = window;
  full_redraw = 1;
}

// 1 when it was not 1, else 0.
template <typename T> static void toggle(T* v) {
  *v = *v != 1 ? 1 : 0;
  full_redraw = 1;
}
// 1 when it was 0, else 0.
template <typename T> static void flip(T* v) {
  *v = *v == 0 ? 1 : 0;
  full_redraw = 1;
}
// + 1, back to 0 above most.
template <typename T> static void cycle(T* v, int32_t most) {
  *v = static_cast<T>(*v + 1 > most || *v < 0 ? 0 : *v + 1);
  full_redraw = 1;
}

// Limits the pressed button's parameter to an inclusive range, so that the handlers can use it as
// an array index without a further check.
static int32_t paramIn(int32_t low, int32_t high) {
  return button_param1 < low ? low : button_param1 > high ? high : button_param1;
}

// Opens the keypad on a 32-bit field. The size 4 goes with the last of the three pointers, as 2
// goes with the middle one for start_year and 1 with the first for open_play_text; the other two
// stay null.
static void keypad32(int32_t x, int32_t y, int32_t* field) {
  edKeypadOpen(x, y, 4, nullptr, nullptr, field, KEYPAD_MODE_PLAIN);
}

void edOpenStartConditions() { goTo(WINDOW_ED_START_CONDITIONS); }
void edOpenAllowedBuildings() { goTo(WINDOW_ED_ALLOWED_BUILDINGS); }
void edOpenWinCriteria() { goTo(WINDOW_ED_WIN_CRITERIA); }
void edOpenSpecialEvents() { goTo(WINDOW_ED_SPECIAL_EVENTS); }
void edOpenDemandChanges() { goTo(WINDOW_ED_DEMAND_CHANGES); }
void edOpenPriceChanges() { goTo(WINDOW_ED_PRICE_CHANGES); }
void edOpenRequests() { goTo(WINDOW_ED_REQUESTS); }
void edOpenInvasions() { goTo(WINDOW_ED_INVASIONS); }
void edOpenStartDate() { goTo(WINDOW_ED_START_DATE); }

void edCycleClimate() {
  // The climate must be stepped before the load, which takes the new value. The last one,
  // SCN_CLIMATES - 1, goes back to 0.
  cycle(&scenario_edit.climate, SCN_CLIMATES - 1);
  gfxLoadClimate(scenario_edit.climate);
}

void edChooseEnemy() {
  // The choice is written to enemy_set, a 2-byte field, hence the middle pointer and the closing
  // 2, the same pairing as in the keypad calls.
  edListChoiceOpen(20, 40, SCN_ENEMY_SETS, GROUP_ENEMIES, nullptr, &scenario_edit.enemy_set, nullptr, LIST_MODE_PLAIN, 2);
}

void edCyclePicture() {
  int16_t& p = scenario_edit.picture;
  // Steps first and wraps afterwards: from 0 a step back gives -1, which becomes SCN_PICTURES - 1,
  // and a step past the last gives 0. A stored number outside the range is also brought inside by
  // one press, which matters because the drawing adds it to an image number unchecked.
  p = static_cast<int16_t>(button_param1 == 1 ? p - 1 : p + 1);
  if (p < 0)
    p = SCN_PICTURES - 1;
  else if (p >= SCN_PICTURES)
    p = 0;
  full_redraw = 1;
}

void edEditFunds() { keypad32(screen_offset_x + 140, screen_offset_y + 56, &scenario_edit.funds); }
void edEditRescueLoan() { keypad32(screen_offset_x + 140, screen_offset_y + 56, &scenario_edit.rescue_loan); }
// toggle fits fields that count as on only when exactly 1, which is how edDrawStartConditions
// tests this one and the flotsam: a stored 2 is shown as off, and a press makes it 1.
void edToggleRomeSuppliesWheat() { toggle(&scenario_edit.rome_supplies_wheat); }
void edToggleFlotsam() { toggle(&scenario_edit.flotsam_enabled); }
// The table passes 0, 1 or 2 for the three milestone rows, the same index edDrawStartConditions
// gets from k - 6.
void edEditMilestoneYear() { keypad32(300, 100, &scenario_edit.milestone_years[paramIn(0, 2)]); }
void edCycleRank() { cycle(&scenario_edit.custom_rank, RANKS_EDITABLE - 1); }

void edNegateStartYear() {
  // -INT16_MIN is 32768, one more than the field can hold, so that value becomes 32767 instead.
  // Others just change sign, -300 to 300, and year 0 stays 0.
  scenario_edit.start_year = static_cast<int16_t>(scenario_edit.start_year == INT16_MIN ? INT16_MAX : -scenario_edit.start_year);
  full_redraw = 1;
}
// The sign is not chosen here: the dialog shows the year without it, and edNegateStartYear is the
// control that changes it.
void edEditStartYear() { edKeypadOpen(240, 180, 2, nullptr, &scenario_edit.start_year, nullptr, KEYPAD_MODE_PLAIN); }

// Indexed by building number from 1, so element 0 of allowed_buildings is not reached from this
// dialog.
void edToggleAllowedBuilding() { flip(&scenario_edit.allowed_buildings[paramIn(1, EDITOR_ALLOWED_BUILDING_BUTTONS)]); }

// flip fits fields where anything but 0 is on, matching the != 0 tests in edDrawWinCriteria: a
// stored 2 is shown as on, and a press makes it 0. The goals' own flags are left alone.
void edToggleOpenPlay() { flip(&scenario_edit.open_play); }
void edEditOpenPlayText() {
  edKeypadOpen(300, 200, 1, &scenario_edit.open_play_text, nullptr, nullptr, KEYPAD_MODE_PLAIN);
}

// The four rating goals follow one another in the record.
static int32_t* goalField(int32_t n) {
  // Goal n here must stay in step with goal_enabled[n], since one row's toggle and value use the
  // same number. Listing the addresses frees the code from the record's layout.
  int32_t* goals[] = {&scenario_edit.goal_culture, &scenario_edit.goal_prosperity, &scenario_edit.goal_peace,
                      &scenario_edit.goal_favour};
  // n is not checked here: edEditGoal limits it to 0..3, and edDrawWinCriteria calls with r - 1
  // for rows 1..4 only.
  return goals[n];
}
void edToggleGoal() { flip(&scenario_edit.goal_enabled[paramIn(0, 3)]); }
void edEditGoal() { keypad32(300, 200, goalField(paramIn(0, 3))); }

void edToggleTimeLimit() {
  flip(&scenario_edit.time_limit_enabled);
  // Time limit and survival exclude each other: turning one on turns the other off, while turning
  // one off leaves the other as it was, so both can be off. Only the flags change; the years
  // entered for each are kept.
  if (scenario_edit.time_limit_enabled)
    scenario_edit.survival_enabled = 0;
}
void edToggleSurvival() {
  flip(&scenario_edit.survival_enabled);
  if (scenario_edit.survival_enabled)
    scenario_edit.time_limit_enabled = 0;
}
void edEditTimeLimitYears() { keypad32(300, 200, &scenario_edit.time_limit_years); }
void edEditSurvivalYears() { keypad32(300, 200, &scenario_edit.survival_years); }
void edEditPopulationGoal() { keypad32(300, 200, &scenario_edit.population_goal); }
void edTogglePopulationGoal() { flip(&scenario_edit.population_goal_enabled); }

void edCycleEarthquakeSeverity() { cycle(&scenario_edit.earthquake_severity, EARTHQUAKE_SEVERITIES - 1); }
// With a limit of 1, cycle acts as an on/off switch: 0 becomes 1, and 1, a larger number or a
// negative one becomes 0.
void edToggleGladiatorRevolt() { cycle(&scenario_edit.gladiator_revolt_enabled, 1); }
void edToggleDatedEvent() { cycle(&scenario_edit.dated_event_enabled, 1); }
void edEditEarthquakeYear() { keypad32(300, 100, &scenario_edit.earthquake_year_offset); }
void edEditGladiatorRevoltYear() { keypad32(300, 100, &scenario_edit.gladiator_revolt_year_offset); }
void edEditDatedEventYear() { keypad32(300, 100, &scenario_edit.dated_event_year_offset); }
// The index into random_events is the event's place in the dialog: these seven handlers use 0..6,
// and edDrawSpecialEvents reads the same elements for rows 3..9.
void edToggleSeaTradeEvent() { cycle(&scenario_edit.random_events[0], 1); }
void edToggleLandTradeEvent() { cycle(&scenario_edit.random_events[1], 1); }
void edToggleWagesUpEvent() { cycle(&scenario_edit.random_events[2], 1); }
void edToggleWagesDownEvent() { cycle(&scenario_edit.random_events[3], 1); }
void edToggleBadWaterEvent() { cycle(&scenario_edit.random_events[4], 1); }
void edToggleMineEvent() { cycle(&scenario_edit.random_events[5], 1); }
void edToggleClayPitEvent() { cycle(&scenario_edit.random_events[6], 1); }

// ============================================================================
// Mouse
// ============================================================================

static void dialogMouse(uint8_t back, int32_t ox, int32_t oy, const generic_button* table, int32_t count) {
  // When the right press has closed the dialog, its buttons must not be looked up or run any more.
  if (uiLeaveOnRightPress(back))
    return;
  const int32_t before = hovered_button;
  hovered_button = uiFindButton(screen_offset_x + ox, screen_offset_y + oy, table, count);
  // The borders show which button is hovered, so the screen is redrawn when that changes and not
  // on each call.
  if (hovered_button != before)
    full_redraw = 1;
  // Comes last because a handler may switch to another window, after which this table no longer
  // applies.
  uiHandleButtons(screen_offset_x + ox, screen_offset_y + oy, table, count);
}

void edHandleStartConditions() {
  dialogMouse(WINDOW_CITY, 12, 40, editor_start_condition_buttons, EDITOR_START_CONDITION_BUTTONS);
}
void edHandleStartDate() {
  // Start date is opened from the start conditions, so a right press goes back there instead of to
  // the city view.
  dialogMouse(WINDOW_ED_START_CONDITIONS, 128, 44, editor_start_date_buttons, EDITOR_START_DATE_BUTTONS);
}
void edHandleAllowedBuildings() {
  dialogMouse(WINDOW_CITY, 16, 32, editor_allowed_building_buttons, EDITOR_ALLOWED_BUILDING_BUTTONS);
}
void edHandleWinCriteria() { dialogMouse(WINDOW_CITY, 16, 32, editor_win_criteria_buttons, EDITOR_WIN_CRITERIA_BUTTONS); }
void edHandleSpecialEvents() {
  dialogMouse(WINDOW_CITY, 16, 32, editor_special_event_buttons, EDITOR_SPECIAL_EVENT_BUTTONS);
}

// ============================================================================
// Drawing
// ============================================================================

static int32_t F(int32_t offset) { return txtFont(offset); }

// The width passed is that of the dialog's panel in pixels, 16 for each unit given to uiDrawPanel:
// a 38-unit panel takes 608, a 30-unit one 480 and a 20-unit one 320.
static void foot(int32_t x, int32_t y, int32_t width) {
  txtDrawGameCentered(13, 3, screen_offset_x + x, screen_offset_y + y, width, F(FONT_SMALL_TOOLTIP), SETTING_TEXT);
}

// "+n" at x, then the year start + n in the small font.
static void offsetYear(int32_t n, int32_t x, int32_t y, int32_t font) {
  // Cleared first so that after the number it holds the width of the number alone; the year then
  // starts 8 pixels beyond it, however many digits n has.
  text_advance = 0;
  txtDrawNumber(n, '+', "", x, y, font, SETTING_TEXT);
  txtDrawYear(0, scnYearAfter(scenario_edit.start_year, n), x + text_advance + 8, y, F(FONT_SMALL_TOOLTIP),
              SETTING_TEXT);
}

// An attributes row's first scheduled event: its year from x, then its amount and kind (of the
// text group) at least amount_dx further on; the row's "none" text when kind is 0.
static void firstEvent(int32_t kind, int32_t year, int32_t amount, int32_t group, int32_t none_text, int32_t x,
                       int32_t amount_dx, int32_t y) {
  // row_x is the left edge of the button, used to centre the "none" text over its 250 pixels,
  // whereas x is where the year starts.
  const int32_t small = F(FONT_SMALL_PLAIN), row_x = screen_offset_x + 212;
  if (kind == 0) {
    txtDrawGameCentered(GROUP_ED, none_text, row_x, y, 250, small, SETTING_TEXT);
    return;
  }
  txtDrawYear(0, scnYearAfter(scenario_edit.start_year, year), x, y, small, SETTING_TEXT);
  // text_advance has to be read here, before it is cleared for the amount. With x = 222 and
  // amount_dx = 90 the amount stands at 312 as long as the year is up to 84 pixels wide; a year of
  // 100 pixels moves it to 222 + 100 + 6 = 328.
  const int32_t at = std::max(x + amount_dx, x + text_advance + 6); // after a wide era word
  text_advance = 0;
  txtDrawNumber(amount, 0, " ", at, y, small, SETTING_TEXT);
  txtDrawGame(group, kind, at + text_advance, y, small, SETTING_TEXT);
}

void edDrawAttributes() {
  const int32_t x0 = screen_offset_x, y0 = screen_offset_y;
  const scenario& s = scenario_edit;
  uiDrawPanel(x0, y0 + 28, 30, 28);
  uiDrawInnerPanel(x0 + 109, y0 + 40, 18, 2);
  // The order matters: the caret is reset before the short text is drawn, and the cursor comes
  // after, because it needs the text_centre_offset of that centred text.
  uiInputResetCaret();
  txtDrawCentered(s.brief, x0 + 112, y0 + 50, 280, F(FONT_NORMAL_CREAM), SETTING_TEXT);
  uiDrawTextCursor(x0 + 112 + text_centre_offset, y0 + 51, BRIEF_CURSOR);
  const int32_t small = F(FONT_SMALL_PLAIN);
  for (int32_t k = 0; k < EDITOR_ATTRIBUTE_BUTTONS; k++) {
    const int32_t y = y0 + 76 + 40 * k, ty = y0 + 85 + 40 * k;
    // Entry k of the table is hovered when hovered_button is k + 1; the loops of the other dialogs
    // compare in the same way.
    uiDrawButtonBorder(x0 + 212, y, 250, 30, hovered_button == k + 1);
    switch (k) {
    case 0: txtDrawGameCentered(GROUP_ED, 88, x0 + 212, ty, 250, small, SETTING_TEXT); break;
    // The climate names are consecutive texts from 77 on, so climate 2 shows text 79.
    case 1: txtDrawGameCentered(GROUP_ED, 77 + s.climate, x0 + 212, ty, 250, small, SETTING_TEXT); break;
    case 2:
      // Only element 0 of the request arrays is looked at, and a resource of 0 there means that
      // nothing is scheduled.
      firstEvent(s.request_resource[0], s.request_year[0], s.request_amount[0], GROUP_RESOURCES, 19, x0 + 222, 90, ty);
      break;
    case 3: txtDrawGameCentered(GROUP_ENEMIES, s.enemy_set, x0 + 212, ty, 250, small, SETTING_TEXT); break;
    case 4:
      firstEvent(s.invasion_type[0], s.invasion_year[0], s.invasion_amount[0], GROUP_INVASION_TYPES, 20, x0 + 216, 86,
                 ty);
      break;
    default: {
      // Titles of rows 5..9, which merely open a dialog: row 5 takes items[0], text 44. A further
      // row needs a title here as well.
      static const int32_t items[] = {44, 45, 49, 94, 95};
      txtDrawGameCentered(GROUP_ED, items[k - 5], x0 + 212, ty, 250, small, SETTING_TEXT);
    }
    }
  }
  const int32_t normal = F(FONT_NORMAL_PLAIN);
  txtDrawGame(GROUP_ED, 76, x0 + 32, y0 + 125, normal, SETTING_TEXT);
  txtDrawGame(GROUP_ED, 40, x0 + 32, y0 + 165, normal, SETTING_TEXT);
  txtDrawGame(GROUP_ED, 41, x0 + 32, y0 + 205, normal, SETTING_TEXT);
  txtDrawGame(GROUP_ED, 42, x0 + 32, y0 + 245, normal, SETTING_TEXT);
  uiDrawButtonBorder(x0 + 18, y0 + 278, 184, 144, 0);
  // Drawn 2 pixels inside the frame above: 20, 280 against 18, 278, which leaves 180 by 140 of the
  // 184 by 144.
  gfxDrawImage(image_groups[GROUP_PICTURES] + s.picture, x0 + 20, y0 + 280);
}

void edDrawStartConditions() {
  const int32_t x0 = screen_offset_x, y0 = screen_offset_y;
  const scenario& s = scenario_edit;
  uiDrawPanel(x0, y0 + 28, 30, 28);
  txtDrawGame(GROUP_ED, 88, x0 + 32, y0 + 45, F(FONT_LARGE_TIGHT), SETTING_TEXT);
  // One label for each entry of editor_start_condition_buttons, in the same order; the switch
  // below depends on that order too.
  static const int32_t labels[] = {108, 89, 39, 68, 43, 80, 91, 92, 93};
  const int32_t small = F(FONT_SMALL_PLAIN);
  for (int32_t k = 0; k < EDITOR_START_CONDITION_BUTTONS; k++) {
    const int32_t ty = y0 + 85 + 40 * k, fx = x0 + 312;
    txtDrawGame(GROUP_ED, labels[k], x0 + 32, ty, F(FONT_NORMAL_PLAIN), SETTING_TEXT);
    uiDrawButtonBorder(fx, ty - 9, 150, 30, hovered_button == k + 1);
    switch (k) {
    case 0: txtDrawGameCentered(GROUP_RANKS, s.custom_rank, fx, ty, 150, small, SETTING_TEXT); break;
    case 1: txtDrawYear(0, s.start_year, fx + 15, ty - 4, F(FONT_LARGE_TIGHT), SETTING_TEXT); break;
    case 2: txtDrawNumberCentered(s.funds, 0, "", fx, ty, 150, small, SETTING_TEXT); break;
    case 3: txtDrawNumberCentered(s.rescue_loan, 0, "", fx, ty, 150, small, SETTING_TEXT); break;
    case 4: txtDrawGameCentered(GROUP_YES_NO, s.rome_supplies_wheat == 1, fx, ty, 150, small, SETTING_TEXT); break;
    case 5: txtDrawGameCentered(GROUP_YES_NO, s.flotsam_enabled == 1, fx, ty, 150, small, SETTING_TEXT); break;
    default: offsetYear(s.milestone_years[k - 6], x0 + 327, ty, small);
    }
  }
  foot(12, 448, 480);
}

void edDrawStartDate() {
  const int32_t x0 = screen_offset_x, y0 = screen_offset_y;
  // Widened to 32 bits, so that taking the sign off -32768 further down gives 32768 without
  // overflow.
  const int32_t year = scenario_edit.start_year;
  uiDrawPanel(x0 + 128, y0 + 44, 20, 10);
  const int32_t large = F(FONT_LARGE_TIGHT);
  txtDrawGameCentered(GROUP_ED, 13, x0 + 138, y0 + 56, 320, large, SETTING_TEXT);
  uiDrawButtonBorder(x0 + 158, y0 + 100, 100, 30, hovered_button == 1);
  // Year 0 is shown with the same era text as the positive years.
  txtDrawGame(GROUP_ERA, year >= 0 ? 1 : 0, x0 + 168, y0 + 104, large, SETTING_TEXT);
  uiDrawButtonBorder(x0 + 278, y0 + 100, 120, 30, hovered_button == 2);
  txtDrawNumberCentered(year < 0 ? -year : year, 0, "", x0 + 278, y0 + 104, 120, large, SETTING_TEXT);
  foot(128, 178, 320);
}

void edDrawAllowedBuildings() {
  const int32_t x0 = screen_offset_x, y0 = screen_offset_y;
  uiDrawPanel(x0 + 16, y0 + 32, 38, 26);
  txtDrawGame(GROUP_ED, 47, x0 + 26, y0 + 42, F(FONT_LARGE_TIGHT), SETTING_TEXT);
  for (int32_t k = 0; k < EDITOR_ALLOWED_BUILDING_BUTTONS; k++) {
    // Position and building number are read from the button table itself, so what is drawn and
    // what a click changes cannot drift apart. The rectangle's 190 by 18 is the size given in E.
    const generic_button& b = editor_allowed_building_buttons[k];
    const int32_t x = x0 + 16 + b.x1, y = y0 + 32 + b.y1, n = b.param1;
    gfxDrawRect(x, y, 190, 18, hovered_button == k + 1 ? SETTING_HOVERED : SETTING_TEXT);
    // A building that is not allowed stays listed, in another font and colour, so that it can be
    // switched on again.
    if (scenario_edit.allowed_buildings[n])
      txtDrawGameCentered(GROUP_BUILDING_ENTRIES, n, x, y + 4, 190, F(FONT_SMALL_PLAIN), SETTING_TEXT);
    else
      txtDrawGameCentered(GROUP_BUILDING_ENTRIES, n, x, y + 4, 190, F(FONT_NORMAL_PLAIN), SETTING_OFF);
  }
  foot(16, 424, 608);
}

void edDrawWinCriteria() {
  const int32_t x0 = screen_offset_x, y0 = screen_offset_y;
  const scenario& s = scenario_edit;
  uiDrawPanel(x0 + 16, y0 + 32, 38, 26);
  txtDrawGame(GROUP_ED, 48, x0 + 26, y0 + 42, F(FONT_LARGE_TIGHT), SETTING_TEXT);
  static const int32_t labels[] = {107, 50, 51, 52, 53, 54, 55, 56};
  const int32_t small = F(FONT_SMALL_PLAIN);
  const int32_t open = s.open_play != 0;
  // Rows: open play, the four goals, time limit, survival, population; each row's toggle and
  // value entries (1-based) in the button table.
  const int32_t enabled[] = {s.open_play != 0,   s.goal_enabled[0] != 0,  s.goal_enabled[1] != 0,
                             s.goal_enabled[2] != 0, s.goal_enabled[3] != 0, s.time_limit_enabled != 0,
                             s.survival_enabled != 0, s.population_goal_enabled != 0};
  for (int32_t r = 0; r < 8; r++) {
    const int32_t ty = y0 + 101 + 40 * r, fy = ty - 9;
    // Row 0 is open play, entry 15; the others follow the table's pairs, so row 1 has 1 and 2 and
    // row 5, the time limit, has 9 and 10.
    const int32_t toggle_entry = r == 0 ? 15 : 2 * r - 1, value_entry = toggle_entry + 1;
    txtDrawGame(GROUP_ED, labels[r], x0 + 66, ty, F(FONT_NORMAL_PLAIN), SETTING_TEXT);
    uiDrawButtonBorder(x0 + 316, fy, 80, 30, hovered_button == toggle_entry);
    // While open play is on, the other rows are shown as off. Their stored flags are untouched and
    // appear again once open play is turned off; their values are drawn either way.
    const int32_t shown = r > 0 && open ? 0 : enabled[r];
    txtDrawGameCentered(GROUP_YES_NO, shown, x0 + 316, ty, 80, small, SETTING_TEXT);
    uiDrawButtonBorder(x0 + 416, fy, 180, 30, hovered_button == value_entry);
    switch (r) {
    case 0: txtDrawNumberCentered(s.open_play_text, 0, "", x0 + 416, ty, 180, small, SETTING_TEXT); break;
    case 5: offsetYear(s.time_limit_years, x0 + 436, ty, small); break;
    case 6: offsetYear(s.survival_years, x0 + 436, ty, small); break;
    case 7: txtDrawNumberCentered(s.population_goal, 0, "", x0 + 416, ty, 180, small, SETTING_TEXT); break;
    default: txtDrawNumberCentered(*goalField(r - 1), 0, "", x0 + 416, ty, 180, small, SETTING_TEXT);
    }
  }
  foot(16, 424, 608);
}

void edDrawSpecialEvents() {
  const int32_t x0 = screen_offset_x, y0 = screen_offset_y;
  const scenario& s = scenario_edit;
  uiDrawPanel(x0 + 16, y0 + 32, 30, 26);
  txtDrawGame(GROUP_EVENTS, 0, x0 + 32, y0 + 48, F(FONT_LARGE_TIGHT), SETTING_TEXT);
  const int32_t tip = F(FONT_SMALL_TOOLTIP), small = F(FONT_SMALL_PLAIN);
  txtDrawGame(GROUP_EVENTS, 11, x0 + 236, y0 + 92, tip, SETTING_TEXT);
  txtDrawGame(GROUP_EVENTS, 12, x0 + 346, y0 + 92, tip, SETTING_TEXT);
  const int32_t years[] = {s.earthquake_year_offset, s.gladiator_revolt_year_offset, s.dated_event_year_offset};
  // Starts at row 1, hence on[r - 1] below: row 0 is the earthquake, which has a severity in place
  // of a switch.
  const int32_t on[] = {s.gladiator_revolt_enabled, s.dated_event_enabled};
  for (int32_t r = 0; r < 10; r++) {
    const int32_t ty = y0 + 112 + 30 * r, fy = ty - 6;
    // Rows 0..2 have two entries each and give 1, 3 and 5; from row 3 on there is one each, so row
    // 3 gives 7 and row 9 gives 13.
    const int32_t toggle_entry = r < 3 ? 2 * r + 1 : r + 4;
    txtDrawGame(GROUP_EVENTS, r + 1, x0 + 36, ty, small, SETTING_TEXT);
    uiDrawButtonBorder(x0 + 216, fy, 100, 24, hovered_button == toggle_entry);
    if (r == 0)
      txtDrawGameCentered(GROUP_SEVERITY, s.earthquake_severity, x0 + 216, ty, 100, small, SETTING_TEXT);
    else
      txtDrawGameCentered(GROUP_YES_NO, (r < 3 ? on[r - 1] : s.random_events[r - 3]) == 1, x0 + 216, ty, 100, small,
                          SETTING_TEXT);
    // Only the first three rows have a year to edit, in the entry right after their toggle; the
    // rest get a fixed text in its place.
    if (r < 3) {
      uiDrawButtonBorder(x0 + 326, fy, 150, 24, hovered_button == toggle_entry + 1);
      offsetYear(years[r], x0 + 346, ty, small);
    } else {
      txtDrawGame(GROUP_EVENTS, 13, x0 + 346, ty, tip, SETTING_TEXT);
    }
  }
  foot(16, 424, 480);
}
