// test_ed_events.cpp: the editor's four event lists: the sorts as tables of cases (used entries
// first by year, ties in order, what counts as empty, every field moving with its entry), and
// the entry editors by the mouse: delete, OK and the right press, the choices a distant battle
// refuses, the request goods offered and the values the keypad holds to the loader's ranges.
#include "ed_ui_fixture.h"
#include "figures/mil.h"

#include <vector>

namespace {

using namespace edt;

// One entry of a list as a case writes it: used (a resource or type, 0 none), its year offset,
// and a tag stored in a field the sort must move along with it.
struct Entry {
  int used, year, tag;
  bool operator==(const Entry&) const = default;
};
// GoogleTest prints entries through this operator when two lists differ, so a failed sort shows
// values such as {1,4,1} instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << "{" << e.used << "," << e.year << "," << e.tag << "}";
}

// The lists under test as arrays of Entry: filled, sorted, read back. Entries past the case's
// are empty (used 0, year 0, tag 0).
struct ListKind {
  // The name goes into the failure trace. The three function pointers take lambdas without
  // captures, so each list reads and writes scenario_edit directly, and the same cases can run
  // over lists whose fields have different names and widths.
  const char* name;
  void (*fill)(int i, const Entry& e);
  Entry (*read)(int i);
  void (*sort)();
};

// In these two lists the resource or type alone decides whether an entry is used. Year 0 is a
// valid year, and an empty entry keeps its year and tag. The tag is stored in the amount.
const ListKind dated_lists[] = {
    {"requests",
     [](int i, const Entry& e) {
       scenario_edit.request_resource[i] = (int16_t)e.used;
       scenario_edit.request_year[i] = (int16_t)e.year;
       scenario_edit.request_amount[i] = (int16_t)e.tag;
     },
     [](int i) {
       return Entry{scenario_edit.request_resource[i], scenario_edit.request_year[i], scenario_edit.request_amount[i]};
     },
     edSortRequests},
    {"invasions",
     [](int i, const Entry& e) {
       scenario_edit.invasion_type[i] = (int16_t)e.used;
       scenario_edit.invasion_year[i] = (int16_t)e.year;
       scenario_edit.invasion_amount[i] = (int16_t)e.tag;
     },
     [](int i) {
       return Entry{scenario_edit.invasion_type[i], scenario_edit.invasion_year[i], scenario_edit.invasion_amount[i]};
     },
     edSortInvasions},
};

// These two lists follow other rules, which is why they have their own cases: an entry needs a
// nonzero year as well as a resource to count as used, and one without a resource has its year set
// to 0. Resource and tag are stored in 8-bit fields, so a case must keep both within 0 to 255 to
// read them back unchanged.
const ListKind trade_lists[] = {
    {"demand changes",
     [](int i, const Entry& e) {
       scenario_edit.demand_change_resource[i] = (uint8_t)e.used;
       scenario_edit.demand_change_year[i] = (int16_t)e.year;
       scenario_edit.demand_change_route[i] = (uint8_t)e.tag;
     },
     [](int i) {
       return Entry{scenario_edit.demand_change_resource[i], scenario_edit.demand_change_year[i],
                    scenario_edit.demand_change_route[i]};
     },
     edSortDemandChanges},
    {"price changes",
     [](int i, const Entry& e) {
       scenario_edit.price_change_resource[i] = (uint8_t)e.used;
       scenario_edit.price_change_year[i] = (int16_t)e.year;
       scenario_edit.price_change_amount[i] = (uint8_t)e.tag;
     },
     [](int i) {
       return Entry{scenario_edit.price_change_resource[i], scenario_edit.price_change_year[i],
                    scenario_edit.price_change_amount[i]};
     },
     edSortPriceChanges},
};

struct SortCase {
  const char* what;
  std::vector<Entry> in;  // from entry 0; the rest empty
  std::vector<Entry> out; // from entry 0; the rest empty
};

// Runs each case through one call of the list's sort. Filling all rows wipes what the case before
// left, so the cases need no reset and their order does not matter.
void runCases(const ListKind& kind, const std::vector<SortCase>& cases) {
  for (const SortCase& c : cases) {
    SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
    std::vector<Entry> in = c.in, out = c.out;
    // Padding both sides to the full row count makes the comparison cover the whole list, so an
    // entry duplicated or left behind past the case's own entries fails too.
    in.resize(EDITOR_EVENT_ROWS, Entry{0, 0, 0});
    out.resize(EDITOR_EVENT_ROWS, Entry{0, 0, 0});
    for (int i = 0; i < EDITOR_EVENT_ROWS; i++)
      kind.fill(i, in[i]);
    kind.sort();
    std::vector<Entry> got;
    for (int i = 0; i < EDITOR_EVENT_ROWS; i++)
      got.push_back(kind.read(i));
    EXPECT_EQ(got, out);
  }
}

