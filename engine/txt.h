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

// ============================================================================
// txt_load.cpp: the game text "qz.eng", the message topics "qz_mm.eng" and lookups
// ============================================================================

constexpr int32_t TXT_GROUPS = 1000;              // groups of the game text, 0..999
constexpr int32_t TXT_HEADER_BYTES = 28;
constexpr int32_t TXT_STRINGS_OFFSET = 8028;      // header and index; the strings follow
constexpr int32_t TXT_STRINGS_MAX = 200000;       // bytes of strings at most
constexpr int32_t TXT_TOPICS = 400;               // message and help topics, 0..399
constexpr int32_t TXT_TOPIC_HEADER_BYTES = 24;
constexpr int32_t TXT_TOPIC_POOL_OFFSET = 32024;  // header and records; the text pool follows
constexpr int32_t TXT_TOPIC_POOL_MAX = 360000;    // bytes of the pool at most

// One entry of the game text's group index (8 bytes on disk).
struct text_index_entry {
  int32_t offset;     // +0x00 first string of the group within text_strings
  uint8_t unused[4];  // +0x04
};
static_assert(sizeof(text_index_entry) == 8);
static_assert(offsetof(text_index_entry, offset) == 0);
static_assert(offsetof(text_index_entry, unused) == 4);

// One message or help topic (80 bytes on disk, little-endian). Text fields are byte offsets
// into message_text of NUL-terminated texts; offset 0 is an empty text.
struct message_topic {
  int16_t kind;            // +0x00 0 help topic, 2 dated game message
  int16_t sub_kind;        // +0x02 message family; 1 and 7 are problem messages
  uint8_t reserved_04[2];  // +0x04
  int16_t x;               // +0x06 window x within the centred 640x480 area
  int16_t y;               // +0x08 window y
  int16_t width_blocks;    // +0x0a window width in 16-pixel blocks
  int16_t height_blocks;   // +0x0c window height in 16-pixel blocks
  int16_t image;           // +0x0e picture within the message image group, 0 none
  int16_t image_x;         // +0x10
  int16_t image_y;         // +0x12
  int16_t image2;          // +0x14 second picture, 0 none
  int16_t image2_x;        // +0x16
  int16_t image2_y;        // +0x18
  int16_t title_x;         // +0x1a 0 centred
  int16_t title_y;         // +0x1c
  int16_t subtitle_x;      // +0x1e 0 no subtitle
  int16_t subtitle_y;      // +0x20
  uint8_t reserved_22[4];  // +0x22
  int16_t video_box_x;     // +0x26 x of a 200x200 video box
  int16_t video_box_y;     // +0x28
  uint8_t reserved_2a[14]; // +0x2a
  int32_t urgent;          // +0x38 1: posting plays the second fanfare
  int32_t video;           // +0x3c offset of a video file name, 0 none
  uint8_t reserved_40[4];  // +0x40
  int32_t title;           // +0x44 offset of the title
  int32_t subtitle;        // +0x48 offset of the subtitle
  int32_t body;            // +0x4c offset of the body, rich text with markup
};
static_assert(sizeof(message_topic) == 80);
static_assert(offsetof(message_topic, kind) == 0x00);
static_assert(offsetof(message_topic, sub_kind) == 0x02);
static_assert(offsetof(message_topic, reserved_04) == 0x04);
static_assert(offsetof(message_topic, x) == 0x06);
static_assert(offsetof(message_topic, y) == 0x08);
static_assert(offsetof(message_topic, width_blocks) == 0x0a);
static_assert(offsetof(message_topic, height_blocks) == 0x0c);
static_assert(offsetof(message_topic, image) == 0x0e);
static_assert(offsetof(message_topic, image_x) == 0x10);
static_assert(offsetof(message_topic, image_y) == 0x12);
static_assert(offsetof(message_topic, image2) == 0x14);
static_assert(offsetof(message_topic, image2_x) == 0x16);
static_assert(offsetof(message_topic, image2_y) == 0x18);
static_assert(offsetof(message_topic, title_x) == 0x1a);
static_assert(offsetof(message_topic, title_y) == 0x1c);
static_assert(offsetof(message_topic, subtitle_x) == 0x1e);
static_assert(offsetof(message_topic, subtitle_y) == 0x20);
static_assert(offsetof(message_topic, reserved_22) == 0x22);
static_assert(offsetof(message_topic, video_box_x) == 0x26);
static_assert(offsetof(message_topic, video_box_y) == 0x28);
static_assert(offsetof(message_topic, reserved_2a) == 0x2a);
static_assert(offsetof(message_topic, urgent) == 0x38);
static_assert(offsetof(message_topic, video) == 0x3c);
static_assert(offsetof(message_topic, reserved_40) == 0x40);
static_assert(offsetof(message_topic, title) == 0x44);
static_assert(offsetof(message_topic, subtitle) == 0x48);
static_assert(offsetof(message_topic, body) == 0x4c);

