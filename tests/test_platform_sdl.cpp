// test_platform_sdl.cpp: the SDL2 backend on a real X server (Xvfb): the test pattern tool
// runs full screen and windowed at 640x480, 800x600 and 1024x768, and the X screen's pixels
// (Xvfb keeps its screen in a file) must show the pattern where each set-up puts it (in full
// screen whole-number pixels, centred); where a full-screen picture stands on any screen.
#include "platform/plat_backend.h"
#include "qz_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int SCREEN_W = 1280, SCREEN_H = 1024;

// Waits up to timeout_ms for the child; its exit code, or -1 when it did not end.
int waitChild(pid_t pid, int timeout_ms) {
  for (int t = 0; t <= timeout_ms; t += 20) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (r < 0)
      return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

void endChild(pid_t pid) {
  if (pid <= 0)
    return;
  kill(pid, SIGTERM);
  if (waitChild(pid, 3000) < 0) {
    kill(pid, SIGKILL);
    waitChild(pid, 3000);
  }
}

// An Xvfb server on a display number it picks itself, its screen kept in a file.
class Xvfb {
public:
  explicit Xvfb(const fs::path& fbdir) : fbdir_(fbdir) {}
  ~Xvfb() { endChild(pid_); }

  bool start() {
    int fds[2];
    if (pipe(fds) != 0)
      return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      std::string fd = std::to_string(fds[1]), screen = std::to_string(SCREEN_W) + "x" + std::to_string(SCREEN_H) + "x24";
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-fbdir", fbdir_.c_str(),
             "-nolisten", "tcp", "-br", "-noreset", (char*)nullptr);
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n')
        break;
      number += c;
    }
    close(fds[0]);
    if (number.empty())
      return false;
    display_ = ":" + number;
    return true;
  }

  const std::string& display() const { return display_; }

  // The screen as 8-bit RGB, from the XWD file Xvfb keeps; empty when it cannot be read.
  std::vector<uint8_t> screen() const {
    std::vector<uint8_t> d = qzt::readFile(fbdir_ / "Xvfb_screen0");
    if (d.size() < 100)
      return {};
    auto be32 = [&](size_t at) {
      return (uint32_t)d[at] << 24 | (uint32_t)d[at + 1] << 16 | (uint32_t)d[at + 2] << 8 | d[at + 3];
    };
    uint32_t header = be32(0), w = be32(16), h = be32(20), order = be32(28), bpp = be32(44), line = be32(48);
    uint32_t rm = be32(56), gm = be32(60), bm = be32(64), ncolours = be32(76);
    if (w != SCREEN_W || h != SCREEN_H || bpp != 32 || rm != 0xFF0000 || gm != 0xFF00 || bm != 0xFF)
      return {};
    size_t base = (size_t)header + (size_t)ncolours * 12;
    if (d.size() < base + (size_t)line * h)
      return {};
    std::vector<uint8_t> rgb((size_t)w * h * 3);
    for (uint32_t y = 0; y < h; y++)
      for (uint32_t x = 0; x < w; x++) {
        const uint8_t* p = &d[base + (size_t)y * line + (size_t)x * 4];
        uint32_t v = order == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24)
                                : ((uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
        uint8_t* o = &rgb[((size_t)y * w + x) * 3];
        o[0] = (uint8_t)(v >> 16);
        o[1] = (uint8_t)(v >> 8);
        o[2] = (uint8_t)v;
      }
    return rgb;
  }

private:
  fs::path fbdir_;
  pid_t pid_ = 0;
  std::string display_;
};

struct Probe {
  int x, y;         // on the screen
  uint8_t rgb[3];   // expected
  const char* what;
};

// The pattern tool's colours (see tests/tools/plat_pattern.cpp).
const uint8_t BARS[8][3] = {
    {255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0}, {255, 0, 255}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0},
};

// Where the pattern's pixels land for one step, as the backend shows it.
std::vector<Probe> probesFor(int w, int h, bool full, int cx, int cy) {
  int bx = cx, by = cy, bw = w, bh = h;
  if (full) { // enlarged by the largest whole number that fits, centred
    int scale = std::min(SCREEN_W / w, SCREEN_H / h);
    bw = w * scale, bh = h * scale;
    bx = (SCREEN_W - bw) / 2, by = (SCREEN_H - bh) / 2;
  }
  auto at = [&](int px, int py, const uint8_t* rgb, const char* what) {
    Probe p{bx + (int)(((int64_t)px * 2 + 1) * bw / (2 * w)), by + (int)(((int64_t)py * 2 + 1) * bh / (2 * h)),
            {rgb[0], rgb[1], rgb[2]}, what};
    return p;
  };
  static const char* const names[8] = {"white bar", "yellow bar", "cyan bar", "green bar",
                                       "magenta bar", "red bar", "blue bar", "black bar"};
  std::vector<Probe> probes;
  for (int i = 0; i < 8; i++)
    probes.push_back(at(w * (2 * i + 1) / 16, h * 3 / 8, BARS[i], names[i]));
  const uint8_t grey[3] = {128, 128, 128}, orange[3] = {255, 128, 0}, black[3] = {0, 0, 0};
  probes.push_back(at(w / 8, h * 7 / 8, grey, "grey strip"));
  probes.push_back(at(4, 4, orange, "top left mark"));
  probes.push_back(at(w - 5, h - 5, orange, "bottom right mark"));
  if (full && by > 2)
    probes.push_back(Probe{SCREEN_W / 2, by / 2, {0, 0, 0}, "border above"});
  if (full && bx > 2)
    probes.push_back(Probe{bx / 2, SCREEN_H / 2, {0, 0, 0}, "border on the left"});
  if (!full)
    probes.push_back(Probe{cx + w + 10, cy + h / 2, {black[0], black[1], black[2]}, "right of the window"});
  return probes;
}

