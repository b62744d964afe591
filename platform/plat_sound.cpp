// plat_sound.cpp: the sound device: cooperative level, the primary buffer and its format, the
// secondary buffers with play, stop, positions, locks, volume and pan, lost buffers, and the
// mixer that turns the playing buffers into the output (driven by the device thread of a real
// driver, or on demand up to the clock under the virtual one), with the capture of that output.
#include "plat_backend.h"
#include "plat_sound.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

// Keeps a fixed table of sound buffers and mixes the playing ones into one output stream. A real
// driver's thread pulls that stream through platSoundMixOutput; under a virtual clock
// platSoundCatchUpLocked produces it whenever a call needs the state to be current. Both sides
// share the variables below under plat_snd_mutex. A device must be created, then a cooperative
// level set, before buffers can be made. Releasing the device frees the buffers and writes the
// captured output if a path was given.
constexpr int PLAT_SOUND_BUFFER_MAX = 256;          // buffers alive at once, the primary included
constexpr uint32_t PLAT_SOUND_BYTES_MAX = 0x0FFFFFFF; // bytes of one secondary buffer
// Bounds the stack arrays: 1024 frames need 8192 bytes of 32-bit stereo sums and at most 4096
// bytes of output.
constexpr uint32_t PLAT_SOUND_MIX_FRAMES = 1024;      // output frames mixed per pass
// 256 MiB, about 101 minutes at the starting 44100 bytes per second.
constexpr size_t PLAT_SOUND_CAPTURE_MAX = 256u << 20; // bytes of output kept at most
constexpr uint32_t PLAT_SOUND_WRITE_LEAD_MS = 10;     // the write position's lead on the play position

// One slot of the table. Callers hold the slot's address as their handle, so slots must not move.
// A zeroed slot is free. The primary has no data of its own and is not mixed.
struct plat_sound_buffer {
  int used;
  int primary;
  uint32_t flags;           // plat_sound_buffer_flag
  plat_wave_format format;  // secondaries
  uint8_t* data;
  uint32_t bytes;
  // A trailing part of a block is left out: 10 bytes of 4-byte blocks are 2 frames.
  uint32_t frames;          // whole blocks in the buffer
  int playing;
  int looping;
  int lost;
  int locked;
  // What the lock handed out, kept so that the unlock can be matched against it.
  void* lock_part1;
  void* lock_part2;
  // Frame 3.5 is stored as 229376. Between calls it stays below frames << 16, which lets the mixer
  // read without a bounds check.
  uint64_t pos;             // play position in frames, 16 fractional bits
  uint64_t step;            // frames of the buffer per output frame, 16 fractional bits
  int32_t volume;
  int32_t pan;
  // 65536 is full level. Both are derived from volume and pan by platSoundUpdateGains.
  int64_t gain_left;        // 16 fractional bits
  int64_t gain_right;
};

// Not recursive: functions named Locked expect it held, and code holding it must not call the
// public functions.
static std::mutex plat_snd_mutex; // everything below
static plat_sound_buffer plat_snd_buffers[PLAT_SOUND_BUFFER_MAX];
static int plat_snd_next_slot;             // where the search for a free slot starts
static int plat_snd_open;                  // a device is open
static const plat_sound_driver* plat_snd_driver;
static uint32_t plat_snd_level;            // cooperative level, 0 before one was set
static int plat_snd_primary_exists;
// Set when the device goes away and cleared by the next platSoundCreate. Meanwhile new buffers
// start out lost and none can be restored.
static int plat_snd_device_lost;
static plat_wave_format plat_snd_out;      // the output's format
// This and the frame count below belong together: whoever resets one must reset the other, or the
// catch-up target is wrong.
static uint64_t plat_snd_start_ms;         // clock when the output format was last set
static uint64_t plat_snd_mixed;            // output frames mixed since then
static int plat_snd_capturing;
static std::string plat_snd_capture_path;  // "" keeps the output in memory only
static std::vector<uint8_t> plat_snd_capture;
static int plat_snd_capture_full;          // the capture reached its bound

// ============================================================================
// Formats and gains
// ============================================================================

int platWaveFormatValid(const plat_wave_format* f) {
  if (!f || f->format_tag != PLAT_WAVE_FORMAT_PCM)
    return 0;
  if ((f->channels != 1 && f->channels != 2) || (f->bits_per_sample != 8 && f->bits_per_sample != 16))
    return 0;
  if (f->samples_per_sec < 1000 || f->samples_per_sec > 192000)
    return 0;
  // The two derived fields must agree with the rest: 16-bit stereo at 22050 needs a block of 4 and
  // 88200 bytes per second. The mixer and the position code rely on this without checking again.
  uint32_t align = f->channels * f->bits_per_sample / 8u;
  return f->block_align == align && f->avg_bytes_per_sec == f->samples_per_sec * align;
}

