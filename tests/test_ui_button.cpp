// test_ui_button.cpp: the widget layer: generic buttons by click kind, image buttons' hover,
// press, toggle, hold and disabled states and their pictures, arrow buttons' auto-repeat.
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace {

using uit::leftHeld;
using uit::leftPress;
using uit::leftRelease;
using uit::mouse;
using uit::rightPress;
using uit::rightRelease;

// What the handlers saw.
std::vector<std::string> calls;
// Both handlers log the parameters as they stand in the globals at call time, so an expected
// string such as "left 1,11" checks which handler ran and also that the record's param1 and param2
// were copied out before the call.
void onLeft() { calls.push_back("left " + std::to_string(button_param1) + "," + std::to_string(button_param2)); }
void onRight() { calls.push_back("right " + std::to_string(button_param1) + "," + std::to_string(button_param2)); }

class UiButton : public uit::UiTest {
protected:
  void SetUp() override {
    uit::UiTest::SetUp();
    // The log is shared by all tests in the file, so entries from the previous test must go before
    // exact comparisons can hold.
    calls.clear();
  }
};

// ============================================================================
// Generic buttons
// ============================================================================

const generic_button generic_table[] = {
    {10, 10, 30, 20, onLeft, onRight, BUTTON_CLICK_PRESS, 1, 11},
    {40, 10, 60, 20, onLeft, onRight, BUTTON_CLICK_RELEASE, 2, 12},
    {70, 10, 90, 20, onLeft, onRight, BUTTON_CLICK_LEFT, 3, 13},
};

TEST_F(UiButton, FindTakesTheBoxWithItsFarEdgesOutside) {
  struct Case {
    // The table is placed at (100, 200), so the first record's box 10..30 by 10..20 covers x 110
    // to 129 and y 210 to 219. That is why (129, 219) hits while x 130 and y 220 miss.
    int x, y, found;
  } cases[] = {{110, 210, 1}, {129, 219, 1}, {130, 215, 0}, {120, 220, 0}, {109, 215, 0}, {140, 210, 2}, {189, 219, 3}};
  for (const Case& c : cases) {
    mouse(c.x, c.y);
    // A sentinel no mouse position here equals: a hit must overwrite it with the pointer's x, and
    // a miss must leave it at -1.
    hit_mouse_x = hit_mouse_y = -1;
    EXPECT_EQ(uiFindButton(100, 200, generic_table, 3), c.found) << c.x << "," << c.y;
    EXPECT_EQ(hit_mouse_x, c.found ? c.x : -1);
  }
  mouse(110, 210);
  // The pointer is over the first record again, so the 0 comes from the empty or negative count
  // and not from a miss.
  EXPECT_EQ(uiFindButton(100, 200, generic_table, 0), 0);
  EXPECT_EQ(uiFindButton(100, 200, generic_table, -3), 0);
  EXPECT_EQ(uiHandleButtons(100, 200, generic_table, 0), 0);
}

TEST_F(UiButton, EachClickKindActsOnItsEvents) {
  // LATCH stands for a click known only through mouse_click_latch, with no press event in the
  // frame.
  enum Event { LEFT_PRESS, LATCH, LEFT_RELEASE, RIGHT_PRESS, RIGHT_RELEASE, HELD };
  const char* none = "";
  struct Case {
    int button; // 0..2
    Event event;
    const char* call;
  } cases[] = {
      {0, LEFT_PRESS, "left 1,11"}, {0, LATCH, "left 1,11"},   {0, RIGHT_PRESS, "right 1,11"},
      {0, LEFT_RELEASE, none},      {0, RIGHT_RELEASE, none},   {0, HELD, none},
      {1, LEFT_RELEASE, "left 2,12"}, {1, RIGHT_RELEASE, "right 2,12"}, {1, LEFT_PRESS, none},
      {1, RIGHT_PRESS, none},       {2, LEFT_PRESS, "left 3,13"}, {2, LATCH, "left 3,13"},
      {2, RIGHT_PRESS, none},       {2, LEFT_RELEASE, none},
  };
  for (const Case& c : cases) {
    calls.clear();
    // One pixel inside the chosen record's box with the table at the origin, for example x 41 for
    // button 1, so the result depends on the event alone.
    const int x = generic_table[c.button].x1 + 1, y = 11;
    mouse(x, y);
    switch (c.event) {
    case LEFT_PRESS: leftPress(x, y); break;
    case LATCH: mouse_click_latch = 1; break;
    case LEFT_RELEASE: leftRelease(x, y); break;
    case RIGHT_PRESS: rightPress(x, y); break;
    case RIGHT_RELEASE: rightRelease(x, y); break;
    case HELD: leftHeld(x, y); break;
    }
    const int32_t acted = uiHandleButtons(0, 0, generic_table, 3);
    const std::string expected = c.call;
    // The return value is the record's number counted from 1, leaving 0 free to mean that nothing
    // acted; button 2 acting gives 3.
    EXPECT_EQ(acted, expected.empty() ? 0 : c.button + 1) << c.button << " " << c.event;
    EXPECT_EQ(calls, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
        << c.button << " " << c.event;
  }
}

TEST_F(UiButton, AReleaseRecordDoesNotBlockAPressRecordBehindIt) {
  // The release record carries onRight as its left handler too, so "right 1,0" below means that
  // the first record acted on a left release, not that a right click was seen.
  const generic_button overlapping[] = {
      {0, 0, 50, 50, onRight, onRight, BUTTON_CLICK_RELEASE, 1, 0},
      {0, 0, 50, 50, onLeft, uiNoAction, BUTTON_CLICK_PRESS, 2, 0},
  };
  leftPress(10, 10);
  EXPECT_EQ(uiHandleButtons(0, 0, overlapping, 2), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"left 2,0"}));
  // On a release the first record acts and the second is never reached.
  calls.clear();
  leftRelease(10, 10);
  EXPECT_EQ(uiHandleButtons(0, 0, overlapping, 2), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"right 1,0"}));
}

