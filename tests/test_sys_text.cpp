// test_sys_text.cpp: the machine's own texts in the player's language, drawn in the window with
// the kit's system font: the kit's font holds every character of the system texts, the
// loading line stands on its box, and the quit question with its two buttons is drawn over the
// picture and answered by the mouse and the keys. QZ_TEXT_SHEET_DIR=DIR also writes the
// loading screen and the question as DIR/loading_zh.png, question_zh.png and the same in en.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "platform/plat.h"
#include "platform/plat_backend.h"
#include "platform/plat_headless.h"
#include "platform/plat_sysfont.h"
#include "qz_test.h"
#include "ui/ui_window.h"

namespace {

namespace fs = std::filesystem;

// The characters of a UTF-8 text.
std::vector<uint32_t> characters(const std::string& text) {
  std::vector<uint32_t> out;
  const char* p = text.c_str();
  while (uint32_t c = platUtf8Next(&p))
    out.push_back(c);
  return out;
}

// The system texts of a kit table ("GROUP/ITEM! text" lines).
std::vector<std::string> systemTexts(const std::string& table) {
  std::vector<std::string> out;
  for (const std::string& line : qzt::readLines(qzt::sourcePath("datakit/text/" + table))) {
    size_t bang = line.find("! ");
    if (!line.empty() && line[0] != '#' && bang != std::string::npos && line.find(' ') == bang + 1)
      out.push_back(line.substr(bang + 2));
  }
  return out;
}

// The code points of a system font file's records.
std::vector<uint32_t> fontCharacters(const std::vector<uint8_t>& file) {
  std::vector<uint32_t> out;
  if (file.size() < (size_t)PLAT_SYSFONT_HEADER_BYTES)
    return out;
  const uint32_t count = file[6] | file[7] << 8;
  for (uint32_t i = 0; i < count; i++) {
    const size_t at = PLAT_SYSFONT_HEADER_BYTES + (size_t)i * PLAT_SYSFONT_RECORD_BYTES;
    if (at + 4 > file.size())
      break;
    out.push_back(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | (uint32_t)file[at + 3] << 24);
  }
  return out;
}

class SysText : public ::testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    char cwd[FILE_PATH_MAX];
    platGetcwd(cwd, sizeof cwd);
    saved_cwd_ = cwd;
    ASSERT_TRUE(qzt::copyKitData(dir_.path(), GetParam())); // the kit's data set in that language
  }
  void TearDown() override {
    if (started_) {
      gfxFreeGraphicsBuffer();
      gfxFreeScreenCopyBuffer();
      platShutdown();
      main_window = 0;
      window_id = 0;
    }
    platChdir(saved_cwd_.c_str());
    start_directory[0] = 0;
    log_started = 0;
    unsetenv("QZ_FIXED_TIME");
  }
  // The game's start up to its graphics, headless at 800x600 in full screen.
  void start() {
    setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
    ASSERT_EQ(platInit("headless"), 1);
    started_ = true;
    ASSERT_EQ(platChdir(dir_.str().c_str()), 1);
    start_directory[0] = 0;
    log_started = 0;
    logWrite("Debug and status report on ");
    sysSettingsDefaults(&settings);
    settings.ram_mb = 64;
    settings.resolution = 2;
    settings.fullscreen = 1;
    map_view = {};
    ASSERT_EQ(txtLoad("qz.eng", "qz_mm.eng"), 1);
    ASSERT_EQ(txtLoadFont(), 1);
    ASSERT_EQ(txtLoadSystemFont(), 1);
    ASSERT_EQ(sysCreateWindow(nullptr), 1);
  }
  // The last picture shown, as 0xRRGGBB.
  std::vector<uint32_t> shown(int32_t* w, int32_t* h) {
    const uint16_t* p = platHeadlessLastPresent(w, h);
    std::vector<uint32_t> rgb;
    for (int32_t i = 0; p && i < *w * *h; i++) {
      const uint32_t r = p[i] >> 11, g = (p[i] >> 5) & 63, b = p[i] & 31;
      rgb.push_back((r * 255 / 31) << 16 | (g * 255 / 63) << 8 | b * 255 / 31);
    }
    return rgb;
  }
  void keep(const std::string& name) {
    const std::string folder = qzt::pictureFolder("QZ_TEXT_SHEET_DIR");
    int32_t w, h;
    const uint16_t* p = platHeadlessLastPresent(&w, &h);
    if (!folder.empty() && p)
      platWritePng((folder + "/" + name + "_" + GetParam() + ".png").c_str(), p, w, h, w * 2, 0x565);
  }
  std::string text(int32_t group, int32_t item) {
    txtGet(group, item);
    return text_current ? text_current : "";
  }
  qzt::ScratchDir dir_{"qz-systext"};
  std::string saved_cwd_;
  bool started_ = false;
};