static plat_wave_format platSoundFormat(uint32_t rate, uint16_t bits, uint16_t channels) {
  plat_wave_format f{};
  f.format_tag = PLAT_WAVE_FORMAT_PCM;
  f.channels = channels;
  f.samples_per_sec = rate;
  f.bits_per_sample = bits;
  f.block_align = (uint16_t)(channels * bits / 8);
  f.avg_bytes_per_sec = rate * f.block_align;
  return f;
}

// The block size and byte rate are not compared, since in a valid format they follow from these
// fields.
static int platSoundSameFormat(const plat_wave_format& a, const plat_wave_format& b) {
  return a.format_tag == b.format_tag && a.channels == b.channels && a.samples_per_sec == b.samples_per_sec &&
         a.bits_per_sample == b.bits_per_sample;
}

// Hundredths of a decibel as a factor with 16 fractional bits; the bottom is silence.
static int64_t platSoundGain(int32_t centibels) {
  if (centibels <= PLAT_SOUND_VOLUME_MIN)
    return 0;
  // A value of -600 gives 10^-0.3 * 65536 = 32846, about half the amplitude; 0 gives 65536.
  return (int64_t)std::lround(std::pow(10.0, centibels / 2000.0) * 65536.0);
}

static void platSoundUpdateGains(plat_sound_buffer* b) {
  int64_t g = platSoundGain(b->volume);
  // Pan weakens the side it moves away from and leaves the other at the volume's level. Volume
  // -600 with pan 600 gives 16462 on the left and 32846 on the right.
  int64_t left = b->pan > 0 ? platSoundGain(-b->pan) : 65536;
  int64_t right = b->pan < 0 ? platSoundGain(b->pan) : 65536;
  b->gain_left = g * left >> 16;
  b->gain_right = g * right >> 16;
}

static void platSoundUpdateStep(plat_sound_buffer* b) {
  // A buffer at 11025 played into 22050 steps by 32768, half a frame per output frame. The primary
  // has no rate of its own, and a zero output rate must not be divided by.
  if (!b->primary && plat_snd_out.samples_per_sec)
    b->step = ((uint64_t)b->format.samples_per_sec << 16) / plat_snd_out.samples_per_sec;
}

// ============================================================================
// The mixer
// ============================================================================

// One sample of channel c of frame i, as signed 16-bit.
static int32_t platSoundSample(const plat_sound_buffer* b, uint32_t i, int c) {
  const uint8_t* p = b->data + (size_t)i * b->format.block_align;
  // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
  if (b->format.bits_per_sample == 8)
    return ((int32_t)p[c] - 128) * 256;
  // Put together from bytes, low one first, so neither alignment nor the host's byte order
  // matters.
  return (int16_t)(uint16_t)(p[2 * c] | p[2 * c + 1] << 8);
}

static void platSoundMixBuffer(plat_sound_buffer* b, int32_t* acc, uint32_t frames) {
  int stereo = b->format.channels == 2;
  for (uint32_t n = 0; n < frames; n++) {
    // The fraction is dropped without interpolation; at half a frame per step each source frame is
    // heard twice.
    uint32_t i = (uint32_t)(b->pos >> 16);
    int32_t left = platSoundSample(b, i, 0);
    int32_t right = stereo ? platSoundSample(b, i, 1) : left;
    // Sums are not limited here, so the order of the buffers does not matter. At gains up to 65536
    // even 255 secondaries reach no more than 8355840, well inside 32 bits.
    acc[2 * n] += (int32_t)(left * b->gain_left >> 16);
    acc[2 * n + 1] += (int32_t)(right * b->gain_right >> 16);
    b->pos += b->step;
    uint64_t end = (uint64_t)b->frames << 16;
    if (b->pos >= end) {
      // A finished buffer rewinds, so the next play starts at the beginning. The rest of the pass
      // keeps what the other buffers put there.
      if (!b->looping) {
        b->playing = 0;
        b->pos = 0;
        return;
      }
      // The remainder keeps the fraction, so a loop does not drift, and it copes with a step
      // longer than the whole buffer.
      b->pos %= end;
    }
  }
}