// ============================================================================
// Image buttons
// ============================================================================

image_button imageButton(int16_t x, int16_t type, uint16_t offset, int32_t param) {
  // With param2 fixed at 0 the log entries read "left N,0" or "right N,0", where N is the param
  // given here.
  return {.x = x, .y = 0, .width = 20, .height = 20, .type = type, .image_group = 96, .image_offset = offset,
          .on_left = onLeft, .on_right = onRight, .enabled = 1, .press_countdown = 0, .hover_countdown = 0,
          .param1 = param, .param2 = 0};
}

TEST_F(UiButton, HoverChangesAreReportedOnlyWhenTheyHappen) {
  image_button table[] = {imageButton(0, IMAGE_BUTTON_CLICK, 0, 1), imageButton(30, IMAGE_BUTTON_CLICK, 4, 2)};
  // In over the first: hovered (1); still over: nothing new (0); left: one frame of grace (0),
  // then the hover runs out (1); nothing more afterwards (0).
  const int xs[] = {5, 6, 100, 100, 100};
  const int expected[] = {1, 0, 0, 1, 0};
  const int hover[] = {2, 2, 1, 0, 0};
  for (int f = 0; f < 5; f++) {
    mouse(xs[f], 5);
    EXPECT_EQ(uiHandleImageButtons(0, 0, table, 2), expected[f]) << "frame " << f;
    // Being over the button sets the countdown to 2 and each frame away takes one off, so the
    // hover goes 2, 1, 0. Only the step to 0 is reported as a change, which gives the grace frame.
    EXPECT_EQ(table[0].hover_countdown, hover[f]) << "frame " << f;
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiButton, ClickButtonActsOnALeftPressOrARightRelease) {
  image_button table[] = {imageButton(0, IMAGE_BUTTON_CLICK, 0, 1), imageButton(30, IMAGE_BUTTON_CLICK, 4, 2)};
  leftPress(35, 5);
  EXPECT_EQ(uiHandleImageButtons(0, 0, table, 2), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"left 2,0"}));
  // The press frame itself does not count down: the value is still 20 after it, 1 after the 19
  // frames below and 0 after one more.
  EXPECT_EQ(table[1].press_countdown, 20);
  // The press shows for 20 frames, then the picture is redrawn.
  for (int f = 0; f < 19; f++) {
    mouse(100, 100);
    redraw = 0;
    uiHandleImageButtons(0, 0, table, 2);
  }
  EXPECT_EQ(table[1].press_countdown, 1);
  // Cleared again so that the request checked below can only come from the frame in which the
  // countdown reaches 0.
  redraw = 0;
  uiHandleImageButtons(0, 0, table, 2);
  EXPECT_EQ(table[1].press_countdown, 0);
  EXPECT_EQ(redraw, 1);
  calls.clear();
  rightRelease(5, 5);
  EXPECT_EQ(uiHandleImageButtons(0, 0, table, 2), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"right 1,0"}));
  // Image buttons do not read the click latch, nor a right press.
  calls.clear();
  mouse(5, 5);
  mouse_click_latch = 1;
  uiHandleImageButtons(0, 0, table, 2);
  rightPress(5, 5);
  uiHandleImageButtons(0, 0, table, 2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiButton, DisabledButtonNeverHoversOrActsButIsFoundForItsTooltip) {
  image_button table[] = {imageButton(0, IMAGE_BUTTON_CLICK, 0, 1)};
  table[0].enabled = 0;
  leftPress(5, 5);
  EXPECT_EQ(uiHandleImageButtons(0, 0, table, 1), 0);
  EXPECT_EQ(table[0].hover_countdown, 0);
  EXPECT_TRUE(calls.empty());
  // The search gives the first button the base number passed in, 30, with no 1 added, unlike the
  // return value of uiHandleImageButtons.
  uiFindImageButton(0, 0, table, 1, 30);
  EXPECT_EQ(hovered_image_button, 30);
}

