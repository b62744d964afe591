// kit_text.cpp: the kit's text tables: reading and checking them, the double-byte code, and
// the writer of "qz.eng", "qz_mm.eng" and "Rome.555".
#include "datakit/kit_text.h"


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

#include "datakit/kit.h"
#include "engine/txt.h"

#ifndef QZ_KIT_SOURCE_DIR
// The fallback is relative, so it resolves against the working directory. It has to stay a string
// literal, because kitTextTables joins it to "/text/" at compile time.
#define QZ_KIT_SOURCE_DIR "datakit"
#endif

namespace {

// kitParseNumber lets four digits through, so this limit is checked apart. It also bounds the gap
// filling in kitTextBuildGameText, which writes a string for each number up to a group's highest.
constexpr int32_t KIT_ITEM_MAX = 999; // highest item number a table may use

// Decodes one UTF-8 character at s[*i]; false for a malformed sequence.
bool kitUtf8Next(const std::string& s, size_t* i, char32_t* out) {
  // The caller must pass *i below s.size(). The cast matters where char is signed, since a lead
  // byte would otherwise be negative and pass the ASCII test.
  uint8_t c = (uint8_t)s[*i];
  int extra = 0;
  char32_t cp = 0;
  if (c < 0x80) {
    cp = c;
  } else if ((c & 0xE0) == 0xC0) {
    cp = c & 0x1F;
    extra = 1;
  } else if ((c & 0xF0) == 0xE0) {
    cp = c & 0x0F;
    extra = 2;
  } else if ((c & 0xF8) == 0xF0) {
    cp = c & 0x07;
    extra = 3;
  } else {
    return false;
  }
  // *i + extra is the index of the sequence's last byte: a three-byte character at index 4 of a
  // six-byte string needs index 6 and is refused.
  if (*i + extra >= s.size())
    return false;
  for (int k = 1; k <= extra; k++) {
    uint8_t t = (uint8_t)s[*i + k];
    if ((t & 0xC0) != 0x80)
      return false;
    // Each continuation byte adds six bits: E4 B8 AD starts as 4, becomes 0x138 and ends as
    // 0x4E2D.
    cp = cp << 6 | (t & 0x3F);
  }
  // The smallest code point that needs each length, indexed by extra. It refuses overlong forms:
  // C0 80 decodes to 0, below the 0x80 a two-byte sequence must reach.
  static const char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
  // Surrogates and values past 10FFFF are no characters either. *i and *out change only after this
  // test, so a failed call leaves the caller's position where it was.
  if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return false;
  *i += 1 + extra;
  *out = cp;
  return true;
}

bool kitUtf8Valid(const std::string& s) {
  size_t i = 0;
  char32_t cp;
  while (i < s.size()) {
    if (!kitUtf8Next(s, &i, &cp))
      return false;
  }
  return true;
}

// Undoes the escapes "\\" and "\xNN" (NN a formatting byte 01..1F).
bool kitUnescape(const std::string& in, std::string* out, std::string* why) {
  out->clear();
  for (size_t i = 0; i < in.size(); i++) {
    if (in[i] != '\\') {
      *out += in[i];
      continue;
    }
    if (i + 1 < in.size() && in[i + 1] == '\\') {
      *out += '\\';
      i++;
      continue;
    }
    // A \x with fewer than two hex digits after it fails this test and is reported below as an
    // unknown escape.
    if (i + 3 < in.size() && in[i + 1] == 'x' && isxdigit((uint8_t)in[i + 2]) && isxdigit((uint8_t)in[i + 3])) {
      // Both digits are checked already, so strtol cannot fail here. The range test keeps out NUL,
      // which would cut the string short, and high bytes, which could form or break UTF-8
      // sequences.
      int value = (int)strtol(in.substr(i + 2, 2).c_str(), nullptr, 16);
      if (value < 0x01 || value > 0x1F) {
        *why = "\\x escapes stand for formatting bytes 01..1F only";
        return false;
      }
      *out += (char)value;
      i += 3;
      continue;
    }
    *why = "unknown escape (use \\\\ or \\xNN)";
    return false;
  }
  return true;
}

// Takes one to four decimal digits and no sign, so atoi cannot overflow; the result is at most
// 9999 and callers apply their own upper limit. Leading zeros pass, so 1/07 and 1/7 name the same
// item.
bool kitParseNumber(const std::string& s, int32_t* out) {
  if (s.empty() || s.size() > 4)
    return false;
  for (char c : s) {
    if (c < '0' || c > '9')
      return false;
  }
  *out = atoi(s.c_str());
  return true;
}

std::string kitWhere(const std::string& path, int32_t line) {
  return path + ":" + std::to_string(line) + ": ";
}

// A text the game may hold: not empty and not ending in a formatting byte, whose NUL would
// not end the string.
bool kitTextSound(const std::string& text, bool ascii_only, std::string* why) {
  if (text.empty()) {
    *why = "empty text";
    return false;
  }
  // Without the cast, the last byte of a multi-byte character would be negative where char is
  // signed, and would be taken for a control byte.
  if ((uint8_t)text.back() < 0x20) {
    *why = "text ends in a control byte";
    return false;
  }
  for (char c : text) {
    if (ascii_only && (uint8_t)c >= 0x80) {
      *why = "the English table takes ASCII only";
      return false;
    }
  }
  // Tables read through here hold well-formed UTF-8 only, which is why the later collecting loops
  // need not report decoding errors.
  if (!kitUtf8Valid(text)) {
    *why = "malformed UTF-8";
    return false;
  }
  return true;
}

} // namespace

