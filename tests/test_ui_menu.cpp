// test_ui_menu.cpp: the top menu bar (layout by the language's text widths, opening, switching
// titles, items and their commands, the switches that keep it open) and the confirmation popup
// (OK and cancel through the mouse, the buttonless popup, callbacks choosing where it leads,
// the message's wrap at 420 pixels).
#include "ui_fixture.h"

#include <functional>
#include <set>

#include "txt_test.h"

namespace {

using uit::leftPress;
using uit::mouse;
using uit::rightPress;
using uit::rightRelease;

// Titles laid out by hand: File 10..40, Options 72..110, Help 142..170, Advisors 202..250.
void layOutBar() {
  // Each span takes in its start and leaves out its end: x 39 finds the first title and x 40 finds
  // none. The gaps are 32 pixels (40 to 72, 110 to 142, 170 to 202), the same spacing
  // uiDrawMenuBar leaves between titles.
  const int16_t x[4][2] = {{10, 40}, {72, 110}, {142, 170}, {202, 250}};
  for (int i = 0; i < 4; i++) {
    game_menu_bar[i].x_start = x[i][0];
    game_menu_bar[i].x_end = x[i][1];
  }
}

// Fixture for the bar without drawing: the title positions are written by hand, so clicks can use
// fixed coordinates. The help items change the global settings, so these are saved before each
// test and put back after it.
class UiMenu : public uit::UiTest {
protected:
  void SetUp() override {
    uit::UiTest::SetUp();
    layOutBar();
    saved_ = settings;
  }
  void TearDown() override {
    settings = saved_;
    // The item texts are picked from the settings, so this has to follow the line that restores
    // them; the other way round the items would keep a test's wording.
    menuInitItemTexts();
    game_menu_bar[0].x_start = 10;
    uit::UiTest::TearDown();
  }
  void frameMouse() { uiHandleWindowMouse(); }
  settings_record saved_;
};

TEST_F(UiMenu, TitleAndItemHitBoxes) {
  // The cases stand on the edges of the boxes. A title answers in rows 6 to 17, so y 5 and y 18
  // miss, and x 249 is the last pixel of the fourth title. 0 means no title; hits count from 1.
  struct Case {
    int x, y, title;
  } titles[] = {{10, 6, 1}, {39, 17, 1}, {40, 10, 0}, {72, 6, 2}, {50, 8, 0}, {100, 18, 0}, {249, 12, 4}, {100, 5, 0}};
  for (const Case& c : titles) {
    mouse(c.x, c.y);
    EXPECT_EQ(uiFindMenuTitle(game_menu_bar, 4), c.title) << c.x << "," << c.y;
  }
  // Item i of a title at (x, y): x .. x + 159 wide, from y + offset + 30 for 15 rows.
  struct Item {
    // Items lie 20 pixels apart but are 15 rows high, which leaves five dead rows between them.
    // Item 2 has offset 20 and starts at 6 + 20 + 30 = 56, so y 51 and y 55 hit nothing; item 4
    // covers 96 to 110.
    int x, y, item;
  } items[] = {{72, 36, 1},  {231, 50, 1},  {232, 40, 0},   {100, 56, 2}, {100, 55, 0},
               {100, 51, 0}, {100, 96, 4}, {100, 110, 4}, {100, 111, 0}, {71, 40, 0}};
  for (const Item& c : items) {
    mouse(c.x, c.y);
    EXPECT_EQ(uiFindMenuItem(menu_options_items, MENU_OPTIONS_ITEMS, 72, 6), c.item) << c.x << "," << c.y;
  }
}

// Hovering over the closed bar only records the title, and a press is needed to open it. Once the
// menu is open, moving onto another title is enough to switch.
TEST_F(UiMenu, OpensFromTheCityAndSwitchesTitlesWithoutAClick) {
  window_id = WINDOW_CITY;
  mouse(80, 8);
  frameMouse();
  EXPECT_EQ(hovered_menu_title, 2);
  EXPECT_EQ(window_id, WINDOW_CITY);
  leftPress(80, 8);
  frameMouse();
  EXPECT_EQ(window_id, WINDOW_TOP_MENU);
  EXPECT_EQ(menu_open_title, 2);
  // Title numbers count from 1 and the bar array from 0, so title 2 is record 1.
  EXPECT_EQ(menu_open_record, &game_menu_bar[1]);
  EXPECT_EQ(menu_return_window, WINDOW_CITY);
  EXPECT_EQ(topbar_redraw, 1);
  EXPECT_EQ(full_redraw, 1);
  // Cleared so that the redraw checked after the switch can only come from the switch itself.
  topbar_redraw = full_redraw = 0;
  mouse(210, 10);
  frameMouse();
  EXPECT_EQ(menu_open_title, 4);
  EXPECT_EQ(topbar_redraw, 1);
  // Row 76 is item 3 (offset 40) of the fourth title's dropdown. The mouse has left the titles
  // here, and the menu must still stay open.
  mouse(210, 6 + 40 + 30);
  frameMouse();
  EXPECT_EQ(menu_focus_item, 3);
  EXPECT_EQ(window_id, WINDOW_TOP_MENU);
}

TEST_F(UiMenu, AnAdvisorItemLeavesTheAdvisorsCurrent) {
  game_type = 2; // a custom scenario: the first career missions refuse the advisors
  window_id = WINDOW_CITY;
  leftPress(210, 8);
  frameMouse();
  mouse(210, 6 + 100 + 30); // item 6
  frameMouse();
  leftPress(210, 6 + 100 + 30);
  frameMouse();
  // The command opens its own window, and closing the menu must not put menu_return_window, here
  // the city, back over it.
  EXPECT_EQ(window_id, WINDOW_ADVISORS);
  EXPECT_EQ(advisor_current, 6);
  EXPECT_EQ(button_param1, 6);
  EXPECT_EQ(menu_open_title, 0);
  EXPECT_EQ(menu_acted_item, &menu_advisor_items[5]);
  game_type = 0;
}

// Both ways of closing must also clear the open title and the focused item, or the next opening
// would start with stale state.
TEST_F(UiMenu, APressOffTheItemsOrARightReleaseCloses) {
  for (int how = 0; how < 2; how++) {
    window_id = WINDOW_CITY;
    leftPress(20, 8);
    frameMouse();
    ASSERT_EQ(window_id, WINDOW_TOP_MENU);
    if (how == 0)
      leftPress(55, 8); // between two titles
    else
      rightRelease(20, 40);
    frameMouse();
    EXPECT_EQ(window_id, WINDOW_CITY) << how;
    EXPECT_EQ(menu_open_title, 0) << how;
    EXPECT_EQ(menu_focus_item, 0) << how;
  }
}

TEST_F(UiMenu, HelpSwitchesKeepTheMenuOpenWithTheirNewText) {
  // Starting values for the texts below: the warnings item reads 6 when on and 5 when off, and the
  // mouse help item reads its level plus 2, so level 2 gives 4.
  settings.warnings_on = 1;
  settings.tooltip_level = 2;
  menuInitItemTexts();
  EXPECT_EQ(menu_help_items[1].text_index, 4);
  EXPECT_EQ(menu_help_items[2].text_index, 6);
  window_id = WINDOW_CITY;
  leftPress(150, 8);
  frameMouse();
  const int warnings_y = 6 + 40 + 30;
  mouse(150, warnings_y);
  frameMouse();
  leftPress(150, warnings_y);
  frameMouse();
  EXPECT_EQ(settings.warnings_on, 0);
  EXPECT_EQ(menu_help_items[2].text_index, 5);
  EXPECT_EQ(window_id, WINDOW_TOP_MENU);
  EXPECT_EQ(menu_open_title, 3);
  // The mouse help cycles 2, 0, 1, 2.
  const int mouse_help_y = 6 + 20 + 30;
  std::vector<int> levels, texts;
  // Each lap hovers for one frame and then presses. The menu is not opened again between laps, so
  // a press that closed it would break the next one.
  for (int i = 0; i < 3; i++) {
    mouse(150, mouse_help_y);
    frameMouse();
    leftPress(150, mouse_help_y);
    frameMouse();
    levels.push_back(settings.tooltip_level);
    texts.push_back(menu_help_items[1].text_index);
  }
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(texts, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(window_id, WINDOW_TOP_MENU);
}

// Both bars point at the same item arrays, so a text changed for one shows in the other. The
// editor's help count of 2 stops before menu_help_items[2], the warnings switch.
TEST_F(UiMenu, EditorBarSharesTheGamesItems) {
  editor_mode = 1;
  EXPECT_EQ(uiMenuBar(), editor_menu_bar);
  EXPECT_EQ(editor_menu_bar[1].items, menu_options_items);
  EXPECT_EQ(editor_menu_bar[1].item_count, 3);
  EXPECT_EQ(editor_menu_bar[2].items, menu_help_items);
  EXPECT_EQ(editor_menu_bar[2].item_count, 2);
  editor_mode = 0;
  EXPECT_EQ(uiMenuBar(), game_menu_bar);
}

// ============================================================================
// The popup
// ============================================================================

std::vector<int> answers;
// Extra work for a test to run inside the popup's callback, after the answer is recorded; empty
// means none.
std::function<void()> callback_extra;
void recordAnswer() {
  answers.push_back(popup_result);
  // Runs a copy because the extra may clear callback_extra, which would destroy the function while
  // it is still executing. The answer is stored first, since opening another popup from the extra
  // sets popup_result back to 0.
  std::function<void()> extra = callback_extra;
  if (extra)
    extra();
}

class UiPopup : public uit::UiTest {
protected:
  void SetUp() override {
    uit::UiTest::SetUp();
    answers.clear();
    callback_extra = nullptr;
    screen_offset_x = 80;
    screen_offset_y = 60;
    // The buttons are globals, so countdowns left by an earlier test would carry over into this
    // one.
    for (image_button& b : popup_buttons)
      b.hover_countdown = b.press_countdown = 0;
  }
  void TearDown() override {
    callback_extra = nullptr;
    uit::UiTest::TearDown();
  }
  // The mouse over the OK (0) or cancel (1) button.
  int buttonX(int b) { return popup_x + popup_buttons[b].x + 5; }
  int buttonY() { return popup_y + 105; }
};

TEST_F(UiPopup, OkAndCancelAnswerThroughTheMouse) {
  for (int b = 0; b < 2; b++) {
    for (image_button& button : popup_buttons)
      button.hover_countdown = 0; // frames pass between two popups
    window_id = WINDOW_CITY;
    // The last argument decides on the buttons: 2 gives OK and cancel, 0 gives a popup with
    // neither.
    uiOpenPopup(14, recordAnswer, 2);
    EXPECT_EQ(window_id, WINDOW_CONFIRM_POPUP);
    EXPECT_EQ(popup_return_window, WINDOW_CITY);
    EXPECT_EQ(popup_x, 160);
    EXPECT_EQ(popup_y, 140);
    EXPECT_EQ(popup_result, 0);
    EXPECT_EQ(popup_text_id, 14);
    EXPECT_EQ(uiPopupQuestion(), 14);
    full_redraw = 0;
    leftPress(buttonX(b), buttonY());
    uiHandleWindowMouse();
    EXPECT_EQ(window_id, WINDOW_CITY);
    EXPECT_EQ(full_redraw, 1);
    // The question's id is reported only while the popup is up; after the answer it reads 0.
    EXPECT_EQ(uiPopupQuestion(), 0);
  }
  EXPECT_EQ(answers, (std::vector<int>{1, 0}));
}

TEST_F(UiPopup, ARightClickOnAButtonDoesNothing) {
  window_id = WINDOW_ADVISORS;
  uiOpenPopup(18, recordAnswer, 2);
  rightPress(buttonX(0), buttonY());
  uiHandleWindowMouse();
  rightRelease(buttonX(0), buttonY());
  uiHandleWindowMouse();
  mouse(10, 10);
  rightRelease(10, 10); // a right release beside the buttons does not close a popup with buttons
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CONFIRM_POPUP);
  EXPECT_TRUE(answers.empty());
}

TEST_F(UiPopup, WithoutButtonsOnlyARightReleaseCloses) {
  window_id = WINDOW_EMPIRE;
  uiOpenPopup(14, recordAnswer, 0);
  // A full left click where OK would be: with no buttons there, it must neither answer nor close.
  leftPress(buttonX(0), buttonY());
  uiHandleWindowMouse();
  uit::leftRelease(buttonX(0), buttonY());
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_CONFIRM_POPUP);
  rightRelease(300, 300);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_EMPIRE);
  // The callback still runs when a buttonless popup is closed, and it gets 0, the same as for
  // cancel.
  EXPECT_EQ(answers, (std::vector<int>{0}));
}

