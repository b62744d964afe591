// test_txt_string.cpp: the string routines, the scanners and number formatting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/log.h"
#include "engine/txt.h"
#include "engine/util.h"

namespace {

TEST(TxtString, FindString) {
  struct Case {
    const char* data;
    int32_t count;
    const char* pattern;
    int32_t expected;
  } cases[] = {
      {"xx ALL BUILDINGS {", 18, "ALL BUILDINGS", 3},
      {"ALL BUILDINGS", 13, "ALL BUILDINGS", 0},   // found at 0 reads as not found
      {"abcabc", 6, "c", 2},                       // the first occurrence
      {"abcdef", 6, "xyz", 0},
      {"abcdef", 5, "ef", 0},                      // would reach past count
      {"abcdef", 6, "ef", 4},
      {"abc", 3, "", 0},
      {"ab", 2, "abc", 0},
      {"a=1 RAM=32", 10, "RAM", 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(txtFindString(c.data, c.pattern, c.count), c.expected) << c.data << " / " << c.pattern;
}

TEST(TxtString, FindByteAndCompare) {
  EXPECT_EQ(txtFindByte("=abc", '=', 4), 1);
  EXPECT_EQ(txtFindByte("ab=c", '=', 4), 3);
  EXPECT_EQ(txtFindByte("ab=c", '=', 2), 0);
  EXPECT_EQ(txtFindByte("abc", '=', 3), 0);
  EXPECT_EQ(txtFindByte("a\xF0z", 0xF0, 3), 2);
  EXPECT_EQ(txtCompareBytes("abcd", "abcd", 4), 0);
  EXPECT_EQ(txtCompareBytes("abcd", "xbcd", 4), 1);
  EXPECT_EQ(txtCompareBytes("abcd", "abcx", 4), 4);
  EXPECT_EQ(txtCompareBytes("abcd", "abcx", 3), 0);
  EXPECT_EQ(txtCompareBytes("", "", 0), 0);
}

TEST(TxtString, ParseIntAndFindNumber) {
  struct Case {
    const char* text;
    int32_t expected;
  } parse[] = {
      {"-42x", -42}, {"x42", 0}, {"0", 0}, {"-", 0}, {"-x", 0}, {"7", 7}, {"12345678", 12345678},
      {"-12345678", -12345678}, {"123456789", TXT_PARSE_CAP}, {"-99999999999", -TXT_PARSE_CAP},
      {"00000042", 42}, {"5,6", 5}, {"--5", 0}, {"", 0},
  };
  for (const Case& c : parse)
    EXPECT_EQ(txtParseInt(c.text), c.expected) << c.text;

  EXPECT_EQ(txtFindNumber("abc-5"), 3);
  EXPECT_EQ(txtFindNumber("7"), 0);
  std::string none(1200, ' ');
  none[998] = 'q';
  none[999] = '5'; // just past the span
  EXPECT_EQ(txtFindNumber(none.c_str()), TXT_FIND_NUMBER_SPAN);
  none[998] = '5';
  EXPECT_EQ(txtFindNumber(none.c_str()), 998);
  EXPECT_EQ(txtFindNumber("ab 5", 3), TXT_FIND_NUMBER_SPAN); // bounded by the count
}

TEST(TxtString, UpperAndLength) {
  char s[] = "Abc, xyz! \xE9z";
  txtUpper(s);
  EXPECT_STREQ(s, "ABC, XYZ! \xE9Z");
  EXPECT_EQ(txtLength(""), 0);
  EXPECT_EQ(txtLength("hello"), 5);
  std::string long_text(TXT_LENGTH_MAX + 50, 'a');
  EXPECT_EQ(txtLength(long_text.c_str()), TXT_LENGTH_MAX);
}

TEST(TxtString, DeleteCharAndOpenGap) {
  struct Case {
    const char* before;
    int32_t position;
    const char* after_delete;
    const char* after_gap; // the gap byte shown as it is left (a copy of the byte at position)
  } cases[] = {
      {"abcd", 0, "bcd", "aabcd"},
      {"abcd", 2, "abd", "abccd"},
      {"abcd", 3, "abc", "abcdd"},
      {"abcd", 4, "abcd", "abcd"}, // at the NUL: nothing to remove; the gap only moves the NUL
      {"", 0, "", ""},
  };
  for (const Case& c : cases) {
    char buffer[16];
    memset(buffer, 'Z', sizeof buffer);
    strcpy(buffer, c.before);
    int32_t length = (int32_t)strlen(buffer);
    txtDeleteChar(buffer + c.position, buffer + length);
    EXPECT_STREQ(buffer, c.after_delete) << c.before << " at " << c.position;

    memset(buffer, 'Z', sizeof buffer);
    strcpy(buffer, c.before);
    txtOpenGap(buffer + c.position, buffer + length);
    EXPECT_EQ(buffer[length + 1], 0);
    if (c.position < length) {
      EXPECT_STREQ(buffer, c.after_gap) << c.before << " at " << c.position;
    }
  }
  // Deleting past the end stores the NUL at the position.
  char buffer[8] = "abc";
  txtDeleteChar(buffer + 2, buffer + 1);
  EXPECT_STREQ(buffer, "ab");
}

TEST(TxtString, CopyBytewiseRepeatsOnOverlap) {
  char buffer[8] = "ab";
  utilCopyBytewise(buffer, buffer + 2, 4); // forward, one byte at a time
  EXPECT_EQ(std::string(buffer, 6), "ababab");
}

TEST(TxtNumber, FormatInt) {
  struct Case {
    int32_t value, position, plus;
    const char* expected; // the buffer from position 0, gaps shown as '.'
    int32_t end;
  } cases[] = {
      {0, 0, 0, "0", 1},
      {42, 0, 0, "42", 2},
      {42, 0, 1, "+42", 3},
      {0, 0, 1, "+0", 2},
      {-42, 0, 0, "-42", 3},
      {-42, 0, 1, "-42", 3},
      {7, 1, 0, ".7", 2},
      {-7, 1, 0, ".-7", 3},
      {999999999, 0, 0, "999999999", 9},
      {1000000000, 0, 0, "", 0},
      {-1000000000, 0, 0, "-", 1},
      {INT32_MIN, 0, 0, "-", 1},
      {2147483647, 0, 1, "+", 1},
  };
  for (const Case& c : cases) {
    memset(number_buffer, 'Z', sizeof number_buffer);
    int32_t end = txtFormatInt(c.value, c.position, c.plus);
    EXPECT_EQ(end, c.end) << c.value;
    std::string shown;
    for (int32_t i = 0; i < (int32_t)sizeof number_buffer && (number_buffer[i] || i < c.position); i++)
      shown += number_buffer[i] ? number_buffer[i] : '.';
    EXPECT_EQ(shown, c.expected) << c.value;
    for (size_t i = shown.size(); i < sizeof number_buffer; i++)
      ASSERT_EQ(number_buffer[i], 0) << "byte " << i << " not cleared for " << c.value;
  }
  // Positions without room write nothing but still clear the buffer.
  for (int32_t position : {-1, TXT_FORMAT_POSITION_MAX + 1}) {
    memset(number_buffer, 'Z', sizeof number_buffer);
    EXPECT_EQ(txtFormatInt(5, position, 0), position);
    for (size_t i = 0; i < sizeof number_buffer; i++)
      ASSERT_EQ(number_buffer[i], 0);
  }
  // The last position with room still fits a sign and nine digits.
  EXPECT_EQ(txtFormatInt(-999999999, TXT_FORMAT_POSITION_MAX, 0), 99);
  EXPECT_EQ(number_buffer[99], 0);
}

} // namespace
