// test_platform_sdl_events.cpp: the SDL2 backend's translation of SDL events into window
// messages (keys, system keys, quit, focus, minimising, mouse in an emulated display mode),
// run on SDL's dummy video driver with events pushed into SDL's queue.
#include "plat_fixture.h"

#if QZ_HAVE_SDL_TESTS
#include <SDL.h>

// Feeds hand-built SDL events through the platform's message loop and checks what the fixture's
// log holds afterwards. SetUp starts the backend, opens a window covering the screen and empties
// the log, so a test's indices count from its own first event. key() and window() only queue
// events; the log fills when pump() fetches and dispatches. Tests therefore push, pump, then read
// the log, clearing it between stages. The last test uses no SDL events and posts a message from a
// timer instead.
class PlatSdlEvents : public PlatTest {
protected:
  // PlatTest::SetUp is not called, so the fixture's state is reset here by hand.
  void SetUp() override {
    log.clear();
    hook = nullptr;
    quit_on_destroy = true;
    // Must come before platInit, because SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!platInit("sdl"))
      GTEST_SKIP() << "SDL's dummy video driver does not start";
    ASSERT_EQ(platRegisterClass("TestClass", proc, 0), 1);
    int32_t w, h;
    platScreenSize(&w, &h);
    ASSERT_NE(open(PLAT_WS_POPUP | PLAT_WS_VISIBLE, 0, 0, w, h), 0u);
    // Opening the window makes messages of its own; they are handled and then dropped from the
    // log.
    drain();
    log.clear();
  }

  void TearDown() override {
    PlatTest::TearDown();
    unsetenv("SDL_VIDEODRIVER");
  }

  // The pressed state follows from the type, so the two cannot disagree. SDL_PushEvent copies the
  // event, so a local is enough.
  static void key(uint32_t type, SDL_Keycode sym, uint16_t mod, int repeat = 0) {
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = (uint8_t)repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  static void window(uint8_t event, int32_t a = 0, int32_t b = 0) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = a;
    e.window.data2 = b;
    SDL_PushEvent(&e);
  }

  // Takes the pushed events in and handles every message they made.
  static void pump() {
    plat_msg m;
    while (platPeekMessage(&m)) {
      // A zero return ends the loop before the message is dispatched, which is how a test that
      // closes the window gets out.
      if (!platGetMessage(&m))
        return;
      platTranslateMessage(&m);
      platDispatchMessage(&m);
    }
  }
};

TEST_F(PlatSdlEvents, KeysAndCharacters) {
  key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT);
  key(SDL_KEYUP, SDLK_a, KMOD_LSHIFT);
  key(SDL_KEYDOWN, SDLK_ESCAPE, 0);
  key(SDL_KEYDOWN, SDLK_ESCAPE, 0, 1);
  key(SDL_KEYDOWN, SDLK_LEFTBRACKET, 0);
  key(SDL_KEYDOWN, SDLK_F5, 0);
  pump();
  // Shifted A gives down, char and up (3), Escape and its repeat give down and char each (4), the
  // bracket gives 2 and F5 gives 1.
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log[0].message, PLAT_MSG_KEYDOWN);
  EXPECT_EQ(log[0].wparam, (uintptr_t)'A');
  EXPECT_EQ(log[1].message, PLAT_MSG_CHAR);
  EXPECT_EQ(log[1].wparam, (uintptr_t)'A');
  EXPECT_EQ(log[2].message, PLAT_MSG_KEYUP);
  EXPECT_EQ(log[3].wparam, (uintptr_t)PLAT_VK_ESCAPE);
  EXPECT_EQ(log[3].lparam & PLAT_KEY_WAS_DOWN, 0);
  EXPECT_EQ(log[4].wparam, 27u);
  EXPECT_NE(log[5].lparam & PLAT_KEY_WAS_DOWN, 0); // the repeat
  EXPECT_EQ(log[7].wparam, (uintptr_t)PLAT_VK_OEM_4);
  EXPECT_EQ(log[8].message, PLAT_MSG_CHAR);
  EXPECT_EQ(log[8].wparam, (uintptr_t)'[');
  EXPECT_EQ(log[9].message, PLAT_MSG_KEYDOWN); // F5 types nothing
  EXPECT_EQ(log[9].wparam, (uintptr_t)(PLAT_VK_F1 + 4));
}