bool dark(uint32_t rgb) { return (rgb >> 16) < 0x80 && ((rgb >> 8) & 0xFF) < 0x80 && (rgb & 0xFF) < 0x80; }

// Every character of every system text has its own glyph in the kit's font (none would draw
// as a box or a question mark), and the platform takes the file.
TEST_P(SysText, TheKitsFontHoldsEveryCharacterOfTheSystemTexts) {
  const std::vector<uint8_t> file = qzt::readFile(dir_ / "qz_sys.fnt");
  ASSERT_EQ(platSetSystemFont(file.data(), file.size()), 1);
  platSystemFontReset();
  const std::vector<uint32_t> have = fontCharacters(file);
  ASSERT_TRUE(std::is_sorted(have.begin(), have.end()));
  const std::vector<std::string> texts = systemTexts(std::string(GetParam()) + ".txt");
  ASSERT_GE(texts.size(), 8u);
  for (const std::string& t : texts)
    for (uint32_t c : characters(t))
      EXPECT_TRUE(std::binary_search(have.begin(), have.end(), c)) << "U+" << std::hex << c << " of " << t;
}

// The last loading step: the line in the game's language on its white box, every ink pixel
// inside the box, as wide as the font measures it.
TEST_P(SysText, LoadingLineStandsOnItsBox) {
  start();
  ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
  keep("loading");
  int32_t w = 0, h = 0;
  std::vector<uint32_t> rgb = shown(&w, &h);
  ASSERT_EQ(w, 800);
  const std::string line = text(11, 4);
  int32_t tw = 0, th = 0;
  platScreenTextExtent(line.c_str(), &tw, &th);
  const int32_t x = (screen_width - tw) / 2, y = (screen_height - th) / 2 - (screen_height != desktop_height ? 24 : 0);
  int32_t ink = 0, ink_left = w, ink_right = 0;
  for (int32_t py = y - 19; py < y + th + 19; py++)
    for (int32_t px = x - 49; px < x + tw + 49; px++) {
      const uint32_t c = rgb[(size_t)py * w + px];
      if (c == 0xFFFFFF)
        continue;
      const bool in_line = px >= x && px < x + tw && py >= y && py < y + th;
      EXPECT_TRUE(in_line) << "a mark off the line at " << px << "," << py;
      if (dark(c)) {
        ink++;
        ink_left = std::min(ink_left, px);
        ink_right = std::max(ink_right, px);
      }
    }
  EXPECT_GT(ink, 12 * static_cast<int32_t>(characters(line).size()));
  EXPECT_GE(ink_right - ink_left, tw - 12);
}

// The quit question over the picture: its caption, question and both labels in the game's
// language, from the game text; the headless machine answers it from its queue.
TEST_P(SysText, QuitQuestionIsDrawnOverThePicture) {
  start();
  ASSERT_EQ(sysLoadGraphics(), GFX_LOAD_OK);
  const std::string question = text(5, 1), caption = text(5, 0), yes = text(5, 98), no = text(5, 99);
  if (std::strcmp(GetParam(), "zh") == 0) { // no English word on the buttons
    EXPECT_TRUE(std::none_of(yes.begin(), yes.end(), [](char c) { return c >= 'A' && c <= 'z'; })) << yes;
    EXPECT_TRUE(std::none_of(no.begin(), no.end(), [](char c) { return c >= 'A' && c <= 'z'; })) << no;
  } else {
    EXPECT_EQ(yes, "Yes");
    EXPECT_EQ(no, "No");
  }
  platHeadlessQueueAnswer(1);
  EXPECT_EQ(platMessageBoxYesNo(main_window, question.c_str(), caption.c_str(), yes.c_str(), no.c_str()), 1);
  keep("question");
  int32_t w = 0, h = 0;
  std::vector<uint32_t> rgb = shown(&w, &h);
  plat_message_box box;
  platMessageBoxLayout(&box, question.c_str(), caption.c_str(), yes.c_str(), no.c_str(), 800, 600);
  ASSERT_EQ(box.line_count, 1);
  auto inkIn = [&](const plat_rect& r) {
    int32_t n = 0;
    for (int32_t py = r.top; py < r.bottom; py++)
      for (int32_t px = r.left; px < r.right; px++)
        n += dark(rgb[(size_t)py * w + px]);
    return n;
  };
  const int32_t line = platTextLineHeight();
  const plat_rect text_row{box.box.left + 4, box.box.top + line + 8 + 14, box.box.right - 4,
                           box.box.top + 2 * line + 8 + 14};
  EXPECT_GT(inkIn(text_row), 20 * static_cast<int32_t>(characters(question).size()));
  const plat_rect yes_inside{box.yes.left + 3, box.yes.top + 3, box.yes.right - 3, box.yes.bottom - 3};
  const plat_rect no_inside{box.no.left + 3, box.no.top + 3, box.no.right - 3, box.no.bottom - 3};
  EXPECT_GT(inkIn(yes_inside), 20);
  EXPECT_GT(inkIn(no_inside), 20);
  const uint16_t* raw = platHeadlessLastPresent(&w, &h);
  EXPECT_EQ(raw[(size_t)(box.box.top + 2) * w + box.box.left + 2], platRgbPixel(0x565, 0x5A4630)) << "the caption bar";
}

