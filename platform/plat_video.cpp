// plat_video.cpp: the video player: the file read and checked whole at the open, frames paced
// by the platform clock, run-length pictures decoded into a clipped 16-bit buffer, and the
// sound track played once on the platform sound device.
#include "plat_video.h"

#include <cstring>
#include <new>
#include <vector>

#include "plat_sound.h"

struct plat_video_frame {
  uint32_t picture_offset; // file offset of the runs
  uint32_t picture_bytes;
  uint32_t audio_offset;   // file offset of the sound slice
  uint32_t audio_bytes;
};

struct plat_video {
  std::vector<uint8_t> file;              // the whole file
  plat_video_header header;
  std::vector<plat_video_frame> frames;   // frame_count entries
  uint16_t palette_555[256];              // 8-bit videos: the palette in 5-5-5
  uint32_t audio_bytes;                   // the whole sound track
  uint32_t current;                       // the frame the next decode draws
  uint32_t start_ms;                      // clock at the open: frame 0 is due then
  plat_sound_buffer* sound;               // the sound track playing, null for none
  uint16_t* dst;                          // the buffer of platVideoToBuffer, null for none
  int32_t dst_x, dst_y;                   // the video's top-left pixel in it
  int32_t dst_width, dst_height;          // pixels a row (pitch / 2) and rows
  int32_t dst_565;                        // 1: 5-6-5 pixels, 0: 5-5-5
  uint16_t palette_dst[256];              // the palette in the buffer's format
};

static int plat_video_sound_device; // 1: sound tracks play on the sound device

