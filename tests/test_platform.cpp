// test_platform.cpp: the window and message semantics of the platform layer under the
// headless backend: peek, sends inside calls, paint, translation, default handling, placement.
#include "plat_fixture.h"

#include <thread>

using Ids = std::vector<uint32_t>;

// An unknown backend name makes platInit return 0, and the backend that was running is gone too,
// as the changed name shows. The next successful platInit starts afresh, with the clock at 0.
TEST_F(PlatTest, BackendNamesAndRestart) {
  EXPECT_STREQ(platBackendName(), "headless");
  EXPECT_EQ(platInit("nonsense"), 0);
  EXPECT_STREQ(platBackendName(), "");
  EXPECT_EQ(platInit("headless"), 1);
  EXPECT_EQ(platTimeMs(), 0u);
}

TEST_F(PlatTest, PeekLeavesTheMessageAndGetRemovesIt) {
  ASSERT_NE(open(PLAT_WS_POPUP), 0u); // not visible: no paint to get in the way
  ASSERT_EQ(platPostMessage(win, PLAT_MSG_USER + 1, 7, 8), 1);
  ASSERT_EQ(platPostMessage(win, PLAT_MSG_USER + 2, 0, 0), 1);
  plat_msg m{};
  for (int i = 0; i < 3; i++) {
    // A peek copies the head of the queue into m and leaves it there, so three rounds must give
    // the first post with the same wparam 7 and lparam 8.
    ASSERT_EQ(platPeekMessage(&m), 1);
    EXPECT_EQ(m.message, PLAT_MSG_USER + 1u);
    EXPECT_EQ(m.wparam, 7u);
    EXPECT_EQ(m.lparam, 8);
    EXPECT_EQ(m.window, win);
  }
  ASSERT_EQ(platGetMessage(&m), 1);
  EXPECT_EQ(m.message, PLAT_MSG_USER + 1u);
  ASSERT_EQ(platPeekMessage(&m), 1);
  EXPECT_EQ(m.message, PLAT_MSG_USER + 2u);
  ASSERT_EQ(platGetMessage(&m), 1);
  // The frame counter moves when a peek finds nothing to deliver. The earlier peeks found posted
  // messages, so it still reads 0; the peek below finds the queue empty and takes it to 1.
  EXPECT_EQ(platHeadlessFrame(), 0u); // no peek found the queue empty yet
  EXPECT_EQ(platPeekMessage(&m), 0);
  EXPECT_EQ(platHeadlessFrame(), 1u);
  // Messages for a window that does not exist are refused; thread messages are not.
  EXPECT_EQ(platPostMessage(win + 1, PLAT_MSG_USER, 0, 0), 0);
  platPostQuitMessage(3);
  // For a quit message platGetMessage returns 0, which ends a message loop, yet it still fills m,
  // so the exit code 3 can be read from wparam.
  ASSERT_EQ(platGetMessage(&m), 0);
  EXPECT_EQ(m.message, PLAT_MSG_QUIT);
  EXPECT_EQ(m.wparam, 3u);
}

