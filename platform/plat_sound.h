// plat_sound.h: the sound device and its buffers, and the multimedia file calls that read
// RIFF files chunk by chunk.
//
// The device follows the design the game was written against: one device per program with a
// cooperative level, a primary buffer whose format is the output's format, and secondary
// buffers (static ones loaded once, streaming ones written again and again) that the device
// mixes into the output while they play, each with its own format, volume and pan. Results
// are plat_result values in the sound system's numbering (0x8878xxxx, or the generic ones of
// plat.h). The backend chosen by platInit drives the output: the SDL backend plays it on the
// machine's audio device; the headless backend has no output, and its buffers play as the
// virtual clock advances (plat_headless.h).
//
// Every call may come from any thread; the calls are serialised inside. A buffer's memory
// returned by a lock may be written by the locking thread while other parts of the buffer
// play.
#pragma once

#include <cstdint>

#include "plat.h"

// ============================================================================
// Results
// ============================================================================

constexpr plat_result platSoundError(uint32_t code) { return (plat_result)(0x88780000u | code); }
constexpr plat_result PLAT_DSERR_ALLOCATED = platSoundError(10);       // the device is taken
constexpr plat_result PLAT_DSERR_CONTROLUNAVAIL = platSoundError(30);  // the buffer lacks that control
constexpr plat_result PLAT_DSERR_INVALIDCALL = platSoundError(50);     // not valid in this state
constexpr plat_result PLAT_DSERR_PRIOLEVELNEEDED = platSoundError(70); // needs the priority level
constexpr plat_result PLAT_DSERR_BADFORMAT = platSoundError(100);      // format not supported
constexpr plat_result PLAT_DSERR_NODRIVER = platSoundError(120);       // no sound device
constexpr plat_result PLAT_DSERR_ALREADYINITIALIZED = platSoundError(130);
constexpr plat_result PLAT_DSERR_BUFFERLOST = platSoundError(150);     // restore the buffer first
constexpr plat_result PLAT_DSERR_OTHERAPPHASPRIO = platSoundError(160);
constexpr plat_result PLAT_DSERR_UNINITIALIZED = platSoundError(170);  // no device created
constexpr plat_result PLAT_CLASS_E_NOAGGREGATION = (plat_result)0x80040110u;

// ============================================================================
// Formats
// ============================================================================

constexpr uint16_t PLAT_WAVE_FORMAT_PCM = 1;

// A sound format, in memory only (readers of files fill it field by field).
struct plat_wave_format {
  uint16_t format_tag;        // PLAT_WAVE_FORMAT_PCM; buffers take nothing else
  uint16_t channels;          // 1 or 2
  uint32_t samples_per_sec;   // 1,000..192,000 for a buffer
  uint32_t avg_bytes_per_sec; // samples_per_sec x block_align
  uint16_t block_align;       // channels x bits_per_sample / 8
  uint16_t bits_per_sample;   // 8 (unsigned) or 16 (signed)
  uint16_t extra_size;        // bytes of format data after the record (0 for PCM)
};

// 1 when the format is PCM with 1 or 2 channels of 8 or 16 bits at 1,000..192,000 samples a
// second, and block_align and avg_bytes_per_sec agree with those.
int platWaveFormatValid(const plat_wave_format* format);

// ============================================================================
// The device
// ============================================================================

enum plat_sound_level : uint32_t {
  PLAT_SOUND_NORMAL = 1,   // the primary format cannot be changed
  PLAT_SOUND_PRIORITY = 2, // the program may set the primary format
  PLAT_SOUND_EXCLUSIVE = 3,
  PLAT_SOUND_WRITEPRIMARY = 4,
};

// Opens the default sound device; its primary format starts as 22,050 Hz, 8-bit, stereo.
// PLAT_DSERR_NODRIVER when the machine has no usable device, PLAT_DSERR_ALREADYINITIALIZED
// when one is open already.
plat_result platSoundCreate();
// Releases every buffer and closes the device. Safe without one.
void platSoundRelease();
// The window must exist; the level is one of plat_sound_level.
plat_result platSoundSetCooperative(plat_window window, uint32_t level);

// ============================================================================
// Buffers
// ============================================================================

