// test_snd.cpp: the sound device's start and release with their log lines, the effect name
// tables, loading the effects (full and low-memory tables, missing files, a buffer that cannot
// be made), playing them with their switches, restarts, pan and the volumes.
#include "snd_fixture.h"

#include <cstring>
#include <set>

namespace {

using namespace sndt;

class Snd : public SndTest {
protected:
  // The kit's sounds in the game folder.
  void kitSounds() {
    std::error_code ec;
    qzt::fs::copy(qzt::fs::path(QZ_BIN_DIR) / "kitdata" / "wavs", game_ / "wavs",
                  qzt::fs::copy_options::recursive | qzt::fs::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << ec.message();
  }
  int loaded() {
    int n = 0;
    for (int32_t id = 1; id <= SOUND_EFFECT_SLOTS; id++)
      n += sndEffectLoaded(id);
    return n;
  }
  int32_t volumeOf(int32_t id) {
    int32_t v = 1;
    EXPECT_EQ(platSoundBufferGetVolume(sound_effects[id], &v), PLAT_OK) << id;
    return v;
  }
  uint32_t positionOf(int32_t id) {
    uint32_t p = 0;
    platSoundBufferGetPosition(sound_effects[id], &p, nullptr);
    return p;
  }
};

// Every row is a name that fits its field; the low table is the full one with the building,
// house and landscape ambiences and eight battle sounds left out.
TEST_F(Snd, EffectNameTables) {
  std::set<std::string> names;
  int full = 0, low = 0;
  const std::set<int> battle_left_out = {11, 19, 21, 22, 23, 25, 26, 27};
  for (int row = 0; row < SOUND_EFFECT_ROWS; row++) {
    int id = row + 1;
    const char* name = sound_effect_names[row];
    const char* low_name = sound_effect_names_low[row];
    ASSERT_LT(strnlen(name, SOUND_EFFECT_NAME_SIZE), (size_t)SOUND_EFFECT_NAME_SIZE) << id;
    bool has = std::strcmp(name, SOUND_NULL_NAME) != 0;
    if (has) {
      full++;
      EXPECT_EQ(std::strncmp(name, "wavs\\", 5), 0) << id;
      EXPECT_TRUE(names.insert(name).second) << "named twice: " << name;
    }
    bool kept = has && !(id >= 30 && id <= 133) && !battle_left_out.count(id);
    EXPECT_STREQ(low_name, kept ? name : SOUND_NULL_NAME) << id;
    low += kept;
  }
  EXPECT_EQ(full, 107);
  EXPECT_EQ(low, 36);
  EXPECT_STREQ(sound_effect_names[SOUND_PANEL1 - 1], "wavs\\panel1.wav");
  EXPECT_STREQ(sound_effect_names[SOUND_FANFARE - 1], "wavs\\fanfare.wav");
  EXPECT_STREQ(sound_effect_names[SOUND_FORMATION_SHIELD - 1], "wavs\\formation_shield.wav");
}

TEST_F(Snd, ErrorNumbers) {
  const plat_result numbered[] = {
      PLAT_DSERR_ALLOCATED,  PLAT_DSERR_CONTROLUNAVAIL,  PLAT_E_INVALIDARG,    PLAT_DSERR_INVALIDCALL,
      PLAT_E_FAIL,           PLAT_DSERR_PRIOLEVELNEEDED, PLAT_E_OUTOFMEMORY,   PLAT_DSERR_BADFORMAT,
      PLAT_E_NOTIMPL,        PLAT_DSERR_NODRIVER,        PLAT_DSERR_ALREADYINITIALIZED, PLAT_CLASS_E_NOAGGREGATION,
      PLAT_DSERR_BUFFERLOST, PLAT_DSERR_OTHERAPPHASPRIO,
  };
  for (int i = 0; i < 14; i++)
    EXPECT_EQ(sndErrorNumber(numbered[i]), i + 1);
  EXPECT_EQ(sndErrorNumber(PLAT_OK), 0);
  EXPECT_EQ(sndErrorNumber(PLAT_DSERR_UNINITIALIZED), 0);
}

// Without a device every entry point returns at once; sound starts once and is released once.
TEST_F(Snd, WithoutADeviceEverythingIsSilent) {
  platHeadlessSetSoundDevice(0);
  EXPECT_EQ(sndInit(), 0);
  EXPECT_EQ(ds_object, 0);
  EXPECT_EQ(sndLoadEffects(sound_effect_names, SOUND_EFFECT_ROWS), 1);
  EXPECT_EQ(loaded(), 0);
  EXPECT_EQ(sndPlayEffect(SOUND_PANEL1), 0);
  EXPECT_EQ(sndPlayEffectPanned(SOUND_RIVER, 0), 0);
  EXPECT_EQ(sndRestartEffect(SOUND_BUILD1), 0);
  EXPECT_EQ(sndStreamStart("wavs\\rome1.wav", STREAM_MUSIC, 1), 0);
  sndStreamStop(STREAM_MUSIC);
  EXPECT_EQ(sndShutdown(), 1);
  EXPECT_EQ(logLines(), std::vector<std::string>{"ERR:DS failed open 10  "});

  platHeadlessSetSoundDevice(1);
  markLog();
  EXPECT_EQ(sndInit(), 1);
  EXPECT_EQ(sndInit(), 1);
  EXPECT_EQ(sndShutdown(), 1);
  EXPECT_EQ(newLines(), (std::vector<std::string>{"OK :DS Installed.", "OK :DS was_in_interupt0  ",
                                                  "OK :DS was_in_setup0  ", "OK :DS Released."}));
}

// With 23 MB or less the ambiences stay unloaded while interface sounds play; the volumes
// go by slot range whatever the slot holds.
TEST_F(Snd, FullAndLowMemoryTablesAndTheirVolumes) {
  kitSounds();
  settings.effects_volume = 50;
  settings.city_sounds_volume = 10;
  ASSERT_EQ(sndInit(), 1);
  markLog();
  ASSERT_EQ(sndLoadEffects(sound_effect_names, SOUND_EFFECT_ROWS), 1);
  EXPECT_EQ(newLines(), std::vector<std::string>{});
  EXPECT_EQ(loaded(), 107);
  EXPECT_TRUE(sndEffectLoaded(SOUND_HOUSE_SLUM1));
  EXPECT_EQ(volumeOf(SOUND_PANEL1), -1500);
  EXPECT_EQ(volumeOf(SOUND_MARCHING), -1500);   // 27
  EXPECT_EQ(volumeOf(SOUND_HOUSE_SLUM1), -1500); // 30, an ambience, still in the effects' range
  EXPECT_EQ(volumeOf(SOUND_HOUSE_POOR1), -2700); // 31 and above: city sounds
  EXPECT_EQ(volumeOf(SOUND_MISSION), -2700);
  EXPECT_EQ(volumeOf(SOUND_SWORD), -2700);     // 140
  EXPECT_EQ(volumeOf(SOUND_DIE5), 0);          // 151: never given a volume
  EXPECT_EQ(volumeOf(SOUND_FORMATION_SHIELD), 0);

  settings.ram_mb = 20;
  ASSERT_EQ(sndLoadEffects(settings.ram_mb > SETTINGS_LOW_MEMORY_MB ? sound_effect_names : sound_effect_names_low,
                           SOUND_EFFECT_ROWS),
            1);
  EXPECT_EQ(loaded(), 36);
  EXPECT_FALSE(sndEffectLoaded(SOUND_HOUSE_SLUM1));
  EXPECT_EQ(sndPlayEffectPanned(SOUND_HOUSE_SLUM1, 2), 0);
  EXPECT_EQ(sndPlayEffect(SOUND_PANEL1), 1);
  // The count is cut to 160 rows, and a null table loads nothing.
  EXPECT_EQ(sndLoadEffects(nullptr, 500), 1);
  EXPECT_EQ(loaded(), 0);
}

TEST_F(Snd, MissingFilesAndBuffersThatCannotBeMade) {
  put("wavs/icon1.wav", wav(pcm(11025, 8, 1), pattern(400)));
  put("wavs/build1.wav", wav(pcm(11025, 8, 1), pattern(400)));
  put("wavs/explod1.wav", wav(pcm(11025, 8, 1), pattern(400)));
  std::vector<uint8_t> broken = wav(pcm(11025, 8, 1), pattern(400));
  broken.resize(100);
  put("wavs/panel3.wav", broken);
  ASSERT_EQ(sndInit(), 1);
  markLog();
  ASSERT_EQ(sndLoadEffects(sound_effect_names, 5), 1);
  EXPECT_EQ(newLines(), (std::vector<std::string>{"ERR:Not found file :wavs\\panel1.wav  ",
                                                  "ERR:Not found file :wavs\\panel3.wav  "}));
  EXPECT_EQ(loaded(), 3);
  // A buffer that cannot be made ends the loading there: later rows stay unloaded.
  platHeadlessSetFault(PLAT_FAULT_SOUND_BUFFER, 1);
  markLog();
  EXPECT_EQ(sndLoadEffects(sound_effect_names, 5), 0);
  EXPECT_EQ(newLines(), (std::vector<std::string>{"ERR:Not found file :wavs\\panel1.wav  ",
                                                  "ERR:Not found file :wavs\\panel3.wav  ",
                                                  "ERR:Loading WAV file :wavs\\icon1.wav  "}));
  EXPECT_EQ(loaded(), 0);
}

// A playing effect is left alone by a plain play and started again by a restart; the
// switches silence their kinds; the pan goes hard left, hard right or to the middle.
TEST_F(Snd, PlayingRestartingAndPanning) {
  put("wavs/icon1.wav", wav(pcm(22050, 8, 1), pattern(2205))); // 100 ms
  put("wavs/build1.wav", wav(pcm(22050, 8, 1), pattern(2205)));
  ASSERT_EQ(sndInit(), 1);
  ASSERT_EQ(sndLoadEffects(sound_effect_names, 4), 1);
  EXPECT_EQ(sndPlayEffect(SOUND_ICON1), 1);
  platHeadlessAdvanceMs(50);
  EXPECT_EQ(sndPlayEffect(SOUND_ICON1), 0); // still playing
  uint32_t half = positionOf(SOUND_ICON1);
  EXPECT_EQ(half, 1102u);
  EXPECT_EQ(sndRestartEffect(SOUND_ICON1), 1);
  EXPECT_EQ(positionOf(SOUND_ICON1), 0u); // from its start
  platHeadlessAdvanceMs(150);
  EXPECT_EQ(sndPlayEffect(SOUND_ICON1), 1); // it had ended
  for (int32_t id : {0, -1, 161, (int)SOUND_PANEL1})
    EXPECT_EQ(sndPlayEffect(id), 0) << id; // out of range, or nothing loaded
  settings.effects_on = 0;
  EXPECT_EQ(sndPlayEffect(SOUND_BUILD1), 0);
  EXPECT_EQ(sndRestartEffect(SOUND_BUILD1), 0);
  EXPECT_EQ(sndPlayEffectPanned(SOUND_BUILD1, 0), 1); // city sounds have their own switch

  struct Case {
    int32_t pan, expected;
  };
  for (const Case& c : {Case{SOUND_PAN_LEFT, PLAT_SOUND_PAN_LEFT}, Case{SOUND_PAN_RIGHT, PLAT_SOUND_PAN_RIGHT},
                        Case{2, 0}, Case{1, 0}, Case{-3, 0}}) {
    platSoundBufferStop(sound_effects[SOUND_BUILD1]);
    EXPECT_EQ(sndPlayEffectPanned(SOUND_BUILD1, c.pan), 1);
    int32_t pan = 1;
    platSoundBufferGetPan(sound_effects[SOUND_BUILD1], &pan);
    EXPECT_EQ(pan, c.expected) << c.pan;
  }
  settings.city_sounds_on = 0;
  platSoundBufferStop(sound_effects[SOUND_BUILD1]);
  EXPECT_EQ(sndPlayEffectPanned(SOUND_BUILD1, 0), 0);
  sndFreeEffect(SOUND_BUILD1);
  EXPECT_FALSE(sndEffectLoaded(SOUND_BUILD1));
}

TEST_F(Snd, VolumeFromPercent) {
  const struct {
    int32_t percent, centibels;
  } cases[] = {{100, 0}, {50, -1500}, {10, -2700}, {1, -3000}, {0, -10000}, {150, 0}, {-5, -10000}};
  for (const auto& c : cases)
    EXPECT_EQ(sndVolumeCentibels(c.percent), c.centibels) << c.percent;
}

} // namespace