extern uint8_t text_header[TXT_HEADER_BYTES];    // not used
extern text_index_entry text_index[TXT_GROUPS];  // every offset is at most text_strings_length
extern char text_strings[TXT_STRINGS_MAX + 1];   // the strings, then a NUL past the last byte read
extern int32_t text_strings_length;              // bytes of strings loaded
extern uint8_t message_topics_header[TXT_TOPIC_HEADER_BYTES]; // not used
extern message_topic message_topics[TXT_TOPICS]; // every text offset lies within message_text
extern char message_text[TXT_TOPIC_POOL_MAX + 1]; // the pool, then a NUL past the last byte read
extern int32_t message_text_length;              // bytes of the pool loaded

// Results of txtGet and txtGetSecond: point into text_strings (or at an empty string);
// read them right after the lookup.
extern const char* text_current;
extern const char* text_second;

// Reads the game text and the topic file (working directory). 1 when both were read and
// are sound; 0 when either is missing, shorter than its header and index, longer than its
// bound, or names an offset outside its strings (with a log line for the last two). A
// failure leaves the loaded text and topics as they were. The caller logs the start-up line.
int txtLoad(const char* text_name, const char* topic_name);
// Item index of group: text_current = the index-th string of the group counted from the
// group's first (a NUL after a byte 0x01..0x1F ends no string), moved on past bytes below
// 0x20 so that it starts at a printable byte; an empty string yields the next one. Never
// walks past the loaded strings: a group out of range, or a walk that runs off the end,
// yields an empty string.
void txtGet(int32_t group, int32_t index);
// The same into text_second, for callers that need two strings at once.
void txtGetSecond(int32_t group, int32_t index);
// The NUL-terminated topic text at a pool offset (a message_topic text field); "" outside
// the pool.
const char* txtTopicText(int32_t offset);

// ============================================================================
// txt_font.cpp: the glyph font "Rome.555" and the current font state
// ============================================================================

// "Rome.555": three sections of 1-bit glyph masks, one per cell size. Glyph n of a section
// starts at section offset + n x bytes per glyph; each holds TXT_GLYPHS glyphs.
constexpr int32_t FONT_DATA_MAX = 1491901;        // bytes of the file at most
constexpr int32_t FONT_SECTION_12 = 0;            // cell 12: 11 rows of 2 bytes, 22 bytes a glyph
constexpr int32_t FONT_SECTION_16 = 48136;        // cell 16: 15 rows of 2 bytes, 30 bytes
constexpr int32_t FONT_SECTION_20 = 113776;       // cell 20: 19 rows of 3 bytes, 57 bytes
constexpr int32_t TXT_GLYPHS = 2188;              // glyphs of a section; higher numbers draw nothing
constexpr int32_t FONT_FILE_BYTES = FONT_SECTION_20 + TXT_GLYPHS * 57; // a complete file
constexpr int32_t FONT_DATA_SLACK = 4;            // zero bytes past the data: a mask row is read as 32 bits

extern uint8_t font_data[FONT_DATA_MAX + FONT_DATA_SLACK]; // the glyph font, zeros after it
extern int32_t font_data_length;                  // bytes loaded

// Current font state, set by txtDraw and txtWidth (and the wrapping): the section's offset
// in font_data, bytes per glyph and the line height of the image font. The cell size and the
// bytes per mask row, which the glyph painters read, are glyph_cell_size and glyph_row_bytes,
// declared with the draw state (engine/gfx.h) and defined in txt_font.cpp.
extern int32_t glyph_section_offset;
extern int32_t glyph_bytes;
extern int32_t font_line_height;

