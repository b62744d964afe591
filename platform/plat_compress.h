// plat_compress.h: the imploded data format (binary literals, a 1,024- to 4,096-byte dictionary):
// implode and explode between memory buffers, and the CRC-32 kept over uncompressed data.
//
// The stream: a 2-byte header (literal mode 0 = binary, dictionary bits 4, 5 or 6), then bits
// packed from the low end of each byte. Each token opens with a bit: 0 is a literal of 8 bits;
// 1 is a copy: a length code of 16 Shannon-Fano symbols with 0..8 extra bits (length 2..518),
// then a distance code of 64 symbols for the high six bits of distance - 1 and its low bits
// (2 of them after a length of 2, otherwise the dictionary bits). Length 519 ends the stream.
// Both directions are bounded on both sides: they never read past the input nor write past
// the output, and a damaged stream fails cleanly.
#pragma once

#include <cstddef>
#include <cstdint>

enum plat_compress_result : int32_t {
  PLAT_COMPRESS_OK = 0,
  PLAT_COMPRESS_NO_ROOM = 1,   // the output does not fit in the capacity given
  PLAT_COMPRESS_CORRUPT = 2,   // bad header, a copy from before the start, a bad argument
  PLAT_COMPRESS_TRUNCATED = 3, // the input ended before the end code
  PLAT_COMPRESS_NO_MEMORY = 4, // the work area could not be allocated
};

constexpr int32_t PLAT_IMPLODE_DICT_BITS_4096 = 6; // dictionary of 4,096 bytes (the game's)
constexpr size_t PLAT_IMPLODE_MAX_LENGTH = 518;    // longest copy

// Packs length bytes of src into dst (at most capacity bytes, the header included) with a
// dictionary of 64 << dict_bits bytes (dict_bits 4, 5 or 6). The bytes written go to
// *packed_length (on NO_ROOM: the bytes that fitted, which are then all of dst).
// Allocates its work area for the call and frees it.
int32_t platImplode(const void* src, size_t length, void* dst, size_t capacity, size_t* packed_length,
                    int32_t dict_bits);

// Unpacks a stream of packed_length bytes into dst (at most capacity bytes). The bytes
// produced go to *length. NO_ROOM when the stream holds more than capacity bytes: a copy or
// literal that did not fit is not written, so *length says how far the output got.
int32_t platExplode(const void* src, size_t packed_length, void* dst, size_t capacity, size_t* length);

// CRC-32 (reflected polynomial 0xEDB88320) of data, continuing from crc (0 to start).
uint32_t platCrc32(uint32_t crc, const void* data, size_t length);
