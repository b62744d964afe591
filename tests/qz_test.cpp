// qz_test.cpp: shared test helpers.
#include "qz_test.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qzt {

// Each try draws a new random number, so a name that is taken leads to another one. After 100
// failed tries the process aborts, so a constructed object always has a folder of its own.
ScratchDir::ScratchDir(const std::string& tag) {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; attempt++) {
    fs::path p = fs::temp_directory_path() / (tag + "-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::error_code ec;
    // create_directory also returns false for a folder that already exists, so an old folder is
    // not adopted and later deleted.
    if (fs::create_directory(p, ec)) {
      path_ = p;
      return;
    }
  }
  std::abort();
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The variable only has to exist: even an empty value keeps the folder. The error_code overload
  // stops a failed removal from throwing out of the destructor.
  if (!std::getenv("QZ_KEEP_SCRATCH"))
    fs::remove_all(path_, ec);
}

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const fs::path& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void writeText(const fs::path& path, const std::string& text) { writeFile(path, text.data(), text.size()); }

std::vector<std::string> readLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::string text = readText(path), line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // Text after the last line break still counts as a line, while a closing line break adds none:
  // "a\n\nb" and "a\n\nb\n" both give "a", "", "b".
  if (!line.empty())
    lines.push_back(line);
  return lines;
}

std::string binary(const std::string& name) { return std::string(QZ_BIN_DIR) + "/" + name; }
std::string sourcePath(const std::string& relative) { return std::string(QZ_SOURCE_DIR) + "/" + relative; }

int spawn(const std::vector<std::string>& argv, const fs::path& workdir,
          const std::vector<std::pair<std::string, std::string>>& env, const fs::path& output,
          int timeout_s) {
  pid_t pid = fork();
  if (pid == 0) {
    // Opened before chdir, so a relative output path is resolved in the caller's folder and not in
    // workdir.
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    // From here on the child leaves through _exit, which skips the exit handlers and the unflushed
    // stdio buffers it inherited from the parent.
    if (chdir(workdir.c_str()) != 0)
      _exit(126);
    for (auto& [k, v] : env)
      setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> args;
    for (auto& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The pending alarm survives execv, so SIGALRM ends a program that doesn't handle it. On Linux
    // that is signal 14, which run reports as 142.
    if (timeout_s > 0)
      alarm(static_cast<unsigned>(timeout_s));
    // execv doesn't search PATH, and a relative argv[0] is resolved in workdir by now. It returns
    // only on failure, which gives exit code 127.
    execv(args[0], args.data());
    _exit(127);
  }
  return pid;
}

RunResult run(const std::vector<std::string>& argv, const fs::path& workdir,
              const std::vector<std::pair<std::string, std::string>>& env, int timeout_s) {
  RunResult result;
  fs::path out_path = fs::temp_directory_path() / ("qz-run-" + std::to_string(getpid()) + "-" +
                                                   std::to_string(std::random_device{}()) + ".out");
  pid_t pid = spawn(argv, workdir, env, out_path, timeout_s);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status))
    result.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status))
    result.exit_code = 128 + WTERMSIG(status);
  // Read only after waitpid, when the child has ended and its own output is complete.
  result.output = readText(out_path);
  std::error_code ec;
  fs::remove(out_path, ec);
  return result;
}

std::vector<uint8_t> readPng(const fs::path& path, uint32_t* w, uint32_t* h) {
  std::vector<uint8_t> rgb;
  *w = *h = 0;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f)
    return rgb;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this setjmp with a nonzero value, which leads to
  // the else branch and an empty result.
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, f);
    png_read_info(png, info);
    *w = png_get_image_width(png, info);
    *h = png_get_image_height(png, info);
    // A PNG of another kind gives no pixels, but its width and height stay set, so callers must
    // test the returned vector and not the size.
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8) {
      // The cast makes the product size_t, as large dimensions would overflow 32 bits.
      rgb.resize((size_t)*w * *h * 3);
      for (uint32_t y = 0; y < *h; y++)
        png_read_row(png, rgb.data() + (size_t)y * *w * 3, nullptr);
    }
  } else {
    rgb.clear();
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return rgb;
}

std::string pictureFolder(const char* variable) {
  const char* dir = std::getenv(variable);
  if (!dir || !*dir)
    return "";
  std::error_code ec;
  // A failure is ignored here: the caller gets the folder's name even if it could not be made.
  fs::create_directories(dir, ec);
  return dir;
}

bool copyKitData(const fs::path& dir, const std::string& language) {
  fs::path kit = fs::path(QZ_BIN_DIR) / (language == "en" ? "kitdata_en" : "kitdata");
  if (!fs::exists(kit))
    return false;
  std::error_code ec;
  fs::copy(kit, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  return !ec;
}

namespace {

// The code points of a UTF-8 text (the table is well-formed: the kit checks it).
std::vector<char32_t> codePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const uint8_t c = (uint8_t)s[i];
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. E4 B8
    // AD has two: 4, then 4 << 6 | 0x38 = 0x138, then 0x138 << 6 | 0x2D = 0x4E2D.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < s.size(); k++)
      cp = cp << 6 | ((uint8_t)s[i + k] & 0x3F);
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

} // namespace

std::string kitZh(const std::string& utf8) {
  // Built on the first call and kept for the process. While the table file yields nothing the map
  // stays empty, and each call reads the file again.
  static std::map<char32_t, int> numbers;
  if (numbers.empty()) {
    std::ifstream in(sourcePath("datakit/text/zh.txt"), std::ios::binary);
    // The ordered set drops duplicates and iterates by ascending code point, which the numbering
    // below relies on.
    std::set<char32_t> used;
    std::string line;
    while (std::getline(in, line)) {
      const size_t space = line.find(' ');
      if (line.empty() || line[0] == '#' || space == std::string::npos || line[space - 1] == '!')
        continue; // comments and system texts, which stay UTF-8
      for (char32_t cp : codePoints(line.substr(space + 1)))
        if (cp >= 0x80)
          used.insert(cp);
    }
    int n = 1;
    for (char32_t cp : used)
      numbers[cp] = n++;
  }
  std::string out;
  for (char32_t cp : codePoints(utf8)) {
    if (cp < 0x80) {
      out += (char)cp;
      continue;
    }
    auto found = numbers.find(cp);
    if (found == numbers.end())
      return "";
    // Low seven bits first, both bytes with the top bit set so that neither looks like ASCII.
    // Number 200 becomes C8 81; two bytes hold numbers up to 16383.
    out += (char)(0x80 | (found->second & 0x7F));
    out += (char)(0x80 | (found->second >> 7));
  }
  return out;
}

std::vector<long> jsonNumbers(const std::string& text, const std::string& key, size_t from) {
  std::vector<long> out;
  // The match is literal, with exactly one space after the colon; JSON spaced otherwise counts as
  // a missing key.
  const size_t at = text.find("\"" + key + "\": [", from);
  if (at == std::string::npos)
    return out;
  const char* p = text.c_str() + text.find('[', at) + 1;
  while (*p && *p != ']') {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    // No number starts here, as at a comma, so one character is skipped. Only whole numbers are
    // understood: 1.5 would come out as 1 and 5.
    if (end == p) {
      p++;
      continue;
    }
    out.push_back(v);
    p = end;
  }
  return out;
}

} // namespace qzt