TEST_F(PlatTest, CreateSendsCreateActivationSizeAndMoveInsideTheCall) {
  // Moving the clock off 0 first lets the time stamp of the paint further down be told apart from
  // a field that was never filled.
  platHeadlessAdvanceMs(25);
  ASSERT_NE(open(PLAT_WS_OVERLAPPEDWINDOW | PLAT_WS_VISIBLE, 100, 50, 648, 507), 0u);
  // Nothing has fetched or dispatched a message yet, so these four entries can only have been sent
  // to the procedure from inside platCreateWindow.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].message, PLAT_MSG_CREATE);
  EXPECT_EQ(log[1].message, PLAT_MSG_ACTIVATEAPP);
  EXPECT_EQ(log[1].wparam, 1u);
  EXPECT_EQ(log[2].message, PLAT_MSG_SIZE);
  EXPECT_EQ(log[2].wparam, PLAT_SIZE_RESTORED);
  EXPECT_EQ(lo16(log[2].lparam), 640); // 648 less the sizing frame of 4 + 4
  EXPECT_EQ(hi16(log[2].lparam), 480); // 507 less the caption 19 and the frames
  EXPECT_EQ(log[3].message, PLAT_MSG_MOVE);
  // The move message carries the origin of the client area, not the outer corner: 100 + 4 for the
  // frame is 104, and 50 + 4 + 19 for the caption is 73.
  EXPECT_EQ(lo16(log[3].lparam), 104);
  EXPECT_EQ(hi16(log[3].lparam), 73);
  EXPECT_EQ(platGetForegroundWindow(), win);
  plat_rect r{};
  ASSERT_EQ(platGetClientRect(win, &r), 1);
  EXPECT_EQ(r.right, 640);
  EXPECT_EQ(r.bottom, 480);
  // Client coordinates are offset by that same origin: 10 + 104 = 114 and 20 + 73 = 93.
  int32_t x = 10, y = 20;
  platClientToScreen(win, &x, &y);
  EXPECT_EQ(x, 114);
  EXPECT_EQ(y, 93);
  // The outer rectangle for a client rectangle is the same frame.
  plat_rect a{0, 0, 640, 480};
  platAdjustWindowRect(&a, PLAT_WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(a.right - a.left, 648);
  EXPECT_EQ(a.bottom - a.top, 507);
  // The window is invalid: the paint comes first when the queue is empty.
  plat_msg m{};
  ASSERT_EQ(platPeekMessage(&m), 1);
  EXPECT_EQ(m.message, PLAT_MSG_PAINT);
  EXPECT_EQ(m.time_ms, 25u);
  // One window at a time.
  EXPECT_EQ(platCreateWindow("TestClass", "", PLAT_WS_POPUP, 0, 0, 10, 10), 0u);
}

TEST_F(PlatTest, CreationFailures) {
  EXPECT_EQ(platCreateWindow("NoSuchClass", "", PLAT_WS_POPUP, 0, 0, 10, 10), 0u);
  EXPECT_EQ(platRegisterClass("testclass", proc, 0), 0); // names match without case
  EXPECT_EQ(platRegisterClass("", proc, 0), 0);
  // A fault is set with a count of calls to fail. With 1 the next registration is refused and the
  // one after it succeeds under the same name, so the refused call left no class behind.
  platHeadlessSetFault(PLAT_FAULT_REGISTER_CLASS, 1);
  EXPECT_EQ(platRegisterClass("Other", proc, 0), 0);
  EXPECT_EQ(platRegisterClass("Other", proc, 0), 1);
  platHeadlessSetFault(PLAT_FAULT_CREATE_WINDOW, 1);
  EXPECT_EQ(open(), 0u);
  // The injected failure comes before the procedure is called, so not even a create message was
  // logged.
  EXPECT_TRUE(log.empty());
  // A procedure that refuses the creation gets its destroy message and no window stands.
  hook = [](plat_window, uint32_t message, uintptr_t, intptr_t, intptr_t* result) {
    // Returning false leaves the message to the fixture's usual handling; returning true makes
    // *result the answer, and -1 to the create message refuses the window.
    if (message != PLAT_MSG_CREATE)
      return false;
    *result = -1;
    return true;
  };
  // The destroy message of the refused window would otherwise make the procedure post a quit
  // message, which would stay behind in the queue.
  quit_on_destroy = false;
  EXPECT_EQ(open(), 0u);
  EXPECT_EQ(take(), (Ids{PLAT_MSG_CREATE, PLAT_MSG_DESTROY}));
  hook = nullptr;
  EXPECT_NE(open(), 0u);
}

TEST_F(PlatTest, InvisibleWindowGetsOnlyItsCreation) {
  ASSERT_NE(open(PLAT_WS_POPUP), 0u);
  EXPECT_EQ(take(), (Ids{PLAT_MSG_CREATE}));
  EXPECT_EQ(platGetForegroundWindow(), 0u);
  // A visible window would be invalid after its creation and have a paint waiting. A hidden one
  // has none, which is why other tests use this style to look at posted messages alone.
  EXPECT_FALSE(platHeadlessMessageWaiting());
}

TEST_F(PlatTest, CloseDestroysInsideTheDefaultHandling) {
  ASSERT_NE(open(), 0u);
  // Draining uses up the first paint, so that the close posted below is the next thing the queue
  // delivers. The result 1 means no quit message was met.
  ASSERT_EQ(drain(), 1);
  take();
  ASSERT_EQ(platPostMessage(win, PLAT_MSG_CLOSE, 0, 0), 1);
  plat_msg m{};
  ASSERT_EQ(platGetMessage(&m), 1);
  platDispatchMessage(&m);
  // The destroy came inside the dispatch of the close.
  EXPECT_EQ(take(), (Ids{PLAT_MSG_CLOSE, PLAT_MSG_DESTROY}));
  plat_rect r{};
  // The handle is dead as soon as the dispatch returns, so the client rectangle is refused and no
  // foreground window is left.
  EXPECT_EQ(platGetClientRect(win, &r), 0);
  EXPECT_EQ(platGetForegroundWindow(), 0u);
  EXPECT_EQ(platGetMessage(&m), 0); // the procedure posted the quit message
  // The class stays registered: a new window can be made.
  EXPECT_NE(open(), 0u);
}

TEST_F(PlatTest, DestroyForgetsMessagesForTheWindow) {
  ASSERT_NE(open(), 0u);
  platPostMessage(win, PLAT_MSG_USER, 0, 0);
  // Without this the procedure would post a quit message on destroy, and the check for an empty
  // queue at the end would see that instead of what became of the window's own messages.
  quit_on_destroy = false;
  ASSERT_EQ(platDestroyWindow(win), 1);
  EXPECT_EQ(platDestroyWindow(win), 0);
  // Both the posted message and the paint still owed to the new visible window must have gone with
  // it.
  EXPECT_FALSE(platHeadlessMessageWaiting());
}

TEST_F(PlatTest, PaintOnlyWhenTheQueueIsEmptyAndTheWindowInvalid) {
  ASSERT_NE(open(), 0u);
  take();
  platPostMessage(win, PLAT_MSG_USER, 0, 0);
  plat_msg m{};
  // The window has been invalid since its creation, yet the posted message is delivered first: a
  // paint gives way to whatever is in the queue.
  ASSERT_EQ(platPeekMessage(&m), 1);
  EXPECT_EQ(m.message, PLAT_MSG_USER);
  ASSERT_EQ(platGetMessage(&m), 1);
  // Now the paint; a procedure that does not validate keeps getting it.
  hook = [](plat_window, uint32_t message, uintptr_t, intptr_t, intptr_t* result) {
    *result = 0;
    return message == PLAT_MSG_PAINT;
  };
  // The paint is made from the invalid state of the window and is not a stored message, so
  // fetching it does not use it up. It returns on each round until something validates the window.
  for (int i = 0; i < 3; i++) {
    ASSERT_EQ(platGetMessage(&m), 1);
    EXPECT_EQ(m.message, PLAT_MSG_PAINT);
    platDispatchMessage(&m);
  }
  // The default handling validates: no more paints, the peek finds nothing.
  hook = nullptr;
  ASSERT_EQ(platGetMessage(&m), 1);
  platDispatchMessage(&m);
  EXPECT_FALSE(platHeadlessMessageWaiting());
  EXPECT_EQ(platPeekMessage(&m), 0);
  // Invalidation brings it back; an update paints at once, inside the call.
  platInvalidateWindow(win, 1);
  EXPECT_TRUE(platHeadlessMessageWaiting());
  take();
  // The update sends the paint straight to the procedure, whose default handling validates the
  // window. The second update below therefore finds nothing to paint and sends nothing.
  platUpdateWindow(win);
  EXPECT_EQ(take(), (Ids{PLAT_MSG_PAINT}));
  EXPECT_FALSE(platHeadlessMessageWaiting());
  platUpdateWindow(win);
  EXPECT_TRUE(take().empty());
  // A minimised window is not painted.
  ASSERT_EQ(platHeadlessScriptLine("2 minimize"), 1);
  // Script lines wait for their frame number, so the minimise takes effect when the step runs the
  // frame, not when the line is added.
  step();
  platInvalidateWindow(win, 1);
  EXPECT_FALSE(platHeadlessMessageWaiting());
}

// One keyboard script and the character codes it must type, in order. An empty list means that the
// keys type nothing.
struct CharCase {
  const char* script; // lines for frame 1
  std::vector<uint32_t> chars;
};

TEST_F(PlatTest, TranslationTypesPrintableAndControlCharacters) {
  // Ctrl with a letter gives its place in the alphabet, so Ctrl+C is 3. In a text line a # starts
  // a comment unless the text is quoted: the unquoted case types four characters, the quoted one
  // keeps its # and types five.
  const CharCase cases[] = {
      {"1 key a", {'a'}},
      {"1 keydown SHIFT\n1 key a\n1 key 1\n1 key =\n1 keyup SHIFT\n1 key a", {'A', '!', '+', 'a'}},
      {"1 key ENTER\n1 key BACK\n1 key ESC\n1 key TAB\n1 key SPACE", {13, 8, 27, 9, ' '}},
      {"1 key [\n1 key ]\n1 key -\n1 key 7", {'[', ']', '-', '7'}},
      {"1 keydown CTRL\n1 key c\n1 keyup CTRL", {3}},
      {"1 key F1\n1 key LEFT\n1 key HOME\n1 key DELETE\n1 key SHIFT", {}},
      {"1 text Ab 1#comment", {'A', 'b', ' ', '1'}},
      {"1 text \"x # y\"", {'x', ' ', '#', ' ', 'y'}},
  };
  for (const CharCase& c : cases) {
    SCOPED_TRACE(c.script);
    // Restarting the backend for each case lets a script written for frame 1 be played again. The
    // class and the window do not outlast the restart and must be made anew.
    ASSERT_EQ(platInit("headless"), 1);
    ASSERT_EQ(platRegisterClass("TestClass", proc, 0), 1);
    ASSERT_NE(open(), 0u);
    drain();
    log.clear();
    std::string all = c.script;
    size_t start = 0;
    // Feeds the script one line at a time. For "1 key [\n1 key ]" the first break is at 7, so
    // characters 0 to 6 go in and start becomes 8. On the last line nl is npos; substr then stops
    // at the end of the string, and start is set to the size to end the loop.
    while (start < all.size()) {
      size_t nl = all.find('\n', start);
      ASSERT_EQ(platHeadlessScriptLine(all.substr(start, nl - start).c_str()), 1);
      start = nl == std::string::npos ? all.size() : nl + 1;
    }
    step();
    std::vector<uint32_t> chars;
    for (size_t i = 0; i < log.size(); i++) {
      if (log[i].message != PLAT_MSG_CHAR)
        continue;
      chars.push_back((uint32_t)log[i].wparam);
      // The character comes right after its key-down, before the key-up.
      ASSERT_GT(i, 0u);
      EXPECT_EQ(log[i - 1].message, PLAT_MSG_KEYDOWN);
    }
    EXPECT_EQ(chars, c.chars);
  }
}

TEST_F(PlatTest, TranslationOfKeysPostedByTheProgram) {
  ASSERT_NE(open(), 0u);
  drain();
  // Without a character in lparam the key alone decides: Escape types 27, F1 nothing.
  plat_msg m{win, PLAT_MSG_KEYDOWN, PLAT_VK_ESCAPE, 0, 0};
  EXPECT_EQ(platTranslateMessage(&m), 1);
  m.wparam = PLAT_VK_F1;
  EXPECT_EQ(platTranslateMessage(&m), 0);
  m.message = PLAT_MSG_KEYUP;
  // A key-up is not translated, even for a letter that would type something on its key-down.
  m.wparam = 'A';
  EXPECT_EQ(platTranslateMessage(&m), 0);
  ASSERT_EQ(platGetMessage(&m), 1);
  EXPECT_EQ(m.message, PLAT_MSG_CHAR);
  EXPECT_EQ(m.wparam, 27u);
  // Of the three translations only Escape may have posted a character, so nothing is left after
  // it.
  EXPECT_FALSE(platHeadlessMessageWaiting());
}

TEST_F(PlatTest, AltLetterIsASystemKeyAndAltF4Closes) {
  ASSERT_NE(open(), 0u);
  drain();
  log.clear();
  ASSERT_EQ(platHeadlessScriptLine("1 alt X"), 1);
  step();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].message, PLAT_MSG_SYSKEYDOWN);
  EXPECT_EQ(log[0].wparam, (uintptr_t)'X');
  EXPECT_NE(log[0].lparam & PLAT_KEY_ALT, 0);
  EXPECT_EQ(log[1].message, PLAT_MSG_SYSCHAR);
  // The key code is the capital X, but the character is a small x because Shift is not held.
  EXPECT_EQ(log[1].wparam, (uintptr_t)'x');
  EXPECT_EQ(log[2].message, PLAT_MSG_SYSKEYUP);
  EXPECT_NE(log[2].lparam & PLAT_KEY_ALT, 0);
  log.clear();
  ASSERT_EQ(platHeadlessScriptLine("2 alt F4"), 1);
  EXPECT_EQ(step(), 0); // the window closed and the quit message came
  // The default handling of the key-down sends the close, which destroys the window in the same
  // call. No key-up is logged, because no window is left to receive it.
  EXPECT_EQ(take(), (Ids{PLAT_MSG_SYSKEYDOWN, PLAT_MSG_CLOSE, PLAT_MSG_DESTROY}));
}