// Mixes frames of output into out in the output's format, and keeps them when capturing.
static void platSoundMixLocked(uint8_t* out, uint32_t frames) {
  // The caller holds the mutex and has room in out for frames * block_align bytes. Advancing
  // plat_snd_mixed is left to the caller.
  int32_t acc[2 * PLAT_SOUND_MIX_FRAMES];
  while (frames > 0) {
    uint32_t n = std::min(frames, PLAT_SOUND_MIX_FRAMES);
    std::memset(acc, 0, sizeof(int32_t) * 2 * n);
    for (plat_sound_buffer& b : plat_snd_buffers)
      if (b.used && !b.primary && b.playing && !b.lost && b.frames > 0)
        platSoundMixBuffer(&b, acc, n);
    // Remembered because out moves on while the pass is written; the capture takes the bytes
    // between the two.
    uint8_t* start = out;
    for (uint32_t i = 0; i < n; i++) {
      // Limiting happens once, after all buffers are added: a sum of 40000 becomes 32767 instead
      // of wrapping to a negative value.
      int32_t v[2] = {std::clamp(acc[2 * i], -32768, 32767), std::clamp(acc[2 * i + 1], -32768, 32767)};
      // Mono output averages the two limited sides.
      if (plat_snd_out.channels == 1)
        v[0] = (v[0] + v[1]) / 2;
      for (int c = 0; c < plat_snd_out.channels; c++) {
        // The reverse of the 8-bit reading: -32768 becomes 0, 0 becomes 128 and 32767 becomes 255.
        // 16-bit output is written low byte first.
        if (plat_snd_out.bits_per_sample == 8) {
          *out++ = (uint8_t)((v[c] >> 8) + 128);
        } else {
          *out++ = (uint8_t)(v[c] & 0xFF);
          *out++ = (uint8_t)((v[c] >> 8) & 0xFF);
        }
      }
    }
    if (plat_snd_capturing && !plat_snd_capture_full) {
      size_t len = (size_t)(out - start);
      // A pass that would cross the bound is dropped whole. The flag then stops further attempts,
      // so the message appears once and the capture has no gaps.
      if (plat_snd_capture.size() + len > PLAT_SOUND_CAPTURE_MAX) {
        plat_snd_capture_full = 1;
        std::fprintf(stderr, "platform: the sound capture is full; later output is not kept\n");
      } else {
        plat_snd_capture.insert(plat_snd_capture.end(), start, out);
      }
    }
    frames -= n;
  }
}

static int platSoundAnyPlaying() {
  for (const plat_sound_buffer& b : plat_snd_buffers)
    if (b.used && !b.primary && b.playing && !b.lost)
      return 1;
  return 0;
}

// Under the virtual clock: mixes the output up to the clock's present time.
static void platSoundCatchUpLocked() {
  // With a real driver this returns at once, so shared code may call it without asking which clock
  // is in use.
  if (!plat_snd_open || !plat_snd_driver || !plat_snd_driver->virtual_clock || !plat_be)
    return;
  uint64_t now = plat_be->clock_ms();
  if (now < plat_snd_start_ms)
    return;
  // Counted from the start each time, so rounding does not add up: at 22050, 10 ms gives 220
  // frames and 20 ms gives 441.
  uint64_t target = (now - plat_snd_start_ms) * plat_snd_out.samples_per_sec / 1000;
  if (target <= plat_snd_mixed)
    return;
  // With no listener and no moving position, silence need not be produced; counting it as mixed
  // keeps a later buffer from starting in the past.
  if (!plat_snd_capturing && !platSoundAnyPlaying()) {
    plat_snd_mixed = target;
    return;
  }
  // 4 bytes per frame fit 16-bit stereo, the widest format that platWaveFormatValid accepts.
  uint8_t out[PLAT_SOUND_MIX_FRAMES * 4];
  while (plat_snd_mixed < target) {
    uint32_t n = (uint32_t)std::min<uint64_t>(target - plat_snd_mixed, PLAT_SOUND_MIX_FRAMES);
    platSoundMixLocked(out, n);
    plat_snd_mixed += n;
  }
}

void platSoundMixOutput(uint8_t* out, uint32_t bytes) {
  // Runs on the driver's thread, so each public call holding this mutex delays the sound; slow
  // work belongs outside it.
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  uint32_t align = plat_snd_out.block_align;
  if (!plat_snd_open || align == 0) {
    // A real driver may ask before platSoundCreate has finished or after the release has begun,
    // and then gets silence. Silence is 0 in 16-bit samples and 128 in 8-bit ones.
    std::memset(out, plat_snd_out.bits_per_sample == 16 ? 0 : 128, bytes);
    return;
  }
  uint32_t frames = bytes / align;
  platSoundMixLocked(out, frames);
  plat_snd_mixed += frames;
  // Fewer bytes than one frame may be left over; they are filled with silence so the device does
  // not play stale memory.
  std::memset(out + (size_t)frames * align, plat_snd_out.bits_per_sample == 16 ? 0 : 128, bytes - frames * align);
}

