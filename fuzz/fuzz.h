// fuzz.h: what the fuzz targets share: a game folder of links to the kit's files, in which a
// target's input replaces one file; inputs that stand for several files; the start-up state the
// loaders expect; and the town the model target runs its months in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A piece of an input.
struct fuzz_part {
  const uint8_t* data;
  size_t size;
};

// Once per process, from a target's LLVMFuzzerInitialize: a fresh folder under the temporary
// folder holding links to every file of the kit's data set (QZ_FUZZ_KITDATA names it, else the
// build's kitdata), made the working directory; the headless backend; the settings of a new
// player; the game text and the building model read; with images, the image files loaded as at
// start-up into a 640 x 480 back buffer. Exits the process when the kit cannot be found.
void fuzzSetUp(const char* target, bool images);
// Writes the bytes as the file of that name in the game folder, in place of the kit's link.
void fuzzWriteFile(const char* name, const uint8_t* data, size_t size);
// The host path of a file in the game folder (for calls that take host paths).
std::string fuzzPath(const char* name);
// Every input: starts the status log afresh now and then, so that it stays short.
void fuzzNextInput();
// An input made of count files: count - 1 little-endian 32-bit lengths (each cut to the bytes
// left), the files back to back, the last one taking the rest.
std::vector<fuzz_part> fuzzSplit(const uint8_t* data, size_t size, int count);
// The input fuzzSplit takes apart into these files.
std::vector<uint8_t> fuzzJoin(const std::vector<std::vector<uint8_t>>& files);
// Stops the run as a finding: prints what failed and the status log's last error, then aborts.
[[noreturn]] void fuzzFail(const char* what);

// The back buffer of fuzzSetUp (640 x 480 pixels), where targets draw.
constexpr int FUZZ_SCREEN_W = 640, FUZZ_SCREEN_H = 480;
extern std::vector<uint16_t> fuzz_screen;
