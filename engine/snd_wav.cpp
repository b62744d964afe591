// snd_wav.cpp: the WAV reader: a RIFF "WAVE" file's format chunk and its data chunk, read
// through the platform's multimedia file calls, every chunk bounded by its parent and the file.
#include "engine/snd.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/file.h"
#include "engine/log.h"

// The first 16 bytes of a "fmt " chunk, little-endian in the file.
struct wav_fmt_chunk {
  uint16_t format_tag;        // +0x00 1 = PCM
  uint16_t channels;          // +0x02
  uint32_t samples_per_sec;   // +0x04
  uint32_t avg_bytes_per_sec; // +0x08
  // By the WAV standard, the bytes of one sample for all channels together: 2 channels of 16 bits
  // give 4.
  uint16_t block_align;       // +0x0c
  uint16_t bits_per_sample;   // +0x0e
};
// The offsets double as file positions in wavDecodeFmt and the size is the number of bytes read,
// so padding or a moved field would decode the wrong bytes.
static_assert(sizeof(wav_fmt_chunk) == 16);
static_assert(offsetof(wav_fmt_chunk, format_tag) == 0x00);
static_assert(offsetof(wav_fmt_chunk, channels) == 0x02);
static_assert(offsetof(wav_fmt_chunk, samples_per_sec) == 0x04);
static_assert(offsetof(wav_fmt_chunk, avg_bytes_per_sec) == 0x08);
static_assert(offsetof(wav_fmt_chunk, block_align) == 0x0c);
static_assert(offsetof(wav_fmt_chunk, bits_per_sample) == 0x0e);

constexpr uint32_t WAV_FORM_WAVE = platFourCc('W', 'A', 'V', 'E');
constexpr uint32_t WAV_CHUNK_FMT = platFourCc('f', 'm', 't', ' ');
constexpr uint32_t WAV_CHUNK_DATA = platFourCc('d', 'a', 't', 'a');
constexpr uint32_t WAV_DATA_MIN = 4; // bytes of the smallest sound a buffer takes

// Built byte by byte, so neither the host's byte order nor alignment matters: 0x44, 0xAC gives
// 0xAC44, or 44100.
static uint16_t wavLe16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }
// Each byte is widened before its shift; a top byte of 0x80 or more would otherwise be shifted
// into the sign bit of an int.
static uint32_t wavLe32(const uint8_t* p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }

static wav_fmt_chunk wavDecodeFmt(const uint8_t in[16]) {
  wav_fmt_chunk f;
  f.format_tag = wavLe16(in + offsetof(wav_fmt_chunk, format_tag));
  f.channels = wavLe16(in + offsetof(wav_fmt_chunk, channels));
  f.samples_per_sec = wavLe32(in + offsetof(wav_fmt_chunk, samples_per_sec));
  f.avg_bytes_per_sec = wavLe32(in + offsetof(wav_fmt_chunk, avg_bytes_per_sec));
  f.block_align = wavLe16(in + offsetof(wav_fmt_chunk, block_align));
  f.bits_per_sample = wavLe16(in + offsetof(wav_fmt_chunk, bits_per_sample));
  return f;
}

// Releases what has been acquired so far and passes the code through, so a failing step needs one
// return. It also works before the format is allocated, when *format is still null.
static int wavFail(int code, plat_mmio** file, plat_wave_format** format) {
  sndWavClose(file, format);
  return code;
}