TEST_F(UiPopup, TheCallbackChoosesWhereThePopupLeads) {
  window_id = WINDOW_CITY;
  // The return window is read after the callback has run, which is why changing it there redirects
  // the popup.
  callback_extra = [] { popup_return_window = WINDOW_TRADE_ROUTE; };
  uiOpenPopup(14, recordAnswer, 2);
  uiPopupAnswer(1);
  EXPECT_EQ(window_id, WINDOW_TRADE_ROUTE);
  // A write to window_id is overridden.
  window_id = WINDOW_CITY;
  callback_extra = [] { window_id = WINDOW_EMPIRE; };
  uiOpenPopup(14, recordAnswer, 2);
  uiPopupAnswer(0);
  // The answer sets window_id from popup_return_window once the callback is done, so the
  // callback's own value is lost.
  EXPECT_EQ(window_id, WINDOW_CITY);
  EXPECT_EQ(answers, (std::vector<int>{1, 0}));
}

TEST_F(UiPopup, ASecondQuestionTakesThePlaceOfTheFirst) {
  window_id = WINDOW_CITY;
  uiOpenPopup(14, recordAnswer, 2);
  uiOpenPopup(18, recordAnswer, 2);
  EXPECT_EQ(popup_return_window, WINDOW_CITY); // not the popup itself
  uiPopupAnswer(1);
  EXPECT_EQ(window_id, WINDOW_CITY);
  // One answer for two questions: the replaced question's callback does not run.
  EXPECT_EQ(answers, (std::vector<int>{1}));
  // A callback that asks a further question leaves that one up, returning where the first would.
  callback_extra = [] {
    // Cleared before asking again, otherwise the second answer would run this lambda too and open
    // yet another popup.
    callback_extra = nullptr;
    uiOpenPopup(18, recordAnswer, 2);
  };
  uiOpenPopup(14, recordAnswer, 2);
  uiPopupAnswer(1);
  EXPECT_EQ(window_id, WINDOW_CONFIRM_POPUP);
  EXPECT_EQ(popup_text_id, 18);
  uiPopupAnswer(0);
  EXPECT_EQ(window_id, WINDOW_CITY);
  // The list runs over the whole test: 1 from the replaced pair, then 1 and 0 from the chained
  // questions.
  EXPECT_EQ(answers, (std::vector<int>{1, 1, 0}));
}