struct plat_sound_buffer;

enum plat_sound_buffer_flag : uint32_t {
  PLAT_SOUND_BUF_PRIMARY = 0x1,     // the primary buffer: bytes 0 and no format
  PLAT_SOUND_BUF_STATIC = 0x2,      // written once, played often
  PLAT_SOUND_BUF_CTRL_FREQUENCY = 0x20,
  PLAT_SOUND_BUF_CTRL_PAN = 0x40,
  PLAT_SOUND_BUF_CTRL_VOLUME = 0x80,
};

struct plat_sound_buffer_desc {
  uint32_t flags;                 // plat_sound_buffer_flag
  uint32_t bytes;                 // secondary buffers: 4..0x0FFFFFFF, at least one block
  const plat_wave_format* format; // secondary buffers: a valid format (copied)
};

enum plat_sound_status : uint32_t {
  PLAT_SOUND_STATUS_PLAYING = 0x1,
  PLAT_SOUND_STATUS_BUFFERLOST = 0x2,
  PLAT_SOUND_STATUS_LOOPING = 0x4,
};

constexpr uint32_t PLAT_SOUND_PLAY_LOOPING = 0x1; // platSoundBufferPlay: wrap at the end
constexpr uint32_t PLAT_SOUND_LOCK_ENTIRE = 0x2;  // platSoundBufferLock: the whole buffer

constexpr int32_t PLAT_SOUND_VOLUME_MIN = -10000; // hundredths of a decibel: silent
constexpr int32_t PLAT_SOUND_VOLUME_MAX = 0;      // full volume
constexpr int32_t PLAT_SOUND_PAN_LEFT = -10000;   // the right side silent
constexpr int32_t PLAT_SOUND_PAN_RIGHT = 10000;   // the left side silent

// Creates a buffer: the primary (one at a time; needs the cooperative level) or a secondary
// of the given size and format, silent (zero bytes for 16-bit, 128 for 8-bit), stopped at
// position 0, at full volume and centred.
plat_result platSoundBufferCreate(const plat_sound_buffer_desc* desc, plat_sound_buffer** out);
// Stops and frees the buffer; the handle is refused afterwards.
void platSoundBufferRelease(plat_sound_buffer* buffer);
// Primary only: the output's format from now on (needs PLAT_SOUND_PRIORITY or above).
plat_result platSoundBufferSetFormat(plat_sound_buffer* buffer, const plat_wave_format* format);
plat_result platSoundBufferGetFormat(plat_sound_buffer* buffer, plat_wave_format* out);
// plat_sound_status bits.
plat_result platSoundBufferGetStatus(plat_sound_buffer* buffer, uint32_t* status);
// Plays from the current position, once (it stops at the end, with its position back at 0)
// or looping (PLAT_SOUND_PLAY_LOOPING). A playing buffer just takes the new flags.
plat_result platSoundBufferPlay(plat_sound_buffer* buffer, uint32_t flags);
// Stops; the position stays where it was.
plat_result platSoundBufferStop(plat_sound_buffer* buffer);
// The play position in bytes (a multiple of the block size) and the write position, where
// writing is safe from (a little ahead of the play position while playing). Either may be null.
plat_result platSoundBufferGetPosition(plat_sound_buffer* buffer, uint32_t* play, uint32_t* write);
// Moves the play position (rounded down to a whole block; below the size).
plat_result platSoundBufferSetPosition(plat_sound_buffer* buffer, uint32_t play);
// Locks bytes from offset (below the size; at most the size): the region up to the end of the
// buffer in part1, and the part that wraps to its start in part2 (null and 0 when none).
// PLAT_SOUND_LOCK_ENTIRE locks the whole buffer whatever offset and bytes say. One lock at a
// time per buffer (PLAT_DSERR_INVALIDCALL for a second); a lost buffer cannot be locked.
plat_result platSoundBufferLock(plat_sound_buffer* buffer, uint32_t offset, uint32_t bytes, void** part1,
                                uint32_t* bytes1, void** part2, uint32_t* bytes2, uint32_t flags);
