// plat_file.cpp: files and folders under the program's path rules: backslashes, drive roots
// mapped to host folders, case-insensitive names and a working directory per thread.
#include "plat.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A resolved folder or file: the host path and the bounds a ".." may not cross.
struct plat_dir_state {
  std::string host;  // absolute host path; no trailing '/' except the host root "/"
  size_t floor = 1;  // length of the prefix of host that ".." never goes below
  char drive = 0;    // upper-case drive letter when reached through "X:\", else 0
};

// PATH_MAX bounds the buffer; when getcwd fails, for instance because the folder was deleted, the
// host root stands in, so the result is an absolute path either way.
std::string platHostCwd() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer))
    return buffer;
  return "/";
}

// The process's directory at start, taken once before main runs.
const std::string& platStartDirectory() {
  // The function-local static is built on the first call, so an initializer elsewhere that runs
  // earlier still gets a finished string.
  static const std::string start = platHostCwd();
  return start;
}
// This initializer exists for its side effect: it forces the first call during start-up, so a
// later change of the host's working directory cannot alter what relative folders are measured
// from.
const bool plat_start_taken = (platStartDirectory(), true);

// Each thread fills its own plat_cwd on first use in platCwd, so a new thread begins in the start
// directory and not in the folder of the thread that created it.
thread_local bool plat_cwd_set = false;
thread_local plat_dir_state plat_cwd;

plat_dir_state& platCwd() {
  if (!plat_cwd_set) {
    plat_cwd.host = platStartDirectory();
    // A floor of 1 covers just the leading "/", so ".." may climb from the start directory to the
    // host root.
    plat_cwd.floor = 1;
    plat_cwd.drive = 0;
    plat_cwd_set = true;
  }
  return plat_cwd;
}

// Guards plat_drive_roots, which all threads share; the working directories need no lock because
// they are per thread.
std::mutex plat_drive_mutex;
std::string plat_drive_roots[26]; // host folder of each drive letter's root, "" unmapped

char platLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool platIsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Negative, zero or positive like strcmp, comparing ASCII letters without case.
int platCompareNoCase(const char* a, const char* b) {
  for (;; a++, b++) {
    // The unsigned casts put bytes from 0x80 up after ASCII, the same order strcmp gives, whether
    // or not char is signed.
    unsigned char ca = static_cast<unsigned char>(platLowerAscii(*a));
    unsigned char cb = static_cast<unsigned char>(platLowerAscii(*b));
    if (ca != cb)
      return ca < cb ? -1 : 1;
    if (ca == 0)
      return 0;
  }
}

// The root already ends in a slash, so it is joined separately to avoid "//name"; other folders
// are expected without a trailing one.
std::string platJoin(const std::string& folder, const std::string& name) {
  if (folder == "/")
    return "/" + name;
  return folder + "/" + name;
}

// An absolute host folder without trailing slashes; relative folders are taken from the
// process's start directory.
std::string platNormalizeHostFolder(const char* folder) {
  std::string f = folder;
  if (f.empty() || f[0] != '/')
    f = platJoin(platStartDirectory(), f);
  // The size test keeps "/" from becoming empty. With a start directory of /home/q, "data//" ends
  // as "/home/q/data" and "" as "/home/q".
  while (f.size() > 1 && f.back() == '/')
    f.pop_back();
  return f;
}

// The caller must pass an ASCII letter, since the index is not checked here. An explicit mapping
// wins; without one, any letter falls back to the folder in QZ_CD_ROOT, and with neither the call
// fails.
bool platDriveRoot(char letter, std::string* out) {
  int index = platLowerAscii(letter) - 'a';
  {
    // The string is copied while the lock is held, because platSetDriveRoot may replace it at any
    // time.
    std::lock_guard<std::mutex> lock(plat_drive_mutex);
    if (!plat_drive_roots[index].empty()) {
      *out = plat_drive_roots[index];
      return true;
    }
  }
  const char* cd_root = std::getenv("QZ_CD_ROOT");
  if (cd_root && *cd_root) {
    *out = platNormalizeHostFolder(cd_root);
    return true;
  }
  return false;
}

