// kit_videos.cpp: the videos under "smk\": the logo, introduction and credits of the start, the
// three victory videos and every video a message topic names, each a short animation of flat
// shapes drawn here (run-length friendly) over a simple tune, in the player's file layout.
#include "datakit/kit.h"
#include "datakit/kit_bytes.h"
#include "datakit/kit_text.h"
#include "platform/plat_video.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

constexpr uint32_t KIT_VIDEO_AUDIO_RATE = 11025;
constexpr double KIT_VIDEO_PI = 3.14159265358979323846;

enum kit_video_scene {
  KIT_SCENE_LOGO,    // a golden ring and bars gathering on crimson
  KIT_SCENE_INTRO,   // the sun rising over hills and a temple
  KIT_SCENE_CREDITS, // lines of light rising over deep blue
  KIT_SCENE_BALCONY, // a figure on a balcony, banners waving
  KIT_SCENE_SENATE,  // the senate's front under a moving sun
  KIT_SCENE_TRIUMPH, // a laurel wreath and bursts of light at night
  KIT_SCENE_MESSAGE, // a rider crossing the sand (the message videos)
};

struct kit_video_file {
  const char* name;
  kit_video_scene scene;
  uint16_t width, height;
  uint32_t frames;
  uint32_t frame_ms;
  uint16_t bits_per_pixel; // 8 paletted or 16
  int tune_root;           // semitones above 220 Hz
};

// The videos the program names; the message topics' videos are added from the text tables.
static const kit_video_file kit_video_files[] = {
    {"smk\\logo.smk", KIT_SCENE_LOGO, 500, 292, 20, 100, 8, 0},
    {"smk\\intro.smk", KIT_SCENE_INTRO, 500, 292, 30, 100, 8, 3},
    {"smk\\credits.smk", KIT_SCENE_CREDITS, 640, 480, 30, 100, 16, 5},
    {"smk\\victory_balcony.smk", KIT_SCENE_BALCONY, 400, 292, 25, 100, 8, 7},
    {"smk\\victory_senate.smk", KIT_SCENE_SENATE, 400, 292, 25, 100, 8, 9},
    {"smk\\win_game.smk", KIT_SCENE_TRIUMPH, 400, 292, 30, 100, 16, 12},
};
constexpr uint16_t KIT_MESSAGE_VIDEO_SIZE = 200; // the message window's video box
constexpr uint32_t KIT_MESSAGE_VIDEO_FRAMES = 20;

// ============================================================================
// Drawing
// ============================================================================

// One frame being drawn, in 5-5-5 pixels.
struct kit_canvas {
  int w = 0, h = 0;
  std::vector<uint16_t> px;
};

static uint16_t kitRgb(int r, int g, int b) { return (uint16_t)((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)); }

static void kitRect(kit_canvas* c, int x0, int y0, int x1, int y1, uint16_t colour) {
  x0 = std::clamp(x0, 0, c->w), y0 = std::max(y0, 0), x1 = std::min(x1, c->w), y1 = std::min(y1, c->h);
  for (int y = y0; y < y1; y++)
    std::fill(c->px.begin() + y * c->w + x0, c->px.begin() + y * c->w + std::max(x0, x1), colour);
}

// The ring between radii r0 and r1 (r0 0: a disc).
static void kitRing(kit_canvas* c, int cx, int cy, int r0, int r1, uint16_t colour) {
  for (int y = std::max(cy - r1, 0); y <= std::min(cy + r1, c->h - 1); y++)
    for (int x = std::max(cx - r1, 0); x <= std::min(cx + r1, c->w - 1); x++) {
      const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d <= r1 * r1 && d >= r0 * r0)
        c->px[y * c->w + x] = colour;
    }
}

// A band from y0 to y1 in steps flat stripes from one colour to the other.
static void kitBands(kit_canvas* c, int y0, int y1, int r0, int g0, int b0, int r1, int g1, int b1, int steps) {
  for (int s = 0; s < steps; s++) {
    const int r = r0 + (r1 - r0) * s / std::max(steps - 1, 1), g = g0 + (g1 - g0) * s / std::max(steps - 1, 1),
              b = b0 + (b1 - b0) * s / std::max(steps - 1, 1);
    kitRect(c, 0, y0 + (y1 - y0) * s / steps, c->w, y0 + (y1 - y0) * (s + 1) / steps, kitRgb(r, g, b));
  }
}

// A triangle with its apex at (cx, top) widening to half_width at the base row.
static void kitGable(kit_canvas* c, int cx, int top, int base, int half_width, uint16_t colour) {
  for (int y = top; y < base; y++) {
    const int hw = half_width * (y - top + 1) / std::max(base - top, 1);
    kitRect(c, cx - hw, y, cx + hw, y + 1, colour);
  }
}