INSTANTIATE_TEST_SUITE_P(Languages, SysText, ::testing::Values("zh", "en"));

// A damaged system font file is refused whole and the font in use stays.
TEST(SystemFont, DamagedFilesAreRefused) {
  const std::vector<uint8_t> good = qzt::readFile(fs::path(QZ_BIN_DIR) / "kitdata" / "qz_sys.fnt");
  ASSERT_EQ(platSetSystemFont(good.data(), good.size()), 1);
  const int32_t width = platTextWidth("Quit");
  const size_t first = PLAT_SYSFONT_HEADER_BYTES, second = first + PLAT_SYSFONT_RECORD_BYTES;
  struct Case {
    const char* name;
    void (*damage)(std::vector<uint8_t>*, size_t first, size_t second);
  };
  const Case cases[] = {
      {"cut short", [](std::vector<uint8_t>* f, size_t, size_t) { f->pop_back(); }},
      {"a byte too many", [](std::vector<uint8_t>* f, size_t, size_t) { f->push_back(0); }},
      {"another magic", [](std::vector<uint8_t>* f, size_t, size_t) { (*f)[0] = 'X'; }},
      {"another version", [](std::vector<uint8_t>* f, size_t, size_t) { (*f)[4] = 2; }},
      {"no glyphs", [](std::vector<uint8_t>* f, size_t, size_t) { (*f)[6] = (*f)[7] = 0; }},
      {"a line of no height", [](std::vector<uint8_t>* f, size_t, size_t) { (*f)[8] = 0; }},
      {"glyphs out of order", [](std::vector<uint8_t>* f, size_t a, size_t b) { std::swap_ranges(f->begin() + a, f->begin() + a + 4, f->begin() + b); }},
      {"coverage beyond the file", [](std::vector<uint8_t>* f, size_t a, size_t) { (*f)[a + 7] = 0x7F; }},
      {"a glyph too wide", [](std::vector<uint8_t>* f, size_t a, size_t) { (*f)[a + 8] = 200; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bad = good;
    c.damage(&bad, first, second);
    EXPECT_EQ(platSetSystemFont(bad.data(), bad.size()), 0);
    EXPECT_EQ(platTextWidth("Quit"), width);
  }
  platSystemFontReset();
  EXPECT_EQ(platTextWidth("Quit"), 4 * PLAT_FONT_CELL_W); // the built-in font again
}

// Without the file the game starts as before: one line in the log, the built-in font.
TEST(SystemFont, MissingFileIsOneLogLine) {
  qzt::ScratchDir dir{"qz-sysfont"};
  char cwd[FILE_PATH_MAX];
  platGetcwd(cwd, sizeof cwd);
  setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
  ASSERT_EQ(platChdir(dir.str().c_str()), 1);
  start_directory[0] = 0;
  log_started = 0;
  logWrite("Debug and status report on ");
  EXPECT_EQ(txtLoadSystemFont(), 0);
  platChdir(cwd);
  log_started = 0;
  unsetenv("QZ_FIXED_TIME");
  std::vector<std::string> lines = qzt::readLines(dir / "status.txt");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].substr(12), "ERR:System font not loaded: qz_sys.fnt  ");
}


