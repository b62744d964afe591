// test_ui_input.cpp: the text input fields: a table of editing cases (insert and overwrite,
// cursor moves, Backspace and Delete at both ends, the length limit, the filter, double-byte
// characters), the pixel-width limit and the caret in the kit's fonts.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "engine/sys.h"
#include "engine/txt.h"
#include "ui/ui_input.h"
#include "ui_fixture.h"

namespace {

// A double-byte character (lead, trail) of the glyph font: glyph 1 and glyph 2.
#define DB1 "\x81\x80"
#define DB2 "\x82\x80"

struct EditCase {
  const char* what;
  const char* text;     // the field's text before
  int cursor;           // byte position before (after activation)
  int insert;           // 1 insert mode, 0 overwrite
  int no_punctuation;
  int max_chars;
  const char* keys;     // typed bytes, with control codes for the keys (see press)
  const char* expected; // the text after
  int expected_cursor;
};

// Keys in the script: \x01 Backspace, \x02 Delete, \x03 Left, \x04 Right, \x05 Home, \x06 End,
// \x07 Insert; every other byte is a character message.
void press(const char* keys) {
  for (const unsigned char* k = reinterpret_cast<const unsigned char*>(keys); *k; k++) {
    switch (*k) {
    case 1: uiInputBackspace(); break;
    case 2: uiInputDelete(); break;
    case 3: uiInputCursorLeft(); break;
    case 4: uiInputCursorRight(); break;
    case 5: uiInputCursorHome(); break;
    case 6: uiInputCursorEnd(); break;
    case 7: uiInputToggleInsert(); break;
    default: uiInputTypeChar(*k); break;
    }
    uiInputActivate(TEXT_FIELD_SAVE_NAME); // the window does so every frame
  }
}

const EditCase EDIT_CASES[] = {
    {"typing appends", "", 0, 1, 0, 25, "ab 1-Z", "ab 1-Z", 6},
    {"insert in the middle", "ac", 1, 1, 0, 25, "b", "abc", 2},
    {"overwrite in the middle", "abc", 1, 0, 0, 25, "X", "aXc", 2},
    {"overwrite at the end lengthens", "ab", 2, 0, 0, 25, "c", "abc", 3},
    {"Insert flips the mode", "abc", 0, 1, 0, 25, "\x07X\x07Y", "XYbc", 2},
    {"left, right, home and end", "abcd", 2, 1, 0, 25, "\x03\x03\x03x\x06y\x05z\x04\x04w", "zxawbcdy", 4},
    {"right stops at the end", "ab", 2, 1, 0, 25, "\x04\x04", "ab", 2},
    {"backspace at the start does nothing", "ab", 0, 1, 0, 25, "\x01", "ab", 0},
    {"backspace in the middle", "abc", 2, 1, 0, 25, "\x01", "ac", 1},
    {"delete at the end does nothing", "ab", 2, 1, 0, 25, "\x02", "ab", 2},
    {"delete at the start", "ab", 0, 1, 0, 25, "\x02", "b", 0},
    {"insert into a full field is refused", "abcde", 2, 1, 0, 5, "x", "abcde", 2},
    {"overwrite at the end of a full field is refused", "abcde", 5, 0, 0, 5, "x", "abcde", 5},
    {"overwrite inside a full field", "abcde", 1, 0, 0, 5, "x", "axcde", 2},
    {"room again after a delete", "abcde", 5, 1, 0, 5, "\x01xy", "abcdx", 5},
    {"punctuation allowed", "", 0, 1, 0, 25, ",.?!", ",.?!", 4},
    {"punctuation refused, space kept", "", 0, 1, 1, 25, "a,.?! b", "a b", 3},
    {"other bytes refused", "", 0, 1, 0, 25, "_@#:/\\'\"\x7f\t\x1b~", "", 0},
    // Double-byte characters: one character of two bytes.
    {"a pair is typed", "a", 1, 1, 0, 25, DB1 "b", "a" DB1 "b", 4},
    {"left steps over a pair", "a" DB1 "b", 4, 1, 0, 25, "\x03\x03x", "ax" DB1 "b", 2},
    {"right steps over a pair", DB1 DB2, 0, 1, 0, 25, "\x04x", DB1 "x" DB2, 3},
    {"backspace removes a whole pair", "a" DB1, 3, 1, 0, 25, "\x01", "a", 1},
    {"backspace at a pair's end in the middle", DB1 DB2 "c", 4, 1, 0, 25, "\x01\x01", "c", 0},
    {"delete removes a whole pair", "a" DB1 "b", 1, 1, 0, 25, "\x02", "ab", 1},
    {"overwrite a pair with a letter", "a" DB1 "c", 1, 0, 0, 25, "x", "axc", 2},
    {"overwrite a letter with a pair", "abc", 1, 0, 0, 25, DB2, "a" DB2 "c", 3},
    {"a pair needs two free bytes", "abcd", 4, 1, 0, 5, DB1 "e", "abcde", 5},
    {"an overwrite that would outgrow the field", "abcde", 1, 0, 0, 5, DB1, "abcde", 1},
    {"a lead byte alone is dropped", "", 0, 1, 0, 25, "\x81" "a", "a", 1},
    {"a lead byte before a key is dropped", "a", 1, 1, 0, 25, "\x81\x01\x80", "", 0},
    {"the last glyph of the font", "", 0, 1, 0, 25, "\x8b\x91", "\x8b\x91", 2},
    {"past the glyph font", "", 0, 1, 0, 25, "\x8c\x91\x80\x80", "", 0},
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class TextFieldTable : public ::testing::TestWithParam<EditCase> {
protected:
  void SetUp() override {
    std::memset(buffer_, 0x55, sizeof buffer_); // a field must not read or write past its text
    text_insert_mode = 1;
    text_pending_lead = 0;
  }
  void TearDown() override { active_text_field = 0; }
  char buffer_[40];
};

TEST_P(TextFieldTable, Edits) {
  const EditCase& c = GetParam();
  std::snprintf(buffer_, 32, "%s", c.text);
  uiInputDefineField(TEXT_FIELD_SAVE_NAME, buffer_, 32, c.max_chars, 100000, c.no_punctuation, 0);
  uiInputActivate(TEXT_FIELD_SAVE_NAME);
  text_fields[TEXT_FIELD_SAVE_NAME].cursor = c.cursor;
  text_insert_mode = (uint8_t)c.insert;
  press(c.keys);
  EXPECT_STREQ(buffer_, c.expected);
  EXPECT_EQ(text_fields[TEXT_FIELD_SAVE_NAME].cursor, c.expected_cursor);
  EXPECT_EQ(text_fields[TEXT_FIELD_SAVE_NAME].length, (int)std::strlen(c.expected));
  for (size_t i = 32; i < sizeof buffer_; i++)
    ASSERT_EQ(buffer_[i], 0x55) << "byte " << i << " past the buffer";
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFieldTable, ::testing::ValuesIn(EDIT_CASES),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p; p++)
                             name += std::isalnum((unsigned char)*p) ? *p : '_';
                           return name;
                         });

