// test_txt_load.cpp: loading the game text, the topics and the glyph font, and looking up
// game text items.
#include "txt_test.h"

namespace {

using txtt::makeGameText;
using txtt::makeTopics;

class TxtLoad : public txtt::TxtDirTest {};

TEST_F(TxtLoad, GetWalksItemsByTheNulRule) {
  put("qz.eng", makeGameText({
                    {3, std::string("\x01Hello\0World\0\0Next\0", 20)},
                    {4, std::string("A\x02\0B\0C\0", 7)}, // the NUL after 0x02 ends no string
                    {5, std::string("Last", 4)},          // unterminated at the end of the strings
                }));
  put("qz_mm.eng", makeTopics({}));
  ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
  struct Case {
    int32_t group, index;
    const char* expected;
  } cases[] = {
      {3, 0, "Hello"},  // the leading 0x01 is skipped
      {3, 1, "World"},
      {3, 2, "Next"},   // the empty string counts but yields the next one
      {3, 3, "Next"},
      {3, -5, "Hello"}, // a negative index is the first string
      {4, 0, "A\x02"},
      {4, 1, "C"},
      {4, 2, "Last"},   // past its group: whatever string follows
      {5, 0, "Last"},
      {5, 1, ""},       // runs off the end of the strings
      {5, 999999, ""},
      {6, 0, ""},       // a group at the very end
      {-1, 0, ""},
      {TXT_GROUPS, 0, ""},
  };
  for (const Case& c : cases) {
    txtGet(c.group, c.index);
    EXPECT_STREQ(text_current, c.expected) << c.group << "/" << c.index;
    EXPECT_GE(text_current, text_strings);
    EXPECT_LE(text_current, text_strings + text_strings_length);
  }
  txtGet(3, 0);
  txtGetSecond(3, 1);
  EXPECT_STREQ(text_current, "Hello");
  EXPECT_STREQ(text_second, "World");
}

TEST_F(TxtLoad, SizeBounds) {
  const size_t text_max = TXT_STRINGS_OFFSET + TXT_STRINGS_MAX;
  const size_t topic_max = TXT_TOPIC_POOL_OFFSET + TXT_TOPIC_POOL_MAX;
  struct Case {
    size_t text_size, topic_size; // 0: the file is missing
    int expected;
  } cases[] = {
      {text_max, topic_max, 1},
      {text_max + 1, topic_max, 0},
      {text_max, topic_max + 1, 0},
      {TXT_STRINGS_OFFSET, TXT_TOPIC_POOL_OFFSET, 1}, // headers and no strings at all
      {TXT_STRINGS_OFFSET - 1, topic_max, 0},         // shorter than its index
      {text_max, TXT_TOPIC_POOL_OFFSET - 1, 0},       // shorter than its records
      {0, topic_max, 0},
      {text_max, 0, 0},
  };
  for (const Case& c : cases) {
    std::error_code ignored;
    qzt::fs::remove(dir_ / "qz.eng", ignored);
    qzt::fs::remove(dir_ / "qz_mm.eng", ignored);
    if (c.text_size) {
      std::vector<uint8_t> text = makeGameText({}); // every group at offset 0
      text.resize(c.text_size, 0);
      put("qz.eng", text);
    }
    if (c.topic_size) {
      std::vector<uint8_t> topics = makeTopics({});
      topics.resize(c.topic_size, 0);
      put("qz_mm.eng", topics);
    }
    EXPECT_EQ(txtLoad("qz.eng", "qz_mm.eng"), c.expected) << c.text_size << " " << c.topic_size;
  }
}

TEST_F(TxtLoad, FailedLoadKeepsWhatWasLoaded) {
  put("qz.eng", makeGameText({{9, std::string("Rome\0", 5)}}));
  put("qz_mm.eng", makeTopics({{5, "Fire"}}));
  ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
  EXPECT_STREQ(txtTopicText(message_topics[5].title), "Fire");

  struct Case {
    const char* what;
    std::vector<uint8_t> text, topics;
    const char* log_line; // the line the failure logs, "" for none
  } cases[] = {
      {"group past the strings", makeGameText({{9, std::string("Other\0", 6)}}), makeTopics({}),
       "ERR:Game text group outside its strings, group qz.eng"},
      {"negative group offset", makeGameText({{9, std::string("Other\0", 6)}}), makeTopics({}),
       "ERR:Game text group outside its strings, group qz.eng"},
      {"topic text past the pool", makeGameText({{9, std::string("Other\0", 6)}}), makeTopics({{7, "T"}}),
       "ERR:Message topic text outside its pool, topic qz_mm.eng"},
      {"short text file", std::vector<uint8_t>(100, 0), makeTopics({}), "ERR:File shorter than its header: qz.eng"},
      {"short topic file", makeGameText({}), std::vector<uint8_t>(32023, 0),
       "ERR:File shorter than its header: qz_mm.eng"},
  };
  txtt::put32(&cases[0].text, TXT_HEADER_BYTES + 8 * 9 + 0, 0); // keep a sound group 9 ...
  txtt::put32(&cases[0].text, TXT_HEADER_BYTES + 8 * 12, 7);     // ... and one that points past the end
  txtt::put32(&cases[1].text, TXT_HEADER_BYTES + 8 * 2, -1);
  txtt::put32(&cases[2].topics, TXT_TOPIC_HEADER_BYTES + 80 * 7 + offsetof(message_topic, body), 4);
  for (Case& c : cases) {
    put("qz.eng", c.text);
    put("qz_mm.eng", c.topics);
    size_t lines_before = logLines().size();
    EXPECT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 0) << c.what;
    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), lines_before + 1) << c.what;
    EXPECT_NE(lines.back().find(c.log_line), std::string::npos) << c.what << ": " << lines.back();
    txtGet(9, 0);
    EXPECT_STREQ(text_current, "Rome") << c.what;
    EXPECT_STREQ(txtTopicText(message_topics[5].title), "Fire") << c.what;
  }
  EXPECT_STREQ(txtTopicText(-1), "");
  EXPECT_STREQ(txtTopicText(1 << 30), "");
}

