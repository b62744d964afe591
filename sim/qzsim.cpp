// qzsim.cpp: the headless city runner: arguments, the start of its game, the tick loop, the
// state hash and the JSON report.
#include "sim/qzsim.h"

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_display.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "engine/util.h"
#include "figures/fig.h"
#include "map/bld.h"
#include "map/map.h"
#include "map/model.h"
#include "platform/plat.h"
#include "sim/career.h"
#include "sim/city.h"
#include "sim/city_count.h"
#include "sim/city_fire.h"
#include "sim/emp.h"
#include "sim/event.h"
#include "sim/msg.h"
#include "sim/pop.h"
#include "sim/save.h"
#include "sim/scn.h"
#include "sim/sim.h"
#include "sim/store.h"
#include "sim/trade.h"
#include "view/view.h"

#include <chrono>
#include <cinttypes>
#include <cctype>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

// ============================================================================
// Arguments
// ============================================================================

static const char* const qzsim_usage =
    "usage: qzsim --data DIR (--map FILE | --blank SIZE | --load FILE) [--script FILE] [--ticks N]\n"
    "             [--write-map FILE] [--save FILE] [--dump DIR]";

// A host path made absolute against the folder the runner was started in, so that it still
// names the same file after the runner moves into the game folder.
static int qzsimAbsolute(const char* path, char* out, size_t size) {
  std::error_code ec;
  std::string full = std::filesystem::absolute(path, ec).string();
  // The extra 1 is for the ending zero, which the copy includes. On failure out is left as it was.
  if (ec || full.size() + 1 > size)
    return 0;
  std::memcpy(out, full.c_str(), full.size() + 1);
  return 1;
}

// Turns away folders, pipes and devices before anything tries to open them. A path that does not
// exist passes, so a mistyped name is reported when the game tries to read it.
int qzsimIsFile(const char* path) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  const std::filesystem::file_type type = st.type();
  return type == std::filesystem::file_type::regular || type == std::filesystem::file_type::not_found ||
         type == std::filesystem::file_type::none; // none: not known here, the reader will say why
}

// A whole decimal number in [low, high], with no blank before or after it.
static int qzsimNumber(const char* text, int64_t low, int64_t high, int64_t* out) {
  // strtoll skips leading blanks by itself, so they are refused here. Text after the number is
  // caught through end: "12x" stops at the x.
  if (!text || !*text || std::isspace(static_cast<unsigned char>(*text)))
    return 0;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // otherwise reject a good number.
  errno = 0;
  long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != 0 || v < low || v > high)
    return 0;
  *out = v;
  return 1;
}