// The installed pieces colour each pixel with its own group and offset, so decode tells which
// picture was drawn last at a point.
TEST_F(UiPopup, ButtonsDrawInTheFrameAfterTheMouseAsksForThem) {
  uit::installPieces();
  gfxt::Surface s(800, 600, 0);
  window_id = WINDOW_CITY;
  uiOpenPopup(14, recordAnswer, 2);
  uiDrawWindowBackground(0);
  EXPECT_NE(s.at(popup_x + 8, popup_y + 8), 0); // the panel
  uiDrawWindowForeground();
  EXPECT_EQ(uit::decode(s.at(popup_x + 192 + 2, popup_y + 102)).group, UI_GROUP_PANEL); // no redraw asked yet
  mouse(buttonX(1), buttonY());
  uiHandleWindowMouse(); // hovers cancel and asks for the buttons
  uiDrawWindowForeground();
  EXPECT_EQ(uit::decode(s.at(popup_x + 192 + 2, popup_y + 102)), (uit::Piece{96, 0}));
  EXPECT_EQ(uit::decode(s.at(popup_x + 256 + 2, popup_y + 102)), (uit::Piece{96, 5}));
  // This fixture's TearDown does not remove the pieces, so the test does it.
  uit::removePieces();
}

// ============================================================================
// With the kit's text and fonts
// ============================================================================