// A row of columns on steps: the temple and the senate.
static void kitColonnade(kit_canvas* c, int x0, int x1, int top, int base, int count, uint16_t stone, uint16_t shade) {
  kitRect(c, x0 - 8, base, x1 + 8, base + 6, shade);
  kitRect(c, x0 - 16, base + 6, x1 + 16, base + 12, stone);
  kitRect(c, x0 - 4, top - 8, x1 + 4, top, stone);
  const int step = (x1 - x0) / std::max(count, 1);
  for (int i = 0; i < count; i++) {
    const int x = x0 + i * step + step / 4;
    kitRect(c, x, top, x + step / 2, base, stone);
    kitRect(c, x + step / 2 - 3, top, x + step / 2, base, shade);
  }
}

// Frame f of n of the scene (t runs from 0 to 1 over the video).
static void kitDrawScene(kit_canvas* c, kit_video_scene scene, uint32_t f, uint32_t n) {
  const double t = n > 1 ? (double)f / (n - 1) : 0.0;
  const int w = c->w, h = c->h, cx = w / 2, cy = h / 2;
  const uint16_t gold = kitRgb(232, 184, 64), stone = kitRgb(224, 216, 196), shade = kitRgb(150, 140, 120);
  switch (scene) {
  case KIT_SCENE_LOGO: {
    kitRect(c, 0, 0, w, h, kitRgb(96, 16, 24));
    const int grow = (int)(std::min(1.0, t * 2) * (h / 3));
    kitRing(c, cx, cy, std::max(grow - 14, 0), grow, gold);
    kitRing(c, cx, cy, 0, grow / 3 + (int)(6 * std::sin(t * 4 * KIT_VIDEO_PI)), kitRgb(250, 220, 120));
    const int bar = (int)(t * (w / 2 - 40));
    kitRect(c, 0, cy + h / 3 + 12, bar, cy + h / 3 + 20, gold);
    kitRect(c, w - bar, cy - h / 3 - 20, w, cy - h / 3 - 12, gold);
    break;
  }
  case KIT_SCENE_INTRO:
    kitBands(c, 0, h * 2 / 3, 40, 60, 140, 240, 160, 90, 8);
    kitRing(c, w / 3, h * 2 / 3 - (int)(t * h / 2), 0, 30, kitRgb(255, 230, 120));
    kitRect(c, 0, h * 2 / 3, w, h, kitRgb(70, 120, 50));
    kitRing(c, w / 5, h, 0, h / 3, kitRgb(60, 100, 40));
    kitRing(c, w / 2, h + 40, 0, h / 3, kitRgb(80, 130, 60));
    kitColonnade(c, w * 3 / 5, w * 3 / 5 + 140, h / 2 - (int)(t * 20), h * 2 / 3 - 12, 5, stone, shade);
    kitGable(c, w * 3 / 5 + 70, h / 2 - 40 - (int)(t * 20), h / 2 - 8 - (int)(t * 20), 84, stone);
    break;
  case KIT_SCENE_CREDITS: {
    kitBands(c, 0, h, 10, 16, 60, 20, 30, 90, 6);
    const int spacing = 48, rise = (int)(t * spacing * 6);
    for (int i = 0; i < 16; i++) {
      const int y = h + 20 + i * spacing - rise - spacing * 6;
      const int half = 60 + (i * 37) % 140;
      kitRect(c, cx - half, y, cx + half, y + (i % 3 == 0 ? 14 : 8), i % 3 == 0 ? gold : kitRgb(200, 200, 220));
    }
    break;
  }
  case KIT_SCENE_BALCONY: {
    kitBands(c, 0, h, 90, 140, 220, 200, 220, 240, 6);
    kitRect(c, 0, h * 3 / 4, w, h, stone);
    for (int x = 10; x < w; x += 30)
      kitRect(c, x, h * 3 / 4 - 36, x + 10, h * 3 / 4, shade);
    kitRect(c, 0, h * 3 / 4 - 44, w, h * 3 / 4 - 36, stone);
    const int arms = (int)(20 * std::sin(t * 6 * KIT_VIDEO_PI));
    kitRect(c, cx - 18, h * 3 / 4 - 110, cx + 18, h * 3 / 4 - 44, kitRgb(180, 30, 40));
    kitRing(c, cx, h * 3 / 4 - 126, 0, 16, kitRgb(220, 170, 130));
    kitRect(c, cx - 40, h * 3 / 4 - 110 - arms, cx - 18, h * 3 / 4 - 100 - arms, kitRgb(220, 170, 130));
    kitRect(c, cx + 18, h * 3 / 4 - 110 - arms, cx + 40, h * 3 / 4 - 100 - arms, kitRgb(220, 170, 130));
    for (int i = 0; i < 4; i++) {
      const int x = 30 + i * (w - 80) / 3, wave = (int)(10 * std::sin(t * 8 * KIT_VIDEO_PI + i));
      kitRect(c, x, 20, x + 24, 90 + wave, kitRgb(160, 20, 30));
      kitRect(c, x, 20, x + 24, 28, gold);
    }
    break;
  }
  case KIT_SCENE_SENATE:
    kitBands(c, 0, h, 60, 90, 170, 230, 200, 150, 7);
    kitRing(c, (int)(t * w), 50, 0, 24, kitRgb(255, 235, 140));
    kitColonnade(c, w / 4, w * 3 / 4, h / 2, h - 30, 6, stone, shade);
    kitGable(c, cx, h / 2 - 60, h / 2 - 8, w / 4 + 10, stone);
    kitRect(c, 0, h - 18, w, h, kitRgb(120, 110, 90));
    break;
  case KIT_SCENE_TRIUMPH: {
    kitRect(c, 0, 0, w, h, kitRgb(12, 14, 40));
    kitRing(c, cx, cy, 70, 86, kitRgb(60, 150, 60));
    kitRing(c, cx, cy, 0, 20, gold);
    for (uint32_t b = 0; b < 6; b++) {
      const double start = b / 6.0, age = t - start;
      if (age < 0 || age > 0.4)
        continue;
      const int bx = (int)((b * 97 + 40) % (uint32_t)(w - 80)) + 40, by = (int)((b * 53 + 30) % (uint32_t)(h / 2)) + 20;
      const int r = (int)(age * 150);
      kitRing(c, bx, by, std::max(r - 5, 0), r, b % 2 ? gold : kitRgb(230, 80, 80));
    }
    break;
  }
  case KIT_SCENE_MESSAGE:
    kitBands(c, 0, h / 2, 120, 170, 230, 230, 220, 200, 4);
    kitRect(c, 0, h / 2, w, h, kitRgb(210, 180, 120));
    {
      const int x = (int)(t * (w + 60)) - 30;
      kitRect(c, x - 24, h / 2 + 10, x + 24, h / 2 + 30, kitRgb(110, 70, 40));
      kitRect(c, x - 6, h / 2 - 20, x + 6, h / 2 + 10, kitRgb(180, 30, 40));
      kitRing(c, x, h / 2 - 28, 0, 8, kitRgb(220, 170, 130));
    }
    break;
  }
}

