// save_fixture.h: saved games for the tests: the rows of a written file, games saved to and
// loaded from memory, and the runner's script cities started in the test's process.
#pragma once

#include "sim/qzsim.h"
#include "sim/save.h"
#include "sim_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace savet {

using bytes = std::vector<uint8_t>;

// The sanitizer builds run the long sweeps from fewer starting points.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized_build = true;
#else
constexpr bool sanitized_build = false;
#endif

// The values a sweep sets an element of width bytes to: its lowest, -1 and its highest (a
// byte: the ends of its signed and unsigned readings). The sanitizer builds leave out -1.
inline std::vector<int64_t> sweepLimits(int width) {
  if (width == 1)
    return {0x80, 0xff, 0x7f};
  if (width == 2)
    return sanitized_build ? std::vector<int64_t>{INT16_MIN, INT16_MAX} : std::vector<int64_t>{INT16_MIN, -1, INT16_MAX};
  return sanitized_build ? std::vector<int64_t>{INT32_MIN, INT32_MAX} : std::vector<int64_t>{INT32_MIN, -1, INT32_MAX};
}

// The ticks a sweep runs after each load: a whole week from any tick of it.
constexpr int sweep_ticks = 50;

inline uint32_t word32(const bytes& b, size_t at) {
  return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

inline int rowNamed(const char* name) {
  for (int r = 0; r < SAVE_GAME_BLOCKS; r++)
    if (std::strcmp(save_game_blocks[r].name, name) == 0)
      return r;
  return -1;
}

// Where each row starts in a written file (the packed rows by their length words), and the end.
inline std::vector<size_t> rowStarts(const bytes& file) {
  std::vector<size_t> at;
  size_t p = 0;
  for (const save_block& b : save_game_blocks) {
    at.push_back(p);
    if (!b.compressed) {
      p += b.length;
    } else {
      uint32_t w = word32(file, p);
      p += 4 + (w == SAVE_RAW_MARKER ? b.length : w);
    }
  }
  at.push_back(p);
  return at;
}

// The running game as a saved game in memory (empty when it cannot be written).
inline bytes saveToMemory() {
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (!saveWriteGameToMemory(&data, &size))
    return {};
  return bytes(data, data + size);
}

// 1 when the saved game in memory was loaded, 0 when it was refused.
inline int loadFromMemory(const bytes& b) { return saveLoadGameFromMemory(b.data(), b.size(), 0, "test.sav"); }

// Starts a blank map of the size class in the game folder and runs the script on it through
// the runner's own calls.
inline bool startScriptCity(simt::GameFolder& folder, const std::string& script, int blank_class) {
  qzt::writeText(folder / "city.txt", script);
  static qzsim_options options;
  options = qzsim_options{};
  std::snprintf(options.data_dir, sizeof(options.data_dir), "%s", folder.path().string().c_str());
  std::snprintf(options.script, sizeof(options.script), "%s", (folder / "city.txt").string().c_str());
  options.blank_class = blank_class;
  char error[512] = "";
  if (!qzsimReadScript(options.script, error, sizeof(error)) || !qzsimStart(options) ||
      !qzsimRunScript(error, sizeof(error))) {
    std::fprintf(stderr, "%s\n", error);
    return false;
  }
  return true;
}

} // namespace savet