// The box's answers: a click is a press and a release on one button; Enter takes the focused
// button, which Tab and the arrows move; Y and N, Escape; a held key's repeats do nothing.
TEST(MessageBoxInput, MouseAndKeysAnswer) {
  platSystemFontReset();
  plat_message_box box;
  platMessageBoxLayout(&box, "Leave?", "Quit", "Yes", "No", 640, 480);
  auto at = [](const plat_rect& r) {
    return static_cast<intptr_t>(((r.top + r.bottom) / 2) << 16 | (r.left + r.right) / 2);
  };
  const intptr_t yes = at(box.yes), no = at(box.no), outside = at(plat_rect{0, 0, 4, 4});
  const uint32_t MV = PLAT_MSG_MOUSEMOVE, LD = PLAT_MSG_LBUTTONDOWN, LU = PLAT_MSG_LBUTTONUP, KD = PLAT_MSG_KEYDOWN;
  const intptr_t REPEAT = static_cast<intptr_t>(PLAT_KEY_WAS_DOWN);
  struct Case {
    const char* name;
    std::vector<plat_msg> messages;
    int answer; // after the last message; -1 none yet
  };
  auto m = [](uint32_t message, uintptr_t wparam, intptr_t lparam) { return plat_msg{1, message, wparam, lparam, 0}; };
  const Case cases[] = {
      {"a click on yes", {m(MV, 0, yes), m(LD, 0, yes), m(LU, 0, yes)}, 1},
      {"a click on no", {m(LD, 0, no), m(LU, 0, no)}, 0},
      {"pressed on yes, released on no", {m(LD, 0, yes), m(LU, 0, no)}, -1},
      {"a release that came without its press", {m(LU, 0, yes)}, -1},
      {"a click beside the buttons", {m(LD, 0, outside), m(LU, 0, outside)}, -1},
      {"Enter takes yes first", {m(KD, PLAT_VK_RETURN, 0)}, 1},
      {"Tab, then Enter takes no", {m(KD, PLAT_VK_TAB, 0), m(KD, PLAT_VK_RETURN, 0)}, 0},
      {"Right and Left come back to yes", {m(KD, PLAT_VK_RIGHT, 0), m(KD, PLAT_VK_LEFT, 0), m(KD, PLAT_VK_SPACE, 0)}, 1},
      {"Escape", {m(KD, PLAT_VK_ESCAPE, 0)}, 0},
      {"Y", {m(KD, 'Y', 0)}, 1},
      {"N", {m(KD, 'N', 0)}, 0},
      {"the repeat of a held Escape", {m(KD, PLAT_VK_ESCAPE, REPEAT)}, -1},
      {"the character of the Escape that asked", {m(PLAT_MSG_CHAR, 27, 0), m(PLAT_MSG_KEYUP, PLAT_VK_ESCAPE, 0)}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platMessageBoxLayout(&box, "Leave?", "Quit", "Yes", "No", 640, 480);
    int answer = -1;
    for (const plat_msg& msg : c.messages) {
      int changed = 0;
      answer = platMessageBoxInput(&box, &msg, &changed);
      if (answer >= 0)
        break;
    }
    EXPECT_EQ(answer, c.answer);
  }
  // The box stands in the middle with its buttons side by side inside it.
  EXPECT_EQ(box.box.left + box.box.right, 640);
  EXPECT_LT(box.yes.right, box.no.left);
  EXPECT_GE(box.yes.left, box.box.left);
  EXPECT_LE(box.no.right, box.box.right);
}

// Long questions wrap inside the box: between words in English, between any two characters
// in Chinese; no line is wider than the box's text.
TEST(MessageBoxLayout, LongQuestionsWrap) {
  platSystemFontReset();
  plat_message_box box;
  const std::string english(30, 'x');
  std::string words;
  for (int i = 0; i < 12; i++)
    words += "word" + std::to_string(i) + " ";
  platMessageBoxLayout(&box, words.c_str(), "Caption", "Yes", "No", 640, 480);
  EXPECT_GT(box.line_count, 1);
  std::string joined;
  for (int i = 0; i < box.line_count; i++) {
    EXPECT_LE(platTextWidth(box.lines[i]), 440);
    EXPECT_NE(box.lines[i][0], ' ');
    joined += std::string(box.lines[i]) + " ";
  }
  EXPECT_EQ(joined, words);
  const std::string chinese = "確定要離開遊戲嗎確定要離開遊戲嗎確定要離開遊戲嗎確定要離開遊戲嗎確定要離開遊戲嗎";
  platMessageBoxLayout(&box, chinese.c_str(), "", "", "", 640, 480);
  EXPECT_GT(box.line_count, 1);
  std::string rejoined;
  for (int i = 0; i < box.line_count; i++)
    rejoined += box.lines[i];
  EXPECT_EQ(rejoined, chinese);
  EXPECT_STREQ(box.yes_label, "Yes"); // empty labels fall back
  EXPECT_STREQ(box.no_label, "No");
}

} // namespace
