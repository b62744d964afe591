// file.cpp: whole-file reads and writes, parts with the "555\" folder and CD fallbacks, names
// and extensions, folder listings, and bitmaps in memory.
#include "engine/file.h"

#include "engine/log.h"
#include "engine/sys_settings.h"
#include "platform/plat.h"

#include <cstdlib>
#include <cstring>
#include <string>

// Wraps the platform's descriptor calls so that callers get a result code or a byte count and
// never hold a descriptor. Whole-file calls work in the current directory; fileReadPart and
// fileReadRows retry under another name and then on the CD, which means changing the working
// directory and coming back through fileRestoreDir. That return depends on start_directory, so it
// has to be filled before the first change. State is global: fileChdirCd overwrites
// remembered_extension, and a new listing replaces the one before. The bitmap calls work purely on
// the caller's memory.
char start_directory[FILE_PATH_MAX];
// A CD fallback also writes here, so an extension remembered before fileReadPart may be a
// different one after it.
char remembered_extension[4];
char cd_path[40];
char file_list[FILE_LIST_MAX][FILE_LIST_ENTRY];
int32_t file_list_count;

// Bytes of an entry that the sort moves: the kept name and its NUL.
constexpr int FILE_LIST_MOVE = FILE_LIST_NAME_KEEP + 1;

int fileTakeStartDirectory() {
  platGetcwd(start_directory, sizeof start_directory);
  if (start_directory[0] == 0) {
    logWrite("ERR:Working directory too long to keep");
    return 0;
  }
  return 1;
}

// ============================================================================
// Whole files
// ============================================================================

int fileReadAll(const char* name, void* buffer, size_t capacity, size_t* length) {
  if (length)
    *length = 0;
  int fd = platFileOpen(name, PLAT_O_READ);
  if (fd < 0)
    return 0;
  int64_t size = platFileLength(fd);
  if (size < 0) {
    platFileClose(fd);
    return 0;
  }
  if (static_cast<uint64_t>(size) > capacity) {
    platFileClose(fd);
    logWrite("ERR:File too large, not read: ", name);
    return 0;
  }
  int64_t got = platFileRead(fd, buffer, static_cast<uint64_t>(size));
  platFileClose(fd);
  // A short read counts as failure, though the buffer may already hold the first bytes.
  if (got != size)
    return 0;
  if (length)
    *length = static_cast<size_t>(size);
  return 1;
}

int fileReadOver(const char* name, void* record, size_t size, size_t* length) {
  if (length)
    *length = 0;
  int fd = platFileOpen(name, PLAT_O_READ);
  if (fd < 0)
    return 0;
  int64_t file_length = platFileLength(fd);
  // Read into scratch first so a failed read leaves the record as it was.
  void* scratch = std::malloc(size ? size : 1);
  // malloc was asked for at least 1 byte, so null means no memory even for size 0. Freeing null is
  // allowed, so one exit serves both failures.
  if (!scratch || file_length < 0) {
    std::free(scratch);
    platFileClose(fd);
    return 0;
  }
  int64_t got = platFileRead(fd, scratch, size);
  platFileClose(fd);
  if (got < 0) {
    std::free(scratch);
    return 0;
  }
  // With size 100 and a 60-byte file, got is 60 and bytes 60 to 99 of the record keep their
  // earlier values.
  std::memcpy(record, scratch, static_cast<size_t>(got));
  std::free(scratch);
  if (static_cast<uint64_t>(file_length) > size)
    logWrite("ERR:File longer than its record, rest ignored: ", name);
  if (length)
    *length = static_cast<size_t>(got);
  return 1;
}

int fileWriteAll(const char* name, const void* data, size_t length) {
  std::string temp = std::string(name) + FILE_TEMP_SUFFIX;
  int fd = platFileOpen(temp.c_str(), PLAT_O_WRITE | PLAT_O_CREATE | PLAT_O_TRUNC);
  if (fd < 0)
    return 0;
  int64_t put = platFileWrite(fd, data, length);
  platFileClose(fd);
  // The descriptor is closed before the rename because Windows can refuse to rename an open file.
  // The rename is tried only after a complete write, so a short write never replaces the old copy,
  // and either failure removes the temporary file.
  if (put != static_cast<int64_t>(length) || !platFileRename(temp.c_str(), name)) {
    platFileRemove(temp.c_str());
    return 0;
  }
  return 1;
}

// A missing, unreadable or empty file gives 0 alike, so the result cannot tell them apart.
int64_t fileSize(const char* name) {
  int fd = platFileOpen(name, PLAT_O_READ);
  if (fd < 0)
    return 0;
  int64_t size = platFileLength(fd);
  platFileClose(fd);
  return size < 0 ? 0 : size;
}

