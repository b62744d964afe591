// kit_file.cpp: writing the kit's files through temporary names, and making its folders.
#include "datakit/kit.h"

#include <cstdio>
#include <string>
#include <system_error>

// Writes each file under a temporary name beside its target and renames it only once it is
// complete, so a failed write leaves an earlier target as it was; both functions return 1, or 0
// after a message on stderr.
int kitWriteFile(const std::filesystem::path& outdir, const char* name, const void* data, size_t size) {
  std::filesystem::path target = outdir / name;
  std::filesystem::path temp = target;
  temp += ".kit-tmp";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) {
    std::fprintf(stderr, "qzkit: cannot create %s\n", temp.c_str());
    return 0;
  }
  bool ok = std::fwrite(data, 1, size, out) == size;
  // Closing flushes the last buffered bytes, so it can fail after a good fwrite. It stands first
  // in the && so that the file is closed in either case.
  ok = (std::fclose(out) == 0) && ok;
  std::error_code ec;
  if (ok)
    std::filesystem::rename(temp, target, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    std::fprintf(stderr, "qzkit: cannot write %s\n", target.c_str());
    return 0;
  }
  return 1;
}

int kitMakeFolder(const std::filesystem::path& outdir, const char* name) {
  std::error_code ec;
  std::filesystem::path folder = outdir / name;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "qzkit: cannot create the folder %s\n", folder.c_str());
    return 0;
  }
  return 1;
}