// Reads "Rome.555" whole into font_data. 1 on success; 0 when it is missing, longer than
// FONT_DATA_MAX or shorter than its first two sections (with a log line for the last), the
// loaded font then staying as it was. The caller logs the start-up line.
int txtLoadFont();
// Reads the system font "qz_sys.fnt" (the glyphs of the system texts: the loading line and
// the message boxes, platform/plat_sysfont.h) and hands it to the platform. 1 on success; 0
// with a log line when it is missing or unsound, the platform's own font then standing in.
int txtLoadSystemFont();
// The mask of double-byte glyph n in the current section, or null when n is past the
// section's glyphs or the rows the painters read lie beyond the loaded data.
const uint8_t* txtGlyphMask(int32_t n);

// ============================================================================
// txt_draw.cpp: measuring and drawing text
// ============================================================================
//
// Fonts are named by the image number of their first glyph: font i (0..9) starts at
// image_groups[16] + 134 i. Callers name them by the offsets below and pass txtFont(offset).
// Single-byte characters are glyph images (glyph g of a font is image font + g - 1, g from
// glyph_map); a byte of 0x80 or above and the byte after it are one double-byte character,
// glyph (T & 0x7F) x 128 + (L & 0x7F) of "Rome.555" in the cell size that goes with the font.

constexpr int32_t FONT_NORMAL_PLAIN = 0;     // font 0: normal, caller's colour; 16-pixel glyphs
constexpr int32_t FONT_SMALL_PLAIN = 134;    // font 1: small, caller's colour
constexpr int32_t FONT_NORMAL_CREAM = 268;   // font 2: cream with a dark shadow
constexpr int32_t FONT_NORMAL_RED = 402;     // font 3: red on a light shadow (links)
constexpr int32_t FONT_LARGE_PLAIN = 536;    // font 4: large, caller's colour; 20-pixel glyphs
constexpr int32_t FONT_LARGE_TIGHT = 670;    // font 5: large, no gap drawn (titles)
constexpr int32_t FONT_LARGE_TALL = 804;     // font 6: large, no gap drawn, taller lines
constexpr int32_t FONT_SMALL_TOOLTIP = 938;  // font 7: small, caller's colour (tooltips)
constexpr int32_t FONT_NORMAL_BROWN = 1072;  // font 8: brown on a light shadow
constexpr int32_t FONT_SMALL_BOLD = 1206;    // font 9: small, caller's colour
constexpr int32_t TXT_FONT_COUNT = 10;
constexpr int32_t TXT_FONT_GLYPHS = 134;     // glyph images per font

constexpr int32_t TXT_LINE_BUFFER = 200;     // bytes of text_line_buffer
constexpr int32_t TXT_WRAP_LINES = 99;       // lines txtDrawWrapped draws at most
constexpr int32_t TXT_WORD_SPAN = 1999;      // bytes txtMeasureWord looks at
constexpr int32_t TXT_MEASURE_CHARS = 10000; // characters (not spaces) txtWidth counts at most

// Glyph number within a font of every single-byte character; 0: no glyph (drawn as a space).
extern const uint8_t glyph_map[256];

extern int32_t text_advance;       // grows by every advance txtDraw makes, the space it adds at the
                                   // end of each string included; callers clear it to measure a run
extern char text_line_buffer[TXT_LINE_BUFFER]; // one wrapped line, NUL-terminated
extern int32_t text_line_y;        // y offset of the current wrapped line; grows per wrapped line
extern int32_t text_centre_offset; // the offset txtDrawCentered used
extern int32_t word_length;        // bytes of the word txtMeasureWord measured
// Caret bookkeeping for the active text field: text_caret_cursor is that field's cursor, kept
// by the text field code (-1 while no field is active, and then nothing is recorded); the
// field code clears text_char_index and caret_found before drawing its field.
extern int32_t text_caret_cursor;
extern int32_t text_char_index;    // characters drawn (a double-byte character counts once)
extern int32_t caret_found;        // 1 once the caret was recorded
extern int32_t caret_char_width;   // advance of the character at the caret, 4 at the end
extern int32_t caret_x;            // text_advance before that character
extern int32_t caret_y;            // text_line_y then

// The font whose glyphs start at offset within image group 16 (one of the FONT_* offsets).
int32_t txtFont(int32_t offset);
// 0..9 for a font's first image number, -1 for a value that is none of the ten.
int32_t txtFontIndex(int32_t font);

