// plat_video.h: the video player: files of run-length coded frames with an 8-bit sound track,
// decoded into a 16-bit buffer at a position, paced by the platform clock, with the sound
// played on the platform sound device.
//
// The file ("*.smk" by the program's names) is little-endian throughout:
//
//   header           32 bytes, plat_video_header below
//   palette          8-bit videos only: 256 entries of 3 bytes, red, green, blue (0..255)
//   frame 0..N-1     each: plat_video_frame_header (8 bytes), then picture_bytes bytes of
//                    picture, then audio_bytes bytes of sound
//
// Nothing follows the last frame. A picture is every pixel of the frame, row by row from the
// top-left, as runs; each run opens with a control byte c:
//   c & 0x7F  the run's length n in pixels; 0 means a 16-bit count follows (1..65535)
//   c < 0x80  a literal run: n pixels follow
//   c >= 0x80 a fill run: one pixel follows, repeated n times
// A pixel is one byte (a palette index) in 8-bit videos, two bytes (5-5-5, the top bit ignored) in
// 16-bit ones. Runs may cross rows; the runs of a picture cover exactly width x height pixels
// and use exactly picture_bytes bytes. Every frame is whole: decoding one needs no other.
// The sound is unsigned 8-bit PCM at the header's rate and channel count; the slices of the
// frames, in order, are the sound track, which starts with frame 0.
//
// The player reads and checks the whole file when it opens it: a file that is missing,
// larger than PLAT_VIDEO_MAX_FILE_BYTES, truncated, or has a value out of range, a picture
// whose runs do not fit, a slice of part sample frames or bytes after the last frame is
// refused with the reason. An open video cannot fail later. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plat.h"

// ============================================================================
// The file
// ============================================================================

constexpr char PLAT_VIDEO_MAGIC[4] = {'Q', 'Z', 'V', 'D'};
constexpr uint16_t PLAT_VIDEO_VERSION = 1;
constexpr uint32_t PLAT_VIDEO_MAX_FILE_BYTES = 64u << 20;
constexpr uint16_t PLAT_VIDEO_MAX_WIDTH = 1024;
constexpr uint16_t PLAT_VIDEO_MAX_HEIGHT = 768;
constexpr uint32_t PLAT_VIDEO_MAX_FRAMES = 65535;
constexpr uint32_t PLAT_VIDEO_MAX_FRAME_MS = 1000;
constexpr uint32_t PLAT_VIDEO_MIN_AUDIO_RATE = 1000;
constexpr uint32_t PLAT_VIDEO_MAX_AUDIO_RATE = 48000;
constexpr int PLAT_VIDEO_PALETTE_BYTES = 256 * 3;
constexpr uint8_t PLAT_VIDEO_RUN_FILL = 0x80;  // control byte: a fill run
constexpr uint8_t PLAT_VIDEO_RUN_COUNT = 0x7F; // control byte: the run's length, 0 for a 16-bit count

struct plat_video_header {
  char magic[4];           // +0x00 PLAT_VIDEO_MAGIC
  uint16_t version;        // +0x04 PLAT_VIDEO_VERSION
  uint16_t bits_per_pixel; // +0x06 8 (paletted) or 16 (5-5-5)
  uint16_t width;          // +0x08 1..PLAT_VIDEO_MAX_WIDTH
  uint16_t height;         // +0x0A 1..PLAT_VIDEO_MAX_HEIGHT
  uint32_t frame_count;    // +0x0C 1..PLAT_VIDEO_MAX_FRAMES
  uint32_t frame_ms;       // +0x10 duration of one frame, 1..PLAT_VIDEO_MAX_FRAME_MS
  uint32_t audio_rate;     // +0x14 samples a second; 0: no sound track
  uint16_t audio_channels; // +0x18 1 or 2; 0 without sound
  uint16_t audio_bits;     // +0x1A 8; 0 without sound
  uint32_t reserved;       // +0x1C 0
};
static_assert(sizeof(plat_video_header) == 32);
static_assert(offsetof(plat_video_header, magic) == 0x00);
static_assert(offsetof(plat_video_header, version) == 0x04);
static_assert(offsetof(plat_video_header, bits_per_pixel) == 0x06);
static_assert(offsetof(plat_video_header, width) == 0x08);
static_assert(offsetof(plat_video_header, height) == 0x0A);
static_assert(offsetof(plat_video_header, frame_count) == 0x0C);
static_assert(offsetof(plat_video_header, frame_ms) == 0x10);
static_assert(offsetof(plat_video_header, audio_rate) == 0x14);
static_assert(offsetof(plat_video_header, audio_channels) == 0x18);
static_assert(offsetof(plat_video_header, audio_bits) == 0x1A);
static_assert(offsetof(plat_video_header, reserved) == 0x1C);

