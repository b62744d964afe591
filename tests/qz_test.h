// qz_test.h: shared test helpers: scratch folders, whole-file reads and writes, and running the
// project's programs as child processes with their own environment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qzt {

namespace fs = std::filesystem;

// A fresh empty folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
  explicit ScratchDir(const std::string& tag = "qz");
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  fs::path operator/(const std::string& name) const { return path_ / name; }

private:
  fs::path path_;
};

std::vector<uint8_t> readFile(const fs::path& path);  // empty when missing
std::string readText(const fs::path& path);           // "" when missing
void writeFile(const fs::path& path, const void* data, size_t size);
void writeText(const fs::path& path, const std::string& text);
std::vector<std::string> readLines(const fs::path& path); // without line ends ("\r\n" or "\n")

// Path of a built program ("qz", "qzkit", "qzsim").
std::string binary(const std::string& name);
// Path inside the source tree.
std::string sourcePath(const std::string& relative);

struct RunResult {
  int exit_code = -1;    // the program's exit code; 128 + signal when it was killed
  std::string output;    // standard output and standard error together
};
// Starts argv[0] with the arguments in the working directory, with the extra environment
// variables added, its standard output and error going to the output file; returns the child's
// process id without waiting (-1 when it cannot start).
int spawn(const std::vector<std::string>& argv, const fs::path& workdir,
          const std::vector<std::pair<std::string, std::string>>& env, const fs::path& output,
          int timeout_s = 0);

// Runs argv[0] with the arguments in the working directory, with the extra environment
// variables added (NAME=VALUE), killing it after timeout_s seconds.
RunResult run(const std::vector<std::string>& argv, const fs::path& workdir,
              const std::vector<std::pair<std::string, std::string>>& env = {}, int timeout_s = 120);

// An 8-bit RGB PNG read back (3 bytes a pixel, rows top down) with its size; empty when it
// cannot be read or is of another kind.
std::vector<uint8_t> readPng(const fs::path& path, uint32_t* w, uint32_t* h);

// The folder the environment variable names for pictures a person looks at (QZ_SCENE_DIR,
// QZ_TEXT_SHEET_DIR), made when missing; "" when the variable is unset or empty.
std::string pictureFolder(const char* variable);

// Copies the data kit's data set (written into the build folder by the build, in Chinese and in
// English: language "en") into dir; false when it is missing.
bool copyKitData(const fs::path& dir, const std::string& language = "zh");

// A UTF-8 text in the bytes of the kit's Chinese data set: each character above ASCII as the
// two bytes of its glyph number, the characters that datakit/text/zh.txt's game-drawn texts
// use numbered in code point order from 1, as the kit numbers them. "" when a character is
// not in the table.
std::string kitZh(const std::string& utf8);

// The numbers of the JSON array after "key": [ in text, looked for from offset from (empty when
// the key is missing), as the runner's JSON line writes its arrays.
std::vector<long> jsonNumbers(const std::string& text, const std::string& key, size_t from = 0);

} // namespace qzt