class UiMenuKit : public uit::KitUiTest {};

TEST_F(UiMenuKit, TitlesFollowTheTextWidthsOfTheLanguage) {
  int second_title[2] = {};
  for (int lang = 0; lang < 2; lang++) {
    load(lang == 0 ? "en" : "zh");
    // The layout runs rightwards from this one value; every other start is the previous end plus
    // 32.
    game_menu_bar[0].x_start = 10;
    uiDrawMenuBar(game_menu_bar, 4);
    EXPECT_EQ(game_menu_bar[0].x_start, 10);
    for (int i = 0; i < 4; i++) {
      EXPECT_GT(game_menu_bar[i].x_end, game_menu_bar[i].x_start + 8) << i;
      if (i > 0) {
        EXPECT_EQ(game_menu_bar[i].x_start, game_menu_bar[i - 1].x_end + 32) << i;
      }
    }
    second_title[lang] = game_menu_bar[1].x_start;
    // Counts the coloured pixels within the first title, to show that text was drawn and not just
    // measured.
    int ink = 0;
    for (int y = 6; y < 22; y++)
      for (int x = game_menu_bar[0].x_start; x < game_menu_bar[0].x_end; x++)
        ink += screen().at(x, y) != 0;
    EXPECT_GT(ink, 20);
  }
  EXPECT_NE(second_title[0], second_title[1]);
}