// Finds name inside the host folder: the exact name first, else the first name in byte
// order that equals it without regard to case.
bool platMatchName(const std::string& folder, const std::string& name, std::string* found) {
  struct stat st;
  // lstat does not follow links, so a symbolic link counts as present even when its target is
  // gone.
  if (lstat(platJoin(folder, name).c_str(), &st) == 0) {
    *found = name;
    return true;
  }
  DIR* dir = opendir(folder.c_str());
  if (!dir)
    return false;
  bool any = false;
  while (dirent* entry = readdir(dir)) {
    const char* candidate = entry->d_name;
    if (std::strcmp(candidate, ".") == 0 || std::strcmp(candidate, "..") == 0)
      continue;
    // readdir gives no fixed order, so the whole folder is scanned for the smallest match. With
    // "Data" and "DATA" present, "data" yields "DATA", as 'A' sorts before 'a'.
    if (platCompareNoCase(candidate, name.c_str()) == 0 && (!any || std::strcmp(candidate, found->c_str()) < 0)) {
      *found = candidate;
      any = true;
    }
  }
  closedir(dir);
  return any;
}

// Turns a program path into a host path. With allow_missing_last, a last component that
// does not exist keeps its given name (for creating it).
bool platResolve(const char* path, bool allow_missing_last, plat_dir_state* out) {
  if (!path || !*path)
    return false;
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  plat_dir_state st;
  std::string rest;
  if (p.size() >= 2 && platIsLetter(p[0]) && p[1] == ':') {
    if (!platDriveRoot(p[0], &st.host))
      return false;
    // The drive's root folder is the floor: with a root of "/cd" it is 3, and ".." stops there.
    // Because the rest is split at slashes, "D:maps" and "D:\maps" resolve alike.
    st.floor = st.host.size();
    st.drive = static_cast<char>(platLowerAscii(p[0]) - 'a' + 'A');
    rest = p.substr(2);
  } else if (p[0] == '/') {
    st.host = "/";
    st.floor = 1;
    st.drive = 0;
    rest = p;
  } else {
    // Copying the whole state carries the floor and drive along, so a relative path stays under
    // the bounds of the drive the thread is in.
    st = platCwd();
    rest = p;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t slash = rest.find('/', start);
    if (slash == std::string::npos)
      slash = rest.size();
    std::string part = rest.substr(start, slash - start);
    // Empty parts come from doubled, leading or trailing slashes and are dropped with ".", so
    // "a\\.\b" walks just a and b.
    if (!part.empty() && part != ".")
      parts.push_back(part);
    start = slash + 1;
  }
  for (size_t i = 0; i < parts.size(); i++) {
    const std::string& part = parts[i];
    if (part == "..") {
      // At the floor a ".." is ignored and does not fail. Above it the last name is cut:
      // "/cd/maps" becomes "/cd", while "/maps" is cut at 0 and keeps one character, "/".
      if (st.host.size() > st.floor) {
        size_t cut = st.host.rfind('/');
        st.host.resize(cut == 0 ? 1 : cut);
        if (st.host.size() < st.floor)
          st.host.resize(st.floor);
      }
      continue;
    }
    // Each part is matched inside the folder found so far, so the host path takes on the real
    // spelling at every level. A missing part before the last fails even with allow_missing_last;
    // out is written on success alone.
    std::string found;
    if (platMatchName(st.host, part, &found))
      st.host = platJoin(st.host, found);
    else if (i + 1 == parts.size() && allow_missing_last)
      st.host = platJoin(st.host, part);
    else
      return false;
  }
  *out = st;
  return true;
}