static uint16_t videoRead16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
static uint32_t videoRead32(const uint8_t* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
// A 5-5-5 pixel in the buffer's format (as the image loader converts to 5-6-5).
static uint16_t videoPixel(uint16_t p555, int32_t to_565) {
  p555 &= 0x7FFF;
  return to_565 ? (uint16_t)(((p555 & 0xFFE0u) << 1) | (p555 & 0x1Fu)) : p555;
}

const char* platVideoErrorText(plat_video_error error) {
  switch (error) {
  case PLAT_VIDEO_OK: return "no error";
  case PLAT_VIDEO_NOT_FOUND: return "not found";
  case PLAT_VIDEO_TOO_LARGE: return "too large";
  case PLAT_VIDEO_READ_FAILED: return "read failed";
  case PLAT_VIDEO_NO_MEMORY: return "no memory";
  case PLAT_VIDEO_BAD_MAGIC: return "not a video";
  case PLAT_VIDEO_BAD_HEADER: return "bad header";
  case PLAT_VIDEO_TRUNCATED: return "truncated";
  case PLAT_VIDEO_BAD_PICTURE: return "bad picture";
  case PLAT_VIDEO_BAD_AUDIO: return "bad sound";
  case PLAT_VIDEO_TRAILING: return "bytes after the last frame";
  }
  return "unknown error";
}

void platVideoUseSoundDevice(int use) { plat_video_sound_device = use ? 1 : 0; }

// ============================================================================
// Pictures
// ============================================================================

// Writes n pixels of a run at pixel index at of the frame into the buffer, row piece by row
// piece, clipped to the buffer. src: the run's pixels (literal, stepping), or its one pixel (fill).
static void videoDrawRun(plat_video* v, uint32_t at, uint32_t n, const uint8_t* src, int literal) {
  const uint32_t w = v->header.width;
  const uint32_t pb = v->header.bits_per_pixel / 8u;
  while (n > 0) {
    const uint32_t row = at / w, col = at % w;
    const uint32_t len = n < w - col ? n : w - col;
    const int64_t dy = (int64_t)v->dst_y + row;
    int64_t x0 = (int64_t)v->dst_x + col, x1 = x0 + len;
    if (x0 < 0)
      x0 = 0;
    if (x1 > v->dst_width)
      x1 = v->dst_width;
    if (dy >= 0 && dy < v->dst_height && x0 < x1) {
      const uint8_t* s = literal ? src + (size_t)(x0 - ((int64_t)v->dst_x + col)) * pb : src;
      uint16_t* d = v->dst + (size_t)dy * (size_t)v->dst_width;
      for (int64_t x = x0; x < x1; x++) {
        d[x] = pb == 1 ? v->palette_dst[*s] : videoPixel(videoRead16(s), v->dst_565);
        if (literal)
          s += pb;
      }
    }
    if (literal)
      src += (size_t)len * pb;
    at += len;
    n -= len;
  }
}

// Walks the runs of a picture, drawing them when draw is 1 (into the buffer set, which must
// exist). 1 when they cover exactly the frame and use exactly size bytes, else 0.
static int videoRuns(plat_video* v, const uint8_t* p, uint32_t size, int draw) {
  const uint32_t total = (uint32_t)v->header.width * v->header.height;
  const uint32_t pb = v->header.bits_per_pixel / 8u;
  uint32_t at = 0, i = 0;
  while (at < total) {
    if (i >= size)
      return 0;
    const uint8_t c = p[i++];
    uint32_t n = c & PLAT_VIDEO_RUN_COUNT;
    if (n == 0) {
      if (size - i < 2)
        return 0;
      n = videoRead16(p + i);
      i += 2;
      if (n == 0)
        return 0;
    }
    if (n > total - at)
      return 0;
    if (c & PLAT_VIDEO_RUN_FILL) {
      if (size - i < pb)
        return 0;
      if (draw)
        videoDrawRun(v, at, n, p + i, 0);
      i += pb;
    } else {
      if ((size - i) / pb < n)
        return 0;
      if (draw)
        videoDrawRun(v, at, n, p + i, 1);
      i += n * pb;
    }
    at += n;
  }
  return i == size;
}

// ============================================================================
// Opening
// ============================================================================

// Reads the whole file into v->file. PLAT_VIDEO_OK or the reason.
static plat_video_error videoReadFile(plat_video* v, const char* path) {
  int fd = platFileOpen(path, PLAT_O_READ);
  if (fd < 0)
    return PLAT_VIDEO_NOT_FOUND;
  plat_video_error result = PLAT_VIDEO_OK;
  const int64_t length = platFileLength(fd);
  if (length < 0) {
    result = PLAT_VIDEO_READ_FAILED;
  } else if ((uint64_t)length > PLAT_VIDEO_MAX_FILE_BYTES) {
    result = PLAT_VIDEO_TOO_LARGE;
  } else {
    v->file.resize((size_t)length);
    int64_t got = length > 0 ? platFileRead(fd, v->file.data(), (uint64_t)length) : 0;
    if (got != length)
      result = PLAT_VIDEO_READ_FAILED;
  }
  platFileClose(fd);
  return result;
}

// The header's values in range.
static int videoHeaderValid(const plat_video_header& h) {
  if (h.bits_per_pixel != 8 && h.bits_per_pixel != 16)
    return 0;
  if (h.width < 1 || h.width > PLAT_VIDEO_MAX_WIDTH || h.height < 1 || h.height > PLAT_VIDEO_MAX_HEIGHT)
    return 0;
  if (h.frame_count < 1 || h.frame_count > PLAT_VIDEO_MAX_FRAMES)
    return 0;
  if (h.frame_ms < 1 || h.frame_ms > PLAT_VIDEO_MAX_FRAME_MS || h.reserved != 0)
    return 0;
  if (h.audio_rate == 0)
    return h.audio_channels == 0 && h.audio_bits == 0;
  return h.audio_rate >= PLAT_VIDEO_MIN_AUDIO_RATE && h.audio_rate <= PLAT_VIDEO_MAX_AUDIO_RATE &&
         (h.audio_channels == 1 || h.audio_channels == 2) && h.audio_bits == 8;
}

// Reads the header, the palette and the frame table out of v->file and checks every frame.
static plat_video_error videoParse(plat_video* v) {
  const uint8_t* f = v->file.data();
  const size_t length = v->file.size();
  if (length < sizeof(plat_video_header))
    return length >= 4 && std::memcmp(f, PLAT_VIDEO_MAGIC, 4) == 0 ? PLAT_VIDEO_TRUNCATED : PLAT_VIDEO_BAD_MAGIC;
  plat_video_header& h = v->header;
  std::memcpy(h.magic, f, 4);
  h.version = videoRead16(f + 0x04);
  h.bits_per_pixel = videoRead16(f + 0x06);
  h.width = videoRead16(f + 0x08);
  h.height = videoRead16(f + 0x0A);
  h.frame_count = videoRead32(f + 0x0C);
  h.frame_ms = videoRead32(f + 0x10);
  h.audio_rate = videoRead32(f + 0x14);
  h.audio_channels = videoRead16(f + 0x18);
  h.audio_bits = videoRead16(f + 0x1A);
  h.reserved = videoRead32(f + 0x1C);
  if (std::memcmp(h.magic, PLAT_VIDEO_MAGIC, 4) != 0 || h.version != PLAT_VIDEO_VERSION)
    return PLAT_VIDEO_BAD_MAGIC;
  if (!videoHeaderValid(h))
    return PLAT_VIDEO_BAD_HEADER;
  size_t at = sizeof(plat_video_header);
  if (h.bits_per_pixel == 8) {
    if (length - at < (size_t)PLAT_VIDEO_PALETTE_BYTES)
      return PLAT_VIDEO_TRUNCATED;
    for (int i = 0; i < 256; i++) {
      const uint8_t* rgb = f + at + 3 * i;
      v->palette_555[i] = (uint16_t)((rgb[0] >> 3) << 10 | (rgb[1] >> 3) << 5 | rgb[2] >> 3);
    }
    at += PLAT_VIDEO_PALETTE_BYTES;
  }
  const uint32_t block = (uint32_t)h.audio_channels * h.audio_bits / 8u;
  v->frames.resize(h.frame_count);
  v->audio_bytes = 0;
  for (uint32_t n = 0; n < h.frame_count; n++) {
    if (length - at < sizeof(plat_video_frame_header))
      return PLAT_VIDEO_TRUNCATED;
    plat_video_frame& fr = v->frames[n];
    fr.picture_bytes = videoRead32(f + at);
    fr.audio_bytes = videoRead32(f + at + 4);
    at += sizeof(plat_video_frame_header);
    if (length - at < fr.picture_bytes)
      return PLAT_VIDEO_TRUNCATED;
    fr.picture_offset = (uint32_t)at;
    at += fr.picture_bytes;
    if (length - at < fr.audio_bytes)
      return PLAT_VIDEO_TRUNCATED;
    fr.audio_offset = (uint32_t)at;
    at += fr.audio_bytes;
    if (!videoRuns(v, f + fr.picture_offset, fr.picture_bytes, 0))
      return PLAT_VIDEO_BAD_PICTURE;
    if (fr.audio_bytes && (block == 0 || fr.audio_bytes % block != 0))
      return PLAT_VIDEO_BAD_AUDIO;
    v->audio_bytes += fr.audio_bytes; // the file's cap keeps the sum in range
  }
  return at == length ? PLAT_VIDEO_OK : PLAT_VIDEO_TRAILING;
}

// Puts the whole sound track into one buffer and plays it once; silent when it cannot.
static void videoStartSound(plat_video* v) {
  const plat_video_header& h = v->header;
  if (h.audio_rate == 0 || v->audio_bytes < 4)
    return;
  plat_wave_format format{};
  format.format_tag = PLAT_WAVE_FORMAT_PCM;
  format.channels = h.audio_channels;
  format.samples_per_sec = h.audio_rate;
  format.bits_per_sample = h.audio_bits;
  format.block_align = (uint16_t)(h.audio_channels * h.audio_bits / 8);
  format.avg_bytes_per_sec = h.audio_rate * format.block_align;
  plat_sound_buffer_desc desc{};
  desc.flags = PLAT_SOUND_BUF_STATIC;
  desc.bytes = v->audio_bytes;
  desc.format = &format;
  plat_sound_buffer* b = nullptr;
  if (platSoundBufferCreate(&desc, &b) != PLAT_OK || !b)
    return;
  void *p1 = nullptr, *p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  if (platSoundBufferLock(b, 0, v->audio_bytes, &p1, &n1, &p2, &n2, PLAT_SOUND_LOCK_ENTIRE) != PLAT_OK || !p1 ||
      n1 < v->audio_bytes) {
    if (p1)
      platSoundBufferUnlock(b, p1, n1, p2, n2);
    platSoundBufferRelease(b);
    return;
  }
  uint8_t* out = static_cast<uint8_t*>(p1);
  for (const plat_video_frame& fr : v->frames) {
    std::memcpy(out, v->file.data() + fr.audio_offset, fr.audio_bytes);
    out += fr.audio_bytes;
  }
  platSoundBufferUnlock(b, p1, n1, p2, n2);
  if (platSoundBufferPlay(b, 0) != PLAT_OK) {
    platSoundBufferRelease(b);
    return;
  }
  v->sound = b;
}

plat_video* platVideoOpen(const char* path, uint32_t flags, plat_video_error* error) {
  plat_video_error result = PLAT_VIDEO_NOT_FOUND;
  plat_video* v = nullptr;
  if (path && *path) {
    v = new (std::nothrow) plat_video{};
    if (!v) {
      result = PLAT_VIDEO_NO_MEMORY;
    } else {
      result = videoReadFile(v, path);
      if (result == PLAT_VIDEO_OK)
        result = videoParse(v);
    }
  }
  if (error)
    *error = result;
  if (result != PLAT_VIDEO_OK) {
    delete v;
    return nullptr;
  }
  v->start_ms = platTimeMs();
  if ((flags & PLAT_VIDEO_TRACK_AUDIO) && plat_video_sound_device)
    videoStartSound(v);
  return v;
}

void platVideoClose(plat_video* video) {
  if (!video)
    return;
  if (video->sound) {
    platSoundBufferStop(video->sound);
    platSoundBufferRelease(video->sound);
  }
  delete video;
}

// ============================================================================
// Playing
// ============================================================================

uint32_t platVideoWidth(const plat_video* video) { return video ? video->header.width : 0; }
uint32_t platVideoHeight(const plat_video* video) { return video ? video->header.height : 0; }
uint32_t platVideoFrameCount(const plat_video* video) { return video ? video->header.frame_count : 0; }
uint32_t platVideoFrameMs(const plat_video* video) { return video ? video->header.frame_ms : 0; }
uint32_t platVideoCurrentFrame(const plat_video* video) { return video ? video->current : 0; }
int platVideoHasSound(const plat_video* video) { return video && video->sound ? 1 : 0; }

int platVideoWait(const plat_video* video) {
  if (!video || video->current > video->header.frame_count)
    return 0;
  const uint64_t due = (uint64_t)video->current * video->header.frame_ms;
  const uint32_t elapsed = platTimeMs() - video->start_ms; // wraps like the clock
  return elapsed < due ? 1 : 0;
}

void platVideoToBuffer(plat_video* video, int32_t x, int32_t y, int32_t pitch_bytes, int32_t height,
                       uint16_t* pixels, uint32_t format) {
  if (!video)
    return;
  video->dst = pixels && pitch_bytes >= 2 && height > 0 ? pixels : nullptr;
  video->dst_x = x;
  video->dst_y = y;
  video->dst_width = pitch_bytes / 2;
  video->dst_height = height;
  video->dst_565 = format == PLAT_VIDEO_BUFFER_565;
  for (int i = 0; i < 256; i++)
    video->palette_dst[i] = videoPixel(video->palette_555[i], video->dst_565);
}

void platVideoDoFrame(plat_video* video) {
  if (!video || !video->dst || video->current >= video->header.frame_count)
    return;
  const plat_video_frame& fr = video->frames[video->current];
  videoRuns(video, video->file.data() + fr.picture_offset, fr.picture_bytes, 1);
}

void platVideoNextFrame(plat_video* video) {
  if (video && video->current < video->header.frame_count)
    video->current++;
}