TEST_F(UiMenuKit, CityBackgroundLaysOutTheBarThatTheMouseThenFinds) {
  load("en");
  // An empty span as a marker: it can only become a real one if drawing the background lays out
  // the bar.
  game_menu_bar[3].x_end = 0;
  window_id = WINDOW_CITY;
  uiDrawWindowBackground(1);
  ASSERT_GT(game_menu_bar[3].x_end, game_menu_bar[3].x_start);
  leftPress(game_menu_bar[3].x_start + 1, 10);
  uiHandleWindowMouse();
  EXPECT_EQ(window_id, WINDOW_TOP_MENU);
  EXPECT_EQ(menu_open_title, 4);
  // Windows without the top bar do not draw it.
  uiResetMenu();
  game_menu_bar[3].x_end = 0;
  window_id = WINDOW_ADVISORS;
  sideDrawTopBar(1);
  EXPECT_EQ(game_menu_bar[3].x_end, 0);
}

TEST_F(UiMenuKit, DropdownMarksTheFocusedItem) {
  load("en");
  uiDrawMenuBar(game_menu_bar, 4);
  window_id = WINDOW_CITY;
  mouse(game_menu_bar[1].x_start + 2, 8);
  uiHandleWindowMouse();
  leftPress(game_menu_bar[1].x_start + 2, 8);
  uiHandleWindowMouse();
  ASSERT_EQ(window_id, WINDOW_TOP_MENU);
  // The top row of item 2, offset 20, in the dropdown.
  const int x = game_menu_bar[1].x_start, iy = 6 + 20 + 30;
  mouse(x + 100, iy + 3);
  uiHandleWindowMouse();
  ASSERT_EQ(menu_focus_item, 2);
  uiDrawMenuDropdown();
  // The focus bar is 160 pixels wide and 16 rows high, from iy - 2 to iy + 13. It therefore sits
  // slightly higher than the rows that answer the mouse, iy to iy + 14.
  EXPECT_EQ(screen().at(x + 159, iy - 2), 0x30E2);
  EXPECT_EQ(screen().at(x + 159, iy + 13), 0x30E2);
  EXPECT_NE(screen().at(x + 159, iy + 14), 0x30E2);
  EXPECT_NE(screen().at(x + 160, iy), 0x30E2);
  int focus_text = 0;
  for (int y = iy; y < iy + 14; y++)
    for (int c = x + 8; c < x + 150; c++)
      focus_text += screen().at(c, y) == 0xFAC1;
  EXPECT_GT(focus_text, 20);
}

