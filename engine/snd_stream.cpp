// snd_stream.cpp: the two streamed channels: a WAV file played through a ring buffer of eight
// 480 ms chunks that a periodic timer refills on the timer thread, and the main thread's start
// and stop with its bounded waits for a callback inside the channel.
#include "engine/snd_local.h"

#include <cstring>

#include "engine/log.h"
#include "engine/sys_settings.h"

stream_channel stream_channels[STREAM_CHANNEL_COUNT];
plat_sound_buffer* stream_buffers[STREAM_CHANNEL_COUNT];
char stream_file_names[STREAM_CHANNEL_COUNT][STREAM_FILE_NAME_SIZE];
std::atomic<uint32_t> stream_timer_ids[STREAM_CHANNEL_COUNT];
std::atomic<int32_t> stream_in_callback[STREAM_CHANNEL_COUNT];
std::atomic<int32_t> stream_stop_request[STREAM_CHANNEL_COUNT];
std::atomic<int32_t> stream_guard;
std::atomic<int32_t> spin_count;
int32_t was_in_interupt;
std::atomic<int32_t> was_in_setup;

// The format each ring buffer was made for.
static plat_wave_format stream_buffer_formats[STREAM_CHANNEL_COUNT];

void sndStreamReset() {
  for (int ch = 0; ch < STREAM_CHANNEL_COUNT; ch++) {
    stream_channel& c = stream_channels[ch];
    c.format = nullptr;
    c.file = nullptr;
    c.data_chunk = plat_mmio_chunk{};
    c.riff_chunk = plat_mmio_chunk{};
    c.buffer = nullptr;
    c.buffer_size = c.chunk_size = c.write_offset = 0;
    c.reserved = 0;
    c.stopped = 0;
    c.loop = c.file_ended = c.chunks_left = 0;
    stream_buffers[ch] = nullptr;
    stream_buffer_formats[ch] = plat_wave_format{};
    stream_file_names[ch][0] = 0;
    stream_timer_ids[ch] = 0;
    stream_in_callback[ch] = 0;
    stream_stop_request[ch] = 0;
  }
  stream_guard = 0;
}

static int sndValidChannel(int32_t channel) { return channel >= 0 && channel < STREAM_CHANNEL_COUNT; }

static uint8_t sndSilence(const plat_wave_format& f) { return f.bits_per_sample == 8 ? 0x80 : 0; }

// Fills n bytes of dst from the channel's file. At the end of the data a looping channel goes
// back to its start and reads on (a data chunk that yields nothing counts as ended); otherwise
// the rest is silence and *ended is set. The bytes of sound go to *sound_bytes. 0, or 1 when a
// read or the return to the start failed.
static int sndStreamFill(int32_t ch, uint8_t* dst, uint32_t n, uint32_t* sound_bytes, int* ended) {
  stream_channel& c = stream_channels[ch];
  uint32_t done = 0;
  int rewound = 0;
  *ended = 0;
  while (done < n) {
    uint32_t got;
    if (sndWavRead(c.file, n - done, dst + done, &c.data_chunk, &got) != 0)
      return 1;
    done += got;
    if (got > 0)
      rewound = 0;
    if (done == n)
      break;
    if (!c.loop || rewound) {
      *ended = 1;
      break;
    }
    if (sndWavStartData(c.file, &c.data_chunk, &c.riff_chunk) != 0)
      return 1;
    rewound = 1;
  }
  std::memset(dst + done, sndSilence(stream_buffer_formats[ch]), n - done);
  *sound_bytes = done;
  return 0;
}

// The ring buffer for the channel's file: the one it has when it suits the file's format and
// is not lost for good, else a new one. 0 when none can be made.
static int sndStreamRing(int32_t ch) {
  stream_channel& c = stream_channels[ch];
  plat_sound_buffer*& ring = stream_buffers[ch];
  const plat_wave_format& f = *c.format;
  const plat_wave_format& old = stream_buffer_formats[ch];
  if (ring && (old.channels != f.channels || old.samples_per_sec != f.samples_per_sec ||
               old.bits_per_sample != f.bits_per_sample)) {
    platSoundBufferRelease(ring);
    ring = nullptr;
  }
  uint32_t status = 0;
  if (ring && platSoundBufferGetStatus(ring, &status) == PLAT_OK && (status & PLAT_SOUND_STATUS_BUFFERLOST) &&
      platSoundBufferRestore(ring) != PLAT_OK) {
    platSoundBufferRelease(ring);
    ring = nullptr;
  }
  if (ring)
    return 1;
  // 3.84 seconds of sound in eight chunks, each a whole number of sample blocks.
  uint64_t chunk = ((uint64_t)(8 * STREAM_CHUNK_MS / 10) * f.avg_bytes_per_sec / 100) / 8;
  if (f.block_align > 0)
    chunk -= chunk % f.block_align;
  if (chunk == 0 || chunk * STREAM_CHUNK_COUNT > 0x0FFFFFFFu)
    return 0;
  plat_sound_buffer_desc desc = {
      .flags = PLAT_SOUND_BUF_CTRL_FREQUENCY | PLAT_SOUND_BUF_CTRL_PAN | PLAT_SOUND_BUF_CTRL_VOLUME,
      .bytes = (uint32_t)chunk * STREAM_CHUNK_COUNT,
      .format = &f,
  };
  if (platSoundBufferCreate(&desc, &ring) != PLAT_OK) {
    ring = nullptr;
    return 0;
  }
  stream_buffer_formats[ch] = f;
  c.chunk_size = (uint32_t)chunk;
  c.buffer_size = desc.bytes;
  return 1;
}

