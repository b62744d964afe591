// ed_events.cpp: the scenario's four dated event lists in the editor: the emperor's requests,
// the invasions, the demand changes and the price changes. Each list is a window of 20 rows; a
// row opens its entry's editor, and closing the editor sorts the list so that used entries come
// first by year offset (the game reads them in stored order).
#include "editor/ed.h"

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "figures/mil.h"
#include "sim/scn.h"
#include "sim/store.h"
#include "ui/ui_panel.h"
#include "ui/ui_window.h"

#include <algorithm>
#include <iterator>
#include <utility>

// Edits four fixed-size lists kept as parallel arrays in scenario_edit. A click on a list row
// stores the entry's number in one of the four globals below and switches window_id; the entry
// window's draw, mouse and button functions then find their entry through that global. Years,
// amounts and choices come from the keypad and list popups, which get a pointer straight into the
// arrays, so an entry must keep its place while a popup is open. The handlers therefore sort only
// on leaving the entry window, by delete, done or a right press.
int32_t editor_request_index;
int32_t editor_invasion_index;
int32_t editor_demand_change_index;
int32_t editor_price_change_index;

constexpr uint16_t EVENT_TEXT = 0x30E2;
constexpr int32_t GROUP_ED = 44;
constexpr int32_t GROUP_RESOURCES = 23;
constexpr int32_t GROUP_INVASION_TYPES = 34;
constexpr int32_t GROUP_INVASION_ENTRIES = 35;
constexpr int32_t GROUP_INVASION_ATTACKS = 36;
constexpr int32_t GROUP_RESOURCE_ICONS = 129;
constexpr int32_t REQUEST_RESOURCE_ROWS = 16; // goods 0..15: money and troops are not offered
constexpr int32_t DEFAULT_DEADLINE = 5;
// 255 / 12 gives 21 years, or 252 months; a deadline of 22 would need 264 and no longer fit the
// byte.
constexpr int32_t DEADLINE_YEARS_MAX = UINT8_MAX / 12; // the game counts a request's months in a byte

// ============================================================================
// Button tables
// ============================================================================

#define ROW(i, h)                                                                                                    \
  {20, 42 + 30 * (i), 310, 67 + 30 * (i), h, uiNoAction, BUTTON_CLICK_PRESS, i, 0},                                  \
  {320, 42 + 30 * (i), 610, 67 + 30 * (i), h, uiNoAction, BUTTON_CLICK_PRESS, (i) + 10, 0}
// Left column entries 0..9, right column 10..19, interleaved row by row.
#define LIST(h) ROW(0, h), ROW(1, h), ROW(2, h), ROW(3, h), ROW(4, h), ROW(5, h), ROW(6, h), ROW(7, h), ROW(8, h), ROW(9, h)
// Each ROW fills two table slots, so slot number and entry number differ: slot 0 is entry 0, slot
// 1 is entry 10, slot 2 is entry 1. The entry travels in param1, while hovered_button counts slots
// from 1. Row 3, for example, spans y 132 to 157 and holds entries 3 and 13.
const generic_button editor_request_list_buttons[EDITOR_EVENT_ROWS] = {LIST(edOpenRequest)};
const generic_button editor_invasion_list_buttons[EDITOR_EVENT_ROWS] = {LIST(edOpenInvasion)};
const generic_button editor_demand_change_list_buttons[EDITOR_EVENT_ROWS] = {LIST(edOpenDemandChange)};
const generic_button editor_price_change_list_buttons[EDITOR_EVENT_ROWS] = {LIST(edOpenPriceChange)};
#undef LIST
#undef ROW
static_assert(std::size(editor_request_list_buttons) == EDITOR_EVENT_ROWS);