TEST_F(PlatTest, SetWindowPosSendsWhatChanged) {
  ASSERT_NE(open(PLAT_WS_POPUP | PLAT_WS_VISIBLE, 0, 0, 800, 600), 0u);
  take();
  // NOSIZE makes the call ignore the zero width and height. A popup has no frame, so its client
  // origin equals the outer corner and the move reports 10, 20 unchanged.
  ASSERT_EQ(platSetWindowPos(win, 10, 20, 0, 0, PLAT_POS_NOSIZE | PLAT_POS_NOZORDER), 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, PLAT_MSG_MOVE);
  EXPECT_EQ(lo16(log[0].lparam), 10);
  EXPECT_EQ(hi16(log[0].lparam), 20);
  log.clear();
  ASSERT_EQ(platSetWindowPos(win, 0, 0, 640, 480, PLAT_POS_NOMOVE), 1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, PLAT_MSG_SIZE);
  EXPECT_EQ(lo16(log[0].lparam), 640);
  log.clear();
  // The window already has this place and size, so the call succeeds without sending a message.
  ASSERT_EQ(platSetWindowPos(win, 10, 20, 640, 480, 0), 1);
  EXPECT_TRUE(log.empty());
  // A new style changes the frame only at the next placement.
  platSetWindowStyle(win, PLAT_WS_OVERLAPPEDWINDOW | PLAT_WS_VISIBLE);
  EXPECT_EQ(platGetWindowStyle(win), PLAT_WS_OVERLAPPEDWINDOW | PLAT_WS_VISIBLE);
  plat_rect r{};
  platGetClientRect(win, &r);
  EXPECT_EQ(r.right, 640);
  // Both flags keep the outer rectangle at 640 x 480, but the call now applies the new frame. The
  // client area shrinks to 640 - 8 = 632 by 480 - 27 = 453 and its origin shifts inwards, hence a
  // size and a move.
  ASSERT_EQ(platSetWindowPos(win, 0, 0, 0, 0, PLAT_POS_NOMOVE | PLAT_POS_NOSIZE), 1);
  EXPECT_EQ(take(), (Ids{PLAT_MSG_SIZE, PLAT_MSG_MOVE}));
  platGetClientRect(win, &r);
  EXPECT_EQ(r.right, 632);
  EXPECT_EQ(r.bottom, 453);
  EXPECT_EQ(platSetWindowPos(win + 1, 0, 0, 1, 1, 0), 0);
}