int sndStreamOpen(int32_t ch, int32_t loop) {
  stream_channel& c = stream_channels[ch];
  if (sndWavOpen(stream_file_names[ch], &c.file, &c.format, &c.riff_chunk) != 0)
    return 1;
  if (c.format->format_tag != PLAT_WAVE_FORMAT_PCM) {
    sndWavClose(&c.file, &c.format);
    return 2;
  }
  if (sndWavStartData(c.file, &c.data_chunk, &c.riff_chunk) != 0) {
    sndWavClose(&c.file, &c.format);
    return 3;
  }
  if (!sndStreamRing(ch)) {
    sndWavClose(&c.file, &c.format);
    return 4;
  }
  c.buffer = stream_buffers[ch];
  c.loop = loop;
  c.file_ended = 0;
  c.chunks_left = 0;
  c.stopped = 0;
  c.reserved = 0;
  void *p1, *p2;
  uint32_t n1, n2;
  if (platSoundBufferLock(c.buffer, 0, c.buffer_size, &p1, &n1, &p2, &n2, PLAT_SOUND_LOCK_ENTIRE) != PLAT_OK) {
    sndWavClose(&c.file, &c.format);
    return 6;
  }
  uint32_t sound_bytes;
  int ended;
  if (sndStreamFill(ch, static_cast<uint8_t*>(p1), n1, &sound_bytes, &ended) != 0) {
    platSoundBufferUnlock(c.buffer, p1, n1, p2, n2);
    c.stopped = 1;
    logWrite("ERR:DS-str ss stopped - pre stop ", stream_file_names[ch]);
    sndWavClose(&c.file, &c.format);
    logWrite("ERR:DS-str ss stopped -          ", stream_file_names[ch]);
    return 5;
  }
  if (ended) {
    c.file_ended = 1;
    c.chunks_left = (int32_t)(sound_bytes / c.chunk_size);
  }
  platSoundBufferUnlock(c.buffer, p1, n1, p2, n2);
  c.write_offset = 0;
  c.stopped = 0;
  return 0;
}

int sndStreamPlay(int32_t ch) {
  stream_channel& c = stream_channels[ch];
  if (!c.buffer)
    return 1;
  platSoundBufferSetPosition(c.buffer, 0);
  platSoundBufferPlay(c.buffer, PLAT_SOUND_PLAY_LOOPING);
  if (!platTimerPeriodBegin(STREAM_CHUNK_MS)) {
    platSoundBufferStop(c.buffer);
    sndWavClose(&c.file, &c.format);
    return 1;
  }
  uint32_t id = platTimerStart(STREAM_CHUNK_MS, sndStreamTimerProc, reinterpret_cast<void*>(static_cast<intptr_t>(ch)));
  if (!id) {
    platTimerPeriodEnd(STREAM_CHUNK_MS);
    platSoundBufferStop(c.buffer);
    sndWavClose(&c.file, &c.format);
    return 2;
  }
  stream_timer_ids[ch] = id;
  return 0;
}

int sndStreamStart(const char* file, int32_t channel, int32_t loop) {
  if (!ds_object)
    return 0;
  if ((channel == STREAM_SPEECH && !settings.speech_on) || (channel == STREAM_MUSIC && !settings.music_on))
    return 0;
  const char* name = file ? file : "";
  if (!sndValidChannel(channel)) {
    logWrite("ERR:Cannot setup stream ", name);
    return 1;
  }
  if (stream_timer_ids[channel])
    sndStreamStop(channel);
  std::strncpy(stream_file_names[channel], name, STREAM_FILE_NAME_SIZE - 1);
  stream_file_names[channel][STREAM_FILE_NAME_SIZE - 1] = 0;
  if (sndStreamOpen(channel, loop) != 0) {
    logWrite("ERR:Cannot setup stream ", stream_file_names[channel]);
    return 1;
  }
  // The volume goes on before the buffer plays, so no moment of it sounds at full volume.
  sndSetStreamVolume(channel == STREAM_MUSIC ? settings.music_volume : settings.speech_volume, channel);
  if (sndStreamPlay(channel) != 0) {
    logWrite("ERR:Cannot start stream ", stream_file_names[channel]);
    return 2;
  }
  stream_stop_request[channel] = 0;
  return 0;
}