// Tests' view of the texts drawn: while set, txtDraw calls it with each string, its position and
// font before drawing it (the centred and wrapped routines draw through txtDraw).
extern void (*txt_draw_observer)(const char* string, int32_t x, int32_t y, int32_t font);

// Draws the string at (x, y) and returns 0. Fonts 2, 3 and 8 draw in their own colours.
// '#' and '_' draw as spaces, bytes below 0x20 draw nothing and do not advance, characters
// without a glyph advance by the font's space; a double-byte character advances by its cell
// and gap whether or not it shows, and one cut by the clip rectangle shows only inside it.
// A lead byte right before the NUL ends the string. A font value that is none of the ten
// draws with space 6, gap 0 and the glyph font settings of the previous call.
int32_t txtDraw(const char* string, int32_t x, int32_t y, int32_t font, uint16_t colour);
// The game text item (txtGet), drawn as txtDraw does.
void txtDrawGame(int32_t group, int32_t index, int32_t x, int32_t y, int32_t font, uint16_t colour);
// Measured width in pixels, by the measuring rules: spaces and gaps from the font's measuring
// columns, every other character below 0x80 by its glyph (bytes below 0x20 and '_' by their
// glyph_map entries, '#' nothing), a double-byte pair its cell and gap, a byte of 0x80 or
// above before a lower byte nothing. Stops at the NUL or after TXT_MEASURE_CHARS non-spaces.
int32_t txtWidth(const char* string, int32_t font);
int32_t txtGameWidth(int32_t group, int32_t index, int32_t font);
// Advance of one single-byte character in a text field: 0 for NUL, 4 for a space in every
// font, 0 without a glyph, else the glyph image's width + 1.
int32_t txtCharWidth(uint8_t character, int32_t font);
// Draws the string centred in width: at x + (width - txtWidth) / 2 (never left of x), the
// offset left in text_centre_offset.
void txtDrawCentered(const char* string, int32_t x, int32_t y, int32_t width, int32_t font, uint16_t colour);
void txtDrawGameCentered(int32_t group, int32_t index, int32_t x, int32_t y, int32_t width, int32_t font,
                         uint16_t colour);
// Word-wraps the string into lines below width - 2 cells (cell 20 for fonts 4 to 6, 16 for
// font 0, 12 otherwise), at most TXT_WRAP_LINES lines, each drawn at (x, y) with text_advance
// cleared, y and text_line_y growing by font_line_height + 5 a line. Words are measured with
// txtMeasureWord; every double-byte character is a word of its own, so Chinese breaks between
// any two characters. A word too long for the box takes a line of its own.
void txtDrawWrapped(const char* string, int32_t x, int32_t y, int32_t width, int32_t font, uint16_t colour);
void txtDrawGameWrapped(int32_t group, int32_t index, int32_t x, int32_t y, int32_t width, int32_t font,
                        uint16_t colour);
// Width of the next word (leading spaces 4 each and part of it, '$' a break point adding
// nothing, a double-byte character the cell size alone); its bytes go to word_length.
int32_t txtMeasureWord(const char* string, int32_t font);
// prefix, value and suffix as one string (number_buffer), drawn with txtDraw; the prefix '@'
// has no glyph and draws as a space. A prefix of 0 draws the value without one.
void txtDrawNumber(int32_t value, char prefix, const char* suffix, int32_t x, int32_t y, int32_t font,
                   uint16_t colour);
void txtDrawNumberCentered(int32_t value, char prefix, const char* suffix, int32_t x, int32_t y, int32_t width,
                           int32_t font, uint16_t colour);
// Clears text_advance, draws |count| after a '-' (negative) or ' ' with the suffix " ", then
// the game text (group, index) for 1 or -1, else (group, index + 1), right after it.
void txtDrawCount(int32_t group, int32_t index, int32_t count, int32_t x, int32_t y, int32_t font,
                  uint16_t colour);
// Clears text_advance. A year of 0 or more: the era word (20, 1), then the year. A negative
// year: -year, then the era word (20, 0) pulled back 8 pixels for kind 1 or 11 for kind 2.
void txtDrawYear(int32_t kind, int32_t year, int32_t x, int32_t y, int32_t font, uint16_t colour);
// Draws the glyph image of a single-byte character at (x, y) and returns the image's width
// (0 without a glyph or image).
int32_t txtDrawGlyphImage(int32_t font, uint8_t character, int32_t x, int32_t y);