// Each line is a key, one space and the escaped text. The key's form picks the branch:
// topic/N/FIELD, kit/NAME, or GROUP/ITEM with an optional "!" for a system text. On failure the
// table keeps the rows read so far, so use it only after true.
bool kitTextReadTable(const std::string& path, const std::string& language, kit_text_table* table,
                      std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  table->language = language;
  table->items.clear();
  table->topics.clear();
  table->own.clear();
  // Remembers which fields were given, apart from their contents, so that a repeated body can be
  // told from other repeats.
  std::set<std::pair<int32_t, std::string>> topic_fields_seen;
  std::string raw;
  int32_t line = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines and comments are skipped, so that messages give the line number
    // an editor shows.
    line++;
    if (!raw.empty() && raw.back() == '\r')
      raw.pop_back();
    if (raw.empty() || raw[0] == '#')
      continue;
    // The text starts after the first space and may hold more of them. A line without a space gets
    // an empty text, which kitTextSound refuses.
    size_t space = raw.find(' ');
    std::string key = raw.substr(0, space);
    std::string escaped = space == std::string::npos ? "" : raw.substr(space + 1);
    std::string text, why;
    if (!kitUnescape(escaped, &text, &why)) {
      *error = kitWhere(path, line) + why;
      return false;
    }
    if (key.rfind("topic/", 0) == 0) {
      // 6 is the length of "topic/": in topic/12/title the second slash is at 8, so the number is
      // the two characters from 6.
      size_t slash = key.find('/', 6);
      int32_t topic = 0;
      if (slash == std::string::npos || !kitParseNumber(key.substr(6, slash - 6), &topic) || topic >= TXT_TOPICS) {
        *error = kitWhere(path, line) + "bad topic key " + key;
        return false;
      }
      std::string field = key.substr(slash + 1);
      kit_topic_text& t = table->topics[topic];
      std::string* target = field == "title" ? &t.title
                            : field == "subtitle" ? &t.subtitle
                            : field == "body" ? &t.body
                            : field == "video" ? &t.video
                            : nullptr;
      if (!target) {
        *error = kitWhere(path, line) + "unknown topic field " + field;
        return false;
      }
      // The insert runs for every field, but only body may come again; its lines are joined with a
      // space below. A long body can thus be spread over several lines.
      if (!topic_fields_seen.insert({topic, field}).second && field != "body") {
        *error = kitWhere(path, line) + "topic field given twice: " + key;
        return false;
      }
      // The video field must be ASCII in both languages, since kitTextCheckTables wants it
      // identical and kitTextBuildCode gives it no glyphs.
      if (!kitTextSound(text, language == "en" || field == "video", &why)) {
        *error = kitWhere(path, line) + why;
        return false;
      }
      if (!target->empty())
        *target += ' ';
      *target += text;
      continue;
    }
    if (key.rfind("kit/", 0) == 0) {
      const std::string name = key.substr(4);
      bool sound_name = !name.empty();
      for (char c : name)
        sound_name = sound_name && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '/');
      if (!sound_name) {
        *error = kitWhere(path, line) + "bad key " + key + " (kit/NAME: a-z, 0-9, _ and /)";
        return false;
      }
      if (!kitTextSound(text, language == "en", &why)) {
        *error = kitWhere(path, line) + why;
        return false;
      }
      if (!table->own.emplace(name, text).second) {
        *error = kitWhere(path, line) + "text given twice: " + key;
        return false;
      }
      continue;
    }
    // The mark is taken off before the key is parsed, so 5/3 and 5/3! are the same item and giving
    // both is reported as a duplicate.
    bool system = !key.empty() && key.back() == '!';
    if (system)
      key.pop_back();
    size_t slash = key.find('/');
    int32_t group = 0, item = 0;
    if (slash == std::string::npos || !kitParseNumber(key.substr(0, slash), &group) ||
        !kitParseNumber(key.substr(slash + 1), &item) || group >= TXT_GROUPS || item > KIT_ITEM_MAX) {
      *error = kitWhere(path, line) + "bad key " + key + " (GROUP/ITEM, group below 1000)";
      return false;
    }
    if (!kitTextSound(text, language == "en", &why)) {
      *error = kitWhere(path, line) + why;
      return false;
    }
    kit_text_item entry;
    entry.group = group;
    entry.item = item;
    entry.text = text;
    entry.system = system;
    entry.line = line;
    if (!table->items.emplace(std::make_pair(group, item), entry).second) {
      *error = kitWhere(path, line) + "item given twice: " + key;
      return false;
    }
  }
  return true;
}