TEST_F(PlatTest, ActivationMinimiseAndRestore) {
  ASSERT_NE(open(), 0u);
  drain();
  log.clear();
  ASSERT_EQ(platHeadlessScriptLine("1 activate 0"), 1);
  ASSERT_EQ(platHeadlessScriptLine("1 activate 0"), 1); // no change, no message
  step();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].message, PLAT_MSG_ACTIVATEAPP);
  EXPECT_EQ(log[0].wparam, 0u);
  EXPECT_EQ(platGetForegroundWindow(), 0u);
  log.clear();
  ASSERT_EQ(platHeadlessScriptLine("2 activate 1"), 1);
  // The activation queued before this matters: the window was made inactive in frame 1, and
  // minimising reports a loss of activation only if there is one to lose.
  ASSERT_EQ(platHeadlessScriptLine("2 minimize"), 1);
  step();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].message, PLAT_MSG_ACTIVATEAPP);
  EXPECT_EQ(log[0].wparam, 1u);
  EXPECT_EQ(log[1].message, PLAT_MSG_SIZE);
  EXPECT_EQ(log[1].wparam, PLAT_SIZE_MINIMIZED);
  EXPECT_EQ(log[2].message, PLAT_MSG_ACTIVATEAPP);
  EXPECT_EQ(log[2].wparam, 0u);
  EXPECT_EQ(platIsIconic(win), 1);
  plat_rect r{};
  platGetClientRect(win, &r);
  // A minimised window has an empty client area, so code that divides by its size must check for 0
  // first.
  EXPECT_EQ(r.right, 0);
  log.clear();
  ASSERT_EQ(platHeadlessScriptLine("3 restore"), 1);
  step();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0].message, PLAT_MSG_ACTIVATEAPP);
  EXPECT_EQ(log[0].wparam, 1u);
  EXPECT_EQ(log[1].message, PLAT_MSG_SIZE);
  EXPECT_EQ(log[1].wparam, PLAT_SIZE_RESTORED);
  EXPECT_EQ(lo16(log[1].lparam), 640);
  EXPECT_EQ(log[2].message, PLAT_MSG_PAINT); // invalid again after the restore
  EXPECT_EQ(platIsIconic(win), 0);
  EXPECT_EQ(platGetForegroundWindow(), win);
}

