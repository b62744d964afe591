// plat_fixture.h: the headless platform fixture shared by the platform tests: a window
// class whose procedure records every message, a loop pass like a program's, and
// environment variables set for one test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/plat.h"
#include "platform/plat_headless.h"

struct PlatLogged {
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_)
      old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

private:
  std::string name_, old_;
  bool had_ = false;
};

class PlatTest : public ::testing::Test {
protected:
  // Every message the procedure saw, in order.
  static inline std::vector<PlatLogged> log;
  // Called before the default handling; return true to skip it (result in *result).
  static inline std::function<bool(plat_window, uint32_t, uintptr_t, intptr_t, intptr_t*)> hook;
  // Posts the quit message on PLAT_MSG_DESTROY, as a program does.
  static inline bool quit_on_destroy = true;

  plat_window win = 0;

  void SetUp() override {
    log.clear();
    hook = nullptr;
    quit_on_destroy = true;
    ASSERT_EQ(platInit("headless"), 1);
    ASSERT_EQ(platRegisterClass("TestClass", proc, 141), 1);
  }

  void TearDown() override {
    platShutdown();
    hook = nullptr;
  }

  static intptr_t proc(plat_window w, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    log.push_back({message, wparam, lparam});
    intptr_t result = 0;
    if (hook && hook(w, message, wparam, lparam, &result))
      return result;
    if (message == PLAT_MSG_DESTROY && quit_on_destroy)
      platPostQuitMessage(0);
    return platDefWindowProc(w, message, wparam, lparam);
  }

  plat_window open(uint32_t style = PLAT_WS_POPUP | PLAT_WS_VISIBLE, int32_t x = 0, int32_t y = 0,
                   int32_t w = 640, int32_t h = 480) {
    win = platCreateWindow("TestClass", "Test", style, x, y, w, h);
    return win;
  }

  // The messages logged, and then the log emptied.
  static std::vector<uint32_t> take() {
    std::vector<uint32_t> ids;
    for (const PlatLogged& m : log)
      ids.push_back(m.message);
    log.clear();
    return ids;
  }

  // Fetches, translates and dispatches every waiting message (a paint included) without a
  // frame step. Returns 0 once the quit message came, else 1.
  static int drain() {
    plat_msg m;
    for (int guard = 0; guard < 10000; guard++) {
      if (!platHeadlessMessageWaiting())
        return 1;
      if (!platGetMessage(&m))
        return 0;
      platTranslateMessage(&m);
      platDispatchMessage(&m);
    }
    ADD_FAILURE() << "the queue never emptied";
    return 1;
  }

  // Handles what waits, runs the next frame step, then handles its events.
  static int step() {
    if (!drain())
      return 0;
    plat_msg m;
    platPeekMessage(&m);
    return drain();
  }

  // One pass of a program's loop: a waiting message is handled, else a frame "runs".
  // Returns 0 at the quit message, 1 after a message, 2 after a frame.
  static int loopPass() {
    plat_msg m;
    if (platPeekMessage(&m)) {
      if (!platGetMessage(&m))
        return 0;
      platTranslateMessage(&m);
      platDispatchMessage(&m);
      return 1;
    }
    return 2;
  }

  static int32_t lo16(intptr_t v) { return (int16_t)(v & 0xFFFF); }
  static int32_t hi16(intptr_t v) { return (int16_t)((v >> 16) & 0xFFFF); }
};