// Each comparison runs in both directions, so that on success the two tables hold the same items,
// topics and kit names. Only the first disagreement found is reported.
bool kitTextCheckTables(const kit_text_table& en, const kit_text_table& zh, std::string* error) {
  for (const kit_text_table* a : {&en, &zh}) {
    const kit_text_table* b = a == &en ? &zh : &en;
    for (const auto& [key, item] : a->items) {
      auto other = b->items.find(key);
      std::string name = std::to_string(key.first) + "/" + std::to_string(key.second);
      if (other == b->items.end()) {
        *error = "item " + name + " of the " + a->language + " table is missing from the " + b->language + " table";
        return false;
      }
      if (other->second.system != item.system) {
        *error = "item " + name + " is a system text in one table only";
        return false;
      }
    }
    for (const auto& [topic, text] : a->topics) {
      auto other = b->topics.find(topic);
      std::string name = "topic " + std::to_string(topic);
      if (other == b->topics.end()) {
        *error = name + " of the " + a->language + " table is missing from the " + b->language + " table";
        return false;
      }
      // The reader creates a topic at its first field, so one with only a video or a subtitle gets
      // this far.
      if (text.title.empty() || text.body.empty()) {
        *error = name + " of the " + a->language + " table needs a title and a body";
        return false;
      }
      // The subtitle is translated, so only its presence is compared; the video must be the same
      // string in both tables.
      if (text.subtitle.empty() != other->second.subtitle.empty() || text.video != other->second.video) {
        *error = name + ": subtitle and video must agree between the tables";
        return false;
      }
    }
  }
  for (const kit_text_table* a : {&en, &zh}) {
    const kit_text_table* b = a == &en ? &zh : &en;
    for (const auto& [name, text] : a->own) {
      if (!b->own.count(name)) {
        *error = "kit/" + name + " of the " + a->language + " table is missing from the " + b->language + " table";
        return false;
      }
    }
  }
  std::vector<int32_t> laid_out = kitTextTopicNumbers();
  // Looking at one table is enough, because the loops above have shown that both hold the same
  // topics.
  for (const auto& [topic, text] : en.topics) {
    bool found = false;
    for (int32_t t : laid_out)
      found = found || t == topic;
    if (!found) {
      *error = "topic " + std::to_string(topic) + " has texts but no layout";
      return false;
    }
  }
  for (int32_t t : laid_out) {
    if (!en.topics.count(t)) {
      *error = "topic " + std::to_string(t) + " has a layout but no texts";
      return false;
    }
  }
  return true;
}

