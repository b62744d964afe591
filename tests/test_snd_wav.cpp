// test_snd_wav.cpp: the WAV reader: good files of several layouts read exactly and never past
// their data chunk, the CD root fallback, and corrupt or truncated files refused by number.
#include "snd_fixture.h"

#include <cstdlib>
#include <functional>

namespace {

using namespace sndt;

class SndWav : public SndTest {};

// A file with a LIST chunk of odd size before an 18-byte "fmt " chunk and a chunk after the
// data: every chunk is found, and reads stop at the end of the data.
TEST_F(SndWav, ReadsTheDataOfAnyChunkLayoutAndNoMore) {
  plat_wave_format f = pcm(22050, 16, 2);
  std::vector<uint8_t> data = pattern(4000), chunks, list = {'I', 'N', 'F', 'O', 'x', 'y', 'z'};
  chunk(&chunks, "LIST", list);
  std::vector<uint8_t> fmt = fmtBytes(f);
  put16(&fmt, 0); // the count of extra bytes, present but 0
  chunk(&chunks, "fmt ", fmt);
  chunk(&chunks, "data", data);
  chunk(&chunks, "junk", std::vector<uint8_t>(100, 0xEE));
  put("wavs/layout.wav", riff(chunks));

  plat_mmio* file;
  plat_wave_format* format;
  plat_mmio_chunk riff_chunk, data_chunk;
  ASSERT_EQ(sndWavOpen("wavs\\layout.wav", &file, &format, &riff_chunk), 0);
  EXPECT_EQ(format->format_tag, PLAT_WAVE_FORMAT_PCM);
  EXPECT_EQ(format->channels, 2);
  EXPECT_EQ(format->samples_per_sec, 22050u);
  EXPECT_EQ(format->avg_bytes_per_sec, 88200u);
  EXPECT_EQ(format->block_align, 4);
  EXPECT_EQ(format->bits_per_sample, 16);
  EXPECT_EQ(format->extra_size, 0);
  ASSERT_EQ(sndWavStartData(file, &data_chunk, &riff_chunk), 0);
  EXPECT_EQ(data_chunk.size, 4000u);
  std::vector<uint8_t> got(5000, 0);
  uint32_t n = 0;
  ASSERT_EQ(sndWavRead(file, 1500, got.data(), &data_chunk, &n), 0);
  EXPECT_EQ(n, 1500u);
  EXPECT_EQ(data_chunk.size, 2500u);
  ASSERT_EQ(sndWavRead(file, 3000, got.data() + 1500, &data_chunk, &n), 0);
  EXPECT_EQ(n, 2500u); // only what the chunk holds
  ASSERT_EQ(sndWavRead(file, 3000, got.data() + 4000, &data_chunk, &n), 0);
  EXPECT_EQ(n, 0u);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), got.begin()));
  EXPECT_EQ(got[4000], 0); // the junk chunk was not read
  // Back to the start of the data.
  ASSERT_EQ(sndWavStartData(file, &data_chunk, &riff_chunk), 0);
  ASSERT_EQ(sndWavRead(file, 10, got.data(), &data_chunk, &n), 0);
  EXPECT_TRUE(std::equal(data.begin(), data.begin() + 10, got.begin()));
  sndWavClose(&file, &format);
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(format, nullptr);

  uint32_t size;
  uint8_t* bytes;
  ASSERT_EQ(sndWavLoad("WAVS/LAYOUT.WAV", &size, &format, &bytes), 0);
  EXPECT_EQ(size, 4000u);
  EXPECT_EQ(format->bits_per_sample, 16);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), bytes));
  std::free(bytes);
  std::free(format);
}

// A format other than PCM keeps its extra bytes; the loader refuses it as a sound.
TEST_F(SndWav, OtherFormatsKeepTheirExtraBytes) {
  std::vector<uint8_t> fmt = fmtBytes(pcm(22050, 8, 1)), chunks;
  fmt[0] = 2; // another format tag
  put16(&fmt, 3);
  fmt.insert(fmt.end(), {7, 8, 9});
  chunk(&chunks, "fmt ", fmt);
  chunk(&chunks, "data", pattern(100));
  put("other.wav", riff(chunks));
  plat_mmio* file;
  plat_wave_format* format;
  plat_mmio_chunk r;
  ASSERT_EQ(sndWavOpen("other.wav", &file, &format, &r), 0);
  EXPECT_EQ(format->format_tag, 2);
  ASSERT_EQ(format->extra_size, 3);
  const uint8_t* extra = reinterpret_cast<const uint8_t*>(format + 1);
  EXPECT_EQ(extra[0], 7);
  EXPECT_EQ(extra[2], 9);
  sndWavClose(&file, &format);
  uint32_t size;
  uint8_t* bytes;
  EXPECT_EQ(sndWavLoad("other.wav", &size, &format, &bytes), 5);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(format, nullptr);
}