TEST_F(PlatSdlEvents, AltKeysAreSystemKeysAndAltF4Closes) {
  key(SDL_KEYDOWN, SDLK_x, KMOD_LALT);
  key(SDL_KEYUP, SDLK_x, KMOD_LALT);
  pump();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].message, PLAT_MSG_SYSKEYDOWN);
  // The character comes from translating the key-down, so it sits between the down and the up.
  EXPECT_EQ(log[0].wparam, (uintptr_t)'X');
  EXPECT_NE(log[0].lparam & PLAT_KEY_ALT, 0);
  EXPECT_EQ(log[1].message, PLAT_MSG_SYSCHAR);
  EXPECT_EQ(log[1].wparam, (uintptr_t)'x');
  EXPECT_EQ(log[2].message, PLAT_MSG_SYSKEYUP);
  log.clear();
  key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT);
  pump();
  // F4 adds no PLAT_MSG_SYSCHAR, unlike X above.
  EXPECT_EQ(take(), (std::vector<uint32_t>{PLAT_MSG_SYSKEYDOWN, PLAT_MSG_CLOSE, PLAT_MSG_DESTROY}));
}

TEST_F(PlatSdlEvents, QuitIsACloseRequest) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  pump();
  EXPECT_EQ(take(), (std::vector<uint32_t>{PLAT_MSG_CLOSE, PLAT_MSG_DESTROY}));
}

TEST_F(PlatSdlEvents, FocusAndMinimising) {
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  pump();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, PLAT_MSG_ACTIVATEAPP);
  EXPECT_EQ(log[0].wparam, 0u);
  EXPECT_EQ(platGetForegroundWindow(), 0u);
  log.clear();
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  window(SDL_WINDOWEVENT_MINIMIZED);
  pump();
  // Gaining focus gives one message and minimising two; the third is counted but not examined.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].wparam, 1u);
  EXPECT_EQ(log[1].message, PLAT_MSG_SIZE);
  EXPECT_EQ(log[1].wparam, PLAT_SIZE_MINIMIZED);
  EXPECT_EQ(platIsIconic(win), 1);
  log.clear();
  window(SDL_WINDOWEVENT_RESTORED);
  pump();
  EXPECT_EQ(platIsIconic(win), 0);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].message, PLAT_MSG_ACTIVATEAPP);
  EXPECT_EQ(log[1].message, PLAT_MSG_SIZE);
  EXPECT_EQ(log[1].wparam, PLAT_SIZE_RESTORED);
}

TEST_F(PlatSdlEvents, MouseInAnEmulatedModeIsInTheModesPixels) {
  ASSERT_EQ(platDisplayCreate(), PLAT_OK);
  ASSERT_EQ(platDisplaySetCooperative(win, 1), PLAT_OK);
  ASSERT_EQ(platDisplaySetMode(640, 480, 16), PLAT_OK);
  int32_t w, h;
  platScreenSize(&w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  SDL_Window* sw = SDL_GetWindowFromID(1);
  int ww = 0, wh = 0;
  if (sw)
    SDL_GetWindowSize(sw, &ww, &wh);
  // Also taken when no window has the ID 1, as both sizes then stay 0.
  if (ww <= 0 || wh <= 0)
    GTEST_SKIP() << "the dummy driver gives no window size";
  // Clears out messages left by the mode change, so that just the two mouse events are counted.
  pump();
  log.clear();
  // The middle of the window is the middle of the mode; beyond the picture is its edge.
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_MOUSEMOTION;
  // With a window 1024 wide, 512 maps to 512 * 640 / 1024 = 320; the checks allow 1 for rounding.
  e.motion.x = ww / 2;
  e.motion.y = wh / 2;
  SDL_PushEvent(&e);
  // SDL_Event is a union, so the motion fields would otherwise show through in the button event.
  SDL_zero(e);
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = ww + 50;
  e.button.y = -10;
  SDL_PushEvent(&e);
  pump();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].message, PLAT_MSG_MOUSEMOVE);
  EXPECT_NEAR(lo16(log[0].lparam), 320, 1);
  EXPECT_NEAR(hi16(log[0].lparam), 240, 1);
  EXPECT_EQ(log[1].message, PLAT_MSG_LBUTTONDOWN);
  EXPECT_EQ(log[1].wparam, (uintptr_t)PLAT_MK_LBUTTON);
  // 50 past the right edge and 10 above the top are held to the last column, 639, and the first
  // row, 0.
  EXPECT_EQ(lo16(log[1].lparam), 639);
  EXPECT_EQ(hi16(log[1].lparam), 0);
}

TEST_F(PlatSdlEvents, TimerPostEndsAWait) {
  // The clock is read before the timer starts: a loaded machine may run the timer first.
  uint32_t start = platTimeMs();
  uint32_t id = platTimerStart(20, [](uint32_t, void* user) {
    platPostMessage((plat_window)(uintptr_t)user, PLAT_MSG_USER, 0, 0);
  }, (void*)(uintptr_t)win);
  ASSERT_NE(id, 0u);
  platWaitMessage();
  plat_msg m;
  ASSERT_EQ(platGetMessage(&m), 1);
  EXPECT_EQ(m.message, PLAT_MSG_USER);
  // Allows 5 ms less than the timer's 20 for coarse clocks; the unsigned difference stays right if
  // the clock wraps.
  EXPECT_GE(platTimeMs() - start, 15u);
  platTimerStop(id);
}
#endif
