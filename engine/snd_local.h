// snd_local.h: inside the sound module: the device and effect slots, the streamed channels
// shared with the timer thread, and the stream routines.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/snd.h"
#include "platform/plat_sound.h"

// ============================================================================
// snd.cpp: the device and the effect slots
// ============================================================================

extern int32_t ds_object;                // 1 while the device stands; 0: every routine does nothing
extern plat_sound_buffer* ds_primary;    // the primary buffer
extern const plat_wave_format primary_format; // PCM, 2 channels, 22,050 Hz, 8 bits
// Slot n holds the sound of id n (1..160); slot 0 is never used; null is no sound.
extern plat_sound_buffer* sound_effects[SOUND_EFFECT_SLOTS + 1];

// Hundredths of a decibel for a volume percentage (0 silent, 100 full).
int32_t sndVolumeCentibels(int32_t percent);

// ============================================================================
// snd_stream.cpp: the streamed channels (fields marked "timer" are shared with the timer thread)
// ============================================================================

constexpr uint32_t STREAM_CHUNK_MS = 480;         // one chunk and the timer period
constexpr uint32_t STREAM_CHUNK_COUNT = 8;        // chunks per ring buffer
constexpr uint32_t STREAM_TIMER_RESOLUTION = 10;  // ms; the platform's timers take no resolution
constexpr int32_t STREAM_SPIN_LIMIT = 100000000;  // polls of one bounded wait
constexpr int STREAM_FILE_NAME_SIZE = 64;

// One streamed channel, in memory only. The main thread changes the fields only while no
// callback can be inside the channel (before its timer starts, or after the stop's waits).
struct stream_channel {
  plat_wave_format* format;     // the file's format (allocated by the WAV reader)
  plat_mmio* file;              // the open WAV file
  plat_mmio_chunk data_chunk;   // its size counts down the bytes not yet read
  plat_mmio_chunk riff_chunk;
  plat_sound_buffer* buffer;    // the ring buffer
  uint32_t buffer_size;         // STREAM_CHUNK_COUNT x chunk_size bytes
  uint32_t chunk_size;          // bytes of 480 ms in the format the buffer was made for
  uint32_t write_offset;        // start of the next chunk to refill
  int32_t reserved;             // 0 once a file is opened
  std::atomic<int32_t> stopped; // timer: the channel stopped or failed; only silence or a stop
  int32_t loop;                 // restart the file's data at its end
  int32_t file_ended;           // a file that does not loop reached its end
  int32_t chunks_left;          // chunks still to play after the end of the file
};

extern stream_channel stream_channels[STREAM_CHANNEL_COUNT];          // timer
extern plat_sound_buffer* stream_buffers[STREAM_CHANNEL_COUNT];       // timer; kept for the run
extern char stream_file_names[STREAM_CHANNEL_COUNT][STREAM_FILE_NAME_SIZE];
extern std::atomic<uint32_t> stream_timer_ids[STREAM_CHANNEL_COUNT];  // timer; 0 not streaming
extern std::atomic<int32_t> stream_in_callback[STREAM_CHANNEL_COUNT]; // timer; the callback works on it
extern std::atomic<int32_t> stream_stop_request[STREAM_CHANNEL_COUNT]; // timer; keep away from it
extern std::atomic<int32_t> stream_guard; // timer; 1 while a callback runs (interlocked exchange)
extern std::atomic<int32_t> spin_count;   // steps of the current bounded wait
extern int32_t was_in_interupt;           // polls the main thread spent on a callback in a channel
extern std::atomic<int32_t> was_in_setup; // periods in which a callback met a stop request

// Empties the channel records, buffers, timer ids, flags and requests (the device's start).
void sndStreamReset();
// Opens the channel's file into its record and fills its ring buffer. 0, or 1 the file cannot
// be opened, 2 not PCM, 3 no data, 4 no buffer, 5 a read failed during the fill, 6 the buffer
// cannot be locked.
int sndStreamOpen(int32_t channel, int32_t loop);
// Plays the ring buffer and starts the channel's timer. 0, or 1 no buffer or the timer period
// refused, 2 the timer cannot start.
int sndStreamPlay(int32_t channel);
// The timer callback: refills the next chunk of the channel in user (0 or 1).
void sndStreamTimerProc(uint32_t timer_id, void* user);