#define B(x1, y1, x2, y2, h) {x1, y1, x2, y2, h, uiNoAction, BUTTON_CLICK_PRESS, 0, 0}
// The drawing code names these buttons by position, 0 for the year up to 6 for done, so a button
// moved or inserted here needs the same change in edDrawRequest. Coordinates are relative to the
// entry panel, which starts 100 pixels below the screen offset.
const generic_button editor_request_buttons[EDITOR_REQUEST_BUTTONS] = {
    B(30, 52, 90, 77, edEditRequestYear),         B(330, 52, 410, 77, edEditRequestAmount),
    B(430, 52, 530, 77, edChooseRequestResource), B(70, 90, 210, 115, edEditRequestDeadline),
    B(400, 90, 480, 115, edEditRequestFavour),    B(10, 134, 260, 159, edDeleteRequest),
    B(300, 134, 400, 159, edRequestDone),
};
const generic_button editor_invasion_buttons[EDITOR_INVASION_BUTTONS] = {
    B(30, 52, 90, 77, edEditInvasionYear),        B(200, 52, 280, 77, edEditInvasionAmount),
    B(320, 52, 520, 77, edChooseInvasionType),    B(130, 90, 320, 115, edChooseInvasionEntry),
    B(340, 90, 560, 115, edChooseInvasionAttack), B(20, 130, 270, 155, edDeleteInvasion),
    B(310, 130, 410, 155, edInvasionDone),
};
// Both change tables have six slots with the year in slot 0, where drawYearFrame expects it, but
// slots 2 and 3 differ: route and rise here, rise and amount for prices.
const generic_button editor_demand_change_buttons[EDITOR_CHANGE_BUTTONS] = {
    B(30, 52, 90, 77, edEditDemandChangeYear),      B(240, 52, 360, 77, edChooseDemandChangeResource),
    B(480, 52, 560, 77, edEditDemandChangeRoute),   B(350, 92, 450, 117, edToggleDemandChangeRise),
    B(30, 130, 280, 155, edDeleteDemandChange),     B(320, 130, 420, 155, edDemandChangeDone),
};
const generic_button editor_price_change_buttons[EDITOR_CHANGE_BUTTONS] = {
    B(30, 52, 90, 77, edEditPriceChangeYear),     B(240, 52, 360, 77, edChoosePriceChangeResource),
    B(100, 92, 300, 117, edTogglePriceChangeRise), B(350, 92, 450, 117, edEditPriceChangeAmount),
    B(30, 130, 280, 155, edDeletePriceChange),    B(320, 130, 420, 155, edPriceChangeDone),
};
#undef B

// ============================================================================
// Sorts
// ============================================================================

void edSortRequests() {
  scenario& s = scenario_edit;
  // A bubble sort running from the back, so each pass carries the earliest remaining entry to the
  // front, and as many passes as entries are enough for any starting order. With years 5, unused,
  // 3 the first pass moves the 3 over the gap and then over the 5, giving 3, 5, unused.
  for (int pass = 0; pass < SCN_REQUESTS; pass++)
    for (int j = SCN_REQUESTS - 2; j >= 0; j--) {
      if (s.request_resource[j + 1] == 0)
        continue;
      // Equal years count as ordered, so two requests of the same year keep their relative order.
      if (s.request_resource[j] != 0 && s.request_year[j] <= s.request_year[j + 1])
        continue;
      // An entry is spread over five arrays, and all five move together; leaving one out would
      // hand its value to another request.
      std::swap(s.request_year[j], s.request_year[j + 1]);
      std::swap(s.request_amount[j], s.request_amount[j + 1]);
      std::swap(s.request_resource[j], s.request_resource[j + 1]);
      std::swap(s.request_deadline[j], s.request_deadline[j + 1]);
      std::swap(s.request_favour[j], s.request_favour[j + 1]);
    }
}

// Works as edSortRequests does, with the type as the mark of a used entry: type 0 sinks to the end
// whatever its year or amount.
void edSortInvasions() {
  scenario& s = scenario_edit;
  for (int pass = 0; pass < SCN_INVASIONS; pass++)
    for (int j = SCN_INVASIONS - 2; j >= 0; j--) {
      if (s.invasion_type[j + 1] == 0)
        continue;
      if (s.invasion_type[j] != 0 && s.invasion_year[j] <= s.invasion_year[j + 1])
        continue;
      std::swap(s.invasion_year[j], s.invasion_year[j + 1]);
      std::swap(s.invasion_amount[j], s.invasion_amount[j + 1]);
      std::swap(s.invasion_type[j], s.invasion_type[j + 1]);
      std::swap(s.invasion_entry[j], s.invasion_entry[j + 1]);
      std::swap(s.invasion_attack[j], s.invasion_attack[j + 1]);
    }
}

