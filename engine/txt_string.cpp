// txt_string.cpp: the string routines and the scanners used on text files and text fields.
#include "engine/txt.h"

#include <cstring>

// Searches, measures, edits and parses byte strings in place. Zero means different things here:
// txtFindString returns an offset from 0, so 0 is either no match or a match at the start, while
// txtFindByte and txtCompareBytes count from 1 and keep 0 for nothing found.
int32_t txtFindString(const char* data, const char* pattern, int32_t count) {
  int32_t length = (int32_t)strnlen(pattern, (size_t)TXT_LENGTH_MAX);
  if (length == 0 || count < length)
    return 0;
  for (int32_t i = 0; i + length <= count; i++) {
    if (data[i] == pattern[0] && memcmp(data + i, pattern, (size_t)length) == 0)
      return i;
  }
  return 0;
}

int32_t txtFindByte(const char* data, uint8_t value, int32_t count) {
  for (int32_t i = 0; i < count; i++) {
    if ((uint8_t)data[i] == value)
      return i + 1;
  }
  return 0;
}

int32_t txtCompareBytes(const char* a, const char* b, int32_t count) {
  for (int32_t i = 0; i < count; i++) {
    if (a[i] != b[i])
      return i + 1;
  }
  return 0;
}

void txtUpper(char* string) {
  for (char* p = string; *p; p++) {
    if (*p >= 'a' && *p <= 'z')
      *p = (char)(*p - 'a' + 'A');
  }
}

void txtDeleteChar(char* position, char* end) {
  if (position < end) {
    // The byte at end moves down too, so end may be the last character or the NUL.
    memmove(position, position + 1, (size_t)(end - position));
    *end = 0;
  } else {
    *position = 0;
  }
}

// The byte at position stays until the caller overwrites it; the byte at end is lost, and end[1]
// must be writable.
void txtOpenGap(char* position, char* end) {
  end[1] = 0;
  if (position < end)
    memmove(position + 1, position, (size_t)(end - position));
}

int32_t txtLength(const char* string) {
  return (int32_t)strnlen(string, (size_t)TXT_LENGTH_MAX);
}

int32_t txtParseInt(const char* string) {
  const char* p = string;
  int negative = 0;
  if (*p == '-') {
    negative = 1;
    p++;
  }
  int32_t digits = 0;
  while (p[digits] >= '0' && p[digits] <= '9')
    digits++;
  if (digits == 0)
    return 0;
  // Leading zeros count as digits, so a long zero-padded number also gives the cap.
  int32_t value = TXT_PARSE_CAP;
  if (digits <= TXT_PARSE_DIGITS_MAX) {
    // Each digit times the power of ten of its place.
    static const int32_t place_values[TXT_PARSE_DIGITS_MAX] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    value = 0;
    for (int32_t i = 0; i < digits; i++)
      value += (p[i] - '0') * place_values[digits - 1 - i];
  }
  return negative ? -value : value;
}

// Without a hit the result is the full span even when count is smaller, so it can lie beyond the
// buffer. A lone '-' counts as a hit.
int32_t txtFindNumber(const char* buffer, int32_t count) {
  int32_t span = count < TXT_FIND_NUMBER_SPAN ? count : TXT_FIND_NUMBER_SPAN;
  for (int32_t i = 0; i < span; i++) {
    char c = buffer[i];
    if ((c >= '0' && c <= '9') || c == '-')
      return i;
  }
  return TXT_FIND_NUMBER_SPAN;
}
