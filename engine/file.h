// file.h: file access over the platform's file calls: whole files, parts with the image
// folder and CD fallbacks, names and extensions, folder listings, and in-memory bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int FILE_NAME_MAX = 64;       // names and their fallback alternatives
constexpr int FILE_LIST_MAX = 100;      // entries of file_list
constexpr int FILE_LIST_ENTRY = 65;     // bytes per entry
constexpr int FILE_LIST_NAME_KEEP = 33; // characters kept of a listed name
constexpr int FILE_PATH_MAX = 1024;     // bytes of start_directory, NUL included
constexpr const char* FILE_TEMP_SUFFIX = "~tmp"; // fileWriteAll writes name + this, then renames

// The working directory at start; the fallbacks return to it and the log is written in it.
// Host folders can be deep, so it holds a whole path rather than 100 characters.
extern char start_directory[FILE_PATH_MAX];
extern char remembered_extension[4];   // last extension taken or given, NUL-terminated
extern char cd_path[40];               // "X:\" of the CD drive last changed to
extern char file_list[FILE_LIST_MAX][FILE_LIST_ENTRY]; // names without extension
extern int32_t file_list_count;

// Takes the working directory into start_directory. 1, or 0 (with a log line, leaving
// start_directory empty) when it does not fit.
int fileTakeStartDirectory();

// ---- whole files (working directory only) ----

// Reads the whole file into buffer. 1 when it was opened and read whole; 0 when it cannot be
// opened, or (with a log line) when it is longer than capacity, in which case nothing is
// read. The length read goes to *length when given.
int fileReadAll(const char* name, void* buffer, size_t capacity, size_t* length = nullptr);
// Reads the file over a record: at most size bytes, so a shorter file overrides only the bytes
// it holds and a longer one is cut at the record (with a log line). The record changes only
// when the read succeeds. 1 when opened and read, 0 otherwise.
int fileReadOver(const char* name, void* record, size_t size, size_t* length = nullptr);
// Writes data as the whole file, through a temporary name beside it and a rename, so the
// previous copy survives a failed write. 1 on success, 0 when it cannot be written.
int fileWriteAll(const char* name, const void* data, size_t length);
// Length in bytes, 0 when the file cannot be opened.
int64_t fileSize(const char* name);
// Writes at the offset without truncating (creating the file when missing); bytes written, 0
// when the file cannot be opened or the offset cannot be reached.
int64_t fileWriteAt(const char* name, const void* data, size_t length, int64_t offset);

// ---- parts, with the "555\" folder and CD fallbacks ----

// Up to length bytes at the offset; bytes read, 0 when every try failed. Tries the name in the
// working directory, then "555\" + name for image data (extension "555"), then that name in
// the CD root for WAV, SMK and 555 names; the working directory is restored afterwards.
int64_t fileReadPart(const char* name, void* buffer, size_t length, int64_t offset);
// A rectangle of rows out of a file of rows file_row_bytes long: rows rows of row_bytes each,
// from the offset, into consecutive rows of buffer; never writes past capacity. Bytes read,
// with the same three tries as fileReadPart.
int64_t fileReadRows(const char* name, void* buffer, size_t capacity, size_t row_bytes, int32_t rows,
                     int64_t offset, size_t file_row_bytes);
// 1 when the file opens in the start directory (returning there first).
int fileExists(const char* name);
// 1 when the file opens in the working directory or in the CD root.
int fileExistsOrCd(const char* name);
// For WAV, SMK and 555 names: changes the working directory to the CD root; 1 when changed.
// Takes start_directory first when it is still empty.
int fileChdirCd(const char* name);
// Returns to start_directory (nothing while it is empty); a failure is logged.
void fileRestoreDir();

// ---- names ----
// Extensions are the (at most) three characters after the first '.' of a name.
// Keeps the name's extension in remembered_extension ("" when the name has no '.').
void fileRememberExtension(const char* name);
// Writes the remembered extension after the first '.' of name (nothing without one). The
// name's buffer must hold the three characters and a NUL after its '.'.
void fileApplyExtension(char* name);
// Remembers the three characters, then applies them.
void fileReplaceExtension(char* name, const char* three);
// Ends the name at its first '.'.
void fileCutExtension(char* name);
// Appends '.' and the remembered extension when they fit in capacity bytes with the NUL;
// otherwise leaves the name alone.
void fileAppendExtension(char* name, size_t capacity);

// ---- lists ----
// Fills file_list with the names matching the pattern ("*.sav", or with a folder:
// "maps\\*.map"), at most FILE_LIST_MAX in name order, each cut at FILE_LIST_NAME_KEEP characters
// and at its first '.', then sorts them with fileListSort.
void fileListFind(const char* pattern);
// Bubble sort on the first character only (unsigned), so equal first characters keep their
// order; a pass stops at the first empty entry.
void fileListSort();

// ---- bitmaps in memory ----
// Pixel data offset from a bitmap file image; 0 when the image is too short for its file
// header or the offset lies outside it.
uint32_t fileBmpDataOffset(const uint8_t* bmp, size_t size);
// Reverses the row order of a bitmap's pixels in place (turning a bottom-up 8-bit bitmap
// top-down and back); rows are width x bits per pixel bits, padded to 4 bytes. 1, or 0
// (changing nothing) without scratch memory or when the header or pixels do not fit.
int fileBmpRotate(uint8_t* bmp, size_t size);
