// test_ed_popup.cpp: the editor's numeric keypad and list choice by the mouse: the digit limits,
// what OK stores (a field's sign kept), cancel and a right press, the template mode's number, the
// new-map list's rows and the raw-material list's values.
#include "ed_ui_fixture.h"

namespace {

using namespace edt;

// Each helper aims one mouse press at a button's place relative to its dialog's corner and hands
// it to that dialog's handler, so a test exercises the hit areas as well as the stored result.
// Digits 1 to 9 sit at button indices 0 to 8, digit 0 at 9, OK at 10 and cancel at 11; row counts
// from 0.
class EdPopup : public EdUiTest {
protected:
  void key(int digit) { press(keypad_pos[0], keypad_pos[1], keypad_buttons[digit == 0 ? 9 : digit - 1], edHandleKeypad); }
  void ok() { press(keypad_pos[0], keypad_pos[1], keypad_buttons[10], edHandleKeypad); }
  void cancel() { press(keypad_pos[0], keypad_pos[1], keypad_buttons[11], edHandleKeypad); }
  void row(int i) { press(list_choice_pos[0], list_choice_pos[1], select_list_buttons[i], edHandleListChoice); }
};

TEST_F(EdPopup, TheKeypadStoresWhatWasTypedWithinItsDigits) {
  // Width is the field's size in bytes. The typed digits give a magnitude and before supplies the
  // sign, so 3, 2, 0 typed over -500 stores -320.
  struct Case {
    const char* what;
    int width;
    int32_t before;
    std::vector<int> digits;
    int32_t after;
  } cases[] = {
      {"a fourth digit on a byte is ignored", 1, 7, {1, 2, 3, 4}, 123},
      {"a sixth digit on a wider field is ignored", 4, 7, {1, 2, 3, 4, 5, 6}, 12345},
      {"OK with no digit stores 0", 4, 77, {}, 0},
      {"a negative 16-bit field keeps its sign", 2, -500, {3, 2, 0}, -320},
      {"a negative 32-bit field keeps its sign", 4, -500, {4, 5}, -45},
      {"a positive 16-bit field", 2, 12, {3, 0, 0}, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One variable per width, of which the keypad gets the address of just the one that matches;
    // the other two pointers are null.
    uint8_t byte = static_cast<uint8_t>(c.before);
    int16_t half = static_cast<int16_t>(c.before);
    int32_t word = c.before;
    edKeypadOpen(200, 100, c.width, c.width == 1 ? &byte : nullptr, c.width == 2 ? &half : nullptr,
                 c.width == 4 ? &word : nullptr, KEYPAD_MODE_PLAIN);
    ASSERT_EQ(window_id, WINDOW_ED_KEYPAD);
    for (int d : c.digits)
      key(d);
    ok();
    EXPECT_EQ(c.width == 1 ? byte : c.width == 2 ? half : word, c.after);
    EXPECT_EQ(window_id, WINDOW_CITY);
  }
}

TEST_F(EdPopup, CancelAndARightPressLeaveTheFieldAlone) {
  int32_t field = 42;
  edKeypadOpen(200, 100, 4, nullptr, nullptr, &field, KEYPAD_MODE_PLAIN);
  // A digit is typed before leaving, so a wrongly stored value would show as 9 instead of 42.
  key(9);
  cancel();
  EXPECT_EQ(field, 42);
  EXPECT_EQ(window_id, WINDOW_CITY);
  edKeypadOpen(200, 100, 4, nullptr, nullptr, &field, KEYPAD_MODE_PLAIN);
  key(9);
  uit::rightPress(10, 10);
  // The handler has to run after the press, since it is what reads the mouse and closes the
  // keypad.
  edHandleKeypad();
  EXPECT_EQ(field, 42);
  EXPECT_EQ(window_id, WINDOW_CITY);
}

TEST_F(EdPopup, TheTemplateNumberCountsFromOneAndOutsideTheTemplatesLoadsNothing) {
  const int32_t width = map_view.map_width;
  // The stored number is the typed one less 1: 0 becomes -1 and 35 becomes 34. Both fall outside
  // the templates, so the map's width must stay as it was.
  for (const std::vector<int>& typed : {std::vector<int>{0}, std::vector<int>{3, 5}}) {
    edNewMapFromTemplate();
    ASSERT_EQ(window_id, WINDOW_ED_KEYPAD);
    for (int d : typed)
      key(d);
    ok();
    EXPECT_EQ(editor_template_number, typed.size() == 1 ? -1 : 34);
    EXPECT_EQ(map_view.map_width, width);
  }
}

TEST_F(EdPopup, TheNewMapListMakesAMapOfTheRowsSizeAndItsLastRowNone) {
  edNewMap();
  ASSERT_EQ(window_id, WINDOW_ED_LIST_CHOICE);
  ASSERT_EQ(list_choice_rows, 7);
  // Index 6 is the seventh row: its number is stored, yet the map keeps the 40 tiles it had
  // before.
  row(6);
  EXPECT_EQ(editor_new_map_size, 6);
  EXPECT_EQ(map_view.map_width, 40) << "the seventh row made a map";
  EXPECT_EQ(window_id, WINDOW_CITY);
  edNewMap();
  row(1);
  EXPECT_EQ(map_view.map_width, 60);
  EXPECT_EQ(scenario_edit.map_width, 60);
  edNewMap();
  // A right press closes the list without a choice, so the 60 wide map from the second row stays.
  uit::rightPress(10, 10);
  edHandleListChoice();
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(map_view.map_width, 60);
}

TEST_F(EdPopup, TheRawMaterialListSkipsWineAndOil) {
  // Starts at 99, a value the pick does not give, so the store is visible. The pressed button has
  // index 7, and the two skipped resources move its value on to 9.
  uint8_t resource = 99;
  edListChoiceOpen(100, 100, 11, 23, &resource, nullptr, nullptr, LIST_MODE_RESOURCES, 1);
  press(100, 100, select_list_short_buttons[7], edHandleListChoice);
  EXPECT_EQ(resource, 9); // the eighth row: iron
}

} // namespace