TEST(TextField, KeysWithoutAnActiveFieldChangeNothing) {
  char name[32] = "abc";
  uiInputDefineField(TEXT_FIELD_PLAYER_NAME, name, sizeof name, 25, 200, 0, 0);
  active_text_field = 0;
  for (int c : {(int)'x', 0x81, 0x80})
    uiInputTypeChar(c);
  uiInputBackspace();
  uiInputDelete();
  uiInputCursorHome();
  EXPECT_STREQ(name, "abc");
  // Slot 3 is never defined: activating it activates nothing.
  uiInputActivate(3);
  EXPECT_EQ(active_text_field, 0);
}

TEST(TextField, ActivationCutsATooLongTextAtAWholeCharacter) {
  char name[32];
  std::snprintf(name, sizeof name, "%s", "abcd" DB1 DB2);    // 8 bytes
  uiInputDefineField(TEXT_FIELD_PLAYER_NAME, name, sizeof name, 7, 200, 0, 0);
  text_fields[TEXT_FIELD_PLAYER_NAME].cursor = 30;
  uiInputActivate(TEXT_FIELD_PLAYER_NAME);
  EXPECT_STREQ(name, "abcd" DB1) << "the second pair does not fit whole";
  EXPECT_EQ(text_fields[TEXT_FIELD_PLAYER_NAME].length, 6);
  EXPECT_EQ(text_fields[TEXT_FIELD_PLAYER_NAME].cursor, 6);
  // A definition never lets a field outgrow its buffer.
  char small[8] = "";
  uiInputDefineField(TEXT_FIELD_SAVE_NAME, small, sizeof small, 32, 1000, 0, 0);
  EXPECT_EQ(text_fields[TEXT_FIELD_SAVE_NAME].max_chars, 6);
  active_text_field = 0;
}

