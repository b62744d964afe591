// test_help_rich.cpp: the rich text engine on an image set of its own: every glyph 5 pixels wide
// (6 with its gap when measured), pictures of known heights. Lines counted with their markup,
// indents, breaks, pictures on the line they were met on or one lower, links registered and
// found, the scroll window, and topic texts that break the rules (unknown codes, links nowhere,
// pictures outside their group, words longer than the line, texts longer than the layout, codes
// cut off by the text's end), each laid out from a buffer that ends at its NUL.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "engine/txt.h"
#include "gfx_test.h"
#include "ui/help.h"
#include "ui/ui_window.h"

namespace {

constexpr uint16_t BG = 0x0421;
constexpr int32_t GLYPH_W = 5, GLYPH_H = 6;
constexpr int32_t PICTURE_TALL_H = 40;  // picture 1: 40 / 16 + 2 = 4 lines kept empty
constexpr int32_t PICTURE_SMALL_H = 10; // picture 2: 2 lines
constexpr uint16_t PICTURE_TALL = 0x7C00, PICTURE_SMALL = 0x03E0;
constexpr uint16_t GLYPH_TEXT = 0x0101, GLYPH_LINK = 0x0202;
constexpr int32_t X = 20, Y = 10, WIDTH = 212; // usable width 200: 33 glyphs and a half

class HelpRich : public ::testing::Test {
protected:
  void SetUp() override {
    set_ = std::make_unique<gfxt::ImageSet>();
    for (int32_t f = 0; f < TXT_FONT_COUNT; f++)
      for (int32_t g = 1; g <= TXT_FONT_GLYPHS; g++)
        set_->addPlain(GLYPH_W, GLYPH_H,
                       std::vector<uint16_t>((size_t)GLYPH_W * GLYPH_H, f == 3 ? GLYPH_LINK : GLYPH_TEXT));
    set_->index.header.image_groups[IMAGE_GROUP_FONTS] = 1;
    set_->index.header.image_groups[HELP_PICTURE_GROUP] = (uint16_t)set_->next;
    set_->addPlain(30, PICTURE_TALL_H, std::vector<uint16_t>(30 * PICTURE_TALL_H, PICTURE_TALL));
    set_->addPlain(20, PICTURE_SMALL_H, std::vector<uint16_t>(20 * PICTURE_SMALL_H, PICTURE_SMALL));
    set_->index.header.image_groups[HELP_PICTURE_GROUP + 1] = (uint16_t)set_->next; // the group ends here
    set_->addPlain(4, 4, std::vector<uint16_t>(16, 0x1234));
    set_->install();
    std::memset(font_data, 0, sizeof font_data);
    font_data_length = FONT_FILE_BYTES;
    std::memset(font_data + FONT_SECTION_12 + 22, 0xFF, 22); // double-byte glyph 1: a full block
    std::memset(message_topics, 0, sizeof message_topics);
    for (int32_t t : {5, 7}) {
      message_topics[t].width_blocks = 20;
      message_topics[t].height_blocks = 10;
    }
    rich_text_font = txtFont(FONT_NORMAL_CREAM);
    rich_link_font = txtFont(FONT_NORMAL_RED);
    rich_text_blocks = WIDTH / 16;
    help_scroll_line = 0;
    rich_lines_shown = 40;
    text_line_y = 0;
    helpClearLinks();
    surface_ = std::make_unique<gfxt::Surface>(400, 800, BG);
    clip_left = clip_top = 0;
    clip_right = 400;
    clip_bottom = 800;
  }
  void TearDown() override {
    surface_.reset();
    gfxFreeGraphicsBuffer();
    std::memset(&image_index, 0, sizeof image_index);
    std::memset(message_topics, 0, sizeof message_topics);
    helpClearLinks();
  }
  // The text in a buffer that ends at its NUL, so that a read past it is caught.
  static std::unique_ptr<char[]> exact(const std::string& text) {
    auto buffer = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    return buffer;
  }
  int32_t count(const std::string& text, int32_t width = WIDTH) {
    auto b = exact(text);
    helpDrawRichText(b.get(), X, Y, width, 1);
    return rich_line_count;
  }
  void draw(const std::string& text) {
    auto b = exact(text);
    helpDrawRichText(b.get(), X, Y, WIDTH, 0);
  }
  // The x of the first pixel that is not background in the rows of drawn line n, or -1.
  int32_t lineStart(int32_t n) {
    for (int32_t x = 0; x < surface_->w; x++)
      for (int32_t y = Y + 16 * n; y < Y + 16 * n + GLYPH_H; y++)
        if (surface_->at(x, y) != BG)
          return x;
    return -1;
  }
  // The top row of the first pixel of the colour, or -1.
  int32_t firstRowOf(uint16_t colour) {
    for (int32_t y = 0; y < surface_->h; y++)
      for (int32_t x = 0; x < surface_->w; x++)
        if (surface_->at(x, y) == colour)
          return y;
    return -1;
  }
  std::unique_ptr<gfxt::ImageSet> set_;
  std::unique_ptr<gfxt::Surface> surface_;
};

TEST_F(HelpRich, LinesOfTheMarkupAreCounted) {
  const std::string word32(32, 'a');  // 32 x 6 = 192 measured; 196 with the space before it
  const std::string word33(33, 'a');  // 198: fits a line only where no space comes before it
  const std::string word34(34, 'a');  // 204: wider than any line
  const struct {
    std::string text;
    int32_t lines;
  } cases[] = {
      {"", 0},
      {"abc", 1},
      {"abc def ghi", 1},
      {"abc @L def", 2},
      {"abc @L @L def", 3},      // two breaks in a row give an empty line
      {"abc @P def", 2},
      {word33, 1},
      {word32 + " " + word32, 2}, // the second word starts the next line
      {word32 + " " + word33, RICH_LINES_MAX}, // its space makes it wider than a line
      {"abc " + word34 + " def", RICH_LINES_MAX}, // never placed: empty lines to the limit
      {"@G1 abc", 1 + 4 + 1},      // the picture on line 0, its 4 lines, then the text
      {"abc @G1 def", 1 + 4 + 1},  // still met on line 0
      {"one @L abc @G1 def", 2 + 1 + 4 + 1}, // met later: one line lower, then its 4 lines
      {"one @L abc @G2", 2 + 1 + 2},
      {"abc @G3 def", 2},          // outside its group: no picture, no lines kept
      {"abc @G0 def", 2},
      {"\xC1\x80\xC1\x80 abc", 1},
      {"@5link and text", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(count(c.text), c.lines) << c.text;
  // Words wrap at the width: 20 words of 4 letters and a space (28 pixels each) take 7 a line.
  std::string words;
  for (int i = 0; i < 20; i++)
    words += "abcd ";
  EXPECT_EQ(count(words), 3);
  // An indented line has 50 pixels less: 5 words fit after "@P".
  EXPECT_EQ(count("x @P abcd abcd abcd abcd abcd abcd"), 3);
}

TEST_F(HelpRich, IndentsBreaksAndPicturesAreDrawnWhereTheyBelong) {
  draw("abc @P def @L ghi");
  EXPECT_EQ(lineStart(0), X);
  EXPECT_EQ(lineStart(1), X + 50);
  EXPECT_EQ(lineStart(2), X);
  EXPECT_EQ(text_line_y, 3 * 16);

  // Met on the first line the picture is drawn at that line's end, later one line lower; the
  // text after it comes below its kept lines. Centred: (13 * 16 - 30 - 4) / 2 + x - 4.
  const int32_t centre_x = (rich_text_blocks * 16 - 30 - 4) / 2 + X - 4;
  for (int32_t line : {0, 1}) { // the line the picture is met on
    SCOPED_TRACE(line);
    std::fill(surface_->pixels.begin(), surface_->pixels.end(), BG);
    draw(line == 0 ? "@G1 after" : "first @L before @G1 after");
    const int32_t drawn_at = line == 0 ? 0 : 2;
    EXPECT_EQ(firstRowOf(PICTURE_TALL), Y + (drawn_at + 1) * 16 + 8);
    EXPECT_EQ(surface_->at(centre_x, Y + (drawn_at + 1) * 16 + 8), PICTURE_TALL);
    EXPECT_EQ(lineStart(drawn_at + 1 + 4), X) << "the text after the kept lines";
  }

  // Scrolled so that the picture's line lies above the first drawn line: it is drawn partly,
  // cut by the clip rectangle at the panel's top.
  std::fill(surface_->pixels.begin(), surface_->pixels.end(), BG);
  help_scroll_line = 3;
  clip_top = Y;
  draw("before @G1 after");
  EXPECT_EQ(firstRowOf(PICTURE_TALL), Y);
  EXPECT_NE(surface_->at(centre_x, Y + 5), BG);
  // The lines before the scroll line are neither drawn nor counted into text_line_y.
  text_line_y = 0;
  std::fill(surface_->pixels.begin(), surface_->pixels.end(), BG);
  help_scroll_line = 1;
  rich_lines_shown = 1;
  draw("one @L two @L three");
  EXPECT_EQ(lineStart(0), X) << "line 1 drawn at the pen's first place";
  EXPECT_EQ(lineStart(1), -1) << "line 2 is past the window";
  EXPECT_EQ(text_line_y, 16);
}

TEST_F(HelpRich, LinksAreDrawnInTheirFontAndFoundUnderTheMouse) {
  draw("see @5there and @7here");
  ASSERT_EQ(help_link_count, 2);
  // "see " takes 3 glyphs and a drawn space: the link starts at x + 21, its space drawn first.
  const help_link& a = help_links[0];
  EXPECT_EQ(a.topic, 5);
  EXPECT_EQ(a.y1, Y - 1);
  EXPECT_EQ(a.y2, Y + 13);
  EXPECT_EQ(surface_->at(a.x1 + 2 + 6, Y), GLYPH_LINK) << "the word after its space, in the link font";
  EXPECT_EQ(surface_->at(X, Y), GLYPH_TEXT);
  EXPECT_LT(a.x2, help_links[1].x1);
  // A left press inside a box follows it; elsewhere, or without a press, nothing.
  mouse_left_pressed = 1;
  mouse_x = (a.x1 + a.x2) / 2;
  mouse_y = Y + 5;
  EXPECT_EQ(helpFindLink(), 5);
  mouse_x = help_links[1].x2;
  EXPECT_EQ(helpFindLink(), 7);
  mouse_x = a.x2 + 1;
  EXPECT_EQ(helpFindLink(), -1);
  mouse_left_pressed = 0;
  mouse_x = (a.x1 + a.x2) / 2;
  EXPECT_EQ(helpFindLink(), -1);
  // Links to topics the window cannot open are drawn but not registered; beyond 50 none are.
  helpClearLinks();
  draw("@8nowhere @399empty @5there");
  ASSERT_EQ(help_link_count, 1);
  EXPECT_EQ(help_links[0].topic, 5);
  helpClearLinks();
  std::string many;
  for (int i = 0; i < 60; i++)
    many += "@5a ";
  rich_lines_shown = 100;
  draw(many);
  EXPECT_EQ(help_link_count, HELP_LINKS_MAX);
}

// Topic texts are outside input: each of these lays out and draws what it can without reading
// past its NUL or outside the image table (the sanitizer run checks the reads).
TEST_F(HelpRich, MalformedTextsDrawWhatTheyCan) {
  const std::string long_token(5000, 'b');
  std::string long_text;
  for (int i = 0; i < 1500; i++)
    long_text += "line @L ";
  const struct {
    std::string text;
    int32_t lines; // measured; -1 not checked
  } cases[] = {
      {"abc @X def @", 1},                 // an unknown code and a lone "@" are text
      {"abc @", 1},                        // a code cut off at the end
      {"abc @G", 1},
      {"abc @G12345678901234 def", 2},     // a picture number far outside the table
      {"abc @99999999999word", 1},         // a link to no topic
      {"abc @12", 1},                      // a link without its word at the end
      {"abc \xC1", 1},                     // a lead byte without its trail byte
      {"\xC1\x80\xC1", 1},
      {"@L\x01\x02\x1F abc", 2},           // formatting bytes take no room
      {long_token, RICH_LINES_MAX},        // a word longer than the window
      {long_text, RICH_LINES_MAX},         // longer than the layout
      {"@P@P@P@P", 4},
      {std::string(300, '\x01') + "abc", 2}, // a full line buffer: the rest on the next line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const int32_t lines = count(c.text);
    if (c.lines >= 0) {
      EXPECT_EQ(lines, c.lines);
    }
    helpClearLinks();
    help_scroll_line = 0;
    rich_lines_shown = 40;
    draw(c.text);
    help_scroll_line = lines > 5 ? lines - 5 : 0;
    draw(c.text);
  }
  // A narrow window: no token fits, every line stays empty, nothing is drawn.
  std::fill(surface_->pixels.begin(), surface_->pixels.end(), BG);
  help_scroll_line = 0;
  EXPECT_EQ(count("abc def", 10), RICH_LINES_MAX);
  auto b = exact("abc def");
  helpDrawRichText(b.get(), X, Y, 10, 0);
  EXPECT_EQ(surface_->countNot(BG), 0);
  // Bytes of every value, from a fixed generator.
  uint32_t state = 12345;
  std::string noise;
  for (int i = 0; i < 4000; i++) {
    state = state * 1103515245u + 12345u;
    char c = (char)(state >> 16);
    noise += c == 0 ? ' ' : c;
  }
  count(noise);
  draw(noise);
  SUCCEED();
}

// A topic record of the file with sizes and places far outside the screen, a picture outside
// its group and a body cut off in a code at the pool's end: the window keeps to the 640 x 480
// area, large enough for its close button, which closes it.
TEST_F(HelpRich, ATopicWithWrongSizesKeepsToTheScreen) {
  message_topic& t = message_topics[9];
  t.kind = 2;
  t.sub_kind = 7;
  t.x = -3000;
  t.y = 32000;
  t.width_blocks = 30000;
  t.height_blocks = 30000;
  t.image = 999;
  t.image2 = -4;
  t.title_x = 5000;
  t.subtitle_x = -100;
  const char tail[] = "abc @G";
  const int32_t saved_length = message_text_length;
  message_text_length = 100;
  std::memcpy(message_text + message_text_length - sizeof tail, tail, sizeof tail);
  t.body = message_text_length - (int32_t)sizeof tail;
  t.title = t.subtitle = t.body;
  window_id = WINDOW_CITY;
  helpOpenTopic(9, 1);
  ASSERT_EQ(window_id, WINDOW_MESSAGE);
  helpDrawWindow();
  helpDrawButtons();
  EXPECT_EQ(help_x, screen_offset_x) << "at the area's left edge";
  EXPECT_EQ(help_y, screen_offset_y) << "its top edge: 30 blocks fill the area's height";
  EXPECT_GT(rich_panel_blocks, 1);
  mouse_x = help_x + 40 * 16 - 38 + 5;
  mouse_y = help_y + 30 * 16 - 36 + 5;
  mouse_left_pressed = mouse_left_down = 1;
  helpHandleMouse();
  mouse_left_pressed = mouse_left_down = 0;
  EXPECT_EQ(window_id, WINDOW_CITY);
  message_text_length = saved_length;
  std::memset(message_text, 0, 100);
  t = message_topic{};
}

} // namespace