// Numbers the distinct non-ASCII characters from 1 in code point order, so equal tables give equal
// codes, while adding one character can shift the numbers after it. The fonts and the texts must
// therefore be built from the same code.
bool kitTextBuildCode(const kit_text_table& table, kit_glyph_code* code, std::string* error) {
  std::set<char32_t> used;
  auto collect = [&](const std::string& s) {
    size_t i = 0;
    char32_t cp;
    while (i < s.size() && kitUtf8Next(s, &i, &cp)) {
      if (cp >= 0x80)
        used.insert(cp);
    }
  };
  for (const auto& [key, item] : table.items) {
    // System texts are written as plain UTF-8 by kitTextBuildGameText, so their characters take no
    // place in the glyph font.
    if (!item.system)
      collect(item.text);
  }
  for (const auto& [name, text] : table.own)
    collect(text);
  for (const auto& [topic, text] : table.topics) {
    collect(text.title);
    collect(text.subtitle);
    collect(text.body);
  }
  if ((int32_t)used.size() > TXT_GLYPHS - 1) {
    *error = "the tables use " + std::to_string(used.size()) + " characters; the glyph font holds " +
             std::to_string(TXT_GLYPHS - 1);
    return false;
  }
  code->number_of.clear();
  // Entry 0 is a filler that makes a character's index in this list equal to its number, which is
  // also why one glyph fewer than TXT_GLYPHS is available.
  code->code_point_of.assign(1, 0);
  for (char32_t cp : used) {
    code->number_of[cp] = (int32_t)code->code_point_of.size();
    code->code_point_of.push_back(cp);
  }
  return true;
}

// Printable ASCII is included whether used or not; the set then drops duplicates and returns the
// characters in code point order.
std::vector<char32_t> kitTextSystemCharacters(const kit_text_table& table) {
  std::set<char32_t> used;
  for (char32_t c = 0x20; c < 0x7F; c++)
    used.insert(c);
  for (const auto& [key, item] : table.items) {
    if (!item.system)
      continue;
    size_t i = 0;
    char32_t cp;
    while (i < item.text.size() && kitUtf8Next(item.text, &i, &cp))
      used.insert(cp);
  }
  return std::vector<char32_t>(used.begin(), used.end());
}

// ASCII, formatting bytes included, passes through unchanged and any other character becomes two
// bytes. On false, *out holds the part encoded so far.
bool kitTextEncode(const std::string& utf8, const kit_glyph_code& code, std::string* out) {
  out->clear();
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp;
    if (!kitUtf8Next(utf8, &i, &cp))
      return false;
    if (cp < 0x80) {
      *out += (char)cp;
      continue;
    }
    auto found = code.number_of.find(cp);
    if (found == code.number_of.end())
      return false;
    // The low seven bits go first, each byte with its high bit set: 300 becomes AC 82. Neither
    // byte can then be NUL, a formatting byte or ASCII. Two bytes carry 14 bits, so numbers must
    // stay below 16384.
    int32_t n = found->second;
    *out += (char)(0x80 | (n & 0x7F));
    *out += (char)(0x80 | (n >> 7));
  }
  return true;
}

bool kitTextBuildGameText(const kit_text_table& table, const kit_glyph_code& code, kit_bytes* out,
                          std::string* error) {
  // The strings first, so that the index can name where each group starts.
  kit_bytes strings;
  int32_t starts[TXT_GROUPS];
  for (int32_t g = 0; g < TXT_GROUPS; g++) {
    // Offsets count from the start of the strings, not of the file. A group without items gets the
    // same offset as the group after it.
    starts[g] = (int32_t)kitSize(&strings);
    // The map is ordered by group, then item, so these two bounds enclose the items of group g.
    auto first = table.items.lower_bound({g, 0});
    auto last = table.items.lower_bound({g + 1, 0});
    if (first == last)
      continue;
    int32_t highest = std::prev(last)->first.second;
    // An item's number is stored only as its position in the group, so gaps must be filled: with
    // items 0 and 2 in group 5, item 1 becomes the text "5/1".
    for (int32_t i = 0; i <= highest; i++) {
      auto found = table.items.find({g, i});
      std::string bytes;
      if (found == table.items.end()) {
        bytes = std::to_string(g) + "/" + std::to_string(i); // a gap: never empty
      } else if (found->second.system) {
        bytes = found->second.text;
      } else if (!kitTextEncode(found->second.text, code, &bytes)) {
        *error = "item " + std::to_string(g) + "/" + std::to_string(i) + " has a character without a glyph";
        return false;
      }
      kitPutBytes(&strings, bytes.data(), bytes.size());
      kitPut8(&strings, 0);
    }
  }
  if ((int32_t)kitSize(&strings) > TXT_STRINGS_MAX) {
    *error = "the game text holds more than " + std::to_string(TXT_STRINGS_MAX) + " bytes of strings";
    return false;
  }
  out->data.clear();
  kitPutZeros(out, TXT_HEADER_BYTES);
  // Each group takes eight bytes of the index: its offset and four zero bytes.
  for (int32_t g = 0; g < TXT_GROUPS; g++) {
    kitPutI32(out, starts[g]);
    kitPutZeros(out, 4);
  }
  kitPutBytes(out, strings.data.data(), kitSize(&strings));
  return true;
}

