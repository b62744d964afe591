// fuzz.cpp: the fuzz targets' shared game folder, input files and start-up.
#include "fuzz/fuzz.h"

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/log.h"
#include "engine/sys_settings.h"
#include "engine/txt.h"
#include "map/model.h"
#include "platform/plat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

// Gives a fuzz target its own game folder of symbolic links to the kit, starts the headless game
// in it and lets inputs take the place of single files. fuzzSetUp has to run before fuzzWriteFile,
// fuzzPath and fuzzFail, which build their paths from the fuzz_dir it sets. fuzzSplit and fuzzJoin
// need no folder and undo each other.
std::vector<uint16_t> fuzz_screen;

namespace {

fs::path fuzz_dir;
long inputs_seen = 0;

fs::path kitDir() {
  if (const char* env = std::getenv("QZ_FUZZ_KITDATA"))
    return env;
  return QZ_FUZZ_KIT_DIR;
}

// Static objects of one source file are destroyed in reverse order, so cleanup, defined after
// fuzz_dir, still finds the path intact. It runs on std::exit but not on std::abort, so the folder
// outlives a fuzzFail. remove_all deletes the links, not the kit files behind them.
struct folder_cleanup {
  ~folder_cleanup() {
    std::error_code ec;
    if (!fuzz_dir.empty())
      fs::remove_all(fuzz_dir, ec);
  }
} cleanup;

// Links every file of the kit into the folder, folders made as they are.
bool linkKit(const fs::path& kit, const fs::path& into) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(kit, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // A folder is visited before its contents, so the parent of each link already exists. Links
    // need absolute targets, since a relative one would be resolved from the link's own folder.
    const fs::path to = into / fs::relative(it->path(), kit, ec);
    if (it->is_directory(ec))
      fs::create_directories(to, ec);
    else
      fs::create_symlink(fs::absolute(it->path(), ec), to, ec);
    if (ec)
      return false;
  }
  return !ec;
}

} // namespace

void fuzzSetUp(const char* target, bool images) {
  const fs::path kit = kitDir();
  std::error_code ec;
  fuzz_dir = fs::temp_directory_path(ec) / ("qz-fuzz-" + std::string(target) + "-" + std::to_string(getpid()));
  // A folder left by an earlier process with the same id must go first: create_directories returns
  // false for one that exists, which would count as a failure below.
  fs::remove_all(fuzz_dir, ec);
  if (!fs::is_directory(kit, ec) || !fs::create_directories(fuzz_dir, ec) || !linkKit(kit, fuzz_dir)) {
    std::fprintf(stderr, "fuzz: the kit's data set %s cannot be linked into %s\n", kit.c_str(), fuzz_dir.c_str());
    std::exit(2);
  }
  if (!platChdir(fuzz_dir.c_str()) || !fileTakeStartDirectory() || !platInit("headless")) {
    std::fprintf(stderr, "fuzz: cannot start in %s\n", fuzz_dir.c_str());
    std::exit(2);
  }
  sysSettingsDefaults(&settings);
  settings.difficulty = 3;
  settings.custom_play = 2;
  settings.warnings_on = 1;
  gfxSetScreenSize(FUZZ_SCREEN_W, FUZZ_SCREEN_H);
  fuzz_screen.assign((size_t)FUZZ_SCREEN_W * FUZZ_SCREEN_H, 0);
  // back_buffer points into the vector's storage, so fuzz_screen must not be resized after this.
  back_buffer = fuzz_screen.data();
  display_format = PIXEL_FORMAT_555;
  display_format_code = 0x555;
  // Loading stops at the first step that fails and failed names it; nullptr means that all went
  // well.
  const char* failed = !txtLoad("qz.eng", "qz_mm.eng")               ? "text"
                       : !gfxAllocScreenCopyBuffer()                  ? "screen copy buffer"
                       : !modelLoad()                                 ? "building model"
                       : images && sysLoadGraphics() != GFX_LOAD_OK ? "images"
                                                                      : nullptr;
  if (failed) {
    std::fprintf(stderr, "fuzz: the kit's %s cannot be loaded in %s\n", failed, fuzz_dir.c_str());
    std::exit(2);
  }
}

void fuzzWriteFile(const char* name, const uint8_t* data, size_t size) {
  const fs::path path = fuzz_dir / name;
  std::error_code ec;
  // Opening the link for writing would follow it and overwrite the kit's own file, so the link is
  // removed first.
  fs::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

std::string fuzzPath(const char* name) { return (fuzz_dir / name).string(); }

void fuzzNextInput() {
  if (++inputs_seen % 256 == 0)
    log_started = 0; // the next line starts the file afresh
}

std::vector<fuzz_part> fuzzSplit(const uint8_t* data, size_t size, int count) {
  std::vector<fuzz_part> parts;
  size_t at = 0;
  for (int i = 0; i < count; i++) {
    // With count 2, the bytes 3 0 0 0 and five more give parts of 3 and 2 bytes. Input that runs
    // out still yields count parts, the late ones empty. The parts point into data and live no
    // longer than it does.
    size_t n = size - at;
    if (i + 1 < count) {
      uint32_t length = 0;
      for (int b = 0; b < 4 && at < size; b++)
        length |= (uint32_t)data[at++] << (8 * b);
      n = size - at < length ? size - at : length;
    }
    parts.push_back({data + at, n});
    at += n;
  }
  return parts;
}

std::vector<uint8_t> fuzzJoin(const std::vector<std::vector<uint8_t>>& files) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < files.size(); i++) {
    if (i + 1 < files.size())
      for (int b = 0; b < 4; b++)
        out.push_back((uint8_t)(files[i].size() >> (8 * b)));
    out.insert(out.end(), files[i].begin(), files[i].end());
  }
  return out;
}

void fuzzFail(const char* what) {
  std::string last;
  std::ifstream log(fuzz_dir / "status.txt");
  for (std::string line; std::getline(log, line);)
    if (line.find("ERR:") != std::string::npos)
      last = line;
  std::fprintf(stderr, "fuzz: %s\nfuzz: last error line: %s\n", what, last.c_str());
  std::abort();
}