// The last 20 entries of a full list in descending year order, tagged by their place.
std::vector<Entry> fullDescending(int first_year) {
  // With N rows and first year 1 this gives {1,N,1}, {1,N-1,2} and so on to {1,1,N}: the year
  // falls as the tag rises, so each entry has to change places or meet its mirror.
  std::vector<Entry> v;
  for (int i = 0; i < EDITOR_EVENT_ROWS; i++)
    v.push_back({1, first_year + EDITOR_EVENT_ROWS - 1 - i, i + 1});
  return v;
}
// Holds the same entries as fullDescending for the same first year, built from the last to the
// first. It starts with year first_year and tag N, which makes it the exact result of sorting the
// other.
std::vector<Entry> fullAscending(int first_year) {
  std::vector<Entry> v;
  for (int i = EDITOR_EVENT_ROWS - 1; i >= 0; i--)
    v.push_back({1, first_year + EDITOR_EVENT_ROWS - 1 - i, i + 1});
  return v;
}

class EdEvents : public EditorTest {};

TEST_F(EdEvents, RequestsAndInvasionsSortUsedEntriesFirstByYear) {
  // The three used entries have years 9, 1 and 5 and sit behind 17 empty ones. A sort that only
  // swaps neighbours once would not bring them to entries 0 to 2 in the order 1, 5, 9.
  std::vector<Entry> at_end(EDITOR_EVENT_ROWS, Entry{0, 0, 0});
  at_end[17] = {2, 9, 1};
  at_end[18] = {3, 1, 2};
  at_end[19] = {4, 5, 3};
  const std::vector<SortCase> cases = {
      {"used entries at the end come to the front in year order in one sort", at_end,
       {{3, 1, 2}, {4, 5, 3}, {2, 9, 1}}},
      {"a used entry of year 0 counts and sorts before later ones", {{0, 0, 0}, {1, 4, 1}, {1, 0, 2}},
       {{1, 0, 2}, {1, 4, 1}}},
      {"entries of one year keep their order", {{1, 3, 1}, {1, 1, 2}, {2, 3, 3}, {1, 3, 4}},
       {{1, 1, 2}, {1, 3, 1}, {2, 3, 3}, {1, 3, 4}}},
      {"an empty entry keeps its other values and ends after the used ones", {{0, 7, 42}, {1, 2, 1}},
       {{1, 2, 1}, {0, 7, 42}}},
      {"a full list in descending order ends ascending", fullDescending(1), fullAscending(1)},
      {"a sorted list stays as it is", {{1, 1, 1}, {1, 2, 2}, {0, 0, 0}, {0, 5, 9}}, {{1, 1, 1}, {1, 2, 2}, {0, 0, 0}, {0, 5, 9}}},
  };
  for (const ListKind& kind : dated_lists)
    runCases(kind, cases);
}

TEST_F(EdEvents, TradeChangesSortByYearAndLoseTheYearWithoutAResource) {
  // The second case shows what is cleared: {0,4,1} ends as {0,0,1}, so the year goes but the tag
  // stays. In the first, {5,0,1} keeps its resource and still moves behind the entry of year 3.
  const std::vector<SortCase> cases = {
      {"year 0 counts as empty even with a resource", {{5, 0, 1}, {2, 3, 2}}, {{2, 3, 2}, {5, 0, 1}}},
      {"an entry whose resource was cleared loses its year", {{0, 4, 1}, {2, 6, 2}}, {{2, 6, 2}, {0, 0, 1}}},
      {"entries of one year keep their order", {{1, 3, 1}, {2, 1, 2}, {3, 3, 3}, {4, 3, 4}},
       {{2, 1, 2}, {1, 3, 1}, {3, 3, 3}, {4, 3, 4}}},
      {"used entries after empty ones come to the front", {{0, 0, 0}, {0, 0, 0}, {1, 8, 1}, {1, 2, 2}},
       {{1, 2, 2}, {1, 8, 1}}},
      {"a full list in descending order ends ascending", fullDescending(1), fullAscending(1)},
  };
  for (const ListKind& kind : trade_lists)
    runCases(kind, cases);
}