// A trade change list: an entry without a resource loses its year, then entries with a year
// move to the front in ascending year order. The month bytes stay where they are.
static void sortChanges(int16_t* year, uint8_t* resource, uint8_t* third, uint8_t* rise) {
  // Runs before the passes because they judge use by the year alone; a year left on an entry
  // without a resource would otherwise sort it among the real changes.
  for (int i = 0; i < SCN_CHANGES; i++)
    if (resource[i] == 0)
      year[i] = 0;
  for (int pass = 0; pass < SCN_CHANGES; pass++)
    for (int j = SCN_CHANGES - 1; j >= 1; j--) {
      // Year 0 marks an unused entry, even when it has a resource: such an entry is passed over
      // and drifts behind the dated ones with its resource kept. Equal years are not swapped.
      if (year[j] == 0 || (year[j - 1] != 0 && year[j - 1] <= year[j]))
        continue;
      std::swap(year[j - 1], year[j]);
      std::swap(resource[j - 1], resource[j]);
      // This is the route for demand changes and the amount for price changes; both are byte
      // arrays, which lets one function serve the two lists.
      std::swap(third[j - 1], third[j]);
      std::swap(rise[j - 1], rise[j]);
    }
}

void edSortDemandChanges() {
  scenario& s = scenario_edit;
  sortChanges(s.demand_change_year, s.demand_change_resource, s.demand_change_route, s.demand_change_rise);
}

void edSortPriceChanges() {
  scenario& s = scenario_edit;
  sortChanges(s.price_change_year, s.price_change_resource, s.price_change_amount, s.price_change_rise);
}

// ============================================================================
// Handlers
// ============================================================================

static int32_t entryOf(int32_t param) { return param < 0 ? 0 : param >= EDITOR_EVENT_ROWS ? EDITOR_EVENT_ROWS - 1 : param; }

static void goTo(uint8_t window) {
  window_id = window;
  full_redraw = 1;
}

void edOpenRequest() {
  editor_request_index = entryOf(button_param1);
  goTo(WINDOW_ED_REQUEST);
}

void edOpenInvasion() {
  const int32_t i = editor_invasion_index = entryOf(button_param1);
  // Clears the year and amount left on an unused slot, so a new invasion starts from 0 and not
  // from old numbers. Entry point and attack keep what they had.
  if (scenario_edit.invasion_type[i] == 0)
    scenario_edit.invasion_year[i] = scenario_edit.invasion_amount[i] = 0;
  goTo(WINDOW_ED_INVASION);
}

void edOpenDemandChange() {
  editor_demand_change_index = entryOf(button_param1);
  goTo(WINDOW_ED_DEMAND_CHANGE);
}

void edOpenPriceChange() {
  editor_price_change_index = entryOf(button_param1);
  goTo(WINDOW_ED_PRICE_CHANGE);
}

// The open entries, held inside the lists whatever the globals were set to.
static int32_t requestIndex() { return editor_request_index = entryOf(editor_request_index); }
static int32_t invasionIndex() { return editor_invasion_index = entryOf(editor_invasion_index); }
static int32_t demandIndex() { return editor_demand_change_index = entryOf(editor_demand_change_index); }
static int32_t priceIndex() { return editor_price_change_index = entryOf(editor_price_change_index); }

// Width 2 makes the keypad write through the int16_t pointer and cap the entry at 32767; the other
// two targets stay null. The x and y are the keypad's own screen position, not offsets from the
// entry panel.
static void keypad16(int32_t x, int32_t y, int16_t* field) { edKeypadOpen(x, y, 2, nullptr, field, nullptr, KEYPAD_MODE_PLAIN); }
static void keypad8(int32_t x, int32_t y, uint8_t* field) { edKeypadOpen(x, y, 1, field, nullptr, nullptr, KEYPAD_MODE_PLAIN); }

void edEditRequestYear() { keypad16(250, 50, &scenario_edit.request_year[requestIndex()]); }
void edEditRequestAmount() { keypad16(250, 100, &scenario_edit.request_amount[requestIndex()]); }
void edChooseRequestResource() {
  // The picked row number is itself the resource stored, so row 0 empties the entry: the list then
  // draws it as unused and the sort moves it back. The field is an int16_t, hence width 2 and the
  // second target pointer.
  edListChoiceOpen(200, 40, REQUEST_RESOURCE_ROWS, GROUP_RESOURCES, nullptr,
                   &scenario_edit.request_resource[requestIndex()], nullptr, LIST_MODE_PLAIN, 2);
}
void edEditRequestDeadline() {
  keypad16(400, 100, &scenario_edit.request_deadline[requestIndex()]);
  // Has to follow the open call, which sets the limit back to the field's full range. Typing 30
  // then stores 21.
  edKeypadLimit(DEADLINE_YEARS_MAX);
}
void edEditRequestFavour() { keypad8(300, 100, &scenario_edit.request_favour[requestIndex()]); }

