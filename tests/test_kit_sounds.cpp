// test_kit_sounds.cpp: the kit's WAV files read back with the engine's reader: every effect of
// both name tables, the music (long enough to stream past the first fill), and every other file
// the kit writes under "wavs\".
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "engine/snd.h"
#include "platform/plat.h"
#include "qz_test.h"

namespace {

namespace fs = std::filesystem;

class KitSounds : public ::testing::Test {
protected:
  void SetUp() override {
    kit_ = fs::path(QZ_BIN_DIR) / "kitdata";
    if (!fs::exists(kit_ / "wavs"))
      GTEST_SKIP() << "no kit data set";
    ASSERT_EQ(platInit("headless"), 1);
    platGetcwd(saved_, sizeof saved_);
    ASSERT_EQ(platChdir(kit_.c_str()), 1);
  }
  void TearDown() override {
    platChdir(saved_);
    platShutdown();
  }
  // Loads the sound; its length in milliseconds, -1 when it does not load as the kit writes.
  int64_t lengthMs(const char* name) {
    uint32_t size = 0;
    plat_wave_format* f = nullptr;
    uint8_t* data = nullptr;
    int r = sndWavLoad(name, &size, &f, &data);
    EXPECT_EQ(r, 0) << name;
    if (r)
      return -1;
    EXPECT_EQ(f->format_tag, PLAT_WAVE_FORMAT_PCM) << name;
    EXPECT_EQ(f->channels, 1) << name;
    EXPECT_EQ(f->bits_per_sample, 8) << name;
    EXPECT_EQ(f->samples_per_sec, 11025u) << name;
    int64_t ms = (int64_t)size * 1000 / f->avg_bytes_per_sec;
    std::free(data);
    std::free(f);
    return ms;
  }
  fs::path kit_;
  char saved_[1024] = {};
};

TEST_F(KitSounds, EveryEffectOfBothTablesLoads) {
  int files = 0;
  for (const auto* table : {sound_effect_names, sound_effect_names_low})
    for (int row = 0; row < SOUND_EFFECT_ROWS; row++) {
      char name[SOUND_EFFECT_NAME_SIZE + 1] = {};
      std::memcpy(name, table[row], SOUND_EFFECT_NAME_SIZE);
      if (std::strcmp(name, SOUND_NULL_NAME) == 0)
        continue;
      files++;
      int64_t ms = lengthMs(name);
      EXPECT_GT(ms, 50) << name;
      EXPECT_LT(ms, 1500) << name; // effects stay short
    }
  EXPECT_EQ(files, 107 + 36);
}

TEST_F(KitSounds, MusicOutlastsTheFirstFill) {
  for (const char* name : {"wavs\\rome1.wav", "wavs\\rome2.wav", "wavs\\rome3.wav", "wavs\\rome4.wav", "wavs\\rome5.wav",
                           "wavs\\Combat_Long.wav", "wavs\\Combat_short.wav", "wavs\\setup.wav"})
    EXPECT_GT(lengthMs(name), 3840) << name;
}

TEST_F(KitSounds, EveryFileOfTheFolderLoads) {
  std::set<std::string> lower;
  int n = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kit_ / "wavs")) {
    std::string file = e.path().filename().string(), key;
    for (char c : file)
      key += (char)std::tolower((unsigned char)c);
    EXPECT_TRUE(lower.insert(key).second) << "two files differ only in case: " << file;
    EXPECT_GT(lengthMs(("wavs\\" + file).c_str()), 0) << file;
    n++;
  }
  EXPECT_GE(n, 107 + 8 + 44 + 20); // effects, music, narrations, the prefect's phrases
  for (const char* name : {"wavs\\cohort5.wav", "wavs\\Army_war_cry.wav", "wavs\\01b.wav", "wavs\\22w.wav",
                           "wavs\\Vigils_starv1.wav", "wavs\\Vigils_free3.wav", "wavs\\empty_land.wav"})
    EXPECT_GT(lengthMs(name), 0) << name;
}

} // namespace