TEST_F(PlatTest, PostsFromAnotherThreadArrive) {
  ASSERT_NE(open(), 0u);
  drain();
  std::thread t([&] {
    for (int i = 0; i < 100; i++)
      platPostMessage(win, PLAT_MSG_USER, (uintptr_t)i, 0);
  });
  // Joining before the first fetch means that the hundred posts are already queued. With a single
  // posting thread the values must come out in the order 0 to 99.
  t.join();
  plat_msg m{};
  for (int i = 0; i < 100; i++) {
    ASSERT_EQ(platGetMessage(&m), 1);
    EXPECT_EQ(m.wparam, (uintptr_t)i);
  }
}

// The arguments after the key are Shift, Ctrl and Caps Lock, as the results show. Shift and Caps
// Lock cancel each other for letters, so both together give the small q again.
TEST(PlatKeys, CharactersOfKeys) {
  EXPECT_EQ(platKeyCharacter('Q', 0, 0, 0), (uint32_t)'q');
  EXPECT_EQ(platKeyCharacter('Q', 1, 0, 0), (uint32_t)'Q');
  EXPECT_EQ(platKeyCharacter('Q', 0, 0, 1), (uint32_t)'Q');
  EXPECT_EQ(platKeyCharacter('Q', 1, 0, 1), (uint32_t)'q');
  EXPECT_EQ(platKeyCharacter('A', 0, 1, 0), 1u);
  // A result of 0 means no character. Ctrl turns letters into control codes but leaves a digit
  // with nothing to type, while Return keeps its 13.
  EXPECT_EQ(platKeyCharacter('1', 0, 1, 0), 0u);
  EXPECT_EQ(platKeyCharacter(PLAT_VK_RETURN, 0, 1, 0), 13u);
  EXPECT_EQ(platKeyCharacter(PLAT_VK_OEM_4, 1, 0, 0), (uint32_t)'{');
  EXPECT_EQ(platKeyCharacter(PLAT_VK_OEM_7, 1, 0, 0), (uint32_t)'"');
  EXPECT_EQ(platKeyCharacter(PLAT_VK_F4, 0, 0, 0), 0u);
}