// Reads the tables on the first call and keeps the outcome, failure included, so a bad table is
// reported once and later calls just return null. The result is static and must not be freed.
const kit_text_tables* kitTextTables() {
  static kit_text_tables tables;
  static int state = 0; // 0 not read, 1 sound, -1 unsound
  if (state == 0) {
    const char* language = getenv("QZ_KIT_LANG");
    std::string lang = language && *language ? language : "zh";
    const char* other_dir = getenv("QZ_KIT_TEXT_DIR");
    std::string dir = other_dir && *other_dir ? std::string(other_dir) + "/" : QZ_KIT_SOURCE_DIR "/text/";
    std::string error;
    bool ok = true;
    if (lang != "zh" && lang != "en") {
      error = "QZ_KIT_LANG must be zh or en, not " + lang;
      ok = false;
    }
    // The chain stops at the first failure, which keeps its message, and the code is built only
    // from checked tables. It comes from the zh table whichever language is chosen; the en table
    // is ASCII and needs no glyph numbers.
    ok = ok && kitTextReadTable(dir + "en.txt", "en", &tables.en, &error) &&
         kitTextReadTable(dir + "zh.txt", "zh", &tables.zh, &error) && kitTextCheckTables(tables.en, tables.zh, &error) &&
         kitTextBuildCode(tables.zh, &tables.code, &error);
    tables.chosen = lang == "en" ? &tables.en : &tables.zh;
    state = ok ? 1 : -1;
    if (!ok)
      fprintf(stderr, "qzkit: %s\n", error.c_str());
  }
  return state == 1 ? &tables : nullptr;
}

// Gives the text of kit/name in the chosen language, already in the double-byte code rather than
// UTF-8.
bool kitTextOwn(const char* name, std::string* out) {
  const kit_text_tables* tables = kitTextTables();
  if (!tables)
    return false;
  auto found = tables->chosen->own.find(name);
  if (found == tables->chosen->own.end()) {
    fprintf(stderr, "qzkit: the text tables hold no kit/%s\n", name);
    return false;
  }
  if (!kitTextEncode(found->second, tables->code, out)) {
    fprintf(stderr, "qzkit: kit/%s has a character without a glyph\n", name);
    return false;
  }
  return true;
}

namespace {

// Builds one file from the tables and writes it.
int kitWriteBuilt(const std::filesystem::path& outdir, const char* name,
                  bool (*build)(const kit_text_tables&, kit_bytes*, std::string*)) {
  // Nothing is written unless the tables are sound and the build succeeds, so a failed build
  // leaves an existing file as it was. The lambdas passed in must capture nothing, since build is
  // a plain function pointer.
  const kit_text_tables* tables = kitTextTables();
  if (!tables)
    return 0;
  kit_bytes bytes;
  std::string error;
  if (!build(*tables, &bytes, &error)) {
    fprintf(stderr, "qzkit: %s: %s\n", name, error.c_str());
    return 0;
  }
  return kitWriteFile(outdir, name, bytes.data.data(), kitSize(&bytes));
}

} // namespace

int kitWriteGameText(const std::filesystem::path& outdir) {
  return kitWriteBuilt(outdir, "qz.eng", [](const kit_text_tables& t, kit_bytes* out, std::string* error) {
    return kitTextBuildGameText(*t.chosen, t.code, out, error);
  });
}

int kitWriteTopics(const std::filesystem::path& outdir) {
  return kitWriteBuilt(outdir, "qz_mm.eng", [](const kit_text_tables& t, kit_bytes* out, std::string* error) {
    return kitTextBuildTopics(*t.chosen, t.code, out, error);
  });
}

int kitWriteSystemFont(const std::filesystem::path& outdir) {
  // This font is built from code points, not glyph numbers, to match system texts, which stay in
  // UTF-8. Its characters depend on the chosen language.
  return kitWriteBuilt(outdir, "qz_sys.fnt", [](const kit_text_tables& t, kit_bytes* out, std::string* error) {
    return kitFontBuildSystemFont(kitTextSystemCharacters(*t.chosen), out, error);
  });
}

int kitWriteGlyphFont(const std::filesystem::path& outdir) {
  // Only the code is passed on, so the choice of language does not affect this font.
  return kitWriteBuilt(outdir, "Rome.555", [](const kit_text_tables& t, kit_bytes* out, std::string* error) {
    return kitFontBuildGlyphFont(t.code, out, error);
  });
}