void edDeleteRequest() {
  const int32_t i = requestIndex();
  scenario& s = scenario_edit;
  s.request_year[i] = s.request_amount[i] = s.request_resource[i] = 0;
  s.request_deadline[i] = DEFAULT_DEADLINE; // the favour byte stays with the cleared entry
  edSortRequests();
  goTo(WINDOW_ED_REQUESTS);
}

// Also runs on a right press in the entry window. There is nothing to commit, since the popups
// have already written the fields; it only puts a changed entry in its place.
void edRequestDone() {
  edSortRequests();
  goTo(WINDOW_ED_REQUESTS);
}

void edEditInvasionYear() { keypad16(300, 100, &scenario_edit.invasion_year[invasionIndex()]); }
void edEditInvasionAmount() { keypad16(100, 100, &scenario_edit.invasion_amount[invasionIndex()]); }
void edChooseInvasionType() {
  edListChoiceOpen(150, 50, SCN_INVASION_TYPE_MAX + 1, GROUP_INVASION_TYPES, nullptr,
                   &scenario_edit.invasion_type[invasionIndex()], nullptr, LIST_MODE_PLAIN, 2);
}
void edChooseInvasionEntry() {
  const int32_t i = invasionIndex();
  // The window does not draw this frame for a distant battle, yet the click still arrives here
  // because the whole button table is tested.
  if (scenario_edit.invasion_type[i] == INVASION_TYPE_DISTANT_BATTLE)
    return;
  edListChoiceOpen(500, 100, SCN_INVASION_POINTS + 1, GROUP_INVASION_ENTRIES, nullptr,
                   &scenario_edit.invasion_entry[i], nullptr, LIST_MODE_PLAIN, 2);
}
void edChooseInvasionAttack() {
  const int32_t i = invasionIndex();
  if (scenario_edit.invasion_type[i] == INVASION_TYPE_DISTANT_BATTLE)
    return;
  edListChoiceOpen(200, 150, SCN_INVASION_ATTACK_MAX + 1, GROUP_INVASION_ATTACKS, nullptr,
                   &scenario_edit.invasion_attack[i], nullptr, LIST_MODE_PLAIN, 2);
}

void edDeleteInvasion() {
  const int32_t i = invasionIndex();
  scenario& s = scenario_edit;
  s.invasion_year[i] = s.invasion_amount[i] = s.invasion_type[i] = s.invasion_attack[i] = 0;
  // The entry point goes back to the random value, not to 0 like the others, so the next invasion
  // made in this slot starts with it.
  s.invasion_entry[i] = INVASION_ENTRY_RANDOM;
  edSortInvasions();
  goTo(WINDOW_ED_INVASIONS);
}

void edInvasionDone() {
  const int32_t i = invasionIndex();
  // Choosing type 0 makes the entry unused, so its year and amount are cleared before the sort, as
  // edOpenInvasion does on the way in.
  if (scenario_edit.invasion_type[i] == 0)
    scenario_edit.invasion_year[i] = scenario_edit.invasion_amount[i] = 0;
  edSortInvasions();
  goTo(WINDOW_ED_INVASIONS);
}

void edEditDemandChangeYear() { keypad16(200, 50, &scenario_edit.demand_change_year[demandIndex()]); }
void edChooseDemandChangeResource() {
  edListChoiceOpen(50, 40, SCN_RESOURCE_MAX + 1, GROUP_RESOURCES, &scenario_edit.demand_change_resource[demandIndex()],
                   nullptr, nullptr, LIST_MODE_PLAIN, 1);
}
void edEditDemandChangeRoute() {
  keypad8(400, 50, &scenario_edit.demand_change_route[demandIndex()]);
  edKeypadLimit(SCN_ROUTE_MAX); // the map loader takes routes 0..19 only
}
void edToggleDemandChangeRise() {
  uint8_t& rise = scenario_edit.demand_change_rise[demandIndex()];
  // Any non-zero value counts as a rise and goes back to 0; only 0 becomes 1. No popup opens here
  // to repaint the window, so the redraw is requested directly.
  rise = rise == 0 ? 1 : 0;
  full_redraw = 1;
}
void edDeleteDemandChange() {
  const int32_t i = demandIndex();
  scenario& s = scenario_edit;
  s.demand_change_year[i] = 0;
  s.demand_change_resource[i] = s.demand_change_route[i] = s.demand_change_rise[i] = 0;
  edSortDemandChanges();
  goTo(WINDOW_ED_DEMAND_CHANGES);
}
void edDemandChangeDone() {
  // A change left without a resource loses its year in this sort, and one left at year 0 shows as
  // empty in the list.
  edSortDemandChanges();
  goTo(WINDOW_ED_DEMAND_CHANGES);
}