TEST_F(SndWav, MissingFileIsLookedForInTheCdRoot) {
  qzt::fs::path cd = dir_ / "cd";
  qzt::fs::create_directories(cd / "wavs");
  std::vector<uint8_t> bytes = wav(pcm(11025, 8, 1), pattern(64));
  qzt::writeFile(cd / "wavs" / "far.wav", bytes.data(), bytes.size());
  platSetDriveRoot('D', cd.c_str());
  uint32_t size;
  plat_wave_format* format;
  uint8_t* data;
  ASSERT_EQ(sndWavLoad("wavs\\far.wav", &size, &format, &data), 0);
  EXPECT_EQ(size, 64u);
  std::free(data);
  std::free(format);
  char cwd[FILE_PATH_MAX];
  platGetcwd(cwd, sizeof cwd);
  EXPECT_EQ(std::string(cwd), game_.string()); // back in the game folder
  EXPECT_EQ(sndWavLoad("wavs\\nowhere.wav", &size, &format, &data), 1);
}

// Each corrupt file is refused with its number, nothing stays allocated, and the loader
// refuses it too.
TEST_F(SndWav, CorruptFilesAreRefused) {
  const plat_wave_format good = pcm(22050, 8, 1);
  auto fileWith = [&](std::function<void(plat_wave_format*, std::vector<uint8_t>*, std::vector<uint8_t>*)> change) {
    plat_wave_format f = good;
    std::vector<uint8_t> fmt, data = pattern(200);
    change(&f, &fmt, &data);
    if (fmt.empty())
      fmt = fmtBytes(f);
    std::vector<uint8_t> chunks;
    chunk(&chunks, "fmt ", fmt);
    chunk(&chunks, "data", data);
    return riff(chunks);
  };
  auto none = [](plat_wave_format*, std::vector<uint8_t>*, std::vector<uint8_t>*) {};
  std::vector<uint8_t> whole = fileWith(none);
  std::vector<uint8_t> no_fmt, no_data, data_past_riff, tiny, short_fmt, other_no_count, extra_past;
  chunk(&no_fmt, "data", pattern(100));
  no_fmt = riff(no_fmt);
  chunk(&no_data, "fmt ", fmtBytes(good));
  no_data = riff(no_data);
  // The data chunk says 300 bytes, the RIFF chunk (and the file) end after 200.
  data_past_riff = whole;
  data_past_riff[40] = 0x2C;
  data_past_riff[41] = 0x01;
  tiny = fileWith([](plat_wave_format*, std::vector<uint8_t>*, std::vector<uint8_t>* d) { d->resize(2); });
  short_fmt = fileWith([&](plat_wave_format*, std::vector<uint8_t>* fmt, std::vector<uint8_t>*) {
    *fmt = fmtBytes(good);
    fmt->resize(14);
  });
  other_no_count = fileWith([&](plat_wave_format*, std::vector<uint8_t>* fmt, std::vector<uint8_t>*) {
    *fmt = fmtBytes(good);
    (*fmt)[0] = 2;
  });
  extra_past = fileWith([&](plat_wave_format*, std::vector<uint8_t>* fmt, std::vector<uint8_t>*) {
    *fmt = fmtBytes(good);
    (*fmt)[0] = 2;
    put16(fmt, 40); // 40 extra bytes in a chunk that holds 2
    fmt->insert(fmt->end(), {1, 2});
  });
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int open;      // sndWavOpen's number
    int load;      // sndWavLoad's number
  };
  std::vector<uint8_t> truncated(whole.begin(), whole.end() - 50), riffx = whole, avi = whole;
  riffx[3] = 'X';
  avi[8] = 'A';
  const Case cases[] = {
      {"empty file", {}, 2, 1},
      {"header only", std::vector<uint8_t>(whole.begin(), whole.begin() + 6), 2, 1},
      {"truncated", truncated, 2, 1},
      {"RIFX", riffx, 3, 1},
      {"not WAVE", avi, 3, 1},
      {"no fmt chunk", no_fmt, 4, 1},
      {"fmt under 16 bytes", short_fmt, 5, 1},
      {"no count of extra bytes", other_no_count, 7, 1},
      {"extra bytes past the chunk", extra_past, 9, 1},
      {"no bytes a second",
       fileWith([](plat_wave_format* f, std::vector<uint8_t>*, std::vector<uint8_t>*) { f->avg_bytes_per_sec = 0; }), 11,
       1},
      {"block of the wrong size",
       fileWith([](plat_wave_format* f, std::vector<uint8_t>*, std::vector<uint8_t>*) { f->block_align = 2; }), 11, 1},
      {"three channels",
       fileWith([](plat_wave_format* f, std::vector<uint8_t>*, std::vector<uint8_t>*) {
         f->channels = 3;
         f->block_align = 3;
         f->avg_bytes_per_sec = 3 * 22050;
       }),
       11, 1},
      {"12 bits",
       fileWith([](plat_wave_format* f, std::vector<uint8_t>*, std::vector<uint8_t>*) { f->bits_per_sample = 12; }), 11,
       1},
      {"no data chunk", no_data, 0, 2},
      {"data chunk past the RIFF chunk", data_past_riff, 0, 2},
      {"two bytes of data", tiny, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("bad.wav", c.bytes);
    plat_mmio* file = nullptr;
    plat_wave_format* format = nullptr;
    plat_mmio_chunk r;
    int opened = sndWavOpen("bad.wav", &file, &format, &r);
    EXPECT_EQ(opened, c.open);
    if (opened == 0)
      sndWavClose(&file, &format);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(format, nullptr);
    uint32_t size = 99;
    uint8_t* data = nullptr;
    EXPECT_EQ(sndWavLoad("bad.wav", &size, &format, &data), c.load);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(format, nullptr);
  }
  // The missing data chunk is said in the log.
  put("bad.wav", no_data);
  markLog();
  uint32_t size;
  plat_wave_format* format;
  uint8_t* data;
  sndWavLoad("bad.wav", &size, &format, &data);
  EXPECT_EQ(newLines(), std::vector<std::string>{"ERR:WAV start read data."});
}