// The probes that do not match (empty when all do).
std::string mismatches(const std::vector<uint8_t>& rgb, const std::vector<Probe>& probes) {
  if (rgb.empty())
    return "the screen file cannot be read";
  std::ostringstream out;
  for (const Probe& p : probes) {
    if (p.x < 0 || p.y < 0 || p.x >= SCREEN_W || p.y >= SCREEN_H) {
      out << p.what << " off the screen; ";
      continue;
    }
    const uint8_t* s = &rgb[((size_t)p.y * SCREEN_W + p.x) * 3];
    for (int c = 0; c < 3; c++)
      if (std::abs((int)s[c] - (int)p.rgb[c]) > 12) {
        out << p.what << " at " << p.x << "," << p.y << " is " << (int)s[0] << "," << (int)s[1] << "," << (int)s[2]
            << "; ";
        break;
      }
  }
  return out.str();
}

} // namespace

TEST(PlatSdl, PatternOnAnXServerInEveryModeAndWindowed) {
#if !QZ_HAVE_PLAT_PATTERN
  GTEST_SKIP() << "the SDL backend is not built";
#else
  qzt::ScratchDir dir("platsdl");
  Xvfb x(dir.path());
  if (!x.start()) {
    std::printf("SKIPPED: no display server\n");
    GTEST_SKIP() << "SKIPPED: no display server";
  }
  const std::vector<std::string> steps = {"640x480:full",    "800x600:window", "1024x768:full",
                                          "1024x768:window", "800x600:full",   "640x480:window"};
  const fs::path ready = dir.path() / "ready", out = dir.path() / "pattern.out";
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1); // the X and SDL libraries keep memory to the end
    std::string tool = qzt::binary("plat_pattern");
    std::vector<const char*> args = {tool.c_str(), "--ready", ready.c_str()};
    for (auto& s : steps)
      args.push_back(s.c_str());
    args.push_back(nullptr);
    execv(args[0], (char* const*)args.data());
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  for (size_t i = 0; i < steps.size(); i++) {
    SCOPED_TRACE(steps[i]);
    std::string line;
    for (int t = 0; t < 600 && line.empty(); t++) {
      line = qzt::readText(ready);
      if (line.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (line.empty()) {
      endChild(pid);
      FAIL() << "the pattern did not come up; its output:\n" << qzt::readText(out);
    }
    int index = -1, w = 0, h = 0, cx = 0, cy = 0;
    char mode[16] = {0};
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d %15s %d %d", &index, &w, &h, mode, &cx, &cy), 6) << line;
    EXPECT_EQ(index, (int)i);
    bool full = std::strcmp(mode, "full") == 0;
    std::vector<Probe> probes = probesFor(w, h, full, cx, cy);
    std::string bad;
    for (int attempt = 0; attempt < 40; attempt++) { // the server may lag a little behind
      bad = mismatches(x.screen(), probes);
      if (bad.empty())
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(bad, "");
    if (!full) { // the outer window at the desktop's centre less the game's size; then its frame
      EXPECT_EQ(cx, (SCREEN_W - w) / 2 + 4);
      EXPECT_EQ(cy, (SCREEN_H - h) / 2 + 23);
    }
    fs::remove(ready);
  }
  int code = waitChild(pid, 20000);
  if (code < 0)
    endChild(pid);
  EXPECT_EQ(code, 0) << qzt::readText(out);
#endif
}

// Full screen on screens of other sizes: the largest whole number that fits, centred; a picture
// larger than the screen shrinks into the largest centred rectangle of its shape.
TEST(PlatSdl, FullScreenPictureFitsByWholeNumbers) {
  struct Case {
    int32_t out_w, out_h, pic_w, pic_h;
    int32_t scale;
    plat_rect dst;
  };
  const Case cases[] = {
      {1024, 768, 800, 600, 1, {112, 84, 912, 684}},
      {1024, 768, 1024, 768, 1, {0, 0, 1024, 768}},
      {1280, 1024, 640, 480, 2, {0, 32, 1280, 992}},
      {1920, 1080, 640, 480, 2, {320, 60, 1600, 1020}},
      {3840, 2160, 800, 600, 3, {720, 180, 3120, 1980}},
      {800, 600, 1024, 768, 0, {0, 0, 800, 600}},
      {1366, 700, 1024, 768, 0, {216, 0, 1149, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pic_w) + "x" + std::to_string(c.pic_h) + " on " + std::to_string(c.out_w) + "x" +
                 std::to_string(c.out_h));
    plat_rect r;
    EXPECT_EQ(platFitPicture(c.out_w, c.out_h, c.pic_w, c.pic_h, &r), c.scale);
    EXPECT_EQ(r.left, c.dst.left);
    EXPECT_EQ(r.top, c.dst.top);
    EXPECT_EQ(r.right, c.dst.right);
    EXPECT_EQ(r.bottom, c.dst.bottom);
  }
}
