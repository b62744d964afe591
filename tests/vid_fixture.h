// vid_fixture.h: video files made for the case: the header's values, a palette, and frames of
// runs given one by one, so that tests can build good files and every kind of broken one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/plat_video.h"

namespace vidt {

inline void put8(std::vector<uint8_t>* b, uint32_t v) { b->push_back((uint8_t)v); }
inline void put16(std::vector<uint8_t>* b, uint32_t v) {
  put8(b, v);
  put8(b, v >> 8);
}
inline void put32(std::vector<uint8_t>* b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A picture built run by run; pixels keeps the values the runs stand for.
struct Picture {
  int pixel_bytes = 1; // 1: palette indices, 2: 5-5-5
  std::vector<uint8_t> bytes;
  std::vector<uint16_t> pixels;

  void count(uint8_t kind, uint32_t n) {
    if (n <= PLAT_VIDEO_RUN_COUNT) {
      put8(&bytes, kind | n);
    } else {
      put8(&bytes, kind);
      put16(&bytes, n);
    }
  }
  void pixel(uint16_t p) {
    if (pixel_bytes == 1)
      put8(&bytes, p);
    else
      put16(&bytes, p);
  }
  Picture& fill(uint32_t n, uint16_t p) {
    count(PLAT_VIDEO_RUN_FILL, n);
    pixel(p);
    pixels.insert(pixels.end(), n, p);
    return *this;
  }
  Picture& literal(const std::vector<uint16_t>& ps) {
    count(0, (uint32_t)ps.size());
    for (uint16_t p : ps)
      pixel(p);
    pixels.insert(pixels.end(), ps.begin(), ps.end());
    return *this;
  }
};

struct Frame {
  std::vector<uint8_t> picture;
  std::vector<uint8_t> audio;
  int64_t picture_bytes = -1; // the size written, -1: the picture's
  int64_t audio_bytes = -1;
};

// The whole file; every field may be set to a wrong value.
struct File {
  char magic[4] = {'Q', 'Z', 'V', 'D'};
  uint16_t version = PLAT_VIDEO_VERSION;
  uint16_t bits_per_pixel = 8;
  uint16_t width = 4, height = 2;
  int64_t frame_count = -1; // -1: the frames given
  uint32_t frame_ms = 100;
  uint32_t audio_rate = 0;
  uint16_t audio_channels = 0, audio_bits = 0;
  uint32_t reserved = 0;
  std::vector<uint8_t> palette = defaultPalette(); // written for 8-bit videos
  std::vector<Frame> frames;

  // Entry i: red i, green 255 - i, blue 7 i (mod 256).
  static std::vector<uint8_t> defaultPalette() {
    std::vector<uint8_t> p;
    for (int i = 0; i < 256; i++) {
      p.push_back((uint8_t)i);
      p.push_back((uint8_t)(255 - i));
      p.push_back((uint8_t)(i * 7));
    }
    return p;
  }
  // Palette entry i in 5-5-5.
  uint16_t entry555(int i) const {
    return (uint16_t)((palette[3 * i] >> 3) << 10 | (palette[3 * i + 1] >> 3) << 5 | palette[3 * i + 2] >> 3);
  }
  File& sound(uint32_t rate, uint16_t channels) {
    audio_rate = rate;
    audio_channels = channels;
    audio_bits = 8;
    return *this;
  }
  File& add(const Picture& p, std::vector<uint8_t> audio = {}) {
    frames.push_back({p.bytes, std::move(audio)});
    return *this;
  }
  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> b(magic, magic + 4);
    put16(&b, version);
    put16(&b, bits_per_pixel);
    put16(&b, width);
    put16(&b, height);
    put32(&b, (uint32_t)(frame_count >= 0 ? frame_count : (int64_t)frames.size()));
    put32(&b, frame_ms);
    put32(&b, audio_rate);
    put16(&b, audio_channels);
    put16(&b, audio_bits);
    put32(&b, reserved);
    if (bits_per_pixel == 8)
      b.insert(b.end(), palette.begin(), palette.end());
    for (const Frame& f : frames) {
      put32(&b, (uint32_t)(f.picture_bytes >= 0 ? f.picture_bytes : (int64_t)f.picture.size()));
      put32(&b, (uint32_t)(f.audio_bytes >= 0 ? f.audio_bytes : (int64_t)f.audio.size()));
      b.insert(b.end(), f.picture.begin(), f.picture.end());
      b.insert(b.end(), f.audio.begin(), f.audio.end());
    }
    return b;
  }
};

// A picture of one colour: fill runs of at most 1000 pixels.
inline Picture solid(uint32_t pixels, uint16_t value, int pixel_bytes = 1) {
  Picture p;
  p.pixel_bytes = pixel_bytes;
  while (pixels > 0) {
    const uint32_t n = pixels < 1000 ? pixels : 1000;
    p.fill(n, value);
    pixels -= n;
  }
  return p;
}

// 5-5-5 to the buffer's 5-6-5, as the image loader converts.
inline uint16_t to565(uint16_t p555) {
  p555 &= 0x7FFF;
  return (uint16_t)(((p555 & 0xFFE0u) << 1) | (p555 & 0x1Fu));
}

} // namespace vidt