bool platIsFolder(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What platGetcwd reports for a folder.
std::string platProgramForm(const plat_dir_state& st) {
  if (!st.drive)
    return st.host;
  std::string rest;
  // Skips the root and the slash after it: floor 3 turns "/cd/maps" into "D:\maps" for drive D.
  // When the root is "/" that slash is part of the floor, so the cut is at 1.
  if (st.host.size() > st.floor)
    rest = st.host.substr(st.floor == 1 ? 1 : st.floor + 1);
  std::replace(rest.begin(), rest.end(), '/', '\\');
  return std::string(1, st.drive) + ":\\" + rest;
}

// '*' any run of characters, '?' any one character, letters without case.
bool platWildcardMatch(const char* pattern, const char* name) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || (*pattern && platLowerAscii(*pattern) == platLowerAscii(*name))) {
      pattern++;
      name++;
    } else if (star) {
      // On a mismatch the latest '*' swallows one more character and matching restarts behind it.
      // For "*ab" against "aab" the first try fails at the second 'a', the next one succeeds.
      // Going back to an earlier '*' is not needed.
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*')
    pattern++;
  return *pattern == 0;
}

bool platPatternMatch(const char* pattern, const char* name) {
  if (platWildcardMatch(pattern, name))
    return true;
  size_t len = std::strlen(pattern);
  // A trailing ".*" also accepts names without a dot, so "*.*" matches "README" by way of "*".
  if (len >= 2 && pattern[len - 2] == '.' && pattern[len - 1] == '*' && !std::strchr(name, '.'))
    return platWildcardMatch(std::string(pattern, len - 2).c_str(), name);
  return false;
}

// 1 GiB fits a signed 32-bit ssize_t, so a full count cannot be mistaken for an error.
constexpr uint64_t PLAT_IO_CHUNK = 1u << 30; // largest single read or write handed to the host

} // namespace

