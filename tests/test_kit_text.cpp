// test_kit_text.cpp: the kit's game text, topics and glyph font, read back by the engine's
// rules in both languages, and the kit's refusal of unsound text tables.
#include "txt_test.h"

#include <fstream>
#include <sstream>

namespace {

// Items the engine and shell read, each of which must be a real text in both languages.
struct RequiredItem {
  int32_t group, item;
  bool system; // shown by the machine's own text output, kept in UTF-8
};
std::vector<RequiredItem> requiredItems() {
  std::vector<RequiredItem> items = {
      {5, 0, true}, {5, 1, true}, {9, 0, true}, {9, 5, false}, {9, 6, false}, {9, 7, false},
      {11, 0, true}, {11, 2, true}, {11, 3, true}, {11, 4, true}, {20, 0, false}, {20, 1, false},
  };
  for (int32_t orientation : {0, 2, 4, 6})
    items.push_back({17, orientation, false});
  // Every warning raised in the program: text group 19, item n - 2.
  const int32_t warnings[] = {2,  3,  4,  11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26,
                              27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                              44, 45, 46, 47, 49, 50, 51, 52, 55, 56, 57, 62, 63, 64, 65};
  for (int32_t n : warnings)
    items.push_back({19, n - 2, false});
  for (int32_t month = 0; month < 12; month++)
    items.push_back({25, month, false});
  return items;
}

class KitText : public txtt::TxtDirTest {
protected:
  // Writes the kit's data set in a language into the scratch folder.
  void writeKit(const std::string& language) {
    qzt::RunResult r = qzt::run({qzt::binary("qzkit"), dir_.str()}, dir_.path(), {{"QZ_KIT_LANG", language}});
    ASSERT_EQ(r.exit_code, 0) << r.output;
  }
};

// Walks every string of the loaded game text: none empty, none ending in a control byte.
void checkPool() {
  const uint8_t* s = (const uint8_t*)text_strings;
  for (int32_t p = 0; p < text_strings_length; p++) {
    if (s[p] != 0)
      continue;
    uint8_t before = p > 0 ? s[p - 1] : 0;
    ASSERT_NE(before, 0) << "empty string at " << p;
    ASSERT_GE(before, 0x20) << "string ending in a control byte at " << p;
  }
  ASSERT_EQ(s[text_strings_length - 1], 0);
}

TEST_F(KitText, EnglishReadsBack) {
  writeKit("en");
  ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
  ASSERT_EQ(txtLoadFont(), 1);
  EXPECT_EQ(font_data_length, FONT_FILE_BYTES);
  checkPool();
  for (const RequiredItem& r : requiredItems()) {
    txtGet(r.group, r.item);
    std::string text = text_current;
    std::string filler = std::to_string(r.group) + "/" + std::to_string(r.item);
    EXPECT_FALSE(text.empty()) << filler;
    EXPECT_NE(text, filler) << "no text for " << filler;
    for (char c : text)
      EXPECT_LT((uint8_t)c, 0x80) << filler;
  }
  struct Case {
    int32_t group, item;
    const char* text;
  } cases[] = {
      {9, 0, "Eternal City"}, {5, 1, "Do you really want to leave the game?"}, {20, 0, "BC"}, {20, 1, "AD"},
      {19, 0, "You cannot build there"}, {17, 2, "The view now faces east"},
      {17, 1, "17/1"}, // a gap inside a group is filled, never empty
      {25, 11, "December"},
  };
  for (const Case& c : cases) {
    txtGet(c.group, c.item);
    EXPECT_STREQ(text_current, c.text) << c.group << "/" << c.item;
  }
  // Topics: byte 0 of the pool is the empty text; laid-out topics have titles and bodies.
  EXPECT_EQ(message_text[0], 0);
  EXPECT_STREQ(txtTopicText(message_topics[111].title), "Fire");
  EXPECT_EQ(message_topics[111].kind, 2);
  EXPECT_EQ(message_topics[111].sub_kind, 1);
  EXPECT_EQ(message_topics[111].urgent, 1);
  EXPECT_EQ(message_topics[0].kind, 0);
  EXPECT_NE(std::string(txtTopicText(message_topics[0].body)).find("@10Messages"), std::string::npos);
  for (int32_t topic : {0, 10, 34, 110, 111, 112}) {
    EXPECT_GT(message_topics[topic].title, 0) << topic;
    EXPECT_GT(message_topics[topic].body, 0) << topic;
    EXPECT_GT(message_topics[topic].width_blocks, 0) << topic;
  }
  EXPECT_EQ(message_topics[7].title, 0); // no layout: a zero record
  EXPECT_EQ(message_topics[7].width_blocks, 0);
}

TEST_F(KitText, ChineseReadsBackInTheDoubleByteCode) {
  writeKit("zh");
  ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
  ASSERT_EQ(txtLoadFont(), 1);
  checkPool();
  int32_t chinese_items = 0;
  for (const RequiredItem& r : requiredItems()) {
    txtGet(r.group, r.item);
    const uint8_t* s = (const uint8_t*)text_current;
    std::string name = std::to_string(r.group) + "/" + std::to_string(r.item);
    ASSERT_NE(s[0], 0) << name;
    if (r.system)
      continue; // UTF-8 for the machine's text output
    bool chinese = false;
    for (size_t i = 0; s[i]; i++) {
      if (s[i] < 0x80)
        continue;
      // A lead byte, a trail byte, a glyph number the font holds and a glyph with pixels.
      ASSERT_GE(s[i + 1], 0x80) << name << " byte " << i;
      int32_t n = (s[i + 1] & 0x7F) * 128 + (s[i] & 0x7F);
      ASSERT_GT(n, 0) << name;
      ASSERT_LT(n, TXT_GLYPHS) << name;
      const int32_t sections[3][2] = {{FONT_SECTION_12, 22}, {FONT_SECTION_16, 30}, {FONT_SECTION_20, 57}};
      for (const auto& section : sections) {
        const uint8_t* glyph = font_data + section[0] + n * section[1];
        bool pixels = false;
        for (int32_t k = 0; k < section[1]; k++)
          pixels = pixels || glyph[k];
        EXPECT_TRUE(pixels) << name << " glyph " << n << " in section " << section[0];
      }
      chinese = true;
      i++;
    }
    chinese_items += chinese;
  }
  EXPECT_GT(chinese_items, 50);
  // System texts are UTF-8: the caption is four characters of three bytes.
  txtGet(9, 0);
  EXPECT_STREQ(text_current, "\xE6\xB0\xB8\xE6\x81\x86\xE4\xB9\x8B\xE5\x9F\x8E"); // 永恆之城
  // The same characters get the same code everywhere: 月 of every month name.
  txtGet(25, 0);
  std::string january = text_current;
  ASSERT_EQ(january.size(), 4u);
  txtGet(25, 11);
  std::string december = text_current;
  ASSERT_EQ(december.size(), 6u);
  EXPECT_EQ(january.substr(2), december.substr(4));
  // The default names are Chinese too, in the code the tests' own encoder gives them.
  txtGet(9, 6);
  EXPECT_EQ(std::string(text_current), qzt::kitZh("我的城市"));
  EXPECT_GT(message_topics[111].title, 0);
  EXPECT_EQ((uint8_t)txtTopicText(message_topics[111].title)[0] >= 0x80, true);
}

// The kit refuses unsound tables with a message naming the fault.
TEST_F(KitText, RefusesUnsoundTables) {
  auto read = [](const std::string& name) {
    std::ifstream in(qzt::sourcePath("datakit/text/" + name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const std::string en = read("en.txt"), zh = read("zh.txt");
  ASSERT_FALSE(en.empty());
  struct Case {
    const char* what;
    std::string en_extra, zh_extra; // lines added to the tables
    const char* language;
    const char* message;
  } cases[] = {
      {"empty item", "700/0\n", "700/0 x\n", "zh", "empty text"},
      {"empty item after its key", "700/0 \n", "700/0 x\n", "zh", "empty text"},
      {"trailing control byte", "700/0 abc\\x01\n", "700/0 x\n", "zh", "control byte"},
      {"bad escape", "700/0 a\\q\n", "700/0 x\n", "zh", "unknown escape"},
      {"missing in Chinese", "700/0 only English\n", "", "zh", "missing from the zh table"},
      {"missing in English", "", "700/0 \xE4\xB8\x80\n", "en", "missing from the en table"},
      {"English not ASCII", "700/0 caf\xC3\xA9\n", "700/0 x\n", "en", "ASCII only"},
      {"malformed UTF-8", "700/0 x\n", "700/0 \xE4\xB8\n", "zh", "malformed UTF-8"},
      {"item twice", "700/0 a\n700/0 b\n", "700/0 x\n", "zh", "given twice"},
      {"bad key", "70x/0 a\n", "", "zh", "bad key"},
      {"group out of range", "1000/0 a\n", "1000/0 a\n", "zh", "bad key"},
      {"system flag in one table", "700/0! a\n", "700/0 a\n", "zh", "system text in one table only"},
      {"topic without layout", "topic/399/title T\ntopic/399/body B\n", "topic/399/title T\ntopic/399/body B\n",
       "zh", "no layout"},
      {"topic without body", "topic/398/title T\n", "topic/398/title T\n", "zh", "needs a title and a body"},
      {"kit text missing in Chinese", "kit/x only English\n", "", "zh", "kit/x of the en table is missing"},
      {"bad kit text name", "kit/Map one\n", "kit/Map x\n", "zh", "bad key kit/Map"},
      {"unknown language", "", "", "fr", "QZ_KIT_LANG"},
  };
  for (const Case& c : cases) {
    qzt::ScratchDir tables("qz-kit-tables");
    qzt::writeText(tables / "en.txt", en + c.en_extra);
    qzt::writeText(tables / "zh.txt", zh + c.zh_extra);
    qzt::ScratchDir out("qz-kit-out");
    qzt::RunResult r = qzt::run({qzt::binary("qzkit"), out.str()}, out.path(),
                                {{"QZ_KIT_LANG", c.language}, {"QZ_KIT_TEXT_DIR", tables.str()}});
    EXPECT_NE(r.exit_code, 0) << c.what;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.what << ": " << r.output;
    EXPECT_FALSE(qzt::fs::exists(out / "qz.eng")) << c.what;
  }
}

} // namespace