struct plat_video_frame_header {
  uint32_t picture_bytes; // +0x00 bytes of runs that follow
  uint32_t audio_bytes;   // +0x04 bytes of sound after them: whole sample frames; 0 without sound
};
static_assert(sizeof(plat_video_frame_header) == 8);
static_assert(offsetof(plat_video_frame_header, picture_bytes) == 0x00);
static_assert(offsetof(plat_video_frame_header, audio_bytes) == 0x04);

// ============================================================================
// Playing
// ============================================================================

struct plat_video;

enum plat_video_error : int32_t {
  PLAT_VIDEO_OK = 0,
  PLAT_VIDEO_NOT_FOUND,    // the file cannot be opened
  PLAT_VIDEO_TOO_LARGE,    // over PLAT_VIDEO_MAX_FILE_BYTES
  PLAT_VIDEO_READ_FAILED,  // reading it failed
  PLAT_VIDEO_NO_MEMORY,
  PLAT_VIDEO_BAD_MAGIC,    // not a video of this kind, or another version
  PLAT_VIDEO_BAD_HEADER,   // a size, count, duration or sound format out of range
  PLAT_VIDEO_TRUNCATED,    // the file ends inside the header, the palette or a frame
  PLAT_VIDEO_BAD_PICTURE,  // a picture's runs overrun or leave out pixels, or do not use its bytes exactly
  PLAT_VIDEO_BAD_AUDIO,    // a slice of part sample frames, or sound in a video without a track
  PLAT_VIDEO_TRAILING,     // bytes after the last frame
};
// A short English phrase for the error ("truncated", "bad picture", ...).
const char* platVideoErrorText(plat_video_error error);

// platVideoOpen flags.
constexpr uint32_t PLAT_VIDEO_TRACK_AUDIO = 0x2000; // play the sound track
// platVideoToBuffer formats: the destination's pixel layout.
constexpr uint32_t PLAT_VIDEO_BUFFER_555 = 0x80000000u;
constexpr uint32_t PLAT_VIDEO_BUFFER_565 = 0xC0000000u;

// With use 1, from now on the sound tracks of videos opened with PLAT_VIDEO_TRACK_AUDIO play on
// the platform's sound device (plat_sound.h) while it is open; with 0 (the start) they are
// silent.
void platVideoUseSoundDevice(int use);
// Opens and checks the file (the program's path rules, plat.h). With PLAT_VIDEO_TRACK_AUDIO,
// a sound track, and the device handed over and open, the track starts playing now, once; a
// track that cannot be given a sound buffer is left silent. The clock starts now: frame n is
// due n x frame_ms milliseconds after the open. Null on failure, with the reason in *error
// when error is given (PLAT_VIDEO_OK on success). The caller closes it.
plat_video* platVideoOpen(const char* path, uint32_t flags, plat_video_error* error);
// Stops the sound and frees everything. Null is ignored.
void platVideoClose(plat_video* video);

uint32_t platVideoWidth(const plat_video* video);
uint32_t platVideoHeight(const plat_video* video);
uint32_t platVideoFrameCount(const plat_video* video);
uint32_t platVideoFrameMs(const plat_video* video);
// The frame the next platVideoDoFrame decodes, 0..frame count - 1; the frame count after
// platVideoNextFrame has passed the last frame.
uint32_t platVideoCurrentFrame(const plat_video* video);
// 1 while the video plays its sound track.
int platVideoHasSound(const plat_video* video);

// Nonzero while the current frame is not yet due; past the last frame, while the last frame's
// time has not run out (frame count x frame_ms after the open).
int platVideoWait(const plat_video* video);
// Where the following platVideoDoFrame calls draw: the video's top-left pixel at x, y of a
// buffer of pitch_bytes / 2 pixels a row and height rows, in the format given
// (PLAT_VIDEO_BUFFER_555 or PLAT_VIDEO_BUFFER_565; any other value is taken as 5-5-5). The
// picture is clipped to the buffer on every side. The buffer belongs to the caller and must
// stay valid for the platVideoDoFrame calls that use it.
void platVideoToBuffer(plat_video* video, int32_t x, int32_t y, int32_t pitch_bytes, int32_t height,
                       uint16_t* pixels, uint32_t format);
// Decodes the current frame into the buffer (nothing without one, or once past the last frame).
void platVideoDoFrame(plat_video* video);
// Moves on to the next frame (at most to the frame count, past the last).
void platVideoNextFrame(plat_video* video);