// ============================================================================
// Encoding
// ============================================================================

static void kitRunStart(kit_bytes* out, uint8_t kind, size_t n) {
  if (n <= PLAT_VIDEO_RUN_COUNT) {
    kitPut8(out, kind | (uint32_t)n);
  } else {
    kitPut8(out, kind);
    kitPut16(out, (uint32_t)n);
  }
}

static void kitPixel(kit_bytes* out, uint16_t p, int bytes) {
  if (bytes == 1)
    kitPut8(out, p);
  else
    kitPut16(out, p);
}

// The runs of a picture of pixel values (palette indices or 5-5-5): three equal pixels or more
// make a fill run, anything else goes into literal runs.
static void kitVideoRuns(const std::vector<uint16_t>& px, int bytes, kit_bytes* out) {
  const size_t total = px.size(), longest = 65535;
  size_t i = 0;
  while (i < total) {
    size_t r = 1;
    while (i + r < total && r < longest && px[i + r] == px[i])
      r++;
    if (r >= 3) {
      kitRunStart(out, PLAT_VIDEO_RUN_FILL, r);
      kitPixel(out, px[i], bytes);
      i += r;
      continue;
    }
    size_t j = i;
    while (j < total && j - i < longest && !(j + 2 < total && px[j] == px[j + 1] && px[j] == px[j + 2]))
      j++;
    kitRunStart(out, 0, j - i);
    for (size_t k = i; k < j; k++)
      kitPixel(out, px[k], bytes);
    i = j;
  }
}

// The tune's sample i: a four-note figure, a note every half second, each faded in and out.
static uint8_t kitVideoTune(uint32_t i, int root) {
  static const int figure[4] = {0, 4, 7, 4};
  const double t = (double)i / KIT_VIDEO_AUDIO_RATE, note = 0.5;
  const int k = (int)(t / note);
  const double dt = t - k * note;
  const double hz = 220.0 * std::pow(2.0, (root + figure[k % 4]) / 12.0);
  const double env = std::min({1.0, dt / 0.03, (note - dt) / 0.03});
  return (uint8_t)std::lround(128 + 127 * 0.3 * env * std::sin(2 * KIT_VIDEO_PI * hz * dt));
}