// Waits while the callback is inside the channel, bounded at STREAM_SPIN_LIMIT polls.
static void sndStreamWaitForCallback(int32_t ch) {
  while (stream_in_callback[ch].load()) {
    was_in_interupt++;
    if (++spin_count >= STREAM_SPIN_LIMIT) {
      spin_count = 0;
      break;
    }
  }
}

void sndStreamStop(int32_t channel) {
  if (!ds_object || !sndValidChannel(channel) || !stream_timer_ids[channel] || !stream_buffers[channel])
    return;
  stream_channel& c = stream_channels[channel];
  c.stopped = 1;
  sndStreamWaitForCallback(channel);
  stream_stop_request[channel] = 1;
  sndStreamWaitForCallback(channel);
  // The platform's stop also waits for a callback that got past the checks, so the file is
  // closed only once no callback can touch it.
  platTimerStop(stream_timer_ids[channel]);
  platTimerPeriodEnd(STREAM_CHUNK_MS);
  stream_timer_ids[channel] = 0;
  platSoundBufferStop(stream_buffers[channel]);
  sndWavClose(&c.file, &c.format);
  stream_stop_request[channel] = 0;
}

// ============================================================================
// The timer thread
// ============================================================================

// Overwrites one chunk at the write offset with silence and moves the offset on.
static void sndStreamSilenceChunk(int32_t ch) {
  stream_channel& c = stream_channels[ch];
  void *p1, *p2;
  uint32_t n1, n2;
  if (platSoundBufferLock(c.buffer, c.write_offset, c.chunk_size, &p1, &n1, &p2, &n2, 0) != PLAT_OK)
    return;
  std::memset(p1, sndSilence(stream_buffer_formats[ch]), n1);
  if (p2)
    std::memset(p2, sndSilence(stream_buffer_formats[ch]), n2);
  platSoundBufferUnlock(c.buffer, p1, n1, p2, n2);
  c.write_offset += c.chunk_size;
  if (c.write_offset >= c.buffer_size)
    c.write_offset = 0;
}

// One period's work inside the channel: refill the chunk the play position has left.
static void sndStreamRefill(int32_t ch) {
  stream_channel& c = stream_channels[ch];
  uint32_t status = 0, play = 0;
  if (platSoundBufferGetStatus(c.buffer, &status) != PLAT_OK || (status & PLAT_SOUND_STATUS_BUFFERLOST))
    return;
  if (platSoundBufferGetPosition(c.buffer, &play, nullptr) != PLAT_OK)
    return;
  if (play >= c.write_offset && play < c.write_offset + c.chunk_size)
    return; // that chunk is still playing
  if (c.file_ended) {
    if (c.chunks_left == 0) {
      c.stopped = 1;
      platSoundBufferStop(c.buffer);
    } else if (--c.chunks_left > 1) {
      sndStreamSilenceChunk(ch);
    }
    return;
  }
  void *p1, *p2;
  uint32_t n1, n2;
  if (platSoundBufferLock(c.buffer, c.write_offset, c.chunk_size, &p1, &n1, &p2, &n2, 0) != PLAT_OK)
    return;
  uint8_t* dst = static_cast<uint8_t*>(p1);
  if (c.stopped) {
    std::memset(dst, sndSilence(stream_buffer_formats[ch]), n1);
  } else {
    uint32_t sound_bytes;
    int ended;
    if (sndStreamFill(ch, dst, n1, &sound_bytes, &ended) != 0) {
      platSoundBufferUnlock(c.buffer, p1, n1, p2, n2);
      c.stopped = 1;
      logWrite("ERR:DS-str ts stopped - pre stop ", stream_file_names[ch]);
      platSoundBufferStop(c.buffer);
      logWrite("ERR:DS-str ts stopped -          ", stream_file_names[ch]);
      return;
    }
    if (ended) {
      c.file_ended = 1;
      uint32_t ahead = play > c.write_offset ? c.buffer_size - play + c.write_offset : c.write_offset - play;
      c.chunks_left = (int32_t)(ahead / c.chunk_size);
    }
  }
  platSoundBufferUnlock(c.buffer, p1, n1, p2, n2);
  c.write_offset += c.chunk_size;
  if (c.write_offset >= c.buffer_size)
    c.write_offset = 0;
}

void sndStreamTimerProc(uint32_t, void* user) {
  intptr_t ch = reinterpret_cast<intptr_t>(user);
  if (ch < 0 || ch >= STREAM_CHANNEL_COUNT)
    return;
  if (stream_guard.exchange(1) == 1)
    return; // a callback runs already: this period is skipped
  if (!stream_timer_ids[ch] || stream_stop_request[ch] || stream_channels[ch].stopped) {
    if (stream_stop_request[ch]) {
      was_in_setup++;
      if (++spin_count >= STREAM_SPIN_LIMIT)
        spin_count = 0;
    }
  } else {
    stream_in_callback[ch] = 1;
    sndStreamRefill((int32_t)ch);
  }
  stream_in_callback[ch] = 0;
  stream_guard = 0;
}