void edEditPriceChangeYear() { keypad16(200, 50, &scenario_edit.price_change_year[priceIndex()]); }
void edChoosePriceChangeResource() {
  edListChoiceOpen(50, 40, SCN_RESOURCE_MAX + 1, GROUP_RESOURCES, &scenario_edit.price_change_resource[priceIndex()],
                   nullptr, nullptr, LIST_MODE_PLAIN, 1);
}
void edTogglePriceChangeRise() {
  uint8_t& rise = scenario_edit.price_change_rise[priceIndex()];
  rise = rise == 0 ? 1 : 0;
  full_redraw = 1;
}
void edEditPriceChangeAmount() { keypad8(500, 50, &scenario_edit.price_change_amount[priceIndex()]); }
void edDeletePriceChange() {
  const int32_t i = priceIndex();
  scenario& s = scenario_edit;
  s.price_change_year[i] = 0;
  s.price_change_resource[i] = s.price_change_amount[i] = s.price_change_rise[i] = 0;
  edSortPriceChanges();
  goTo(WINDOW_ED_PRICE_CHANGES);
}
void edPriceChangeDone() {
  edSortPriceChanges();
  goTo(WINDOW_ED_PRICE_CHANGES);
}

// ============================================================================
// Mouse
// ============================================================================

static void listMouse(const generic_button* table) {
  // After leaving, the current window is another one, so the buttons must not be tested against
  // this list any more.
  if (uiLeaveOnRightPress(WINDOW_CITY))
    return;
  // The hovered frame is drawn only during a redraw, so one is asked for when the pointer moves to
  // another row, and not on each call.
  const int32_t before = hovered_button;
  hovered_button = uiFindButton(screen_offset_x, screen_offset_y, table, EDITOR_EVENT_ROWS);
  if (hovered_button != before)
    full_redraw = 1;
  uiHandleButtons(screen_offset_x, screen_offset_y, table, EDITOR_EVENT_ROWS);
}

// An entry's editor: a right press acts as its OK button.
static void entryMouse(const generic_button* table, int32_t count, void (*done)()) {
  // Tested first and followed by a return, because done has sorted the list and switched the
  // window; a button handled after it would act on whatever entry now has this index.
  if (mouse_right_pressed) {
    done();
    return;
  }
  const int32_t before = hovered_button;
  // The same 100 pixels as in frameOf and entryPanel; the three must agree or the clicks land
  // beside the drawn frames.
  hovered_button = uiFindButton(screen_offset_x, screen_offset_y + 100, table, count);
  if (hovered_button != before)
    full_redraw = 1;
  uiHandleButtons(screen_offset_x, screen_offset_y + 100, table, count);
}

void edHandleRequests() { listMouse(editor_request_list_buttons); }
void edHandleInvasions() { listMouse(editor_invasion_list_buttons); }
void edHandleDemandChanges() { listMouse(editor_demand_change_list_buttons); }
void edHandlePriceChanges() { listMouse(editor_price_change_list_buttons); }
void edHandleRequest() { entryMouse(editor_request_buttons, EDITOR_REQUEST_BUTTONS, edRequestDone); }
void edHandleInvasion() { entryMouse(editor_invasion_buttons, EDITOR_INVASION_BUTTONS, edInvasionDone); }
void edHandleDemandChange() { entryMouse(editor_demand_change_buttons, EDITOR_CHANGE_BUTTONS, edDemandChangeDone); }
void edHandlePriceChange() { entryMouse(editor_price_change_buttons, EDITOR_CHANGE_BUTTONS, edPriceChangeDone); }

