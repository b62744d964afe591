// kit_bytes.h: a growing little-endian byte buffer for the data kit's binary formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Bytes of a file being built; the put routines append, the patch routines overwrite.
struct kit_bytes {
  std::vector<uint8_t> data;
};

inline void kitPut8(kit_bytes* b, uint32_t value) { b->data.push_back(static_cast<uint8_t>(value)); }

inline void kitPut16(kit_bytes* b, uint32_t value) {
  kitPut8(b, value);
  kitPut8(b, value >> 8);
}

inline void kitPut32(kit_bytes* b, uint32_t value) {
  kitPut16(b, value);
  kitPut16(b, value >> 16);
}

inline void kitPutI16(kit_bytes* b, int32_t value) { kitPut16(b, static_cast<uint32_t>(value)); }
inline void kitPutI32(kit_bytes* b, int32_t value) { kitPut32(b, static_cast<uint32_t>(value)); }

inline void kitPutBytes(kit_bytes* b, const void* bytes, size_t count) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  b->data.insert(b->data.end(), p, p + count);
}

inline void kitPutZeros(kit_bytes* b, size_t count) { b->data.insert(b->data.end(), count, 0); }

// A text in a fixed field of width bytes: cut to width - 1 characters, padded with NULs.
inline void kitPutText(kit_bytes* b, const char* text, size_t width) {
  if (width == 0)
    return;
  size_t len = std::strlen(text);
  if (len > width - 1)
    len = width - 1;
  kitPutBytes(b, text, len);
  kitPutZeros(b, width - len);
}

// Overwrites four bytes at an offset already written (a count or an offset known later).
inline void kitPatch32(kit_bytes* b, size_t at, uint32_t value) {
  for (int i = 0; i < 4; i++)
    b->data.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
}

inline size_t kitSize(const kit_bytes* b) { return b->data.size(); }
