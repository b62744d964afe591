// snd_fixture.h: the sound tests' fixture: the headless platform with the main window, a game
// folder as the start directory, default settings and a fresh log; WAV files made for the case.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/snd.h"
#include "engine/snd_local.h"
#include "engine/sys.h"
#include "engine/sys_settings.h"
#include "platform/plat.h"
#include "platform/plat_headless.h"
#include "platform/plat_sound.h"
#include "qz_test.h"

namespace sndt {

// Low byte first, as RIFF files store numbers; bits above the sixteenth are dropped.
inline void put16(std::vector<uint8_t>* b, uint32_t v) {
  b->push_back((uint8_t)v);
  b->push_back((uint8_t)(v >> 8));
}
inline void put32(std::vector<uint8_t>* b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
// Copies exactly four characters without a terminator, so a shorter name needs padding, as in "fmt
// ".
inline void putId(std::vector<uint8_t>* b, const char* id) {
  for (int i = 0; i < 4; i++)
    b->push_back((uint8_t)id[i]);
}
// The size field counts the data alone. Odd data gets a zero byte after it to keep the next chunk
// on an even offset: 3 bytes of data take 8 + 3 + 1 = 12 bytes, with 3 as the size.
inline void chunk(std::vector<uint8_t>* b, const char* id, const std::vector<uint8_t>& data) {
  putId(b, id);
  put32(b, (uint32_t)data.size());
  b->insert(b->end(), data.begin(), data.end());
  if (data.size() & 1)
    b->push_back(0);
}

// The last two fields are derived: 22050 Hz, 16 bits and 2 channels give a block of 4 bytes and
// 88200 bytes a second.
inline plat_wave_format pcm(uint32_t rate, uint16_t bits, uint16_t channels) {
  plat_wave_format f{};
  f.format_tag = PLAT_WAVE_FORMAT_PCM;
  f.channels = channels;
  f.samples_per_sec = rate;
  f.bits_per_sample = bits;
  f.block_align = (uint16_t)(channels * bits / 8);
  f.avg_bytes_per_sec = rate * f.block_align;
  return f;
}

// The 16 bytes of a "fmt " chunk.
inline std::vector<uint8_t> fmtBytes(const plat_wave_format& f) {
  std::vector<uint8_t> b;
  put16(&b, f.format_tag);
  put16(&b, f.channels);
  put32(&b, f.samples_per_sec);
  put32(&b, f.avg_bytes_per_sec);
  put16(&b, f.block_align);
  put16(&b, f.bits_per_sample);
  return b;
}

// A RIFF "WAVE" file of the chunks given in order.
inline std::vector<uint8_t> riff(const std::vector<uint8_t>& chunks, const char* form = "WAVE") {
  std::vector<uint8_t> b;
  putId(&b, "RIFF");
  // Counts the form name and the chunks but not the first 8 bytes. A wav() of 4 data bytes has 24
  // + 12 bytes of chunks, so 40 is written and the file is 48 bytes long.
  put32(&b, (uint32_t)(4 + chunks.size()));
  putId(&b, form);
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

inline std::vector<uint8_t> wav(const plat_wave_format& f, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> chunks;
  chunk(&chunks, "fmt ", fmtBytes(f));
  chunk(&chunks, "data", data);
  return riff(chunks);
}

// Bytes of 8-bit sound that are easy to tell apart: never the silence 128.
inline std::vector<uint8_t> pattern(size_t n, uint32_t seed = 0) {
  std::vector<uint8_t> d(n);
  for (size_t i = 0; i < n; i++) {
    uint32_t v = (uint32_t)((i * 37 + (i >> 7) * 11 + seed * 101) % 254);
    // v runs from 0 to 253: 0..126 become 1..127 and 127..253 become 129..255, which leaves out
    // 128 and also 0.
    d[i] = (uint8_t)(v < 127 ? v + 1 : v + 2);
  }
  return d;
}

inline intptr_t windowProc(plat_window w, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return platDefWindowProc(w, message, wparam, lparam);
}

class SndTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("QZ_FIXED_TIME", "2024-01-05 03:04:05", 1);
    ASSERT_EQ(platInit("headless"), 1);
    // Saved before the chdir below, so that TearDown can return to it.
    platGetcwd(saved_cwd_, sizeof saved_cwd_);
    qzt::fs::create_directories(game_ / "wavs");
    ASSERT_EQ(platChdir(game_.c_str()), 1);
    ASSERT_EQ(fileTakeStartDirectory(), 1);
    sysSettingsDefaults(&settings);
    // Must follow sysSettingsDefaults, which fills the same struct.
    settings.cd_drive = 'D';
    ASSERT_EQ(platRegisterClass("SndTest", windowProc, 0), 1);
    main_window = platCreateWindow("SndTest", "", PLAT_WS_POPUP, 0, 0, 64, 64);
    ASSERT_NE(main_window, 0u);
    log_started = 0;
    logWrite("Debug and status report on ");
    was_in_interupt = 0;
    was_in_setup = 0;
    spin_count = 0;
  }
  void TearDown() override {
    sndShutdown();
    platShutdown();
    // Leaves the scratch folder before dir_ is destroyed and removes it.
    platChdir(saved_cwd_);
    // Clears every letter's root, so a drive mapped by one test doesn't reach the next.
    for (char c = 'A'; c <= 'Z'; c++)
      platSetDriveRoot(c, nullptr);
    main_window = 0;
    start_directory[0] = 0;
    log_started = 0;
    unsetenv("QZ_FIXED_TIME");
  }
  void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    qzt::fs::path p = game_ / name;
    qzt::fs::create_directories(p.parent_path());
    qzt::writeFile(p, bytes.data(), bytes.size());
  }
  // The log's lines after the first, without their times.
  std::vector<std::string> logLines() {
    std::vector<std::string> lines = qzt::readLines(game_ / "status.txt"), out;
    // Starts at index 2, so the first two lines of the file are left out. The 12 characters cut
    // below are the time; a line no longer than that is kept whole.
    for (size_t i = 2; i < lines.size(); i++)
      out.push_back(lines[i].size() > 12 ? lines[i].substr(12) : lines[i]);
    return out;
  }
  // The lines logged from now on.
  void markLog() { log_mark_ = logLines().size(); }
  std::vector<std::string> newLines() {
    std::vector<std::string> all = logLines();
    // The min covers a log that has become shorter than the mark: with mark 5 and 3 lines left the
    // result is empty, not a range past the end.
    return std::vector<std::string>(all.begin() + (long)std::min(log_mark_, all.size()), all.end());
  }
  // Must stay declared before game_, whose initializer uses it.
  qzt::ScratchDir dir_{"qz-snd"};
  qzt::fs::path game_ = dir_ / "game";
  char saved_cwd_[FILE_PATH_MAX] = {};
  size_t log_mark_ = 0;
};

} // namespace sndt