TEST_F(EdEvents, ASwapMovesEveryFieldTheEditorEditsButNotTheMonths) {
  scenario& s = scenario_edit;
  // Entry 3 is the one used entry set in each list, so each sort must carry it to entry 0. Its
  // year is 1 because the trade lists would take year 0 as empty and leave it in place.
  s.request_resource[3] = 2, s.request_year[3] = 1, s.request_deadline[3] = 9, s.request_favour[3] = 11;
  s.invasion_type[3] = 2, s.invasion_year[3] = 1, s.invasion_entry[3] = 6, s.invasion_attack[3] = 3;
  s.demand_change_resource[3] = 4, s.demand_change_year[3] = 1, s.demand_change_rise[3] = 1, s.demand_change_month[3] = 7;
  s.price_change_resource[3] = 4, s.price_change_year[3] = 1, s.price_change_rise[3] = 1, s.price_change_month[3] = 8;
  edSortRequests();
  edSortInvasions();
  edSortDemandChanges();
  edSortPriceChanges();
  EXPECT_EQ(s.request_deadline[0], 9);
  EXPECT_EQ(s.request_favour[0], 11);
  EXPECT_EQ(s.invasion_entry[0], 6);
  EXPECT_EQ(s.invasion_attack[0], 3);
  EXPECT_EQ(s.demand_change_rise[0], 1);
  EXPECT_EQ(s.price_change_rise[0], 1);
  // The months stay with the slot and not with the entry: 7 and 8 are still at index 3 after the
  // other fields have moved to index 0.
  EXPECT_EQ(s.demand_change_month[0], 0);
  EXPECT_EQ(s.demand_change_month[3], 7);
  EXPECT_EQ(s.price_change_month[3], 8);
}

// The entry editors by the mouse.
class EdEventWindows : public EdUiTest {
protected:
  // Finds the button by the entry number in its param1, so the tests do not depend on the order of
  // the table. An entry that has no button presses nothing.
  void listRow(const generic_button* table, int entry, void (*handle)()) {
    for (int k = 0; k < EDITOR_EVENT_ROWS; k++)
      if (table[k].param1 == entry)
        return press(screen_offset_x, screen_offset_y, table[k], handle);
  }
  // Here k is the button's place in the table, not its param1. The entry editors' buttons are laid
  // out 100 pixels below the screen offset that the lists use.
  void field(const generic_button* table, int k, void (*handle)()) {
    press(screen_offset_x, screen_offset_y + 100, table[k], handle);
  }
  // Types the digits and confirms, so it must follow the field press that opens the keypad.
  // Buttons 0 to 8 are the digits 1 to 9, button 9 is 0 and button 10 is OK: {1, 5} presses
  // buttons 0, 4 and 10 and enters 15.
  void keypad(std::initializer_list<int> digits) {
    for (int d : digits)
      press(keypad_pos[0], keypad_pos[1], keypad_buttons[d == 0 ? 9 : d - 1], edHandleKeypad);
    press(keypad_pos[0], keypad_pos[1], keypad_buttons[10], edHandleKeypad);
  }
};

TEST_F(EdEventWindows, ARequestIsMadeThenDeletedWithItsFavourKept) {
  window_id = WINDOW_ED_REQUESTS;
  // Entry 12 is chosen away from the front so that the sort on OK has to move it. The checks below
  // therefore read entry 0 and expect entry 12 to be empty.
  listRow(editor_request_list_buttons, 12, edHandleRequests);
  ASSERT_EQ(window_id, WINDOW_ED_REQUEST);
  EXPECT_EQ(editor_request_index, 12);
  field(editor_request_buttons, 0, edHandleRequest); // year
  keypad({3});
  field(editor_request_buttons, 1, edHandleRequest); // amount
  keypad({1, 5});
  field(editor_request_buttons, 2, edHandleRequest); // resource
  ASSERT_EQ(window_id, WINDOW_ED_LIST_CHOICE);
  EXPECT_EQ(list_choice_rows, 16) << "goods only: no money or troops";
  press(list_choice_pos[0], list_choice_pos[1], select_list_buttons[1], edHandleListChoice);
  field(editor_request_buttons, 4, edHandleRequest); // favour
  keypad({8});
  ASSERT_EQ(window_id, WINDOW_ED_REQUEST);
  uit::rightPress(300, 300); // OK: sorts into entry 0
  edHandleRequest();
  EXPECT_EQ(window_id, WINDOW_ED_REQUESTS);
  const scenario& s = scenario_edit;
  EXPECT_EQ(s.request_resource[0], 1);
  EXPECT_EQ(s.request_year[0], 3);
  EXPECT_EQ(s.request_amount[0], 15);
  EXPECT_EQ(s.request_favour[0], 8);
  EXPECT_EQ(s.request_resource[12], 0);

  // The button is released and the list handles one pass with it up, so the right press that
  // closed the editor is over before the next row is clicked.
  uit::rightRelease(300, 300);
  edHandleRequests();
  listRow(editor_request_list_buttons, 0, edHandleRequests);
  field(editor_request_buttons, 5, edHandleRequest); // delete
  EXPECT_EQ(window_id, WINDOW_ED_REQUESTS);
  EXPECT_EQ(s.request_resource[0], 0);
  EXPECT_EQ(s.request_year[0], 0);
  EXPECT_EQ(s.request_amount[0], 0);
  // No deadline was typed in this test; 5 is what a deleted request must hold, while the typed
  // favour of 8 survives the delete.
  EXPECT_EQ(s.request_deadline[0], 5);
  EXPECT_EQ(s.request_favour[0], 8);
}

