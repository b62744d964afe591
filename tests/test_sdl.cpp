// test_sdl.cpp: the real window under a virtual X server: opened at each resolution, full screen
// and windowed, switched and resized with the keys, and quit; a player's first minutes with quick
// clicks (press and release at once) from the start-up videos through the setup picture to the
// main menu and out through the quit question, answered by the mouse and by the keys; played by
// mouse from start-up to the city; a screenshot of each is kept in the scratch folder. Skips when
// no X server can be started or the build has no SDL2 backend.
#include <gtest/gtest.h>

#if defined(QZ_TEST_X11)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/sys_settings.h"
#include "platform/plat_backend.h"
#include "platform/plat_headless.h"
#include "qz_test.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// Waits for the child up to ms; its exit code, -1 when it still runs, -2 when it was already
// reaped.
int waitFor(pid_t pid, int ms) {
  for (int t = 0;; t += 20) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0)
      return -2;
    if (t >= ms)
      return -1;
    std::this_thread::sleep_for(milliseconds(20));
  }
}

// Kills the child if it still runs; a child already reaped is left alone (its number may be
// another process's by now).
void stop(pid_t pid) {
  if (pid > 0 && waitFor(pid, 0) == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

// A focus set on a window that is being mapped again fails; the next try succeeds.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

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
    XSetErrorHandler(ignoreXErrors);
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

// A quick click: the press and the release sent together, at (x, y) on the screen.
void quickClick(Display* d, int x, int y) {
  XTestFakeMotionEvent(d, -1, x, y, 0);
  XSync(d, False);
  std::this_thread::sleep_for(milliseconds(30)); // the move arrives first; the click comes at once
  XTestFakeButtonEvent(d, 1, True, 0);
  XTestFakeButtonEvent(d, 1, False, 0);
  XSync(d, False);
}

// Where the window's top-left lies on the screen.
void windowOrigin(Display* d, Window w, int* x, int* y) {
  Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, x, y, &child);
}

// The window's picture as 5-6-5 pixels (w x h from its top-left); empty when it cannot be read.
std::vector<uint16_t> windowPicture(Display* d, Window w, int width, int height) {
  std::vector<uint16_t> out;
  XImage* img = XGetImage(d, w, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!img)
    return out;
  out.reserve(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) {
      unsigned long p = XGetPixel(img, x, y);
      out.push_back(static_cast<uint16_t>(((p >> 19) & 31) << 11 | ((p >> 10) & 63) << 5 | ((p >> 3) & 31)));
    }
  XDestroyImage(img);
  return out;
}

// An 8-bit RGB capture as 5-6-5 pixels.
std::vector<uint16_t> to565(const std::vector<uint8_t>& rgb) {
  std::vector<uint16_t> out;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    out.push_back(static_cast<uint16_t>((rgb[i] >> 3) << 11 | (rgb[i + 1] >> 2) << 5 | rgb[i + 2] >> 3));
  return out;
}

// The two pictures agree but for a few pixels.
bool samePicture(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
  if (a.size() != b.size() || a.empty())
    return false;
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); i++)
    differ += a[i] != b[i];
  return differ < a.size() / 200;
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
  // Every game started is stopped at the end of the test, also when an assertion left early.
  void TearDown() override {
    for (pid_t pid : games_)
      stop(pid);
  }
  pid_t start() {
    games_.push_back(0);
    return games_.back() = qzt::spawn({qzt::binary("qz")}, dir_.path(),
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
  // Waits until the status log holds the line; false after ms.
  bool waitForLog(const std::string& line, int ms) {
    for (int t = 0; t < ms; t += 50) {
      if (qzt::readText(dir_ / "status.txt").find(line) != std::string::npos)
        return true;
      std::this_thread::sleep_for(milliseconds(50));
    }
    return false;
  }
  // Waits until the window shows the picture; false after ms.
  bool waitForPicture(const WindowInfo& win, const std::vector<uint16_t>& picture, int ms) {
    for (int t = 0; t < ms; t += 100) {
      if (samePicture(windowPicture(server_.display(), win.window, win.width, win.height), picture))
        return true;
      std::this_thread::sleep_for(milliseconds(100));
    }
    return false;
  }
  // Waits until the pixel at (x, y) of the window is (or is no longer) the colour.
  bool waitForPixel(const WindowInfo& win, int x, int y, uint16_t colour, bool is, int ms) {
    for (int t = 0; t < ms; t += 50) {
      std::vector<uint16_t> p = windowPicture(server_.display(), win.window, win.width, win.height);
      if (!p.empty() && (p[static_cast<size_t>(y) * win.width + x] == colour) == is)
        return true;
      std::this_thread::sleep_for(milliseconds(50));
    }
    return false;
  }
  // The setup picture and the main menu at 800x600 as the headless backend draws them (the
  // mouse beside the menu's rows), from the same data.
  void referencePictures(std::vector<uint16_t>* setup, std::vector<uint16_t>* menu) {
    qzt::ScratchDir ref{"qz-sdl-ref"};
    ASSERT_TRUE(qzt::copyKitData(ref.path()));
    fs::remove_all(ref / "smk");
    qzt::writeText(ref / "script.txt", "1 move 100 500\n20 ldown 100 500\n21 lup 100 500\n");
    qzt::RunResult r = qzt::run({qzt::binary("qz")}, ref.path(),
                                {{"QZ_PLATFORM", "headless"}, {"QZ_FRAMES", "40"}, {"QZ_SCRIPT", (ref / "script.txt").string()},
                                 {"QZ_CAPTURE", (ref / "shots").string()}},
                                60);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // The last picture shown at or before a frame.
    auto shownBy = [&](int frame) {
      fs::path best;
      for (const auto& e : fs::directory_iterator(ref / "shots"))
        if (std::stoi(e.path().stem().string().substr(6)) <= frame && e.path() > best)
          best = e.path();
      uint32_t w = 0, h = 0;
      std::vector<uint16_t> p = to565(qzt::readPng(best, &w, &h));
      EXPECT_EQ(w, 800u) << best;
      return p;
    };
    *setup = shownBy(19);
    *menu = shownBy(39);
  }
  // The quit question's box as the game lays it out in a client area of 800x600.
  plat_message_box quitBox() {
    std::string question, caption, yes, no;
    for (const std::string& line : qzt::readLines(qzt::sourcePath("datakit/text/zh.txt"))) {
      for (auto [key, to] : {std::pair<const char*, std::string*>{"5/1! ", &question}, {"5/0! ", &caption},
                             {"5/98! ", &yes}, {"5/99! ", &no}})
        if (line.rfind(key, 0) == 0)
          *to = line.substr(std::strlen(key));
    }
    std::vector<uint8_t> font = qzt::readFile(dir_ / "qz_sys.fnt");
    EXPECT_EQ(platSetSystemFont(font.data(), font.size()), 1);
    plat_message_box box;
    platMessageBoxLayout(&box, question.c_str(), caption.c_str(), yes.c_str(), no.c_str(), 800, 600);
    platSystemFontReset();
    return box;
  }
  XServer server_;
  std::vector<pid_t> games_;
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

// Presses the key until the window has the size (a key that lands while the game is still
// starting up or switching is taken later; pressing again changes nothing); the window then.
WindowInfo pressUntilSize(Display* d, Window window, KeySym key, int width, int height) {
  WindowInfo win;
  for (int tries = 0; tries < 6; tries++) {
    pressKey(d, window, key);
    win = waitForWindow(d, width, height, 5000);
    if (win.width == width && win.height == height)
      break;
  }
  return win;
}

TEST_F(SdlWindowTest, ResizeSwitchAndQuitWithTheKeys) {
  settingsFile(2, 0);
  pid_t pid = start();
  Display* d = server_.display();
  WindowInfo win = waitForWindow(d, 800, 600, 30000);
  ASSERT_EQ(win.width, 800) << qzt::readText(dir_ / "qz.out");
  win = pressUntilSize(d, win.window, XK_F7, 640, 480);
  EXPECT_EQ(win.width, 640);
  EXPECT_GE(screenshot(d, dir_ / "after_f7.png"), 0);
  win = pressUntilSize(d, win.window, XK_F9, 1024, 768);
  EXPECT_EQ(win.width, 1024);
  pressKey(d, win.window, XK_F6); // full screen: a switch, so pressed once and waited for
  win = waitForWindow(d, 1280, 1024, 30000);
  EXPECT_EQ(win.width, 1280);
  EXPECT_GE(screenshot(d, dir_ / "after_f6.png"), 0);
  EXPECT_EQ(closeWithAltF4(d, win.window, pid), 0) << qzt::readText(dir_ / "status.txt");
  stop(pid);
  settings_record s = written();
  EXPECT_EQ(s.resolution, 3);
  EXPECT_EQ(s.fullscreen, 1);
}

// A player's first minutes with quick clicks: each start-up video ends at a click, the setup
// picture shows and a click leads to the main menu, whose quit row asks the question; its no
// button keeps the game, its yes button ends it. Nothing reaches the terminal (a machine
// without a sound device says so in one log line).
TEST_F(SdlWindowTest, QuickClicksFromTheVideosToTheQuitQuestion) {
  std::vector<uint16_t> setup, menu;
  ASSERT_NO_FATAL_FAILURE(referencePictures(&setup, &menu));
  const plat_message_box box = quitBox();
  const uint16_t caption = platRgbPixel(0x565, 0x5A4630);
  settingsFile(2, 0);
  pid_t pid = start();
  Display* d = server_.display();
  WindowInfo win = waitForWindow(d, 800, 600, 30000);
  ASSERT_EQ(win.width, 800) << qzt::readText(dir_ / "qz.out");
  int ox = 0, oy = 0;
  windowOrigin(d, win.window, &ox, &oy);
  for (const char* video : {"logo", "intro", "credits"}) {
    SCOPED_TRACE(video);
    const std::string name = std::string("smk\\") + video + ".smk";
    ASSERT_TRUE(waitForLog("OK :SMK starting smack " + name, 30000)) << qzt::readText(dir_ / "status.txt");
    quickClick(d, ox + 400, oy + 300);
    ASSERT_TRUE(waitForLog("OK :SMK user ends " + name, 10000)) << "the click was lost\n"
                                                                   << qzt::readText(dir_ / "status.txt");
  }
  ASSERT_TRUE(waitForPicture(win, setup, 10000)) << "no setup picture";
  EXPECT_GE(screenshot(d, dir_ / "setup_picture.png"), 0);
  quickClick(d, ox + 100, oy + 500);
  ASSERT_TRUE(waitForPicture(win, menu, 10000)) << "the click on the setup picture was lost";
  EXPECT_GE(screenshot(d, dir_ / "main_menu.png"), 0);
  const int corner_x = box.box.left + 2, corner_y = box.box.top + 2;
  for (int answer = 0; answer <= 1; answer++) {
    SCOPED_TRACE(answer ? "yes" : "no");
    quickClick(d, ox + 400, oy + 292); // the quit row
    ASSERT_TRUE(waitForPixel(win, corner_x, corner_y, caption, true, 10000)) << "no quit question";
    EXPECT_GE(screenshot(d, dir_ / (answer ? "question_yes.png" : "question_no.png")), 0);
    const plat_rect& button = answer ? box.yes : box.no;
    quickClick(d, ox + (button.left + button.right) / 2, oy + (button.top + button.bottom) / 2);
    if (!answer) {
      EXPECT_TRUE(waitForPixel(win, corner_x, corner_y, caption, false, 10000)) << "the question stayed";
    }
  }
  EXPECT_EQ(waitFor(pid, 15000), 0) << qzt::readText(dir_ / "status.txt");
  stop(pid);
  EXPECT_EQ(qzt::readText(dir_ / "qz.out"), "");
  const std::string log = qzt::readText(dir_ / "status.txt");
  EXPECT_NE(log.find("OK :Exited Normally"), std::string::npos);
  EXPECT_TRUE(log.find("ERR:DS failed open") != std::string::npos || log.find("OK :DS Installed.") != std::string::npos);
}

// The quit question answered by the keys: Escape asks, N keeps the game, Escape asks again and
// Enter (its default button, yes) ends it.
TEST_F(SdlWindowTest, QuitQuestionAnsweredByTheKeys) {
  const plat_message_box box = quitBox();
  const uint16_t caption = platRgbPixel(0x565, 0x5A4630);
  settingsFile(2, 0);
  pid_t pid = start();
  Display* d = server_.display();
  WindowInfo win = waitForWindow(d, 800, 600, 30000);
  ASSERT_EQ(win.width, 800) << qzt::readText(dir_ / "qz.out");
  ASSERT_TRUE(waitForLog("OK :Launching game loop.", 30000));
  const int corner_x = box.box.left + 2, corner_y = box.box.top + 2;
  pressKey(d, win.window, XK_Escape);
  ASSERT_TRUE(waitForPixel(win, corner_x, corner_y, caption, true, 10000)) << "no quit question";
  EXPECT_GE(screenshot(d, dir_ / "question_keys.png"), 0);
  pressKey(d, win.window, XK_n);
  EXPECT_TRUE(waitForPixel(win, corner_x, corner_y, caption, false, 10000)) << "the question stayed";
  EXPECT_EQ(waitFor(pid, 500), -1) << "a no ended the game";
  pressKey(d, win.window, XK_Escape);
  ASSERT_TRUE(waitForPixel(win, corner_x, corner_y, caption, true, 10000)) << "no second question";
  pressKey(d, win.window, XK_Return);
  EXPECT_EQ(waitFor(pid, 15000), 0) << qzt::readText(dir_ / "status.txt");
  stop(pid);
}

// A left drag in the window's client area: pressed at the first point, moved through the others
// with the button held, released at the last.
void dragThrough(Display* d, Window w, const std::vector<std::pair<int, int>>& way) {
  auto moveTo = [&](int x, int y) {
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(d, -1, rx, ry, 0);
    XSync(d, False);
    std::this_thread::sleep_for(milliseconds(150));
  };
  moveTo(way.front().first, way.front().second);
  std::this_thread::sleep_for(milliseconds(100));
  XTestFakeButtonEvent(d, 1, True, 0);
  XSync(d, False);
  for (const auto& [x, y] : way)
    moveTo(x, y);
  XTestFakeButtonEvent(d, 1, False, 0);
  XSync(d, False);
}

// From start-up to the city in the real window with the mouse only: the videos and the setup
// picture end at a click, the main menu's custom scenario row opens the list, coast60 is chosen
// and started; there the road category is chosen on the side panel and a road dragged over the
// map: the top bar's treasury changes at the release and the road shows.
TEST_F(SdlWindowTest, TheCityIsReachedByClicksFromStartUpAndARoadBuilt) {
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
  const std::vector<uint16_t> before = windowPicture(d, win.window, 800, 600);
  clickAt(d, win.window, 730, 314); // the road category
  dragThrough(d, win.window, {{200, 330}, {260, 360}, {320, 390}, {380, 420}});
  // The treasury field of the top bar and the dragged tiles change.
  auto differs = [&](const std::vector<uint16_t>& a, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; y++)
      for (int x = x0; x < x0 + w; x++)
        n += a[(size_t)y * 800 + x] != before[(size_t)y * 800 + x];
    return n;
  };
  std::vector<uint16_t> after;
  for (int tries = 0; tries < 50; tries++) {
    after = windowPicture(d, win.window, 800, 600);
    if (after.size() == before.size() && differs(after, 338, 4, 120, 14) > 0)
      break;
    std::this_thread::sleep_for(milliseconds(100));
  }
  EXPECT_GT(screenshot(d, dir_ / "city_road.png"), 0);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_GT(differs(after, 338, 4, 120, 14), 10) << "the treasury did not change";
  EXPECT_GT(differs(after, 250, 345, 80, 40), 100) << "no road where it was dragged";
  EXPECT_EQ(closeWithAltF4(d, win.window, pid), 0) << qzt::readText(dir_ / "status.txt");
  stop(pid);
  // (The machine may have no sound device: only the map's lines count here.)
  for (const std::string& line : qzt::readLines(dir_ / "status.txt"))
    EXPECT_EQ(line.find("ERR:Map"), std::string::npos) << line;
}

} // namespace

#endif // QZ_TEST_X11