int64_t fileWriteAt(const char* name, const void* data, size_t length, int64_t offset) {
  if (offset < 0)
    return 0;
  int fd = platFileOpen(name, PLAT_O_WRITE | PLAT_O_CREATE);
  if (fd < 0)
    return 0;
  int64_t put = 0;
  // Writes only when the seek lands exactly on the offset, otherwise the bytes would go elsewhere
  // in the file. The open has no truncate flag, so bytes outside the written range stay.
  if (platFileSeek(fd, offset, 0) == offset)
    put = platFileWrite(fd, data, length);
  platFileClose(fd);
  return put < 0 ? 0 : put;
}

// ============================================================================
// Parts with the fallbacks
// ============================================================================

// One try of fileReadPart: bytes read, 0 on any failure.
static int64_t fileReadPartOnce(const char* name, void* buffer, size_t length, int64_t offset) {
  // End of file also gives 0, so an offset at the end of an existing file sends fileReadPart on to
  // its next try.
  int fd = platFileOpen(name, PLAT_O_READ);
  if (fd < 0)
    return 0;
  int64_t got = 0;
  if (platFileSeek(fd, offset, 0) == offset)
    got = platFileRead(fd, buffer, length);
  platFileClose(fd);
  return got < 0 ? 0 : got;
}

// One try of fileReadRows: the rows read, summed.
static int64_t fileReadRowsOnce(const char* name, void* buffer, size_t capacity, size_t row_bytes, int32_t rows,
                                int64_t offset, size_t file_row_bytes) {
  int fd = platFileOpen(name, PLAT_O_READ);
  if (fd < 0)
    return 0;
  int64_t total = 0;
  for (int32_t row = 0; row < rows; row++) {
    size_t at = static_cast<size_t>(row) * row_bytes;
    // Stops before a row that would not fit whole: a capacity of 250 with rows of 100 takes two.
    if (at + row_bytes > capacity)
      break;
    // With row_bytes 100 and file_row_bytes 640, row 2 is read from offset + 1280 and stored at
    // byte 200, so the rows end up packed in the buffer.
    int64_t from = offset + static_cast<int64_t>(row) * static_cast<int64_t>(file_row_bytes);
    if (platFileSeek(fd, from, 0) != from)
      break;
    int64_t got = platFileRead(fd, static_cast<uint8_t*>(buffer) + at, row_bytes);
    if (got <= 0)
      break;
    total += got;
    if (static_cast<size_t>(got) < row_bytes)
      break;
  }
  platFileClose(fd);
  return total;
}

// upper_three must already be upper case. A name that ends early fails at its NUL, so nothing is
// read past it.
static int fileExtensionIs(const char* name, const char* upper_three) {
  const char* dot = std::strchr(name, '.');
  if (!dot)
    return 0;
  for (int i = 0; i < 3; i++) {
    char c = dot[1 + i];
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    if (c != upper_three[i])
      return 0;
  }
  return 1;
}

// The second and third tries' name: "555\" + name for image data that fits the name limit,
// else the name itself.
static void fileAlternativeName(const char* name, char* out) {
  // out needs FILE_NAME_MAX + 1 bytes. A 555 name of 60 characters grows to 64 and fits; one of 61
  // to 64 is copied unchanged, and a name above 64 gives an empty string, which makes the callers
  // give up.
  size_t len = std::strlen(name);
  if (fileExtensionIs(name, "555") && len + 4 <= static_cast<size_t>(FILE_NAME_MAX)) {
    std::memcpy(out, "555\\", 4);
    std::memcpy(out + 4, name, len + 1);
  } else if (len <= static_cast<size_t>(FILE_NAME_MAX)) {
    std::memcpy(out, name, len + 1);
  } else {
    out[0] = 0;
  }
}

int64_t fileReadPart(const char* name, void* buffer, size_t length, int64_t offset) {
  // Any bytes at all end the tries, so the result can be shorter than length.
  int64_t got = fileReadPartOnce(name, buffer, length, offset);
  if (got > 0)
    return got;
  char alternative[FILE_NAME_MAX + 1];
  fileAlternativeName(name, alternative);
  if (!alternative[0])
    return 0;
  // The second try repeats the first for names without an alternative.
  if (std::strcmp(alternative, name) != 0) {
    got = fileReadPartOnce(alternative, buffer, length, offset);
    if (got > 0)
      return got;
  }
  // got is still 0 when the directory change fails. The restore runs either way and goes to the
  // start directory, not to wherever the caller stood.
  if (fileChdirCd(alternative))
    got = fileReadPartOnce(alternative, buffer, length, offset);
  fileRestoreDir();
  return got;
}