// Ends the lock with the pointers the lock gave.
plat_result platSoundBufferUnlock(plat_sound_buffer* buffer, void* part1, uint32_t bytes1, void* part2,
                                  uint32_t bytes2);
// Volume in hundredths of a decibel, PLAT_SOUND_VOLUME_MIN..PLAT_SOUND_VOLUME_MAX (needs
// PLAT_SOUND_BUF_CTRL_VOLUME); pan in PLAT_SOUND_PAN_LEFT..PLAT_SOUND_PAN_RIGHT, the
// attenuation of the far side (needs PLAT_SOUND_BUF_CTRL_PAN). Values outside are refused
// with PLAT_E_INVALIDARG.
plat_result platSoundBufferSetVolume(plat_sound_buffer* buffer, int32_t volume);
plat_result platSoundBufferGetVolume(plat_sound_buffer* buffer, int32_t* volume);
plat_result platSoundBufferSetPan(plat_sound_buffer* buffer, int32_t pan);
plat_result platSoundBufferGetPan(plat_sound_buffer* buffer, int32_t* pan);
// A lost buffer (the device was taken away: it stopped, and play and lock fail with
// PLAT_DSERR_BUFFERLOST) becomes usable again, its contents kept; PLAT_OK for one that was
// not lost. While the device itself is gone it stays lost.
plat_result platSoundBufferRestore(plat_sound_buffer* buffer);

// ============================================================================
// Multimedia files: RIFF chunks
// ============================================================================
// A RIFF file is a tree of chunks: a four-character id, a 32-bit little-endian size and the
// data, padded to an even length. "RIFF" and "LIST" chunks begin their data with a
// four-character form type and hold further chunks after it.

struct plat_mmio;

constexpr uint32_t platFourCc(char a, char b, char c, char d) {
  return (uint32_t)(uint8_t)a | (uint32_t)(uint8_t)b << 8 | (uint32_t)(uint8_t)c << 16 | (uint32_t)(uint8_t)d << 24;
}
constexpr uint32_t PLAT_FOURCC_RIFF = platFourCc('R', 'I', 'F', 'F');
constexpr uint32_t PLAT_FOURCC_LIST = platFourCc('L', 'I', 'S', 'T');

struct plat_mmio_chunk {
  uint32_t id;          // four-character code
  uint32_t size;        // bytes of data (a "RIFF" or "LIST" chunk counts its form type)
  uint32_t form_type;   // "RIFF" and "LIST" chunks: the form type; 0 for others
  uint32_t data_offset; // file offset of the data (just after the size)
  uint32_t flags;       // unused, 0
};

enum plat_mmio_descend : uint32_t {
  PLAT_MMIO_FINDCHUNK = 0x10, // skip chunks until one with the given id
  PLAT_MMIO_FINDRIFF = 0x20,  // skip chunks until a "RIFF" chunk of the given form type
  PLAT_MMIO_FINDLIST = 0x40,  // the same for a "LIST" chunk
};

// Opens a file for reading by the program's path rules (plat.h, the calling thread's working
// directory). Null when it cannot be opened.
plat_mmio* platMmioOpen(const char* path);
void platMmioClose(plat_mmio* file);
// Bytes read (short only at the end of the file), or -1.
int64_t platMmioRead(plat_mmio* file, void* buffer, uint32_t count);
// The new position, or -1. whence: 0 start, 1 current, 2 end.
int64_t platMmioSeek(plat_mmio* file, int64_t offset, int whence);
// Reads the chunk header at the current position (with a find flag: the first chunk from here
// whose id, and form type, match those given in chunk) into chunk and leaves the position at
// its data (after the form type for "RIFF" and "LIST"). Inside a parent the search ends at
// the parent's end. A chunk whose header or data does not fit inside its parent and the file
// is refused. PLAT_OK, or PLAT_E_FAIL when no such chunk is found.
plat_result platMmioDescend(plat_mmio* file, plat_mmio_chunk* chunk, const plat_mmio_chunk* parent, uint32_t flags);
// Moves the position to the end of the chunk (its padding byte included). PLAT_OK, or
// PLAT_E_FAIL when the seek fails.
plat_result platMmioAscend(plat_mmio* file, const plat_mmio_chunk* chunk);