// ============================================================================
// The capture
// ============================================================================

static void platSoundPut16(std::vector<uint8_t>* v, uint32_t x) {
  // Low byte first, as WAV wants it, whatever the host's byte order.
  v->push_back((uint8_t)x);
  v->push_back((uint8_t)(x >> 8));
}

static void platSoundPut32(std::vector<uint8_t>* v, uint32_t x) {
  platSoundPut16(v, x & 0xFFFF);
  platSoundPut16(v, x >> 16);
}

// A PCM WAV file of the bytes, under a temporary name and renamed over the path.
static int platSoundWriteWav(const std::string& path, const plat_wave_format& f, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> head;
  // RIFF chunks are padded to an even length.
  uint32_t pad = (uint32_t)(data.size() & 1);
  platSoundPut32(&head, PLAT_FOURCC_RIFF);
  // The size leaves out the first 8 bytes of the file: 36 bytes of headers plus data and padding.
  // 100 bytes of data give 136, and 101 give 138.
  platSoundPut32(&head, (uint32_t)(4 + 8 + 16 + 8 + data.size() + pad));
  platSoundPut32(&head, platFourCc('W', 'A', 'V', 'E'));
  platSoundPut32(&head, platFourCc('f', 'm', 't', ' '));
  platSoundPut32(&head, 16);
  platSoundPut16(&head, f.format_tag);
  platSoundPut16(&head, f.channels);
  platSoundPut32(&head, f.samples_per_sec);
  platSoundPut32(&head, f.avg_bytes_per_sec);
  platSoundPut16(&head, f.block_align);
  platSoundPut16(&head, f.bits_per_sample);
  platSoundPut32(&head, platFourCc('d', 'a', 't', 'a'));
  // The data length itself does not count the padding byte.
  platSoundPut32(&head, (uint32_t)data.size());
  std::string tmp = path + ".tmp";
  FILE* file = std::fopen(tmp.c_str(), "wb");
  if (!file)
    return 0;
  uint8_t zero = 0;
  bool ok = std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
            std::fwrite(data.data(), 1, data.size(), file) == data.size() && (!pad || std::fwrite(&zero, 1, 1, file) == 1);
  // fclose stands first so that it runs even after a failed write; its own failure also fails the
  // file.
  ok = std::fclose(file) == 0 && ok;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0)
    ok = false;
  if (!ok)
    std::remove(tmp.c_str());
  return ok ? 1 : 0;
}

void platHeadlessSetSoundCapture(int on, const char* host_path) {
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  // Output up to this moment still belongs to the old setting and must be mixed before the switch.
  platSoundCatchUpLocked();
  plat_snd_capturing = on ? 1 : 0;
  plat_snd_capture_path = on && host_path ? host_path : "";
  // Earlier output is thrown away both when turning the capture on and when turning it off, so it
  // has to be fetched before this call.
  plat_snd_capture.clear();
  plat_snd_capture_full = 0;
}

// The pointer leads into the capture itself and the lock ends with the return, so it holds only
// until more output is captured or the capture is cleared.
const uint8_t* platHeadlessSoundCaptured(size_t* bytes, plat_wave_format* format) {
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  platSoundCatchUpLocked();
  if (bytes)
    *bytes = plat_snd_capture.size();
  if (format)
    *format = plat_snd_out;
  return plat_snd_capture.data();
}

// ============================================================================
// The device
// ============================================================================

static uint64_t platSoundClock() { return plat_be ? plat_be->clock_ms() : 0; }

plat_result platSoundCreate() {
  const plat_sound_driver* driver = plat_be ? plat_be->sound : nullptr;
  {
    // The lock has its own block because it must be free again when the driver opens: the driver's
    // thread may call platSoundMixOutput at once.
    std::lock_guard<std::mutex> lock(plat_snd_mutex);
    if (plat_snd_open)
      return PLAT_DSERR_ALREADYINITIALIZED;
  }
  if (!driver || platFault(PLAT_FAULT_SOUND_CREATE))
    return PLAT_DSERR_NODRIVER;
  // The output starts as 22050 Hz, 8-bit stereo, until platSoundBufferSetFormat changes it.
  plat_wave_format f = platSoundFormat(22050, 8, 2);
  if (!driver->open(&f))
    return PLAT_DSERR_NODRIVER;
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  for (plat_sound_buffer& b : plat_snd_buffers)
    b = plat_sound_buffer{};
  plat_snd_next_slot = 0;
  plat_snd_driver = driver;
  plat_snd_out = f;
  plat_snd_level = 0;
  plat_snd_primary_exists = 0;
  plat_snd_device_lost = 0;
  // Time and frame count start together, so the first catch-up does not mix the time before the
  // device existed.
  plat_snd_start_ms = platSoundClock();
  plat_snd_mixed = 0;
  // Only the captured bytes are cleared. The capture switch and its path stay, so a capture can be
  // requested before the device is created.
  plat_snd_capture.clear();
  plat_snd_capture_full = 0;
  plat_snd_open = 1;
  return PLAT_OK;
}

