// file.h: file access over the platform's file calls: whole files, parts with the image
// folder and CD fallbacks, names and extensions, folder listings, and in-memory bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int FILE_NAME_MAX = 64;       // names and their fallback alternatives
constexpr int FILE_LIST_MAX = 100;      // entries of file_list
constexpr int FILE_LIST_ENTRY = 65;     // bytes per entry
constexpr int FILE_LIST_NAME_KEEP = 33; // characters kept of a listed name

extern char start_directory[100];      // working directory at start; fallbacks return to it
extern char remembered_extension[4];   // last extension taken or given, NUL-terminated
extern char cd_path[40];               // "X:\" of the CD drive last changed to
extern char file_list[FILE_LIST_MAX][FILE_LIST_ENTRY]; // names without extension
extern int32_t file_list_count;

// ---- whole files (working directory only) ----

// Reads the whole file into buffer. 1 when it was opened and read whole; 0 when it cannot be
// opened, or (with a log line) when it is longer than capacity, in which case nothing is
// read. The length read goes to *length when given.
int fileReadAll(const char* name, void* buffer, size_t capacity, size_t* length = nullptr);
// Reads the file over a record: at most size bytes, so a shorter file overrides only the bytes
// it holds and a longer one is cut at the record. 1 when opened, 0 otherwise.
int fileReadOver(const char* name, void* record, size_t size, size_t* length = nullptr);
// Writes data as the whole file, through a temporary name beside it and a rename, so the
// previous copy survives a failed write. 1 on success, 0 when it cannot be written.
int fileWriteAll(const char* name, const void* data, size_t length);
// Length in bytes, 0 when the file cannot be opened.
int64_t fileSize(const char* name);
// Writes at the offset without truncating (creating the file when missing); bytes written.
int64_t fileWriteAt(const char* name, const void* data, size_t length, int64_t offset);

// ---- parts, with the "555\" folder and CD fallbacks ----

// Up to length bytes at the offset; bytes read, 0 when every try failed.
int64_t fileReadPart(const char* name, void* buffer, size_t length, int64_t offset);
// A rectangle of rows out of a file of rows file_row_bytes long: rows rows of row_bytes each,
// from the offset, into consecutive rows of buffer; never writes past capacity. Bytes read.
int64_t fileReadRows(const char* name, void* buffer, size_t capacity, size_t row_bytes, int32_t rows,
                     int64_t offset, size_t file_row_bytes);
// 1 when the file opens in the start directory (returning there first).
int fileExists(const char* name);
// 1 when the file opens in the working directory or in the CD root.
int fileExistsOrCd(const char* name);
// For WAV, SMK and 555 names: changes the working directory to the CD root; 1 when changed.
int fileChdirCd(const char* name);
// Returns to start_directory.
void fileRestoreDir();

// ---- names ----
void fileRememberExtension(const char* name);
void fileApplyExtension(char* name);
void fileReplaceExtension(char* name, const char* three);
void fileCutExtension(char* name);
void fileAppendExtension(char* name, size_t capacity);

// ---- lists ----
void fileListFind(const char* pattern);
void fileListSort();

// ---- bitmaps in memory ----
// Pixel data offset from a bitmap file image; 0 when the image is too short.
uint32_t fileBmpDataOffset(const uint8_t* bmp, size_t size);
// Reverses the row order of an 8-bit bitmap's pixels in place; 1, or 0 without scratch memory
// or when the header does not fit the image.
int fileBmpRotate(uint8_t* bmp, size_t size);