TEST_F(UiButton, ToggleGroupKeepsItsSelectedMemberPressed) {
  image_button table[] = {imageButton(0, IMAGE_BUTTON_TOGGLE, 0, 1), imageButton(30, IMAGE_BUTTON_TOGGLE, 4, 2),
                          imageButton(60, IMAGE_BUTTON_CLICK, 8, 3)};
  leftPress(5, 5);
  uiHandleImageButtons(0, 0, table, 3);
  // 40 frames is twice the press countdown, so a click button would long have run down to 0.
  for (int f = 0; f < 40; f++) {
    mouse(200, 5);
    uiHandleImageButtons(0, 0, table, 3);
  }
  EXPECT_EQ(table[0].press_countdown, 20); // toggles are not counted down
  // Selecting the second toggle must set the first one's countdown to 0 by hand of the group,
  // since time alone does not release it.
  leftPress(35, 5);
  uiHandleImageButtons(0, 0, table, 3);
  EXPECT_EQ(table[0].press_countdown, 0);
  EXPECT_EQ(table[1].press_countdown, 20);
  // Pressing the selected member again releases and presses it again.
  calls.clear();
  leftPress(35, 5);
  EXPECT_EQ(uiHandleImageButtons(0, 0, table, 3), 2);
  EXPECT_EQ(table[1].press_countdown, 20);
  EXPECT_EQ(calls, (std::vector<std::string>{"left 2,0"}));
}

TEST_F(UiButton, HoldButtonActsInEveryFrameItIsHeld) {
  image_button table[] = {imageButton(0, IMAGE_BUTTON_HOLD, 0, 7)};
  leftPress(5, 5);
  uiHandleImageButtons(0, 0, table, 1);
  for (int f = 0; f < 3; f++) {
    leftHeld(5, 5);
    EXPECT_EQ(uiHandleImageButtons(0, 0, table, 1), 1);
  }
  // The pointer stays over the button with nothing held, so the button stops acting although it is
  // still hovered.
  mouse(5, 5);
  EXPECT_EQ(uiHandleImageButtons(0, 0, table, 1), 0);
  // One call from the press frame and three from the held frames.
  EXPECT_EQ(calls.size(), 4u);
}

TEST_F(UiButton, PicturesByStateOnlyWhileARedrawIsDue) {
  uit::installPieces();
  // All four share image offset 4, so the picture drawn is 4 plus the state's own step of 0 to 3.
  image_button table[] = {imageButton(0, IMAGE_BUTTON_CLICK, 4, 1), imageButton(20, IMAGE_BUTTON_CLICK, 4, 2),
                          imageButton(40, IMAGE_BUTTON_CLICK, 4, 3), imageButton(60, IMAGE_BUTTON_CLICK, 4, 4)};
  table[1].hover_countdown = 1;
  table[2].press_countdown = 20;
  // The third button is both pressed and hovered, and the fourth both disabled and pressed, so the
  // expected pictures also fix the precedence: disabled over pressed, pressed over hovered.
  table[2].hover_countdown = 2;
  table[3].enabled = 0;
  table[3].press_countdown = 5;
  gfxt::Surface s(100, 30, 0);
  full_redraw = redraw = 0; // installing the images asked for a full redraw
  uiDrawImageButtons(0, 0, table, 4);
  EXPECT_EQ(s.countNot(0), 0);
  redraw = 1;
  // Cleared so that the 1 checked at the end comes from this draw.
  present_forced = 0;
  uiDrawImageButtons(0, 0, table, 4);
  const int expected[] = {4, 5, 6, 7}; // normal, hovered, pressed, disabled
  for (int i = 0; i < 4; i++)
    EXPECT_EQ(uit::decode(s.at(20 * i + 2, 2)), (uit::Piece{96, expected[i]})) << i;
  EXPECT_EQ(present_forced, 1); // a fresh press shows at once
  uit::removePieces();
}