// ============================================================================
// Drawing
// ============================================================================

static int32_t fontOf(int32_t offset) { return txtFont(offset); }

// "+n" at x and the year start + n at year_x; returns where the next text may start, so that a
// wide era word pushes what follows to the right instead of under it.
static int32_t drawOffset(int32_t n, int32_t x, int32_t year_x, int32_t y, int32_t font) {
  // The text functions report widths through text_advance, so it is cleared first to keep an
  // earlier row's width out of the result.
  text_advance = 0;
  txtDrawNumber(n, '+', "", x, y, font, EVENT_TEXT);
  // Stored years are offsets from the scenario's start, so changing start_year moves each shown
  // date and leaves the lists as they are.
  txtDrawYear(0, scnYearAfter(scenario_edit.start_year, n), year_x, y, font, EVENT_TEXT);
  return year_x + text_advance + 6;
}

// The list panel, its title and the foot line; each row's frame, then draw_row for its text.
template <typename F>
static void drawList(int32_t title, int32_t title_font, int32_t title_dy, int32_t foot_dy, const generic_button* table,
                     F draw_row) {
  const int32_t x0 = screen_offset_x, y0 = screen_offset_y;
  uiDrawPanel(x0, y0, 40, 23);
  txtDrawGame(GROUP_ED, title, x0 + 20, y0 + title_dy, fontOf(title_font), EVENT_TEXT);
  // Here k counts table slots for the hover test, while b.param1 names the entry to draw; using k
  // as the entry would put entry 1 in the right column.
  for (int32_t k = 0; k < EDITOR_EVENT_ROWS; k++) {
    const generic_button& b = table[k];
    const int32_t x = x0 + b.x1, y = y0 + b.y1;
    uiDrawButtonBorder(x, y, 290, 25, hovered_button == k + 1);
    draw_row(b.param1, x, y + 6);
  }
  txtDrawGameCentered(13, 3, x0, y0 + foot_dy, 640, fontOf(FONT_SMALL_TOOLTIP), EVENT_TEXT);
}

static void drawEmpty(int32_t item, int32_t x, int32_t y) {
  txtDrawGameCentered(GROUP_ED, item, x, y, 290, fontOf(FONT_NORMAL_PLAIN), EVENT_TEXT);
}

// An amount followed by its item.
static void drawAmountOf(int32_t amount, int32_t group, int32_t item, int32_t x, int32_t y, int32_t font) {
  // Cleared so that afterwards it holds the width of the number alone, which places the item right
  // behind it.
  text_advance = 0;
  txtDrawNumber(amount, '@', " ", x, y, font, EVENT_TEXT);
  txtDrawGame(group, item, x + text_advance, y, font, EVENT_TEXT);
}

void edDrawRequests() {
  const scenario& s = scenario_edit;
  drawList(14, FONT_LARGE_PLAIN, 12, 344, editor_request_list_buttons, [&](int32_t i, int32_t x, int32_t y) {
    const int32_t f = fontOf(FONT_NORMAL_PLAIN);
    // Use is judged by the resource, as in edSortRequests, so a request with year 0 is still
    // listed.
    if (s.request_resource[i] == 0)
      return drawEmpty(23, x, y);
    const int32_t end = drawOffset(s.request_year[i], x + 20, x + 60, y, f);
    // The amount lines up at x + 140 unless the year text reaches further: a text_advance of 90
    // gives an end of x + 60 + 90 + 6, so the amount starts at x + 156.
    drawAmountOf(s.request_amount[i], GROUP_RESOURCES, s.request_resource[i], std::max(x + 140, end), y, f);
  });
}

void edDrawInvasions() {
  const scenario& s = scenario_edit;
  drawList(15, FONT_LARGE_PLAIN, 12, 344, editor_invasion_list_buttons, [&](int32_t i, int32_t x, int32_t y) {
    const int32_t f = fontOf(FONT_NORMAL_PLAIN);
    if (s.invasion_type[i] == 0)
      return drawEmpty(23, x, y);
    const int32_t end = drawOffset(s.invasion_year[i], x + 6, x + 40, y, f);
    drawAmountOf(s.invasion_amount[i], GROUP_INVASION_TYPES, s.invasion_type[i], std::max(x + 110, end), y, f);
  });
}