void platSoundRelease() {
  const plat_sound_driver* driver;
  std::string path;
  std::vector<uint8_t> captured;
  plat_wave_format format;
  {
    std::lock_guard<std::mutex> lock(plat_snd_mutex);
    if (!plat_snd_open)
      return;
    // Mixed before the buffers are freed, so the capture includes the sound up to the release.
    platSoundCatchUpLocked();
    for (plat_sound_buffer& b : plat_snd_buffers) {
      // Handles and locked regions the caller still has are dead from here on. The primary's null
      // pointer needs no special case.
      delete[] b.data;
      b = plat_sound_buffer{};
    }
    plat_snd_open = 0;
    plat_snd_primary_exists = 0;
    driver = plat_snd_driver;
    plat_snd_driver = nullptr;
    format = plat_snd_out;
    if (plat_snd_capturing && !plat_snd_capture_path.empty()) {
      path = plat_snd_capture_path;
      // Taken out under the lock, so the slow file writing below can go without it.
      captured.swap(plat_snd_capture);
    }
    plat_snd_capture.clear();
  }
  // Closing waits for the driver's thread, and that thread may be waiting for the mutex; closing
  // with the mutex held could block both for good.
  if (driver)
    driver->close();
  if (!path.empty() && !platSoundWriteWav(path, format, captured))
    std::fprintf(stderr, "platform: cannot write the sound capture \"%s\"\n", path.c_str());
}

void platSoundReset() {
  // Release comes first because it still needs the capture path to write the file; the settings
  // are cleared after it.
  platSoundRelease();
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  plat_snd_capturing = 0;
  plat_snd_capture_path.clear();
  plat_snd_capture.clear();
  // clear alone would keep the memory, which can be up to the capture's bound.
  plat_snd_capture.shrink_to_fit();
}

void platSoundDeviceLost() {
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  if (!plat_snd_open)
    return;
  // Unlike platHeadlessLoseSoundBuffers, this also marks the primary and makes
  // platSoundBufferRestore fail until a new device is created.
  plat_snd_device_lost = 1;
  for (plat_sound_buffer& b : plat_snd_buffers)
    if (b.used) {
      b.lost = 1;
      b.playing = 0;
    }
}

void platHeadlessLoseSoundBuffers() {
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  // The buffers are heard up to the present moment before they fall silent.
  platSoundCatchUpLocked();
  for (plat_sound_buffer& b : plat_snd_buffers)
    if (b.used && !b.primary) {
      b.lost = 1;
      b.playing = 0;
    }
}

plat_result platSoundSetCooperative(plat_window window, uint32_t level) {
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  if (!plat_snd_open)
    return PLAT_DSERR_UNINITIALIZED;
  // The window must be the one now open, and a window of 0 is refused even when none is open.
  if (window == 0 || window != plat_win.id || level < PLAT_SOUND_NORMAL || level > PLAT_SOUND_WRITEPRIMARY)
    return PLAT_E_INVALIDARG;
  if (platFault(PLAT_FAULT_SOUND_COOPERATIVE))
    return PLAT_E_FAIL;
  plat_snd_level = level;
  return PLAT_OK;
}

// ============================================================================
// Buffers
// ============================================================================

// The buffer behind a handle, or null for one that is not alive.
static plat_sound_buffer* platSoundFind(plat_sound_buffer* handle) {
  // The handle is checked as a number before anything is read through it: inside the table and
  // exactly at the start of a slot. A null or foreign pointer is thus turned away without being
  // touched.
  uintptr_t p = (uintptr_t)handle, first = (uintptr_t)plat_snd_buffers;
  if (!plat_snd_open || p < first || p >= first + sizeof plat_snd_buffers || (p - first) % sizeof(plat_sound_buffer))
    return nullptr;
  return handle->used ? handle : nullptr;
}