// ============================================================================
// Arrow buttons
// ============================================================================

arrow_button arrowButton(int16_t x, int32_t param) {
  // A size of 24 makes the arrow at x 30 cover the test's pointer at x 35, clear of the one at x
  // 0.
  return {.x = x, .y = 0, .image = 0, .size = 24, .handler = onLeft, .press_countdown = 0, .repeat_count = 0,
          .kind = ARROW_BUTTON_REPEAT, .param1 = param, .param2 = 0};
}

TEST_F(UiButton, HeldArrowRepeatsByThePatternThenEveryTick) {
  arrow_button table[] = {arrowButton(0, 1), arrowButton(30, 0)};
  platHeadlessAdvanceMs(1000);
  arrow_repeat_clock = 0;
  leftPress(35, 5);
  EXPECT_EQ(uiHandleArrowButtons(0, 0, table, 2), 2);
  EXPECT_EQ(button_repeat_count, 0);
  std::vector<int> fired;
  for (int tick = 1; tick <= 52; tick++) {
    // Each pass lasts 40 ms in two frames: the first, 30 ms on, reaches a new tick, and the
    // second, 10 ms later, does not. The loop variable therefore counts repeat ticks.
    platHeadlessAdvanceMs(30);
    leftHeld(35, 5);
    if (uiHandleArrowButtons(0, 0, table, 2))
      fired.push_back(tick);
    // A frame between two ticks repeats nothing and keeps the count.
    platHeadlessAdvanceMs(10);
    leftHeld(35, 5);
    EXPECT_EQ(uiHandleArrowButtons(0, 0, table, 2), 0);
  }
  // The first repeat waits 8 ticks, then the gaps shrink through 6, 5 and 4 to 3 and 2, with a 3
  // before tick 39. From there it fires on each tick except 47.
  EXPECT_EQ(fired, (std::vector<int>{8, 14, 19, 23, 26, 29, 32, 34, 36, 39, 40, 41, 42, 43, 44, 45, 46, 48, 49, 50,
                                     51, 52}));
  // 52 ticks have passed but the count is 47, so it does not keep growing with the length of the
  // hold.
  EXPECT_EQ(button_repeat_count, 47);
  // The extra call is the one made by the initial press, before the loop.
  EXPECT_EQ(calls.size(), fired.size() + 1);
  EXPECT_EQ(calls.back(), "left 0,0");
  // Let go: the pressed picture lasts three frames, then the count is back at 0.
  for (int f = 0; f < 3; f++) {
    // The pointer stays on the arrow with the button up, so the release alone ends the repeat.
    mouse(35, 5);
    uiHandleArrowButtons(0, 0, table, 2);
  }
  EXPECT_EQ(table[1].press_countdown, 0);
  EXPECT_EQ(table[1].repeat_count, 0);
  // The click latch counts as a press.
  mouse(5, 5);
  mouse_click_latch = 1;
  EXPECT_EQ(uiHandleArrowButtons(0, 0, table, 2), 1);
  uiFindArrowButton(0, 0, table, 2, 10);
  EXPECT_EQ(hovered_arrow_button, 10);
}

TEST_F(UiButton, HelpHandlersAskAFullRedraw) {
  button_param2 = 18;
  uiButtonHelp();
  EXPECT_EQ(full_redraw, 1);
  // Reset between the two handlers, otherwise the second check would pass on the first one's
  // request.
  full_redraw = 0;
  hovered_topbar_field = 0;
  sideTopBarHelp();
  EXPECT_EQ(full_redraw, 1);
}

} // namespace