int64_t fileReadRows(const char* name, void* buffer, size_t capacity, size_t row_bytes, int32_t rows,
                     int64_t offset, size_t file_row_bytes) {
  // A partly read rectangle counts as success and is not tried elsewhere.
  int64_t got = fileReadRowsOnce(name, buffer, capacity, row_bytes, rows, offset, file_row_bytes);
  if (got > 0)
    return got;
  char alternative[FILE_NAME_MAX + 1];
  fileAlternativeName(name, alternative);
  if (!alternative[0])
    return 0;
  if (std::strcmp(alternative, name) != 0) {
    got = fileReadRowsOnce(alternative, buffer, capacity, row_bytes, rows, offset, file_row_bytes);
    if (got > 0)
      return got;
  }
  if (fileChdirCd(alternative))
    got = fileReadRowsOnce(alternative, buffer, capacity, row_bytes, rows, offset, file_row_bytes);
  fileRestoreDir();
  return got;
}

static int fileOpens(const char* name) {
  int fd = platFileOpen(name, PLAT_O_READ);
  if (fd < 0)
    return 0;
  platFileClose(fd);
  return 1;
}

int fileExists(const char* name) {
  fileRestoreDir();
  return fileOpens(name);
}

int fileExistsOrCd(const char* name) {
  // A hit here leaves the working directory alone; a miss goes on to the CD and then back to the
  // start directory.
  if (fileOpens(name))
    return 1;
  int found = 0;
  if (fileChdirCd(name))
    found = fileOpens(name);
  fileRestoreDir();
  return found;
}