plat_result platSoundBufferCreate(const plat_sound_buffer_desc* desc, plat_sound_buffer** out) {
  if (out)
    *out = nullptr;
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  if (!plat_snd_open)
    return PLAT_DSERR_UNINITIALIZED;
  if (!desc || !out)
    return PLAT_E_INVALIDARG;
  if (plat_snd_level == 0)
    return PLAT_DSERR_PRIOLEVELNEEDED;
  int primary = (desc->flags & PLAT_SOUND_BUF_PRIMARY) != 0;
  if (primary) {
    // The primary takes its format from the output and has no memory, so a size or format given
    // for it is an error.
    if (desc->bytes != 0 || desc->format)
      return PLAT_E_INVALIDARG;
    if (plat_snd_primary_exists)
      return PLAT_DSERR_ALLOCATED;
    if (platFault(PLAT_FAULT_SOUND_PRIMARY))
      return PLAT_E_FAIL;
  } else {
    if (!platWaveFormatValid(desc->format))
      return PLAT_DSERR_BADFORMAT;
    // At least 4 bytes and one whole block, so frames is never 0 for a secondary.
    if (desc->bytes < 4 || desc->bytes > PLAT_SOUND_BYTES_MAX || desc->bytes < desc->format->block_align)
      return PLAT_E_INVALIDARG;
    if (platFault(PLAT_FAULT_SOUND_BUFFER))
      return PLAT_E_OUTOFMEMORY;
  }
  int slot = -1;
  for (int i = 0; i < PLAT_SOUND_BUFFER_MAX && slot < 0; i++) {
    // The search goes on behind the slot last handed out and wraps around. A freed slot is
    // therefore not reused at once, and an old handle to it is usually refused instead of reaching
    // a new buffer.
    int s = (plat_snd_next_slot + i) % PLAT_SOUND_BUFFER_MAX;
    if (!plat_snd_buffers[s].used)
      slot = s;
  }
  if (slot < 0)
    return PLAT_E_OUTOFMEMORY;
  // Built aside and copied in at the end, so a failed allocation leaves the slot free.
  plat_sound_buffer b{};
  b.used = 1;
  b.primary = primary;
  b.flags = desc->flags;
  b.volume = 0;
  b.pan = 0;
  b.lost = plat_snd_device_lost;
  if (!primary) {
    b.format = *desc->format;
    b.format.extra_size = 0;
    b.bytes = desc->bytes;
    b.frames = desc->bytes / b.format.block_align;
    b.data = new (std::nothrow) uint8_t[desc->bytes];
    if (!b.data)
      return PLAT_E_OUTOFMEMORY;
    // A buffer played before it is filled gives silence.
    std::memset(b.data, b.format.bits_per_sample == 8 ? 128 : 0, desc->bytes);
  }
  plat_snd_buffers[slot] = b;
  // Volume and pan of 0 give 65536 on both sides, so a new buffer plays unchanged.
  platSoundUpdateGains(&plat_snd_buffers[slot]);
  platSoundUpdateStep(&plat_snd_buffers[slot]);
  if (primary)
    plat_snd_primary_exists = 1;
  plat_snd_next_slot = (slot + 1) % PLAT_SOUND_BUFFER_MAX;
  *out = &plat_snd_buffers[slot];
  return PLAT_OK;
}

void platSoundBufferRelease(plat_sound_buffer* handle) {
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  // The buffer's last stretch of sound is mixed before its data goes away.
  platSoundCatchUpLocked();
  plat_sound_buffer* b = platSoundFind(handle);
  if (!b)
    return;
  if (b->primary)
    plat_snd_primary_exists = 0;
  delete[] b->data;
  *b = plat_sound_buffer{};
}

plat_result platSoundBufferSetFormat(plat_sound_buffer* handle, const plat_wave_format* format) {
  const plat_sound_driver* driver;
  plat_wave_format old;
  {
    // The first of three stages: check under the lock, reopen the driver without it, then take it
    // again to store the result.
    std::lock_guard<std::mutex> lock(plat_snd_mutex);
    plat_sound_buffer* b = platSoundFind(handle);
    if (!b)
      return plat_snd_open ? PLAT_E_INVALIDARG : PLAT_DSERR_UNINITIALIZED;
    if (!b->primary)
      return PLAT_DSERR_INVALIDCALL;
    if (plat_snd_level < PLAT_SOUND_PRIORITY)
      return PLAT_DSERR_PRIOLEVELNEEDED;
    if (!platWaveFormatValid(format) || platFault(PLAT_FAULT_SOUND_FORMAT))
      return PLAT_DSERR_BADFORMAT;
    // The time so far must be mixed at the old rate before the format changes.
    platSoundCatchUpLocked();
    // An unchanged format returns without reopening, so the sound is not interrupted.
    if (platSoundSameFormat(*format, plat_snd_out))
      return PLAT_OK;
    driver = plat_snd_driver;
    old = plat_snd_out;
  }
  // The output is opened again in the new format; the driver's thread is stopped meanwhile.
  driver->close();
  int opened = driver->open(format);
  if (!opened)
    driver->open(&old);
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  if (!opened)
    return PLAT_DSERR_BADFORMAT;
  plat_snd_out = *format;
  plat_snd_out.extra_size = 0;
  // Frames counted at the old rate mean nothing at the new one, so counting begins again.
  plat_snd_start_ms = platSoundClock();
  plat_snd_mixed = 0;
  // A capture has a single format, so what was kept in the old one is dropped.
  plat_snd_capture.clear();
  plat_snd_capture_full = 0;
  // The steps depend on the output rate. Positions are left alone, so playing buffers go on from
  // where they were.
  for (plat_sound_buffer& b : plat_snd_buffers)
    if (b.used)
      platSoundUpdateStep(&b);
  return PLAT_OK;
}