// The whole file of one video.
static bool kitBuildVideo(const kit_video_file& v, kit_bytes* out, std::string* error) {
  const int bytes = v.bits_per_pixel / 8;
  std::map<uint16_t, uint16_t> index_of; // 5-5-5 colour -> palette index, in order of use
  std::vector<uint16_t> palette;
  kit_bytes frames;
  kit_canvas c;
  c.w = v.width;
  c.h = v.height;
  c.px.assign((size_t)c.w * c.h, 0);
  const uint64_t samples_per_ms = KIT_VIDEO_AUDIO_RATE;
  for (uint32_t f = 0; f < v.frames; f++) {
    kitDrawScene(&c, v.scene, f, v.frames);
    std::vector<uint16_t> values = c.px;
    if (bytes == 1) {
      for (uint16_t& p : values) {
        auto it = index_of.find(p);
        if (it == index_of.end()) {
          if (palette.size() == 256) {
            *error = std::string(v.name) + ": more than 256 colours";
            return false;
          }
          it = index_of.emplace(p, (uint16_t)palette.size()).first;
          palette.push_back(p);
        }
        p = it->second;
      }
    }
    kit_bytes picture;
    kitVideoRuns(values, bytes, &picture);
    const uint32_t first = (uint32_t)(f * v.frame_ms * samples_per_ms / 1000);
    const uint32_t last = (uint32_t)((f + 1) * v.frame_ms * samples_per_ms / 1000);
    kitPut32(&frames, (uint32_t)kitSize(&picture));
    kitPut32(&frames, last - first);
    kitPutBytes(&frames, picture.data.data(), kitSize(&picture));
    for (uint32_t i = first; i < last; i++)
      kitPut8(&frames, kitVideoTune(i, v.tune_root));
  }
  kitPutBytes(out, PLAT_VIDEO_MAGIC, 4);
  kitPut16(out, PLAT_VIDEO_VERSION);
  kitPut16(out, v.bits_per_pixel);
  kitPut16(out, v.width);
  kitPut16(out, v.height);
  kitPut32(out, v.frames);
  kitPut32(out, v.frame_ms);
  kitPut32(out, KIT_VIDEO_AUDIO_RATE);
  kitPut16(out, 1); // mono
  kitPut16(out, 8);
  kitPut32(out, 0);
  if (bytes == 1) {
    palette.resize(256, 0);
    for (uint16_t p : palette) {
      const int r = p >> 10 & 31, g = p >> 5 & 31, b = p & 31;
      kitPut8(out, (uint32_t)(r << 3 | r >> 2));
      kitPut8(out, (uint32_t)(g << 3 | g >> 2));
      kitPut8(out, (uint32_t)(b << 3 | b >> 2));
    }
  }
  kitPutBytes(out, frames.data.data(), kitSize(&frames));
  if (kitSize(out) > PLAT_VIDEO_MAX_FILE_BYTES) {
    *error = std::string(v.name) + ": too large";
    return false;
  }
  return true;
}

// ============================================================================
// The writer
// ============================================================================

static bool kitWriteVideo(const std::filesystem::path& outdir, const kit_video_file& v) {
  std::string error;
  kit_bytes bytes;
  if (!kitBuildVideo(v, &bytes, &error)) {
    std::fprintf(stderr, "qzkit: %s\n", error.c_str());
    return false;
  }
  std::string path = v.name;
  std::replace(path.begin(), path.end(), '\\', '/');
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && !kitMakeFolder(outdir, path.substr(0, slash).c_str()))
    return false;
  return kitWriteFile(outdir, path.c_str(), bytes.data.data(), kitSize(&bytes)) != 0;
}

int kitWriteVideos(const std::filesystem::path& outdir) {
  for (const kit_video_file& v : kit_video_files)
    if (!kitWriteVideo(outdir, v))
      return 0;
  const kit_text_tables* tables = kitTextTables();
  if (!tables)
    return 0;
  std::set<std::string> names;
  for (const kit_text_table* table : {&tables->en, &tables->zh})
    for (const auto& [number, topic] : table->topics)
      if (!topic.video.empty())
        names.insert(topic.video);
  for (const std::string& name : names) {
    const kit_video_file v = {name.c_str(), KIT_SCENE_MESSAGE, KIT_MESSAGE_VIDEO_SIZE, KIT_MESSAGE_VIDEO_SIZE,
                              KIT_MESSAGE_VIDEO_FRAMES, 100, 8, 2};
    if (!kitWriteVideo(outdir, v))
      return 0;
  }
  return 1;
}
