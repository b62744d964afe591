// bench_data.cpp: the copies of the kit's data set the benchmarks run in.
#include "bench/bench.h"

#include "engine/file.h"
#include "engine/gfx.h"
#include "engine/gfx_image.h"
#include "engine/sys.h"
#include "platform/plat.h"
#include "sim/qzsim.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders made, removed when the program ends.
struct data_copies {
  std::vector<fs::path> folders;
  ~data_copies() {
    // The non-throwing overload matters here: an exception leaving a destructor at program exit
    // would end the process.
    std::error_code ec;
    for (const fs::path& f : folders)
      fs::remove_all(f, ec);
  }
} copies;

// The data kit's set beside the build (build/kitdata, the benchmark being build/bench/qz_bench),
// or the one QZ_KITDATA names.
fs::path kitData() {
  if (const char* env = std::getenv("QZ_KITDATA"))
    return env;
  std::error_code ec;
  // From build/bench/qz_bench the two parent steps give build. If the link can't be read, the path
  // is the relative "kitdata".
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "kitdata";
}

} // namespace

fs::path benchDataCopy(const char* name) {
  // The process id keeps simultaneous runs apart; a second call with the same name in one process
  // deletes and remakes the first copy.
  const fs::path dir = fs::temp_directory_path() / ("qz-bench-" + std::string(name) + "-" + std::to_string(getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  // Recorded before copying, so a copy that fails halfway is removed at exit too.
  copies.folders.push_back(dir);
  fs::copy(kitData(), dir, fs::copy_options::recursive, ec);
  return ec ? fs::path() : dir;
}

bool benchLoadImages(const char* name, std::vector<uint16_t>& screen, int w, int h, fs::path* dir) {
  *dir = benchDataCopy(name);
  // The directory change must come first, since the start directory is taken from the working one.
  if (dir->empty() || !platChdir(dir->string().c_str()) || !fileTakeStartDirectory())
    return false;
  gfxSetScreenSize(w, h);
  // Only the pointer is kept, so screen needs room for w * h pixels and must not be resized or
  // destroyed while drawing goes on.
  back_buffer = screen.data();
  display_format = PIXEL_FORMAT_555;
  display_format_code = 0x555;
  return sysLoadGraphics() == GFX_LOAD_OK;
}

#ifdef QZ_HAVE_CITY160
std::string benchStartDevelopedCity() {
  const fs::path dir = benchDataCopy("city160");
  if (dir.empty())
    return "cannot copy the kit's data set";
  static qzsim_options options{};
  options = qzsim_options{};
  std::snprintf(options.data_dir, sizeof(options.data_dir), "%s", dir.c_str());
  std::snprintf(options.map_file, sizeof(options.map_file), "%s", (dir / "coast160.map").c_str());
  std::snprintf(options.script, sizeof(options.script), "%s/city160.txt", QZ_BIN_DIR);
  // No blank map is asked for, as map_file names the map.
  options.blank_class = -1;
  char error[QZSIM_PATH_MAX + 256];
  if (!platInit("headless"))
    return "the headless backend did not start";
  if (!qzsimReadScript(options.script, error, sizeof(error)))
    return error;
  // Unlike the script calls, this one takes no error buffer, so the reason is fetched separately.
  if (!qzsimStart(options)) {
    qzsimLastError(error, sizeof(error));
    return error;
  }
  if (!qzsimRunScript(error, sizeof(error)))
    return error;
  return "";
}
#endif