// Options come in pairs of name and value, and a repeated option overwrites the earlier one. On
// failure error holds the reason followed by the usage text, and out may be partly filled.
int qzsimParseArgs(int argc, char** argv, qzsim_options* out, char* error, size_t error_size) {
  std::memset(out, 0, sizeof(*out));
  // 0 is a valid size class, so the cleared structure needs a different value for "not given". For
  // the paths an empty string does that job.
  out->blank_class = -1;
  auto fail = [&](const char* why, const char* what) {
    std::snprintf(error, error_size, "qzsim: %s%s\n%s", why, what ? what : "", qzsim_usage);
    return 0;
  };
  int have_data = 0;
  for (int i = 1; i < argc; i += 2) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value)
      return fail("missing value for ", arg);
    if (std::strcmp(arg, "--data") == 0) {
      if (!qzsimAbsolute(value, out->data_dir, sizeof(out->data_dir)))
        return fail("bad folder ", value);
      have_data = 1;
    } else if (std::strcmp(arg, "--map") == 0) {
      if (!qzsimAbsolute(value, out->map_file, sizeof(out->map_file)))
        return fail("bad map file name ", value);
    } else if (std::strcmp(arg, "--blank") == 0) {
      // A size class 0..5 or a side in tiles (40, 60, 80, 100, 120, 160).
      int64_t v = 0;
      if (!qzsimNumber(value, 0, 160, &v))
        return fail("bad map size ", value);
      // Small numbers are taken as classes and the rest as sides. 70 passes the range check but is
      // no listed side, so the negative result refuses it.
      out->blank_class = v < SCN_SIZE_CLASSES ? (int32_t)v : scnSizeClassOfSide((int32_t)v);
      if (out->blank_class < 0)
        return fail("no map size class has the side ", value);
    } else if (std::strcmp(arg, "--ticks") == 0) {
      if (!qzsimNumber(value, 0, INT64_MAX / 2, &out->ticks))
        return fail("bad tick count ", value);
    } else if (std::strcmp(arg, "--write-map") == 0) {
      if (!qzsimAbsolute(value, out->write_map, sizeof(out->write_map)))
        return fail("bad map file name ", value);
    } else if (std::strcmp(arg, "--script") == 0) {
      if (!qzsimAbsolute(value, out->script, sizeof(out->script)))
        return fail("bad script file name ", value);
    } else if (std::strcmp(arg, "--load") == 0) {
      if (!qzsimAbsolute(value, out->load_file, sizeof(out->load_file)))
        return fail("bad saved game name ", value);
    } else if (std::strcmp(arg, "--save") == 0) {
      if (!qzsimAbsolute(value, out->save_file, sizeof(out->save_file)))
        return fail("bad saved game name ", value);
    } else if (std::strcmp(arg, "--dump") == 0) {
      if (!qzsimAbsolute(value, out->dump_dir, sizeof(out->dump_dir)))
        return fail("bad dump folder name ", value);
    } else {
      return fail("unknown option ", arg);
    }
  }
  if (!have_data)
    return fail("--data is required", nullptr);
  // Each comparison gives 0 or 1, so the sum is the number of sources named. qzsimStart relies on
  // there being exactly one.
  if ((out->map_file[0] != 0) + (out->blank_class >= 0) + (out->load_file[0] != 0) != 1)
    return fail("give one of --map, --blank and --load", nullptr);
  const struct {
    const char* option;
    const char* path;
  } inputs[] = {{"--map", out->map_file}, {"--load", out->load_file}, {"--script", out->script}};
  // Only paths that will be read are checked; the output paths are left to the code that writes
  // them.
  for (const auto& in : inputs)
    if (in.path[0] && !qzsimIsFile(in.path)) {
      std::snprintf(error, error_size, "qzsim: %s %s is a folder, a pipe or a device, not a file", in.option, in.path);
      return 0;
    }
  return 1;
}

// ============================================================================
// The game
// ============================================================================

int qzsimStart(const qzsim_options& options) {
  // Entering the game folder comes first, which is why the arguments were made absolute. This
  // failure has its own message on stderr because it happens before the runner writes its first
  // log line; for later ones qzsimRun looks in the log.
  if (!platChdir(options.data_dir)) {
    std::fprintf(stderr, "qzsim: cannot enter the game folder %s\n", options.data_dir);
    return 0;
  }
  if (!fileTakeStartDirectory())
    return 0;
  logWrite("OK :Headless city runner.");
  sysSettingsInit();
  settings.custom_play = 2; // the runner plays custom scenarios
  // Fixed seeds, set before the generator is initialised, give each run the same start, so that
  // the state hashes of two runs can be compared.
  random_a = RANDOM_SEED_A;
  random_b = RANDOM_SEED_B;
  utilRandomInit();
  // With no display the runner keeps the scratch buffer of an 800 x 600 screen.
  gfxSetScreenSize(800, 600);
  if (!gfxAllocScreenCopyBuffer())
    return 0;
  // The game's image numbers: the index as the start-up reads it, unless the whole graphics
  // are loaded already (the screenshot program loads them before the game starts).
  if (climate_current < 0 && !gfxLoadImageIndex()) {
    logWrite("ERR:Exited QZ, Could not find main 'dat' file.");
    return 0;
  }
  if (!modelLoad()) {
    logWrite("ERR:Exited QZ, could not load model.");
    return 0;
  }
  if (options.blank_class >= 0)
    return scnStartBlankMission(options.blank_class);
  // saveReadGame reports success as 0, unlike the two mission starters, hence the comparison.
  if (options.load_file[0])
    return saveReadGame(options.load_file) == 0;
  if (!scnStartMission(options.map_file)) {
    std::error_code ec;
    // Logged after anything the mission start wrote, so this is the line qzsimLastError picks up
    // when the map is missing or not a regular file.
    if (!std::filesystem::is_regular_file(options.map_file, ec))
      logWrite("ERR:qzsim cannot open the map file", options.map_file);
    return 0;
  }
  return 1;
}

