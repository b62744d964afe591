// txt.h: game text and message topics, the string routines and scanners, number formatting,
// the glyph font and text drawing.
#pragma once

#include <cstddef>
#include <cstdint>

// ============================================================================
// txt_string.cpp: string routines and text scanners
// ============================================================================

constexpr int32_t TXT_LENGTH_MAX = 10000;      // txtLength counts at most this many bytes
constexpr int32_t TXT_FIND_NUMBER_SPAN = 999;  // bytes txtFindNumber looks at; also its "none"
constexpr int32_t TXT_PARSE_DIGITS_MAX = 8;    // digits txtParseInt takes at full value
constexpr int32_t TXT_PARSE_CAP = 99999999;    // magnitude of a longer digit run

// First position i < count at which the bytes of pattern (up to its NUL) stand in data, the
// whole pattern lying within the count bytes. 0 when it stands nowhere, when it stands only
// at 0, and for an empty pattern.
int32_t txtFindString(const char* data, const char* pattern, int32_t count);
// 1-based position of the first byte equal to value among the first count bytes; 0 when absent.
int32_t txtFindByte(const char* data, uint8_t value, int32_t count);
// 1-based position of the first differing byte among the first count; 0 when all are equal.
int32_t txtCompareBytes(const char* a, const char* b, int32_t count);
// Turns a..z into A..Z in place up to the NUL; every other byte stays.
void txtUpper(char* string);
// Removes the byte at position from a string whose NUL stands at end: when position < end,
// the bytes after position up to end move one place left; then end (position when position
// >= end) holds a NUL.
void txtDeleteChar(char* position, char* end);
// Opens a one-byte gap at position in a string whose NUL stands at end: end + 1 becomes the
// NUL and the bytes from position to end - 1 move one place right, so the string grows by one
// and the byte at position may be overwritten. The buffer must hold end + 1.
void txtOpenGap(char* position, char* end);
// Length of the string, counting at most TXT_LENGTH_MAX bytes.
int32_t txtLength(const char* string);
// An optional leading '-' and the decimal digits after it: their value, negated after the
// '-'; 0 when no digit follows. A run of more than eight digits reads as TXT_PARSE_CAP.
int32_t txtParseInt(const char* string);
// Position of the first digit or '-' among the first TXT_FIND_NUMBER_SPAN bytes (fewer when
// count is smaller); TXT_FIND_NUMBER_SPAN when there is none.
int32_t txtFindNumber(const char* buffer, int32_t count = TXT_FIND_NUMBER_SPAN);

// ============================================================================
// txt_number.cpp: number formatting
// ============================================================================

// number_buffer (100 bytes, declared in engine/log.h) receives the formatted numbers.
constexpr int32_t TXT_FORMAT_LIMIT = 1000000000; // magnitudes from here on write no digits
constexpr int32_t TXT_FORMAT_POSITION_MAX = 100 - 11; // last position with room for sign, digits, NUL

// Clears number_buffer, writes value in decimal from position (a '-' first for a negative
// value, a '+' for others when plus is set) and returns the position after the last digit.
// A position outside 0..TXT_FORMAT_POSITION_MAX (no room for a sign, nine digits and
// the NUL) writes nothing and returns the position.
int32_t txtFormatInt(int32_t value, int32_t position, int32_t plus);