// Looks up a live buffer under the lock (the output mixed up to now first) and runs fn on it.
template <typename F>
static plat_result platSoundWith(plat_sound_buffer* handle, F fn) {
  std::lock_guard<std::mutex> lock(plat_snd_mutex);
  if (!plat_snd_open)
    return PLAT_DSERR_UNINITIALIZED;
  // Brings positions and playing flags up to date first, so fn reads the present state and its
  // changes take effect from now on.
  platSoundCatchUpLocked();
  plat_sound_buffer* b = platSoundFind(handle);
  if (!b)
    return PLAT_E_INVALIDARG;
  return fn(b);
}

plat_result platSoundBufferGetFormat(plat_sound_buffer* handle, plat_wave_format* out) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (!out)
      return PLAT_E_INVALIDARG;
    *out = b->primary ? plat_snd_out : b->format;
    return PLAT_OK;
  });
}

plat_result platSoundBufferGetStatus(plat_sound_buffer* handle, uint32_t* status) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (!status)
      return PLAT_E_INVALIDARG;
    uint32_t s = 0;
    // Looping is reported only while playing, although the flag itself outlives a stop.
    if (b->playing)
      s |= PLAT_SOUND_STATUS_PLAYING | (b->looping ? PLAT_SOUND_STATUS_LOOPING : 0u);
    if (b->lost)
      s |= PLAT_SOUND_STATUS_BUFFERLOST;
    *status = s;
    return PLAT_OK;
  });
}

plat_result platSoundBufferPlay(plat_sound_buffer* handle, uint32_t flags) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (b->lost)
      return PLAT_DSERR_BUFFERLOST;
    if (b->primary)
      return PLAT_OK; // the primary plays whenever the device does
    // The position is not touched: playing resumes where it stopped, and on a buffer already
    // playing only the looping changes.
    b->playing = 1;
    b->looping = (flags & PLAT_SOUND_PLAY_LOOPING) != 0;
    return PLAT_OK;
  });
}

plat_result platSoundBufferStop(plat_sound_buffer* handle) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    b->playing = 0;
    return PLAT_OK;
  });
}

plat_result platSoundBufferGetPosition(plat_sound_buffer* handle, uint32_t* play, uint32_t* write) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (b->primary)
      return PLAT_DSERR_INVALIDCALL;
    uint32_t p = (uint32_t)(b->pos >> 16) * b->format.block_align;
    uint32_t w = p;
    if (b->playing) {
      // At 44100 bytes per second 10 ms is 441 bytes, cut to 440 for 2-byte blocks. From play
      // position 800 in a buffer of 1000 bytes the write position wraps to 240. A stopped buffer
      // reports both as equal.
      uint64_t lead = (uint64_t)b->format.avg_bytes_per_sec * PLAT_SOUND_WRITE_LEAD_MS / 1000;
      lead -= lead % b->format.block_align;
      w = (uint32_t)((p + lead) % ((uint64_t)b->frames * b->format.block_align));
    }
    if (play)
      *play = p;
    if (write)
      *write = w;
    return PLAT_OK;
  });
}

plat_result platSoundBufferSetPosition(plat_sound_buffer* handle, uint32_t play) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (b->primary)
      return PLAT_DSERR_INVALIDCALL;
    // Rounds down to a block: byte 7 with 4-byte blocks is frame 1. A position in a trailing part
    // block is refused.
    uint32_t frame = play / b->format.block_align;
    if (frame >= b->frames)
      return PLAT_E_INVALIDARG;
    b->pos = (uint64_t)frame << 16;
    return PLAT_OK;
  });
}

