// kit_text.h: the data kit's game text, message topics and fonts: the text tables, the
// kit's double-byte code, and the writers of "qz.eng", "qz_mm.eng", "Rome.555" and the
// glyph images of the ten image fonts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "datakit/kit_bytes.h"
#include "datakit/kit_images.h"

// ---- kit_text.cpp: the text tables and their encoding ----

// One item of a text table, as written in the source file (UTF-8).
struct kit_text_item {
  int32_t group = 0;
  int32_t item = 0;
  std::string text;   // the item's text after escapes, UTF-8
  bool system = false; // shown by the machine's own text output (caption, message box,
                       // loading line): written as UTF-8, not in the double-byte code
  int32_t line = 0;    // source line, for messages
};

// The texts of one message topic in one language (UTF-8).
struct kit_topic_text {
  std::string title;
  std::string subtitle;
  std::string body;   // rich text with the message window's markup
  std::string video;  // video file name, empty for none
};

// One language's table: items by (group, item) and topic texts by topic number.
struct kit_text_table {
  std::string language;                               // "en" or "zh"
  std::map<std::pair<int32_t, int32_t>, kit_text_item> items;
  std::map<int32_t, kit_topic_text> topics;
  std::map<std::string, std::string> own;  // the kit's own files' texts by name ("kit/NAME")
};

// The kit's double-byte code: every character above ASCII that a table uses gets a glyph
// number 1..TXT_GLYPHS - 1, in code point order; its two bytes are
// 0x80 | (n & 0x7F) and 0x80 | (n >> 7), so (T & 0x7F) x 128 + (L & 0x7F) = n.
struct kit_glyph_code {
  std::map<char32_t, int32_t> number_of;  // code point -> glyph number
  std::vector<char32_t> code_point_of;    // glyph number -> code point (0 unused)
};

// Reads a table file ("GROUP/ITEM text", "GROUP/ITEM! text" for a system text,
// "topic/N/title|subtitle|body|video text", "kit/NAME text" for a text of the kit's own files
// such as a map's scenario name, '#' comments, blank lines). Escapes: "\\" and
// "\xNN". False with a message naming the line for any fault.
bool kitTextReadTable(const std::string& path, const std::string& language, kit_text_table* table,
                      std::string* error);
// Checks one table on its own (no empty text, no text ending in a control byte, English in
// ASCII) and the two tables against each other (the same items, system flags, topics and
// texts of the kit's files).
bool kitTextCheckTables(const kit_text_table& en, const kit_text_table& zh, std::string* error);
// Gives every non-ASCII character of the game-drawn texts of the table a glyph number.
bool kitTextBuildCode(const kit_text_table& table, kit_glyph_code* code, std::string* error);
// A UTF-8 text in the game's bytes: ASCII as it is, other characters in the double-byte
// code (system texts stay UTF-8). False for a character without a code.
bool kitTextEncode(const std::string& utf8, const kit_glyph_code& code, std::string* out);
// The bytes of "qz.eng" for the table. Missing items inside a group are filled with
// "GROUP/ITEM" so that no item is empty.
bool kitTextBuildGameText(const kit_text_table& table, const kit_glyph_code& code, kit_bytes* out,
                          std::string* error);

// The characters of the system font: printable ASCII and every character of the table's
// system texts, in code point order.
std::vector<char32_t> kitTextSystemCharacters(const kit_text_table& table);

// ---- kit_text_topics.cpp: the layout of the message topics ----

// The bytes of "qz_mm.eng": the topic layouts of the kit's own table with the table's texts;
// topics without a layout are zero records.
bool kitTextBuildTopics(const kit_text_table& table, const kit_glyph_code& code, kit_bytes* out,
                        std::string* error);
// Topic numbers that have a layout (a topic text without one is an error).
std::vector<int32_t> kitTextTopicNumbers();

// ---- kit_fonts.cpp: glyph rendering with FreeType ----

// The bytes of "Rome.555": the three sections, glyph n drawn from the code point the code
// gives it (blank for unused numbers).
bool kitFontBuildGlyphFont(const kit_glyph_code& code, kit_bytes* out, std::string* error);

// The bytes of the system font "qz_sys.fnt" (platform/plat_sysfont.h): the characters'
// anti-aliased glyphs, Chinese ones from the Chinese font and the others from the Latin one.
bool kitFontBuildSystemFont(const std::vector<char32_t>& characters, kit_bytes* out, std::string* error);

constexpr int32_t KIT_FONT_COUNT = 10;
constexpr int32_t KIT_FONT_GLYPHS = 134;
// The 1340 glyph images of image group 16: font f's glyph g (1..134) at index 134 f + g - 1;
// mono glyphs (drawn in the caller's colour) for most fonts, coloured run-length glyphs with
// their shadow for fonts 2, 3 and 8.
bool kitFontBuildImageGlyphs(std::vector<kit_image>* out, std::string* error);
// The producer of image group 16 for the image writer: the rows' images from
// kitFontBuildImageGlyphs (rendered once), or the placeholder fonts after a message when
// they cannot be rendered.
void kitFontProduceImages(const kit_group_row& row, std::vector<kit_image>* out);
// The character that glyph g (1..134) of an image font shows.
char32_t kitFontGlyphChar(int32_t glyph);

// ---- kit_text.cpp: the tables the writers share ----

// Both tables, checked, with the double-byte code (built from the Chinese table, so the
// glyph font is the same in both languages) and the table QZ_KIT_LANG chooses. Read once;
// null after printing why when they are unsound.
struct kit_text_tables {
  kit_text_table en;
  kit_text_table zh;
  kit_glyph_code code;
  const kit_text_table* chosen = nullptr;
};
const kit_text_tables* kitTextTables();
// The text "kit/NAME" of the chosen table in the game's bytes, for the kit's own files (maps,
// mission packs), which the game draws with its fonts. False after a message when the tables
// are unsound or the name is missing.
bool kitTextOwn(const char* name, std::string* out);