// On 0 the caller owns the file and the format, and keeps riff for sndWavStartData. Otherwise both
// pointers are null and the code, 1 to 11, tells which step failed.
int sndWavOpen(const char* name, plat_mmio** file, plat_wave_format** format, plat_mmio_chunk* riff) {
  *file = nullptr;
  *format = nullptr;
  *riff = plat_mmio_chunk{};
  *file = platMmioOpen(name);
  // The directory is restored whether or not the second open succeeds, since the change of
  // directory itself did.
  if (!*file && fileChdirCd(name)) {
    *file = platMmioOpen(name);
    fileRestoreDir();
  }
  if (!*file)
    return 1;
  if (platMmioDescend(*file, riff, nullptr, 0) != PLAT_OK)
    return wavFail(2, file, format);
  if (riff->id != PLAT_FOURCC_RIFF || riff->form_type != WAV_FORM_WAVE)
    return wavFail(3, file, format);
  plat_mmio_chunk fmt{};
  fmt.id = WAV_CHUNK_FMT;
  if (platMmioDescend(*file, &fmt, riff, PLAT_MMIO_FINDCHUNK) != PLAT_OK)
    return wavFail(4, file, format);
  // A longer chunk is accepted; a shorter one would let the 16-byte read run into whatever follows
  // it.
  if (fmt.size < sizeof(wav_fmt_chunk))
    return wavFail(5, file, format);
  uint8_t raw[sizeof(wav_fmt_chunk)];
  if (platMmioRead(*file, raw, sizeof raw) != (int64_t)sizeof raw)
    return wavFail(6, file, format);
  wav_fmt_chunk f = wavDecodeFmt(raw);
  uint16_t extra = 0;
  // Formats other than PCM carry a 16-bit count of extra bytes after the first 16, so their chunk
  // needs at least 18. For PCM extra stays 0 even if the chunk is longer.
  if (f.format_tag != PLAT_WAVE_FORMAT_PCM) {
    uint8_t count[2];
    if (fmt.size < sizeof(wav_fmt_chunk) + 2 || platMmioRead(*file, count, 2) != 2)
      return wavFail(7, file, format);
    extra = wavLe16(count);
  }
  *format = static_cast<plat_wave_format*>(std::calloc(1, sizeof(plat_wave_format) + extra));
  if (!*format)
    return wavFail(8, file, format);
  plat_wave_format* out = *format;
  out->format_tag = f.format_tag;
  out->channels = f.channels;
  out->samples_per_sec = f.samples_per_sec;
  out->avg_bytes_per_sec = f.avg_bytes_per_sec;
  out->block_align = f.block_align;
  out->bits_per_sample = f.bits_per_sample;
  out->extra_size = extra;
  // The extra bytes go right behind the structure, in the same allocation. extra > 0 implies a
  // chunk of at least 18 bytes, so the subtraction cannot wrap: a chunk of 50 leaves room for 32.
  if (extra > 0 && (extra > fmt.size - sizeof(wav_fmt_chunk) - 2 || platMmioRead(*file, out + 1, extra) != extra))
    return wavFail(9, file, format);
  // Leaves the chunk by its recorded size, which skips bytes not read above, such as the last 2 of
  // an 18-byte PCM chunk.
  if (platMmioAscend(*file, &fmt) != PLAT_OK)
    return wavFail(10, file, format);
  // Other formats are passed on unvalidated; sndWavLoad turns them away by their tag.
  if (f.format_tag == PLAT_WAVE_FORMAT_PCM && !platWaveFormatValid(out))
    return wavFail(11, file, format);
  return 0;
}

int sndWavStartData(plat_mmio* file, plat_mmio_chunk* data, const plat_mmio_chunk* riff) {
  // The RIFF chunk's data begins with the 4-byte form type, so the first child chunk lies just
  // past it. Searching from there makes the result independent of the current position, and a
  // repeated call starts the data again.
  int64_t at = (int64_t)riff->data_offset + 4;
  *data = plat_mmio_chunk{};
  data->id = WAV_CHUNK_DATA;
  if (platMmioSeek(file, at, 0) != at || platMmioDescend(file, data, riff, PLAT_MMIO_FINDCHUNK) != PLAT_OK) {
    logWrite("ERR:WAV start read data.");
    return 1;
  }
  return 0;
}

int sndWavRead(plat_mmio* file, uint32_t count, uint8_t* dst, plat_mmio_chunk* data, uint32_t* got) {
  *got = 0;
  // data->size counts the bytes still unread, not the chunk's full length. With 10000 left, calls
  // for 4096 yield 4096, 4096, 1808 and then 0, which is the end and not an error.
  uint32_t n = count < data->size ? count : data->size;
  if (n == 0)
    return 0;
  int64_t r = platMmioRead(file, dst, n);
  if (r < 0)
    return 2;
  // A short read means the file ends before its chunk does. data->size and *got stay as they were,
  // though the file position may have moved.
  if (r < n)
    return 3;
  data->size -= n;
  *got = n;
  return 0;
}

// Accepts a half-opened pair, and because both pointers end up null a second call does nothing.
void sndWavClose(plat_mmio** file, plat_wave_format** format) {
  std::free(*format);
  *format = nullptr;
  if (*file)
    platMmioClose(*file);
  *file = nullptr;
}

// Hands over two heap blocks, the samples and the format, both for the caller to free. On failure
// the three outputs stay zero and null; the codes are this function's own, with 1 for every
// failure of sndWavOpen.
int sndWavLoad(const char* name, uint32_t* size, plat_wave_format** format, uint8_t** data) {
  *size = 0;
  *format = nullptr;
  *data = nullptr;
  plat_mmio* file;
  plat_wave_format* f;
  plat_mmio_chunk riff, chunk;
  if (sndWavOpen(name, &file, &f, &riff) != 0)
    return 1;
  if (f->format_tag != PLAT_WAVE_FORMAT_PCM)
    return wavFail(5, &file, &f);
  // The data must hold at least one whole block as well as the fixed minimum.
  if (sndWavStartData(file, &chunk, &riff) != 0 || chunk.size < WAV_DATA_MIN || chunk.size < f->block_align)
    return wavFail(2, &file, &f);
  // Kept apart because sndWavRead counts chunk.size down to 0.
  uint32_t bytes = chunk.size;
  uint8_t* buffer = static_cast<uint8_t*>(std::malloc(bytes));
  if (!buffer)
    return wavFail(3, &file, &f);
  uint32_t got;
  if (sndWavRead(file, bytes, buffer, &chunk, &got) != 0 || got != bytes) {
    std::free(buffer);
    return wavFail(4, &file, &f);
  }
  // Only the file is closed: sndWavClose would also free the format that now goes to the caller.
  platMmioClose(file);
  *size = bytes;
  *format = f;
  *data = buffer;
  return 0;
}