int fileChdirCd(const char* name) {
  // Works in the shared remembered_extension, so the name's extension is left there in upper case:
  // intro.smk leaves SMK.
  fileRememberExtension(name);
  for (char& c : remembered_extension)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  if (std::strcmp(remembered_extension, "WAV") != 0 && std::strcmp(remembered_extension, "SMK") != 0 &&
      std::strcmp(remembered_extension, "555") != 0)
    return 0;
  char drive = static_cast<char>(settings.cd_drive);
  if (!((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z'))) {
    cd_path[0] = 0;
    return 0;
  }
  cd_path[0] = drive;
  cd_path[1] = ':';
  cd_path[2] = '\\';
  cd_path[3] = 0;
  // A fallback before start-up took the start directory (the ini file is read first) takes it
  // now, while the working directory still is the start directory, so it can return there.
  if (start_directory[0] == 0 && !fileTakeStartDirectory())
    return 0;
  // After a 1 the process stands on the CD until the caller runs fileRestoreDir, as the readers
  // above do.
  return platChdir(cd_path);
}

void fileRestoreDir() {
  if (start_directory[0] == 0) // not taken yet: no fallback has left it
    return;
  if (platChdir(start_directory))
    return;
  char current[FILE_PATH_MAX];
  platGetcwd(current, sizeof current);
  logWrite("ERR:CHD  not reserted is now", current);
}

// ============================================================================
// Names
// ============================================================================

void fileRememberExtension(const char* name) {
  // The first dot counts, not the last, so a.b.sav gives b.s.
  const char* dot = std::strchr(name, '.');
  int n = 0;
  if (dot)
    for (; n < 3 && dot[1 + n]; n++)
      remembered_extension[n] = dot[1 + n];
  remembered_extension[n] = 0;
}

void fileApplyExtension(char* name) {
  char* dot = std::strchr(name, '.');
  if (!dot)
    return;
  std::memcpy(dot + 1, remembered_extension, 3);
  dot[4] = 0;
}

void fileReplaceExtension(char* name, const char* three) {
  int n = 0;
  for (; n < 3 && three[n]; n++)
    remembered_extension[n] = three[n];
  // The rest is zeroed so that no letter of an earlier extension remains. The shared copy changes
  // even when the name has no dot.
  for (int i = n; i < 4; i++)
    remembered_extension[i] = 0;
  fileApplyExtension(name);
}

void fileCutExtension(char* name) {
  char* dot = std::strchr(name, '.');
  if (dot)
    *dot = 0;
}

void fileAppendExtension(char* name, size_t capacity) {
  size_t len = std::strlen(name), ext = std::strlen(remembered_extension);
  if (len + 1 + ext + 1 > capacity)
    return;
  name[len] = '.';
  std::memcpy(name + len + 1, remembered_extension, ext + 1);
}

// ============================================================================
// Lists
// ============================================================================

static void fileListAdd(const char* name, void*) {
  if (file_list_count >= FILE_LIST_MAX)
    return;
  char* entry = file_list[file_list_count];
  size_t len = std::strlen(name);
  if (len > static_cast<size_t>(FILE_LIST_NAME_KEEP))
    len = FILE_LIST_NAME_KEEP;
  std::memcpy(entry, name, len);
  entry[len] = 0;
  fileCutExtension(entry);
  file_list_count++;
}

void fileListFind(const char* pattern) {
  // The sort takes an empty first byte as the end of the list, so names from an earlier, longer
  // listing must not remain.
  for (auto& entry : file_list)
    entry[0] = 0;
  file_list_count = 0;
  // A folder in the pattern is listed with the rest of the pattern.
  std::string folder, mask = pattern ? pattern : "";
  size_t cut = mask.find_last_of("\\/");
  if (cut != std::string::npos) {
    folder = mask.substr(0, cut + 1);
    mask = mask.substr(cut + 1);
  }
  platListDirectory(folder.c_str(), mask.c_str(), fileListAdd, nullptr);
  fileListSort();
}

void fileListSort() {
  for (int pass = 0; pass < FILE_LIST_MAX + 1; pass++) {
    int swapped = 0;
    for (int i = 0; i + 1 < FILE_LIST_MAX; i++) {
      if (file_list[i][0] == 0 || file_list[i + 1][0] == 0)
        break;
      // Strictly greater, so equal characters never swap. Bytes are compared, which puts Z (90)
      // before a (97).
      if (static_cast<uint8_t>(file_list[i][0]) > static_cast<uint8_t>(file_list[i + 1][0])) {
        // Entries are wider than the bytes moved, but fileListAdd keeps at most 33 characters, so
        // 34 with the NUL carry the whole name.
        char held[FILE_LIST_MOVE];
        std::memcpy(held, file_list[i], FILE_LIST_MOVE);
        std::memcpy(file_list[i], file_list[i + 1], FILE_LIST_MOVE);
        std::memcpy(file_list[i + 1], held, FILE_LIST_MOVE);
        swapped = 1;
      }
    }
    if (!swapped)
      break;
  }
}

// ============================================================================
// Bitmaps in memory
// ============================================================================

static uint32_t fileGet32(const uint8_t* p) {
  // Little-endian, put together byte by byte so that p needs no alignment: hex 36 00 00 00 gives
  // 54. The casts come before the shifts because a high byte moved 24 places would not fit an int.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

constexpr size_t FILE_BMP_FILE_HEADER = 14;
constexpr size_t FILE_BMP_INFO_HEADER = 40;

uint32_t fileBmpDataOffset(const uint8_t* bmp, size_t size) {
  if (!bmp || size < FILE_BMP_FILE_HEADER)
    return 0;
  uint32_t offset = fileGet32(bmp + 10);
  return offset < size ? offset : 0;
}

int fileBmpRotate(uint8_t* bmp, size_t size) {
  if (!bmp || size < FILE_BMP_FILE_HEADER + FILE_BMP_INFO_HEADER)
    return 0;
  uint32_t offset = fileBmpDataOffset(bmp, size);
  int32_t width = static_cast<int32_t>(fileGet32(bmp + 18));
  int32_t height = static_cast<int32_t>(fileGet32(bmp + 22));
  uint32_t bits = static_cast<uint32_t>(bmp[28]) | static_cast<uint32_t>(bmp[29]) << 8;
  // Pixels must start at byte 54 or later, behind both headers; a 0 from fileBmpDataOffset fails
  // that too. A negative height, which in this format means top-down rows, is refused.
  if (offset < FILE_BMP_FILE_HEADER + FILE_BMP_INFO_HEADER || width <= 0 || height <= 0 || bits == 0 || bits > 32)
    return 0;
  // Rounds the row up to whole 32-bit words: width 10 at 8 bits is 80 bits, (80 + 31) / 32 = 3,
  // times 4 is 12 bytes.
  uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  uint64_t block = stride * static_cast<uint64_t>(height);
  // offset is below size by now, so the subtraction cannot wrap.
  if (block > size - offset)
    return 0;
  uint8_t* scratch = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(block)));
  if (!scratch)
    return 0;
  uint8_t* pixels = bmp + offset;
  // Row 0 of the copy takes the last row of the image. The header's height is not changed, so a
  // second call puts the rows back.
  for (int32_t row = 0; row < height; row++)
    std::memcpy(scratch + static_cast<size_t>(row) * stride, pixels + static_cast<size_t>(height - 1 - row) * stride,
                static_cast<size_t>(stride));
  std::memcpy(pixels, scratch, static_cast<size_t>(block));
  std::free(scratch);
  return 1;
}
