// txt_number.cpp: decimal formatting of numbers into number_buffer.
#include "engine/txt.h"

#include <cstring>

#include "engine/log.h"

// Writes value in decimal into number_buffer from position on and returns the index after the last
// character.
int32_t txtFormatInt(int32_t value, int32_t position, int32_t plus) {
  memset(number_buffer, 0, sizeof number_buffer);
  if (position < 0 || position > TXT_FORMAT_POSITION_MAX)
    return position;
  int32_t p = position;
  // 64 bits, so that INT32_MIN can be negated.
  int64_t magnitude = value;
  if (value < 0) {
    number_buffer[p++] = '-';
    magnitude = -magnitude;
  } else if (plus) {
    number_buffer[p++] = '+';
  }
  if (magnitude >= TXT_FORMAT_LIMIT)
    return p;
  char digits[10];
  int32_t count = 0;
  do {
    digits[count++] = (char)('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  // Digits were stored lowest first: 305 as 5, 0, 3.
  while (count > 0)
    number_buffer[p++] = digits[--count];
  return p;
}