// The resource's icon; meat shows as fish when the edited scenario allows wharves.
static void drawResourceIcon(int32_t resource, int32_t x, int32_t y) {
  constexpr int32_t wharf_entry = 37, fish_icon_offset = 11;
  int32_t image = image_groups[GROUP_RESOURCE_ICONS] + resource;
  if (resource == RESOURCE_MEAT && scenario_edit.allowed_buildings[wharf_entry])
    image += fish_icon_offset;
  gfxDrawImage(image, x, y);
}

void edDrawDemandChanges() {
  const scenario& s = scenario_edit;
  drawList(94, FONT_LARGE_TIGHT, 14, 342, editor_demand_change_list_buttons, [&](int32_t i, int32_t x, int32_t y) {
    const int32_t f = fontOf(FONT_NORMAL_PLAIN);
    // Unlike requests, a change counts as empty by its year, matching sortChanges; a resource
    // chosen without a year does not show.
    if (s.demand_change_year[i] <= 0)
      return drawEmpty(96, x, y);
    const int32_t icon = std::max(x + 115, drawOffset(s.demand_change_year[i], x + 10, x + 35, y, f));
    drawResourceIcon(s.demand_change_resource[i], icon, y - 3);
    txtDrawGame(GROUP_ED, 97, icon + 25, y, f, EVENT_TEXT);
    // The pieces are placed from left to right by measured widths, so a longer text pushes the
    // route number and the direction along instead of running under them.
    int32_t at = icon + 25 + txtGameWidth(GROUP_ED, 97, f) + 4;
    text_advance = 0;
    txtDrawNumber(s.demand_change_route[i], '@', " ", at, y, f, EVENT_TEXT);
    at += text_advance;
    txtDrawGame(GROUP_ED, s.demand_change_rise[i] ? 99 : 98, at, y, f, EVENT_TEXT);
  });
}

void edDrawPriceChanges() {
  const scenario& s = scenario_edit;
  drawList(95, FONT_LARGE_TIGHT, 14, 342, editor_price_change_list_buttons, [&](int32_t i, int32_t x, int32_t y) {
    const int32_t f = fontOf(FONT_NORMAL_PLAIN);
    if (s.price_change_year[i] <= 0)
      return drawEmpty(102, x, y);
    const int32_t icon = std::max(x + 130, drawOffset(s.price_change_year[i], x + 10, x + 50, y, f));
    drawResourceIcon(s.price_change_resource[i], icon, y - 3);
    const int32_t word = s.price_change_rise[i] ? 104 : 103;
    txtDrawGame(GROUP_ED, word, icon + 30, y, f, EVENT_TEXT);
    txtDrawNumber(s.price_change_amount[i], '@', "", icon + 30 + txtGameWidth(GROUP_ED, word, f) + 4, y, f, EVENT_TEXT);
  });
}

// The entry editor's panel and title; frame(k) draws the frame of button k (0-based) and gives
// its box on screen.
struct entry_frame {
  // The y is already 6 pixels below the frame's top, where its text goes; w is the frame's width,
  // for centring.
  int32_t x, y, w;
};
static entry_frame frameOf(const generic_button* table, int32_t k) {
  const generic_button& b = table[k];
  const int32_t x = screen_offset_x + b.x1, y = screen_offset_y + 100 + b.y1;
  uiDrawButtonBorder(x, y, b.x2 - b.x1, b.y2 - b.y1, hovered_button == k + 1);
  return {x, y + 6, b.x2 - b.x1};
}

static void entryPanel(int32_t title, int32_t title_dx) {
  uiDrawPanel(screen_offset_x, screen_offset_y + 100, 38, 11);
  txtDrawGame(GROUP_ED, title, screen_offset_x + title_dx, screen_offset_y + 114, fontOf(FONT_LARGE_TIGHT), EVENT_TEXT);
}

// The year frame: "+n" centred-left and the resulting year at year_x.
static void drawYearFrame(const generic_button* table, int32_t n, int32_t year_dx) {
  // Button 0 has to be the year in each entry table. The frame shows the stored offset, and the
  // resulting year stands beside it.
  const entry_frame f = frameOf(table, 0);
  const int32_t font = fontOf(FONT_SMALL_PLAIN);
  txtDrawNumberCentered(n, '+', "", f.x, f.y, f.w, font, EVENT_TEXT);
  txtDrawYear(0, scnYearAfter(scenario_edit.start_year, n), screen_offset_x + year_dx, f.y, font, EVENT_TEXT);
}

