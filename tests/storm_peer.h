// storm_peer.h: StormLib (Debian's libstorm) as the reference peer of the compression layer, for
// the tests and the benchmarks only: its implode in binary mode with a chosen dictionary and its
// explode, between memory buffers through the library's read and write callbacks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// The PKWARE Data Compression Library calls that libstorm exports (not in its header).
extern "C" {
unsigned int implode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf, void* param,
                     unsigned int* type, unsigned int* dsize);
unsigned int explode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf, void* param);
}

namespace stormpeer {

constexpr size_t WORK_BYTES = 1 << 17;  // more than either call's work area on 64-bit machines
constexpr unsigned int STORM_BINARY = 0; // literal mode: binary
constexpr unsigned int STORM_OK = 0;

// Serves the input in pieces and appends the output, refusing output past its capacity.
struct peer_io {
  const uint8_t* in;
  size_t in_length, in_pos;
  uint8_t* out;
  size_t out_capacity, out_pos;
  bool overflow;
};

inline unsigned int peerRead(char* buf, unsigned int* size, void* param) {
  peer_io& io = *static_cast<peer_io*>(param);
  size_t n = std::min((size_t)*size, io.in_length - io.in_pos);
  if (n)
    std::memcpy(buf, io.in + io.in_pos, n);
  io.in_pos += n;
  return (unsigned int)n;
}

inline void peerWrite(char* buf, unsigned int* size, void* param) {
  peer_io& io = *static_cast<peer_io*>(param);
  size_t n = std::min((size_t)*size, io.out_capacity - io.out_pos);
  io.overflow |= n < *size;
  if (n)
    std::memcpy(io.out + io.out_pos, buf, n);
  io.out_pos += n;
}

// A reusable work area (the library wants it zeroed).
inline char* peerWork() {
  static std::vector<char> work(WORK_BYTES);
  std::memset(work.data(), 0, work.size());
  return work.data();
}

// Implodes length bytes into out (capacity bytes); the packed length, or 0 on failure.
inline size_t stormImplode(const uint8_t* src, size_t length, uint8_t* out, size_t capacity,
                           unsigned int dictionary = 4096) {
  peer_io io = {src, length, 0, out, capacity, 0, false};
  unsigned int type = STORM_BINARY, dsize = dictionary;
  if (implode(peerRead, peerWrite, peerWork(), &io, &type, &dsize) != STORM_OK || io.overflow)
    return 0;
  return io.out_pos;
}

inline std::vector<uint8_t> stormImplode(const std::vector<uint8_t>& in, unsigned int dictionary = 4096) {
  std::vector<uint8_t> out(in.size() + in.size() / 2 + 64);
  out.resize(stormImplode(in.data(), in.size(), out.data(), out.size(), dictionary));
  return out;
}

// Explodes a stream into out (capacity bytes); the bytes produced. *ok is false when the
// library reported an error or the output did not fit.
inline size_t stormExplode(const uint8_t* src, size_t length, uint8_t* out, size_t capacity, bool* ok) {
  peer_io io = {src, length, 0, out, capacity, 0, false};
  unsigned int r = explode(peerRead, peerWrite, peerWork(), &io);
  *ok = r == STORM_OK && !io.overflow;
  return io.out_pos;
}

} // namespace stormpeer