// A message made to measure: exactly width pixels in the small font, with spaces to break at.
std::string measuredMessage(int width) {
  const int32_t font = txtFont(FONT_SMALL_PLAIN);
  std::string s = "ab cd ef ";
  // Whole words are added until about 40 pixels are left, which keeps the search for an exact
  // ending short.
  while (txtWidth((s + "ghij ").c_str(), font) < width - 40)
    s += "ghij ";
  std::set<int> tried; // widths from which no ending was found
  // Depth-first search for letters that fill the rest exactly. Whether an ending exists is taken
  // to depend on the width alone, so a width reached a second time by other letters is dropped at
  // once.
  std::function<bool(std::string&)> fill = [&](std::string& t) {
    const int w = txtWidth(t.c_str(), font);
    if (w == width)
      return true;
    if (w > width || !tried.insert(w).second)
      return false;
    for (char c : std::string("ilmwka")) {
      t.push_back(c);
      if (fill(t))
        return true;
      // Takes the letter back, so that a failed branch leaves the string as it found it.
      t.pop_back();
    }
    return false;
  };
  EXPECT_TRUE(fill(s)) << width;
  return s;
}

TEST_F(UiMenuKit, PopupMessageIsWrappedFromFourHundredTwentyPixels) {
  load("en");
  int lines[2] = {};
  for (int k = 0; k < 2; k++) {
    const std::string message = measuredMessage(419 + k);
    // The zero bytes are added as characters because they separate the group's strings; inside a
    // literal, the first one would end the text.
    std::string group5 = std::string("Question") + '\0' + message + '\0';
    std::vector<uint8_t> text = txtt::makeGameText({{5, group5}});
    std::vector<uint8_t> topics = txtt::makeTopics({});
    qzt::writeFile(dir_ / "ask.eng", text.data(), text.size());
    qzt::writeFile(dir_ / "ask_mm.eng", topics.data(), topics.size());
    ASSERT_EQ(txtLoad("ask.eng", "ask_mm.eng"), 1);
    window_id = WINDOW_CITY;
    uiOpenPopup(0, nullptr, 0);
    gfxFillRect(0, 0, 800, 600, 0);
    uiDrawPanel(popup_x, popup_y, 30, 10);
    // A copy of the bare panel, 30 by 10 cells or 480 by 160 pixels. Any pixel that differs from
    // it after uiDrawPopup belongs to the text.
    std::vector<uint16_t> panel = screen().pixels;
    uiDrawPopup();
    // Rows of the message area that the text changed.
    std::set<int> rows;
    for (int y = popup_y + 56; y < popup_y + 120; y++)
      for (int x = popup_x; x < popup_x + 480; x++)
        if (screen().at(x, y) != panel[(size_t)y * 800 + x])
          rows.insert(y);
    ASSERT_FALSE(rows.empty());
    // One line of the small font changes rows at most 16 apart; a wider spread means that the
    // message was wrapped.
    lines[k] = *rows.rbegin() - *rows.begin() > 16 ? 2 : 1;
    uiPopupReset();
  }
  EXPECT_EQ(lines[0], 1);
  EXPECT_EQ(lines[1], 2);
}

} // namespace