plat_result platSoundBufferLock(plat_sound_buffer* handle, uint32_t offset, uint32_t bytes, void** part1,
                                uint32_t* bytes1, void** part2, uint32_t* bytes2, uint32_t flags) {
  // The outputs are cleared before the checks, so a failed lock leaves no old pointers behind.
  if (part1)
    *part1 = nullptr;
  if (bytes1)
    *bytes1 = 0;
  if (part2)
    *part2 = nullptr;
  if (bytes2)
    *bytes2 = 0;
  // Sleeps before the mutex is taken, so the delay does not hold up the mixer.
  if (uint32_t delay = platHeadlessSoundLockDelay())
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (!part1 || !bytes1)
      return PLAT_E_INVALIDARG;
    if (b->primary)
      return PLAT_DSERR_PRIOLEVELNEEDED;
    if (b->lost)
      return PLAT_DSERR_BUFFERLOST;
    // One lock at a time for each buffer; a second is refused until the first is unlocked.
    if (b->locked || platFault(PLAT_FAULT_SOUND_LOCK))
      return PLAT_DSERR_INVALIDCALL;
    if (flags & PLAT_SOUND_LOCK_ENTIRE) {
      offset = 0;
      bytes = b->bytes;
    }
    if (offset >= b->bytes || bytes == 0 || bytes > b->bytes)
      return PLAT_E_INVALIDARG;
    // The buffer is treated as a ring: 300 bytes from offset 900 of 1000 give 100 at the end and
    // 200 at the start.
    uint32_t first = std::min(bytes, b->bytes - offset);
    uint32_t rest = bytes - first;
    // A range that wraps needs somewhere to put its second part; nothing has been locked yet when
    // this fails.
    if (rest && (!part2 || !bytes2))
      return PLAT_E_INVALIDARG;
    *part1 = b->data + offset;
    *bytes1 = first;
    if (rest) {
      *part2 = b->data;
      *bytes2 = rest;
    }
    b->locked = 1;
    b->lock_part1 = *part1;
    b->lock_part2 = rest ? b->data : nullptr;
    return PLAT_OK;
  });
}

plat_result platSoundBufferUnlock(plat_sound_buffer* handle, void* part1, uint32_t, void* part2, uint32_t) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    // Both pointers must be those handed out, the second null if the range did not wrap. The byte
    // counts are not looked at.
    if (!b->locked || part1 != b->lock_part1 || part2 != b->lock_part2)
      return PLAT_DSERR_INVALIDCALL;
    b->locked = 0;
    b->lock_part1 = b->lock_part2 = nullptr;
    return PLAT_OK;
  });
}

plat_result platSoundBufferSetVolume(plat_sound_buffer* handle, int32_t volume) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (!(b->flags & PLAT_SOUND_BUF_CTRL_VOLUME))
      return PLAT_DSERR_CONTROLUNAVAIL;
    if (volume < PLAT_SOUND_VOLUME_MIN || volume > PLAT_SOUND_VOLUME_MAX)
      return PLAT_E_INVALIDARG;
    b->volume = volume;
    // The mixer reads only the gains, so a volume stored without this would not be heard.
    platSoundUpdateGains(b);
    return PLAT_OK;
  });
}

plat_result platSoundBufferGetVolume(plat_sound_buffer* handle, int32_t* volume) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (!(b->flags & PLAT_SOUND_BUF_CTRL_VOLUME))
      return PLAT_DSERR_CONTROLUNAVAIL;
    if (!volume)
      return PLAT_E_INVALIDARG;
    *volume = b->volume;
    return PLAT_OK;
  });
}

plat_result platSoundBufferSetPan(plat_sound_buffer* handle, int32_t pan) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (!(b->flags & PLAT_SOUND_BUF_CTRL_PAN))
      return PLAT_DSERR_CONTROLUNAVAIL;
    if (pan < PLAT_SOUND_PAN_LEFT || pan > PLAT_SOUND_PAN_RIGHT)
      return PLAT_E_INVALIDARG;
    b->pan = pan;
    // Both gains are worked out again from volume and pan together, so the two can be set in
    // either order.
    platSoundUpdateGains(b);
    return PLAT_OK;
  });
}

plat_result platSoundBufferGetPan(plat_sound_buffer* handle, int32_t* pan) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (!(b->flags & PLAT_SOUND_BUF_CTRL_PAN))
      return PLAT_DSERR_CONTROLUNAVAIL;
    if (!pan)
      return PLAT_E_INVALIDARG;
    *pan = b->pan;
    return PLAT_OK;
  });
}

plat_result platSoundBufferRestore(plat_sound_buffer* handle) {
  return platSoundWith(handle, [&](plat_sound_buffer* b) {
    if (!b->lost)
      return PLAT_OK;
    // While the device itself is gone the buffer stays lost.
    if (plat_snd_device_lost)
      return PLAT_DSERR_BUFFERLOST;
    // Data and position are kept, but losing the buffer stopped it, so it has to be played again.
    b->lost = 0;
    return PLAT_OK;
  });
}
