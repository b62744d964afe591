// test_sdl.cpp: the real window under a virtual X server: opened at each resolution, full screen
// and windowed, switched and resized with the keys, quit, and played by mouse from start-up to the
// city; a screenshot of each is kept in the scratch folder. Skips when no X server can be started
// or the build has no SDL2 backend.
#include <gtest/gtest.h>

#if defined(QZ_TEST_X11)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/sys_settings.h"
#include "platform/plat_headless.h"
#include "qz_test.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Waits for the child up to ms; its exit code, or -1 when it still runs.
int waitFor(pid_t pid, int ms) {
  for (int t = 0; t < ms; t += 20) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(milliseconds(20));
  }
  return -1;
}

void stop(pid_t pid) {
  if (pid > 0 && waitFor(pid, 0) == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

// One virtual X server for the test; Xvfb picks a free display number and tells it through a
// pipe, so tests running side by side never share a server.
class XServer {
public:
  bool start(int width, int height) {
    if (access("/usr/bin/Xvfb", X_OK) != 0)
      return false;
    int fds[2];
    if (pipe(fds) != 0)
      return false;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      std::string fd = std::to_string(fds[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return false;
    }
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    close(fds[0]);
    if (number.empty())
      return false;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    return display_ != nullptr;
  }
  ~XServer() {
    if (display_)
      XCloseDisplay(display_);
    stop(pid_);
  }
  Display* display() const { return display_; }
  const std::string& name() const { return name_; }

private:
  std::string name_;
  pid_t pid_ = -1;
  Display* display_ = nullptr;
};

struct WindowInfo {
  Window window = 0;
  int width = 0, height = 0;
};

// The largest mapped top-level window.
WindowInfo topWindow(Display* d) {
  WindowInfo best;
  Window root = DefaultRootWindow(d), parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, root, &root, &parent, &children, &count))
    return best;
  for (unsigned i = 0; i < count; i++) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width * a.height > best.width * best.height)
      best = {children[i], a.width, a.height};
  }
  if (children)
    XFree(children);
  return best;
}

WindowInfo waitForWindow(Display* d, int width, int height, int ms) {
  WindowInfo w;
  for (int t = 0; t < ms; t += 50) {
    XSync(d, False);
    w = topWindow(d);
    if (w.window && (width == 0 || (w.width == width && w.height == height)))
      return w;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return w;
}

// The screen as a PNG; the count of pixels that are not black.
long screenshot(Display* d, const fs::path& png) {
  Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  XImage* img = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img)
    return -1;
  std::vector<uint16_t> pixels(static_cast<size_t>(a.width) * a.height);
  long lit = 0;
  for (int y = 0; y < a.height; y++)
    for (int x = 0; x < a.width; x++) {
      unsigned long p = XGetPixel(img, x, y);
      uint16_t r = (p >> 19) & 31, g = (p >> 10) & 63, b = (p >> 3) & 31;
      pixels[static_cast<size_t>(y) * a.width + x] = static_cast<uint16_t>(r << 11 | g << 5 | b);
      lit += p & 0xFFFFFF ? 1 : 0;
    }
  XDestroyImage(img);
  platWritePng(png.c_str(), pixels.data(), a.width, a.height, a.width * 2, 0x565);
  return lit;
}

void pressKey(Display* d, Window w, KeySym key, KeySym modifier = 0) {
  XSetInputFocus(d, w, RevertToParent, CurrentTime);
  XSync(d, False);
  if (modifier)
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, modifier), True, 0);
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), True, 0);
  XTestFakeKeyEvent(d, XKeysymToKeycode(d, key), False, 0);
  if (modifier)
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, modifier), False, 0);
  XSync(d, False);
}

class SdlWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!server_.start(1280, 1024))
      GTEST_SKIP() << "no X server could be started";
    ASSERT_TRUE(qzt::copyKitData(dir_.path()));
    if (!fs::exists(dir_ / "qz.sg2"))
      GTEST_SKIP() << "the data kit writes no image index yet";
  }
  void settingsFile(int32_t resolution, int32_t fullscreen) {
    settings_record s;
    sysSettingsDefaults(&s);
    s.resolution = resolution;
    s.confirmed_resolution = resolution;
    s.fullscreen = fullscreen;
    uint8_t bytes[SETTINGS_FILE_SIZE];
    sysSettingsEncode(&s, bytes);
    qzt::writeFile(dir_ / "qz.inf", bytes, sizeof bytes);
  }
  // The X and SDL libraries keep memory to the end, so the sanitizer's leak check is off for this
  // child; the headless runs of the same program keep it on.
  pid_t start() {
    return qzt::spawn({qzt::binary("qz")}, dir_.path(),
                      {{"QZ_PLATFORM", "sdl"},
                       {"DISPLAY", server_.name()},
                       {"ASAN_OPTIONS", "detect_leaks=0"},
                       {"QZ_WINDOW_LOG", (dir_ / "windows.txt").string()}},
                      dir_ / "qz.out");
  }
  // The window the game shows now by its window log, -1 before the first.
  int currentWindow() {
    std::vector<std::string> lines = qzt::readLines(dir_ / "windows.txt");
    int frame = 0, window = -1;
    if (!lines.empty())
      std::sscanf(lines.back().c_str(), "%d %d", &frame, &window);
    return window;
  }
  // Waits up to ms for the window; 1 when it came.
  bool waitForScreen(int window, int ms) {
    for (int t = 0; t < ms; t += 50) {
      if (currentWindow() == window)
        return true;
      std::this_thread::sleep_for(milliseconds(50));
    }
    return currentWindow() == window;
  }
  settings_record written() {
    std::vector<uint8_t> bytes = qzt::readFile(dir_ / "qz.inf");
    settings_record s = {};
    if (bytes.size() == SETTINGS_FILE_SIZE)
      sysSettingsDecode(bytes.data(), &s);
    return s;
  }
  XServer server_;
  qzt::ScratchDir dir_{"qz-sdl"};
};

// Presses Alt+F4 until the game exits (a loaded machine may still be starting it up when the
// first press comes); its exit code, or -1 when it never ended within 30 seconds.
int closeWithAltF4(Display* d, Window window, pid_t pid) {
  for (int tries = 0; tries < 15; tries++) {
    pressKey(d, window, XK_F4, XK_Alt_L);
    int code = waitFor(pid, 2000);
    if (code != -1)
      return code;
  }
  return -1;
}

// The mouse moves to (x, y) of the window's client area, rests, and clicks the left button with
// the button held a moment, as a hand would.
void clickAt(Display* d, Window w, int x, int y) {
  int rx = 0, ry = 0;
  Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(d, -1, rx, ry, 0);
  XSync(d, False);
  std::this_thread::sleep_for(milliseconds(250));
  XTestFakeButtonEvent(d, 1, True, 0);
  XSync(d, False);
  std::this_thread::sleep_for(milliseconds(150));
  XTestFakeButtonEvent(d, 1, False, 0);
  XSync(d, False);
}

TEST_F(SdlWindowTest, OpensAtEachResolutionWindowedAndFullScreen) {
  const int sizes[4][2] = {{0, 0}, {640, 480}, {800, 600}, {1024, 768}};
  for (int fullscreen = 0; fullscreen <= 1; fullscreen++) {
    for (int res = 1; res <= 3; res++) {
      SCOPED_TRACE("resolution " + std::to_string(res) + (fullscreen ? " full screen" : " windowed"));
      settingsFile(res, fullscreen);
      pid_t pid = start();
      // Windowed: the client area has the game's size. Full screen: the window covers the screen.
      int w = fullscreen ? 0 : sizes[res][0], h = fullscreen ? 0 : sizes[res][1];
      WindowInfo win = waitForWindow(server_.display(), w, h, 30000);
      EXPECT_NE(win.window, 0u) << qzt::readText(dir_ / "qz.out");
      if (fullscreen)
        EXPECT_GE(win.width, sizes[res][0]);
      else
        EXPECT_EQ(win.width, sizes[res][0]);
      std::this_thread::sleep_for(milliseconds(300));
      std::string name = "screen_" + std::to_string(res) + (fullscreen ? "_full" : "_window") + ".png";
      EXPECT_GE(screenshot(server_.display(), dir_ / name), 0);
      EXPECT_EQ(closeWithAltF4(server_.display(), win.window, pid), 0) << qzt::readText(dir_ / "status.txt");
      stop(pid);
      EXPECT_EQ(written().resolution, res);
      EXPECT_EQ(written().fullscreen, fullscreen);
    }
  }
}