void qzsimTick() { sysTick(); }

// ============================================================================
// State hash and report
// ============================================================================

uint64_t qzsimStateHash() {
  saveStageRows();
  // 64-bit FNV-1a over the bytes of the saved blocks in table order. State outside
  // save_game_blocks does not affect the hash, while a change to the table's order or lengths
  // makes hashes incomparable with earlier ones.
  uint64_t h = 0xcbf29ce484222325ull;
  for (const save_block& b : save_game_blocks) {
    const uint8_t* p = static_cast<const uint8_t*>(b.data);
    for (size_t i = 0; i < b.length; i++) {
      h ^= p[i];
      h *= 0x100000001b3ull;
    }
  }
  return h;
}

// Fills in the state of the game only; ticks_run, seconds and slowest_tick_ms are measured by
// qzsimRun and left alone here.
void qzsimFillReport(qzsim_report* r) {
  const city_record& c = cityPlayed();
  r->tick = tick;
  r->week = week;
  r->month = month;
  r->year = year;
  r->treasury = c.treasury;
  r->population = c.population;
  r->buildings = 0;
  for (int i = 1; i < BUILDING_COUNT; i++)
    if (buildings[i].alive == BUILDING_STATE_IN_USE)
      r->buildings++;
  // Counts a figure in any state but free, whereas the building count above takes only those in
  // use.
  r->figures = 0;
  for (int i = 1; i < FIGURE_COUNT; i++)
    if (figures[i].state != FIGURE_STATE_FREE)
      r->figures++;
  r->random_a = random_a;
  r->random_b = random_b;
  r->state_hash = qzsimStateHash();
  for (int32_t& n : r->houses_by_level)
    n = 0;
  for (int32_t id = 1; id < BUILDING_COUNT; id++) {
    const building& b = buildings[id];
    // sub_type is used as an index into the 20 counters, so the range test protects the array as
    // well as picking the levels.
    if (b.alive == BUILDING_STATE_IN_USE && b.house_size != 0 && b.sub_type >= 0 && b.sub_type < 20)
      r->houses_by_level[b.sub_type] += 1;
  }
}

// Returns the number of characters really stored, without the ending zero. size must be at least
// 1, since size - 1 is used as the limit.
size_t qzsimFormatReport(const qzsim_report& r, char* out, size_t size) {
  // With no time measured the rate is 0, which avoids a division by zero and an infinity that JSON
  // cannot express.
  double rate = r.seconds > 0 ? (double)r.ticks_run / r.seconds : 0.0;
  int n = std::snprintf(out, size,
                        "{\"tick\": %d, \"week\": %d, \"month\": %d, \"year\": %d, \"treasury\": %d, "
                        "\"population\": %d, \"buildings\": %d, \"figures\": %d, \"random_a\": %" PRIu32
                        ", \"random_b\": %" PRIu32 ", \"state_hash\": \"%016" PRIx64 "\", \"ticks_run\": %" PRId64
                        ", \"seconds\": %.6f, \"ticks_per_second\": %.0f, \"slowest_tick_ms\": %.3f, "
                        "\"houses_by_level\": [",
                        r.tick, r.week, r.month, r.year, r.treasury, r.population, r.buildings, r.figures,
                        r.random_a, r.random_b, r.state_hash, r.ticks_run, r.seconds, rate, r.slowest_tick_ms);
  if (n < 0)
    return 0;
  // snprintf returns the length it wanted to write, which can exceed the buffer. A text of 300
  // characters in a buffer of 100 gives used = 99, and the loop below then adds nothing.
  size_t used = (size_t)n < size ? (size_t)n : size - 1;
  for (int32_t level = 0; level < 20 && used + 1 < size; level++) {
    int m = std::snprintf(out + used, size - used, "%s%d", level ? ", " : "", r.houses_by_level[level]);
    if (m < 0)
      return used;
    used += (size_t)m < size - used ? (size_t)m : size - used - 1;
  }
  if (used + 1 < size) {
    // qzsimRun cuts off the last two characters to insert more results, so the text has to go on
    // ending in the brace and one newline.
    int m = std::snprintf(out + used, size - used, "]}\n");
    if (m > 0)
      used += (size_t)m < size - used ? (size_t)m : size - used - 1;
  }
  return used;
}

