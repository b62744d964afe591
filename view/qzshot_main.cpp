// qzshot_main.cpp: qzshot, the city view's headless screenshot program: starts a game as the
// city runner does (a map, a script of constructions, ticks), then draws city frames with the
// kit's images and writes one picture per orientation.
//
//   qzshot --data DIR (--map FILE | --blank SIZE) [--script FILE] [--ticks N] [--out DIR]
//          [--size 640|800|1024] [--centre X Y] [--frames N] [--expanded] [--dump DIR]
//          [--zoom X Y W H] [--overlay NAME] [--orientation 0|2|4|6] [--climate NAME]
//
// The pictures are OUT/view_o0.png, view_o2.png, view_o4.png and view_o6.png (OUT defaults to
// the folder qzshot was started in). --centre puts the map tile (X, Y) in the middle of the view
// (the map's middle by default); --frames draws that many frames 70 ms apart before each picture,
// so that water and buildings show a later step of their animations. --dump writes the state
// blocks after the ticks as the city runner does; --zoom also writes that part of each picture
// three times enlarged as view_oN_zoom.png. --overlay draws the city in the overlay of that name as
// the overlay menu lists it ("water", "tax income"; case, spaces, '_' and '-' do not count).
// --orientation writes only the picture of that orientation; --climate draws the city with the
// images of that climate (central, northern or desert, or 0..2) instead of the scenario's own.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "map/map.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "sim/qzsim.h"
#include "sim/scn.h"
#include "ui/side.h"
#include "ui/ui_window.h"
#include "view/anim.h"
#include "view/ovl.h"
#include "view/view.h"

namespace {

struct shot_options {
  std::string out_dir;
  int32_t width = 1024;
  int32_t centre_x = -1, centre_y = -1;
  int32_t frames = 1;
  bool expanded = false;
  int32_t overlay = OVERLAY_NONE;
  int32_t zoom_x = -1, zoom_y = 0, zoom_w = 0, zoom_h = 0; // a part of the picture written 3x
  int32_t orientation = -1; // the one orientation written; -1 all four
  int32_t climate = -1;     // the climate whose images draw the city; -1 the scenario's
};

// A climate by its name or number.
int32_t climateByName(const char* text) {
  static const char* const names[3] = {"central", "northern", "desert"};
  for (int32_t i = 0; i < 3; i++)
    if (std::strcmp(text, names[i]) == 0 || (text[0] == '0' + i && text[1] == 0))
      return i;
  return -1;
}

int usage(const char* why) {
  std::fprintf(stderr,
               "qzshot: %s\nusage: qzshot --data DIR (--map FILE | --blank SIZE) [--script FILE] [--ticks N] "
               "[--out DIR] [--size 640|800|1024] [--centre X Y] [--frames N] [--expanded] [--zoom X Y W H] "
               "[--overlay NAME] [--orientation 0|2|4|6] [--climate central|northern|desert]\n",
               why);
  return 2;
}

// A whole decimal number in [low, high], with no blank before or after it.
int whole(const char* text, int32_t low, int32_t high, int32_t* out) {
  if (std::isspace(static_cast<unsigned char>(*text)))
    return 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end || end == text || v < low || v > high)
    return 0;
  *out = static_cast<int32_t>(v);
  return 1;
}

// Takes qzshot's own arguments out of argv; the rest are the city runner's.
int takeShotArgs(int argc, char** argv, shot_options* shot, std::vector<char*>* rest, const char** error) {
  rest->push_back(argv[0]);
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    auto need = [&](int n) { return i + n < argc; };
    if (a == "--out") {
      if (!need(1))
        return *error = "--out takes a folder", 0;
      shot->out_dir = argv[++i];
    } else if (a == "--size") {
      if (!need(1) || !whole(argv[i + 1], 640, 1024, &shot->width) ||
          (shot->width != 640 && shot->width != 800 && shot->width != 1024))
        return *error = "--size takes 640, 800 or 1024", 0;
      i++;
    } else if (a == "--centre") {
      if (!need(2) || !whole(argv[i + 1], 0, MAP_SIZE_MAX - 1, &shot->centre_x) ||
          !whole(argv[i + 2], 0, MAP_SIZE_MAX - 1, &shot->centre_y))
        return *error = "--centre takes a map tile X Y", 0;
      i += 2;
    } else if (a == "--frames") {
      if (!need(1) || !whole(argv[i + 1], 1, 1000, &shot->frames))
        return *error = "--frames takes 1..1000", 0;
      i++;
    } else if (a == "--zoom") {
      if (!need(4) || !whole(argv[i + 1], 0, 1023, &shot->zoom_x) || !whole(argv[i + 2], 0, 767, &shot->zoom_y) ||
          !whole(argv[i + 3], 1, 1024, &shot->zoom_w) || !whole(argv[i + 4], 1, 768, &shot->zoom_h))
        return *error = "--zoom takes X Y W H", 0;
      i += 4;
    } else if (a == "--overlay") {
      if (!need(1) || (shot->overlay = ovlFindByName(argv[i + 1])) < 0)
        return *error = "--overlay takes an overlay's name as the overlay menu lists it (water, religion, fire, "
                        "damage, crime, native lands, problems, entertainment, theatres, amphitheatres, colosseum, "
                        "hippodrome, education, schools, libraries, academies, barbers, baths, doctors, hospitals, "
                        "tax income, food stocks, desirability, service reach, no overlay)",
               0;
      i++;
    } else if (a == "--orientation") {
      if (!need(1) || !whole(argv[i + 1], 0, 6, &shot->orientation) || shot->orientation % 2 != 0)
        return *error = "--orientation takes 0, 2, 4 or 6", 0;
      i++;
    } else if (a == "--climate") {
      if (!need(1) || (shot->climate = climateByName(argv[i + 1])) < 0)
        return *error = "--climate takes central, northern or desert (or 0, 1, 2)", 0;
      i++;
    } else if (a == "--expanded") {
      shot->expanded = true;
    } else {
      rest->push_back(argv[i]);
    }
  }
  return 1;
}