TEST_F(SdlWindowTest, ResizeSwitchAndQuitWithTheKeys) {
  settingsFile(2, 0);
  pid_t pid = start();
  Display* d = server_.display();
  WindowInfo win = waitForWindow(d, 800, 600, 10000);
  ASSERT_EQ(win.width, 800) << qzt::readText(dir_ / "qz.out");
  pressKey(d, win.window, XK_F7); // 640x480
  win = waitForWindow(d, 640, 480, 5000);
  EXPECT_EQ(win.width, 640);
  EXPECT_GE(screenshot(d, dir_ / "after_f7.png"), 0);
  pressKey(d, win.window, XK_F9); // 1024x768
  win = waitForWindow(d, 1024, 768, 5000);
  EXPECT_EQ(win.width, 1024);
  pressKey(d, win.window, XK_F6); // full screen
  std::this_thread::sleep_for(milliseconds(800));
  win = waitForWindow(d, 0, 0, 2000);
  EXPECT_GE(screenshot(d, dir_ / "after_f6.png"), 0);
  pressKey(d, win.window, XK_F4, XK_Alt_L);
  EXPECT_EQ(waitFor(pid, 10000), 0) << qzt::readText(dir_ / "status.txt");
  stop(pid);
  settings_record s = written();
  EXPECT_EQ(s.resolution, 3);
  EXPECT_EQ(s.fullscreen, 1);
}

// From start-up to the city in the real window with the mouse only: the videos and the setup
// picture end at a click, the main menu's custom scenario row opens the list, coast60 is chosen
// and started.
TEST_F(SdlWindowTest, TheCityIsReachedByClicksFromStartUp) {
  settingsFile(2, 0);
  pid_t pid = start();
  Display* d = server_.display();
  WindowInfo win = waitForWindow(d, 800, 600, 30000);
  ASSERT_EQ(win.width, 800) << qzt::readText(dir_ / "qz.out");
  // Each video and the setup picture end at a click; the main menu follows them.
  for (int tries = 0; tries < 60 && currentWindow() != 0; tries++) {
    if (currentWindow() == 19 || currentWindow() == 60)
      clickAt(d, win.window, 400, 300);
    std::this_thread::sleep_for(milliseconds(200));
  }
  ASSERT_TRUE(waitForScreen(0, 5000)) << qzt::readText(dir_ / "windows.txt");
  clickAt(d, win.window, 400, 252); // the custom scenario row
  ASSERT_TRUE(waitForScreen(61, 10000)) << qzt::readText(dir_ / "windows.txt");
  clickAt(d, win.window, 200, 320); // coast60, the third file
  clickAt(d, win.window, 690, 510); // the start button
  ASSERT_TRUE(waitForScreen(1, 10000)) << qzt::readText(dir_ / "windows.txt");
  std::this_thread::sleep_for(milliseconds(500));
  EXPECT_GT(screenshot(d, dir_ / "city.png"), 0);
  EXPECT_EQ(closeWithAltF4(d, win.window, pid), 0) << qzt::readText(dir_ / "status.txt");
  stop(pid);
  // (The machine may have no sound device: only the map's lines count here.)
  for (const std::string& line : qzt::readLines(dir_ / "status.txt"))
    EXPECT_EQ(line.find("ERR:Map"), std::string::npos) << line;
}

} // namespace

#endif // QZ_TEST_X11