void qzsimLastError(char* out, size_t size) {
  // Written first so that out holds a message even when the log cannot be opened or has no error
  // line.
  std::snprintf(out, size, "ERR:qzsim failed");
  char path[FILE_PATH_MAX + 16];
  std::snprintf(path, sizeof(path), "%s/status.txt", start_directory);
  FILE* f = std::fopen(path, "rb");
  if (!f)
    return;
  char line[512];
  while (std::fgets(line, sizeof(line), f)) {
    // Each match overwrites the one before, so the last error in the log is what remains. Copying
    // starts at "ERR:", which drops the time in front of it.
    line[std::strcspn(line, "\r\n")] = 0;
    // A line starts with the time of day; the first line of a run carries the date after it.
    if (const char* err = std::strstr(line, "ERR:"))
      std::snprintf(out, size, "%s", err);
  }
  std::fclose(f);
}

int qzsimRun(const qzsim_options& options) {
  char script_error[QZSIM_PATH_MAX + 256];
  // The script is read before the game starts, so a bad one ends the run early with code 2. Later
  // failures return 1 and a finished run 0.
  if (options.script[0] && !qzsimReadScript(options.script, script_error, sizeof(script_error))) {
    std::fprintf(stderr, "%s\n", script_error);
    return 2;
  }
  if (!qzsimStart(options)) {
    char line[512];
    qzsimLastError(line, sizeof(line));
    std::fprintf(stderr, "%s\n", line);
    return 1;
  }
  std::string script_results;
  if (options.script[0]) {
    // The script runs before the clock starts and before the --ticks loop, so neither ticks_run
    // nor the timings include it. Its results are collected at once, before those further ticks
    // change the city.
    if (!qzsimRunScript(script_error, sizeof(script_error))) {
      std::fprintf(stderr, "%s\n", script_error);
      return 1;
    }
    qzsimScriptResults(&script_results);
  }
  qzsim_report report = {};
  auto start = std::chrono::steady_clock::now();
  auto before = start;
  for (int64_t i = 0; i < options.ticks; i++) {
    qzsimTick();
    auto after = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(after - before).count();
    if (ms > report.slowest_tick_ms)
      report.slowest_tick_ms = ms;
    // The end of one tick is the start of the next, so one clock reading per tick is enough. With
    // 0 ticks, before still equals start, and seconds and the rate come out as 0.
    before = after;
  }
  auto end = before;
  report.ticks_run = options.ticks;
  report.seconds = std::chrono::duration<double>(end - start).count();
  // The two save functions return 0 on success, while qzsimDump returns 0 on failure. All outputs
  // are written before the report, so a failed one ends the run with nothing on stdout from here.
  if (options.write_map[0] && saveWriteMap(options.write_map) != 0) {
    char line[512];
    qzsimLastError(line, sizeof(line));
    std::fprintf(stderr, "%s\n", line);
    return 1;
  }
  if (options.save_file[0] && saveWriteGame(options.save_file) != 0) {
    char line[512];
    qzsimLastError(line, sizeof(line));
    std::fprintf(stderr, "%s\n", line);
    return 1;
  }
  if (options.dump_dir[0] && !qzsimDump(options.dump_dir, script_error, sizeof(script_error))) {
    std::fprintf(stderr, "%s\n", script_error);
    return 1;
  }
  qzsimFillReport(&report);
  char text[1024];
  size_t n = qzsimFormatReport(report, text, sizeof(text));
  // These four append to the same string as the script, which is empty when there was none. The
  // text is placed straight after the report's last array, so each piece has to bring its own
  // leading comma.
  qzsimCityResults(&script_results);
  qzsimStockResults(&script_results);
  qzsimTradeResults(&script_results);
  qzsimMilitaryResults(&script_results);
  if (n >= 2) {
    // The script's results and the stocks go inside the report's object, before its closing
    // brace.
    std::string line(text, n - 2);
    line += script_results + "}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return 0;
  }
  std::fwrite(text, 1, n, stdout);
  std::fflush(stdout);
  return 0;
}