// The part (x, y, w, h) of the picture, each pixel three times as wide and high.
int writeZoom(const std::string& path, const std::vector<uint16_t>& pixels, int32_t width, int32_t height,
              const shot_options& shot) {
  const int32_t w = std::min(shot.zoom_w, width - shot.zoom_x), h = std::min(shot.zoom_h, height - shot.zoom_y);
  if (w <= 0 || h <= 0)
    return 0;
  std::vector<uint16_t> big(static_cast<size_t>(w) * 3 * h * 3);
  for (int32_t y = 0; y < 3 * h; y++)
    for (int32_t x = 0; x < 3 * w; x++)
      big[static_cast<size_t>(y) * 3 * w + x] = pixels[static_cast<size_t>(shot.zoom_y + y / 3) * width + shot.zoom_x + x / 3];
  return platWritePng(path.c_str(), big.data(), 3 * w, 3 * h, 3 * w * 2, 0x555);
}

// One frame as the game draws it: the timers, then the city at the camera.
void drawFrame() {
  now_ms += 70;
  animTimersUpdate();
  viewDrawCityAtCamera();
}

} // namespace

int main(int argc, char** argv) {
  static shot_options shot;
  static qzsim_options options;
  std::vector<char*> rest;
  const char* why = "";
  if (!takeShotArgs(argc, argv, &shot, &rest, &why))
    return usage(why);
  char error[QZSIM_PATH_MAX + 256];
  if (!qzsimParseArgs(static_cast<int>(rest.size()), rest.data(), &options, error, sizeof(error)))
    return usage(error);
  std::error_code ec;
  const std::filesystem::path out_dir =
      std::filesystem::absolute(shot.out_dir.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(shot.out_dir), ec);
  if (options.script[0] && !qzsimReadScript(options.script, error, sizeof(error))) {
    std::fprintf(stderr, "%s\n", error);
    return 2;
  }
  if (!platInit("headless")) {
    std::fprintf(stderr, "qzshot: the headless backend could not start\n");
    return 1;
  }
  // The images first, as at start-up (their loading reads the view state file too).
  const int32_t height = shot.width == 640 ? 480 : shot.width == 800 ? 600 : 768;
  std::vector<uint16_t> pixels(static_cast<size_t>(shot.width) * height, 0);
  if (!platChdir(options.data_dir) || !fileTakeStartDirectory()) {
    std::fprintf(stderr, "qzshot: cannot enter the game folder %s\n", options.data_dir);
    return 1;
  }
  gfxSetScreenSize(shot.width, height);
  back_buffer = pixels.data();
  display_format = PIXEL_FORMAT_555;
  display_format_code = 0x555;
  if (sysLoadGraphics() != GFX_LOAD_OK) {
    std::fprintf(stderr, "qzshot: the images of %s could not be loaded\n", options.data_dir);
    return 1;
  }
  if (!qzsimStart(options)) {
    qzsimLastError(error, sizeof(error));
    std::fprintf(stderr, "%s\n", error);
    return 1;
  }
  if (options.script[0] && !qzsimRunScript(error, sizeof(error))) {
    std::fprintf(stderr, "%s\n", error);
    return 1;
  }
  for (int64_t i = 0; i < options.ticks; i++)
    qzsimTick();
  if (options.dump_dir[0] && !qzsimDump(options.dump_dir, error, sizeof(error))) {
    std::fprintf(stderr, "%s\n", error);
    return 1;
  }
  const int32_t climate = shot.climate >= 0 ? shot.climate : scenario_active.climate;
  if (gfxLoadClimate(climate) != 0) {
    std::fprintf(stderr, "qzshot: the images of climate %d could not be loaded from %s\n", (int)climate,
                 options.data_dir);
    return 1;
  }
  gfxSetScreenSize(shot.width, height);
  back_buffer = pixels.data();
  sidebar_collapsed = shot.expanded ? 0 : 1;
  if (shot.expanded)
    viewLayoutSidebarExpanded();
  else
    viewLayoutSidebarCollapsed();
  map_style = shot.overlay;
  map_style_previous = OVERLAY_NONE;
  const int32_t cx = shot.centre_x >= 0 ? shot.centre_x : map_view.map_width / 2;
  const int32_t cy = shot.centre_y >= 0 ? shot.centre_y : map_view.map_height / 2;
  int failures = 0;
  for (int turn = 0; turn < 4; turn++) {
    viewCentreOn(mapOffset(cx, cy));
    if (shot.orientation >= 0 && view_orientation != shot.orientation) {
      button_param1 = 0;
      sideRotateView();
      continue;
    }
    for (int32_t f = 0; f < shot.frames; f++)
      drawFrame();
    const std::string path = (out_dir / ("view_o" + std::to_string(view_orientation) + ".png")).string();
    if (platWritePng(path.c_str(), pixels.data(), shot.width, height, shot.width * 2, 0x555) != 1) {
      std::fprintf(stderr, "qzshot: cannot write %s\n", path.c_str());
      failures++;
    } else {
      std::printf("%s\n", path.c_str());
    }
    if (shot.zoom_x >= 0) {
      const std::string zoom = (out_dir / ("view_o" + std::to_string(view_orientation) + "_zoom.png")).string();
      if (writeZoom(zoom, pixels, shot.width, height, shot) != 1)
        failures++;
    }
    button_param1 = 0; // the rotation button: orientation + 2
    sideRotateView();
  }
  back_buffer = nullptr;
  platShutdown();
  return failures ? 1 : 0;
}