TEST_F(EdEventWindows, ADistantBattleOffersNoEntryOrAttack) {
  scenario& s = scenario_edit;
  s.invasion_type[0] = INVASION_TYPE_DISTANT_BATTLE;
  s.invasion_entry[0] = 2;
  window_id = WINDOW_ED_INVASIONS;
  listRow(editor_invasion_list_buttons, 0, edHandleInvasions);
  ASSERT_EQ(window_id, WINDOW_ED_INVASION);
  // Button 3 is the entry point and button 4 the attack. A refused press leaves the invasion
  // editor open, where an accepted one would switch to the list choice.
  field(editor_invasion_buttons, 3, edHandleInvasion);
  EXPECT_EQ(window_id, WINDOW_ED_INVASION);
  field(editor_invasion_buttons, 4, edHandleInvasion);
  EXPECT_EQ(window_id, WINDOW_ED_INVASION);
  // The same button must work once the type is no longer a distant battle, which shows that the
  // type caused the refusal and not a missed press.
  s.invasion_type[0] = 2;
  field(editor_invasion_buttons, 3, edHandleInvasion);
  ASSERT_EQ(window_id, WINDOW_ED_LIST_CHOICE);
  EXPECT_EQ(list_choice_rows, 9);
  // The nine rows stand for the values 0 to 8, so the last row, index 8, stores 8 over the 2 set
  // at the start.
  press(list_choice_pos[0], list_choice_pos[1], select_list_buttons[8], edHandleListChoice);
  EXPECT_EQ(s.invasion_entry[0], 8);
}

TEST_F(EdEventWindows, AnInvasionWithoutATypeLosesItsYearAndAmount) {
  scenario& s = scenario_edit;
  s.invasion_year[4] = 6, s.invasion_amount[4] = 30;
  window_id = WINDOW_ED_INVASIONS;
  listRow(editor_invasion_list_buttons, 4, edHandleInvasions);
  // The year and amount are already gone once the row has been opened, before anything is pressed
  // in the editor.
  EXPECT_EQ(s.invasion_year[4], 0);
  EXPECT_EQ(s.invasion_amount[4], 0);
  field(editor_invasion_buttons, 1, edHandleInvasion); // an amount, but no type chosen
  keypad({5, 0});
  field(editor_invasion_buttons, 6, edHandleInvasion); // OK
  EXPECT_EQ(window_id, WINDOW_ED_INVASIONS);
  // OK clears the typed 50 again. Without a type the entry counts as empty and is not sorted
  // forward, so it is still read at index 4.
  EXPECT_EQ(s.invasion_amount[4], 0);
}

TEST_F(EdEventWindows, KeypadValuesAreHeldToTheRangesTheLoaderTakes) {
  scenario& s = scenario_edit;
  // The window and index are set directly, without going through the list, so no sort runs and the
  // entries stay at 2 and 0 for the checks.
  window_id = WINDOW_ED_DEMAND_CHANGE;
  editor_demand_change_index = 2;
  field(editor_demand_change_buttons, 2, edHandleDemandChange); // route
  keypad({9, 9});
  EXPECT_EQ(s.demand_change_route[2], SCN_ROUTE_MAX);
  field(editor_demand_change_buttons, 0, edHandleDemandChange); // year
  // Stored unheld in 16 bits, 99999 would become -31073; the limit gives 32767.
  keypad({9, 9, 9, 9, 9});
  EXPECT_EQ(s.demand_change_year[2], INT16_MAX) << "no 16-bit wrap to a negative year";
  window_id = WINDOW_ED_PRICE_CHANGE;
  editor_price_change_index = 0;
  field(editor_price_change_buttons, 3, edHandlePriceChange); // amount
  // Cut to 8 bits, 999 would become 231; the limit gives 255.
  keypad({9, 9, 9});
  EXPECT_EQ(s.price_change_amount[0], UINT8_MAX);
  field(editor_price_change_buttons, 2, edHandlePriceChange); // rise
  EXPECT_EQ(s.price_change_rise[0], 1);
  field(editor_price_change_buttons, 2, edHandlePriceChange);
  EXPECT_EQ(s.price_change_rise[0], 0);
  // Both entries get a resource so that they are used ones when the record check runs, and it must
  // accept them with the route, year and amount at their upper limits.
  s.price_change_resource[0] = 3;
  s.demand_change_resource[2] = 3;
  EXPECT_EQ(scnCheckRecord(&s), 1);
}

} // namespace