// The chunk calls bound every chunk by its parent: a chunk running past its parent is not
// found, and leaving a chunk of odd size skips its padding byte.
TEST_F(SndWav, ChunksStayInsideTheirParents) {
  std::vector<uint8_t> inner, list_data = {'a', 'b', 'c', 'd'}, outer;
  chunk(&inner, "abcd", {1, 2, 3});        // odd: padded
  chunk(&inner, "efgh", {4, 5});
  list_data.insert(list_data.end(), inner.begin(), inner.end());
  chunk(&outer, "LIST", list_data);
  chunk(&outer, "tail", {9, 9, 9, 9});
  put("tree.riff", riff(outer, "TEST"));
  plat_mmio* f = platMmioOpen("tree.riff");
  ASSERT_NE(f, nullptr);
  plat_mmio_chunk top{}, list{}, c{};
  ASSERT_EQ(platMmioDescend(f, &top, nullptr, 0), PLAT_OK);
  EXPECT_EQ(top.form_type, platFourCc('T', 'E', 'S', 'T'));
  list.form_type = platFourCc('a', 'b', 'c', 'd');
  ASSERT_EQ(platMmioDescend(f, &list, &top, PLAT_MMIO_FINDLIST), PLAT_OK);
  EXPECT_EQ(list.size, 4u + 12u + 10u);
  c.id = platFourCc('e', 'f', 'g', 'h');
  ASSERT_EQ(platMmioDescend(f, &c, &list, PLAT_MMIO_FINDCHUNK), PLAT_OK); // past the padded "abcd"
  uint8_t b[2];
  ASSERT_EQ(platMmioRead(f, b, 2), 2);
  EXPECT_EQ(b[0], 4);
  // "tail" lies outside the LIST chunk.
  ASSERT_EQ(platMmioAscend(f, &c), PLAT_OK);
  c.id = platFourCc('t', 'a', 'i', 'l');
  EXPECT_NE(platMmioDescend(f, &c, &list, PLAT_MMIO_FINDCHUNK), PLAT_OK);
  ASSERT_EQ(platMmioAscend(f, &list), PLAT_OK);
  EXPECT_EQ(platMmioDescend(f, &c, &top, PLAT_MMIO_FINDCHUNK), PLAT_OK);
  platMmioClose(f);
}

} // namespace