static void centredNumber(const generic_button* table, int32_t k, int32_t value, char prefix) {
  const entry_frame f = frameOf(table, k);
  txtDrawNumberCentered(value, prefix, "", f.x, f.y, f.w, fontOf(FONT_SMALL_PLAIN), EVENT_TEXT);
}

static void centredItem(const generic_button* table, int32_t k, int32_t group, int32_t item) {
  const entry_frame f = frameOf(table, k);
  txtDrawGameCentered(group, item, f.x, f.y, f.w, fontOf(FONT_SMALL_PLAIN), EVENT_TEXT);
}

// The dy counts from the top of the entry panel. Button text sits 6 pixels below its button's top,
// so dy 58 lines a label up with the buttons at y 52, and 96 with those at y 90.
static void label(int32_t item, int32_t dx, int32_t dy) {
  txtDrawGame(GROUP_ED, item, screen_offset_x + dx, screen_offset_y + 100 + dy, fontOf(FONT_SMALL_PLAIN), EVENT_TEXT);
}

void edDrawRequest() {
  const scenario& s = scenario_edit;
  const int32_t i = requestIndex();
  const generic_button* t = editor_request_buttons;
  entryPanel(21, 14);
  drawYearFrame(t, s.request_year[i], 110);
  label(72, 220, 58);
  centredNumber(t, 1, s.request_amount[i], 0);
  centredItem(t, 2, GROUP_RESOURCES, s.request_resource[i]);
  label(24, 14, 96);
  entry_frame f = frameOf(t, 3);
  txtDrawCount(8, 8, s.request_deadline[i], f.x + 30, f.y, fontOf(FONT_SMALL_PLAIN), EVENT_TEXT);
  label(73, 250, 96);
  centredNumber(t, 4, s.request_favour[i], '+');
  centredItem(t, 5, GROUP_ED, 25);
  centredItem(t, 6, 18, 3);
}

void edDrawInvasion() {
  const scenario& s = scenario_edit;
  const int32_t i = invasionIndex();
  const generic_button* t = editor_invasion_buttons;
  entryPanel(22, 14);
  drawYearFrame(t, s.invasion_year[i], 100);
  centredNumber(t, 1, s.invasion_amount[i], 0);
  centredItem(t, 2, GROUP_INVASION_TYPES, s.invasion_type[i]);
  // Hides the same two frames whose handlers refuse a distant battle; the stored entry point and
  // attack stay as they are and show again when the type is changed back.
  if (s.invasion_type[i] != INVASION_TYPE_DISTANT_BATTLE) {
    label(27, 20, 96);
    centredItem(t, 3, GROUP_INVASION_ENTRIES, s.invasion_entry[i]);
    centredItem(t, 4, GROUP_INVASION_ATTACKS, s.invasion_attack[i]);
  }
  centredItem(t, 5, GROUP_ED, 26);
  centredItem(t, 6, 18, 3);
}

void edDrawDemandChange() {
  const scenario& s = scenario_edit;
  const int32_t i = demandIndex();
  const generic_button* t = editor_demand_change_buttons;
  entryPanel(94, 20);
  drawYearFrame(t, s.demand_change_year[i], 100);
  centredItem(t, 1, GROUP_RESOURCES, s.demand_change_resource[i]);
  label(97, 420, 58);
  centredNumber(t, 2, s.demand_change_route[i], 0);
  label(100, 250, 98);
  // Uses the same pair of texts as the list row, so the two windows name the direction alike.
  centredItem(t, 3, GROUP_ED, s.demand_change_rise[i] ? 99 : 98);
  centredItem(t, 4, GROUP_ED, 101);
  centredItem(t, 5, 18, 3);
}

void edDrawPriceChange() {
  const scenario& s = scenario_edit;
  const int32_t i = priceIndex();
  const generic_button* t = editor_price_change_buttons;
  entryPanel(95, 20);
  drawYearFrame(t, s.price_change_year[i], 100);
  centredItem(t, 1, GROUP_RESOURCES, s.price_change_resource[i]);
  centredItem(t, 2, GROUP_ED, s.price_change_rise[i] ? 104 : 103);
  centredNumber(t, 3, s.price_change_amount[i], 0);
  centredItem(t, 4, GROUP_ED, 105);
  centredItem(t, 5, 18, 3);
}