int platFileOpen(const char* path, uint32_t flags) {
  bool create = (flags & PLAT_O_CREATE) != 0;
  plat_dir_state st;
  if (!platResolve(path, create, &st))
    return -1;
  int oflags = O_CLOEXEC;
  bool read = (flags & PLAT_O_READ) != 0, write = (flags & PLAT_O_WRITE) != 0;
  if (read && write)
    oflags |= O_RDWR;
  else if (write)
    oflags |= O_WRONLY;
  else
    oflags |= O_RDONLY;
  if (create)
    oflags |= O_CREAT;
  // POSIX leaves O_TRUNC on a read-only descriptor unspecified, hence the write condition.
  if ((flags & PLAT_O_TRUNC) && write)
    oflags |= O_TRUNC;
  if (flags & PLAT_O_APPEND)
    oflags |= O_APPEND;
  int fd;
  do {
    fd = open(st.host.c_str(), oflags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return -1;
  struct stat info;
  // The host opens a folder read-only without complaint, so folders are turned away here, after
  // the descriptor exists and has to be closed.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

int64_t platFileSeek(int fd, int64_t offset, int whence) {
  static const int whences[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (fd < 0 || whence < 0 || whence > 2)
    return -1;
  off_t result = lseek(fd, static_cast<off_t>(offset), whences[whence]);
  return result < 0 ? -1 : static_cast<int64_t>(result);
}

// Repeats short reads until count bytes are in, so a result below count means the end of the file.
// An error gives -1 even if earlier rounds delivered bytes.
int64_t platFileRead(int fd, void* buffer, uint64_t count) {
  if (fd < 0 || (!buffer && count))
    return -1;
  uint64_t total = 0;
  while (total < count) {
    uint64_t want = std::min(count - total, PLAT_IO_CHUNK);
    ssize_t got = read(fd, static_cast<char*>(buffer) + total, static_cast<size_t>(want));
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return -1;
    }
    if (got == 0)
      break;
    total += static_cast<uint64_t>(got);
  }
  return static_cast<int64_t>(total);
}

int64_t platFileWrite(int fd, const void* buffer, uint64_t count) {
  if (fd < 0 || (!buffer && count))
    return -1;
  uint64_t total = 0;
  while (total < count) {
    uint64_t want = std::min(count - total, PLAT_IO_CHUNK);
    ssize_t put = write(fd, static_cast<const char*>(buffer) + total, static_cast<size_t>(want));
    if (put < 0) {
      if (errno == EINTR)
        continue;
      return -1;
    }
    // A write that makes no progress counts as a failure; otherwise this loop could spin forever.
    if (put == 0)
      return -1;
    total += static_cast<uint64_t>(put);
  }
  return static_cast<int64_t>(total);
}

int64_t platFileLength(int fd) {
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0)
    return -1;
  return static_cast<int64_t>(info.st_size);
}

void platFileClose(int fd) {
  if (fd >= 0)
    close(fd);
}

int platFileRename(const char* from, const char* to) {
  plat_dir_state source, target;
  // The source must exist. A target that exists in another case resolves to its existing name, so
  // the rename replaces that file.
  if (!platResolve(from, false, &source) || !platResolve(to, true, &target))
    return 0;
  return rename(source.host.c_str(), target.host.c_str()) == 0 ? 1 : 0;
}

int platFileRemove(const char* path) {
  plat_dir_state st;
  if (!platResolve(path, false, &st))
    return 0;
  return unlink(st.host.c_str()) == 0 ? 1 : 0;
}

int platChdir(const char* path) {
  plat_dir_state st;
  if (!platResolve(path, false, &st) || !platIsFolder(st.host))
    return 0;
  // Just this thread's record changes; the host's own working directory is left alone.
  platCwd() = st;
  return 1;
}

void platGetcwd(char* out, size_t size) {
  if (!out || size == 0)
    return;
  std::string form = platProgramForm(platCwd());
  // The terminator needs room too: "D:\maps" takes 8 bytes. A form that does not fit gives an
  // empty string, not a shortened path.
  if (form.size() + 1 > size) {
    out[0] = 0;
    return;
  }
  std::memcpy(out, form.c_str(), form.size() + 1);
}

void platSetDriveRoot(char letter, const char* host_folder) {
  if (!platIsLetter(letter))
    return;
  // A null or empty folder unmaps the letter, which brings the QZ_CD_ROOT fallback back. Threads
  // already inside the drive keep the host path and floor they resolved earlier.
  std::string root = (host_folder && *host_folder) ? platNormalizeHostFolder(host_folder) : std::string();
  std::lock_guard<std::mutex> lock(plat_drive_mutex);
  plat_drive_roots[platLowerAscii(letter) - 'a'] = root;
}

int platListDirectory(const char* folder, const char* pattern, plat_dir_proc proc, void* user) {
  plat_dir_state st;
  if (!folder || !*folder)
    st = platCwd();
  else if (!platResolve(folder, false, &st))
    return -1;
  DIR* dir = opendir(st.host.c_str());
  if (!dir)
    return -1;
  if (!pattern || !*pattern)
    pattern = "*";
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (!platPatternMatch(pattern, name))
      continue;
    struct stat info;
    // stat follows links, so a link to a regular file is listed, while folders and broken links
    // are not.
    if (stat(platJoin(st.host, name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
      continue;
    names.push_back(name);
  }
  // The folder is closed and the names are complete before proc runs, so proc can remove or create
  // files without disturbing the scan.
  closedir(dir);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int c = platCompareNoCase(a.c_str(), b.c_str());
    // Names equal but for case fall back to byte order, which keeps the listing the same from run
    // to run.
    return c != 0 ? c < 0 : a < b;
  });
  // A null proc just counts. The name pointers belong to the local vector and last only until this
  // function returns.
  if (proc)
    for (const std::string& name : names)
      proc(name.c_str(), user);
  return static_cast<int>(names.size());
}