// The pixel width in the kit's fonts, and the caret the text drawing records.
class TextFieldFont : public uit::KitDataUiTest {};

TEST_F(TextFieldFont, AFieldAtItsWidthRefusesUntilACharacterGoes) {
  char name[32] = "";
  uiInputDefineField(TEXT_FIELD_PLAYER_NAME, name, sizeof name, 25, 60, 0, txtFont(FONT_NORMAL_PLAIN));
  uiInputActivate(TEXT_FIELD_PLAYER_NAME);
  text_insert_mode = 1;
  for (int i = 0; i < 25; i++) {
    uiInputTypeChar('W');
    uiInputActivate(TEXT_FIELD_PLAYER_NAME);
  }
  const int n = (int)std::strlen(name);
  ASSERT_GT(n, 1);
  ASSERT_LT(n, 25) << "the width limit, not the length, stopped the typing";
  EXPECT_GE(txtWidth(name, txtFont(FONT_NORMAL_PLAIN)), 60);
  uiInputBackspace();
  uiInputActivate(TEXT_FIELD_PLAYER_NAME);
  uiInputTypeChar('i');
  EXPECT_EQ((int)std::strlen(name), n);
  EXPECT_EQ(name[n - 1], 'i');
  active_text_field = 0;
}

TEST_F(TextFieldFont, TheCaretStandsAfterADoubleByteCharacter) {
  char name[32];
  std::snprintf(name, sizeof name, "%s", "a" DB1 "b");
  uiInputDefineField(TEXT_FIELD_PLAYER_NAME, name, sizeof name, 25, 200, 0, txtFont(FONT_NORMAL_PLAIN));
  uiInputActivate(TEXT_FIELD_PLAYER_NAME);
  uiInputCursorHome();
  uiInputCursorRight();
  uiInputCursorRight(); // past 'a' and the pair
  uiInputResetCaret();
  txtDraw(name, 10, 10, txtFont(FONT_NORMAL_PLAIN), 0xFFFF);
  const int32_t a = txtWidth("a", txtFont(FONT_NORMAL_PLAIN));
  const int32_t ab = txtWidth("a" DB1, txtFont(FONT_NORMAL_PLAIN));
  ASSERT_EQ(caret_found, 1);
  EXPECT_EQ(caret_x, ab) << "the caret stands after the pair, not inside it";
  EXPECT_GT(caret_x, a);
  EXPECT_EQ(caret_char_width, txtWidth("b", txtFont(FONT_NORMAL_PLAIN)));
  // The cursor shows (insert mode: an I-beam) and later texts record nothing.
  text_insert_mode = 1;
  cursor_blink_on = 0;
  cursor_blink_ms = now_ms - 1000;
  screen().pixels.assign(screen().pixels.size(), 0);
  uiDrawTextCursor(10, 11, 0x7FFF);
  EXPECT_EQ(screen().pixels[(size_t)(11 - 3) * 800 + (size_t)(10 + ab - 1)], 0x7FFF);
  EXPECT_EQ(text_caret_cursor, -1);
  active_text_field = 0;
}

} // namespace