TEST_F(TxtLoad, GlyphFontBounds) {
  struct Case {
    size_t size; // 0: missing
    int expected;
  } cases[] = {
      {0, 0},
      {(size_t)FONT_DATA_MAX + 1, 0},
      {(size_t)FONT_SECTION_20 - 1, 0}, // shorter than its first two sections
      {(size_t)FONT_SECTION_20, 1},
      {(size_t)FONT_FILE_BYTES, 1},
      {(size_t)FONT_DATA_MAX, 1},
  };
  for (const Case& c : cases) {
    std::error_code ignored;
    qzt::fs::remove(dir_ / "Rome.555", ignored);
    if (c.size) {
      std::vector<uint8_t> font(c.size, 0);
      font[c.size - 1] = 0x5A;
      put("Rome.555", font);
    }
    EXPECT_EQ(txtLoadFont(), c.expected) << c.size;
    if (c.expected) {
      EXPECT_EQ(font_data_length, (int32_t)c.size);
      EXPECT_EQ(font_data[c.size - 1], 0x5A);
      EXPECT_EQ(font_data[c.size], 0); // zeros behind the data
    }
  }
  // Glyph masks: within the section's glyphs and the loaded bytes only.
  put("Rome.555", std::vector<uint8_t>(FONT_SECTION_20 + 57 * 10, 0));
  ASSERT_EQ(txtLoadFont(), 1);
  glyph_section_offset = FONT_SECTION_12;
  glyph_bytes = 22;
  EXPECT_EQ(txtGlyphMask(0), font_data);
  EXPECT_EQ(txtGlyphMask(TXT_GLYPHS - 1), font_data + 22 * (TXT_GLYPHS - 1));
  EXPECT_EQ(txtGlyphMask(TXT_GLYPHS), nullptr);
  EXPECT_EQ(txtGlyphMask(-1), nullptr);
  glyph_section_offset = FONT_SECTION_20;
  glyph_bytes = 57;
  EXPECT_NE(txtGlyphMask(9), nullptr);
  EXPECT_EQ(txtGlyphMask(10), nullptr); // past the loaded bytes
}

} // namespace
